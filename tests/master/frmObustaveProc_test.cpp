/*
 * Drives the window of permanent deductions through its keys, buttons and rows, then checks its
 * texts, its messages and what it leaves in obustaveproc (the kinds) and obustave_radnici (the
 * employees who have them). Starting rows go in by SQL before the window is built, because its
 * kind list is filled on construction. F5 starts a new kind; F6 loads the selected one with the
 * employee panel. lblID holds the loaded kind's number, and with 0 there the panel does nothing.
 * The scripted service ui records messages and takes queued answers, so an answer is queued before
 * the action that asks.
 */
#include "master/frmObustaveProc.h"
#include "app/dialogservice.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

// The helpers write and read the tables by SQL, past the window, so a check does not depend on the
// code it tests.
class ObustaveProcTest : public PayrollDatabaseTest {
protected:
    // Adds a kind and returns its number. In tip, 0 is a percentage, 1 a fixed amount and 2 a
    // variable one; type 3 and kinds marked obrisana stay out of the window's list. The town is
    // stored as Ni{ and must appear as Niš.
    qint64 kind(const QString& name, int tip, double amount = 10, bool obrisana = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, procenat, Tip, tekuci_Racun, obrisana, grad, "
                                    "konto, poziv) VALUES (?, ?, ?, '160-1-11', ?, 'Ni{', '4630', '97-12')"),
                     {name, amount, tip, obrisana ? 1 : 0});
        return db().queryValue(QStringLiteral("SELECT MAX(id_obustava_proc) FROM obustaveproc")).toLongLong();
    }
    // With id 0 the database assigns the number, and the highest one in the table is then the new
    // employee's. A test that passes its own id goes by that id and leaves the result alone, since
    // numbers may be added out of order. left marks somebody who no longer works there.
    qint64 employee(const QString& prezime, bool left = false, qint64 id = 0)
    {
        if (id)
            db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, nije_u_ro) VALUES (?, ?, 'Ana', ?)"),
                         {id, prezime, left ? 1 : 0});
        else
            db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, nije_u_ro) VALUES (?, 'Ana', ?)"),
                         {prezime, left ? 1 : 0});
        return db().queryValue(QStringLiteral("SELECT MAX(id_radnik) FROM radnici")).toLongLong();
    }
    // The default period is the one the window itself writes. A test that has to notice a rewrite
    // passes another start date. A null opis is stored as NULL, not as empty text.
    void row(qint64 idKind, qint64 idEmployee, const QString& opis = QString(),
             const QString& pocetak = QStringLiteral("2000-01-01"))
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Opis) "
                                    "VALUES (?, ?, ?, '2099-12-31', ?)"),
                     {idKind, idEmployee, pocetak, opis.isNull() ? QVariant() : QVariant(opis)});
    }
    // Returns the count and not just a yes or no, so a second row for the same pair of kind and
    // employee would show up as 2.
    int rows(qint64 idKind, qint64 idEmployee)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici WHERE id_obustava = ? AND "
                                              "ID_RADNIK = ?"),
                               {idKind, idEmployee}).toInt();
    }
    QString opis(qint64 idKind, qint64 idEmployee)
    {
        return db().queryValue(QStringLiteral("SELECT Opis FROM obustave_radnici WHERE id_obustava = ? AND "
                                              "ID_RADNIK = ?"),
                               {idKind, idEmployee}).toString();
    }
    // A table name cannot be bound to a question mark, so it is put into the SQL text; pass a
    // fixed name.
    int count(const char* table)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // The empty case is handled first because back() on an empty container is undefined.
    QString lastMessage() const { return ui.shown().empty() ? QString() : ui.shown().back().text; }

    // F6 on the kind with this number.
    void edit(frmObustaveProc& w, qint64 id)
    {
        // The kind must be in the list. If its number is not found, the selection stays as it was
        // and F6 acts on that row instead.
        for (int i = 0; i < w.listO->topLevelItemCount(); ++i)
            if (w.listO->topLevelItem(i)->text(0).toLongLong() == id)
                w.listO->setCurrentItem(w.listO->topLevelItem(i));
        QTest::keyClick(w.listO, Qt::Key_F6);
    }
    // Finds the row by the number in column 1, or gives nullptr when a filter has taken the
    // employee out. Look the row up again after an action that may fill the list anew.
    QTreeWidgetItem* employeeRow(frmObustaveProc& w, qint64 id)
    {
        for (int i = 0; i < w.listR->topLevelItemCount(); ++i)
            if (w.listR->topLevelItem(i)->text(1).toLongLong() == id)
                return w.listR->topLevelItem(i);
        return nullptr;
    }
    // Gives the numbers from top to bottom as displayed, so it checks both which employees are
    // listed and their order.
    QStringList shownIds(frmObustaveProc& w)
    {
        QStringList ids;
        for (int i = 0; i < w.listR->topLevelItemCount(); ++i)
            ids << w.listR->topLevelItem(i)->text(1);
        return ids;
    }
};

TEST_F(ObustaveProcTest, KindListByTypeThenNumberWithoutPartiesAndHidden)
{
    const qint64 c = kind(QStringLiteral("Promenljiva"), 2, 0);
    const qint64 a = kind(QStringLiteral("Sindikat ^a~ak"), 0, 2.5);
    kind(QStringLiteral("Banka"), 3);
    const qint64 b = kind(QStringLiteral("Solidarni fond"), 1, 1200);
    kind(QStringLiteral("Skrivena"), 0, 1, true);
    const qint64 d = kind(QStringLiteral("Kasa"), 0, 3);

    frmObustaveProc w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stalne obustave"));
    // Six kinds were added; Banka, of type 3, and the hidden Skrivena are left out.
    ASSERT_EQ(w.listO->topLevelItemCount(), 4);
    // Promenljiva was added first but comes last, being type 2. The two percentages share type 0,
    // so the one with the lower number, a, goes before d.
    const qint64 expected[] = {a, d, b, c};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.listO->topLevelItem(i)->text(0).toLongLong(), expected[i]) << i;
    QTreeWidgetItem* first = w.listO->topLevelItem(0);
    EXPECT_EQ(first->text(1), QStringLiteral("Sindikat Čačak"));
    // A percentage is shown without padding, 2.5, while an amount gets two decimals and a
    // thousands comma, 1,200.00.
    EXPECT_EQ(first->text(2), QStringLiteral("2.5"));
    EXPECT_EQ(first->text(3), QStringLiteral("%"));
    EXPECT_EQ(first->text(4), QStringLiteral("160-1-11"));
    EXPECT_EQ(w.listO->topLevelItem(2)->text(2), QStringLiteral("1,200.00"));
    EXPECT_EQ(w.listO->topLevelItem(2)->text(3), QStringLiteral("RSD"));
    EXPECT_EQ(w.listO->topLevelItem(3)->text(3), QStringLiteral("RSD"));
    EXPECT_TRUE(w.fraO->isHidden());
    EXPECT_FALSE(w.siroko());
}

TEST_F(ObustaveProcTest, TypeRuleSetsCaptionSignAndVariableAmount)
{
    frmObustaveProc w;
    QTest::keyClick(w.listO, Qt::Key_F5);
    EXPECT_FALSE(w.fraO->isHidden());
    // A new kind starts with no type picked, and the caption is then the one for an amount.
    EXPECT_EQ(w.cmbTip->currentIndex(), -1);
    EXPECT_FALSE(w.cmbTip->isEditable());
    EXPECT_EQ(w.lblNaziv->text(), QStringLiteral("Iznos"));
    EXPECT_TRUE(w.lblProc->isHidden());

    w.txtProcenat->setText(QStringLiteral("15"));
    w.cmbTip->setCurrentIndex(0);
    EXPECT_EQ(w.lblNaziv->text(), QStringLiteral("Procenat"));
    EXPECT_FALSE(w.lblProc->isHidden());
    w.cmbTip->setCurrentIndex(1);
    EXPECT_EQ(w.lblNaziv->text(), QStringLiteral("Iznos"));
    EXPECT_TRUE(w.lblProc->isHidden());
    // Going from percentage to amount changes the caption and the sign but keeps what was typed.
    EXPECT_EQ(w.txtProcenat->text(), QStringLiteral("15"));
    w.cmbTip->setCurrentIndex(2);
    // The variable type has no amount of its own, so picking it replaces the typed 15 with zero.
    EXPECT_EQ(w.txtProcenat->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w.lblProc->isHidden());
}

TEST_F(ObustaveProcTest, SaveRefusals)
{
    // Each case leaves out one value and fills in the others, so the message can be traced to that
    // box. Text made of spaces counts as missing.
    struct Case {
        const char* naziv;
        const char* racun;
        const char* iznos;
        int tip;
        const char* poruka;
    } cases[] = {
        {"  ", "160-1", "5", 0, "Niste uneli naziv!"},
        {"Sindikat", "  ", "5", 0, "Niste uneli tekuci racun!"},
        {"Sindikat", "160-1", "0", 0, "Niste uneli procenat ili iznos!"},
    };
    frmObustaveProc w;
    for (const Case& c : cases) {
        // Cleared in each round so that the count of one message below belongs to this case alone.
        ui.clear();
        QTest::keyClick(w.listO, Qt::Key_F5);
        w.cmbTip->setCurrentIndex(c.tip);
        w.txtNAZIV->setText(QString::fromLatin1(c.naziv));
        w.txtTekuci->setText(QString::fromLatin1(c.racun));
        w.txtProcenat->setText(QString::fromLatin1(c.iznos));
        // Return in a text box saves just as the button does.
        QTest::keyClick(w.txtNAZIV, Qt::Key_Return);
        ASSERT_EQ(ui.shown().size(), 1u) << c.iznos;
        EXPECT_EQ(lastMessage(), QString::fromLatin1(c.poruka)) << c.naziv << c.racun << c.iznos;
        EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
        EXPECT_EQ(ui.shown().back().title, QStringLiteral("Dralen"));
        // A refusal leaves the boxes open, so the user can correct the entry.
        EXPECT_FALSE(w.fraO->isHidden());
    }
    EXPECT_EQ(count("obustaveproc"), 0);
}

TEST_F(ObustaveProcTest, PercentageOrAmountIsOneNumberInItsRangeOrRefusedNamingTheBox)
{
    // A point or a comma may mark the decimals: 2,5 is stored as 2.5 and 12757,70 as 12757.7. With
    // both present, as in 1,000.50, the comma separates thousands and the result is 1000.5. As a
    // percentage 100,5 is read as 100.5 and refused for exceeding 100. The message names the box
    // by its current caption, which depends on the type.
    struct Case {
        const char* typed;
        int tip;  // 0 percentage, 1 fixed, 2 variable amount
        const char* poruka;  // empty: taken
    } cases[] = {
        {"1x00", 0, "U polju \"Procenat\" nije ispravan broj: 1x00"},
        {"-5", 0, "U polju \"Procenat\" broj ne sme biti negativan!"},
        {"100,5", 0, "U polju \"Procenat\" mora biti broj od 0 do 100!"},
        {"12a", 1, "U polju \"Iznos\" nije ispravan broj: 12a"},
        {"1.2.3", 1, "U polju \"Iznos\" nije ispravan broj: 1.2.3"},
        {"1e3", 1, "U polju \"Iznos\" nije ispravan broj: 1e3"},
        {"12,5,0", 1, "U polju \"Iznos\" nije ispravan broj: 12,5,0"},
        {"1,000.50", 1, ""},
        {"1.500", 0, ""},  // a percentage of at most 100 is 1.5
        {"12 500", 1, "U polju \"Iznos\" nije ispravan broj: 12 500"},
        {"-100", 1, "U polju \"Iznos\" broj ne sme biti negativan!"},
        {"0,001", 1, "U polju \"Iznos\" mo`e biti najvi{e 2 decimale posle zareza!"},
        {"99999999999999999999", 1, "U polju \"Iznos\" je iznos van opsega koji program mo`e da ra~una!"},
        {"-1", 2, "U polju \"Iznos\" broj ne sme biti negativan!"},
        {"2,5", 0, ""},
        {" 1500 ", 1, ""},
        {"12757,70", 1, ""},
    };
    frmObustaveProc w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        QTest::keyClick(w.listO, Qt::Key_F5);
        w.cmbTip->setCurrentIndex(c.tip);
        // The typed text also serves as the kind's name, so the row this case saved, if there is
        // one, can be found afterwards.
        w.txtNAZIV->setText(QString::fromLatin1(c.typed));
        w.txtTekuci->setText(QStringLiteral("160-1"));
        w.txtProcenat->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(w.txtNAZIV, Qt::Key_Return);
        // Names are trimmed on saving, so the case with spaces around 1500 is stored under 1500
        // and must be looked up that way.
        const int saved = db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustaveproc WHERE obustava = ?"),
                                          {QString::fromLatin1(c.typed).trimmed()}).toInt();
        if (!*c.poruka) {
            EXPECT_TRUE(ui.shown().empty());
            EXPECT_EQ(saved, 1);
            continue;
        }
        // Comparing the whole list of texts also proves that no second message followed the
        // refusal.
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(c.poruka)});
        EXPECT_EQ(saved, 0);
        EXPECT_FALSE(w.fraO->isHidden());
        // The refused text stays in the box exactly as typed, not reformatted or cleared.
        EXPECT_EQ(w.txtProcenat->text(), QString::fromLatin1(c.typed));
    }
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT procenat FROM obustaveproc WHERE obustava = '2,5'")).toDouble(), 2.5);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT procenat FROM obustaveproc WHERE obustava = '12757,70'")).toDouble(),
              12757.7);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT procenat FROM obustaveproc WHERE obustava = '1.500'")).toDouble(), 1.5);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT procenat FROM obustaveproc WHERE obustava = '1,000.50'")).toDouble(),
              1000.5);
}

TEST_F(ObustaveProcTest, VariableKindSavesWithZeroAndNoTypeStoresPercentage)
{
    frmObustaveProc w;
    QTest::keyClick(w.listO, Qt::Key_F5);
    // Picking this type puts 0.00 in the amount box. Saving must accept that zero, though a
    // percentage of zero is refused.
    w.cmbTip->setCurrentIndex(2);
    w.txtNAZIV->setText(QStringLiteral("  Kredit Šabac "));
    w.txtTekuci->setText(QStringLiteral(" 205-22 "));
    w.txtGrad->setText(QStringLiteral("Šabac"));
    w.cmdSnimi->click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(w.fraO->isHidden());
    // After saving, no kind is loaded any more, so the number goes back to 0.
    EXPECT_EQ(w.lblID->text(), QStringLiteral("0"));
    ASSERT_EQ(w.listO->topLevelItemCount(), 1);
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obustaveproc"));
    // The outer spaces are gone and Š is stored as [, the reverse of the change made for display.
    EXPECT_EQ(rs[QStringLiteral("obustava")].text(), QStringLiteral("Kredit [abac"));
    EXPECT_EQ(rs[QStringLiteral("tekuci_Racun")].text(), QStringLiteral("205-22"));
    EXPECT_EQ(rs[QStringLiteral("Tip")].number(), 2);
    EXPECT_EQ(rs[QStringLiteral("procenat")].number(), 0);
    // No box was set for this column; a new kind gets 1 by itself.
    EXPECT_EQ(rs[QStringLiteral("zbirno_placanje")].number(), 1);
    EXPECT_EQ(rs[QStringLiteral("grad")].text(), QStringLiteral("[abac"));
    EXPECT_EQ(count("obustave_radnici"), 0);  // a new kind is assigned to nobody

    // After F5 no type is picked: saved as a percentage.
    QTest::keyClick(w.listO, Qt::Key_F5);
    w.txtNAZIV->setText(QStringLiteral("Sindikat"));
    w.txtTekuci->setText(QStringLiteral("160-1"));
    w.txtProcenat->setText(QStringLiteral("1.5"));
    QTest::keyClick(w.txtProcenat, Qt::Key_Return);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Tip FROM obustaveproc WHERE obustava = 'Sindikat'")).toInt(), 0);
}

TEST_F(ObustaveProcTest, UpdateLoadsAllBoxesAndKeepsEmployeeRows)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 1, 300);
    const qint64 e = employee(QStringLiteral("Peri}"));
    // This row, with its description, is there to show that changing the kind leaves its employees
    // alone.
    row(k, e, QStringLiteral("L-1"));
    frmObustaveProc w;
    edit(w, k);
    EXPECT_TRUE(w.siroko());
    EXPECT_FALSE(w.fraRadnici->isHidden());
    EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_EQ(w.lblID->text().toLongLong(), k);
    EXPECT_EQ(w.cmbTip->currentIndex(), 1);
    EXPECT_EQ(w.txtNAZIV->text(), QStringLiteral("Sindikat"));
    // The amount is loaded in its display form, so the stored 300 reads 300.00.
    EXPECT_EQ(w.txtProcenat->text(), QStringLiteral("300.00"));
    EXPECT_EQ(w.txtTekuci->text(), QStringLiteral("160-1-11"));
    EXPECT_EQ(w.txtGrad->text(), QStringLiteral("Niš"));
    EXPECT_EQ(w.txtKonto->text(), QStringLiteral("4630"));
    EXPECT_EQ(w.txtPoziv->text(), QStringLiteral("97-12"));

    w.cmbTip->setCurrentIndex(0);
    w.txtProcenat->setText(QStringLiteral("2.25"));
    w.txtKonto->setText(QStringLiteral(" 4631 "));
    w.cmdSnimi->click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(w.siroko());
    EXPECT_TRUE(w.fraRadnici->isHidden());
    // Still one kind: the save changed the loaded row and did not add another.
    EXPECT_EQ(count("obustaveproc"), 1);
    Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obustaveproc"));
    EXPECT_EQ(rs[QStringLiteral("Tip")].number(), 0);
    EXPECT_EQ(rs[QStringLiteral("procenat")].number(), 2.25);
    EXPECT_EQ(rs[QStringLiteral("konto")].text(), QStringLiteral("4631"));
    // The reference box was loaded but not touched, so saving must write back the same value.
    EXPECT_EQ(rs[QStringLiteral("poziv")].text(), QStringLiteral("97-12"));
    EXPECT_EQ(opis(k, e), QStringLiteral("L-1"));
    // The list is filled again after the save: type 1 became 0, so the sign is now a percent.
    EXPECT_EQ(w.listO->topLevelItem(0)->text(3), QStringLiteral("%"));
}

TEST_F(ObustaveProcTest, UpdateOfVanishedKindIsReportedAndWritesNothing)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 1, 300);
    frmObustaveProc w;
    edit(w, k);
    // The row goes away while its values are still in the boxes. Saving must report this and not
    // bring the kind back as a new row.
    db().execute(QStringLiteral("DELETE FROM obustaveproc"));
    w.cmdSnimi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska kod pronalazenja obustave u bazi!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_EQ(count("obustaveproc"), 0);
    EXPECT_FALSE(w.fraO->isHidden());

    // The kind vanished before F6: the boxes are empty and saving still updates nothing.
    kind(QStringLiteral("Kasa"), 1, 100);
    frmObustaveProc v;
    // The edit helper does not fit here, since the deletion has to fall between selecting the row
    // and pressing F6.
    v.listO->setCurrentItem(v.listO->topLevelItem(0));
    db().execute(QStringLiteral("DELETE FROM obustaveproc"));
    QTest::keyClick(v.listO, Qt::Key_F6);
    EXPECT_EQ(v.lblID->text(), QStringLiteral("0"));
    EXPECT_TRUE(v.txtNAZIV->text().isEmpty());
    // The boxes are filled with valid values so that the save gets past the checks for missing
    // entries and reaches the search for the kind.
    v.txtNAZIV->setText(QStringLiteral("Kasa"));
    v.txtTekuci->setText(QStringLiteral("160"));
    v.txtProcenat->setText(QStringLiteral("5"));
    v.cmdSnimi->click();
    // lblID is 0 here just as for a new kind, yet nothing is inserted: what F6 began stays an
    // update.
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska kod pronalazenja obustave u bazi!"));
    EXPECT_EQ(count("obustaveproc"), 0);
}

TEST_F(ObustaveProcTest, KeysEscapeF9AndNewWhileWide)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    employee(QStringLiteral("Peri}"));
    frmObustaveProc w;
    // The window has to be shown, or the isVisible checks at the end would tell nothing.
    w.show();
    QTest::keyClick(w.listO, Qt::Key_F9);
    // F9 on the selected kind neither deletes it nor asks anything.
    EXPECT_EQ(count("obustaveproc"), 1);
    EXPECT_TRUE(ui.shown().empty());

    edit(w, k);
    ASSERT_EQ(w.listR->topLevelItemCount(), 1);
    // F5 from the wide window: the panel of the previous kind stays, no kind is loaded.
    QTest::keyClick(w.txtNAZIV, Qt::Key_F5);
    EXPECT_TRUE(w.siroko());
    EXPECT_EQ(w.lblID->text(), QStringLiteral("0"));
    EXPECT_EQ(w.cmdSnimi->text(), QStringLiteral("Snimi"));
    EXPECT_EQ(w.listR->topLevelItemCount(), 1);

    // Escape works in two steps: the first closes the boxes and narrows the window, the second,
    // from the list, closes the window.
    QTest::keyClick(w.txtNAZIV, Qt::Key_Escape);
    EXPECT_TRUE(w.fraO->isHidden());
    EXPECT_FALSE(w.siroko());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.listO, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ObustaveProcTest, AssignToAllAsksOnDaAndNe)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 ana = employee(QStringLiteral("Ani}"));
    frmObustaveProc w;
    edit(w, k);
    DialogMessageService real;
    // The real service is put in for this one question because the button texts exist only in a
    // real message box. The scripted one is put back right after the click.
    setMessageService(&real);
    QStringList buttons;
    // Set up before the click, because the click does not return until the modal box is closed.
    onModal([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        for (const QAbstractButton* b : box->buttons())
            buttons << QString(b->text()).remove(QLatin1Char('&'));
        box->button(QMessageBox::No)->click();
    });
    w.cmdSvi->click();
    setMessageService(&ui);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Da"), QStringLiteral("Ne")}));
    EXPECT_EQ(rows(k, ana), 0);
}

TEST_F(ObustaveProcTest, AssignToAllKeepsExistingRowsAndRefreshesMarks)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 other = kind(QStringLiteral("Kasa"), 1, 100);
    const qint64 ana = employee(QStringLiteral("Ani}"));
    const qint64 boris = employee(QStringLiteral("Bori}"));
    const qint64 left = employee(QStringLiteral("Otišao"), true);
    row(k, ana, QStringLiteral("L-7"));
    row(other, boris);
    frmObustaveProc w;

    // No saved kind: refused, nothing asked.
    QTest::keyClick(w.listO, Qt::Key_F5);
    // The name equals that of a saved kind, but no kind is loaded after F5. The loaded number
    // decides, not the name.
    w.txtNAZIV->setText(QStringLiteral("Sindikat"));
    w.cmdSvi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Obustavu morate prethodno da snimite!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Warning);
    ui.clear();
    // Unlike cmdSvi, this button gives no message when no kind is loaded; both employee rows
    // remain.
    w.cmdNijedan->click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(count("obustave_radnici"), 2);

    edit(w, k);
    EXPECT_EQ(shownIds(w), (QStringList{QString::number(ana), QString::number(boris)}));
    EXPECT_EQ(w.lblUkupno->text(), QStringLiteral("Ukupno prikazano zaposlenih: 2"));
    EXPECT_TRUE(frmObustaveProc::jePlav(employeeRow(w, ana)));
    EXPECT_EQ(employeeRow(w, ana)->text(2), QStringLiteral("L-7"));
    // Blue marks a row for the loaded kind. Boris has one for the other kind only, so he stays
    // black.
    EXPECT_FALSE(frmObustaveProc::jePlav(employeeRow(w, boris)));

    ui.answer(false);
    w.cmdSvi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Da li ste sigurni da zelite da obustavu: Sindikat postavite SVIM radnicima?"));
    EXPECT_EQ(rows(k, boris), 0);

    ui.answer(true);
    w.cmdSvi->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Postvljanje obustave svim radnicima je uspesno zavr{seno!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
    // Ana already had the kind: she keeps her single row and its description, while Boris gets a
    // new one.
    EXPECT_EQ(rows(k, ana), 1);
    EXPECT_EQ(opis(k, ana), QStringLiteral("L-7"));
    EXPECT_EQ(rows(k, boris), 1);
    // Somebody who has left is not given the kind, although the question speaks of all employees.
    EXPECT_EQ(rows(k, left), 0);
    EXPECT_EQ(rows(other, boris), 1);
    EXPECT_TRUE(frmObustaveProc::jePlav(employeeRow(w, boris)));

    // Removal reaches further than assignment: this row of an employee who has left must go too,
    // though the panel does not list him. The count over the whole kind below checks that.
    row(k, left);
    ui.answer(false);
    w.cmdNijedan->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Da li ste sigurni da zelite da obustavu: Sindikat uklonite SVIM radnicima?"));
    EXPECT_EQ(ui.shown().back().kind, ScriptedMessageService::Shown::Confirm);
    EXPECT_EQ(rows(k, ana), 1);
    ui.answer(true);
    w.cmdNijedan->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Brisanje obustave svim radnicima je uspesno zavr{seno!"));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM obustave_radnici WHERE id_obustava = ?"), {k}).toInt(),
              0);
    EXPECT_EQ(rows(other, boris), 1);
    EXPECT_FALSE(frmObustaveProc::jePlav(employeeRow(w, ana)));
    EXPECT_TRUE(employeeRow(w, ana)->text(2).isEmpty());
    // Proves that each queued answer was asked for, so no expected question was skipped.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(ObustaveProcTest, FiltersAndHeaderSort)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 nobody = kind(QStringLiteral("Kasa"), 1, 100);
    // The numbers 9, 10 and 11 are chosen because they sort differently as numbers and as text,
    // and the names give yet another order.
    employee(QStringLiteral("Zorić"), false, 10);
    employee(QStringLiteral("Antić"), false, 9);
    employee(QStringLiteral("Marić"), false, 11);
    employee(QStringLiteral("Otišao"), true, 12);
    row(k, 10);
    row(k, 12);
    frmObustaveProc w;
    edit(w, k);
    // The first order is by number, not by name. Employee 12 has left and is missing, even though
    // he has a row for this kind.
    EXPECT_EQ(shownIds(w), (QStringList{"9", "10", "11"}));

    w.cmdSa->click();
    EXPECT_EQ(shownIds(w), QStringList{"10"});
    EXPECT_EQ(w.lblUkupno->text(), QStringLiteral("Ukupno prikazano zaposlenih: 1"));
    w.cmdBez->click();
    EXPECT_EQ(shownIds(w), (QStringList{"9", "11"}));
    EXPECT_EQ(w.lblUkupno->text(), QStringLiteral("Ukupno prikazano zaposlenih: 2"));
    w.cmdPokaziSve->click();
    EXPECT_EQ(w.listR->topLevelItemCount(), 3);

    // Sorted by text, ascending, and it stays sorted when the list is filled again.
    emit w.listR->header()->sectionClicked(1);
    EXPECT_EQ(shownIds(w), (QStringList{"10", "11", "9"}));
    emit w.listR->header()->sectionClicked(0);
    EXPECT_EQ(shownIds(w), (QStringList{"9", "11", "10"}));
    // A second click on the same header does not turn the order round; it stays ascending.
    emit w.listR->header()->sectionClicked(0);
    EXPECT_EQ(shownIds(w), (QStringList{"9", "11", "10"}));
    // Filling the list again would bring back the order by number, 9, 10, 11, if the chosen sort
    // were not kept.
    w.cmdPokaziSve->click();
    EXPECT_EQ(shownIds(w), (QStringList{"9", "11", "10"}));

    edit(w, nobody);
    w.cmdSa->click();
    EXPECT_EQ(w.listR->topLevelItemCount(), 0);
    EXPECT_EQ(w.lblUkupno->text(), QStringLiteral("Ukupno prikazano zaposlenih: 0"));
}

TEST_F(ObustaveProcTest, DoubleClickSwitchesOneEmployee)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 ana = employee(QStringLiteral("Ani}"));
    const qint64 boris = employee(QStringLiteral("Bori}"));
    frmObustaveProc w;
    edit(w, k);
    // This pointer is used through several double clicks, so the switch must recolour the row in
    // place and not rebuild the list.
    QTreeWidgetItem* a = employeeRow(w, ana);

    ui.answer(false);
    w.listR_DoubleClick(a);
    EXPECT_EQ(lastMessage(), QStringLiteral("Da li ste sigurni da zelite da ukljucite obustavu: Sindikat, za radnika: Ani} Ana"));
    EXPECT_EQ(rows(k, ana), 0);
    EXPECT_FALSE(frmObustaveProc::jePlav(a));
    ui.answer(true);
    w.listR_DoubleClick(a);
    EXPECT_EQ(rows(k, ana), 1);
    // The table holds this one row, so the query needs no condition. The window writes a fixed,
    // very wide period.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT POCETAK || ' ' || kraj FROM obustave_radnici")).toString(),
              QStringLiteral("2000-01-01 2099-12-31"));
    EXPECT_TRUE(frmObustaveProc::jePlav(a));

    // A stale black row whose employee has a row: the row is rewritten, its description kept.
    row(k, boris, QStringLiteral("L-9"), QStringLiteral("2014-03-01"));
    ui.answer(true);
    w.listR_DoubleClick(employeeRow(w, boris));
    EXPECT_EQ(rows(k, boris), 1);
    EXPECT_EQ(opis(k, boris), QStringLiteral("L-9"));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT POCETAK FROM obustave_radnici WHERE ID_RADNIK = ?"), {boris})
                  .toString(),
              QStringLiteral("2000-01-01"));

    ui.answer(true);
    // The row is blue by now, so the same double click asks to switch the deduction off and
    // deletes the row.
    w.listR_DoubleClick(a);
    EXPECT_EQ(lastMessage(), QStringLiteral("Da li ste sigurni da zelite da iskljucite obustavu: Sindikat, za radnika: Ani} Ana"));
    EXPECT_EQ(rows(k, ana), 0);
    EXPECT_FALSE(frmObustaveProc::jePlav(a));

    // Blue, but the row is gone: reported, and the row turns black.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
    ui.clear();
    ui.answer(true);
    w.listR_DoubleClick(employeeRow(w, boris));
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska!"));
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::None);
    EXPECT_FALSE(frmObustaveProc::jePlav(employeeRow(w, boris)));
    EXPECT_EQ(count("obustave_radnici"), 0);
}

TEST_F(ObustaveProcTest, CtrlLSetsDescriptionOfBlueRowOnly)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 ana = employee(QStringLiteral("Ani}"));
    const qint64 boris = employee(QStringLiteral("Bori}"));
    row(k, ana, QStringLiteral("L-1"));
    frmObustaveProc w;
    edit(w, k);

    // Boris is black, so there is no row that could hold a description, and the key must not ask
    // for one.
    w.listR->setCurrentItem(employeeRow(w, boris));
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(ui.shown().empty());

    w.listR->setCurrentItem(employeeRow(w, ana));
    // With Shift held as well, the shortcut must not react, even on a blue row.
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ui.shown().empty());
    // This answer stands for a cancelled input. The old description stays, which is not the same
    // as entering an empty text.
    ui.answer(std::monostate{});
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().back().kind, ScriptedMessageService::Shown::Text);
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Unesite opis"));
    EXPECT_EQ(ui.shown().back().preset, QStringLiteral("L-1"));
    EXPECT_EQ(opis(k, ana), QStringLiteral("L-1"));

    ui.answer(QStringLiteral("Licenca {12"));
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier);
    // The answer is stored as given, with {, and the list shows it as š.
    EXPECT_EQ(opis(k, ana), QStringLiteral("Licenca {12"));
    EXPECT_EQ(employeeRow(w, ana)->text(2), QStringLiteral("Licenca š12"));

    // Ana is still blue on screen, so the text is asked for, but no row is left to take it. This
    // is reported and no row is created.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
    ui.answer(QStringLiteral("L-2"));
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(lastMessage(), QStringLiteral("Greska!"));
    EXPECT_EQ(count("obustave_radnici"), 0);
}

TEST_F(ObustaveProcTest, PanelDoesNothingWhileNoKindIsLoaded)
{
    const qint64 k = kind(QStringLiteral("Sindikat"), 0, 1);
    const qint64 ana = employee(QStringLiteral("Ani}"));
    row(k, ana, QStringLiteral("L-1"));
    frmObustaveProc w;
    edit(w, k);
    // F5 sets the number to 0 but leaves Ana's blue row in the panel, so the clicks below have
    // something to act on.
    QTest::keyClick(w.listO, Qt::Key_F5);
    ASSERT_EQ(w.lblID->text(), QStringLiteral("0"));

    w.cmdSa->click();
    w.cmdBez->click();
    w.cmdPokaziSve->click();
    EXPECT_EQ(w.listR->topLevelItemCount(), 1);
    // The answers are queued on purpose: if a question did come up, the action would go through,
    // and the double click would delete Ana's row or Ctrl+L would write X over L-1.
    ui.answer(true);
    w.listR_DoubleClick(employeeRow(w, ana));
    w.listR->setCurrentItem(employeeRow(w, ana));
    ui.answer(QStringLiteral("X"));
    QTest::keyClick(w.listR, Qt::Key_L, Qt::ControlModifier);
    // No question was asked at all, so the two answers are left unused here.
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(count("obustave_radnici"), 1);
    EXPECT_EQ(opis(k, ana), QStringLiteral("L-1"));
}

}  // namespace
