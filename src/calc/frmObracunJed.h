#pragma once
// The gross-based calculation window: the month's employees on the left, the
// chosen employee's calculation on the right. Its work (choosing, showing a
// stored calculation, overrides, advances, posting, the batch) is done by a
// GrossCalculation on the sheet its controls are bound to.
#include "app/calcpopup.h"
#include "calc/calcwindow.h"
#include "contracts/frmObracunJed.h"
#include "calc/grosscalculation.h"
#include "calc/grosslist.h"
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmObracunJed : public CalculationWindowBase, public CalculationWindow {
    Q_OBJECT
public:
    explicit frmObracunJed(QWidget* parent = nullptr);
    ~frmObracunJed() override;

    GrossCalculation& calculation() { return *calc_; }
    GrossSheet& sheet() { return calc_->sheet; }
    const GrossEmployeeList& employees() const { return list_; }

    // CalculationWindow: the month written by the menu; a new month reloads
    // the parameters and the list and clears the screen.
    void setLblMesec(const QString& text) override;
    void setLblGodina(const QString& text) override;
    void setLblRZ(const QString& text) override;
    void setLblTIP(const QString& text) override;

    // CalculationListWindow
    Kind calculationKind() const override { return Kind::Gross; }
    QString lblMesecText() const override;
    QString lblGodinaText() const override;
    QString partLabelText() const override { return QString(); }
    void UcitajRadnike() override;

    void StiklirajSve();
    void PobrisiSve();
    void SaberiAkontacije();
    // The number dialog's way of taking an advance (frmAkontacijaDodaj).
    void dodajAkontaciju(const LinkedAdvance& advance);

    // The buttons.
    void cmdKnkjizi_Click();
    void cmdSviODjednom_Click();
    void cmdCheck_Click();
    void cmdUnCheck_Click();
    void cmdPLus_Click();
    void cmdAkontPLus_Click();
    void cmdAkonMinus_Click();
    void cmdObracun_Click();
    void cmdIzNEto_Click();
    void cmdNetoMetod_Click();
    void txtObustave_Click();
    // A double click on a control by its name; false when it has none.
    bool doubleClick(const QString& control);
    // listZ: the selected row's employee into txtID_Radnik.
    void listZ_Choose();
    void listZ_ColumnClick(int column);

    QTableView* listZ = nullptr;
    QTableView* listObustave = nullptr;
    QTableView* listAkontacije = nullptr;
    QGroupBox* fraPar = nullptr;
    QGroupBox* fraKon = nullptr;
    QPushButton* cmdPLus = nullptr;
    QPushButton* cmdObracun = nullptr;
    QPushButton* cmdNoviBruto = nullptr;
    QPushButton* cmdIzNEto = nullptr;
    QPushButton* cmdNetoMetod = nullptr;
    QPushButton* cmdKnkjizi = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdUnCheck = nullptr;
    QPushButton* cmdSviODjednom = nullptr;
    QPushButton* cmdAkontPLus = nullptr;
    QPushButton* cmdAkonMinus = nullptr;
    QCheckBox* chkTekuci = nullptr;

    // A control by its object name (tests and the other windows' fills).
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showSheet() override { sync(); }
    void activated() override;

private:
    void build();
    void wire();
    void run(const std::function<void()>& action) { guarded(action); }
    void sync();
    void fillList();
    void fillDeductions();
    void fillAdvances();
    void applyMonth();
    void closeWindow();

    std::unique_ptr<GrossCalculation> calc_;
    GrossEmployeeList list_;
    int loadedMesec_ = 0;
    int loadedGodina_ = 0;
    bool closing_ = false;
    // What sync() shows, held so that no control is looked up by name each time.
    QLineEdit* txtNaRuke_ = nullptr;
    QLineEdit* txtZPraznik_ = nullptr;
    QLabel* lblDani_ = nullptr;
    std::array<QLabel*, 3> dodatniCaptions_{};
    std::array<QLineEdit*, 3> dodatniBoxes_{};
};

// Registers frmObracunJed with the window registry (the menu's
// "Pojedinacni obracun" of a firm that calculates from gross).
void registerGrossCalculationWindow();
