#pragma once
// Placing one item each on the current printer, in millimetres: text at a
// point, centred or ending at a point, amounts, lines, word-wrapped text,
// one character per box for official forms, and the company letterhead.
// Texts are given as stored (YU-ASCII); the printer shows the Serbian letters.
#include "platform/money.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

class Database;
class QDate;
class QImage;

// A value handed to the text procedures: text as it is; a number in its plain
// form ("1234.5"); a date as dd.MM.yyyy; a null value prints nothing.
class PrintValue {
public:
    PrintValue(const QString& text) : text_(text) {}
    PrintValue(const char* text) : text_(QString::fromUtf8(text)) {}
    PrintValue(int value);
    PrintValue(qint64 value);
    PrintValue(double value);
    PrintValue(Money value);
    PrintValue(const QDate& value);
    PrintValue(const QVariant& value);

    bool isNull() const { return null_; }
    const QString& text() const { return text_; }

private:
    QString text_;
    bool null_ = false;
};

// A length or position of the line procedures: any number.
struct Millimetres {
    Millimetres(double mm) : value(mm) {}
    Millimetres(int mm) : value(mm) {}
    Millimetres(Money mm) : value(mm.toDouble()) {}
    double value;
};

// `tekst` with its left edge at x and its top at y.
void StampajTekst(const PrintValue& tekst, Money x, Money y);
// `tekst` centred on x, its top at y.
void StampajCentrirano(const PrintValue& tekst, Money x, Money y);
// `tekst` ending at x, its top at y.
void StampajDesno(const PrintValue& tekst, Money x, Money y);
// The amount ending at x, half a point smaller than the current font:
// "#,##0.00" for 2 decimals, "#,##0.000" for 3, "#,##0.0000" for any other.
void StampajIznos(Money iznos, Money x, Money y, int decimale);
// Lines in the current draw width.
void CrtajHorizontalu(Millimetres x1, Millimetres x2, Millimetres y);
void CrtajVertikalu(Millimetres y1, Millimetres y2, Millimetres x);
// `tekst` wrapped into lines `korak` apart: a line is printed once it holds
// more than `maxZnakova` characters, with the word that made it longer.
void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak);
// The same, each line shrunk to `sirina` mm where it is wider, down to the
// smallest size a person reads; a line wider even then is broken at its
// blanks on further lines `korak` apart.
void StampajPrelomljeno(const QString& tekst, Money x, Money y, int maxZnakova, Money korak, Millimetres sirina);
// One character per box `sirina` wide, open at the top, 3.5 mm high; the row
// centred on x (StampajUKucice) or ending at x (StampajUKuciceDesno).
void StampajUKucice(const QString& tekst, Money sirina, Money x, Money y);
void StampajUKuciceDesno(const QString& tekst, Money sirina, Money x, Money y);

// Texts longer than their room in the print font: the room is a width (and
// for a block a height) in millimetres that the layout gives the text. No
// text is shrunk below kSmallestPrintSize; where that is still too wide the
// narrower face of the font is taken, and what does not fit even then goes
// on more lines within its width. A number (digits and their signs, such as
// an amount, an account or a date) is never broken or cut: in bold it is
// taken plain before, and where it does not fit even then, the printout is refused (RefusedError, naming the number and the row
// being printed), and its job sends nothing.
enum class TextAnchor { Left, Centre, Right };
// No text is shrunk below this size, in points: a person must still read it.
constexpr double kSmallestPrintSize = 6;
// While it lives, a refusal names this row (stored form, "5 Petrovi} Ana")
// as the one that did not fit. Rows nest: the innermost is named.
class PrintedRow {
public:
    explicit PrintedRow(const QString& row);
    ~PrintedRow();
    PrintedRow(const PrintedRow&) = delete;
    PrintedRow& operator=(const PrintedRow&) = delete;

private:
    QString outer_;
};
// The size, at most the current one and in tenths of a point, at which
// `tekst` is at most `sirina` mm wide in the current font, and its line at
// most `visina` mm high when that is given; never below kSmallestPrintSize
// (nor above the current size), even where the text is wider then.
// Measured in the current face.
double fittedFontSize(const QString& tekst, Millimetres sirina, Millimetres visina = 0);
// `tekst` placed at x as StampajTekst, StampajCentrirano or StampajDesno
// place it, shrunk to `sirina` mm (and a line `visina` mm high) when it is
// larger, at kSmallestPrintSize in the narrower face where that is still
// too wide. Where even that does not fit, it goes on lines of that size, one
// below the other, each placed at x, the lines centred on the line the text
// would have taken. The font stays. Gives the width it took.
double StampajUSirinu(const PrintValue& tekst, Money x, Money y, Millimetres sirina,
                      TextAnchor sidro = TextAnchor::Left, Millimetres visina = 0);
// The amount as StampajIznos prints it, shrunk likewise to `sirina` mm;
// refused where it does not fit even in the narrower face at
// kSmallestPrintSize.
double StampajIznosUSirinu(Money iznos, Money x, Money y, int decimale, Millimetres sirina);
// A caption from x and an amount ending at `kraj` on one line, in the
// current font (the amount bold when `podebljanIznos`): the amount shrunk to
// at most `sirinaIznosa` mm, the caption to what the amount leaves of the line.
void StampajNatpisIIznos(const QString& natpis, Money x, Money iznos, Money kraj, Money y, Millimetres sirinaIznosa,
                         bool podebljanIznos = false);
// `tekst` broken at blanks into lines at most `sirina` mm wide in the current
// font; a word wider than that is broken after its hyphens, else between its
// letters, and a number stands whole on its line however wide.
QStringList wrappedLines(const QString& tekst, Millimetres sirina);
// `tekst` from its top left corner at (x, y) into a room `sirina` wide and
// `visina` high: as it is when it fits the width, otherwise broken as
// wrappedLines breaks it into lines one line height apart, in the current
// font when the lines fit the height, otherwise in the largest smaller size
// at which they do, down to kSmallestPrintSize and then in the narrower
// face; lines that still do not fit run on below. The font stays. Gives
// the height the lines took.
double StampajUProstor(const QString& tekst, Money x, Money y, Millimetres sirina, Millimetres visina);
// `tekst` one character per box into a field `polje` mm wide, centred on x
// or ending at x (sidro Left is taken as Centre): boxes `sirina` wide where
// the field holds them, narrower where the text has more characters than
// that, the characters shrunk to their boxes down to kSmallestPrintSize and
// then in the narrower face. Where they do not fit even then, nothing of the
// row is printed: RefusedError names the text and the PrintedRow. Boxes as
// StampajUKucice draws them; a character stands 1 mm into its box, or in its
// middle where the box is too narrow for that.
void StampajUKuciceUPolje(const QString& tekst, Money sirina, Money x, Money y, Millimetres polje,
                          TextAnchor sidro = TextAnchor::Centre);

// A table whose columns lie between vertical rules at the given x: a text
// placed at x is shrunk, where it is wider, to the room between the rules
// on either side of it, 0.5 mm clear of each (a centred text as far as the
// nearer rule allows on both sides). Outside the rules nothing is shrunk.
class ColumnRules {
public:
    ColumnRules(std::initializer_list<double> rules);
    ColumnRules(const double* first, const double* last);
    double room(double x, TextAnchor sidro) const;
    void text(const PrintValue& tekst, double x, double y, TextAnchor sidro = TextAnchor::Left) const;
    // As text, but where the text is too wide for the column even at
    // kSmallestPrintSize in the narrower face, its lines go down from y
    // rather than round it. Gives the height the lines below y add.
    double textDown(const PrintValue& tekst, double x, double y, TextAnchor sidro = TextAnchor::Left) const;
    // As StampajIznos, ending at x.
    void amount(Money iznos, double x, double y, int decimale = 2) const;

private:
    std::vector<double> rules_;
};

// The company data of the letterhead, as stored.
struct CompanyData {
    QString naziv;
    QString adresa;
    QString grad;
    QString maticni;
    QString registracioni;
    QString sifra;
    QString pib;
    QString pdv;
    QString ziroracun;
    QString banka;
    QString vlasnik;  // owner's name
    QString telefon;
    QString jmbg;     // the responsible person's
};

// The company's six lines centred on x, at y 7 to 28: the name at 10 pt, the
// rest at 8 pt (address and town joined by a blank, as stored). Leaves 8 pt.
void StampajPodatkeFirme(const CompanyData& p, Money x);

// The letterhead at the top of an A4 page: the logo, the company data centred
// on x = 160 mm and two rules at 35 and 36 mm. Leaves the font "yuoptimar" 8
// and draw width 1. Without company data the text lines are left out and
// without a logo the picture; the rest is printed as always.
void StampajZaglavlje(const std::optional<CompanyData>& podaci, const QImage& logo);
