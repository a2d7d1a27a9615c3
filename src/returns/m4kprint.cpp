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
constexpr Vertikala kVertikale[] = {{15, 53},  {20, 53},  {55, 53},  {92, 53},  {99, 68},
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
// tops, or broken at blanks over the following ones where it is wider, in a
// smaller size only where those lines do not hold it.
void naslov(const QString& tekst, double x, double sirina, std::initializer_list<double> redovi)
{
    Printer& p = currentPrinter();
    const double velicina = p.fontSize();
    QStringList linije = wrappedLines(tekst, sirina);
    while (linije.size() > qsizetype(redovi.size()) && p.fontSize() > 0.1) {
        p.setFontSize(std::round(p.fontSize() * 10 - 1) / 10);
        linije = wrappedLines(tekst, sirina);
    }
    auto y = redovi.begin();
    for (const QString& linija : linije)
        StampajUSirinu(linija, m(x), m(*y++), sirina, TextAnchor::Centre);
    p.setFontSize(velicina);
}

// A heading of the grid, in the room its column leaves it.
void naslovKolone(const QString& tekst, double x, std::initializer_list<double> redovi)
{
    naslov(tekst, x, koloneNa(*redovi.begin()).room(x, TextAnchor::Centre), redovi);
}

// Boxes centred on x within `sirina` mm: narrower than `kucica` where the
// row would be wider, the characters smaller where a box would not hold them.
void kuciceUSirinu(const QString& tekst, double kucica, double x, double y, double sirina)
{
    if (tekst.isEmpty())
        return;
    const double sirinaKucice = std::min(kucica, sirina / double(tekst.size()));
    Printer& p = currentPrinter();
    const double velicina = p.fontSize();
    double znak = velicina;
    for (QChar c : tekst)  // each stands 1 mm into its box
        znak = std::min(znak, fittedFontSize(QString(c), sirinaKucice - 1.2));
    p.setFontSize(znak);
    kucice(tekst, sirinaKucice, x, y);
    p.setFontSize(velicina);
}

void StampajOkvirM4K(Printer& p, const ZaglavljeM4K& z)
{
    // Title.
    p.setFontSize(8);
    // As wide as the frame at most, so no printer's margin cuts it.
    naslov(QStringLiteral("PRIJAVA PODATAKA ZA UTVR|IVANJE STA@A, OSIGURANJA, ZARADE, NAKNADE ZARADE ODNOSNO "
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
    kuciceUSirinu(trimBlanks(z.pib), 4, 180, 45, sirina(180));
    kuciceUSirinu(trimBlanks(z.registarskiBroj), 4, 220, 45, sirina(220));
    kuciceUSirinu(trimBlanks(z.sifraDelatnosti), 4, 260, 45, sirina(260));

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

    // Column headings.
    p.setFontSize(6);
    // The first column is narrow: its head may come a quarter millimetre from each rule.
    naslov(QStringLiteral("RED."), 17.5, 5 - 0.5, {55});
    naslovKolone(QStringLiteral("BR."), 17.5, {59});
    naslovKolone(QStringLiteral("JEDINSTVENI MATI^NI BROJ"), 37.5, {55});
    naslovKolone(QStringLiteral("GRA\\ANA, ODNOSNO LI^NI"), 37.5, {59});
    naslovKolone(QStringLiteral("BROJ OSIGURANIKA"), 37.5, {63});
    naslovKolone(QStringLiteral("PREIZIME I IME"), 67.5, {59});
    naslovKolone(QStringLiteral("PODACI O STA@U OSIGURANJA, ZARADI, NAKNADI ZARADE,ODNOSNO OSNOVICI"), 148, {55});
    naslovKolone(QStringLiteral("OSIGURANJA I O UPLA]ENIM DOPRINOSIMA"), 148, {58});

    p.setFontSize(5);
    // One paragraph over three lines, broken where our font needs it.
    naslovKolone(QStringLiteral("RADNA MESTA - POSLOVI NA KOJIMA SE STA@ OSIGURANJA RA^UNA SA UVE]ANIM TRAJANJEM, "
                                "OSNOV ZA RA^UNANJE STA@A SA UVE]ANIM TRAJANJEM I VISINA UPLA]ENOG DOPRINOSA"),
                 249, {54, 56.5, 59});
    CrtajHorizontalu(92, 282, 62);
    struct Natpis {
        const char* tekst;
        double x, y;
        double drugiRed = 0;  // where a head too wide for one line goes on
    };
    // The contributions on the compensation stand left of their column's
    // middle: where that leaves them too little room, on two lines as the
    // heads beside them.
    static const Natpis podnaslovi[] = {
        {"POD. O STA@U", 99, 63},         {"meseci", 95.5, 68},
        {"dani", 102.5, 68},              {"ZARADA", 120.5, 66},
        {"UPLA]ENI DOPRINOS", 147.5, 66}, {"IZNOS NAKNADE ZARADE", 175.5, 63},
        {"PO OSNOVU ZDRAVSTVENOG", 175.5, 65.5}, {"OSIGURANJA I", 175.5, 68},
        {"PORODILJSKOG ODSUSTVA", 175.5, 70.5},  {"UPLA]ENI DOPRINOS", 199.5, 66, 68.5},
        {"EFEKTIVNO", 223, 63},           {"TRAJANJE", 223, 65.5},
        {"meseci", 219.5, 68},            {"dani", 226.5, 68},
        {"NAZIV", 237.5, 66},             {"RADNOG", 237.5, 68.5},
        {"MESTA", 237.5, 71},             {"[IFRA", 251.5, 66},
        {"UPLA]ENI DOPRINOS", 269, 66}};
    for (const Natpis& n : podnaslovi) {
        const QString tekst = QString::fromLatin1(n.tekst);
        if (n.drugiRed > 0)
            naslovKolone(tekst, n.x, {n.y, n.drugiRed});
        else
            naslovKolone(tekst, n.x, {n.y});
    }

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
// on two lines that fill the row's band, as large as they fit it.
void ime(const QString& tekst, double y, double sirina)
{
    if (currentPrinter().textWidth(tekst) <= sirina) {
        StampajTekst(tekst, m(56), m(y));
        return;
    }
    // The band: from half a millimetre above the row's top to the grid line below.
    StampajUProstor(tekst, m(56), m(y - 0.5), sirina, 4.5);
}

// The cell's number as text, zeros in front up to `sirina`.
QString celo(const QString& cell, int sirina)
{
    return DopuniNulama(plainNumber(broj(cell)), sirina);
}

// The amount in para: the number times 100 in its plain form.
QString uParama(const QString& cell, int sirina)
{
    return DopuniNulama(plainNumber(readMoney(cell) * Money(100)), sirina);
}

}  // namespace

void StampajM4K(const ZaglavljeM4K& z, const TextListModel& list)
{
    PrintJob job(QStringLiteral("Obrazac M-4K ") + z.godina);
    Printer& p = job.printer();
    // The form lies across A4 whatever the document before it was.
    p.setPaperSize(kPaperA4);
    p.setOrientation(PrinterOrientation::Landscape);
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
        p.setFontSize(6);
        const ColumnRules kolone = koloneNa(y);
        // The blank before the number yields to its third digit.
        const QString broj = QString::number(i);
        const QString uvuceno = QStringLiteral(" ") + broj;
        kolone.text(p.textWidth(uvuceno) <= kolone.room(16, TextAnchor::Left) ? uvuceno : broj, 16, y);
        kucice(trimBlanks(list.cell(r, Jmbg)), 2.5, 37.5, y);
        ime(list.cell(r, Ime), y, kolone.room(56, TextAnchor::Left));
        kucice(celo(list.cell(r, Meseci), 2), 2.5, 95.5, y);
        kucice(celo(list.cell(r, Dani), 2), 2.5, 102.5, y);
        kucice(uParama(list.cell(r, Zarada), 10), 2.5, 120.5, y);
        kucice(uParama(list.cell(r, Doprinos), 9), 2.5, 148, y);
        kucice(uParama(list.cell(r, Naknada), 10), 2.5, 175.5, y);
        kucice(uParama(list.cell(r, DoprinosNaknade), 9), 2.5, 203, y);
        kucice(QStringLiteral("00"), 2.5, 219.5, y);
        kucice(QStringLiteral("00"), 2.5, 226.5, y);
        kucice(QStringLiteral("  "), 2.5, 248, y);
        kucice(QStringLiteral("  "), 2.5, 254, y);
        kucice(QStringLiteral("000000000"), 2.5, 270, y);
    }
    job.finish();
}

}  // namespace M4
