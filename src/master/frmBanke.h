#pragma once
// The banks of the employees' current accounts: a list, and an edit frame
// (F5 new, F6 change) whose number label decides between adding and changing;
// F9 deletes a bank no employee names.
#include "app/registerwindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmBanke : public RegisterWindow {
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

    void novaBanka();     // F5
    void azurirajBanku(); // F6
    void obrisiBanku();   // F9
    void cmdSnimi_Click();
    // Sets the number label: 0 or empty empties the boxes (a new bank); a
    // bank's number loads it; an unknown number empties the label. False when
    // the bank could not be read (reported; the label is emptied too).
    bool setLblId_Banka(const QString& text);

    void onNew() override { novaBanka(); }
    void onEdit() override { azurirajBanku(); }
    void onDelete() override { obrisiBanku(); }
    void onSave() override { cmdSnimi_Click(); }
    void hideFrame() override;

private:
    void PopuniListu();
};
