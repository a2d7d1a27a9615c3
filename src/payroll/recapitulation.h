#pragma once
// The cumulative payout recapitulation of one month: the hours and amounts
// of every kind of pay summed over the month's calculation rows, beside the
// taxes and totals its opener copies in, and its one-page printout. No
// widgets: the recapitulation window shows a sheet of these texts.
#include "db/calctables.h"
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

class Database;
class QImage;
struct CompanyData;

// One row of pay items: its hour box (may be empty), amount box, the fields they sum, its caption.
struct RecapItem {
    const char* hourBox;
    const char* amountBox;
    std::optional<SalaryColumn> hourField;  // the column of the hours, when there are any
    SalaryColumn amountField;
    const char* caption;
};
const std::vector<RecapItem>& recapItems();

// The boxes and labels of the recapitulation by control name, as text.
class RecapSheet {
public:
    // Every box "0" but txtRadni_Sati and txtOBruto (empty); the labels empty.
    RecapSheet();
    // Box and label names, in window order.
    static const QStringList& names();
    // Unknown names throw std::out_of_range.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    // The box read leniently (empty or not a number: 0).
    double number(const QString& name) const;

private:
    QHash<QString, QString> texts_;
};

// The month's first parts added to what the boxes hold ("1. deo").
void PokaziAkontaciju(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet);
// The second part ("2. deo"): amount boxes negated, hours and txtSviSati from
// 0, then the month's final rows added; after PokaziAkontaciju the amounts are
// final less advance and the hours those of the final rows.
void PokaziKonacni(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet);
// The final calculation ("0. Kona~na"): amounts, hours and txtSviSati from 0,
// then the month's final rows added.
void PokaziKonacniKonacni(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet);

// One A4 page on the current printer under the letterhead (the company's
// data and logo; either may be missing): the gross-based layout when
// `nacinObracuna` is 0, else the net-based one. A factor whose divisor is 0 counts 0.
void StampajRekapitulaciju(const RecapSheet& sheet, int nacinObracuna, const std::optional<CompanyData>& podaci,
                           const QImage& logo);
