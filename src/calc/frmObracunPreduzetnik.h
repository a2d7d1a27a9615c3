#pragma once
// The owner's calculation dialog: shows the owner calculation's fields, lets
// the user work from the gross or from the net, and on closing hands the
// results back into the gross-based calculation window's sheet. The window
// shows it modally for an owner who has no calculation for the month.
#include "calc/owner.h"
#include "calc/sheetbinding.h"
#include <QtWidgets/QDialog>
#include <memory>
#include <optional>

class Database;
class GrossSheet;
class QLabel;
class QLineEdit;
class QPushButton;

class frmObracunPreduzetnik : public QDialog {
    Q_OBJECT
public:
    // The window's sheet must outlive the dialog (the window waits while it is shown).
    explicit frmObracunPreduzetnik(GrossSheet* prozor, QWidget* parent = nullptr);

    // The rates, the tax-free part and T from parametri_vlasnik. Without a
    // record it reports "Nisu uneti parametri za vlasnika!" and returns false:
    // with no rates there is nothing to calculate, so the dialog is not shown.
    bool UcitajParametreVlasnika(Database& baza);
    // The window's writes before showing: hour fund, employee, agreed net.
    void open(Money fondSati, const OwnerCalculation::Employee& radnik);

    // The whole opening by the calculation window: load, fill, show modally,
    // and the hand-back on closing. False (and nothing written) when the
    // owner's parameters are missing or the dialog closed without a
    // calculation, which it says.
    static bool prikazi(GrossSheet& prozor, Database& baza, Money fondSati,
                        const OwnerCalculation::Employee& radnik, QWidget* parent = nullptr);

    OwnerCalculation& obracun() { return m_obracun; }

    QLabel* lblID;
    QLabel* lblPRezime;
    QLabel* lblIME;
    QLabel* lblJMBG;
    QLineEdit* txtSati;
    QLabel* lblUkSati;
    QLabel* lblKOEF;
    QLineEdit* txtBruto;
    QLabel* lblNeoporezivo;
    QLabel* lblPOrez;
    QLabel* lblPIO;
    QLabel* lblZDR;
    QLabel* lblNEz;
    QLabel* lblIPorez;
    QLabel* lblIPIO;
    QLabel* lblIZDR;
    QLabel* lblINEZ;
    QLineEdit* txtNeto;
    QPushButton* cmdObracun;
    QPushButton* cmdIzNEto;
    QPushButton* cmdIzlaz;

    void cmdObracun_Click();
    void cmdIzNEto_Click();
    // "Izlaz" (and Esc): closes, as the close box does (done).
    void cmdIzlaz_Click();
    // Double click on lblUkSati: asks the total hours.
    void lblUkSati_DblClick();

    // Every closing: the calculation of what the dialog shows, with the total
    // hours, into the window; a refusal naming the box keeps it open.
    void done(int r) override;
    // The results went back to the calculation window.
    bool izracunato() const { return m_izracunato; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The sentence of a calculation of the buttons whose results left the money range.
    void sayWhyNot(bool calculated);
    // The hours and the amount a calculation starts from, each one number in
    // its range, the hours above 0 and not above the total.
    bool typedTaken(QLineEdit* amount, const QString& naziv);
    // What closing hands back (OwnerCalculation::close); nothing, after the
    // message naming the box, while the dialog must stay open.
    std::optional<OwnerCalculation::Closing> closing();

    GrossSheet* m_prozor;
    OwnerCalculation m_obracun;
    std::unique_ptr<SheetBinding> m_binding;
    bool m_predato = false;
    bool m_izracunato = false;
};
