#pragma once
// The payment accounts of the other incomes, one kind at a time: the kind is
// picked or typed, its stored row shown, and "Snimi" stores the boxes as the
// kind's row.
#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmUplRacuniOstale : public QWidget {
    Q_OBJECT
public:
    explicit frmUplRacuniOstale(QWidget* parent = nullptr);

    QComboBox* cmbIsp;
    QLineEdit* txtIsplatni;
    // Element i belongs to set i (0 the tax, 1 to 6 the contributions).
    std::array<QGroupBox*, 7> fraUR;
    std::array<QLineEdit*, 7> txtRAcun;
    std::array<QLineEdit*, 7> txtPoziv;
    std::array<QLineEdit*, 7> txtPozivZad;
    std::array<QLineEdit*, 7> txtSifra;
    std::array<QLineEdit*, 7> txtModel;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

    void cmdSnimi_Click();

    // The background of the box that has the focus (an inactive title bar).
    static QColor focusColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UcitajRacune(qint64 vrsta);
    void closeWindow();

    // The kind whose row the boxes show; nothing after a failed read, so
    // there is nothing to save.
    std::optional<qint64> ucitanaVrsta_;
};
