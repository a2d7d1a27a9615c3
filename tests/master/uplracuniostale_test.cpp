/*
 * Drives the window that keeps payment accounts for each kind of payout through its real widgets,
 * and checks both the boxes and the table uplatni_racuni_ostale behind them. A kind comes from
 * cmbIsp, picked or typed; the window then shows that kind's row, and cmdSnimi writes the boxes
 * back under the same kind. Tests seed rows with snimi or plain SQL, read them back with ucitaj,
 * and compare whole Racuni values built by sample and shown. Messages are checked through ui,
 * which a test clears when it must tell a new message from earlier ones.
 */
#include "app/windowregistry.h"
#include "master/frmUplRacuniOstale.h"
#include "master/otherwindows.h"
#include "db/uplracuniostale.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

using namespace UplatniRacuniOstale;

namespace {

// Every box of the window in one list: the payer account, then the five
// boxes of each set.
QList<QLineEdit*> allBoxes(const frmUplRacuniOstale& w)
{
    // The list comes to 1 + 7 * 5 = 36 boxes; a set added to the window needs the bound 7 raised
    // here and in the other loops.
    QList<QLineEdit*> boxes{w.txtIsplatni};
    for (size_t i = 0; i < 7; ++i)
        boxes << w.txtRAcun[i] << w.txtPoziv[i] << w.txtPozivZad[i] << w.txtSifra[i] << w.txtModel[i];
    return boxes;
}

// A row whose every field tells its kind and its field apart.
Racuni sample(int kind)
{
    // The kind and the set index are both part of each text, so a value loaded from the wrong kind
    // or into the wrong set breaks the comparison: sample(13) has racun[2] = "840-132-R" and
    // model[6] = "M136".
    Racuni r;
    r.isplatni = QStringLiteral("160-%1-11").arg(kind);
    for (size_t i = 0; i < 7; ++i) {
        r.racun[i] = QStringLiteral("840-%1%2-R").arg(kind).arg(i);
        r.poziv[i] = QStringLiteral("P%1-%2").arg(kind).arg(i);
        r.pozivZad[i] = QStringLiteral("Z%1-%2").arg(kind).arg(i);
        r.sifra[i] = QStringLiteral("2%1%2").arg(kind).arg(i);
        r.model[i] = QStringLiteral("M%1%2").arg(kind).arg(i);
    }
    return r;
}

// Reads the boxes exactly as they stand, without trimming. QString counts null and empty as equal,
// so a window with blank boxes matches Racuni{}.
Racuni shown(const frmUplRacuniOstale& w)
{
    Racuni r;
    r.isplatni = w.txtIsplatni->text();
    for (size_t i = 0; i < 7; ++i) {
        r.racun[i] = w.txtRAcun[i]->text();
        r.poziv[i] = w.txtPoziv[i]->text();
        r.pozivZad[i] = w.txtPozivZad[i]->text();
        r.sifra[i] = w.txtSifra[i]->text();
        r.model[i] = w.txtModel[i]->text();
    }
    return r;
}

class UplRacuniOstale : public PayrollDatabaseTest {
protected:
    // Counts rows of every kind, which is how a test tells an update from a second insert.
    int rows() { return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM uplatni_racuni_ostale")).toInt(); }
    // Sends one key at a time, so the window passes through each prefix: "99" is kind 9 first and
    // then 99. Clearing first drops the earlier kind together with its values.
    void typeKind(frmUplRacuniOstale& w, const QString& text)
    {
        w.cmbIsp->lineEdit()->clear();
        QTest::keyClicks(w.cmbIsp->lineEdit(), text);
    }
};

}  // namespace

TEST_F(UplRacuniOstale, OpensWithTheKindListAndNothingChosen)
{
    // With a stored row for kind 1, empty boxes prove that opening loads no kind, not merely that
    // the table is empty.
    snimi(db(), 1, sample(1));
    frmUplRacuniOstale w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Uplatni racuni - ostale zarade"));
    ASSERT_EQ(w.cmbIsp->count(), 13);
    // The entry index is one less than the kind: index 1 holds kind 2 and index 12 holds kind 13.
    EXPECT_EQ(w.cmbIsp->itemText(1), QStringLiteral("2 - Godišnje nagrade"));
    EXPECT_EQ(w.cmbIsp->itemText(12), QStringLiteral("13 - Dnevnice"));
    EXPECT_TRUE(w.cmbIsp->currentText().isEmpty());
    for (QLineEdit* box : allBoxes(w))
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(w.fraUR[6]->title(), QStringLiteral("Nezaposlenost na teret isplatioca"));
}

TEST_F(UplRacuniOstale, EveryPickAndKeystrokeShowsTheKindsRow)
{
    snimi(db(), 1, sample(1));
    snimi(db(), 13, sample(13));
    frmUplRacuniOstale w;

    w.cmbIsp->setCurrentIndex(12);
    // Qt emits activated only for a choice made by the user, so after setCurrentIndex the test has
    // to emit it itself.
    emit w.cmbIsp->activated(12);
    EXPECT_EQ(shown(w), sample(13));

    w.cmbIsp->lineEdit()->clear();
    for (QLineEdit* box : allBoxes(w))
        EXPECT_TRUE(box->text().isEmpty());  // no kind: everything emptied
    QTest::keyClicks(w.cmbIsp->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(shown(w), sample(1));
    // The next keystroke turns "1" into "13" and loads that row over the unsaved text.
    w.txtRAcun[3]->setText(QStringLiteral("typed, not saved"));
    QTest::keyClicks(w.cmbIsp->lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(shown(w), sample(13));

    typeKind(w, QStringLiteral("7"));  // a kind without a row
    EXPECT_EQ(shown(w), Racuni{});
    // The leading number, rounded halves to even.
    snimi(db(), 2, sample(2));
    // Blanks within the number are skipped, so " 1 3" gives 13. In this table 0 stands for no
    // kind: 0.5 rounds to 0, "x1" has no leading number, and both must leave the boxes empty.
    const std::pair<const char*, int> typed[] = {{"2.5 - halves to even", 2}, {"1.5", 2}, {"1.4", 1},
                                                 {" 1 3", 13}, {"0.5", 0}, {"x1", 0}};
    for (const auto& [text, kind] : typed) {
        typeKind(w, QString::fromLatin1(text));
        EXPECT_TRUE(shown(w) == (kind ? sample(kind) : Racuni{})) << text;
    }
}

TEST_F(UplRacuniOstale, SavingAddsTheKindOnceThenUpdatesIt)
{
    frmUplRacuniOstale w;
    typeKind(w, QStringLiteral("99"));  // advances: not in the list, still a kind
    EXPECT_EQ(shown(w), Racuni{});
    const Racuni r = sample(99);
    w.txtIsplatni->setText(r.isplatni);
    for (size_t i = 0; i < 7; ++i) {
        w.txtRAcun[i]->setText(r.racun[i]);
        w.txtPoziv[i]->setText(r.poziv[i]);
        w.txtPozivZad[i]->setText(r.pozivZad[i]);
        w.txtSifra[i]->setText(r.sifra[i]);
        w.txtModel[i]->setText(r.model[i]);
    }
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Podaci su uspesno snimljeni!")});
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ucitaj(db(), 99), r);
    EXPECT_EQ(shown(w), r);  // the window keeps its values

    // The kind is not chosen again before this second save, so the window must still hold 99 and
    // update its row. The blanks around the new account have to reach the table untrimmed.
    w.txtModel[6]->clear();
    w.txtIsplatni->setText(QStringLiteral("  205-9-77  "));
    w.cmdSnimi->click();
    EXPECT_EQ(rows(), 1);
    Racuni changed = r;
    changed.model[6] = QString();
    changed.isplatni = QStringLiteral("  205-9-77  ");
    EXPECT_EQ(ucitaj(db(), 99), changed);
    // An emptied box is an empty text, never no value.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT model_nezf FROM uplatni_racuni_ostale WHERE id_ostale = 99")),
              QVariant(QStringLiteral("")));
    // Asking in SQL tells NULL from an empty text in the table itself, whatever QVariant makes of
    // the two.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM uplatni_racuni_ostale WHERE model_nezf IS NULL")).toInt(), 0);
}

TEST_F(UplRacuniOstale, NoKindChosenWarnsAndWritesNothing)
{
    frmUplRacuniOstale w;
    // The last entry is beyond a 32-bit int, yet its first prefixes 9 and 99 are usable kinds; the
    // window must drop the kind again once the number grows too large.
    for (const char* kind : {"", "0", "0 - nista", "abc", "-3", "99999999999"}) {
        ui.clear();
        // The kind is typed before the account, because a change of kind empties the boxes.
        typeKind(w, QString::fromLatin1(kind));
        w.txtIsplatni->setText(QStringLiteral("160-1-11"));
        w.cmdSnimi->click();
        ASSERT_EQ(ui.shown().size(), 1u) << kind;
        EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Izaberite vrstu isplate!"));
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(rows(), 0) << kind;
    }
}

TEST_F(UplRacuniOstale, AKindTypedByHandIsItsNumberAlone)
{
    frmUplRacuniOstale w;
    // For showing a row a leading number is enough, but saving is stricter with typed text: "12a"
    // is refused, while the blanks around " 99 " do no harm.
    typeKind(w, QStringLiteral("12a"));
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Izaberite vrstu isplate\" nije ispravan broj: 12a")});
    EXPECT_EQ(rows(), 0);

    ui.clear();
    typeKind(w, QStringLiteral(" 99 "));
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Podaci su uspesno snimljeni!")});
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT id_ostale FROM uplatni_racuni_ostale")).toInt(), 99);
}

TEST_F(UplRacuniOstale, LoadingAndSavingUneditedKeepsEveryCharacter)
{
    // Stored values with blanks, YU-ASCII signs and no value at all.
    db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, isplatni_racun, racun_pio, "
                                "poziv_na_broj_porez, sifra_nezf) VALUES (4, ?, ?, NULL, ?)"),
                 {QStringLiteral(" 160-0000000012345-67 "), QStringLiteral("840-^{`-x"), QStringLiteral("254 ")});
    frmUplRacuniOstale w;
    // Index 3 is the entry of kind 4, the row inserted above.
    w.cmbIsp->setCurrentIndex(3);
    emit w.cmbIsp->activated(3);
    EXPECT_EQ(w.txtIsplatni->text(), QStringLiteral(" 160-0000000012345-67 "));
    // Set 1 is the one stored in the racun_pio column. Its signs appear as stored, not turned into
    // letters, so saving cannot alter them.
    EXPECT_EQ(w.txtRAcun[1]->text(), QStringLiteral("840-^{`-x"));
    w.cmdSnimi->click();
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM uplatni_racuni_ostale WHERE id_ostale = 4"));
    EXPECT_EQ(rs["isplatni_racun"].value(), QVariant(QStringLiteral(" 160-0000000012345-67 ")));
    EXPECT_EQ(rs["racun_pio"].value(), QVariant(QStringLiteral("840-^{`-x")));
    EXPECT_EQ(rs["sifra_nezf"].value(), QVariant(QStringLiteral("254 ")));
    // The NULL is the one value that changes on an unedited save: it comes back as an empty text.
    EXPECT_EQ(rs["poziv_na_broj_porez"].value(), QVariant(QStringLiteral("")));
    EXPECT_EQ(rows(), 1);
}

TEST_F(UplRacuniOstale, FocusedBoxIsSelectedAndColoured)
{
    frmUplRacuniOstale w;
    w.show();
    w.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtPozivZad[5]->setText(QStringLiteral("97123"));
    w.txtPozivZad[5]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.txtPozivZad[5]->selectedText(), QStringLiteral("97123"));
    EXPECT_EQ(w.txtPozivZad[5]->palette().color(QPalette::Base), frmUplRacuniOstale::focusColor());
    // Moving the focus on must also undo the colour of the box left behind.
    w.txtIsplatni->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.txtPozivZad[5]->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.txtIsplatni->palette().color(QPalette::Base), frmUplRacuniOstale::focusColor());
}

TEST_F(UplRacuniOstale, MenuItemsOpenTheChildWindowsOnce)
{
    // The registry is shared by the whole program, so windows left from another test would upset
    // the count below.
    WindowRegistry::clear();
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
    registerMasterWindowsOther();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // Each item runs twice. The second run must find the window already open, which leaves 2 child
    // windows instead of 4.
    for (const char* item : {"mnuUPLOSt", "mnuGKNAlog"}) {
        ASSERT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item))) << item;
        ASSERT_TRUE(WindowRegistry::runAction(QString::fromLatin1(item))) << item;
    }
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmUplRacuniOstale")), nullptr);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmGKNalogpodesavanje")), nullptr);
    WindowRegistry::clear();
    // The area is destroyed with main at the end of this scope, so the registry must let go of the
    // pointer first.
    WindowRegistry::setMdiArea(nullptr);
}

TEST_F(UplRacuniOstale, AFailedReadLeavesNothingOfTheEarlierKindToSave)
{
    snimi(db(), 1, sample(1));
    frmUplRacuniOstale w;
    typeKind(w, QStringLiteral("1"));
    ASSERT_EQ(shown(w), sample(1));

    // Renaming the table makes the next read fail while its rows stay intact for the checks
    // further down.
    db().execute(QStringLiteral("ALTER TABLE uplatni_racuni_ostale RENAME TO skriveno"));
    ui.clear();
    // The text goes from "1" to "2" in a single change, so the read fails while the values of kind
    // 1 are still in the boxes.
    w.cmbIsp->setEditText(QStringLiteral("2"));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].startsWith(
        QStringLiteral("Greska kod citanja uplatnih racuna za izabranu vrstu isplate!\n\n")));
    EXPECT_EQ(shown(w), Racuni{});

    // Even once the table is back, "Snimi" has nothing of kind 1 to store as kind 2.
    db().execute(QStringLiteral("ALTER TABLE skriveno RENAME TO uplatni_racuni_ostale"));
    // With an account filled in, the refusal can only be due to the failed read and not to an
    // empty form.
    w.txtIsplatni->setText(QStringLiteral("160-1-11"));
    ui.clear();
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Racuni za izabranu vrstu isplate nisu ucitani!")});
    EXPECT_FALSE(ucitaj(db(), 2).has_value());
    EXPECT_EQ(ucitaj(db(), 1), sample(1));

    // Reading the kind again makes it savable.
    typeKind(w, QStringLiteral("2"));
    // typeKind cleared the box and typed "2" anew, which caused a successful read and lifted the
    // block on saving.
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts().back(), QStringLiteral("Podaci su uspesno snimljeni!"));
}
