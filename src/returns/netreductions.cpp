/*
 * Lists one month's net-salary reductions, stores control numbers and prints the transfer orders
 * that pay the reductions. read() picks the calculation table from the payment kind and the
 * half-month setting, which naPolaMeseca() supplies, and builds rows whose cells follow the Column
 * enum. printOrders() takes names, numbers and amounts back out of a list model through that same
 * enum, so columns(), the cells built in read() and the enum must keep one order.
 */
#include "returns/netreductions.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "payments/paymentorder.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"

namespace NetReductions {

std::vector<TextListColumn> columns()
{
    return {{QStringLiteral("Prezime i ime"), 3000},
            {QStringLiteral("ID"), 800},
            {QStringLiteral("JMBG"), 2500},
            {QStringLiteral("Kontrolni"), 1000},
            {QStringLiteral("Umanjenje"), 1400, true}};
}

const QStringList& kindChoices()
{
    static const QStringList choices{QStringLiteral("0 - Redovna zarada"), QStringLiteral("1 -  Bolovanje preko 30 dana"),
                                     QStringLiteral("2 -  Porodiljsko odsustvo")};
    return choices;
}

Listing read(Database& plate, int godina, int mesec, double vrsta, double naPolaMeseca)
{
    Listing listing;
    QString table;
    QString kind;
    // The setting matters for kind 0 alone. A salary with a setting other than 0 or 1, say 2, fits
    // no branch and ends in the empty listing.
    if (vrsta == 0 && naPolaMeseca == 1)
        table = QStringLiteral("akontacija_obracuni");
    else if (vrsta == 0 && naPolaMeseca == 0)
        table = QStringLiteral("obracuni");
    else if (vrsta == 1 || vrsta == 2) {
        table = QStringLiteral("bolovanja_obracuni");
        kind = vrsta == 1 ? QStringLiteral(" AND c.porodiljsko = 0") : QStringLiteral(" AND c.porodiljsko <> 0");
    } else
        return listing;
    // Only fixed texts are joined into the statement; year and month are bound to its two
    // placeholders. The order of the selected columns is what f[0] to f[5] rely on below.
    const QString sql = QStringLiteral("SELECT r.Prezime, r.Ime, c.ID_RADNIK, r.JMBG, r.Kontrolni, c.solidarni_porez "
                                       "FROM ")
                        + table
                        + QStringLiteral(" AS c JOIN radnici AS r ON r.ID_RADNIK = c.ID_RADNIK "
                                         "WHERE c.godina = ? AND c.mesec = ? AND c.solidarni_porez IS NOT NULL "
                                         "AND c.solidarni_porez <> 0")
                        + kind + QStringLiteral(" ORDER BY c.rowid");
    plate.forEachRecord(sql, {godina, mesec}, [&](const std::vector<FieldView>& f) {
        const Money umanjenje = f[5].money();
        TextListRow row;
        row.cells = {trimBlanks(f[0].text()) + QLatin1Char(' ') + trimBlanks(f[1].text()),
                     QString::number(f[2].integer()), f[3].text(), QString::number(f[4].integer()),
                     umanjenje};
        listing.rows.push_back(std::move(row));
        listing.total += umanjenje;
    });
    return listing;
}

double naPolaMeseca(Database& plate)
{
    return plate.queryValue(QStringLiteral("SELECT na_pola_meseca FROM postavke ORDER BY rowid LIMIT 1"))
        .toDouble();
}

// An empty optional means an unknown kind, an empty text a known kind without a `parametri2`
// record, so a caller can tell the two apart.
std::optional<QString> payerAccount(Database& plate, double vrsta)
{
    if (vrsta != 0 && vrsta != 1 && vrsta != 2)
        return std::nullopt;
    const std::optional<Records::Parametri2> p = Records::parametri2(plate);
    if (!p)
        return QString();
    return vrsta == 0 ? p->racunZaIsplatu : vrsta == 1 ? p->racunZaIsplatuBolovanje : p->racunZaIsplatuPorodiljsko;
}

bool storeControlNumber(Database& plate, qint64 idRadnik, qint16 kontrolni)
{
    return plate.execute(QStringLiteral("UPDATE radnici SET Kontrolni = ? WHERE ID_RADNIK = ?"),
                         {int(kontrolni), idRadnik})
           > 0;
}

QString purpose(const QString& mesec, const QString& godina)
{
    return QStringLiteral("Umanjenje NETO ") + mesec + QLatin1Char('/') + godina;
}

void printOrders(const OrderContext& c, const TextListModel& list, const std::vector<int>& which)
{
    PrintJob job(c.svrha, kA4Landscape);
    Printer& printer = job.printer();
    const PaymentOrderFirm none;
    // Binds to the caller's firm or to the empty local one, so the order printer gets an object
    // even when c.firma is null.
    const PaymentOrderFirm& firma = c.firma ? *c.firma : none;
    bool first = true;
    for (int i : which) {
        // A position outside the list is skipped before any page break, so it leaves no blank
        // page.
        if (i < 0 || i >= list.rowCount())
            continue;
        const QString primalac = QStringLiteral("Dodatni porez na dohodak -") + list.cell(i, Ime);
        const Money iznos = list.amount(i, Umanjenje);
        // The three parts are joined without separators: control number 45 gives 45601 followed
        // directly by the JMBG.
        const QString poziv =
            trimBlanks(list.cell(i, Kontrolni)) + QStringLiteral("601") + trimBlanks(list.cell(i, Jmbg));
        for (int copy = 0; copy < 2; ++copy) {
            // The break comes before every order but the very first of the job, so two valid rows
            // give four orders and three breaks.
            if (!first)
                printer.newPage();
            first = false;
            StampajNalogZaPrenos(firma, c.nalogodavac, c.svrha, primalac, QStringLiteral("253"), iznos,
                                 c.racunDuznika, c.racunPoverioca, QStringLiteral("79-07316-411111-00-01-721"), poziv,
                                 QStringLiteral("97"), QStringLiteral("97"), c.mestoIDatum, qint16(i + 1), false);
        }
    }
    job.finish();
}

}  // namespace NetReductions
