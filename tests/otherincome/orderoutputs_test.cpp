// The outputs of a contract-income order over its read interface, without
// any window: the PPP-PD rows, the PP OPJ and PP OD fills, the payout list
// and what the recapitulation is handed.
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPorezNaZarade.h"
#include "orderviewfixture.h"
#include "otherincome/orderoutputs.h"
#include "otherincome/orderwindow.h"
#include "payments/paymentrecap.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtGui/QImage>
#include <map>

namespace {

using namespace ContractList;
using Item = RecordingPrinterBackend::Item;

// Stands in for the return's window and records what the fill sends it, so a test can check both
// the values and how often each step ran. Nothing is computed here: the rows hold exactly the
// cells that were handed over.
class FakeFiller : public PPPPDFiller {
public:
    // Dropping the rows as well as counting lets a test seed an "old" row beforehand: it survives
    // only if the fill never got as far as emptying the return.
    void Isprazni() override { ++emptied, rows.clear(); }
    void DodajRed(const ListCells& cells) override { rows.push_back(QStringList(cells.begin(), cells.end())); }
    void PostaviPeriod(int m, int g) override { mesec = m, godina = g; }
    void PostaviIsplatioca(const PPPPDIsplatilac& i) override { isplatilac = i.naziv; }
    void PokaziOznaku(Oznaka o) override { oznake.push_back(o); }
    void StiklirajSve() override { ++ticked; }

    int emptied = 0, ticked = 0, mesec = 0, godina = 0;
    std::vector<QStringList> rows;
    // A starting value no test sends as a payer, so finding it afterwards proves that
    // PostaviIsplatioca was not called.
    QString isplatilac = QStringLiteral("(kept)");
    std::vector<Oznaka> oznake;
};

// A return window's rows as a map of written cells.
template <class Form, int Rows>
class FakeForm : public Form {
public:
    void setLabel(typename Form::Label l, const QString& text) override { labels[int(l)] = text; }
    QString label(typename Form::Label l) const override { return labels.value(int(l)); }
    // Row numbers in these forms start at 1, so the count is also the number of the last row, 27
    // or 66 in the fakes below.
    int rowCount() const override { return Rows; }
    // An unwritten cell reads as a null QString without being added to the map. Reading therefore
    // never disturbs a later comparison of the whole map or a check that it is empty.
    QString cell(int red, int kolona) const override { return cells.value({red, kolona}); }
    void setCell(int red, int kolona, const QString& text) override { cells[{red, kolona}] = text; }

    QMap<int, QString> labels;
    QMap<std::pair<int, int>, QString> cells;
};

// The summing step is only counted, not carried out, so the cells seen by a test are those the
// fill wrote itself plus what the test put there before.
class FakePZ : public FakeForm<PorezNaZaradeForm, 27> {
public:
    void SaberiPZ() override { ++summed; }
    int summed = 0;
};

class FakeOD : public FakeForm<DoprinosiForm, 66> {
public:
    // The builder writes the accounts of parametri2 into the account rows.
    bool popuniNatpise() override
    {
        // Cleared before the parameters check, so even a failed call leaves an empty form.
        // Whatever is found in it later was written after this call.
        cells.clear();
        if (!parameters)
            return false;
        // Rows 42 and 63 are skipped because they hold the subtotals of the three rows after them
        // and carry no account. The P2- prefix with the row number shows whether an account was
        // later replaced.
        for (int r : {39, 40, 41, 43, 44, 45, 60, 61, 62, 64, 65, 66})
            cells[{r, Racun}] = QStringLiteral("P2-%1").arg(r);
        return true;
    }
    bool popuniNatpiseODP() override { return false; }
    bool parameters = true;
};

// Gives each account slot a text naming its own index, so a test can see which slot landed in
// which row: slot 0 goes to the PP OPJ label, slots 1 to 6 to the account rows of the PP OD.
UplatniRacuniOstale::Racuni accounts()
{
    UplatniRacuniOstale::Racuni r;
    r.isplatni = QStringLiteral("160-55");
    for (int i = 0; i < UplatniRacuniOstale::kBrojSetova; ++i)
        r.racun[std::size_t(i)] = QStringLiteral("R%1").arg(i);
    return r;
}

class OrderOutputsTest : public PayrollDatabaseTest {
protected:
    // Derives the name and JMBG texts from the id, so employee 1 is P1, I1, J1 and a mixed-up
    // payee shows at once. The municipality is a QVariant so that a NULL can be stored too.
    void employee(qint64 id, const QVariant& opstina)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, sifra_opstine) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, QStringLiteral("P%1").arg(id), QStringLiteral("I%1").arg(id),
                      QStringLiteral("J%1").arg(id), opstina});
    }
    std::vector<ScriptedMessageService::Shown> asked() const { return ui.shown(); }
    QStringList warnings() const { return warningsShown(ui); }

    FixedOrderView view;
    FakeFiller filler;
};

TEST_F(OrderOutputsTest, PPPPDRowsOfAnOrder)
{
    // The four employees cover the municipality code, which is written as exactly three digits: 12
    // becomes 012, 7 becomes 007, NULL becomes 000, and 1234 keeps its last three digits, 234.
    employee(1, 12);
    employee(2, 7);
    employee(3, QVariant());
    employee(4, 1234);
    // The derived cells of this row: the taxable amount is 1000.5 - 200.25 = 800.25, the two
    // pension parts give 140 + 110 = 250, and the two health parts 51.5 + 51.5 = 103.
    view.add(1, {{kBruto, "1000.5"}, {kNormirani, "200.25"}, {kPorez, "80.03"}, {kPio, "140"}, {kPioF, "110"},
                 {kZo, "51.5"}, {kZoF, "51.5"}, {kNez, "7.5"}, {kSati, "12"}, {kDani, "3"}});
    view.add(2, {{kBruto, "1000"}, {kNeoporezivi, "200"}});
    view.add(3, {});
    view.add(4, {});
    view.add(9, {{kBruto, "5"}});  // gone from the register since the list was loaded
    // A leftover row from an earlier fill. The five rows expected below, one per payment, hold
    // only if it is removed first.
    filler.rows.push_back({QStringLiteral("old")});
    // Answers are used up in the order they are queued: the income code first, then the hours,
    // which are asked for because fiksniSati is "0".
    ui.answer(QStringLiteral("101110000"));
    ui.answer(QStringLiteral("176"));
    OrderPPPPDSettings settings;
    settings.fiksniSati = QStringLiteral("0");
    settings.isplatilac = PPPPDIsplatilac{{}, {}, QStringLiteral("Firma"), {}, {}};
    ASSERT_TRUE(PuniPPPPD(view, db(), settings, filler, askTypedNumber));

    ASSERT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked()[0].text, QStringLiteral("Unesite {ifru vrste prihoda"));
    EXPECT_EQ(asked()[0].preset, QStringLiteral("0"));
    EXPECT_EQ(asked()[1].text, QStringLiteral("Unesite br sati u mesecu!"));
    ASSERT_EQ(filler.rows.size(), 5u);
    const QStringList& r = filler.rows[0];
    EXPECT_EQ(r.mid(0, 17), (QStringList{"1", "1", "J1", "P1", "I1", "012", "101110000", "3", "12", "176", "1000.5",
                                        "800.25", "80.03", "800.25", "250", "103", "7.5"}));
    EXPECT_EQ(r.size(), 25);
    EXPECT_TRUE(r[17].isEmpty());
    // The non-taxable part lowers the tax base only.
    EXPECT_EQ(filler.rows[1][11], QStringLiteral("800"));
    EXPECT_EQ(filler.rows[1][13], QStringLiteral("1000"));
    EXPECT_EQ(filler.rows[1][5], QStringLiteral("007"));
    EXPECT_EQ(filler.rows[2][5], QStringLiteral("000"));
    EXPECT_EQ(filler.rows[3][5], QStringLiteral("234"));
    EXPECT_EQ(filler.rows[3][0], QStringLiteral("4"));
    // A payee the register lacks: the row's number alone.
    EXPECT_EQ(filler.rows[4][0], QStringLiteral("5"));
    for (int c = 1; c < 25; ++c)
        EXPECT_TRUE(filler.rows[4][c].isEmpty()) << c;
    EXPECT_EQ(filler.emptied, 1);
    EXPECT_EQ(filler.ticked, 1);
    // The period is neither typed in nor set in this test, so it has to come from the order.
    EXPECT_EQ(filler.mesec, 3);
    EXPECT_EQ(filler.godina, 2024);
    EXPECT_EQ(filler.isplatilac, QStringLiteral("Firma"));
    EXPECT_TRUE(filler.oznake.empty());
}

TEST_F(OrderOutputsTest, PPPPDFundOfHours)
{
    employee(1, 5);
    view.add(1, {{kBruto, "100"}});
    // Stored fund, fund asked (closed is 0), no value at all.
    const struct {
        const char* fiksni;
        const char* answer;
        const char* fond;
        // Counts the code question too, so 1 means the hours were not asked. Only "0" brings up
        // the second question; an empty stored value goes straight to a fund of 0. The blanks
        // around 176 must be trimmed.
        size_t prompts;
    } cases[] = {{"168", nullptr, "168", 1}, {"0", " 176 ", "176", 2}, {"0", nullptr, "0", 2}, {"", nullptr, "0", 1}};
    for (const auto& c : cases) {
        // The prompts are counted per case, so those of the previous pass have to go first.
        ui.clear();
        ui.answer(QStringLiteral("101"));
        if (c.answer)
            ui.answer(QString::fromLatin1(c.answer));
        OrderPPPPDSettings settings;
        settings.fiksniSati = QString::fromLatin1(c.fiksni);
        ASSERT_TRUE(PuniPPPPD(view, db(), settings, filler, askTypedNumber));
        EXPECT_EQ(ui.shown().size(), c.prompts) << c.fiksni;
        // The filler is shared by all the passes. Row 0 belongs to the current case only because
        // each fill empties the return before adding its rows.
        EXPECT_EQ(filler.rows.at(0)[9], QString::fromLatin1(c.fond)) << c.fiksni;
        // The settings name no payer here, and in that case the one already in the return must not
        // be overwritten with an empty name.
        EXPECT_EQ(filler.isplatilac, QStringLiteral("(kept)"));
    }
    // Hours that are not one whole number of a month's hours: told, the return as it was.
    for (const char* typed : {"175,5", "1x00", "-5", "745", "1e3", ""}) {
        ui.clear();
        filler.rows = {{QStringLiteral("old")}};
        ui.answer(QStringLiteral("101"));
        ui.answer(QString::fromLatin1(typed));
        OrderPPPPDSettings settings;
        settings.fiksniSati = QStringLiteral("0");
        EXPECT_FALSE(PuniPPPPD(view, db(), settings, filler, askTypedNumber)) << typed;
        ASSERT_EQ(warnings().size(), 1) << typed;
        EXPECT_TRUE(warnings()[0].contains(QStringLiteral("\"Unesite br sati u mesecu!\""))) << qPrintable(warnings()[0]);
        EXPECT_EQ(filler.rows.size(), 1u) << typed;
    }
}

TEST_F(OrderOutputsTest, ClosedCodePromptLeavesTheReturnAsItWas)
{
    view.add(1, {{kBruto, "100"}});
    filler.rows.push_back({QStringLiteral("old")});
    OrderPPPPDSettings settings;
    settings.fiksniSati = QStringLiteral("0");
    // The monostate answer plays a prompt closed without a value, which differs from an empty text
    // that was typed and confirmed.
    ui.answer(std::monostate());
    EXPECT_FALSE(PuniPPPPD(view, db(), settings, filler, askTypedNumber));
    // One prompt only: closing the code question ends the fill before the hours are asked,
    // although "0" would call for them. The return is emptied only after the questions are
    // settled, so the old row remains.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(filler.emptied, 0);
    EXPECT_EQ(filler.rows.size(), 1u);
    EXPECT_EQ(filler.ticked, 0);
}

TEST_F(OrderOutputsTest, PPOPJOfTemporaryWork)
{
    // Texts as they stand on the order sheet. They are read as numbers and written anew: "10.50"
    // appears in the descriptions as 10.5% and " 0 " as 0.00.
    view.sheet_.setText(ContractField::lblPOrez, QStringLiteral("10.50"));
    view.sheet_.setText(ContractField::lblNEoporezivi, QStringLiteral(" 0 "));
    // The rows are summed first and the sum rounded afterwards: 30000.40 + 15000.20 = 45000.60
    // gives 45001, whereas rounding each row would give 45000. The tax is 4500.06, written as
    // 4500.
    view.addAmounts(1, 30000.40, 3000.04, {}, 0);
    view.addAmounts(2, 15000.20, 1500.02, {}, 0);
    view.accounts_ = accounts();
    FakePZ form;
    form.cells[{2, PorezNaZaradeForm::Iznos}] = QStringLiteral("99000");  // the run list's
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("5"));
    // The form is a local variable lent by pointer, so the fill may use it but must not delete it.
    PuniPPOPJ(view, [&] { return &form; }, askTypedNumber);

    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Unesite godinu"));
    EXPECT_EQ(ui.shown()[0].preset, QStringLiteral("2015"));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Unesite mesec"));
    EXPECT_EQ(ui.shown()[1].preset, QStringLiteral("3"));
    using C = PorezNaZaradeForm::Column;
    const std::map<std::pair<int, int>, QString> expected{
        {{2, C::Iznos}, "99000"},
        {{4, C::Opis}, "Poresko oslobo|enje od 0.00 dinara (~l 15a st.2 Zakona)"},
        {{9, C::Opis}, "Obra~unati porez na zarade zaposlenih (3+4) x 10.5%"},
        {{17, C::BrojZaposlenih}, "2"},
        {{17, C::Iznos}, "45001"},
        {{18, C::Opis}, "Obra~unati i pla}eni porez na zarade za privremene  i povremene poslove (10 x 10.5%)"},
        {{18, C::Iznos}, "4500"},
        {{22, C::Opis}, "Poresko oslobo|enje od 0.00 dinara (~l 15a st.2 Zakona)"},
        {{25, C::Opis}, "Obra~unati porez na li~nu zaradu preduzetnika (13) x 10.5%"},
        {{27, C::BrojZaposlenih}, "2"},
    };
    // Comparing the whole map also catches a stray write to a row that is not listed, and shows
    // that the amount placed in row 2 beforehand is kept.
    EXPECT_EQ(form.cells.toStdMap(), expected);
    using L = PorezNaZaradeForm::Label;
    EXPECT_EQ(form.label(L::Godina), QStringLiteral("2024"));
    EXPECT_EQ(form.label(L::Mesec), QStringLiteral("5"));
    EXPECT_EQ(form.label(L::ISplata), QStringLiteral("1"));
    EXPECT_EQ(form.label(L::Racun), QStringLiteral("R0"));
    EXPECT_EQ(form.summed, 1);
}

TEST_F(OrderOutputsTest, PPOPJOfPublicWorks)
{
    FixedOrderView works(8);
    works.sheet_.setText(ContractField::lblPOrez, QStringLiteral("10"));
    works.sheet_.setText(ContractField::txtNeoporezivi, QStringLiteral("11000 "));
    // Two equal rows give 60000 gross and 22000 non-taxable, leaving 60000 - 22000 = 38000 as the
    // base in row 7. The tax is the sum of the rows, 2 x 1900 = 3800, and appears in rows 9 and
    // 15.
    works.add(1, {{kBruto, "30000"}, {kNeoporezivi, "11000"}, {kPorez, "1900"}});
    works.add(2, {{kBruto, "30000"}, {kNeoporezivi, "11000"}, {kPorez, "1900"}});
    FakePZ form;
    form.labels[int(PorezNaZaradeForm::Label::Racun)] = QStringLiteral("840-P2");
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("3"));
    PuniPPOPJ(works, [&] { return &form; }, askTypedNumber);

    using C = PorezNaZaradeForm::Column;
    const std::pair<int, std::pair<const char*, const char*>> rows[] = {
        {2, {"2", "60000"}}, {3, {"2", "22000"}}, {4, {"2", "22000"}}, {7, {nullptr, "38000"}},
        {9, {nullptr, "3800"}}, {15, {nullptr, "3800"}}};
    for (const auto& [red, values] : rows) {
        EXPECT_EQ(form.cell(red, C::BrojZaposlenih), values.first ? QString::fromLatin1(values.first) : QString()) << red;
        EXPECT_EQ(form.cell(red, C::Iznos), QString::fromLatin1(values.second)) << red;
    }
    EXPECT_EQ(form.cell(4, C::Opis), QStringLiteral("Poresko oslobo|enje od 11,000.00 dinara (~l 15a st2. Zakona)"));
    // Row 4 takes its figure from txtNeoporezivi. Row 22 does not, and with lblNEoporezivi left
    // unset its description has no figure at all.
    EXPECT_EQ(form.cell(22, C::Opis), QStringLiteral("Poresko oslobo|enje od  dinara (~l 15a st.2 Zakona)"));
    // Row 17 is where the temporary work order put its gross. Here the amounts belong to the upper
    // rows, so it must stay empty.
    EXPECT_TRUE(form.cell(17, C::Iznos).isEmpty());
    // No accounts row: the window's account stays.
    EXPECT_EQ(form.label(PorezNaZaradeForm::Label::Racun), QStringLiteral("840-P2"));
}

TEST_F(OrderOutputsTest, PPOPJWholeDinarsAndClosedPrompts)
{
    FakePZ form;
    // Halves away from zero.
    for (const auto& [bruto, text] : {std::pair{1234.5, "1235"}, std::pair{1233.5, "1234"}}) {
        FixedOrderView v;
        v.add(1, {{kBruto, plainNumber(bruto)}});
        ui.answer(QStringLiteral("2024"));
        ui.answer(QStringLiteral("1"));
        PuniPPOPJ(v, [&] { return &form; }, askTypedNumber);
        EXPECT_EQ(form.cell(17, PorezNaZaradeForm::Iznos), QString::fromLatin1(text));
    }
    // A closed year or month prompt: nothing written, an accepted 0 written.
    for (int closedAt : {0, 1}) {
        FakePZ fresh;
        ui.clear();
        if (closedAt == 1)
            ui.answer(QStringLiteral("2024"));
        ui.answer(std::monostate());
        PuniPPOPJ(view, [&] { return &fresh; }, askTypedNumber);
        EXPECT_TRUE(fresh.cells.isEmpty());
        EXPECT_TRUE(fresh.labels.isEmpty());
        EXPECT_EQ(fresh.summed, 0);
    }
    // A year or month that is not one in its range: told by its question, nothing written.
    const struct {
        // Besides values out of range, such as month 13, the cases cover fractions, exponents,
        // trailing letters and a sign. The twenty-digit year does not fit a 64-bit integer and
        // must be refused, not wrapped round.
        const char *godina, *mesec, *question;
    } refused[] = {{"0", "3", "Unesite godinu"},        {"2024.5", "3", "Unesite godinu"},
                   {"1e3", "3", "Unesite godinu"},      {"2024", "13", "Unesite mesec"},
                   {"2024", "3,5", "Unesite mesec"},    {"2024", "12a", "Unesite mesec"},
                   {"2024", "-5", "Unesite mesec"},     {"99999999999999999999", "3", "Unesite godinu"}};
    for (const auto& r : refused) {
        FakePZ none;
        ui.clear();
        ui.answer(QString::fromLatin1(r.godina));
        ui.answer(QString::fromLatin1(r.mesec));
        PuniPPOPJ(view, [&] { return &none; }, askTypedNumber);
        ASSERT_EQ(warnings().size(), 1) << r.godina << r.mesec;
        EXPECT_TRUE(warnings()[0].contains(QLatin1Char('"') + QString::fromLatin1(r.question) + QLatin1Char('"')))
            << qPrintable(warnings()[0]);
        EXPECT_TRUE(none.cells.isEmpty());
        EXPECT_TRUE(none.labels.isEmpty());
    }
}

TEST_F(OrderOutputsTest, PPODOfAnOrder)
{
    // The six contributions come as two groups of three: 1234.5 + 10.25 + 0.125 = 1244.875 and 110
    // + 51.5 + 7 = 168.5, together 1413.375. Unlike the PP OPJ, this return keeps the decimals.
    view.addAmounts(1, 1000, 0, {1234.5, 10.25, 0.125, 110, 51.5, 7}, 0);
    // A second payment with the same first argument as the one above. Row 3 still expects 2, so
    // payments are counted and not distinct payees.
    view.addAmounts(1, 500, 0, {}, 0);
    view.accounts_ = accounts();
    view.accounts_->racun[1].clear();  // no pension account
    FakeOD form;
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("4"));
    bool opened = false;
    PuniPPOD(
        view,
        [&] {
            opened = true;
            return &form;
        },
        askTypedNumber);
    ASSERT_TRUE(opened);
    using L = DoprinosiForm::Label;
    EXPECT_EQ(form.label(L::Godina), QStringLiteral("2024"));
    EXPECT_EQ(form.label(L::Mesec), QStringLiteral("4"));
    EXPECT_EQ(form.label(L::ISplata), QStringLiteral("1"));
    EXPECT_EQ(form.label(L::TIP), QStringLiteral("0 - Poreska prijava OD"));

    // The same figures appear in three blocks: rows 11 to 20 repeat 25 rows lower as 36 to 45, and
    // rows 12 to 20 repeat 46 rows lower as 58 to 66. The total 1413.375 thus stands in rows 12,
    // 37 and 58.
    const std::map<int, const char*> amounts{
        {2, "1500"},       {3, "2"},        {11, "1500"},  {12, "1413.375"}, {13, "1244.875"}, {14, "1234.5"},
        {15, "10.25"},     {16, "0.125"},   {17, "168.5"}, {18, "110"},      {19, "51.5"},     {20, "7"},
        {36, "1500"},      {37, "1413.375"}, {38, "1244.875"}, {39, "1234.5"}, {40, "10.25"},   {41, "0.125"},
        {42, "168.5"},     {43, "110"},     {44, "51.5"},  {45, "7"},        {58, "1413.375"}, {59, "1244.875"},
        {60, "1234.5"},    {61, "10.25"},   {62, "0.125"}, {63, "168.5"},    {64, "110"},      {65, "51.5"},
        {66, "7"}};
    // Walks through all 66 rows and not just the listed ones, so an amount in a wrong row fails as
    // well.
    for (int red = 1; red <= 66; ++red) {
        const auto it = amounts.find(red);
        const QString want = it == amounts.end() ? QString() : QString::fromLatin1(it->second);
        EXPECT_EQ(form.cell(red, DoprinosiForm::Ukupno), want) << red;
        EXPECT_EQ(form.cell(red, DoprinosiForm::ObrNaIsplZaradu), want) << red;
        EXPECT_TRUE(form.cell(red, DoprinosiForm::ObrNaNajnizuOsn).isEmpty()) << red;
        EXPECT_TRUE(form.cell(red, DoprinosiForm::ObrNaNajvisuOsn).isEmpty()) << red;
    }
    // Slot 1 was cleared, so rows 39 and 60 must end up empty: once the kind has an accounts row,
    // even its blank account replaces the P2- text.
    const std::map<int, const char*> racuni{{39, ""}, {40, "R2"}, {41, "R3"}, {43, "R4"}, {44, "R5"}, {45, "R6"},
                                            {60, ""}, {61, "R2"}, {62, "R3"}, {64, "R4"}, {65, "R5"}, {66, "R6"}};
    for (const auto& [red, racun] : racuni)
        EXPECT_EQ(form.cell(red, DoprinosiForm::Racun), QString::fromLatin1(racun)) << red;
}

TEST_F(OrderOutputsTest, PPODWithoutAccountsRowsParametersOrAnswers)
{
    // No accounts row of the kind: the accounts of parametri2 stay; no rows: zeros.
    FakeOD form;
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("3"));
    PuniPPOD(view, [&] { return &form; }, askTypedNumber);
    EXPECT_EQ(form.cell(39, DoprinosiForm::Racun), QStringLiteral("P2-39"));
    EXPECT_EQ(form.cell(3, DoprinosiForm::Ukupno), QStringLiteral("0"));
    EXPECT_EQ(form.cell(59, DoprinosiForm::Ukupno), QStringLiteral("0"));

    // No parametri2: the builder has warned, nothing is written.
    FakeOD bare;
    bare.parameters = false;
    ui.answer(QStringLiteral("2024"));
    ui.answer(QStringLiteral("3"));
    PuniPPOD(view, [&] { return &bare; }, askTypedNumber);
    // popuniNatpise has emptied the form and returned false, so a cell found here would mean that
    // the fill went on regardless.
    EXPECT_TRUE(bare.cells.isEmpty());

    // A closed prompt: the window is not even opened.
    for (int closedAt : {0, 1}) {
        ui.clear();
        if (closedAt == 1)
            ui.answer(QStringLiteral("2024"));
        ui.answer(std::monostate());
        // Set only inside the callback that supplies the window, so it shows that the callback is
        // not run until both questions are answered.
        bool opened = false;
        PuniPPOD(
            view,
            [&] {
                opened = true;
                return &form;
            },
            askTypedNumber);
        EXPECT_FALSE(opened);
    }
}

TEST_F(OrderOutputsTest, RecapitulationInput)
{
    // The list holds three contributions and then three more, whose totals are checked through the
    // fields ending in F: 140 goes to txtUPio and 110 to txtUPioF. The last one, 0, arrives as an
    // empty Money.
    view.addAmounts(1, 1000, 100, {140, 51.5, 7.5, 110, 51.5, 0}, 701);
    OtherIncomeRecapInput in = otherIncomeRecapInput(view);
    EXPECT_EQ(in.vrsta, 3);
    EXPECT_EQ(in.txtUkBruto, Money(1000));
    EXPECT_EQ(in.txtUkNeto, Money(701));
    EXPECT_EQ(in.txtUPio, Money(140));
    EXPECT_EQ(in.txtUPioF, Money(110));
    EXPECT_EQ(in.txtUNEzF, Money());
    EXPECT_EQ(in.cmbNalog, view.orderText());
    // The recapitulation reads the kind's payer account itself when it opens.
    view.accounts_ = accounts();
    EXPECT_EQ(otherIncomeRecapInput(view).payer, OtherIncomeRecapInput::Payer::Kind);
    // The accounts now hold a payout account, 160-55, but it is not copied into the input; only
    // the Kind marker is passed on.
    EXPECT_TRUE(otherIncomeRecapInput(view).racunIsplate.isEmpty());
}

// Checks the printed list through the recorded items, with their text, page, position and font.
// Orders are built in memory, so this fixture needs no database.
class PayoutListTest : public ::testing::Test {
protected:
    std::vector<Item> texts(const QString& text) const
    {
        std::vector<Item> found;
        for (const Item& i : printer->items())
            if (i.kind == RecordingPrinterBackend::Kind::Text && i.text == text)
                found.push_back(i);
        return found;
    }
    // The one item of the text (an empty item when there is none).
    Item only(const QString& text) const
    {
        const std::vector<Item> found = texts(text);
        EXPECT_EQ(found.size(), 1u) << text.toStdString();
        return found.empty() ? Item() : found.front();
    }
    int lastPage() const { return printer->pages().empty() ? 0 : printer->pages().back().page; }

    ScopedRecordingPrinter printer;
};

TEST_F(PayoutListTest, OrderWithoutPayments)
{
    FixedOrderView view(6);
    StampajSpisakOstalih(view, std::nullopt, QImage());
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(printer->titles()[0].contains(view.orderText()));
    ASSERT_EQ(printer->pages().size(), 1u);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printer->pages()[0].setup.paperSize, kPaperA4);
    EXPECT_DOUBLE_EQ(only(QStringLiteral("Vrsta prihoda: UGOVOR O DELU")).y, 43);
    EXPECT_TRUE(only(QStringLiteral("Vrsta prihoda: UGOVOR O DELU")).font.bold);
    // Without company data its lines print empty.
    EXPECT_EQ(texts(QStringLiteral("mati~ni br: , registracioni br: ")).size(), 1u);
    EXPECT_DOUBLE_EQ(only(QStringLiteral("UKUPNO")).y, 68);
    // Eight totals on the line, three payer's 4 mm below, the paid out 1 mm above at 9.5 pt.
    std::map<double, int> zeros;
    for (const Item& i : texts(QStringLiteral("0.00")))
        ++zeros[i.y];
    EXPECT_EQ(zeros, (std::map<double, int>{{67, 1}, {68, 8}, {72, 3}}));
    for (const Item& i : texts(QStringLiteral("0.00")))
        EXPECT_DOUBLE_EQ(i.font.size, i.y == 67 ? 9.5 : 7.5);
    // The signatures stand at a fixed 180 mm and do not follow the totals, which are at 68 on this
    // empty list.
    for (const char* sign : {"Obra~unao:", "[ef ra~unovodstva:", "Direktor:"})
        EXPECT_DOUBLE_EQ(only(QString::fromLatin1(sign)).y, 180);
    EXPECT_EQ(texts(QStringLiteral("____________________________")).size(), 3u);
}

TEST_F(PayoutListTest, RowsAndPages)
{
    FixedOrderView view(8);
    for (int n = 1; n <= 16; ++n)
        view.addAmounts(n, 1000.5, 80, {140, 51.5, 7.5, 110, 51.5, 0}, 701);
    // Changes a single cell by copying the rows, editing the copy and setting it back. Row 1 alone
    // gets the deduction, so its taxable part differs from that of the other fifteen.
    view.rows_.setRows([&] {
        std::vector<TextListRow> rows = view.rows_.rows();
        rows[0].cells[kNormirani] = QStringLiteral("200.25");
        return rows;
    }());
    StampajSpisakOstalih(view, std::nullopt, QImage());
    EXPECT_EQ(texts(QStringLiteral("Vrsta prihoda: _______________________")).size(), 1u);
    // Row 1 at y 69: the name bold 2 mm above, the JMBG 2 mm below.
    const Item name = only(QStringLiteral("Prezime1 Ime1"));
    EXPECT_DOUBLE_EQ(name.y, 67);
    EXPECT_TRUE(name.font.bold);
    EXPECT_DOUBLE_EQ(only(QStringLiteral("010199071001")).y, 71);
    // The taxable part of row 1, and its total as the sum of the rows.
    EXPECT_EQ(texts(QStringLiteral("800.25")).size(), 1u);
    // The sum is 16 x 1000.5 - 200.25 = 15807.75, printed with a thousands separator.
    EXPECT_EQ(texts(QStringLiteral("15,807.75")).size(), 1u);
    // Row 15 closes page 1 at y 181, row 16 opens page 2 at y 14.
    EXPECT_EQ(only(QStringLiteral("Prezime15 Ime15")).page, 1);
    // Rows are 8 mm apart, so row 15 is at 69 + 14 x 8 = 181 and its name 2 mm higher, at 179.
    EXPECT_DOUBLE_EQ(only(QStringLiteral("Prezime15 Ime15")).y, 179);
    const Item sixteenth = only(QStringLiteral("Prezime16 Ime16"));
    EXPECT_EQ(sixteenth.page, 2);
    EXPECT_DOUBLE_EQ(sixteenth.y, 12);
    const Item strana = only(QStringLiteral("Strana: 2"));
    EXPECT_EQ(strana.page, 2);
    EXPECT_DOUBLE_EQ(strana.x, 240);
    EXPECT_DOUBLE_EQ(strana.y, 10);
    EXPECT_EQ(only(QStringLiteral("UKUPNO")).page, 2);
    // The totals line comes 7 mm below the last row: row 16 is at 14 on the new page, which gives
    // 21.
    EXPECT_DOUBLE_EQ(only(QStringLiteral("UKUPNO")).y, 21);
    EXPECT_EQ(only(QStringLiteral("Direktor:")).page, 2);
    EXPECT_EQ(lastPage(), 2);
}

TEST_F(PayoutListTest, SignaturesMoveOffACrowdedPage)
{
    // 13 payments: totals at 172, signatures on the same page; 14: totals at 180, signatures on page 2.
    for (int count : {13, 14}) {
        // The recorder lives for the whole test. Without clearing it, the second pass would find
        // the texts of both documents and the checks for a single item would fail.
        printer.record().clear();
        FixedOrderView view(3);
        for (int n = 1; n <= count; ++n)
            view.addAmounts(n, 1000, 80, {}, 920);
        StampajSpisakOstalih(view, std::nullopt, QImage());
        EXPECT_EQ(only(QStringLiteral("UKUPNO")).page, 1) << count;
        const Item direktor = only(QStringLiteral("Direktor:"));
        // The totals stand at 68 + 8 x count: 172 for 13 payments, still above the signatures, but
        // 180 for 14, exactly on their line. The signatures then move to page 2 and keep their
        // height of 180.
        EXPECT_EQ(direktor.page, count == 13 ? 1 : 2);
        EXPECT_DOUBLE_EQ(direktor.y, 180);
        EXPECT_EQ(texts(QStringLiteral("Strana: 2")).size(), count == 13 ? 0u : 1u);
        EXPECT_EQ(lastPage(), count == 13 ? 1 : 2);
    }
}

}  // namespace
