/*
 * Turns one row of the other system's employee table into values the editor can show. `procitaj`
 * finds the row and copies its texts, while the helpers convert the joined name, the bank code and
 * the start of service. Numbers that do not fit become "none" values instead of errors.
 */
#include "db/radnikuvoz.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <cmath>

namespace RadnikUvoz {

std::pair<QString, QString> podeliPrezimeIme(const QString& prezimeIme)
{
    const qsizetype blank = prezimeIme.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {prezimeIme, QString()};
    // Only the first blank divides: "A B C" gives "A" and "B C", and a text that starts with a
    // blank gives an empty surname.
    return {prezimeIme.left(blank), trimBlanks(prezimeIme.mid(blank + 1))};
}

int bankaZaSifru(qint64 rs)
{
    switch (rs) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 6: return 4;
    case 13: return 5;
    default: return -1;
    }
}

QDate pocetakStaza(const QString& mesec, const QString& godina)
{
    const double g = readNumber(godina);
    if (trimBlanks(godina).isEmpty() || g != std::floor(g) || g < 1 || g > 9999)
        return {};
    const double m = readNumber(mesec);
    const int month = (m >= 1 && m <= 12 && m == std::floor(m)) ? int(m) : 1;
    return QDate(int(g), month, 1);
}

std::optional<Podaci> procitaj(const QString& putanja, qint64 mbr)
{
    std::unique_ptr<Database> db = Database::open(putanja, true);
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM radnici WHERE mbr = ?"), {mbr});
    if (rs.eof())
        return std::nullopt;
    Podaci p;
    std::tie(p.prezime, p.ime) = podeliPrezimeIme(rs["prezime i ime"].text());
    p.jmbg = rs["jmbg"].text();
    // The added blank means that `lbo`, `adresa` and `opis` are not empty even when the source
    // field is, so a test for a missing value has to trim them first.
    p.lbo = rs["lbo"].text() + QLatin1Char(' ');
    p.adresa = rs["adresa"].text() + QLatin1Char(' ');
    p.opis = rs["opis"].text() + QLatin1Char(' ');
    p.koeficijent = rs["koeficijent ld"].text();
    p.ss = rs["ss"].text();
    p.sifraVrstePrihoda = rs["sifra_vrste_prihoda"].text();
    p.tekuci = rs["PARTIJA - Tekuci racun"].text();
    const double rj = rs["radna jedinica"].number();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined; a fraction such as 2.5 counts as none.
    p.radnaJedinica = (rj >= 1 && rj <= 1.0e6 && rj == std::floor(rj)) ? int(rj) : 0;
    const double banka = rs["rs"].number();
    p.bankaStavka = (banka == std::floor(banka) && std::fabs(banka) < 1.0e6) ? bankaZaSifru(qint64(banka)) : -1;
    p.datum = pocetakStaza(rs["MEsec"].text(), rs["staz pocetak godina"].text());
    return p;
}

}  // namespace RadnikUvoz
