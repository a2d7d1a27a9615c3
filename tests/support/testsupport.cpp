/*
 * Gives the tests their surroundings: fixtures that build on one another, from a temporary base
 * folder through a payroll database to a main window. They share the global program state, the
 * message service and the fixed clock, so a derived SetUp calls its base first and a derived
 * TearDown calls its base last. The helpers read results without the program's own classes, leave
 * files half written or short of room, and run writers in forked processes steered by single bytes
 * over pipes. Modal dialogs are answered from timers set before the dialog opens, since its event
 * loop holds the calling test.
 */
#include "testsupport.h"
#include "netmonth.h"
#include "app/frmMesecIGod.h"
#include "calc/frmObracunNeto.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <csignal>
#include <sqlite3.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void BaseFolderTest::SetUp()
{
    ASSERT_TRUE(base.isValid());
    // Each test is an action of its own: one before it that met a held
    // database does not keep this one from waiting for a lock.
    if (lockWaitsStopped())
        QCoreApplication::processEvents();
    qputenv("DRALEN_HOME", base.path().toUtf8());
    setMessageService(&ui);
    programState().reset();
    Clock::setFixed(QDateTime(QDate(2015, 3, 14), QTime(9, 26, 53)));
}

// The state is reset while the message service, clock and folder of the test still stand, so
// whatever the reset sets off still meets them. The service must be withdrawn because it points to
// `ui`, a member that dies with the fixture.
void BaseFolderTest::TearDown()
{
    programState().reset();
    setMessageService(nullptr);
    Clock::reset();
    qunsetenv("DRALEN_HOME");
}

QString BaseFolderTest::path(const QString& relative) const
{
    return base.filePath(relative);
}

void PdfPrinterTest::SetUp()
{
    BaseFolderTest::SetUp();
    // Saved before it is replaced, since the printer's name is global and outlives the test;
    // TearDown puts it back.
    savedPrinter = currentPrinterName();
    currentPrinter().reset();
    setCurrentPrinterName(kPdfPrinterName);
}

void PdfPrinterTest::TearDown()
{
    currentPrinter().reset();
    setCurrentPrinterName(savedPrinter);
    BaseFolderTest::TearDown();
}

// Hidden files count too, so a leftover whose name begins with a dot is seen. A folder that does
// not exist gives an empty list.
QStringList PdfPrinterTest::pdfFiles() const
{
    return QDir(path("pdf")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Leaves `file` as a process killed in mid-transaction would: changed pages in the database and
// the rollback journal beside it. Both are copied while the transaction is open, and the copies
// then take the original's place. `update` must change more pages than the cache of 10 holds, or
// the copy may contain none of its changes.
void leaveHalfTransaction(const QString& file, const QString& update)
{
    const QString parked = file + QStringLiteral(".half");
    {
        auto writer = Database::open(file);
        // A small cache sends the changes into the file before the commit.
        writer->execute(QStringLiteral("PRAGMA cache_size = 10"));
        writer->beginTransaction();
        writer->execute(update);
        ASSERT_TRUE(QFile::copy(file, parked));
        ASSERT_TRUE(QFile::copy(file + QStringLiteral("-journal"), parked + QStringLiteral("-journal")));
        // The copies are already taken, so this only lets the writer finish in order.
        writer->rollback();
    }
    // QFile::rename does not overwrite, so the original must go first. The journal must end up as
    // `file` plus "-journal", the name under which SQLite looks for it when it next opens the
    // database.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(parked, file));
    ASSERT_TRUE(QFile::rename(parked + QStringLiteral("-journal"), file + QStringLiteral("-journal")));
}

// Reads through SQLite's C interface, read-only. A row of 1, null and "a" gives "1|NULL|a", so a
// stored text "NULL" looks the same as a null. An error gives a single "error: ..." line in place
// of the rows read so far.
QStringList plainSqliteRows(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    QStringList rows;
    // Must be called before sqlite3_close, as the message belongs to the handle. A failed open
    // still leaves a handle, except when memory for it is lacking.
    auto failed = [&] {
        return QStringList{QStringLiteral("error: ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "no memory")};
    };
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        rows = failed();
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        rows = failed();
    } else {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << (sqlite3_column_type(st, i) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            rows << cells.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE)
            rows = failed();
    }
    // Comes before the close, which refuses while a statement is open. After a failed prepare `st`
    // is null, and finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void PayrollDatabaseTest::SetUp()
{
    BaseFolderTest::SetUp();
    Schema::createTemplateDatabase(path("plate.mdb"));
    programState().gBazaPlate = Database::open(path("plate.mdb"));
}

// The reference holds only as long as gBazaPlate keeps this database; a test that replaces or
// resets it must ask again.
Database& PayrollDatabaseTest::db()
{
    return *programState().gBazaPlate;
}

// Defined here, where the window classes are complete types, as the owning pointers need to delete
// them.
ChildWindowTest::ChildWindowTest() = default;
ChildWindowTest::~ChildWindowTest() = default;

void ChildWindowTest::SetUp()
{
    PayrollDatabaseTest::SetUp();
    WindowRegistry::clear();
    mainWindow = std::make_unique<QMainWindow>();
    // The main window takes ownership through setCentralWidget; `area` only points to it and must
    // not be deleted.
    area = new QMdiArea;
    mainWindow->setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
}

// The registry lets go of the windows and the area before the main window deletes that area. The
// database goes last, so that closing windows can still reach it.
void ChildWindowTest::TearDown()
{
    programWindow.reset();
    WindowRegistry::clear();
    WindowRegistry::setMdiArea(nullptr);
    mainWindow.reset();
    area = nullptr;
    PayrollDatabaseTest::TearDown();
}

void ChildWindowTest::openOnSmallScreen()
{
    programWindow = std::make_unique<frmGlavni>();
    // What a maximised main window keeps on a screen of 1280 x 800 once the
    // window manager's title bar has its part.
    programWindow->setWindowState(Qt::WindowNoState);
    programWindow->resize(1280, 760);
    programWindow->show();
    QApplication::processEvents();
    // From here on `area` is the one of the program window; the plain main window of SetUp stays
    // alive but is no longer the one tests look at.
    area = programWindow->mdiArea();
}

// Carries the control's rectangle up from parent to parent as far as the area's viewport, and it
// must fit inside each one. A control 100 wide at x = 250 in a frame 300 wide reaches to 350 and
// fails, however wide the window is. Siblings lying on top of it are not noticed.
bool shownWhole(const QWidget* control, const QMdiArea* area)
{
    const QWidget* view = area->viewport();
    if (!control->isVisible())
        return false;
    QRect r = control->rect();
    for (const QWidget* w = control; w != view; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        // The top was reached without meeting the viewport, so the control does not lie in this
        // area.
        if (!parent || w->isWindow())
            return false;
        r.translate(w->pos());
        if (!parent->rect().contains(r))
            return false;
    }
    return true;
}

namespace {
// Gives empty bytes when unzip cannot run, does not finish in time or reports an error, which
// includes an entry the archive does not have.
QByteArray zipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}
}  // namespace

// Maps cell references of the first sheet to their texts. A cell holds only an index into the
// shared strings: B2 with type "s" and value 3 gives cells["B2"] = shared[3]. The index counts `t`
// elements, so each shared string must consist of just one.
QMap<QString, QString> spreadsheetCells(const QString& xlsx)
{
    QStringList shared;
    const QByteArray sharedXml = zipEntry(xlsx, "xl/sharedStrings.xml");
    QXmlStreamReader strings(sharedXml);
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    }
    // The reader reports an error on empty input, so an entry that is absent is let through here
    // and simply gives no texts.
    EXPECT_FALSE(!sharedXml.isEmpty() && strings.hasError()) << "shared strings: " << qPrintable(strings.errorString());
    QMap<QString, QString> cells;
    const QByteArray sheetXml = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    QXmlStreamReader sheet(sheetXml);
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            EXPECT_EQ(sheet.attributes().value("t"), u"s") << qPrintable(ref) << " is not text";
        } else if (sheet.name() == u"v") {
            // `ref` is still that of the enclosing `c` element. An index beyond the list gives an
            // empty text; a cell without a value gets no entry at all.
            cells[ref] = shared.value(sheet.readElementText().toInt());
        }
    }
    EXPECT_FALSE(!sheetXml.isEmpty() && sheet.hasError()) << "sheet: " << qPrintable(sheet.errorString());
    return cells;
}

// Makes writes past `bytes` fail in the whole process until the object is destroyed. SIGXFSZ is
// ignored first, as its default action would end the process instead of letting the write return
// an error. Only the soft limit is lowered, because an ordinary process could not raise the hard
// one again.
FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    oldLimit_ = old.rlim_cur;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldLimit_;
    // The limit is lifted before the handler returns, so no write can meet the low limit with the
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

// Measures on a printer of its own, so the font of the printer under test stays as it was.
double printedWidth(const RecordingPrinterBackend::Item& item)
{
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFont(item.font);
    return measure.textWidth(item.text);
}

void setUpNetFirmInTwoParts()
{
    ProgramState& state = programState();
    Database& db = *state.gBazaPlate;
    // The open recordset is dropped before its row is replaced and opened again afterwards, so the
    // state holds the new row.
    state.gPostavke.reset();
    db.execute(QStringLiteral("DELETE FROM postavke"));
    db.execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, 1, 176)"));
    state.gPostavke = std::make_unique<Recordset>(db.openRecordset(QStringLiteral("postavke")));
    db.execute(QStringLiteral(
        "INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
        "porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
        "Doprinosi_zo_F, cena_rada_pre_umanjenja) "
        "VALUES (3, 2024, 25000, 80000, 10, 14, 5.15, 0.75, 10, 5.15, 80000)"));
}

// The timer must be set before the action runs: the action's modal dialog keeps it from returning,
// and the timer fires inside the dialog's event loop to fill it in. Needs the month's parameters,
// as setUpNetFirmInTwoParts() stores them for 3/2024.
void postNetMarch2024(ScriptedMessageService& ui, bool konacni)
{
    QTimer::singleShot(0, [konacni] {
        auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->cmbMEsec->setEditText(QStringLiteral("3"));
        d->cmbGod->setEditText(QStringLiteral("2024"));
        (konacni ? d->optKOnacni : d->optAkontacija)->setChecked(true);
        d->cmdObracun->click();
    });
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPojOLD")));
    auto* w = qobject_cast<frmObracunNeto*>(WindowRegistry::find(QStringLiteral("frmObracunNeto")));
    ASSERT_TRUE(w);
    // Drops earlier messages, so the closing message looked for below can only come from this run.
    ui.clear();
    w->cmdAUTO->click();
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("Obracun je zavrsen za sve radnike!")));
    WindowRegistry::closeChild(w);
    QApplication::processEvents();
}

// Names paired with the bytes expected in code page 1250. A character it lacks becomes one "?", a
// surrogate pair included; line ends and tabs become blanks. The combining acute gives a "?" of
// its own and is not merged with its "e".
const std::vector<HostileName>& hostileNames()
{
    static const std::vector<HostileName> names = [] {
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
        QString long300;
        QByteArray long300Spelled;
        // 100 rounds of 3 characters make 300 characters and 300 expected bytes, but 400 QChars,
        // since the emoji takes two. Cutting or counting by QChar therefore shows.
        for (int i = 0; i < 100; ++i) {
            long300 += QChar(0x017E) + grin + QLatin1Char('a');  // 3 characters
            long300Spelled += "\x9E?a";
        }
        return std::vector<HostileName>{
            {grin + " emoji " + grin, "? emoji ?"},
            {QString::fromUtf8("\xC4\x90or\xC4\x91" "evi\xC4\x87-\xC5\xA0\xC4\x87" "eki\xC4\x87"),  // Đorđević-Šćekić
             "\xD0or\xF0" "evi\xE6-\x8A\xE6" "eki\xE6"},
            {QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D e\xCC\x81"), "???? e?"},  // Hebrew, e and a combining acute
            {QString("A;B\r\nC\tD") + QChar(0xFFFE) + "E", "A;B  C D?E"},
            {long300, long300Spelled},
        };
    }();
    return names;
}

// Expects `header` lines and then one record for each hostile name, in their order, each ended by
// CR LF. A line break let through from a name would raise the count of records and fail.
void expectHostileNameRecords(const QByteArray& file, int header, int fields, int nameField)
{
    QList<QByteArray> records = file.split('\n');
    ASSERT_TRUE(records.takeLast().isEmpty()) << "the last record has no line end";
    ASSERT_EQ(records.size(), header + int(hostileNames().size()));
    for (std::size_t i = 0; i < hostileNames().size(); ++i) {
        const QByteArray& record = records[header + int(i)];
        ASSERT_TRUE(record.endsWith('\r'));
        const QList<QByteArray> cells = record.chopped(1).split(';');
        ASSERT_EQ(cells.size(), fields) << record.toStdString();
        // The semicolon separates the fields, so one inside a name must have been written as a
        // blank: "A;B  C D?E" is expected as "A B  C D?E".
        EXPECT_EQ(cells[nameField], QByteArray(hostileNames()[i].spelled).replace(';', ' '));
    }
}

namespace {
// Waits at most 60 seconds. A closed pipe also wakes the poll, but then read gives 0 bytes, so a
// dead writer counts as a failure at once.
bool readByte(int fd, char* byte)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 60000) == 1 && ::read(fd, byte, 1) == 1;
}
}  // namespace

// Forks writers A and B and lets both write in the same round, each in its own process. `check`
// runs in the parent once both have answered, so neither is writing then. Outcomes travel as one
// byte, and what `write` changes in memory stays in the child.
void runTwoWriters(int rounds, const std::function<WriteOutcome(char who, int round)>& write,
                   const std::function<void(int round, WriteOutcome a, WriteOutcome b)>& check)
{
    struct Writer {
        char who;
        int go = -1;    // the parent's end: a byte starts a round, its close ends the writer
        int done = -1;  // the parent's end: the outcome of each round
        pid_t pid = -1;
    } writers[] = {{'A'}, {'B'}};
    bool started = true;
    for (Writer& w : writers) {
        int go[2];
        int done[2];
        if (::pipe(go) != 0 || ::pipe(done) != 0 || (w.pid = ::fork()) < 0) {
            started = false;
            break;
        }
        // The child never leaves this block: it ends by _exit, which skips the parent's exit
        // handlers and keeps it from running the rest of the tests. Its round number keeps step
        // with the parent's because each byte starts exactly one round.
        if (w.pid == 0) {
            // The parent's ends, its own and the other writer's, would keep
            // it from ever seeing the end of `go`.
            ::close(go[1]);
            ::close(done[0]);
            for (const Writer& other : writers)
                if (&other != &w && other.go >= 0) {
                    ::close(other.go);
                    ::close(other.done);
                }
            char byte = 0;
            for (int round = 0; ::read(go[0], &byte, 1) == 1; ++round) {
                const char outcome = char(write(w.who, round));
                if (::write(done[1], &outcome, 1) != 1)
                    break;
            }
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(done[1]);
        w.go = go[1];
        w.done = done[0];
    }
    // Does not return on failure, so a writer already started is still ended and reaped below.
    EXPECT_TRUE(started) << "the writers could not be started";
    // A writer that died shows as a failed round, not as the end of this process.
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    for (int round = 0; started && round < rounds; ++round) {
        char outcome[2] = {0, 0};
        bool answered = true;
        // Both are started before either answer is awaited; otherwise the writes would run one
        // after the other.
        for (const Writer& w : writers)
            answered = answered && ::write(w.go, "g", 1) == 1;
        for (int i = 0; i < 2; ++i)
            answered = answered && readByte(writers[i].done, &outcome[i]);
        if (!answered) {
            ADD_FAILURE() << "a writer stopped in round " << round;
            break;
        }
        check(round, WriteOutcome(outcome[0]), WriteOutcome(outcome[1]));
        if (::testing::Test::HasFailure())
            break;
    }
    for (const Writer& w : writers) {
        // A failed fork leaves -1, which must not reach kill: there it means every process this
        // one may signal.
        if (w.pid <= 0)
            continue;
        ::close(w.go);
        ::close(w.done);
        // After a failure a writer may be stuck in its write and never see the closed pipe, so
        // waiting for it could hang.
        if (::testing::Test::HasFailure())
            ::kill(w.pid, SIGKILL);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
    }
    std::signal(SIGPIPE, oldPipeHandler);
}

// Runs `write` in a child that halts in the placing hook at index 0, reports with a byte and
// blocks until letGo() or kill(). If the child ends without reaching the hook, its end of the pipe
// closes and stopped_ becomes false.
StoppedWriter::StoppedWriter(const std::function<bool()>& write)
{
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(go) != 0 || (pid_ = ::fork()) < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    if (pid_ == 0) {
        // Set after the fork, so the hook exists only in the child and the parent's own writes are
        // not held up. Later indexes pass straight through.
        FileSet::setPlacingHook([&](std::size_t index) {
            char byte = 'r';
            return index != 0 || (::write(ready[1], &byte, 1) == 1 && ::read(go[0], &byte, 1) == 1);
        });
        ::_exit(write() ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char byte = 0;
    stopped_ = readByte(ready[0], &byte);
    ::close(ready[0]);
}

StoppedWriter::~StoppedWriter()
{
    if (pid_ > 0)
        kill();
}

// True only if the child was released and `write` then returned true, which it reports as exit
// code 0. pid_ becomes -1, so a second call gives false and the destructor does nothing.
bool StoppedWriter::letGo()
{
    if (pid_ <= 0)
        return false;
    const bool sent = ::write(go_, "g", 1) == 1;
    ::close(std::exchange(go_, -1));
    int status = 0;
    const bool ended = ::waitpid(std::exchange(pid_, -1), &status, 0) > 0;
    return sent && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// SIGKILL gives the child no chance to clean up, so the files stay as they were at the halt.
// Waiting for its end ensures that it is gone, with its locks, when this returns.
void StoppedWriter::kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::close(std::exchange(go_, -1));
    ::waitpid(std::exchange(pid_, -1), nullptr, 0);
}

// Call this before the code that opens the dialog: it returns at once, and the timer looks every
// 10 ms from whatever event loop runs. With no visible modal dialog after 5 seconds the test
// fails.
void onModal(std::function<void(QDialog*)> action)
{
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (deadline.hasExpired()) {
                poll->deleteLater();
                ADD_FAILURE() << "no modal dialog was shown";
            }
            return;
        }
        // Stopped before the action, which may run an event loop of its own in which the timer
        // would fire again. Deletion is deferred because this code runs inside the timer's own
        // signal.
        poll->stop();
        poll->deleteLater();
        action(dialog);
        // A dialog still there after 5 seconds is closed by force, so its event loop cannot hang
        // the test run. The timer is bound to the dialog and lapses when that is destroyed.
        QTimer::singleShot(5000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog did not close";
            dialog->done(QDialog::Rejected);
        });
    });
    poll->start(10);
}
