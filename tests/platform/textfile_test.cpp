#include "platform/files.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>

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
    EXPECT_EQ(readAll(path("PPP_DEO2.TXT")), QByteArray("Teku}i ra~un\r\n\r\ncaf\xe9\r\n?ifra ?\r\n"));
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
    // "Greska!" with the reason as its detail.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska!\n\n"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");

    // A folder that does not exist fails the same way and creates nothing.
    EXPECT_FALSE(writeTextFile(path("nema/banka.txt"), {"x"}));
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith("Greska!\n\n"));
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
