#include "app/frmMesecIGod.h"
#include "app/frmTipObracuna.h"
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunJed.h"
#include "calc/frmObracunPreduzetnik.h"
#include "calc/grosscalculation.h"
#include "master/frmPodesavanja.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "calclists.h"
#include "calcscreen.h"
#include "sheetfields.h"
#include "testsupport.h"
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace {

using enum GrossField;

// March 2025 (and April): PIO 14, ZO 5.15, NEZ 0.75, PZ 10, PO 19300, price 250.
class GrossWindow : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        for (int mesec : {3, 4})
            db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                        "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, cena_Rada, "
                                        "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f) "
                                        "VALUES (?, 2025, 14, 5.15, 0.75, 10, 19300, 250, 10, 5.15, 0)"),
                         {mesec});
        db().execute(QStringLiteral(
            "INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, tip_obracuna, vlasnik, nije_u_ro, Datum, "
            "tekuci_Racun, isplata_preko_racuna) VALUES "
            "(1, 'Ana', 'Peri}', 1.5, 0, 0, 0, '2020-03-01', '160-1', 1), "
            "(2, 'Vlado', 'Vlasnik', 1, 0, 1, 0, NULL, NULL, 0), "
            "(3, 'Pera', 'Deli}', 1, 1, 0, 0, NULL, NULL, 0), "
            "(9, 'Mika', 'Devet', 1, 0, 0, 0, NULL, NULL, 0), "
            "(10, 'Zika', 'Deset', 1, 0, 0, 0, NULL, NULL, 0), "
            "(4, 'Bivsi', 'Radnik', 1, 0, 0, 1, NULL, NULL, 0)"));
        ProgramState& ps = programState();
        ps.gMesecObracuna = QStringLiteral("3");
        ps.gGodinaObracuna = 2025;
        registerGrossCalculationWindow();
    }

    frmObracunJed* open()
    {
        auto* w = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
        if (w) {
            w->setLblMesec(QStringLiteral("3"));
            w->setLblGodina(QStringLiteral("2025"));
        }
        return w;
    }
    // The next calculation-type dialog answers with the type given.
    static void answerType(int tip)
    {
        QTimer::singleShot(0, [tip] {
            if (auto* d = qobject_cast<frmTipObracuna*>(QApplication::activeModalWidget())) {
                d->cmbTip->setCurrentIndex(tip);
                d->cmdOK->click();
            }
        });
    }
    QStringList rowsOf(QTableView* list, int column)
    {
        QStringList out;
        for (int i = 0; i < rowCount(list); ++i)
            out << shownText(list, i, column);
        return out;
    }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().queryValue(sql, p); }
};

TEST_F(GrossWindow, ListShowsTheEmployedWithStatusColourTicksAndATextSort)
{
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA) VALUES (9, 3, 2025), (1, 4, 2025)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(rowsOf(w->listZ, 1), (QStringList{"1", "2", "3", "9", "10"}));
    EXPECT_EQ(rowsOf(w->listZ, 2), (QStringList{"0", "10", "1", "0", "0"}));
    const auto& rows = w->employees().rows();
    EXPECT_TRUE(rows[0].red);
    EXPECT_FALSE(rows[3].red);
    EXPECT_EQ(shownColour(w->listZ, 0), QColor(255, 0, 0));

    for (int i = 0; i < 5; ++i)
        tick(w->listZ, i, true);
    EXPECT_EQ(rowsOf(w->listZ, 1).size(), 5);
    QStringList kept;
    for (int i = 0; i < 5; ++i)
        if (ticked(w->listZ, i))
            kept << shownText(w->listZ, i, 1);
    EXPECT_EQ(kept, (QStringList{"1", "9", "10"}));

    w->listZ_ColumnClick(1);
    EXPECT_EQ(rowsOf(w->listZ, 1), (QStringList{"1", "10", "2", "3", "9"}));
    w->UcitajRadnike();
    EXPECT_EQ(rowsOf(w->listZ, 1), (QStringList{"1", "10", "2", "3", "9"}));
}

TEST_F(GrossWindow, HoursTypedByKindTotalAndCopy)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    QLineEdit* redovan = w->box(QStringLiteral("txtpreRedovan"));
    redovan->setText(QStringLiteral("160"));
    w->box(QStringLiteral("txtPreProduzeni"))->setText(QStringLiteral("8"));
    EXPECT_EQ(w->box(QStringLiteral("txtRadni_Sati"))->text(), QStringLiteral("168"));
    EXPECT_EQ(w->box(QStringLiteral("txtSatiProduzeni"))->text(), QStringLiteral("8"));
    w->box(QStringLiteral("txtPreNeradPraznik"))->setText(QStringLiteral("7,5"));
    EXPECT_EQ(w->box(QStringLiteral("txtRadni_Sati"))->text(), QStringLiteral("175.5"));
    EXPECT_EQ(w->box(QStringLiteral("txtSatiProduzeni"))->text(), QStringLiteral("8"));

    // Read-only boxes; only the holiday-work amount unlocks by a double click.
    EXPECT_TRUE(w->box(QStringLiteral("txtBruto"))->isReadOnly());
    EXPECT_TRUE(w->box(QStringLiteral("txtZPraznik"))->isReadOnly());
    EXPECT_TRUE(w->doubleClick(QStringLiteral("txtZPraznik")));
    EXPECT_FALSE(w->box(QStringLiteral("txtZPraznik"))->isReadOnly());
    EXPECT_TRUE(w->doubleClick(QStringLiteral("txtZNedelja")) == false);
    EXPECT_TRUE(w->box(QStringLiteral("txtZNedelja"))->isReadOnly());
    EXPECT_FALSE(w->box(QStringLiteral("txtSatiGod"))->isReadOnly());
    const int low = w->fraPar->height();
    w->cmdPLus->click();
    EXPECT_EQ(w->cmdPLus->text(), QStringLiteral("-"));
    EXPECT_GT(w->fraPar->maximumHeight(), low);
    w->cmdPLus->click();
    EXPECT_EQ(w->cmdPLus->text(), QStringLiteral("+"));
}

TEST_F(GrossWindow, ChosenPostedTurnsBlackAndShowsAgainWhenReopened)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label(QStringLiteral("lblMesec"))->text(), QStringLiteral("3"));
    choose(w->listZ, 0);
    answerType(0);
    w->listZ_Choose();
    GrossSheet& s = w->sheet();
    EXPECT_EQ(s.text(txtIme), QStringLiteral("Ana"));
    EXPECT_EQ(s.text(lblTIP), QStringLiteral("0 - Puno radno vreme"));
    EXPECT_EQ(s.text(txtRadni_Sati), QStringLiteral("168"));
    EXPECT_EQ(s.text(txtONeto), QStringLiteral("63000"));
    EXPECT_EQ(s.text(txtOBruto), QStringLiteral("87118"));
    EXPECT_TRUE(w->chkTekuci->isChecked());
    EXPECT_FALSE(w->label(QStringLiteral("lblDani"))->isVisible());
    db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) VALUES (1, 99, '2025-03-10')"));
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) VALUES (11, 1, 1, 5000)"));
    ui.clear();
    w->dodajAkontaciju({"10.03.2025", 11, Money(5000)});
    w->dodajAkontaciju({"10.03.2025", 11, Money(5000)});
    EXPECT_EQ(ui.texts(), QStringList{"Akontacija je vec povezana!"});
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"11"});
    EXPECT_EQ(w->label(QStringLiteral("lblUkAkontacije"))->text(), QStringLiteral("5,000.00"));
    const QString bruto = s.text(txtBruto);
    const QString neto = s.text(txtNeto);

    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("Knjizenje je zavrseno!")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_radnik = 1 AND mesec = 3")).toInt(), 1);
    EXPECT_FALSE(w->employees().rows()[0].red);
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_EQ(s.text(txtBruto), QStringLiteral("0"));

    WindowRegistry::closeChild(w);
    QApplication::processEvents();
    w = open();
    ASSERT_TRUE(w);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    GrossSheet& again = w->sheet();
    EXPECT_EQ(again.text(txtBruto), bruto);
    EXPECT_EQ(again.text(txtNeto), neto);
    EXPECT_EQ(again.text(txtONeto), QStringLiteral("63000"));
    EXPECT_EQ(again.text(txtpreRedovan), QStringLiteral("168"));
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"11"});
    // Posted again unchanged, the row is the same.
    Recordset before = db().openRecordset(QStringLiteral("SELECT * FROM obracuni"));
    QStringList was;
    for (int i = 0; i < before.fieldCount(); ++i)
        was << before.field(i).value().toString();
    before.close();
    w->cmdKnkjizi->click();
    Recordset after = db().openRecordset(QStringLiteral("SELECT * FROM obracuni"));
    for (int i = 0; i < after.fieldCount(); ++i)
        EXPECT_EQ(after.field(i).value().toString(), was[i]) << after.fieldName(i).toStdString();
}

TEST_F(GrossWindow, MenuOpensTheWindowForTheChosenMonth)
{
    registerMenuDispatch();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->cmbMEsec->setEditText(QStringLiteral("3"));
        d->cmbGod->setEditText(QStringLiteral("2025"));
        d->optKOnacni->setChecked(true);
        d->cmdObracun->click();
    });
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPojOLD")));
    auto* w = qobject_cast<frmObracunJed*>(WindowRegistry::find(QStringLiteral("frmObracunJed")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label(QStringLiteral("lblMesec"))->text(), QStringLiteral("3"));
    EXPECT_EQ(w->label(QStringLiteral("lblGodina"))->text(), QStringLiteral("2025"));
    EXPECT_EQ(w->label(QStringLiteral("lblPIO"))->text(), QStringLiteral("14"));
}

TEST_F(GrossWindow, AnotherMonthReloadsAndClears)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    EXPECT_NE(w->sheet().text(txtBruto), QStringLiteral("0"));
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET Doprinosi_PIO = 15 WHERE mesec = 4"));
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA) VALUES (1, 4, 2025)"));
    w->setLblMesec(QStringLiteral("4"));
    w->setLblGodina(QStringLiteral("2025"));
    EXPECT_EQ(w->sheet().text(lblPIO), QStringLiteral("15"));
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_EQ(w->sheet().text(txtBruto), QStringLiteral("0"));
    EXPECT_FALSE(w->employees().rows()[0].red);
    // The posting takes the window's month.
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("9"));
    w->cmdKnkjizi->click();
    EXPECT_EQ(value(QStringLiteral("SELECT mesec FROM obracuni WHERE id_radnik = 9")).toInt(), 4);
}

TEST_F(GrossWindow, BatchPostsTickedRedStatusZeroRowsAsTypeZero)
{
    db().execute(QStringLiteral("UPDATE radnici SET tip_obracuna = 2 WHERE id_radnik = 10"));
    db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, NETO) VALUES (9, 3, 2025, 1)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    ui.clear();
    w->cmdSviODjednom->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 1);

    db().execute(QStringLiteral("UPDATE radnici SET tip_obracuna = 0 WHERE id_radnik = 10"));
    w->UcitajRadnike();
    w->cmdCheck->click();
    tick(w->listZ, 0, false);  // employee 1
    ui.clear();
    w->cmdSviODjednom->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(id_radnik) FROM obracuni ORDER BY rowid")).toString(),
              QStringLiteral("9,10"));
    EXPECT_EQ(value(QStringLiteral("SELECT tip_obracuna FROM obracuni WHERE id_radnik = 10")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT NETO FROM obracuni WHERE id_radnik = 9")).toDouble(), 1);
    EXPECT_FALSE(w->employees().rows()[4].red);
}

TEST_F(GrossWindow, CashPartAboveTheAmountToPayIsCut)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    GrossSheet& s = w->sheet();
    ASSERT_TRUE(s.flag(chkTekuci));
    QLineEdit* naRuke = w->box(QStringLiteral("txtNaRuke"));
    EXPECT_FALSE(naRuke->isReadOnly());
    naRuke->setText(QStringLiteral("99999999"));
    ui.clear();
    w->calculation().naRukeLostFocus();
    EXPECT_EQ(ui.texts(), QStringList{"Iznos 'na ruke' ne mo`e biti ve}i od iznosa za isplatu!"});
    EXPECT_EQ(naRuke->text(), shownAmount(s.text(txtISplata)));
    w->chkTekuci->setChecked(false);
    EXPECT_TRUE(naRuke->isReadOnly());
    EXPECT_EQ(s.text(txtNaRuke), s.text(txtISplata));
}

}  // namespace

namespace {

TEST_F(GrossWindow, AdvanceDialogListsNewestFirstAndTakesOne)
{
    db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) VALUES "
                                "(1, 99, '2015-03-10'), (2, 99, '2015-03-25'), (3, 4, '2015-03-30')"));
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) VALUES "
                                "(11, 1, 1, 5000), (12, 2, 1, 3000), (13, 3, 1, 100)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    w->cmdAkontPLus->click();  // no employee: no dialog
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    QStringList listed;
    QTimer::singleShot(0, [&listed] {
        auto* d = qobject_cast<frmAkontacijaDodaj*>(QApplication::activeModalWidget());
        if (!d)
            return;
        for (int i = 0; i < rowCount(d->ListAko); ++i)
            listed << shownText(d->ListAko, i, 0) + QStringLiteral(" ") + shownText(d->ListAko, i, 2);
        d->cmdDodaj->click();
    });
    w->cmdAkontPLus->click();
    EXPECT_EQ(listed, (QStringList{"25.03.2015 3,000.00", "10.03.2015 5,000.00"}));
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"12"});
    EXPECT_EQ(w->label(QStringLiteral("lblUkAkontacije"))->text(), QStringLiteral("3,000.00"));

    // Removal needs the row chosen, then asks first; "NE" keeps the row.
    ui.clear();
    w->cmdAkonMinus->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"12"});
    w->listAkontacije->selectRow(0);
    ui.answer(2);
    w->cmdAkonMinus->click();
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"12"});
    ui.answer(1);
    w->cmdAkonMinus->click();
    EXPECT_TRUE(rowsOf(w->listAkontacije, 1).isEmpty());
    EXPECT_EQ(w->label(QStringLiteral("lblUkAkontacije"))->text(), QStringLiteral("0.00"));
}

TEST_F(GrossWindow, PostingRefusesAnUnknownOrZeroNumberAndWritesNothing)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    ui.clear();
    w->txtID_Radnik()->setText(QStringLiteral("77"));
    w->cmdKnkjizi->click();
    db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime) VALUES (0, 'Nula')"));
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("0"));
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), (QStringList{"GRESKA!!!! Nije pronadjen radnik sa unetim ID!",
                                       "GRESKA!!!! ID Radnika je 0. Obracun nece biti proknjizen!"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
}

TEST_F(GrossWindow, AFailedPostingIsReportedAndLeavesTheScreen)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON obracuni BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    ui.clear();
    w->cmdKnkjizi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno.")));
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);

    // In a batch the failure stops the run and names the employee.
    w->StiklirajSve();
    ui.clear();
    w->cmdSviODjednom->click();
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("(1)")));
    EXPECT_FALSE(ui.texts().contains(QStringLiteral("Knjizenje je zavrseno!")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
}

// A batch whose month cannot be read is reported and leaves the window as it
// was: a single posting afterwards is not taken for part of a batch.
TEST_F(GrossWindow, ABatchThatCannotReadItsMonthLeavesTheWindowUsable)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const char* table : {"bolovanja_obracuni", "obustave_radnici"}) {
        const QString name = QString::fromLatin1(table);
        w->StiklirajSve();
        db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO skrivena").arg(name));
        ui.clear();
        w->cmdSviODjednom->click();
        ASSERT_EQ(ui.texts().size(), 1) << table;
        EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Greska kod izracunavanja!"))) << table;
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0) << table;

        db().execute(QStringLiteral("ALTER TABLE skrivena RENAME TO %1").arg(name));
        answerType(0);
        w->txtID_Radnik()->setText(QStringLiteral("1"));
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"}) << table;
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 1) << table;
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        w->UcitajRadnike();
    }
}

// The month's price saved after the window opened is what the batch and a
// single choice take; a gross or net below 0 is refused, naming the employee.
TEST_F(GrossWindow, BatchAndSingleTakeThePriceStoredNowAndRefuseANegativeResult)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET cena_Rada = 300 WHERE mesec = 3"));
    w->StiklirajSve();
    w->cmdSviODjednom->click();
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(id_radnik || '=' || cena_Rada) FROM obracuni")).toString(),
              QStringLiteral("1=300.0,9=300.0,10=300.0"));

    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET cena_Rada = 350 WHERE mesec = 3"));
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("3"));
    GrossSheet& s = w->sheet();
    EXPECT_EQ(s.text(txtCena_rada), QStringLiteral("350"));

    // A calculation that gives a gross and a net below 0.
    w->calculation().calculate([&s] {
        s.setText(txtBruto, QStringLiteral("-48906.2"));
        s.setText(txtNeto, QStringLiteral("-38909.38"));
    });
    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "Bruto ili neto zarada radnika Pera Deli} (3) je manja od 0! Obracun nije proknjizen.")});
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("3"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni WHERE id_radnik = 3")).toInt(), 0);
}

TEST_F(GrossWindow, CtrlTOpensTheSearchOnlyWithCtrlAlone)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            opened = true;
            d->close();
        }
    });
    QTest::keyClick(w->box(QStringLiteral("txtBruto")), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(opened);
    QTest::keyClick(w->box(QStringLiteral("txtBruto")), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_EQ(programState().gPozivalacTraziZaposlenog.data(), w);
}

// What the window shows of an employee is the sheet's, joined by the binding:
// every box, every label with a name and every tick box (none of them is the
// window's own) shows the field of its name.
TEST_F(GrossWindow, EveryValueShownIsItsSheetFieldThroughTheBinding)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    choose(w->listZ, 0);
    answerType(0);
    w->listZ_Choose();
    w->box(QStringLiteral("txtTopli"))->setText(QStringLiteral("3000"));
    ASSERT_EQ(w->sheet().text(txtIme), QStringLiteral("Ana"));

    const GrossSheet& s = w->sheet();
    const QStringList bound = w->boundFields();
    EXPECT_GT(expectShownFieldsBound(*w, s, bound), 80);

    // A stored calculation loads without the reactions typing causes: the
    // controls show it all the same.
    w->cmdKnkjizi->click();
    choose(w->listZ, 0);
    w->listZ_Choose();
    ASSERT_EQ(s.text(txtTopli), QStringLiteral("3000"));
    EXPECT_GT(expectShownFieldsBound(*w, s, bound), 80);
}

// On a screen of 1280 x 800 the window opens inside the main window: the
// list, the employee box and the buttons are in view, the frames scroll.
TEST_F(GrossWindow, OnASmallScreenTheListAndTheButtonsAreInView)
{
    openOnSmallScreen();
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    QApplication::processEvents();
    QPushButton* calculate = w->cmdObracun->isVisibleTo(w) ? w->cmdObracun : w->cmdNoviBruto;
    for (QWidget* c : std::initializer_list<QWidget*>{w->listZ, calculate, w->cmdIzNEto, w->cmdKnkjizi,
                                                      w->cmdSviODjednom, w->cmdCheck})
        EXPECT_TRUE(shownWhole(c, area)) << c->objectName().toStdString();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

    // Maximized, the window is the area: every button still shows whole.
    w->parentWidget()->showMaximized();
    QApplication::processEvents();
    for (QWidget* c : std::initializer_list<QWidget*>{w->listZ, calculate, w->cmdIzNEto, w->cmdKnkjizi,
                                                      w->cmdSviODjednom, w->cmdCheck})
        EXPECT_TRUE(shownWhole(c, area)) << "maximized: " << c->objectName().toStdString();
}

}  // namespace

// A price of work beyond the money range, or one whose results are: no box
// shows a number that is none, the results stand empty, nothing is posted.
TEST_F(GrossWindow, PriceWhoseResultsLeaveTheMoneyRangeEmptiesThemAndPostsNothing)
{
    using enum GrossField;
    struct Case {
        const char* typed;
        bool refusedAsTyped;  // else taken, its results out of range
    };
    const Case cases[] = {{"1e308", true}, {"99999999999999999999", true}, {"900000000000000", false}};
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    GrossSheet& s = w->sheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->txtID_Radnik()->setText(QString());
        answerType(0);
        w->txtID_Radnik()->setText(QStringLiteral("1"));
        ASSERT_EQ(s.text(txtOBruto), QStringLiteral("87118"));
        ui.clear();
        QLineEdit* cena = w->box(QStringLiteral("txtCena_rada"));
        cena->setFocus();
        cena->selectAll();
        QTest::keyClicks(cena, QString::fromLatin1(c.typed));
        EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        for (GrossField f : {txtONeto, txtOBruto, txtBruto, txtNeto})
            EXPECT_EQ(s.text(f), QString()) << sheetFields(GrossField{}).name(int(f)).toStdString();
        if (!c.refusedAsTyped) {
            w->cmdObracun->click();
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\" daje iznos van opsega")))
                << ui.texts()[0].toStdString();
            EXPECT_EQ(s.text(txtBruto), QString());
            ui.clear();
        }
        w->cmdKnkjizi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\""))) << ui.texts()[0].toStdString();
        for (const QWidget* shown : w->findChildren<QWidget*>()) {
            QString text;
            if (const auto* box = qobject_cast<const QLineEdit*>(shown))
                text = box->text();
            else if (const auto* label = qobject_cast<const QLabel*>(shown); label && shown->objectName().startsWith("lbl"))
                text = label->text();
            EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)
                         || text.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << shown->objectName().toStdString() << ": " << text.toStdString();
        }
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }
}

namespace {

// What was calculated is what is posted: an input typed after the
// calculation stops the posting, naming the box, until it is calculated again.
TEST_F(GrossWindow, AnInputChangedSinceTheCalculationIsNotPostedUntilCalculatedAgain)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    GrossSheet& s = w->sheet();
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    w->cmdKnkjizi->click();
    const auto stored = [this](const char* column) {
        return value(QStringLiteral("SELECT %1 FROM obracuni WHERE id_radnik = 1").arg(QLatin1String(column))).toDouble();
    };
    const double bruto = stored("BRUTO");
    const double neto = stored("NETO");
    ASSERT_GT(bruto, 0);

    // Shown again as stored, changed, posted without a calculation.
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    typeInto(w->box(QStringLiteral("txtRegres")), QStringLiteral("100000"));
    ui.clear();
    w->cmdKnkjizi->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Regres\""))) << ui.texts()[0].toStdString();
    EXPECT_EQ(stored("regres"), 0);
    EXPECT_EQ(stored("BRUTO"), bruto);
    EXPECT_EQ(w->txtID_Radnik()->text(), QStringLiteral("1"));

    // The shortcut from the gross to the net calculates nothing from the regres.
    w->cmdNetoMetod->click();
    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("\"Regres\"")));

    w->cmdObracun->click();
    EXPECT_EQ(s.number(txtBruto), bruto + 100000);
    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(stored("regres"), 100000);
    EXPECT_EQ(stored("BRUTO"), bruto + 100000);
    EXPECT_GT(stored("NETO"), neto);
}

}  // namespace

namespace {

// Contributions of types 0 to 2 stand on the whole gross: above the month's
// maximum base the window says so and offers the calculation on that base;
// taken, the same net is calculated and posted as type 4 (contributions on
// the base, a smaller gross), declined, as calculated.
TEST_F(GrossWindow, AGrossAboveTheMaximumBaseIsSaidAndTheMaximumOffered)
{
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET maksimalna_osnovica = 656425"));
    db().execute(QStringLiteral("UPDATE radnici SET KOEFICIJENT = 13 WHERE id_radnik IN (9, 10)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    GrossSheet& s = w->sheet();
    const QString question = QStringLiteral("je ve}a od najvi{e osnovice doprinosa za mesec (656,425.00)");
    QStringList neto, bruto;
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        const QString id = taken ? QStringLiteral("9") : QStringLiteral("10");
        ui.clear();
        ui.answer(taken);
        answerType(0);
        w->txtID_Radnik()->setText(id);
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(question)) << ui.texts()[0].toStdString();
        EXPECT_EQ(s.tip(), taken ? 4 : 0);
        neto << s.text(txtNeto);
        bruto << s.text(txtBruto);
        EXPECT_EQ(s.text(txtDPIO), taken ? QStringLiteral("91899.50") : QString::number(s.money(txtBruto).toDouble() * 0.14, 'f', 2));
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(value(QStringLiteral("SELECT tip_obracuna FROM obracuni WHERE id_radnik = ?"), {id}).toInt(),
                  taken ? 4 : 0);
        // The base the returns report: the maximum, or (0) the gross.
        EXPECT_EQ(value(QStringLiteral("SELECT osnovica_doprinosa FROM obracuni WHERE id_radnik = ?"), {id}).toDouble(),
                  taken ? 656425 : 0);
    }
    EXPECT_EQ(readNumber(neto[0]), readNumber(neto[1]));
    EXPECT_LT(readNumber(bruto[0]), readNumber(bruto[1]));
    // The buttons offer it too.
    ui.clear();
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("10"));
    ui.clear();
    ui.answer(true);
    w->cmdObracun->click();
    EXPECT_EQ(s.tip(), 4);
    EXPECT_EQ(s.text(txtDPIO), QStringLiteral("91899.50"));
}

// A base net near the top of the money range is taken by its box; the
// calculated row is posted as shown or the posting says in Serbian why it
// cannot, and then stores nothing.
TEST_F(GrossWindow, ABaseNearTheTopIsPostedAsTakenOrRefusedInSerbian)
{
    const QString top = QStringLiteral("922337203685477");
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    QLineEdit* box = w->box(QStringLiteral("txtONeto"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, top);
    w->cmdObracun->click();
    const Money shown = w->sheet().money(txtONeto);
    ui.clear();
    w->cmdKnkjizi->click();
    ASSERT_EQ(ui.shown().size(), 1u) << ui.texts().join(QLatin1Char('|')).toStdString();
    if (ui.texts()[0] == QLatin1String("Knjizenje je zavrseno!")) {
        EXPECT_EQ(Money::fromDouble(value(QStringLiteral("SELECT osnovna_neto FROM obracuni")).toDouble()),
                  shown);
    } else {
        EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral(
            "Greska kod knjizenja obracuna! Nista nije proknjizeno. Broj je van opsega koji baza mo`e da sa~uva.")))
            << ui.texts()[0].toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }
}

}  // namespace

namespace {

// Employees 9 and 10 are alike but for their number: what one stores after
// a change on the screen is compared with what the other stores from a
// clean calculation of the same screen.
class GrossTwins : public GrossWindow {
protected:
    void choose(frmObracunJed* w, int id)
    {
        w->txtID_Radnik()->setText(QString());
        answerType(0);
        w->txtID_Radnik()->setText(QString::number(id));
    }
    // The owner (2) with the agreed net 50,000 and his rates 10 / 14 / 5.15 /
    // 0.75 % with the tax-free amount 19,300; October 2025 (184 hours, price
    // 250, seniority 0.4 % a year) open in the window.
    frmObracunJed* openOwnersOctober()
    {
        db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, "
                                    "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) "
                                    "VALUES (19300, 10, 14, 5.15, 0.75)"));
        db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, cena_Rada, "
                                    "minuli_rad, Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f) "
                                    "VALUES (10, 2025, 14, 5.15, 0.75, 10, 19300, 250, 0.4, 10, 5.15, 0)"));
        db().execute(QStringLiteral("UPDATE radnici SET NETO = 50000 WHERE ID_RADNIK = 2"));
        frmObracunJed* w = open();
        if (w) {
            w->setLblMesec(QStringLiteral("10"));
            w->setLblGodina(QStringLiteral("2025"));
        }
        return w;
    }
    // The owner chosen; his dialog, which opens without a stored row, closed with "Izlaz".
    static void chooseOwner(frmObracunJed* w, bool dialog = true)
    {
        if (dialog) {
            onModal([](QDialog* d) {
                auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
                ASSERT_TRUE(dlg);
                dlg->cmdIzlaz->click();
            });
        }
        w->txtID_Radnik()->setText(QString());
        w->txtID_Radnik()->setText(QStringLiteral("2"));
    }
};

// After a calculation one box changed (an input, or a result the user cannot
// type into), then posted: the row stored is what a clean calculation of the
// screen stores, or nothing is stored and the box is named.
TEST_F(GrossTwins, AfterAChangeThePostedRowIsACleanCalculationOfTheScreenOrTheBoxIsNamed)
{
    struct Box {
        const char* name;
        const char* naziv;
    };
    const Box boxes[] = {{"txtCena_rada", "Cena rada"}, {"txtTopli", "Topli obrok"},
                         {"txtpreRedovan", "Redovan rad"}, {"txtStimulacija", "Stimulacije"},
                         {"txtBruto", "BRUTO"},           {"txtNeto", "NETO"},
                         {"txtPZ", "Porez"},              {"txtDPIO", "PIO"}};
    const char* const typed[] = {"7777", "15", "1x00", "60.000", "", "75,600.00", "75.600,00", "1.000",
                                 "12.757,70", "-5", "-0", "922337203685477"};
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const Box& b : boxes) {
        for (const char* text : typed) {
            SCOPED_TRACE(QStringLiteral("%1 <%2>").arg(QLatin1String(b.name), QLatin1String(text)).toStdString());
            QLineEdit* box = w->box(QString::fromLatin1(b.name));
            choose(w, 10);
            typeInto(box, QString::fromLatin1(text));
            ui.clear();
            w->cmdObracun->click();
            const bool refused = !ui.texts().isEmpty();
            if (!refused)
                w->cmdKnkjizi->click();
            const QStringList clean = storedRow(db(), "obracuni", 10);

            choose(w, 9);
            w->cmdObracun->click();
            const QString before = box->text();
            typeInto(box, QString::fromLatin1(text));
            const bool changed = box->text() != before;
            ui.clear();
            w->cmdKnkjizi->click();
            const QStringList posted = storedRow(db(), "obracuni", 9);
            if (refused || changed) {
                EXPECT_TRUE(posted.isEmpty());
                ASSERT_FALSE(ui.texts().isEmpty());
                EXPECT_TRUE(ui.texts()[0].contains(QString::fromLatin1(b.naziv))) << ui.texts()[0].toStdString();
            } else {
                EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
                ASSERT_FALSE(clean.isEmpty());
                EXPECT_EQ(posted, clean);
            }
            // A box that shows a result never takes what is typed.
            EXPECT_EQ(box->isReadOnly(),
                      QStringList({"txtBruto", "txtNeto", "txtPZ", "txtDPIO"}).contains(QLatin1String(b.name)));
            db().execute(QStringLiteral("DELETE FROM obracuni"));
            w->UcitajRadnike();
        }
    }
}

// Every form of an amount the base boxes take means one amount at every
// step: typed key by key, it leaves the price and the results standing, and
// the calculation posts what the plain form posts.
TEST_F(GrossTwins, EachFormOfABaseAmountPostsWhatItsPlainFormPosts)
{
    struct Case {
        const char* typed;
        const char* plain;
    };
    const Case cases[] = {
        {"75,600.00", "75600"}, {"75.600,00", "75600"}, {"75600,00", "75600"}, {"1.234.567", "1234567"},
        {"12.757,70", "12757.7"},
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const char* name : {"txtONeto", "txtOBruto"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 <%2>").arg(QLatin1String(name), QLatin1String(c.typed)).toStdString());
            QStringList rows;
            // Employee 9 takes the form typed, his twin 10 the plain form.
            for (int twin : {9, 10}) {
                choose(w, twin);
                typeInto(w->box(QStringLiteral("txtCena_rada")), QStringLiteral("300"));
                const QString bruto = w->sheet().text(txtBruto);
                ASSERT_NE(bruto, QString());
                typeInto(w->box(QString::fromLatin1(name)), QString::fromLatin1(twin == 9 ? c.typed : c.plain));
                EXPECT_EQ(w->sheet().text(QString::fromLatin1(name)), QString::fromLatin1(c.plain));
                EXPECT_EQ(w->sheet().text(txtCena_rada), QStringLiteral("300"));
                EXPECT_EQ(w->sheet().text(txtBruto), bruto);
                ui.clear();
                w->cmdObracun->click();
                EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                w->cmdKnkjizi->click();
                EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
                rows << storedRow(db(), "obracuni", twin).join(QLatin1Char('|'));
            }
            EXPECT_FALSE(rows[0].isEmpty());
            EXPECT_EQ(rows[0], rows[1]);
            db().execute(QStringLiteral("DELETE FROM obracuni"));
            w->UcitajRadnike();
        }
    }
}

// Typed key by key through a text the box cannot read yet ("1.234.5", "1x")
// or whose reading is not decided yet ("1.234"), a base amount leaves the
// results standing as the same text typed at once does, and every
// calculation posts the row that text posts.
TEST_F(GrossTwins, AnAmountTypedKeyByKeyPostsWhatTheSameTextTypedAtOncePosts)
{
    const KeysTyped cases[] = {
        {"txtONeto", "1.234.567", "1234567"}, {"txtONeto", "1x\b000", "1000"}, {"txtOBruto", "1.234,5", "1234.5"},
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const KeysTyped& c : cases) {
        for (QPushButton* button : {w->cmdIzNEto, w->cmdObracun}) {
            SCOPED_TRACE(QStringLiteral("%1 <%2> %3").arg(QLatin1String(c.box), QLatin1String(c.keys),
                                                         button->objectName()).toStdString());
            QStringList results[2];
            QStringList rows[2];
            // Employee 9 takes the keys, his twin 10 the text at once.
            for (int twin : {9, 10}) {
                QStringList& shown = results[twin - 9];
                choose(w, twin);
                QLineEdit* box = w->box(QString::fromLatin1(c.box));
                ui.clear();
                c.into(box, twin == 9);
                EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(w->sheet().text(QString::fromLatin1(c.box)), QString::fromLatin1(c.atOnce));
                for (int f : GrossCalculation::resultFields())
                    shown << w->sheet().fields().name(f) + QLatin1Char('=') + w->sheet().text(f);
                EXPECT_FALSE(shown.contains(QStringLiteral("txtBruto=")));
                button->click();
                EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
                w->cmdKnkjizi->click();
                EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
                rows[twin - 9] = storedRow(db(), "obracuni", twin);
            }
            EXPECT_EQ(results[0], results[1]);
            EXPECT_FALSE(rows[0].isEmpty());
            EXPECT_EQ(rows[0], rows[1]);
            db().execute(QStringLiteral("DELETE FROM obracuni"));
            w->UcitajRadnike();
        }
    }
}

// A price of work or a base amount, which keep more decimals than para,
// typed with one separator before three digits may be either number: it is
// refused asking which one is meant, naming the box, at every calculation and
// at the posting, and nothing is stored; typed so that it is one number, it
// is taken. A box of para reads it as thousands.
TEST_F(GrossTwins, OneSeparatorBeforeThreeDigitsInABoxOfMoreDecimalsIsRefusedAskingWhichIsMeant)
{
    const std::pair<const char*, const char*> refused[] = {
        {"txtCena_rada",
         "U polju \"Cena rada\" 312.125 mo`e biti 312.1250 ili 312125: upi{ite jedan od ta dva broja!"},
        {"txtONeto",
         "U polju \"Osnovna neto zarada\" 312.125 mo`e biti 312.1250 ili 312125: upi{ite jedan od ta dva broja!"},
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const auto& [name, said] : refused) {
        SCOPED_TRACE(name);
        choose(w, 9);
        QLineEdit* box = w->box(QString::fromLatin1(name));
        typeInto(box, QStringLiteral("312.125"));
        emit box->editingFinished();
        EXPECT_EQ(box->text(), QStringLiteral("312.125"));
        for (QPushButton* button : {w->cmdObracun, w->cmdIzNEto, w->cmdNetoMetod, w->cmdKnkjizi}) {
            ui.clear();
            button->click();
            EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(said)}) << button->objectName().toStdString();
            EXPECT_EQ(box->text(), QStringLiteral("312.125"));
        }
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }

    // Said as one number, the price is taken to its four decimals.
    choose(w, 9);
    typeInto(w->box(QStringLiteral("txtCena_rada")), QStringLiteral("312.1250"));
    typeInto(w->box(QStringLiteral("txtRegres")), QStringLiteral("75,600"));
    ui.clear();
    w->cmdObracun->click();
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    EXPECT_EQ(value(QStringLiteral("SELECT cena_Rada FROM obracuni WHERE id_radnik = 9")).toDouble(), 312.125);
    EXPECT_EQ(value(QStringLiteral("SELECT osnovna_neto FROM obracuni WHERE id_radnik = 9")).toDouble(), 52437);
    EXPECT_EQ(value(QStringLiteral("SELECT regres FROM obracuni WHERE id_radnik = 9")).toDouble(), 75600);
}

// A calculation whose amounts leave the money range names the box typed
// that took them there, at the calculation and at the posting; that box
// keeps what was typed, every other box what it held, and nothing is stored.
TEST_F(GrossTwins, ACalculationBeyondTheMoneyRangeNamesTheBoxThatTookItThere)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"txtRegres", "Regres"},           {"txtTopli", "Topli obrok"}, {"txtFiksna", "Fiksna plata"},
        {"txtStimulacija", "Stimulacije"}, {"txtCena_rada", "Cena rada"},
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const auto& [name, naziv] : boxes) {
        SCOPED_TRACE(name);
        choose(w, 9);
        typeInto(w->box(QStringLiteral("txtpreRedovan")), QStringLiteral("160"));
        const QString cena = w->sheet().text(txtCena_rada);
        typeInto(w->box(QString::fromLatin1(name)), QStringLiteral("922,337,203,685,477"));
        const QString said = QStringLiteral("Obra~un iz polja \"%1\" daje iznos van opsega koji program mo`e da "
                                            "ra~una! Ispravite ga pa izra~unajte ponovo.")
                                 .arg(QLatin1String(naziv));
        for (QPushButton* button : {w->cmdObracun, w->cmdKnkjizi}) {
            ui.clear();
            button->click();
            EXPECT_EQ(ui.texts(), QStringList{said}) << button->objectName().toStdString();
        }
        EXPECT_EQ(w->sheet().text(QString::fromLatin1(name)), QStringLiteral("922337203685477"));
        if (QLatin1String(name) != QLatin1String("txtCena_rada"))
            EXPECT_EQ(w->sheet().text(txtCena_rada), cena);
        EXPECT_EQ(w->sheet().text(txtpreRedovan), QStringLiteral("160"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }
}

// A gross of 0 from a box left empty or 0, or a base below 0 because an
// addition is more than the gross a net gives, is refused naming the box the
// user typed into; nothing is posted, by hand or by the batch.
TEST_F(GrossTwins, AGrossOfZeroOrABaseBelowZeroIsRefusedNamingTheBoxTyped)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const char* price : {"", "0"}) {
        SCOPED_TRACE(price);
        choose(w, 9);
        typeInto(w->box(QStringLiteral("txtCena_rada")), QString::fromLatin1(price));
        ui.clear();
        w->cmdObracun->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\""))) << ui.texts()[0].toStdString();
        ui.clear();
        w->cmdKnkjizi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Cena rada\""))) << ui.texts()[0].toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }

    choose(w, 9);
    typeInto(w->box(QStringLiteral("txtTopli")), QStringLiteral("550000"));
    for (const char* price : {"250", "300"}) {
        SCOPED_TRACE(price);
        typeInto(w->box(QStringLiteral("txtCena_rada")), QString::fromLatin1(price));
        ui.clear();
        w->cmdIzNEto->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Topli obrok\""))) << ui.texts()[0].toStdString();
        // No box shows a base below 0 for the next step to trip over.
        EXPECT_FALSE(w->box(QStringLiteral("txtOBruto"))->text().startsWith(QLatin1Char('-')));
        ui.clear();
        w->cmdKnkjizi->click();
        ASSERT_EQ(ui.texts().size(), 1);
        EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Topli obrok\""))) << ui.texts()[0].toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    }

    // A month whose price is 0: the batch refuses each employee, naming him and the box.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET cena_Rada = 0"));
    w->txtID_Radnik()->setText(QString());
    w->StiklirajSve();
    ui.clear();
    w->cmdSviODjednom->click();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
    const QStringList said = ui.texts();
    ASSERT_GE(said.size(), 2);
    EXPECT_TRUE(said[0].contains(QStringLiteral("\"Cena rada\"")) && said[0].contains(QStringLiteral("(1)")))
        << said[0].toStdString();
}

// Years of service are whole years from 0 to what their column holds. Below
// 0, typed or worked out of a start after the month, they are refused naming
// the box at every button, by hand and by the batch, and nothing of him is
// posted; a start 250 years on, whose years make the seniority share of an
// agreed net divide by 1 - 250 x 0.4 %, gives no general error on choosing
// him either. Years taken are stored in radni_staz and god_staza alike.
TEST_F(GrossTwins, YearsOfServiceAreWholeYearsFromZeroRefusedNamingTheBoxAndPostedInBothColumns)
{
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET minuli_rad = 0.4"));
    db().execute(QStringLiteral("UPDATE radnici SET Datum = '2275-03-01', NETO = 50000 WHERE ID_RADNIK = 9"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    QLineEdit* box = w->box(QStringLiteral("txtGRD"));
    struct Case {
        int id;
        const char* typed;  // nothing: as worked out of his start
        std::optional<int> stored;
    };
    const Case cases[] = {{10, "-1", {}},   {10, "-99", {}}, {10, "2,5", {}},     {10, "32768", {}},
                          {9, nullptr, {}}, {10, "12", 12},  {10, "-0", 0},       {10, "32767", 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <%2>").arg(c.id).arg(QLatin1String(c.typed)).toStdString());
        ui.clear();
        choose(w, c.id);
        for (const QString& text : ui.texts())
            EXPECT_FALSE(text.contains(QStringLiteral("Greska"))) << text.toStdString();
        if (c.typed)
            typeInto(box, QString::fromLatin1(c.typed));
        if (!c.stored) {
            for (QPushButton* button : {w->cmdObracun, w->cmdIzNEto, w->cmdKnkjizi}) {
                ui.clear();
                button->click();
                ASSERT_EQ(ui.texts().size(), 1) << ui.texts().join(" | ").toStdString();
                EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Ukupno god. radni sta`\"")))
                    << ui.texts()[0].toStdString();
            }
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
            continue;
        }
        w->cmdObracun->click();
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(value(QStringLiteral("SELECT radni_staz || ',' || god_staza FROM obracuni")).toString(),
                  QStringLiteral("%1,%1").arg(*c.stored));
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        w->UcitajRadnike();
    }

    // The batch posts the others, each with his years in both columns.
    w->txtID_Radnik()->setText(QString());
    w->StiklirajSve();
    ui.clear();
    w->cmdSviODjednom->click();
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(id_radnik || '=' || radni_staz || ',' || god_staza) "
                                   "FROM obracuni")).toString(),
              QStringLiteral("1=5,5,10=0,0"));
    QStringList named;
    for (const QString& text : ui.texts()) {
        EXPECT_FALSE(text.contains(QStringLiteral("Greska"))) << text.toStdString();
        if (text.contains(QStringLiteral("\"Ukupno god. radni sta`\"")))
            named << text;
    }
    ASSERT_EQ(named.size(), 1) << ui.texts().join(" | ").toStdString();
    EXPECT_TRUE(named[0].contains(QStringLiteral("(9)"))) << named[0].toStdString();
}

// The owner's dialog closed without a calculation hands nothing back and
// says so; the posting then stores nothing and says how to calculate him.
TEST_F(GrossTwins, AnOwnersDialogClosedWithoutACalculationPostsNothing)
{
    db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, "
                                "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) VALUES (19300, 10, 14, 5.15, 0.75)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (bool calculated : {false, true}) {
        SCOPED_TRACE(calculated);
        onModal([calculated](QDialog* d) {
            auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
            ASSERT_TRUE(dlg);
            if (calculated) {
                dlg->txtBruto->setText(QStringLiteral("100000"));
                dlg->cmdObracun->click();
            }
            dlg->cmdIzlaz->click();
        });
        ui.clear();
        w->txtID_Radnik()->setText(QString());
        w->txtID_Radnik()->setText(QStringLiteral("2"));
        EXPECT_EQ(ui.texts().size(), calculated ? 0 : 1) << ui.texts().join(QLatin1Char('|')).toStdString();
        ui.clear();
        w->cmdKnkjizi->click();
        if (calculated) {
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            EXPECT_EQ(value(QStringLiteral("SELECT BRUTO FROM obracuni WHERE id_radnik = 2")).toDouble(), 100000);
            EXPECT_EQ(value(QStringLiteral("SELECT NETO FROM obracuni WHERE id_radnik = 2")).toDouble(), 72030);
        } else {
            ASSERT_EQ(ui.texts().size(), 1);
            EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("Izaberite vlasnika ponovo")))
                << ui.texts()[0].toStdString();
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
        }
    }
}

// The owner with the agreed net 50,000, October 2025 (184 hours): his dialog
// grosses it up at 184 of 184 hours. The hours (or the total) changed there,
// "Izlaz", "Proknji`i": the row is the calculation of what the dialog showed,
// net 50,000 at 92 of 184 hours with the tax-free part 9,650, which the row
// keeps, also when his stored row is shown and posted again. An input of the
// window changed after the hand-over: nothing is posted, the box is named.
TEST_F(GrossTwins, TheOwnersRowIsTheCalculationOfWhatHisDialogShowed)
{
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    struct Case {
        const char* what;
        std::function<void(frmObracunPreduzetnik*)> change;
        int radniSati;
    };
    const Case cases[] = {
        {"hours 92", [](frmObracunPreduzetnik* d) { d->txtSati->setText(QStringLiteral("92")); }, 184},
        {"total 368 by double click",
         [this](frmObracunPreduzetnik* d) {
             ui.answer(Money(368));
             QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(d->lblUkSati, &dbl);
         },
         368},
    };
    auto chooseChanged = [w](const std::function<void(frmObracunPreduzetnik*)>& change) {
        onModal([change](QDialog* d) {
            auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->lblUkSati->text(), "184");
            EXPECT_EQ(dlg->txtBruto->text(), "68,573.00");
            EXPECT_EQ(dlg->lblIPorez->text(), "4,927.00");
            change(dlg);
            dlg->cmdIzlaz->click();
        });
        w->txtID_Radnik()->setText(QString());
        w->txtID_Radnik()->setText(QStringLiteral("2"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        chooseChanged(c.change);
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        Recordset rs = db().openRecordset(
            QStringLiteral("SELECT BRUTO, NETO, porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                           "broj_sati, Oslobodjenje FROM obracuni WHERE ID_RADNIK = 2 AND MEsec = 10 AND GODINA = 2025"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).money(), Money(69950));
        EXPECT_EQ(rs.field(1).money(), Money(50000));
        EXPECT_EQ(rs.field(2).money(), Money(6030));
        EXPECT_EQ(rs.field(3).money(), Money(9793));
        EXPECT_EQ(rs.field(4).money(), Money(3602));
        EXPECT_EQ(rs.field(5).money(), Money(525));
        EXPECT_EQ(rs.field(6).number(), c.radniSati);
        EXPECT_EQ(rs.field(7).money(), Money(9650));
        rs.close();
        // Shown again from his stored row and posted: the same amounts.
        const QString amounts = QStringLiteral("SELECT BRUTO || '|' || NETO || '|' || porez_na_zaradu || '|' || "
                                               "Oslobodjenje FROM obracuni WHERE ID_RADNIK = 2");
        const QString posted = value(amounts).toString();
        w->txtID_Radnik()->setText(QStringLiteral("2"));
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(value(amounts).toString(), posted);
    }

    // The window's hours typed after the hand-over: the owner's result is no
    // longer that of the screen.
    db().execute(QStringLiteral("DELETE FROM obracuni"));
    chooseChanged(cases[0].change);
    typeInto(w->box(QStringLiteral("txtpreRedovan")), QStringLiteral("100"));
    ui.clear();
    w->cmdKnkjizi->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Redovan rad\"")) &&
                ui.texts()[0].contains(QStringLiteral("Izaberite vlasnika ponovo")))
        << ui.texts()[0].toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);
}

// The owner with the agreed net 50,000, October 2025 (184 hours): his hours
// typed as 92, the focus then passed into "Bruto:" by Tab or a click (nothing
// typed there), the dialog closed by "Izlaz", Esc or its close box, then
// posted. Every time the row of his agreed net at 92 of 184 hours, with the
// month's 184 hours: the focus is no calculation, and every closing hands
// back the same.
TEST_F(GrossTwins, TheOwnersRowIsOfHisAgreedNetWhereverTheFocusWentAndHoweverHisDialogClosed)
{
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    enum class Through { Tab, Click };
    enum class How { Izlaz, Esc, CloseBox };
    QStringList first;
    for (Through through : {Through::Tab, Through::Click}) {
        for (How how : {How::Izlaz, How::Esc, How::CloseBox}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(through)).arg(int(how)).toStdString());
            db().execute(QStringLiteral("DELETE FROM obracuni"));
            onModal([through, how](QDialog* d) {
                auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
                ASSERT_TRUE(dlg);
                // The focus moves only within the active window.
                dlg->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
                typeInto(dlg->txtSati, QStringLiteral("92"));
                if (through == Through::Tab)
                    QTest::keyClick(dlg->txtSati, Qt::Key_Tab);
                else
                    QTest::mouseClick(dlg->txtBruto, Qt::LeftButton);
                EXPECT_TRUE(dlg->txtBruto->hasFocus());
                QApplication::processEvents();
                if (how == How::Izlaz)
                    dlg->cmdIzlaz->click();
                else if (how == How::Esc)
                    QTest::keyClick(dlg->txtBruto, Qt::Key_Escape);
                else
                    dlg->close();
                EXPECT_FALSE(dlg->isVisible());
            });
            w->txtID_Radnik()->setText(QString());
            w->txtID_Radnik()->setText(QStringLiteral("2"));
            ui.clear();
            w->cmdKnkjizi->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            Recordset rs = db().openRecordset(QStringLiteral(
                "SELECT BRUTO, NETO, porez_na_zaradu, Oslobodjenje, broj_sati FROM obracuni WHERE ID_RADNIK = 2"));
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.field(0).money(), Money(69950));
            EXPECT_EQ(rs.field(1).money(), Money(50000));
            EXPECT_EQ(rs.field(2).money(), Money(6030));
            EXPECT_EQ(rs.field(3).money(), Money(9650));
            EXPECT_EQ(rs.field(4).number(), 184);
            rs.close();
            const QStringList row = storedRow(db(), "obracuni", 2);
            if (first.isEmpty())
                first = row;
            EXPECT_EQ(row, first);
        }
    }
}

// The owner with the agreed net 50,000, October 2025: in his dialog an
// amount typed with a slip mended by a Backspace ("50000x", Backspace), the
// dialog closed by "Izlaz", Esc or its close box, then posted. The dialog
// closes without a word and the row is the one of the same text typed at
// once: no refusal names the other box.
TEST_F(GrossTwins, TheOwnersAmountMendedByABackspacePostsWhatTheSameTextTypedAtOncePosts)
{
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    enum class How { Izlaz, Esc, CloseBox };
    const KeysTyped cases[] = {{"txtNeto", "50000x\b", "50000"}, {"txtBruto", "70000x\b", "70000"}};
    for (const KeysTyped& c : cases) {
        for (How how : {How::Izlaz, How::Esc, How::CloseBox}) {
            QStringList rows[2];
            for (bool byKeys : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.box)).arg(int(how)).arg(byKeys).toStdString());
                db().execute(QStringLiteral("DELETE FROM obracuni"));
                QStringList said;
                onModal([this, &c, how, byKeys, &said](QDialog* d) {
                    auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
                    ASSERT_TRUE(dlg);
                    ui.clear();
                    c.into(dlg->findChild<QLineEdit*>(QString::fromLatin1(c.box)), byKeys);
                    if (how == How::Izlaz)
                        dlg->cmdIzlaz->click();
                    else if (how == How::Esc)
                        QTest::keyClick(dlg, Qt::Key_Escape);
                    else
                        dlg->close();
                    said = ui.texts();
                    if (dlg->isVisible()) {
                        // Held open by a refusal: closed past it, so the test goes on.
                        ADD_FAILURE() << "the dialog stayed open";
                        dlg->QDialog::done(QDialog::Rejected);
                    }
                });
                w->txtID_Radnik()->setText(QString());
                w->txtID_Radnik()->setText(QStringLiteral("2"));
                EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
                ui.clear();
                w->cmdKnkjizi->click();
                EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
                rows[byKeys ? 0 : 1] = storedRow(db(), "obracuni", 2);
            }
            EXPECT_FALSE(rows[0].isEmpty());
            EXPECT_EQ(rows[0], rows[1]);
        }
    }
    // The last: the gross 70,000 at 184 of 184 hours.
    EXPECT_EQ(value(QStringLiteral("SELECT BRUTO FROM obracuni WHERE ID_RADNIK = 2")).toDouble(), 70000);
    EXPECT_EQ(value(QStringLiteral("SELECT NETO FROM obracuni WHERE ID_RADNIK = 2")).toDouble(), 51000);
}

// The number of an employee typed with a slip mended by a Backspace ("12x",
// Backspace): the window shows what "12" typed key by key shows, both
// calculations calculate him, and the row posted is the one of "12" typed
// key by key or at once.
TEST_F(GrossTwins, AnEmployeeNumberMendedByABackspaceCalculatesAndPostsHim)
{
    db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, tip_obracuna, vlasnik, "
                                "nije_u_ro, NETO) VALUES (12, 'Ivo', 'Dvanaest', 1, 0, 0, 0, 60000)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    // Employee 1, on the way to 12, and 12 are asked their type.
    QTimer types;
    types.callOnTimeout([] {
        if (auto* d = qobject_cast<frmTipObracuna*>(QApplication::activeModalWidget())) {
            d->cmbTip->setCurrentIndex(0);
            d->cmdOK->click();
        }
    });
    types.start(0);
    // The slip, the same keys without it, and the text at once.
    const std::pair<KeysTyped, bool> ways[] = {
        {{"txtID_Radnik", "12x\b", "12"}, true}, {{"txtID_Radnik", "12", "12"}, true}, {{"txtID_Radnik", "", "12"}, false}};
    for (QPushButton* button : {w->cmdObracun, w->cmdIzNEto}) {
        QStringList shown[3];
        QStringList rows[3];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(button->objectName()).arg(i).toStdString());
            db().execute(QStringLiteral("DELETE FROM obracuni"));
            w->txtID_Radnik()->setText(QString());
            ui.clear();
            ways[i].first.into(w->txtID_Radnik(), ways[i].second);
            EXPECT_EQ(w->box(QStringLiteral("txtPrezime"))->text(), "Dvanaest");
            for (int f = 0; f < w->sheet().fields().count(); ++f)
                shown[i] << w->sheet().fields().name(f) + QLatin1Char('=') + w->sheet().text(f);
            button->click();
            EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            w->cmdKnkjizi->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            rows[i] = storedRow(db(), "obracuni", 12);
        }
        EXPECT_EQ(shown[0], shown[1]);
        EXPECT_FALSE(rows[0].isEmpty());
        EXPECT_EQ(rows[0], rows[1]);
        EXPECT_EQ(rows[0], rows[2]);
    }
}

// The owner of ten years' service chosen after an employee with the price of
// work 250: the window's hour reactions, run by the hours "Izlaz" writes or by
// zeroing the leave hours, would work out a base and seniority pay from that
// price. The owner's row holds his gross as its base and nothing his gross
// does not include, also when his stored row is shown and posted again.
TEST_F(GrossTwins, TheOwnersRowHoldsNoAdditionWorkedOutFromAnotherEmployeesPrice)
{
    db().execute(QStringLiteral("UPDATE radnici SET Datum = '2015-01-01' WHERE ID_RADNIK = 2"));
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    // Every amount a gross may include besides its base, and the base net.
    QStringList summed;
    for (const char* column : {"osnovna_neto", "produzeni_rad_i", "nocni_rad_i", "rad_na_praznik_i", "rad_nedeljom_i",
                               "minuli_rad", "bolovnje65_i", "bolovanje100_i", "godisnji_i", "topli_obrok", "regres",
                               "fiksna_plata", "stimulacije"})
        summed << QStringLiteral("ABS(COALESCE(%1, 0))").arg(QLatin1String(column));
    const QString additions = QStringLiteral("SELECT BRUTO, osnovna_bruto, %1, minuli_rad FROM obracuni "
                                             "WHERE ID_RADNIK = 2")
                                  .arg(summed.join(QLatin1String(" + ")));
    const std::pair<const char*, const char*> typed[] = {{"txtpreRedovan", "160"}, {"txtSatiGod", "8"}};
    for (const auto& [box, text] : typed) {
        SCOPED_TRACE(box);
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        for (bool stored : {false, true}) {
            SCOPED_TRACE(stored ? "his stored row posted again" : "his dialog's calculation posted");
            choose(w, 9);
            ASSERT_EQ(w->sheet().money(QStringLiteral("txtCena_rada")), Money(250));
            typeInto(w->box(QString::fromLatin1(box)), QString::fromLatin1(text));
            chooseOwner(w, !stored);
            ui.clear();
            w->cmdKnkjizi->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            Recordset rs = db().openRecordset(additions);
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.field(0).money(), Money(68573));
            if (!stored)
                EXPECT_EQ(rs.field(1).money(), Money(68573));
            EXPECT_EQ(rs.field(2).money(), Money());
            EXPECT_EQ(rs.field(3).money(), Money());
        }
    }
}

// With the owner shown, a double click on a base box would calculate him at
// the month's rates: it is refused naming the box, and what is posted is still
// the calculation of his dialog.
TEST_F(GrossTwins, TheOwnersBasesAreNotCalculatedByADoubleClick)
{
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    chooseOwner(w);
    w->cmdKnkjizi->click();
    const QStringList dialogs = storedRow(db(), "obracuni", 2);
    ASSERT_FALSE(dialogs.isEmpty());
    const std::pair<const char*, const char*> boxes[] = {{"txtONeto", "\"Osnovna neto zarada\""},
                                                         {"txtOBruto", "\"Osnovna bruto zarada\""}};
    for (const auto& [box, naziv] : boxes) {
        SCOPED_TRACE(box);
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        chooseOwner(w);
        ui.clear();
        ui.answer(Money(30000));
        EXPECT_TRUE(w->doubleClick(QString::fromLatin1(box)));
        ASSERT_EQ(ui.texts().size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui.texts()[0].contains(QString::fromLatin1(naziv))) << ui.texts()[0].toStdString();
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(storedRow(db(), "obracuni", 2), dialogs);
    }
}

// An amount set by hand (annual leave or seniority by a double click, work on
// a holiday typed into its unlocked box) takes part in the next calculation
// that reads it and is posted as set; a calculation that works the amount
// out again replaces it, and posts what it worked out.
TEST_F(GrossTwins, AnAmountSetByHandIsPostedWhereTheCalculationTakesIt)
{
    struct Case {
        const char* box;
        const char* column;
        int tip;
        const char* button;
        bool kept;
    };
    const Case cases[] = {
        {"txtGod", "godisnji_i", 3, "cmdObracun", true},         {"txtGod", "godisnji_i", 4, "cmdObracun", true},
        {"txtGod", "godisnji_i", 0, "cmdIzNEto", true},          {"txtGod", "godisnji_i", 0, "cmdObracun", false},
        {"txtZPraznik", "rad_na_praznik_i", 3, "cmdObracun", true},
        {"txtZPraznik", "rad_na_praznik_i", 0, "cmdObracun", false},
        {"txtZPraznik", "rad_na_praznik_i", 0, "cmdIzNEto", false},
        {"txtZMinuli", "minuli_rad", 3, "cmdIzNEto", true},      {"txtZMinuli", "minuli_rad", 3, "cmdObracun", false},
        {"txtZMinuli", "minuli_rad", 0, "cmdIzNEto", false},
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, type %2, %3").arg(QLatin1String(c.box)).arg(c.tip).arg(QLatin1String(c.button))
                         .toStdString());
        w->txtID_Radnik()->setText(QString());
        answerType(c.tip);
        w->txtID_Radnik()->setText(QStringLiteral("9"));
        QLineEdit* box = w->box(QString::fromLatin1(c.box));
        const QString before = w->sheet().text(QString::fromLatin1(c.box));
        ASSERT_NE(before, QStringLiteral("5555"));
        const bool typed = QLatin1String(c.box) == QLatin1String("txtZPraznik");
        if (!typed)
            ui.answer(Money(5555));
        ASSERT_TRUE(w->doubleClick(QString::fromLatin1(c.box)));
        if (typed)
            typeInto(box, QStringLiteral("5555"));
        ASSERT_EQ(w->sheet().text(QString::fromLatin1(c.box)), QStringLiteral("5555"));
        w->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        Recordset rs = db().openRecordset(
            QStringLiteral("SELECT %1 FROM obracuni WHERE ID_RADNIK = 9").arg(QLatin1String(c.column)));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).money(), c.kept ? Money(5555) : readMoney(before));
        rs.close();
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        w->UcitajRadnike();
    }
}

// Work on a holiday typed into its unlocked box is paid as typed, to the
// para, as every allowance: a calculation on a base adds it to the gross as it
// stands, so a third decimal is refused naming the box and nothing is posted.
TEST_F(GrossTwins, AHolidayAmountTypedIsPaidToThePara)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    w->txtID_Radnik()->setText(QString());
    answerType(3);
    w->txtID_Radnik()->setText(QStringLiteral("9"));
    ASSERT_TRUE(w->doubleClick(QStringLiteral("txtZPraznik")));
    QLineEdit* box = w->box(QStringLiteral("txtZPraznik"));
    typeInto(box, QStringLiteral("5555,001"));
    for (QPushButton* button : {w->cmdObracun, w->cmdKnkjizi}) {
        ui.clear();
        button->click();
        EXPECT_EQ(ui.texts(), QStringList{"U polju \"Rad na praznik (iznos)\" mo`e biti najvi{e 2 decimale posle "
                                          "zareza!"})
            << button->objectName().toStdString();
    }
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 0);

    typeInto(box, QStringLiteral("5555,50"));
    w->cmdObracun->click();
    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    Recordset rs = db().openRecordset(QStringLiteral("SELECT rad_na_praznik_i, BRUTO FROM obracuni WHERE ID_RADNIK = 9"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).money(), Money::fromUnits(55555000));
    EXPECT_EQ(rs.field(1).money().rounded(2), rs.field(1).money());
}

// The advances linked on screen are the shown employee's own: another
// employee chosen (a new calculation, the owner, in a batch too) starts
// without them, his stored calculation with its own links, so no posting
// links one employee's advance to another's calculation.
TEST_F(GrossTwins, AnotherEmployeeNeverTakesTheAdvancesLinkedBefore)
{
    db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, "
                                "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) VALUES (19300, 10, 14, 5.15, 0.75)"));
    db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) VALUES (1, 99, '2025-03-10')"));
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) "
                                "VALUES (11, 1, 9, 5000), (12, 1, 2, 700)"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    auto linkAdvance = [w] {
        onModal([](QDialog* d) {
            auto* dlg = qobject_cast<frmAkontacijaDodaj*>(d);
            ASSERT_TRUE(dlg);
            dlg->cmdDodaj->click();
        });
        w->cmdAkontPLus->click();
    };
    auto links = [this] {
        QStringList out;
        Recordset rs = db().openRecordset(
            QStringLiteral("SELECT o.ID_RADNIK, v.ID_OOz FROM Obracuni_Ostale_Zarade_Veza v "
                           "JOIN obracuni o ON o.id_obracun = v.ID_obracun ORDER BY o.ID_RADNIK, v.ID_OOz"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + QLatin1Char(':') + rs.field(1).text();
        return out;
    };
    // Employee 9 calculated with his advance linked, posted, shown again.
    choose(w, 9);
    linkAdvance();
    w->cmdKnkjizi->click();
    choose(w, 9);
    ASSERT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"11"});

    // Another employee's new calculation.
    choose(w, 10);
    EXPECT_TRUE(rowsOf(w->listAkontacije, 1).isEmpty());
    EXPECT_EQ(w->label(QStringLiteral("lblUkAkontacije"))->text(), QStringLiteral("0.00"));
    ui.clear();
    w->cmdKnkjizi->click();
    EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});

    // The owner, calculated in his dialog, with his own advance linked and
    // posted; shown again, his stored links come back.
    choose(w, 9);
    onModal([](QDialog* d) {
        auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
        ASSERT_TRUE(dlg);
        dlg->txtBruto->setText(QStringLiteral("100000"));
        dlg->cmdObracun->click();
        dlg->cmdIzlaz->click();
    });
    w->txtID_Radnik()->setText(QString());
    w->txtID_Radnik()->setText(QStringLiteral("2"));
    EXPECT_TRUE(rowsOf(w->listAkontacije, 1).isEmpty());
    linkAdvance();
    w->cmdKnkjizi->click();
    choose(w, 9);
    w->txtID_Radnik()->setText(QString());
    w->txtID_Radnik()->setText(QStringLiteral("2"));
    EXPECT_EQ(rowsOf(w->listAkontacije, 1), QStringList{"12"});

    // A batch started while a calculation with links is shown.
    choose(w, 9);
    w->StiklirajSve();
    ui.clear();
    w->cmdSviODjednom->click();
    EXPECT_EQ(links(), (QStringList{"2:12", "9:11"}));
}

// Amounts at the top of what the money type holds go through the window
// into their columns and come back to the last para; the labels and the
// linked advances show them in the one form of an amount, and their total is
// the sum of the amounts, never of texts read back.
TEST_F(GrossTwins, AmountsAtTheTopOfTheMoneyTypeAreStoredShownAndSummedExactly)
{
    db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) "
                                "VALUES (1, 99, '2025-03-10'), (2, 99, '2025-03-05')"));
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) "
                                "VALUES (11, 1, 9, ?), (12, 2, 9, 1234.5)"),
                 {QVariant::fromValue(Money::fromUnits(8000000000000000500LL))});
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    for (const char* amount : {"800000000000000.05", "922337203685477.58", "920000000000000"}) {
        SCOPED_TRACE(amount);
        Money typed;
        ASSERT_TRUE(readPlainMoney(QString::fromLatin1(amount), &typed));
        choose(w, 9);
        EXPECT_EQ(w->label(QStringLiteral("lblPO"))->text(), QStringLiteral("19,300.00"));
        ui.answer(typed);
        ASSERT_TRUE(w->doubleClick(QStringLiteral("lblProsek")));
        EXPECT_EQ(w->label(QStringLiteral("lblProsek"))->text(), shownAmount(plainNumber(typed)));
        w->cmdObracun->click();
        ui.clear();
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        Recordset rs = db().openRecordset(QStringLiteral("SELECT prosek_3_meseca FROM obracuni WHERE ID_RADNIK = 9"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).money(), typed);
        rs.close();
        db().execute(QStringLiteral("DELETE FROM obracuni"));
    }

    choose(w, 9);
    for (int pick : {0, 1}) {
        onModal([pick](QDialog* d) {
            auto* dlg = qobject_cast<frmAkontacijaDodaj*>(d);
            ASSERT_TRUE(dlg);
            dlg->ListAko->selectRow(pick);
            dlg->cmdDodaj->click();
        });
        w->cmdAkontPLus->click();
    }
    EXPECT_EQ(rowsOf(w->listAkontacije, 2), (QStringList{"800,000,000,000,000.05", "1,234.50"}));
    EXPECT_EQ(w->sheet().text(lblUkAkontacije), QStringLiteral("800000000001234.55"));
    EXPECT_EQ(w->label(QStringLiteral("lblUkAkontacije"))->text(), QStringLiteral("800,000,000,001,234.55"));
}

// A base net typed, then a calculation that does not calculate from it (from
// a gross monthly price, from the net on the minimum base) or that gives its
// own (from the net hourly price, from the net): the row posted is the one
// the same calculation posts without the typing, never the typed net beside
// a gross it did not make.
TEST_F(GrossTwins, ABaseNetTypedBeforeACalculationIsNeverPostedBesideAGrossItDidNotMake)
{
    struct Case {
        bool bruto;
        int tip;
        const char* button;
    };
    const Case cases[] = {
        {true, 0, "cmdNoviBruto"}, {false, 3, "cmdIzNEto"}, {false, 0, "cmdObracun"}, {false, 0, "cmdIzNEto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.bruto).arg(c.tip).arg(QLatin1String(c.button)).toStdString());
        // The gross monthly price 150,000 of a full month; or the net price 250 an hour.
        programState().gBrutoOsnovna = c.bruto;
        db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET cena_Rada = ?"), {c.bruto ? 150000 : 250});
        frmObracunJed* w = open();
        ASSERT_TRUE(w);
        auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        QStringList rows;
        // Employee 9 has the net typed before the calculation, his twin 10 not.
        for (int twin : {9, 10}) {
            w->txtID_Radnik()->setText(QString());
            answerType(c.tip);
            w->txtID_Radnik()->setText(QString::number(twin));
            if (twin == 9)
                typeInto(w->box(QStringLiteral("txtONeto")), QStringLiteral("12.757,70"));
            ui.clear();
            button->click();
            EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            if (c.bruto)
                EXPECT_EQ(w->box(QStringLiteral("txtONeto"))->text(), QString());
            w->cmdKnkjizi->click();
            EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
            rows << storedRow(db(), "obracuni", twin).join(QLatin1Char('|'));
        }
        EXPECT_FALSE(rows[0].isEmpty());
        EXPECT_EQ(rows[0], rows[1]);
        if (c.bruto)
            EXPECT_EQ(value(QStringLiteral("SELECT ifnull(osnovna_neto, 0) || '|' || osnovna_bruto FROM obracuni "
                                           "WHERE id_radnik = 9")).toString(),
                      QStringLiteral("0.0|150000.0"));
        db().execute(QStringLiteral("DELETE FROM obracuni"));
        // The next mode is read by a window made anew.
        WindowRegistry::closeChild(w);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    programState().gBrutoOsnovna = false;
}

// The owner chosen while his parameters are missing, then entered in their
// window while the calculation window stays open: the calculate buttons are
// not left disabled, and the next calculation opens his dialog with them.
TEST_F(GrossTwins, TheOwnersParametersEnteredWhileTheWindowIsOpenCountAtItsNextCalculation)
{
    frmObracunJed* w = openOwnersOctober();
    ASSERT_TRUE(w);
    // His rates, typed into the window that edits them.
    const auto enterParameters = [this] {
        frmPodesavanja editor;
        ASSERT_TRUE(editor.INTELI(QStringLiteral("parametri_vlasnik")));
        const std::pair<const char*, const char*> typed[] = {{"iznos_poreskog_oslobojenja", "19300"},
                                                             {"porez_zarade", "10"},
                                                             {"Doprinosi_PIO", "14"},
                                                             {"Doprinosi_zo", "5.15"},
                                                             {"doprinosi_nezaposlenost", "0.75"}};
        for (const auto& [column, text] : typed) {
            const auto it = std::find_if(editor.Labela.begin(), editor.Labela.end(),
                                         [column](QLabel* l) { return l->text() == QLatin1String(column); });
            ASSERT_NE(it, editor.Labela.end()) << column;
            editor.text[std::size_t(it - editor.Labela.begin())]->setText(QString::fromLatin1(text));
        }
        editor.cmdSnimi->click();
        ASSERT_EQ(value(QStringLiteral("SELECT porez_zarade FROM parametri_vlasnik")).toDouble(), 10);
    };
    for (QPushButton* button : {w->cmdObracun, w->cmdIzNEto}) {
        SCOPED_TRACE(button->objectName().toStdString());
        db().execute(QStringLiteral("DELETE FROM parametri_vlasnik"));
        ui.clear();
        chooseOwner(w, false);
        EXPECT_EQ(ui.texts(), QStringList{"Nisu uneti parametri za vlasnika!"});
        EXPECT_TRUE(w->cmdObracun->isEnabled());
        EXPECT_TRUE(w->cmdIzNEto->isEnabled());
        enterParameters();

        onModal([](QDialog* d) {
            auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->lblPOrez->text(), "10");
            EXPECT_EQ(dlg->txtBruto->text(), "68,573.00");
            dlg->cmdIzlaz->click();
        });
        ui.clear();
        button->click();
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        // His calculation stands: he is calculated in his dialog alone again.
        EXPECT_FALSE(w->cmdObracun->isEnabled());
        EXPECT_FALSE(w->cmdIzNEto->isEnabled());
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        EXPECT_EQ(value(QStringLiteral("SELECT BRUTO || '|' || NETO || '|' || porez_na_zaradu FROM obracuni "
                                       "WHERE id_radnik = 2")).toString(),
                  QStringLiteral("68573.0|50000.0|4927.0"));
        db().execute(QStringLiteral("DELETE FROM obracuni"));
    }
}

// After a posting empties the window (as a deletion from the popup does),
// the calculate buttons and the double clicks on the bases calculate nothing
// for nobody (no minimum-net question, no result shown), and posting says to
// choose an employee as a warning, not as an error.
TEST_F(GrossWindow, WithoutAnEmployeeNothingIsCalculatedAndPostingSaysToChooseOne)
{
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET minimalna_osnovna = 45950"));
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    answerType(0);
    w->txtID_Radnik()->setText(QStringLiteral("1"));
    ui.clear();
    w->cmdKnkjizi->click();
    ASSERT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
    ASSERT_EQ(w->txtID_Radnik()->text(), QString());

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"cmdObracun", [w] { w->cmdObracun->click(); }},
        {"cmdIzNEto", [w] { w->cmdIzNEto->click(); }},
        {"cmdNetoMetod", [w] { w->cmdNetoMetod->click(); }},
        {"txtONeto", [w] { w->doubleClick(QStringLiteral("txtONeto")); }},
        {"txtOBruto", [w] { w->doubleClick(QStringLiteral("txtOBruto")); }},
        {"cmdKnkjizi", [w] { w->cmdKnkjizi->click(); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        ui.clear();
        step();
        EXPECT_EQ(ui.texts(), QStringList{"Niste izabrali radnika!"});
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(w->box(QStringLiteral("txtBruto"))->text(), QStringLiteral("0.00"));
        EXPECT_EQ(w->box(QStringLiteral("txtNeto"))->text(), QStringLiteral("0.00"));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obracuni")).toInt(), 1);
}

// A month's parameter entered while the window is open is taken by its next
// calculation without choosing the employee again: the row posted is the one
// his twin, chosen afterwards, posts. A rate set by hand for the calculation
// shown stays as set.
TEST_F(GrossWindow, MonthParametersEnteredWhileOpenCountAtTheNextCalculation)
{
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    QStringList rows;
    for (int twin : {9, 10}) {
        answerType(0);
        w->txtID_Radnik()->setText(QString::number(twin));
        if (twin == 9)
            db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET Doprinosi_PIO = 15, Doprinosi_PIO_F = 11 "
                                        "WHERE mesec = 3"));
        ui.clear();
        w->cmdObracun->click();
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->label(QStringLiteral("lblPIO"))->text(), QStringLiteral("15"));
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        rows << storedRow(db(), "obracuni", twin).join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT round(Doprinosi_PIO * 100 / BRUTO, 2) || '|' || "
                                   "round(Doprinosi_PIO_F * 100 / BRUTO, 2) FROM obracuni WHERE id_radnik = 9"))
                  .toString(),
              QStringLiteral("15.0|11.0"));

    // Changed parameters, with a rate set by hand: that rate stays, the others follow the month.
    db().execute(QStringLiteral("DELETE FROM obracuni"));
    w->txtID_Radnik()->setText(QString());
    answerType(2);
    w->txtID_Radnik()->setText(QStringLiteral("10"));
    ui.answer(Money(12));
    ASSERT_TRUE(w->doubleClick(QStringLiteral("lblPIO")));
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET Doprinosi_PIO = 16, Doprinosi_zo = 6 "
                                "WHERE mesec = 3"));
    w->cmdObracun->click();
    EXPECT_EQ(w->label(QStringLiteral("lblPIO"))->text(), QStringLiteral("12"));
    EXPECT_EQ(w->label(QStringLiteral("lblZO"))->text(), QStringLiteral("6"));
}

// A part-time employee's share of the month's tax-free amount follows the
// amount entered while the window is open: the row posted is his twin's,
// chosen after the change, and so is a stored one shown and calculated again.
// A tax-free amount set by hand for the calculation shown stays as set.
TEST_F(GrossWindow, ThePartTimeShareOfTheTaxFreeAmountFollowsTheMonthAtTheNextCalculation)
{
    // October 2025: 184 hours.
    db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, cena_Rada, "
                                "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f) "
                                "VALUES (10, 2025, 14, 5.15, 0.75, 10, 28423, 250, 10, 5.15, 0)"));
    const auto setTaxFree = [this](int amount) {
        db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET iznos_poreskog_oslobojenja = ? WHERE mesec = 10"),
                     {amount});
    };
    frmObracunJed* w = open();
    ASSERT_TRUE(w);
    w->setLblMesec(QStringLiteral("10"));
    w->setLblGodina(QStringLiteral("2025"));
    const GrossSheet& s = w->sheet();
    const auto choosePartTime = [w](int id) {
        w->txtID_Radnik()->setText(QString());
        answerType(1);
        w->txtID_Radnik()->setText(QString::number(id));
        typeInto(w->box(QStringLiteral("txtpreRedovan")), QStringLiteral("92"));
    };
    QStringList rows;
    for (int twin : {9, 10}) {
        choosePartTime(twin);
        // 28,423 x 92 / 184
        if (twin == 9)
            EXPECT_EQ(s.text(lblPO), QStringLiteral("14212"));
        if (twin == 9)
            setTaxFree(30000);
        ui.clear();
        w->cmdObracun->click();
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.text(lblPO), QStringLiteral("15000"));
        w->cmdKnkjizi->click();
        EXPECT_EQ(ui.texts(), QStringList{"Knjizenje je zavrseno!"});
        rows << storedRow(db(), "obracuni", twin).join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(value(QStringLiteral("SELECT Oslobodjenje FROM obracuni WHERE id_radnik = 9")).toDouble(), 15000);

    // His stored calculation shown, the amount changed again: calculated, it takes 32,000 x 92 / 184.
    w->txtID_Radnik()->setText(QStringLiteral("9"));
    ASSERT_EQ(s.text(lblPO), QStringLiteral("15000"));
    setTaxFree(32000);
    ui.clear();
    w->cmdObracun->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.text(lblPO), QStringLiteral("16000"));

    // Hours typed with a slip mended by a Backspace share the amount as hours typed at once.
    db().execute(QStringLiteral("DELETE FROM obracuni"));
    setTaxFree(28423);
    w->txtID_Radnik()->setText(QString());
    answerType(1);
    w->txtID_Radnik()->setText(QStringLiteral("9"));
    KeysTyped{"txtpreRedovan", "92x\b", "92"}.into(w->box(QStringLiteral("txtpreRedovan")), true);
    ASSERT_EQ(s.text(lblPO), QStringLiteral("14212"));
    setTaxFree(30000);
    w->cmdObracun->click();
    EXPECT_EQ(s.text(lblPO), QStringLiteral("15000"));

    // Rates changed by hand (type 2): the tax-free amount set stays through the change.
    db().execute(QStringLiteral("DELETE FROM obracuni"));
    w->txtID_Radnik()->setText(QString());
    answerType(2);
    w->txtID_Radnik()->setText(QStringLiteral("10"));
    ui.answer(Money(12345));
    ASSERT_TRUE(w->doubleClick(QStringLiteral("lblPO")));
    setTaxFree(33000);
    w->cmdObracun->click();
    EXPECT_EQ(s.text(lblPO), QStringLiteral("12345"));
    w->cmdKnkjizi->click();
    EXPECT_EQ(value(QStringLiteral("SELECT Oslobodjenje FROM obracuni WHERE id_radnik = 10")).toDouble(), 12345);
}

}  // namespace
