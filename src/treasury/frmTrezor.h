#pragma once
// The Treasury requests: a month's payroll as payment lines, an accounting
// summary and liability lines, and the COM and PAY batch files made of them.
#include "treasury/treasurylines.h"
#include <QtWidgets/QWidget>
#include <optional>

struct BatchHeader;
struct SalaryChoice;
struct TreasuryPrintout;
class Database;
enum class LoadResult;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class frmTrezor : public QWidget {
    Q_OBJECT
public:
    explicit frmTrezor(QWidget* parent = nullptr);

    // False when the employees could not be read; the user has been told.
    bool loaded() const { return loaded_; }
    TreasuryLists& lists() { return lists_; }
    EmployeeCache& mRadnici() { return cache_; }

    QTabWidget* tabVrsta = nullptr;
    QComboBox* cmbGod = nullptr;
    QComboBox* cmbMEsec = nullptr;
    QComboBox* cmbIsplata = nullptr;
    QComboBox* cmbRJ = nullptr;
    QComboBox* cmbNalog = nullptr;
    QComboBox* cmbGodB = nullptr;
    QComboBox* cmbMesecB = nullptr;
    QComboBox* cmbGodP = nullptr;
    QComboBox* cmbMesecP = nullptr;
    QLineEdit* txtBOP = nullptr;
    QLineEdit* txtJed = nullptr;
    QLineEdit* txtJed2 = nullptr;
    QLineEdit* txtIZvor = nullptr;
    QLineEdit* txtPodIzvor = nullptr;
    QCheckBox* chkPorez = nullptr;
    QCheckBox* chkNeto = nullptr;
    QCheckBox* chkObustave = nullptr;
    QLabel* lblJIBK = nullptr;
    QLabel* lblPlacanje = nullptr;
    QLabel* lblPreuzimanje = nullptr;
    QTableView* listT = nullptr;
    QTableView* listNK = nullptr;
    QTableView* listObaveze = nullptr;
    QLineEdit* txtUkupno = nullptr;
    QLineEdit* txtUkupnoD = nullptr;
    QLineEdit* txtUkupnoP = nullptr;
    QPushButton* cmdPokazi = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* txtDodaj = nullptr;
    QPushButton* cmdBrisi = nullptr;
    QPushButton* cmdGenerisiXML = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdStampaj = nullptr;
    QPushButton* cmdStampajNalog = nullptr;

    void cmdPokazi_Click();
    void PuniNaloge();
    void cmdBrisi_Click();
    void listT_DblClick();
    void cmdExcel_Click();
    void cmdGenerisiXML_Click();
    void Command1_Click();
    void txtDodaj_Click();
    void listObaveze_DblClick();
    void cmdStampaj_Click();
    void cmdStampajNalog_Click();

    // Its design size, or what its choosers need where that is more: a long
    // work unit's name widens the window, never cuts the chooser.
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void open();
    void showTotals();
    // False, after the sentence led by `notMade` saying to load again, when
    // the lists are not of the last load, whole, for the choices shown.
    bool fromWholeLoad(const QString& notMade) const;
    // SaberiObaveze shown, or its failure told.
    void saberiObaveze();
    // The batch boxes a batch file takes, each by its rule; false after the
    // message naming the first refused.
    bool batchBoxesTaken(bool commitment);
    // Reads the JIBK again (Throws DbError).
    BatchHeader header();
    struct Batch;
    // The header and the contents `make` writes of the lists; nothing, after
    // the message led by `refused`, when the batch may not be written.
    std::optional<Batch> batch(QByteArray (*make)(const BatchHeader&, const TreasuryLists&), const QString& refused);
    TreasuryPrintout printout() const;
    // What a load of the tab in front reads of the boxes now; nothing when
    // the load would be refused, after the message and with the focus on the
    // box to mend when `tell`.
    std::optional<SalaryChoice> choiceToLoad(bool tell);
    // A box a load reads changed: the lists learn what is chosen now.
    void choicesChanged();
    void load(const SalaryChoice& c);

    TreasuryLists lists_;
    EmployeeCache cache_;
    bool loaded_ = false;
};
