/*
 * Checks how the program finds its folders, turns free text into file names and keeps its
 * installation settings. The fixture supplies a base folder, which baseFolder() reports, and
 * path() names entries inside it. Root and drive folders lie below that base unless a setting
 * names another place, so the tests store a setting first and look the folder up afterwards.
 * Lookups ignore case but answer with the spelling on disk.
 */
#include "platform/paths.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {
// Returns void because ASSERT_TRUE leaves the function with a plain return; a failed open is
// recorded, but the calling test goes on.
void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}

class PathsTest : public BaseFolderTest {};

TEST_F(PathsTest, BaseFolderIsAbsoluteWithoutTrailingSeparator)
{
    EXPECT_EQ(baseFolder(), QDir::cleanPath(base.path()));

    // A relative value is resolved against the current folder, and its trailing "/" is dropped.
    qputenv("DRALEN_HOME", "relative/home/");
    EXPECT_EQ(baseFolder(), QDir::cleanPath(QDir::currentPath() + "/relative/home"));

    qunsetenv("DRALEN_HOME");
    EXPECT_EQ(baseFolder(), QDir::homePath() + "/dralen");
}

TEST_F(PathsTest, RootFolderFollowsTheLastCharacterOfTheStartupFile)
{
    const QString b = baseFolder();
    const struct {
        const char* krx;
        QString root;
    } cases[] = {
        {"", b + "/tarvelin/"},
        {"1", b + "/y/"},
        {"abc\r\n2", b + "/network/tarvelin/"},
        {"3", b + "/tarvelin/"},
        {"x", b + "/tarvelin/"},
        {"1\n", b + "/tarvelin/"},
        {"21", b + "/y/"},
    };
    // The last character decides: "abc\r\n2" ends in 2 and gives the network root, "21" ends in 1
    // and gives y, while "1\n" ends in a line feed and falls back to the default.
    for (const auto& c : cases)
        EXPECT_EQ(rootFolderForChoice(QString::fromLatin1(c.krx)), c.root) << c.krx;

    // Installation settings override choices 1 and 2, always with a trailing "/".
    InstallSettings::setValue("root/y", "/mnt/y");
    InstallSettings::setValue("root/network", "/mnt/server/tarvelin/");
    EXPECT_EQ(rootFolderForChoice("1"), "/mnt/y/");
    EXPECT_EQ(rootFolderForChoice("2"), "/mnt/server/tarvelin/");
    EXPECT_EQ(rootFolderForChoice("0"), b + "/tarvelin/");

    // An existing root is found whatever its case.
    QDir().mkpath(path("TarVelin"));
    EXPECT_EQ(rootFolderForChoice(""), b + "/TarVelin/");
}

TEST_F(PathsTest, FindPathMatchesExistingPartsWithoutRegardToCase)
{
    const QString b = baseFolder();
    makeFile(path("Tarvelin/Firma1/2015/PLATE.mdb"));

    EXPECT_EQ(findPath(b + "/tarvelin/FIRMA1/2015/plate.MDB"), b + "/Tarvelin/Firma1/2015/PLATE.mdb");
    // Missing parts keep the spelling given, below the found ones.
    EXPECT_EQ(findPath(b + "/TARVELIN/firma1/2016/Plate.mdb"), b + "/Tarvelin/Firma1/2016/Plate.mdb");
    // A trailing "/" in the question is kept in the answer.
    EXPECT_EQ(findPath(b + "/tarvelin/firma1/"), b + "/Tarvelin/Firma1/");
    EXPECT_EQ(basePath("TARVELIN/firma1"), b + "/Tarvelin/Firma1");
    EXPECT_EQ(basePath("izvozexcel"), b + "/izvozexcel");

    // With two spellings on disk the exact one wins.
    QDir().mkpath(path("ab"));
    QDir().mkpath(path("AB"));
    // Needs a file system that tells case apart; elsewhere "ab" and "AB" would be one folder.
    EXPECT_EQ(findPath(b + "/AB"), b + "/AB");
    EXPECT_EQ(findPath(b + "/ab"), b + "/ab");
}

// Stored letters become plain ones, sometimes two for one ("\" gives "Dj"), while real Serbian
// letters stay. Separators such as "/" and ":" become "_" and control characters vanish. An empty
// result or one of dots alone becomes "_", since "." and ".." name folders.
TEST(SafeFileName, KeepsOneReadableNameInsideItsFolder)
{
    const struct {
        QString name;
        QString safe;
    } cases[] = {
        {"Zaposleni", "Zaposleni"},
        {"Spisak 1 - Uprava Mart 2015", "Spisak 1 - Uprava Mart 2015"},
        {"\\or|e", "Djordje"},
        {"[uma {uma ^a~a ]uk }uk @aba `aba", "Suma suma Caca Cuk cuk Zaba zaba"},
        {"../x", ".._x"},
        {"a/b", "a_b"},
        {"..", "_"},
        {".", "_"},
        {"...", "_"},
        {"", "_"},
        {"x\ny\tz\r", "xyz"},
        {QString("a") + QChar(0) + "b" + QChar(0x7f) + QChar(0x2028), "ab"},
        {QString(QChar('\n')), "_"},
        {"c:a*b?\"<>", "c_a_b____"},
        {QString::fromUtf8("Đorđe"), QString::fromUtf8("Đorđe")},
        // Direction controls would show "exe.txt" as "txt.exe".
        {QString("a") + QChar(0x202E) + "txt.exe", "atxt.exe"},
        {QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + "x" + QChar(0x2066)
             + QChar(0x2067) + QChar(0x2068) + QChar(0x2069),
         "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(c.name), c.safe) << qPrintable(c.name);

    // Longer than a file system takes (255 bytes): shortened, the ending kept.
    const QString longName = safeFileName(QString(200, QChar(0x0161)) + ".xlsx");
    // In UTF-8 "š" takes two bytes, so 200 of them and ".xlsx" make 405; 125 letters (250 bytes)
    // and the 5 of the ending fill 255 exactly.
    EXPECT_EQ(QFile::encodeName(longName).size(), 255);
    EXPECT_TRUE(longName.endsWith(QString(QChar(0x0161)) + ".xlsx"));
    const QString withEnding = safeFileName(QString(300, 'a'), ".txt");
    EXPECT_EQ(withEnding, QString(251, 'a') + ".txt");
    EXPECT_EQ(safeFileName("Spisak", ".xlsx"), "Spisak.xlsx");
}

TEST_F(PathsTest, DriveLettersMapToFoldersAndAnythingElseIsRefused)
{
    const QString b = baseFolder();
    EXPECT_EQ(driveFolder("f"), b + "/drives/F/");
    // Asking for a drive creates its folder.
    EXPECT_TRUE(QFileInfo(path("drives/F")).isDir());
    EXPECT_EQ(driveFolder("F"), b + "/drives/F/");

    InstallSettings::setValue("drive/G", path("usb"));
    EXPECT_EQ(driveFolder("g"), path("usb") + "/");
    EXPECT_TRUE(QFileInfo(path("usb")).isDir());

    // The dotless i (0x131) has the plain "I" as its capital, so a check made after upper-casing
    // would let it through.
    for (const QString& bad : {QString(), QString(" "), QString("1"), QString("FG"), QString("F:"),
                               QString("/"), QString("."), QString::fromUtf8("Č"),
                               QString(QChar(0x131))}) {
        EXPECT_FALSE(driveFolder(bad).has_value()) << qPrintable(bad);
    }
    // G was sent elsewhere by its setting and the refused names created nothing, so F stands
    // alone.
    EXPECT_EQ(QDir(path("drives")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"F"});
}

TEST_F(PathsTest, SettingsLiveInTheIniFileOfTheBaseFolder)
{
    EXPECT_EQ(InstallSettings::value("root/network", "fallback"), "fallback");
    InstallSettings::setValue("root/network", "/srv/tarvelin");
    EXPECT_EQ(InstallSettings::value("root/network"), "/srv/tarvelin");
    QFile ini(path("dralen.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("network=/srv/tarvelin"));
}

TEST_F(PathsTest, AdminCodeIsKeptOnlyAsASaltedHash)
{
    EXPECT_FALSE(InstallSettings::hasAdminCode());
    // Codes compare as numbers, so a missing code must match neither 0 nor an empty answer.
    EXPECT_FALSE(InstallSettings::checkAdminCode("0"));
    EXPECT_FALSE(InstallSettings::checkAdminCode(""));

    ASSERT_TRUE(InstallSettings::setAdminCode("4821"));
    EXPECT_TRUE(InstallSettings::hasAdminCode());
    QFile ini(path("dralen.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    EXPECT_FALSE(stored.contains("4821"));
    EXPECT_TRUE(stored.contains("$argon2"));

    // Compared as a number, as the number dialog answers.
    EXPECT_TRUE(InstallSettings::checkAdminCode("4821"));
    EXPECT_TRUE(InstallSettings::checkAdminCode("04821"));
    EXPECT_TRUE(InstallSettings::checkAdminCode("4821.0000"));
    EXPECT_FALSE(InstallSettings::checkAdminCode("4822"));
    EXPECT_FALSE(InstallSettings::checkAdminCode(""));

    // An empty code is refused and the stored one stays.
    const QString hash = InstallSettings::value("admin/codeHash");
    EXPECT_FALSE(InstallSettings::setAdminCode("  "));
    // A salted hash differs each time it is made, so equal text shows that nothing was stored
    // anew.
    EXPECT_EQ(InstallSettings::value("admin/codeHash"), hash);
}
