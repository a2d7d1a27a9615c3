/*
 * Checks how an employee's deductions are turned into lines, totals and the amount paid out, for
 * the gross sheet and for both parts of the net sheet. Helpers write the kinds, standing rows,
 * loans and rates, then build a sheet with just the fields the deductions read. A run fills the
 * sheet's list and totals, asking through the scripted messages for amounts that vary, so answers
 * must be queued before the run. Later tests compare rows read for a whole month at once with rows
 * read for one employee.
 */
#include "calc/calccontext.h"
#include "calc/deductions.h"
#include "calc/grosssheet.h"
#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "calc/netsheet.h"
#include "db/obustave.h"
#include "app/windowregistry.h"
#include "master/frmObustaveMEsec.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <array>
#include <ostream>
#include <vector>

// Lets the test library print a QString in a failed comparison. It is found through the type's own
// namespace, so it stands outside the unnamed one below.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kNoKind = QStringLiteral("Greska kod pronalazenja kreditora!");
// A span that covers every month used here, so a row with these dates is left out for other
// reasons than its dates.
const QString kStart = QStringLiteral("2000-01-01");
const QString kEnd = QStringLiteral("2099-12-31");
constexpr qint32 kRadnik = 7;

using Cells = std::array<QString, DeductionLine::ColumnCount>;

// The cells as their stored texts (an amount's plain form).
std::vector<Cells> cellsOf(const DeductionList& lines)
{
    // Flattens the lines to plain texts, so that one comparison covers every column and a failure
    // prints them all.
    std::vector<Cells> out;
    for (const DeductionLine& l : lines) {
        Cells texts;
        for (std::size_t c = 0; c < texts.size(); ++c)
            texts[c] = l.cells[c].text();
        out.push_back(texts);
    }
    return out;
}

// The amounts in their plain form, "" for a line without one; an amount is
// held as the money type, never as a text.
std::vector<QString> amounts(const DeductionList& lines)
{
    std::vector<QString> out;
    for (const DeductionLine& l : lines) {
        const ListCell& cell = l[DeductionLine::IznosDin];
        // An amount kept as text would print the same, so the cell's type is checked here and not
        // just its text.
        EXPECT_TRUE(cell.isAmount() || cell.isEmpty()) << cell.text().toStdString();
        out.push_back(cell.text());
    }
    return out;
}

// Child windows too: a click on the total opens the month's deduction view.
class DeductionsTest : public ChildWindowTest {
protected:
    // A kind or creditor party; returns its key.
    qint32 kind(const QString& name, int tip, const QVariant& procenat, const QString& account = QStringLiteral("160-1"))
    {
        // The code in Tip decides where the amount comes from: 0 is a percentage of the net, 1 a
        // fixed amount, 2 an amount asked of the user and 3 a loan whose amounts stand in the
        // employee's own row.
        db().execute(QStringLiteral("INSERT INTO obustaveproc (obustava, procenat, Tip, tekuci_Racun) VALUES (?, ?, ?, ?)"),
                     {name, procenat, tip, account});
        // The highest key belongs to the row just added, as nothing else writes to this table
        // during a test.
        return qint32(db().queryValue(QStringLiteral("SELECT max(id_obustava_proc) FROM obustaveproc")).toLongLong());
    }
    // A standing row of the employee; returns id_or.
    qint32 standing(qint32 idObustava, qint32 radnik = kRadnik)
    {
        // Leaves Iznos empty: for these kinds the amount comes from the kind's row or from the
        // user.
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) VALUES (?, ?, ?, ?)"),
                     {idObustava, radnik, kStart, kEnd});
        return lastRow();
    }
    qint32 loan(qint32 idObustava, int valuta, const QVariant& iznos, const QVariant& prvi, const QVariant& drugi,
                const QString& from = kStart, const QString& to = kEnd)
    {
        // A currency code of 0 means dinars, 1 euros and 2 francs. The gross calculation takes
        // iznos whole, while the net parts take prvi for the advance and drugi for the final.
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, valuta, "
                                    "prvi_deo, drugi_deo, POziv_na_broj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {idObustava, kRadnik, from, to, iznos, valuta, prvi, drugi, QStringLiteral("P-1")});
        return lastRow();
    }
    qint32 lastRow() { return qint32(db().queryValue(QStringLiteral("SELECT max(id_or) FROM obustave_radnici")).toLongLong()); }
    void kurs(double eur, double chf = 0, double usd = 0)
    {
        // A rate of 0 counts as not entered, which is why francs and dollars default to it.
        db().execute(QStringLiteral("INSERT INTO kurs (kurs_eur, kurs_chf, kurs_usd) VALUES (?, ?, ?)"), {eur, chf, usd});
    }
    // A booked line of a stored calculation (the final one, or an advance).
    void booked(bool advance, int mesec, int godina, qint32 idObustava, const QVariant& iznos)
    {
        // The line's flag has to match the table its calculation is in, since both tables number
        // their rows separately and the flag tells them apart.
        const QString table = advance ? QStringLiteral("akontacija_obracuni") : QStringLiteral("obracuni");
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA) VALUES (?, ?, ?)").arg(table),
                     {kRadnik, mesec, godina});
        const qint64 id = db().queryValue(QStringLiteral("SELECT max(id_obracun) FROM %1").arg(table)).toLongLong();
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, ?, ?, ?)"),
                     {id, advance ? 1 : 0, idObustava, iznos});
    }

    GrossSheet gross(const QString& neto, int mesec = 3, int godina = 2024)
    {
        // The deductions read the month, the employee and the net; the rest of the sheet can stay
        // empty.
        GrossSheet s;
        s.setContext(mesec, godina);
        s.setText(QStringLiteral("txtID_Radnik"), QString::number(kRadnik));
        s.setText(QStringLiteral("txtNeto"), neto);
        return s;
    }
    NetSheet net(bool konacni, const QString& neto, int mesec = 3, int godina = 2024)
    {
        NetSheet s;
        s.setContext(mesec, godina, konacni);
        s.setText(QStringLiteral("txtID_Radnik"), QString::number(kRadnik));
        s.setText(QStringLiteral("txtNeto"), neto);
        // The solidarity tax is also taken off the amount paid out on the net sheet, so it is set
        // to 0 unless a test gives it a value.
        s.setText(QStringLiteral("txtSolidarni"), QStringLiteral("0"));
        return s;
    }
    NetContext netContext(bool naPolaMeseca)
    {
        // Starts from the program's context and overrides just the way of paying, without a change
        // to the stored settings.
        NetContext ctx = currentNetContext();
        ctx.postavke.naPolaMeseca = naPolaMeseca;
        return ctx;
    }
    QStringList numberPrompts() const
    {
        // Joins each question with the amount offered in it, in the order asked; a dash stands for
        // a question that offers none.
        QStringList out;
        for (const auto& s : ui.shown())
            if (s.kind == ScriptedMessageService::Shown::Number)
                out << s.text + QStringLiteral(" | ") + s.preset.value_or(QStringLiteral("-"));
        return out;
    }
    int errors(const QString& text) const
    {
        int n = 0;
        // Text, icon and title must all match, so a message with the right words but shown as
        // something else isn't counted.
        for (const auto& s : ui.shown())
            if (s.text == text && s.icon == MessageIcon::Error && s.title == QStringLiteral("Dralen"))
                ++n;
        return n;
    }
};

TEST_F(DeductionsTest, GrossWorkedExample)
{
    const qint32 pct = kind("Sindikat", 0, 1, "160-11");
    const qint32 fix = kind("Solidarnost", 1, 500, "160-12");
    const qint32 var = kind("Kantina", 2, 800, "160-13");
    const qint32 bank = kind("Banka", 3, QVariant(), "205-99");
    const qint32 or1 = standing(pct);
    const qint32 or2 = standing(fix);
    const qint32 or3 = standing(var);
    // Paid in two parts: the gross-based calculation still takes the whole Iznos.
    const qint32 or4 = loan(bank, 1, 100, 50, 50);
    kurs(117.1234);
    // Money counts in ten-thousandths, so 12505000 units are 1250.5.
    ui.answer(Money::fromUnits(12505000));

    GrossSheet s = gross("58340.25");
    currentGrossContext().runDeductions(s);

    // The cells are the kind's key, name, amount, currency, rate, account, reference and id_or.
    // One percent of 58340.25 is 583.4025, stored as 583, and 100 euros at 117.1234 are 11712.34,
    // stored as 11712. The four lines add up to 14045.5, which leaves 44294.75.
    const std::vector<Cells> expected = {
        {QString::number(pct), "Sindikat", "583", "RSD", "1", "160-11", "", QString::number(or1)},
        {QString::number(fix), "Solidarnost", "500", "RSD", "1", "160-12", "", QString::number(or2)},
        {QString::number(var), "Kantina", "1250.5", "RSD", "1", "160-13", "", QString::number(or3)},
        {QString::number(bank), "Banka", "11712", "EUR", "117.1234", "205-99", "P-1", QString::number(or4)},
    };
    EXPECT_EQ(cellsOf(s.listObustave), expected);
    EXPECT_EQ(s.text("txtObustave"), "14045.5");
    EXPECT_EQ(s.text("txtISplata"), "44294.75");
    EXPECT_EQ(numberPrompts(), QStringList{"Unesite vrednost obustave Kantina | 800.00"});
}

TEST_F(DeductionsTest, GrossAmountsByKind)
{
    struct Case {
        const char* name;
        int tip;
        double procenat;
        int valuta;  // loans only
        double iznos;
        const char* neto;
        const char* amount;
    };
    // Percentages are rounded to whole dinars with halves going to the even one: 122.5 becomes 122
    // but 123.5 becomes 124, and 4500.5 becomes 4500. Fixed amounts and dinar loans aren't
    // rounded. Code 7 takes the row's 300 and ignores its 5 percent, as a loan would.
    const Case cases[] = {
        {"1 % of 12250 halves to even", 0, 1, 0, 0, "12250", "122"},
        {"1 % of 12350 halves to even", 0, 1, 0, 0, "12350", "124"},
        {"10 % of 45005", 0, 10, 0, 0, "45005", "4500"},
        {"fixed keeps its decimals", 1, 1000.5, 0, 0, "50000", "1000.5"},
        {"dinar loan keeps its decimals", 3, 0, 0, 1500.5, "50000", "1500.5"},
        {"an undefined code is a loan", 7, 5, 0, 300, "50000", "300"},
    };
    for (const Case& c : cases) {
        // Removes the earlier case's row, so each case yields exactly one line.
        db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
        const qint32 k = kind(c.name, c.tip, c.procenat);
        if (c.tip == 0 || c.tip == 1)
            standing(k);
        else
            loan(k, c.valuta, c.iznos, 0, 0);
        GrossSheet s = gross(c.neto);
        obracunajObustave(s, currentGrossContext());
        EXPECT_EQ(amounts(s.listObustave), std::vector<QString>{c.amount}) << c.name;
    }
}

TEST_F(DeductionsTest, GrossWithoutRowsAndByLoanMonths)
{
    // A loan counts when the first day of the month lies within its dates, both ends included. One
    // ending on 1 March still counts, but one starting on 2 March waits for April.
    const qint32 bank = kind("Banka", 3, QVariant());
    loan(bank, 0, 1000, 0, 0, "2023-03-01", "2024-03-01");  // its last month is March
    loan(bank, 0, 2000, 0, 0, "2024-04-01", "2025-03-01");  // starts next month
    loan(bank, 0, 4000, 0, 0, "2024-03-02", "2025-03-01");  // starts after the first day
    loan(kind("Druga", 3, QVariant()), 0, 8000, 0, 0);
    // Hands the last loan to another employee, whose rows must stay out as well.
    db().execute(QStringLiteral("UPDATE obustave_radnici SET ID_RADNIK = 99 WHERE Iznos = 8000"));

    GrossSheet s = gross("58340.25");
    obracunajObustave(s, currentGrossContext());
    EXPECT_EQ(amounts(s.listObustave), std::vector<QString>{"1000"});

    // No loan reaches March 2026. The line put in by hand shows that a run empties the list first,
    // and the whole net is then paid out.
    GrossSheet none = gross("58340.25", 3, 2026);
    none.listObustave.push_back(DeductionLine{});
    obracunajObustave(none, currentGrossContext());
    EXPECT_TRUE(none.listObustave.empty());
    EXPECT_EQ(none.text("txtObustave"), "0");
    EXPECT_EQ(none.text("txtISplata"), "58340.25");
}

TEST_F(DeductionsTest, GrossFailuresStillTotalTheRest)
{
    // Points to a kind that doesn't exist; this gives an error message and no line, and the run
    // goes on.
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) VALUES (999, ?, ?, ?)"),
                 {kRadnik, kStart, kEnd});
    standing(kind("Kantina", 2, 800));
    const qint32 bank = kind("Banka", 3, QVariant());
    loan(bank, 5, 100, 0, 0);  // no such currency
    loan(bank, 2, 100, 0, 0);  // CHF without a rate
    loan(bank, 0, 250, 0, 0);
    kurs(117.25, 0, 0);
    // An empty answer stands for a cancelled question. The gross calculation keeps the line with
    // an amount of 0.
    ui.answer(std::monostate{});

    GrossSheet s = gross("10000");
    obracunajObustave(s, currentGrossContext());

    EXPECT_EQ(errors(kNoKind), 1);
    EXPECT_EQ(errors("Nije unet kurs za valutu CHF!"), 1);
    ASSERT_EQ(s.listObustave.size(), 4u);
    // The two loans that could not be converted keep their lines with an empty amount, currency
    // and rate. The dinar loan of 250 after them is still added up.
    EXPECT_EQ(amounts(s.listObustave), (std::vector<QString>{"0", "", "", "250"}));
    for (int i : {1, 2}) {
        EXPECT_EQ(s.listObustave[i][DeductionLine::Valuta], "");
        EXPECT_EQ(s.listObustave[i][DeductionLine::Kurs], "");
        EXPECT_EQ(s.listObustave[i][DeductionLine::Partija], "P-1");
    }
    EXPECT_EQ(s.text("txtObustave"), "250");
    EXPECT_EQ(s.text("txtISplata"), "9750");
}

TEST_F(DeductionsTest, ForeignLoanWithoutAnyKursRecord)
{
    // With no rate record at all the outcome is the same as with a rate of 0: an error, an empty
    // amount and nothing taken off.
    loan(kind("Banka", 3, QVariant()), 1, 100, 0, 100);
    GrossSheet s = gross("10000");
    obracunajObustave(s, currentGrossContext());
    EXPECT_EQ(errors("Nije unet kurs za valutu EUR!"), 1);
    EXPECT_EQ(amounts(s.listObustave), std::vector<QString>{""});
    EXPECT_EQ(s.text("txtISplata"), "10000");

    NetSheet n = net(true, "10000");
    obracunajObustave(n, netContext(false));
    // Two in all, because the messages of the gross run above were not cleared.
    EXPECT_EQ(errors("Nije unet kurs za valutu EUR!"), 2);
    EXPECT_EQ(amounts(n.listObustave2), std::vector<QString>{""});
}

TEST_F(DeductionsTest, StoredLinesReloadRoundedWhileFreshOnesAreNot)
{
    // The first and last rows belong to final calculation 5. The second is an advance's line under
    // the same key and the third is from calculation 6, so neither may be loaded.
    db().execute(QStringLiteral(
        "INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos, valuta, Kurs, tekuci_Racun, "
        "POziv_na_broj, id_or) VALUES (5, 0, 3, 'Banka', 100, 'EUR', 117.1234, '205-99', 'P-9', 12), "
        "(5, 1, 3, 'Banka', 555, 'RSD', 1, '205-99', '', 12), "
        "(6, 0, 3, 'Banka', 777, 'RSD', 1, '205-99', '', 12), "
        "(5, 0, 4, 'Sindikat', 0.1234, 'RSD', 1, '160-1', NULL, NULL)"));

    GrossSheet s = gross("45000");
    // Stored amounts are taken as they are: the line of 100 with a rate of 117.1234 stays 100 and
    // isn't converted again.
    ucitajObustave(s, db(), 5);
    const std::vector<Cells> expected = {
        {"3", "Banka", "100", "EUR", "117.1234", "205-99", "P-9", "12"},
        {"4", "Sindikat", "0.1234", "RSD", "1", "160-1", "", "0"},
    };
    EXPECT_EQ(cellsOf(s.listObustave), expected);
    EXPECT_EQ(s.text("txtObustave"), "100.1234");
    // 45000 less 100.1234 is 44899.8766. Loading rounds that to 44899.88, while the fresh
    // calculation below keeps all four decimals.
    EXPECT_EQ(s.text("txtISplata"), "44899.88");

    standing(kind("Fiksna", 1, 100.1234));
    GrossSheet fresh = gross("45000");
    obracunajObustave(fresh, currentGrossContext());
    EXPECT_EQ(fresh.text("txtISplata"), "44899.8766");

    // A calculation without lines still gets its totals written: 0 deducted and the whole net paid
    // out.
    GrossSheet empty = gross("45000");
    ucitajObustave(empty, db(), 42);
    EXPECT_TRUE(empty.listObustave.empty());
    EXPECT_EQ(empty.text("txtObustave"), "0");
    EXPECT_EQ(empty.text("txtISplata"), "45000");
}

TEST_F(DeductionsTest, NetFinalPartTotalsAndMonthColumn)
{
    // The final part takes each loan's second amount: 150 euros at 117.25 are 17587.5, rounded to
    // 17588, and the dinar loan gives 1000.75. Code 9 is no known currency, so that line has no
    // amount and adds nothing.
    const qint32 bank = kind("Banka", 3, QVariant());
    standing(kind("Sindikat", 0, 10));
    loan(bank, 1, 250, 100, 150);
    loan(bank, 0, 2000.75, 1000, 1000.75);
    loan(bank, 9, 100, 50, 50);
    kurs(117.25);

    NetSheet s = net(true, "45005");
    s.setText("txtSolidarni", "100.5");
    // These stand for the advance already paid; the month's column adds them to the final part's
    // figures.
    s.setText("lblObustaveA", "1000");
    s.setText("lblISplataA", "20000.25");
    obracunajObustave(s, netContext(true));

    EXPECT_EQ(amounts(s.listObustave2), (std::vector<QString>{"4500", "17588", "1000.75", ""}));
    EXPECT_EQ(s.listObustave2[1][DeductionLine::Kurs], "117.25");
    EXPECT_EQ(s.listObustave2[1][DeductionLine::Valuta], "EUR");
    EXPECT_TRUE(s.listObustave.empty());
    // 4500, 17588 and 1000.75 make 23088.75. The net of 45005 less that and the tax of 100.5
    // leaves 21815.75. With the advance added, the month shows 24088.75 deducted and 41816 paid.
    EXPECT_EQ(s.text("txtObustave"), "23088.75");
    EXPECT_EQ(s.text("txtISplata"), "21815.75");
    EXPECT_EQ(s.text("lblObustaveK"), "24088.75");
    EXPECT_EQ(s.text("lblIsplataK"), "41816");

    // The advance fills the other list from the loans' first amounts, and 10 percent of 45015 is
    // 4501.5, rounded to 4502. It leaves the month's column alone.
    NetSheet advance = net(false, "45015");
    obracunajObustaveAkontacije(advance, netContext(true));
    EXPECT_EQ(amounts(advance.listObustave), (std::vector<QString>{"4502", "11725", "1000", ""}));
    EXPECT_EQ(advance.text("lblObustaveK"), "");
}

TEST_F(DeductionsTest, FixedKindSplitOverTwoPartsDeductsItsAmountExactly)
{
    struct Case {
        double procenat;
        bool naPola;
        const char* advance;
        const char* final;
    };
    // The advance takes half, rounded to a whole dinar, and the final takes the rest instead of
    // rounding again: 1001 gives 500 and 501, 1003 gives 502 and 501. A firm paying at once
    // deducts the full amount in the final, decimals included.
    const Case cases[] = {
        {1001, true, "500", "501"},
        {1003, true, "502", "501"},
        {1001, false, "500", "1001"},
        {1003, false, "502", "1003"},
        {1000.5, false, "500", "1000.5"},
    };
    for (const Case& c : cases) {
        // The kinds of earlier cases remain, but without a row of the employee they give no line.
        db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
        standing(kind("Fiksna", 1, c.procenat));
        NetSheet a = net(false, "50000");
        obracunajObustaveAkontacije(a, netContext(c.naPola));
        NetSheet f = net(true, "50000");
        obracunajObustave(f, netContext(c.naPola));
        EXPECT_EQ(amounts(a.listObustave), std::vector<QString>{c.advance}) << c.procenat << c.naPola;
        EXPECT_EQ(amounts(f.listObustave2), std::vector<QString>{c.final}) << c.procenat << c.naPola;
    }
}

TEST_F(DeductionsTest, December2016FinalTakesPercentagesOnly)
{
    // One row of each sort. The last has code 5 and 2 percent, which the net calculation treats as
    // a percentage: 2 percent of 10000 is the 200 in the lists below.
    standing(kind("Sindikat", 0, 1));
    standing(kind("Fiksna", 1, 1000));
    standing(kind("Kantina", 2, 0));
    loan(kind("Banka", 3, QVariant()), 0, 300, 100, 200);
    standing(kind("Neki kod", 5, 2));

    // In December 2016 the final part keeps just code 0, so even the percentage under code 5 is
    // left out and the user isn't asked about Kantina.
    NetSheet f = net(true, "10000", 12, 2016);
    obracunajObustave(f, netContext(true));
    EXPECT_EQ(amounts(f.listObustave2), std::vector<QString>{"100"});
    EXPECT_TRUE(numberPrompts().isEmpty());

    // The advance of that same month takes all five rows, so it needs an answer for the amount
    // that varies.
    ui.answer(Money(40));
    NetSheet a = net(false, "10000", 12, 2016);
    obracunajObustaveAkontacije(a, netContext(true));
    EXPECT_EQ(amounts(a.listObustave), (std::vector<QString>{"100", "500", "40", "100", "200"}));

    // One month earlier the final part is complete again, with the loan's second amount of 200 and
    // the other half of the fixed 1000.
    ui.answer(Money(40));
    NetSheet nov = net(true, "10000", 11, 2016);
    obracunajObustave(nov, netContext(true));
    EXPECT_EQ(amounts(nov.listObustave2), (std::vector<QString>{"100", "500", "40", "200", "200"}));
}

TEST_F(DeductionsTest, NetVariablePresetsAndAnswers)
{
    // The kind is given twice, so each run asks two questions. The amount offered is the one
    // already booked for that month and that part, 700 for the final and 300 for the advance, and
    // not the kind's own 800.
    const qint32 var = kind("Kantina", 2, 800);
    standing(var);
    standing(var);
    booked(false, 3, 2024, var, 700);
    booked(true, 3, 2024, var, 300);
    booked(false, 2, 2024, var, 999);  // another month

    // A deduction is an amount of 0 or more with two decimals: anything else
    // is refused naming the question, which is asked again showing it.
    ui.answer(Money(0));
    ui.answer(Money(-25));
    ui.answer(Money(25));
    NetSheet f = net(true, "10000");
    obracunajObustave(f, netContext(true));
    EXPECT_EQ(amounts(f.listObustave2), std::vector<QString>{"25"});
    EXPECT_EQ(f.text("txtISplata"), "9975");

    // A cancelled question leaves no line in the net calculation. 123.4567 has too many decimals,
    // so that question is asked once more and takes 123.45.
    ui.answer(std::monostate{});
    ui.answer(Money::fromUnits(1234567));
    ui.answer(Money::fromUnits(1234500));
    NetSheet a = net(false, "10000");
    obracunajObustaveAkontacije(a, netContext(true));
    EXPECT_EQ(amounts(a.listObustave), std::vector<QString>{"123.45"});

    const QString p = QStringLiteral("Unesite iznos za promenljivu obustavu: Kantina | ");
    EXPECT_EQ(numberPrompts(),
              (QStringList{p + "700.00", p + "700.00", p + "-25.00", p + "300.00", p + "300.00", p + "123.4567"}));
    const QString pitanje = QStringLiteral("Unesite iznos za promenljivu obustavu: Kantina");
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("U polju \"%1\" broj ne sme biti negativan!").arg(pitanje)));
    EXPECT_TRUE(ui.texts().contains(
        QStringLiteral("U polju \"%1\" mo`e biti najvi{e 2 decimale posle ta~ke!").arg(pitanje)));
    // Each queued answer was used, so the number of questions was right as well as their texts.
    EXPECT_TRUE(ui.allAnswersUsed());

    ui.clear();
    // Nothing is booked for April, so both questions offer 0.00.
    ui.answer(Money(5));
    ui.answer(Money(5));
    NetSheet other = net(true, "10000", 4, 2024);
    obracunajObustave(other, netContext(true));
    EXPECT_EQ(numberPrompts(), (QStringList{p + "0.00", p + "0.00"}));
}

TEST_F(DeductionsTest, NetMissingKindAndAdvanceRounding)
{
    // The row without a kind is reported once in each part and gives no line, so the lists below
    // hold two entries and the messages come to two.
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj) VALUES (999, ?, ?, ?)"),
                 {kRadnik, kStart, kEnd});
    standing(kind("Fiksna", 1, 2000));
    loan(kind("Banka", 3, QVariant()), 0, 1000, 0, 1000);

    NetSheet a = net(false, "30000.255");
    obracunajObustaveAkontacije(a, netContext(true));
    // The loan's first amount is 0, and unlike an answered 0 it stays in the list as a line.
    EXPECT_EQ(amounts(a.listObustave), (std::vector<QString>{"1000", "0"}));
    EXPECT_EQ(a.text("txtObustave"), "1000");
    // The advance rounds the amount paid out to two decimals, 29000.255 to 29000.26; the final
    // part below keeps 30000.255.
    EXPECT_EQ(a.text("txtISplata"), "29000.26");

    NetSheet f = net(true, "32000.255");
    obracunajObustave(f, netContext(true));
    EXPECT_EQ(f.text("txtObustave"), "2000");
    EXPECT_EQ(f.text("txtISplata"), "30000.255");
    EXPECT_EQ(errors(kNoKind), 2);
}

TEST_F(DeductionsTest, EnginesEndWithTheRealDeductions)
{
    standing(kind("Sindikat", 0, 1));
    standing(kind("Fiksna", 1, 1001));

    GrossSheet g = gross("0");
    // With all rates and the relief at 0 the net equals the gross of 10000, so the result depends
    // on the deductions alone: 100 and 1001 leave 8899.
    for (const char* rate : {"lblPIO", "lblZO", "lblNEz", "lblPIOF", "lblZOF", "lblNEZF", "lblPZ", "lblPO",
                             "lblPDodatniPar1", "lblPDodatniPar2", "lblPDodatniPar3"})
        g.setText(rate, "0");
    g.setText("txtBruto", "10000");
    obracunajIzBruta(g, currentGrossContext());
    EXPECT_EQ(amounts(g.listObustave), (std::vector<QString>{"100", "1001"}));
    EXPECT_EQ(g.text("txtISplata"), "8899");

    // The program's context picks the part by the sheet.
    NetContext ctx = currentNetContext();
    ctx.postavke.naPolaMeseca = true;
    NetSheet f = net(true, "10000");
    // The call is the same for both sheets. The final one fills the second list with the rest of
    // the fixed amount, 501, and the advance fills the first list with its half, 500.
    ctx.runDeductions(f);
    EXPECT_EQ(amounts(f.listObustave2), (std::vector<QString>{"100", "501"}));
    EXPECT_TRUE(f.listObustave.empty());
    NetSheet a = net(false, "10000");
    ctx.runDeductions(a);
    EXPECT_EQ(amounts(a.listObustave), (std::vector<QString>{"100", "500"}));
    EXPECT_TRUE(a.listObustave2.empty());
    EXPECT_EQ(a.text("txtISplata"), "9400");
}

// A batch's rows and kinds read at once give every employee the lines, totals
// and messages his own reads give; rows of other employees, of other months
// and with keys no number finds stay out.
TEST_F(DeductionsTest, BatchReadAtOnceGivesTheSameLines)
{
    // Gives employees 7 and 8 ordinary rows with loans inside and outside the month mixed in, so
    // the order of the lines is tested too.
    const qint32 pct = kind("Sindikat", 0, 1, "160-11");
    const qint32 fix = kind("Solidarnost", 1, 500, "160-12");
    const qint32 bank = kind("Banka", 3, QVariant(), "205-99");
    kurs(117.1234);
    standing(pct);
    loan(bank, 1, 100, 0, 0);
    standing(pct, 8);
    loan(bank, 0, 1000, 0, 0, "2023-03-01", "2024-03-01");   // its last month
    loan(bank, 0, 2000, 0, 0, "2024-04-01", "2025-03-01");   // starts next month
    loan(bank, 0, 4000, 0, 0, "2024-03-01", "2024-02-01");   // ends before it starts
    standing(fix);
    // Rows that are hard to match: a kind that doesn't exist, a start that is empty or no date,
    // and employee keys of 8.5 and 'x8', which must not be taken for 8.
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos) VALUES "
                                "(999, 7, '2000-01-01', '2099-12-31', 1), "  // no such kind
                                "(?, 7, NULL, '2099-12-31', 2), (?, 7, 'ne', '2099-12-31', 3), "
                                "(?, 8.5, '2000-01-01', '2099-12-31', 4), (?, 'x8', '2000-01-01', '2099-12-31', 5), "
                                "(?, 9, '2000-01-01', '2099-12-31', 6)"),
                 {bank, bank, bank, bank, bank});
    standing(fix, 8);

    for (const auto& [mesec, godina] : {std::pair{3, 2024}, std::pair{4, 2024}}) {
        const Obustave::ObustaveMeseca batch = Obustave::ucitajObustaveMeseca(db(), mesec, godina);
        // Employee 11 has no rows, so a person absent from the batch must also get the same empty
        // list and totals.
        for (qint32 radnik : {7, 8, 9, 11}) {
            GrossSheet own = gross("58340.25", mesec, godina);
            own.setText(QStringLiteral("txtID_Radnik"), QString::number(radnik));
            // Copied before either run, so both start from the same sheet.
            GrossSheet all(own);
            GrossContext ctx = currentGrossContext();
            ui.clear();
            obracunajObustave(own, ctx);
            const QStringList ownMessages = ui.texts();
            // The context holds just a pointer, so the batch has to outlive the runs that use it.
            // Without it, as in the run before, the rows are read for this employee alone.
            ctx.obustaveMeseca = &batch;
            ui.clear();
            obracunajObustave(all, ctx);
            EXPECT_EQ(cellsOf(all.listObustave), cellsOf(own.listObustave)) << radnik << " " << mesec;
            EXPECT_EQ(all.text("txtObustave"), own.text("txtObustave")) << radnik << " " << mesec;
            EXPECT_EQ(all.text("txtISplata"), own.text("txtISplata")) << radnik << " " << mesec;
            EXPECT_EQ(ui.texts(), ownMessages) << radnik << " " << mesec;
        }
    }

    // Not vacuous: March has employee 7's lines in id_or order and the missing kind's message.
    const Obustave::ObustaveMeseca batch = Obustave::ucitajObustaveMeseca(db(), 3, 2024);
    GrossContext ctx = currentGrossContext();
    ctx.obustaveMeseca = &batch;
    GrossSheet s = gross("58340.25");
    ui.clear();
    obracunajObustave(s, ctx);
    // One percent, the euro loan, the loan in its last month and the fixed 500. The loans of 2000
    // and 4000 are outside March.
    EXPECT_EQ(amounts(s.listObustave), (std::vector<QString>{"583", "11712", "1000", "500"}));
    EXPECT_EQ(errors(kNoKind), 1);

    // A batch of another month is not taken for this one.
    const Obustave::ObustaveMeseca april = Obustave::ucitajObustaveMeseca(db(), 4, 2024);
    // An April batch is given with a March sheet. The lines must equal the March ones, so the
    // batch's month is checked against the sheet's before its rows are used.
    ctx.obustaveMeseca = &april;
    GrossSheet march = gross("58340.25");
    obracunajObustave(march, ctx);
    EXPECT_EQ(cellsOf(march.listObustave), cellsOf(s.listObustave));
}

// The net-based parts take the same rows from a batch read: a loan's first or
// second part, a fixed kind's half or rest, the percentage of txtNeto.
TEST_F(DeductionsTest, NetBatchReadAtOnceGivesTheSameLines)
{
    // 501 is odd on purpose: its half is 250.5, so the advance takes 250 and the final 251, and a
    // mix-up of the two parts would show.
    const qint32 pct = kind("Sindikat", 0, 1, "160-11");
    const qint32 fix = kind("Solidarnost", 1, 501, "160-12");
    const qint32 bank = kind("Banka", 3, QVariant(), "205-99");
    kurs(117.1234);
    standing(pct);
    loan(bank, 1, 300, 120, 180);
    loan(bank, 0, 4000, 1500, 2500, "2024-04-01", "2025-03-01");  // starts next month
    standing(fix);
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_obustava, ID_RADNIK, POCETAK, kraj, Iznos, prvi_deo, "
                                "drugi_deo) VALUES (999, 7, '2000-01-01', '2099-12-31', 1, 1, 1), "  // no such kind
                                "(?, 8, '2000-01-01', '2099-12-31', 700, 300, 400)"),
                 {bank});
    standing(fix, 8);

    for (const auto& [mesec, godina] : {std::pair{3, 2024}, std::pair{4, 2024}}) {
        const Obustave::ObustaveMeseca batch = Obustave::ucitajObustaveMeseca(db(), mesec, godina);
        for (bool konacni : {false, true}) {
            for (qint32 radnik : {7, 8, 11}) {
                NetSheet own = net(konacni, "58340.25", mesec, godina);
                own.setText(QStringLiteral("txtID_Radnik"), QString::number(radnik));
                NetSheet all(own);
                NetContext ctx = netContext(true);
                // Runs the part that suits the sheet and returns its messages. It refers to ctx
                // rather than copying it, so the batch set after the first run is used by the
                // second.
                auto run = [&](NetSheet& s) {
                    ui.clear();
                    if (konacni)
                        obracunajObustave(s, ctx);
                    else
                        obracunajObustaveAkontacije(s, ctx);
                    return ui.texts();
                };
                const QStringList ownMessages = run(own);
                ctx.obustaveMeseca = &batch;
                EXPECT_EQ(run(all), ownMessages) << radnik << " " << mesec << " " << konacni;
                EXPECT_EQ(cellsOf(all.listObustave), cellsOf(own.listObustave)) << radnik << " " << mesec;
                EXPECT_EQ(cellsOf(all.listObustave2), cellsOf(own.listObustave2)) << radnik << " " << mesec;
                // The month's column is compared too; it is filled by the final part alone and
                // must stay empty for the advance.
                for (const char* f : {"txtObustave", "txtISplata", "lblObustaveK", "lblIsplataK"})
                    EXPECT_EQ(all.text(f), own.text(f)) << f << " " << radnik << " " << mesec << " " << konacni;
            }
        }
    }

    // A batch of another month is not taken for this one.
    const Obustave::ObustaveMeseca april = Obustave::ucitajObustaveMeseca(db(), 4, 2024);
    // The first run has no batch and gives the expected lines; the second gets April's batch for a
    // March sheet and must match them.
    NetContext ctx = netContext(true);
    NetSheet own = net(true, "58340.25");
    obracunajObustave(own, ctx);
    ctx.obustaveMeseca = &april;
    NetSheet march = net(true, "58340.25");
    obracunajObustave(march, ctx);
    EXPECT_EQ(cellsOf(march.listObustave2), cellsOf(own.listObustave2));

    // Not vacuous: with the table emptied after the read, March's batch still
    // gives employee 7 both parts' lines and the missing kind's message.
    const Obustave::ObustaveMeseca batch = Obustave::ucitajObustaveMeseca(db(), 3, 2024);
    // Emptied after the batch was read, so the lines that follow can come from the batch and not
    // from a new read.
    db().execute(QStringLiteral("DELETE FROM obustave_radnici"));
    ctx.obustaveMeseca = &batch;
    ui.clear();
    NetSheet a = net(false, "58340.25");
    obracunajObustaveAkontacije(a, ctx);
    NetSheet f = net(true, "58340.25");
    obracunajObustave(f, ctx);
    // The loan's parts are converted separately: 120 euros at 117.1234 are 14054.808, rounded to
    // 14055, and 180 are 21082.212, rounded to 21082.
    EXPECT_EQ(amounts(a.listObustave), (std::vector<QString>{"583", "14055", "250"}));
    EXPECT_EQ(amounts(f.listObustave2), (std::vector<QString>{"583", "21082", "251"}));
    EXPECT_EQ(errors(kNoKind), 2);
}

}  // namespace

TEST_F(DeductionsTest, ClickOnTheTotalShowsACopyInTheMonthView)
{
    // The view is opened by its registered name, so it has to be registered before the total is
    // shown.
    WindowRegistry::registerWindow(QStringLiteral("frmObustaveMEsec"), [] { return new frmObustaveMEsec; });

    standing(kind("Sindikat", 0, 1));
    GrossSheet s = gross("58340.25");
    s.setText(QStringLiteral("txtIme"), QStringLiteral(" Ana "));
    s.setText(QStringLiteral("txtPrezime"), QStringLiteral("Ili} "));
    currentGrossContext().runDeductions(s);
    // Shown twice: the second call must replace the first copy's rows, which is why one row is
    // expected and not two.
    prikaziObustaveMeseca(s);
    prikaziObustaveMeseca(s);

    auto* view = WindowRegistry::find<frmObustaveMEsec>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->listObustave->model()->rowCount(), 1);
    EXPECT_EQ(view->listObustave->model()->index(0, 2).data().toString(), QStringLiteral("583.00"));
    // A gross sheet has a single list, so the view hides the one for the second part.
    EXPECT_TRUE(view->listObustave2->isHidden());
    EXPECT_EQ(view->lblID->text(), QString::number(kRadnik));
    EXPECT_EQ(view->lblMesec->text(), QStringLiteral("3/2024"));
    // The names are trimmed before they are joined, and the brace in the sheet's text is shown as
    // the letter ć.
    EXPECT_EQ(view->lblIME->text(), QStringLiteral("Ana Ilić"));
}
