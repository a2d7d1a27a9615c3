#pragma once
// The loans of one creditor party, all of them or those of a chosen month,
// with the sum of their instalments; new and existing loans open in the loan
// editor, which shows them here again after a save.
#include "master/creditorpick.h"
#include "master/loanwindow.h"
#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmKrediti_po_kreditorima : public QWidget, public CreditorPartyBox, public LoanOpener {
    Q_OBJECT
public:
    explicit frmKrediti_po_kreditorima(QWidget* parent = nullptr);

    QLineEdit* txtId_Kredit() override { return txtId_Kredit_; }
    // Shows again with this window's own month, year and party.
    void refreshLoans() override;

    QComboBox* cmbPartija;
    QLineEdit* txtKNaziv;
    QLineEdit* txtKTekuci;
    QLabel* lblZbir;
    QComboBox* cmbGod;
    QComboBox* cmbMEsec;
    QPushButton* cmdPokazi;
    QPushButton* cmdCelaGodina;
    QTreeWidget* listKrediti;
    QLabel* lblUkupno;
    QLineEdit* txtUkupno;
    QPushButton* cmdSvi;
    QPushButton* cmdAzurKredit;
    QPushButton* cmdObracun;
    QPushButton* cmdIzlaz;

    enum Kolona { kIme, kIdRadnik, kRata, kPocetak, kKraj, kUkupno, kPoziv, kSort, kIdOr, kBrojKolona };

    // The party's loans, only those of the month when mesec and godina are
    // both not 0, with their total.
    void Pokazi(int mesec, int godina, qint32 id);
    void cmdPokazi_Click();
    void cmdCelaGodina_Click();
    void cmdSvi_Click();
    void cmdAzurKredit_Click();
    void PuniPartije();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prikaziPartiju();
    void izaberiPartiju(int index);
    void sortiraj(int kolona);
    bool handleKey(QObject* target, QKeyEvent* key);
    void closeWindow();

    QLineEdit* txtId_Kredit_;
    QList<qint32> partije_;
    bool puniPartije_ = false;
    int kolonaSortiranja_ = -1;
};
