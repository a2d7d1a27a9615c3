/*
 * Builds the month's employee list with one query over radnici, then narrows, sorts and recolours
 * it in memory. load comes first: it drops the rows that do not belong and counts the rest. keep
 * shortens the list but leaves the counters alone and sets stale_, and the next markPosted brings
 * the two back into step. After load the list's own methods work on items_ without the database.
 */
#include "calc/netlist.h"
#include "calc/netposting.h"
#include "db/calctables.h"
#include "platform/database.h"
#include <QtCore/QDate>
#include <algorithm>

namespace {

// One case row has to span the month by itself: for April it opens on or before the 1st and closes
// on or after the 30th. Two cases that fill the month only together do not count. A NULL obrisano
// counts as not deleted.
QString coveringCase(const char* table)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 b WHERE b.ID_RADNIK = r.ID_RADNIK AND IFNULL(b.obrisano, 0) = 0 "
                          "AND date(b.datum_otvaranja) <= :prvi AND date(b.datum_zatvaranja) >= :zadnji)")
        .arg(QString::fromLatin1(table));
}

}  // namespace

void NetEmployeeList::load(Database& db, int mesec, int godina, bool konacni)
{
    items_.clear();
    const QDate prvi(godina, std::clamp(mesec, 1, 12), 1);
    using S = SalaryColumn;
    const CalcTable& t = konacni ? obracuniTable() : akontacijaObracuniTable();
    QString sql = QStringLiteral("SELECT r.ID_RADNIK, r.Prezime, r.Ime, IFNULL(r.nije_u_ro, 0), "
                                 "EXISTS (SELECT 1 FROM %1 o WHERE o.%4 = r.ID_RADNIK AND o.%5 = :mesec "
                                 "AND o.%6 = :godina), %2, %3 FROM radnici r ORDER BY r.rowid")
                      .arg(t.name(), coveringCase("bolovanja"), coveringCase("bolovanjaPOR"), t.column(S::ID_RADNIK),
                           t.column(S::MEsec), t.column(S::GODINA));
    // Bound by position in the order the names first appear.
    sql.replace(QStringLiteral(":mesec"), QStringLiteral("?1"))
        .replace(QStringLiteral(":godina"), QStringLiteral("?2"))
        .replace(QStringLiteral(":prvi"), QStringLiteral("?3"))
        .replace(QStringLiteral(":zadnji"), QStringLiteral("?4"));
    Recordset rs = db.openRecordset(sql, {mesec, godina, prvi.toString(Qt::ISODate),
                                          QDate(godina, prvi.month(), prvi.daysInMonth()).toString(Qt::ISODate)});
    for (; !rs.eof(); rs.moveNext()) {
        // A stored calculation keeps the employee listed whatever his work relation or leave; the
        // three exclusions count only without one.
        const bool stored = rs.field(4).yes();
        if (!stored && (rs.field(3).yes() || rs.field(5).yes() || rs.field(6).yes()))
            continue;
        items_.push_back({rs.field(1).text() + QLatin1Char(' ') + rs.field(2).text(), qint32(rs.field(0).integer()),
                          !stored});
    }
    recount();
}

void NetEmployeeList::keep(bool red)
{
    std::erase_if(items_, [red](const NetListItem& i) { return i.red != red; });
    stale_ = true;
}

void NetEmployeeList::sortByColumn(int column)
{
    // Numbers compare as text, so 10 comes before 9.
    auto key = [column](const NetListItem& i) { return column == 1 ? QString::number(i.idRadnik) : i.ime; };
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const NetListItem& a, const NetListItem& b) { return key(a) < key(b); });
}

int NetEmployeeList::markPosted(qint32 idRadnik)
{
    // Counted as it changes while the counters match the list: a batch marks
    // every employee, and a recount each time would cost the square.
    int turned = -1;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        NetListItem& i = items_[k];
        if (i.idRadnik == idRadnik && i.red) {
            i.red = false;
            --nije_;
            ++ob_;
            turned = int(k);
        }
    }
    // With 10 listed and 4 red, keepRed leaves 4 items but the counters at 4 red, 6 black, 10 in
    // all; one posting then recounts to 3, 1 and 4.
    if (stale_)
        recount();
    return turned;
}

void NetEmployeeList::recount()
{
    nije_ = int(std::count_if(items_.begin(), items_.end(), [](const NetListItem& i) { return i.red; }));
    uk_ = int(items_.size());
    ob_ = uk_ - nije_;
    stale_ = false;
}

bool netCalculationStored(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina)
{
    return findNetCalculation(db, konacni, idRadnik, mesec, godina) != 0;
}
