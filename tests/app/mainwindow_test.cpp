/*
 * Runs the real main window on firm databases built on disk and checks what its load leaves in the
 * program state, which messages it shows and what closing it releases. The fixture writes a root
 * with one firm, start() builds and loads the window, and the tests then read programState(), the
 * window itself and the files through connections of their own. The program state and the window
 * registry are global, so a second run inside one test needs stop() and newRun() before the next
 * start(). Messages collect in ui until ui.clear(), which makes a check of the whole list also
 * prove that nothing else was reported.
 */
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <memory>

namespace {

// The address line expected from the record makeFirm() writes: street and town are trimmed, then
// joined with a comma and a space.
const QString kAdresa = QStringLiteral("Glavna 1, Beograd");

// A root with its template folder and firm 3 of 2015: plate.mdb with one
// record in each kept table and an empty municipality list, tardralen.mdb with
// a company record, and a logo.
class MainWindowTest : public BaseFolderTest {
protected:
    // The base fixture goes first because path() is asked for the root straight after it. Both
    // folder names end in a slash, since file names are simply appended to them.
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        WindowRegistry::clear();
        root = path("tarvelin/");
        firm = root + QStringLiteral("G2015/f3/");
        makeFirm();
    }

    // The root and the firm afresh, and a new run's program state.
    void makeFirm()
    {
        // The old window goes before the folder does, because its databases lie in the files about
        // to be deleted. Clearing ui as well lets a test that calls this in a loop check only the
        // messages of its own case.
        window.reset();
        ui.clear();
        QDir(root).removeRecursively();
        Schema::ensureTemplateFolder(root);
        ASSERT_TRUE(QDir().mkpath(firm));
        Schema::createTemplateDatabase(firm + "plate.mdb");
        Schema::createCompanyDatabase(firm + "tardralen.mdb");

        // This connection stays open to the end of the function, while company() further down
        // opens and closes its own for one statement.
        auto db = plate();
        // Older templates may not have the settings tables yet.
        if (!db->hasTable("parametri"))
            db->executeScript("CREATE TABLE parametri (porez_zarade DOUBLE)");
        if (!db->hasTable("parametri2"))
            db->executeScript("CREATE TABLE parametri2 (opstina TEXT(50) COLLATE NOCASE)");
        if (!db->hasTable("postavke"))
            db->executeScript("CREATE TABLE postavke (nacin_obracuna DOUBLE, na_pola_meseca DOUBLE, "
                              "bruto_osnovna DOUBLE, solidarni_porez DOUBLE, stimulacije_uredba CURRENCY_REAL, "
                              "ukupan_minuli_rad DOUBLE)");
        db->execute("INSERT INTO parametri (porez_zarade) VALUES (10)");
        db->execute("INSERT INTO parametri2 (opstina) VALUES ('015')");
        // The values differ on purpose: 2 must set both calculation mode flags, 0 must leave the
        // solidarity flag false while its neighbours become true, and 12.5 shows that the fraction
        // is kept. na_pola_meseca is left out and stays null.
        db->execute("INSERT INTO postavke (nacin_obracuna, bruto_osnovna, solidarni_porez, stimulacije_uredba, "
                    "ukupan_minuli_rad) VALUES (2, 1, 0, 12.5, 1)");
        // An empty list is what makes the load copy the municipalities from the template, so each
        // fresh firm starts in that state.
        db->execute("DELETE FROM opstine");
        // The blanks around the values are deliberate: the load has to trim the address parts, and
        // the client flag has to be found in spite of the blanks around the PIB.
        company()->execute("INSERT INTO podaci (naziv, ADRESA, grad, PIB) VALUES (?, ?, ?, ?)",
                           {"Firma", "  Glavna 1 ", " Beograd  ", " 493817260 "});

        // Sides of different length, so that a logo read with width and height exchanged would not
        // match the size expected later.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(firm + "logo.jpg", "JPG"));
        newRun();
    }

    // Forgets all that an earlier run derived and sets only the root, year and firm number. The
    // load must find the firm's folder from these, so 2015 and 3 have to agree with G2015/f3/ in
    // SetUp().
    void newRun()
    {
        ProgramState& s = programState();
        s.reset();
        s.gPutanja = root;
        s.gGodina = 2015;
        s.gIdFirme = 3;
    }

    // Takes things down in the reverse of their building: the window first, then the registry it
    // uses, then the base folder.
    void TearDown() override
    {
        window.reset();
        WindowRegistry::clear();
        BaseFolderTest::TearDown();
    }

    // Each call opens a connection of its own. Used as a temporary it is closed at the end of the
    // statement, so no handle of the test is left on the file when the window opens it or the test
    // deletes it.
    std::unique_ptr<Database> plate() { return Database::open(firm + "plate.mdb"); }
    std::unique_ptr<Database> company() { return Database::open(firm + "tardralen.mdb"); }
    // Counts through a new connection, so it tells what is stored in the file and not what the
    // window holds in memory.
    int opstineCount() { return plate()->queryValue("SELECT COUNT(*) FROM opstine").toInt(); }

    bool start()
    {
        // Without this reset the new window would be constructed while the old one still existed,
        // because an assignment to a unique_ptr destroys the old object only after the new one is
        // built.
        window.reset();
        window = std::make_unique<frmGlavni>();
        // In these tests false comes back only when the payroll database is missing. A later step
        // that fails is reported by a message and still gives true.
        return window->load();
    }

    // Ends the run the way closing the main window does.
    void stop()
    {
        // Needs a window from start(). close() runs the window's own closing first, and the object
        // is destroyed after that.
        window->close();
        window.reset();
    }

    QString root;
    QString firm;
    std::unique_ptr<frmGlavni> window;
};

TEST_F(MainWindowTest, LoadKeepsTheRecordsAndDerivesTheProgramValues)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(" | ").toStdString();

    // A reference to the global state, so the checks after stop() below see the values as they are
    // then, not a copy from before.
    const ProgramState& s = programState();
    ASSERT_TRUE(s.gBazaPlate && s.gBazaPreduzeca);
    ASSERT_TRUE(s.gParametri && s.gParametri2 && s.gPostavke);
    EXPECT_EQ(s.gParametri->field("porez_zarade").number(), 10);
    EXPECT_EQ(s.gParametri2->field("opstina").text(), "015");
    EXPECT_EQ(s.gPostavke->field("nacin_obracuna").number(), 2);
    EXPECT_TRUE(s.gNacinObracuna);
    EXPECT_TRUE(s.gNacinObracuna2);
    EXPECT_TRUE(s.gBrutoOsnovna);
    EXPECT_FALSE(s.gSolidarniPorez);
    EXPECT_TRUE(s.gUkupanMinuliRad);
    EXPECT_EQ(s.gStimulacijeUredba, Money::fromDouble(12.5));
    EXPECT_EQ(s.gAdresaFirme, kAdresa);
    EXPECT_TRUE(s.gPosebanKlijent);
    EXPECT_EQ(window->logo().size(), QSize(40, 20));
    EXPECT_EQ(frmGlavni::instance(), window.get());
    EXPECT_EQ(WindowRegistry::mdiArea(), window->mdiArea());

    // The municipality list came from the template, in its order.
    auto templ = Database::open(Schema::templatePath(root), true);
    Recordset expected = templ->openRecordset("opstine");
    Recordset copied = plate()->openRecordset("opstine");
    ASSERT_EQ(copied.recordCount(), expected.recordCount());
    // Two empty lists would also have equal counts, so this makes sure that there is something to
    // compare.
    ASSERT_GT(copied.recordCount(), 100);
    // Both lists are walked in step without sorting, so a copy with the right rows in another
    // order fails too. The equal counts asserted above let one eof() end the loop for both.
    for (; !expected.eof(); expected.moveNext(), copied.moveNext()) {
        ASSERT_EQ(copied["SIFRA"].integer(), expected["SIFRA"].integer());
        ASSERT_EQ(copied["Naziv"].text(), expected["Naziv"].text());
    }

    // Closing the main window closes every database and record.
    stop();
    EXPECT_FALSE(s.gBazaPlate || s.gBazaPreduzeca || s.gParametri || s.gParametri2 || s.gPostavke);
    EXPECT_EQ(frmGlavni::instance(), nullptr);
}

TEST_F(MainWindowTest, MunicipalityListIsCopiedOnlyIntoAnEmptyTable)
{
    ASSERT_TRUE(start());
    stop();
    // Leaves one row, so the table is short but not empty. If the load copied again, the count
    // would return to the full list of more than 100; staying at 1 shows that a list the firm has
    // changed is kept.
    plate()->execute("DELETE FROM opstine WHERE SIFRA <> 1");
    ASSERT_EQ(opstineCount(), 1);
    newRun();
    ASSERT_TRUE(start());
    EXPECT_EQ(opstineCount(), 1);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(MainWindowTest, EmptyKeptTablesAreReportedInOrderAndTheLoadGoesOn)
{
    auto db = plate();
    db->execute("DELETE FROM parametri");
    db->execute("DELETE FROM parametri2");
    db->execute("DELETE FROM postavke");
    // Closes the test's own connection before the window opens the same file.
    db.reset();

    ASSERT_TRUE(start());
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.texts(), (QStringList{"Postavite osnovne parametre obracuna!", "Podesite postavke programa!",
                                       "Postavite ostale parametre obracuna!"}));
    for (const auto& shown : ui.shown()) {
        EXPECT_EQ(shown.kind, ScriptedMessageService::Shown::Message);
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.title, "Dralen");
    }
    const ProgramState& s = programState();
    // The recordset is opened even when the table has no record, so code that uses the settings
    // has to ask eof() and cannot rely on a null pointer.
    EXPECT_TRUE(s.gPostavke->eof());
    EXPECT_FALSE(s.gNacinObracuna || s.gBrutoOsnovna || s.gUkupanMinuliRad);
    EXPECT_EQ(s.gStimulacijeUredba, Money());
    // The company data and the municipality list are still read.
    EXPECT_EQ(s.gAdresaFirme, kAdresa);
    EXPECT_GT(opstineCount(), 0);
}

TEST_F(MainWindowTest, WithoutCompanyDataTheLoadEndsAfterAWarning)
{
    company()->execute("DELETE FROM podaci");
    ASSERT_TRUE(start());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite podatke u bazu tarvelin!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    const ProgramState& s = programState();
    EXPECT_TRUE(s.gAdresaFirme.isEmpty());
    EXPECT_FALSE(s.gPosebanKlijent);
    EXPECT_TRUE(s.gNacinObracuna2) << "the settings come before the company data";
    // The list was empty before the start and still is, which shows that the municipality copy
    // comes after the company data and is skipped when they are missing.
    EXPECT_EQ(opstineCount(), 0);
    EXPECT_TRUE(s.gBazaPlate && s.gBazaPreduzeca);
}

TEST_F(MainWindowTest, AddressLineAndClientFlagFromTheCompanyRecord)
{
    struct Case {
        const char* adresa;
        const char* grad;
        QVariant pib;
        const char* line;
        bool client;
    };
    // The comma and space are written even when both parts are empty, so two empty fields give ",
    // ". The third PIB is the first with one more digit, which shows that the whole number is
    // compared and not its beginning. The town in the last case keeps its stored spelling, with no
    // conversion to accented letters.
    const Case cases[] = {
        {"  Glavna 1 ", " Beograd  ", "493817260", "Glavna 1, Beograd", true},
        {"", "", QVariant(), ", ", false},
        {"Trg 2", "", "4938172600", "Trg 2, ", false},
        {"", "Ni{", "100000001", ", Ni{", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        company()->execute("UPDATE podaci SET ADRESA = ?, grad = ?, PIB = ?", {c.adresa, c.grad, c.pib});
        // Clears the address and flag of the case before, so a load that failed to set them could
        // not pass on old values.
        newRun();
        ASSERT_TRUE(start());
        EXPECT_EQ(programState().gAdresaFirme, c.line);
        EXPECT_EQ(programState().gPosebanKlijent, c.client);
        stop();
    }
}

// A firm without a usable logo prints without one; nothing else is lost.
TEST_F(MainWindowTest, MissingOrUnreadableLogoMeansNoLogoOnly)
{
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "unreadable logo" : "no logo");
        QFile::remove(firm + "logo.jpg");
        // The second pass puts a file of plain text under the logo's name. The QFile goes out of
        // scope at the end of this block, which writes and closes the file before the window reads
        // it.
        if (present) {
            QFile garbage(firm + "logo.jpg");
            ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
            garbage.write("not a picture");
        }
        // The first pass has filled the list, so it is emptied again; otherwise the second pass
        // could not show that the copy still runs after a bad logo.
        plate()->execute("DELETE FROM opstine");
        newRun();
        ui.clear();

        ASSERT_TRUE(start());
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(" | ").toStdString();
        EXPECT_TRUE(window->logo().isNull());
        EXPECT_TRUE(programState().gNacinObracuna2);
        EXPECT_EQ(programState().gAdresaFirme, kAdresa);
        EXPECT_GT(opstineCount(), 0);
        stop();
    }
}

TEST_F(MainWindowTest, MissingPayrollDatabaseEndsTheRun)
{
    ASSERT_TRUE(QFile::remove(firm + "plate.mdb"));
    // The one failure here that makes load() return false: without the payroll database there is
    // nothing to go on with. The text below is compared in the stored spelling, where { stands for
    // š.
    EXPECT_FALSE(start());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::ShowMessage);
    EXPECT_FALSE(ui.shown()[0].daNe);
    EXPECT_EQ(ui.shown()[0].text, "Gre{ka kod povezivanja na bazu u godini 2015");
    // Nothing was created in its place.
    EXPECT_FALSE(QFile::exists(firm + "plate.mdb"));
    EXPECT_FALSE(programState().gBazaPlate);
}

TEST_F(MainWindowTest, FailedStepIsReportedByNumberAndTheRestSkipped)
{
    // breakIt damages a freshly made firm just before the start, and step is the number the error
    // message must carry.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        int step;
    };
    // Step 2 covers opening the company database; step 3 covers reading both the settings and the
    // company data, so three different faults give the same number. The last case stores an amount
    // of 1e30, which is too large for the settings value it is read into.
    const Case cases[] = {
        {"no company database", [this] { QFile::remove(firm + "tardralen.mdb"); }, 2},
        {"no postavke", [this] { plate()->execute("DROP TABLE postavke"); }, 3},
        {"no podaci", [this] { company()->execute("DROP TABLE podaci"); }, 3},
        {"settings out of range",
         [this] { plate()->execute("UPDATE postavke SET stimulacije_uredba = 1e30"); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds root, databases and program state, so a table dropped in one case is back for
        // the next.
        makeFirm();
        c.breakIt();
        EXPECT_TRUE(start()) << "the main window stays open";
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Gre{ka broj: %1").arg(c.step)});
        EXPECT_EQ(ui.shown().back().kind, ScriptedMessageService::Shown::ShowMessage);
        EXPECT_TRUE(programState().gBazaPlate);
        // The address is empty in every case, also when only the settings fail, because the
        // company data are read after them. The municipality copy comes later still, so its table
        // stays empty too.
        EXPECT_TRUE(programState().gAdresaFirme.isEmpty());
        EXPECT_EQ(opstineCount(), 0);
    }
}

TEST_F(MainWindowTest, MunicipalityCopyIsAllOrNothing)
{
    {
        // Two rows of one code: the firm's key refuses the second.
        auto templ = Database::open(Schema::templatePath(root));
        // The new table has no key, so the template itself accepts the same code twice and the
        // fault appears only when the rows reach the firm's table.
        templ->execute("DROP TABLE opstine");
        templ->executeScript("CREATE TABLE opstine (SIFRA LONG_INT, Naziv TEXT(50) COLLATE NOCASE);"
                             "INSERT INTO opstine VALUES (1, 'Prva');"
                             "INSERT INTO opstine VALUES (1, 'Druga');");
    }
    ASSERT_TRUE(start());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Greska kod ucitavanja opstina!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    // The first row alone could have been stored. If it had stayed, the count would be 1, the
    // table would no longer be empty, and later starts would never copy the list.
    EXPECT_EQ(opstineCount(), 0) << "so the next start copies the whole list";
    EXPECT_EQ(programState().gAdresaFirme, kAdresa);

    // Without a template the list cannot be loaded either.
    stop();
    ASSERT_TRUE(QFile::remove(Schema::templatePath(root)));
    ui.clear();
    newRun();
    ASSERT_TRUE(start());
    EXPECT_EQ(ui.texts(), QStringList{"Greska kod ucitavanja opstina!"});
    // Looking for the template must not leave a new, empty file in its place.
    EXPECT_FALSE(QFile::exists(Schema::templatePath(root)));
}

TEST_F(MainWindowTest, TitleLineEndsLeftOfTheRightEdgeAndKeepsTheStoredText)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(window->lblNATPIS->text(), "Naziv firme");
    window->showNormal();
    window->resize(1200, 700);
    // The title line is placed again when the window is activated. Sending the event directly
    // makes that happen now, whether or not the desktop really gives this window the focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    const int margin = WindowRegistry::twipsToPixels(500, window.get());
    // QRect::right() is the last pixel inside, one less than x plus width, hence the added 1.
    EXPECT_EQ(window->lblNATPIS->geometry().right() + 1, window->width() - margin);
    EXPECT_EQ(window->lblNATPIS->width(), WindowRegistry::twipsToPixels(6255, window.get()));

    // Text goes in with the stored spelling, is shown with accented letters and is read back as
    // stored: ^ is shown as Č, ~ as č and { as š.
    window->setNatpis("^a~ak - Ni{");
    EXPECT_EQ(window->lblNATPIS->text(), QString::fromUtf8("Čačak - Niš"));
    EXPECT_EQ(window->natpis(), "^a~ak - Ni{");
    // Written straight into the label, as shown text.
    window->lblNATPIS->setText(QString::fromUtf8("Šabac - Užice"));
    // natpis() follows what the label shows now, not what setNatpis() last received, so directly
    // written text is turned back into the stored spelling.
    EXPECT_EQ(window->natpis(), "[abac - U`ice");
}

// The line naming the PDF document takes no room from the child windows: a
// window that fits before the first printout fits after it.
TEST_F(MainWindowTest, APdfDocumentIsNamedAboveTheChildWindowsWithoutTakingTheirRoom)
{
    ASSERT_TRUE(start());
    window->showNormal();
    window->resize(1280, 760);
    window->show();
    QApplication::processEvents();
    // Measured only after the pending events have run, so that the layout is settled before it is
    // compared.
    const QSize room = window->mdiArea()->viewport()->size();
    // The chosen printer is global to the program, so its name is kept and put back at the end of
    // the test.
    const QString saved = currentPrinterName();
    currentPrinter().reset();
    setCurrentPrinterName(kPdfPrinterName);
    // Asks for the current printer at each call, so the same function serves before and after the
    // main window is closed. endDoc() completes the document, and the file is looked for only
    // after it.
    auto print = [] {
        Printer& printer = currentPrinter();
        printer.setDocumentTitle("Spisak");
        printer.print("Tekst");
        printer.endDoc();
    };
    print();
    QApplication::processEvents();
    const QStringList files = QDir(path("pdf")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString named = window->lblPDF->toolTip();
    // The two paths may be written differently, so both are resolved to the real file before they
    // are compared.
    EXPECT_EQ(QFileInfo(named).canonicalFilePath(), QFileInfo(path("pdf/" + files[0])).canonicalFilePath());
    const QString shown = window->lblPDF->text();
    EXPECT_TRUE(shown.startsWith("PDF: ")) << shown.toStdString();
    EXPECT_EQ(window->mdiArea()->viewport()->size(), room);
    // A path longer than the room left of the title line loses its middle,
    // never the title line.
    window->showPdfWritten(path("pdf/") + QString(300, QLatin1Char('x')) + ".pdf");
    QApplication::processEvents();
    EXPECT_LE(window->lblPDF->geometry().right(), window->lblNATPIS->geometry().left());
    EXPECT_LE(window->lblPDF->fontMetrics().horizontalAdvance(window->lblPDF->text()), window->lblPDF->width());
    EXPECT_TRUE(window->lblPDF->text().endsWith(".pdf"));
    EXPECT_EQ(window->mdiArea()->viewport()->size(), room);

    // With the main window gone a document is still written.
    stop();
    print();
    // Both documents have the same title, so a count of 2 also shows that the second did not
    // overwrite the first.
    EXPECT_EQ(QDir(path("pdf")).entryList(QDir::Files).size(), 2);
    currentPrinter().reset();
    setCurrentPrinterName(saved);
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheChildWindows)
{
    ASSERT_TRUE(start());
    window->show();
    // A QPointer turns null when its widget is destroyed, which is how the test learns of the
    // deletion without touching a dead object.
    QPointer<QWidget> child = WindowRegistry::openChild("frmStampaci");
    ASSERT_TRUE(child);
    stop();
    // No event loop runs here, so deletions put off with deleteLater() would still be waiting;
    // they are carried out by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(child);
    EXPECT_FALSE(programState().gBazaPlate);
}

}  // namespace
