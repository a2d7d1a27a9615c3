#include "returns/m4kprint.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/textlist.h"
#include "common/texthelpers.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/m4data.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace M4 {

namespace {

constexpr int kRedovaPoStrani = 20;

Money m(double mm)
{
    return Money::fromDouble(mm);
}

void centrirano(const QString& tekst, double x, double y)
{
    StampajCentrirano(tekst, m(x), m(y));
}

void kucice(const QString& tekst, double sirina, double x, double y)
{
    StampajUKucice(tekst, m(sirina), m(x), m(y));
}

// The frame's vertical rules: x and the top they run down from.
struct Vertikala {
    double x, od;
};
// The row number's column is a millimetre wider than the form's 5 mm, so
// that a number of three digits and its head stand whole at 6 pt.
constexpr Vertikala kVertikale[] = {{15, 53},  {21, 53},  {55, 53},  {92, 53},  {99, 68},
                                    {106, 62}, {135, 62}, {161, 62}, {190, 62}, {216, 53},
                                    {223, 68}, {230, 62}, {245, 62}, {258, 62}, {282, 53}};

// The grid's columns as a text at y meets them: the rules already drawn
// beside its line.
ColumnRules koloneNa(double y)
{
    std::vector<double> x;
    for (const Vertikala& v : kVertikale)
        if (v.od < y + currentPrinter().textHeight())
            x.push_back(v.x);
    return ColumnRules(x.data(), x.data() + x.size());
}

// A heading centred on x in `sirina` mm: on the line at the first of the
// tops, or broken over the following ones where it is wider, in a smaller
// size only where those lines do not hold it; lines beyond the tops follow
// the last one a line apart.
void naslov(const QString& tekst, double x, double sirina, std::initializer_list<double> redovi)
{
    Printer& p = currentPrinter();
    const double velicina = p.fontSize();
    QStringList linije = wrappedLines(tekst, sirina);
    while (linije.size() > qsizetype(redovi.size()) && p.fontSize() > kSmallestPrintSize) {
        p.setFontSize(std::max(kSmallestPrintSize, std::round(p.fontSize() * 10 - 1) / 10));
        linije = wrappedLines(tekst, sirina);
    }
    double y = *redovi.begin();
    auto red = redovi.begin();
    for (const QString& linija : linije) {
        if (red != redovi.end())
            y = *red++;
        else
            y += p.textHeight();
        StampajUSirinu(linija, m(x), m(y), sirina, TextAnchor::Centre);
    }
    p.setFontSize(velicina);
}

// The room centred on x between the grid's rules on either side of it that
// a line from y meets, `razmak` mm clear of each.
double uKoloni(double x, double y, double razmak)
{
    return koloneNa(y).room(x, TextAnchor::Centre) + 2 * (0.5 - razmak);
}

// A heading of the grid, in the room its column leaves it, a fifth of a
// millimetre clear of the rules.
void naslovKolone(const QString& tekst, double x, std::initializer_list<double> redovi)
{
    naslov(tekst, x, uKoloni(x, *redovi.begin(), 0.2), redovi);
}

// A heading of the grid's lower part centred on x between the rules on
// either side of it, a fifth of a millimetre clear of each, its lines in the
// band from `gore` to `dole`, in the middle of it: a line apart, closer
// where the band needs it.
void naslovUPojasu(const QString& tekst, double x, double gore, double dole)
{
    Printer& p = currentPrinter();
    const double sirina = uKoloni(x, gore, 0.2);
    QStringList linije = wrappedLines(tekst, sirina);
    // Lines that would crowd each other take the narrower face.
    if (double(linije.size()) * p.textHeight() * 0.85 > dole - gore) {
        p.setFontCondensed(true);
        linije = wrappedLines(tekst, sirina);
    }
    const double visina = p.textHeight();
    const double korak = linije.size() > 1
                             ? std::min(visina, (dole - gore - visina) / double(linije.size() - 1))
                             : visina;
    double y = gore + (dole - gore - korak * double(linije.size() - 1) - visina) / 2;
    for (const QString& linija : linije) {
        StampajUSirinu(linija, m(x), m(y), sirina, TextAnchor::Centre);
        y += korak;
    }
    p.setFontCondensed(false);
}

// A value one character per box centred on x, within the room its column
// leaves it, a quarter of a millimetre clear of the rules.
void kuciceUKoloni(const QString& tekst, double kucica, double x, double y)
{
    StampajUKuciceUPolje(tekst, m(kucica), m(x), m(y), uKoloni(x, y, 0.25));
}

void StampajOkvirM4K(Printer& p, const ZaglavljeM4K& z)
{
    // Title.
    p.setFontSize(8);
    // As wide as the frame at most, so no printer's margin cuts it.
    naslov(QStringLiteral("PRIJAVA PODATAKA ZA UTVR\\IVANJE STA@A, OSIGURANJA, ZARADE, NAKNADE ZARADE ODNOSNO "
                          "OSNOVICE OSIGURANJA I VISINE UPLA]ENOG DOPRINOSA ZA VI[E LICA ZA ")
               + z.godina + QStringLiteral(" GODINU"),
           147.5, 2 * (147.5 - 15), {10});
    centrirano(QStringLiteral("za osiguranike zaposlene"), 147.5, 14);
    StampajDesno(QStringLiteral("Obrazac M-4K"), m(250), m(14));

    // Identification block.
    for (double y : {27.0, 51.0, 43.0})
        CrtajHorizontalu(159, 282, y);
    CrtajHorizontalu(200, 282, 35);
    for (double x : {159.0, 282.0, 200.0, 241.0})
        CrtajVertikalu(27, 51, x);
    const ColumnRules identifikacija{159, 200, 241, 282};
    const auto sirina = [&identifikacija](double x) { return identifikacija.room(x, TextAnchor::Centre); };
    naslov(QStringLiteral("PORESKI"), 180, sirina(180), {28});
    naslov(QStringLiteral("IDENTIFIKACIONI BROJ"), 180, sirina(180), {32});
    // Two lines, as the tax number's heading beside it, where it is wider than its box.
    naslov(QStringLiteral("BROJ MF ROLNE I POZICIJE"), 220, sirina(220), {28, 32});
    naslov(QStringLiteral("REGISTARSKI BROJ"), 220, sirina(220), {36});
    naslov(QStringLiteral("[IFRA DELATNOSTI"), 260, sirina(260), {36});
    const auto kuciceIdentifikacije = [&identifikacija](const QString& tekst, double x) {
        StampajUKuciceUPolje(tekst, m(4), m(x), m(45), identifikacija.room(x, TextAnchor::Centre));
    };
    kuciceIdentifikacije(trimBlanks(z.pib), 180);
    kuciceIdentifikacije(trimBlanks(z.registarskiBroj), 220);
    kuciceIdentifikacije(trimBlanks(z.sifraDelatnosti), 260);

    // Payer block.
    CrtajHorizontalu(15, 135, 35);
    CrtajHorizontalu(15, 135, 51);
    for (double x : {15.0, 135.0, 55.0})
        CrtajVertikalu(35, 51, x);
    centrirano(QStringLiteral("NAZIV"), 35, 36);
    centrirano(QStringLiteral("(PREZIME I IME)"), 35, 40);
    centrirano(QStringLiteral("I SEDI[TE OBVEZNIKA"), 35, 44);
    centrirano(QStringLiteral("PLA]ANJA DOPRINOSA"), 35, 48);
    p.setFontBold(true);
    const ColumnRules obveznik{15, 55, 135};
    obveznik.text(z.naziv, 95, 40, TextAnchor::Centre);
    obveznik.text(z.sediste, 95, 46, TextAnchor::Centre);
    p.setFontBold(false);

    // Grid: the head, then one band of 5 mm per row.
    CrtajHorizontalu(15, 282, 53);
    CrtajHorizontalu(15, 282, 73);
    for (int j = 1; j <= kRedovaPoStrani; ++j)
        CrtajHorizontalu(15, 282, 73 + 5 * j);
    for (const Vertikala& v : kVertikale)
        CrtajVertikalu(v.od, 173, v.x);

    // Column headings, at 6 pt to the end of the frame: the smallest a
    // person reads.
    p.setFontSize(6);
    naslovKolone(QStringLiteral("RED."), 18, {55});
    naslovKolone(QStringLiteral("BR."), 18, {59});
    naslovUPojasu(QStringLiteral("JEDINSTVENI MATI^NI BROJ GRA\\ANA, ODNOSNO LI^NI BROJ OSIGURANIKA"), 37.5, 54, 67);
    naslovKolone(QStringLiteral("PREZIME I IME"), 67.5, {59});
    naslovKolone(QStringLiteral("PODACI O STA@U OSIGURANJA, ZARADI, NAKNADI ZARADE,ODNOSNO OSNOVICI"), 148, {55});
    naslovKolone(QStringLiteral("OSIGURANJA I O UPLA]ENIM DOPRINOSIMA"), 148, {58});
    // One paragraph, broken where our font needs it, above the line at 62.
    naslovUPojasu(QStringLiteral("RADNA MESTA - POSLOVI NA KOJIMA SE STA@ OSIGURANJA RA^UNA SA UVE]ANIM TRAJANJEM, "
                                 "OSNOV ZA RA^UNANJE STA@A SA UVE]ANIM TRAJANJEM I VISINA UPLA]ENOG DOPRINOSA"),
                  249, 53.2, 62);
    CrtajHorizontalu(92, 282, 62);
    // Each sub-heading in its cell of the head: above the rule that starts
    // at 68, or down to the grid at 73. The contributions on the
    // compensation stand left of their column's middle.
    struct Podnaslov {
        const char* tekst;
        double x, gore, dole;
    };
    static const Podnaslov podnaslovi[] = {
        {"POD. O STA@U", 99, 62, 68},
        {"meseci", 95.5, 68, 73},
        {"dani", 102.5, 68, 73},
        {"ZARADA", 120.5, 62, 73},
        {"UPLA]ENI DOPRINOS", 147.5, 62, 73},
        {"IZNOS NAKNADE ZARADE PO OSNOVU ZDRAVSTVENOG OSIGURANJA I PORODILJSKOG ODSUSTVA", 175.5, 62, 73},
        {"UPLA]ENI DOPRINOS", 199.5, 62, 73},
        {"EFEKTIVNO TRAJANJE", 223, 62, 68},
        {"meseci", 219.5, 68, 73},
        {"dani", 226.5, 68, 73},
        {"NAZIV RADNOG MESTA", 237.5, 62, 73},
        {"[IFRA", 251.5, 62, 73},
        {"UPLA]ENI DOPRINOS", 269, 62, 73}};
    for (const Podnaslov& n : podnaslovi)
        naslovUPojasu(QString::fromLatin1(n.tekst), n.x, n.gore, n.dole);

    // Footer.
    for (double y : {175.0, 180.0, 185.0, 190.0})
        CrtajHorizontalu(15, 60, y);
    CrtajVertikalu(175, 190, 15);
    CrtajVertikalu(175, 190, 60);
    StampajTekst(QStringLiteral("Broj i datum prijave:"), m(16), m(177));
    StampajTekst(QStringLiteral("Primio:"), m(16), m(182));
    StampajTekst(QStringLiteral("Uneo:"), m(16), m(187));
    StampajDesno(QStringLiteral("U ______________________, dana: ___________________ godine"), m(282), m(178));
    centrirano(QStringLiteral("Podnosilac prijave"), 260, 180.5);
    centrirano(QStringLiteral("___________________________"), 260, 185.5);
    centrirano(QStringLiteral("(potpis ovla{}enog lica)"), 260, 188);
    centrirano(QStringLiteral("M.P."), 148, 180.5);
}

// The employee's name from x 56 at y, within `sirina` mm: where it is wider,
// on two lines that fill the row's band.
void ime(const QString& tekst, double y, double sirina)
{
    if (currentPrinter().textWidth(tekst) <= sirina) {
        StampajTekst(tekst, m(56), m(y));
        return;
    }
    // The band: from the grid line above the row, a hair clear of it, to the one below.
    StampajUProstor(tekst, m(56), m(y - 0.95), sirina, 4.95);
}

// The cell's number as text, zeros in front up to `sirina`.
QString celo(const QString& cell, int sirina)
{
    return DopuniNulama(plainNumber(broj(cell)), sirina);
}

// The amount in para: the number times 100 in its plain form, zeros in
// front up to `sirina`; a longer one whole, never cut.
QString uParama(Money iznos, int sirina)
{
    const QString pare = plainNumber(iznos * Money(100));
    return pare.size() >= sirina ? pare : DopuniNulama(pare, sirina);
}

}  // namespace

void StampajM4K(const ZaglavljeM4K& z, const TextListModel& list)
{
    PrintJob job(QStringLiteral("Obrazac M-4K ") + z.godina, kA4Landscape);
    Printer& p = job.printer();
    p.setFontName(QStringLiteral("Yuoptimar"));
    p.setFontBold(false);
    StampajOkvirM4K(p, z);

    const int redova = list.rowCount();
    for (int i = 1; i <= redova; ++i) {
        if (i > 1 && i % kRedovaPoStrani == 1) {
            p.newPage();
            StampajOkvirM4K(p, z);
        }
        const double y = 69 + 5 * ((i - 1) % kRedovaPoStrani + 1);
        const int r = i - 1;
        PrintedRow red(QString::number(i) + QLatin1Char(' ') + list.cell(r, Ime));
        p.setFontSize(6);
        const ColumnRules kolone = koloneNa(y);
        // The blank before the number yields to its third digit.
        const QString broj = QString::number(i);
        const QString uvuceno = QStringLiteral(" ") + broj;
        kolone.text(p.textWidth(uvuceno) <= kolone.room(16, TextAnchor::Left) ? uvuceno : broj, 16, y);
        kuciceUKoloni(trimBlanks(list.cell(r, Jmbg)), 2.5, 37.5, y);
        ime(list.cell(r, Ime), y, kolone.room(56, TextAnchor::Left));
        kuciceUKoloni(celo(list.cell(r, Meseci), 2), 2.5, 95.5, y);
        kuciceUKoloni(celo(list.cell(r, Dani), 2), 2.5, 102.5, y);
        // An amount wider than its boxes takes more of them, narrower where
        // its column needs it.
        kuciceUKoloni(uParama(list.amount(r, Zarada), 10), 2.5, 120.5, y);
        kuciceUKoloni(uParama(list.amount(r, Doprinos), 9), 2.5, 148, y);
        kuciceUKoloni(uParama(list.amount(r, Naknada), 10), 2.5, 175.5, y);
        kuciceUKoloni(uParama(list.amount(r, DoprinosNaknade), 9), 2.5, 203, y);
        kucice(QStringLiteral("00"), 2.5, 219.5, y);
        kucice(QStringLiteral("00"), 2.5, 226.5, y);
        kucice(QStringLiteral("  "), 2.5, 248, y);
        kucice(QStringLiteral("  "), 2.5, 254, y);
        kucice(QStringLiteral("000000000"), 2.5, 270, y);
    }
    job.finish();
}

}  // namespace M4
