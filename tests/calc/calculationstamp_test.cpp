/*
 * Tests the guard that keeps a posting in step with the last calculation. The fixture declares
 * which sheet fields are inputs and which are results, and calculate() fills the result and then
 * has the stamp take a record of both. The tests change the sheet after that and ask the stamp
 * what changed, what would be posted and whether posting may go on. The last one checks how a
 * value the database refuses is told to the user.
 */
#include "calc/calculationstamp.h"
#include "calc/grosssheet.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

using enum GrossField;

// A calculation of its own: the net is the price less a tenth.
class StampTest : public BaseFolderTest {
protected:
    // Inputs come first and results second. The captions are given as on the window; the messages
    // use them without the closing colon.
    CalculationStamp stamp{{CalculationStamp::input(txtCena_rada, "Cena rada:"),
                            CalculationStamp::input(txtIme, "Ime:"), CalculationStamp::input(chkTekuci, "Tekuci")},
                           {CalculationStamp::input(txtNeto, "NETO:")}};
    GrossSheet sheet;

    bool calculate()
    {
        ++calculations;
        // The share is rounded to two decimals: 1000 gives 100, so the net is 900. The stamp is
        // taken after this line because it must record the result as well as the inputs.
        sheet.setMoney(int(txtNeto), sheet.money(txtCena_rada) - sheet.money(txtCena_rada).share(Money(10), 2));
        stamp.take(sheet);
        return true;
    }
    // Shows whether the guard calculated again or let the old result stand.
    int calculations = 0;
};

TEST_F(StampTest, AnInputOrAResultOtherThanCalculatedIsNamedToTheLastDigit)
{
    struct Case {
        GrossField field;
        const char* text;
        const char* changed;  // nullptr: the same value
    };
    // At this size a double steps by 0.125, so .05 and .06 would be the same number; telling them
    // apart needs exact amounts. Amounts compare by value, so .050 equals .05, while a name
    // compares as text and its trailing space counts.
    const Case cases[] = {
        {txtCena_rada, "800000000000000.06", "Cena rada"},
        {txtCena_rada, "800000000000000.050", nullptr},
        {txtCena_rada, "800000000000000.05", nullptr},
        {txtIme, "Ana ", "Ime"},
        {txtNeto, "7777", "NETO"},
        {txtNeto, "", "NETO"},
        {txtNeto, "720000000000000.050", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the same inputs and a fresh calculation, so it can't inherit the
        // change made by the one before.
        sheet.setText(txtCena_rada, "800000000000000.05");
        sheet.setText(txtIme, "Ana");
        calculate();
        ASSERT_TRUE(stamp.current(sheet));
        sheet.setText(c.field, QString::fromLatin1(c.text));
        const CalculationStamp::Input* in = stamp.changed(sheet);
        if (c.changed) {
            ASSERT_NE(in, nullptr);
            EXPECT_EQ(in->naziv, c.changed);
        } else {
            EXPECT_EQ(in, nullptr);
        }
    }
    // The last case left the sheet equal to the stamp, so the ticked box is the one difference to
    // be named.
    sheet.setFlag(chkTekuci, true);
    ASSERT_NE(stamp.changed(sheet), nullptr);
    EXPECT_EQ(stamp.changed(sheet)->naziv, "Tekuci");
}

TEST_F(StampTest, APostingWritesTheResultsCalculatedNeverATypedOne)
{
    sheet.setText(txtCena_rada, "1000");
    calculate();
    sheet.setText(txtPrezime, "Ili}");  // neither input nor result: as shown
    // Gives a sheet for posting, with the calculated net and the surname as shown now, although
    // that was typed after the calculation.
    Sheet posted = stamp.calculation(sheet);
    EXPECT_EQ(posted.money(int(txtNeto)), Money(900));
    EXPECT_EQ(posted.text(int(txtPrezime)), "Ili}");

    // Typed over: the guard calculates again from the inputs shown.
    sheet.setText(txtNeto, "7777");
    // The typed 7777 no longer matches the stamp, so the guard runs the function it is given. The
    // count goes from 1 to 2, the net returns to 900 and the user sees no message.
    EXPECT_TRUE(stamp.readyToPost(sheet, [this] { return calculate(); }, "Izra~unajte."));
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(sheet.money(txtNeto), Money(900));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(StampTest, WithoutACalculationThePostingIsRefusedNamingWhatStandsInTheWay)
{
    // With no function to calculate again, the guard can just refuse; the caller's hint is added
    // to the end of its message.
    EXPECT_FALSE(stamp.readyToPost(sheet, {}, "Izra~unajte pa proknji`ite."));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Obra~un nije izra~unat za podatke na ekranu! Izra~unajte pa proknji`ite.");

    ui.clear();
    sheet.setText(txtCena_rada, "1000");
    calculate();
    // One input changed after the stamp was taken, so the message now names that box instead of
    // saying nothing was calculated.
    sheet.setText(txtCena_rada, "1001");
    EXPECT_FALSE(stamp.readyToPost(sheet, {}, "Izra~unajte pa proknji`ite."));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Posle obra~una je promenjeno polje \"Cena rada\"! Izra~unajte pa proknji`ite.");

    // A calculation that refuses has said why; nothing more is said.
    ui.clear();
    EXPECT_FALSE(stamp.readyToPost(sheet, [] { return false; }, "Izra~unajte."));
    EXPECT_TRUE(ui.shown().empty());

    // Records which box led to an amount out of range, and the next refusal names it.
    stamp.failed(int(txtCena_rada));
    EXPECT_FALSE(stamp.readyToPost(sheet, {}, "Izra~unajte."));
    EXPECT_EQ(ui.shown().back().text, "Obra~un iz polja \"Cena rada\" daje iznos van opsega koji program mo`e da "
                                      "ra~una! Ispravite ga pa izra~unajte ponovo.");
}

TEST_F(StampTest, AValueTheDatabaseRefusesIsToldByItsBox)
{
    try {
        // An error that carries a field's number becomes a refusal with that field's caption, here
        // taken from the stamp's inputs.
        stamp.namingBoxes([] { throw FieldValueError(int(txtCena_rada), DbError::NumericOverflow, "overflow"); });
        ADD_FAILURE() << "not thrown";
    } catch (const RefusedError& e) {
        EXPECT_EQ(e.reason(), "Broj u polju \"Cena rada\" je van opsega koji baza mo`e da sa~uva! "
                              "Ispravite ga pa proknji`ite ponovo.");
    }
    // A field without a caption keeps the database's own error.
    EXPECT_THROW(
        stamp.namingBoxes([] { throw FieldValueError(int(txtBruto), DbError::NumericOverflow, "overflow"); }),
        FieldValueError);
}

}  // namespace
