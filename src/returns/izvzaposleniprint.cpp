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
    p.setPaperSize(kPaperA4);
    p.setOrientation(PrinterOrientation::Portrait);
    p.setFontName(font);
    p.setFontBold(false);
    return p;
}

QString godina(const QString& birac)
{
    return plainNumber(vrednostBiraca(birac));
}

void zaglavljeTabele(Printer& p, double y, double crtaDole)
{
    p.setDrawWidth(7);
    CrtajHorizontalu(10, 200, y - 1);
    p.setDrawWidth(3);
    p.setFontSize(9);
    p.setFontBold(false);
    StampajTekst("Mesec/Godina", m(10), m(y));
    StampajTekst("Radni sati", m(35), m(y));
    StampajDesno("BRUTO", m(70), m(y));
    StampajDesno("Porez", m(87), m(y));
    StampajDesno("Dop.PIO zap/posl.", m(115), m(y));
    StampajDesno("Dop.ZO. zap/posl.", m(145), m(y));
    StampajDesno("Dop.NEZ zap/posl.", m(175), m(y));
    StampajDesno("NETO", m(200), m(y));
    CrtajHorizontalu(10, 200, crtaDole);
}

// The x where each amount column 3 to 11 ends.
constexpr double kIznosX[] = {70, 87, 102, 115, 132, 145, 162, 175, 200};

void iznosi(Printer& p, const std::vector<QString>& celije, int prva, double y)
{
    for (int k = 0; k < 9; ++k) {
        const bool neto = k == 8;
        if (neto)
            p.setFontBold(true);
        StampajIznos(readMoney(celije[std::size_t(prva + k)]), m(kIznosX[k]), m(y), 2);
        if (neto)
            p.setFontBold(false);
    }
}

}  // namespace

QString imeMeseca(const QString& biracMeseca)
{
    return biracMeseca.mid(4).trimmed();
}

QString recenicaBroja(int n)
{
    const QString pocetak = QStringLiteral("U navedenom periodu zaposleni je ostvario pravo na ukupno ");
    if (n == 1)
        return pocetak + QStringLiteral("1 li~ni dohodak.");
    if (n >= 2 && n <= 4)
        return pocetak + QString::number(n) + QStringLiteral(" li~na dohodka.");
    return pocetak + QString::number(n) + QStringLiteral(" li~nih dohodaka.");
}

void StampajPotvrdu(const Prikaz& prikaz, const std::optional<CompanyData>& podaci, const QImage& logo)
{
    PrintJob job(QStringLiteral("Potvrda o visini zarade - ") + trimBlanks(prikaz.ime) + QStringLiteral(" ")
                 + trimBlanks(prikaz.prezime));
    Printer& p = a4Uspravno(job, QStringLiteral("yuoptimar"));
    p.setFontSize(10);

    if (!logo.isNull())
        p.paintPicture(logo, 10, 12, 77.21, 21);
    const CompanyData c = podaci.value_or(CompanyData{});
    StampajCentrirano(c.naziv, m(165), m(7));
    p.setFontSize(8);
    StampajCentrirano(c.adresa + QStringLiteral(" ") + c.grad, m(165), m(12));
    StampajCentrirano(QStringLiteral("mati~ni br: ") + c.maticni + QStringLiteral(", registracioni br: ")
                          + c.registracioni,
                      m(165), m(16));
    StampajCentrirano(QStringLiteral("[ifra delatnosti: ") + c.sifra, m(165), m(20));
    StampajCentrirano(QStringLiteral("PIB: ") + c.pib + QStringLiteral(", PDV: ") + c.pdv, m(165), m(24));
    StampajCentrirano(QStringLiteral("@iro ra~un: ") + c.ziroracun + QStringLiteral(" ") + c.banka, m(165), m(28));
    p.setDrawWidth(7);
    CrtajHorizontalu(10, 200, 35);
    p.setDrawWidth(3);

    p.setFontSize(14);
    StampajCentrirano("POTVRDA O VISINI ZARADE", m(102), m(47));
    p.setFontSize(12);
    StampajCentrirano(QStringLiteral("Za period od: ") + imeMeseca(prikaz.mesecOd) + QStringLiteral("/")
                          + godina(prikaz.godinaOd) + QStringLiteral("    do: ") + imeMeseca(prikaz.mesecDo)
                          + QStringLiteral("/") + godina(prikaz.godinaDo),
                      m(102), m(57));

    p.setFontSize(10);
    const std::pair<const char*, QString> radnik[] = {
        {"Zaposleni:", trimBlanks(prikaz.ime) + QStringLiteral(" ") + trimBlanks(prikaz.prezime)},
        {"JMBG:", trimBlanks(prikaz.jmbg)},
        {"Radno mesto:", trimBlanks(prikaz.radnoMesto)}};
    double y = 72;
    for (const auto& [naslov, vrednost] : radnik) {
        p.setFontBold(false);
        StampajTekst(naslov, m(10), m(y));
        p.setFontBold(true);
        StampajTekst(vrednost, m(35), m(y));
        y += 5;
    }
    p.setFontBold(false);
    StampajTekst("u navedenom periodu je ostvario slede}u zaradu: ", m(10), m(87));

    zaglavljeTabele(p, 98, 104);
    double poslednji = 102;
    y = 107;
    for (const std::vector<QString>& red : prikaz.redovi) {
        if (y >= 265) {
            p.newPage();
            zaglavljeTabele(p, 21, 27);
            y = 29;
        }
        p.setFontSize(8);
        p.setFontBold(false);
        StampajTekst(trimBlanks(red[kMesec]) + QStringLiteral("/") + trimBlanks(red[kGodina]), m(15), m(y));
        StampajTekst(red[kSati], m(40), m(y));
        iznosi(p, red, kBruto, y);
        poslednji = y;
        y += 5;
    }

    CrtajHorizontalu(10, 200, poslednji + 5);
    const double t = poslednji + 7;
    StampajTekst("UKUPNO:", m(10), m(t));
    p.setFontSize(7);
    std::vector<QString> zbirovi(prikaz.zbir, prikaz.zbir + 14);
    iznosi(p, zbirovi, kBruto, t);

    double s = t + 10;
    if (s > 250) {
        p.newPage();
        s = 20;
    }
    p.setFontSize(10);
    p.setFontBold(false);
    StampajTekst(recenicaBroja(int(prikaz.redovi.size())), m(10), m(s));
    StampajTekst("Prose~na ostvarena BRUTO zarada iznosi: ", m(10), m(s + 5));
    StampajTekst("Prose~na ostvarena NETO zarada iznosi: ", m(10), m(s + 10));
    p.setFontBold(true);
    StampajIznos(readMoney(prikaz.prosecnaB), m(100), m(s + 5), 2);
    StampajIznos(readMoney(prikaz.prosecnaN), m(100), m(s + 10), 2);
    p.setFontBold(false);
    StampajCentrirano("Odgovorno lice:", m(105), m(s + 17));
    StampajCentrirano("Zaposleni:", m(175), m(s + 17));
    const QString linija(30, QLatin1Char('_'));
    StampajCentrirano(linija, m(105), m(s + 27));
    StampajCentrirano(linija, m(175), m(s + 27));
    job.finish();
}

bool periodPPPPO(const Prikaz& prikaz)
{
    return vrednostBiraca(prikaz.godinaDo) == vrednostBiraca(prikaz.godinaOd)
           && vrednostBiraca(prikaz.mesecOd) == 1 && vrednostBiraca(prikaz.mesecDo) == 12;
}

void StampajPPPPO(const Prikaz& prikaz, const CompanyData& podaci, const QDate& datumIzdavanja)
{
    PrintJob job(QStringLiteral("Obrazac PPP-PO - ") + trimBlanks(prikaz.ime) + QStringLiteral(" ")
                 + trimBlanks(prikaz.prezime));
    Printer& p = a4Uspravno(job, QStringLiteral("YuOptimaR"));
    auto font = [&p](double size, bool bold = false) {
        p.setFontSize(size);
        p.setFontBold(bold);
    };
    font(8);
    StampajDesno("Obrazac PPP-PO", m(190), m(15));
    font(14);
    StampajCentrirano(QStringLiteral("POTVRDA O PLA]ENIM POREZIMA I DOPRINOSIMA PO ODBITKU ZA ") + prikaz.godinaOd
                          + QStringLiteral(" GODINU"),
                      m(105), m(20));
    auto red = [&](double y, const char* naslov, const PrintValue& vrednost) {
        font(10);
        StampajTekst(naslov, m(10), m(y));
        StampajTekst(vrednost, m(80), m(y));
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
    font(12, true);
    StampajTekst("3. Podaci o oporezivim prihodima iz kojih je isplatilac obustavio i platio poreze i doprinose "
                 "po odbitku:",
                 m(10), m(116));

    font(8);
    for (double y : {128.0, 138.0, 143.0, 149.0, 155.0})
        CrtajHorizontalu(10, 195, y);
    StampajTekst("R.br.", m(10), m(131));
    StampajCentrirano("Ispla{eni prihodi fizi~kom licu", m(42.5), m(131));
    StampajCentrirano("Bruto prihod", m(77.5), m(131));
    StampajCentrirano("Normirani tro{kovi", m(102.5), m(128));
    StampajCentrirano("poreske olak{ice", m(102.5), m(131));
    StampajCentrirano("i dr.umanjenja", m(102.5), m(134));
    StampajCentrirano("Poreska osnovica", m(127.5), m(131));
    StampajCentrirano("Porez", m(152.5), m(131));
    StampajCentrirano("Doprinosi za obavezno", m(180), m(128));
    StampajCentrirano("socijalno osiguranje", m(180), m(131));

    StampajTekst("3.1.", m(11), m(139));
    const std::pair<const char*, double> brojevi[] = {
        {"3.2", 42.5}, {"3.3", 77.5}, {"3.4", 102.5}, {"3.5", 127.5}, {"3.6", 152.5}, {"3.7", 180}};
    for (const auto& [broj, x] : brojevi)
        StampajCentrirano(broj, m(x), m(139));

    StampajTekst("1", m(11), m(145));
    StampajTekst("Prihodi iz radnog odnosa", m(21), m(145));
    StampajCentrirano(prikaz.zbir[kBruto], m(77.5), m(145));
    StampajCentrirano(prikaz.zbir[kNeoporezivo], m(102.5), m(145));
    StampajCentrirano(formatNumber(readMoney(prikaz.zbir[kBruto]) - readMoney(prikaz.zbir[kNeoporezivo]), kIznos),
                      m(127.5), m(145));
    StampajCentrirano(prikaz.zbir[kPorez], m(152.5), m(145));
    Money doprinosi;
    for (int k = kPioRadnik; k <= kNezPosl; ++k)
        doprinosi += readMoney(prikaz.zbir[k]);
    StampajCentrirano(formatNumber(doprinosi, kIznos), m(180), m(145));
    StampajTekst("2", m(11), m(151));
    StampajTekst("Prihodi van radnog odnosa", m(21), m(151));

    font(12, true);
    StampajTekst("4. Potpis odgovornog lica:", m(10), m(170));
    font(8);
    StampajTekst(QString(36, QLatin1Char('_')), m(10), m(182));
    job.finish();
}

}  // namespace IzvZaposleni
