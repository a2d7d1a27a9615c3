#include "platform/yuascii.h"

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
    const QString plain = QString::fromUtf8("Gre{ka 12.5% <a&b> \"x\" 'y' ö € ПЛАТА\t\n");
    EXPECT_EQ(unicodeToYu(yuToUnicode(plain)), plain);
    const QString other = QString::fromUtf8("ABC xyz 0-9 ö € ПЛАТА");
    EXPECT_EQ(yuToUnicode(other), other);
    EXPECT_EQ(unicodeToYu(other), other);
    const QString typed = QString::fromUtf8("Žarko Šćepanović");
    EXPECT_EQ(yuToUnicode(unicodeToYu(typed)), typed);
    EXPECT_EQ(yuToUnicode(QString()), QString());
}
