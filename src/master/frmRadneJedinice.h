#pragma once
// The work units of the firm: a list, and an edit frame (F5 new, F6 change)
// that saves by the caption of its button; F9 deletes a unit no employee names.
#include "app/registerwindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmRJ : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmRJ(QWidget* parent = nullptr);

    QTreeWidget* listRJ;
    QGroupBox* fraRJ;
    QLabel* lblID;
    QLineEdit* txtNaziv;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;

    void novaRadnaJedinica();     // F5
    void azurirajRadnuJedinicu(); // F6
    void obrisiRadnuJedinicu();   // F9
    void cmdSnimi_Click();
    // Sets the number label; a number that names a unit loads its name,
    // anything else empties the label and the name box. False when the unit
    // could not be read (reported; label and box emptied).
    bool setLblID(const QString& text);

    void onNew() override { novaRadnaJedinica(); }
    void onEdit() override { azurirajRadnuJedinicu(); }
    void onDelete() override { obrisiRadnuJedinicu(); }
    void onSave() override { cmdSnimi_Click(); }

private:
    void PopuniListu();
};
