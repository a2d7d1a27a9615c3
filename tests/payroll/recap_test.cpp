/*
 * Checks the month's recapitulation in two halves. The first posts advance and final rows to a
 * test database, has the Pokazi functions sum them into the named boxes of a RecapSheet and
 * compares the texts. The second fills a sheet by hand, prints it to a recording printer and reads
 * the figures back by position, so arithmetic and layout are tested together. Where a final
 * function is used, PokaziAkontaciju has run first on the same sheet.
 */
#include "payroll/recapitulation.h"
#include "common/printing.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include "runlistfixture.h"

namespace {

using Recap = RunListTest;

// Boxes that must read "0", not stay empty, once the second part has run on a month without rows.
const char* const kAmountBoxes[] = {"txtOBruto", "txtZNocni", "txtZPraznik", "txtZNedelja", "txtZNEdeljaStvarno",
                                    "txtZDezurstvo", "txtZProduzeni", "txtZPripravnost", "txtZPripravnostAktivna",
                                    "txtBol65", "txtBol100", "txtGod", "txtZOdsustvo", "txtFiksna",
                                    "txtStimulacija", "txtUredba", "txtZMinuli", "txtTopli", "txtRegres",
                                    "txtOdvojeni"};

TEST_F(Recap, PartsSumTheMonthsRowsOfTheUnit)
{
    const qint64 a = addEmployee("A", "A", 1);
    const qint64 b = addEmployee("B", "B", 2);
    const qint64 n = addEmployee("N", "N");
    // An employee without a unit still counts when the unit argument is 0, but not for unit 1.
    db().execute("UPDATE radnici SET id_rj = NULL WHERE id_radnik = ?", {n});
    postAdvance(a, 5, 2024, {{"osnovna_bruto", 30000}, {"broj_sati", 88}, {"godisnji_s", 8},
                             {"pripravnostaktivna_i", 100}});
    postAdvance(b, 5, 2024, {{"osnovna_bruto", 20000}, {"broj_sati", 80}});
    postAdvance(n, 5, 2024, {{"osnovna_bruto", 1000}});
    postAdvance(999, 5, 2024, {{"osnovna_bruto", 77}});  // employee gone: left out
    postFinal(a, 5, 2024, {{"osnovna_bruto", 70000.5}, {"broj_sati", 176}, {"godisnji_s", 8}, {"regres", 500}});
    postFinal(b, 5, 2024, {{"osnovna_bruto", 50000}, {"broj_sati", 160}});

    RecapSheet one;
    // Unit 0 takes all units: 30000 + 20000 + 1000 = 51000. Worked hours are 88 + 80 = 168, and
    // the 8 hours of leave bring all hours to 176.
    PokaziAkontaciju(db(), 5, 2024, 0, one);
    EXPECT_EQ(one.text("lblISplata"), "1. deo");
    EXPECT_EQ(one.text("txtOBruto"), "51000");
    EXPECT_EQ(one.text("txtRadni_Sati"), "168");
    EXPECT_EQ(one.text("txtSviSati"), "176");
    EXPECT_EQ(one.text("txtZPripravnostAktivna"), "100");

    RecapSheet two;
    PokaziAkontaciju(db(), 5, 2024, 1, two);
    // Only A is in unit 1. Final less advance gives 70000.5 - 30000 = 40000.5; active standby is
    // absent from the final row, so it becomes 0 - 100 = -100.
    PokaziKonacni(db(), 5, 2024, 1, two);
    EXPECT_EQ(two.text("lblISplata"), "2. deo");
    EXPECT_EQ(two.text("txtOBruto"), "40000.5");
    EXPECT_EQ(two.text("txtZPripravnostAktivna"), "-100");
    EXPECT_EQ(two.text("txtRegres"), "500");
    // The hours are those of the final row, not advance plus final.
    EXPECT_EQ(two.text("txtRadni_Sati"), "176");
    EXPECT_EQ(two.text("txtSatiGod"), "8");
    EXPECT_EQ(two.text("txtSviSati"), "184");

    RecapSheet zero;
    PokaziAkontaciju(db(), 5, 2024, 0, zero);
    // Here the final rows stand alone, with no advance taken off: 70000.5 + 50000 = 120000.5, and
    // 176 + 160 = 336 hours. Active standby was only in the advance, so it returns to 0.
    PokaziKonacniKonacni(db(), 5, 2024, 0, zero);
    EXPECT_EQ(zero.text("lblISplata"), "0. Kona~na");
    EXPECT_EQ(zero.text("txtOBruto"), "120000.5");
    EXPECT_EQ(zero.text("txtRadni_Sati"), "336");
    EXPECT_EQ(zero.text("txtZPripravnostAktivna"), "0");
}

TEST_F(Recap, SecondPartWithoutFinalRowsAndEmptyMonth)
{
    const qint64 a = addEmployee("A", "A", 1);
    postAdvance(a, 5, 2024, {{"osnovna_bruto", 30000}, {"topli_obrok", 2000}, {"broj_sati", 88}});
    RecapSheet s;
    PokaziAkontaciju(db(), 5, 2024, 0, s);
    // With no final row the advance is still subtracted, from zero, so amounts turn negative.
    // Hours follow the final side and become 0.
    PokaziKonacni(db(), 5, 2024, 0, s);
    EXPECT_EQ(s.text("txtOBruto"), "-30000");
    EXPECT_EQ(s.text("txtTopli"), "-2000");
    EXPECT_EQ(s.text("txtRadni_Sati"), "0");

    RecapSheet empty;
    // The advance step leaves the boxes of an empty month blank; the final step then writes zeros.
    PokaziAkontaciju(db(), 6, 2024, 0, empty);
    EXPECT_EQ(empty.text("txtOBruto"), "");
    EXPECT_EQ(empty.text("txtRadni_Sati"), "");
    PokaziKonacni(db(), 6, 2024, 0, empty);
    for (const char* box : kAmountBoxes)
        EXPECT_EQ(empty.text(box), "0") << box;
    EXPECT_THROW(empty.text("txtNepostojeci"), std::out_of_range);
}

// ---- the printout ---------------------------------------------------------

class RecapPrint : public RunListTest {
protected:
    ScopedRecordingPrinter printer;

    // The figures printed on the row at y (the caption left out), by their right ends.
    std::map<double, QString> row(double y) const
    {
        std::map<double, QString> texts;
        for (const auto& item : printer->items()) {
            if (item.kind == RecordingPrinterBackend::Kind::Text && std::abs(item.y - y) < 0.01 && item.x > 50) {
                PrintFont f = item.font;
                // Width depends on font, size and weight, so each text is measured in the font it
                // was printed with.
                Printer measure;
                measure.setFontName(f.name);
                measure.setFontSize(f.size);
                measure.setFontBold(f.bold);
                // Figures are right-aligned, so the key is left edge plus width, rounded to
                // hundredths to equal literals such as 120 exactly. Of two texts ending at the
                // same place only the later is kept.
                texts[std::round((item.x + measure.textWidth(item.text)) * 100) / 100] = item.text;
            }
        }
        return texts;
    }
};

TEST_F(RecapPrint, NetLayoutFiguresTitleAndOnePage)
{
    RecapSheet s;
    s.setText("lblMesec", "5");
    s.setText("lblGodina", "2024");
    s.setText("lblISplata", "2. deo");
    s.setText("lblRJ", "0 - Sve radne jedinice");
    s.setText("txtNeto", "70000");
    s.setText("txtBruto", "100000");
    s.setText("txtOBruto", "7000");
    s.setText("txtRadni_Sati", "168");
    s.setText("txtZProduzeni", "1000");
    s.setText("txtZPripravnostAktivna", "500");
    // With 1 the amounts are taken as net and the gross is derived: 7000 x 100000 / 70000 =
    // 10,000.
    StampajRekapitulaciju(s, 1, std::nullopt, QImage());

    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(printer->pages().size(), 1u);
    const auto* title = printer->findText("Rekapitulacija isplate za mesec: 5/2024    2. deo");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 16);
    EXPECT_EQ(row(75), (std::map<double, QString>{{120, "7,000.00"}, {170, "168.00"}, {195, "10,000.00"}}))
        << "row 75";
    // Overtime and active standby share this row: 1000 + 500.
    EXPECT_EQ(row(111).at(120), "1,500.00");
    ASSERT_NE(printer->findText("Neto dodatak na osnovnu zaradu po uredbi"), nullptr);
    ASSERT_NE(printer->findText("Neto naknada za specijalizante"), nullptr);
}

TEST_F(RecapPrint, GrossLayoutFactorsAndZeroDivisor)
{
    RecapSheet s;
    s.setText("txtNeto", "70000");
    s.setText("txtBruto", "100000");
    s.setText("txtOBAVEZA", "117900");
    s.setText("txtOBruto", "10000");
    // With 0 the amounts are gross: net is 10000 x 70000 / 100000 = 7,000 and the total cost 10000
    // x 117900 / 100000 = 11,790.
    StampajRekapitulaciju(s, 0, std::nullopt, QImage());
    EXPECT_EQ(row(75), (std::map<double, QString>{{110, "7,000.00"}, {145, "0.00"}, {170, "10,000.00"},
                                                  {195, "11,790.00"}}));
    EXPECT_NE(printer->findText("Neto odvojeni `ivot"), nullptr);
    EXPECT_EQ(row(117).size(), 0u);

    // The record keeps earlier printouts, so without this the page count and the text search would
    // include the first one.
    printer.record().clear();
    RecapSheet zero;
    zero.setText("txtOBruto", "5000");
    // Net and gross are both empty, so the ratios have no divisor; the derived columns must print
    // 0.00.
    StampajRekapitulaciju(zero, 0, std::nullopt, QImage());
    const QStringList texts = printer->texts();
    EXPECT_FALSE(texts.join('|').contains("nan", Qt::CaseInsensitive));
    EXPECT_FALSE(texts.join('|').contains("inf", Qt::CaseInsensitive));
    EXPECT_EQ(row(75), (std::map<double, QString>{{110, "0.00"}, {145, "0.00"}, {170, "5,000.00"}, {195, "0.00"}}));
    EXPECT_EQ(printer->pages().size(), 1u);
}

}  // namespace
