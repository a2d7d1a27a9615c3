/*
 * Builds the rows of one order's payee list and adds up their amount columns. load first reads the
 * order's employees and the banks into two hashes, then walks the payee rows and joins both in
 * memory, so no row needs a query of its own. The cells are laid down by position: columns(), the
 * cell list in load and the Column enum must keep one order, since sum and the other readers index
 * by the enum.
 */
#include "otherincome/contractlist.h"
#include "common/texthelpers.h"
#include "db/ostalezarade.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>

namespace ContractList {

std::vector<TextListColumn> columns()
{
    auto left = [](const char* header, int width) { return TextListColumn{QString::fromLatin1(header), width}; };
    auto right = [](const char* header, int width) {
        return TextListColumn{QString::fromLatin1(header), width, true};
    };
    // A column added or moved here has to be added or moved in Column and in load as well. The
    // columns of width 1 take almost no room on screen but keep their values in the row for
    // readers by index.
    return {
        left("Prezime i ime", 3000), left("ID", 1000),          right("BRUTO", 1500),
        right("Neoporezivi deo", 1500), right("Porez", 1500),   right("PIO", 1500),
        right("ZDR", 1500),           right("NEZ", 1500),       right("PIO_F", 1500),
        right("ZDR_F", 1500),         right("NEZ_F", 1500),     right("NETO", 1500),
        right("OBAVEZA", 1500),       left("Banka", 1700),      left("Teku}i ra~un", 1700),
        left("Partija", 1700),        left("ID_OOZ", 1700),     left("Normirani troskovi", 1700),
        left("JMBG", 1),              left("Prezime", 1),       left("Ime", 1),
        left("Sati", 800),            left("Dani", 800),
    };
}

namespace {

struct Employee {
    QString prezime, ime, jmbg, tekuci;
    qint64 banka = 0;
};

struct Bank {
    QString naziv, racun;
};

// Hours and days read 0 when the field is null, unlike the amounts, whose cells then stay empty.
QString orZero(const FieldView& f)
{
    return f.isNull() ? QStringLiteral("0") : f.text();
}

// An amount as the money type; a field with no value stays an empty cell.
ListCell amountCell(const FieldView& f)
{
    return f.isNull() ? ListCell() : ListCell(f.money());
}

}  // namespace

Load load(Database& db, qint64 idNoz)
{
    QHash<qint64, Employee> employees;
    db.forEachRecord(QStringLiteral("SELECT id_radnik, Prezime, Ime, JMBG, ID_BAnka, tekuci_Racun FROM radnici "
                                    "WHERE id_radnik IN (SELECT id_radnik FROM obracun_ostale_zarade WHERE id_noz = ?)"),
                     {idNoz}, [&](const std::vector<FieldView>& f) {
                         // The braces fill Employee by position, so the account f[5] stands before
                         // the bank id f[4], against the order of the SELECT.
                         employees.insert(f[0].integer(), {trimBlanks(f[1].text()), trimBlanks(f[2].text()),
                                                           f[3].text(), f[5].text(), f[4].integer()});
                     });
    QHash<qint64, Bank> banks;
    db.forEachRecord(QStringLiteral("SELECT ID_BAnka, banka, tekuci_Racun FROM banke"), {},
                     [&](const std::vector<FieldView>& f) { banks.insert(f[0].integer(), {f[1].text(), f[2].text()}); });

    Load result;
    namespace oz = OstaleZarade;
    OstaleZarade::zaObracuneNaloga(db, idNoz, [&](const std::vector<FieldView>& f) {
        // The callback returns nothing to its caller, so after the first unknown employee it
        // passes over the remaining rows. With payees 5, 8 and 9 where 8 is unknown, the result is
        // the row of 5 and missingEmployee 8.
        if (result.missingEmployee)
            return;
        const qint64 id = f[oz::kIdRadnik].integer();
        const auto e = employees.constFind(id);
        if (e == employees.cend()) {
            result.missingEmployee = id;
            return;
        }
        // An unknown bank does not stop the load: the row stays, with its two bank cells empty.
        const auto b = banks.constFind(e->banka);
        TextListRow row;
        row.cells = {
            e->prezime + QLatin1Char(' ') + e->ime,
            QString::number(id),
            amountCell(f[oz::kBruto]),
            amountCell(f[oz::kNeoporezivi]),
            amountCell(f[oz::kPorezIznos]),
            amountCell(f[oz::kPio]),
            amountCell(f[oz::kZo]),
            amountCell(f[oz::kNez]),
            amountCell(f[oz::kPioF]),
            amountCell(f[oz::kZoF]),
            amountCell(f[oz::kNezF]),
            amountCell(f[oz::kNeto]),
            amountCell(f[oz::kObaveza]),
            b == banks.cend() ? QString() : b->naziv,
            b == banks.cend() ? QString() : b->racun,
            e->tekuci,
            f[oz::kIdOoz].text(),
            ListCell(f[oz::kNormirani].money()),
            e->jmbg,
            e->prezime,
            e->ime,
            orZero(f[oz::kSati]),
            orZero(f[oz::kDani]),
        };
        result.rows.push_back(std::move(row));
    });
    return result;
}

Totals sum(const std::vector<TextListRow>& rows)
{
    // The kObaveza column is not added, because Totals::obaveza() works it out from the sums:
    // gross 1000 with employer contributions 100, 50 and 0 gives 1150. Each row must reach at
    // least kNormirani, so 18 cells.
    Totals t;
    auto add = [](Money& total, const ListCell& cell) { total += cell.amount(); };
    for (const TextListRow& r : rows) {
        add(t.bruto, r.cells[kBruto]);
        add(t.neoporezivo, r.cells[kNeoporezivi]);
        add(t.porez, r.cells[kPorez]);
        add(t.pio, r.cells[kPio]);
        add(t.zo, r.cells[kZo]);
        add(t.nez, r.cells[kNez]);
        add(t.pioF, r.cells[kPioF]);
        add(t.zoF, r.cells[kZoF]);
        add(t.nezF, r.cells[kNezF]);
        add(t.neto, r.cells[kNeto]);
        add(t.normirani, r.cells[kNormirani]);
    }
    return t;
}

}  // namespace ContractList
