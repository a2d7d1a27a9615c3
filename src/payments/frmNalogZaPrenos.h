#pragma once
// The stored payment orders (`nalozi`), one at a time in boxes laid out like
// the form: browse by number, correct and save the shown order, print the
// shown one, all of them one per form, or three to an A4 page.
#include "db/nalozi.h"
#include "platform/money.h"
#include <QtWidgets/QWidget>
#include <optional>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
struct PaymentOrderText;

class frmNalogZaPrenos : public QWidget {
    Q_OBJECT
public:
    explicit frmNalogZaPrenos(QWidget* parent = nullptr);

    // False when the window must not stay open (no orders, or they could not
    // be read); the user has been told.
    bool loaded() const { return loaded_; }

    QLineEdit* txtDuznik;
    QLineEdit* txtSvrha;
    QLineEdit* txtPrimalac;
    QLineEdit* txtSifra;
    QLineEdit* txtValuta;
    QLineEdit* txtIZnos;
    QLineEdit* txtRacunD;
    QLineEdit* txtModelD;
    QLineEdit* txtpozivD;
    QLineEdit* txtRacunP;
    QLineEdit* txtModelP;
    QLineEdit* txtpozivP;
    QLineEdit* txtMesto;
    QDateEdit* dtDatum;
    QLineEdit* txtUkupno;
    QLabel* lblBr;
    QPushButton* cmdPrvi;
    QPushButton* cmdPrethodni;
    QPushButton* cmdSledeci;
    QPushButton* cmdZadnji;
    QPushButton* cmdSnimi;
    QPushButton* cmdIzlaz;
    QPushButton* cmdSpisak;
    QPushButton* cmdObracun;
    QPushButton* cmdNAlog;
    QPushButton* cmdUgovor;

    void PokaziNalog(int n);
    void cmdPrethodni_Click();
    void cmdSledeci_Click();
    void cmdSnimi_Click();
    void cmdSpisak_Click();
    void cmdObracun_Click();
    void cmdNAlog_Click();
    void cmdUgovor_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Row = Nalozi::Nalog;

    void PobrisiPolja();
    int currentNumber() const;
    Row* find(int broj);
    // The amount box as an amount: the stored amount while the box shows it
    // as it was shown, else what is typed, taken as every amount box takes
    // it; nothing when it is refused, after the message naming the box.
    std::optional<Money> boxAmount();
    // The order as its boxes show it, in the stored form, the amount in its
    // printed form; nothing when the amount box is refused.
    std::optional<PaymentOrderText> shownOrder();
    // False, with the amount box refused by its name and nothing printed,
    // when the amount box holds no amount.
    bool StampajNalogOB3();
    bool StampajNalogA4(int offset);
    // False, with every stored order whose account is no account named and
    // nothing printed, when a run of all orders would stop half-way.
    bool accountsPrintable();
    void closeWindow();

    std::vector<Row> rows_;
    int n_ = 0;
    // The order the boxes show; none after a failed search.
    std::optional<int> shown_;
    // The amount text shown for the order shown, and its stored amount.
    std::optional<std::pair<QString, Money>> shownIznos_;
    bool loaded_ = false;
};
