#pragma once
// The compensation window: the month's leave cases of one kind (sick leave
// over 30 days or maternity leave), red until booked; a chosen case loads its
// employee and either the booked compensation or fresh inputs; the
// compensation is calculated from the net or from the gross amount and booked
// as the employee's row of bolovanja_obracuni. The work is done by a
// CompensationWork on the sheet its controls are bound to.
#include "calc/calcwindow.h"
#include "compensation/compensationwork.h"
#include "contracts/frmObracunBolovanje.h"
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SheetBinding;

class frmObracunBolovanje : public CalculationWindowBase, public CompensationWindow {
    Q_OBJECT
public:
    explicit frmObracunBolovanje(QWidget* parent = nullptr);
    ~frmObracunBolovanje() override;

    CompensationWork& work() { return *work_; }
    CompensationSheet& sheet() { return work_->sheet; }

    // CompensationWindow: another month reloads its rates and empties the
    // employee; every new month or kind lists its cases again.
    void setLblMesec(const QString& text) override;
    void setLblGodina(const QString& text) override;
    void setLblRZ(const QString& text) override;

    // CalculationListWindow
    Kind calculationKind() const override { return Kind::Compensation; }
    QString lblMesecText() const override;
    QString lblGodinaText() const override;
    QString partLabelText() const override;
    void UcitajRadnike() override;

    void listZ_Choose();
    void listZ_ColumnClick(int column);
    void cmdKnjiziKonacni_Click();

    QTableView* listZ = nullptr;
    QGroupBox* fraZ = nullptr;
    QGroupBox* fraPar = nullptr;
    QLabel* lblSolidarni = nullptr;
    QLabel* lblPZ = nullptr;
    QLabel* lblOSNSati = nullptr;
    QLineEdit* txtSati = nullptr;
    QLineEdit* txtSolidarni = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdTrenutni = nullptr;
    QPushButton* cmdIzBruto = nullptr;
    QPushButton* cmdIzNEto = nullptr;
    QPushButton* cmdKnjiziKonacni = nullptr;
    QPushButton* cmdIzlaz = nullptr;

    // A control by its object name (tests).
    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showSheet() override;
    void activated() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void placeRates();
    void fillList();
    void applyMonth();
    void closeWindow();
    // The hours and the box a calculation starts from (txtNeto or txtBruto),
    // each by the rule of typed numbers; false after the message.
    bool inputsTaken(CompensationField input);
    // Every box the user types into by the rule of typed numbers, the tax and
    // contribution boxes first; false after the message naming the box refused.
    bool boxesTaken() const;

    std::unique_ptr<CompensationWork> work_;
    SheetBinding* numbers_ = nullptr;  // the base owns it; its number boxes are checked before work
    int loadedMesec_ = 0;
    int loadedGodina_ = 0;
    bool closing_ = false;
};
