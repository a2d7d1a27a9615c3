#pragma once
// The net-based calculation window: a thin view over one NetCalcSession. Its
// controls are the sheet's fields by name (SheetBinding); the list, the
// counters, the buttons, keys and double clicks call the session.
#include "app/calcpopup.h"
#include "calc/calcwindow.h"
#include "contracts/frmObracunNeto.h"
#include <memory>

class NetCalcSession;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmObracunNeto : public CalculationWindowBase, public NetCalculationWindow {
    Q_OBJECT
public:
    explicit frmObracunNeto(QWidget* parent = nullptr);
    ~frmObracunNeto() override;

    // False when the month had no parameters: the window must not be shown.
    bool ucitan() const { return ucitan_; }
    NetCalcSession& session() { return *session_; }

    // NetCalculationWindow
    void setLblMesec(const QString& text) override;
    void setLblGodina(const QString& text) override;
    void setLblRZ(const QString& text) override;
    void setLblTIP(const QString& text) override;
    void setLblVrsta(const QString& text) override;
    void setControlVisible(Control control, bool visible) override;
    void setLabel25(const std::optional<QString>& caption) override;

    // CalculationListWindow
    Kind calculationKind() const override { return Kind::Net; }
    QString lblMesecText() const override;
    QString lblGodinaText() const override;
    QString partLabelText() const override;
    void UcitajRadnike() override;

    QTableView* listZ;
    QTableView* listObustave;
    QTableView* listObustave2;
    QLabel* lblUk;
    QLabel* lblOb;
    QLabel* lblNIje;
    QLabel* Label25;
    QPushButton* cmdIzNEto;
    QPushButton* cmdObracun;
    QPushButton* cmdKnjiziAkontaciju;
    QPushButton* cmdKnjiziKonacni;
    QPushButton* cmdAUTO;
    QPushButton* Command1;
    QPushButton* cmdCena;
    QPushButton* cmdTromesecni;
    QCheckBox* chkTekuci;
    QCheckBox* chkBezMinimalne;
    QGroupBox* fraSolidarni;
    QGroupBox* fraKonacni1;
    QGroupBox* fraKonacni2;
    QGroupBox* fraPar;

    // The window's Form_Activate: the month's fund of hours, the frames.
    void aktiviraj();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void showSheet() override { refresh(); }
    void activated() override;

private:
    // Runs a handler; a failure is reported, never lost.
    void safely(const std::function<void()>& f) { guarded(f); }
    // Runs a handler that calculates, posts or writes, once the typed numbers are taken.
    void taken(const std::function<void()>& f)
    {
        if (typedNumbersTaken())
            guarded(f);
    }
    void refresh();
    void fillList();
    void showPosted(int item);
    void showCounters();
    void fillLines(QTableView* list, bool second);
    bool ownKey(class QKeyEvent* key);
    void amountChange(bool second);

    std::unique_ptr<NetCalcSession> session_;
    QString pendingMesec_;
    QString pendingGodina_;
    bool ucitan_ = false;
    // Held, so that loading an employee finds no control by name.
    QLineEdit* txtRadniSati_ = nullptr;
    QLabel* lblObrutoK_ = nullptr;
};

// Registers frmObracunNeto with the window registry.
void registerNetCalculationWindow();
