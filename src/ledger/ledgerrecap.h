#pragma once
// The month's gross salaries by ledger accounts: the account lines of
// `konta`, the 18 recapitulation sums and the 10 extract sums of a payment
// part placed on them by position, and their one-page printout.
#include "common/printing.h"
#include "common/textlist.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <array>
#include <optional>

class Database;
class QImage;

namespace Ledger {

enum RColumn { rBroj = 0, rKonto, rOpis, rDug, rPot, rStrana };
std::vector<TextListColumn> listRColumns();

// The lines of list `tabela` in ascending `Broj`: the side cell the amount
// 0, the other a blank. Replaces the rows of listR. Throws DbError.
void UcitajKonta(Database& plate, int tabela, TextListModel& listR);

struct RecapSums {
    std::array<Money, 18> line{};
    Money bruto;
};
// The sums of one table's rows of the month (the advances' or the finals').
RecapSums saberiObracune(Database& plate, bool akontacija, int mesec, int godina);
// Lines 2 to 7 scaled by gross over net to whole units (halves to even),
// line 1 the gross less them; nothing when the net is 0.
void preracunajUBruto(RecapSums& sums);
// The extract of the sums with the part's deductions d.
std::array<Money, 10> izvod(const RecapSums& sums, Money d);

// What part `deo` of the month shows: the first part (or none chosen) the
// advances, the second the finals less the advances, the extract's
// deductions of both parts added.
struct Recap {
    std::array<Money, 18> rekapitulacija{};
    std::array<Money, 10> izvod{};
};
Recap izracunaj(Database& plate, int mesec, int godina, int deo);

// Computes part `deo` and puts it on the lines of the two lists, every
// line's amount in its side cell (0 beyond the sums). Throws DbError.
void IzracunajRekapitulaciju(Database& plate, int mesec, int godina, int deo, TextListModel& rekapitulacija,
                             TextListModel& izvod);

// The page "REKAPITULACIJA BRUTO ZARADA" of the two lists as they stand, with
// the month, year and part texts of the last computation.
void StampajRekapitulacijuKonta(const TextListModel& rekapitulacija, const TextListModel& izvod,
                                const QString& lblMesec, const QString& lblGodina, const QString& lblDeo,
                                const std::optional<CompanyData>& podaci, const QImage& logo);

}  // namespace Ledger
