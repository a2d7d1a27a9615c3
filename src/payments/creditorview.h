#pragma once
// The creditor payout view: every deduction kind and creditor party paid out
// of a month's salaries by part, with its amount, and the booked lines of the
// creditor shown. Its lists, labels and totals are the working data of the
// printed creditor lists, the payment orders to creditors and the chamber file.
#include "common/showing.h"
#include "common/textlist.h"
#include "db/bookeddeductions.h"
#include "platform/money.h"
#include <QtCore/QHash>
#include <QtCore/QString>
#include <memory>

class Database;

// What a showing reads of the choosers: the year, month and part.
struct CreditorChoice {
    int godina = 0;
    int mesec = 0;
    int deo = 0;
    bool operator==(const CreditorChoice&) const = default;
};

class CreditorView {
public:
    // Columns of listBanke.
    enum CreditorColumn {
        colKreditor = 0, colRacun = 1, colIznos = 2, colId = 3, colTip = 4, colPoziv = 5, colStampaSe = 6,
        colLinija = 7, colSvrha = 8, colSifra = 9, colPozivZaduzenje = 10, colModel = 11, colZbirni = 12
    };
    // Columns of listR.
    enum LineColumn {
        colIme = 0, colRadnik = 1, colRata = 2, colPeriod = 3, colUkupno = 4, colPreostalo = 5, colJmbg = 6,
        colNeto = 7, colOpis = 8, colModelLinije = 9, colPozivLinije = 10
    };

    explicit CreditorView(Database& plate);
    ~CreditorView();

    // "Poka`i spiskove" with the choosers' texts (stored form): the labels,
    // then the creditors and their amounts. Throws DbError; the labels are
    // set, the lists stay as far as they were filled, and they stand for
    // nothing (showing). A showing that completes is that of its choice.
    void show(const QString& godina, const QString& mesec, const QString& isplata);

    void PopuniKreditore();
    void SaberiKreditore();
    // The lines of creditor `id` of kind `tip` for the labels' month and
    // part, sorted by name, with txtUkupno. Throws DbError.
    void PopuniRadnikeKreditora(qint32 id, int tip);
    // Everything booked for assignment `idOr` over every month and part; a
    // loan in a currency gets each line converted back at its own rate.
    Money SaberiUplate(qint32 idOr);

    // A click on row `row` of listBanke.
    void chooseCreditorRow(int row);
    // The creditor of row `row` in listR and the labels, as a click shows it.
    void showCreditorRow(int row);
    // A header click: ascending by that column as text. The creditor list
    // keeps its column for later showings.
    void sortCreditors(int column);
    void sortLines(int column);

    // The labels' month, year and part (their leading numbers).
    int mesec() const;
    int godina() const;
    int deo() const;

    QString lblGodina, lblMesec, lblDeo, lblBanka, lblTekuci;
    // The creditor shown and all creditors; the window shows them.
    Money txtUkupno;
    Money txtSviUkupno;
    bool displayed = false;

    TextListModel listBanke;
    TextListModel listR;
    // The choice of the last showing, and whether it completed.
    Showing<CreditorChoice> showing;

    // What a run over many creditors (print all, orders) reads once: the
    // month's lines, employees and calculations of the labels' month and part.
    struct MonthData;
    // Keeps the month's data for the calls that follow until endBatch().
    void beginBatch();
    void endBatch();

private:
    std::shared_ptr<const MonthData> monthData();
    int part() const;  // 0, 1, 2, or -1 for a part that lists nothing

    Database& db_;
    std::shared_ptr<const MonthData> batch_;
    BookedDeductions shown_;  // the lines of the last showing, for its sums
    int creditorSort_ = -1;
};

// Loads the month's data for a run over many creditors and drops it after.
class CreditorBatch {
public:
    explicit CreditorBatch(CreditorView& view) : view_(view) { view_.beginBatch(); }
    ~CreditorBatch() { view_.endBatch(); }
    CreditorBatch(const CreditorBatch&) = delete;
    CreditorBatch& operator=(const CreditorBatch&) = delete;

private:
    CreditorView& view_;
};

// The reference number of payments to creditors: parametri3's own, or the
// standing one when it has none. Throws DbError.
QString creditorReference(Database& plate);
