/*
 * Runs one window through two kinds of tax return: PP OD with 66 rows and PP OD-P with 11. A
 * filler opens the window, sets the labels, asks for the rows to be built from the parameter
 * tables and, if that succeeds, writes its cells. The tests follow this order, then refill, print
 * or close the window and check what remains. A failed build must leave the previous rows as they
 * were, and printing depends on rows that match the title. The kind of other income lives in the
 * shared program state and is cleared on closing.
 */
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "returns/frmDoprinosi.h"
#include "returns/returnrows.h"
#include "returns/returnwindows.h"
#include "testsupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using Form = DoprinosiForm;

namespace {
// Two groups of six in the account order pension, health, unemployment, then the same three for
// the firm. The second group lies 21 rows below the first, and rows 42 and 63 are not payment
// rows.
const int kPaymentRows[] = {39, 40, 41, 43, 44, 45, 60, 61, 62, 64, 65, 66};
}  // namespace

class DoprinosiTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerReturnWindows();
    }

    // Gives null once a closed window has really been deleted, so it is looked up anew on each use
    // instead of being kept.
    frmDoprinosi* window() { return WindowRegistry::find<frmDoprinosi>(); }

    // Supplies the row of parametri2 without which a PP OD cannot be built; the short values make
    // it visible which account landed in which row.
    void accounts()
    {
        db().execute("INSERT INTO parametri2 (racun_pio, racun_zo, racun_nezaposlenost, racun_pio_firma, "
                     "racun_zo_firma, racun_nezaposlenost_firma) VALUES ('p', 'z', 'n', 'pf', 'zf', 'nf')");
    }
    // Holds two edge cases on purpose: the empty account turns up as a single blank in row 9, and
    // the upper base of 0 as an empty cell in row 5.
    void owner()
    {
        db().execute("INSERT INTO parametri_vlasnik (racun_pio, racun_zo, racun_nezaposlenost, najniza_osnovica, "
                     "najvisa_osnovica) VALUES ('vp', 'vz', '', 25000.5, 0)");
    }

    // The steps of a PP OD filler, with the gross amount in row 2.
    Form* fillOD(const QString& bruto)
    {
        Form* f = otvoriDoprinose();
        if (!f)
            return nullptr;
        f->setLabel(Form::Label::Godina, "2015");
        f->setLabel(Form::Label::Mesec, "3 - Mart");
        f->setLabel(Form::Label::ISplata, "1");
        f->setLabel(Form::Label::TIP, Form::naslovOD());
        // The labels come first and the cells last, because building replaces the rows and would
        // discard amounts written earlier. When building fails no cell is written, but the window
        // is still returned, so callers check the row count.
        if (f->popuniNatpise()) {
            f->setCell(2, Form::Ukupno, bruto);
            f->setCell(2, Form::ObrNaIsplZaradu, bruto);
        }
        return f;
    }

    Form* fillODP()
    {
        Form* f = otvoriDoprinose();
        f->setLabel(Form::Label::Godina, "2015");
        f->setLabel(Form::Label::Mesec, "3 - Mart");
        f->setLabel(Form::Label::ISplata, "1");
        f->setLabel(Form::Label::TIP, Form::naslovODP());
        // The same steps with the owner's title and builder; the amount goes into row 1 here, not
        // row 2.
        if (f->popuniNatpiseODP())
            f->setCell(1, Form::Ukupno, "90000");
        return f;
    }
};

TEST_F(DoprinosiTest, ANewWindowIsEmptyWithTheDesignTitle)
{
    Form* f = otvoriDoprinose();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rowCount(), 0);
    EXPECT_EQ(f->label(Form::Label::TIP), "0 - Poreska prijava OD");
    EXPECT_EQ(window()->lblTIP->text(), "0 - Poreska prijava OD");
    for (int c : {Form::DrugiRed, Form::Zakljucan, Form::Racun})
        EXPECT_TRUE(window()->listPP->isColumnHidden(c));
    EXPECT_FALSE(window()->listPP->isColumnHidden(Form::ObrNaNajvisuOsn));
}

TEST_F(DoprinosiTest, AFillIntoAnOpenWindowRebuildsExactly66Rows)
{
    accounts();
    Form* f = fillOD("1000");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->rowCount(), 66);
    EXPECT_EQ(f->cell(2, Form::Ukupno), "1000");

    f->setCell(67, Form::Ukupno, "x");  // no such row: nothing happens
    // The second fill must reuse the open window and start from fresh rows: still one subwindow
    // and 66 rows, not 132.
    ASSERT_EQ(fillOD("2000"), f);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(f->rowCount(), 66);
    EXPECT_EQ(f->cell(2, Form::Ukupno), "2000");
    // Row 39 opens the first group of payment rows and row 60 the second, so both carry p; row 66
    // ends the second with nf.
    EXPECT_EQ(f->cell(39, Form::Racun), "p");
    EXPECT_EQ(f->cell(60, Form::Racun), "p");
    EXPECT_EQ(f->cell(66, Form::Racun), "nf");
    EXPECT_EQ(f->cell(1, Form::Zakljucan), "1");
    EXPECT_EQ(window()->lblMesec->text(), "3 - Mart");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DoprinosiTest, AnOtherIncomeFillWritesItsAccountsIntoThePaymentRows)
{
    accounts();
    // A kind other than 0 marks other income, whose filler brings its own accounts instead of
    // those in parametri2.
    programState().gVrstaIsplateDoprinosi = 5;
    Form* f = fillOD("500");
    ASSERT_TRUE(f);
    const QString own[] = {"op", "oz", "on", "opf", "ozf", "onf"};
    for (int i = 0; i < 12; ++i)
        f->setCell(kPaymentRows[i], Form::Racun, own[i % 6]);
    // Reading back in a separate loop, after the last write, also catches a write that disturbed
    // another payment row.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(f->cell(kPaymentRows[i], Form::Racun), own[i % 6]) << kPaymentRows[i];

    // Closing hands the accounts of parametri2 back to the next filler.
    QTest::mouseClick(window()->cmdIzlaz, Qt::LeftButton);
    EXPECT_EQ(programState().gVrstaIsplateDoprinosi, 0);
}

TEST_F(DoprinosiTest, APPODFillAfterPPODPReplacesTheRowsAndTheTitle)
{
    accounts();
    owner();
    Form* f = fillODP();
    ASSERT_EQ(f->rowCount(), 11);
    EXPECT_EQ(f->label(Form::Label::TIP), "1 - Poreska prijava OD-P");
    // Rows 4 and 5 take the lowest and highest base from parametri_vlasnik: 25000.5 is stored
    // plainly, and 0 leaves the cell empty.
    EXPECT_EQ(f->cell(4, Form::Ukupno), "25000.5");
    EXPECT_EQ(f->cell(5, Form::Ukupno), "");
    EXPECT_EQ(f->cell(9, Form::Racun), " ");

    {
        // The block ends this recorder before the second print, so each recorder holds one
        // document and the later search for PP OD-P cannot hit the first one.
        ScopedRecordingPrinter printed;
        QTest::mouseClick(window()->cmdObracun, Qt::LeftButton);
        EXPECT_EQ(printed->titles(), QStringList({"PP OD-P 3 - Mart 2015"}));
    }

    fillOD("7000");
    EXPECT_EQ(f->rowCount(), 66);
    EXPECT_EQ(window()->lblTIP->text(), "0 - Poreska prijava OD");
    EXPECT_EQ(f->cell(1, Form::RedniBroj), "I");
    ScopedRecordingPrinter printed;
    QTest::mouseClick(window()->cmdObracun, Qt::LeftButton);
    EXPECT_EQ(printed->titles(), QStringList({"PP OD 3 - Mart 2015"}));
    EXPECT_EQ(printed->pages().size(), 2u);
    EXPECT_TRUE(printed->findText("7000"));
    EXPECT_FALSE(printed->findText("PP OD-P"));
}

TEST_F(DoprinosiTest, MissingParametersAreToldAndTheRowsStay)
{
    // No accounts were entered, so the build is refused: the window is open but has no rows, and
    // the gross amount is not written.
    Form* f = fillOD("1000");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rowCount(), 0);
    EXPECT_EQ(ui.texts(), QStringList({"Niste uneli uplatne racune!"}));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);

    owner();
    fillODP();
    ASSERT_EQ(f->rowCount(), 11);
    db().execute("DELETE FROM parametri_vlasnik");
    ui.clear();
    // Overwrites the 90000 from the filler with a mark; finding 123 after the refused build shows
    // that the rows were neither rebuilt nor cleared.
    f->setCell(1, Form::Ukupno, "123");
    EXPECT_FALSE(f->popuniNatpiseODP());
    EXPECT_EQ(ui.texts(), QStringList({"Niste uneli parametre za preduzetnika!"}));
    EXPECT_EQ(f->rowCount(), 11);
    EXPECT_EQ(f->cell(1, Form::Ukupno), "123");
}

TEST_F(DoprinosiTest, PrintingAReturnThatWasNotBuiltSaysSoAndPrintsNothing)
{
    // Three cases have no rows at all, with either title or none. In the fourth the rows were
    // built for PP OD-P but the title says PP OD, so having rows is not enough: they must belong
    // to the return being printed.
    struct Case {
        const char* title;
        bool buildOwner;
    } cases[] = {{"0 - Poreska prijava OD", false}, {"1 - Poreska prijava OD-P", false},
                 {"", false}, {"0 - Poreska prijava OD", true}};
    owner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Form* f = otvoriDoprinose();
        ASSERT_TRUE(f);
        if (c.buildOwner)
            ASSERT_TRUE(f->popuniNatpiseODP());
        f->setLabel(Form::Label::TIP, c.title);
        ui.clear();
        ScopedRecordingPrinter printed;
        QTest::mouseClick(window()->cmdObracun, Qt::LeftButton);
        EXPECT_EQ(ui.texts(), QStringList({"Prijava nije popunjena!"}));
        EXPECT_TRUE(printed->items().empty());
        WindowRegistry::closeChild(window());
        // Closing only schedules the deletion, and no event loop runs here to carry it out.
        // Delivering it by hand makes the next case start with a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DoprinosiTest, ClosingResetsTheOtherIncomeKindEvenWhenNoneWasSet)
{
    for (int kind : {0, 12}) {
        programState().gVrstaIsplateDoprinosi = kind;
        ASSERT_TRUE(otvoriDoprinose());
        WindowRegistry::closeChild(window());
        // The reset belongs to closing itself: it is checked before the deferred deletion is
        // delivered.
        EXPECT_EQ(programState().gVrstaIsplateDoprinosi, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window());
    }
}

TEST_F(DoprinosiTest, AnUnreadableTableIsReportedAndTheRowsStay)
{
    owner();
    Form* f = fillODP();
    ASSERT_EQ(f->rowCount(), 11);
    // The tables go only after a successful fill, so there are rows to lose. A missing table makes
    // the query fail, which is reported as an error, whereas an empty table gives the warning
    // about missing parameters.
    db().execute("DROP TABLE parametri2");
    db().execute("DROP TABLE parametri_vlasnik");
    ui.clear();
    EXPECT_FALSE(f->popuniNatpise());
    EXPECT_FALSE(f->popuniNatpiseODP());
    ASSERT_EQ(ui.shown().size(), 2u);
    // Only the beginning of the message is compared, which leaves the rest of the text free.
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod citanja uplatnih racuna!"));
    EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska kod citanja parametara za preduzetnika!"));
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    EXPECT_EQ(f->rowCount(), 11);
    EXPECT_EQ(f->cell(1, Form::Ukupno), "90000");
}

// The amounts a filler hands over are held as amounts and shown in the one
// form; the rows that count persons keep their counts; the printout prints
// every cell plainly.
TEST_F(DoprinosiTest, AmountsShowInTheOneFormAndCountsStayCounts)
{
    accounts();
    Form* f = fillOD("102000");
    ASSERT_TRUE(f);
    // Rows 3 and 21 count persons in a PP OD, so 12 and 2 stay whole numbers, while rows 2, 12, 14
    // and 36 show two decimals.
    f->setCell(3, Form::Ukupno, "12");
    f->setCell(3, Form::ObrNaIsplZaradu, "12");
    f->setCell(12, Form::Ukupno, "36,120.40");
    f->setAmount(14, Form::Ukupno, readMoney("14280.3"));
    f->setAmount(21, Form::Ukupno, Money(2));
    f->setCell(36, Form::Ukupno, "0");

    // The reference stays usable after the refill below, since the same window and model are
    // filled again.
    const ReturnRowsModel& m = window()->model();
    auto shown = [&m](int red, int kolona) { return m.data(m.index(red - 1, kolona)).toString(); };
    EXPECT_EQ(shown(2, Form::Ukupno), "102,000.00");
    EXPECT_EQ(shown(2, Form::ObrNaIsplZaradu), "102,000.00");
    EXPECT_EQ(shown(3, Form::Ukupno), "12");
    EXPECT_EQ(shown(12, Form::Ukupno), "36,120.40");
    EXPECT_EQ(shown(14, Form::Ukupno), "14,280.30");
    EXPECT_EQ(shown(21, Form::Ukupno), "2");
    EXPECT_EQ(shown(36, Form::Ukupno), "0.00");
    EXPECT_EQ(f->amount(12, Form::Ukupno), readMoney("36120.4"));
    EXPECT_EQ(f->cell(12, Form::Ukupno), "36120.4");

    ScopedRecordingPrinter printed;
    window()->cmdObracun_Click();
    ASSERT_EQ(printed->documentsEnded(), 1);
    // The printout uses the stored form: 36,120.40 on screen prints as 36120.4, and 0 prints as 0,
    // not 0.00.
    for (const char* plain : {"102000", "12", "36120.4", "14280.3", "2", "0"})
        EXPECT_TRUE(printed->findText(QString::fromLatin1(plain))) << plain;

    // PP OD-P: every row holds amounts, the bases from the owner's parameters too.
    owner();
    // The return kind decides what a row means: row 3 was a count in the PP OD, but after this
    // refill the same row holds an amount and shows 90,000.00.
    f = fillODP();
    f->setCell(3, Form::Ukupno, "90000");
    EXPECT_EQ(shown(1, Form::Ukupno), "90,000.00");
    EXPECT_EQ(shown(3, Form::Ukupno), "90,000.00");
    EXPECT_EQ(shown(4, Form::Ukupno), "25,000.50");
    EXPECT_EQ(shown(5, Form::Ukupno), "");
    EXPECT_EQ(f->cell(4, Form::Ukupno), "25000.5");
}

