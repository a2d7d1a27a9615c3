#include "platform/printer.h"
#include "returns/specifikacija.h"
#include "testsupport.h"
#include <QtGui/QImage>
#include <cmath>

using Kind = RecordingPrinterBackend::Kind;
using Item = RecordingPrinterBackend::Item;

namespace {

// The middle of a text drawn in its own font.
double middle(const Item& item)
{
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFontName(item.font.name);
    measure.setFontSize(item.font.size);
    measure.setFontBold(item.font.bold);
    return item.x + measure.textWidth(item.text) / 2;
}

std::vector<Item> textsOf(const RecordingPrinterBackend& r, const QString& text)
{
    std::vector<Item> found;
    for (const Item& item : r.items())
        if (item.kind == Kind::Text && item.text == text)
            found.push_back(item);
    return found;
}

class SpecifikacijaTest : public BaseFolderTest {
protected:
    ScopedRecordingPrinter printed;
};

TEST_F(SpecifikacijaTest, TaxAndFormCodeStandWhereTheFormWantsThem)
{
    CompanyData firma;
    firma.naziv = "Abc d.o.o.";
    firma.pib = "100200300";
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    StampajSpecifikaciju("PP OPJ6", Money(21500), false, firma, OpstinaIsplatioca{"016", "Vra~ar"}, logo);

    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.documentsEnded(), 1);
    ASSERT_EQ(r.pages().size(), 1u);
    EXPECT_EQ(r.pages()[0].setup.paperSize, kPaperA4);

    const std::vector<Item> tax = textsOf(r, " 21,500.00");
    ASSERT_EQ(tax.size(), 2u);
    for (const Item& t : tax) {
        EXPECT_NEAR(middle(t), 167.5, 0.01);
        EXPECT_EQ(t.font.size, 10);
        EXPECT_FALSE(t.font.bold);
    }
    EXPECT_EQ(tax[0].y, 85);
    EXPECT_EQ(tax[1].y, 95);

    struct Expected {
        const char* text;
        double x, y, size;
        bool bold;
    } expected[] = {
        {"PP OPJ6", 150, 45, 14, false},
        {"Abc d.o.o.", 165, 7, 10, false},
        {"PIB: 100200300, PDV: ", 165, 24, 8, false},
        {"Porez na dohodak gra|ana", 167.5, 75, 10, true},
        {"016", 42.5, 85, 10, false},
        {"Vra~ar", 100, 85, 10, false},
        {"1.", 17.5, 85, 10, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const std::vector<Item> found = textsOf(r, e.text);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(middle(found[0]), e.x, 0.01);
        EXPECT_EQ(found[0].y, e.y);
        EXPECT_EQ(found[0].font.size, e.size);
        EXPECT_EQ(found[0].font.bold, e.bold);
    }
    const std::vector<Item> pib = textsOf(r, "100200300");
    ASSERT_EQ(pib.size(), 1u);
    EXPECT_EQ(pib[0].x, 45);
    EXPECT_TRUE(pib[0].font.bold);

    // The frame: four horizontals, five verticals; nothing below the total box.
    int horizontals = 0, verticals = 0;
    double lowest = 0;
    for (const Item& item : r.items()) {
        if (item.kind == Kind::Line)
            ++(item.y == item.y2 ? horizontals : verticals);
        if (item.kind == Kind::Picture) {
            EXPECT_EQ(item.x, 10);
            EXPECT_EQ(item.y, 12);
            EXPECT_NEAR(item.w, 77.21, 1e-9);
            EXPECT_EQ(item.h, 21);
        }
        lowest = std::max({lowest, item.y, item.y2});
    }
    EXPECT_EQ(horizontals, 4);
    EXPECT_EQ(verticals, 5);
    EXPECT_EQ(lowest, 103);
}

TEST_F(SpecifikacijaTest, SignatureLinesAndMissingRecords)
{
    StampajSpecifikaciju("PP OPJ", Money::fromDouble(-1234.565), true, std::nullopt, std::nullopt, QImage());
    const RecordingPrinterBackend& r = printed.record();
    ASSERT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(textsOf(r, "- 1,234.56").size(), 2u);
    for (const char* caption : {"Obra~unao:", "[ef ra~unovodstva:", "Direktor:"}) {
        const std::vector<Item> found = textsOf(r, caption);
        ASSERT_EQ(found.size(), 1u) << caption;
        EXPECT_EQ(found[0].y, 250);
    }
    EXPECT_EQ(textsOf(r, QString(28, '_')).size(), 3u);
    // Company fields print empty; the fixed texts stay.
    EXPECT_EQ(textsOf(r, "mati~ni br: , registracioni br: ").size(), 1u);
    EXPECT_EQ(textsOf(r, "PIB isplatioca:").size(), 1u);
    for (const Item& item : r.items())
        EXPECT_NE(item.kind, Kind::Picture);
}

}  // namespace
