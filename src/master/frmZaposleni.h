#pragma once
// The employee register: the list of the firm's employees with its filters,
// sort and keys, the editor frame on its right, and the picker mode in which
// Enter hands the chosen employee to the window that asked for one.
#include "db/zaposleni.h"
#include "master/employeepick.h"
#include "common/textlist.h"
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <optional>

class Database;
class fraRadnik;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;

// The employee lists: rows of stored text that other windows read by column
// index; the owner's row is drawn blue in its first four columns.
using ZaposleniListModel = TextListModel;
std::vector<TextListRow> zaposleniListRows(const QList<Zaposleni::Red>& rows);

class frmZaposleni : public QWidget, public EmployeeIdLabel {
    Q_OBJECT
public:
    explicit frmZaposleni(QWidget* parent = nullptr);

    QComboBox* cmbTipObracuna2;
    QComboBox* cmbRJ2;
    QComboBox* cmbTip;
    QTableView* listZ;
    QCheckBox* chkNeaktivni;
    QLabel* lblVlasnik;
    QPushButton* cmdRefresh;
    QPushButton* cmdExcel;
    QPushButton* cmdStampaj;
    QStatusBar* StatusBar1;
    QList<QLabel*> panels;  // the six panels of StatusBar1
    fraRadnik* fraZap;

    ZaposleniListModel& model() { return *model_; }

    void UcitajZaposlene();
    // The filter the boxes set now.
    Zaposleni::Filter filter() const;

    // The keys of the window, wherever the focus is.
    void noviRadnik();        // F5
    void azurirajRadnika();   // F6, double click
    void ObrisiRadnika();     // F9
    void traziZaposlenog();   // Ctrl+T
    void opstinaZaSve();      // Ctrl+O
    void promeniVlasnika();   // Ctrl+P
    void izaberi();           // Enter on the list
    void izvozUExcel();       // cmdExcel
    void stampaj();           // cmdStampaj
    // Column header click; "ID" sorts by "IDSORT".
    void sortiraj(int column);

    // The employee search's pick: shows the editor with that employee.
    void setLblID(qint32 id) override;

    // The employee number of the selected row for a command; without a
    // selected row the user is told so and nothing comes back.
    std::optional<qint64> izabraniRadnik() const;
    int izabraniRed() const;
    void izaberiRed(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillFilters();
    void watchKeys(QWidget* widget);
    bool handleKey(QWidget* target, class QKeyEvent* key);
    void showEditor();
    void hideEditor();
    void closeWindow();
    void openDeductions(qint32 id);

    ZaposleniListModel* model_;
    int sortColumn_ = Zaposleni::kPrezime;
};
