// Every printout of the run list with the largest values it must hold:
// nothing off the page, no text over another or across a rule, whatever
// page the printout before it left.
#include "common/printjob.h"
#include "payroll/recapitulation.h"
#include "printcheck.h"
#include "printfixture.h"
#include "platform/numbers.h"

namespace {

// Kept as text because run-list cells are strings; showAll reads it back with readMoney.
const QString kAmount = plainNumber(Largest::amount());

// A run-list row of the largest values: every amount 99,999,999.99, hours
// and days at the month's most, the longest names.
Cells largestRow(int id)
{
    Cells row = listRow(id, Largest::surname(), Largest::firstName(), 1);
    row[0] = QString::number(id);
    row[2] = Largest::name();
    // Only empty cells are filled, so the names, id and unit set before survive. The assignments
    // below must come after this loop: they replace amounts in columns that hold hours, days,
    // codes or percentages.
    for (int c = 3; c < kSpisakColumns; ++c)
        if (row[std::size_t(c)].isEmpty())
            row[std::size_t(c)] = kAmount;
    for (int c : {6, 8, 10, 12, 14, 17, 19, 21, 43, 55, 60, 62, 64, 66})
        row[std::size_t(c)] = plainNumber(Largest::kHours);
    row[5] = QStringLiteral("31");
    row[39] = QStringLiteral("160-0000000012345-95");
    row[40] = QStringLiteral("1");
    row[44] = QStringLiteral("40");
    row[45] = QStringLiteral("VII-2");
    row[46] = QStringLiteral("99.99");
    row[48] = QStringLiteral("9.99");
    row[52] = QStringLiteral("40");
    row[68] = QStringLiteral("99.99");
    row[74] = QString::number(id);
    return row;
}

// Runs the printouts on extreme data from two sources: largestEmployee stores database rows for
// the slips, and largestRows fills the in-memory list. Each test then passes its printing to
// expectReadable as a callable.
class PrintLimits : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A non-null logo gives the printouts a picture to place beside the text.
        logo = QImage(20, 5, QImage::Format_RGB32);
    }

    // This hides the base function rather than overriding it, since that one is not virtual. Calls
    // from this fixture's tests get the longest company data; a call through PrintTest would get
    // the sample company.
    PayrollPrintContext context()
    {
        PayrollPrintContext ctx = PrintTest::context();
        ctx.podaci = Largest::company();
        return ctx;
    }

    // An employee and his final and first-part calculations of 3/2024, each
    // with deduction lines, all at their largest.
    qint64 largestEmployee()
    {
        // The bank goes in first because the employee's row stores its id.
        const qint64 banka = insert(QStringLiteral("banke"), {{QStringLiteral("banka"), Largest::name()}});
        const qint64 id = Largest::insertRow(db(), QStringLiteral("radnici"),
                                             {{QStringLiteral("Prezime"), Largest::surname()},
                                              {QStringLiteral("Ime"), Largest::firstName()},
                                              {QStringLiteral("JMBG"), Largest::jmbg()},
                                              {QStringLiteral("ADRESA"), Largest::address()},
                                              {QStringLiteral("sss"), QStringLiteral("VII-2")},
                                              {QStringLiteral("ID_BAnka"), banka},
                                              {QStringLiteral("sifra_opstine"), 70092},
                                              {QStringLiteral("god_staza"), 40},
                                              {QStringLiteral("tekuci_Racun"), QStringLiteral("160-0000000012345-95")}});
        for (const QString table : {QStringLiteral("obracuni"), QStringLiteral("akontacija_obracuni")}) {
            // The two tables number their rows separately, so a final and a first-part calculation
            // can share an id. This flag goes into each deduction line to tell which of them it
            // belongs to.
            const bool first = table != QStringLiteral("obracuni");
            const qint64 obracun = Largest::insertRow(
                db(), table,
                {{QStringLiteral("ID_RADNIK"), id}, {QStringLiteral("MEsec"), 3}, {QStringLiteral("GODINA"), 2024},
                 {QStringLiteral("radni_staz"), 40}, {QStringLiteral("god_staza"), 40},
                 {QStringLiteral("ukradni_staz"), 40}, {QStringLiteral("m4dani"), 31},
                 {QStringLiteral("tekuci_Racun"), QStringLiteral("160-0000000012345-95")}});
            // Passing 0 as the last argument gives each line its own standing assignment: 12 per
            // calculation, 24 for the employee.
            for (int n = 0; n < 12; ++n)
                deduction(obracun, first, Largest::name(), Largest::amount(), 0);
        }
        return id;
    }

    void largestRows(int n)
    {
        // Ids start at 99990, so with 30 rows they run to 100019 and the last twenty have six
        // digits. Rows are appended, so a second call in one test would add to the first.
        for (int i = 0; i < n; ++i)
            list.month.push_back(largestRow(99990 + i));
        list.showAll();
        // This has to follow showAll, which writes sums into the net, gross and payable boxes.
        // Thirty rows of 99,999,999.99 would sum to 2,999,999,999.70, beyond the largest amount
        // the printouts are checked for.
        for (Money* box : {&list.totalBoxes.txtBruto, &list.totalBoxes.txtPZ, &list.totalBoxes.txtPIO,
                             &list.totalBoxes.txtZDR, &list.totalBoxes.txtNEZ, &list.totalBoxes.txtPIOF,
                             &list.totalBoxes.txtZDRF, &list.totalBoxes.txtNEZF, &list.totalBoxes.txtNeto,
                             &list.totalBoxes.txtROF, &list.totalBoxes.txtRof2, &list.totalBoxes.txtRoF3,
                             &list.totalBoxes.txtZbirOSlobodjen, &list.totalBoxes.txtObustave,
                             &list.totalBoxes.txtSolidarni, &list.totalBoxes.txtZaIsplatu})
            *box = Largest::amount();
        list.totalBoxes.txtOsnov = Largest::amount();
        list.owner.push_back({QStringLiteral("99999"), QString(), Largest::name(), kAmount, kAmount, kAmount, kAmount,
                              kAmount, kAmount, kAmount, Largest::surname(), Largest::firstName(), QStringLiteral("1")});
        list.ownerShown = true;
        list.rateLabels.lblDodatni1 = Largest::text(30);
        list.rateLabels.lblDodatni2 = Largest::text(30);
        list.rateLabels.lblDodatni3 = Largest::text(30);
        for (QString* rate : {&list.rateLabels.lblRO, &list.rateLabels.lblRo2, &list.rateLabels.lblRo3})
            *rate = QStringLiteral("99.99");
    }

    // The callable must produce a complete printout by itself, because the helper decides when it
    // runs and what was on the page before. The name in what labels a failure.
    void expectReadable(const char* what, const std::function<void()>& print)
    {
        expectReadableAfterAnyPage(printed->record(), print, QString::fromLatin1(what));
    }
};

TEST_F(PrintLimits, SlipsHoldTheLargestValues)
{
    // The slips look up this stored id with month 3 and year 2024, the values largestEmployee
    // wrote. The list row made next has id 99990 and is not what selects the employee.
    const qint64 id = largestEmployee();
    largestRows(1);
    list.razlog = Largest::name() + QLatin1Char(' ') + Largest::name();
    for (const bool neisplaceno : {false, true}) {
        // The field is a reference into list.values, so setting it changes what slipValues hands
        // to the slip. With the inner loop this gives four printouts: paid and unpaid, each for an
        // employee and for the owner.
        list.neisplaceno = neisplaceno;
        for (const bool vlasnik : {false, true}) {
            expectReadable(vlasnik ? "owner's slip" : "slip", [&] {
                PrintJob job(QStringLiteral("Obracun zarade"), kA4Portrait);
                // Frame and contents are drawn within one job, so the check sees them together and
                // can catch text that crosses a rule of the frame.
                StampajOkvirListicaZarade(list, context(), vlasnik);
                StampajListicZarade(list, context(), qint32(id), 3, 2024, vlasnik);
                job.finish();
            });
        }
    }
    expectReadable("first-part slip", [&] {
        PrintJob job(QStringLiteral("Obracun zarade"), kA4Portrait);
        StampajOkvirListicaPlate(list, context());
        StampajListicPrviDeo(context(), qint32(id), 3, 2024);
        job.finish();
    });
    expectReadable("final slip", [&] {
        PrintJob job(QStringLiteral("Obracun zarade"), kA4Portrait);
        StampajOkvirListicaPlate(list, context());
        StampajListicKonacni(context(), qint32(id), 3, 2024);
        job.finish();
    });
}

TEST_F(PrintLimits, RecordsHoldTheLargestValues)
{
    largestRows(30);
    list.pip = true;
    // The picture is present in both passes, so the tick in pip is the only difference between
    // them.
    list.picture = QImage(10, 10, QImage::Format_RGB32);
    for (const bool pip : {false, true}) {
        list.pip = pip;
        expectReadable("payroll record", [&] { StampajEvidenciju(list, context()); });
    }
    for (const bool netBased : {false, true}) {
        // The lambda calls context() when it runs, so it picks up the value set here. The part
        // text stays on the list for both passes.
        gNacinObracuna = netBased;
        list.isplata = QStringLiteral("2 - Drugi deo");
        expectReadable("second payroll record", [&] { StampajEvidenciju2(list, context()); });
    }
}

TEST_F(PrintLimits, RecapitulationHoldsTheLargestValues)
{
    RecapSheet sheet;
    // Names starting with "lbl" are blanked and the rest get the largest amount. The four headings
    // are set afterwards, since this loop would erase them.
    for (const QString& name : RecapSheet::names())
        sheet.setText(name, name.startsWith(QLatin1String("lbl")) ? QString() : kAmount);
    sheet.setText(QStringLiteral("lblMesec"), QStringLiteral("12"));
    sheet.setText(QStringLiteral("lblGodina"), QStringLiteral("2024"));
    sheet.setText(QStringLiteral("lblISplata"), QStringLiteral("2. deo"));
    sheet.setText(QStringLiteral("lblRJ"), QStringLiteral("99 - ") + Largest::name());
    // The sheet is the whole input here, so no list rows or stored calculations are prepared. The
    // same sheet serves both methods of calculation.
    for (const int nacin : {0, 1})
        expectReadable(nacin == 0 ? "recapitulation from gross" : "recapitulation from net",
                       [&] { StampajRekapitulaciju(sheet, nacin, Largest::company(), logo); });
}

}  // namespace
