#include "platform/database.h"
#include "returns/returnrows.h"
#include "testsupport.h"
#include <QtGui/QFont>

namespace {

// A model holding the PP OPJ rows with the given (line key, count, amount) cells.
struct Cells {
    const char* key;
    const char* count;
    const char* amount;
};

int rowOfKey(const ReturnRowsModel& model, const QString& key, int from = 0)
{
    for (int r = from; r < model.rowCount(); ++r)
        if (model.cell(r, 0) == key)
            return r;
    return -1;
}

}  // namespace

TEST(PPOPJRows, TwentySevenRowsWithTheirFlags)
{
    ReturnRowsModel model(PPOPJ::columns());
    model.setRows(PPOPJ::rows());
    ASSERT_EQ(model.rowCount(), 27);

    const QStringList keys = {"I",   "1.",  "2.",  "2.1.", "2.2.", "2.3.", "3.",   "4.",  "5.",
                              "6.",  "6.1.", "6.2.", "6.3.", "7.",   "8.",   "II",   "9.",  "10.",
                              "I",   "11.", "12.", "12.1.", "12.2.", "13.",  "14.",  "III", "15."};
    const QList<int> twoLines = {5, 6, 17, 18, 23};
    const QList<int> locked = {1, 3, 7, 9, 10, 15, 16, 18, 19, 21, 24, 25, 26, 27};
    const QList<int> headings = {1, 16, 19, 26};
    for (int red = 1; red <= 27; ++red) {
        SCOPED_TRACE(red);
        const int r = red - 1;
        EXPECT_EQ(model.cell(r, 0), keys[r]);
        EXPECT_FALSE(model.cell(r, 1).isEmpty());
        EXPECT_EQ(model.cell(r, 2), "");
        EXPECT_EQ(model.cell(r, 3), "");
        EXPECT_EQ(model.cell(r, 4), twoLines.contains(red) ? "1" : "");
        EXPECT_EQ(model.cell(r, 5), locked.contains(red) ? "1" : "");
        EXPECT_EQ(model.bold(r), headings.contains(red));
        EXPECT_EQ(model.data(model.index(r, 1), Qt::FontRole).value<QFont>().bold(), headings.contains(red));
    }
    EXPECT_EQ(model.cell(18, 1), model.cell(0, 1));
    EXPECT_EQ(model.cell(22, 1), model.cell(4, 1));
    EXPECT_EQ(model.cell(3, 1), "Poresko oslobo|enje od________ dinara (~l.15a st.2 Zakona)");
    EXPECT_EQ(model.cell(25, 1), "UKUPNO PLA]ENI POREZ");
}

TEST(PPOPJRows, WritesOutsideTheTableDoNothing)
{
    ReturnRowsModel model(PPOPJ::columns());
    model.setRows(PPOPJ::rows());
    EXPECT_FALSE(model.setCell(27, 3, "5"));
    EXPECT_FALSE(model.setCell(-1, 3, "5"));
    EXPECT_FALSE(model.setCell(0, 6, "5"));
    EXPECT_EQ(model.cell(27, 3), "");
    EXPECT_EQ(model.rowCount(), 27);
}

TEST(SaberiPZ, ComputedLinesFollowTheirInputs)
{
    struct Case {
        const char* name;
        std::vector<Cells> input;
        std::vector<Cells> expected;  // count or amount nullptr: not checked
    } cases[] = {
        {"tax-free amount",
         {{"1.", "10", "900"}, {"2.1.", "10", "150"}},
         {{"2.", "10", "150"}, {"3.", nullptr, "750"}, {"8.", "", ""}, {"15.", "", ""}, {"1.", "10", "900"}}},
        {"line 3 below zero",
         {{"1.", "", "100"}, {"2.1.", "", "150"}},
         {{"3.", nullptr, "-50"}}},
        {"line 8 empty when the reductions use up the tax",
         {{"5.", "", "300"}, {"6.1.", "", "100"}, {"6.3.", "", "50"}, {"7.", "", "150"}},
         {{"6.", nullptr, "150"}, {"8.", nullptr, ""}, {"15.", nullptr, ""}}},
        {"counts of line 2 add even when the same people are counted twice",
         {{"2.1.", "4", "1"}, {"2.2.", "4", "1"}, {"2.3.", "1", "1"}},
         {{"2.", "9", "3"}}},
        {"decimals are kept",
         {{"1.", "", "12.5"}, {"2.2.", "", "0.1"}, {"2.3.", "", "0.2"}},
         {{"2.", nullptr, "0.3"}, {"3.", nullptr, "12.2"}}},
        {"line 15 adds lines 8, 10 and 14",
         {{"5.", "", "1000"}, {"6.2.", "", "100"}, {"10.", "", "20.5"}, {"11.", "", "500"}, {"12.1.", "", "120"},
          {"12.2.", "", "80"}, {"14.", "", "30"}, {"15.", "7", ""}},
         {{"8.", nullptr, "900"}, {"12.", nullptr, "200"}, {"13.", nullptr, "300"}, {"15.", "7", "950.5"}}},
        {"text that is no number counts 0 and is emptied; a 0 is emptied",
         {{"1.", "abc", "x900"}, {"2.1.", "0", "0.00"}, {"4.", "3", "-0"}},
         {{"1.", "", ""}, {"2.1.", "", ""}, {"2.", "", ""}, {"3.", nullptr, ""}, {"4.", "3", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReturnRowsModel model(PPOPJ::columns());
        model.setRows(PPOPJ::rows());
        for (const Cells& in : c.input) {
            const int r = rowOfKey(model, in.key);
            model.setCell(r, 2, in.count);
            model.setCell(r, 3, in.amount);
        }
        PPOPJ::SaberiPZ(model);
        for (const Cells& out : c.expected) {
            SCOPED_TRACE(out.key);
            const int r = rowOfKey(model, out.key);
            if (out.count)
                EXPECT_EQ(model.cell(r, 2), out.count);
            EXPECT_EQ(model.cell(r, 3), out.amount);
        }
    }
}

TEST(SaberiPZ, AnUnfilledReturnStaysEmpty)
{
    ReturnRowsModel model(PPOPJ::columns());
    model.setRows(PPOPJ::rows());
    PPOPJ::SaberiPZ(model);
    PPOPJ::SaberiPZ(model);
    for (int r = 0; r < 27; ++r) {
        EXPECT_EQ(model.cell(r, 2), "") << r;
        EXPECT_EQ(model.cell(r, 3), "") << r;
    }
}

TEST(PPODRows, SixtySixRowsWithCodesSecondLinesAndAccounts)
{
    const ContributionAccounts racuni{"840-1", "840-2", "840-3", "840-4", "840-5", ""};
    ReturnRowsModel model(PPOD::columns());
    model.setRows(PPOD::rows(racuni));
    ASSERT_EQ(model.rowCount(), 66);

    const QList<int> headings = {1, 23, 35, 47, 57};
    const QList<int> secondLines = {1, 5, 21, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};
    const QMap<int, QString> accounts = {{39, "840-1"}, {40, "840-2"}, {41, "840-3"}, {43, "840-4"},
                                         {44, "840-5"}, {45, ""},      {60, "840-1"}, {61, "840-2"},
                                         {62, "840-3"}, {64, "840-4"}, {65, "840-5"}, {66, ""}};
    int aop = 0;
    QStringList keysWithoutPoint;
    for (int red = 1; red <= 66; ++red) {
        SCOPED_TRACE(red);
        const int r = red - 1;
        const QString key = model.cell(r, 0);
        if (headings.contains(red)) {
            EXPECT_EQ(model.cell(r, 2), "");
        } else {
            EXPECT_EQ(model.cell(r, 2), QString("%1").arg(++aop, 2, 10, QChar('0')));
            if (!key.endsWith('.'))
                keysWithoutPoint << key;
        }
        EXPECT_EQ(!model.cell(r, 7).isEmpty(), secondLines.contains(red));
        EXPECT_EQ(model.cell(r, 8), red == 1 ? "1" : "");
        EXPECT_EQ(model.cell(r, 9), accounts.value(red));
        for (int c : {3, 4, 5, 6})
            EXPECT_EQ(model.cell(r, c), "");
        // Lines 2 to 2.2.5 and 5 count persons; the others hold amounts.
        EXPECT_EQ(PPOD::holdsCount(red), key.startsWith("2.") || key == "5.");
    }
    EXPECT_EQ(aop, 61);
    EXPECT_EQ(keysWithoutPoint, QStringList({"11.1", "11.2", "13", "13.1", "13.2"}));
    EXPECT_EQ(model.cell(57, 7), "   iz PPOD po kona~nom obra~unu za prethodni mesec)");
}

TEST(PPODRows, OwnerRowsCarryAccountsWithABlankAndTheBases)
{
    struct Case {
        OwnerParameters vlasnik;
        QString pio, zo, nez, najniza, najvisa;
    } cases[] = {
        {{"840-11", "840-12", "840-13", Money::fromUnits(150005000), Money(300000)},
         "840-11 ", "840-12 ", "840-13 ", "15000.5", "300000"},
        {{"", "", "", Money(), Money()}, " ", " ", " ", "", ""},
    };
    for (const Case& c : cases) {
        ReturnRowsModel model(PPOD::columns());
        model.setRows(PPOD::rowsODP(c.vlasnik));
        ASSERT_EQ(model.rowCount(), 11);
        EXPECT_EQ(model.cell(6, 9), c.pio);
        EXPECT_EQ(model.cell(7, 9), c.zo);
        EXPECT_EQ(model.cell(8, 9), c.nez);
        EXPECT_EQ(model.cell(3, 3), c.najniza);
        EXPECT_EQ(model.cell(4, 3), c.najvisa);
        for (int r = 0; r < 11; ++r) {
            SCOPED_TRACE(r);
            for (int col : {2, 4, 5, 6, 8})
                EXPECT_EQ(model.cell(r, col), "");
            if (r != 3 && r != 4)
                EXPECT_EQ(model.cell(r, 3), "");
            EXPECT_EQ(model.cell(r, 9).isEmpty(), r < 6 || r > 8);
        }
        EXPECT_EQ(model.cell(9, 1), "Dodatni doprinos za pio za sta` osiguranja koji se ra~una ");
        EXPECT_EQ(model.cell(10, 7), "(3.1 + 3.2 +3.3 +3.4)");
    }
}

class ReturnParametersTest : public PayrollDatabaseTest {};

TEST_F(ReturnParametersTest, AccountsComeFromTheFirstRecordAndNothingWithoutOne)
{
    EXPECT_FALSE(PPOD::racuniDoprinosa(db()));
    EXPECT_FALSE(PPOD::parametriVlasnika(db()));
    EXPECT_FALSE(PPOPJ::racunPoreza(db()));

    db().execute("INSERT INTO parametri2 (racun_porez_na_plate, racun_pio, racun_zo, racun_nezaposlenost, "
                 "racun_pio_firma, racun_zo_firma) VALUES ('840-4848-37', 'p', 'z', 'n', 'pf', 'zf')");
    db().execute("INSERT INTO parametri2 (racun_pio) VALUES ('drugi')");
    db().execute("INSERT INTO parametri_vlasnik (racun_pio, najniza_osnovica) VALUES ('vp', 12345.67)");

    EXPECT_EQ(PPOPJ::racunPoreza(db()), QString("840-4848-37"));
    const auto racuni = PPOD::racuniDoprinosa(db());
    ASSERT_TRUE(racuni);
    EXPECT_EQ(racuni->pio, "p");
    EXPECT_EQ(racuni->zoFirma, "zf");
    EXPECT_EQ(racuni->nezaposlenostFirma, "");
    const auto vlasnik = PPOD::parametriVlasnika(db());
    ASSERT_TRUE(vlasnik);
    EXPECT_EQ(vlasnik->pio, "vp");
    EXPECT_EQ(vlasnik->zo, "");
    EXPECT_EQ(vlasnik->najnizaOsnovica, Money::fromUnits(123456700));
    EXPECT_EQ(vlasnik->najvisaOsnovica, Money());
}
