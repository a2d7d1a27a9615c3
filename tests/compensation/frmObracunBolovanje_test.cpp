// The compensation window as the user works it: opened from the menu for a
// month and kind, a case chosen, calculated, booked and deleted again.
#include "app/calcpopup.h"
#include "app/frmMesecIGod.h"
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "compensation/compensationwindows.h"
#include "compensation/frmBolovanje.h"
#include "compensation/frmObracunBolovanje.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "compensationfixture.h"
#include "payments/bankview.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "shownrows.h"
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <cstring>
#include <map>

namespace {

using enum CompensationField;

class CompensationWindowTest : public CompensationTest {
protected:
    void SetUp() override
    {
        CompensationTest::SetUp();
        registerMenuDispatch();
        registerCalcPopupActions();
        employee(1, "Petrovic", "Petar", "160-0000000000001-11");
        employee(2, "Jovic", "Ana", "160-0000000000002-22");
    }

    // The menu item with the month dialog answered.
    frmObracunBolovanje* openFor(int mesec, int godina, const char* item = "mnuObBol")
    {
        QTimer::singleShot(0, [mesec, godina] {
            auto* dialog = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->cmbMEsec->setEditText(QString::number(mesec));
            dialog->cmbGod->setEditText(QString::number(godina));
            dialog->cmdObracun->click();
        });
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item)));
        QApplication::processEvents();
        return WindowRegistry::find<frmObracunBolovanje>();
    }
    // March 2024 with one open case of employee 1, chosen.
    frmObracunBolovanje* openWithCase(double neto = 50000)
    {
        leave(false, 1, d(1, 1), d(31, 12, 2099), neto);
        frmObracunBolovanje* w = openFor(3, 2024);
        if (w)
            choose(w, 0);
        return w;
    }
    // Hours typed as the user types them, in the box with the focus: they scale the net.
    static void typeHours(frmObracunBolovanje* w, const QString& hours)
    {
        w->activateWindow();
        w->txtSati->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w->txtSati->hasFocus());
        w->txtSati->selectAll();
        QTest::keyClicks(w->txtSati, hours);
    }
    static TextListModel& list(frmObracunBolovanje* w)
    {
        return *static_cast<TextListModel*>(w->listZ->model());
    }
    static QStringList listed(frmObracunBolovanje* w)
    {
        QStringList out;
        const TextListModel& m = list(w);
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.cell(r, 0) + (m.rows()[std::size_t(r)].color.isValid() ? QStringLiteral(" red") : QString());
        return out;
    }
    static void choose(frmObracunBolovanje* w, int row)
    {
        w->listZ->setCurrentIndex(w->listZ->model()->index(row, 0));
        QTest::keyClick(w->listZ, Qt::Key_Return);
    }
    static QString text(frmObracunBolovanje* w, const char* box)
    {
        return w->box(QString::fromLatin1(box))->text();
    }
};

TEST_F(CompensationWindowTest, CasesOfTheMonthAreListedRedUntilBooked)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    leave(false, 2, d(1, 1), d(20, 3), 80000.5);
    leave(true, 2, d(1, 1), d(31, 12, 2099), 30000);
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO) "
                                "VALUES (0, 2, 3, 2024, 100)"));
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label("lblRZ")->text(), "0 - Bolovanje");
    EXPECT_EQ(w->label("lblMesec")->text(), "3");
    EXPECT_EQ(w->label("lblPIO")->text(), "14");
    EXPECT_FALSE(w->txtSolidarni->isVisibleTo(w));  // the reduction is off
    EXPECT_EQ(listed(w), (QStringList{"Petrovic Petar red", "Jovic Ana"}));
    // The net in the one form of an amount, as the chosen case's label shows
    // it; numbers and dates as they are. Readers take the stored amount.
    EXPECT_EQ(shownRows(list(w), {0, 1, 2, 3, 4, 5}),
              (QStringList{"Petrovic Petar|1|1|50,000.00|01.01.2024|31.12.2099",
                           "Jovic Ana|2|2|80,000.50|01.01.2024|20.03.2024"}));
    EXPECT_EQ(list(w).amount(1, 3), Money::fromUnits(800005000));
    choose(w, 1);
    EXPECT_EQ(w->label("lblNETO")->text(), "80,000.50");
    EXPECT_EQ(w->label("lblIDB")->text(), "2");
    EXPECT_EQ(w->label("lblDatum_Zatvaranja")->text(), "20.03.2024");

    // A column sort stays when the list is built again.
    w->listZ_ColumnClick(0);
    EXPECT_EQ(listed(w), (QStringList{"Jovic Ana", "Petrovic Petar red"}));
    w->UcitajRadnike();
    EXPECT_EQ(listed(w), (QStringList{"Jovic Ana", "Petrovic Petar red"}));

    // Maternity leave lists its own register.
    openFor(3, 2024, "mnuObPor");
    EXPECT_EQ(w->label("lblRZ")->text(), "1 - Porodiljsko");
    EXPECT_EQ(listed(w), QStringList{"Jovic Ana red"});
}

TEST_F(CompensationWindowTest, LoadWarnsOnlyOfACaseClosingBeforeTheMonthsEnd)
{
    leave(false, 1, d(1, 1), d(20, 3), 50000);
    leave(false, 2, d(1, 1), d(31, 3), 40000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    ui.clear();
    choose(w, 0);
    EXPECT_EQ(ui.texts(), QStringList{"PAZNJA! Bolovanje se zavrsava u izabranom mesecu. Unesite ispravan broj sati!"});
    EXPECT_EQ(text(w, "txtPrezime"), "Petrovic");
    EXPECT_EQ(text(w, "txtTekuci"), "160-0000000000001-11");
    EXPECT_EQ(text(w, "txtSati"), "168");  // the load's preset scales nothing
    EXPECT_EQ(w->label("lblOSNSati")->text(), "168");
    EXPECT_EQ(text(w, "txtNeto"), "50,000.00");
    EXPECT_EQ(text(w, "txtZaIsplatu"), "50,000.00");
    EXPECT_EQ(w->label("lblNETO")->text(), "50,000.00");
    EXPECT_EQ(text(w, "txtBruto"), "0.00");
    EXPECT_EQ(w->label("lblDatum_Zatvaranja")->text(), "20.03.2024");
    choose(w, 0);  // the same employee again: no new load
    choose(w, 1);
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(text(w, "txtNeto"), "40,000.00");
}

TEST_F(CompensationWindowTest, TypedHoursScaleNetAndACalculationAppliesTheirTaxFreePart)
{
    frmObracunBolovanje* w = openWithCase();
    ASSERT_TRUE(w);
    typeHours(w, QStringLiteral("84"));
    EXPECT_EQ(text(w, "txtNeto"), "25,000.00");
    w->cmdIzNEto->click();
    EXPECT_EQ(w->sheet().text(txtNeoporezivo), "7500");
}

TEST_F(CompensationWindowTest, RatesFrameCurrentRatesTaxOffAndHourBasis)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->fraPar->isVisible());
    w->Command1->click();
    EXPECT_TRUE(w->fraPar->isVisible());

    // Without a record of the rates in force they stay.
    db().execute(QStringLiteral("DELETE FROM parametri"));
    w->cmdTrenutni->click();
    EXPECT_EQ(ui.texts().last(), "Greska kod pronalazenja parametara!");
    EXPECT_EQ(w->label("lblPIO")->text(), "14");
    db().execute(QStringLiteral("INSERT INTO parametri (Doprinosi_PIO, porez_zarade, iznos_poreskog_oslobojenja, "
                                "minimalna_osnovica) VALUES (13, 20, 10000, 1)"));
    w->cmdTrenutni->click();
    EXPECT_EQ(w->label("lblPIO")->text(), "13");
    EXPECT_EQ(w->label("lblPZ")->text(), "20");
    EXPECT_EQ(w->label("lblMinimalna")->text(), "35,000.00");  // the month's
    EXPECT_EQ(w->work().oslobodjenjeMeseca(), Money(10000));
    w->Command1->click();
    EXPECT_FALSE(w->fraPar->isVisible());

    QTest::mouseDClick(w->lblPZ, Qt::LeftButton);
    EXPECT_EQ(w->label("lblPZ")->text(), "0");

    // The basis: confirmed numbers other than 0 only.
    ui.clear();
    ui.answer(Money(160));
    QTest::mouseDClick(w->lblOSNSati, Qt::LeftButton);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite broj u mesecu");
    EXPECT_EQ(ui.shown()[0].preset, QStringLiteral("168"));
    EXPECT_EQ(w->label("lblOSNSati")->text(), "160");
    ui.answer(Money(0));
    QTest::mouseDClick(w->lblOSNSati, Qt::LeftButton);
    ui.answer(std::monostate());
    QTest::mouseDClick(w->lblOSNSati, Qt::LeftButton);
    EXPECT_EQ(w->label("lblOSNSati")->text(), "160");
    // The next employee load takes the fixed hours again.
    choose(w, 0);
    EXPECT_EQ(w->label("lblOSNSati")->text(), "168");
    EXPECT_EQ(w->label("lblPO")->text(), "10,000.00");
}

TEST_F(CompensationWindowTest, PostingKeepsOneRowPerKeyAndClearsTheWindow)
{
    setSettings(168, true);
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO) "
                                "VALUES (1, 1, 3, 2024, 777)"));
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->txtSolidarni->isVisibleTo(w));
    choose(w, 0);
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("40000"));
    w->cmdIzNEto->click();
    w->cmdKnjiziKonacni->click();
    choose(w, 0);
    EXPECT_EQ(text(w, "txtNeto"), "40,000.00");
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("50000"));
    w->cmdIzNEto->click();
    w->box(QStringLiteral("txtDZOF"))->setText(QStringLiteral("3563.12"));  // typed as it stands
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.shown().empty());

    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT porodiljsko, ID_RADNIK, mesec, godina, broj_sati, BRUTO, porez_na_zaradu, Doprinosi_PIO, "
                  "Doprinosi_zo, doprinosi_nezaposlenost, ukupno_doprinosa, Doprinosi_PIO_F, Doprinosi_zo_F, "
                  "doprinosi_nezaposlenost_f, ukupno_doprinosa_F, ukupno_obaveza, NETO, tekuci_Racun, Oslobodjenje, "
                  "solidarni_porez, m4dani FROM bolovanja_obracuni ORDER BY porodiljsko")),
              (QStringList{"0|1|3|2024|168|69186.87|5418.69|9686.16|3563.12|518.9|13768.18|7610.56|3563.12|518.9|"
                           "11692.58|80879.45|50000|160-0000000000001-11|15000|0|0",
                           "1|1|3|2024|NULL|NULL|0|0|0|0|0|0|0|0|0|0|777|NULL|0|NULL|0"}));
    // Black now, and the window cleared for the next case.
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar"});
    for (const char* box : {"txtID_Radnik", "txtPrezime", "txtTekuci", "txtNeto", "txtSati", "txtSolidarni",
                            "txtZaIsplatu"})
        EXPECT_EQ(text(w, box), "") << box;
    for (const char* box : {"txtBruto", "txtPZ", "txtDUK", "txtDUKF"})
        EXPECT_EQ(text(w, box), "0.00") << box;
    EXPECT_EQ(w->label("lblNETO")->text(), "");
    EXPECT_EQ(w->label("lblOSNSati")->text(), "168");

    // The booked row loads without a warning, the reduction taken off the payout.
    db().execute(QStringLiteral("UPDATE bolovanja_obracuni SET NETO = 80000, solidarni_porez = 4000 WHERE porodiljsko = 0"));
    choose(w, 0);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(text(w, "txtZaIsplatu"), "76,000.00");
    EXPECT_EQ(text(w, "txtSolidarni"), "4,000.00");
    EXPECT_EQ(text(w, "txtBruto"), "69,186.87");
}

TEST_F(CompensationWindowTest, PostingRefusesMissingDataAndAFailedWriteStoresNothing)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    w->cmdKnjiziKonacni->click();  // nothing calculated, BRUTO 0
    EXPECT_EQ(ui.texts(), QStringList{"Obra~un nije izra~unat za podatke na ekranu! Izra~unajte naknadu "
                                      "(\"Izra~unaj iz NETO\" ili \"Izra~unaj iz BRUTO\") pa proknji`ite."});
    // A net of 0 gives no gross: refused naming the box, and nothing to post.
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("0"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"U polju \"NETO\" mora biti iznos ve}i od 0! Unesite ga pa izra~unajte ponovo."});
    EXPECT_EQ(text(w, "txtBruto"), "0.00");
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().value(0).startsWith(QStringLiteral("Obra~un nije izra~unat"))) << ui.texts().value(0).toStdString();
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("50000"));
    w->cmdIzNEto->click();
    db().execute(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON bolovanja_obracuni "
                                "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    ui.clear();
    w->cmdKnjiziKonacni->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno.")));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);
    EXPECT_EQ(text(w, "txtBruto"), "69,186.87");
    EXPECT_EQ(text(w, "txtID_Radnik"), "1");
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar red"});
}

TEST_F(CompensationWindowTest, TypedNumbersAreTakenWholeOrRefusedNamingTheBox)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    auto rowsStored = [this] { return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(); };
    // NETO, then BRUTO: refused with the box named and nothing calculated or
    // posted, or taken exactly as typed.
    const std::pair<const char*, QPushButton*> inputs[] = {{"txtNeto", w->cmdIzNEto}, {"txtBruto", w->cmdIzBruto}};
    for (const auto& [name, calculate] : inputs) {
        for (const TypedAmount& c : kTypedAmounts) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            Compensation::PobrisiObracun(w->sheet());
            QLineEdit* box = w->box(QString::fromLatin1(name));
            box->setText(typed);
            const QString before = box->text();  // a decimal comma shown as the point
            ui.clear();
            calculate->click();
            const QString naziv = qstrcmp(name, "txtNeto") == 0 ? QStringLiteral("\"NETO\"") : QStringLiteral("\"BRUTO\"");
            if (!c.taken) {
                ASSERT_EQ(ui.texts().size(), 1);
                EXPECT_TRUE(ui.texts()[0].contains(naziv)) << ui.texts()[0].toStdString();
                EXPECT_EQ(box->text(), before);
                EXPECT_EQ(text(w, "txtPZ"), "0.00");
                w->cmdKnjiziKonacni->click();
                EXPECT_EQ(rowsStored(), 0);
            } else {
                // 0 pays nothing, nor does a gross the minimum base's contributions (6,965) take whole.
                const Money amount = readMoney(QString::fromLatin1(c.taken));
                const bool fromGross = qstrcmp(name, "txtBruto") == 0;
                const QString derived = text(w, fromGross ? "txtNeto" : "txtBruto");
                if (amount == Money() || (fromGross && amount <= Money(6965))) {
                    ASSERT_EQ(ui.texts().size(), 1);
                    EXPECT_TRUE(ui.texts()[0].contains(naziv)) << ui.texts()[0].toStdString();
                    EXPECT_EQ(derived, "0.00");
                } else {
                    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                    EXPECT_NE(derived, "0.00");
                    EXPECT_FALSE(derived.startsWith(QLatin1Char('-')));
                }
            }
        }
    }
    // The hours of a month are 0 to 744; the calculation from BRUTO needs them valid too.
    w->box(QStringLiteral("txtBruto"))->setText(QStringLiteral("40000.75"));
    for (const char* hours : {"745", "1e3", "-1", "84,5x"}) {
        SCOPED_TRACE(hours);
        w->txtSati->setText(QString::fromLatin1(hours));
        ui.clear();
        w->cmdIzBruto->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Broj sati\"")));
    }
    // 168 of 168 hours: the tie of the tax goes to the even para on the exact amount.
    w->txtSati->setText(QStringLiteral("168"));
    ui.clear();
    w->cmdIzBruto->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(text(w, "txtPZ"), "2,500.08");
    EXPECT_EQ(text(w, "txtNeto"), "29,540.52");
    // A tax typed after the calculation is refused at posting like any typed box.
    w->box(QStringLiteral("txtPZ"))->setText(QStringLiteral("2500,081"));
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts().last(), "U polju \"Porez na zaradu\" mo`e biti najvi{e 2 decimale posle zareza!");
    EXPECT_EQ(rowsStored(), 0);
    w->box(QStringLiteral("txtPZ"))->setText(QStringLiteral("2500,08"));
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT BRUTO, porez_na_zaradu, NETO, ukupno_obaveza FROM bolovanja_obracuni")),
              QStringList{"40000.75|2500.08|29540.52|46760.88"});
}

// March 2024: the minimum base 35,000 and the employee's contributions of
// 19.9 %. A gross of 5,000 does not cover the 6,965 of contributions: the
// calculation refuses it naming BRUTO and why, no negative net is shown, and
// nothing is posted; a gross that covers them is calculated and posted.
TEST_F(CompensationWindowTest, AGrossShortOfTheMinimumBasesContributionsIsRefusedNamingBruto)
{
    frmObracunBolovanje* w = openWithCase();
    ASSERT_TRUE(w);
    w->cmdIzNEto->click();  // an earlier calculation on screen
    QLineEdit* bruto = w->box(QStringLiteral("txtBruto"));
    bruto->clear();
    typeKeys(bruto, QStringLiteral("5000"));
    ui.clear();
    w->cmdIzBruto->click();
    EXPECT_EQ(ui.texts(), QStringList{"U polju \"BRUTO\" iznos 5,000.00 nije dovoljan za doprinose na minimalnu "
                                      "osnovicu 35,000.00 (6,965.00): NETO bi bio -1,965.00! Unesite ve}i iznos pa "
                                      "izra~unajte ponovo."});
    EXPECT_EQ(bruto->text(), "5000");
    for (const char* box : {"txtNeto", "txtZaIsplatu", "txtPZ", "txtDPIO", "txtDUK", "txtDUKF"})
        EXPECT_EQ(text(w, box), "0.00") << box;
    ui.clear();
    w->cmdKnjiziKonacni->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Obra~un nije izra~unat"))) << ui.texts()[0].toStdString();
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);

    bruto->clear();
    typeKeys(bruto, QStringLiteral("30000"));
    ui.clear();
    w->cmdIzBruto->click();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BRUTO, ukupno_doprinosa, porez_na_zaradu, NETO FROM bolovanja_obracuni")),
              QStringList{"30000|6965|1500|21535"});
}

// Each form a user may type into each number box of the window: what the box
// takes is one amount at every step, and the posting stores one calculation
// of what the screen shows, or nothing while a message names the box. No
// box but the typed one and what it implies changes, and no general error.
TEST_F(CompensationWindowTest, EveryBoxTakesEachTypedFormAsOneAmountOrIsNamed)
{
    frmObracunBolovanje* w = openWithCase();
    ASSERT_TRUE(w);
    // The boxes by kind: H the hours, G the gross, N the net, E the tax and
    // the employee's contributions (which the net pays), F the employer's.
    const struct {
        const char* typed;
        const char* amount;  // what a box of amounts takes; nullptr: refused
        const char* posted;  // the kinds of box that post it
    } forms[] = {
        {"75,600.00", "75600", "GNF"},  // a tax or contribution of it leaves the net of 30,000 below 0
        {"75.600,00", "75600", "GNF"},
        {"1.000", "1000", "NEF"},  // a gross of 1,000 does not cover the minimum base's contributions
        {"12.757,70", "12757.7", "GNEF"},
        {"1x00", nullptr, ""},
        {"-5", nullptr, ""},
        {"-0", "0", "HEF"},  // no compensation of a gross or net of 0
        {"922,337,203,685,478", nullptr, ""},
        // Taken, but a calculation from it leaves the money range.
        {"900.000.000.000.000", "900000000000000", "F"},
    };
    struct Box {
        const char *name, *column, *naziv;
        char kind;
    };
    const Box boxes[] = {
        {"txtSati", "broj_sati", "Broj sati", 'H'},
        {"txtBruto", "BRUTO", "BRUTO", 'G'},
        {"txtNeto", "NETO", "NETO", 'N'},
        {"txtPZ", "porez_na_zaradu", "Porez na zaradu", 'E'},
        {"txtDPIO", "Doprinosi_PIO", "Doprinosi PIO", 'E'},
        {"txtDZO", "Doprinosi_zo", "Doprinosi ZO", 'E'},
        {"txtDNEZ", "doprinosi_nezaposlenost", "Doprinosi neza.", 'E'},
        {"txtDPIOF", "Doprinosi_PIO_F", "Doprinosi PIO (na teret firme)", 'F'},
        {"txtDZOF", "Doprinosi_zo_F", "Doprinosi ZO (na teret firme)", 'F'},
        {"txtDNEZF", "doprinosi_nezaposlenost_f", "Doprinosi nez. (na teret firme)", 'F'},
    };
    // What a box implies, worked out again when it changes.
    const char* const implied[] = {"txtBruto", "txtNeto", "txtDUK", "txtDUKF", "txtSolidarni", "txtZaIsplatu"};
    for (const Box& box : boxes) {
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(box.name) + " " + form.typed);
            db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
            w->sheet().setText(txtID_Radnik, QString());
            choose(w, 0);
            QLineEdit* typedInto = w->box(QString::fromLatin1(box.name));
            const QString name = QString::fromLatin1(box.name);
            const bool hours = name == QLatin1String("txtSati");
            // The hours and the amounts a calculation starts from are typed
            // before one (the hours with a gross of 30,000); the parts are
            // corrected after a calculation from that gross.
            const bool input = hours || name == QLatin1String("txtBruto") || name == QLatin1String("txtNeto");
            if (!input || hours)
                w->box(QStringLiteral("txtBruto"))->setText(QStringLiteral("30000"));
            if (!input)
                w->cmdIzBruto->click();
            std::map<QString, QString> before;
            for (QLineEdit* other : w->findChildren<QLineEdit*>())
                before[other->objectName()] = other->text();
            ui.clear();
            typedInto->clear();
            typeKeys(typedInto, QString::fromUtf8(form.typed));
            if (input)
                (name == QLatin1String("txtNeto") ? w->cmdIzNEto : w->cmdIzBruto)->click();
            // A calculation writes its results; a correction what it implies.
            auto written = [&](const QString& other) {
                if (other == name || std::any_of(std::begin(implied), std::end(implied),
                                                 [&other](const char* i) { return other == QLatin1String(i); }))
                    return true;
                return input && (other == QLatin1String("txtPZ") || other.startsWith(QLatin1String("txtD")));
            };
            for (QLineEdit* other : w->findChildren<QLineEdit*>())
                if (!written(other->objectName()))
                    EXPECT_EQ(other->text(), before[other->objectName()]) << other->objectName().toStdString();
            w->cmdKnjiziKonacni->click();
            for (const auto& shown : ui.shown())
                EXPECT_NE(shown.icon, MessageIcon::Error) << shown.text.toStdString();
            Recordset row = db().openRecordset(QStringLiteral("SELECT * FROM bolovanja_obracuni"));
            EXPECT_EQ(!row.eof(), std::strchr(form.posted, box.kind) != nullptr)
                << ui.texts().join(QLatin1Char('|')).toStdString();
            if (row.eof()) {
                // Nothing stored: the box typed into is named.
                const QStringList told = ui.texts();
                EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&box](const QString& t) {
                    return t.contains(QStringLiteral("\"%1\"").arg(QLatin1String(box.naziv)));
                })) << told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(typedInto->text(), QString::fromUtf8(form.typed));
                continue;
            }
            ASSERT_TRUE(form.amount) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            auto at = [&row](const char* column) { return row.field(QString::fromLatin1(column)).money(); };
            EXPECT_EQ(at(box.column), readMoney(QString::fromLatin1(form.amount)));
            EXPECT_GT(at("NETO"), Money());
            EXPECT_EQ(at("BRUTO"), at("NETO") + at("ukupno_doprinosa") + at("porez_na_zaradu"));
            EXPECT_EQ(at("ukupno_doprinosa"), at("Doprinosi_PIO") + at("Doprinosi_zo") + at("doprinosi_nezaposlenost"));
            EXPECT_EQ(at("ukupno_obaveza"), at("BRUTO") + at("ukupno_doprinosa_F"));
        }
    }
}

TEST_F(CompensationWindowTest, AResultBeyondTheMoneyRangeIsToldAndNeverPosted)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("900000000000000"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"Obra~un iz polja \"NETO\" daje iznos van opsega koji program mo`e da ra~una! "
                                      "Ispravite ga pa izra~unajte ponovo."});
    for (const char* box : {"txtBruto", "txtPZ", "txtDUK", "txtDUKF", "txtZaIsplatu"})
        EXPECT_EQ(text(w, box), "") << box;
    EXPECT_EQ(text(w, "txtNeto"), "900000000000000");
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);
    // The net typed is named, not the BRUTO emptied for it.
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_TRUE(ui.texts()[1].contains(QStringLiteral("\"NETO\""))) << ui.texts()[1].toStdString();
    EXPECT_FALSE(ui.texts()[1].contains(QStringLiteral("BRUTO"))) << ui.texts()[1].toStdString();
    // The empty results do not stand in the way of the next calculation, and
    // the month's amounts come from the month whatever their labels hold.
    w->sheet().setText(lblPO, QString());
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("50000"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(text(w, "txtBruto"), "69,186.87");
    // A basis answered beyond a month's hours is refused; the basis stays.
    ui.answer(Money(745));
    QTest::mouseDClick(w->label(QStringLiteral("lblOSNSati")), Qt::LeftButton);
    EXPECT_EQ(ui.texts().last(), "U polju \"Unesite broj u mesecu\" mora biti broj od 0 do 744!");
    EXPECT_EQ(w->label(QStringLiteral("lblOSNSati"))->text(), "168");
    // Posted, it is the clean calculation, with the month's tax-free amount.
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BRUTO, porez_na_zaradu, ukupno_doprinosa, ukupno_doprinosa_F, NETO, "
                                  "Oslobodjenje, ukupno_obaveza FROM bolovanja_obracuni")),
              QStringList{"69186.87|5418.69|13768.18|11692.58|50000|15000|80879.45"});

    // A correction beyond the money range names its box until a calculation is made again.
    w->sheet().setText(txtID_Radnik, QString());
    choose(w, 0);
    w->cmdIzNEto->click();
    ui.clear();
    w->box(QStringLiteral("txtPZ"))->setText(QStringLiteral("922337203685477"));
    EXPECT_EQ(ui.texts(), QStringList{"Obra~un iz polja \"Porez na zaradu\" daje iznos van opsega koji program "
                                      "mo`e da ra~una! Ispravite ga pa izra~unajte ponovo."});
    EXPECT_EQ(text(w, "txtBruto"), "");
    ui.clear();
    w->cmdKnjiziKonacni->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Porez na zaradu\""))) << ui.texts()[0].toStdString();
    w->box(QStringLiteral("txtPZ"))->setText(QStringLiteral("5000"));
    w->cmdIzNEto->click();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT BRUTO, porez_na_zaradu, NETO FROM bolovanja_obracuni")),
              QStringList{"69186.87|5418.69|50000"});
}

// Hours typed that scale the case's net beyond the money range are named, as
// they are typed and at the posting, which stores nothing.
TEST_F(CompensationWindowTest, HoursThatScaleTheNetBeyondTheMoneyRangeAreNamed)
{
    frmObracunBolovanje* w = openWithCase(900000000000000.0);
    ASSERT_TRUE(w);
    ui.clear();
    typeHours(w, QStringLiteral("336"));  // twice the month's 168 hours
    const QString named = QStringLiteral("Obra~un iz polja \"Broj sati\" daje iznos van opsega koji program mo`e da "
                                         "ra~una! Ispravite ga pa izra~unajte ponovo.");
    EXPECT_EQ(ui.texts(), QStringList{named});
    EXPECT_EQ(text(w, "txtNeto"), "");
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts(), QStringList{named});
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);
}

// Amounts up to the largest the money type holds are calculated, stored and
// read back to the para (in a month without rates, where the gross is the net).
TEST_F(CompensationWindowTest, AmountsToTheEndOfTheMoneyRangeAreStoredExactly)
{
    noRates(7, 2024);
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(7, 2024);
    ASSERT_TRUE(w);
    const struct {
        const char* typed;
        const char* box;
        std::int64_t units;
        const char* shown;
    } cases[] = {
        {"800000000000000,05", "txtBruto", 8000000000000000500, "800,000,000,000,000.05"},
        {"922.337.203.685.477,58", "txtBruto", 9223372036854775800, "922,337,203,685,477.58"},
        {"800000000000000.05", "txtNeto", 8000000000000000500, "800,000,000,000,000.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
        w->sheet().setText(txtID_Radnik, QString());
        choose(w, 0);
        w->box(QString::fromLatin1(c.box))->setText(QString::fromUtf8(c.typed));
        ui.clear();
        (qstrcmp(c.box, "txtNeto") == 0 ? w->cmdIzNEto : w->cmdIzBruto)->click();
        w->cmdKnjiziKonacni->click();
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        Recordset row = db().openRecordset(QStringLiteral("SELECT BRUTO, NETO, ukupno_obaveza FROM bolovanja_obracuni"));
        ASSERT_FALSE(row.eof());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(row.field(i).money(), Money::fromUnits(c.units)) << i;
        // Read back as the booked row.
        choose(w, 0);
        EXPECT_EQ(text(w, "txtBruto"), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(w, "txtNeto"), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(w, "txtZaIsplatu"), QString::fromLatin1(c.shown));
        EXPECT_EQ(w->sheet().money(txtNeto), Money::fromUnits(c.units));
    }
}

// Only a calculation's result is booked: amounts typed without one, or an
// amount, the hours or a rate changed after it, are refused naming the box,
// and the booked row stays as it was. The tax and contributions typed after
// a calculation are the user's correction: booked as typed, with the gross
// or the net they imply.
TEST_F(CompensationWindowTest, OnlyWhatWasCalculatedFromTheBoxesShownIsBooked)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    auto booked = [this] {
        return rows(QStringLiteral("SELECT NETO, BRUTO, porez_na_zaradu FROM bolovanja_obracuni"));
    };
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("5000"));
    w->box(QStringLiteral("txtBruto"))->setText(QStringLiteral("999"));
    ui.clear();
    w->cmdKnjiziKonacni->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Obra~un nije izra~unat"))) << ui.texts()[0].toStdString();
    EXPECT_TRUE(booked().isEmpty());

    w->cmdIzNEto->click();
    const QString bruto = QString::number(w->sheet().money(txtBruto).toDouble());
    ASSERT_NE(bruto, "999");
    w->cmdKnjiziKonacni->click();
    const QStringList first = booked();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("5000|") + bruto)) << first[0].toStdString();

    struct Change {
        const char* box;
        const char* typed;
        const char* naziv;
    };
    // The booked row shown again, as choosing the case after a posting shows it.
    auto reload = [w] {
        w->sheet().setText(txtID_Radnik, QString());
        choose(w, 0);
    };
    for (const Change& c : {Change{"txtNeto", "6000", "NETO"}, Change{"txtBruto", "999", "BRUTO"},
                            Change{"txtSati", "80", "Broj sati"}}) {
        SCOPED_TRACE(c.box);
        reload();
        w->box(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.typed));
        ui.clear();
        w->cmdKnjiziKonacni->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.naziv))))
            << ui.texts()[0].toStdString();
        EXPECT_EQ(booked(), first);
    }
    reload();
    QTest::mouseDClick(w->label(QStringLiteral("lblPZ")), Qt::LeftButton);
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("\"Por.zarade\""))) << ui.texts().value(0).toStdString();
    EXPECT_EQ(booked(), first);
    // The hour basis scales the tax-free part and the minimum base.
    reload();
    ui.answer(Money(84));
    QTest::mouseDClick(w->label(QStringLiteral("lblOSNSati")), Qt::LeftButton);
    ASSERT_EQ(w->label(QStringLiteral("lblOSNSati"))->text(), "84");
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("\"Broj sati u mesecu\""))) << ui.texts().value(0).toStdString();
    EXPECT_EQ(booked(), first);

    // Calculated again, with the tax corrected by hand afterwards.
    reload();
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("6000"));
    w->cmdIzNEto->click();
    w->box(QStringLiteral("txtPZ"))->setText(QStringLiteral("123.45"));
    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(booked().size(), 1);
    EXPECT_TRUE(booked()[0].startsWith(QStringLiteral("6000|"))) << booked()[0].toStdString();
    EXPECT_TRUE(booked()[0].endsWith(QStringLiteral("|123.45"))) << booked()[0].toStdString();
}

// Calculated from NETO or from BRUTO, one box changed as a user changes it,
// posted: the row stored is the calculation the screen shows (a corrected
// tax or contribution with what it implies: the sums, the other of NETO and
// BRUTO, the reduction, the whole cost), or nothing is stored and the box
// changed is named.
TEST_F(CompensationWindowTest, AChangedBoxIsPostedAsTheCalculationShownOrNamed)
{
    setSettings(168, true);
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    struct Box {
        const char* name;
        const char* column;
        const char* naziv;
    };
    const Box inputs[] = {{"txtSati", nullptr, "Broj sati"}, {"txtNeto", "NETO", "NETO"}, {"txtBruto", "BRUTO", "BRUTO"}};
    const Box parts[] = {
        {"txtPZ", "porez_na_zaradu", "Porez na zaradu"},
        {"txtDPIO", "Doprinosi_PIO", "Doprinosi PIO"},
        {"txtDZO", "Doprinosi_zo", "Doprinosi ZO"},
        {"txtDNEZ", "doprinosi_nezaposlenost", "Doprinosi neza."},
        {"txtDPIOF", "Doprinosi_PIO_F", "Doprinosi PIO (na teret firme)"},
        {"txtDZOF", "Doprinosi_zo_F", "Doprinosi ZO (na teret firme)"},
        {"txtDNEZF", "doprinosi_nezaposlenost_f", "Doprinosi nez. (na teret firme)"},
    };
    const Box sums[] = {{"txtDUK", "ukupno_doprinosa", nullptr}, {"txtDUKF", "ukupno_doprinosa_F", nullptr},
                        {"txtSolidarni", "solidarni_porez", nullptr}};
    // Read-only: a sum follows its parts, the reduction and the amount to pay their net.
    for (const char* name : {"txtDUK", "txtDUKF", "txtSolidarni", "txtZaIsplatu"})
        EXPECT_TRUE(w->box(QString::fromLatin1(name))->isReadOnly()) << name;
    auto money = [](const QString& shown) { return takenNumber(shown, NumberRange::amount(true)).value().money; };

    for (bool fromNet : {true, false}) {
        std::vector<Box> changed(std::begin(inputs), std::end(inputs));
        changed.insert(changed.end(), std::begin(parts), std::end(parts));
        for (const Box& box : changed) {
            for (const char* typed : {"7777", "15", "1x00", "60.000", ""}) {
                SCOPED_TRACE(std::string(fromNet ? "from NETO, " : "from BRUTO, ") + box.name + " " + typed);
                db().execute(QStringLiteral("DELETE FROM bolovanja_obracuni"));
                w->sheet().setText(txtID_Radnik, QString());
                choose(w, 0);
                if (fromNet) {
                    w->cmdIzNEto->click();
                } else {
                    w->box(QStringLiteral("txtBruto"))->setText(QStringLiteral("30000"));
                    w->cmdIzBruto->click();
                }
                std::map<std::string, QString> before;
                for (const Box& b : parts)
                    before[b.name] = text(w, b.name);
                const bool correction = std::any_of(std::begin(parts), std::end(parts),
                                                    [&box](const Box& p) { return qstrcmp(p.name, box.name) == 0; });
                w->box(QString::fromLatin1(box.name))->setText(QString::fromUtf8(typed));
                std::map<std::string, QString> shown;
                for (const std::vector<Box>& group : {changed, std::vector<Box>(std::begin(sums), std::end(sums))})
                    for (const Box& b : group)
                        shown[b.name] = text(w, b.name);
                ui.clear();
                w->cmdKnjiziKonacni->click();
                Recordset row = db().openRecordset(QStringLiteral("SELECT * FROM bolovanja_obracuni"));
                const bool stored = !row.eof();
                // What a correction may give: a number for the box, and a net not below 0.
                const bool postable = correction && *typed && qstrcmp(typed, "1x00") != 0
                    && (fromNet || money(shown["txtNeto"]) >= Money());
                ASSERT_EQ(stored, postable) << ui.texts().join(QLatin1Char('|')).toStdString();
                if (!stored) {
                    ASSERT_EQ(ui.texts().size(), 1);
                    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(box.naziv))))
                        << ui.texts()[0].toStdString();
                    continue;
                }
                EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                auto at = [&row](const char* column) { return row.field(QString::fromLatin1(column)).money(); };
                // As the screen showed it: the typed part, the others as calculated, and what they imply.
                for (const Box& b : parts)
                    EXPECT_EQ(at(b.column), money(qstrcmp(b.name, box.name) == 0 ? QString::fromLatin1(typed) : before[b.name]))
                        << b.name;
                for (const std::vector<Box>& group : {std::vector<Box>(std::begin(inputs) + 1, std::end(inputs)),
                                                       std::vector<Box>(std::begin(sums), std::end(sums))})
                    for (const Box& b : group)
                        EXPECT_EQ(at(b.column), money(shown[b.name])) << b.name;
                EXPECT_EQ(at("NETO"), fromNet ? Money(50000) : Money(30) * Money(1000) - at("ukupno_doprinosa")
                                                                  - at("porez_na_zaradu"));
                EXPECT_EQ(at("BRUTO"), at("NETO") + at("ukupno_doprinosa") + at("porez_na_zaradu"));
                EXPECT_EQ(at("ukupno_doprinosa"), at("Doprinosi_PIO") + at("Doprinosi_zo") + at("doprinosi_nezaposlenost"));
                EXPECT_EQ(at("ukupno_doprinosa_F"),
                          at("Doprinosi_PIO_F") + at("Doprinosi_zo_F") + at("doprinosi_nezaposlenost_f"));
                EXPECT_EQ(at("ukupno_obaveza"), at("BRUTO") + at("ukupno_doprinosa_F"));
                EXPECT_EQ(at("solidarni_porez"), Compensation::reductionOf(at("NETO")));
            }
        }
    }
}

TEST_F(CompensationWindowTest, AnotherMonthReloadsItsRatesAndEmptiesTheEmployee)
{
    rates(4, 2024, 15);
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    w->cmdIzNEto->click();
    openFor(4, 2024);
    EXPECT_EQ(w->label("lblPIO")->text(), "15");
    EXPECT_EQ(text(w, "txtID_Radnik"), "");
    EXPECT_EQ(text(w, "txtBruto"), "0.00");
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(ui.texts().last().toStdString(), "Niste uneli potrebne podatke!");

    // A month without rates: told, and the window closes.
    const QPointer<QWidget> guard(w);
    ui.clear();
    openFor(5, 2024);
    EXPECT_EQ(ui.texts(), QStringList{"Greska kod pronalazenja parametara za izabrani mesec!"});
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->isVisible());
}

TEST_F(CompensationWindowTest, RatesWithoutADivisorAreRefusedFromNet)
{
    rates(6, 2024, 84.1);  // 10 + 84.1 + 5.15 + 0.75 = 100
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(6, 2024);
    ASSERT_TRUE(w);
    choose(w, 0);
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_EQ(ui.texts(), QStringList{"Neispravne stope poreza i doprinosa!"});
    EXPECT_EQ(text(w, "txtNeto"), "50,000.00");
    EXPECT_EQ(text(w, "txtBruto"), "0.00");
}

TEST_F(CompensationWindowTest, ListingFailureIsReportedAndTheListStaysEmpty)
{
    leave(false, 1, d(1, 1), d(31, 12, 2099), 50000);
    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    db().execute(QStringLiteral("ALTER TABLE bolovanja RENAME TO bolovanja_stara"));
    ui.clear();
    w->UcitajRadnike();
    EXPECT_EQ(list(w).rowCount(), 0);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Greska kod ucitavanja radnika!")));
}

// From the register to the bank view and back through the popup's delete.
TEST_F(CompensationWindowTest, RegisterCalculationBankViewAndDelete)
{
    db().execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (1, 'Intesa', '160-1')"));
    auto* reg = qobject_cast<LeaveRegisterWindow*>(WindowRegistry::openChild(QStringLiteral("frmBolovanje")));
    ASSERT_TRUE(reg);
    QTest::keyClick(reg, Qt::Key_F5);
    reg->txtID_Radnik()->setText(QStringLiteral("1"));
    reg->dtOtvaranja->setDate(d(1, 2));
    reg->txtNeto->setText(QStringLiteral("50000"));
    reg->cmdSnimi->click();

    frmObracunBolovanje* w = openFor(3, 2024);
    ASSERT_TRUE(w);
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar red"});
    const QModelIndex first = w->listZ->model()->index(0, 0);
    w->listZ->setCurrentIndex(first);
    emit w->listZ->doubleClicked(first);
    EXPECT_EQ(text(w, "txtPrezime"), "Petrovic");
    w->cmdIzNEto->click();
    w->cmdKnjiziKonacni->click();
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar"});
    choose(w, 0);
    EXPECT_EQ(text(w, "txtBruto"), "69,186.87");
    EXPECT_EQ(text(w, "txtZaIsplatu"), "50,000.00");

    BankView view(db(), BankViewKind::Compensation);
    view.load();
    view.showCompensation(3, 2024, 0);
    ASSERT_EQ(view.employees().rowCount(), 1);
    EXPECT_EQ(view.employees().cell(0, payoutColumn(BankViewKind::Compensation)), "50000");

    programState().gPozivalacPopUp = w;
    ui.clear();
    ui.answer(true);
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuOO")));
    EXPECT_EQ(ui.texts(), (QStringList{"Da li ste sigurni da zelite da obrisete obracun za radnika: Petrovic Petar za "
                                       "mesec: 3/2024",
                                       "Brisanje je zavrseno!"}));
    EXPECT_EQ(listed(w), QStringList{"Petrovic Petar red"});
    EXPECT_EQ(text(w, "txtID_Radnik"), "");
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);
}

// A month's rate entered while the window is open counts at its next
// calculation, without the case chosen again; the tax switched off by hand
// stays off, and the rates in force, once taken, are read again as stored
// too. After the posting has emptied the window, neither calculation runs
// for nobody: each says to choose an employee.
TEST_F(CompensationWindowTest, RatesEnteredWhileOpenCountAtTheNextCalculationAndNobodyIsCalculated)
{
    frmObracunBolovanje* w = openWithCase();
    ASSERT_TRUE(w);
    w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("50000"));
    w->cmdIzNEto->click();
    const QString bruto = text(w, "txtBruto");
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET Doprinosi_PIO = 15 WHERE mesec = 3"));
    ui.clear();
    w->cmdIzNEto->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->label("lblPIO")->text(), "15");
    EXPECT_NE(text(w, "txtBruto"), bruto);
    EXPECT_NEAR(w->sheet().number(txtDPIO), w->sheet().number(txtBruto) * 0.15, 0.0051);

    QTest::mouseDClick(w->lblPZ, Qt::LeftButton);
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET porez_zarade = 12, Doprinosi_zo = 6 WHERE mesec = 3"));
    w->cmdIzBruto->click();
    EXPECT_EQ(w->label("lblPZ")->text(), "0");
    EXPECT_EQ(w->label("lblZO")->text(), "6");
    EXPECT_EQ(text(w, "txtPZ"), "0.00");

    db().execute(QStringLiteral("INSERT INTO parametri (Doprinosi_PIO, porez_zarade, iznos_poreskog_oslobojenja, "
                                "minimalna_osnovica) VALUES (13, 20, 10000, 1)"));
    w->cmdTrenutni->click();
    db().execute(QStringLiteral("UPDATE parametri SET Doprinosi_PIO = 12"));
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET minimalna_osnovica = 36000 WHERE mesec = 3"));
    w->cmdIzNEto->click();
    EXPECT_EQ(w->label("lblPIO")->text(), "12");
    EXPECT_EQ(w->label("lblPZ")->text(), "20");
    EXPECT_EQ(w->label("lblMinimalna")->text(), "36,000.00");

    ui.clear();
    w->cmdKnjiziKonacni->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(text(w, "txtID_Radnik"), "");
    for (QPushButton* button : {w->cmdIzNEto, w->cmdIzBruto}) {
        SCOPED_TRACE(button->objectName().toStdString());
        w->box(QStringLiteral("txtNeto"))->setText(QStringLiteral("50000"));
        w->box(QStringLiteral("txtBruto"))->setText(QStringLiteral("70000"));
        ui.clear();
        button->click();
        EXPECT_EQ(ui.texts(), QStringList{"Niste izabrali radnika!"});
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(text(w, "txtPZ"), "0.00");
    }
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 1);
}

}  // namespace
