/*
 * Checks what postNetCalculation writes for a filled NetSheet and what outcome it returns. The
 * part set in the sheet picks the table and the source: a final goes to obracuni with the month's
 * amounts and the lines of listObustave2, an advance goes to akontacija_obracuni with its own
 * boxes and the lines of listObustave. The lines of both parts share obracun_obustava, where the
 * akontacija flag tells them apart. The tests fill a sheet, post it and read the stored columns
 * back as text.
 */
#include "calc/netposting.h"
#include "calc/netsheet.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

using enum NetField;

DeductionLine line(const char* ido, const char* iznos)
{
    DeductionLine l;
    l[DeductionLine::IDO] = QString::fromLatin1(ido);
    l[DeductionLine::Kreditor] = QStringLiteral("Kreditor ") + QString::fromLatin1(ido);
    l[DeductionLine::IznosDin] = readMoney(QString::fromLatin1(iznos));
    l[DeductionLine::Valuta] = QStringLiteral("RSD");
    l[DeductionLine::Kurs] = QStringLiteral("1");
    l[DeductionLine::IdOr] = QStringLiteral("7");
    return l;
}

class NetPostingTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        // Employee 5 has to exist, because posting refuses a number that radnici doesn't hold.
        db().execute("INSERT INTO radnici (ID_RADNIK, Ime, Prezime) VALUES (5, 'Ana', 'Ili}')");
    }

    NetSheet sheet(bool konacni, int mesec = 3, int godina = 2024)
    {
        NetSheet s;
        s.setContext(mesec, godina, konacni);
        s.setText(txtID_Radnik, "5");
        // The number at the start of this text is what gets stored in tip_obracuna, here 1.
        s.setText(lblTIP, "1 - Nepuno radno vreme");
        return s;
    }

    QString value(const QString& sql) { return db().queryValue(sql).toString(); }
    int count(const QString& sql) { return db().queryValue(sql).toInt(); }
};

TEST_F(NetPostingTest, FinalStoresTheWholeMonthFromTheMonthColumnAndTheAdvanceItsBoxes)
{
    NetSheet k = sheet(true);
    k.setText(txtBruto, "60000");  // the second part
    k.setText(lblBrutoA, "40000");
    k.setText(lblBrutoK, "100000");
    k.setText(lblNETOK, "72000.5");
    k.setText(txtNeto, "43000");
    k.setText(txtPoreskoOslobodjenje, "25000");
    k.setText(txtTekuci, " 160-123 ");
    k.setFlag(chkTekuci, true);
    k.setText(txtRazlikaDoMin, "12.5");
    k.listObustave2 = {line("3", "500")};
    const NetPosting p = postNetCalculation(db(), k);
    ASSERT_EQ(p.outcome, NetPostOutcome::Posted);
    // BRUTO is the 100000 of lblBrutoK and NETO the 72000.5 of lblNETOK, not the 60000 and 43000
    // of the second part. The account loses its outer spaces and is stored because its box is
    // ticked.
    EXPECT_EQ(value("SELECT BRUTO || '|' || NETO || '|' || Oslobodjenje || '|' || tekuci_Racun || '|' || "
                    "tip_obracuna || '|' || razlika_do_min || '|' || MEsec || '|' || GODINA FROM obracuni"),
              "100000.0|72000.5|25000.0|160-123|1|12.5|3|2024");

    // The advance: its own boxes, a gross below the tax-free amount, an unticked account.
    NetSheet a = sheet(false);
    a.setText(txtBruto, "18000");
    a.setText(txtPoreskoOslobodjenje, "25000");
    a.setText(txtTekuci, "160-123");
    a.setText(txtIIDeo, "800");
    a.setText(txtZMinuli, "abc");
    ASSERT_EQ(postNetCalculation(db(), a).outcome, NetPostOutcome::Posted);
    // The tax-free amount stops at the gross, so 25000 is stored as 18000, and the text "abc" is
    // stored as 0. The unticked account has to be an empty text: a single NULL joined with ||
    // would make the whole result NULL.
    EXPECT_EQ(value("SELECT BRUTO || '|' || Oslobodjenje || '|' || tekuci_Racun || '|' || II_deo || '|' || "
                    "minuli_rad FROM akontacija_obracuni"),
              "18000.0|18000.0||800.0|0.0");
}

TEST_F(NetPostingTest, PostingAgainEditsTheSameRowAndReplacesOnlyItsOwnPartsLines)
{
    NetSheet k = sheet(true);
    k.listObustave2 = {line("3", "500"), line("4", "250")};
    const qint64 first = postNetCalculation(db(), k).idObracun;
    // Advance lines under the same number belong to the other table.
    NetSheet a = sheet(false);
    a.listObustave = {line("9", "100")};
    const qint64 advance = postNetCalculation(db(), a).idObracun;
    // Each table numbers its own rows, so the two parts can share a number. Replacing the lines by
    // that number alone, without the akontacija flag, would delete the other part's lines too.
    ASSERT_EQ(advance, first);

    k.setText(lblNETOK, "1000");
    k.listObustave2 = {line("6", "75")};
    EXPECT_EQ(postNetCalculation(db(), k).idObracun, first);
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 1);
    EXPECT_EQ(value("SELECT group_concat(id_obustava || ':' || Iznos) FROM obracun_obustava WHERE akontacija = 0"),
              "6:75.0");
    EXPECT_EQ(value("SELECT group_concat(id_obustava || ':' || Iznos) FROM obracun_obustava WHERE akontacija <> 0"),
              "9:100.0");
}

TEST_F(NetPostingTest, RefusedEmployeesWriteNothing)
{
    NetSheet s = sheet(true);
    s.setText(txtID_Radnik, "");
    EXPECT_EQ(postNetCalculation(db(), s).outcome, NetPostOutcome::NoEmployee);
    // The sheet still has an empty number, which reads as 0. Without an employee 0 that is
    // NoEmployee, and once such a row exists the same sheet gives EmployeeZero, so 0 is refused
    // even when it is found.
    db().execute("INSERT INTO radnici (ID_RADNIK) VALUES (0)");
    EXPECT_EQ(postNetCalculation(db(), s).outcome, NetPostOutcome::EmployeeZero);
    s.setText(txtID_Radnik, "77");
    EXPECT_EQ(postNetCalculation(db(), s).outcome, NetPostOutcome::NoEmployee);
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 0);
    EXPECT_EQ(netPostingRefusal(NetPostOutcome::EmployeeZero),
              "GRESKA!!!! ID Radnika je 0. Obracun nece biti proknjizen!");
}

TEST_F(NetPostingTest, SeniorityHalvesAreWrittenInSeptember2014Only)
{
    const struct {
        int mesec, godina;
        const char* stored;
    } cases[] = {{9, 2014, "100.0|200.0"}, {10, 2014, "1.0|2.0"}, {9, 2015, "1.0|2.0"}};
    for (const auto& c : cases) {
        db().execute("DELETE FROM obracuni");
        // The row is stored beforehand with 1 and 2, so posting edits it. The cases differ from
        // September 2014 by the month alone or the year alone, and in both the old values must
        // remain.
        db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, minuli_do19, minuli_od19) VALUES (5, ?, ?, 1, 2)",
                     {c.mesec, c.godina});
        NetSheet s = sheet(true, c.mesec, c.godina);
        s.setText(lblDo18, "100");
        s.setText(lblOd19, "200");
        postNetCalculation(db(), s);
        EXPECT_EQ(value("SELECT minuli_do19 || '|' || minuli_od19 FROM obracuni"), c.stored) << c.mesec << c.godina;
    }
}

TEST_F(NetPostingTest, AFailingLineInsertLeavesRowAndLinesAsTheyWere)
{
    NetSheet k = sheet(true);
    k.setText(lblNETOK, "500");
    k.listObustave2 = {line("3", "500")};
    postNetCalculation(db(), k);
    db().execute("CREATE TRIGGER kvar BEFORE INSERT ON obracun_obustava WHEN NEW.id_obustava = 13 "
                 "BEGIN SELECT RAISE(ABORT, 'kvar'); END");
    k.setText(lblNETOK, "900");
    k.listObustave2 = {line("4", "10"), line("13", "20")};
    EXPECT_THROW(postNetCalculation(db(), k), DbError);
    EXPECT_EQ(db().queryValue("SELECT NETO FROM obracuni").toDouble(), 500.0);
    EXPECT_EQ(value("SELECT group_concat(id_obustava) FROM obracun_obustava"), "3");
}

}  // namespace
