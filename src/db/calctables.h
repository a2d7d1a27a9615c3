#pragma once
// The columns of each calculation table, declared once: the column's name,
// how it is stored, and which field of which sheet kind it holds. The
// postings, the loaders, the run list and the printouts take their column
// names from here, so a column is spelt in one place.
#include "platform/database.h"
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The sheet kinds whose fields a salary calculation row holds.
enum class SheetKind : std::uint8_t { Gross, Net };
inline constexpr int kSheetKinds = 2;

// The columns of the salary calculation tables (obracuni and its advance,
// akontacija_obracuni). Each table says which of them it has and under
// what name.
#define PLATE_SALARY_COLUMNS(X)                                                                                   \
    X(id_obracun) X(ID_RADNIK) X(MEsec) X(GODINA) X(KOEFICIJENT) X(radni_staz) X(broj_sati) X(nerad_praznik)      \
    X(cena_Rada) X(osnovna_neto) X(osnovna_bruto) X(produzeni_rad_s) X(produzeni_rad_i) X(nocni_rad_s)            \
    X(nocni_rad_i) X(rad_na_praznik_s) X(rad_na_praznik_i) X(rad_nedeljom_s) X(rad_nedeljom_i) X(minuli_rad)     \
    X(bolovnje65_s) X(bolovnje65_i) X(bolovanje100_s) X(bolovanje100_i) X(godisnji_s) X(godisnji_i)               \
    X(topli_obrok) X(regres) X(fiksna_plata) X(stimulacije) X(stimulacije_procenat) X(BRUTO) X(porez_na_zaradu)   \
    X(Doprinosi_PIO) X(Doprinosi_zo) X(doprinosi_nezaposlenost) X(ukupno_doprinosa) X(NETO) X(Doprinosi_PIO_F)   \
    X(Doprinosi_zo_F) X(doprinosi_nezaposlenost_f) X(doprinosi_ro_f) X(doprinosi_ro_f2) X(doprinosi_ro_f3)       \
    X(doprinosi_ro_f4) X(ukupno_doprinosa_F) X(ukupno_obaveza) X(prosek_3_meseca) X(tekuci_Racun) X(na_ruke)     \
    X(tip_obracuna) X(Oslobodjenje) X(m4dani) X(funkcijski_dodatak) X(otezani_uslovi) X(ocena_radnog_ucinka)     \
    X(dezurstvo_s) X(dezurstvo_i) X(pripravnost_s) X(pripravnost_i) X(pripravnostaktivna_s)                      \
    X(pripravnostaktivna_i) X(rad_nedeljomstvarno_s) X(rad_nedeljomstvarno_i) X(god_staza) X(placeno_odsustvo_s) \
    X(placeno_odsustvo_i) X(odvojeni) X(stimulacije_uredba) X(stimulacije_procenat_uredba) X(solidarni_porez)    \
    X(osnovica_doprinosa) X(razlika_do_min) X(ukradni_staz) X(minuli_do19) X(minuli_od19) X(II_deo)

#define PLATE_CALC_COLUMN_ID(name) name,
enum class SalaryColumn : std::uint8_t { PLATE_SALARY_COLUMNS(PLATE_CALC_COLUMN_ID) };

struct CalcColumn {
    int id;          // the table family's column id (SalaryColumn for the salary tables)
    QString name;    // the column's name in the table
    FieldKind kind;  // how it is stored
    // The field of each sheet kind (by SheetKind) that the column holds; null: none.
    std::array<const char*, kSheetKinds> fields{};
};

// Which deduction lines (obracun_obustava) belong to a table's rows.
enum class CalcLines { None, Final, Advance };

class CalcTable {
public:
    // `idNames` names every id of the family, for the message when a table
    // lacks one; `key` is the id of the counter key.
    CalcTable(QString name, int key, CalcLines lines, bool linksAdvances, std::span<const char* const> idNames,
              std::initializer_list<CalcColumn> columns);
    CalcTable(const CalcTable&) = delete;
    CalcTable& operator=(const CalcTable&) = delete;

    const QString& name() const { return name_; }
    const QString& key() const { return column(key_); }
    CalcLines lines() const { return lines_; }
    // Whether other-income advances are linked to its rows (Obracuni_Ostale_Zarade_Veza).
    bool linksAdvances() const { return linksAdvances_; }
    const std::vector<CalcColumn>& columns() const { return columns_; }

    bool has(int id) const { return id >= 0 && id < int(positions_.size()) && positions_[std::size_t(id)] >= 0; }
    // The column's name; DbError ItemNotFound, naming the column and the
    // table, when the table has no such column.
    const QString& column(int id) const;
    const QString& column(SalaryColumn id) const { return column(int(id)); }
    FieldKind kind(SalaryColumn id) const;
    // The columns' names in the order given, joined by ", " (a select list).
    QString columnList(std::initializer_list<SalaryColumn> ids) const;

    // For tests: a column under another name while the object lives.
    class Rename {
    public:
        Rename(const CalcTable& table, int id, const QString& name);
        ~Rename();
        Rename(const Rename&) = delete;
        Rename& operator=(const Rename&) = delete;

    private:
        QString& name_;
        QString old_;
    };

private:
    const CalcColumn& entry(int id) const;

    QString name_;
    int key_;
    CalcLines lines_;
    bool linksAdvances_;
    std::span<const char* const> idNames_;
    std::vector<CalcColumn> columns_;
    std::vector<int> positions_;  // by id: the index in columns_, -1 when absent
};

// The final (or only) salary calculation, and its advance.
const CalcTable& obracuniTable();
const CalcTable& akontacijaObracuniTable();

// Deletes row `id` of the table with its deduction lines and its links to
// other-income advances, in one transaction: all of it or nothing. False
// when the table has no such row (nothing is deleted then).
bool deleteCalculation(Database& db, const CalcTable& table, qint64 id);

// Deletes the deduction lines booked with row `id` of the table.
void deleteCalculationLines(Database& db, const CalcTable& table, qint64 id);

// The condition on obracun_obustava that picks the lines of a table's part.
QString calculationLinesPart(CalcLines lines);
