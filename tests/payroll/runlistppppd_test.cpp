/*
 * Checks how a shown run list, with the employee register and the company record, becomes the rows
 * of the PPPPD form. Each test stores its data, sets the list's rows directly and calls fill,
 * which passes everything to PuniPPPPD. The RecordingFiller stands in for the form and keeps the
 * plain texts, the shown amounts and the sequence of steps, while `ui` supplies prompt answers and
 * collects messages. Many tests fill more than once from a changed list, and each fill starts the
 * record again.
 */
#include "db/calctables.h"
#include "db/schema.h"
#include "monthendfixture.h"
#include "payroll/runlistppppd.h"
#include "platform/database.h"

namespace {

// Two databases are in play: db() holds the payroll, and preduzece the company record from which
// the payer is filled.
class PPPPDFillTest : public MonthEndTest {
protected:
    void SetUp() override
    {
        MonthEndTest::SetUp();
        // The schema has to be created before the file is opened as a database. The single podaci
        // row becomes the payer, which the tests find again in filler.isplatilac.
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        preduzece = Database::open(path("tardralen.mdb"));
        preduzece->execute(QStringLiteral(
            "INSERT INTO podaci (Naziv, PIB, maticni, ADRESA) VALUES ('Abc', '101', '202', 'Ulica 1')"));
    }

    // `net` decides where the advance comes from: the posted advance when true, the linked
    // other-income advances when false. `fiksniSati` of "0" takes the month's hours from the
    // calendar; another number, such as 174, is used as it stands.
    void fill(const RunList& list, bool ownerShown, bool net, const QString& fiksniSati = "0")
    {
        PuniPPPPD(list, ownerShown, db(), preduzece.get(), PPPPDFillSettings{net, fiksniSati}, filler);
    }

    // An other-income advance with the amounts of one row linked into a calculation.
    void linkAdvance(qint64 idObracun, const QVariantMap& amounts)
    {
        QVariantMap v = amounts;
        // No order row is added for this id; the link below is what ties the amounts to the
        // calculation.
        v.insert("id_noz", 1);
        const qint64 ooz = insert(QStringLiteral("obracun_ostale_zarade"), v);
        insert(QStringLiteral("Obracuni_Ostale_Zarade_Veza"), {{"ID_obracun", idObracun}, {"ID_OOz", ooz}});
    }

    std::unique_ptr<Database> preduzece;
    RecordingFiller filler;
};

TEST_F(PPPPDFillTest, NetBasedSecondPartCarriesTheAdvanceInTheMfpCells)
{
    const qint64 e = addEmployee("Peri~", "Pera", 0, false,
                                 {{"JMBG", "0101990710011"}, {"sifra_opstine", 70}, {"vrsta", "01"}});
    postAdvance(e, 3, 2016, {{"Oslobodjenje", 15000}, {"osnovica_doprinosa", 0}, {"BRUTO", 33500}});
    // An advance of another month; its 99 must not turn up in the March row.
    postAdvance(e, 2, 2016, {{"BRUTO", 99}});
    auto list = shown("3 - Mart", "2016", "2 - Drugi deo", 1);
    // Cells 29 and 33, 30 and 34, 31 and 35 are the two halves of one contribution and are added
    // up: 3500 + 4000 = 7500, 1800 + 1800 = 3600, 260 + 260 = 520. The tax base is cell 27 less
    // cell 41, 35000 - 18000 = 17000.
    list->listSpisak->setRows({row({{0, QString::number(e)}, {4, "25000"}, {27, "35000"}, {28, "1700"},
                                    {29, "3500"}, {30, "1800"}, {31, "260"}, {33, "4000"}, {34, "1800"},
                                    {35, "260"}, {41, "18000"}, {43, "176"}, {47, "500"}, {51, "35000"}})});
    fill(*list, false, true);

    ASSERT_EQ(filler.rows.size(), 1u);
    const QStringList& c = filler.rows[0];
    // The 184 hours are the 23 weekdays of March 2016 at 8 hours, while 176 comes from cell 43. In
    // the MFP cells, columns 17 to 21, the advance's base is its gross of 33500 although a base of
    // 0 is stored, and the total is 35000 + 33500 = 68500.
    const QStringList expected = {"1",     "1",     "0101990710011", "Peri~", "Pera",  "070",   "101101000",
                                  "31",    "176",   "184",           "35000", "17000", "1700",  "35000",
                                  "7500",  "3600",  "520",           "15000", "33500", "33500", "15000",
                                  "68500", "25000", "500",           QString::number(e)};
    EXPECT_EQ(c, expected);
    // What the fill works out it hands over as amounts.
    EXPECT_EQ(filler.shown[0].mid(14, 10), (QStringList{"7,500.00", "3,600.00", "520.00", "15,000.00", "33,500.00",
                                                        "33,500.00", "15,000.00", "68,500.00", "25,000.00",
                                                        "500.00"}));
    EXPECT_EQ(filler.shown[0][11], "17,000.00");
    // The old rows are emptied before new ones are added, and the period, payer and check marks
    // follow once the rows stand.
    EXPECT_EQ(filler.steps,
              (QStringList{"Isprazni", "DodajRed", "Period 3/2016", "Isplatilac", "Stikliraj"}));
    EXPECT_EQ(filler.isplatilac.naziv, "Abc");
    EXPECT_EQ(filler.isplatilac.adresa, "Ulica 1");

    // The first part and the final calculation leave the MFP cells empty.
    for (const char* part : {"1 - Prvi deo", "0 - Kona~na"}) {
        SCOPED_TRACE(part);
        list->lblISplata = QString::fromLatin1(part);
        fill(*list, false, true);
        for (int col = 17; col <= 21; ++col)
            EXPECT_EQ(filler.rows[0][col], "");
    }
}

// An advance amount the database holds no value for is handed over as the
// empty text it always was, so the file's special data carry it empty.
TEST_F(PPPPDFillTest, AnAdvanceAmountNotStoredStaysEmpty)
{
    const qint64 e = addEmployee("Peri~", "Pera");
    postAdvance(e, 3, 2016, {{"BRUTO", 33500.5}});
    auto list = shown("3 - Mart", "2016", "2 - Drugi deo", 1);
    list->listSpisak->setRows({row({{0, QString::number(e)}, {4, "25000"}})});
    fill(*list, false, true);
    ASSERT_EQ(filler.rows.size(), 1u);
    // Only the two exemption cells are empty. The total still adds up: the list has no gross of
    // its own here, so it equals the advance's 33500.5.
    EXPECT_EQ(filler.rows[0].mid(17, 5), (QStringList{"", "33500.5", "33500.5", "", "33500.5"}));
    EXPECT_EQ(filler.shown[0].mid(17, 5), (QStringList{"", "33,500.50", "33,500.50", "", "33,500.50"}));
}

// The columns are renamed both in the database and in the declaration, so the fill only works if
// it takes the names from the declaration and writes none of its own into the SQL.
TEST_F(PPPPDFillTest, TheAdvanceIsReadUnderTheColumnNamesOfItsDeclaration)
{
    using S = SalaryColumn;
    const CalcTable& a = akontacijaObracuniTable();
    db().execute(QStringLiteral("ALTER TABLE akontacija_obracuni RENAME COLUMN BRUTO TO BRUTO_NOVI"));
    db().execute(QStringLiteral("ALTER TABLE akontacija_obracuni RENAME COLUMN Oslobodjenje TO Oslobodjenje_novo"));
    // Named objects, so that both renames are still in force when the fill runs.
    const CalcTable::Rename bruto(a, int(S::BRUTO), QStringLiteral("BRUTO_NOVI"));
    const CalcTable::Rename oslobodjenje(a, int(S::Oslobodjenje), QStringLiteral("Oslobodjenje_novo"));
    const qint64 e = addEmployee("Peri~", "Pera");
    insert(a.name(), {{"ID_RADNIK", e}, {"MEsec", 3}, {"GODINA", 2016}, {"Oslobodjenje_novo", 15000},
                      {"BRUTO_NOVI", 33500}});
    auto list = shown("3 - Mart", "2016", "2 - Drugi deo", 1);
    list->listSpisak->setRows({row({{0, QString::number(e)}, {4, "25000"}})});
    fill(*list, false, true);

    ASSERT_EQ(filler.rows.size(), 1u);
    EXPECT_EQ(filler.rows[0].mid(17, 4), (QStringList{"15000", "33500", "33500", "15000"}));
}

TEST_F(PPPPDFillTest, NewEmployeesAreAskedOnceAndTheirTaxAndContributionsReduced)
{
    // Both new employees carry the code 101101260, one of them with a leading blank that has to be
    // trimmed. C has no such code and serves as the control row.
    const qint64 a = addEmployee("A", "A", 0, false, {{"sifra_vrste_prihoda", "101101260"}});
    const qint64 b = addEmployee("B", "B", 0, false, {{"sifra_vrste_prihoda", " 101101260"}});
    const qint64 c = addEmployee("C", "C");
    auto list = shown("3 - Mart", "2016", "0 - Kona~na", 1);
    auto amounts = [](qint64 id) {
        return row({{0, QString::number(id)}, {27, "5000"}, {28, "1234.55"}, {29, "700"}, {33, "300"},
                    {30, "1000"}, {34, "234.5"}, {31, "100"}, {35, "80"}, {41, "1000"}, {51, "5000"}});
    };
    list->listSpisak->setRows({amounts(c), amounts(a), amounts(b)});
    // Percentages in the order of the prompts: tax, PIO, ZO, NEZ. Four answers are enough for two
    // new employees, as the question is asked per fill and not per employee.
    for (int answer : {70, 100, 0, 50})
        ui.answer(Money(answer));
    fill(*list, false, true);

    EXPECT_EQ(ui.texts(), (QStringList{"Unesite procenat oslobadjanja za novozaposlene POREZ!",
                                       "Unesite procenat oslobadjanja za novozaposlene PIO!",
                                       "Unesite procenat oslobadjanja za novozaposlene ZO!",
                                       "Unesite procenat oslobadjanja za novozaposlene NEZ!"}));
    ASSERT_EQ(filler.rows.size(), 3u);
    // C comes first in the list and keeps the full amounts, with the contributions merely added
    // up: 700 + 300 = 1000, 1000 + 234.5 = 1234.5, 100 + 80 = 180.
    EXPECT_EQ(filler.rows[0].mid(11, 6), (QStringList{"4000", "1234.55", "5000", "1000", "1234.5", "180"}));
    for (int r : {1, 2}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(filler.rows[size_t(r)][6], "101101260");
        // Tax less 70 percent is 1234.55 * 0.30 = 370.365, rounded to 370.37. PIO less 100 percent
        // is 0, ZO less 0 percent stays 1234.50, and half of 180 is 90. The bases in columns 11
        // and 13 are not reduced.
        EXPECT_EQ(filler.rows[size_t(r)].mid(11, 6), (QStringList{"4000", "370.37", "5000", "0.00", "1234.50", "90.00"}));
    }

    // A closed prompt counts 0: the amount stays whole.
    ui.clear();
    // Closing the first prompt does not end the questions: the three answers after it are used up
    // as well.
    ui.answer(std::monostate{});
    for (int answer : {0, 0, 0})
        ui.answer(Money(answer));
    fill(*list, false, true);
    EXPECT_EQ(filler.rows[1][12], "1234.55");
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(PPPPDFillTest, GrossBasedRowsLoseTheLinkedAdvances)
{
    const qint64 e = addEmployee("A", "A");
    const qint64 bez = addEmployee("B", "B");
    const qint64 obr = postFinal(e, 3, 2016, {});
    // Two advances on one calculation have to be summed, with columns left out counting 0: gross
    // 15000, net 10500, tax base 9000, tax 900, PIO 1400 + 1200 + 700 = 3300, ZO 1030, NEZ 75.
    linkAdvance(obr, {{"BRUTO", 10000}, {"NETO", 7000}, {"OSnovica_porez", 9000}, {"POrez_iznos", 900},
                      {"OSnovica_doprinosi", 10000}, {"Doprinosi_PIO", 1400}, {"Doprinosi_PIO_F", 1200},
                      {"Doprinosi_zo", 515}, {"Doprinosi_zo_F", 515}, {"Doprinosi_nez", 75}});
    linkAdvance(obr, {{"BRUTO", 5000}, {"NETO", 3500}, {"OSnovica_doprinosi", 5000}, {"Doprinosi_PIO", 700}});
    linkAdvance(obr + 100, {{"BRUTO", 1}});  // another calculation's
    auto list = shown("3 - Mart", "2016", "0 - Kona~na");
    // Cell 74 holds the id of the calculation, through which the linked advances are found; 0
    // stands for none.
    list->listSpisak->setRows(
        {row({{0, QString::number(e)}, {4, "50000"}, {27, "70000"}, {28, "6000"}, {29, "9800"}, {33, "8400"},
              {30, "3605"}, {34, "3605"}, {31, "525"}, {41, "3000"}, {51, "70000"}, {74, QString::number(obr)}}),
         row({{0, QString::number(bez)}, {4, "1000"}, {27, "2000"}, {74, "0"}})});
    fill(*list, false, false);

    ASSERT_EQ(filler.rows.size(), 2u);
    // Each amount is the row's own less the sum of its advances: gross 70000 - 15000 = 55000, tax
    // base 70000 - 3000 - 9000 = 58000, PIO 9800 + 8400 - 3300 = 14900, net 50000 - 10500 = 39500.
    // The MFP total of 70000 is the 55000 left plus the 15000 advanced.
    EXPECT_EQ(filler.rows[0].mid(10, 13), (QStringList{"55000", "58000", "5100", "55000", "14900", "6180", "450",
                                                      "0", "15000", "15000", "0", "70000", "39500"}));
    // Without links the run list's amounts stay and the MFP cells are empty.
    EXPECT_EQ(filler.rows[1].mid(10, 13),
              (QStringList{"2000", "2000", "", "", "0", "0", "0", "", "", "", "", "", "1000"}));
    EXPECT_TRUE(filler.steps.contains("Oznaka K"));

    // In the first part the mark shows too; the net is the part's own.
    list->lblISplata = QStringLiteral("1 - Prvi deo");
    fill(*list, false, false);
    EXPECT_EQ(filler.rows[0][10], "55000");
    // The gross is still reduced to 55000, but the 10500 of advance net is not taken off here.
    EXPECT_EQ(filler.rows[0][22], "50000");
    EXPECT_EQ(filler.steps.count("Oznaka K"), 1);
    // The mark has to come after the emptying that begins a fill.
    EXPECT_LT(filler.steps.indexOf("Isprazni"), filler.steps.indexOf("Oznaka K"));
}

// The owner's row is built from listPRE and needs both the ownerShown flag and a row in that list.
// The steps below take away one of the two at a time.
TEST_F(PPPPDFillTest, OwnerRowOnlyWhenTheOwnerListHoldsOne)
{
    const qint64 o = addEmployee("Vlasnik", "Vera", 0, true, {{"sifra_opstine", 16}});
    const qint64 k = addEmployee("Kodirani", "Kosta", 0, true, {{"sifra_vrste_prihoda", "103106111"}});
    auto list = shown("2 - Februar", "2016", "0 - Kona~na");
    list->listSpisak->setRows({row({{0, "999"}, {4, "10"}})});  // nobody in the register
    list->listPRE->setRows({row({{0, QString::number(o)}, {3, "50000"}, {4, "60000"}, {5, "1500"}, {6, "7000"},
                                 {7, "5150"}, {8, "750"}, {9, "35000"}},
                                kPreColumns)});
    fill(*list, true, false, "174");

    ASSERT_EQ(filler.rows.size(), 2u);
    // A row whose id is not in the register keeps its number and is otherwise empty, so the owner
    // after it gets number 2.
    EXPECT_EQ(filler.rows[0], QStringList{"1"} + QStringList(24));
    // The owner's tax base is 50000 - 60000 = -10000 and is not raised to 0 as an employee's is.
    // The fixed 174 fills both hour columns, 29 is the length of February in a leap year, and
    // 103106000 is the code used when the register holds none.
    const QStringList expected = {"2",    "1",    "",     "Vlasnik", "Vera", "016", "103106000", "29",   "174",
                                  "174",  "50000", "-10000", "1500", "50000", "7000", "5150",     "750",  "",
                                  "",     "",     "",     "",       "35000", "0",   QString::number(o)};
    EXPECT_EQ(filler.rows[1], expected);
    EXPECT_FALSE(filler.steps.contains("Oznaka K"));  // no employee was found

    list->listPRE->setRows({row({{0, QString::number(k)}}, kPreColumns)});
    fill(*list, true, false);
    // A full code in the register goes before the owner's default.
    EXPECT_EQ(filler.rows[1][6], "103106111");
    EXPECT_EQ(filler.rows[1][8], "168");  // February 2016 from the calendar

    // Shown without a row (the parts, or a unit without the owner): no owner row.
    list->listPRE->clear();
    fill(*list, true, false);
    EXPECT_EQ(filler.rows.size(), 1u);
    // Not shown: none either.
    list->listPRE->setRows({row({{0, QString::number(o)}}, kPreColumns)});
    fill(*list, false, false);
    EXPECT_EQ(filler.rows.size(), 1u);
}

// Without a usable code of its own, an employee gets "1", the trimmed vrsta and "101000", so " 02
// " gives 102101000; an empty vrsta counts as "01". The five digits of "12345" do not count as a
// code, while a full one is kept. Days that are empty, 0 or not a number become the 31 days of
// May.
TEST_F(PPPPDFillTest, IncomeCodesDaysAndTheTaxBaseFloor)
{
    struct Case {
        const char* sifra;
        const char* vrsta;
        const char* dani;
        const char* code;
        const char* days;
    } cases[] = {
        {"", "05", "", "105101000", "31"},
        {"", "", "0", "101101000", "31"},
        {"12345", " 02 ", "12", "102101000", "12"},
        {"101102000", "01", "abc", "101102000", "31"},
    };
    std::vector<RunListModel::Row> rows;
    for (const Case& c : cases) {
        const qint64 id = addEmployee("X", "Y", 0, false, {{"sifra_vrste_prihoda", c.sifra}, {"vrsta", c.vrsta}});
        // The tax base would be 1000 - 1500 = -500, which an employee's row raises to 0. Rows are
        // added in the order of the cases, so index i below is the same in both.
        rows.push_back(row({{0, QString::number(id)}, {5, c.dani}, {27, "1000"}, {41, "1500"}}));
    }
    auto list = shown("5 - Maj", "2015", "");
    list->listSpisak->setRows(rows);
    fill(*list, false, false);
    ASSERT_EQ(filler.rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(filler.rows[i][6], cases[i].code);
        EXPECT_EQ(filler.rows[i][7], cases[i].days);
        EXPECT_EQ(filler.rows[i][9], "168");  // May 2015: 21 working days
        EXPECT_EQ(filler.rows[i][11], "0");
    }
}

// A list that was never shown has no month or year to read; both become 0, and the fill still runs
// to its end without a message.
TEST_F(PPPPDFillTest, NeverShownListFillsTheHeaderAlone)
{
    auto list = shown("", "", "");
    fill(*list, true, false);
    EXPECT_TRUE(filler.rows.empty());
    EXPECT_EQ(filler.steps, (QStringList{"Isprazni", "Period 0/0", "Isplatilac", "Stikliraj"}));
    EXPECT_EQ(filler.isplatilac.pib, "101");
    EXPECT_TRUE(ui.shown().empty());

    // Without a company record the window keeps the payer it has.
    preduzece->execute(QStringLiteral("DELETE FROM podaci"));
    fill(*list, true, false);
    EXPECT_FALSE(filler.steps.contains("Isplatilac"));
}

}  // namespace

namespace {

// A row whose month's contribution base is above the month's maximum is
// said once the rows stand, naming the employee; the row keeps its base.
TEST_F(PPPPDFillTest, ABaseAboveTheMonthsMaximumIsSaid)
{
    // The maximum is looked up by the month and year of the shown list, so this row has to match
    // "3 - Mart" and "2016".
    db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, maksimalna_osnovica) "
                                "VALUES (3, 2016, 656425)"));
    const qint64 visok = addEmployee("Visoki", "Vasa");
    const qint64 nizak = addEmployee("Niski", "Nikola");
    auto list = shown("3 - Mart", "2016", "0 - Kona~na");
    // Niski stands exactly at the maximum and must not be named: only a base above it counts, as
    // Visoki's 770000 does.
    list->listSpisak->setRows({row({{0, QString::number(visok)}, {27, "770000"}, {51, "770000"}, {74, "0"}}),
                               row({{0, QString::number(nizak)}, {27, "656425"}, {51, "656425"}, {74, "0"}})});
    ui.clear();
    fill(*list, false, false);
    ASSERT_EQ(filler.rows.size(), 2u);
    EXPECT_EQ(filler.rows[0][13], "770000");
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Osnovica doprinosa je ve}a od najvi{e osnovice doprinosa za "
                                                     "mesec (656,425.00), a doprinosi su obra~unati na celu osnovicu, "
                                                     "kod: Vasa Visoki (%1)")
                                          .arg(visok)});

    // The owner's row, from the owner list, is held to the same maximum.
    const qint64 vlasnik = addEmployee("Vlasnik", "Vera", 0, true);
    list->listSpisak->setRows({row({{0, QString::number(nizak)}, {27, "656425"}, {51, "656425"}, {74, "0"}})});
    // Niski stays at the limit, so the one message expected can only come from the owner's 700000.
    list->listPRE->setRows({row({{0, QString::number(vlasnik)}, {3, "700000"}}, kPreColumns)});
    ui.clear();
    fill(*list, true, false);
    ASSERT_EQ(filler.rows.size(), 2u);
    EXPECT_EQ(filler.rows[1][13], "700000");
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].endsWith(QStringLiteral("kod: Vera Vlasnik (%1)").arg(vlasnik))) << ui.texts()[0].toStdString();

    // A month without a maximum says nothing.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET maksimalna_osnovica = 0"));
    // Niski's base is still 656425, so a maximum of 0 taken as a real limit would bring up the
    // message here.
    ui.clear();
    fill(*list, false, false);
    EXPECT_TRUE(ui.texts().isEmpty());
}

}  // namespace
