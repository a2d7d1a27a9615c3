#include "calc/netadvance.h"
#include "calc/netcalculate.h"
#include "calc/netfinal.h"
#include "calc/netgross.h"
#include "platform/numbers.h"
#include "sheetfields.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The rates of February 2025: tax 10 % above 28,423 and the employee's
// contributions 14, 5.15 and 0.75 %.
const WithholdingRates k2025{Exact(14), Exact::decimal(515, 2), Exact::decimal(75, 2), Exact(10), Exact(28423)};

Money m(const char* text)
{
    return readMoney(QString::fromLatin1(text));
}

Money share(Money base, const Exact& rate, int decimals = 2)
{
    return (Exact(base) * rate / 100).rounded(decimals);
}

// The public calculator's example and the net that the rounded gross-up
// missed by a para (66,327.68 left 49,337.99).
TEST(GrossForNet, KnownNetsGiveTheirGross)
{
    const std::pair<const char*, const char*> cases[] = {{"49280", "66244.93"}, {"49338", "66327.69"}};
    for (const auto& [net, gross] : cases) {
        SCOPED_TRACE(net);
        const std::optional<GrossOfNet> found = grossForNet(m(net), k2025);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->gross, m(gross));
    }
    const Withholding w = withholdingOf(m("66244.93"), k2025);
    EXPECT_EQ(w.tax, m("3782.19"));
    EXPECT_EQ(w.contributions(), m("13182.74"));
}

TEST(GrossForNet, EveryNetOfARangeIsLeftExactlyByItsGross)
{
    // Below the tax-free amount and across it, para by para and dinar by dinar.
    std::vector<Money> nets;
    for (int i = 0; i < 3000; ++i)
        nets.push_back(Money(20000 + 7 * i) + Money::fromUnits(100 * (i % 100)));
    for (int i = 0; i < 1000; ++i)
        nets.push_back(m("49000") + Money::fromUnits(100 * i));
    int moved = 0;
    for (Money net : nets) {
        const std::optional<GrossOfNet> found = grossForNet(net, k2025);
        ASSERT_TRUE(found) << net.toString().toStdString();
        const Money gross = found->gross;
        EXPECT_EQ(gross - withholdingOf(gross, k2025).total(), net) << net.toString().toStdString();
        EXPECT_EQ(found->parts.total(), withholdingOf(gross, k2025).total());
        EXPECT_EQ(gross.rounded(2), gross);
        if (gross != grossedUpNet(net, k2025))
            ++moved;
    }
    // The search is needed: the rounded gross-up alone misses some of them.
    EXPECT_GT(moved, 0);

    // Rates that are no amounts of four decimals are worked out as fractions.
    const WithholdingRates third{Exact(14), k2025.zo, k2025.nez, Exact(10) / 3, k2025.po};
    ASSERT_FALSE(third.amounts);
    for (int i = 0; i < 500; ++i) {
        const Money net = Money(40000 + 11 * i) + Money::fromUnits(100 * (i % 100));
        const std::optional<GrossOfNet> found = grossForNet(net, third);
        ASSERT_TRUE(found) << net.toString().toStdString();
        const Money taxed = ((Exact(found->gross) - Exact(28423)) * Exact(10) / 3 / 100).rounded(2);
        EXPECT_EQ(found->parts.tax, taxed);
        EXPECT_EQ(found->gross - found->parts.total(), net) << net.toString().toStdString();
    }
}

TEST(GrossForNet, WholeDinarsAndRatesThatLeaveNothing)
{
    const std::optional<GrossOfNet> found = grossForNet(Money(30000), k2025, 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->gross.rounded(0), found->gross);
    EXPECT_EQ(found->gross - withholdingOf(found->gross, k2025, 0).total(), Money(30000));

    const WithholdingRates all{Exact(90), k2025.zo, k2025.nez, k2025.pz, k2025.po};
    EXPECT_FALSE(grossForNet(Money(30000), all));
}

TEST(TaxOfUntaxedGross, TaxIsItsOwnBaseTimesTheRate)
{
    for (int i = 0; i < 2000; ++i) {
        const Money untaxed = m("30000.01") + Money::fromUnits(137 * 100 * i);
        const std::optional<Money> tax = taxOfUntaxedGross(untaxed, k2025);
        ASSERT_TRUE(tax);
        EXPECT_EQ(*tax, share(untaxed + *tax - Money(28423), Exact(10))) << untaxed.toString().toStdString();
    }
    EXPECT_EQ(taxOfUntaxedGross(Money(20000), k2025), Money());
    // The same with rates that are not amounts of four decimals.
    const WithholdingRates third{Exact(14), k2025.zo, k2025.nez, Exact(10) / 3, k2025.po};
    EXPECT_FALSE(third.amounts);
    for (int i = 0; i < 200; ++i) {
        const Money untaxed = m("30000.01") + Money::fromUnits(137 * 100 * i);
        const Money tax = taxOfUntaxedGross(untaxed, third).value();
        EXPECT_EQ(tax, ((Exact(untaxed) + Exact(tax) - Exact(28423)) * Exact(10) / 3 / 100).rounded(2));
    }
    const WithholdingRates whole{Exact(14), k2025.zo, k2025.nez, Exact(100), k2025.po};
    EXPECT_FALSE(taxOfUntaxedGross(Money(20000), whole));
}

// A net goes to the minimum base only where its own gross would fall below
// it: a month without a minimum, or one below the tax-free amount, sends no
// net there with a base under its gross.
TEST(NetBasedGrossMinimum, OnlyANetWhoseGrossIsBelowTheMinimumTakesIt)
{
    struct Case {
        const char* net;
        const char* minimum;
        bool onMinimum;
    };
    const Case cases[] = {
        {"2000", "0", false},       // no minimum in the month
        {"16500", "20000", false},  // a minimum below the tax-free amount: its net is 16,020
        {"15000", "20000", true},
        {"30000", "40000", true},
        {"49280", "40000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        const NetBasedGross g = netBasedGross(m(c.net), m(c.minimum), k2025);
        EXPECT_EQ(g.gross - g.parts.total(), m(c.net));
        if (c.onMinimum) {
            EXPECT_EQ(g.base, m(c.minimum));
            EXPECT_LT(g.gross, g.base);
        } else {
            EXPECT_EQ(g.base, g.gross);
            EXPECT_GE(g.base, m(c.minimum));
            EXPECT_EQ(g.parts.pio, share(g.base, Exact(14)));
        }
    }
}

TEST(GrossForCost, CostIsTheGrossAndItsContributions)
{
    const Exact rates[] = {Exact(10), Exact::decimal(515, 2), Exact(0)};
    int passedOver = 0;
    for (int i = 0; i < 1000; ++i) {
        const Money cost = m("150000") + Money::fromUnits(100 * i);
        const std::optional<GrossForTotal> found = grossForCost(cost, rates);
        ASSERT_TRUE(found);
        const Money reached = found->gross + employerShareOf(found->gross, rates);
        if (found->exact) {
            EXPECT_EQ(reached, cost);
        } else {
            // The largest gross below: one para more costs more than asked.
            ++passedOver;
            EXPECT_LT(reached, cost);
            const Money next = found->gross + Money::fromUnits(100);
            EXPECT_GT(next + employerShareOf(next, rates), cost);
        }
    }
    // About one cost in seven lies between two grosses a para apart.
    EXPECT_GT(passedOver, 50);
    EXPECT_LT(passedOver, 300);
}

// A net-based firm's employee whose month's net is set through the price.
class NetBasedFirm : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet.setContext(2, 2025, true);
        sheet.mFondSati = Money(160);
        setFields(sheet, {{"txtRadni_Sati", "160"}, {"txtKOeficijent", "1"}, {"txtOcena", "5"},
                          {"txtGRD", "0"}, {"lblPO", "28423"}, {"txtminO", "40000"}, {"lblPZ", "10"},
                          {"lblPIO", "14"}, {"lblZO", "5.15"}, {"lblNEz", "0.75"}, {"lblPIOF", "10"},
                          {"lblZOF", "5.15"}, {"lblNEZF", "0.75"}, {"lblRO", "0.5"}});
        sheet.setFlag(NetSheet::kChkBezMinimalne, true);
        ctx.postavke.nacinObracuna = 1;
    }

    // A month's net of `whole` dinars and `para` through the meal allowance.
    void setNet(int whole, int para)
    {
        const QString price = QString::number(whole);
        sheet.setText("txtCena_rada", price);
        sheet.setText("lblCenaRadaPreUmanjenja", price);
        sheet.setPlain("txtTopli", Money::fromUnits(100 * para));
    }

    // Every part the share of the stored base, rounded once, and the gross
    // less the employee's parts the net to the para.
    void expectPartsOfTheBase(NetField pio, NetField zo, NetField nez, NetField tax, NetField duk,
                              NetField bruto, NetField neto, NetField pioF, NetField nezF, int nezFDecimals)
    {
        const Money base = sheet.money(NetField::txtOsnovica);
        const std::string at = sheet.text(neto).toStdString();
        EXPECT_EQ(sheet.money(pio), share(base, Exact(14))) << at;
        EXPECT_EQ(sheet.money(zo), share(base, Exact::decimal(515, 2))) << at;
        EXPECT_EQ(sheet.money(nez), share(base, Exact::decimal(75, 2))) << at;
        EXPECT_EQ(sheet.money(tax), share(sheet.money(bruto) - Money(28423), Exact(10))) << at;
        EXPECT_EQ(sheet.money(pioF), share(base, Exact(10))) << at;
        EXPECT_EQ(sheet.money(nezF), share(base, Exact::decimal(75, 2), nezFDecimals)) << at;
        EXPECT_EQ(sheet.money(bruto), base) << at;
        EXPECT_EQ(sheet.money(bruto) - sheet.money(duk) - sheet.money(tax), sheet.money(neto)) << at;
    }

    std::vector<std::pair<int, int>> nets() const
    {
        std::vector<std::pair<int, int>> all{{49280, 0}, {49338, 0}};
        for (int i = 0; i < 3000; ++i)
            all.emplace_back(36000 + 5 * i, (i * 37) % 100);
        return all;
    }

    NetSheet sheet;
    NetContext ctx;
};

TEST_F(NetBasedFirm, FinalCalculationStoresTheSharesOfItsBase)
{
    using enum NetField;
    for (const auto& [whole, para] : nets()) {
        setNet(whole, para);
        ASSERT_TRUE(obracunajKonacni(sheet, ctx));
        ASSERT_EQ(sheet.money(lblNETOK), Money(whole) + Money::fromUnits(100 * para));
        expectPartsOfTheBase(lblDPIOK, lblDZOK, lblDNEZK, lblPZK, lblDUKK, lblBrutoK, lblNETOK, lblDPIOFK,
                             lblDNEZFK, 0);
        EXPECT_EQ(sheet.money(lblDROK), share(sheet.money(txtOsnovica), Exact::decimal(5, 1)));
        EXPECT_EQ(sheet.money(lblObavezaK), sheet.money(lblBrutoK) + sheet.money(lblDUKUFK));
    }
    setNet(49338, 0);
    obracunajKonacni(sheet, ctx);
    expectFields(sheet, {{"txtOsnovica", "66327.69"}, {"lblDPIOK", "9285.88"}, {"lblBrutoK", "66327.69"},
                         {"lblNETOK", "49338"}});
}

TEST_F(NetBasedFirm, AdvanceStoresTheSharesOfItsBase)
{
    using enum NetField;
    sheet.setContext(2, 2025, false);
    for (const auto& [whole, para] : nets()) {
        setNet(whole, para);
        obracunajAkontaciju(sheet, ctx);
        ASSERT_EQ(sheet.money(txtNeto), Money(whole) + Money::fromUnits(100 * para));
        expectPartsOfTheBase(txtDPIO, txtDZO, txtDNEZ, txtPZ, txtDUK, txtBruto, txtNeto, txtDPIOF, txtDNEZF, 2);
    }
    setNet(49280, 0);
    obracunajAkontaciju(sheet, ctx);
    expectFields(sheet, {{"txtBruto", "66244.93"}, {"txtPZ", "3782.19"}, {"txtDUK", "13182.74"}});
}

// Below the minimum the base is the minimum's and the net stays; the tax is
// still the share of the gross above the tax-free amount.
TEST_F(NetBasedFirm, MinimumBaseKeepsTheNetAndTaxesTheGross)
{
    using enum NetField;
    // A part-time month prorates the minimum base to four decimals (25,000.625).
    setFields(sheet, {{"txtRadni_Sati", "100"}, {"txtminO", "40001"}, {"txtCena_rada", "20000"},
                      {"lblCenaRadaPreUmanjenja", "20000"}});
    for (int para = 0; para < 100; ++para) {
        sheet.setPlain("txtTopli", Money(3000) + Money::fromUnits(100 * para));
        obracunajKonacni(sheet, ctx);
        const Money base = sheet.money(txtOsnovica);
        EXPECT_EQ(base, m("25000.62"));
        EXPECT_EQ(sheet.money(lblDPIOK), share(base, Exact(14)));
        EXPECT_EQ(sheet.money(lblBrutoK), sheet.money(lblNETOK) + sheet.money(lblDUKK) + sheet.money(lblPZK));
        const Money taxFree = sheet.money(txtPoreskoOslobodjenje);
        const Money taxed = std::max(share(sheet.money(lblBrutoK) - taxFree, Exact(10)), Money());
        EXPECT_EQ(sheet.money(lblPZK), taxed) << para;
    }
}

TEST_F(NetBasedFirm, ObligationIsTheGrossAndItsSharesAndTheNetFollows)
{
    using enum NetField;
    const Exact employer[] = {Exact(10), Exact::decimal(515, 2), Exact::decimal(75, 2)};
    for (int i = 0; i < 500; ++i) {
        const Money obaveza = m("90000") + Money::fromUnits(1700 * i);
        obracunajIzObaveze(sheet, ctx, obaveza);
        const Money bruto = sheet.money(txtBruto);
        const std::string at = obaveza.toString().toStdString();
        EXPECT_EQ(sheet.money(txtDPIO), share(bruto, Exact(14))) << at;
        EXPECT_EQ(sheet.money(txtDNEZF), share(bruto, Exact::decimal(75, 2))) << at;
        EXPECT_EQ(sheet.money(txtPZ), share(bruto - Money(28423), Exact(10))) << at;
        EXPECT_EQ(sheet.money(txtNeto), bruto - sheet.money(txtDUK) - sheet.money(txtPZ)) << at;
        EXPECT_EQ(sheet.money(txtOBAVEZA), bruto + sheet.money(txtDUKUF)) << at;
        // The typed obligation, or the nearest below it that a gross costs:
        // a para more of gross costs more than was typed.
        const Money off = obaveza - sheet.money(txtOBAVEZA);
        EXPECT_GE(off, Money()) << at;
        if (off != Money()) {
            const Money next = bruto + Money::fromUnits(100);
            EXPECT_GT(next + employerShareOf(next, employer), obaveza) << at;
        }
    }
}

}  // namespace
