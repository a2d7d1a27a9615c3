/*
 * Prints two certificates from the same Prikaz: the earnings certificate, whose table runs over as
 * many pages as its rows need, and the one-page PPP-PO form built from the totals alone. Each
 * opens its own print job, sets the font, places text at fixed millimetre positions and closes the
 * job at the end. Size, boldness and line width are state of the shared printer and last until
 * changed, so the order of the drawing calls matters. Signs such as ~ and { in the literals stand
 * for Serbian letters, which the chosen fonts draw.
 */
#include "returns/izvzaposleniprint.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "returns/izvzaposleni.h"
#include <QtGui/QImage>

namespace IzvZaposleni {

namespace {

const QString kIznos = QStringLiteral("#,##0.00");

Money m(double v)
{
    return Money::fromDouble(v);
}

// Both certificates are A4 portrait whatever the document before them was.
Printer& a4Uspravno(PrintJob& job, const QString& font)
{
    Printer& p = job.printer();
    p.setFontName(font);
    p.setFontBold(false);
    return p;
}

// The year as a bare number: the chooser's text is read as a value and written back, so text
// behind the leading number drops out.
QString godina(const QString& birac)
{
    return plainNumber(vrednostBiraca(birac));
}

// The x where each amount column 3 to 11 ends; each column reaches back to
// the end of the one before it, the first to the hours' column. The
// contributions stand 15 mm apart, so that each holds the largest amount at
// the smallest size a person reads.
constexpr double kIznosX[] = {68, 85, 100, 115, 130, 145, 160, 175, 200};
// Right edge of the hours' column, from which the first amount column begins.
constexpr double kSatiKraj = 50;

// Width of amount column `k`, counted from 0 for BRUTO, less a gap of 1 mm to its neighbour.
// Column 0 gets 68 - 50 - 1 = 17, a contribution 115 - 100 - 1 = 14, and the net 200 - 175 - 1 =
// 24.
double sirinaKolone(int k)
{
    return kIznosX[k] - (k == 0 ? kSatiKraj : kIznosX[k - 1]) - 1;
}

// Draws the column heads at `y` between a thick rule just above and a thin one at `crtaDole`. It
// is repeated on each page the table continues on, and leaves the font at size 9, so whoever
// prints next sets a size of their own.
void zaglavljeTabele(Printer& p, double y, double crtaDole)
{
    p.setDrawWidth(7);
    CrtajHorizontalu(10, 200, y - 1);
    p.setDrawWidth(3);
    p.setFontSize(9);
    p.setFontBold(false);
    StampajUSirinu("Mesec/Godina", m(10), m(y), 24);
    StampajUSirinu("Radni sati", m(35), m(y), kSatiKraj - 35);
    // A contribution's head stands over both its columns, the payee's and the payer's.
    const std::pair<const char*, int> glave[] = {{"BRUTO", 0},
                                                 {"Porez", 1},
                                                 {"Dop.PIO zap/posl.", 3},
                                                 {"Dop.ZO. zap/posl.", 5},
                                                 {"Dop.NEZ zap/posl.", 7},
                                                 {"NETO", 8}};
    for (const auto& [glava, k] : glave) {
        // The indexes 3, 5 and 7 are the right-hand columns of the contribution pairs. Their heads
        // get both widths and the gap between: 14 + 1 + 14 = 29, so the PIO head ends at 115 and
        // may reach back to 86.
        const double sirina = k == 3 || k == 5 || k == 7 ? sirinaKolone(k) + 1 + sirinaKolone(k - 1) : sirinaKolone(k);
        StampajUSirinu(glava, m(kIznosX[k]), m(y), sirina, TextAnchor::Right);
    }
    CrtajHorizontalu(10, 200, crtaDole);
}

// The nine amounts of columns 3 to 11, `iznos` giving each by its column.
template <class Iznos>
void iznosi(Printer& p, const Iznos& iznos, double y)
{
    // Relies on kBruto to kNeto being consecutive in the enum and in the same order as kIznosX: k
    // = 0 is BRUTO and k = 8 the net. Bold is switched off again after the net, or the text that
    // follows would inherit it.
    for (int k = 0; k < 9; ++k) {
        const bool neto = k == 8;
        if (neto)
            p.setFontBold(true);
        StampajIznosUSirinu(iznos(kBruto + k), m(kIznosX[k]), m(y), 2, sirinaKolone(k));
        if (neto)
            p.setFontBold(false);
    }
}

}  // namespace

// Cuts the number off a month chooser's item. Four characters suffice for the forms in meseci():
// "1 - Januar" leaves "Januar" at once, while "10 - Oktobar" leaves a blank in front that the
// trimming removes.
QString imeMeseca(const QString& biracMeseca)
{
    return biracMeseca.mid(4).trimmed();
}

// The noun changes its form with the number: one for 1, another for 2 to 4, and a third for the
// rest, which includes 0.
QString recenicaBroja(int n)
{
    const QString pocetak = QStringLiteral("U navedenom periodu zaposleni je ostvario pravo na ukupno ");
    if (n == 1)
        return pocetak + QStringLiteral("1 li~ni dohodak.");
    if (n >= 2 && n <= 4)
        return pocetak + QString::number(n) + QStringLiteral(" li~na dohodka.");
    return pocetak + QString::number(n) + QStringLiteral(" li~nih dohodaka.");
}

// Works down the page with a running `y`. The letterhead and the employee's details have fixed
// places; the totals, averages and signatures hang on where the last row of the table ended.
void StampajPotvrdu(const Prikaz& prikaz, const std::optional<CompanyData>& podaci, const QImage& logo)
{
    PrintJob job(QStringLiteral("Potvrda o visini zarade - ") + trimBlanks(prikaz.ime) + QStringLiteral(" ")
                 + trimBlanks(prikaz.prezime), kA4Portrait);
    Printer& p = a4Uspravno(job, QStringLiteral("yuoptimar"));
    p.setFontSize(10);

    if (!logo.isNull())
        p.paintPicture(logo, 10, 12, 77.21, 21);
    // Without company data the letterhead is still printed, its captions standing beside default
    // values.
    const CompanyData c = podaci.value_or(CompanyData{});
    // Centred on 165, as wide as the page leaves right of it, 5 mm from its edge.
    const double zaglavlje = 80;
    auto red = [&](const QString& tekst, double y) {
        StampajUSirinu(tekst, m(165), m(y), zaglavlje, TextAnchor::Centre);
    };
    red(c.naziv, 7);
    p.setFontSize(8);
    red(c.adresa + QStringLiteral(" ") + c.grad, 12);
    red(QStringLiteral("mati~ni br: ") + c.maticni + QStringLiteral(", registracioni br: ") + c.registracioni, 16);
    red(QStringLiteral("[ifra delatnosti: ") + c.sifra, 20);
    red(QStringLiteral("PIB: ") + c.pib + QStringLiteral(", PDV: ") + c.pdv, 24);
    red(QStringLiteral("@iro ra~un: ") + c.ziroracun + QStringLiteral(" ") + c.banka, 28);
    p.setDrawWidth(7);
    CrtajHorizontalu(10, 200, 35);
    p.setDrawWidth(3);

    p.setFontSize(14);
    StampajCentrirano("POTVRDA O VISINI ZARADE", m(102), m(47));
    p.setFontSize(12);
    StampajUSirinu(QStringLiteral("Za period od: ") + imeMeseca(prikaz.mesecOd) + QStringLiteral("/")
                       + godina(prikaz.godinaOd) + QStringLiteral("    do: ") + imeMeseca(prikaz.mesecDo)
                       + QStringLiteral("/") + godina(prikaz.godinaDo),
                   m(102), m(57), 180, TextAnchor::Centre);

    p.setFontSize(10);
    const std::pair<const char*, QString> radnik[] = {
        {"Zaposleni:", trimBlanks(prikaz.ime) + QStringLiteral(" ") + trimBlanks(prikaz.prezime)},
        {"JMBG:", trimBlanks(prikaz.jmbg)},
        {"Radno mesto:", trimBlanks(prikaz.radnoMesto)}};
    double y = 72;
    for (const auto& [naslov, vrednost] : radnik) {
        // The caption up to its value, the value up to the table's end.
        p.setFontBold(false);
        StampajUSirinu(naslov, m(10), m(y), 24);
        p.setFontBold(true);
        StampajUSirinu(vrednost, m(35), m(y), 165);
        y += 5;
    }
    p.setFontBold(false);
    StampajTekst("u navedenom periodu je ostvario slede}u zaradu: ", m(10), m(87));

    zaglavljeTabele(p, 98, 104);
    // Position of the last row printed. The starting value serves a table without rows: the
    // closing rule then falls at 107 and the totals at 109, just below the heads.
    double poslednji = 102;
    y = 107;
    for (const ListCells& red : prikaz.redovi) {
        // Tested before a row is printed, so a new page is opened only when a row will stand on
        // it. Rows 5 mm apart from 107 put 32 on the first page, the last at 262; later pages
        // start at 29 and hold 48.
        if (y >= 265) {
            p.newPage();
            zaglavljeTabele(p, 21, 27);
            y = 29;
        }
        // Set anew for each row, because the table heads change the size and may have been drawn
        // just before.
        p.setFontSize(8);
        p.setFontBold(false);
        StampajUSirinu(trimBlanks(red[kMesec]) + QStringLiteral("/") + trimBlanks(red[kGodina]), m(15), m(y), 19);
        StampajUSirinu(red[kSati].text(), m(40), m(y), kSatiKraj - 40);
        iznosi(p, [&red](int k) { return red[std::size_t(k)].amount(); }, y);
        // Taken before `y` moves on, so the rule and the totals follow the last row on whichever
        // page it landed.
        poslednji = y;
        y += 5;
    }

    CrtajHorizontalu(10, 200, poslednji + 5);
    const double t = poslednji + 7;
    StampajTekst("UKUPNO:", m(10), m(t));
    // The totals share the rows' column widths but use a smaller size than their 8, which leaves
    // room for the longer sums.
    p.setFontSize(7);
    iznosi(p, [&prikaz](int k) { return prikaz.zbir[k]; }, t);

    double s = t + 10;
    // Keeps the closing block together: it reaches 27 mm below `s`, so from 250 it would still end
    // at 277. On a one-page table 26 rows put `s` at 249 and the block stays; with 27 it would be
    // 254, and the block moves to a new page.
    if (s > 250) {
        p.newPage();
        s = 20;
    }
    p.setFontSize(10);
    p.setFontBold(false);
    // Counts printed rows, so two rows for the same month count as two.
    StampajTekst(recenicaBroja(int(prikaz.redovi.size())), m(10), m(s));
    // The averages bold, ending at 100, their captions in what they leave.
    StampajNatpisIIznos(QStringLiteral("Prose~na ostvarena BRUTO zarada iznosi: "), m(10), prikaz.prosecnaB,
                        m(100), m(s + 5), 30, true);
    StampajNatpisIIznos(QStringLiteral("Prose~na ostvarena NETO zarada iznosi: "), m(10), prikaz.prosecnaN,
                        m(100), m(s + 10), 30, true);
    StampajCentrirano("Odgovorno lice:", m(105), m(s + 17));
    StampajCentrirano("Zaposleni:", m(175), m(s + 17));
    const QString linija(30, QLatin1Char('_'));
    StampajCentrirano(linija, m(105), m(s + 27));
    StampajCentrirano(linija, m(175), m(s + 27));
    job.finish();
}

// True for January to December of one and the same year. The choosers are compared by their
// numbers and not by their text, so "1 - Januar" counts as 1.
bool periodPPPPO(const Prikaz& prikaz)
{
    return vrednostBiraca(prikaz.godinaDo) == vrednostBiraca(prikaz.godinaOd)
           && vrednostBiraca(prikaz.mesecOd) == 1 && vrednostBiraca(prikaz.mesecDo) == 12;
}

// Does not test the period itself. The heading names the year of `godinaOd` alone while the
// amounts are the totals of the whole list, so the form holds true just for a period that
// periodPPPPO accepts.
void StampajPPPPO(const Prikaz& prikaz, const CompanyData& podaci, const QDate& datumIzdavanja)
{
    PrintJob job(QStringLiteral("Obrazac PPP-PO - ") + trimBlanks(prikaz.ime) + QStringLiteral(" ")
                 + trimBlanks(prikaz.prezime), kA4Portrait);
    Printer& p = a4Uspravno(job, QStringLiteral("YuOptimaR"));
    // Sets size and weight together. Bold defaults to off, so a plain font(8) also ends the bold
    // of a section heading.
    auto font = [&p](double size, bool bold = false) {
        p.setFontSize(size);
        p.setFontBold(bold);
    };
    font(8);
    StampajDesno("Obrazac PPP-PO", m(190), m(15));
    // Between the margins of 10 mm, as the section rules run.
    font(14);
    StampajUSirinu(QStringLiteral("POTVRDA O PLA]ENIM POREZIMA I DOPRINOSIMA PO ODBITKU ZA ") + prikaz.godinaOd
                       + QStringLiteral(" GODINU"),
                   m(105), m(20), 190, TextAnchor::Centre);
    // The caption up to its value, the value up to the right margin.
    auto red = [&](double y, const char* naslov, const PrintValue& vrednost) {
        // Needed on each line, since the section headings switch to 12 bold before the lines that
        // follow them.
        font(10);
        StampajUSirinu(naslov, m(10), m(y), 69);
        StampajUSirinu(vrednost, m(80), m(y), 120);
    };
    font(12, true);
    StampajTekst("1. Podaci o isplatiocu prihoda:", m(10), m(40));
    red(48, "1.1 Naziv/Ime i prezime isplatioca:", podaci.naziv);
    red(53, "1.2 Sedi{te/Prebivali{te isplatioca:", trimBlanks(podaci.adresa) + QStringLiteral(" ") + podaci.grad);
    red(58, "1.3 PIB/JMBG isplatioca:", podaci.pib);
    red(63, "1.4 Broj:", QString());
    red(68, "1.5 Datum izdavanja:", datumIzdavanja);
    font(12, true);
    StampajTekst("2. Podaci o primaocu prihoda:", m(10), m(83));
    red(91, "2.1 Ime i prezime primaoca:", trimBlanks(prikaz.ime) + QStringLiteral(" ") + trimBlanks(prikaz.prezime));
    red(96, "2.2 Adresa:", prikaz.adresa);
    red(101, "2.3 Podatak o identifikaciji primaoca:", prikaz.jmbg);
    // On as many lines as it needs above the table.
    font(12, true);
    StampajUProstor(QStringLiteral("3. Podaci o oporezivim prihodima iz kojih je isplatilac obustavio i platio poreze "
                                   "i doprinose po odbitku:"),
                    m(10), m(116), 190, 128 - 116);

    font(8);
    // From top to bottom: above the heads, below them, below the row of column numbers, and below
    // each of the two income rows. The text at 131, 139, 145 and 151 is placed to fall between
    // these rules.
    for (double y : {128.0, 138.0, 143.0, 149.0, 155.0})
        CrtajHorizontalu(10, 195, y);
    // The table's columns, which it draws no rules between.
    const ColumnRules kolone{10, 20, 65, 90, 115, 140, 165, 195};
    auto glava = [&kolone](const char* tekst, double x, double y) {
        kolone.text(QString::fromLatin1(tekst), x, y, TextAnchor::Centre);
    };
    kolone.text(QStringLiteral("R.br."), 10, 131);
    glava("Ispla}eni prihodi fizi~kom licu", 42.5, 131);
    glava("Bruto prihod", 77.5, 131);
    glava("Normirani tro{kovi", 102.5, 128);
    glava("poreske olak{ice", 102.5, 131);
    glava("i dr.umanjenja", 102.5, 134);
    glava("Poreska osnovica", 127.5, 131);
    glava("Porez", 152.5, 131);
    glava("Doprinosi za obavezno", 180, 128);
    glava("socijalno osiguranje", 180, 131);

    StampajTekst("3.1.", m(11), m(139));
    const std::pair<const char*, double> brojevi[] = {
        {"3.2", 42.5}, {"3.3", 77.5}, {"3.4", 102.5}, {"3.5", 127.5}, {"3.6", 152.5}, {"3.7", 180}};
    for (const auto& [broj, x] : brojevi)
        StampajCentrirano(broj, m(x), m(139));

    StampajTekst("1", m(11), m(145));
    StampajTekst("Prihodi iz radnog odnosa", m(21), m(145));
    auto vrednost = [&kolone](const QString& tekst, double x) { kolone.text(tekst, x, 145, TextAnchor::Centre); };
    auto iznos = [&vrednost](Money amount, double x) { vrednost(formatNumber(amount, kIznos), x); };
    iznos(prikaz.zbir[kBruto], 77.5);
    iznos(prikaz.zbir[kNeoporezivo], 102.5);
    // The tax base is the gross less the non-taxable part: 1,200,000.00 less 300,000.00 prints
    // 900,000.00.
    iznos(prikaz.zbir[kBruto] - prikaz.zbir[kNeoporezivo], 127.5);
    iznos(prikaz.zbir[kPorez], 152.5);
    Money doprinosi;
    // Depends on the six contribution columns standing together in the enum, between the tax and
    // the net. A column inserted among them would be added to this sum. The employee's and the
    // employer's shares both count.
    for (int k = kPioRadnik; k <= kNezPosl; ++k)
        doprinosi += prikaz.zbir[k];
    iznos(doprinosi, 180);
    // The second kind of income gets its number and name but no amounts.
    StampajTekst("2", m(11), m(151));
    StampajTekst("Prihodi van radnog odnosa", m(21), m(151));

    font(12, true);
    StampajTekst("4. Potpis odgovornog lica:", m(10), m(170));
    font(8);
    StampajTekst(QString(36, QLatin1Char('_')), m(10), m(182));
    job.finish();
}

}  // namespace IzvZaposleni
