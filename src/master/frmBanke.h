#pragma once
// The banks of the employees' current accounts: a list, and an edit frame
// (F5 new, F6 change) whose number label decides between adding and changing;
// F9 deletes a bank no employee names.
#include <QtWidgets/QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;

class frmBanke : public QWidget {
    Q_OBJECT
public:
    explicit frmBanke(QWidget* parent = nullptr);

    QTreeWidget* listBanke;  // columns "Banka", "Teku}i ra~un", "ID"
    QGroupBox* fraBanka;
    QLabel* lblId_Banka;
    QLineEdit* txtBanka;
    QLineEdit* txtTekuci_Racun;
    QLineEdit* txtPoziv;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QStatusBar* StatusBar1;

    void novaBanka();     // F5
    void azurirajBanku(); // F6
    void obrisiBanku();   // F9
    void cmdSnimi_Click();
    // Sets the number label: 0 or empty empties the boxes (a new bank); a
    // bank's number loads it; an unknown number empties the label.
    void setLblId_Banka(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    void PopuniListu();
    void sakrijOkvir();
    void closeWindow();
};
