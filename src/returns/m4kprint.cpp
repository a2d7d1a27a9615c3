#include "returns/m4kprint.h"
#include "common/printjob.h"
#include "common/textlist.h"
#include "common/texthelpers.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/m4data.h"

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

void StampajOkvirM4K(Printer& p, const ZaglavljeM4K& z)
{
    // Title.
    p.setFontSize(8);
    centrirano(QStringLiteral("PRIJAVA PODATAKA ZA UTVR|IVANJE STA@A, OSIGURANJA, ZARADE, NAKNADE ZARADE ODNOSNO "
                              "OSNOVICE OSIGURANJA I VISINE UPLA]ENOG DOPRINOSA ZA VI[E LICA ZA ")
                   + z.godina + QStringLiteral(" GODINU"),
               147.5, 10);
    centrirano(QStringLiteral("za osiguranike zaposlene"), 147.5, 14);
    StampajDesno(QStringLiteral("Obrazac M-4K"), m(250), m(14));

    // Identification block.
    for (double y : {27.0, 51.0, 43.0})
        CrtajHorizontalu(159, 282, y);
    CrtajHorizontalu(200, 282, 35);
    for (double x : {159.0, 282.0, 200.0, 241.0})
        CrtajVertikalu(27, 51, x);
    centrirano(QStringLiteral("PORESKI"), 180, 28);
    centrirano(QStringLiteral("IDENTIFIKACIONI BROJ"), 180, 32);
    centrirano(QStringLiteral("BROJ MF ROLNE I POZICIJE"), 220, 28);
    centrirano(QStringLiteral("REGISTARSKI BROJ"), 220, 36);
    centrirano(QStringLiteral("[IFRA DELATNOSTI"), 260, 36);
    kucice(trimBlanks(z.pib), 4, 180, 45);
    kucice(trimBlanks(z.registarskiBroj), 4, 220, 45);
    kucice(trimBlanks(z.sifraDelatnosti), 4, 260, 45);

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
    centrirano(z.naziv, 95, 40);
    centrirano(z.sediste, 95, 46);
    p.setFontBold(false);

    // Grid: the head, then one band of 5 mm per row.
    CrtajHorizontalu(15, 282, 53);
    CrtajHorizontalu(15, 282, 73);
    for (int j = 1; j <= kRedovaPoStrani; ++j)
        CrtajHorizontalu(15, 282, 73 + 5 * j);
    const std::pair<double, double> vertikale[] = {{15, 53},  {20, 53},  {55, 53},  {92, 53},  {99, 68},
                                                   {106, 62}, {135, 62}, {161, 62}, {190, 62}, {216, 53},
                                                   {223, 68}, {230, 62}, {245, 62}, {258, 62}, {282, 53}};
    for (const auto& [x, od] : vertikale)
        CrtajVertikalu(od, 173, x);

    // Column headings.
    p.setFontSize(6);
    centrirano(QStringLiteral("RED."), 17.5, 55);
    centrirano(QStringLiteral("BR."), 17.5, 59);
    centrirano(QStringLiteral("JEDINSTVENI MATI^NI BROJ"), 37.5, 55);
    centrirano(QStringLiteral("GRA\\ANA, ODNOSNO LI^NI"), 37.5, 59);
    centrirano(QStringLiteral("BROJ OSIGURANIKA"), 37.5, 63);
    centrirano(QStringLiteral("PREIZIME I IME"), 67.5, 59);
    centrirano(QStringLiteral("PODACI O STA@U OSIGURANJA, ZARADI, NAKNADI ZARADE,ODNOSNO OSNOVICI"), 148, 55);
    centrirano(QStringLiteral("OSIGURANJA I O UPLA]ENIM DOPRINOSIMA"), 148, 58);

    p.setFontSize(5);
    centrirano(QStringLiteral("RADNA MESTA - POSLOVI NA KOJIMA SE STA@ OSIGURANJA RA^UNA"), 249, 54);
    centrirano(QStringLiteral("SA UVE]ANIM TRAJANJEM, OSNOV ZA RA^UNANJE STA@A SA UVE]ANIM"), 249, 56.5);
    centrirano(QStringLiteral("TRAJANJEM I VISINA UPLA]ENOG DOPRINOSA"), 249, 59);
    CrtajHorizontalu(92, 282, 62);
    struct Natpis {
        const char* tekst;
        double x, y;
    };
    static const Natpis podnaslovi[] = {
        {"POD. O STA@U", 99, 63},         {"meseci", 95.5, 68},
        {"dani", 102.5, 68},              {"ZARADA", 120.5, 66},
        {"UPLA]ENI DOPRINOS", 147.5, 66}, {"IZNOS NAKNADE ZARADE", 175.5, 63},
        {"PO OSNOVU ZDRAVSTVENOG", 175.5, 65.5}, {"OSIGURANJA I", 175.5, 68},
        {"PORODILJSKOG ODSUSTVA", 175.5, 70.5},  {"UPLA]ENI DOPRINOS", 199.5, 66},
        {"EFEKTIVNO", 223, 63},           {"TRAJANJE", 223, 65.5},
        {"meseci", 219.5, 68},            {"dani", 226.5, 68},
        {"NAZIV", 237.5, 66},             {"RADNOG", 237.5, 68.5},
        {"MESTA", 237.5, 71},             {"[IFRA", 251.5, 66},
        {"UPLA]ENI DOPRINOS", 269, 66}};
    for (const Natpis& n : podnaslovi)
        centrirano(QString::fromLatin1(n.tekst), n.x, n.y);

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
        StampajTekst(QStringLiteral(" ") + QString::number(i), m(16), m(y));
        kucice(trimBlanks(list.cell(r, Jmbg)), 2.5, 37.5, y);
        StampajTekst(list.cell(r, Ime), m(56), m(y));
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
