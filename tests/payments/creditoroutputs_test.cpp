// What the creditor view prints and writes: the payout lists in their two
// layouts, the payment orders to creditor parties and the chamber file.
#include "creditorfixture.h"
#include "payments/creditoroutputs.h"
#include <QtCore/QFile>
#include <map>

namespace {

using Item = RecordingPrinterBackend::Item;

class CreditorOutputsTest : public CreditorTest {
protected:
    // The reference stays valid until the next call, which replaces the view, or until the end of
    // the test. With deo left empty the lists are headed as part 0, the final payout.
    CreditorView& shown(const char* deo = "")
    {
        view_ = std::make_unique<CreditorView>(db());
        view_->show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QString::fromLatin1(deo));
        return *view_;
    }
    // The pointers lead into the recording's own items, so they must not outlive it.
    static std::vector<const Item*> lines(const RecordingPrinterBackend& r)
    {
        std::vector<const Item*> out;
        for (const Item& i : r.items())
            if (i.kind == RecordingPrinterBackend::Kind::Line)
                out.push_back(&i);
        return out;
    }
    QStringList fileLines(const QString& name)
    {
        // The folder drives/F under the test's path stands in for drive F.
        QFile file(path(QStringLiteral("drives/F/") + name));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        // The line end is checked on the raw bytes because the split below drops empty pieces, and
        // with them any sign of a missing last CRLF or of a blank line.
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The chamber file of the loan creditor in the second part of May 2024, on drive F.
    bool writeLoanChamberFile()
    {
        CreditorView v(db());
        v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("2 - Drugi deo"));
        // Needs a creditor named Banka kredit in the database, as fillMay makes it, and a shown
        // month, since the row is looked up in the list that show fills.
        v.chooseCreditorRow(rowOf(v.listBanke, QStringLiteral("Banka kredit")));
        // Answers are used up in the order the dialogs ask, the drive first and then the payment
        // date, so both are queued before the call.
        ui.answer(QStringLiteral("F"));
        ui.answer(QDate(2024, 6, 15));
        return writeChamberFile(v, &company(), QStringLiteral("Abc doo - Beograd"));
    }
    std::unique_ptr<CreditorView> view_;
};

// Rows are 5 apart: row 42 opens page 2 at 20 and the total follows at 25. Row 41 at 270 is the
// last that fits on page 1. The total is 42 rows of 100, which makes 4,200.00.
TEST_F(CreditorOutputsTest, LoanListBreaksAfterRow41AndTotalsTheRows)
{
    kind(7, "Banka kredit", 3, "300-7-60");
    for (int id = 1; id <= 42; ++id) {
        // The number is padded to two digits so that order by name and order by id agree;
        // unpadded, R10 would sort before R2 and R41 might not be row 41. The temporary byte array
        // lives until the call returns, so its pointer is good for that long.
        person(id, QStringLiteral("R%1").arg(id, 2, 10, QLatin1Char('0')).toLatin1().constData(), "I");
        // 100 a month for 10 months gives the loan value of 1,000.00 looked for below.
        assignment(id, id, 7, 100, 10, "2024-01-01", "2024-10-31");
        booked(addCalc(true, id, 50000, 0, 5, 2024), false, 7, id, 100);
    }
    CreditorView& v = shown();
    v.chooseCreditorRow(0);
    // The recorder has to be in place before anything is printed, and it is read only after the
    // printing call returns.
    ScopedRecordingPrinter printed;
    printOneCreditor(v, {});
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_TRUE(printed->titles().front().contains(QStringLiteral("Banka kredit")));
    EXPECT_EQ(printed->pages().front().setup.orientation, PrinterOrientation::Portrait);
    const Item* title = findText(printed.record(), QStringLiteral("Spisak upla}enih obaveza po kreditima"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->y, 40);
    EXPECT_TRUE(findText(printed.record(), QStringLiteral("Isplata: 5/2024 0 -KONA~NA")));
    EXPECT_TRUE(findText(printed.record(), QStringLiteral("Banka kredit - 300-7-60")));
    const Item* row41 = findText(printed.record(), QStringLiteral("R41 I"));
    const Item* row42 = findText(printed.record(), QStringLiteral("R42 I"));
    ASSERT_TRUE(row41 && row42);
    EXPECT_EQ(row41->page, 1);
    EXPECT_DOUBLE_EQ(row41->y, 270);
    EXPECT_EQ(row42->page, 2);
    EXPECT_DOUBLE_EQ(row42->y, 20);
    const Item* ukupno = findText(printed.record(), QStringLiteral("UKUPNO"));
    ASSERT_TRUE(ukupno);
    EXPECT_EQ(ukupno->page, 2);
    EXPECT_DOUBLE_EQ(ukupno->y, 25);
    const Item* total = findText(printed.record(), QStringLiteral("4,200.00"));
    ASSERT_TRUE(total);
    // Amounts are aligned on the right, so the test checks the right edge, start plus printed
    // width, and not the start, which moves with the length of the text.
    EXPECT_NEAR(total->x + printedWidth(*total), 100, 0.01);
    EXPECT_TRUE(findText(printed.record(), QStringLiteral("1,000.00")));  // Uk.vred. kredita
    // Rules reach 200 in the loan layout; the plain layout ends them at 195.
    for (const Item* l : lines(printed.record()))
        EXPECT_DOUBLE_EQ(l->x2, 200);
    const Item* brevnik = findText(printed.record(), QStringLiteral("Brevnik 05.06.2024"));
    ASSERT_TRUE(brevnik);
    EXPECT_DOUBLE_EQ(brevnik->y, 43);
}

// Tip 0 prints the plain list with the assignment's description, Tip 2 the loan list without it.
// Each creditor becomes a document of its own, numbered from 1, here Sindikat and then Solo.
TEST_F(CreditorOutputsTest, LayoutFollowsTheKind)
{
    kind(2, "Sindikat", 0, "200-2-16");
    kind(4, "Solo", 2, "500-4-90");
    person(1, "Anti}", "Ana");
    assignment(11, 1, 2, 0, 0, "2000-01-01", "2099-12-31", 0, "clanarina");
    assignment(12, 1, 4, 0, 0, "2000-01-01", "2099-12-31", 0, "solo");
    const qint64 k = addCalc(true, 1, 50000, 0, 5, 2024);
    booked(k, false, 2, 11, 250);
    booked(k, false, 4, 12, 75);
    CreditorView& v = shown();
    ScopedRecordingPrinter printed;
    printAllCreditors(v, {});
    ASSERT_EQ(printed->documentsEnded(), 2);
    EXPECT_EQ(v.lblBanka, "Solo");  // the last creditor stays shown

    const QStringList kind0 = printed->texts(1);
    EXPECT_TRUE(kind0.contains(QStringLiteral("Spisak upla}enih obaveza")));
    EXPECT_TRUE(kind0.contains(QStringLiteral("Opis")));
    EXPECT_TRUE(kind0.contains(QStringLiteral("clanarina")));
    EXPECT_FALSE(kind0.contains(QStringLiteral("IZNOS RATE")));
    // Rules at 36 or higher up the page are left out of the check; those below it must end at 195.
    for (const Item* l : lines(printed.record()))
        if (l->document == 1 && l->y > 36)
            EXPECT_DOUBLE_EQ(l->x2, 195);

    const QStringList kind2 = printed->texts(2);
    EXPECT_TRUE(kind2.contains(QStringLiteral("Spisak upla}enih obaveza po kreditima")));
    EXPECT_TRUE(kind2.contains(QStringLiteral("Uk.vred. kredita")));
    EXPECT_TRUE(kind2.contains(QStringLiteral("75.00")));
    EXPECT_EQ(kind2.count(QStringLiteral("0.00")), 0);  // no loan amounts without a total value
    EXPECT_FALSE(kind2.contains(QStringLiteral("solo")));
}

// Banka kredit gets one order for each of its 4 employees and Zbirna banka a single one for all,
// so 5 orders in two copies make 10 pages. Sindikat has Tip 0 and gets none, though it has booked
// lines.
TEST_F(CreditorOutputsTest, OrdersTwoCopiesOfEachPartyOrder)
{
    kind(2, "Sindikat", 0, "200-2-16");
    kind(7, "Banka kredit", 3, "300-7-60");
    kind(8, "Zbirna banka", 3, "400-8-19", true);
    // The short account is printed below as 18 digits: 160, then 9 filled up with zeros to 13
    // digits, then 49.
    db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, opstina) VALUES ('160-9-49', 'Beograd')"));
    for (int id = 1; id <= 4; ++id) {
        person(id, QStringLiteral("R%1").arg(id).toLatin1().constData(), "I");
        assignment(id, id, 7, 100, 10, "2024-01-01", "2024-10-31", 0, "", "97", QStringLiteral("P%1").arg(id).toLatin1().constData());
        assignment(10 + id, id, 8, 175, 10, "2024-01-01", "2024-10-31", 0, "", "11", "Z");
        const qint64 k = addCalc(true, id, 50000, 0, 5, 2024);
        // The amounts differ, 100 to 400, so a page can be told by its amount; the collective
        // creditor gets 4 times 175, which is 700.
        booked(k, false, 7, id, 100 * id);
        booked(k, false, 8, 10 + id, 175);
        booked(k, false, 2, 0, 10);
    }
    CreditorView& v = shown();
    ScopedRecordingPrinter printed;
    EXPECT_EQ(printCreditorOrders(v, db(), {&db(), &company(), QStringLiteral("Glavna 1")}), 10);
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(int(printed->pages().size()), 10);
    EXPECT_EQ(printed->pages().front().setup.orientation, PrinterOrientation::Landscape);

    // Searching a list of texts matches a whole printed text, so "2" or "97" is not found inside a
    // longer number.
    const QStringList first = textsOnPage(printed.record(), 1, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Uplata za: R1 I")));
    EXPECT_TRUE(first.contains(QStringLiteral("Dralen d.o.o.")));
    EXPECT_TRUE(first.contains(QStringLiteral("=100.00")) || first.contains(QStringLiteral("= 100.00")));
    EXPECT_TRUE(first.contains(QStringLiteral("246")));
    EXPECT_TRUE(first.contains(QStringLiteral("P1")));
    EXPECT_TRUE(first.contains(QStringLiteral("97")));
    EXPECT_TRUE(first.contains(QStringLiteral("2")));  // the party's row position
    EXPECT_TRUE(first.contains(QStringLiteral("Beograd 05.06.2024")));
    EXPECT_TRUE(first.contains(QStringLiteral("160000000000000949")));
    // The second copy follows its original directly and must carry the same texts in the same
    // order.
    EXPECT_EQ(textsOnPage(printed.record(), 1, 2), first);

    // Page 9 comes after the 4 single orders of two pages each. The collective order names no
    // employee's reference, so neither model 11 nor Z may appear on it.
    const QStringList collective = textsOnPage(printed.record(), 1, 9);
    EXPECT_TRUE(collective.contains(QStringLiteral("Krediti po spisku 0 -KONA~NA 5/2024")));
    EXPECT_TRUE(collective.contains(QStringLiteral("= 700.00")) || collective.contains(QStringLiteral("=700.00")));
    EXPECT_TRUE(collective.contains(QStringLiteral("3")));
    EXPECT_FALSE(collective.contains(QStringLiteral("Z")));
    EXPECT_FALSE(collective.contains(QStringLiteral("11")));
    EXPECT_EQ(textsOnPage(printed.record(), 1, 10), collective);

    // Printing the orders moves the view's selection: it ends on Banka kredit with its 4
    // employees, not on the collective creditor printed last.
    EXPECT_EQ(v.lblBanka, "Banka kredit");
    EXPECT_EQ(v.listR.rowCount(), 4);
}

// The creditor has a booked line, but its sum is 0, so the call returns 0 and not even an empty
// page is recorded. The company database may be null here.
TEST_F(CreditorOutputsTest, NoOrderForAnAmountOfNothing)
{
    kind(8, "Zbirna banka", 3, "400-8-19", true);
    person(1, "R1", "I");
    booked(addCalc(true, 1, 50000, 0, 5, 2024), false, 8, 0, 0);
    CreditorView& v = shown();
    ScopedRecordingPrinter printed;
    EXPECT_EQ(printCreditorOrders(v, db(), {&db(), nullptr, QString()}), 0);
    EXPECT_TRUE(printed->items().empty());
}

TEST_F(CreditorOutputsTest, ChamberFileOfTheSecondPart)
{
    fillMay();
    // The name is stored with blanks around it and the header must show it trimmed, joined to the
    // town by a dash.
    company().execute(QStringLiteral("UPDATE podaci SET naziv = ' Abc doo ', grad = 'Beograd', maticni = '07654321', "
                                     "PIB = '101234567', ziroracun = '160-123456-54'"));
    CreditorView v(db());
    // Before any showing: the header alone under part, month and year 0.
    ui.answer(QStringLiteral("f"));
    ui.answer(QDate(2024, 6, 15));
    EXPECT_TRUE(writeChamberFile(v, &company(), QStringLiteral("Abc doo - Beograd")));
    EXPECT_EQ(fileLines(QStringLiteral("komora000Abc.txt")),
              (QStringList{"Abc doo-Beograd;07654321;101234567;160000000012345654;15.06.2024"}));

    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("2 - Drugi deo"));
    v.chooseCreditorRow(rowOf(v.listBanke, QStringLiteral("Banka kredit")));
    // The drive may be typed as f, F or F: and leads to the same folder each time.
    ui.answer(QStringLiteral("F:"));
    ui.answer(QDate(2024, 6, 15));
    EXPECT_TRUE(writeChamberFile(v, &company(), QStringLiteral("Abc doo - Beograd")));
    EXPECT_EQ(ui.texts().last(), "Gotovo\nFolder: " + path(QStringLiteral("drives/F")) + "\nFajl: komora252024Abc.txt");
    // The last three entries shown are the drive question, the date question and the closing
    // message, hence the counting from the end.
    EXPECT_EQ(ui.shown()[ui.shown().size() - 3].preset, QStringLiteral("F"));
    // The date offered is 5 June, the month after the payout; the header carries the answered 15
    // June instead.
    EXPECT_EQ(ui.shown()[ui.shown().size() - 2].preset, QStringLiteral("2024-06-05"));
    // The name starts with part 2, month 5 and year 2024. Ana's net is that of the second part
    // alone, 80000 final less 30000 in advance, so 50000, and her instalment is the 500 booked in
    // that part.
    EXPECT_EQ(fileLines(QStringLiteral("komora252024Abc.txt")),
              (QStringList{"Abc doo-Beograd;07654321;101234567;160000000012345654;15.06.2024",
                           "1;Anti} Ana;0101990710123;50000;500"}));
}

// Each refusal returns false, leaves its own text as the last one shown and writes no file. An
// answer of std::monostate closes the dialog without a value.
TEST_F(CreditorOutputsTest, ChamberFileRefusals)
{
    fillMay();
    CreditorView v(db());
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("2"));
    struct Case {
        std::vector<ScriptedMessageService::Answer> answers;
        bool companyRecord;
        const char* last;  // the last text shown
    } cases[] = {
        {{std::monostate{}}, true, "Greska!"},                             // drive dialog closed
        {{QStringLiteral("1")}, true, "Greska! \"1\" nije slovo diska od A do Z."},  // no letter
        {{QString()}, true, "Greska! \"\" nije slovo diska od A do Z."},             // blank
        {{QStringLiteral("F"), std::monostate{}}, true, "Unesite datum uplate!"},  // date dialog closed
        {{QStringLiteral("F"), QDate(2024, 6, 15)}, false, "Greska!"},     // no company record
    };
    for (const Case& c : cases) {
        // Emptying the table first leaves exactly the record the case asks for. That record has a
        // name but no account, so the drive and date cases also show that those answers are
        // refused before the account matters.
        company().execute(QStringLiteral("DELETE FROM podaci"));
        if (c.companyRecord)
            company().execute(QStringLiteral("INSERT INTO podaci (naziv) VALUES ('Abc')"));
        // Without this, texts from the case before could pass for the result of this one.
        ui.clear();
        for (const auto& a : c.answers)
            ui.answer(a);
        EXPECT_FALSE(writeChamberFile(v, &company(), QStringLiteral("Abc")));
        EXPECT_EQ(ui.texts().last(), QString::fromLatin1(c.last));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("drives/F/komora252024Abc.txt"))));
    }
}

// The firm's account in any of its forms as its 18 digits; one that is no
// account is named, and no file is written.
TEST_F(CreditorOutputsTest, ChamberFileCarriesTheFirmsWholeAccountOrNoFile)
{
    fillMay();
    CreditorView v(db());
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("2 - Drugi deo"));
    // The middle part is filled up to 13 digits: 205-12345-10 becomes 205, 0000000012345, 10.
    // 160-12345-96 differs from an accepted account only in its last two digits and is refused, as
    // are an account without them and an empty one.
    const struct {
        const char* ziroracun;
        const char* written;  // the header's fourth field; nullptr: no file
    } cases[] = {
        {"205-12345-10", "205000000001234510"},
        {"150-99-35", "150000000000009935"},
        {"160-0000000012345-95", "160000000001234595"},
        {"160000000001234595", "160000000001234595"},
        {"160-12345-96", nullptr},
        {"160-12345", nullptr},
        {"", nullptr},
    };
    const QString file = path(QStringLiteral("drives/F/komora252024Abc.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ziroracun);
        // A file written by an earlier accepted case would otherwise still be there when a refused
        // case checks that none exists.
        QFile::remove(file);
        // An UPDATE changes nothing in an empty table, so a company record has to exist before the
        // loop.
        company().execute(QStringLiteral("UPDATE podaci SET ziroracun = ?"), {QString::fromLatin1(c.ziroracun)});
        ui.clear();
        ui.answer(QStringLiteral("F"));
        ui.answer(QDate(2024, 6, 15));
        EXPECT_EQ(writeChamberFile(v, &company(), QStringLiteral("Abc")), c.written != nullptr);
        if (c.written) {
            // Sections count from 0, so 3 is the fourth field.
            EXPECT_EQ(fileLines(QStringLiteral("komora252024Abc.txt")).value(0).section(QLatin1Char(';'), 3, 3),
                      QString::fromLatin1(c.written));
            continue;
        }
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(ui.texts().last().startsWith(
            QStringLiteral("Fajl nije napravljen! @iro ra~un firme (ziroracun u podacima o firmi): ")))
            << ui.texts().last().toStdString();
    }
}

// The net and the instalment the list holds as amounts are written in their
// plain form, as the file wrote them from the list's text.
TEST_F(CreditorOutputsTest, ChamberFileWritesEachAmountInItsPlainForm)
{
    fillMay();
    // Whole amounts get no decimals, large ones no grouping and no exponent. Qt's default of six
    // significant digits would turn 1234567.89 into 1.23457e+06, and 98765432109.1234 needs all of
    // 15 digits.
    const struct {
        int id;
        double neto;
        double rata;
        const char* written;  // net;instalment
    } cases[] = {{50, 150, 150, "150;150"},
                 {51, 12.5, 12.5, "12.5;12.5"},
                 {52, 0.5, 0.5, "0.5;0.5"},
                 {53, 1234567.89, 1234567.89, "1234567.89;1234567.89"},
                 {54, 98765432109.1234, 0.0001, "98765432109.1234;0.0001"}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG) VALUES (?, 'P', 'I', ?)"),
                     {c.id, QStringLiteral("01019907100%1").arg(c.id)});
        // Adding 10 gives assignment ids 60 to 64, clear of the 10 to 12 that fillMay uses. These
        // employees have no advance in May, so the whole final net is written.
        assignment(c.id + 10, c.id, 7, c.rata, 12, "2024-03-01", "2025-02-28");
        booked(addCalc(true, c.id, c.neto, 0, 5, 2024), false, 7, c.id + 10, c.rata);
    }
    ASSERT_TRUE(writeLoanChamberFile());
    std::map<QString, QString> byJmbg;  // the net and instalment of each line
    for (const QString& line : fileLines(QStringLiteral("komora252024Abc.txt")).mid(1))
        byJmbg[line.section(QLatin1Char(';'), 2, 2)] = line.section(QLatin1Char(';'), 3, 4);
    // A missing line reads as an empty string from the map and fails the comparison. Looking up by
    // JMBG keeps the check free of the row order, and Ana's extra line does no harm.
    for (const auto& c : cases)
        EXPECT_EQ(byJmbg[QStringLiteral("01019907100%1").arg(c.id)], QString::fromLatin1(c.written)) << c.id;
}

TEST_F(CreditorOutputsTest, ChamberFileKeepsItsFieldsWhateverTheNameHolds)
{
    fillMay();
    const std::vector<HostileName>& names = hostileNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Ids stay at two digits for up to 70 names, which keeps the JMBG at 13 digits and each
        // one different.
        const int id = 30 + int(i);
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG) VALUES (?, ?, 'I', ?)"),
                     {id, names[i].text, QStringLiteral("01019907100%1").arg(id)});
        assignment(40 + int(i), id, 7, 100, 12, "2024-03-01", "2025-02-28");
        booked(addCalc(true, id, 50000, 0, 5, 2024), false, 7, 40 + int(i), 100);
    }
    ASSERT_TRUE(writeLoanChamberFile());
    // Reads the bytes directly, since fileLines would drop blank lines and so hide a line break
    // that came out of a name.
    QFile file(path(QStringLiteral("drives/F/komora252024Abc.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> records = file.readAll().split('\n');
    // The last record also ends in a line feed, so the split leaves one empty piece at the end,
    // which is removed here.
    ASSERT_TRUE(records.takeLast().isEmpty());
    std::map<QByteArray, QByteArray> byJmbg;  // the name of each line
    for (const QByteArray& record : records.mid(1)) {
        // A bare line feed inside a name would cut its record in two, and the first half would
        // lack the carriage return.
        ASSERT_TRUE(record.endsWith('\r'));
        const QList<QByteArray> fields = record.chopped(1).split(';');
        // The five fields are number, name, JMBG, net and instalment; a semicolon left in a name
        // would make six.
        ASSERT_EQ(fields.size(), 5) << record.toStdString();
        byJmbg[fields[2]] = fields[1];
    }
    // The expected name is the spelled form with each semicolon turned into a blank, followed by
    // the first name I.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(byJmbg[QByteArray("01019907100") + QByteArray::number(30 + int(i))],
                  QByteArray(names[i].spelled).replace(';', ' ') + " I");
}

}  // namespace
