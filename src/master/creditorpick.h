#pragma once
// How the creditor-party register answers the window that opened it as a
// picker: it writes the chosen party's number into the caller's party box,
// whose change shows the party.

class QLineEdit;
class QWidget;

class CreditorPartyBox {
public:
    virtual ~CreditorPartyBox() = default;
    virtual QLineEdit* txtId_Kredit() = 0;
};

// Opens the creditor-party register as the picker of `caller`, a window that
// implements CreditorPartyBox.
void openCreditorPicker(QWidget* caller);
