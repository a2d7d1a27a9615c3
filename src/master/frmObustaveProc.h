#pragma once
// The standing deduction kinds (percentage, fixed and variable amount): a list
// of kinds, an edit area (F5 new, F6 change) and, in the wide window, the
// active employees with the loaded kind marked in blue, where the kind is
// switched on or off per employee and given a description per employee.
#include "app/registerwindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmObustaveProc : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmObustaveProc(QWidget* parent = nullptr);

    // Kinds: "ID", "Naziv obustave", "Procenat/Iznos", "TIP", "Teku}i ra~un".
    QTreeWidget* listO;
    QGroupBox* fraO;
    QComboBox* cmbTip;
    QLineEdit* txtNAZIV;
    QLineEdit* txtGrad;
    QLineEdit* txtProcenat;
    QLineEdit* txtTekuci;
    QLineEdit* txtKonto;
    QLineEdit* txtPoziv;
    QLabel* lblNaziv;  // the amount caption: "Procenat" or "Iznos"
    QLabel* lblProc;   // "%"
    QLabel* lblID;     // the kind being edited; "0" when none is loaded
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QPushButton* cmdSvi;
    QPushButton* cmdNijedan;
    // Employee panel, shown in the wide window.
    QWidget* fraRadnici;
    QPushButton* cmdPokaziSve;
    QPushButton* cmdSa;
    QPushButton* cmdBez;
    QTreeWidget* listR;  // "Prezime i ime", "ID", "Opis"; blue rows have the kind
    QLabel* lblUkupno;   // the fifth panel: "Ukupno prikazano zaposlenih: " + count

    void novaObustava();      // F5
    void azurirajObustavu();  // F6
    void cmdSnimi_Click();
    void cmdSvi_Click();
    void cmdNijedan_Click();
    void cmdPokaziSve_Click();
    void cmdSa_Click();
    void cmdBez_Click();
    void listR_DoubleClick(QTreeWidgetItem* item);
    void unesiOpis();         // Ctrl+L in the employee list
    // Sets the kind number and loads that kind (none: the boxes are emptied).
    // False when it could not be read (reported; the boxes are emptied).
    bool setLblID(const QString& text);

    bool siroko() const { return siroko_; }
    static bool jePlav(const QTreeWidgetItem* item);

    // Kinds are never deleted: F9 does nothing.
    void onNew() override { novaObustava(); }
    void onEdit() override { azurirajObustavu(); }
    void onSave() override { cmdSnimi_Click(); }
    void hideFrame() override { zatvoriUnos(); }

protected:
    bool ownKey(QObject* watched, QKeyEvent* key) override;

private:
    void PrikaziObustave();
    void PrikaziRadnike();
    void OznaciDodeljene();
    void OcistiPolja();
    void primeniTip();
    void zatvoriUnos();
    void postaviSirinu(bool siroko);
    void filtriraj(bool zadrziPlave);
    void prikaziBroj();
    qint32 ucitanaVrsta() const;

    bool siroko_ = false;
    int kolonaSortiranja_ = -1;
};
