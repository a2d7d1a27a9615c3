/*
 * Turns a PPP-PD return into payment orders in the queue. generisiNaloge() gathers the company and
 * payer records into a Generacija and reports every outcome to the user, while upisi() builds the
 * orders and shows no message itself. upisi() checks all accounts first and hands the complete
 * list to Nalozi::dodaj() in one call, so a bad account stops the run before the queue is touched.
 */
#include "returns/ppppdnalozi.h"
#include "db/records.h"
#include "common/identifiers.h"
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
    // Every account as its 18 digits; one that is no account is named, and
    // no order is written.
    QStringList pogresni;
    // A refused account is noted and the stored text returned, so the run goes on and one message
    // can name all the bad accounts. That text never reaches the queue, because a non-empty
    // `pogresni` throws before the orders are written.
    auto racun = [&pogresni](const QString& stored, const QString& ciji) {
        if (const std::optional<QString> digits = orderAccountDigits(stored))
            return *digits;
        pogresni << ciji + QStringLiteral(": ") + bankAccountRefusal(stored);
        return stored;
    };
    // Checked once here, since every order carries the same payer account; `nalog` below captures
    // it by reference.
    const QString racunDuznika =
        racun(g.racunDuznika, QStringLiteral("Ra~un za isplatu (racun_za_isplatu) u Uplatnim ra~unima"));
    auto nalog = [&g, &racunDuznika](const QString& svrha, const QString& poverilac, const QString& sifra, Money iznos,
                                     const QString& racunPoverioca) {
        Nalozi::Nalog n;
        n.nalogododavac = g.nalogodavac;
        n.svrha = svrha;
        n.poverilac = poverilac;
        n.sifra = sifra;
        n.iznos = iznos;
        n.racunDuznika = racunDuznika;
        n.racunPoverioca = racunPoverioca;
        n.pozivNaBroj = g.bop;
        return n;
    };
    std::vector<Nalozi::Nalog> nalozi;
    nalozi.push_back(nalog(QStringLiteral("PID-") + period, QStringLiteral("MINF Poreska uprava"), QStringLiteral("254"),
                           g.porezIDoprinosi, QStringLiteral("840000000000484837")));
    for (const NetoRed& red : g.redovi) {
        const double id = readNumber(red.idRadnik);
        // Only a whole number is looked up: 12 searches for employee 12, while 12.5 goes straight
        // to "not found". Without a match the account is taken as empty.
        const auto radnik = std::nearbyint(id) == id ? racuni.constFind(qint64(id)) : racuni.cend();
        const QString poverilac = trimBlanks(red.prezime) + QLatin1Char(' ') + trimBlanks(red.ime);
        // The employee receives the net less the deductions: 50000 with 8000 deducted gives an
        // order of 42000. The account is the only field asked of Radnici::poBroju(), hence
        // front().
        nalozi.push_back(nalog(QStringLiteral("ZARADA-") + period, poverilac, QStringLiteral("240"),
                               red.neto - red.obustave,
                               racun(radnik != racuni.cend() ? radnik->front().text() : QString(), poverilac)));
    }
    // This must stay before Nalozi::dodaj(), which with `obrisiPrethodne` also empties the queue.
    if (!pogresni.isEmpty())
        throw RefusedError(QStringLiteral("Nalozi nisu generisani, jer ra~uni nisu ispravni:\n")
                           + pogresni.join(QLatin1Char('\n')));
    Nalozi::dodaj(plate, nalozi, obrisiPrethodne);
}

void generisiNaloge(Database* plate, Database* preduzece, const Odgovori& odgovori, Money porezIDoprinosi,
                    const QString& mesec, const QString& godina, const std::vector<NetoRed>& redovi)
{
    Generacija g;
    g.porezIDoprinosi = porezIDoprinosi;
    // The month box holds a text such as "03 - Mart"; its first two characters give "03", and with
    // year 2024 the period in the purposes becomes "03-2024".
    g.mesec = mesec.left(2);
    g.godina = godina;
    g.bop = odgovori.bop;
    g.redovi = redovi;
    try {
        // Thrown inside the try so that an unopened database is reported in the same way as a
        // failure while reading or writing.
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
        // Ends the action here, so the closing message appears only after upisi() has returned
        // normally.
        reportError(QStringLiteral("Greska kod generisanja naloga!"), e);
        return;
    }
    messages().message(QStringLiteral("Zavrseno je generisanje naloga! Idite na opciju NALOZI u glavnom meniju!"),
                       MessageIcon::Information);
}

}  // namespace PPPPDNalozi
