#pragma once
// The calculation parameters of one payroll month, as the month's snapshot
// keeps them: shown on request, corrected and saved back into that month.
#include "platform/numbers.h"
#include <QtCore/QMap>
#include <QtWidgets/QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmParametri_po_mesecima : public QWidget {
    Q_OBJECT
public:
    explicit frmParametri_po_mesecima(QWidget* parent = nullptr);

    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QPushButton* cmdObracun;
    // The value boxes by index: 0 to 26, 31 and 35 to 45.
    QMap<int, QLineEdit*> txtPar;
    // The names of the additional contributions, in front of boxes 16, 24, 25 and 26.
    std::array<QLabel*, 4> lblNazivDoprinosa;
    QLabel* lblIzabraniM;
    QLabel* lblIzabraniG;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

    void cmdObracun_Click();
    void cmdSnimi_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void closeWindow();
    void clearShown();
    // The additional contributions as the month names them; one the month
    // leaves unnamed and at 0 is not shown, one unnamed with a rate keeps its
    // own caption. Without names every box shows under its own caption.
    void showContributionNames(const std::array<QString, 4>* names);
    // The caption beside box `box`, stored form.
    QString boxCaption(int box) const;
    // What the box of `txtPar` may hold: the range of its column.
    static NumberRange boxRange(int box);
};
