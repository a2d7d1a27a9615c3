#include "platform/files.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}

class TextFileTest : public BaseFolderTest {};

TEST_F(TextFileTest, LinesAreEightBitWithCrLf)
{
    writeBytes(path("PPP_DEO2.TXT"), "old\r\n");
    const QStringList lines{"Teku}i ra~un", "", QString::fromUtf8("caf\u00e9"),
                            QString::fromUtf8("\u0160ifra \u20ac")};
    ASSERT_TRUE(writeTextFile(path("ppp_deo2.txt"), lines));

    // The existing file is replaced whatever the case of its name.
    EXPECT_EQ(readAll(path("PPP_DEO2.TXT")), QByteArray("Teku}i ra~un\r\n\r\ncaf\xe9\r\n\x8aifra \x80\r\n"));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList{"PPP_DEO2.TXT"});
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(TextFileTest, FailureKeepsTheOldFileAndSaysGreska)
{
    const QString target = path("banka.txt");
    writeBytes(target, "old\r\n");
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QString(60, QLatin1Char('x'));
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writeTextFile(target, lines));
    }
    EXPECT_EQ(readAll(target), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList{"banka.txt"});
    // "Greska!" and why in Serbian, with the folder; the system's text as detail.
    const QString folder = QFileInfo(target).absolutePath();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska! Na disku nema mesta za snimanje u folder " + folder + ".\n\n"))
        << ui.shown()[0].text.toStdString();
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");

    // A folder that does not exist fails the same way and creates nothing.
    EXPECT_FALSE(writeTextFile(path("nema/banka.txt"), {"x"}));
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska! Folder " + path("nema") + " ne postoji."))
        << ui.shown()[1].text.toStdString();
}

TEST(FolderFailures, SayWhyInSerbianWithTheFolder)
{
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {EACCES, "Program nema dozvolu da snima u folder /d/F."},
        {EPERM, "Program nema dozvolu da snima u folder /d/F."},
        {EROFS, "Program nema dozvolu da snima u folder /d/F."},
        {ENOSPC, "Na disku nema mesta za snimanje u folder /d/F."},
        {EDQUOT, "Na disku nema mesta za snimanje u folder /d/F."},
        {ENOENT, "Folder /d/F ne postoji."},
        {ENOTDIR, "Folder /d/F ne postoji."},
        {EIO, "Fajl ne mo`e da se snimi u folder /d/F."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderFailureText("/d/F", c.error), QString::fromLatin1(c.text)) << c.error;
    EXPECT_EQ(writtenFilesText("Gotovo", {"/d/F/a.txt"}), "Gotovo\nFolder: /d/F\nFajl: a.txt");
    EXPECT_EQ(writtenFilesText("Gotovo", {"/d/F/a.xml", "/d/F/b.xml"}), "Gotovo\nFolder: /d/F\nFajlovi: a.xml, b.xml");
}

TEST_F(TextFileTest, UncommittedWriterLeavesNothingBehind)
{
    const QString target = path("zdravstvo.txt");
    writeBytes(target, "old\r\n");
    {
        TextFileWriter writer;
        ASSERT_TRUE(writer.open(target));
        writer.writeLine("novi red");
    }
    EXPECT_EQ(readAll(target), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList{"zdravstvo.txt"});

    TextFileWriter writer;
    ASSERT_TRUE(writer.open(path("nova.txt")));
    writer.writeLine("red");
    EXPECT_FALSE(QFileInfo::exists(path("nova.txt")));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readAll(path("nova.txt")), QByteArray("red\r\n"));
}

namespace {
class FileSetTest : public TextFileTest {
protected:
    // The old pair, and a new first file with a new second or with the old second removed.
    void oldPair()
    {
        writeBytes(path("ppppd.xml"), "old first");
        writeBytes(path("ppppd2.xml"), "old second");
    }
    void newPair(FileSet& files, bool removal)
    {
        files.add(path("ppppd.xml"), "new first");
        if (removal)
            files.remove(path("ppppd2.xml"));
        else
            files.add(path("ppppd2.xml"), "new second");
    }
    // Every name in the folder, hidden ones too, in code order.
    QStringList entries() const
    {
        QStringList names = QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.sort();
        return names;
    }
};
}

TEST_F(FileSetTest, EveryFileIsPutInPlaceTogether)
{
    writeBytes(path("RZZO.txt"), "old main\r\n");
    writeBytes(path("rzzo_rj.TXT"), "old unit\r\n");
    FileSet files;
    files.addText(path("RZZO.txt"), {"0;zaglavlje", "1;Teku}i"});
    files.addText(path("RZZO_RJ.txt"), {"0;zaglavlje"});
    files.add(path("novi.xml"), "<a/>");
    ASSERT_TRUE(files.commit()) << files.errorString().toStdString();
    EXPECT_EQ(readAll(path("RZZO.txt")), QByteArray("0;zaglavlje\r\n1;Teku}i\r\n"));
    // An existing file is found whatever the case of its name.
    EXPECT_EQ(readAll(path("rzzo_rj.TXT")), QByteArray("0;zaglavlje\r\n"));
    EXPECT_EQ(readAll(path("novi.xml")), QByteArray("<a/>"));
    EXPECT_EQ(entries(), (QStringList{"RZZO.txt", "novi.xml", "rzzo_rj.TXT"}));
}

TEST_F(FileSetTest, AFailingFileLeavesEveryOldFileAndNoTemporary)
{
    struct Case {
        const char* why;
        bool folder;         // "blok" is a folder, else a plain file
        const char* third;   // the last file of the set
    } cases[] = {
        // Its folder is a file: it cannot be started, nothing is renamed yet.
        {"not started", false, "blok/treci.txt"},
        // A folder in its place: the first two are renamed when it fails, and are put back.
        {"not renamed", true, "blok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeBytes(path("prvi.txt"), "old first\r\n");
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(path("blok/x")));
        else
            writeBytes(path("blok"), "x");
        FileSet files;
        files.addText(path("prvi.txt"), {"novi"});
        files.addText(path("drugi.txt"), {"novi"});
        files.addText(path(c.third), {"novi"});
        EXPECT_FALSE(files.commit());
        EXPECT_FALSE(files.errorString().isEmpty());
        EXPECT_EQ(readAll(path("prvi.txt")), QByteArray("old first\r\n"));
        EXPECT_EQ(entries(), (QStringList{"blok", "prvi.txt"}));
        if (c.folder)
            QDir(path("blok")).removeRecursively();
        else
            QFile::remove(path("blok"));
    }

    // The second breaks off while written (a full disk).
    writeBytes(path("drugi.txt"), "old second\r\n");
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QString(60, QLatin1Char('x'));
    FileSet files;
    files.addText(path("prvi.txt"), {"novi"});
    files.addText(path("drugi.txt"), lines);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(files.commit());
    }
    EXPECT_EQ(readAll(path("prvi.txt")), QByteArray("old first\r\n"));
    EXPECT_EQ(readAll(path("drugi.txt")), QByteArray("old second\r\n"));
    EXPECT_EQ(entries(), (QStringList{"drugi.txt", "prvi.txt"}));
}

TEST(SeparatedRecords, NoTextAddsAFieldOrARecord)
{
    const QString record = separatedRecord({"1", "a;b", "x\r\ny", QString("t\tu") + QChar(0x85), "", "z"});
    EXPECT_EQ(record, QString("1;a b;x  y;t u ;;z"));
    EXPECT_EQ(record.split(';').size(), 6);
    // Letters the code page lacks are one "?" each, a pair of surrogates included;
    // control characters are blanks, never raw bytes.
    EXPECT_EQ(textFileLine(QString("caf\u00e9") + QChar(0x85) + QChar(0x9F) + QChar(0xD83D) + QChar(0xDE00)
                           + QChar(0xFFFE) + "!"),
              QByteArray("caf\xe9  ??!\r\n"));
}

TEST(CodePage, EachCharacterIsOneByteOfWindows1250)
{
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"Teku}i ra~un [\\]^@{|}~`", "Teku}i ra~un [\\]^@{|}~`"},  // the stored letters as they are
        {QString::fromUtf8("\xC5\xA0\xC4\x90\xC4\x8C\xC4\x86\xC5\xBD\xC5\xA1\xC4\x91\xC4\x8D\xC4\x87\xC5\xBE"),
         "\x8a\xd0\xc8\xc6\x8e\x9a\xf0\xe8\xe6\x9e"},  // the Serbian letters of the code page
        {QString::fromUtf8("\xE2\x82\xAC \xC3\xA9 \xC3\xB1 \xC2\xA0"), "\x80 \xe9 ? \xa0"},  // euro, é, ñ (missing), no-break blank
        {QString("pair") + high + low + "!", "pair?!"},  // one character beyond 16 bits, one byte
        {QString("lone") + high + "x" + low, "lone?x?"},
        {QString::fromUtf8("e\xCC\x81 \xD7\xA9\xD7\x9C"), "e? ??"},  // a combining mark, right-to-left letters
        {QString("a") + QChar(0xFFFE) + QChar(0) + "\t\r\n" + QChar(0x85) + QChar(0x7F) + "b", "a?      b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePageText(c.text), c.bytes) << qPrintable(c.text);
        EXPECT_EQ(textFileLine(c.text), c.bytes + "\r\n");
    }
}

TEST(FixedWidthRecords, FieldsAreCutAndPaddedInBytes)
{
    for (const HostileName& name : hostileNames()) {
        SCOPED_TRACE(name.spelled.toStdString());
        const QByteArray record = FixedWidthRecord()
                                      .text("<")
                                      .left(" " + name.text + " ", 30)
                                      .right(name.text, 12)
                                      .zeros(name.text, 5)
                                      .text(">")
                                      .bytes();
        const QByteArray spelled = name.spelled;
        const QByteArray left = spelled.left(30);
        EXPECT_EQ(record.mid(1, 30), left + QByteArray(30 - left.size(), ' '));
        const QByteArray right = spelled.left(12);
        EXPECT_EQ(record.mid(31, 12), QByteArray(12 - right.size(), ' ') + right);
        EXPECT_EQ(record.mid(43, 5), spelled.left(5));
        EXPECT_EQ(record.mid(48), ">");
    }
    // Zeros in front; a width of 0 adds nothing.
    EXPECT_EQ(FixedWidthRecord().zeros(" 7 ", 6).left("x", 0).text("|").bytes(), "000007|");
}

TEST(TemporaryNames, StayWithinWhatTheFileSystemTakes)
{
    const QString longName = "/d/" + QString(120, QChar(0x0161)) + ".txt";  // 244 bytes
    const QString temporary = temporaryFileName(longName);
    EXPECT_TRUE(temporary.startsWith("/d/" + QString(10, QChar(0x0161))));
    EXPECT_TRUE(temporary.endsWith(".tmp"));
    EXPECT_LE(QFile::encodeName(temporary.mid(3)).size(), 255 - 12);
    EXPECT_EQ(temporaryFileName("/d/x.txt").section('.', 0, 1), "/d/x.txt");
}

TEST(XmlCharacters, WhatXmlCannotHoldBecomesABlank)
{
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        QString text;
        QString lines;  // tab and line ends kept
        QString all;    // every control character a blank
    } cases[] = {
        {"plain", "plain", "plain"},
        {QString("a") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFDD0) + "b", "a   b", "a   b"},
        {QString("nul") + QChar(0) + "after", "nul after", "nul after"},
        {"t\tl\r\nx", "t\tl\r\nx", "t l  x"},
        {QString("c1") + QChar(0x85) + QChar(0x7F), QString("c1") + QChar(0x85) + QChar(0x7F), "c1  "},
        {QString("lone") + high + "x" + low, "lone x ", "lone x "},
        {QString("pair") + high + low, QString("pair") + high + low, QString("pair") + high + low},
        // U+1FFFE, a non-character of a supplementary plane.
        {QString("np") + QChar(0xD83F) + QChar(0xDFFE), "np ", "np "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlCharactersOnly(c.text, false), c.lines) << qPrintable(c.text);
        EXPECT_EQ(xmlCharactersOnly(c.text, true), c.all) << qPrintable(c.text);
    }
}

namespace {
QString hostOfThisComputer()
{
    const QString probe = temporaryFileName("/x/y");
    return probe.mid(5).section('-', 0, 0);
}
}

TEST_F(FileSetTest, AnOldFileTheSetNoLongerHasGoesWithIt)
{
    oldPair();
    FileSet files;
    newPair(files, true);
    files.remove(path("nikad.xml"));  // nothing to remove is no failure
    ASSERT_TRUE(files.commit()) << files.errorString().toStdString();
    EXPECT_EQ(readAll(path("ppppd.xml")), "new first");
    EXPECT_EQ(entries(), QStringList{"ppppd.xml"});
}

TEST_F(FileSetTest, AFailureAtEachPlacingLeavesTheOldPair)
{
    for (const bool removal : {false, true}) {
        for (std::size_t failing : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "removal " << removal << ", failing at " << failing);
            oldPair();
            FileSet::setPlacingHook([failing](std::size_t i) { return i != failing; });
            FileSet files;
            newPair(files, removal);
            EXPECT_FALSE(files.commit());
            FileSet::setPlacingHook({});
            EXPECT_EQ(files.failure(), FileSet::Failure::Other);
            EXPECT_EQ(readAll(path("ppppd.xml")), "old first");
            EXPECT_EQ(readAll(path("ppppd2.xml")), "old second");
            EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
        }
    }
}

TEST_F(FileSetTest, AProgramKilledAtEachPlacingLeavesTheOldPairAfterTheNextStart)
{
    for (const bool removal : {false, true}) {
        for (int killed : {0, 1, -1}) {
            SCOPED_TRACE(testing::Message() << "removal " << removal << ", killed at " << killed);
            oldPair();
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Stops dead, as a kill does: no clean-up of any kind.
                FileSet::setPlacingHook([killed](std::size_t i) {
                    if (int(i) == killed)
                        _exit(0);
                    return true;
                });
                FileSet files;
                newPair(files, removal);
                _exit(files.commit() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            if (removal) {
                removeStaleTemporaryFiles(base.path());  // the next start
            } else {
                // The next set written into the folder (one chosen in a dialog, swept at no start).
                FileSet other;
                other.add(path("drugi.txt"), "x");
                ASSERT_TRUE(other.commit());
                QFile::remove(path("drugi.txt"));
            }
            if (killed >= 0) {
                EXPECT_EQ(readAll(path("ppppd.xml")), "old first");
                EXPECT_EQ(readAll(path("ppppd2.xml")), "old second");
                EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
            } else {
                EXPECT_EQ(readAll(path("ppppd.xml")), "new first");
                EXPECT_EQ(readAll(path("ppppd2.xml")), removal ? QByteArray("<missing>") : QByteArray("new second"));
                EXPECT_EQ(entries(), removal ? QStringList{"ppppd.xml"} : (QStringList{"ppppd.xml", "ppppd2.xml"}));
            }
            QFile::remove(path("ppppd.xml"));
            QFile::remove(path("ppppd2.xml"));
        }
    }
}

TEST_F(FileSetTest, TwoWorkstationsWritingIntoOneFolderAtOnceBothSucceed)
{
    writeBytes(path("ppppd.xml"), "old");
    auto exporter = [this](const QByteArray& who, int* failures) {
        for (int i = 0; i < 40; ++i) {
            FileSet files;
            files.add(path("ppppd.xml"), who + " first");
            files.add(path("ppppd2.xml"), who + " second");
            if (!files.commit())
                ++*failures;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(exporter, QByteArray("A"), &failuresA);
    std::thread b(exporter, QByteArray("B"), &failuresB);
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
    EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
}

TEST_F(FileSetTest, LeftoversOfKilledExportsAndPrintoutsGoAtTheNextStart)
{
    const QString host = hostOfThisComputer();
    const QString self = QString::number(qint64(getpid()));
    EXPECT_TRUE(printingFileTemplate("/p").startsWith("/p/.printing-" + host + "-" + self + "-"));
    QDir().mkpath(path("pdf"));
    QDir().mkpath(path("drives/F"));
    QDir().mkpath(path("izvozexcel"));
    QDir().mkpath(path("XML_TREZOR"));
    const struct {
        QString name;
        bool kept;
    } files[] = {
        {"pdf/.printing-" + host + "-2147483600-aB3xYz.pdf", false},  // a printout whose program ended
        {"pdf/.printing-" + host + "-" + self + "-aB3xYz.pdf", true},  // one being printed now
        {"pdf/Spisak 2016-04-05 10-00-00.pdf", true},
        {"drives/F/ppppd.xml." + host + "-2147483600-3.0a1b2c3d.tmp", false},
        {"drives/F/ppppd.xml", true},
        {"izvozexcel/x.xlsx." + host + "-2147483600-1.tmp", false},
        {"XML_TREZOR/com.xml." + host + "-2147483600-2.0a1b2c3d.tmp", false},
        {"XML_TREZOR/com.xml." + host + "-" + self + "-2.0a1b2c3d.tmp", true},  // one being written now
    };
    for (const auto& f : files)
        writeBytes(path(f.name), "x");
    removeLeftoverOutputFiles();
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(path(f.name)), f.kept) << qPrintable(f.name);
}


TEST_F(FileSetTest, ASecondWriterWaitsThenIsToldAndWritesNothing)
{
    oldPair();
    StoppedWriter a([this] {
        FileSet files;
        files.add(path("ppppd.xml"), "A first");
        files.add(path("ppppd2.xml"), "A second");
        return files.commit();
    });
    ASSERT_TRUE(a.stopped());
    // The start of another program leaves the running writer's files alone.
    removeStaleTemporaryFiles(base.path());
    EXPECT_GT(entries().size(), 3);

    FileSet::setLockWait(300);
    FileSet b;
    newPair(b, false);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(b.commit());
    EXPECT_GE(waited.elapsed(), 300);
    FileSet::setLockWait(5000);
    EXPECT_EQ(b.failure(), FileSet::Failure::Busy);
    EXPECT_EQ(b.errorString(), FileSet::busyText());
    reportWriteFailure("Greska!", b.errorString());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Druga radna stanica upravo snima fajlove u ovaj folder, poku{ajte ponovo malo kasnije.");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);

    // The first writer ends with its own pair whole, and nothing else is left.
    EXPECT_TRUE(a.letGo());
    EXPECT_EQ(readAll(path("ppppd.xml")), "A first");
    EXPECT_EQ(readAll(path("ppppd2.xml")), "A second");
    EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
}

TEST_F(FileSetTest, AWriterKilledWhileHoldingTheFolderHoldsItNoLonger)
{
    oldPair();
    auto killedWhilePlacing = [this] {
        StoppedWriter a([this] {
            FileSet files;
            newPair(files, false);
            return files.commit();
        });
        ASSERT_TRUE(a.stopped());
        a.kill();
    };
    killedWhilePlacing();
    EXPECT_TRUE(entries().contains(".dralen-files.lock"));
    // Taken at once: a set that had to wait would fail without waiting at all.
    FileSet::setLockWait(0);
    FileSet b;
    b.add(path("ppppd.xml"), "B first");
    b.add(path("ppppd2.xml"), "B second");
    EXPECT_TRUE(b.commit()) << b.errorString().toStdString();
    FileSet::setLockWait(5000);
    EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
    EXPECT_EQ(readAll(path("ppppd2.xml")), "B second");

    // Killed again: the next start removes what it left, the lock among it.
    killedWhilePlacing();
    removeStaleTemporaryFiles(base.path());
    EXPECT_EQ(entries(), (QStringList{"ppppd.xml", "ppppd2.xml"}));
    EXPECT_EQ(readAll(path("ppppd.xml")), "B first");
}

TEST_F(FileSetTest, EveryFileIsOnTheDiskBeforeItsRenameAndTheFolderAfter)
{
    using Step = std::pair<FileStep, QString>;
    std::vector<Step> steps;
    setFileStepTrace([&](FileStep step, const QString& p) { steps.emplace_back(step, p); });
    auto indexOf = [&](FileStep step, const QString& p, std::size_t from = 0) {
        for (std::size_t i = from; i < steps.size(); ++i)
            if (steps[i].first == step && steps[i].second == p)
                return int(i);
        return -1;
    };
    const QString folder = QFileInfo(path("ppppd.xml")).absolutePath();

    oldPair();
    FileSet files;
    newPair(files, false);
    ASSERT_TRUE(files.commit());
    const int first = indexOf(FileStep::Rename, path("ppppd.xml"));
    const int second = indexOf(FileStep::Rename, path("ppppd2.xml"));
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    // Both files (and the note that can undo them) before any rename.
    int flushed = 0;
    for (int i = 0; i < first; ++i)
        flushed += steps[size_t(i)].first == FileStep::FlushFile;
    EXPECT_EQ(flushed, 3);
    for (std::size_t i = size_t(first); i < steps.size(); ++i)
        EXPECT_NE(steps[i].first, FileStep::FlushFile);
    EXPECT_GE(indexOf(FileStep::FlushFolder, folder), 0);
    EXPECT_LT(indexOf(FileStep::FlushFolder, folder), first);
    EXPECT_GT(indexOf(FileStep::FlushFolder, folder, size_t(second)), second);
    EXPECT_EQ(steps.back(), Step(FileStep::FlushFolder, folder));

    // One file put in place on its own: its data, its name, its folder.
    steps.clear();
    const QString temporary = temporaryFileName(path("izvoz.xlsx"));
    writeBytes(temporary, "xlsx");
    QString error;
    ASSERT_EQ(placeFile(temporary, path("izvoz.xlsx"), ExistingFile::Replace, &error), path("izvoz.xlsx"));
    EXPECT_EQ(steps, (std::vector<Step>{{FileStep::FlushFile, temporary},
                                        {FileStep::Rename, path("izvoz.xlsx")},
                                        {FileStep::FlushFolder, folder}}));
    setFileStepTrace({});
}
