#pragma once
// The calculation parameters: `parametri` holds the ones in force now, and
// `parametri_po_mesecima` one snapshot per payroll month. Every parameter has
// one column in each table, under the same name; the snapshot is always read
// and written by that name, never by position, because a firm database that
// the upgrade brought up to date may hold the snapshot's columns in another
// order than the template.
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

class Database;

namespace Parametri {

inline const QString kTabela = QStringLiteral("parametri");
inline const QString kTabelaPoMesecima = QStringLiteral("parametri_po_mesecima");

// Percent: a rate of 0 to 100; Surcharge: a percentage of a price or an
// average, which may exceed 100 (work on a holiday).
enum class Unit { Money, Percent, Surcharge, Number, Text };

struct Column {
    int k;                 // position in the template's `parametri`
    const char* parametri; // the column of `parametri`
    const char* snapshot;  // its column of `parametri_po_mesecima`
    int box;               // index of `txtPar` in the monthly window; -1: not shown there
    const char* caption;   // the box's caption (stored form); nullptr when not shown
    Unit unit;
    // Empty, the column means something of its own to the calculations, not
    // 0, so an editor keeps it empty: the average grade (the net-based
    // calculation takes 5) and the prices of the pay grades (the month's price).
    bool keepsEmpty = false;
};

inline constexpr int kColumnCount = 43;
// `mesec`, `godina` and the row's own number lead the snapshot columns.
inline constexpr int kLeadingSnapshotColumns = 3;

// The columns of `parametri` in their order.
const std::array<Column, kColumnCount>& columns();
// The column of `parametri` named `parametriColumn` (in any case); nullptr when none.
const Column* columnNamed(const QString& parametriColumn);
// The column that box `box` of the monthly window shows; nullptr when none.
const Column* columnOfBox(int box);
// The box indexes of the monthly window, in increasing order.
QList<int> boxes();

// The columns of the four additional employer contributions' names.
inline constexpr std::array<const char*, 4> kNaziviDoprinosa = {
    "Naziv_doprinosi_ro", "Naziv_doprinosi_ro2", "Naziv_doprinosi_ro3", "Naziv_doprinosi_ro4"};

enum class SnapshotResult { Added, Exists, NoParameters };

// The month dialog's snapshot: when the month has no row yet, adds one with
// every parameter of the first record of `parametri` in its snapshot column
// (found by name), and with every further column of `parametri` that the
// snapshot also has. An existing row is left as it is. With no record in
// `parametri` nothing is added.
SnapshotResult makeMonthSnapshot(Database& db, int mesec, int godina);

// The snapshot columns of the month's row whose values differ from those of
// `parametri`, in the order of `parametri`'s columns and named as the
// snapshot names them. Numbers compare as numbers, texts as texts; a value
// that is empty (Null) on either side is not a difference. Empty when the
// month has no row or `parametri` no record.
QStringList snapshotDifferences(Database& db, int mesec, int godina);

// The caption the monthly parameter window shows a snapshot column under
// (stored form); the column's name where the window shows none.
QString caption(const QString& snapshotColumn);

// What the monthly window shows of a month's snapshot.
struct MonthSnapshot {
    QMap<int, double> values;       // by box; an empty column reads 0
    QSet<int> empty;                // the boxes whose column keepsEmpty and is empty
    std::array<QString, 4> nazivi;  // names of the additional contributions (stored form)
};

// The month's row; nothing when there is none. A column that the snapshot
// table lacks reads 0.
std::optional<MonthSnapshot> readMonthSnapshot(Database& db, double mesec, double godina);

// Writes the boxes' numbers into the month's row, each into its named column
// (boxes not given and the names are left as they are; a box given without a
// number empties its column). False when the month has no row; nothing is
// written then.
bool writeMonthSnapshot(Database& db, double mesec, double godina, const QMap<int, std::optional<double>>& values);

}  // namespace Parametri
