#pragma once
// How the creditor-party register answers the window that opened it as a
// picker: it writes the chosen party's number into the caller's party box,
// whose change shows the party.

class QLineEdit;

class CreditorPartyBox {
public:
    virtual ~CreditorPartyBox() = default;
    virtual QLineEdit* txtId_Kredit() = 0;
};
