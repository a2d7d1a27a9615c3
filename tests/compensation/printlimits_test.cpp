// Every printout of the compensation lists with the largest values it must
// hold: nothing off the page, no text over another or across a rule,
// whatever page the printout before it left.
#include "common/textlist.h"
#include "compensation/compensationhandoffs.h"
#include "compensation/disability.h"
#include "compensationprintfixture.h"
#include "printcheck.h"

namespace {

// The text form of the largest amount, for cells that hold text; where a Money is wanted, the
// refund test calls Largest::amount() itself.
const QString kAmount = plainNumber(Largest::amount());
const QString kAccount = QStringLiteral("160-0000000012345-95");

// Seeds enough wide rows for two-page lists, overwrites what a listing computed with the largest
// values, and passes each printout to expectReadable(). The figures needn't agree with each other,
// since only the layout is checked.
class CompensationPrintLimits : public CompensationPrintTest {
protected:
    void SetUp() override
    {
        CompensationPrintTest::SetUp();
        // Removes the fixture's own row so that the long accounts below are the only ones a
        // printout can find.
        db().execute(QStringLiteral("DELETE FROM parametri2"));
        db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, racun_za_isplatu_bolovanje, "
                                    "racun_za_isplatu_porodiljsko, poziv_zad_porodiljsko, opstina) "
                                    "VALUES (?, ?, ?, '97 12-345-6789012345678', 'Sremska Mitrovica')"),
                     {kAccount, kAccount, kAccount});
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (id_rj, Naziv) VALUES (99, ?)"), {Largest::name()});
        // Enough employees for a second page of every list, of both kinds.
        for (int i = 0; i < 30; ++i) {
            // Numbers 99900 to 99929, so every employee number printed has five digits.
            const int id = 99900 + i;
            Largest::insertRow(db(), QStringLiteral("radnici"),
                               {{QStringLiteral("ID_RADNIK"), id},
                                {QStringLiteral("Prezime"), Largest::surname()},
                                {QStringLiteral("Ime"), Largest::firstName()},
                                {QStringLiteral("JMBG"), Largest::jmbg()},
                                {QStringLiteral("sss"), QStringLiteral("VII-2")},
                                {QStringLiteral("id_rj"), 99},
                                {QStringLiteral("ID_BAnka"), 1},
                                {QStringLiteral("tekuci_Racun"), kAccount}});
            // Each employee gets a row of both kinds for March 2024, which lets the same thirty
            // people fill the sick-leave and the maternity list.
            for (int porodiljsko : {0, 1})
                Largest::insertRow(db(), QStringLiteral("bolovanja_obracuni"),
                                   {{QStringLiteral("porodiljsko"), porodiljsko},
                                    {QStringLiteral("ID_RADNIK"), id},
                                    {QStringLiteral("mesec"), 3},
                                    {QStringLiteral("godina"), 2024},
                                    {QStringLiteral("tekuci_Racun"), kAccount}});
        }
    }

    // Takes the fixture's context and only exchanges the company data for the longest ones.
    PayrollPrintContext context(int nacinObracuna = 0)
    {
        PayrollPrintContext ctx = CompensationPrintTest::context(nacinObracuna);
        ctx.podaci = Largest::company();
        return ctx;
    }

    // Every amount of every row at its largest, hours at their most, the
    // totals as the list sums them.
    static void fillLargest(FakeCompensationList& view)
    {
        // The numbers below are column positions in the run list. A column that is added or moved
        // there has to be followed here, or it is printed with its ordinary, shorter value.
        RunList& list = view.list();
        for (int r = 0; r < list.listSpisak->rowCount(); ++r) {
            for (int c : {3, 4, 7, 9, 11, 13, 15, 16, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                          36, 41, 47, 48})
                list.listSpisak->setCell(r, c, kAmount);
            for (int c : {6, 8, 10, 12, 14, 17, 19, 21, 43})
                list.listSpisak->setCell(r, c, plainNumber(Largest::kHours));
            list.listSpisak->setCell(r, 44, QStringLiteral("99"));
            list.listSpisak->setCell(r, 46, QStringLiteral("100"));
        }
        // Summed again after the cells are overwritten: the totals made by the listing belong to
        // the old values. Thirty rows of the largest amount give a total longer than any single
        // cell.
        saberiNaknade(*list.listSpisak, list.totals);
    }

    // The printing comes as a function so that the check can run it itself, after whatever page it
    // wants to have gone before. The name in what tells which printout failed.
    void expectReadable(const QString& what, const std::function<void()>& print)
    {
        expectReadableAfterAnyPage(printed->record(), print, what);
    }
};

// Covers both kinds with both ways of calculation, four rounds, each with a view of its own so
// that no round inherits rows or a selection.
TEST_F(CompensationPrintLimits, RunListPrintoutsHoldTheLargestValues)
{
    for (const QString kind : {QStringLiteral("0 - Bolovanje"), QStringLiteral("1 - Porodiljsko")}) {
        for (int nacin : {0, 1}) {
            SCOPED_TRACE(qPrintable(kind + QString::number(nacin)));
            // The order counts: the kind is set before show(), which lists by it; the cells can be
            // filled only once the rows exist; and row 0 is selected last, for the slip of one
            // employee. The view and the context get the same way of calculation.
            FakeCompensationList view(db(), nacin);
            view.choice.lblVrsta = kind;
            view.show();
            fillLargest(view);
            view.select(0);
            expectReadable(QStringLiteral("slip"), [&] { cmdObracun_Click(view, context(nacin)); });
            expectReadable(QStringLiteral("NZ1"), [&] { cmdNZ1_Click(view, context(nacin)); });
            // The same button prints the payout list for 0 and the monthly record for 1.
            expectReadable(nacin == 0 ? QStringLiteral("payout list") : QStringLiteral("monthly record"),
                           [&] { cmdSpisak_Click(view, context(nacin)); });
        }
    }
}

// Builds the model by hand, without a listing or the database rows from SetUp, as the printout
// takes what is shown from the structure passed in.
TEST_F(CompensationPrintLimits, RefundListHoldsTheLargestValues)
{
    TextListModel model{Disability::listColumns()};
    std::vector<TextListRow> rows;
    for (int i = 0; i < 30; ++i) {
        TextListRow row;
        row.cells = {QString::number(99900 + i), Largest::surname() + QLatin1Char(' ') + Largest::firstName(),
                     Largest::jmbg()};
        // Pads the three cells to 16 with the largest amount; the next line then turns cell 3 into
        // hours, which leaves cells 4 to 15 as amounts.
        row.cells.resize(16, kAmount);
        row.cells[3] = plainNumber(Largest::kHours);
        rows.push_back(row);
    }
    model.setRows(std::move(rows));
    const Money largest = Largest::amount();
    // Holds a pointer to the model, which must therefore outlive the printing. The four totals are
    // each one largest amount and not the sum of the thirty rows.
    DisabilityShown shown{&model, QStringLiteral("12 - Decembar"), QStringLiteral("2024"), {}, {}, largest, largest,
                          largest, largest};
    expectReadable(QStringLiteral("refund list"), [&] { StampajSpisakRefundacije(shown, context(), kAccount); });
}

}  // namespace
