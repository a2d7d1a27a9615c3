// The severance gross-up on its own.
#include "otherincome/severancecalculation.h"
#include "platform/messages.h"
#include "testsupport.h"

namespace {

TEST(SeveranceGrossUp, TableOfNets)
{
    struct Case {
        const char *neto, *neoporezivi;
        double porez, normirani;
        const char *oporezivo, *normiraniTekst, *porezTekst, *bruto;
    };
    const Case cases[] = {
        {"100000", "20000", 20, 0, "100000.00", "0.00", "20000.00", "120000.00"},
        {"100000", "20000", 20, 20, "95238.10", "19047.62", "15238.10", "115238.10"},
        {"100000", "20000", 10, 0, "88888.89", "0.00", "8888.89", "108888.89"},
        // The net equal to the non-taxable part: nothing taxed.
        {"20000", "20000", 20, 0, "0.00", "0.00", "0.00", "20000.00"},
        // Below it, and a negative net below a non-taxable part of 0.
        {"15000", "20000", 20, 20, "0.00", "0.00", "0.00", "15000.00"},
        {"-500", "0", 20, 0, "0.00", "0.00", "0.00", "-500.00"},
        {"50000", "0", 0, 0, "50000.00", "0.00", "0.00", "50000.00"},
        // Two decimals take halves away from zero on the exact value: the
        // taxable amount, and the normed costs 10 % of 100.05 = 10.005.
        {"100.005", "0", 0, 0, "100.01", "0.00", "0.00", "100.01"},
        {"100.05", "0", 0, 10, "100.05", "10.01", "0.00", "100.05"},
        {"-100.005", "0", 0, 0, "0.00", "0.00", "0.00", "-100.01"},
        // Rates that tax the whole gross: no gross-up, nothing to post.
        {"1000", "0", 100, 0, "0.00", "0.00", "0.00", "0.00"},
        {"1000", "0", 150, 20, "0.00", "0.00", "0.00", "0.00"},
        // Amounts of any size keep their para: 900000000000.05 / 0.9 is
        // 1000000000000.0555..., its tax 100000000000.00555...
        {"900000000000.05", "0", 10, 0, "1000000000000.06", "0.00", "100000000000.01", "1000000000000.06"},
        // T = 637926014438.34 / 0.84 = 759435731474.2143, C = 20 % of
        // 759435731474.21 = 151887146294.842, P = 20 % of 607548585179.3743
        // = 121509717035.87486.
        {"637926014438.34", "0", 20, 20, "759435731474.21", "151887146294.84", "121509717035.87", "759435731474.21"},
        // T = 499999999980000.07 / 0.9 = 555555555533333.4111..., P = 55555555553333.34111...
        {"500000000000000.07", "20000", 10, 0, "555555555533333.41", "0.00", "55555555553333.34", "555555555553333.41"},
        {"800000000000000.05", "0", 0, 0, "800000000000000.05", "0.00", "0.00", "800000000000000.05"},
    };
    for (const Case& c : cases) {
        const SeveranceGrossUp r =
            severanceGrossUp(readMoney(QString::fromLatin1(c.neto)), readMoney(QString::fromLatin1(c.neoporezivi)), c.porez,
                             c.normirani);
        const QString at = QStringLiteral("%1 %2 %3 %4").arg(c.neto).arg(c.neoporezivi).arg(c.porez).arg(c.normirani);
        auto m = [](const char* text) { return readMoney(QString::fromLatin1(text)).toString(); };
        EXPECT_EQ(r.oporezivo.toString(), m(c.oporezivo)) << qPrintable(at);
        EXPECT_EQ(r.normirani.toString(), m(c.normiraniTekst)) << qPrintable(at);
        EXPECT_EQ(r.porez.toString(), m(c.porezTekst)) << qPrintable(at);
        EXPECT_EQ(r.bruto.toString(), m(c.bruto)) << qPrintable(at);
    }
    EXPECT_TRUE(severanceRatesBroken(100, 0));
    EXPECT_FALSE(severanceRatesBroken(100, 10));
}

// A net whose gross-up leaves the money range: the results stay empty, never
// "inf", the rule throws for the window to tell, and the posting refuses.
TEST(SeveranceGrossUp, BeyondTheMoneyRangeTheResultsStayEmpty)
{
    EXPECT_THROW(severanceGrossUp(Money::fromDouble(9e14), Money(), 20, 0), MoneyRangeError);
    ScriptedMessageService ui;
    setMessageService(&ui);
    SeveranceCalculation c;
    OstaleZarade::Nalog n;
    n.id = 1;
    n.tip = 11;
    n.porez = 20;
    c.setOrder(n);
    for (const char* typed : {"1e308", "900000000000000", "-1e308"}) {
        c.sheet.setText(SeveranceField::txtNeto, QString::fromLatin1(typed));
        EXPECT_THROW(c.fromNet(), MoneyRangeError) << typed;
        for (SeveranceField f : {SeveranceField::txtBruto1, SeveranceField::txtNormirani, SeveranceField::txtPorez,
                                 SeveranceField::txtBruto, SeveranceField::txtOBAVEZA})
            EXPECT_EQ(c.sheet.text(f), QString()) << typed << qPrintable(SeveranceSheet::nameOf(f));
    }
    setMessageService(nullptr);
}

}  // namespace
