// Every amount the compensation windows show, in lists, boxes and totals,
// is the stored amount to its last para, in the one form of an amount.
#include "app/frmMesecIGod.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "common/textlist.h"
#include "compensation/frmBolovanje.h"
#include "compensation/frmInvalidi.h"
#include "compensation/frmObracunInvaliidi.h"
#include "compensation/frmSpisakZaradaBol.h"
#include "compensation/frmSpisakZaradaInvalidi.h"
#include "compensationfixture.h"
#include "platform/numbers.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

namespace {

// As stored, and as every window shows it.
const struct StoredAmount {
    // The amount as readMoney reads it back: a point before the decimals and no grouping. The
    // tests bind it as Money, then compare what the windows and tables give with this same text
    // read again.
    const char* stored;
    // Thousands are split by commas and at least two decimals stand, so 45000 shows as 45,000.00.
    // Further decimals appear when the amount has them: 1234.5678 keeps its four and becomes
    // 1,234.5678.
    const char* shown;
} kAmounts[] = {
    {"1470000.3", "1,470,000.30"},
    {"945700.3", "945,700.30"},
    {"45000", "45,000.00"},
    {"0.05", "0.05"},
    {"1234.5678", "1,234.5678"},
    {"922337203685477.58", "922,337,203,685,477.58"},
};

// The tests that loop over kAmounts work alike: empty the table behind a window, store one row
// with the amount, have the window reload, then compare what it shows with the expected text.
// Since one row is kept at a time, row 0 is the one to read and a total equals that row's amount.
class ShownAmountsTest : public CompensationTest {
protected:
    void SetUp() override
    {
        // The base goes first, as the menu registration and the inserts below build on what it
        // sets up.
        CompensationTest::SetUp();
        registerMenuDispatch();
        employee(7, "Petrovic", "Ana", "160-7");
        // The single control record of the disability windows. Its figures come back in two tests:
        // 1470000.3, 945700.3 and 25000 as amounts, 3.5 and 10.3 as plain numbers that must not
        // gain a second decimal.
        db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (m2003, p2003, zadnji_procenat, uskladjen, "
                                    "Doprinosi_zo, tekuci_zo) VALUES (1470000.3, 945700.3, 3.5, 25000, 10.3, '840')"));
    }

    template <class W>
    W* open(const char* item)
    {
        // A failed action is noted with EXPECT, because gtest's ASSERT macros cannot be used in a
        // function that returns a value. The result may therefore be null, and callers stop on
        // ASSERT_TRUE(w) before they use it.
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item)));
        // Lets events queued while the window opened run before it is looked up and read.
        QApplication::processEvents();
        return WindowRegistry::find<W>();
    }
    // The value is bound as Money and not as a double. Around 922337203685477.58 doubles lie 0.125
    // apart, so the nearest one is 922337203685477.625 and the last para would be lost before the
    // window had a say.
    static QVariant amount(const StoredAmount& a) { return QVariant::fromValue(readMoney(QString::fromLatin1(a.stored))); }
    // Employee 7 alone in the disability register, with the amount as his compensation.
    void registered(const StoredAmount& a)
    {
        // The previous amount's row goes first, so the row count of 1 that the callers assert
        // holds on each pass.
        db().execute(QStringLiteral("DELETE FROM invalidi"));
        db().execute(QStringLiteral("INSERT INTO invalidi (id_radnik, kategorija, naknada) VALUES (7, 2, ?)"), {amount(a)});
    }
    static QString shownIn(const QTableView* list, int row, int column)
    {
        // Asks the view's own model with the default display role, which gives the text the user
        // sees and not the Money behind it.
        return list->model()->data(list->model()->index(row, column)).toString();
    }
};

TEST_F(ShownAmountsTest, CompensationRunListRows)
{
    auto* w = open<frmSpisakZaradaBol>("mnuSPB");
    ASSERT_TRUE(w);
    // Before the first listing the totals already stand in the form of an amount, not as empty
    // boxes.
    for (const char* box : {"txtBruto", "txtObustave", "txtZaIsplatu"})
        EXPECT_EQ(w->boxes.at(QString::fromLatin1(box))->text(), "0.00") << box;
    for (const StoredAmount& a : kAmounts) {
        SCOPED_TRACE(a.stored);
        db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
        const QVariant x = amount(a);
        // Ten columns, from BRUTO to solidarni_porez, take the same amount, so one expected text
        // serves them together. Oslobodjenje stays at 2500.25 to be told apart from them in column
        // 41.
        db().execute(QStringLiteral(
                         "INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, BRUTO, NETO, "
                         "porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
                         "Doprinosi_zo_F, doprinosi_nezaposlenost_f, solidarni_porez, Oslobodjenje) "
                         "VALUES (0, 7, 3, 2024, 168.5, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2500.25)"),
                     {x, x, x, x, x, x, x, x, x, x});
        w->buttons.at(QStringLiteral("cmdPokazi"))->click();
        // An ASSERT, since the checks below read row 0 and mean nothing without it.
        ASSERT_EQ(w->runList().listSpisak->rowCount(), 1);
        for (int column : {3, 4, 27, 28, 29, 30, 31, 32, 33, 34, 35, 48}) {
            EXPECT_EQ(shownIn(w->listSpisak, 0, column), QString::fromLatin1(a.shown)) << column;
            // The text could be right while the number behind it was cut, so the model's Money is
            // compared too, exactly and without a tolerance.
            EXPECT_EQ(w->runList().listSpisak->amount(0, column), readMoney(QString::fromLatin1(a.stored))) << column;
        }
        // With one row listed, each total is that row's amount and has to show the same text.
        for (const char* box : {"txtBruto", "txtNeto", "txtPZ", "txtPIOF"})
            EXPECT_EQ(w->boxes.at(QString::fromLatin1(box))->text(), QString::fromLatin1(a.shown)) << box;
    }
    // What a compensation has none of shows as an amount of 0; hours, codes and days as they are.
    EXPECT_EQ(shownIn(w->listSpisak, 0, 41), "2,500.25");
    for (int column : {7, 9, 16, 23, 26, 36, 47})
        EXPECT_EQ(shownIn(w->listSpisak, 0, column), "0.00") << column;
    // The first entry spells out std::pair and so fixes the type for the bare braces after it.
    // Hours of 168.5 stay 168.5, where an amount would read 168.50.
    for (const auto& [column, shown] : {std::pair{6, "168.5"}, {8, "0"}, {43, "168.5"}, {44, "0"}, {46, "1"}, {5, ""}})
        EXPECT_EQ(shownIn(w->listSpisak, 0, column), QString::fromLatin1(shown)) << column;
}

// The PPP-PD rows the list hands over carry its amounts as amounts: the
// return's list shows each in the one form, equal to the listed amount.
TEST_F(ShownAmountsTest, CompensationPPPPDRows)
{
    // The export click below has to end in an open frmPPPPD, so the return windows are registered
    // before it. The other tests do without them.
    registerReturnWindows();
    auto* w = open<frmSpisakZaradaBol>("mnuSPB");
    ASSERT_TRUE(w);
    // The amounts differ from one another, so a value that lands in the wrong column or is left
    // out of a sum changes the expected text.
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, broj_sati, BRUTO, "
                                "NETO, porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                                "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, solidarni_porez, "
                                "Oslobodjenje) VALUES (0, 7, 3, 2024, 168.5, 30000, 21535, 1500.5, 1470000.3, 0.05, "
                                "1234.5678, 945700.3, 45000, 0, 0, 2500.25)"));
    w->buttons.at(QStringLiteral("cmdPokazi"))->click();
    ASSERT_EQ(w->runList().listSpisak->rowCount(), 1);
    w->buttons.at(QStringLiteral("cmdIZvoz"))->click();
    auto* pd = WindowRegistry::find<frmPPPPD>();
    ASSERT_TRUE(pd);
    ASSERT_EQ(pd->model().rowCount(), 1);
    const PPPPDListModel& list = pd->model();
    // Some columns are worked out from the stored row. Column 11 is gross less relief, 30000 -
    // 2500.25 = 27499.75; column 14 adds the two PIO amounts, 1470000.3 + 945700.3 = 2415700.6;
    // column 15 adds the two ZO amounts, 0.05 + 45000 = 45000.05. Column 16 is 1234.5678 + 0 and
    // keeps its four decimals.
    const struct {
        int column;
        const char* shown;
    } expected[] = {{10, "30,000.00"},    {11, "27,499.75"}, {12, "1,500.50"}, {13, "30,000.00"},
                    {14, "2,415,700.60"}, {15, "45,000.05"}, {16, "1,234.5678"}};
    for (const auto& [column, shown] : expected) {
        EXPECT_EQ(list.data(list.index(0, column)).toString(), QString::fromLatin1(shown)) << column;
        // readMoney accepts the grouping commas, so the shown text itself serves as the expected
        // amount.
        EXPECT_EQ(list.amount(0, column), readMoney(QString::fromLatin1(shown))) << column;
    }
}

TEST_F(ShownAmountsTest, DisabilityListRowsAndTotals)
{
    auto* w = open<frmSpisakZaradaInvalidi>("mnuSpisInv");
    ASSERT_TRUE(w);
    for (const char* box : {"txtNeto", "txtPorez", "txtZO", "txtREF"})
        EXPECT_EQ(w->boxes.at(QString::fromLatin1(box))->text(), "0.00") << box;
    for (const StoredAmount& a : kAmounts) {
        SCOPED_TRACE(a.stored);
        db().execute(QStringLiteral("DELETE FROM invalidi_obracuni"));
        const QVariant x = amount(a);
        // The four amount columns get the same value, which the list shows in five columns, 7 and
        // 11 to 14, and the boxes repeat as totals of the one row.
        db().execute(QStringLiteral("INSERT INTO invalidi_obracuni (id_radnik, mesec, godina, broj_sati, NETO, "
                                    "porez_na_zaradu, Doprinosi_zo_F, za_refundaciju) VALUES (7, 3, 2024, 160, ?, ?, ?, ?)"),
                     {x, x, x, x});
        w->buttons.at(QStringLiteral("cmdPokazi"))->click();
        ASSERT_EQ(w->list().rowCount(), 1);
        for (int column : {7, 11, 12, 13, 14})
            EXPECT_EQ(shownIn(w->listSpisak, 0, column), QString::fromLatin1(a.shown)) << column;
        for (const char* box : {"txtNeto", "txtPorez", "txtZO", "txtREF"})
            EXPECT_EQ(w->boxes.at(QString::fromLatin1(box))->text(), QString::fromLatin1(a.shown)) << box;
        // The recapitulation takes the totals as kept, not as shown.
        EXPECT_EQ(w->recapDisability().txtPorez, QString::fromLatin1(a.stored));
    }
    // The control record's amounts on every row; hours and the rate as they are.
    for (const auto& [column, shown] : {std::pair{3, "160"}, {4, "1,470,000.30"}, {5, "945,700.30"}, {6, "3.5"},
                                        {8, "0.00"}, {9, "25,000.00"}, {10, "160"}})
        EXPECT_EQ(shownIn(w->listSpisak, 0, column), QString::fromLatin1(shown)) << column;
}

TEST_F(ShownAmountsTest, DisabilityRegisterAndItsControlRecord)
{
    auto* w = open<frmInvalidi>("mnuUnosInv");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtM2003"))->text(), "1,470,000.30");
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtP2003"))->text(), "945,700.30");
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtUskladjen"))->text(), "25,000.00");
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtZadnji_Procenat"))->text(), "3.5");
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtDoprinosiZO"))->text(), "10.3");
    // Saved as shown, the record keeps its amounts; a typed amount comes back in the one form.
    w->boxes.at(QStringLiteral("txtUskladjen"))->setText(QStringLiteral("26.000,5"));
    w->cmdSnimi->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT m2003, p2003, uskladjen FROM invalidi_kontrol")),
              QStringList{"1470000.3|945700.3|26000.5"});
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtUskladjen"))->text(), "26,000.50");
    // An amount near the top of the money type is saved to its para.
    w->boxes.at(QStringLiteral("txtM2003"))->setText(QStringLiteral("800,000,000,000,000.05"));
    w->cmdSnimi->click();
    // Read as Money and not through a double: near this size doubles are 0.125 apart, and
    // 800000000000000.05 would come back as 800000000000000.
    EXPECT_EQ(db().openRecordset(QStringLiteral("SELECT m2003 FROM invalidi_kontrol"))[0].money().toString(),
              "800000000000000.05");
    EXPECT_EQ(w->boxes.at(QStringLiteral("txtM2003"))->text(), "800,000,000,000,000.05");

    for (const StoredAmount& a : kAmounts) {
        SCOPED_TRACE(a.stored);
        registered(a);
        // The register reads its rows when asked, so it is refilled after the table has changed.
        w->PrikaziInvalide();
        ASSERT_EQ(w->list().rowCount(), 1);
        EXPECT_EQ(shownIn(w->listINV, 0, 4), QString::fromLatin1(a.shown));
        EXPECT_EQ(w->list().amount(0, 4), readMoney(QString::fromLatin1(a.stored)));
    }
}

TEST_F(ShownAmountsTest, DisabilityCalculationList)
{
    // The menu item brings up a modal month and year dialog, and open() does not return until that
    // is answered. The timer is therefore set beforehand and fires inside the dialog's own event
    // loop, where it fills in March 2024 and confirms. Were another window active, the cast would
    // give null and nothing would be clicked.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget())) {
            dialog->cmbMEsec->setEditText(QStringLiteral("3"));
            dialog->cmbGod->setEditText(QStringLiteral("2024"));
            dialog->cmdObracun->click();
        }
    });
    auto* w = open<frmObracunInvaliidi>("mnuObrInvalida");
    ASSERT_TRUE(w);
    for (const StoredAmount& a : kAmounts) {
        SCOPED_TRACE(a.stored);
        registered(a);
        w->UcitajInvalide();
        ASSERT_EQ(w->list().rowCount(), 1);
        EXPECT_EQ(w->list().amount(0, 2), readMoney(QString::fromLatin1(a.stored)));
        // Employee 7 is picked on each pass, so the number left from the pass before is cleared
        // first.
        w->setIdRadnik(QString());
        // The double-click handler takes no argument, so the row has to be made current before the
        // call.
        w->listZ->setCurrentIndex(w->list().index(0, 0));
        w->listZ_DblClick();
        EXPECT_EQ(w->box("txtNETO")->text(), QString::fromLatin1(a.shown));
    }
}

TEST_F(ShownAmountsTest, LeaveCaseNetShownAndSavedAsStored)
{
    // Opened by its registered name, not through a menu item. The cast gives null for a window of
    // another type as well as for none, and the ASSERT covers both.
    auto* w = qobject_cast<LeaveRegisterWindow*>(WindowRegistry::openChild(QStringLiteral("frmBolovanje")));
    ASSERT_TRUE(w);
    for (const StoredAmount& a : kAmounts) {
        SCOPED_TRACE(a.stored);
        db().execute(QStringLiteral("DELETE FROM bolovanja"));
        db().execute(QStringLiteral("INSERT INTO bolovanja (ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO, obrisano) "
                                    "VALUES (7, '2024-03-01', '2024-04-30', ?, 0)"),
                     {amount(a)});
        w->cmdSvi->click();
        ASSERT_EQ(w->listBol->topLevelItemCount(), 1);
        // F6 is sent once the case is listed; the net is then read from its box.
        QTest::keyClick(w, Qt::Key_F6);
        EXPECT_EQ(w->txtNeto->text(), QString::fromLatin1(a.shown));
        // Saved as shown, the case keeps its net; one of more para than the box
        // takes is named for the user to round, and stays as it was.
        const bool para = readMoney(QString::fromLatin1(a.stored)).rounded(2) == readMoney(QString::fromLatin1(a.stored));
        // Drops earlier messages, so the texts compared below come from this save alone.
        ui.clear();
        w->cmdSnimi->click();
        EXPECT_EQ(ui.texts(), para ? QStringList()
                                   : QStringList{"U polju \"NETO\" mo`e biti najvi{e 2 decimale posle ta~ke!"});
        // Holds for both outcomes: an accepted save writes the same net back, and a refused one
        // leaves 1234.5678 unrounded in the table.
        EXPECT_EQ(db().openRecordset(QStringLiteral("SELECT NETO FROM bolovanja")).field(0).money(),
                  readMoney(QString::fromLatin1(a.stored)));
        // After a refused save Escape leaves the edit, so the next amount starts from the list
        // again.
        if (!para)
            QTest::keyClick(w, Qt::Key_Escape);
    }
}

}  // namespace
