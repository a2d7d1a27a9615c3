/*
 * Holds the PPP-PD list as a text list model with fixed columns, from which the ticked rows are
 * totalled and all rows are handed on for export. Cells are addressed by column number throughout,
 * so the column table, the enum and the XML writer depend on the same order.
 */
#include "returns/ppppdlist.h"
#include "platform/numbers.h"

namespace {
std::vector<TextListColumn> ppppdColumns()
{
    struct Def {
        const char* caption;
        int width;  // twips
    };
    // An entry's position is its column number; inserting one in the middle would shift BRUTO,
    // NETO and the other enum values off their captions.
    static const Def defs[PPPPDListModel::kColumns] = {
        {"R.br", 500},           {"Ident", 650},       {"JMBG", 1200},       {"Prezime", 1400},
        {"Ime", 1400},           {"Prebiv.", 1000},    {"[ifra vr.prihoda", 1400}, {"Br.dana", 900},
        {"Br.sati", 900},        {"Fond sati", 1000},  {"BRUTO", 1000},      {"Osn.Poreza", 1200},
        {"Porez", 1000},         {"Osn.doprinosa", 1400}, {"PIO", 1000},     {"ZDR", 1000},
        {"NEZ", 1000},           {"MFP1", 1000},       {"MFP2", 1000},       {"MFP4", 1000},
        {"MFP11", 1000},         {"MFP12", 1000},      {"NETO", 1000},       {"Obustave", 1000},
        {"ID", 0},
    };
    std::vector<TextListColumn> columns;
    for (int c = 0; c < PPPPDListModel::kColumns; ++c) {
        TextListColumn column{QString::fromLatin1(defs[c].caption), defs[c].width, c >= PPPPDListModel::BRUTO,
                              c == PPPPDListModel::ID};
        column.ticked = c == 0;
        columns.push_back(column);
    }
    return columns;
}
}  // namespace

PPPPDListModel::PPPPDListModel(QObject* parent)
    : TextListModel(ppppdColumns(), parent)
{
}

void PPPPDListModel::appendRow(const ListCells& cells)
{
    Row row;
    // Surplus cells are cut and missing ones padded: 30 cells keep the first 25, 10 cells gain 15
    // empty ones.
    row.cells.assign(cells.begin(), cells.begin() + std::min<std::ptrdiff_t>(std::ssize(cells), kColumns));
    row.cells.resize(kColumns);
    row.cells[0] = QString::number(rowCount() + 1);
    TextListModel::appendRow(std::move(row));
}

// Unticked rows are included with their flag; PPPPDXml::documents() is what leaves them out.
std::vector<PPPPDRow> PPPPDListModel::exportRows() const
{
    std::vector<PPPPDRow> all;
    all.reserve(rows().size());
    for (const Row& row : rows())
        all.push_back({QStringList(row.cells.begin(), row.cells.end()), row.checked});
    return all;
}

std::array<Money, 7> PPPPDListModel::totals() const
{
    std::array<Money, 7> sums{};
    for (const Row& row : rows()) {
        if (!row.checked)
            continue;
        // sums[0] is column 10 (BRUTO) and sums[6] column 16 (NEZ).
        for (size_t i = 0; i < sums.size(); ++i)
            sums[i] += row.cells[BRUTO + i].amount();
    }
    return sums;
}
