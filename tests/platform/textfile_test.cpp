#include "platform/textfile.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <csignal>
#include <sys/resource.h>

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

// Makes every write past `bytes` fail (the disk is full, as far as this
// process can tell) for as long as it lives; works for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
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
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Greska!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");

    // A folder that does not exist fails the same way and creates nothing.
    EXPECT_FALSE(writeTextFile(path("nema/banka.txt"), {"x"}));
    EXPECT_FALSE(QFileInfo::exists(path("nema")));
    EXPECT_EQ(ui.texts(), (QStringList{"Greska!", "Greska!"}));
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
