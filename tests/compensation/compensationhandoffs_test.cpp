/*
 * Checks how a shown compensation or disability list is carried over into three other forms: the
 * contribution form OD1, the tax lines and the PPPPD rows. Each fake implements the interface its
 * filler writes to and keeps what it receives, so the tests compare cells without opening a
 * window. The lists are built by hand with totals that don't follow from their rows, which shows
 * where a filler takes a figure from. Only the PPPPD test stores employees in the database, as
 * those rows need data of the employee.
 */
#include "compensation/compensationhandoffs.h"
#include "compensation/compensationlist.h"
#include "compensation/disability.h"
#include "compensationfixture.h"
#include "contracts/frmDoprinosiOD1.h"
#include "contracts/frmPPPPD.h"
#include "contracts/frmPorezNaZarade.h"
#include <gtest/gtest.h>
#include <map>

namespace {

// For amounts with decimals or near the limits, read from text so that no floating point value
// comes between.
Money dinars(const char* text)
{
    return readMoney(QString::fromLatin1(text));
}

// Keeps the rows apart from the log of the other calls. Isprazni drops the old rows, so a second
// fill of the same object starts from nothing. DodajRed is not logged, so the log says nothing of
// when rows were added.
struct FakePPPPD : PPPPDFiller {
    std::vector<QStringList> rows;
    int mesec = 0, godina = 0;
    QStringList calls;
    void Isprazni() override { rows.clear(); calls << "Isprazni"; }
    void DodajRed(const ListCells& cells) override { rows.push_back(QStringList(cells.begin(), cells.end())); }
    void PostaviPeriod(int m, int g) override { mesec = m; godina = g; calls << "Period"; }
    void PostaviIsplatioca(const PPPPDIsplatilac&) override { calls << "Isplatilac"; }
    void PokaziOznaku(Oznaka o) override { calls << (o == Oznaka::Konacna ? "Konacna" : "Akontacija"); }
    void StiklirajSve() override { calls << "Stikliraj"; }
};

struct FakeOD1 : DoprinosiOD1Filler {
    std::map<std::pair<int, int>, QString> cells;
    QStringList natpisi;
    void PostaviNatpise(const QString& m, const QString& g, const QString& i) override { natpisi = {m, g, i}; }
    void PostaviCeliju(int red, int kolona, const QString& t) override { cells[{red, kolona}] = t; }
    QString at(int red, int kolona) const
    {
        // A cell that was not written reads as "-". This tells a column left alone from one filled
        // with "0" or with an empty text.
        const auto i = cells.find({red, kolona});
        return i == cells.end() ? QStringLiteral("-") : i->second;
    }
};

struct FakePorez : PorezNaZaradeForm {
    std::map<std::pair<int, int>, QString> cells;
    std::map<Label, QString> labels;
    bool summed = false;
    void setLabel(Label l, const QString& t) override { labels[l] = t; }
    QString label(Label l) const override { return labels.count(l) ? labels.at(l) : QString(); }
    int rowCount() const override { return kRowCount; }
    // Unlike FakeOD1, a cell not written reads as empty here, just like one written empty.
    QString cell(int r, int k) const override { return cells.count({r, k}) ? cells.at({r, k}) : QString(); }
    void setCell(int r, int k, const QString& t) override { cells[{r, k}] = t; }
    // Only notes the call and adds nothing up, so every amount the tests find was written by the
    // filler itself.
    void SaberiPZ() override { summed = true; }
};

class HandoffTest : public CompensationTest {
protected:
    std::unique_ptr<RunList> sickLeave(int rows)
    {
        auto list = makeCompensationList(0);
        for (int i = 0; i < rows; ++i) {
            RunListModel::Row row;
            row.cells.assign(kCompensationColumns, QStringLiteral("0"));
            row.cells[0] = QString::number(i + 1);
            // Cell 5 is left empty rather than "0". For an empty one the PPPPD row takes all the
            // days of the month, 31 in March.
            row.cells[5].clear();
            list->listSpisak->appendRow(row);
        }
        list->lblMesec = QStringLiteral("3 - Mart");
        list->lblGodina = QStringLiteral("2024");
        list->rates.lblPZ = QStringLiteral("10");
        list->rates.lblPO = Money(25000);
        RunListTotals& t = list->totals;
        // The totals are cleared and then set by hand. The rows hold zeros, so a filler that
        // summed the rows instead of reading the totals would give 0.
        t.PobrisiUkupno();
        t.txtBruto = Money(100000);
        t.txtPIO = Money(14000);
        t.txtZDR = Money(5150);
        t.txtNEZ = Money(750);
        t.txtPIOF = Money(10000);
        t.txtZDRF = Money(5150);
        t.txtNEZF = Money();
        t.txtPZ = Money(7000);
        t.txtZbirOSlobodjen = Money(75000);
        return list;
    }
};

TEST_F(HandoffTest, DisabilityAndSickLeaveFillTheirOwnColumnsOfOD1)
{
    TextListModel rows(Disability::listColumns());
    rows.appendRow({std::vector<QString>(16)});
    rows.appendRow({std::vector<QString>(16)});
    const DisabilityShown invalidi{&rows,        "3 - Mart",          "2024", "10", "25000", Money(50000),
                                   dinars("5555.55"), Money(5150)};
    FakeOD1 od1;
    fillDisabilityDoprinosi(invalidi, od1);
    EXPECT_EQ(od1.natpisi, QStringList({"3 - Mart", "2024", "1"}));
    const char* column4[13] = {"", "-", "2", "50000", "5150", "0", "0", "0", "0", "5150", "0", "5150", "0"};
    for (int red = 1; red <= 12; ++red)
        EXPECT_EQ(od1.at(red, 4), QLatin1String(column4[red])) << red;
    fillCompensationDoprinosi(*sickLeave(3), false, od1);
    const char* column3[13] = {"", "100000", "3", "100000", "35050", "19900", "14000", "5150", "750", "15150",
                               "10000", "5150", "0"};
    // The form was filled twice. Column 4 must still hold the disability figures after the sick
    // leave went into column 3, and column 2 stays untouched until the maternity list is handed
    // over.
    for (int red = 1; red <= 12; ++red) {
        EXPECT_EQ(od1.at(red, 3), QLatin1String(column3[red])) << red;
        EXPECT_EQ(od1.at(red, 4), QLatin1String(column4[red])) << red;
        EXPECT_EQ(od1.at(red, 2), "-") << red;
    }
    fillCompensationDoprinosi(*sickLeave(1), true, od1);
    EXPECT_EQ(od1.at(2, 2), "1");
}

// Contributions whose sum leaves the money range fill no cell of the form.
TEST_F(HandoffTest, OD1SumsBeyondTheMoneyRangeFillNothing)
{
    std::unique_ptr<RunList> list = sickLeave(1);
    // Each amount can still be read as money, but their sum can't be held. The filler has to work
    // out its sums before it writes the first cell or caption, or the form would be left half
    // filled.
    list->totals.txtPIO = readMoney("922337203685477");
    list->totals.txtPIOF = readMoney("922337203685477");
    FakeOD1 od1;
    EXPECT_THROW(fillCompensationDoprinosi(*list, false, od1), MoneyRangeError);
    EXPECT_TRUE(od1.cells.empty());
    EXPECT_TRUE(od1.natpisi.isEmpty());
}

TEST_F(HandoffTest, PorezLinesOfBothLists)
{
    FakePorez opj;
    fillCompensationPorez(*sickLeave(2), opj);
    using C = PorezNaZaradeForm;
    EXPECT_EQ(opj.cell(2, C::BrojZaposlenih), "2");
    EXPECT_EQ(opj.cell(2, C::Iznos), "100000");
    EXPECT_EQ(opj.cell(4, C::Opis), "Poresko oslobo|enje od 25000 dinara (~l 15a st.2 Zakona)");
    EXPECT_EQ(opj.cell(4, C::Iznos), "75000");
    EXPECT_EQ(opj.cell(9, C::Opis), "Obra~unati porez na zarade zaposlenih (3+4) x 10%");
    EXPECT_EQ(opj.cell(9, C::Iznos), "7000");
    EXPECT_EQ(opj.cell(15, C::BrojZaposlenih), "2");
    EXPECT_TRUE(opj.cell(18, C::Opis).endsWith("(10 x 10%)"));
    EXPECT_EQ(opj.label(C::Label::Mesec), "3 - Mart");
    EXPECT_EQ(opj.label(C::Label::PZ), "10");
    EXPECT_TRUE(opj.summed);

    TextListModel rows(Disability::listColumns());
    struct Case {
        // The gross is net plus tax rounded to whole dinars, halves to even: 100.25 + 10.25 =
        // 110.50 gives 110, and 100.50 gives 100. The tax line keeps its decimals. The list is
        // empty, so the number of employees is 0.
        const char *neto, *porez, *gross;
    } cases[] = {{"100.25", "10.25", "110"}, {"100.50", "0", "100"}};
    for (const Case& c : cases) {
        FakePorez inv;
        fillDisabilityPorez({&rows, "3 - Mart", "2024", "10", "25000", dinars(c.neto), dinars(c.porez), Money()}, inv);
        EXPECT_EQ(inv.cell(2, C::Iznos), QLatin1String(c.gross));
        EXPECT_EQ(inv.cell(2, C::BrojZaposlenih), "0");
        EXPECT_EQ(inv.cell(4, C::Iznos), "");
        EXPECT_EQ(inv.cell(9, C::Iznos), QLatin1String(c.porez));
    }
}

TEST_F(HandoffTest, PPPPDRowsOfAMaternityList)
{
    employee(1, "Zoric", "Ana");
    db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = '7' WHERE ID_RADNIK = 1"));
    employee(2, "Antic", "Bora");
    db().execute(QStringLiteral("UPDATE radnici SET sifra_opstine = '1234' WHERE ID_RADNIK = 2"));
    // Only employees 1 and 2 are in the database. The third row is still handed over, with all its
    // cells blank, so the row count matches the list.
    auto list = sickLeave(3);  // employee 3 is gone
    RunListModel& rows = *list->listSpisak;
    rows.setCell(0, 27, QStringLiteral("50000"));
    rows.setCell(0, 28, QStringLiteral("3500"));
    rows.setCell(0, 41, QStringLiteral("15000"));
    rows.setCell(0, 29, QStringLiteral("7000"));
    rows.setCell(0, 33, QStringLiteral("5500"));
    rows.setCell(0, 43, QStringLiteral("84"));
    rows.setCell(1, 27, QStringLiteral("50000"));
    rows.setCell(1, 5, QStringLiteral("12"));
    FakePPPPD filler;
    fillCompensationPPPPD(*list, true, 0, db(), nullptr, filler);
    ASSERT_EQ(filler.rows.size(), 3u);
    const QStringList& a = filler.rows[0];
    // The municipality code is brought to three digits: "7" is padded to "007", and of "1234" the
    // last three remain.
    EXPECT_EQ(a[5], "007");
    EXPECT_EQ(a[6], "101206000");
    EXPECT_EQ(a[7], "31");
    EXPECT_EQ(a[8], "84");
    EXPECT_EQ(a[9], "168");
    // The third argument, the hours of the month, is 0 here and the filler finds 168 itself. The
    // 174 passed further down is used as it is.
    EXPECT_EQ(a[11], "35000");
    // 7000 + 5500, the two contribution cells added together.
    EXPECT_EQ(a[14], "12500");
    const QStringList& b = filler.rows[1];
    EXPECT_EQ(b[5], "234");
    EXPECT_EQ(b[7], "12");
    EXPECT_EQ(b[11], "0");  // no tax: no tax base
    EXPECT_EQ(filler.rows[2].join(""), "");
    EXPECT_EQ(filler.mesec, 3);
    EXPECT_EQ(filler.godina, 2024);
    EXPECT_EQ(filler.calls, QStringList({"Isprazni", "Period", "Stikliraj", "Konacna"}));
    // The same filler is used again, now for the sick leave kind, which gets another income code.
    // Row 0 is a new row because the fill clears the old ones first.
    fillCompensationPPPPD(*list, false, 174, db(), nullptr, filler);
    EXPECT_EQ(filler.rows[0][6], "101204000");
    EXPECT_EQ(filler.rows[0][9], "174");
}

}  // namespace
