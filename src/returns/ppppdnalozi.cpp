#include "returns/ppppdnalozi.h"
#include "db/records.h"
#include "common/printing.h"
#include "common/texthelpers.h"
#include "db/nalozi.h"
#include "db/radnici.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <cmath>

namespace PPPPDNalozi {

void upisi(Database& plate, const Generacija& g, bool obrisiPrethodne)
{
    const QHash<qint64, std::vector<Field>> racuni = Radnici::poBroju(plate, {QStringLiteral("tekuci_Racun")});
    const QString period = g.mesec + QLatin1Char('-') + g.godina;
    auto nalog = [&g](const QString& svrha, const QString& poverilac, const QString& sifra, Money iznos,
                      const QString& racunPoverioca) {
        Nalozi::Nalog n;
        n.nalogododavac = g.nalogodavac;
        n.svrha = svrha;
        n.poverilac = poverilac;
        n.sifra = sifra;
        n.iznos = iznos;
        n.racunDuznika = g.racunDuznika;
        n.racunPoverioca = racunPoverioca;
        n.pozivNaBroj = g.bop;
        return n;
    };
    std::vector<Nalozi::Nalog> nalozi;
    nalozi.push_back(nalog(QStringLiteral("PID-") + period, QStringLiteral("MINF Poreska uprava"), QStringLiteral("254"),
                           g.porezIDoprinosi, QStringLiteral("840-4848-37")));
    for (const NetoRed& red : g.redovi) {
        const double id = readNumber(red.idRadnik);
        const auto radnik = std::nearbyint(id) == id ? racuni.constFind(qint64(id)) : racuni.cend();
        nalozi.push_back(nalog(QStringLiteral("ZARADA-") + period,
                               trimBlanks(red.prezime) + QLatin1Char(' ') + trimBlanks(red.ime), QStringLiteral("240"),
                               readMoney(red.neto) - readMoney(red.obustave),
                               radnik != racuni.cend() ? radnik->front().text() : QString()));
    }
    Nalozi::dodaj(plate, nalozi, obrisiPrethodne);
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
        const std::optional<CompanyData> podaci = readCompanyData(*preduzece);
        if (!podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        const std::optional<Records::Parametri2> parametri2 = Records::parametri2(*plate);
        if (!parametri2) {
            messages().message(QStringLiteral("Postavite ostale parametre obracuna!"), MessageIcon::Warning);
            return;
        }
        g.nalogodavac = trimBlanks(podaci->naziv) + QLatin1Char(' ') + trimBlanks(podaci->grad);
        g.racunDuznika = parametri2->racunZaIsplatu;
        upisi(*plate, g, odgovori.obrisiPrethodne);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod generisanja naloga!"), e);
        return;
    }
    messages().message(QStringLiteral("Zavrseno je generisanje naloga! Idite na opciju NALOZI u glavnom meniju!"),
                       MessageIcon::Information);
}

}  // namespace PPPPDNalozi
