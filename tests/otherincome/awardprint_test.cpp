// The payout list and the jubilee recapitulation on the recording printer,
// from a view of an order without any window.
#include "otherincome/awardprint.h"
#include "awardviewfixture.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace {

using Item = RecordingPrinterBackend::Item;

CompanyData firm()
{
    CompanyData p;
    p.naziv = QStringLiteral("Firma d.o.o.");
    p.grad = QStringLiteral("Beograd");
    return p;
}

class AwardPrintTest : public ::testing::Test {
protected:
    // The right edge of a text item in its own font.
    static double rightEdge(const Item& item)
    {
        Printer& p = currentPrinter();
        p.setFontName(item.font.name);
        p.setFontSize(item.font.size);
        p.setFontBold(item.font.bold);
        return item.x + p.textWidth(item.text);
    }
    // The items of `document` with the text, in order.
    std::vector<Item> all(const QString& text, int document = 1) const
    {
        std::vector<Item> found;
        for (const Item& i : printer->items())
            if (i.document == document && i.kind == RecordingPrinterBackend::Kind::Text && i.text == text)
                found.push_back(i);
        return found;
    }

    ScopedRecordingPrinter printer;
};

TEST_F(AwardPrintTest, AnnualRowAndTotalsOfTwoPayees)
{
    FixedView v(2);
    // Example B's row: net 40000, tax, PIO, ZO, NEZ, gross 55634.8.
    v.add({QStringLiteral("Petrovi} Marko"), QStringLiteral("1"), QStringLiteral("55634.8"), QStringLiteral("10000"),
           QStringLiteral("4563.48"), QStringLiteral("7788.87"), QStringLiteral("2865.19"), QStringLiteral("417.26"),
           QStringLiteral("40000"), QStringLiteral("66706.12")});
    v.add({QStringLiteral("Jovanovi} Ana"), QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("5000"),
           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("x"), QStringLiteral("5000")});
    v.totals_.neto = readMoney(QStringLiteral("45000"));
    v.totals_.bruto = readMoney(QStringLiteral("62054.21"));
    QImage logo(10, 10, QImage::Format_RGB32);
    StampajSpisakOstalih(v, firm(), logo);

    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(printer->titles()[0].contains(v.orderText()));
    ASSERT_FALSE(printer->pages().empty());
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    const Item* picture = nullptr;
    for (const Item& i : printer->items())
        if (i.kind == RecordingPrinterBackend::Kind::Picture)
            picture = &i;
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->x, 10);
    EXPECT_DOUBLE_EQ(picture->w, 77.21);
    ASSERT_TRUE(printer->findText(QStringLiteral("Nalog: 7 - 10.05.2024 - Nagrade")));
    EXPECT_FALSE(printer->findText(QStringLiteral("Radno mesto")));

    // Row 1 at y 65: the net in its column at 6.5 pt, the amount to pay bold at 7.5 pt.
    const std::vector<Item> net = all(QStringLiteral("40,000.00"));
    ASSERT_EQ(net.size(), 2u);
    EXPECT_DOUBLE_EQ(net[0].y, 65);
    EXPECT_NEAR(rightEdge(net[0]), 120, 1e-3);
    EXPECT_DOUBLE_EQ(net[0].font.size, 6.5);
    EXPECT_FALSE(net[0].font.bold);
    EXPECT_NEAR(rightEdge(net[1]), 240, 1e-3);
    EXPECT_DOUBLE_EQ(net[1].font.size, 7.5);
    EXPECT_TRUE(net[1].font.bold);
    const Item* gross = printer->findText(QStringLiteral("55,634.80"));
    ASSERT_TRUE(gross);
    EXPECT_NEAR(rightEdge(*gross), 220, 1e-3);
    const Item* name = printer->findText(QStringLiteral("Petrovi} Marko"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->font.bold);
    // Empty and non-numeric cells print as 0.00.
    EXPECT_EQ(all(QStringLiteral("0.00")).size(), 4u + 4u);  // row 2's four, and the four empty totals

    // The totals line at y 77, the last total 1 mm higher at 9.5 pt.
    const Item* ukupno = printer->findText(QStringLiteral("UKUPNO"));
    ASSERT_TRUE(ukupno);
    EXPECT_DOUBLE_EQ(ukupno->y, 77);
    // At its own size beside a total that leaves it room.
    EXPECT_NEAR(ukupno->x, 90, 0.5);
    EXPECT_GT(ukupno->font.size, 7.5);
    EXPECT_LE(ukupno->font.size, 8);
    const std::vector<Item> neto = all(QStringLiteral("45,000.00"));
    ASSERT_FALSE(neto.empty());
    EXPECT_LT(rightEdge(*ukupno), neto[0].x);
    const std::vector<Item> total = all(QStringLiteral("45,000.00"));
    ASSERT_EQ(total.size(), 2u);
    EXPECT_DOUBLE_EQ(total[1].y, 76);
    EXPECT_NEAR(rightEdge(total[1]), 240, 1e-3);
    EXPECT_DOUBLE_EQ(total[1].font.size, 9.5);
}

TEST_F(AwardPrintTest, PagesOfTheListAndTheTotalsLineNeverBelowTheSheet)
{
    struct Case {
        int payees;
        int totalsPage;
        double totalsY;
    };
    for (const Case& k : {Case{26, 1, 197}, Case{27, 2, 14}, Case{28, 2, 14}, Case{29, 2, 21}, Case{66, 2, 199 + 7 > 200 ? 14 : 0}}) {
        printer.record().clear();
        FixedView v(1);
        for (int i = 1; i <= k.payees; ++i)
            v.add({QStringLiteral("Radnik %1").arg(i), QString::number(i), QStringLiteral("100")});
        StampajSpisakOstalih(v, std::nullopt, QImage());
        EXPECT_TRUE(printer->findText(QStringLiteral("Radno mesto"))) << k.payees;
        const Item* ukupno = printer->findText(QStringLiteral("UKUPNO"));
        ASSERT_TRUE(ukupno);
        if (k.payees == 66) {
            // 28 rows on the first page, 38 on the second: the totals go to page 3.
            EXPECT_EQ(ukupno->page, 3);
            EXPECT_DOUBLE_EQ(ukupno->y, 14);
            ASSERT_TRUE(printer->findText(QStringLiteral("Strana: 3")));
            continue;
        }
        EXPECT_EQ(ukupno->page, k.totalsPage) << k.payees;
        EXPECT_DOUBLE_EQ(ukupno->y, k.totalsY) << k.payees;
        EXPECT_LE(ukupno->y, 200);
        if (k.payees >= 27) {
            const Item* strana = printer->findText(QStringLiteral("Strana: 2"));
            ASSERT_TRUE(strana);
            EXPECT_DOUBLE_EQ(strana->x, 240);
            EXPECT_DOUBLE_EQ(strana->y, 10);
            EXPECT_EQ(strana->page, 2);
        }
        if (k.payees == 29) {
            const Item* row29 = printer->findText(QStringLiteral("Radnik 29"));
            ASSERT_TRUE(row29);
            EXPECT_EQ(row29->page, 2);
            EXPECT_DOUBLE_EQ(row29->y, 14);
        }
        // No company data: no letterhead texts, the title all the same.
        EXPECT_FALSE(printer->findText(QStringLiteral("PIB: , PDV: ")));
        EXPECT_TRUE(printer->findText(QStringLiteral("SPISAK ZA ISPLATU OSTALIH ZARADA ")));
    }
}

TEST_F(AwardPrintTest, JubileeRecapitulationOfTwoRows)
{
    FixedView v(1);
    v.totals_.broj = 2;
    v.totals_.bruto = readMoney(QStringLiteral("2001"));
    v.totals_.neto = readMoney(QStringLiteral("1801"));
    v.totals_.neoporezivo = readMoney(QStringLiteral("0"));
    v.totals_.porez = readMoney(QStringLiteral("200"));
    // The list before it leaves landscape behind; the recapitulation sets portrait itself.
    StampajSpisakOstalih(v, firm(), QImage());
    StampajRekapitulacijuJubilarnih(v, firm());
    ASSERT_EQ(printer->documentsEnded(), 2);
    for (const auto& page : printer->pages())
        if (page.document == 2)
            EXPECT_EQ(page.setup.orientation, PrinterOrientation::Portrait);

    auto at = [&](const char* text, double x, double y) {
        for (const Item& i : all(QString::fromLatin1(text), 2))
            if (i.y == y && std::abs(rightEdge(i) - x) < 1e-3)
                return true;
        return false;
    };
    EXPECT_TRUE(at("2,001.00", 110, 97));
    EXPECT_TRUE(at("2,001.00", 130, 97));
    EXPECT_TRUE(at("1,801.00", 150, 97));
    EXPECT_TRUE(at("10.00", 90, 107));
    EXPECT_TRUE(at("200.00", 150, 107));
    EXPECT_TRUE(at(" 2,001.00", 90, 117));
    EXPECT_TRUE(all(QStringLiteral("840-4848-37"), 2).size() == 1);
    bool thick = false;
    for (const Item& i : printer->items())
        if (i.document == 2 && i.kind == RecordingPrinterBackend::Kind::Line && i.y == 112)
            thick = i.drawWidth == 7;
    EXPECT_TRUE(thick);
    EXPECT_TRUE(printer->findText(QStringLiteral("Uplata po nalogu: 7 - 10.05.2024 - Nagrade")));
}

// Totals as wide as the list can hold keep clear of the caption "UKUPNO":
// two nets of 49,999,999.99, and the widest amount a column takes. The
// caption keeps its size and moves left as far as the total needs.
TEST_F(AwardPrintTest, TheWidestTotalsKeepClearOfTheirCaption)
{
    for (int kind : {1, 2}) {
        for (const char* net : {"99999999.98", "99999999999.98"}) {
            SCOPED_TRACE(std::to_string(kind) + " " + net);
            printer.record().clear();
            FixedView v(kind);
            for (const char* name : {"Petrovi} Marko", "Jovanovi} Ana"})
                v.add({QString::fromLatin1(name), QStringLiteral("1"), QStringLiteral("49999999.99")});
            const Money total = readMoney(QString::fromLatin1(net));
            for (Money* t : {&v.totals_.neto, &v.totals_.neoporezivo, &v.totals_.porez, &v.totals_.pio,
                             &v.totals_.zo, &v.totals_.nez, &v.totals_.bruto})
                *t = total;
            StampajSpisakOstalih(v, std::nullopt, QImage());
            ASSERT_EQ(printer->documentsEnded(), 1);
            const Item* ukupno = printer->findText(QStringLiteral("UKUPNO"));
            ASSERT_TRUE(ukupno);
            EXPECT_DOUBLE_EQ(ukupno->font.size, 8);
            EXPECT_TRUE(ukupno->font.bold);
            EXPECT_FALSE(ukupno->font.condensed);
            // Clear of every total on its line, and of nothing else there.
            const QString shown = formatNumber(total, QStringLiteral("#,##0.00"));
            int beside = 0;
            for (const Item& i : printer->items())
                if (i.kind == RecordingPrinterBackend::Kind::Text && i.y == ukupno->y && &i != ukupno) {
                    EXPECT_EQ(i.text, shown);
                    EXPECT_LT(rightEdge(*ukupno) + 0.5, i.x) << qPrintable(i.text);
                    ++beside;
                }
            EXPECT_EQ(beside, kind == 2 ? 6 : 4);
            EXPECT_GE(ukupno->x, 40);
        }
    }
}

}  // namespace
