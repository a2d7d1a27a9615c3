/*
 * Checks the XML a PPP-PD return is turned into and the way it reaches the disk. The plain tests
 * change a header or rows, call PPPPDXml::documents() and examine the bytes with
 * structureProblems() and values(). The export tests queue answers in ui, run the whole export,
 * then read back the files and the messages shown. Answers must be queued before the export that
 * asks for them. Hooks and traces set for one export are cleared right after it, so that they do
 * not reach the next.
 */
#include "common/xmllines.h"
#include "ppppdfixture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "returns/annualppp.h"
#include "returns/ppppdlist.h"
#include "returns/ppppdxml.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>
#include <functional>

using namespace ppppdtest;

namespace {
// Given to documents() and set as the fixed clock of the export tests, so that an exported file
// can be compared byte for byte with a document the test builds itself.
const QDate kToday(2016, 4, 5);

// A failed ASSERT_TRUE returns from this helper only: the test is marked as failed but runs on.
// The file is closed, and so fully written, when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(PPPPDXml, FixtureMonthGivesTheGoldenFileByteForByte)
{
    const QList<QByteArray> docs = PPPPDXml::documents(header(), rows(), kToday);
    ASSERT_EQ(docs.size(), 1);
    const QByteArray expected = golden("ppppd_konacna.xml");
    // golden() returns no bytes for a file it cannot open, so this tells a missing golden file
    // from wrong output.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(docs.first(), expected);
    EXPECT_EQ(structureProblems(docs.first()), QStringList());
}

TEST(PPPPDXml, MarkersDecideTheFinalMarkCalendarDaysAndSpecialData)
{
    struct Case {
        bool akontacija;
        bool konacna;
        bool oznakaZaKonacnu;
        QStringList dani;
        int mfp;
    };
    // The final mark and the calendar days depend on akontacija alone, the special data on konacna
    // alone, which is why all four combinations are listed. dani has two entries because the
    // fixture's second row is unticked; mfp is 1 because only one of the two ticked rows gets the
    // block.
    const Case cases[] = {
        {true, false, false, {"", ""}, 0},
        {false, false, true, {"31", "30"}, 0},
        {false, true, true, {"31", "30"}, 1},
        {true, true, false, {"", ""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "akontacija " << c.akontacija << " konacna " << c.konacna);
        PPPPDHeader h = header();
        h.akontacija = c.akontacija;
        h.konacna = c.konacna;
        const QByteArray xml = PPPPDXml::documents(h, rows(), kToday).first();
        EXPECT_EQ(structureProblems(xml), QStringList());
        EXPECT_EQ(xml.contains("<ns1:OznakaZaKonacnu>K</ns1:OznakaZaKonacnu>\r\n"), c.oznakaZaKonacnu);
        EXPECT_EQ(values(xml, QStringLiteral("ns1:BrojKalendarskihDana")), c.dani);
        // values() gives an empty text for a self-closed element too, so the written form with
        // both tags is checked in the bytes.
        if (c.akontacija)
            EXPECT_TRUE(xml.contains("<ns1:BrojKalendarskihDana></ns1:BrojKalendarskihDana>\r\n"));
        EXPECT_EQ(values(xml, QStringLiteral("ns1:DeklarisaniMFP")).size(), c.mfp);
    }
}

TEST(PPPPDXml, TotalsAreMoneyInPlainFormAndCellsStayAsWritten)
{
    // Columns 10 to 13 carry the figures. The gross cells keep their two decimals, but their total
    // of 100.50 + 199.50 is written as 300. An empty cell and "x" count as zero, and 0.25 - 0.5
    // gives the negative total -0.25.
    std::vector<PPPPDRow> two = {
        {row(1, {"1", "", "A", "B", "", "", "", "", "", "100.50", "", "x", "0.25"}), true},
        {row(2, {"1", "", "C", "D", "", "", "", "", "", "199.50", "1,200.5", " 3", "-0.5"}), true},
    };
    const QByteArray xml = PPPPDXml::documents(header(), two, kToday).first();
    EXPECT_TRUE(xml.contains("<ns1:Bruto>100.50</ns1:Bruto>\r\n"));
    EXPECT_TRUE(xml.contains("<ns1:Bruto>199.50</ns1:Bruto>\r\n"));
    // The Ukupno block: gross, tax base (empty and "1,200.5" with its thousands comma),
    // tax (non-numeric and " 3"), contribution base.
    EXPECT_TRUE(xml.contains("<ns1:Ukupno>\r\n<ns1:Bruto>300</ns1:Bruto>\r\n<ns1:OsnovicaPorez>1200.5</ns1:OsnovicaPorez>"
                             "\r\n<ns1:Porez>3</ns1:Porez>\r\n<ns1:OsnovicaDoprinosi>-0.25</ns1:OsnovicaDoprinosi>"));
}

// The amounts the fillers hand over as money are written as the fillers
// wrote their text: the plain form, every digit of it, and a reduced tax in
// the two-decimal form it is given with.
TEST(PPPPDXml, EveryFormOfAnAmountCellAsTheFileWroteItsText)
{
    const struct {
        const char* amount;
        const char* written;
    } cases[] = {{"150", "150"},
                 {"12.5", "12.5"},
                 {"0.5", "0.5"},
                 {"1234567.89", "1234567.89"},
                 {"123456789012345.67", "123456789012345.67"},
                 {"-0.25", "-0.25"},
                 {"0", "0"}};
    PPPPDListModel list;
    for (const auto& c : cases) {
        ListCells cells(25);
        cells[1] = QStringLiteral("1");
        cells[3] = QString::fromLatin1(c.amount);
        for (int column = PPPPDListModel::BRUTO; column <= PPPPDListModel::NEZ; ++column)
            cells[std::size_t(column)] = readMoney(QString::fromLatin1(c.amount));
        // The tax cell carries a text of its own beside the amount, and that text is what the file
        // must show: 12.5 comes out as 12.50 here but as 12.5 in the other columns.
        cells[12] = ListCell(readMoney(QString::fromLatin1(c.amount)).roundedAwayFromZero(2),
                             formatNumber(readMoney(QString::fromLatin1(c.amount)), QStringLiteral("#0.00")));
        list.appendRow(cells);
    }
    // An unticked row is left out of the declaration, so the ticks have to be set before the rows
    // are exported.
    list.setAllChecked(true);
    const QByteArray xml = PPPPDXml::documents(header(), list.exportRows(), kToday).first();
    EXPECT_EQ(structureProblems(xml), QStringList());
    QStringList written;
    QStringList reduced;
    for (const auto& c : cases) {
        written << QString::fromLatin1(c.written);
        reduced << formatNumber(readMoney(QString::fromLatin1(c.amount)), QStringLiteral("#0.00"));
    }
    // The expected tax texts come from formatNumber(), just as the cells' texts do. Holding them
    // against literals first keeps a change in that function from passing unnoticed.
    EXPECT_EQ(reduced, (QStringList{"150.00", "12.50", "0.50", "1234567.89", "123456789012345.67", "-0.25", "0.00"}));
    // Eight texts: the seven rows and then the total. The total needs 17 digits, and doubles of
    // that size lie 1/64 apart, so a sum kept in doubles could not hold its cents exactly.
    const QStringList bruto = values(xml, QStringLiteral("ns1:Bruto"));
    EXPECT_EQ(bruto.mid(0, 7), written);
    EXPECT_EQ(values(xml, QStringLiteral("ns1:NEZ")).mid(0, 7), written);
    EXPECT_EQ(values(xml, QStringLiteral("ns1:Porez")).mid(0, 7), reduced);
    // The total adds the amounts exactly.
    EXPECT_EQ(bruto.last(), QStringLiteral("123456790247076.31"));
}

TEST(PPPPDXml, NoTickedRowGivesAnEmptyDeclarationWithZeroTotals)
{
    std::vector<PPPPDRow> none = rows();
    for (PPPPDRow& r : none)
        r.checked = false;
    const QByteArray xml = PPPPDXml::documents(header(), none, kToday).first();
    EXPECT_EQ(structureProblems(xml), QStringList());
    EXPECT_TRUE(xml.contains("<ns1:DeklarisaniPrihodi>\r\n</ns1:DeklarisaniPrihodi>\r\n"));
    // With no row written, the total is the only ns1:Bruto left. It is a plain 0, while PIOBen
    // keeps two decimals even at zero.
    EXPECT_EQ(values(xml, QStringLiteral("ns1:Bruto")), QStringList{"0"});
    EXPECT_TRUE(xml.contains("<ns1:PIOBen>0.00</ns1:PIOBen>\r\n</ns1:Ukupno>"));
}

TEST(PPPPDXml, ControlCharactersBecomeBlanksAndMarkupIsEscaped)
{
    // Each control character becomes one blank, so CR LF gives two, and DEL counts as one as well.
    // Quotes stay as they are in element text and are escaped only for attributes.
    EXPECT_EQ(XmlLines::escapeText(QStringLiteral("A<B>&C\r\nD\tE\x7f'\"")), QStringLiteral("A&lt;B&gt;&amp;C  D E '\""));
    EXPECT_EQ(XmlLines::escapeAttribute(QStringLiteral("a'b\"c")), QStringLiteral("a&apos;b&quot;c"));

    // The ~ in the surname is written as c, and the line feed after it leaves a blank at the end
    // that is not trimmed.
    std::vector<PPPPDRow> one = {{row(1, {"1", "010\r\n1", "Ko<v>a~\n", "I\x01van"}), true}};
    PPPPDHeader h = header();
    h.ulica = QStringLiteral("Ulica\r\n5 & 7");
    const QByteArray xml = PPPPDXml::documents(h, one, kToday).first();
    EXPECT_EQ(structureProblems(xml), QStringList());
    EXPECT_TRUE(xml.contains("<ns1:IdentifikatorPrimaoca>010  1</ns1:IdentifikatorPrimaoca>\r\n"));
    EXPECT_TRUE(xml.contains("<ns1:Prezime>Ko&lt;v&gt;ac </ns1:Prezime>\r\n"));
    EXPECT_TRUE(xml.contains("<ns1:Ime>I van</ns1:Ime>\r\n"));
    EXPECT_TRUE(xml.contains("<ns1:UlicaIBroj>Ulica  5 &amp; 7</ns1:UlicaIBroj>\r\n"));
}

TEST(PPPPDXml, AnyTextGivesADeclarationThatParses)
{
    // Five characters in a row become blanks: CR, LF, the two noncharacters and a surrogate
    // without its partner. None of the last three may stand in XML. NUL and 0x1F after the tag
    // give two more blanks.
    const QString hostile = QString("a;b\r\n") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + "<x>" + QChar(0)
                            + QChar(0x1F) + "&kraj";
    PPPPDHeader h = header();
    h.naziv = hostile;
    h.ulica = hostile;
    h.email = hostile;
    std::vector<PPPPDRow> list = rows();
    // Row 0 is ticked, so its changed cells do reach the file.
    list[0].cells[3] = hostile;
    list[0].cells[4] = hostile;
    list[0].cells[2] = hostile;
    const QByteArray xml = PPPPDXml::documents(h, list, kToday).first();
    EXPECT_EQ(structureProblems(xml), QStringList());
    const QString expected = QStringLiteral("a;b     &lt;x&gt;  &amp;kraj");
    EXPECT_TRUE(xml.contains(("<ns1:NazivPrezimeIme>" + expected + "</ns1:NazivPrezimeIme>\r\n").toUtf8()));
    EXPECT_TRUE(xml.contains(("<ns1:Prezime>" + expected + "</ns1:Prezime>\r\n").toUtf8()));
    // Read through the parser the markup is unescaped again, so the original < and & come back
    // while the blanks remain.
    EXPECT_EQ(values(xml, QStringLiteral("ns1:eMail")), QStringList{QStringLiteral("a;b     <x>  &kraj")});
}

TEST(PPPPDXml, GoldenFilesParse)
{
    for (const QString& name : QDir(QStringLiteral(RETURNS_GOLDEN_DIR)).entryList({QStringLiteral("*.xml")})) {
        SCOPED_TRACE(qPrintable(name));
        QXmlStreamReader reader(golden(qPrintable(name)));
        // atEnd() also turns true at a parse error, so the loop ends either way and hasError()
        // tells which it was.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << qPrintable(reader.errorString());
    }
}

TEST(PPPPDXml, TheThousandthWrittenEntryStartsASecondCompleteDeclaration)
{
    struct Case {
        int rows;
        int untickedFirst;  // rows at the start left unticked
        int files;
        int inSecond;
    };
    // The first file takes 999 entries and the second all the rest: 2100 rows give 999 and 1101,
    // not a third file. Unticked rows do not count, so 1001 rows with one unticked are 1000
    // entries and leave a single one for the second file.
    const Case cases[] = {{999, 0, 1, 0}, {1000, 0, 2, 1}, {1001, 1, 2, 1}, {2100, 0, 2, 1101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<PPPPDRow> list = manyRows(c.rows);
        for (int i = 0; i < c.untickedFirst; ++i)
            list[size_t(i)].checked = false;
        const QList<QByteArray> docs = PPPPDXml::documents(header(), list, kToday);
        ASSERT_EQ(docs.size(), c.files);
        const QStringList first = values(docs[0], QStringLiteral("ns1:RedniBroj"));
        EXPECT_EQ(first.size(), std::min(999, c.rows - c.untickedFirst));
        // Entries are numbered as they are written, not by their row's number: with the first of
        // 1001 rows unticked, the first file holds rows 2 to 1000 and still ends at 999. The
        // second file starts again at 1.
        EXPECT_EQ(first.last(), QString::number(first.size()));
        for (const QByteArray& doc : docs)
            EXPECT_EQ(structureProblems(doc), QStringList());
        if (c.files == 2) {
            const QStringList second = values(docs[1], QStringLiteral("ns1:RedniBroj"));
            ASSERT_EQ(second.size(), c.inSecond);
            EXPECT_EQ(second.first(), QStringLiteral("1"));
            // Each file totals its own entries (gross 1 per row).
            EXPECT_EQ(values(docs[0], QStringLiteral("ns1:Bruto")).last(), QStringLiteral("999"));
            EXPECT_EQ(values(docs[1], QStringLiteral("ns1:Bruto")).last(), QString::number(c.inSecond));
            EXPECT_TRUE(docs[1].startsWith("<?xml version='1.0' encoding='UTF-8'?>\r\n"));
        }
    }
}

class PPPPDExport : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    }
    // The folder that stands for a drive letter in these tests, below the test's own folder. The
    // tests that do not create it rely on the export to do so.
    QString drive(const char* letter) { return path(QStringLiteral("drives/") + QLatin1String(letter)); }
    void exportRows(const std::vector<PPPPDRow>& list) { PPPPDXml::exportReturn(header(), list); }
};

TEST_F(PPPPDExport, DriveAnswersPickTheRootOfTheDriveOrRefuse)
{
    struct Case {
        ScriptedMessageService::Answer answer;
        const char* drive;  // nullptr: refused
    };
    // Blanks around the letter, its case and a colon after it do not matter. A digit other than 0,
    // an empty or blank text and an answer without any text are refused.
    const Case cases[] = {
        {QStringLiteral(" f "), "F"},
        {QStringLiteral("F:"), "F"},
        {QStringLiteral("e"), "E"},
        {QStringLiteral("7"), nullptr},
        {QStringLiteral(""), nullptr},
        {QStringLiteral("   "), nullptr},
        {std::monostate{}, nullptr},
    };
    for (const Case& c : cases) {
        ui.clear();
        // The first two cases both write to F, so a file left by one would make the next pass
        // without writing anything.
        QDir(path("drives")).removeRecursively();
        ui.answer(c.answer);
        exportRows(rows());
        // Entry 0 is the question and the last entry the outcome; with fewer than two they would
        // be the same message.
        ASSERT_GE(ui.shown().size(), 2u);
        EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Unesite slovo memorijskog uredjaja! 0 za pretragu"));
        EXPECT_EQ(ui.shown()[0].preset, QStringLiteral("F"));
        if (c.drive) {
            EXPECT_EQ(readFile(drive(c.drive) + QStringLiteral("/ppppd.xml")),
                      PPPPDXml::documents(header(), rows(), kToday).first());
            EXPECT_FALSE(QFileInfo::exists(drive(c.drive) + QStringLiteral("/ppppd2.xml")));
            EXPECT_EQ(ui.shown().back().text,
                      "Zavrsen je izvoz u XML fajl!\nFolder: " + drive(c.drive) + "\nFajl: ppppd.xml");
        } else {
            EXPECT_EQ(ui.shown().back().text,
                      QStringLiteral("Greska! Proverite da li ste dobro uneli slovo memorijskog uredjaja!"));
            EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
            // Holds as well when the folder does not exist, which is the state the loop leaves
            // before each case. A refused answer must create nothing.
            EXPECT_TRUE(QDir(path("drives")).isEmpty());
        }
    }
}

TEST_F(PPPPDExport, ZeroAsksForANameAndAppendsTheFileEndings)
{
    // The leading 0 is enough to ask for a name, whatever follows it. The endings .xml and 2.xml
    // are appended even to a name that already ends in .xml, hence ppppd.xml.xml and
    // ppppd.xml2.xml.
    ui.answer(QStringLiteral(" 0x"));
    ui.answer(path("izbor/ppppd.xml"));
    QDir().mkpath(path("izbor"));
    exportRows(manyRows(1000));
    ASSERT_GE(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].kind, ScriptedMessageService::Shown::SaveFile);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Izaberite folder za snimanje XML fajla!"));
    EXPECT_EQ(ui.shown()[1].preset, QStringLiteral("ppppd"));
    EXPECT_EQ(values(readFile(path("izbor/ppppd.xml.xml")), QStringLiteral("ns1:RedniBroj")).size(), 999);
    EXPECT_EQ(values(readFile(path("izbor/ppppd.xml2.xml")), QStringLiteral("ns1:RedniBroj")).size(), 1);
    EXPECT_EQ(ui.texts().last(),
              "Zavrsen je izvoz u XML fajl!\nFolder: " + path("izbor") + "\nFajlovi: ppppd.xml.xml, ppppd.xml2.xml");

    // A cancelled name ends the export with nothing touched.
    ui.clear();
    QDir(path("izbor")).removeRecursively();
    // Only the first question has an answer queued, so the request for a name gets none. The two
    // entries shown are those two questions, with no closing message.
    ui.answer(QStringLiteral("0"));
    exportRows(rows());
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(path("izbor")));
}

TEST_F(PPPPDExport, AShorterExportRemovesTheStaleSecondFile)
{
    ui.answer(QStringLiteral("F"));
    exportRows(manyRows(1000));
    ASSERT_TRUE(QFileInfo::exists(drive("F") + QStringLiteral("/ppppd2.xml")));
    ui.answer(QStringLiteral("F"));
    exportRows(manyRows(10));
    EXPECT_FALSE(QFileInfo::exists(drive("F") + QStringLiteral("/ppppd2.xml")));
    EXPECT_EQ(values(readFile(drive("F") + QStringLiteral("/ppppd.xml")), QStringLiteral("ns1:RedniBroj")).size(), 10);
    // Hidden files are listed too, so a temporary file left behind would show up here.
    EXPECT_TRUE(QDir(drive("F")).entryList(QDir::Files | QDir::Hidden) == QStringList{"ppppd.xml"});
}

TEST_F(PPPPDExport, BothFilesAreOnTheDiskBeforeEitherIsRenamedAndTheFolderBeforeTheMessage)
{
    struct Step {
        FileStep step;
        QString path;
        std::size_t shown;
    };
    std::vector<Step> steps;
    // Keeps with each step how many messages had been shown by then, which places the steps in
    // time against the closing message. The trace refers to local variables and has to be cleared
    // before they go.
    setFileStepTrace([&](FileStep step, const QString& p) { steps.push_back({step, p, ui.shown().size()}); });
    ui.answer(QStringLiteral("F"));
    exportRows(manyRows(1000));
    setFileStepTrace({});
    const QString folder = drive("F");
    ASSERT_TRUE(ui.texts().last().startsWith(QStringLiteral("Zavrsen je izvoz u XML fajl!")));
    std::vector<int> renames;
    std::vector<int> flushes;
    // Indexes into steps are collected instead of the steps themselves, because the order between
    // flushes and renames is what is compared below.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].step == FileStep::Rename)
            renames.push_back(int(i));
        if (steps[i].step == FileStep::FlushFile)
            flushes.push_back(int(i));
        EXPECT_EQ(steps[i].shown, 1u);  // only the question, no message yet
    }
    ASSERT_EQ(renames.size(), 2u);
    EXPECT_EQ(steps[size_t(renames[0])].path, folder + "/ppppd.xml");
    EXPECT_EQ(steps[size_t(renames[1])].path, folder + "/ppppd2.xml");
    // The two files and the note that could undo them, all before the first rename.
    ASSERT_EQ(flushes.size(), 3u);
    EXPECT_LT(flushes.back(), renames.front());
    // The content is flushed under a longer, temporary name that begins with the final one, so the
    // file in place is still the old one at that moment.
    EXPECT_TRUE(steps[size_t(flushes[0])].path.startsWith(folder + "/ppppd.xml."));
    EXPECT_TRUE(steps[size_t(flushes[1])].path.startsWith(folder + "/ppppd2.xml."));
    // A rename changes the folder, not the file, so it is sure to outlast a power cut only once
    // the folder is flushed. That makes the folder the last step, after both renames.
    EXPECT_EQ(steps.back().step, FileStep::FlushFolder);
    EXPECT_EQ(steps.back().path, folder);
    EXPECT_GT(steps.size(), size_t(renames.back()) + 1);
}

TEST_F(PPPPDExport, AFailedWriteLeavesBothOldFilesAsTheyWere)
{
    const QString folder = drive("F");
    QDir().mkpath(folder);
    auto oldPair = [&] {
        writeFile(folder + QStringLiteral("/ppppd.xml"), "old first");
        writeFile(folder + QStringLiteral("/ppppd2.xml"), "old second");
    };
    auto expectOldPair = [&] {
        EXPECT_EQ(readFile(folder + QStringLiteral("/ppppd.xml")), "old first");
        EXPECT_EQ(readFile(folder + QStringLiteral("/ppppd2.xml")), "old second");
        // The exact listing, hidden entries included, shows that a failed export also takes its
        // temporary files away.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{"ppppd.xml", "ppppd2.xml"}));
    };

    // The first breaks off while written (a full medium): "Greska!" with the reason, nothing changed.
    oldPair();
    {
        // A thousand entries need far more than 4096 bytes, so writing breaks off midway. The
        // block ends the limit before the old files are written or checked again.
        FileSizeLimit limit(4096);
        ui.answer(QStringLiteral("F"));
        exportRows(manyRows(1000));
    }
    EXPECT_TRUE(ui.texts().last().startsWith("Greska! Na disku nema mesta za snimanje u folder " + folder + ".\n\n"))
        << ui.texts().last().toStdString();
    EXPECT_FALSE(ui.shown().back().detail.isEmpty());
    expectOldPair();

    // Either file failing as it is put in place, with two new files or with
    // one (the old second removed with the set): both old files stay.
    for (const int count : {1000, 10}) {
        // With 1000 rows, step 1 places the second file; with 10 rows it removes the old one.
        // Failing at 1 is the harder case, as the first file is already in place and has to be put
        // back.
        for (std::size_t failing : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << count << " rows, failing at " << failing);
            ui.clear();
            // Returning false makes the step with that index fail and lets the other one go
            // through.
            FileSet::setPlacingHook([failing](std::size_t i) { return i != failing; });
            ui.answer(QStringLiteral("F"));
            exportRows(manyRows(count));
            FileSet::setPlacingHook({});
            EXPECT_TRUE(ui.texts().last().startsWith("Greska! Fajl ne mo`e da se snimi u folder " + folder + "."))
                << ui.texts().last().toStdString();
            expectOldPair();
        }
    }

    // The first cannot be started at all: its folder is named as not there.
    ui.clear();
    ui.answer(QStringLiteral("0"));
    // A folder chosen by name is not created, unlike the folder of a drive letter.
    ui.answer(path("nema/ppppd"));
    exportRows(manyRows(10));
    EXPECT_TRUE(ui.texts().last().startsWith("Greska! Folder " + path("nema") + " ne postoji."))
        << ui.texts().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
    expectOldPair();
}

TEST_F(PPPPDExport, AStaleSecondFileThatCannotBeRemovedIsReported)
{
    const QString folder = drive("F");
    // A folder under the second file's name cannot be removed as a file:
    // the first is not written either, so no new first file stands beside it.
    QDir().mkpath(folder + QStringLiteral("/ppppd2.xml/x"));
    ui.answer(QStringLiteral("F"));
    // The two ticked rows fit into one file, so this export has to remove ppppd2.xml and fails at
    // that.
    exportRows(rows());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_TRUE(ui.texts().last().contains(QStringLiteral("ppppd2.xml")));
    EXPECT_FALSE(ui.texts().last().startsWith(QStringLiteral("Zavrsen je izvoz u XML fajl!")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ppppd.xml")));
}

TEST_F(PPPPDExport, AFolderInTheFirstFilesPlaceStopsBothFiles)
{
    const QString folder = drive("G");
    QDir().mkpath(folder + QStringLiteral("/ppppd.xml"));
    writeFile(folder + QStringLiteral("/ppppd2.xml"), "old second");
    ui.answer(QStringLiteral("g"));
    // A thousand rows would replace both files. The first cannot take the place of a folder, so
    // the second must keep its old content although nothing blocks it.
    exportRows(manyRows(1000));
    EXPECT_TRUE(ui.texts().last().startsWith("Greska! Fajl ne mo`e da se snimi u folder " + folder + "."))
        << ui.texts().last().toStdString();
    EXPECT_EQ(readFile(folder + QStringLiteral("/ppppd2.xml")), "old second");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"ppppd.xml", "ppppd2.xml"}));
}

TEST_F(PPPPDExport, TwoWorkstationsWritingOnePairAtOnceLeaveOneWritersWholePair)
{
    const QString folder = path("F/");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Being told that the other writer is busy is an allowed result in this race; another error is
    // a failure.
    auto outcome = [](bool written, const QString& error) {
        return written ? WriteOutcome::Written : error == FileSet::busyText() ? WriteOutcome::Refused : WriteOutcome::Failed;
    };
    const struct {
        const char* pair;
        QString first;
        QString second;
        std::function<WriteOutcome(char, int)> write;
        // The PPP form puts the writer into pib and the round into godina, which are read back
        // from fields 0 and 3. The PPP-PD content is written directly as writer;round;file, so its
        // round is field 1.
        int roundField;  // of a file's first record, after the writer in field 0
    } pairs[] = {
        {"PPP", folder + "ppp_deo2.txt", folder + "ppp_deo3.txt",
         [&](char who, int round) {
             AnnualPPP::Form form;
             form.pib = QString(QLatin1Char(who));
             form.godina = QString::number(round);
             QString error;
             return outcome(AnnualPPP::writeFilingFiles(folder, form, &error), error);
         },
         3},
        {"PPP-PD", folder + "ppppd.xml", folder + "ppppd2.xml",
         [&](char who, int round) {
             const QByteArray mark = QByteArray(1, who) + ";" + QByteArray::number(round);
             QString error;
             const auto result = PPPPDXml::write(folder + "ppppd.xml", folder + "ppppd2.xml", {mark + ";1", mark + ";2"}, &error);
             return outcome(result == PPPPDXml::WriteResult::Written, error);
         },
         1},
    };
    // "<writer>;<round>" of a file.
    auto mark = [](const QString& file, int roundField) {
        QFile f(file);
        // value() gives an empty field where the list is too short, so an unreadable file yields
        // ";" and fails the comparison instead of stopping the test.
        const QList<QByteArray> fields = f.open(QIODevice::ReadOnly) ? f.readLine().split(';') : QList<QByteArray>();
        return fields.value(0) + ';' + fields.value(roundField);
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.pair);
        runTwoWriters(200, pair.write, [&](int round, WriteOutcome a, WriteOutcome b) {
            const QByteArray first = mark(pair.first, pair.roundField);
            const QByteArray second = mark(pair.second, pair.roundField);
            // Both files the same writer's of this round, and that writer said it wrote.
            ASSERT_EQ(first, second) << "round " << round;
            // Skips the one-letter writer and the semicolon: "A;17" leaves "17". An older round
            // here would mean that neither writer replaced the pair.
            ASSERT_EQ(first.mid(2), QByteArray::number(round)) << first.toStdString();
            // The files on disk name the writer that came last; the other may have been
            // overwritten or turned away.
            const WriteOutcome owner = first.startsWith('A') ? a : b;
            const WriteOutcome other = first.startsWith('A') ? b : a;
            EXPECT_EQ(owner, WriteOutcome::Written) << "round " << round;
            // The other wrote a whole pair before, or was told and wrote nothing.
            EXPECT_NE(other, WriteOutcome::Failed) << "round " << round;
        });
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        EXPECT_EQ(left, (QStringList{QFileInfo(pair.first).fileName(), QFileInfo(pair.second).fileName()}));
        // Both pairs use the same folder, and the listing above allows only the current pair's two
        // files in it.
        QFile::remove(pair.first);
        QFile::remove(pair.second);
    }
}

