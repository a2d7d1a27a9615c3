// The outputs of an award order without any window: the annual order's
// payment orders and its returns, the jubilee's PP OPJ-1 and PPP-PD rows.
#include "awardviewfixture.h"
#include "db/schema.h"
#include "otherincome/awardprint.h"
#include "otherincome/awardreturns.h"
#include "payments/paymentorder.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <QtCore/QMap>

namespace {

using Item = RecordingPrinterBackend::Item;

// Turns a plain literal into a QString byte for byte, so characters such as "}" and "~" in the
// names and sentences below are compared exactly as they are written.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Gives each test a fresh company database in the test's own folder, a firm that points into it
// and a printer that records instead of printing. The database has to be created before it is
// opened, and filled before an order is printed.
class AwardOrdersTest : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        Schema::createCompanyDatabase(path(QStringLiteral("tardralen.mdb")));
        company = Database::open(path(QStringLiteral("tardralen.mdb")));
        company->execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad) VALUES ('Firma', 'Ulica 1', ' Novi Sad ')"));
        // The firm only borrows the database, so company has to stay open for as long as orders
        // are printed. The address is set here by hand and does not come from the podaci row.
        firma.preduzece = company.get();
        firma.adresa = QStringLiteral("Ulica 1, Novi Sad");
    }
    // The texts of document n.
    QStringList doc(int n) const { return printer->texts(n); }

    std::unique_ptr<Database> company;
    PaymentOrderFirm firma;
    ScopedRecordingPrinter printer;
};

// Prints four orders in two copies each: three payees in row order, then the tax. The return value
// counts documents, copies included, so 4 orders times 2 copies gives 8, and the copies of one
// order come out next to each other.
TEST_F(AwardOrdersTest, RowsCopiesThenTheTaxWithTheirFields)
{
    FixedView v(2);
    using namespace AwardList;
    auto row = [&](const char* name, const char* net, const char* account) {
        // The row is sized by the column count of the annual list, and the columns not set here
        // stay empty strings.
        std::vector<QString> c(kaBrojKolona);
        c[kaIme] = s(name);
        c[kaNeto] = s(net);
        c[kaPartija] = s(account);
        v.add(c);
    };
    // The nets are chosen for their rounding to whole amounts, where a half goes to the even
    // neighbour: 1234.50 becomes 1,234.00 and 1235.50 becomes 1,236.00, while 0.60 goes up to
    // 1.00. The tax is not rounded this way and keeps its 1,234.56.
    row("Petrovi} Marko", "1234.50", "160-1-73");
    row("Jovanovi} Ana", "1235.50", "160-2-70");
    row("Ili} Jovan", "0.60", "160-3-67");
    v.totals_.porez = readMoney(s("1234.56"));
    // The order has its own tax reference, and the accounts below bring another one, 97-2. The
    // order's own is expected on the tax documents.
    v.taxReference_ = s("97-1");
    // The blanks around the reference have to be gone in print, as the check looks for a text that
    // is exactly "11".
    v.debitReference_ = s("  11 ");
    const AwardOrderAccounts racuni{s("333-333-22"), s("840-4848-37"), s("97-2")};

    EXPECT_EQ(StampajNalogeOstalih(v, firma, 2, racuni), 8);
    ASSERT_EQ(printer->documentsEnded(), 8);
    const char* payees[] = {"Petrovi} Marko", "Petrovi} Marko", "Jovanovi} Ana", "Jovanovi} Ana",
                            "Ili} Jovan",     "Ili} Jovan",     "Porez na zaradu", "Porez na zaradu"};
    const char* amounts[] = {"= 1,234.00", "= 1,234.00", "= 1,236.00", "= 1,236.00",
                             "= 1.00",     "= 1.00",     "= 1,234.56", "= 1,234.56"};
    // Documents are numbered from 1 and the arrays from 0, hence d - 1. Comparisons are with whole
    // texts, so "97-1" does not add to the count of "97".
    for (int d = 1; d <= 8; ++d) {
        const QStringList t = doc(d);
        EXPECT_TRUE(t.contains(s(payees[d - 1]))) << d;
        EXPECT_TRUE(t.contains(s(amounts[d - 1]))) << d << qPrintable(t.join(QLatin1Char('|')));
        EXPECT_EQ(t.count(s("97")), 2) << d;
        EXPECT_TRUE(t.contains(s("11")));
        // The middle part is filled with zeros to 13 digits: 333-333-22 becomes 333, 0000000000333
        // and 22 joined together.
        EXPECT_TRUE(t.contains(s("333000000000033322")));  // each account as its 18 digits
        EXPECT_TRUE(t.contains(s("253")));
        EXPECT_TRUE(t.contains(v.orderText()));
        EXPECT_TRUE(t.contains(s("Firma")));
        EXPECT_TRUE(t.contains(s("Ulica 1, Novi Sad")));
        // The tax reference belongs to the last two documents only, the two copies of the tax
        // order. A payee's order must not carry it.
        EXPECT_EQ(t.contains(s("97-1")), d > 6) << d;
    }
    EXPECT_TRUE(doc(8).contains(s("840000000000484837")));
    EXPECT_TRUE(doc(1).contains(s("160000000000000173")));
    for (const auto& page : printer->pages())
        EXPECT_EQ(page.setup.orientation, PrinterOrientation::Landscape);
}

// An order is printed only for an amount above zero after rounding. Of the six nets only 10
// qualifies: 0.40 rounds to 0, the empty and the non-numeric text count as nothing, and -5 is
// negative.
TEST_F(AwardOrdersTest, NothingToPayGetsNoOrder)
{
    FixedView v(2);
    using namespace AwardList;
    // Orders that are not printed need no accounts.
    for (const char* net : {"0.40", "0", "", "abc", "-5", "10"}) {
        std::vector<QString> c(kaBrojKolona);
        c[kaIme] = s(net);
        c[kaNeto] = s(net);
        // Only the payee with 10 gets an account. The others go without one, so a check that also
        // looked at unprinted orders would stop the run with a message.
        c[kaPartija] = QString::fromLatin1(net) == s("10") ? s("160-10-46") : QString();
        v.add(c);
    }
    // A tax of 0 after its rounding to two decimals.
    v.totals_.porez = readMoney(s("0.004"));
    // The tax account is left empty as well, which is allowed because a tax of 0.004 rounds to
    // 0.00 and gets no order.
    const AwardOrderAccounts racuni{s("333-333-22"), QString(), QString()};
    EXPECT_EQ(StampajNalogeOstalih(v, firma, 1, racuni), 1);
    ASSERT_EQ(printer->documentsEnded(), 1);
    EXPECT_TRUE(doc(1).contains(s("= 10.00")));
    EXPECT_TRUE(ui.texts().isEmpty());

    // The first run's document is dropped so that the documents of the next run are looked at on
    // their own.
    printer.record().clear();
    // An order without payees can still owe tax. Its single order in three copies makes the 3
    // documents, and the missing tax reference does not hold it back.
    FixedView empty(2);
    empty.totals_.porez = readMoney(s("5"));
    EXPECT_EQ(StampajNalogeOstalih(empty, firma, 3, {s("333-333-22"), s("840-1-28"), QString()}), 3);
    EXPECT_TRUE(doc(3).contains(s("= 5.00")));
    // Without any order to print no account is asked for.
    EXPECT_EQ(racunKojiNedostaje(FixedView(2), {}), std::nullopt);
}

// The accounts are checked before anything is printed, in a fixed order: the payer's, the tax
// account, then the payees'. The first group with a fault ends the check with one message and a
// return value of 0, so a run is never left half printed.
TEST_F(AwardOrdersTest, AnOrderWithoutItsAccountsIsNotPrintedAndTheAccountIsNamed)
{
    using namespace AwardList;
    // Fills three payees of 100 each and a tax of 30, so that the tax account is needed in each
    // case. The first payee's account is whole and he must not turn up in a message; the other two
    // take theirs from the case.
    auto fill = [](FixedView& v, const char* ili, const char* ani) {
        for (const auto& [name, account] : {std::pair{"Petrovi} Marko", "160-1-73"}, {"Ili} Jovan", ili}, {"Ani} Ana", ani}}) {
            std::vector<QString> c(kaBrojKolona);
            c[kaIme] = s(name);
            c[kaNeto] = s("100");
            c[kaPartija] = s(account);
            v.add(c);
        }
        v.totals_.porez = readMoney(s("30"));
    };
    // A missing account first, then one that is no account: whichever order
    // would stop the run, nothing is printed before it.
    const struct {
        const char* ili;
        const char* ani;
        AwardOrderAccounts racuni;
        const char* sentence;
    } cases[] = {
        {"", " ", {s(" "), s("840-1-28"), {}},
         "Unesite ra~un firme (podrazumevani ra~un firme ili ziroracun u podacima o firmi), bez njega se nalozi ne {tampaju!"},
        {"", " ", {s("160-9-48"), s("840-1-28"), {}},
         "Ispravite ra~un firme (podrazumevani ra~un firme ili ziroracun u podacima o firmi): ra~un \"160-9-48\" ima "
         "pogre{ne kontrolne cifre (poslednje dve), bez njega se nalozi ne {tampaju!"},
        {"", " ", {s("160-9-49"), QString(), {}},
         "Unesite ra~un poreza na zarade u uplatne ra~une za Godi{nje nagrade, bez njega se nalozi ne {tampaju!"},
        {"", " ", {s("160-9-49"), s("840-1"), {}},
         "Ispravite ra~un poreza na zarade u uplatnim ra~unima za Godi{nje nagrade: ra~un \"840-1\" nije oblika 3 "
         "cifre banke, do 13 cifara i 2 kontrolne cifre (160-0000000012345-95), bez njega se nalozi ne {tampaju!"},
        {"", " ", {s("160-9-49"), s("840-1-28"), {}},
         "Unesite teku}i ra~un radnika Ili} Jovan, Ani} Ana, bez njega se nalozi ne {tampaju!"},
        {"160-5", "160-123-96", {s("160-9-49"), s("840-1-28"), {}},
         "Ispravite teku}e ra~une radnika, bez njih se nalozi ne {tampaju!\n"
         "Ili} Jovan: ra~un \"160-5\" nije oblika 3 cifre banke, do 13 cifara i 2 kontrolne cifre (160-0000000012345-95)\n"
         "Ani} Ana: ra~un \"160-123-96\" ima pogre{ne kontrolne cifre (poslednje dve)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Messages are cleared for each case, because the comparison below expects exactly one.
        // The printer is not cleared: its count has to stay 0 through all the cases.
        ui.clear();
        FixedView v(2);
        fill(v, c.ili, c.ani);
        EXPECT_EQ(StampajNalogeOstalih(v, firma, 1, c.racuni), 0);
        EXPECT_EQ(ui.texts(), QStringList{s(c.sentence)});
        EXPECT_EQ(ui.shown().front().icon, MessageIcon::Warning);
        EXPECT_EQ(printer->documentsEnded(), 0);
    }
    // Every account whole: every order printed.
    ui.clear();
    FixedView whole(2);
    // The same two payees with accounts that pass: 160-5 is completed to 160-5-61, and 160-123
    // gets its right check digits, 95 instead of 96. Three payees and the tax in one copy make 4
    // documents.
    fill(whole, "160-5-61", "160-123-95");
    EXPECT_EQ(StampajNalogeOstalih(whole, firma, 1, {s("160-9-49"), s("840-1-28"), {}}), 4);
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(printer->documentsEnded(), 4);
}

// Follows the payer's account through its sources: empty at first, then the company's own
// ziroracun, then a default bank account, which takes precedence over it. The tax account and its
// reference come from the payroll database instead, and either database may be null.
TEST_F(AwardOrdersTest, PayerIsTheDefaultAccountElseTheCompanysAndTheTaxTheKinds)
{
    Database& preduzece = *company;
    EXPECT_EQ(racuniNalogaGodisnjih(nullptr, &preduzece, 2).platilac, QString());
    preduzece.execute(QStringLiteral("UPDATE podaci SET ziroracun = '160-0000000012345-95'"));
    EXPECT_EQ(racuniNalogaGodisnjih(nullptr, &preduzece, 2).platilac, s("160-0000000012345-95"));
    // Two banks are marked as default, and the account of the third is the one expected. The
    // accounts are returned as stored, without a check of their form: "333" would not pass the
    // check made before printing.
    preduzece.execute(QStringLiteral("INSERT INTO Banke (ID_BAnka, Naziv, Podrazumevana, Racun) VALUES "
                                     "(1, 'Prva', 1, '111'), (2, 'Druga', 0, '222'), (3, 'Treca', 1, '333')"));
    EXPECT_EQ(racuniNalogaGodisnjih(nullptr, &preduzece, 2).platilac, s("333"));
    EXPECT_EQ(racuniNalogaGodisnjih(nullptr, nullptr, 2).platilac, QString());

    Schema::createTemplateDatabase(path(QStringLiteral("plate.mdb")));
    auto plate = Database::open(path(QStringLiteral("plate.mdb")));
    // Without a row for the kind of award the tax account is an empty string and not an error.
    // Printing then asks for it if there is tax to pay.
    EXPECT_EQ(racuniNalogaGodisnjih(plate.get(), nullptr, 2).porez, QString());
    // Two kinds are stored so that the lookup has to go by id_ostale: kind 2 must get 840-G and
    // 22, not the values of the row before it.
    plate->execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate, "
                                  "poziv_na_broj_porez) VALUES (1, '840-J', '1'), (2, '840-G', '22')"));
    const AwardOrderAccounts g = racuniNalogaGodisnjih(plate.get(), nullptr, 2);
    EXPECT_EQ(g.porez, s("840-G"));
    EXPECT_EQ(g.pozivPorez, s("22"));
}

class AwardOPJ1Test : public ::testing::Test {
protected:
    // The value items of line 7 and 9 by x (9 pt, centred at x).
    QMap<double, const Item*> valuesAt(double y) const
    {
        // The key is the middle of the printed text, so a column is found at the same x however
        // long its number is, and the map's order gives the values from left to right. The
        // pointers lead into the printer's record and hold only until that record changes.
        QMap<double, const Item*> found;
        for (const Item& i : printer->items())
            if (i.kind == RecordingPrinterBackend::Kind::Text && i.y == y && i.font.size == 9)
                found.insert(i.x + printedWidth(i) / 2, &i);
        return found;
    }
    ScopedRecordingPrinter printer;
};

TEST_F(AwardOPJ1Test, LineSevenFromTheTotalsAndTheTaxBoldOnLineNine)
{
    FixedView v(1);
    v.totals_.broj = 3;
    v.totals_.neto = readMoney(s("49700"));
    v.totals_.neoporezivo = readMoney(s("20000"));
    v.totals_.porez = readMoney(s("3300"));
    CompanyData p;
    p.naziv = s("Firma");
    p.pib = s("100200300");
    // A portrait printout before it.
    currentPrinter().setOrientation(PrinterOrientation::Portrait);
    StampajOPJ1(v, p);

    ASSERT_EQ(printer->documentsEnded(), 1);
    ASSERT_EQ(printer->pages().size(), 1u);
    EXPECT_EQ(printer->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    EXPECT_EQ(printer->pages()[0].setup.paperSize, kPaperA4);

    const QMap<double, const Item*> line7 = valuesAt(154);
    const std::pair<double, const char*> expected[] = {{92.5, "3"},      {117.5, "20000"}, {167.5, "49700"},
                                                       {192.5, "49700"}, {217.5, "29700"}, {242.5, "33000"},
                                                       {267.5, "3300"}};
    // The columns are 25 mm apart, but no value is expected at 142.5, between 117.5 and 167.5. The
    // exact count of 7 would show a number printed there.
    ASSERT_EQ(line7.size(), 7);
    int i = 0;
    for (auto it = line7.cbegin(); it != line7.cend(); ++it, ++i) {
        EXPECT_NEAR(it.key(), expected[i].first, 1e-3);
        EXPECT_EQ(it.value()->text, s(expected[i].second));
        EXPECT_FALSE(it.value()->font.bold);
    }
    const QMap<double, const Item*> line9 = valuesAt(168);
    ASSERT_EQ(line9.size(), 1);
    EXPECT_EQ(line9.first()->text, s("3300"));
    EXPECT_TRUE(line9.first()->font.bold);
    // Bold is switched on for the tax only and has to be off again afterwards, or the next
    // printout would start in bold.
    EXPECT_FALSE(currentPrinter().fontBold());

    int stars = 0;
    for (const Item& item : printer->items())
        stars += item.text == s("*") && item.y == 168 ? 1 : 0;
    EXPECT_EQ(stars, 7);
    EXPECT_TRUE(printer->findText(s("Uplatni ra~un poreza na zarade: 840-4848-37")));
    EXPECT_TRUE(printer->findText(s("100200300")));
    const Item* caption = printer->findText(s("Jubilarna nagrada"));
    ASSERT_TRUE(caption);
    EXPECT_DOUBLE_EQ(caption->x, 21);
    EXPECT_DOUBLE_EQ(caption->y, 154);
}

// An order without payees still gives a complete form: the seven values print as 0 and are not
// left out. An account of blanks only is trimmed away, which leaves the caption with nothing after
// its colon.
TEST_F(AwardOPJ1Test, EmptyOrderAndBlankAccount)
{
    FixedView v(1);
    v.taxAccount_ = s("   ");
    StampajOPJ1(v, CompanyData{});
    const QMap<double, const Item*> line7 = valuesAt(154);
    ASSERT_EQ(line7.size(), 7);
    for (const Item* item : line7)
        EXPECT_EQ(item->text, s("0"));
    EXPECT_TRUE(printer->findText(s("Uplatni ra~un poreza na zarade: ")));
}

// A contribution return that keeps its cells.
class FakeDoprinosi : public DoprinosiForm {
public:
    void setLabel(Label, const QString&) override {}
    QString label(Label) const override { return {}; }
    int rowCount() const override { return kRowCountOD; }
    // Reading with value() returns an empty text for a cell never written and adds no entry, so
    // the size of the map stays the number of cells written.
    QString cell(int red, int kolona) const override { return cells.value({red, kolona}); }
    void setCell(int red, int kolona, const QString& text) override { cells[{red, kolona}] = text; }
    bool popuniNatpise() override { return true; }
    bool popuniNatpiseODP() override { return true; }
    QMap<std::pair<int, int>, QString> cells;
};

// Each contribution is rounded to a whole amount, but their sum is rounded from the exact figures:
// 100.30 + 50.30 + 10.40 = 161.00 gives 161, where the rounded parts would add up to 160. The rows
// that take the contributions twice show 322.
TEST(AwardReturns, AnnualContributionsRoundTheirSumOnce)
{
    FixedView v(2);
    v.totals_.broj = 2;
    v.totals_.bruto = readMoney(s("12.50"));
    v.totals_.pio = readMoney(s("100.30"));
    v.totals_.zo = readMoney(s("50.30"));
    v.totals_.nez = readMoney(s("10.40"));
    FakeDoprinosi form;
    upisiPPOD(form, doprinosiGodisnjih(v));
    const std::pair<std::vector<int>, const char*> lines[] = {
        {{2, 11, 36}, "12"},  {{3}, "2"},
        {{14, 18, 39, 43, 60, 64}, "100"}, {{15, 19, 40, 44, 61, 65}, "50"}, {{16, 20, 41, 45, 62, 66}, "10"},
        {{13, 17, 38, 42, 59, 63}, "161"}, {{12, 37, 58}, "322"},
    };
    int written = 0;
    for (const auto& [rows, text] : lines)
        for (int r : rows) {
            EXPECT_EQ(form.cell(r, DoprinosiForm::Ukupno), s(text)) << r;
            EXPECT_EQ(form.cell(r, DoprinosiForm::ObrNaIsplZaradu), s(text)) << r;
            ++written;
        }
    EXPECT_EQ(written, 31);
    // 31 rows in two columns make 62 cells. The exact size shows that the fill writes to no other
    // cell.
    EXPECT_EQ(form.cells.size(), 62);

    // The counterpart of 12.50 above, which went down to 12: a half goes to the even neighbour, so
    // 13.50 goes up to 14.
    v.totals_.bruto = readMoney(s("13.50"));
    EXPECT_EQ(doprinosiGodisnjih(v).bruto, Money(14));
    v.totals_.bruto = Money();
    EXPECT_EQ(doprinosiGodisnjih(v).bruto, Money());
}

// A PPP-PD return that records the fill.
class FakePPPPD : public PPPPDFiller {
public:
    void Isprazni() override { rows.clear(), calls << s("Isprazni"); }
    // Brings each row to 25 cells, filling up with empty texts, and puts the running number in
    // cell 0 over whatever was passed there. Rows can therefore be compared by index whatever
    // length the caller gives them.
    void DodajRed(const ListCells& cells) override
    {
        QStringList c(cells.begin(), cells.end());
        c.resize(25);
        c[0] = QString::number(rows.size() + 1);
        rows.push_back(c);
    }
    void PostaviPeriod(int m, int g) override { mesec = m, godina = g; }
    void PostaviIsplatioca(const PPPPDIsplatilac& i) override { isplatilac = i; }
    void PokaziOznaku(Oznaka) override { calls << s("PokaziOznaku"); }
    void StiklirajSve() override { calls << s("StiklirajSve"); }

    std::vector<QStringList> rows;
    // Keeps the calls in order. Adding rows and setting the period or the payer are not logged
    // here; they show in the fields beside it.
    QStringList calls;
    int mesec = 0, godina = 0;
    // Stays without a value until a payer is set, which tells a payer never set from one with
    // empty data.
    std::optional<PPPPDIsplatilac> isplatilac;
};

class AwardPPPPDTest : public PayrollDatabaseTest {};

// Each award row becomes one row of the return, in the same order, with the person's data looked
// up in the register by id and the amounts taken from the award.
TEST_F(AwardPPPPDTest, OneRowPerPayeeWithItsMunicipalityAndTaxableAmount)
{
    // The municipality is printed as three digits: 7 becomes 007 and 16 becomes 016, a null
    // becomes 000, and of 1234 the last three digits, 234, remain.
    const std::pair<int, QVariant> employees[] = {{1, 7}, {2, 16}, {3, QVariant()}, {4, 1234}};
    for (const auto& [id, opstina] : employees)
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, sifra_opstine) "
                                    "VALUES (?, 'P', 'I', ?, ?)"),
                     {id, QStringLiteral("010199071000%1").arg(id), opstina});
    FixedView v(1);
    using namespace AwardList;
    auto row = [&](const char* id, const char* gross, const char* free, const char* tax) {
        std::vector<QString> c(kjBrojKolona);
        c[kjId] = s(id);
        c[kjBruto] = s(gross);
        c[kjNeoporezivi] = s(free);
        c[kjPorez] = s(tax);
        v.add(c);
    };
    // The taxable amount is gross less the tax-free part: 150 - 150 = 0 and 120000.50 - 20000 =
    // 100000.5. An empty gross counts as 0, so the third row gives -30, which is not raised to
    // zero. The tax text is passed on as it stands: 10.00 keeps its decimals and an empty one
    // stays empty.
    row("1", "150", "150", "0");
    row("2", "120000.50", "20000", "10000.05");
    row("3", "", "30", "");
    row("4", "100", "0", "10.00");
    row("9", "100", "0", "10");  // gone from the register
    v.date_ = QDate(2016, 3, 31);

    FakePPPPD filler;
    // A row left from before the fill. It has to be gone afterwards, since exactly five rows are
    // expected.
    filler.rows.push_back({s("an earlier fill")});
    Schema::createCompanyDatabase(path(QStringLiteral("tardralen.mdb")));
    std::unique_ptr<Database> company = Database::open(path(QStringLiteral("tardralen.mdb")));
    company->execute(QStringLiteral("INSERT INTO podaci (naziv, PIB) VALUES ('Firma', 'PIB')"));
    puniPPPPDOstalih(filler, db(), company.get(), ppppdJubilarnih(v), v.orderDate());

    EXPECT_EQ(filler.calls, (QStringList{s("Isprazni"), s("StiklirajSve")}));
    ASSERT_EQ(filler.rows.size(), 5u);
    const QStringList first = filler.rows[0];
    EXPECT_EQ(first.mid(0, 17), (QStringList{s("1"), s("1"), s("0101990710001"), s("P"), s("I"), s("007"),
                                             s("101110000"), s("0"), s("0"), s("0"), s("0"), s("0"), s("0"),
                                             s("0"), s("0"), s("0"), s("0")}));
    EXPECT_EQ(filler.rows[1][5], s("016"));
    EXPECT_EQ(filler.rows[1][10], s("100000.5"));
    EXPECT_EQ(filler.rows[1][11], s("100000.5"));
    EXPECT_EQ(filler.rows[1][12], s("10000.05"));
    EXPECT_EQ(filler.rows[2][5], s("000"));
    EXPECT_EQ(filler.rows[2][10], s("-30"));
    EXPECT_EQ(filler.rows[2][12], QString());
    EXPECT_EQ(filler.rows[3][5], s("234"));
    EXPECT_EQ(filler.rows[3][12], s("10.00"));
    // A payee missing from the register still takes up a row, with its number and nothing else,
    // not even the amounts of the award.
    QStringList alone(25);
    alone[0] = s("5");
    EXPECT_EQ(filler.rows[4], alone);
    for (const QStringList& r : filler.rows)
        for (int c = 17; c < 25; ++c)
            EXPECT_EQ(r[c], QString());
    // The period of the return is the month and year of the order's date, 31 March 2016.
    EXPECT_EQ(filler.mesec, 3);
    EXPECT_EQ(filler.godina, 2016);
    ASSERT_TRUE(filler.isplatilac);
    EXPECT_EQ(filler.isplatilac->pib, s("PIB"));

    // Without company data the payer stays as the return shows it.
    FakePPPPD bare;
    // With no rows and no company the return is still emptied and its ticks are still set, but the
    // payer is not touched.
    puniPPPPDOstalih(bare, db(), nullptr, {}, v.orderDate());
    EXPECT_TRUE(bare.rows.empty());
    EXPECT_FALSE(bare.isplatilac);
    EXPECT_EQ(bare.calls, (QStringList{s("Isprazni"), s("StiklirajSve")}));
}

}  // namespace
