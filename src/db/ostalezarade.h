#pragma once
// The other-income orders (`nalozi_ostale_Zarade`) and their payee rows
// (`obracun_ostale_zarade`). Only the order dialog writes an order; the order
// windows write, list and delete the rows. The newest order of a kind is the
// one with the highest `id_noz`.
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class Database;
class FieldView;

namespace OstaleZarade {

inline constexpr const char* kNalozi = "nalozi_ostale_Zarade";
inline constexpr const char* kObracuni = "obracun_ostale_zarade";

// One order; amounts and rates as stored, an empty field as 0.
struct Nalog {
    qint64 id = 0;
    qint64 tip = 0;
    QString naziv;
    QDate datum;
    Money neoporezivi;
    double normirani = 0;
    double porez = 0;
    Money minimalna;
    QString racunPoreza;
    QString pozivPoreza;
    double pio = 0, zo = 0, nez = 0, pioF = 0, zoF = 0, nezF = 0;
};

// The orders of a kind in the table's order.
QList<Nalog> naloziVrste(Database& db, qint64 tip);
// The order `id` of kind `tip`; nothing when the kind has no such order.
std::optional<Nalog> nalogVrste(Database& db, qint64 tip, qint64 id);
// The order `id` of any kind.
std::optional<Nalog> nalog(Database& db, qint64 id);
// The newest order of a kind (highest id_noz).
std::optional<Nalog> poslednjiNalog(Database& db, qint64 tip);
// Updates order `n.id` when it exists (its kind stays), else adds an order of
// kind `n.tip`; `obrisan` is written 0. Returns the order's number.
qint64 snimiNalog(Database& db, const Nalog& n);

// The columns zaObracuneNaloga hands over, in this order.
enum KolonaObracuna {
    kIdOoz, kIdRadnik, kBruto, kNeoporezivi, kPorezIznos, kPio, kZo, kNez, kPioF, kZoF, kNezF, kNeto,
    kObaveza, kNormirani, kSati, kDani, kBrojKolona
};
// The rows of an order in the table's order, their fields as KolonaObracuna lists them.
void zaObracuneNaloga(Database& db, qint64 idNoz, const std::function<void(const std::vector<FieldView>&)>& each);
// The rows of one payee on one order, in the table's order: their id_ooz.
QList<qint64> obracuniRadnika(Database& db, qint64 idNoz, qint64 idRadnik);
// One payee row: the amounts as the money type holds them, an empty field as 0.
struct Obracun {
    qint64 id = 0;
    Money neto, bruto, porez, neoporezivi, pio, zo, nez, pioF, zoF, nezF, obaveza, normirani;
    Money osnovicaPorez, osnovicaDoprinosi;
    double porezStopa = 0, sati = 0, dani = 0;
};
// Row `idOoz`; nothing when it is gone.
std::optional<Obracun> obracun(Database& db, qint64 idOoz);
// Writes a payee's row in one transaction: over the payee's first row on the
// order when `prvi` is set and one exists, else a new row with id_noz and
// id_radnik. Returns the row's id_ooz. A value its column refuses throws
// VrednostOdbijena, naming the value by its place in `vrednosti`.
using Vrednosti = std::vector<std::pair<QString, QVariant>>;
qint64 snimiObracun(Database& db, qint64 idNoz, qint64 idRadnik, bool prvi, const Vrednosti& vrednosti);
class VrednostOdbijena : public std::runtime_error {
public:
    VrednostOdbijena(std::size_t index, int code, const QString& message)
        : std::runtime_error(message.toStdString()), index_(index), code_(code)
    {
    }
    std::size_t index() const { return index_; }
    int code() const { return code_; }

private:
    std::size_t index_;
    int code_;
};
// Deletes row `idOoz`; false when it no longer exists.
bool obrisiObracun(Database& db, qint64 idOoz);
// Deletes row `idOoz` unless a salary calculation counts it as an advance
// paid; the check and the deletion are one transaction.
enum class Brisanje { Obrisan, NePostoji, UObracunu };
Brisanje obrisiAkontaciju(Database& db, qint64 idOoz);

}  // namespace OstaleZarade
