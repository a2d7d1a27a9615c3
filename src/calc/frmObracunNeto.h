#pragma once
// The net-based calculation window: a thin view over one NetCalcSession. Its
// controls are the sheet's fields by name (SheetBinding); the list, the
// counters, the buttons, keys and double clicks call the session.
#include "app/calcpopup.h"
#include "contracts/frmObracunNeto.h"
#include "master/employeepick.h"
#include <QtWidgets/QWidget>
#include <memory>

class NetCalcSession;
class SheetBinding;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmObracunNeto : public QWidget,
                       public NetCalculationWindow,
                       public CalculationListWindow,
                       public EmployeeNumberBox {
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
    std::optional<Row> selectedRow() const override;
    QString lblMesecText() const override;
    QString lblGodinaText() const override;
    QString partLabelText() const override;
    void setIdRadnikText(const QString& text) override;
    void UcitajRadnike() override;

    // EmployeeNumberBox
    QLineEdit* txtID_Radnik() override { return txtID_Radnik_; }

    QTreeWidget* listZ;
    QTreeWidget* listObustave;
    QTreeWidget* listObustave2;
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

private:
    // Runs a handler; a failure is reported, never lost.
    template <class F>
    void safely(F&& f);
    void refresh();
    void fillList();
    void fillLines(QTreeWidget* list, bool second);
    bool keyPressed(QObject* watched, class QKeyEvent* key);
    void amountChange(bool second);
    void openList();

    std::unique_ptr<NetCalcSession> session_;
    std::unique_ptr<SheetBinding> binding_;
    QLineEdit* txtID_Radnik_ = nullptr;
    QString pendingMesec_;
    QString pendingGodina_;
    bool ucitan_ = false;
    bool connected_ = false;
};

// Registers frmObracunNeto with the window registry.
void registerNetCalculationWindow();
