// The order dialog: a new order takes the newest order's rates of its kind,
// an edit shows the stored order, and only "Snimi" writes.
#include "common/datebox.h"
#include "db/ostalezarade.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincomefixture.h"
#include "platform/clock.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace {

// Checks what the order dialog shows when it opens and what reaches the orders table when it is
// saved. A test gives the dialog its kind first and then the order number, where 0 means a new
// order and another number an edit; only then are the boxes filled. Saving goes through
// cmdSnimi_Click, and the result is read back from the database, not from the boxes. The clock is
// fixed for each test because a new order takes today's date, and it is reset before the base
// fixture is torn down.
class OrderDialogTest : public OtherIncomeTest {
protected:
    void SetUp() override
    {
        OtherIncomeTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        OtherIncomeTest::TearDown();
    }
    int orders() { return db().queryValue(QStringLiteral("SELECT count(*) FROM nalozi_ostale_Zarade")).toInt(); }
};

TEST_F(OrderDialogTest, NewOrderTakesTheNewestOrderOfItsKind)
{
    addOrder(3, 4);
    addOrder(3, 7);
    addOrder(4, 9);
    // Order 4 gets the later date but 7 the higher number. The dialog must show 7's rate of 20 and
    // not 4's 15, so the newest order is the one with the highest id, whatever its date.
    db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET Datum = '2024-12-01', porez_zarade = 15 WHERE id_noz = 4"));
    db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET porez_zarade = 20, Doprinosi_zo = 5.5 WHERE id_noz <> 4"));
    frmNoviNalog d;
    d.setLblTIP(QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
    d.setLblid_NOZ(QStringLiteral("0"));
    // The name is not carried over from the earlier order, and the date is the fixed clock's.
    EXPECT_EQ(d.txtNAZIV->text(), QString());
    EXPECT_EQ(d.dtDatum->date(), QDate(2024, 6, 3));
    EXPECT_EQ(d.txtPorez->text(), QStringLiteral("20"));
    EXPECT_EQ(d.txtZO->text(), QStringLiteral("5.5"));
    EXPECT_EQ(d.txtMinimalna->text(), QStringLiteral("34,000.00"));
    EXPECT_EQ(d.txtRacun_Poreza->text(), QStringLiteral("840-1"));
    EXPECT_TRUE(d.cmdObrisi->isHidden());

    // Blanks only: refused, nothing written; blanks around: trimmed.
    d.txtNAZIV->setText(QStringLiteral("   "));
    d.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste uneli opis naloga!")});
    // The three orders inserted above, so the refused save added none.
    EXPECT_EQ(orders(), 3);
    d.txtNAZIV->setText(QStringLiteral("  Ugovor  "));
    d.txtPIO->setText(QStringLiteral("14,5"));  // typed with a decimal comma: shown with a point
    EXPECT_EQ(d.txtPIO->text(), QStringLiteral("14,5"));  // written by code: left alone
    d.txtPIO->clear();
    d.txtPIO->setFocus();
    // Real key presses, because a line edit reports setText as a change but not as an edit by the
    // user. The comma typed here must be saved as 14.5.
    QTest::keyClicks(d.txtPIO, QStringLiteral("14,5"));
    d.cmdSnimi_Click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted)) << qPrintable(ui.texts().join(QLatin1Char('|')));
    const std::optional<OstaleZarade::Nalog> n = OstaleZarade::poslednjiNalog(db(), 3);
    ASSERT_TRUE(n);
    // Numbers run across the kinds: the highest was 9, held by an order of kind 4.
    EXPECT_EQ(n->id, 10);
    EXPECT_EQ(n->naziv, QStringLiteral("Ugovor"));
    EXPECT_EQ(n->datum, QDate(2024, 6, 3));
    EXPECT_EQ(n->porez, 20);
    EXPECT_EQ(n->pio, 14.5);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT obrisan FROM nalozi_ostale_Zarade WHERE id_noz = 10")).toInt(), 0);
}

TEST_F(OrderDialogTest, FirstOrderOfAKindStartsEmpty)
{
    frmNoviNalog d;
    d.setLblTIP(QStringLiteral("13 - Dnevnice"));
    d.setLblid_NOZ(QStringLiteral("0"));
    // With no earlier order of the kind to copy, amounts start as 0.00, the normed costs and the
    // tax as 0, and the contribution rates blank.
    for (QLineEdit* b : {d.txtNeoporezivi, d.txtMinimalna})
        EXPECT_EQ(b->text(), QStringLiteral("0.00")) << qPrintable(b->objectName());
    for (QLineEdit* b : {d.txtNormirani, d.txtPorez})
        EXPECT_EQ(b->text(), QStringLiteral("0")) << qPrintable(b->objectName());
    for (QLineEdit* b : {d.txtPIO, d.txtZO, d.txtNEZ, d.txtPIOF, d.txtZOF, d.txtNEZF})
        EXPECT_EQ(b->text(), QString()) << qPrintable(b->objectName());
    d.txtNAZIV->setText(QStringLiteral("Dnevnice jun"));
    d.cmdSnimi_Click();
    const std::optional<OstaleZarade::Nalog> n = OstaleZarade::poslednjiNalog(db(), 13);
    ASSERT_TRUE(n);
    // A rate box left blank is saved as 0 and does not block the save.
    EXPECT_EQ(n->pio, 0);
    EXPECT_EQ(n->racunPoreza, QString());
}

TEST_F(OrderDialogTest, EditShowsTheOrderAndKeepsItsKindAndNumber)
{
    const qint64 id = addOrder(8);
    frmNoviNalog d;
    // The label says kind 3 while the stored order is of kind 8. The edit must leave the stored
    // kind alone, which the check of tip below proves.
    d.setLblTIP(QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
    d.setLblid_NOZ(QString::number(id));
    EXPECT_EQ(d.txtNAZIV->text(), QStringLiteral("Ugovori"));
    EXPECT_EQ(d.dtDatum->date(), QDate(2024, 5, 10));
    EXPECT_EQ(d.txtZO->text(), QStringLiteral("5.15"));
    EXPECT_FALSE(d.cmdObrisi->isHidden());
    d.txtNAZIV->setText(QStringLiteral("Javni radovi"));
    d.txtPorez->setText(QStringLiteral("12"));
    d.cmdSnimi_Click();
    // Still one row: the edit updated the order and inserted nothing.
    EXPECT_EQ(orders(), 1);
    const std::optional<OstaleZarade::Nalog> n = OstaleZarade::nalog(db(), id);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->tip, 8);
    EXPECT_EQ(n->naziv, QStringLiteral("Javni radovi"));
    EXPECT_EQ(n->porez, 12);
}

TEST_F(OrderDialogTest, EscapeWritesNothingAndTheChooserIsRefilled)
{
    const qint64 id = addOrder();
    frmUgovorODelu* w = open();
    choose(w, id);
    ASSERT_FALSE(w->fraNalog->isHidden());
    // Set inside the queued lambda. An ASSERT there leaves only the lambda, so this flag is what
    // tells the test that the dialog really opened.
    bool seen = false;
    // Queued before the click, because the click does not return until the modal dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        seen = true;
        EXPECT_EQ(d->txtNAZIV->text(), QStringLiteral("Ugovori"));  // the chosen order
        d->txtNAZIV->setText(QStringLiteral("Promenjeno"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(w->cmdAzur, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(OstaleZarade::nalog(db(), id)->naziv, QStringLiteral("Ugovori"));
    // The chooser is filled again even after a cancel, and it comes back with nothing selected,
    // which also hides the order's frame.
    EXPECT_EQ(w->cmbNalog->count(), 1);
    EXPECT_EQ(w->cmbNalog->currentText(), QString());
    EXPECT_TRUE(w->fraNalog->isHidden());

    // "A`uriraj nalog" without an order: a new order of the window's kind.
    seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        seen = true;
        EXPECT_TRUE(d->cmdObrisi->isHidden());
        d->txtNAZIV->setText(QStringLiteral("Drugi"));
        // Return in the name box saves, as the second order counted below shows.
        QTest::keyClick(d->txtNAZIV, Qt::Key_Return);
    });
    QTest::mouseClick(w->cmdAzur, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(orders(), 2);
    EXPECT_EQ(w->cmbNalog->count(), 2);
}

// Every typed text into every number box of the dialog: taken whole within
// the range of what the box means (an amount, a rate from 0 to 100; empty is
// 0), or refused naming the box, the dialog open and the orders unchanged.
TEST_F(OrderDialogTest, TypedTextsTakenWholeOrRefusedNamingTheBox)
{
    addOrder(3, 4);
    // What a rate box makes of a text beyond the amounts' table.
    const std::pair<const char*, std::optional<double>> rates[] = {
        {"1x00", {}}, {"-5", {}}, {"1e308", {}}, {"5000", {}}, {"100", 100}, {"100.0001", {}}, {"5,15", 5.15},
        {"0,001", 0.001}, {"0,00001", {}}, {"", 0}, {" 12 ", 12}, {"12 500", {}}, {"1e3", {}}, {"\u0661\u0662", {}}};
    // The box is a pointer to a member, so one table serves every case although each case builds
    // its own dialog.
    const struct {
        QLineEdit* frmNoviNalog::*box;
        const char* caption;
        const char* column;
        bool amount;
    } boxes[] = {{&frmNoviNalog::txtNeoporezivi, "Neoporezivi deo", "neoporezivi_deo", true},
                 {&frmNoviNalog::txtNormirani, "Normirani tro{kovi", "normirani_troskovi", false},
                 {&frmNoviNalog::txtPorez, "Porez na zarade", "porez_zarade", false},
                 {&frmNoviNalog::txtMinimalna, "Minimalna osnovica", "minimalna_osnovica", true},
                 {&frmNoviNalog::txtPIO, "Doprinosi PIO", "Doprinosi_PIO", false},
                 {&frmNoviNalog::txtZO, "Doprinosi ZO", "Doprinosi_zo", false},
                 {&frmNoviNalog::txtNEZ, "Doprinosi NEZ", "doprinosi_nezaposlenost", false},
                 {&frmNoviNalog::txtPIOF, "Doprinosi PIO firma", "Doprinosi_PIO_F", false},
                 {&frmNoviNalog::txtZOF, "Doprinosi ZO firma", "Doprinosi_zo_F", false},
                 {&frmNoviNalog::txtNEZF, "Doprinosi NEZ firma", "doprinosi_nezaposlenost_f", false}};
    for (const auto& b : boxes) {
        std::vector<std::pair<QString, std::optional<double>>> cases;
        if (b.amount) {
            // The shared table of typed amounts, except that an empty text is expected as 0 here,
            // because this dialog takes an empty box as zero.
            for (const TypedText& t : kTypedTexts)
                cases.emplace_back(QString::fromUtf8(t.text), t.text[0] ? t.amount : std::optional<double>(0));
        } else {
            for (const auto& [text, taken] : rates)
                cases.emplace_back(QString::fromUtf8(text), taken);
        }
        for (const auto& [typed, taken] : cases) {
            SCOPED_TRACE(std::string(b.column) + " <" + typed.toStdString() + ">");
            ui.clear();
            frmNoviNalog d;
            d.setLblTIP(QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
            d.setLblid_NOZ(QStringLiteral("4"));
            QLineEdit* box = d.*(b.box);
            type(box, typed);
            // Taken anew for each case, since an accepted value stays in order 4 and the cases
            // after it start from there.
            const QStringList before = tableRows("nalozi_ostale_Zarade");
            d.cmdSnimi_Click();
            if (!taken) {
                EXPECT_EQ(refusalsNaming(b.caption), 1) << qPrintable(warnings().join(QLatin1Char('|')));
                EXPECT_EQ(warnings().size(), 1);
                EXPECT_EQ(tableRows("nalozi_ostale_Zarade"), before);
                // 0 is QDialog::Rejected and also the result before the dialog is closed; the
                // typed text must still be in its box for correcting.
                EXPECT_EQ(d.result(), 0);
                EXPECT_EQ(box->text(), typed);
                continue;
            }
            EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT %1 FROM nalozi_ostale_Zarade WHERE id_noz = 4")
                                          .arg(QString::fromLatin1(b.column)))
                          .toDouble(),
                      *taken);
        }
    }
    // A non-taxable amount beyond the money range is the box's refusal, not a failure to save.
    frmNoviNalog d;
    d.setLblTIP(QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
    d.setLblid_NOZ(QStringLiteral("4"));
    ui.clear();
    // The whole list of warnings is compared, so a second, general message about a failed save
    // would fail the test too.
    d.txtNeoporezivi->setText(QStringLiteral("99999999999999999999"));
    d.cmdSnimi_Click();
    EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                              "U polju \"Neoporezivi deo\" je iznos van opsega koji program mo`e da ra~una!")});
}

}  // namespace
