#include "returns/ppppdnalozi.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <cmath>

namespace PPPPDNalozi {
namespace {

void dodaj(Recordset& nalozi, int broj, const Generacija& g, const QString& svrha, const QString& poverilac,
           const QString& sifra, Money iznos, const QString& racunPoverioca)
{
    nalozi.addNew();
    nalozi.setValue(QStringLiteral("Broj"), broj);
    nalozi.setValue(QStringLiteral("nalogododavac"), g.nalogodavac);
    nalozi.setValue(QStringLiteral("SVRHA"), svrha);
    nalozi.setValue(QStringLiteral("poverilac"), poverilac);
    nalozi.setValue(QStringLiteral("SIFRA"), sifra);
    nalozi.setValue(QStringLiteral("Iznos"), QVariant::fromValue(iznos));
    nalozi.setValue(QStringLiteral("racun_duznika"), g.racunDuznika);
    nalozi.setValue(QStringLiteral("racun_poverioca"), racunPoverioca);
    nalozi.setValue(QStringLiteral("POziv_na_broj"), g.bop);
    nalozi.update();
}

// Current accounts by employee identifier.
QHash<qint64, QString> tekuciRacuni(Database& plate)
{
    QHash<qint64, QString> racuni;
    Recordset rs = plate.openRecordset(QStringLiteral("SELECT id_radnik, tekuci_Racun FROM radnici"));
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.field(0).integer();
        if (!racuni.contains(id))
            racuni.insert(id, rs.field(1).text());
    }
    return racuni;
}

// The first record's field as text; nothing when the table has no record.
std::optional<QString> prviZapis(Database& db, const QString& tabela, const QStringList& polja)
{
    Recordset rs = db.openRecordset(tabela);
    if (rs.eof())
        return std::nullopt;
    QStringList vrednosti;
    for (const QString& polje : polja)
        vrednosti << trimBlanks(rs.field(polje).text());
    return vrednosti.join(QLatin1Char(' '));
}

}  // namespace

void upisi(Database& plate, const Generacija& g, bool obrisiPrethodne)
{
    const QHash<qint64, QString> racuni = tekuciRacuni(plate);
    Transaction transaction(plate);
    int broj = 1;
    if (obrisiPrethodne)
        plate.execute(QStringLiteral("DELETE FROM nalozi"));
    else
        broj = int(plate.queryValue(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM nalozi")).toLongLong()) + 1;

    Recordset nalozi = plate.openRecordset(QStringLiteral("nalozi"));
    const QString period = g.mesec + QLatin1Char('-') + g.godina;
    dodaj(nalozi, broj++, g, QStringLiteral("PID-") + period, QStringLiteral("MINF Poreska uprava"),
          QStringLiteral("254"), g.porezIDoprinosi, QStringLiteral("840-4848-37"));
    for (const NetoRed& red : g.redovi) {
        const double id = readNumber(red.idRadnik);
        const QString racun = std::nearbyint(id) == id ? racuni.value(qint64(id)) : QString();
        dodaj(nalozi, broj++, g, QStringLiteral("ZARADA-") + period,
              trimBlanks(red.prezime) + QLatin1Char(' ') + trimBlanks(red.ime), QStringLiteral("240"),
              Money::fromDoubleOrZero(readNumber(red.neto) - readNumber(red.obustave)), racun);
    }
    transaction.commit();
}

void generisiNaloge(Database* plate, Database* preduzece, const Odgovori& odgovori, Money porezIDoprinosi,
                    const QString& mesec, const QString& godina, const std::vector<NetoRed>& redovi)
{
    Generacija g;
    g.porezIDoprinosi = porezIDoprinosi;
    g.mesec = mesec.left(2);
    g.godina = godina;
    g.bop = odgovori.bop;
    g.redovi = redovi;
    try {
        if (!plate || !preduzece)
            throw DbError(DbError::Sql, QStringLiteral("baza nije otvorena"));
        const std::optional<QString> nalogodavac =
            prviZapis(*preduzece, QStringLiteral("podaci"), {QStringLiteral("Naziv"), QStringLiteral("grad")});
        if (!nalogodavac) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        Recordset parametri2 = plate->openRecordset(QStringLiteral("parametri2"));
        if (parametri2.eof()) {
            messages().message(QStringLiteral("Postavite ostale parametre obracuna!"), MessageIcon::Warning);
            return;
        }
        g.nalogodavac = *nalogodavac;
        g.racunDuznika = parametri2.field(QStringLiteral("racun_za_isplatu")).text();
        parametri2.close();
        upisi(*plate, g, odgovori.obrisiPrethodne);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod generisanja naloga!"), e);
        return;
    }
    messages().message(QStringLiteral("Zavrseno je generisanje naloga! Idite na opciju NALOZI u glavnom meniju!"),
                       MessageIcon::Information);
}

}  // namespace PPPPDNalozi
