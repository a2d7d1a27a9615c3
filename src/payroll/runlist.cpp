#include "payroll/runlist.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QColor>
#include <algorithm>
#include <numeric>

RunListModel::RunListModel(std::vector<RunListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

int RunListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RunListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RunListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return yuToUnicode(cell(index.row(), index.column()));
    case Qt::ForegroundRole: {
        const QColor c = cellColor(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (column(index.column()).right ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant RunListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return yuToUnicode(columns_[std::size_t(section)].header);
    return {};
}

void RunListModel::setColumn(int c, const RunListColumn& column)
{
    columns_.at(std::size_t(c)) = column;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

const QString& RunListModel::cell(int row, int column) const
{
    static const QString none;
    if (row < 0 || row >= int(rows_.size()) || column < 0)
        return none;
    const Row& r = rows_[std::size_t(row)];
    return column < int(r.cells.size()) ? r.cells[std::size_t(column)] : none;
}

double RunListModel::number(int row, int column) const
{
    return readNumber(cell(row, column));
}

bool RunListModel::blue(int row) const
{
    return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].blue;
}

QColor RunListModel::cellColor(int row, int column) const
{
    if (column >= 0 && column <= 2 && blue(row))
        return QColor(0, 0, 255);
    return {};
}

void RunListModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    for (Row& r : rows_)
        r.cells.resize(columns_.size());
    selected_ = -1;
    endResetModel();
    emit selectedRowChanged(-1);
}

void RunListModel::clear()
{
    setRows({});
}

namespace {
// Stored names in the order of the Serbian alphabet, without regard to case:
// the YU-ASCII letters right after their base letter (C, C-caron, C-acute;
// D, D-stroke; S, S-caron; Z, Z-caron), blanks, digits and signs before the
// letters, any other character after them.
QString sortKey(const QString& stored)
{
    QString key(stored.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored[i].unicode();
        auto letter = [](char16_t base, int after) { return char16_t(0x1000 + (base - u'A') * 4 + after); };
        char16_t k;
        switch (c) {
        case u'^': case u'~': k = letter(u'C', 1); break;
        case u']': case u'}': k = letter(u'C', 2); break;
        case u'\\': case u'|': k = letter(u'D', 1); break;
        case u'[': case u'{': k = letter(u'S', 1); break;
        case u'@': case u'`': k = letter(u'Z', 1); break;
        default:
            if (c >= u'a' && c <= u'z')
                k = letter(char16_t(c - u'a' + u'A'), 0);
            else if (c >= u'A' && c <= u'Z')
                k = letter(c, 0);
            else
                k = c < 0x80 ? c : char16_t(c | 0x8000);  // anything else after the letters
            break;
        }
        key[i] = QChar(k);
    }
    return key;
}
}  // namespace

void RunListModel::sortByText(int column)
{
    std::vector<QString> keys;
    keys.reserve(rows_.size());
    for (const Row& r : rows_)
        keys.push_back(sortKey(column < int(r.cells.size()) ? r.cells[std::size_t(column)] : QString()));
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows_[i]));
    setRows(std::move(sorted));
}

void RunListModel::setSelectedRow(int row)
{
    if (row < -1 || row >= int(rows_.size()))
        row = -1;
    if (row == selected_)
        return;
    selected_ = row;
    emit selectedRowChanged(row);
}

std::vector<RunListColumn> spisakColumns(int nacinObracuna)
{
    const bool bruto = nacinObracuna == 0;
    struct C {
        const char* header;
        int width;
        bool right;
    };
    static const C fixed[kSpisakColumns] = {
        {"ID", 900, false},              {"Prezime i ime", 2500, false},   {"Radno mesto", 1500, false},
        {"14.BRUTO", 1200, false},       {"19.NETO", 1200, false},         {"Rad.dani", 1, false},
        {"1.Red.rad", 1200, false},      {"Osn.zarada", 1200, false},      {"2.Prod.rad", 1200, false},
        {"Iznos 2", 1200, false},        {"3.Praznikom", 1200, false},     {"Iznos 3", 1200, false},
        {"4.Nedeljom", 1200, false},     {"Iznos 4", 1200, false},         {"5.No}ni rad", 1200, false},
        {"Iznos 5", 1200, false},        {"6.Minuli rad", 1200, false},    {"7.Bolovanje 65", 1200, false},
        {"Iznos 7", 1200, false},        {"8.Bolovanje 100", 1200, false}, {"Iznos 8", 1200, false},
        {"9.God.odmor", 1200, false},    {"Iznos 9", 1200, false},         {"10.Topli obrok", 1200, false},
        {"11.Regres", 1200, false},      {"12.Fiksna plata", 1200, false}, {"13.Stimulacija", 1200, false},
        {"14.BRUTO", 1200, false},       {"15.Porez", 1200, false},        {"16.Dop.PIO", 1200, false},
        {"17.Dop.ZO", 1200, false},      {"18.Dop.NEZ", 1200, false},      {"19.NETO", 1200, false},
        {"20.Dop.F.PIO", 1200, false},   {"21.Dop.F.ZO", 1200, false},     {"22.Dop.F.NEZ", 1200, false},
        {"22.Dop.RO", 1200, false},      {"Prezime", 1, false},            {"Ime", 1, false},
        {"Tekuci racun", 1, false},      {"Tip", 1, false},                {"Oslobodjenje", 1200, false},
        {"ID_RJ", 1000, false},          {"Ef.sati", 1200, false},         {"God.staza", 1200, false},
        {"S.sprema", 1200, false},       {"Uk.koef", 1200, false},         {"Uk.obustave", 1200, false},
        {"Ocena RU", 1200, false},       {"RU NETO", 1200, false},         {"Umanjenje NETO", 1500, true},
        {"Osnovica Dopinosa", 1500, true}, {"Uk god.sta`a", 1500, true},   {"23.Dop.RO2", 1200, false},
        {"24.Dop.RO3", 1200, false},     {"25.Rad.nedeljom", 1200, false}, {"Iznos 25", 1200, false},
        {"Razlika do min", 1200, false}, {"26.Stim.Uredba", 1200, true},   {"27. Na ruke", 1200, true},
        {"Dezurstvo S", 0, true},        {"Dezurstvo n", 0, true},         {"Prekovremeni S", 0, true},
        {"Prekovremeni n", 0, true},     {"Pasivna prip. S", 0, true},     {"Pasivna prip. n", 0, true},
        {"Aktivna prip. S", 0, true},    {"Aktivna prip. n", 0, true},     {"Osn.koef", 0, true},
        {"Stimulacija", 0, true},        {"Odvojeni ziv", 0, true},        {"Sindikalni", 0, true},
        {"Ostali", 0, true},             {"Akontacija", 1200, true},       {"ID Obracun", 0, true},
    };
    std::vector<RunListColumn> columns;
    columns.reserve(kSpisakColumns);
    for (const C& c : fixed)
        columns.push_back({QString::fromLatin1(c.header), c.width, c.right});
    if (!bruto) {
        columns[12].header = QStringLiteral("4.Praznik no}.");
        columns[73].width = 0;
    }
    return columns;
}

std::vector<RunListColumn> preColumns()
{
    return {
        {QStringLiteral("ID"), 900, false},        {QStringLiteral("Prezime i ime"), 2500, false},
        {QStringLiteral("Radno mesto"), 1500, false}, {QStringLiteral("Bruto"), 1200, false},
        {QStringLiteral("Neoporezivo"), 1200, false}, {QStringLiteral("Porez"), 1200, false},
        {QStringLiteral("Dop.PIO"), 1200, false},  {QStringLiteral("Dop.ZO"), 1200, false},
        {QStringLiteral("Dop.NEZ"), 1200, false},  {QStringLiteral("NETO"), 1200, false},
        {QStringLiteral("Prezime"), 1, false},     {QStringLiteral("Ime"), 1, false},
        {QStringLiteral("ID_RJ"), 1, false},
    };
}

std::vector<RunListColumn> auxiliaryColumns(int list)
{
    std::vector<RunListColumn> columns;
    auto left = [&columns](const char* header, int width) {
        columns.push_back({QString::fromLatin1(header), width, false});
    };
    auto right = [&columns](std::initializer_list<const char*> headers) {
        for (const char* h : headers)
            columns.push_back({QString::fromLatin1(h), 1500, true});
    };
    if (list == 1)
        left("RB", 800);
    left("JMBG", 2000);
    left("IME", 2000);
    left("PREZIIME", 3000);
    switch (list) {
    case 1:
        right({"FOND SATI", "KOEFICIJENT", "NETO IZNOS", "BRUTO 1", "BRUTO 2"});
        break;
    case 2:
        right({"OSN.KOEFICIJENT", "UK.KOEFICIJENT", "FOND SATI", "PREK.SATI", "DEZ.SATI", "A.PRIP.SATI",
               "PREK.NETO", "DEZ.NETO", "A.PRIP.NETO", "P.PRIP.SATI", "P.PRIP.NETO", "NETO IZNOS", "BRUTO 1",
               "BRUTO 2"});
        break;
    default:
        right({"STIMULACIJA", "ODVOJENI ZIVOT", "SINDIKALNI DODATAK", "OSTALI", "NETO IZNOS", "BRUTO 1",
               "BRUTO 2"});
        break;
    }
    return columns;
}

void RunListTotals::PobrisiUkupno()
{
    for (QString* box : {&txtBruto, &txtPZ, &txtPIO, &txtZDR, &txtNEZ, &txtPIOF, &txtZDRF, &txtNEZF, &txtNeto,
                         &txtROF, &txtRof2, &txtRoF3, &txtZbirOSlobodjen, &txtObustave, &txtSolidarni,
                         &txtZaIsplatu})
        *box = QStringLiteral("0");
}

namespace {

struct Sums {
    Money bruto, neto, oslobodjenje, porez, pio, zdr, nez, piof, zdrf, nezf, rof, rof2, rof3, obustave;
    Money akontacije, umanjenje, osnov;
};

Money cellMoney(const RunListModel& list, int row, int column)
{
    return Money::fromDoubleOrZero(list.number(row, column));
}

Sums sumList(const RunListModel& list)
{
    Sums s;
    for (int r = 0; r < list.rowCount(); ++r) {
        s.bruto += cellMoney(list, r, 3);
        s.porez += cellMoney(list, r, 28);
        s.neto += cellMoney(list, r, 4);
        s.pio += cellMoney(list, r, 29);
        s.zdr += cellMoney(list, r, 30);
        s.nez += cellMoney(list, r, 31);
        s.piof += cellMoney(list, r, 33);
        s.zdrf += cellMoney(list, r, 34);
        s.nezf += cellMoney(list, r, 35);
        s.rof += cellMoney(list, r, 36);
        s.oslobodjenje += cellMoney(list, r, 41);
        s.obustave += cellMoney(list, r, 47);
        s.rof2 += cellMoney(list, r, 53);
        s.rof3 += cellMoney(list, r, 54);
        s.akontacije += cellMoney(list, r, 73);
        s.umanjenje += cellMoney(list, r, 50);
        s.osnov += cellMoney(list, r, 51);
    }
    return s;
}

template <class Form>
void writeBoxes(const Sums& s, Money zbirOslobodjen, Money solidarni, RunListTotals& t, Form form)
{
    t.txtBruto = form(s.bruto);
    t.txtNeto = form(s.neto);
    t.txtZbirOSlobodjen = form(zbirOslobodjen);
    t.txtPZ = form(s.porez);
    t.txtPIO = form(s.pio);
    t.txtZDR = form(s.zdr);
    t.txtNEZ = form(s.nez);
    t.txtPIOF = form(s.piof);
    t.txtZDRF = form(s.zdrf);
    t.txtNEZF = form(s.nezf);
    t.txtROF = form(s.rof);
    t.txtRof2 = form(s.rof2);
    t.txtRoF3 = form(s.rof3);
    t.txtObustave = form(s.obustave);
    t.txtSolidarni = form(solidarni);
    t.txtZaIsplatu = form(s.neto - s.obustave - solidarni);
}

}  // namespace

void SaberiZarade(const RunListModel& listSpisak, RunListTotals& totals)
{
    const Sums s = sumList(listSpisak);
    writeBoxes(s, s.oslobodjenje.rounded(0), s.akontacije, totals, [](Money m) { return m.toString(); });
}

void SaberiPlate(const RunListModel& listSpisak, RunListTotals& totals)
{
    // The tax total covers every row, as every other total does: the tax
    // orders and returns take it as the month's whole tax.
    const Sums s = sumList(listSpisak);
    auto form = [](Money m) { return formatNumber(m, QStringLiteral("#0.00")); };
    writeBoxes(s, s.oslobodjenje, s.umanjenje, totals, form);
    totals.txtOsnov = form(s.osnov);
}

RunList::RunList(int nacinObracuna)
    : listSpisak(std::make_unique<RunListModel>(spisakColumns(nacinObracuna))),
      listPRE(std::make_unique<RunListModel>(preColumns()))
{
}
