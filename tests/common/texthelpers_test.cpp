/*
 * Checks exact results of small text functions: month lengths, amounts as text, fitting to a
 * width, and turning stored letter codes into plain Latin. Tables pair inputs with expected
 * strings, blanks included, and a failing row prints its input. The selection test uses a real
 * QLineEdit, which needs a QApplication to exist.
 */
#include "common/texthelpers.h"
#include "common/textselection.h"

#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <limits>

TEST(TextHelpers, DaysOfTheMonth)
{
    struct Case { int mesec, godina, brojDana, poslednjiDan; };
    // The functions differ on a month outside 1 to 12: for 13, 0 and -1 VratiBrojDana gives 0 but
    // VratiPoslednjiDan gives 31, which looks like a real last day.
    const Case cases[] = {
        {1, 2023, 31, 31},  {2, 2024, 29, 29},  {2, 2023, 28, 28},  {2, 2100, 29, 29},
        {2, 2000, 29, 29},  {4, 2023, 30, 30},  {6, 2023, 30, 30},  {9, 2023, 30, 30},
        {11, 2023, 30, 30}, {12, 2023, 31, 31}, {7, 2023, 31, 31},  {13, 2023, 0, 31},
        {0, 2023, 0, 31},   {-1, 2023, 0, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VratiBrojDana(c.mesec, c.godina), c.brojDana) << c.mesec << "/" << c.godina;
        EXPECT_EQ(VratiPoslednjiDan(c.mesec, c.godina), c.poslednjiDan)
            << c.mesec << "/" << c.godina;
    }
}

TEST(TextHelpers, FormatirajIznosHasAFixedForm)
{
    struct Case { std::int64_t units; const char* text; };
    // Units are ten-thousandths, so 500 is 0.05. An exact half goes to the even digit: 1250
    // (0.125) gives 0.12, 1350 (0.135) gives 0.14. From a rounded 1.00 up, a blank precedes the
    // digits, after any minus.
    const Case cases[] = {
        {500, "0.05"},
        {10000, " 1.00"},
        {9999, " 1.00"},            // the blank follows the rounded amount
        {1234500, " 123.45"},
        {12345600, " 1,234.56"},
        {123456789000, " 12,345,678.90"},
        {-5000, "-0.50"},
        {-12345600, "- 1,234.56"},
        {0, "0.00"},
        {40, "0.00"},
        {1250, "0.12"},
        {1350, "0.14"},
        {9999990, " 1,000.00"},
        {12345678910, " 1,234,567.89"},
        {-40, "-0.00"},
        {995000, " 99.50"},
        {1000000, " 100.00"},
        {10000000000, " 1,000,000.00"},
        {std::numeric_limits<std::int64_t>::max(), " 922,337,203,685,477.58"},
        {std::numeric_limits<std::int64_t>::min(), "- 922,337,203,685,477.58"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatirajIznos(Money::fromUnits(c.units), 2), QString(c.text)) << c.units;
    // The number of decimals asked for is not read.
    EXPECT_EQ(FormatirajIznos(Money::fromUnits(12345678), 4), QString(" 1,234.57"));
    EXPECT_EQ(FormatirajIznos(Money::fromUnits(12345678)), QString(" 1,234.57"));
}

TEST(TextHelpers, FittingToAWidth)
{
    struct Case { const char* tekst; int duzina; const char* desno, *levo, *nule; };
    // Trimming comes first, then padding or cutting. Cutting keeps the left end even when aligning
    // right: 1234567 at 6 gives 123456. Zeros go before a sign, so -5 at 4 becomes 00-5.
    const Case cases[] = {
        {"  AB ", 5, "   AB", "AB   ", "000AB"},
        {"  AB ", 1, "A", "A", "A"},
        {"123", 6, "   123", "123   ", "000123"},
        {"1234567", 6, "123456", "123456", "123456"},
        {"", 3, "   ", "   ", "000"},
        {"   ", 2, "  ", "  ", "00"},
        {"-5", 4, "  -5", "-5  ", "00-5"},
        {"A B", 3, "A B", "A B", "A B"},
        {"\tX", 3, " \tX", "\tX ", "0\tX"},   // only blanks are trimmed
        {"ABC", 0, "", "", ""},
        {"ABC", -2, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PoravnajDesno(c.tekst, c.duzina), QString(c.desno)) << c.tekst << c.duzina;
        EXPECT_EQ(PoravnajLevo(c.tekst, c.duzina), QString(c.levo)) << c.tekst << c.duzina;
        EXPECT_EQ(DopuniNulama(c.tekst, c.duzina), QString(c.nule)) << c.tekst << c.duzina;
    }
}

TEST(TextHelpers, SelektujTekstSelectsEverything)
{
    QLineEdit box;
    box.setText("12345.67");
    box.setCursorPosition(3);
    SelektujTekst(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QString("12345.67"));
    // A null box must be tolerated; surviving the call is the whole check.
    SelektujTekst(nullptr);
}

TEST(TextHelpers, PresloviYU)
{
    struct Case { const char* tekst; const char* rezultat; };
    const Case cases[] = {
        {"^a~kovi}", "Cackovic"},
        {"\\or|e", "Djordje"},
        {"[{]^}~\\|@`", "SsCCccDjdjZz"},
        {"  Petrovi} & Co. 12% ", "  Petrovic & Co. 12% "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresloviYU(c.tekst), QString(c.rezultat)) << c.tekst;
    // Unicode letters are not stored texts: they stay as they are.
    EXPECT_EQ(PresloviYU(QString::fromUtf8("Čačak")), QString::fromUtf8("Čačak"));
}

TEST(TextHelpers, PresloviZaXML)
{
    struct Case { const char* tekst; const char* rezultat; };
    // Trimming happens before replacement, so "Ulica (12)" keeps the blank left by its closing
    // bracket. Replaced signs are not merged: " & " becomes three blanks. Unlike PresloviYU, this
    // converts Unicode letters such as Š and Đ too.
    const Case cases[] = {
        {"  Marko Markovic  ", "Marko Markovic"},
        {"Firma d.o.o. & Sin", "Firma d.o.o.   Sin"},
        {"Ulica (12)", "Ulica  12 "},
        {"[ef {uma", "Sef suma"},
        {"^a~kovi} \\or|e @` ]}", "Cackovic Djordje Zz Cc"},
        {"ČĆčćŠšĐđŽž", "CCccSsDjdjZz"},
        {"10% / 2+3*4-1", "10% / 2+3*4-1"},
        {"   ", ""},
        {"", ""},
        {"Größe_1,5;x\"y'z<>", "Gr  e 1 5 x y z  "},
        {"A\tB", "A B"},
        {"a😀b", "a b"},   // one character, one blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresloviZaXML(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.rezultat))
            << c.tekst;
}
