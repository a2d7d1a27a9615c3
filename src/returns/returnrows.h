#pragma once
// The rows of the monthly returns: a plain table of text cells (stored form)
// that the return windows show, their fillers write and the printouts read,
// and the fixed rows each form is built with.
#include "platform/money.h"
#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

class Database;

struct ReturnColumn {
    const char* header;  // stored form
    int width;           // twips; 1 keeps a column out of sight
    bool right;          // right-aligned
};

struct ReturnRow {
    QStringList cells;
    bool bold = false;  // a section heading: its description shows bold
};

class ReturnRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReturnRowsModel(QList<ReturnColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QList<ReturnColumn>& columns() const { return columns_; }
    // Replaces every row; each gets exactly one cell per column.
    void setRows(QList<ReturnRow> rows);
    const QList<ReturnRow>& rows() const { return rows_; }
    // `row` counted from 0; empty text outside the table.
    QString text(int row, int column) const;
    // False, and nothing written, when the cell does not exist.
    bool setText(int row, int column, const QString& text);
    bool bold(int row) const;

private:
    QList<ReturnColumn> columns_;
    QList<ReturnRow> rows_;
};

namespace PPOPJ {
const QList<ReturnColumn>& columns();
// The 27 rows of the form with empty counts and amounts.
QList<ReturnRow> rows();
// Lines 2, 3, 6, 8, 12, 13 and 15 from the cells as they stand, in double
// precision; then every count or amount cell that reads as 0 is emptied.
void SaberiPZ(ReturnRowsModel& model);
// `racun_porez_na_plate` of the first record of `parametri2`; nothing without a record.
std::optional<QString> racunPoreza(Database& db);
}  // namespace PPOPJ

// The payee accounts of the six contributions: employee PIO, health and
// unemployment, then the employer's.
struct ContributionAccounts {
    QString pio, zo, nezaposlenost, pioFirma, zoFirma, nezaposlenostFirma;
};

struct OwnerParameters {
    QString pio, zo, nezaposlenost;
    Money najnizaOsnovica, najvisaOsnovica;
};

namespace PPOD {
const QList<ReturnColumn>& columns();
// The 66 rows of PP OD, the accounts on the twelve payment rows.
QList<ReturnRow> rows(const ContributionAccounts& racuni);
// The 11 rows of PP OD-P: the owner's accounts each followed by one blank, and
// the minimum and maximum base on rows 4 and 5 (empty when 0).
QList<ReturnRow> rowsODP(const OwnerParameters& vlasnik);
// The first record of `parametri2` / `parametri_vlasnik`; nothing without one.
std::optional<ContributionAccounts> racuniDoprinosa(Database& db);
std::optional<OwnerParameters> parametriVlasnika(Database& db);
}  // namespace PPOD
