// The two exports for the outside party: the averages of November 2023 for
// the run list's employees and the deductions running on 1 December 2023,
// and their windows.
#include "creditorfixture.h"
#include "app/windowregistry.h"
#include "payments/frmZorvik.h"
#include "payments/paymentwindows.h"
#include "payments/zorvikexports.h"
#include "shownrows.h"
#include <QtWidgets/QPushButton>
#include <QtCore/QFile>

namespace {

class ZorvikTest : public CreditorTest {
protected:
    // A null datum is stored as SQL NULL, which gives an employee without a start date. otisao
    // sets nije_u_ro to 1 for somebody who has left. The first name is 'I' for everybody, hence
    // "Anti} I" in the expected rows.
    void employed(int id, const char* prezime, const char* datum, const char* jmbg, bool otisao = false)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, Datum, nije_u_ro) "
                                    "VALUES (?, ?, 'I', ?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(jmbg),
                      datum ? QVariant(QString::fromLatin1(datum)) : QVariant(), otisao ? 1 : 0});
    }
    // Writes one calculation of 2023, for November unless mesec says otherwise. Each row also
    // carries 40 in rad_na_praznik_s, which the expected hours leave out: 160 + 8 + 8 gives 176,
    // not 216.
    void november(int id, const QVariant& sati, const QVariant& prekovremeni, const QVariant& godisnji,
                  const QVariant& bruto, const QVariant& neto, int mesec = 11)
    {
        db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, produzeni_rad_s, "
                                    "godisnji_s, BRUTO, NETO, rad_na_praznik_s) VALUES (?, ?, 2023, ?, ?, ?, ?, ?, 40)"),
                     {id, mesec, sati, prekovremeni, godisnji, bruto, neto});
    }
    // The names in the list, such as "Ime 2", differ from those stored in radnici, so the expected
    // rows prove that the export takes the name from the list.
    static void fillRunList(TextListModel& list, const QStringList& ids)
    {
        std::vector<TextListRow> rows;
        for (const QString& id : ids)
            rows.push_back({{id, QStringLiteral("Ime ") + id}});
        list.setRows(std::move(rows));
    }
};

TEST_F(ZorvikTest, AveragesOfNovember2023InRunListOrder)
{
    employed(1, "A", "2023-11-15", "0101");
    employed(2, "B", "2015-04-03", "0202");
    employed(3, "C", "2023-11-01", "0303");
    employed(4, "D", nullptr, "");
    november(1, 160, 8, 8, 150000.5, 100000);
    november(3, 100, QVariant(), QVariant(), QVariant(), 5000);
    november(4, 0, 0, 0, 0, 0, 10);  // October only: no row
    employed(5, "E", nullptr, "");
    november(5, 8, QVariant(), QVariant(), 1, 1);
    november(2, 1, 2, 3, 10, 20);
    TextListModel spisak(textColumns({QStringLiteral("ID"), QStringLiteral("Prezime i ime")}));
    // The order is neither that of the ids nor that of the inserts. 4 has a calculation for
    // October alone and 9 has none, so both drop out; the rest come as 2, 1, 3, 5 and are numbered
    // 1 to 4 without gaps.
    fillRunList(spisak, {"2", "4", "9", "1", "3", "5"});
    const std::vector<TextListRow> rows = zorvikProseci(db(), spisak);
    ASSERT_EQ(rows.size(), 4u);
    // An amount cell has two forms: shown() groups the digits for the list, while the comparison
    // with plain text below sees 150000.5.
    EXPECT_TRUE(rows[1].cells[7].isAmount());
    EXPECT_EQ(rows[1].cells[7].shown(), "150,000.50");
    // The period starts at the later of the employment date and 1 November: employment in 2015
    // gives 01.11.2023, while 15.11.2023 in the next row stays as it is.
    EXPECT_EQ(rows[0].cells, (std::vector<QString>{"1", "Ime 2", "2", "jmbg0202", "01.11.2023", "30.11.2023", "6",
                                                   "10", "20"}));
    EXPECT_EQ(rows[1].cells, (std::vector<QString>{"2", "Ime 1", "1", "jmbg0101", "15.11.2023", "30.11.2023", "176",
                                                   "150000.5", "100000"}));
    // Missing hours count as zero, so the sum is 100, but a missing gross stays empty instead of
    // turning into 0.
    EXPECT_EQ(rows[2].cells, (std::vector<QString>{"3", "Ime 3", "3", "jmbg0303", "01.11.2023", "30.11.2023", "100",
                                                   "", "5000"}));
    // Without an employment date the start of the period stays empty, and an empty JMBG does not
    // get the "jmbg" prefix.
    EXPECT_EQ(rows[3].cells, (std::vector<QString>{"4", "Ime 5", "5", "", "", "30.11.2023", "8", "1", "1"}));
}

TEST_F(ZorvikTest, DeductionsRunningAtTheCutOff)
{
    employed(1, "Anti}", "2020-01-01", "0101");
    employed(2, "Gone", "2020-01-01", "0202", true);
    kind(2, "Sindikat", 0);
    // The procenat column serves two purposes. For this kind 2.5 is a percentage and lands in cell
    // 10; for kind 3 below, 1200 is an amount and lands in cell 7.
    db().execute(QStringLiteral("UPDATE obustaveproc SET procenat = 2.5 WHERE id_obustava_proc = 2"));
    kind(3, "Alimentacija", 1, "", true);
    db().execute(QStringLiteral("UPDATE obustaveproc SET procenat = 1200 WHERE id_obustava_proc = 3"));
    kind(4, "Solo", 2);
    kind(7, "Banka", 3);
    // Cell 9 is expected to hold what is still to be paid: December to March makes four
    // instalments of 5000, so 20000. Assignment 7 ends on 31 December and has one instalment left,
    // 5000.
    assignment(1, 1, 7, 5000, 10, "2023-06-01", "2024-03-31", 1);
    assignment(2, 1, 2, 0, 0, "2000-01-01", "2099-12-31");
    // This one starts after 1 December 2023 and is still expected in the result, as the third row.
    // A start date in the future does not exclude an assignment; an end before the cut-off does.
    assignment(3, 1, 3, 0, 0, "2024-02-01", "2099-12-31");
    assignment(4, 1, 4, 0, 0, "2000-01-01", "2099-12-31");
    assignment(5, 1, 7, 5000, 10, "2023-01-01", "2023-11-30");  // ended
    assignment(6, 2, 7, 5000, 10, "2023-01-01", "2024-11-30");  // no longer employed
    assignment(7, 1, 7, 5000, 10, "2023-01-01", "2023-12-31");
    const std::vector<TextListRow> rows = zorvikObustave(db(), QStringLiteral("K"));
    ASSERT_EQ(rows.size(), 5u);
    // Row numbers start at 0 here, while the averages start at 1. The last cell joins the prefix
    // and the id of the kind, "K" and 7.
    EXPECT_EQ(rows[0].cells, (std::vector<QString>{"0", "Anti} I", "1", "jmbg0101", "01.06.2023", "31.03.2024", "*",
                                                   "5000", "RSD", "20000", "", "", "X", "", "", "7", "", "1", "X",
                                                   "X", "K7"}));
    EXPECT_EQ(rows[1].cells, (std::vector<QString>{"1", "Anti} I", "1", "jmbg0101", "01.01.2000", "31.12.2099", "*",
                                                   "", "RSD", "", "2.5", "030", "X", "", "", "2", "", "1", "", "X",
                                                   "K2"}));
    EXPECT_EQ(rows[2].cells[7], "1200");
    EXPECT_EQ(rows[2].cells[13], "X");
    EXPECT_EQ(rows[2].cells[18], "X");
    // A deduction of kind 4 still gets its row and number, but nothing after the seventh cell is
    // filled in.
    EXPECT_EQ(rows[3].cells, (std::vector<QString>{"3", "Anti} I", "1", "jmbg0101", "01.01.2000", "31.12.2099", "*",
                                                   "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[4].cells[9], "5000");
    EXPECT_EQ(zorvikObustave(db(), QString())[0].cells[20], "7");
}

TEST_F(ZorvikTest, WindowsOpenAskAndExport)
{
    employed(1, "Anti}", "2020-01-01", "0101");
    kind(7, "Banka", 3);
    assignment(1, 1, 7, 5000, 10, "2023-06-01", "2024-03-31");
    registerPaymentWindows();

    // Creating the window asks for the prefix, so the answer is queued first. Of "KR" the first
    // letter alone is used, which gives K7 and not KR7.
    ui.answer(QStringLiteral("KR"));
    std::unique_ptr<QWidget> obustave(WindowRegistry::create(QStringLiteral("frmZorvikOBustave")));
    ASSERT_TRUE(obustave);
    EXPECT_EQ(ui.shown().front().text, "Prefiks");
    EXPECT_EQ(ui.shown().front().preset, QString());
    auto* o = qobject_cast<frmZorvikOBustave*>(obustave.get());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->model.cell(0, 20), "K7");
    // With no Qt parent the window belongs to the unique_ptr alone.
    EXPECT_EQ(o->parent(), nullptr);

    // A name of blanks counts as no name, and the file falls back to zorvikproseci, in this window
    // of deductions too.
    ui.answer(QStringLiteral("  "));
    o->cmdExcel->click();
    EXPECT_EQ(ui.shown().back().text.contains(QStringLiteral("zorvikproseci")), true);
    // Column letters follow the model's columns from A = 0, so H is 7, J is 9 and U is 20. Row 1
    // holds the captions and the first record is in row 2.
    const QMap<QString, QString> cells = spreadsheetCells(path(QStringLiteral("izvozexcel/zorvikproseci.xlsx")));
    EXPECT_EQ(cells.value("A1"), "Rb");
    EXPECT_EQ(cells.value("U2"), "K7");
    // The list shows the amounts in the one form; the file keeps the plain digits the party reads.
    EXPECT_EQ(shownRows(o->model, {7, 9}), QStringList{"5,000.00|20,000.00"});
    EXPECT_EQ(o->model.amount(0, 9), Money(20000));
    EXPECT_EQ(cells.value("H2"), "5000");
    EXPECT_EQ(cells.value("J2"), "20000");

    // A closed name dialog writes nothing; a closed prefix dialog gives no prefix.
    QFile::remove(path(QStringLiteral("izvozexcel/zorvikproseci.xlsx")));
    // Clearing the record makes the count below cover the name dialog alone, with no message after
    // it.
    ui.clear();
    o->cmdExcel->click();
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("izvozexcel/zorvikproseci.xlsx"))));
    ui.clear();
    std::unique_ptr<QWidget> again(WindowRegistry::create(QStringLiteral("frmZorvikOBustave")));
    EXPECT_EQ(qobject_cast<frmZorvikOBustave*>(again.get())->model.cell(0, 20), "7");
}

}  // namespace
