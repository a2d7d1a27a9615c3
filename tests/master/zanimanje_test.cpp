/*
 * Checks the dialog that sets one employee's occupation: it lists the table zanimanje, takes the
 * employee through setLblID, and on cmdOK writes the chosen or typed text to radnici.radno_mesto.
 * SetUp supplies two occupations and one employee, and radnoMesto reads the result from the
 * database, not from the dialog. Stored text is YU-ASCII while the dialog shows real letters, so
 * the expected values differ on the two sides.
 */
#include "master/frmZanimanje.h"
#include "db/radnici.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

class ZanimanjeTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        // Code 7 goes in before 3, so the expected list order matches neither the codes nor the
        // names.
        db().execute(QStringLiteral("INSERT INTO zanimanje (SIFRA, Zanimanje) VALUES ('7', 'Voza~'), ('3', 'Kuvar')"));
        Radnici::Radnik r = Radnici::noviRadnik();
        // The blanks around the surname must be gone from the name label.
        r.prezime = QStringLiteral("  Petrovi}  ");
        r.ime = QStringLiteral("Marko");
        r.radnoMesto = QStringLiteral("Bravar");
        id = Radnici::dodaj(db(), r);
    }
    QString radnoMesto()
    {
        return db().queryValue(QStringLiteral("SELECT radno_mesto FROM radnici WHERE id_radnik = ?"), {id}).toString();
    }
    qint64 id = 0;
};

TEST_F(ZanimanjeTest, LoadsTheListAndTheEmployee)
{
    frmZanimanje d;
    ASSERT_EQ(d.txtOpis->count(), 2);
    EXPECT_EQ(d.txtOpis->itemText(0), QStringLiteral("7 - Vozač"));
    EXPECT_EQ(d.txtOpis->itemText(1), QStringLiteral("3 - Kuvar"));
    d.setLblID(QString::number(id));
    EXPECT_EQ(d.lblIME->text(), QStringLiteral("Petrović Marko"));
    // An occupation that is not an entry of the list is shown as stored.
    EXPECT_EQ(d.txtOpis->currentText(), QStringLiteral("Bravar"));
}

TEST_F(ZanimanjeTest, SavesTheChosenOrTypedText)
{
    struct Case {
        int entry;
        QString typed;
        QString stored;
    };
    // An entry of -1 means typed text. A list entry is stored with its code; typed text is trimmed
    // and converted, so "Č" becomes "^" and "č" becomes "~". The empty case comes last and must
    // wipe the text saved before it.
    const Case cases[] = {
        {0, {}, QStringLiteral("7 - Voza~")},
        {-1, QStringLiteral("  Čistačica  "), QStringLiteral("^ista~ica")},
        {-1, QString(), QString()},
    };
    for (const Case& c : cases) {
        frmZanimanje d;
        d.setLblID(QString::number(id));
        if (c.entry >= 0)
            d.txtOpis->setCurrentIndex(c.entry);
        else
            d.txtOpis->setEditText(c.typed);
        d.cmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(radnoMesto(), c.stored) << c.typed.toStdString();
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ZanimanjeTest, EscapeLeavesTheOccupation)
{
    frmZanimanje d;
    d.show();
    d.setLblID(QString::number(id));
    d.txtOpis->setEditText(QStringLiteral("Kuvar"));
    QTest::keyClick(d.txtOpis, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(radnoMesto(), QStringLiteral("Bravar"));
}

TEST_F(ZanimanjeTest, UnknownEmployeeShowsZeroAndSaveReportsError)
{
    frmZanimanje d;
    // No employee has this id, so the label falls back to 0. Saving must then report an error, and
    // the count over the whole table shows that no other row took the text.
    d.setLblID(QString::number(id + 50));
    EXPECT_EQ(d.lblID->text(), QStringLiteral("0"));
    EXPECT_TRUE(d.lblIME->text().isEmpty());
    d.txtOpis->setEditText(QStringLiteral("Kuvar"));
    d.cmdOK->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici WHERE radno_mesto = 'Kuvar'")).toInt(), 0);
}

}  // namespace
