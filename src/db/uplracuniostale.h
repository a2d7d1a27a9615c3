#pragma once
// The payment accounts of the other incomes: one row of
// `uplatni_racuni_ostale` per kind (`id_ostale`), the payer account and the
// five details of each of the seven public-revenue payments. Texts are kept
// exactly as typed.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

class Database;

namespace UplatniRacuniOstale {

inline constexpr const char* kTabela = "uplatni_racuni_ostale";
inline constexpr int kBrojSetova = 7;

// The fields of one set: payee account, reference number, debit reference,
// payment code, model.
struct Set {
    const char* naslov;  // the frame's caption (stored form)
    const char* racun;
    const char* poziv;
    const char* pozivZad;
    const char* sifra;
    const char* model;
};
const std::array<Set, kBrojSetova>& setovi();

// The kinds offered in the window's list, "1 - Jubilarne nagrade" to "13 - Dnevnice".
QStringList vrsteIsplate();

// The kind number a kind box's text stands for: its leading number rounded
// halves to even (0 when it begins with no number).
qint64 brojVrste(const QString& tekst);

// One row's texts; a field without a value reads as an empty text.
struct Racuni {
    QString isplatni;
    std::array<QString, kBrojSetova> racun, poziv, pozivZad, sifra, model;
    bool operator==(const Racuni&) const = default;
};

// The row of a kind, or nothing when there is none.
std::optional<Racuni> ucitaj(Database& db, qint64 vrsta);
// Updates the kind's row or adds it when there is none; every field gets its
// text, an empty one as an empty text.
void snimi(Database& db, qint64 vrsta, const Racuni& racuni);

}  // namespace UplatniRacuniOstale
