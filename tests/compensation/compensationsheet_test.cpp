// The compensation arithmetic on the sheet, without a window.
#include "compensation/compensationsheet.h"
#include "platform/numbers.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>

namespace {

using enum CompensationField;
using namespace Compensation;

// The rates of the worked example, 168 of 168 hours.
CompensationSheet exampleSheet()
{
    CompensationSheet s;
    const std::pair<CompensationField, const char*> values[] = {
        {lblPZ, "10"},   {lblPIO, "14"},  {lblZO, "5.15"},       {lblNEz, "0.75"},   {lblPIOF, "11"},
        {lblZOF, "5.15"}, {lblNEZF, "0.75"}, {lblPO, "15000"}, {lblMinimalna, "35000"}, {lblOSNSati, "168"},
        {txtSati, "168"},
    };
    for (const auto& [f, v] : values)
        s.setText(f, QString::fromLatin1(v));
    return s;
}

QStringList texts(const CompensationSheet& s, std::initializer_list<CompensationField> fields)
{
    QStringList out;
    for (CompensationField f : fields)
        out << s.text(f);
    return out;
}

TEST(CompensationSheet, FromNetGivesTheGrossTaxAndBothContributions)
{
    CompensationSheet s = exampleSheet();
    s.setText(txtNeto, QStringLiteral("50000"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, true));
    EXPECT_EQ(texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtBruto, txtDPIOF, txtDZOF, txtDNEZF, txtDUKF,
                        txtSolidarni, txtZaIsplatu, txtNeoporezivo}),
              (QStringList{"5418.69", "9686.16", "3563.12", "518.9", "13768.18", "69186.87", "7610.56", "3563.12",
                           "518.9", "11692.58", "0", "50000", "15000"}));
}

// Each tax and contribution is the share of the gross stored with it, and the
// gross less them the net typed. The parts of the unrounded gross used to
// build 69,187.48 from 50,000.42, of which 5.15 % is 3,563.16, not 3,563.15.
TEST(CompensationSheet, FromNetStoresTheSharesOfItsGross)
{
    CompensationSheet s = exampleSheet();
    s.setText(txtNeto, QStringLiteral("50000.42"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    EXPECT_EQ(texts(s, {txtBruto, txtDZO, txtPZ}), (QStringList{"69187.49", "3563.16", "5418.75"}));
    auto share = [](Money base, const char* rate) { return base.share(readMoney(QString::fromLatin1(rate)), 2); };
    for (int i = 0; i < 2000; ++i) {
        const Money neto = Money(40000) + Money::fromUnits(1300 * i);
        s.setText(txtNeto, neto.toString());
        ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
        const Money bruto = readMoney(s.text(txtBruto));
        const std::string at = neto.toString().toStdString();
        EXPECT_EQ(readMoney(s.text(txtDPIO)), share(bruto, "14")) << at;
        EXPECT_EQ(readMoney(s.text(txtDZO)), share(bruto, "5.15")) << at;
        EXPECT_EQ(readMoney(s.text(txtDNEZ)), share(bruto, "0.75")) << at;
        EXPECT_EQ(readMoney(s.text(txtPZ)), share(bruto - Money(15000), "10")) << at;
        EXPECT_EQ(readMoney(s.text(txtDPIOF)), share(bruto, "11")) << at;
        EXPECT_EQ(bruto - readMoney(s.text(txtDUK)) - readMoney(s.text(txtPZ)), neto) << at;
    }
}

TEST(CompensationSheet, FromGrossTaxesAboveTheTaxFreePartAndTakesTheMinimumBase)
{
    const struct {
        const char* bruto;
        QStringList results;  // tax, three contributions, sum, NETO, employer's three and sum
    } cases[] = {
        {"30000", {"1500", "4900", "1802.5", "262.5", "6965", "21535", "3850", "1802.5", "262.5", "5915"}},
        {"12000", {"0", "4900", "1802.5", "262.5", "6965", "5035", "3850", "1802.5", "262.5", "5915"}},
        // Above the minimum base the gross is its own base.
        {"40000", {"2500", "5600", "2060", "300", "7960", "29540", "4400", "2060", "300", "6760"}},
        // Each share rounded once, halves to even, on the exact amount: the tax
        // 2500.075 is not the 2500.07499... of a binary double.
        {"40000.75", {"2500.08", "5600.1", "2060.04", "300.01", "7960.15", "29540.52", "4400.08", "2060.04", "300.01",
                      "6760.13"}},
        {"35000.05", {"2000", "4900.01", "1802.5", "262.5", "6965.01", "26035.04", "3850.01", "1802.5", "262.5",
                      "5915.01"}},                                                           // tax 2000.005
        {"35022", {"2002.2", "4903.08", "1803.63", "262.66", "6969.37", "26050.43", "3852.42", "1803.63", "262.66",
                   "5918.71"}},                                                              // 262.665
        {"37238.5", {"2223.85", "5213.39", "1917.78", "279.29", "7410.46", "27604.19", "4096.24", "1917.78", "279.29",
                     "6293.31"}},                                                            // 4096.235
        {"39950", {"2495", "5593", "2057.42", "299.62", "7950.04", "29504.96", "4394.5", "2057.42", "299.62",
                   "6751.54"}},                                                              // 2057.425
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bruto);
        CompensationSheet s = exampleSheet();
        s.setText(txtBruto, QString::fromLatin1(c.bruto));
        ObracunajNaknaduIzBruta(s, false);
        EXPECT_EQ(texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF, txtDUKF}),
                  c.results);
    }
}

// A gross whose contributions (on the minimum base of the hours where that
// is larger) and tax leave no net above 0 pays no compensation: refused with
// what takes it, the results reset to 0 and BRUTO as typed. A para more is a
// compensation.
TEST(CompensationSheet, AGrossThatLeavesNoNetIsRefusedWithItsShortfall)
{
    const struct {
        const char *bruto, *po, *sati;
        std::optional<Money> minimalna;
        Money doprinosi, porez, neto;
    } refused[] = {
        {"5000", "15000", "168", Money(35000), Money(6965), Money(), Money(-1965)},
        {"6965", "15000", "168", Money(35000), Money(6965), Money(), Money()},
        // Half the hours: half the minimum base.
        {"3000", "15000", "84", Money(17500), Money::fromUnits(34825000), Money(), Money::fromUnits(-4825000)},
        // Without a tax-free part the tax takes its share too.
        {"7000", "0", "168", Money(35000), Money(6965), Money(700), Money(-665)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.bruto);
        CompensationSheet s = exampleSheet();
        s.setText(lblPO, QString::fromLatin1(c.po));
        s.setText(txtSati, QString::fromLatin1(c.sati));
        s.setText(txtNeto, QStringLiteral("50000"));
        s.setText(txtPZ, QStringLiteral("12"));
        s.setText(txtBruto, QString::fromLatin1(c.bruto));
        const std::optional<GrossShortfall> shortfall = ObracunajNaknaduIzBruta(s, true);
        ASSERT_TRUE(shortfall);
        EXPECT_EQ(shortfall->minimalna, c.minimalna);
        EXPECT_EQ(shortfall->doprinosi, c.doprinosi);
        EXPECT_EQ(shortfall->porez, c.porez);
        EXPECT_EQ(shortfall->neto, c.neto);
        EXPECT_EQ(texts(s, {txtBruto, txtNeto, txtPZ, txtDPIO, txtDUK, txtDUKF, txtSolidarni, txtZaIsplatu}),
                  (QStringList{c.bruto, "0", "0", "0", "0", "0", "0", "0"}));
    }
    CompensationSheet s = exampleSheet();
    s.setText(txtBruto, QStringLiteral("6965.01"));
    EXPECT_FALSE(ObracunajNaknaduIzBruta(s, true));
    EXPECT_EQ(texts(s, {txtNeto, txtDUK}), (QStringList{"0.01", "6965"}));
    // Above the minimum base, rates that take the whole gross leave no net either.
    s.setText(lblPIO, QStringLiteral("90"));
    s.setText(txtBruto, QStringLiteral("40000"));
    const std::optional<GrossShortfall> shortfall = ObracunajNaknaduIzBruta(s, true);
    ASSERT_TRUE(shortfall);
    EXPECT_FALSE(shortfall->minimalna);
    EXPECT_EQ(shortfall->neto, Money(-860));  // 40000 - 38360 - 2500
}

// From the net as from the gross, the contributions are never taken on less
// than the minimum base (scaled to the hours); the net stays as typed and the
// tax is the gross's. The gross found, typed as a gross, gives the same net
// and the same parts back.
TEST(CompensationSheet, FromNetTakesTheContributionsOnTheMinimumBaseAsFromGross)
{
    const struct {
        const char *neto, *sati;
        QStringList results;  // BRUTO, tax, employee's sum, employer's sum; empty: the gross's own shares
    } cases[] = {
        {"5000", "168", {"11965", "0", "6965", "5915"}},  // no tax below the tax-free part
        {"20000", "168", {"28294.44", "1329.44", "6965", "5915"}},
        {"26034.99", "168", {"34999.99", "2000", "6965", "5915"}},
        {"26035", "168", {"35000", "2000", "6965", "5915"}},  // the gross-up is the minimum
        {"26100", "168", {}},
        {"50000", "168", {"69186.87", "5418.69", "13768.18", "11692.58"}},
        // Half the hours: half the minimum (17,500) and half the tax-free part (7,500).
        {"10000", "84", {"14147.22", "664.72", "3482.5", "2957.5"}},
        {"20000", "84", {}},
    };
    auto share = [](Money base, const char* rate) { return base.share(readMoney(QString::fromLatin1(rate)), 2); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.neto);
        CompensationSheet s = exampleSheet();
        s.setText(txtSati, QString::fromLatin1(c.sati));
        s.setText(txtNeto, QString::fromLatin1(c.neto));
        ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
        EXPECT_EQ(s.text(txtNeto), QLatin1String(c.neto));
        const Money bruto = readMoney(s.text(txtBruto));
        EXPECT_EQ(bruto - readMoney(s.text(txtDUK)) - readMoney(s.text(txtPZ)), readMoney(s.text(txtNeto)));
        if (c.results.isEmpty()) {
            EXPECT_GT(bruto, shareOfHours(s).minimalna);
            EXPECT_EQ(readMoney(s.text(txtDPIO)), share(bruto, "14"));
            EXPECT_EQ(readMoney(s.text(txtDPIOF)), share(bruto, "11"));
        } else {
            EXPECT_EQ(texts(s, {txtBruto, txtPZ, txtDUK, txtDUKF}), c.results);
        }
        const std::initializer_list<CompensationField> results = {
            txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtDPIOF, txtDZOF, txtDNEZF, txtDUKF, txtBruto};
        const QStringList fromNet = texts(s, results);
        ObracunajNaknaduIzBruta(s, false);
        EXPECT_EQ(texts(s, results), fromNet);
    }
}

TEST(CompensationSheet, FromNetAndTheHoursTiesGoToEvenOnTheExactAmounts)
{
    // The gross of 25453.17 is 34170 exactly: its unemployment share 256.275 goes up to the even 256.28.
    CompensationSheet s = exampleSheet();
    s.setText(lblMinimalna, QStringLiteral("30000"));  // a gross above the minimum base
    s.setText(txtNeto, QStringLiteral("25453.17"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    EXPECT_EQ(texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtBruto, txtDNEZF}),
              (QStringList{"1917", "4783.8", "1759.76", "256.28", "34170.01", "256.28"}));

    const struct {
        const char *po, *sati;
        Money oslobodjenje;
    } shares[] = {{"15000.3", "18", Money::fromUnits(16071800)}, {"14999.9", "42", Money::fromUnits(37499800)}};
    for (const auto& c : shares) {
        SCOPED_TRACE(c.po);
        s.setText(lblPO, QString::fromLatin1(c.po));
        s.setText(txtSati, QString::fromLatin1(c.sati));
        EXPECT_EQ(shareOfHours(s).oslobodjenje, c.oslobodjenje);  // 1607.175, 3749.975
    }

    const struct {
        const char *neto, *sati, *scaled;
    } scaled[] = {{"50001", "84", "25000"}, {"50003", "84", "25002"}, {"50000.3", "84", "25000"}};
    for (const auto& c : scaled) {
        SCOPED_TRACE(c.neto);
        s.setText(lblNETO, QString::fromLatin1(c.neto));
        s.setText(txtSati, QString::fromLatin1(c.sati));
        scaleNetToHours(s);
        EXPECT_EQ(s.text(txtNeto), QLatin1String(c.scaled));
    }
    // 0.2 x 2.5 and 0.2 x 7.5 are ties of the reduction.
    EXPECT_EQ(reductionOf(Money::fromUnits(600025000)), Money(0));
    EXPECT_EQ(reductionOf(Money::fromUnits(600075000)), Money(2));
}

TEST(CompensationSheet, TypedHoursThatAreNoNumberYetScaleNothing)
{
    CompensationSheet s = exampleSheet();
    s.setText(lblNETO, QStringLiteral("50000"));
    s.setText(txtNeto, QStringLiteral("7"));
    for (const char* typed : {"8x", "-", "-5", "1e3", "", "1.2.3"}) {
        s.setText(txtSati, QString::fromLatin1(typed));
        scaleNetToHours(s);
        EXPECT_EQ(s.text(txtNeto), "7") << typed;
    }
}

TEST(CompensationSheet, AResultBeyondTheMoneyRangeLeavesTheResultsEmpty)
{
    CompensationSheet s = exampleSheet();
    s.setText(txtNeto, QStringLiteral("900000000000000"));
    s.setText(txtPZ, QStringLiteral("12"));
    EXPECT_THROW(ObracunajNaknaduIzNeta(s, true), MoneyRangeError);
    EXPECT_EQ(texts(s, {txtNeto, txtPZ, txtDUK, txtBruto, txtDUKF, txtZaIsplatu}),
              (QStringList{"900000000000000", "", "", "", "", ""}));

    s.setText(lblNETO, QStringLiteral("900000000000000"));
    s.setText(lblOSNSati, QStringLiteral("1"));
    s.setText(txtSati, QStringLiteral("744"));
    EXPECT_THROW(scaleNetToHours(s), MoneyRangeError);
    EXPECT_EQ(s.text(txtNeto), "");
}

TEST(CompensationSheet, HoursBelowTheBasisScaleTheTaxFreePartAndTheMinimumBase)
{
    CompensationSheet s = exampleSheet();
    s.setText(txtSati, QStringLiteral("84"));
    const HoursShare half = shareOfHours(s);
    EXPECT_EQ(half.oslobodjenje, Money(7500));
    EXPECT_EQ(half.minimalna, Money(17500));
    // Hours above the basis, and a basis of 0, take the month's amounts whole.
    for (const char* basis : {"80", "0"}) {
        s.setText(lblOSNSati, QString::fromLatin1(basis));
        EXPECT_EQ(shareOfHours(s).oslobodjenje, Money(15000)) << basis;
        EXPECT_EQ(shareOfHours(s).minimalna, Money(35000)) << basis;
    }
}

TEST(CompensationSheet, TypedHoursScaleTheCaseNetWhole)
{
    CompensationSheet s = exampleSheet();
    s.setText(lblNETO, QStringLiteral("50000"));
    s.setText(txtSati, QStringLiteral("84"));
    scaleNetToHours(s);
    EXPECT_EQ(s.text(txtNeto), "25000");
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    EXPECT_EQ(s.text(txtNeoporezivo), "7500");
    s.setText(txtSati, QStringLiteral("100"));
    scaleNetToHours(s);
    EXPECT_EQ(s.text(txtNeto), "29762");  // 29761.9 whole
    s.setText(lblOSNSati, QStringLiteral("0"));
    s.setText(txtSati, QStringLiteral("10"));
    scaleNetToHours(s);
    EXPECT_EQ(s.text(txtNeto), "29762");
}

TEST(CompensationSheet, ReductionOfHighNetAmounts)
{
    const struct {
        const char* neto;
        const char* solidarni;
        const char* zaIsplatu;
    } cases[] = {
        {"60000", "0", "60000"}, {"80000", "4000", "76000"}, {"100000", "8000", "92000"}, {"120000", "13000", "107000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.neto);
        CompensationSheet s = exampleSheet();
        s.setText(txtNeto, QString::fromLatin1(c.neto));
        ASSERT_TRUE(ObracunajNaknaduIzNeta(s, true));
        EXPECT_EQ(s.text(txtSolidarni), c.solidarni);
        EXPECT_EQ(s.text(txtZaIsplatu), c.zaIsplatu);
    }
    // Off: the reduction box is left as it stands and still counts.
    CompensationSheet s = exampleSheet();
    s.setText(txtSolidarni, QStringLiteral("100"));
    s.setText(txtNeto, QStringLiteral("120000"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    EXPECT_EQ(s.text(txtSolidarni), "100");
    EXPECT_EQ(s.text(txtZaIsplatu), "119900");
}

TEST(CompensationSheet, WithoutTaxTheGrossCarriesOnlyTheContributions)
{
    CompensationSheet s = exampleSheet();
    s.setText(lblPZ, QStringLiteral("0"));
    s.setText(txtNeto, QStringLiteral("50000"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    // 50000 x 100 ÷ 80.1 = 62421.9725; contributions 8739.08 + 3214.73 + 468.16
    EXPECT_EQ(texts(s, {txtPZ, txtDUK, txtBruto}), (QStringList{"0", "12421.97", "62421.97"}));
}

TEST(CompensationSheet, NetWhoseGrossStaysBelowTheTaxFreePartBearsNoTax)
{
    CompensationSheet s = exampleSheet();
    s.setText(lblMinimalna, QStringLiteral("0"));  // a month without a minimum base
    s.setText(txtNeto, QStringLiteral("5000"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    // 5000 x 100 ÷ 80.1 = 6242.1973, not the negative tax of the plain formula.
    EXPECT_EQ(texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtBruto}),
              (QStringList{"0", "873.91", "321.47", "46.82", "6242.2"}));
}

TEST(CompensationSheet, RatesWithoutADivisorChangeNothing)
{
    CompensationSheet s = exampleSheet();
    s.setText(lblPIO, QStringLiteral("84.1"));  // 10 + 84.1 + 5.15 + 0.75 = 100
    s.setText(txtNeto, QStringLiteral("50000"));
    s.setText(txtBruto, QStringLiteral("7"));
    EXPECT_FALSE(ObracunajNaknaduIzNeta(s, false));
    EXPECT_EQ(texts(s, {txtNeto, txtBruto, txtPZ, txtNeoporezivo}), (QStringList{"50000", "7", "", ""}));
}

TEST(CompensationSheet, ZeroInputResetsTheResultsAndKeepsHoursAndTaxFreePart)
{
    for (bool fromNet : {true, false}) {
        SCOPED_TRACE(fromNet);
        CompensationSheet s = exampleSheet();
        s.setText(txtNeoporezivo, QStringLiteral("15000"));
        s.setText(txtPZ, QStringLiteral("12"));
        s.setText(txtSolidarni, QStringLiteral("5"));
        if (fromNet) {
            s.setText(txtBruto, QStringLiteral("900"));
            ASSERT_TRUE(ObracunajNaknaduIzNeta(s, true));
        } else {
            s.setText(txtNeto, QStringLiteral("900"));
            ObracunajNaknaduIzBruta(s, true);
        }
        EXPECT_EQ(texts(s, {txtPZ, txtBruto, txtNeto, txtSolidarni, txtZaIsplatu, txtDUKF, txtSati, txtNeoporezivo}),
                  (QStringList{"0", "0", "0", "0", "0", "0", "168", "15000"}));
    }
}

// A tax or contribution corrected after a calculation works out what it
// implies and nothing else: the sums, the other of NETO and BRUTO (gross =
// net + tax + employee's contributions), the reduction and the amount to pay.
TEST(CompensationSheet, CorrectionsWorkOutWhatTheyImply)
{
    const struct {
        From from;
        const char* input;
        CompensationField box;
        const char* typed;
        QStringList results;  // DUK, DUKF, NETO, BRUTO, reduction, amount to pay
    } cases[] = {
        // From BRUTO 30000: tax 1500, contributions 6965 and 5915.
        {From::Gross, "30000", txtPZ, "7777", {"6965", "5915", "15258", "30000", "0", "15258"}},
        {From::Gross, "30000", txtDPIO, "15", {"2080", "5915", "26420", "30000", "0", "26420"}},
        {From::Gross, "30000", txtDZOF, "60000", {"6965", "64112.5", "21535", "30000", "0", "21535"}},
        // From NETO 120000: tax 15404.42, contributions 23666.19 + 8705.78 + 1267.83 and
        // 28568.47; the net stays, the gross follows, the reduction of the net stays 13000.
        {From::Net, "120000", txtPZ, "0", {"33639.8", "28568.47", "120000", "153639.8", "13000", "107000"}},
        {From::Net, "120000", txtDNEZ, "1000.5", {"33372.47", "28568.47", "120000", "168776.89", "13000", "107000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + c.typed);
        CompensationSheet s = exampleSheet();
        if (c.from == From::Net) {
            s.setText(txtNeto, QString::fromLatin1(c.input));
            ASSERT_TRUE(ObracunajNaknaduIzNeta(s, true));
        } else {
            s.setText(txtBruto, QString::fromLatin1(c.input));
            ObracunajNaknaduIzBruta(s, true);
        }
        const QStringList untouched = texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDPIOF, txtDZOF, txtDNEZF, txtNeoporezivo});
        s.setText(c.box, QString::fromLatin1(c.typed));
        ASSERT_TRUE(applyCorrections(s, c.from, true));
        EXPECT_EQ(texts(s, {txtDUK, txtDUKF, txtNeto, txtBruto, txtSolidarni, txtZaIsplatu}), c.results);
        EXPECT_EQ(s.money(txtBruto), s.money(txtNeto) + s.money(txtDUK) + s.money(txtPZ));
        QStringList expected = untouched;
        const CompensationField parts[] = {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDPIOF, txtDZOF, txtDNEZF};
        for (std::size_t i = 0; i < std::size(parts); ++i)
            if (parts[i] == c.box)
                expected[qsizetype(i)] = QString::fromLatin1(c.typed);
        EXPECT_EQ(texts(s, {txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDPIOF, txtDZOF, txtDNEZF, txtNeoporezivo}), expected);
    }
}

// A part emptied, or refused while typed, works out nothing, and a correction
// whose gross or whole cost leaves the money range neither: what they would
// imply is emptied; the input and the other parts stay as they were.
TEST(CompensationSheet, AnEmptyOrOutOfRangeCorrectionEmptiesWhatItImplies)
{
    {
        CompensationSheet s = exampleSheet();
        s.setText(txtBruto, QStringLiteral("30000"));
        ObracunajNaknaduIzBruta(s, true);
        s.setText(txtDZO, QString());
        EXPECT_FALSE(applyCorrections(s, From::Gross, true));
        EXPECT_EQ(texts(s, {txtBruto, txtPZ, txtDPIO, txtDZO, txtDUK, txtDUKF, txtNeto, txtSolidarni, txtZaIsplatu}),
                  (QStringList{"30000", "1500", "4900", "", "", "", "", "", ""}));
    }
    CompensationSheet s = exampleSheet();
    s.setText(txtNeto, QStringLiteral("50000"));
    ASSERT_TRUE(ObracunajNaknaduIzNeta(s, false));
    s.setText(txtPZ, QStringLiteral("922337203685477"));
    EXPECT_THROW(applyCorrections(s, From::Net, false), MoneyRangeError);
    EXPECT_EQ(texts(s, {txtNeto, txtPZ, txtDPIO, txtDUK, txtBruto, txtDUKF, txtZaIsplatu}),
              (QStringList{"50000", "922337203685477", "9686.16", "", "", "", ""}));
    // The employer's whole cost, gross and contributions, must be an amount too.
    s = exampleSheet();
    s.setText(txtBruto, QStringLiteral("30000"));
    ObracunajNaknaduIzBruta(s, false);
    s.setText(txtDPIOF, QStringLiteral("922337203685000"));
    EXPECT_THROW(applyCorrections(s, From::Gross, false), MoneyRangeError);
    EXPECT_EQ(texts(s, {txtBruto, txtNeto, txtDUKF}), (QStringList{"30000", "", ""}));
}

}  // namespace
