/*
 * Prints the employee list into a recording printer and checks where texts and rules land on the
 * page. The helpers build input rows and search the record; the fixture holds the recorder, so a
 * test prints first and then reads pages, positions and font sizes back from it. The cases cover
 * an empty list, a list running over three pages, and rows taken from a list model with filters
 * named in the subtitle.
 */
#include "master/zaposleniprint.h"
#include "platform/printer.h"
#include "testsupport.h"
#include "common/printing.h"
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>

namespace {

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

// The surnames and first names carry extra spaces on purpose. The page tests look for "Prezime53
// Ime", so the printout has to trim both parts before joining them with one space.
QList<ZaposleniRed> rows(int n)
{
    QList<ZaposleniRed> list;
    for (int i = 1; i <= n; ++i)
        list.append({QStringLiteral(" Prezime%1 ").arg(i), QStringLiteral("Ime "), QString::number(i),
                     QStringLiteral("0101990710001"), QStringLiteral("Neodredjeno"), QString(), QStringLiteral("A")});
    return list;
}

// With both optional filters empty, the subtitle falls back to "Sve RJ" and "Svi tipovi RO", while
// the first text is printed as given.
const ZaposleniFilteri kNoFilter{QStringLiteral("Svi zaposleni"), std::nullopt, std::nullopt};

// The result points into the record and is null when nothing matches, so the tests assert on it
// before reading a position.
const Item* textAt(const RecordingPrinterBackend& r, const QString& text)
{
    return r.findText(text);
}

// Keeps only rules spanning x 10 to 195, in recorded order, so that the tests can index them as
// top of heads, bottom of heads and closing line.
std::vector<Item> lines(const RecordingPrinterBackend& r)
{
    std::vector<Item> out;
    for (const Item& i : r.items())
        if (i.kind == Kind::Line && i.x == 10 && i.x2 == 195)
            out.push_back(i);
    return out;
}

class ZaposleniPrintTest : public BaseFolderTest {
protected:
    ScopedRecordingPrinter printer;
};

}  // namespace

TEST_F(ZaposleniPrintTest, EmptyListPrintsHeadsAndClosingLine)
{
    StampajSpisakZaposlenih({}, kNoFilter, std::nullopt, QImage());
    const RecordingPrinterBackend& r = printer.record();
    EXPECT_EQ(r.documentsEnded(), 1);
    ASSERT_NE(textAt(r, QStringLiteral("Spisak zaposlenih")), nullptr);
    EXPECT_EQ(textAt(r, QStringLiteral("Spisak zaposlenih"))->y, 40);
    EXPECT_EQ(textAt(r, QStringLiteral("Spisak zaposlenih"))->font.size, 16);
    ASSERT_NE(textAt(r, QStringLiteral("Datum: 14.03.2015")), nullptr);
    EXPECT_EQ(textAt(r, QStringLiteral("Datum: 14.03.2015"))->y, 47);
    const Item* sub = textAt(r, QStringLiteral("Svi zaposleni, Sve RJ, Svi tipovi RO"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->y, 51);
    EXPECT_EQ(sub->font.size, 9);
    for (const auto& [head, x] : std::vector<std::pair<QString, double>>{{"R.Br", 10}, {"ID", 20},
             {"Prezime i ime", 30}, {"JMBG", 100}, {"Tip RO", 135}, {"Datum", 160}, {"Aktivan", 180}}) {
        const Item* item = textAt(r, head);
        ASSERT_NE(item, nullptr) << head.toStdString();
        EXPECT_EQ(item->x, x);
        EXPECT_EQ(item->y, 57);
        EXPECT_EQ(item->font.size, 8);
    }
    const std::vector<Item> rules = lines(r);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].y, 56);
    EXPECT_EQ(rules[1].y, 61);
    // With no rows the closing line takes y 63, the place where row 1 would otherwise stand.
    EXPECT_EQ(rules[2].y, 63);
}

TEST_F(ZaposleniPrintTest, RowsAndPageBreaks)
{
    StampajSpisakZaposlenih(rows(116), kNoFilter, std::nullopt, QImage());
    const RecordingPrinterBackend& r = printer.record();
    EXPECT_EQ(r.documentsEnded(), 1);
    struct Case {
        int row;
        int page;
        double y;
    };
    // Rows are 4 apart. Page 1 starts at 63 and holds 52 rows, the last at 63 + 51 x 4 = 267;
    // later pages start at 20 and hold 63, so row 115 ends page 2 at 20 + 62 x 4 = 268 and row 116
    // opens page 3.
    for (const Case& c : {Case{1, 1, 63}, Case{52, 1, 267}, Case{53, 2, 20}, Case{115, 2, 268}, Case{116, 3, 20}}) {
        const Item* name = textAt(r, QStringLiteral("Prezime%1 Ime").arg(c.row));
        ASSERT_NE(name, nullptr) << c.row;
        EXPECT_EQ(name->page, c.page) << c.row;
        EXPECT_EQ(name->y, c.y) << c.row;
        EXPECT_EQ(name->x, 30);
    }
    // The row number, the id and the marks on the row's line.
    const Item* name = textAt(r, QStringLiteral("Prezime53 Ime"));
    ASSERT_NE(name, nullptr);
    // The id of this row is also "53", printed in another column, so a search by text alone could
    // find the wrong item. Page, y and x together pin down the row number.
    bool numberFound = false;
    for (const Item& i : r.items())
        if (i.kind == Kind::Text && i.page == 2 && i.y == 20 && i.x == 10 && i.text == QStringLiteral("53"))
            numberFound = true;
    EXPECT_TRUE(numberFound);
    EXPECT_EQ(name->font.size, 8);
    // Later pages carry no heads; the closing line follows the last row.
    int heads = 0;
    for (const Item& i : r.items())
        heads += i.kind == Kind::Text && i.text == QStringLiteral("Prezime i ime");
    EXPECT_EQ(heads, 1);
    const std::vector<Item> rules = lines(r);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[2].page, 3);
    EXPECT_EQ(rules[2].y, 24);
}

TEST_F(ZaposleniPrintTest, SubtitleNamesChosenFiltersAndListModelKeepsStoredTexts)
{
    // Only the first eight of the eleven columns get an item; the conversion has to cope with the
    // rest being empty.
    QStandardItemModel model(1, 11);
    const QStringList shown = {QStringLiteral("Đurić"), QStringLiteral("Žarko"), QStringLiteral("7"),
                               QStringLiteral("123"), QStringLiteral("10007"), QStringLiteral("Određeno"),
                               QStringLiteral("31.12.2015"), QStringLiteral("N")};
    for (int c = 0; c < shown.size(); ++c)
        model.setItem(0, c, new QStandardItem(shown[c]));
    const QList<ZaposleniRed> redovi = zaposleniRedovi(model);
    ASSERT_EQ(redovi.size(), 1);
    // The shown letters go back to their stored 7-bit forms: Đ becomes a backslash, ć becomes }, đ
    // becomes | and Ž becomes @. The printout below expects these same stored forms.
    EXPECT_EQ(redovi[0].prezime, QStringLiteral("\\uri}"));
    EXPECT_EQ(redovi[0].tipRO, QStringLiteral("Odre|eno"));
    EXPECT_EQ(redovi[0].datumDo, QStringLiteral("31.12.2015"));
    EXPECT_EQ(redovi[0].aktivan, QStringLiteral("N"));

    StampajSpisakZaposlenih(redovi, {QStringLiteral("Svi tipovi obra~una"), QStringLiteral("2 - Prodaja"),
                                     QStringLiteral("2 - Odredjeno")},
                            std::nullopt, QImage());
    const RecordingPrinterBackend& r = printer.record();
    EXPECT_NE(textAt(r, QStringLiteral("Svi tipovi obra~una, 2 - Prodaja, 2 - Odredjeno")), nullptr);
    EXPECT_NE(textAt(r, QStringLiteral("\\uri} @arko")), nullptr);
    for (const auto& [text, x] : std::vector<std::pair<QString, double>>{
             {"7", 20}, {"123", 100}, {"Odre|eno", 135}, {"31.12.2015", 160}, {"N", 180}}) {
        const Item* item = textAt(r, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        EXPECT_EQ(item->x, x);
        EXPECT_EQ(item->y, 63);
    }
}
