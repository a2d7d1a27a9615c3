#pragma once
// The modal dialog that links an advance paid as an other-income order of
// kind 99 to the calculation shown in the gross-based window: it lists the
// employee's advances, newest first, and hands the one taken to the window.
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class Database;
class QLineEdit;
class QPushButton;
class QTableView;
class TextListModel;
class frmObracunJed;

class frmAkontacijaDodaj : public QDialog {
    Q_OBJECT
public:
    explicit frmAkontacijaDodaj(frmObracunJed* caller);

    // The employee's advances into ListAko.
    void PokaziZaJednog(Database& db, qint32 idRadnik);
    // "Dodaj", a double click or Enter on the list: the selected advance to
    // the caller, then the dialog closes. Nothing when the list is empty.
    void cmdDodaj_Click();

    QLineEdit* txtID_Radnik;
    QLineEdit* txtPrezime;
    QLineEdit* txtIme;
    // "Datum", "ID" (hidden), "Iznos": the amount held as the money type.
    QTableView* ListAko;
    QPushButton* cmdDodaj;
    QPushButton* cmdIzlaz;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<frmObracunJed> caller_;
    TextListModel* advances_;
};
