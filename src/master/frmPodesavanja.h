#pragma once
// The one-record editor: the first record of any table of the payroll
// database, one labelled box per column, in the table's own column order.
// It knows nothing of the table beforehand; names, order and types come from
// the table itself. Build it with INTELI, then show it modally.
#include "common/numberbox.h"
#include <QtCore/QPoint>
#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

enum class FieldKind;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;

// What a number column of the one-record tables may hold, by the meaning of
// the column (rates 0 to 100, amounts within the money type, switches 0 or
// 1, codes and counts in their ranges); a column the program does not
// interpret by name takes any number its kind holds.
NumberRange columnRange(const QString& tabela, const QString& column, FieldKind kind);

class frmPodesavanja : public QDialog {
    Q_OBJECT
public:
    explicit frmPodesavanja(QWidget* parent = nullptr);
    ~frmPodesavanja() override;

    // Builds the window for `tabela` of the open payroll database and fills
    // it from the table's first record. False, after telling the user, when
    // the table cannot be opened: the window must not be shown then.
    bool INTELI(const QString& tabela);
    const QString& tabela() const { return m_tabela; }

    // Element i belongs to column i of the table.
    std::vector<QLabel*> Labela;
    std::vector<QLineEdit*> text;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

    // Where column i stands: the first grid column holds columns 0 to 40,
    // every further one the next 40 in its rows 1 to 40. x is the grid
    // column, y the row.
    static QPoint gridCell(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void cmdSnimi_Click();
    void addColumnControls(int i);
    void fill();
    bool showsAsStored(int i) const;

    QString m_tabela;
    std::unique_ptr<Recordset> m_rs;
    QGridLayout* m_grid;
    class QScrollArea* m_scroll;
};
