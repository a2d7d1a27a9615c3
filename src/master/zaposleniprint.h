#pragma once
// The employee list as the register shows it, printed at once on the current
// printer under the company letterhead.
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

class QAbstractItemModel;
class QImage;
struct CompanyData;

// One row of the register's list; texts as stored (YU-ASCII).
struct ZaposleniRed {
    QString prezime;
    QString ime;
    QString id;
    QString jmbg;
    QString tipRO;    // "Odre|eno" or "Neodredjeno"
    QString datumDo;  // end of a fixed term as the list shows it
    QString aktivan;  // "A" or "N"
};

// The register's filters as the subtitle names them; no choice is nothing.
struct ZaposleniFilteri {
    QString tipObracuna;                 // the text of cmbTipObracuna2
    std::optional<QString> radnaJedinica;  // the chosen entry of cmbRJ2
    std::optional<QString> tipRO;          // the chosen entry of cmbTip
};

// The rows of the register's list model in its current order (columns:
// surname, first name, ID, JMBG, IDSORT, Tip RO, Datum do, Akt); the shown
// texts go back to the stored form.
QList<ZaposleniRed> zaposleniRedovi(const QAbstractItemModel& listZ);

// "Spisak zaposlenih": letterhead (the company's data and logo; either may be
// missing), title, date and filters, then one line per row, 52 rows on the
// first page and 63 on each further one.
void StampajSpisakZaposlenih(const QList<ZaposleniRed>& redovi, const ZaposleniFilteri& filteri,
                             const std::optional<CompanyData>& firma, const QImage& logo);
