/*
 * Checks how start-up values are derived from the settings and company records, and how the shared
 * `ProgramState` builds firm paths and resets itself. `deriveStartupValues` takes optional field
 * maps and returns a plain result, so those tests need no database; `setStartupValues` then puts
 * such a result into the state. The state tests work on the one object behind `programState()`, so
 * they set the values they depend on first.
 */
#include "app/programstate.h"
#include "testsupport.h"

#include <QtCore/QDir>
#include <stdexcept>

namespace {
// `nullopt` stands for a missing record, which is not the same as a record with empty fields:
// without company data the address is empty, with empty fields it is ", ".
struct DerivationCase {
    const char* name;
    std::optional<QVariantMap> postavke;
    std::optional<QVariantMap> podaci;
    StartupValues expected;
};

StartupValues values(bool bruto, bool solidarni, Money stimulacije, bool minuliRad, bool nacin,
                     bool nacin2, QString adresa = {}, bool poseban = false)
{
    // Passed by position, so the order must follow `StartupValues`; the compiler would not notice
    // two swapped flags.
    return {bruto, solidarni, stimulacije, minuliRad, nacin, nacin2, adresa, poseban};
}

QVariantMap postavke(const QVariant& nacin, const QVariant& other = 0)
{
    // `other` fills four columns at once, so one value such as "12.5" tests three flags and an
    // amount together.
    return {{"nacin_obracuna", nacin},
            {"bruto_osnovna", other},
            {"solidarni_porez", other},
            {"ukupan_minuli_rad", other},
            {"stimulacije_uredba", other}};
}
}

TEST(StartupValuesTest, DerivedFromFirstRecordsOfSettingsAndCompanyData)
{
    const QVariantMap podaci{{"ADRESA", "  Glavna 1 "}, {"grad", " Beograd  "},
                             {"PIB", " 493817260 "}};
    // Text counts by its leading number: " 2 kom" gives 2, which sets both `gNacinObracuna` flags,
    // while 1, -1 and true set the first alone; "x1" gives 0. Address and town are trimmed and
    // joined with ", ". The tax number must match as a whole: ten digits that begin with the right
    // nine do not count.
    const std::vector<DerivationCase> cases{
        {"no records at all", std::nullopt, std::nullopt, values(false, false, 0, false, false, false)},
        {"nacin 2 sets both", postavke(2), std::nullopt, values(false, false, 0, false, true, true)},
        {"nacin 1 sets only the first", postavke(1), std::nullopt,
         values(false, false, 0, false, true, false)},
        {"empty nacin is 0", postavke(""), std::nullopt, values(false, false, 0, false, false, false)},
        {"null nacin is 0", postavke(QVariant()), std::nullopt,
         values(false, false, 0, false, false, false)},
        {"text read leniently", postavke(" 2 kom", "12.5"), std::nullopt,
         values(true, true, Money::fromDouble(12.5), true, true, true)},
        {"text without a number is 0", postavke("abc", "x1"), std::nullopt,
         values(false, false, 0, false, false, false)},
        {"any other number is on", postavke(-1, 0.25), std::nullopt,
         values(true, true, Money::fromDouble(0.25), true, true, false)},
        {"yes/no true is on", postavke(true, true), std::nullopt,
         values(true, true, 1, true, true, false)},
        {"field names without regard to case",
         QVariantMap{{"NACIN_OBRACUNA", "2"}, {"Bruto_Osnovna", 1}, {"STIMULACIJE_UREDBA", "7"}},
         std::nullopt, values(true, false, 7, false, true, true)},
        {"address and client from company data", std::nullopt, podaci,
         values(false, false, 0, false, false, false, "Glavna 1, Beograd", true)},
        {"empty company fields", std::nullopt, QVariantMap{{"ADRESA", ""}, {"PIB", ""}},
         values(false, false, 0, false, false, false, ", ", false)},
        {"tax number stored as a number", std::nullopt,
         QVariantMap{{"adresa", "A"}, {"GRAD", "B"}, {"pib", qint64(493817260)}},
         values(false, false, 0, false, false, false, "A, B", true)},
        {"another tax number", std::nullopt, QVariantMap{{"PIB", "4938172600"}},
         values(false, false, 0, false, false, false, ", ", false)},
    };
    for (const DerivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StartupValues v = deriveStartupValues(c.postavke, c.podaci);
        EXPECT_EQ(v.gBrutoOsnovna, c.expected.gBrutoOsnovna);
        EXPECT_EQ(v.gSolidarniPorez, c.expected.gSolidarniPorez);
        EXPECT_EQ(v.gStimulacijeUredba, c.expected.gStimulacijeUredba);
        EXPECT_EQ(v.gUkupanMinuliRad, c.expected.gUkupanMinuliRad);
        EXPECT_EQ(v.gNacinObracuna, c.expected.gNacinObracuna);
        EXPECT_EQ(v.gNacinObracuna2, c.expected.gNacinObracuna2);
        EXPECT_EQ(v.gAdresaFirme, c.expected.gAdresaFirme);
        EXPECT_EQ(v.gPosebanKlijent, c.expected.gPosebanKlijent);
    }
}

TEST(StartupValuesTest, DecreeAdditionOutsideMoneyRangeFailsTheStep)
{
    // A readable number, but too large for `Money`; the exception has to reach the caller instead
    // of a clamped or wrapped amount.
    EXPECT_THROW(deriveStartupValues(QVariantMap{{"stimulacije_uredba", "1e20"}}, std::nullopt),
                 std::overflow_error);
}

using ProgramStateTest = BaseFolderTest;

TEST_F(ProgramStateTest, FirmFolderIsBuiltFromRootYearAndFirm)
{
    ProgramState& state = programState();
    state.gPutanja = path("tarvelin") + "/";
    state.gGodina = 2015;
    state.gIdFirme = 3;
    // This test has made no firm folder yet, so the path comes back in its default spelling, with
    // `G` and `f`.
    EXPECT_EQ(state.firmFolder(), path("tarvelin/G2015/f3"));
    EXPECT_EQ(state.firmFile("plate.mdb"), path("tarvelin/G2015/f3/plate.mdb"));

    // A folder made by another workstation in another case is found.
    ASSERT_TRUE(QDir().mkpath(path("tarvelin/g2015/F3")));
    EXPECT_EQ(state.firmFolder(), path("tarvelin/g2015/F3"));
}

TEST_F(ProgramStateTest, ResetBringsEveryValueBackToItsStart)
{
    ProgramState& state = programState();
    auto caller = std::make_unique<QWidget>();
    state.gGodina = 2015;
    state.gBezObustava = true;
    state.gUlazBroj = 12;
    state.gUlazDatum = QDate(2015, 3, 1);
    state.gOdgovor = 2;
    // `caller` outlives the reset, so the null pointer checked below comes from `reset()` and not
    // from the widget being destroyed.
    state.gPozivalacZaposleni = caller.get();
    state.setStartupValues(deriveStartupValues(postavke(2, 1), std::nullopt));
    // If the flag were not set here, finding it false after the reset would prove nothing.
    ASSERT_TRUE(state.gNacinObracuna2);

    state.reset();
    EXPECT_EQ(state.gGodina, 0);
    EXPECT_FALSE(state.gBezObustava);
    EXPECT_EQ(state.gUlazBroj, Money());
    EXPECT_FALSE(state.gUlazDatum.isValid());
    EXPECT_EQ(state.gOdgovor, 0);
    EXPECT_TRUE(state.gPozivalacZaposleni.isNull());
    EXPECT_FALSE(state.gNacinObracuna2);
    EXPECT_EQ(state.gStimulacijeUredba, Money());
}
