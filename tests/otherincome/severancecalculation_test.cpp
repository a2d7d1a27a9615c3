// The severance gross-up on its own, and the PPP-PD rows of a severance order.
#include "contracts/frmPPPPD.h"
#include "otherincome/contractlist.h"
#include "otherincome/severancecalculation.h"
#include "platform/database.h"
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

struct FakePPPPD : PPPPDFiller {
    std::vector<QStringList> rows;
    int mesec = 0, godina = 0;
    QStringList calls;
    void Isprazni() override { rows.clear(); calls << "Isprazni"; }
    void DodajRed(const QStringList& cells) override { rows.push_back(cells); }
    void PostaviPeriod(int m, int g) override { mesec = m; godina = g; calls << "Period"; }
    void PostaviIsplatioca(const PPPPDIsplatilac& i) override { calls << "Isplatilac " + i.naziv; }
    void PokaziOznaku(Oznaka) override { calls << "Oznaka"; }
    void StiklirajSve() override { calls << "Stikliraj"; }
};

class SeverancePPPPDTest : public PayrollDatabaseTest {
protected:
    void addEmployee(qint64 id, const QVariant& opstina)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, sifra_opstine) "
                                    "VALUES (?, 'Peri} ', 'Ana', '0101990710001', ?)"),
                     {id, opstina});
    }
    static TextListRow row(const char* id, const char* bruto, const char* neoporezivi, const char* porez,
                           const char* normirani)
    {
        TextListRow r;
        r.cells = std::vector<QString>(ContractList::kSati, QStringLiteral("0"));
        r.cells[ContractList::kId] = QString::fromLatin1(id);
        r.cells[ContractList::kBruto] = QString::fromLatin1(bruto);
        r.cells[ContractList::kNeoporezivi] = QString::fromLatin1(neoporezivi);
        r.cells[ContractList::kPorez] = QString::fromLatin1(porez);
        r.cells[ContractList::kNormirani] = QString::fromLatin1(normirani);
        return r;
    }
};

TEST_F(SeverancePPPPDTest, RowsPeriodAndPayer)
{
    addEmployee(1, 7);
    addEmployee(2, 1234);
    addEmployee(3, QVariant());
    const std::vector<TextListRow> rows = {row("1", "900", "300", "60", "0"), row("2", "900", "300", "60", "100"),
                                           row("3", "1534.5", "300", "0", "0"), row("4", "100", "0", "0", "0")};
    FakePPPPD f;
    const PPPPDIsplatilac payer{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("Firma"), {}, {}};
    SeveranceList::fillPPPPD(rows, QStringLiteral("101"), 168, 3, 2024, db(), &payer, f);
    ASSERT_EQ(f.rows.size(), 4u);
    const QStringList first = f.rows[0];
    const QStringList expected = {"",    "1",   "0101990710001", "Peri} ", "Ana", "007", "101", "0", "0",
                                  "168", "900", "600",           "60",     "900", "0",   "0",   "0"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(f.rows[1][5], QStringLiteral("234"));
    EXPECT_EQ(f.rows[1][11], QStringLiteral("500"));
    EXPECT_EQ(f.rows[1][13], QStringLiteral("800"));
    EXPECT_EQ(f.rows[2][5], QStringLiteral("000"));
    EXPECT_EQ(f.rows[2][11], QStringLiteral("1234.5"));
    // An employee the register lacks: the row's number alone.
    EXPECT_TRUE(f.rows[3].join(QString()).isEmpty());
    EXPECT_EQ(f.mesec, 3);
    EXPECT_EQ(f.godina, 2024);
    EXPECT_EQ(f.calls, (QStringList{"Isprazni", "Period", "Isplatilac Firma", "Stikliraj"}));

    // No fixed fund: "0"; no company record: no payer.
    SeveranceList::fillPPPPD({rows[0]}, QString(), 0, 3, 2024, db(), nullptr, f);
    EXPECT_EQ(f.rows[0][9], QStringLiteral("0"));
    EXPECT_EQ(f.rows[0][6], QString());
    EXPECT_EQ(f.calls.mid(4), (QStringList{"Isprazni", "Period", "Stikliraj"}));
}

}  // namespace
