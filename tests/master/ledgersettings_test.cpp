/*
 * Drives the ledger settings window over real tables: opening it loads the scheme from tip_seme
 * and the accounts from gk_nalog, and a save writes both back. The stored id_tip is 0 for the own
 * scheme and the list index plus one for a predefined one. The fixture reads the tables directly,
 * so a test compares what was stored with what the window shows, while ui collects the messages. A
 * window reads its data when it is built, so the rows must be in place before that.
 */
#include "master/frmGKNalogpodesavanje.h"
#include "db/gknalog.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// Each test starts from the payroll database of the base class and builds its own window.
class LedgerSettings : public PayrollDatabaseTest {
protected:
    // The table name is pasted into the text because an SQL placeholder can stand for a value, not
    // for a name.
    int count(const char* table)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // Ordering by rowid picks the oldest record, the one the window edits when a table holds
    // several.
    QVariant first(const char* table, const char* column)
    {
        return db().queryValue(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                                   .arg(QLatin1String(column), QLatin1String(table)));
    }
    // Follows the order of the konto array, so a position in the list equals the account index.
    QStringList shownAccounts(const frmGKNalogpodesavanje& w)
    {
        QStringList accounts;
        for (QLineEdit* box : w.konto)
            accounts << box->text();
        return accounts;
    }
};

const QString kRefusal = QStringLiteral("Izaberite predefinisani tip knji`enja!");

}  // namespace

TEST_F(LedgerSettings, EmptyTablesOpenOnTheOwnSchemeAndTheFirstSaveAddsBothRecords)
{
    frmGKNalogpodesavanje w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Podesavanje naloga za knjizenje"));
    EXPECT_TRUE(w.opt2->isChecked());
    EXPECT_EQ(w.cmbSema->currentIndex(), -1);
    EXPECT_EQ(shownAccounts(w), QStringList(26, QString()));
    // Box names and column names differ for some accounts: the box D_ZO_PRED at index 22 is stored
    // in the column D_Zdr_PRED.
    EXPECT_EQ(w.box(QStringLiteral("D_ZO_PRED")), w.konto[22]);
    EXPECT_EQ(w.box(QStringLiteral("P_ZO_PRED")), w.konto[23]);
    EXPECT_EQ(w.konto[0]->maxLength(), 8);

    // The blanks must survive: account texts are stored as typed, without trimming.
    w.box(QStringLiteral("D_Neto"))->setText(QStringLiteral(" 5200 "));
    // Exactly eight characters, the longest text a box takes, with a letter among them: the
    // account need not be a number.
    w.box(QStringLiteral("D_ZO_PRED"))->setText(QStringLiteral("52100X02"));
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Gotovo!")});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Dralen"));
    EXPECT_EQ(count("tip_seme"), 1);
    EXPECT_EQ(count("gk_nalog"), 1);
    EXPECT_EQ(first("tip_seme", "id_tip").toInt(), 0);
    EXPECT_EQ(first("gk_nalog", "D_Neto"), QVariant(QStringLiteral(" 5200 ")));
    EXPECT_EQ(first("gk_nalog", "D_Zdr_PRED"), QVariant(QStringLiteral("52100X02")));
    // Empty boxes are empty texts, not missing values.
    EXPECT_EQ(first("gk_nalog", "P_NEZ_PRED"), QVariant(QStringLiteral("")));
}

TEST_F(LedgerSettings, StoredSchemeChoosesTheOptionAndTheEntry)
{
    struct Case {
        QVariant idTip;
        bool predefined;
        int entry;
    };
    // NULL and 0 open on the own scheme. Any other value counts as predefined, but only 1 and 2
    // have an entry in the list; 5 and -1 leave it without a choice.
    const Case cases[] = {{QVariant(), false, -1}, {0, false, -1}, {1, true, 0},
                          {2, true, 1},            {5, true, -1},  {-1, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idTip.toString().toStdString());
        db().execute(QStringLiteral("DELETE FROM tip_seme"));
        db().execute(QStringLiteral("INSERT INTO tip_seme (id_tip) VALUES (?)"), {c.idTip});
        ui.clear();
        frmGKNalogpodesavanje w;
        EXPECT_EQ(w.opt1->isChecked(), c.predefined);
        EXPECT_EQ(w.opt2->isChecked(), !c.predefined);
        EXPECT_EQ(w.cmbSema->currentIndex(), c.entry);
        // Saved unchanged: a predefined scheme without an entry is refused.
        w.cmdSnimi->click();
        if (c.predefined && c.entry < 0) {
            EXPECT_EQ(ui.texts(), QStringList{kRefusal});
            EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::ShowMessage);
            // A refusal comes before any write, so the odd key is still there and no account
            // record was added.
            EXPECT_EQ(first("tip_seme", "id_tip"), c.idTip);
            EXPECT_EQ(count("gk_nalog"), 0);
        } else {
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Gotovo!")});
            // The own scheme has entry -1 here, which gives 0; the entries 0 and 1 give 1 and 2.
            EXPECT_EQ(first("tip_seme", "id_tip").toInt(), c.entry + 1);
        }
        // The next round may expect a refusal and an empty gk_nalog, so the accounts of this round
        // have to go.
        db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    }
}

TEST_F(LedgerSettings, TheOptionDecidesWhatIsStored)
{
    frmGKNalogpodesavanje w;
    // Choosing the predefined option selects no entry by itself, so the save is refused and both
    // tables stay empty.
    w.opt1->setChecked(true);
    w.cmdSnimi->click();
    EXPECT_EQ(ui.texts(), QStringList{kRefusal});
    EXPECT_EQ(count("tip_seme"), 0);
    EXPECT_EQ(count("gk_nalog"), 0);

    ui.clear();
    w.cmbSema->setCurrentIndex(1);
    w.cmdSnimi->click();
    EXPECT_EQ(first("tip_seme", "id_tip").toInt(), 2);

    // The own scheme stores 0 whatever entry the list shows; the accounts go
    // with every save, and the first record is the one edited.
    db().execute(QStringLiteral("INSERT INTO tip_seme (id_tip) VALUES (1)"));
    // The list still stands on index 1, yet the save must write 0 to the first record and leave
    // the second alone.
    w.opt2->setChecked(true);
    w.box(QStringLiteral("P_porez"))->setText(QStringLiteral("45100000"));
    w.cmdSnimi->click();
    EXPECT_EQ(count("tip_seme"), 2);
    EXPECT_EQ(first("tip_seme", "id_tip").toInt(), 0);
    EXPECT_EQ(count("gk_nalog"), 1);
    EXPECT_EQ(first("gk_nalog", "P_porez"), QVariant(QStringLiteral("45100000")));
}

TEST_F(LedgerSettings, StoredAccountsAreShownInTheirBoxes)
{
    GkNalog::Konta konta;
    for (int i = 0; i < GkNalog::kBrojKonta; ++i)
        konta[size_t(i)] = QStringLiteral("K%1").arg(i);
    // An empty account among filled ones shows whether a box is skipped or takes its neighbour's
    // text.
    konta[5] = QString();
    GkNalog::snimi(db(), 0, konta);
    // The loop below expects an empty text at index 5 alone, so this column has to be the one
    // behind that box; NULL shows as empty.
    db().execute(QStringLiteral("UPDATE gk_nalog SET P_PIO_F = NULL"));
    frmGKNalogpodesavanje w;
    for (int i = 0; i < GkNalog::kBrojKonta; ++i)
        EXPECT_EQ(w.konto[size_t(i)]->text(), konta[size_t(i)]) << i;
    EXPECT_EQ(w.box(QStringLiteral("P_ZO_PRED"))->text(), QStringLiteral("K23"));
    EXPECT_EQ(GkNalog::kolona(23), QStringLiteral("P_Zdr_PRED"));
}

TEST_F(LedgerSettings, CtrlUFillsTheDefaultsWithoutSavingAndEnterSaves)
{
    frmGKNalogpodesavanje w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QLineEdit* box = w.box(QStringLiteral("D_porez"));
    box->setFocus();

    // With Shift added the shortcut must not fire, and a plain U is ordinary typing.
    QTest::keyClick(box, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownAccounts(w), QStringList(26, QString()));
    QTest::keyClick(box, Qt::Key_U);
    EXPECT_EQ(box->text(), QStringLiteral("u"));

    // The defaults replace what is in the boxes, including the "u" just typed into this one.
    QTest::keyClick(box, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(w.box(QStringLiteral("D_Neto"))->text(), QStringLiteral("52000000"));
    EXPECT_EQ(w.box(QStringLiteral("P_NETO"))->text(), QStringLiteral("45000000"));
    EXPECT_EQ(box->text(), QStringLiteral("52010000"));
    EXPECT_EQ(w.box(QStringLiteral("P_NEZ_R"))->text(), QStringLiteral("45200003"));
    EXPECT_EQ(w.box(QStringLiteral("D_ZO_PRED"))->text(), QStringLiteral("52100002"));
    EXPECT_EQ(w.box(QStringLiteral("P_ZO_PRED"))->text(), QStringLiteral("45300002"));
    EXPECT_EQ(w.box(QStringLiteral("P_NEZ_PRED"))->text(), QStringLiteral("45300003"));
    // Filling the boxes is not a save: the table is still empty and no message came up.
    EXPECT_EQ(count("gk_nalog"), 0);
    EXPECT_TRUE(ui.texts().isEmpty());

    // Return pressed inside an account box runs the save.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Gotovo!")});
    EXPECT_EQ(first("gk_nalog", "D_Zdr_PRED"), QVariant(QStringLiteral("52100002")));
    EXPECT_EQ(first("gk_nalog", "P_POREZ_PRED"), QVariant(QStringLiteral("45100000")));
}
