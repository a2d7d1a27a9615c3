#pragma once
// The journal lines of the month's ledger posting: the ledger mode of the
// company database, its journals and next numbers, the standard scheme from
// the firm's own accounts, the four fixed schemes, the month's deductions by
// creditor and the checks of the accounts against a chart. The posting
// window shows the lists these fill; nothing here asks or shows anything.
#include "common/textlist.h"
#include "payroll/runlist.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <utility>

class Database;

namespace Ledger {

// Columns of the standard lines (listK), the fixed lines (listN) and the
// hidden creditor list (listBanke).
enum KColumn { kOpis = 0, kKontoDug, kKontoPot, kIznos, kId, kOpisDug, kOpisPot };
enum NColumn { nKonto = 0, nAnalit, nCeoKonto, nOpis, nDuguje, nPotrazuje };
enum BankeColumn { bKreditor = 0, bRacun, bIznos, bId, bTip };
// A column of a list: its header, width in twips (1 or less: out of sight), alignment.
TextListColumn column(const char* header, int width, bool right = false);
std::vector<TextListColumn> listKColumns();
std::vector<TextListColumn> listNColumns();
std::vector<TextListColumn> listBankeColumns();

// The colour of an account the chart does not hold.
extern const QColor kMissingAccount;

// K2 mode: `k2_kontrol` has a record whose KNJIZENJE2 reads other than 0.
// No table or no record: the general mode.
bool k2Mode(Database& preduzece);

// The ledger's journals 1 to 100: a short text of at most 50 characters and a
// description of at most 255. A journal the ledger numbers outside that range
// is not listed and cannot be posted.
class JournalTable {
public:
    struct Entry {
        QString prefiks;
        QString opis;
    };
    static constexpr int kMax = 100;

    // Longer texts are cut; a number outside 1 to 100 is refused (false).
    bool set(qint64 j, const QString& prefiks, const QString& opis);
    // A blank entry outside the range or where nothing was set.
    Entry entry(qint64 j) const;
    // A journal the last filling listed.
    bool listed(qint64 j) const { return listed_.contains(j); }
    void clearListed() { listed_.clear(); }

private:
    std::array<Entry, kMax + 1> entries_;
    QSet<qint64> listed_;
};

// The items of the journal choice: K2 mode from `nalozi` of TvSheme2.mdb
// ("id - Opis"), the general mode from `NalogZaKnjizenje` of the company
// database ("id - Nalog - Opis"), filling their entries of the table. Throws DbError.
QStringList UcitajTipoveNaloga(Database& source, bool k2, JournalTable& table);

// The next number of journal j: the last `podnalog` of its lines in
// `NalogZaKnjizenje_opsti` plus 1, or 1 when it has none. Throws DbError.
qint64 sledeciBroj(Database& preduzece, qint64 j);

// The chart of accounts (`konto` -> `Opis`), read once per check; the first
// row of an account counts. Throws DbError.
using Chart = QHash<QString, QString>;
Chart ucitajKontniPlan(Database& db);
// The debit and credit account of each standard line, and the account of
// each fixed line, looked up trimmed and exactly: found, its description is
// written beside it; not found, its cell turns red.
void ProveriKontaSeme(const Chart& chart, TextListModel& listK);
void ProveriKontaStavki(const Chart& chart, TextListModel& listN);

// The eight lines of the firm's own accounts (`gk_nalog`) with the run list's
// total boxes as amounts, and, when the run list has an owner row, lines 9 to
// 13 for the owner (net, tax, PIO, ZO, NEZ). Nothing when `gk_nalog` has no
// record. Appends to listK. Throws DbError.
void NapraviStandardnuSemu(Database& plate, const RunList& spisak, TextListModel& listK);
inline constexpr int kStandardnihRedova = 8;
// The caption of standard line `red` (0 to 12) as the list shows it.
QString opisStandardnogReda(int red);
// Stores the two accounts of standard line `red` (0 to 12) into the first
// record of `gk_nalog`. Throws DbError.
void snimiKontaReda(Database& plate, int red, const QString& dug, const QString& pot);

// The month's deduction kinds by creditor: every row of `obustaveproc`, in
// the table's order (deleted ones too), that has a booked line in either part
// of the month, with its final plus advance sum. Month and year are the
// leading numbers of the two texts. Replaces the rows of listBanke. Throws DbError.
void UcitajKreditore(Database& plate, const QString& mesec, const QString& godina, TextListModel& listBanke);

// The last day of the month named by the leading numbers of the two texts;
// an invalid date when they name no month.
QDate poslednjiDanMeseca(const QString& mesec, const QString& godina);

// Appends the lines of fixed scheme `tip` (1 to 4) to listN from every row of
// the run list and its first owner row; scheme 4 takes the deductions of
// listBanke (filled by UcitajKreditore). Schemes 3 and 4 drop their lines
// whose two amounts are 0.
void PopuniNalogTip(int tip, const RunList& spisak, const TextListModel& listBanke, TextListModel& listN);

// The debit and credit totals of the fixed lines.
std::pair<Money, Money> SaberiStavkeNaloga(const TextListModel& listN);

}  // namespace Ledger
