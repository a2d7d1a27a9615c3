// The severance gross-up on its own.
#include "otherincome/severancecalculation.h"
#include "testsupport.h"

namespace {

TEST(SeveranceGrossUp, TableOfNets)
{
    struct Case {
        double neto, neoporezivi, porez, normirani;
        const char *oporezivo, *normiraniTekst, *porezTekst, *bruto;
    };
    const Case cases[] = {
        {100000, 20000, 20, 0, "100000.00", "0.00", "20000.00", "120000.00"},
        {100000, 20000, 20, 20, "95238.10", "19047.62", "15238.10", "115238.10"},
        {100000, 20000, 10, 0, "88888.89", "0.00", "8888.89", "108888.89"},
        // The net equal to the non-taxable part: nothing taxed.
        {20000, 20000, 20, 0, "0.00", "0.00", "0.00", "20000.00"},
        // Below it, and a negative net below a non-taxable part of 0.
        {15000, 20000, 20, 20, "0.00", "0.00", "0.00", "15000.00"},
        {-500, 0, 20, 0, "0.00", "0.00", "0.00", "-500.00"},
        {50000, 0, 0, 0, "50000.00", "0.00", "0.00", "50000.00"},
        // Two decimals take halves away from zero on the 15-digit form.
        {100.005, 0, 0, 0, "100.01", "0.00", "0.00", "100.01"},
        // Rates that tax the whole gross: no gross-up, nothing to post.
        {1000, 0, 100, 0, "0.00", "0.00", "0.00", "0.00"},
        {1000, 0, 150, 20, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const SeveranceGrossUp r = severanceGrossUp(c.neto, c.neoporezivi, c.porez, c.normirani);
        const QString at = QStringLiteral("%1 %2 %3 %4").arg(c.neto).arg(c.neoporezivi).arg(c.porez).arg(c.normirani);
        EXPECT_EQ(r.oporezivo, QString::fromLatin1(c.oporezivo)) << qPrintable(at);
        EXPECT_EQ(r.normirani, QString::fromLatin1(c.normiraniTekst)) << qPrintable(at);
        EXPECT_EQ(r.porez, QString::fromLatin1(c.porezTekst)) << qPrintable(at);
        EXPECT_EQ(r.bruto, QString::fromLatin1(c.bruto)) << qPrintable(at);
    }
    EXPECT_TRUE(severanceRatesBroken(100, 0));
    EXPECT_FALSE(severanceRatesBroken(100, 10));
}

}  // namespace
