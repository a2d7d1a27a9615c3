// The printed returns of an order over its read interface: PP OPJ-6 and
// the M-UN forms on the recording printer.
#include "orderviewfixture.h"
#include "otherincome/orderoutputs.h"
#include "platform/clock.h"
#include "testsupport.h"
#include <algorithm>

namespace {

using namespace ContractList;
using Item = RecordingPrinterBackend::Item;

CompanyData firm()
{
    CompanyData p;
    p.naziv = QStringLiteral(" Firma d.o.o. ");
    p.grad = QStringLiteral("Beograd");
    p.pib = QStringLiteral("101234567");
    p.maticni = QStringLiteral("07654321");
    return p;
}

class OrderPrintTest : public BaseFolderTest {
protected:
    std::vector<Item> texts(double y, double fromX = 0, double toX = 1000) const
    {
        std::vector<Item> found;
        for (const Item& i : printer->items())
            if (i.kind == RecordingPrinterBackend::Kind::Text && i.y == y && i.x >= fromX && i.x <= toX)
                found.push_back(i);
        std::stable_sort(found.begin(), found.end(), [](const Item& a, const Item& b) { return a.x < b.x; });
        return found;
    }
    // The characters of a row of boxes at y between two x, left to right, as
    // one text; the empty boxes' blanks left out.
    QString boxed(double y, double fromX, double toX, int page = 1) const
    {
        QString s;
        for (const Item& i : texts(y, fromX, toX))
            if (i.page == page && i.text != QLatin1String(" "))
                s += i.text;
        return s;
    }
    const Item* text(const QString& t) const { return printer->findText(t); }
    // The strokes of a box row at y: their x, left to right.
    std::vector<double> strokes(double y, int page = 1) const
    {
        std::vector<double> xs;
        for (const Item& i : printer->items())
            if (i.kind == RecordingPrinterBackend::Kind::Line && i.page == page && i.x == i.x2 && i.y == y
                && std::abs(i.y2 - y - 3.5) < 1e-9)
                xs.push_back(i.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    ScopedRecordingPrinter printer;
};

TEST_F(OrderPrintTest, OPJ6LinesRatesAndAccounts)
{
    FixedOrderView view(5);
    view.sheet_.setText(ContractField::lblPIO, QStringLiteral("10.50"));
    view.sheet_.setText(ContractField::lblPOrez, QStringLiteral("20"));
    view.add(1, {{kBruto, "1234567.5"}, {kPorez, "100"}, {kPio, "1"}, {kZo, "2"}, {kPioF, "3"}, {kZoF, "4"}});
    UplatniRacuniOstale::Racuni r;
    for (int i = 0; i < UplatniRacuniOstale::kBrojSetova; ++i)
        r.racun[std::size_t(i)] = QStringLiteral("R%1").arg(i);
    r.racun[2].clear();  // no health account
    view.accounts_ = r;
    StampajOPJ6(view, firm());

    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(printer->titles()[0].contains(view.orderText()));
    ASSERT_EQ(printer->pages().size(), 1u);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    EXPECT_EQ(printer->pages()[0].setup.paperSize, kPaperA4);
    ASSERT_TRUE(text(QStringLiteral("Vrsta prihoda: UGOVOR O DOPUNSKOM RADU")));

    // Line 1 at y 141: the gross at 8 pt ending at 155; line 3 the same without normed costs.
    const std::vector<Item> line1 = texts(141);
    ASSERT_EQ(line1.size(), 3u);
    EXPECT_EQ(line1[2].text, QStringLiteral("1,234,567.50"));
    EXPECT_NEAR(line1[2].x + printedWidth(line1[2]), 155, 1e-3);
    EXPECT_DOUBLE_EQ(line1[2].font.size, 8);
    EXPECT_EQ(texts(149)[1].text, QStringLiteral("Normirani tro{kovi (1 x 0%)"));
    EXPECT_EQ(texts(149)[2].text, QStringLiteral("0.00"));
    EXPECT_EQ(texts(157)[2].text, QStringLiteral("1,234,567.50"));
    EXPECT_EQ(texts(165)[1].text, QStringLiteral("Porez na dohodak gra|ana (3 x 20%)"));
    EXPECT_EQ(texts(173)[1].text, QStringLiteral("Doprinos za PIO na teret primaoca prihoda (3 x 10.5%)"));
    // The accounts of lines 4, 5, 8, 9 centred on 180; line 6's empty one shows nothing; 1, 2, 3, 7 none.
    const std::pair<int, const char*> accounts[] = {{4, "R0 "}, {5, "R1 "}, {8, "R4 "}, {9, "R5 "}};
    for (const auto& [n, racun] : accounts) {
        const std::vector<Item> line = texts(141 + 8 * (n - 1));
        ASSERT_EQ(line.size(), 4u) << n;
        EXPECT_EQ(line[3].text, QString::fromLatin1(racun));
        EXPECT_NEAR(line[3].x + printedWidth(line[3]) / 2, 180, 1e-3);
    }
    for (int n : {1, 2, 3, 6, 7}) {
        const std::vector<Item> line = texts(141 + 8 * (n - 1), 160);
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](const Item& i) { return i.text.trimmed().isEmpty(); })) << n;
    }
}

TEST_F(OrderPrintTest, OPJ6KindLinesAndMissingCompany)
{
    for (int kind : {7, 11, 99}) {
        printer.record().clear();
        FixedOrderView view(kind);
        StampajOPJ6(view, firm());
        EXPECT_TRUE(text(QStringLiteral("Vrsta prihoda: _______________________"))) << kind;
        // No accounts row: an empty account column; no rows: 0.00.
        EXPECT_TRUE(texts(141 + 24, 160).empty());
        EXPECT_EQ(texts(141)[2].text, QStringLiteral("0.00"));
    }
    printer.record().clear();
    FixedOrderView view;
    StampajOPJ6(view, std::nullopt);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite podatke u bazu tarvelin!")});
    EXPECT_EQ(printer->documentsEnded(), 0);
    EXPECT_TRUE(printer->items().empty());
}

TEST_F(OrderPrintTest, MUNOnePagePerRow)
{
    FixedOrderView view;
    view.add(1, {{kBruto, "50000"}, {kNeoporezivi, "2000"}, {kPio, "6720"}, {kPioF, "5280"},
                 {kPrezime, "Petrovi}"}, {kImeRadnika, " Marko "}, {kJmbg, "0101990710012"}});
    view.add(2, {{kBruto, "47999.5"}, {kPrezime, "Jovanovi}"}, {kImeRadnika, "Ana"}});
    view.add(1, {{kBruto, "1000"}});
    ui.answer(QDate(2024, 3, 5));
    StampajMUN(view, firm(), 2024);

    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Unesite datum isplate!"));
    EXPECT_EQ(ui.shown()[0].preset, Clock::today().toString(Qt::ISODate));
    ASSERT_EQ(printer->documentsEnded(), 1);
    ASSERT_EQ(printer->pages().size(), 3u);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    EXPECT_EQ(printer->texts().count(QStringLiteral("NAKNADE ZA 2024 GODINU")), 3);
    EXPECT_TRUE(text(QStringLiteral("Firma d.o.o. - Beograd")));

    // The JMBG's 13 boxes from 143, the PIB's 9 from 159, the registration number's 8 from 163.
    EXPECT_EQ(boxed(106, 100, 200), QStringLiteral("0101990710012"));
    EXPECT_DOUBLE_EQ(strokes(106).front(), 143);
    EXPECT_EQ(strokes(106).size(), 14u);
    EXPECT_DOUBLE_EQ(strokes(86).front(), 159);
    EXPECT_DOUBLE_EQ(strokes(96).front(), 163);
    // The surname over the right end of its eighteen boxes, trimmed names.
    EXPECT_EQ(boxed(114, 100, 200), QStringLiteral("Petrovi}"));
    EXPECT_EQ(boxed(121, 100, 200), QStringLiteral("Marko"));
    EXPECT_DOUBLE_EQ(strokes(114).front(), 123);
    // Gross less the non-taxable part, and the pension contributions paid.
    EXPECT_EQ(boxed(156, 150, 186), QStringLiteral("00048000"));
    EXPECT_EQ(boxed(156, 186, 200), QStringLiteral("00"));
    EXPECT_EQ(boxed(166, 150, 186), QStringLiteral("00012000"));
    EXPECT_EQ(boxed(183, 100, 150), QStringLiteral("05032024"));
    EXPECT_EQ(boxed(156, 150, 186, 2), QStringLiteral("00047999"));
    EXPECT_EQ(boxed(156, 186, 200, 2), QStringLiteral("50"));
    EXPECT_EQ(boxed(183, 100, 150, 3), QStringLiteral("05032024"));
}

TEST_F(OrderPrintTest, MUNPrintsNothingWhenItCannot)
{
    FixedOrderView empty;
    StampajMUN(empty, firm(), 2024);
    EXPECT_TRUE(ui.shown().empty());

    FixedOrderView view;
    view.add(1, {{kBruto, "1000"}});
    // The date dialog closed.
    StampajMUN(view, firm(), 2024);
    EXPECT_EQ(ui.shown().size(), 1u);
    // No company data.
    StampajMUN(view, std::nullopt, 2024);
    EXPECT_EQ(ui.texts().back(), QStringLiteral("Unesite podatke u bazu tarvelin!"));
    // An amount of a hundred million.
    FixedOrderView big;
    big.add(1, {{kBruto, "1000"}});
    big.add(2, {{kBruto, "100000000"}, {kPrezime, "Petrovi}"}, {kImeRadnika, "Ana"}});
    StampajMUN(big, firm(), 2024);
    EXPECT_EQ(ui.texts().back(), QStringLiteral("Iznos ne staje u obrazac M-UN! Red 2: Petrovi} Ana"));
    EXPECT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(printer->documentsEnded(), 0);
    EXPECT_TRUE(printer->items().empty());

    // An empty PIB: only the stroke at 195.
    CompanyData bare = firm();
    bare.pib.clear();
    ui.answer(QDate(2024, 3, 5));
    StampajMUN(view, bare, 2024);
    EXPECT_EQ(strokes(86), std::vector<double>{195});
    EXPECT_TRUE(texts(86, 100).empty());
}

}  // namespace
