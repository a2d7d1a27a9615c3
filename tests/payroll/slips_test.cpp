/*
 * Checks the slip drawing functions directly, without the commands around them. Tests store an
 * employee, a calculation and deductions, call a frame or slip function, and inspect what reached
 * the printer record. Whole layouts are compared with golden records, while single amounts are
 * looked up by their right edge and their y, so the expected coordinates are part of what is
 * tested. Frame and slip are separate calls that draw on the same page, and the page ends with
 * endDoc. Loops over cases clear the record each time, because every case prints at the same
 * places.
 */
#include "printfixture.h"
#include "platform/numbers.h"

namespace {

// Keeps the last full employee and calculation in id and idObracun, which privateSlip and the
// deduction tests use. Tests that need only a few fields build their own rows instead.
class SlipTest : public PrintTest {
protected:
    // An employee with a full final calculation of 3/2024 and three deduction
    // lines: a standing one, a loan and a percentage kind.
    qint64 fullEmployee(bool withAccount = true)
    {
        // Takes a municipality that is already in the database, so the employee's code refers to
        // an existing row.
        const qint64 opstina = db().queryValue(QStringLiteral("SELECT SIFRA FROM opstine ORDER BY SIFRA LIMIT 1"))
                                   .toLongLong();
        const qint64 banka = insert(QStringLiteral("banke"), {{QStringLiteral("banka"), QStringLiteral("Intesa")}});
        id = employee(QStringLiteral("Petrovi}"), QStringLiteral("Marko"),
                      {{QStringLiteral("JMBG"), QStringLiteral("0101980710011")},
                       {QStringLiteral("ADRESA"), QStringLiteral("Kralja Petra 5")},
                       {QStringLiteral("sifra_opstine"), opstina},
                       {QStringLiteral("radno_mesto"), QStringLiteral("Knjigovo|a")},
                       {QStringLiteral("KOEFICIJENT"), 2.5},
                       {QStringLiteral("funkcijski_dodatak"), 0.2},
                       {QStringLiteral("otezani_uslovi"), 0.1},
                       {QStringLiteral("sss"), QStringLiteral("VII2")},
                       {QStringLiteral("ID_BAnka"), banka},
                       {QStringLiteral("tekuci_Racun"), QStringLiteral("160-555-11")}});
        // The amounts fit together, so a changed value should be followed through the rest. Of
        // BRUTO 150,000, ukupno_doprinosa is 21,000 + 7,725 + 1,125 = 29,850, and the tax is 10%
        // of 150,000 - 21,712, rounded to 12,829. That leaves NETO 107,321. On the other side,
        // 15,000 + 7,725 + 750 = 23,475 brings ukupno_obaveza to 173,475.
        std::map<QString, QVariant> v{
            {QStringLiteral("radni_staz"), 12},       {QStringLiteral("god_staza"), 12},
            {QStringLiteral("ukradni_staz"), 30},     {QStringLiteral("broj_sati"), 176},
            {QStringLiteral("nerad_praznik"), 8},     {QStringLiteral("osnovna_bruto"), 100000},
            {QStringLiteral("produzeni_rad_s"), 4},   {QStringLiteral("produzeni_rad_i"), 3000},
            {QStringLiteral("nocni_rad_s"), 2},       {QStringLiteral("nocni_rad_i"), 500},
            {QStringLiteral("rad_na_praznik_s"), 1},  {QStringLiteral("rad_na_praznik_i"), 700},
            {QStringLiteral("rad_nedeljom_s"), 1},    {QStringLiteral("rad_nedeljom_i"), 300},
            {QStringLiteral("minuli_rad"), 4800},     {QStringLiteral("bolovnje65_s"), 8},
            {QStringLiteral("bolovnje65_i"), 2000},   {QStringLiteral("topli_obrok"), 4000},
            {QStringLiteral("regres"), 2000},         {QStringLiteral("stimulacije"), 5000},
            {QStringLiteral("stimulacije_procenat"), 10}, {QStringLiteral("BRUTO"), 150000},
            {QStringLiteral("Oslobodjenje"), 21712},  {QStringLiteral("porez_na_zaradu"), 12829},
            {QStringLiteral("Doprinosi_PIO"), 21000}, {QStringLiteral("Doprinosi_zo"), 7725},
            {QStringLiteral("doprinosi_nezaposlenost"), 1125}, {QStringLiteral("ukupno_doprinosa"), 29850},
            {QStringLiteral("NETO"), 107321},         {QStringLiteral("Doprinosi_PIO_F"), 15000},
            {QStringLiteral("Doprinosi_zo_F"), 7725}, {QStringLiteral("doprinosi_ro_f2"), 750},
            {QStringLiteral("ukupno_doprinosa_F"), 23475}, {QStringLiteral("ukupno_obaveza"), 173475},
            {QStringLiteral("ocena_radnog_ucinka"), 1.1}, {QStringLiteral("cena_Rada"), 568.18},
            {QStringLiteral("solidarni_porez"), 1000}, {QStringLiteral("razlika_do_min"), 1500},
            {QStringLiteral("na_ruke"), 3000}};
        // The account is stored with the calculation as well as with the employee. Without it the
        // calculation has none, even though the employee row still does.
        if (withAccount)
            v[QStringLiteral("tekuci_Racun")] = QStringLiteral("160-555-11");
        idObracun = calculation(QStringLiteral("obracuni"), id, 3, 2024, v);
        // The last argument is the assignment the line belongs to; 0 means it has none.
        deduction(idObracun, false, QStringLiteral("Sindikat"), Money(1500), 0);
        // Twelve instalments of 5,000 from 3/2023 to 2/2024 make a loan of 60,000.
        const qint64 kredit = insert(QStringLiteral("obustave_radnici"),
                                     {{QStringLiteral("POCETAK"), QStringLiteral("2023-03-01")},
                                      {QStringLiteral("kraj"), QStringLiteral("2024-02-01")},
                                      {QStringLiteral("Iznos"), 5000},
                                      {QStringLiteral("valuta"), 0},
                                      {QStringLiteral("ukupno_meseci"), 12}});
        deduction(idObracun, false, QStringLiteral("Banka Kredit"), Money(5000), kredit);
        // Earlier months of the same loan, in both parts.
        deduction(idObracun + 100, true, QStringLiteral("Banka Kredit"), Money(4000), kredit);
        // The made-up calculation numbers keep these lines off the printed slip, while the shared
        // assignment still counts them as paid. With this month's line the loan has 4,000 + 6,000
        // + 5,000 = 15,000 paid and 45,000 left.
        deduction(idObracun + 101, false, QStringLiteral("Banka Kredit"), Money(6000), kredit);
        const qint64 vrsta = insert(QStringLiteral("obustaveproc"),
                                    {{QStringLiteral("Tip"), 0}, {QStringLiteral("procenat"), 2.5}});
        const qint64 procenat = insert(QStringLiteral("obustave_radnici"),
                                       {{QStringLiteral("POCETAK"), QStringLiteral("2000-01-01")},
                                        {QStringLiteral("kraj"), QStringLiteral("2099-12-31")},
                                        {QStringLiteral("id_obustava"), vrsta}});
        // Inserted directly because this line also needs id_obustava, the link to its percentage
        // kind. The amount is 2.5% of NETO: 107,321 x 0.025 = 2,683.025, rounded to 2,683.03.
        insert(QStringLiteral("obracun_obustava"),
               {{QStringLiteral("id_obracun"), idObracun}, {QStringLiteral("akontacija"), 0},
                {QStringLiteral("kreditor"), QStringLiteral("Kreditor s veoma dugim nazivom koji se se~e")},
                {QStringLiteral("Iznos"), 2683.03}, {QStringLiteral("id_or"), procenat},
                {QStringLiteral("id_obustava"), vrsta}});
        return id;
    }

    // Draws the frame and then the contents, passing the same owner flag to both. Needs
    // fullEmployee() to have run, since id is 0 until then.
    void privateSlip(bool vlasnik = false)
    {
        StampajOkvirListicaZarade(list, context(), vlasnik);
        StampajListicZarade(list, context(), qint32(id), 3, 2024, vlasnik);
        currentPrinter().endDoc();
    }

    // The text printed at y ending at x.
    const Item* itemAt(double x, double y)
    {
        // Amounts are looked up by their right edge, so the expected x does not depend on the
        // width of the text. The small tolerances absorb rounding only; the first match wins.
        for (const Item* item : textItems(printed->record()))
            if (std::abs(item->y - y) < 0.001 && std::abs(rightEnd(*item) - x) < 0.01)
                return item;
        return nullptr;
    }
    // Gives an empty string when nothing was printed there, so comparing with QString() checks
    // that a place was left blank.
    QString amountAt(double x, double y)
    {
        const Item* item = itemAt(x, y);
        return item ? item->text : QString();
    }

    // The employee and the final calculation made by fullEmployee(); 0 until it has run.
    qint64 id = 0;
    qint64 idObracun = 0;
};

TEST_F(SlipTest, PrivateSlipMatchesItsGoldenRecord)
{
    fullEmployee();
    list.datumIsplate = QDate(2024, 4, 5);
    // The picture is drawn on request only, so both the tick and an image are set.
    list.pip = true;
    list.picture = QImage(10, 10, QImage::Format_RGB32);
    logo = QImage(20, 5, QImage::Format_RGB32);
    privateSlip();
    expectGolden(printed->record(), QStringLiteral("private_slip"));
    // The golden record covers the printed page; this makes sure that no message came up on the
    // way.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(SlipTest, OwnerSlipMatchesItsGoldenRecord)
{
    fullEmployee();
    list.datumIsplate = QDate(2024, 3, 31);
    list.neisplaceno = true;
    // The owner flag goes to the frame and the slip alike, and the unpaid choice is covered here
    // as well.
    privateSlip(true);
    expectGolden(printed->record(), QStringLiteral("owner_slip"));
}

TEST_F(SlipTest, PublicFirstPartSlipMatchesItsGoldenRecord)
{
    fullEmployee();
    // Stored in the table of first parts, beside the final calculation made by fullEmployee(). The
    // amounts differ from the final ones, so reading the wrong table changes the golden output.
    const qint64 prvi = calculation(QStringLiteral("akontacija_obracuni"), id, 3, 2024,
                                    {{QStringLiteral("broj_sati"), 88}, {QStringLiteral("osnovna_bruto"), 50000},
                                     {QStringLiteral("NETO"), 30000}, {QStringLiteral("BRUTO"), 42000}});
    deduction(prvi, true, QStringLiteral("Sindikat"), Money(2000), 0);
    logo = QImage(20, 5, QImage::Format_RGB32);
    StampajOkvirListicaPlate(list, context());
    StampajListicPrviDeo(context(), qint32(id), 3, 2024);
    currentPrinter().endDoc();
    expectGolden(printed->record(), QStringLiteral("public_first_part"));
}

TEST_F(SlipTest, PublicFinalSlipMatchesItsGoldenRecord)
{
    fullEmployee();
    // The final slip also reads the first part, so this row and its deduction show up on it.
    const qint64 prvi = calculation(QStringLiteral("akontacija_obracuni"), id, 3, 2024,
                                    {{QStringLiteral("NETO"), 30000}});
    deduction(prvi, true, QStringLiteral("Sindikat"), Money(2000), 0);
    StampajOkvirListicaPlate(list, context());
    StampajListicKonacni(context(), qint32(id), 3, 2024);
    currentPrinter().endDoc();
    expectGolden(printed->record(), QStringLiteral("public_final"));
}

// Without an average, sick pay and leave are taken out of the base: 100,000 - 10,000 - 5,000 =
// 85,000, and the total comes back to 100,000. With one, the base stays whole at 100,000 and both
// are added on top, giving 115,000. The sick pay row reads 10,000 either way.
TEST_F(SlipTest, PrivateRegularPayAndTotalFollowTheThreeMonthAverage)
{
    struct Case {
        QVariant prosek;
        QString row84, ukupno;
    } cases[] = {{QVariant(), QStringLiteral("85,000.00"), QStringLiteral("100,000.00")},
                 {QVariant(90000), QStringLiteral("100,000.00"), QStringLiteral("115,000.00")}};
    const qint64 radnik = employee(QStringLiteral("A"), QStringLiteral("B"));
    int mesec = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row84.toStdString());
        printed->record().clear();
        calculation(QStringLiteral("obracuni"), radnik, mesec, 2024,
                    {{QStringLiteral("osnovna_bruto"), 100000}, {QStringLiteral("bolovnje65_i"), 10000},
                     {QStringLiteral("godisnji_i"), 5000}, {QStringLiteral("prosek_3_meseca"), c.prosek}});
        // Each case gets its own month, so the employee never has two calculations for the month
        // being read. The increment takes effect after this call has used the month.
        StampajListicZarade(list, context(), qint32(radnik), mesec++, 2024, false);
        EXPECT_EQ(amountAt(104, 84), c.row84);
        EXPECT_EQ(amountAt(104, 134), c.ukupno);
        EXPECT_EQ(amountAt(104, 119), QStringLiteral("10,000.00"));
    }
}

// NETO 60,000 less the 5,000 deduction leaves 55,000 to pay out. Row 216 is the part that goes to
// the account and row 235 the part paid by hand.
TEST_F(SlipTest, PrivatePayoutTailByAccountCashAndUnpaid)
{
    struct Case {
        const char* name;
        QString racun;
        int naRuke;
        bool neisplaceno;
        QString at216, at235;
        double signatureX;
    } cases[] = {
        {"cash", QString(), 0, false, QString(), QStringLiteral("55,000.00"), 147},
        {"account", QStringLiteral("160-1"), 0, false, QStringLiteral("55,000.00"), QStringLiteral("0.00"), 157},
        {"account and cash", QStringLiteral("160-1"), 3000, false, QStringLiteral("52,000.00"),
         QStringLiteral("3,000.00"), 157},
        {"unpaid", QStringLiteral("160-1"), 3000, true, QStringLiteral("52,000.00"), QStringLiteral("55,000.00"), 157},
    };
    const qint64 radnik = employee(QStringLiteral("A"), QStringLiteral("B"));
    int mesec = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printed->record().clear();
        const qint64 o = calculation(QStringLiteral("obracuni"), radnik, mesec, 2024,
                                     {{QStringLiteral("NETO"), 60000}, {QStringLiteral("tekuci_Racun"), c.racun},
                                      {QStringLiteral("na_ruke"), c.naRuke}});
        deduction(o, false, QStringLiteral("K"), Money(5000), 0);
        list.neisplaceno = c.neisplaceno;
        StampajListicZarade(list, context(), qint32(radnik), mesec++, 2024, false);
        EXPECT_EQ(amountAt(199, 216), c.at216);
        EXPECT_EQ(amountAt(199, 235), c.at235);
        const Item* payout = itemAt(199, 235);
        // Has to stop the test on failure, because the next lines dereference the pointer.
        ASSERT_TRUE(payout);
        EXPECT_DOUBLE_EQ(payout->font.size, 9.5);
        EXPECT_TRUE(payout->font.bold);
        // The signature line mentions the payout only when there is no account, and its centre
        // moves from 157 to 147 with the wording.
        const Item* sign = text(printed->record(), c.racun.isEmpty()
                                                      ? QStringLiteral("Obra~un i isplatu primio radnik: ______________________")
                                                      : QStringLiteral("Obra~un primio radnik: ______________________"));
        ASSERT_TRUE(sign);
        EXPECT_NEAR(centreOf(*sign), c.signatureX, 0.01);
    }
}

// Three of the five lines get a box. The line with a missing assignment is not shown but is still
// in the total, and the zero line is neither shown nor felt in the sum.
TEST_F(SlipTest, DeductionBlockShowsLoansStandingKindsAndCountsWhatItCannotShow)
{
    fullEmployee();
    // A line whose assignment is gone and a line of nothing.
    deduction(idObracun, false, QStringLiteral("Obrisan"), Money(700), 99999);
    deduction(idObracun, false, QStringLiteral("Nula"), Money(), 0);
    // A block at 74 puts its first box at 79, with the following boxes 11 apart.
    DeductionBlock block{QStringLiteral("OBUSTAVE NA ZARADU"), 74, true, true, 11};
    const Money total = StampajObustave(db(), idObracun, false, block);
    EXPECT_EQ(total, Money::fromDouble(1500 + 5000 + 2683.03 + 700));
    const RecordingPrinterBackend& r = printed->record();
    // Three boxes from 79, 90 and 101; the total at 112 in its box 111 to 116.
    EXPECT_EQ(amountAt(198, 79), QStringLiteral("1,500.00"));
    EXPECT_EQ(amountAt(198, 90), QStringLiteral("5,000.00"));
    EXPECT_EQ(amountAt(198, 101), QStringLiteral("2,683.03"));
    // The printed total matches the returned one and includes the hidden 700: 1,500 + 5,000 +
    // 2,683.03 + 700 = 9,883.03.
    EXPECT_EQ(amountAt(198, 112), QStringLiteral("9,883.03"));
    ASSERT_TRUE(text(r, QStringLiteral("3/2023 do: 2/2024")));
    // The loan's details stand 7.6 below the top of its box at 90.
    EXPECT_DOUBLE_EQ(text(r, QStringLiteral("3/2023 do: 2/2024"))->y, 97.6);
    EXPECT_EQ(amountAt(153, 97.6), QStringLiteral("60,000.00"));
    EXPECT_EQ(amountAt(170, 97.6), QStringLiteral("45,000.00"));  // 4,000 + 6,000 + 5,000 booked
    EXPECT_TRUE(text(r, QStringLiteral("2.5%")));
    // The creditor's name is cut to fit; the stored one goes on after this word.
    EXPECT_TRUE(text(r, QStringLiteral("Kreditor s veoma dugim nazivom koji")));
    EXPECT_FALSE(text(r, QStringLiteral("Obrisan")));
    EXPECT_FALSE(text(r, QStringLiteral("Nula")));
    EXPECT_TRUE(r.findText(QStringLiteral("UKUPNO OBUSTAVA"))->font.bold);
}

// Tip 0 prints a percentage and Tip 1 an amount, which starts with a space. An unknown kind gives
// a single space, not an empty string.
TEST_F(SlipTest, OpisObustaveNamesTheRateOfTheKind)
{
    const qint64 p = insert(QStringLiteral("obustaveproc"), {{QStringLiteral("Tip"), 0}, {QStringLiteral("procenat"), 10}});
    const qint64 a = insert(QStringLiteral("obustaveproc"), {{QStringLiteral("Tip"), 1}, {QStringLiteral("procenat"), 1500}});
    EXPECT_EQ(OpisObustave(db(), p), QStringLiteral("10%"));
    EXPECT_EQ(OpisObustave(db(), a), QStringLiteral(" 1,500.00"));
    EXPECT_EQ(OpisObustave(db(), 777), QStringLiteral(" "));
}

TEST_F(SlipTest, MoreLinesThanFitEndInOneBoxOfTheRest)
{
    const qint64 o = calculation(QStringLiteral("obracuni"), 1, 3, 2024, {});
    // Amounts run from 100 to 1,300, so the sum is 100 x (1 + ... + 13) = 9,100. Every line
    // differs, which shows exactly which ones were merged.
    for (int i = 1; i <= 13; ++i)
        deduction(o, false, QStringLiteral("K%1").arg(i), Money(100 * i), 0);
    DeductionBlock block{QStringLiteral("OBUSTAVE NA ZARADU"), 74, true, true, 11};
    EXPECT_EQ(StampajObustave(db(), o, false, block), Money(9100));
    const RecordingPrinterBackend& r = printed->record();
    EXPECT_TRUE(text(r, QStringLiteral("K10")));
    EXPECT_FALSE(text(r, QStringLiteral("K11")));
    const Item* rest = text(r, QStringLiteral("Ostale obustave"));
    ASSERT_TRUE(rest);
    // Ten lines keep boxes of their own, and the eleventh box, at 79 + 110 = 189, takes K11 to K13
    // together. The total follows one step lower, at 200.
    EXPECT_DOUBLE_EQ(rest->y, 79 + 10 * 11);
    EXPECT_EQ(amountAt(198, 189), QStringLiteral("3,600.00"));  // 1,100 + 1,200 + 1,300
    EXPECT_DOUBLE_EQ(text(r, QStringLiteral("UKUPNO OBUSTAVA"))->y, 200);
}

TEST_F(SlipTest, ACurrencyLoanShowsTotalAndBalanceInItsCurrency)
{
    const qint64 o = calculation(QStringLiteral("obracuni"), 1, 3, 2024, {});
    const qint64 kredit = insert(QStringLiteral("obustave_radnici"),
                                 {{QStringLiteral("POCETAK"), QStringLiteral("2024-01-01")},
                                  {QStringLiteral("kraj"), QStringLiteral("2024-12-01")},
                                  {QStringLiteral("Iznos"), 100}, {QStringLiteral("valuta"), 1},
                                  {QStringLiteral("ukupno_meseci"), 12}});
    // Two instalments of 100 EUR at different rates. Each must be converted at its own rate to
    // give 200 paid and 1,200 - 200 = 1,000 left; dividing the sum of 23,450 by 117 alone would
    // give about 200.43.
    for (double kurs : {117.0, 117.5})
        insert(QStringLiteral("obracun_obustava"),
               {{QStringLiteral("id_obracun"), o}, {QStringLiteral("akontacija"), 0},
                {QStringLiteral("Iznos"), 100 * kurs}, {QStringLiteral("Kurs"), kurs},
                {QStringLiteral("id_or"), kredit}, {QStringLiteral("kreditor"), QStringLiteral("Banka")}});
    StampajObustave(db(), o, false, {QStringLiteral("OBUSTAVE NA ZARADU"), 74, true, true, 11});
    // The loan's details stand at 79 + 7.6 in the first box.
    EXPECT_EQ(amountAt(153, 86.6), QStringLiteral("1,200.00 EUR"));
    EXPECT_EQ(amountAt(170, 86.6), QStringLiteral("1,000.00 EUR"));
}

// The payment is 80,000 less solidarni_porez 1,000, the deductions of 5,000 and the first part of
// 30,000, which makes 44,000. The first part's own row shows 30,000 - 2,000 = 28,000.
TEST_F(SlipTest, PublicFinalSlipPaysWhatIsLeftAfterTheFirstPart)
{
    const qint64 radnik = employee(QStringLiteral("A"), QStringLiteral("B"));
    // The two tables number apart: this month's final row is 2, its first part 1.
    calculation(QStringLiteral("obracuni"), radnik, 2, 2024, {});
    const qint64 konacni = calculation(QStringLiteral("obracuni"), radnik, 3, 2024,
                                       {{QStringLiteral("NETO"), 80000}, {QStringLiteral("solidarni_porez"), 1000},
                                        {QStringLiteral("osnovna_bruto"), 40000},
                                        {QStringLiteral("razlika_do_min"), 1500}});
    const qint64 prvi = calculation(QStringLiteral("akontacija_obracuni"), radnik, 3, 2024,
                                    {{QStringLiteral("NETO"), 30000}});
    deduction(konacni, false, QStringLiteral("K"), Money(5000), 0);
    deduction(prvi, true, QStringLiteral("K"), Money(2000), 0);
    // The line of final row 1 shares the first part's number and is no first-part line.
    deduction(prvi, false, QStringLiteral("K"), Money(900), 0);
    StampajListicKonacni(context(), qint32(radnik), 3, 2024);
    EXPECT_EQ(amountAt(135, 238), QStringLiteral("30,000.00"));
    // Matching by number without the first-part flag would add the 900 of the other table's line
    // and print 2,900 here.
    EXPECT_EQ(amountAt(165, 238), QStringLiteral("2,000.00"));
    EXPECT_EQ(amountAt(195, 238), QStringLiteral("28,000.00"));
    const Item* pay = text(printed->record(), QStringLiteral("44,000.00"));
    ASSERT_TRUE(pay);
    EXPECT_NEAR(rightEnd(*pay), 198, 0.01);
    EXPECT_DOUBLE_EQ(pay->y, 264);
    EXPECT_DOUBLE_EQ(pay->font.size, 15.5);
    EXPECT_FALSE(pay->font.bold);
    // The base is printed without the top-up to the minimum, 40,000 - 1,500 = 38,500, and the
    // top-up has the row below to itself.
    EXPECT_EQ(amountAt(104, 68), QStringLiteral("38,500.00"));
    EXPECT_EQ(amountAt(104, 73), QStringLiteral("1,500.00"));
}

TEST_F(SlipTest, MissingEmployeeOrCalculationIsReportedAndLeavesTheFrameAlone)
{
    // This employee exists but has no calculation, so the second and third calls get past the
    // employee and fail one step later than the first.
    const qint64 radnik = employee(QStringLiteral("A"), QStringLiteral("B"), {{QStringLiteral("sifra_opstine"), 0}});
    StampajListicZarade(list, context(), 4242, 3, 2024, false);
    StampajListicZarade(list, context(), qint32(radnik), 3, 2024, false);
    StampajListicPrviDeo(context(), qint32(radnik), 3, 2024);
    // All three calls give up before drawing, so a frame already on the page would gain no
    // half-filled slip.
    EXPECT_TRUE(printed->record().items().empty());
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Greska kod pronalazenja radnika u bazi!"));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Greska kod pronalazenja obracuna u bazi!"));
    EXPECT_EQ(ui.shown()[2].text, QStringLiteral("Greska kod pronalazenja obracuna u bazi!"));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Dralen"));
}

TEST_F(SlipTest, WithoutCompanyDataLogoOrStampTheFramesPrintTheRest)
{
    // A copy, so removing the company data affects this test's context alone.
    PayrollPrintContext ctx = context();
    ctx.podaci.reset();
    list.pip = true;  // ticked, but the firm has no picture
    StampajOkvirListicaZarade(list, ctx, false);
    StampajOkvirListicaPlate(list, ctx);
    // No picture may appear, neither logo nor stamp, and no tax number line, while the checks
    // after the loop make sure the fixed texts are still there.
    for (const Item& item : printed->record().items()) {
        EXPECT_NE(item.kind, RecordingPrinterBackend::Kind::Picture);
        EXPECT_FALSE(item.text.startsWith(QLatin1String("PIB: ")));
    }
    EXPECT_TRUE(text(printed->record(), QStringLiteral("OBRA^UN ZARADA I DRUGIH PRIMANJA ZAPOSLENIH")));
    EXPECT_TRUE(text(printed->record(), QStringLiteral("Odgovorno lice:")));
}

// Changing either the year or the month of September 2014 brings back the usual note, so both have
// to match. The special note also starts at x 6 instead of 7, and every case has it on the same
// row, 102.
TEST_F(SlipTest, PublicFrameNotesFollowTheMonthShown)
{
    struct Case {
        QString mesec, godina, first;
        double x;
    } cases[] = {{QStringLiteral("9 - Septembar"), QStringLiteral("2014"),
                  QStringLiteral("*Po zakonu o dopunama zakona o platama u dr`avnim organima i javnim slu`bama "
                                 "(Sl.glasnik RS br 99/14)"),
                  6},
                 {QStringLiteral("9 - Septembar"), QStringLiteral("2015"),
                  QStringLiteral("*Sati za no}ni, rad nedeljom i rad na praznik su ve} ura~unati u redovan rad"), 7},
                 {QStringLiteral("8 - Avgust"), QStringLiteral("2014"),
                  QStringLiteral("*Sati za no}ni, rad nedeljom i rad na praznik su ve} ura~unati u redovan rad"), 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mesec + c.godina).toStdString());
        printed->record().clear();
        // The frame takes month and year from the list's texts, so these are set as the list shows
        // them, number and name together.
        list.mesec = c.mesec;
        list.godina = c.godina;
        StampajOkvirListicaPlate(list, context());
        const Item* note = text(printed->record(), c.first);
        ASSERT_TRUE(note);
        EXPECT_DOUBLE_EQ(note->x, c.x);
        EXPECT_DOUBLE_EQ(note->y, 102);
        EXPECT_TRUE(text(printed->record(), QStringLiteral("Isplata za mesec: ") + c.mesec + QStringLiteral(" - ")
                                                + c.godina));
    }
}

// Both lines carry calculation number 5 and differ in the first-part flag alone. A sum of 2,000
// shows that the flag is respected; ignoring it would give 2,900.
TEST_F(SlipTest, TemplateSumsFirstPartDeductionsAndHasTheLookUpIndexes)
{
    deduction(5, true, QStringLiteral("K"), Money(2000), 0);
    deduction(5, false, QStringLiteral("K"), Money(900), 0);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT sumofiznos FROM qazbir_obustava WHERE id_obracun = 5")).toInt(),
              2000);
    // SQLite lists its indexes in sqlite_master, so a count of 1 means the index exists under
    // exactly this name. A failure prints the name that is missing.
    for (const char* index : {"obracun_obustava_id_or", "obracuni_godina_mesec", "akontacija_obracuni_godina_mesec"})
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                                 "name = ?"),
                                  {QString::fromUtf8(index)})
                      .toInt(),
                  1)
            << index;
}

}  // namespace
