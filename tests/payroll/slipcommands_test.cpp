/*
 * Runs the commands cmdObracun_Click, cmdSvi_Click and cmdStampPRed_Click against a test database,
 * a test list and scripted dialogs. A test stores employees and calculations, fills the list,
 * picks the layout and pay part, queues a pay date where one will be asked for, and then calls the
 * command. Results are read from the printer record, for documents, pages and texts, and from
 * ui.shown(), for messages and dialogs in order of appearance. An answer has to be queued before
 * the command runs, because a dialog without one counts as closed. Tests that print to PDF drop
 * the recorder first and restore the printer name afterwards.
 */
#include "printfixture.h"
#include "app/programstate.h"
#include "platform/clock.h"
#include <QtCore/QDir>

namespace {

// Adds a fixed clock and helpers for filling the list and summing up the record. A test gets the
// public layout by calling publicSettings; one that does not call it prints private slips.
class SlipCommandTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // The pay-date dialog presets the current day, so the clock must stand still for a
        // comparison with 2024-04-10. The day lies outside 3/2024, which keeps a date taken from
        // the clock apart from one taken from the printed month.
        Clock::setFixed(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The fixed time is set through a static call and would otherwise carry over into later
        // tests.
        Clock::reset();
        PrintTest::TearDown();
    }

    // Employees with a final and a first part of 3/2024 in the given units.
    void month(std::initializer_list<std::pair<QString, int>> people)
    {
        for (const auto& [name, unit] : people) {
            // The list row carries this database id, which ties the row to the two calculations
            // stored below. The parts differ in net, 50,000 against 20,000.
            const qint64 id = employee(name, QStringLiteral("X"));
            calculation(QStringLiteral("obracuni"), id, 3, 2024, {{QStringLiteral("NETO"), 50000}});
            calculation(QStringLiteral("akontacija_obracuni"), id, 3, 2024, {{QStringLiteral("NETO"), 20000}});
            list.month.push_back(listRow(int(id), name, QStringLiteral("X"), unit, {{4, QStringLiteral("50000")}}));
        }
        // Has to follow the loop: cmdSvi_Click works on the shown rows and asks nothing when there
        // are none.
        list.showAll();
    }

    // The part is given as the list's own text with its number, such as "1 - Prvi deo". The texts
    // used here start with 0 for the final calculation, 1 for the first part and 2 for the second.
    void publicSettings(const QString& part)
    {
        nacinObracuna = 1;
        list.isplataEnabled = true;
        list.isplata = part;
    }

    // Documents as (title, number of pages).
    std::vector<std::pair<QString, int>> documents()
    {
        std::vector<std::pair<QString, int>> out;
        const RecordingPrinterBackend& r = printed->record();
        // Documents are numbered from 1 but titles are indexed from 0, so document 1 has title 0.
        // A document that ended without a page would be listed with 0 pages.
        for (int d = 1; d <= r.documentsEnded(); ++d) {
            int pages = 0;
            for (const auto& p : r.pages())
                if (p.document == d)
                    ++pages;
            out.emplace_back(r.titles()[d - 1], pages);
        }
        return out;
    }

    // Depends on month() giving everyone the second name X, so that a slip shows "Ana X". Names
    // keep the order of the record, so comparing the list also checks the order of the slips.
    QStringList namesOf(int document)
    {
        QStringList names;
        for (const Item* item : textItems(printed->record(), document))
            if (item->text.endsWith(QLatin1String(" X")))
                names << item->text;
        return names;
    }
};

TEST_F(SlipCommandTest, PublicAllSlipsPrintOneDocumentPerUnitThenTheRowsOfNoUnit)
{
    // Unit 1 has two people, unit 2 none, unit 3 one, and Zoran belongs to no unit.
    month({{QStringLiteral("Ana"), 1}, {QStringLiteral("Vera"), 3}, {QStringLiteral("Bora"), 1},
           {QStringLiteral("Zoran"), 0}});
    list.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja") << QStringLiteral("3 - Magacin");
    publicSettings(QStringLiteral("2 - Drugi deo"));
    ui.answer(QDate(2024, 3, 15));
    cmdSvi_Click(list, context());

    using Doc = std::pair<QString, int>;
    // The empty unit 2 is shown in the list but starts no document, so four showings give three
    // documents.
    EXPECT_EQ(documents(), (std::vector<Doc>{{QStringLiteral("Obracuni zarada 3-2024 RJ 1 - Uprava"), 2},
                                             {QStringLiteral("Obracuni zarada 3-2024 RJ 3 - Magacin"), 1},
                                             {QStringLiteral("Obracuni zarada 3-2024 bez radne jedinice"), 1}}));
    EXPECT_EQ(namesOf(1), (QStringList{QStringLiteral("Ana X"), QStringLiteral("Bora X")}));
    EXPECT_EQ(namesOf(3), QStringList{QStringLiteral("Zoran X")});
    EXPECT_TRUE(text(printed->record(), QStringLiteral("KONA^NI OBRA^UN - CEO MESEC"), 3));
    // Every unit shown with the month of the list, then all units again.
    ASSERT_EQ(list.showings.size(), 4u);
    for (const QStringList& s : list.showings)
        EXPECT_EQ(s.mid(0, 3), (QStringList{QStringLiteral("3 - Mart"), QStringLiteral("2024"),
                                            QStringLiteral("2 - Drugi deo")}));
    // The run leaves the list as it should be found again: unit 0, with all four rows shown.
    EXPECT_EQ(list.showings.back().at(3), QStringLiteral("0"));
    EXPECT_EQ(list.shown.size(), 4u);
    EXPECT_EQ(ui.shown().front().text, QStringLiteral("Unesite datum isplate"));
    EXPECT_EQ(ui.shown().front().preset, QStringLiteral("2024-04-10"));
    EXPECT_EQ(list.datumIsplate, QDate(2024, 3, 15));
}

TEST_F(SlipCommandTest, AShowingThatClosesTheWindowStopsTheUnitRun)
{
    month({{QStringLiteral("Ana"), 1}, {QStringLiteral("Vera"), 2}});
    list.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja");
    publicSettings(QStringLiteral("1 - Prvi deo"));
    // The second showing is the one for unit 2. Unit 1 is already printed by then, Vera's slip is
    // not, and the final showing of all units is skipped too.
    list.closeAt = 2;
    ui.answer(QDate(2024, 3, 15));
    cmdSvi_Click(list, context());
    EXPECT_EQ(printed->record().documentsEnded(), 1);
    EXPECT_EQ(list.showings.size(), 2u);
}

TEST_F(SlipCommandTest, PublicSlipsOfOneUnitOrOfTheFinalCalculation)
{
    month({{QStringLiteral("Ana"), 1}, {QStringLiteral("Bora"), 1}});
    list.units << QStringLiteral("1 - Uprava");
    // With a unit already chosen there is no run over the units, so the list is not shown again
    // and both people share one document.
    list.rj = QStringLiteral("1 - Uprava");
    publicSettings(QStringLiteral("1 - Prvi deo"));
    ui.answer(QDate(2024, 3, 15));
    cmdSvi_Click(list, context());
    ASSERT_EQ(documents().size(), 1u);
    EXPECT_EQ(documents()[0].second, 2);
    EXPECT_TRUE(list.showings.empty());

    // The final calculation has no public slip: neither command delivers a
    // document, each says so, and no pay date is asked for.
    printed->record().clear();
    // Clearing the printer record leaves the messages in place, and the pay-date dialog from above
    // is still among them. Counting from here isolates the two new ones.
    const std::size_t before = ui.shown().size();
    list.isplata = QStringLiteral("0 - Kona~na");
    // With a row selected, cmdObracun_Click cannot stop at the missing selection, so its message
    // must come from the pay part.
    list.selected = 0;
    cmdObracun_Click(list, context());
    cmdSvi_Click(list, context());
    EXPECT_EQ(printed->record().documentsEnded(), 0);
    EXPECT_TRUE(printed->record().items().empty());
    ASSERT_EQ(ui.shown().size(), before + 2);
    for (std::size_t i = before; i < ui.shown().size(); ++i) {
        EXPECT_EQ(ui.shown()[i].kind, ScriptedMessageService::Shown::Message);
        EXPECT_TRUE(ui.shown()[i].text.startsWith(QStringLiteral("Za prikazani deo isplate nema obra~una")));
    }
}

TEST_F(SlipCommandTest, PrivateAllSlipsFollowTheLastPaidOrUnpaidChoice)
{
    month({{QStringLiteral("Ana"), 1}, {QStringLiteral("Bora"), 2}, {QStringLiteral("Cane"), 0}});
    list.selected = 1;
    list.opt1 = false;
    cmdObracun_Click(list, context());
    ASSERT_EQ(documents().size(), 1u);
    EXPECT_EQ(namesOf(1), QStringList{QStringLiteral("Bora X")});
    // No pay date has been entered yet, so the due date is the last day of the printed month, not
    // the clock's 10 April.
    EXPECT_TRUE(text(printed->record(), QStringLiteral("Datum dospelosti neispla}ene zarade 31.03.2024")));

    printed->record().clear();
    ui.answer(QDate(2024, 3, 15));
    cmdSvi_Click(list, context());
    ASSERT_EQ(documents().size(), 1u);
    EXPECT_EQ(documents()[0].second, 3);
    EXPECT_EQ(namesOf(1), (QStringList{QStringLiteral("Ana X"), QStringLiteral("Bora X"), QStringLiteral("Cane X")}));
    int unpaid = 0;
    for (const Item* item : textItems(printed->record()))
        unpaid += item->text == QLatin1String("Datum dospelosti neispla}ene zarade 15.03.2024");
    EXPECT_EQ(unpaid, 3);
    EXPECT_TRUE(list.showings.empty());
}

TEST_F(SlipCommandTest, CommandsWithNothingToPrintPrintNothing)
{
    month({{QStringLiteral("Ana"), 1}});
    // No row selected (told so), no owner, the pay-date dialog closed.
    cmdObracun_Click(list, context());
    cmdStampPRed_Click(list, context());
    cmdSvi_Click(list, context());
    EXPECT_TRUE(printed->record().items().empty());
    ASSERT_EQ(ui.shown().size(), 2u);  // the sentence, then the dialog, closed
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Niste izabrali red na listi!"));
    list.shown.clear();
    cmdSvi_Click(list, context());
    EXPECT_EQ(ui.shown().size(), 2u);  // an empty list asks nothing
}

TEST_F(SlipCommandTest, OwnerSlipIsPrivateWithTheOwnerFlagUnderAnyLayout)
{
    month({{QStringLiteral("Ana"), 1}});
    const qint64 owner = employee(QStringLiteral("Vlasnik"), QStringLiteral("X"));
    // The 999 must not appear on the slip, while the 1,234 must.
    calculation(QStringLiteral("obracuni"), owner, 3, 2024,
                {{QStringLiteral("Doprinosi_PIO_F"), 999}, {QStringLiteral("ukupno_obaveza"), 1234}});
    list.owner.push_back({QString::number(owner), QStringLiteral("PREDUZETNIK")});
    // These settings make the other two commands refuse to print; the owner's slip comes out all
    // the same, in the private layout.
    publicSettings(QStringLiteral("0 - Kona~na"));
    cmdStampPRed_Click(list, context());
    const RecordingPrinterBackend& r = printed->record();
    EXPECT_EQ(r.documentsEnded(), 1);
    EXPECT_TRUE(text(r, QStringLiteral("OBRA^UN ZARADA I DRUGIH PRIMANJA ZAPOSLENIH")));
    EXPECT_TRUE(text(r, QStringLiteral("Vlasnik X")));
    EXPECT_TRUE(text(r, QStringLiteral("24%")));  // 14 + 10 on the owner's pension row
    EXPECT_FALSE(text(r, QStringLiteral("999.00")));
    EXPECT_TRUE(text(r, QStringLiteral("1,234.00")));
    EXPECT_FALSE(text(r, QStringLiteral("DOPRINOSI NA TERET FIRME")));
}

TEST_F(SlipCommandTest, AFailedReadIsReportedAndAbortsTheDocument)
{
    month({{QStringLiteral("Ana"), 1}});
    list.selected = 0;
    // The calculation itself can still be read. Only the deductions fail, so the error comes after
    // the employee has been found.
    db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
    cmdObracun_Click(list, context());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(QLatin1String("Greska kod stampanja!")));
    EXPECT_EQ(printed->record().documentsEnded(), 0);
    EXPECT_EQ(printed->record().documentsAborted(), 1);
}

TEST_F(SlipCommandTest, AReadFailingOnPageTwoDeliversNothingAndTheNextPrintoutStartsClean)
{
    month({{QStringLiteral("Ana"), 0}, {QStringLiteral("Vera"), 0}, {QStringLiteral("Bora"), 0}});
    // Reading Vera's register row, for the second slip, fails.
    const QString vera = list.month[1][0];
    db().execute(QStringLiteral("ALTER TABLE radnici RENAME TO radnici_zapis"));
    // The view takes the table's old name, so reads of radnici go through it. SQLite raises an
    // overflow error for abs() of the smallest 64-bit integer, which is written as a subtraction
    // because its positive part does not fit as an integer literal. CASE reaches it for Vera
    // alone; other rows get NULL.
    db().execute(QStringLiteral("CREATE VIEW radnici AS SELECT z.*, CASE WHEN z.id_radnik = %1 "
                                "THEN abs(-9223372036854775807 - 1) END AS kvar FROM radnici_zapis z")
                     .arg(vera));
    const QString saved = currentPrinterName();
    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "pdf" : "recorder");
        // Restarts the indexes for each round: 0 is the pay-date dialog, 1 the error.
        ui.clear();
        if (pdf) {
            // The recorder round has to come first, since the PDF round destroys the recorder.
            printed.reset();
            currentPrinter().reset();
            setCurrentPrinterName(kPdfPrinterName);
        }
        ui.answer(QDate(2024, 3, 15));
        cmdSvi_Click(list, context());
        ASSERT_EQ(ui.shown().size(), 2u);
        EXPECT_TRUE(ui.shown()[1].text.startsWith(QLatin1String("Greska kod stampanja!")));
        EXPECT_FALSE(ui.shown()[1].detail.isEmpty());
        if (!pdf) {
            EXPECT_EQ(printed->record().documentsEnded(), 0);
            EXPECT_EQ(printed->record().abortedTitles(), QStringList{QStringLiteral("Obracuni zarada 3-2024")});
            EXPECT_TRUE(printed->record().items().empty());
        } else {
            // Hidden files count as well, so a leftover whose name starts with a dot would also
            // fail the test.
            EXPECT_TRUE(QDir(path(QStringLiteral("pdf"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
    setCurrentPrinterName(saved);

    // The next printout has its own page alone.
    printed = std::make_unique<ScopedRecordingPrinter>();
    // Ana's row still reads normally through the view, so this printout can succeed.
    list.selected = 0;
    cmdObracun_Click(list, context());
    const RecordingPrinterBackend& r = printed->record();
    ASSERT_EQ(r.documentsEnded(), 1);
    EXPECT_EQ(r.pages().size(), 1u);
    EXPECT_EQ(namesOf(1), QStringList{QStringLiteral("Ana X")});
}

TEST_F(SlipCommandTest, PdfPrinterWritesEveryDocumentToAFileOfItsOwn)
{
    month({{QStringLiteral("Ana"), 1}, {QStringLiteral("Vera"), 3}});
    list.units << QStringLiteral("1 - Uprava") << QStringLiteral("2 - Prodaja") << QStringLiteral("3 - Magacin");
    publicSettings(QStringLiteral("2 - Drugi deo"));
    printed.reset();
    const QString saved = currentPrinterName();
    currentPrinter().reset();
    setCurrentPrinterName(kPdfPrinterName);
    ui.answer(QDate(2024, 3, 15));
    cmdSvi_Click(list, context());
    // Lets go of the PDF printer before the folder is read and the old name returns.
    currentPrinter().reset();
    setCurrentPrinterName(saved);
    const QStringList files = QDir(path(QStringLiteral("pdf"))).entryList(QDir::Files);
    // Units 1 and 3 have rows and unit 2 has none, hence two files. The names are printed if the
    // count is wrong.
    EXPECT_EQ(files.size(), 2) << files.join(u',').toStdString();
}

}  // namespace
