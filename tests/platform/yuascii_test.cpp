/*
 * Checks the conversion between text stored with ASCII signs for the Serbian letters and real
 * Unicode, in both directions, and the upper-casing of the stored form. The folding cases run
 * through the C++ function and through the SQL function of an opened database, so the two must
 * agree.
 */
#include "platform/yuascii.h"
#include "platform/database.h"
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

TEST(YuAscii, EachSignStandsForItsLetter)
{
    EXPECT_EQ(yuToUnicode("[\\]^@{|}~`"), QString::fromUtf8("ŠĐĆČŽšđćčž"));
    EXPECT_EQ(unicodeToYu(QString::fromUtf8("ŠĐĆČŽšđćčž")), QString("[\\]^@{|}~`"));
    EXPECT_EQ(yuToUnicode("^a~kovi} \\or|e A`uriraj"),
              QString::fromUtf8("Čačković Đorđe Ažuriraj"));
}

TEST(YuAscii, OtherCharactersPassUnchangedAndTheRoundTripHolds)
{
    // The brace does change on the way, to š, and comes back as a brace; the quotes, markup, tab
    // and newline have to survive both conversions.
    const QString plain = QString::fromUtf8("Gre{ka 12.5% <a&b> \"x\" 'y' ö € ПЛАТА\t\n");
    EXPECT_EQ(unicodeToYu(yuToUnicode(plain)), plain);
    const QString other = QString::fromUtf8("ABC xyz 0-9 ö € ПЛАТА");
    EXPECT_EQ(yuToUnicode(other), other);
    EXPECT_EQ(unicodeToYu(other), other);
    const QString typed = QString::fromUtf8("Žarko Šćepanović");
    EXPECT_EQ(yuToUnicode(unicodeToYu(typed)), typed);
    EXPECT_EQ(yuToUnicode(QString()), QString());
}

TEST(YuUpper, FoldsAToZAndTheFiveSerbianLetterPairsInCodeAndInSql)
{
    // Each lower sign lies 32 above its capital, as a to z do: { is 123 and [ is 91. Ordinary
    // Unicode upper-casing would leave these signs alone.
    const struct {
        const char* stored;
        const char* upper;
    } cases[] = {
        {"|uri}", "\\URI]"},        // đurić
        {"{}eki} ~`", "[]EKI] ^@"},  // šćekić čž
        {"[\\]^@ AZ", "[\\]^@ AZ"},  // capitals stay
        {"a{z} 0-9_", "A[Z] 0-9_"},
        {"", ""},
    };
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath("yu.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(yuUpper(QString::fromLatin1(c.stored)), QString::fromLatin1(c.upper));
        EXPECT_EQ(db->queryValue(QStringLiteral("SELECT yuupper(?)"), {QString::fromLatin1(c.stored)}).toString(),
                  QString::fromLatin1(c.upper));
    }
    // Letters beyond the stored form pass through unchanged; no value stays no value.
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT yuupper(?)"), {QStringLiteral("čć")}).toString(), QStringLiteral("čć"));
    EXPECT_TRUE(db->queryValue(QStringLiteral("SELECT yuupper(NULL)")).isNull());
}
