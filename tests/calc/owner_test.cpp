/*
 * Checks the owner's pay calculation, which works on a sheet of named text boxes: writing the net
 * or the gross box runs the calculation from that amount and fills in the tax, the contributions
 * and the other box. The hours over the month's total give a coefficient that scales the tax-free
 * part, but changing them leaves the amounts already shown as they are. Closing therefore
 * calculates again from the inputs on the sheet and yields a result, a refusal sentence, or
 * neither. Rates are set first, then the calculation is opened, then boxes are written. The last
 * test reads the rates from the database instead of using the fixed example.
 */
#include "calc/grosssheet.h"
#include "calc/owner.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// The owner's rates of the worked examples: t 10, p 14, z 5.15, n 0.75, T 19300.
OwnerParameters exampleRates()
{
    // The three contributions add up to 19.9 %. Above the tax-free part a dinar of gross therefore
    // leaves 1 - 0.1 - 0.199 = 0.701 of net, below it 0.801; the expected values in these tests
    // rest on those two factors.
    OwnerParameters p;
    p.oslobodjenje = Money(19300);
    p.porez = 10;
    p.pio = 14;
    p.zo = 5.15;
    p.nez = 0.75;
    return p;
}

// A calculation ready for input: example rates, an empty person, a month total and hours. Nothing
// has been calculated yet, so the tax and contribution labels stay empty until a test writes an
// amount or calls a calculation.
struct Owner {
    OwnerCalculation c;
    // Refers to the sheet inside c, so c must be declared before it. A copied Owner would still
    // point at the sheet of the one it was copied from, which is why the tests pass it by
    // reference.
    Sheet& s = c.sheet();
    Owner(int sati = 168, int ukupno = 168)
    {
        // The rates come before the opening because opening with an agreed net calculates at once
        // and needs them.
        c.setParameters(exampleRates());
        c.open(Money(ukupno), {});
        // Opening sets the hours to the month total, so hours that differ have to be written after
        // it.
        s.setText(QStringLiteral("txtSati"), QString::number(sati));
    }
    QString t(const char* name) const { return s.text(QString::fromLatin1(name)); }
};

// The gross-up from net 50000 is (50000 - 10 % of 19300) / 0.701 = 48070 / 0.701 = 68573.47,
// rounded to 68573. Tax is then 10 % of 68573 - 19300, which is 4927, and the net plus the rounded
// amounts gives 68573 again. With 84 of 168 hours the tax-free part is 9650, so the same net needs
// (50000 - 965) / 0.701 = 69950.
TEST(OwnerCalculation, WorkedExamples)
{
    struct Case {
        // True writes unos into the net box, false into the gross box. The expected values are
        // compared as the texts shown, so formatting counts as well as the amount.
        bool izNeta;
        int sati;
        const char* unos;
        const char *porez, *pio, *zdr, *nez, *neto, *bruto;
    };
    const Case cases[] = {
        {false, 168, "100000", "8070", "14000", "5150", "750", "72030", "100000"},
        {true, 168, "72030", "8070", "14000", "5150", "750", "72030", "100000"},
        {true, 168, "50000", "4927", "9600", "3532", "514", "50000", "68573"},
        // The gross-up gives 82839; the gross shown is net plus amounts.
        {true, 168, "60000", "6354", "11597", "4266", "621", "60000", "82838"},
        {true, 84, "50000", "6030", "9793", "3602", "525", "50000", "69950"},
        // Each amount is the share of the gross shown: the amounts of the
        // gross-up 68725 built 68724, of which 14 % is 9621, not 9622.
        {true, 168, "50106", "4942", "9621", "3539", "515", "50106", "68723"},
        // Tax round0(0.5) = 0, halves to even.
        {false, 168, "19305", "0", "2703", "994", "145", "15463", "19305"},
        // Below the tax-free part the tax is 0, never negative (the formula gives -930).
        {false, 168, "10000", "0", "1400", "515", "75", "8010", "10000"},
        // ... and the gross-up of such a net counts no tax either.
        {true, 168, "8010", "0", "1400", "515", "75", "8010", "10000"},
    };
    for (const Case& k : cases) {
        // A fresh calculation for each case, so that no amount or mode is carried over from the
        // case before.
        Owner o(k.sati);
        // The write itself starts the calculation; no separate call is needed.
        o.s.setText(k.izNeta ? QStringLiteral("txtNeto") : QStringLiteral("txtBruto"), QString::fromLatin1(k.unos));
        const QString label = QStringLiteral("%1 %2 h").arg(QString::fromLatin1(k.unos)).arg(k.sati);
        EXPECT_EQ(o.t("lblIPorez"), k.porez) << label.toStdString();
        EXPECT_EQ(o.t("lblIPIO"), k.pio) << label.toStdString();
        EXPECT_EQ(o.t("lblIZDR"), k.zdr) << label.toStdString();
        EXPECT_EQ(o.t("lblINEZ"), k.nez) << label.toStdString();
        EXPECT_EQ(o.t("txtNeto"), k.neto) << label.toStdString();
        EXPECT_EQ(o.t("txtBruto"), k.bruto) << label.toStdString();
    }
}

// Without the floor at 0 a gross of 9650 would give a tax of 10 % of 9650 - 19300, that is -965,
// and the net would come out too high.
TEST(OwnerCalculation, TaxNeverNegativeOnEitherPath)
{
    // From gross: every gross below the tax-free part.
    for (const char* bruto : {"0", "1", "9650", "19299", "19300"}) {
        Owner o;
        o.c.calculateFromGross();
        o.s.setText(QStringLiteral("txtBruto"), QString::fromLatin1(bruto));
        // The box reads 0 after opening, so writing "0" may not count as a change; the explicit
        // call makes the calculation run for that case too.
        o.c.calculateFromGross();
        EXPECT_EQ(o.t("lblIPorez"), "0") << bruto;
    }
    // From net: the amounts belong to the gross shown.
    for (const char* neto : {"1000", "8010", "15000"}) {
        // The highest net here, 15000, grosses up to 15000 / 0.801 = 18727, still under 19300, so
        // all three belong to the branch without tax.
        Owner o;
        o.s.setText(QStringLiteral("txtNeto"), QString::fromLatin1(neto));
        EXPECT_EQ(o.t("lblIPorez"), "0") << neto;
        const double b = o.s.number(QStringLiteral("txtBruto"));
        // The contribution is a whole number while 14 % of the gross usually is not, hence a
        // tolerance of one dinar.
        EXPECT_NEAR(o.s.number(QStringLiteral("lblIPIO")), 0.14 * b, 1.0) << neto;
    }
}

// The coefficient is rounded to four places before it multiplies the tax-free part: 200 / 168
// becomes 1.1905, and 1.1905 * 19300 = 22976.65, where the unrounded quotient would give 22976.19.
// Hours or a total of zero, or empty hours, give 1, which avoids a division by zero and leaves the
// whole tax-free part.
TEST(OwnerCalculation, HourCoefficientAndTaxFreePart)
{
    struct Case {
        const char* sati;
        const char* ukupno;
        const char* k;
        const char* po;
    };
    const Case cases[] = {
        {"84", "168", "0.5", "9650"},  {"0", "168", "1", "19300"},   {"", "168", "1", "19300"},
        {"100", "0", "1", "19300"},    {"200", "168", "1.1905", "22976.65"},
        {"1", "3", "0.3333", "6432.69"},
    };
    for (const Case& k : cases) {
        OwnerCalculation c;
        c.setParameters(exampleRates());
        Sheet& s = c.sheet();
        s.setText(QStringLiteral("txtSati"), QStringLiteral("7"));  // so the next write is a change
        // The total has to be in place before the hours, because it is the write to the hours that
        // computes the coefficient.
        s.setText(QStringLiteral("lblUkSati"), QString::fromLatin1(k.ukupno));
        s.setText(QStringLiteral("txtSati"), QString::fromLatin1(k.sati));
        EXPECT_EQ(s.text(QStringLiteral("lblKOEF")), k.k) << k.sati << "/" << k.ukupno;
        EXPECT_EQ(s.text(QStringLiteral("lblNeoporezivo")), k.po) << k.sati << "/" << k.ukupno;
    }
}

// The total can change in two ways: a plain write to its label only stores the text, while
// setTotalHours stores it and computes the coefficient and the tax-free part anew.
TEST(OwnerCalculation, TotalHoursAnswer)
{
    Owner o(84, 168);
    ASSERT_EQ(o.t("lblKOEF"), "0.5");
    // Writing the total alone does not recompute k.
    o.s.setText(QStringLiteral("lblUkSati"), QStringLiteral("84"));
    // The hours are 84 as well, so a recalculation would show 1 here. The old 0.5 proves that none
    // took place, and the same check after the two ignored answers proves it for them.
    EXPECT_EQ(o.t("lblKOEF"), "0.5");
    // 0 or less changes nothing.
    o.c.setTotalHours(Money(0));
    o.c.setTotalHours(Money(-5));
    EXPECT_EQ(o.t("lblUkSati"), "84");
    EXPECT_EQ(o.t("lblKOEF"), "0.5");
    // 84 / 336 = 0.25, and a quarter of 19300 is 4825.
    o.c.setTotalHours(Money(336));
    EXPECT_EQ(o.t("lblUkSati"), "336");
    EXPECT_EQ(o.t("lblKOEF"), "0.25");
    EXPECT_EQ(o.t("lblNeoporezivo"), "4825");
    // A new k does not recalculate tax and net.
    EXPECT_EQ(o.t("lblIPorez"), "");
}

// The box written drives; what a calculation writes into the other box
// starts nothing, so the amount written stays as it was written.
TEST(OwnerCalculation, TheBoxWrittenDrives)
{
    // One calculation goes through all the steps, so each write also has to replace the mode and
    // amounts left by the one before.
    Owner o;
    o.s.setText(QStringLiteral("txtNeto"), QStringLiteral("60000"));
    EXPECT_EQ(o.c.mode(), OwnerCalculation::Mode::FromNet);
    // The gross-up's 82839 became 82838 without a calculation from it.
    EXPECT_EQ(o.t("txtBruto"), "82838");
    EXPECT_EQ(o.t("txtNeto"), "60000");
    EXPECT_EQ(o.t("lblIPorez"), "6354");

    o.s.setText(QStringLiteral("txtBruto"), QStringLiteral("100001"));
    EXPECT_EQ(o.c.mode(), OwnerCalculation::Mode::FromGross);
    // The amounts for 100001 round to 8070, 14000, 5150 and 750, 27970 together. The net takes the
    // odd dinar, and the gross stays exactly as written.
    EXPECT_EQ(o.t("txtNeto"), "72031");
    EXPECT_EQ(o.t("txtBruto"), "100001");

    o.s.setText(QStringLiteral("txtNeto"), QStringLiteral("50000"));
    EXPECT_EQ(o.c.mode(), OwnerCalculation::Mode::FromNet);
    EXPECT_EQ(o.t("txtBruto"), "68573");

    // An explicit call changes the mode even when no box was written. The gross 68573 leads back
    // to a net of 50000, so the mode is the only visible change.
    o.c.calculateFromGross();
    EXPECT_EQ(o.c.mode(), OwnerCalculation::Mode::FromGross);
    EXPECT_EQ(o.t("txtBruto"), "68573");
    EXPECT_EQ(o.t("txtNeto"), "50000");
}

// Opening writes the agreed net as if it had been typed, so the mode ends up FromNet and the gross
// is filled in without a further call.
TEST(OwnerCalculation, OpeningGrossesUpTheAgreedNet)
{
    OwnerCalculation c;
    c.setParameters(exampleRates());
    EXPECT_EQ(c.mode(), OwnerCalculation::Mode::None);
    c.open(Money(168), {7, QStringLiteral("Petar"), QStringLiteral("Petrovi}"), QStringLiteral("0101970710001"),
                        Money(50000)});
    const Sheet& s = c.sheet();
    EXPECT_EQ(s.text(QStringLiteral("txtSati")), "168");
    EXPECT_EQ(s.text(QStringLiteral("lblUkSati")), "168");
    EXPECT_EQ(s.text(QStringLiteral("lblKOEF")), "1");
    EXPECT_EQ(s.text(QStringLiteral("lblID")), "7");
    EXPECT_EQ(s.text(QStringLiteral("lblPRezime")), "Petrovi}");
    EXPECT_EQ(s.text(QStringLiteral("txtBruto")), "68573");
    EXPECT_EQ(c.mode(), OwnerCalculation::Mode::FromNet);

    // An agreed net of 0 sets both amount boxes to 0 but calculates nothing; the empty tax label
    // tells this apart from a calculated tax of 0.
    OwnerCalculation bez;
    bez.setParameters(exampleRates());
    bez.open(Money(168), {8, {}, {}, {}, Money(0)});
    EXPECT_EQ(bez.sheet().text(QStringLiteral("txtBruto")), "0");
    EXPECT_EQ(bez.sheet().text(QStringLiteral("txtNeto")), "0");
    EXPECT_EQ(bez.sheet().text(QStringLiteral("lblIPorez")), "");
}

// Tax is 10 % of 100000 - 9650 = 9035, and the contributions are 14000 + 5150 + 750 = 19900,
// leaving 71065. The obligation is the net, the tax and the contributions together, so it equals
// the gross.
TEST(OwnerCalculation, HandBackWritesTheWindowFields)
{
    Owner o(84, 168);
    o.s.setText(QStringLiteral("txtBruto"), QStringLiteral("100000"));
    GrossSheet w;
    // Filled in beforehand to show that the hand-back leaves these two fields of the window alone.
    w.setText(QStringLiteral("txtDPIOF"), QStringLiteral("123"));
    w.setText(QStringLiteral("txtObustave"), QStringLiteral("0"));
    const OwnerCalculation::Closing c = o.c.close();
    ASSERT_TRUE(c.result.has_value());
    EXPECT_FALSE(c.refusal.has_value());
    c.result->writeInto(w);
    // 84 of 168 hours: the tax-free part 9,650; the window's hours are the total.
    const std::pair<const char*, const char*> expected[] = {
        {"txtBruto", "100000"}, {"txtNeto", "71065"},  {"txtDPIO", "14000"},   {"txtDZO", "5150"},
        {"txtDNEZ", "750"},     {"txtPZ", "9035"},     {"txtOBruto", "100000"}, {"txtDUK", "19900"},
        {"txtISplata", "71065"}, {"txtOBAVEZA", "100000"}, {"txtDPIOF", "123"},  {"txtObustave", "0"},
        {"lblPO", "9650"},      {"txtRadni_Sati", "168"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(w.text(QString::fromLatin1(name)), value) << name;
}

// An input changed after the calculation (the hours, the total): the closing
// hands back the calculation of the inputs shown, in the dialog's mode, the
// amount it drives from kept.
TEST(OwnerCalculation, ClosingCalculatesWhatIsShownAgainInTheDialogsMode)
{
    struct Case {
        const char* what;
        // Chooses the box written first, net 50000 or gross 100000. A change may write the other
        // box afterwards, so this need not be the mode at closing.
        bool izNeta;
        std::function<void(Owner&)> change;
        Money bruto, neto, porez, pio, zo, nez;
    };
    const Case cases[] = {
        {"nothing changed", true, [](Owner&) {}, Money(68573), Money(50000), Money(4927), Money(9600), Money(3532),
         Money(514)},
        {"hours 84 of 168", true, [](Owner& o) { o.s.setText(QStringLiteral("txtSati"), QStringLiteral("84")); },
         Money(69950), Money(50000), Money(6030), Money(9793), Money(3602), Money(525)},
        {"total 336", true, [](Owner& o) { o.c.setTotalHours(Money(336)); }, Money(69950), Money(50000),
         Money(6030), Money(9793), Money(3602), Money(525)},
        // From the gross: the gross kept, the tax of the tax-free part 9650.
        {"hours 84, from gross", false,
         [](Owner& o) { o.s.setText(QStringLiteral("txtSati"), QStringLiteral("84")); }, Money(100000),
         Money(71065), Money(9035), Money(14000), Money(5150), Money(750)},
        // The box written last drives.
        {"the gross written, then the net, then hours 84", false,
         [](Owner& o) {
             // This net takes over from the gross of 100000, so the result is the gross-up of
             // 50000 with a tax-free part of 9650.
             o.s.setText(QStringLiteral("txtNeto"), QStringLiteral("50000"));
             o.s.setText(QStringLiteral("txtSati"), QStringLiteral("84"));
         },
         Money(69950), Money(50000), Money(6030), Money(9793), Money(3602), Money(525)},
        {"the net written, then the gross, then hours 84", true,
         [](Owner& o) {
             o.s.setText(QStringLiteral("txtBruto"), QStringLiteral("100000"));
             o.s.setText(QStringLiteral("txtSati"), QStringLiteral("84"));
         },
         Money(100000), Money(71065), Money(9035), Money(14000), Money(5150), Money(750)},
        // Hours up to the total, whichever was set last.
        {"total 100, then hours 50", true,
         [](Owner& o) {
             // The hours are still 168 here, more than the total. That may stand between two
             // inputs, since the check comes at closing, when 50 of 100 gives 0.5.
             o.c.setTotalHours(Money(100));
             o.s.setText(QStringLiteral("txtSati"), QStringLiteral("50"));
         },
         Money(69950), Money(50000), Money(6030), Money(9793), Money(3602), Money(525)},
        {"hours 336, then total 336", true,
         [](Owner& o) {
             // The hours exceed the total of 168 until the next call raises it. At closing 336 of
             // 336 gives 1, and so the same amounts as 168 of 168.
             o.s.setText(QStringLiteral("txtSati"), QStringLiteral("336"));
             o.c.setTotalHours(Money(336));
         },
         Money(68573), Money(50000), Money(4927), Money(9600), Money(3532), Money(514)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Owner o(168, 168);
        o.s.setText(k.izNeta ? QStringLiteral("txtNeto") : QStringLiteral("txtBruto"),
                    k.izNeta ? QStringLiteral("50000") : QStringLiteral("100000"));
        // After a change of hours or total alone the sheet still shows the old tax and net; the
        // closing below has to bring them up to date.
        k.change(o);
        const OwnerCalculation::Closing c = o.c.close();
        ASSERT_TRUE(c.result.has_value()) << c.refusal.value_or(QString()).toStdString();
        const OwnerResult& r = *c.result;
        EXPECT_EQ(r.bruto, k.bruto);
        EXPECT_EQ(r.neto, k.neto);
        EXPECT_EQ(r.porez, k.porez);
        EXPECT_EQ(r.pio, k.pio);
        EXPECT_EQ(r.zo, k.zo);
        EXPECT_EQ(r.nez, k.nez);
        // The sum is taken from the rounded contributions, for example 9600 + 3532 + 514 = 13646,
        // so it agrees with the single amounts.
        EXPECT_EQ(r.doprinosi, k.pio + k.zo + k.nez);
        // What goes back is what the dialog shows after it.
        EXPECT_EQ(o.s.money(int(OwnerField::txtBruto)), r.bruto);
        EXPECT_EQ(o.s.money(int(OwnerField::lblIPorez)), r.porez);
        // The result carries the tax-free part after scaling by the hours, 9650 for half a month,
        // not the 19300 of the rates.
        EXPECT_EQ(o.s.money(int(OwnerField::lblNeoporezivo)), r.oslobodjenje);
        EXPECT_EQ(o.s.money(int(OwnerField::lblUkSati)), r.ukupnoSati);
    }
}

// What cannot go back: nothing calculated, a gross of 0, hours of 0 or above
// the total (no tax-free part beyond the month's), results beyond the money
// range. The refusals name the box; nothing shown is emptied.
TEST(OwnerCalculation, ClosingRefusesNamingTheBoxOrHandsNothingBack)
{
    struct Case {
        const char* what;
        std::function<void(Owner&)> act;
        const char* box;  // nullptr: nothing handed back, nothing refused
    };
    // Builds an action that calculates from a net with the full hours and only then changes the
    // hours, so the refusal concerns the hours and not a missing calculation. The pointer is
    // captured as it is, which holds because the callers pass string literals.
    const auto fromNet = [](const char* sati, std::function<void(Owner&)> then = {}) {
        return [sati, then](Owner& o) {
            o.s.setText(QStringLiteral("txtNeto"), QStringLiteral("50000"));
            o.s.setText(QStringLiteral("txtSati"), QString::fromLatin1(sati));
            if (then)
                then(o);
        };
    };
    const QString hours0 = QStringLiteral("U polju \"Broj radnih sati\" mora biti broj sati ve}i od 0! Unesite ga pa "
                                          "izra~unajte ponovo.");
    // This sentence and the next both stand for hours above the total. In these cases the box
    // named is the one changed last: the hours for 200 of 168, the total for 168 of 100.
    const QString hours200 = QStringLiteral("U polju \"Broj radnih sati\" je 200, vi{e od ukupnog broja sati meseca "
                                            "(168)! Ispravite ga pa izra~unajte ponovo.");
    const QString total100 = QStringLiteral("U polju \"Ukupan broj sati\" je 100, manje od broja radnih sati (168)! "
                                            "Promenite ga dvoklikom ili ispravite broj radnih sati pa izra~unajte "
                                            "ponovo.");
    // In the last case the net fits the money type, but its gross, 900000000000000 / 0.701, is
    // about 1.28 * 10^15 and passes the limit of some 922 * 10^12.
    const Case cases[] = {
        {"nothing calculated", [](Owner&) {}, nullptr},
        {"hours changed, nothing calculated",
         [](Owner& o) { o.s.setText(QStringLiteral("txtSati"), QStringLiteral("84")); }, nullptr},
        {"gross 0", [](Owner& o) { o.c.calculateFromGross(); }, nullptr},
        {"hours 0", fromNet("0"), "\"Broj radnih sati\" mora biti broj sati ve}i od 0"},
        {"hours emptied", fromNet(""), "\"Broj radnih sati\" mora biti broj sati ve}i od 0"},
        {"hours above the total", fromNet("200"), "\"Broj radnih sati\" je 200, vi{e od ukupnog broja sati meseca"},
        {"hours above the total, from the gross",
         [](Owner& o) {
             o.s.setText(QStringLiteral("txtBruto"), QStringLiteral("100000"));
             o.s.setText(QStringLiteral("txtSati"), QStringLiteral("169"));
         },
         "\"Broj radnih sati\" je 169"},
        {"total below the hours", fromNet("168", [](Owner& o) { o.c.setTotalHours(Money(100)); }),
         "\"Ukupan broj sati\" je 100, manje od broja radnih sati (168)"},
        {"a net whose gross leaves the money range",
         [](Owner& o) { o.s.setText(QStringLiteral("txtNeto"), QStringLiteral("900000000000000")); },
         "\"NETO\" daje iznos van opsega"},
    };
    // The sentences whole, once each.
    {
        // One calculation is refused three times with corrections in between, so a refusal must
        // not block later input or leave its sentence behind.
        Owner o;
        fromNet("0")(o);
        EXPECT_EQ(o.c.close().refusal, hours0);
        o.s.setText(QStringLiteral("txtSati"), QStringLiteral("200"));
        EXPECT_EQ(o.c.close().refusal, hours200);
        o.s.setText(QStringLiteral("txtSati"), QStringLiteral("168"));
        o.c.setTotalHours(Money(100));
        EXPECT_EQ(o.c.close().refusal, total100);
        // The same sentence is available without closing.
        EXPECT_EQ(o.c.hoursRefusal(), total100);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Owner o;
        k.act(o);
        // Takes the text of every box on the sheet, so a change to any of them by a refused
        // closing shows up in the comparison.
        const auto shown = [&o] {
            QStringList texts;
            for (const QString& name : o.s.names())
                texts << o.s.text(name);
            return texts;
        };
        const QStringList before = shown();
        const OwnerCalculation::Closing c = o.c.close();
        EXPECT_FALSE(c.result.has_value());
        if (!k.box) {
            EXPECT_FALSE(c.refusal.has_value()) << c.refusal.value_or(QString()).toStdString();
            // With nothing to hand back there is no sentence to check, so these cases end here.
            continue;
        }
        ASSERT_TRUE(c.refusal.has_value());
        EXPECT_TRUE(c.refusal->contains(QString::fromLatin1(k.box))) << c.refusal->toStdString();
        // Refused twice the same way, with the screen as it was.
        EXPECT_EQ(o.c.close().refusal, c.refusal);
        EXPECT_EQ(shown(), before);
    }
}

class OwnerParametersTable : public PayrollDatabaseTest {};

TEST_F(OwnerParametersTable, FirstRecordEmptyColumnsZero)
{
    // An empty table gives no value rather than rates of 0.
    EXPECT_FALSE(ucitajParametreVlasnika(db()).has_value());
    db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, "
                                "Doprinosi_PIO, Doprinosi_zo) VALUES (?, ?, ?, ?)"),
                 {19300.5, 10, 14, 5.15});
    // A second record with a rate that would stand out; the 10 expected below shows that the first
    // one is read.
    db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (porez_zarade) VALUES (99)"));
    const auto p = ucitajParametreVlasnika(db());
    ASSERT_TRUE(p.has_value());
    // Money counts in units of a ten-thousandth: 19300.5 * 10000 = 193005000.
    EXPECT_EQ(p->oslobodjenje, Money::fromUnits(193005000));
    EXPECT_EQ(p->porez, 10);
    EXPECT_EQ(p->zo, 5.15);
    EXPECT_EQ(p->nez, 0);

    // Setting the rates is enough to show them and the full tax-free part, before anything is
    // opened or any hours are known. The half dinar shows that this part is not rounded to whole
    // dinars.
    OwnerCalculation c;
    c.setParameters(*p);
    EXPECT_EQ(c.sheet().text(QStringLiteral("lblNeoporezivo")), "19300.5");
    EXPECT_EQ(c.sheet().text(QStringLiteral("lblZDR")), "5.15");
    EXPECT_EQ(c.sheet().text(QStringLiteral("lblNEz")), "0");
    EXPECT_EQ(c.oslobodjenje(), Money::fromUnits(193005000));
}

}  // namespace
