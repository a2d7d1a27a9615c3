/*
 * Drives the average salary window frmProsek, and the AverageSalaries functions behind it, against
 * seeded databases. A typical test inserts calculations, opens the window, queues answers to its
 * dialogs in ui and clicks cmdSvi, which fills list 0 with the own firm's months and then asks
 * about a second firm, whose months go to list 1. Totals, averages and the averages over both
 * firms are read from the text boxes, and cmdObracun prints them to a recording printer. Answers
 * have to be queued before the click, because the dialogs run inside it.
 */
#include "overviewfixture.h"
#include "platform/printer.h"
#include "returns/averagesalaries.h"
#include "returns/frmProsek.h"
#include "returns/otherfirm.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using Item = RecordingPrinterBackend::Item;

class ProsekTest : public OverviewTest {
protected:
    // The end year keeps its preset of 2015, so the period crosses a year's end. The result can be
    // null: fatal assertions need a void function, so the callers check the pointer themselves.
    frmProsek* open()
    {
        frmProsek* w = WindowRegistry::openChild<frmProsek>();
        if (w) {
            // Indexes count from 0, so 10 is the eleventh month.
            w->cmbMEsec->setCurrentIndex(10);  // 11/2014
            w->cmbGod->setEditText("2014");
            w->cmBMesec2->setCurrentIndex(1);  // 2/2015
        }
        return w;
    }

    // `count` employees of month/year sharing the gross and net evenly.
    static void month(Database& db, int mesec, int godina, int count, double bruto, double neto)
    {
        // Employee numbers start again at 1 in each month, so the same people recur. A count of 10
        // with 1,000,000 and 600,000 gives employees 1 to 10 a gross of 100,000 and a net of
        // 60,000 each.
        for (int i = 0; i < count; ++i)
            calculation(db, i + 1, mesec, godina, bruto / count, neto / count);
    }
};

TEST_F(ProsekTest, OpensWithItsPresets)
{
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Prosecne zarade");
    EXPECT_FALSE(w->cmbMEsec->isEditable());
    EXPECT_TRUE(w->cmbGod->isEditable());
    EXPECT_EQ(w->cmbMEsec->currentText(), "3 - Mart");
    EXPECT_EQ(w->cmbGod2->currentText(), "2015");
    EXPECT_EQ(w->cmbGod->itemText(0), "2013");
    // Printing is off until a click on cmdSvi.
    EXPECT_FALSE(w->cmdObracun->isEnabled());
    // The counts of employees show 0, every amount 0 in the one form.
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        // An editable combo box has a line edit of its own among the children found here. It
        // carries no object name, which is how it is told from the amount boxes.
        if (!box->objectName().isEmpty())
            EXPECT_EQ(box->text(), box->objectName().startsWith("txtUkRadnika") ? "0" : "0.00")
                << box->objectName().toStdString();
    }
}

TEST_F(ProsekTest, ShowsTheMonthsTotalsAndAverages)
{
    // Inserted out of order, so the list has to sort by year and then month: 12/2014 comes before
    // 2/2015.
    month(db(), 11, 2014, 10, 1000000, 600000);
    month(db(), 2, 2015, 12, 1200000, 720000);
    month(db(), 12, 2014, 10, 1000000, 600000);
    month(db(), 10, 2014, 3, 1, 1);  // before the period
    frmProsek* w = open();
    ASSERT_TRUE(w);
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 1u);  // the question, answered No
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(ui.shown()[0].text, "Da li zelite prikazivanje podataka iz druge baze");
    EXPECT_TRUE(w->cmdObracun->isEnabled());
    EXPECT_EQ(w->lblNaslov->text(), "Prva firma");
    const TextListModel& a = w->listModel(0);
    EXPECT_EQ(column(a, AverageSalaries::Mesec), (QStringList{"11/2014", "12/2014", "2/2015"}));
    EXPECT_EQ(column(a, AverageSalaries::BrojRadnika), (QStringList{"10", "10", "12"}));
    EXPECT_EQ(shownColumn(a, AverageSalaries::Bruto), (QStringList{"1,000,000.00", "1,000,000.00", "1,200,000.00"}));
    EXPECT_EQ(a.amount(2, AverageSalaries::Neto), Money(720000));
    // 10 + 10 + 12 employees. The averages divide by these 32, not by the three months: 3,200,000
    // / 32 = 100,000 and 1,920,000 / 32 = 60,000.
    EXPECT_EQ(w->txtUkRadnika->text(), "32");
    EXPECT_EQ(w->txtUkBruto->text(), "3,200,000.00");
    EXPECT_EQ(w->txtUkNeto->text(), "1,920,000.00");
    EXPECT_EQ(w->txtPrBruto->text(), "100,000.00");
    EXPECT_EQ(w->txtPrNeto->text(), "60,000.00");
    // With the second firm declined the averages over both stay 0, although the own averages are
    // known.
    EXPECT_EQ(w->txtPZBruto->text(), "0.00");
    EXPECT_EQ(w->listModel(1).rowCount(), 0);

    // An empty period: zeros, averages of no employee 0 in the one form.
    w->cmbGod->setEditText("2016");
    ui.answer(false);
    w->cmdSvi->click();
    // The period now runs from 11/2016 to 2/2015 and so holds no month. The reference taken before
    // this click still shows the current rows, as the window refills the same model.
    EXPECT_EQ(a.rowCount(), 0);
    EXPECT_EQ(w->txtUkRadnika->text(), "0");
    EXPECT_EQ(w->txtUkBruto->text(), "0.00");
    EXPECT_EQ(w->txtPrBruto->text(), "0.00");
}

// The months' sums are added as the report prints them, to the para with
// halves away from zero; the averages are rounded once the same way.
TEST_F(ProsekTest, SumsTheMonthsAsTheReportPrintsThem)
{
    TextListModel list(AverageSalaries::columns());
    // Gross: 1,000,000.005 becomes 1,000,000.01 and 1,000.0049 becomes 1,000.00, together
    // 1,001,000.01. Net: 12,345.665 becomes 12,345.67, and with 0.50 that makes 12,346.17.
    list.appendRow({{"1/2015", "4", readMoney("1000000.005"), readMoney("0.5")}});
    list.appendRow({{"2/2015", "4", readMoney("1000.0049"), readMoney("12345.665")}});
    const AverageSalaries::Totals t = AverageSalaries::SaberiListu(list);
    EXPECT_EQ(t.ukRadnika, 8);
    EXPECT_EQ(t.ukBruto, readMoney("1001000.01"));
    EXPECT_EQ(t.ukNeto, readMoney("12346.17"));
    // 1,001,000.01 / 8 = 125,125.00125 and 12,346.17 / 8 = 1,543.27125, both rounded down to the
    // para.
    EXPECT_EQ(t.prBruto, readMoney("125125"));
    EXPECT_EQ(t.prNeto, readMoney("1543.27"));

    // Without employees there is no divisor, so the average stays unset; printed turns the unset
    // value into 0.
    const AverageSalaries::Totals none = AverageSalaries::SaberiListu(TextListModel(AverageSalaries::columns()));
    EXPECT_FALSE(none.prBruto);
    EXPECT_EQ(AverageSalaries::printed(none.prBruto), "0");
    // An empty side adds neither amount nor employees, so the joint average equals the other
    // side's own.
    EXPECT_EQ(AverageSalaries::IzracunajZbirniProsek(t, none).bruto, t.prBruto);

    // Two totals the money type holds average over both though their sum it does not hold.
    AverageSalaries::Totals large;
    // The joint gross is 1,800,000,000,000,000 for 2 employees, so the average is
    // 900,000,000,000,000 again, reached without the sum ever having to fit Money. The net checks
    // the same below zero, with a para at the end.
    large.ukRadnika = 1;
    large.ukBruto = readMoney("900000000000000");
    large.ukNeto = readMoney("-900000000000000.01");
    const AverageSalaries::BothAverages both = AverageSalaries::IzracunajZbirniProsek(large, large);
    EXPECT_EQ(both.bruto, large.ukBruto);
    EXPECT_EQ(both.neto, large.ukNeto);
}

TEST_F(ProsekTest, AListWhoseTotalsLeaveTheMoneyRangeIsToldAndEmptied)
{
    // Each month's gross the money type holds, their sum it does not.
    calculation(db(), 1, 12, 2014, 600000000000000, 1);
    calculation(db(), 1, 1, 2015, 600000000000000, 1);
    frmProsek* w = open();
    ASSERT_TRUE(w);
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 2u);  // then the question of a second firm
    const QString told =
        QStringLiteral("Lista prose~nih zarada je ispra`njena jer njen zbir ne mo`e da se izra~una! ")
        + moneyOutOfRangeText();
    EXPECT_TRUE(ui.shown()[0].text.startsWith(told)) << ui.shown()[0].text.toStdString();
    // The rows go together with the totals, so no months stand beside totals that do not match
    // them. The gross would have been 1,200,000,000,000,000.
    EXPECT_EQ(w->listModel(0).rowCount(), 0);
    EXPECT_EQ(w->txtUkRadnika->text(), "0");
    EXPECT_EQ(w->txtUkBruto->text(), "0.00");
    EXPECT_EQ(w->txtPrBruto->text(), "0.00");
}

// A month's sum with more than two decimals shows to the para, halves away
// from zero, as the report prints it and the totals add it.
TEST_F(ProsekTest, AMonthsSumShowsAndPrintsToThePara)
{
    calculation(db(), 1, 3, 2015, 1000.1251, 500.0049);
    calculation(db(), 2, 3, 2015, 2000.25, 500);
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    w->cmdSvi->click();
    const TextListModel& a = w->listModel(0);
    ASSERT_EQ(a.rowCount(), 1);
    // 3,000.3751 and 1,000.0049.
    EXPECT_EQ(a.amount(0, AverageSalaries::Bruto), readMoney("3000.38"));
    EXPECT_EQ(shownColumn(a, AverageSalaries::Bruto), QStringList{"3,000.38"});
    EXPECT_EQ(shownColumn(a, AverageSalaries::Neto), QStringList{"1,000.00"});
    EXPECT_EQ(w->txtUkBruto->text(), "3,000.38");
    EXPECT_EQ(w->txtUkNeto->text(), "1,000.00");
    // The average divides the total as shown: 3,000.38 / 2 = 1,500.19.
    EXPECT_EQ(w->txtPrBruto->text(), "1,500.19");

    ScopedRecordingPrinter recorded;
    w->cmdObracun->click();
    QStringList amounts;
    // The decimal point picks out the amounts, since counts and months have none. The firm's name
    // is printed at 42, so the limit on y leaves out the head of the page.
    for (const Item& i : recorded->items())
        if (i.kind == RecordingPrinterBackend::Kind::Text && i.text.contains('.') && i.y > 42)
            amounts << i.text;
    // The month's line, the totals and the averages, gross before net in each.
    EXPECT_EQ(amounts, (QStringList{"3,000.38", "1,000.00", "3,000.38", "1,000.00", "1,500.19", "500.00"}));
}

TEST_F(ProsekTest, ComparesWithASecondFirm)
{
    month(db(), 11, 2014, 10, 1000000, 600000);
    month(db(), 12, 2014, 10, 1000000, 600000);
    month(db(), 1, 2015, 12, 1200000, 720000);
    std::unique_ptr<Database> druga = otherFirm(7, "Druga firma");
    month(*druga, 12, 2014, 8, 400000, 200000);
    // Closes the second firm's database before the window opens it by its number.
    druga.reset();
    frmProsek* w = open();
    ASSERT_TRUE(w);
    ui.answer(true);
    ui.answer(Money::fromDouble(6.5));  // no firm number: asked again
    ui.answer(Money(6));
    w->cmdSvi->click();  // firm 6 has no folder
    // The question, the number dialog, the refusal of 6.5, the number dialog again with 6.5 as its
    // preset, and the failed opening.
    ASSERT_EQ(ui.shown().size(), 5u);
    EXPECT_EQ(ui.shown()[1].text, "Unesite broj druge baze!");
    EXPECT_EQ(ui.shown()[2].text, "U polju \"Unesite broj druge baze\" mora biti ceo broj!");
    EXPECT_EQ(ui.shown()[3].preset, "6.5");
    EXPECT_EQ(ui.shown()[4].text, "Greska kod otvaranja uporedne baze!");
    EXPECT_EQ(ui.shown()[4].icon, MessageIcon::None);
    EXPECT_EQ(ui.shown()[4].title, QCoreApplication::applicationName());
    EXPECT_EQ(w->listModel(1).rowCount(), 0);
    // After a failed opening the averages over both are the own firm's alone: 3,200,000 / 32 and
    // 1,920,000 / 32.
    EXPECT_EQ(w->txtPZBruto->text(), "100,000.00");
    EXPECT_EQ(w->txtPZNeto->text(), "60,000.00");

    ui.clear();
    ui.answer(true);
    ui.answer(Money(7));
    w->cmdSvi->click();
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(w->lblNAslovB->text(), "Druga firma");
    EXPECT_EQ(column(w->listModel(1), AverageSalaries::Mesec), QStringList{"12/2014"});
    EXPECT_EQ(w->txtUkRadnikaB->text(), "8");
    EXPECT_EQ(w->txtPrBrutoB->text(), "50,000.00");
    // (3,200,000 + 400,000) / (32 + 8) = 90,000 and (1,920,000 + 200,000) / 40 = 53,000. Employees
    // are the weight: the plain mean of 100,000 and 50,000 would be 75,000.
    EXPECT_EQ(w->txtPZBruto->text(), "90,000.00");
    EXPECT_EQ(w->txtPZNeto->text(), "53,000.00");

    // A second number of 0, or a number refused and the dialog then closed,
    // ends the run, the averages over both kept.
    for (double n : {0.0, 0.4}) {
        ui.clear();
        ui.answer(true);
        ui.answer(Money::fromDouble(n));
        w->cmdSvi->click();
        // For 0 the question and one number dialog. For 0.4 the refusal and a second number dialog
        // follow, which finds no queued answer and counts as closed.
        EXPECT_EQ(ui.shown().size(), n == 0 ? 2u : 4u);
        // The second list is emptied while the 90,000.00 of the run before stays. A failed
        // opening, by contrast, sets the own average.
        EXPECT_EQ(w->listModel(1).rowCount(), 0);
        EXPECT_EQ(w->txtPZBruto->text(), "90,000.00");
    }
}

TEST_F(ProsekTest, TheSecondFirmIsOpenedOnlyWithAccessAndNeverCreated)
{
    otherFirm(7, "Druga firma").reset();
    // Firm 7 keeps plate.mdb but loses tardralen.mdb, and firm 8 gets an empty folder. An opening
    // that created missing databases would leave a file at one of the paths checked below.
    QFile::remove(path("root/G2015/f7/tardralen.mdb"));
    QDir().mkpath(path("root/G2015/f8"));
    struct Case {
        int firma;
        qint16 pristup;
        OtherFirmDatabases::Outcome outcome;
    };
    // Firm 8 lacks its files in both of its cases, yet 3 gives Refused and 0 gives Failed, so
    // access decides before the missing files do.
    for (const Case c : {Case{7, 0, OtherFirmDatabases::Failed}, Case{8, 0, OtherFirmDatabases::Failed},
                         Case{8, 3, OtherFirmDatabases::Refused}}) {
        programState().gPristup = c.pristup;
        EXPECT_EQ(openOtherFirm(c.firma, true).outcome, c.outcome) << c.firma;
    }
    EXPECT_FALSE(QFile::exists(path("root/G2015/f7/tardralen.mdb")));
    EXPECT_FALSE(QFile::exists(path("root/G2015/f8/plate.mdb")));
    programState().gPristup = 7;
    // With false the lack of tardralen.mdb is no obstacle; with true it made firm 7 fail above.
    const OtherFirmDatabases opened = openOtherFirm(7, false);
    ASSERT_TRUE(opened.opened());
    EXPECT_TRUE(opened.plate->isReadOnly());

    // The window tells the refusal as it tells a failed opening.
    programState().gPristup = 3;
    otherFirm(9, "Tre}a firma").reset();
    calculation(db(), 1, 3, 2015, 1000, 600);
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    ui.answer(true);
    ui.answer(Money(9));
    w->cmdSvi->click();
    // The question, the number dialog and the message: a refused firm is not asked for again.
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[2].text, "Greska kod otvaranja uporedne baze!");
    EXPECT_EQ(w->txtPZBruto->text(), "1,000.00");
}

TEST_F(ProsekTest, ASecondFirmWithoutCompanyDataIsALaterFailure)
{
    std::unique_ptr<Database> druga = otherFirm(7, "Druga firma");
    month(*druga, 3, 2015, 2, 1000, 500);
    druga.reset();
    // Emptied after the months were written, so the databases still open and the failure comes
    // later, when the company data is read.
    Database::open(path("root/G2015/f7/tardralen.mdb"))->execute("DELETE FROM podaci");
    calculation(db(), 1, 3, 2015, 1000, 600);
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    ui.answer(true);
    ui.answer(Money(7));
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[2].text, "Greska!");
    EXPECT_EQ(ui.shown()[2].title, QCoreApplication::applicationName());
    EXPECT_EQ(w->txtUkRadnikaB->text(), "0");
    // The second firm's month does not count. With its 2 employees the average would be 2,000 / 3
    // = 666.67.
    EXPECT_EQ(w->txtPZBruto->text(), "1,000.00");
}

TEST_F(ProsekTest, AFailingQueryIsReportedAndLeavesTheListEmpty)
{
    // Makes the month query itself fail while the window still opens normally.
    db().execute("ALTER TABLE obracuni RENAME TO obracuni_stari");
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    w->cmdSvi->click();
    // The question about the second firm follows the report, so a failed own list does not end the
    // run.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Message);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod citanja prosecnih zarada!"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(w->listModel(0).rowCount(), 0);
}

namespace {

// The text items of a recording, with the right edge of each.
struct Printed {
    QString text;
    int page;
    // right is x plus the measured width. The recording keeps the left edge, but right-aligned
    // columns can only be checked by the other one.
    double x, right, y;
    bool bold;
};
std::vector<Printed> printedTexts(const RecordingPrinterBackend& r)
{
    std::vector<Printed> out;
    for (const Item& i : r.items())
        if (i.kind == RecordingPrinterBackend::Kind::Text)
            out.push_back({i.text, i.page, i.x, i.x + printedWidth(i), i.y, i.font.bold});
    return out;
}
// nth counts from 0 among the items whose whole text matches, in print order, and goes down on a
// match only. Null means there were too few. The pointer leads into items, which has to outlive
// it.
const Printed* find(const std::vector<Printed>& items, const QString& text, int nth = 0)
{
    for (const Printed& p : items)
        if (p.text == text && nth-- == 0)
            return &p;
    return nullptr;
}

}  // namespace

TEST_F(ProsekTest, PrintsBothBlocksAtTheirPlaces)
{
    month(db(), 1, 2015, 10, 1000000, 600000);
    month(db(), 2, 2015, 12, 1200000, 720000);
    std::unique_ptr<Database> druga = otherFirm(7, "Druga firma");
    month(*druga, 1, 2015, 8, 400000, 200000);
    month(*druga, 2, 2015, 2, 100000, 50000);
    druga.reset();
    frmProsek* w = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(0);
    ui.answer(true);
    ui.answer(Money(7));
    w->cmdSvi->click();
    ScopedRecordingPrinter recorded;
    currentPrinter().setOrientation(PrinterOrientation::Landscape);  // left by an earlier printout
    w->cmdObracun->click();
    EXPECT_EQ(ui.shown().size(), 2u);
    ASSERT_EQ(recorded->documentsEnded(), 1);
    EXPECT_EQ(recorded->titles()[0], "Pregled prose~nih zarada");
    ASSERT_EQ(recorded->pages().size(), 1u);
    // The job has to set its own orientation, or the landscape set above would carry over.
    EXPECT_EQ(recorded->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    const std::vector<Printed> t = printedTexts(recorded.record());
    ASSERT_TRUE(find(t, "Prva firma", 1));  // after the letterhead's
    EXPECT_DOUBLE_EQ(find(t, "Prva firma", 1)->y, 42);
    const Printed* jan = find(t, "1/2015");
    const Printed* feb = find(t, "2/2015");
    ASSERT_TRUE(jan && feb);
    EXPECT_DOUBLE_EQ(jan->y, 55);
    EXPECT_DOUBLE_EQ(feb->y, 60);
    const Printed* count = find(t, "12");
    ASSERT_TRUE(count);
    // Counts end at 70, gross amounts at 120 and net amounts at 160. The tolerance is there
    // because the edge is computed from a measured text width.
    EXPECT_NEAR(count->right, 70, 1e-3);
    EXPECT_NEAR(find(t, "1,200,000.00")->right, 120, 1e-3);
    EXPECT_NEAR(find(t, "720,000.00")->right, 160, 1e-3);
    const Printed* prosecno = find(t, "PROSE^NO:");
    ASSERT_TRUE(prosecno);
    EXPECT_DOUBLE_EQ(prosecno->y, 74);
    EXPECT_TRUE(prosecno->bold);
    EXPECT_DOUBLE_EQ(find(t, "Druga firma")->y, 84);
    const Printed* obe = find(t, "PROSE^NO ZA OBE TABELE:");
    ASSERT_TRUE(obe);
    EXPECT_DOUBLE_EQ(obe->y, 128);
    EXPECT_TRUE(obe->bold);
    // The gross is 1,000,000 + 1,200,000 + 400,000 + 100,000 and the employees are 10 + 12 + 8 +
    // 2.
    ASSERT_TRUE(find(t, "84,375.00"));  // 2,700,000.00 / 32
    EXPECT_NEAR(find(t, "84,375.00")->right, 120, 1e-3);
}

TEST_F(ProsekTest, ALongFirstBlockPutsTheSecondOnANewPage)
{
    TextListModel own(AverageSalaries::columns());
    TextListModel second(AverageSalaries::columns());
    for (int i = 0; i < 36; ++i)
        own.appendRow({{QString::number(i % 12 + 1) + "/2015", "1", "1.00", "1.00"}});
    second.appendRow({{"1/2015", "1", "1.00", "1.00"}});
    AverageSalaries::Report report;
    // The report holds pointers to the lists, so both have to live until print returns.
    report.own = {"A", &own, AverageSalaries::SaberiListu(own)};
    report.second = {"B", &second, AverageSalaries::SaberiListu(second)};
    ScopedRecordingPrinter recorded;
    AverageSalaries::print(report, std::nullopt, QImage());
    const std::vector<Printed> t = printedTexts(recorded.record());
    const Printed* b = find(t, "B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->page, 2);
    EXPECT_DOUBLE_EQ(b->y, 20);
    EXPECT_EQ(find(t, "PROSE^NO:")->page, 1);
}

// A month's sums of amounts kept beyond a double's digits are exact.
TEST_F(ProsekTest, MonthSumsBeyondADoublesDigitsAreExact)
{
    // The amount is bound as Money: near 300,000,000,000,000 a double moves in steps of 0.0625 and
    // cannot carry the .03.
    for (int i = 1; i <= 3; ++i)
        db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, NETO) VALUES (?, 3, 2015, ?, 0.1)",
                     {i, QVariant::fromValue(readMoney("300000000000000.03"))});
    // Period bounds are the year times 100 plus the month, so 3/2015 is 201503.
    const std::vector<TextListRow> rows = AverageSalaries::readMonths(db(), 201503, 201503);
    ASSERT_EQ(rows.size(), 1u);
    // Three times 300,000,000,000,000.03. A double moves in steps of 0.125 at this size, and three
    // times 0.1 added as doubles misses 0.3.
    EXPECT_EQ(rows[0].cells[AverageSalaries::Bruto].amount(), readMoney("900000000000000.09"));
    EXPECT_EQ(rows[0].cells[AverageSalaries::Neto].amount(), readMoney("0.3"));
}
