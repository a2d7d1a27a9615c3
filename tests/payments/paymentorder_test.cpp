// The payment order form in its shapes: where the frame, labels and values
// land, the settings' shift, the amount text and the page.
#include "payments/paymentorder.h"
#include "paymentsfixture.h"
#include "common/printjob.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include <QtCore/QRegularExpression>

namespace {

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

class PaymentOrderTest : public PaymentsTest {
protected:
    // The firm the fixture opened.
    static PaymentOrderFirm firm()
    {
        // The firm carries plain pointers to databases that the program state owns, so it must be
        // used while both are still open. Calling firm() anew for each order avoids holding on to
        // them.
        ProgramState& state = programState();
        return {state.gBazaPlate.get(), state.gBazaPreduzeca.get(), state.gAdresaFirme};
    }

    // Prints one order in the shape that takes its values one by one. The texts are fixed so that
    // tests can find them; amount, order number and the use of the shift vary.
    static void printOne(Money iznos, qint16 broj, bool shift = true)
    {
        // The page the orders' print jobs start on.
        currentPrinter().setPageSetup(kA4Landscape);
        // This call draws on the current page and leaves the document open, unlike the shorter
        // overload tested further down. That is why the page setup comes before it and endDoc
        // after it.
        StampajNalogZaPrenos(firm(), QStringLiteral("Dralen d.o.o."), QStringLiteral("Porez 0 3/2015"),
                             QStringLiteral("Porez na zarade"), QStringLiteral("254"), iznos,
                             QStringLiteral("160-1-73"), QStringLiteral("840-4848-37"), QStringLiteral("zad"),
                             QStringLiteral("odo"), QStringLiteral("97"), QStringLiteral("99"),
                             QStringLiteral("Beograd 14.03.2015"), broj, shift);
        currentPrinter().endDoc();
    }
};

TEST_F(PaymentOrderTest, ShiftMovesTheWholeOrderSideways)
{
    struct Case {
        QVariant setting;
        double shift;
    };
    // Whole, fractional, negative and NULL settings are tried. NULL must act as 0, not stop the
    // printout.
    for (const Case& c : {Case{0, 0}, Case{2.5, 2.5}, Case{-3, -3}, Case{QVariant(), 0}}) {
        SCOPED_TRACE(c.setting.toString().toStdString());
        setShift(c.setting);
        ScopedRecordingPrinter printed;
        printOne(Money(100), 7);
        const auto& r = printed.record();
        const Item* title = findText(r, QStringLiteral("NALOG ZA PRENOS"));
        ASSERT_TRUE(title);
        // The order's origin is 86, 55, so the title lies 159 mm right of it and 5 mm below. With
        // a setting of 2.5 it moves to 247.5, while y stays 60 whatever the setting.
        EXPECT_DOUBLE_EQ(title->x, 245 + c.shift);
        EXPECT_DOUBLE_EQ(title->y, 60);
        EXPECT_DOUBLE_EQ(title->font.size, 10);
        const Item* number = findText(r, QStringLiteral("7"));
        ASSERT_TRUE(number);
        EXPECT_DOUBLE_EQ(number->x, 111 + c.shift);
        EXPECT_DOUBLE_EQ(number->y, 142);
        EXPECT_DOUBLE_EQ(number->font.size, 7);
        // A box is picked by its upper left corner and then judged by its opposite one. Both must
        // move by the same shift, so the box keeps its 52 mm width, from 228 to 280.
        bool amountBox = false;
        for (const Item& item : r.items())
            if (item.kind == Kind::Box && item.x == 228 + c.shift && item.y == 69)
                amountBox = item.x2 == 280 + c.shift && item.y2 == 78;
        EXPECT_TRUE(amountBox);
        const Item* payee = findText(r, QStringLiteral("Porez na zarade"));
        ASSERT_TRUE(payee);
        EXPECT_DOUBLE_EQ(payee->x, 105 + c.shift);
        EXPECT_DOUBLE_EQ(payee->y, 110);
        // Every value carries the payer's address line of the program state.
        EXPECT_TRUE(findText(r, QStringLiteral("Glavna 1, Beograd")));
    }
}

TEST_F(PaymentOrderTest, WithoutShiftTheOrderStaysAt86)
{
    // A setting that is clearly not zero is stored on purpose. The title staying at 245, not 250,
    // proves that the false argument switches the shift off.
    setShift(5);
    ScopedRecordingPrinter printed;
    printOne(Money(100), 1, false);
    EXPECT_DOUBLE_EQ(findText(printed.record(), QStringLiteral("NALOG ZA PRENOS"))->x, 245);
}

TEST_F(PaymentOrderTest, AmountIsFormattedBehindTheEqualsSign)
{
    setShift(0);
    struct Case {
        Money iznos;
        const char* text;
    };
    // The three amounts cover the forms of the text: thousands with a comma and a blank after the
    // equals sign, an amount below one without that blank, and a negative one with its minus
    // before the blank. Two decimals are kept, so -3.456 shows as 3.46.
    for (const Case& c : {Case{Money::fromDouble(1234.5), "= 1,234.50"}, Case{Money::fromDouble(0.5), "=0.50"},
                          Case{Money::fromDouble(-3.456), "=- 3.46"}}) {
        ScopedRecordingPrinter printed;
        printOne(c.iznos, 1);
        const Item* amount = findText(printed.record(), QString::fromLatin1(c.text));
        ASSERT_TRUE(amount) << c.text;
        // With the shift at 0 the amount starts at x 250 and y 71, whatever its length or sign.
        EXPECT_DOUBLE_EQ(amount->x, 86 + 164);
        EXPECT_DOUBLE_EQ(amount->y, 55 + 16);
    }
}

TEST_F(PaymentOrderTest, PageIsA4Landscape)
{
    ScopedRecordingPrinter printed;
    printOne(Money(1), 1);
    // The page count is asserted first because the next line indexes the first page.
    ASSERT_EQ(printed->pages().size(), 1u);
    const PageSetup& page = printed->pages()[0].setup;
    EXPECT_EQ(page.paperSize, kPaperA4);
    EXPECT_EQ(page.orientation, PrinterOrientation::Landscape);
    EXPECT_DOUBLE_EQ(page.width(), 297);
    EXPECT_DOUBLE_EQ(page.height(), 210);
}

TEST_F(PaymentOrderTest, FiveInputOrderIsAJobOfItsOwnWithFixedCodeAndModels)
{
    ScopedRecordingPrinter printed;
    // This overload gets no payer name, code, models or place and date. The texts expected below
    // must therefore come from the firm's company record, the clock and constants in the function.
    // It also opens and ends its own job, so no endDoc follows.
    StampajNalogZaPrenos(firm(), QStringLiteral("Ana Ili}"), QStringLiteral("160-77-39"), Money(1500),
                         QStringLiteral("zad"), QStringLiteral("odo"), QStringLiteral("4 - 01.03.2015 - Ugovor"),
                         QStringLiteral("160-1-73"));
    // Empty texts, an empty account among them, must still give an order, hence two ended
    // documents.
    StampajNalogZaPrenos(firm(), QStringLiteral("Ana Ili}"), QStringLiteral("160-77-39"), Money(1),
                         QString(), QString(), QString(), QString());
    const auto& r = printed.record();
    EXPECT_EQ(r.documentsEnded(), 2);
    // Restricting the search to the first document keeps the second order's texts from satisfying
    // the checks. The account 160-1-73 is expected as 160, then the 1 padded to 13 digits, then
    // 73.
    const QStringList texts = textsOnPage(r, 1, 1);
    for (const char* t : {"Dralen d.o.o.", "253", "= 1,500.00", "4 - 01.03.2015 - Ugovor", "160000000000000173",
                          "Beograd 14.03.2015"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(t))) << t;
    const Item* zad = findText(r, QStringLiteral("zad"));
    ASSERT_TRUE(zad);
    EXPECT_DOUBLE_EQ(zad->y, 55 + 41);
    const Item* model = findText(r, QStringLiteral("97"));
    ASSERT_TRUE(model);
    EXPECT_DOUBLE_EQ(model->x, 86 + 112);
    // The model shares the row of "zad", at 55 + 41 = 96 mm, and stands at x 198.
    EXPECT_DOUBLE_EQ(model->y, 55 + 41);
    // No order number in this shape: the form's own line is its only 7 pt text.
    for (const Item& item : r.items())
        if (item.kind == Kind::Text && item.font.size == 7)
            EXPECT_EQ(item.text, QStringLiteral("Obrazac broj 3"));
}

// Every shape prints an account as its 18 digits, whatever form it is given
// in, and an empty one empty; one that is no account prints no order.
TEST_F(PaymentOrderTest, AccountsAsTheirEighteenDigitsOrNoOrder)
{
    // One text record serves every pass. The loops overwrite just its two accounts, so the names
    // stay fixed for the refusal messages.
    PaymentOrderText n;
    n.platilac = QStringLiteral("Dralen d.o.o.");
    n.primalac = QStringLiteral("Ana Ili}");
    // The middle part is padded to 13 digits, so 205-12345-10 becomes 205, 0000000012345, 10.
    // Blanks around an account are dropped. The last two digits are a check number: 160-12345 goes
    // with 95, so 96 is refused. Ten digits without dashes are refused as well, since they do not
    // say where the parts end.
    const struct {
        const char* racun;
        const char* printed;  // nullptr: refused
    } cases[] = {
        {"205-12345-10", "205000000001234510"},
        {"150-99-35", "150000000000009935"},
        {"160-0000000012345-95", "160000000001234595"},
        {" 160000000001234595 ", "160000000001234595"},
        {"", nullptr},
        {"160-12345-96", nullptr},
        {"160-12345", nullptr},
        {"1601234595", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.racun);
        // Each account is tried on both sides of the order while the other side holds a valid one.
        // A refusal can then be blamed on the side under test.
        for (const bool payer : {false, true}) {
            n.racunDuznika = payer ? QString::fromLatin1(c.racun) : QStringLiteral("160-1-73");
            n.racunPrimaoca = payer ? QStringLiteral("840-4848-37") : QString::fromLatin1(c.racun);
            ScopedRecordingPrinter printed;
            // The empty account is handled before the table's second column is looked at. Its
            // nullptr would otherwise send it to the branch that expects a refusal.
            if (!*c.racun) {
                {
                    // The inner block ends the job's life before the record is read.
                    PrintJob job(QStringLiteral("Nalog"), kA4Landscape);
                    drawPaymentOrder(n, PaymentOrderShape::OB3, Money(86), Money(55));
                    job.finish();
                }
                // Left empty, to be filled in by hand.
                EXPECT_EQ(textsOnPage(printed.record(), 1, 1).filter(QRegularExpression("^[0-9]{18}$")).size(), 1);
                continue;
            }
            if (c.printed) {
                {
                    PrintJob job(QStringLiteral("Nalog"), kA4Portrait);
                    drawPaymentOrder(n, PaymentOrderShape::A4, Money(0), Money(5));
                    job.finish();
                }
                const Item* racun = findText(printed.record(), QString::fromLatin1(c.printed));
                ASSERT_TRUE(racun);
                // On the A4 shape with its origin at 0, 5, the payer's account lies at 33 mm and
                // the payee's at 57 mm. This tells a right number on the wrong side from a right
                // one.
                EXPECT_DOUBLE_EQ(racun->y, 5 + (payer ? 28 : 52));
                continue;
            }
            // Drawing must throw, so finish is not reached and the job is destroyed while the
            // exception unwinds. If nothing is thrown, ADD_FAILURE reports it, since the catch
            // block would simply be skipped.
            try {
                PrintJob job(QStringLiteral("Nalog"), kA4Landscape);
                drawPaymentOrder(n, PaymentOrderShape::Inputs13, Money(86), Money(55));
                job.finish();
                ADD_FAILURE() << "printed";
            } catch (const RefusedError& e) {
                // The message must name both the side and the party, so the user knows which
                // account to correct. The comparison stops at the opening quote before the
                // account.
                EXPECT_TRUE(e.reason().startsWith(payer ? QStringLiteral("Nalog nije od{tampan: ra~un du`nika - nalogodavca za Dralen d.o.o.: ra~un \"")
                                                        : QStringLiteral("Nalog nije od{tampan: ra~un poverioca - primaoca za Ana Ili}: ra~un \"")))
                    << e.reason().toStdString();
            }
            // A refused order must leave no trace: neither an ended document nor a started page.
            EXPECT_EQ(printed->documentsEnded(), 0);
            EXPECT_TRUE(printed->pages().empty());
        }
    }
}

}  // namespace
