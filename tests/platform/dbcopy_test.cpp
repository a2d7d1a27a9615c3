/*
 * Exercises copying a SQLite database while other connections use it, and the naming and sweeping
 * of temporary files. The fixture builds a table in which one UPDATE raises every row, so unequal
 * minimum and maximum in a copy reveal a torn transaction. Tests change the source through a
 * writer that spills to disk early, copy it through `copyTo` or `copyDatabase`, then reopen the
 * result and check its row count, its values or its integrity. Folder listings afterwards show
 * whether a refused or failed copy left anything behind. The last test needs no database and works
 * on plain files in its own folder.
 */
#include "platform/database.h"
#include "platform/files.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The pads alone take 20000 * 80 = 1,600,000 bytes, far more than a ten-page cache or the 64 KiB
// file limit used below. A much smaller table could fit in either, and the spill and full-disk
// tests would no longer reach their cases.
constexpr int kRows = 20000;

// A table of kRows rows whose `v` a transaction raises all at once, so a
// state between transactions has every row at one value.
class DatabaseCopy : public BaseFolderTest {
protected:
    void SetUp() override
    {
        BaseFolderTest::SetUp();
        file = path("plate.mdb");
        auto db = Database::create(file);
        db->executeScript(QStringLiteral(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, v LONG_INT, pad TEXT(80));"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO t SELECT i, 0, printf('%080d', i) FROM n;")
                              .arg(kRows));
    }

    struct State {
        qint64 rows = 0, low = -1, high = -1;
        QString check;
    };
    // Reads through a connection of its own, so it sees only what is committed in the file. Equal
    // `low` and `high` mean whole transactions; `check` is "ok" when SQLite finds the file
    // structure intact.
    static State stateOf(const QString& file)
    {
        auto db = Database::open(file, true);
        Recordset rs = db->openRecordset(QStringLiteral("SELECT COUNT(*), MIN(v), MAX(v) FROM t"));
        return {rs.field(0).integer(), rs.field(1).integer(), rs.field(2).integer(),
                db->queryValue(QStringLiteral("PRAGMA quick_check")).toString()};
    }

    // A writer that raises every row in one transaction, with a cache so small
    // that the changes reach the file before the commit.
    static std::unique_ptr<Database> spillingWriter(const QString& file)
    {
        auto w = Database::open(file);
        // A positive cache_size counts pages and holds for this connection only, so it is set
        // again each time a writer is opened.
        w->execute(QStringLiteral("PRAGMA cache_size = 10"));
        return w;
    }

    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString file;
};

}  // namespace

TEST_F(DatabaseCopy, CopiesTakenWhileAnotherConnectionWritesHoldWholeTransactions)
{
    std::atomic<bool> stop{false};
    std::atomic<int> commits{0};
    std::thread writer([&] {
        auto w = spillingWriter(file);
        while (!stop) {
            w->beginTransaction();
            w->execute(QStringLiteral("UPDATE t SET v = v + 1"));
            w->commit();
            ++commits;
            // A workstation between two postings: the others get their turn.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // A failed ASSERT returns from the test early, and destroying a thread that is still joinable
    // ends the program. This guard is declared after the thread and so destroyed before it. It
    // must set `stop` before joining, or the writer would loop forever.
    struct Join {
        std::atomic<bool>& stop;
        std::thread& t;
        ~Join() { stop = true; t.join(); }
    } join{stop, writer};
    QList<qint64> seen;
    const auto db = Database::open(file);
    db->setBusyTimeout(60000);  // a loaded machine may keep the writer long at its work
    // Takes at least 12 copies, then goes on until the writer has committed 3 times, giving up at
    // 200. With 1 commit after 12 copies the loop continues; a writer that never gets its turn
    // fails the check on `commits` below.
    for (int i = 0; i < 12 || (commits < 3 && i < 200); ++i) {
        const QString copy = path(QStringLiteral("copy%1.mdb").arg(i));
        ASSERT_EQ(db->copyTo(copy, ExistingFile::Refuse), copy);
        const State s = stateOf(copy);
        ASSERT_EQ(s.rows, kRows);
        ASSERT_EQ(s.low, s.high) << "copy " << i << " holds half a transaction";
        ASSERT_EQ(s.check, "ok");
        seen << s.low;
        QFile::remove(copy);
    }
    EXPECT_GE(commits.load(), 3);
    // Equal neighbours are fine, since two copies may fall between the same commits: 0, 0, 1, 3
    // passes, while 1, 0 would mean a copy went back in time.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(DatabaseCopy, CopyIsTheStateBeforeAnUncommittedTransactionOrRefusedWhileItsChangesAreInTheFile)
{
    auto w = spillingWriter(file);
    auto reader = Database::open(file);
    // The lock is held by this same thread, so waiting cannot help; a short timeout brings the
    // expected error quickly.
    reader->setBusyTimeout(50);

    // Changes still in the writer's memory: the copy is the state before them.
    w->beginTransaction();
    // One row touches few enough pages to stay in the small cache, so the file is still unchanged
    // and readable.
    w->execute(QStringLiteral("UPDATE t SET v = 7 WHERE id = 1"));
    reader->copyTo(path("before.mdb"), ExistingFile::Refuse);
    EXPECT_EQ(stateOf(path("before.mdb")).high, 0);

    // Changes written into the file: no copy, and nothing under its name.
    w->execute(QStringLiteral("UPDATE t SET v = 1"));
    try {
        reader->copyTo(path("during.mdb"), ExistingFile::Refuse);
        ADD_FAILURE() << "copied while the writer held the file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), DbError::Locked);
    }
    w->commit();
    EXPECT_FALSE(QFile::exists(path("during.mdb")));

    reader->copyTo(path("after.mdb"), ExistingFile::Refuse);
    const State after = stateOf(path("after.mdb"));
    // The second UPDATE also overwrote the 7 in row 1, so every row must now be 1.
    EXPECT_EQ(after.low, 1);
    EXPECT_EQ(after.high, 1);
    // Hidden files are listed too, so a leftover temporary file or journal would show up here.
    EXPECT_EQ(filesIn(base.path()), (QStringList{"after.mdb", "before.mdb", "plate.mdb"}));
}

TEST_F(DatabaseCopy, HotJournalOfAKilledWriterIsRolledBackBeforeTheCopy)
{
    // The files as a writer killed mid-commit leaves them: half its changes in
    // the database, the old pages in the journal.
    const QString hot = path("hot/plate.mdb");
    ASSERT_TRUE(QDir().mkpath(path("hot")));
    {
        auto w = spillingWriter(file);
        w->beginTransaction();
        w->execute(QStringLiteral("UPDATE t SET v = 1"));
        // Both files are copied while the transaction is open, because the rollback below restores
        // the database and ends the journal. The journal must keep the database's name plus
        // "-journal", or SQLite would not find it.
        ASSERT_TRUE(QFile::copy(file, hot));
        ASSERT_TRUE(QFile::copy(file + "-journal", hot + "-journal"));
        ASSERT_TRUE(QFile::copy(file, path("plain.mdb")));  // what a plain file copy gets
        w->rollback();
    }
    const State plain = stateOf(path("plain.mdb"));
    // Without a spill every row would read 0 here, and the checks below would pass without any
    // rollback having been needed.
    ASSERT_NE(plain.low, plain.high) << "the fixture must leave half a transaction in the file";

    EXPECT_EQ(copyDatabase(hot, path("copy.mdb"), ExistingFile::Refuse), path("copy.mdb"));
    const State copy = stateOf(path("copy.mdb"));
    EXPECT_EQ(copy.rows, kRows);
    EXPECT_EQ(copy.low, 0);
    EXPECT_EQ(copy.high, 0);
    EXPECT_EQ(copy.check, "ok");
    // Opening the source played the journal back into it, so the source itself is repaired and not
    // just the copy.
    EXPECT_FALSE(QFile::exists(hot + "-journal"));
    EXPECT_EQ(stateOf(hot).high, 0);
}

TEST_F(DatabaseCopy, ExistingFileDecidesWhatHappensToAFileOfTheSameName)
{
    const QString folder = path("ARHIVA");
    const QString target = folder + "/bpl1.mdb";
    struct Case {
        ExistingFile existing;
        QString written;      // empty: refused
        QStringList files;    // the folder afterwards
    };
    const Case cases[] = {
        {ExistingFile::Replace, target, {"bpl1.mdb"}},
        {ExistingFile::Refuse, {}, {"bpl1.mdb"}},
        {ExistingFile::NewName, folder + "/bpl1-2.mdb", {"bpl1-2.mdb", "bpl1.mdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.existing));
        // Each case starts from a folder holding only the old file; a bpl1-2.mdb left from another
        // run would change the name that NewName picks.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        QString written;
        int code = 0;
        try {
            written = copyDatabase(file, target, c.existing);
        } catch (const DbError& e) {
            code = e.code();
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(code, c.written.isEmpty() ? int(DbError::DatabaseExists) : 0);
        EXPECT_EQ(filesIn(folder), c.files);
        if (!written.isEmpty())
            EXPECT_EQ(stateOf(written).rows, kRows);
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Only Replace may change the old file; after Refuse and NewName it must still read "old".
        EXPECT_EQ(kept.readAll() == "old", c.existing != ExistingFile::Replace);
    }

    // Three backups within one second keep three files.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 3; ++i)
        copyDatabase(file, target, ExistingFile::NewName);
    // The first copy finds the name free and takes bpl1.mdb, the next two get -2 and -3. The list
    // is sorted by name, and '-' comes before '.'.
    EXPECT_EQ(filesIn(folder), (QStringList{"bpl1-2.mdb", "bpl1-3.mdb", "bpl1.mdb"}));
}

TEST_F(DatabaseCopy, CopyThatCannotBeWrittenLeavesNothingAndTheSourceAsItWas)
{
    // A regular file standing where the path needs a folder, so nothing can be created beneath it.
    QFile blocker(path("notafolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(copyDatabase(file, path("notafolder/plate.mdb"), ExistingFile::Replace), DbError);
    EXPECT_THROW(copyDatabase(file, path("missing/plate.mdb"), ExistingFile::Replace), DbError);
    EXPECT_THROW(copyDatabase(path("nothing.mdb"), path("copy.mdb"), ExistingFile::Replace), DbError);
    // Also shows that the missing source was not created as an empty database by the attempt to
    // open it.
    EXPECT_EQ(filesIn(base.path()), (QStringList{"notafolder", "plate.mdb"}));
    EXPECT_EQ(stateOf(file).rows, kRows);
    // The source connection is usable again: its read transaction has ended.
    auto db = Database::open(file);
    EXPECT_THROW(db->copyTo(path("missing/plate.mdb"), ExistingFile::Replace), DbError);
    db->execute(QStringLiteral("UPDATE t SET v = 2"));
    EXPECT_EQ(stateOf(file).low, 2);
}

TEST_F(DatabaseCopy, FullDiskDuringTheCopyLeavesNothingUnderAnyName)
{
    ASSERT_TRUE(QDir().mkpath(path("ARHIVA")));
    // The file size limit applies to a whole process, so the copy runs in a child and the parent
    // can still write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A disk with room for a small part of the copy.
        signal(SIGXFSZ, SIG_IGN);
        // 64 * 1024 = 65536 bytes per file. With SIGXFSZ ignored, a write past that returns an
        // error instead of killing the process, much as a full disk would.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            copyDatabase(file, path("ARHIVA/bpl1.mdb"), ExistingFile::NewName);
        } catch (const DbError&) {
            // `_exit` skips destructors and exit handlers, so the child cannot clean up the test
            // folder that the parent goes on to inspect. Status 0 means the copy failed as
            // expected.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy did not fail";
    EXPECT_EQ(filesIn(path("ARHIVA")), QStringList());
    const State source = stateOf(file);
    EXPECT_EQ(source.rows, kRows);
    EXPECT_EQ(source.check, "ok");
}

TEST(TemporaryFiles, NamesAreUniqueAndOnlyStaleOnesAreRemoved)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("plate.mdb");
    const QString first = temporaryFileName(target);
    EXPECT_NE(temporaryFileName(target), first);
    EXPECT_TRUE(first.startsWith(target + "."));
    // "<target>.<host>-<pid>-<n>.tmp"
    const QString host = first.mid(target.size() + 1).section('-', 0, 0);
    const QString self = QString::number(qint64(getpid()));
    // Counted from the end, so dashes in the folder path do no harm: "plate.mdb.pc-4711-1.tmp"
    // gives 4711.
    EXPECT_EQ(first.section('-', -2, -2), self);

    // `old` sets the modification time back two hours, past the one-hour limit; `kept` is the
    // expected result. This computer's files are judged by whether their process still runs, even
    // when fresh, another computer's by age. The last two rows show that age alone does not
    // condemn a file whose name lacks the pattern.
    const struct {
        QString name;
        bool old;
        bool kept;
    } files[] = {
        {"plate.mdb." + host + "-2147483600-1.tmp", false, false},       // ours, process gone
        {"plate.mdb." + host + "-2147483600-2.tmp-journal", false, false},
        {"plate.mdb." + host + "-" + self + "-1.tmp", false, true},     // ours, still running
        {"plate.mdb.otherpc-123-1.tmp", false, true},                   // another computer's, fresh
        {"plate.mdb.otherpc-124-1.tmp", true, false},                   // another computer's, an hour idle
        {"plate.mdb", true, true},
        {"notes.tmp", true, true},
    };
    for (const auto& f : files) {
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (f.old)
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600),
                                         QFileDevice::FileModificationTime));
    }
    removeStaleTemporaryFiles(dir.path());
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(dir.filePath(f.name)), f.kept) << f.name.toStdString();
}
