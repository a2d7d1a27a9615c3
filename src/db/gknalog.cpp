/*
 * Keeps the fixed table that describes the journal lines and moves the accounts between memory and
 * their one-record tables. The table drives the rest: an account's number leads to its row and
 * side, and from there to the column name used both in reading and in saving. Reading gives
 * nothing for an empty table, so the caller can tell that from stored blanks and may fall back on
 * the defaults.
 */
#include "db/gknalog.h"
#include "platform/database.h"
#include <cmath>

namespace GkNalog {

const std::array<Red, kBrojRedova>& redovi()
{
    // Column and box share a name except in the owner's ZO row, where column D_Zdr_PRED goes with
    // box D_ZO_PRED, and likewise on the credit side.
    static const std::array<Red, kBrojRedova> rows = {{
        {"Obaveze za neto plate:", "D_Neto", "D_Neto", "52000000", "P_NETO", "P_NETO", "45000000"},
        {"Porez na dohodak gra|ana:", "D_porez", "D_porez", "52010000", "P_porez", "P_porez", "45100000"},
        {"Obaveze PIO - poslodavac", "D_PIO_F", "D_PIO_F", "52100001", "P_PIO_F", "P_PIO_F", "45300001"},
        {"Obaveze ZO - poslodavac", "D_ZO_F", "D_ZO_F", "52100002", "P_ZO_F", "P_ZO_F", "45300002"},
        {"Obaveze NEZ - poslodavac", "D_NEZ_F", "D_NEZ_F", "52100003", "P_NEZ_F", "P_NEZ_F", "45300003"},
        {"Obaveze PIO - radnik", "D_PIO_R", "D_PIO_R", "52020001", "P_PIO_R", "P_PIO_R", "45200001"},
        {"Obaveze ZO - radnik", "D_ZO_R", "D_ZO_R", "52020002", "P_ZO_R", "P_ZO_R", "45200002"},
        {"Obaveze NEZ - radnik", "D_NEZ_R", "D_NEZ_R", "52020003", "P_NEZ_R", "P_NEZ_R", "45200003"},
        {"Obaveze za neto vlasnik:", "D_Neto_Pred", "D_Neto_Pred", "52000000", "P_NETO_PRED", "P_NETO_PRED",
         "45000000"},
        {"Porez na dohodak vlasnik:", "D_Porez_pred", "D_Porez_pred", "52010000", "P_POREZ_PRED", "P_POREZ_PRED",
         "45100000"},
        {"Obaveze PIO - vlasnik", "D_PIO_PRED", "D_PIO_PRED", "52100001", "P_PIO_PRED", "P_PIO_PRED", "45300001"},
        {"Obaveze ZO - vlasnik", "D_Zdr_PRED", "D_ZO_PRED", "52100002", "P_Zdr_PRED", "P_ZO_PRED", "45300002"},
        {"Obaveze NEZ - vlasnik", "D_NEZ_PRED", "D_NEZ_PRED", "52100003", "P_NEZ_PRED", "P_NEZ_PRED", "45300003"},
    }};
    return rows;
}

// Even numbers are debit and odd ones credit: 5 gives row 2, credit side, so P_PIO_F. The number
// must lie in 0 to kBrojKonta - 1; it is not checked here.
QString kolona(int konto)
{
    const Red& red = redovi()[size_t(konto / 2)];
    return QString::fromLatin1(konto % 2 == 0 ? red.kolonaDug : red.kolonaPot);
}

Konta defaultKonta()
{
    Konta konta;
    for (int i = 0; i < kBrojRedova; ++i) {
        konta[size_t(2 * i)] = QString::fromLatin1(redovi()[size_t(i)].defaultDug);
        konta[size_t(2 * i + 1)] = QString::fromLatin1(redovi()[size_t(i)].defaultPot);
    }
    return konta;
}

std::optional<Konta> ucitajKonta(Database& db)
{
    Recordset rs = db.openRecordset(QStringLiteral("gk_nalog"));
    if (rs.eof())
        return std::nullopt;
    Konta konta;
    for (int i = 0; i < kBrojKonta; ++i)
        konta[size_t(i)] = rs[kolona(i)].text();
    return konta;
}

std::optional<qint64> ucitajTipSeme(Database& db)
{
    Recordset rs = db.openRecordset(QStringLiteral("tip_seme"));
    if (rs.eof())
        return std::nullopt;
    // Rounded to a whole number first, since the column is read as a double.
    const double tip = std::nearbyint(rs["id_tip"].number());
    // The bound keeps the conversion within qint64; a larger number, or one that is not a number,
    // gives 0.
    return std::fabs(tip) < 9.0e18 ? qint64(tip) : 0;
}

void snimi(Database& db, qint64 tipSeme, const Konta& konta)
{
    // Both tables are written under one transaction, so a failure in the second does not leave a
    // new scheme beside old accounts.
    Transaction t(db);
    {
        Recordset rs = db.openRecordset(QStringLiteral("tip_seme"));
        if (rs.eof())
            rs.addNew();
        else
            rs.edit();
        rs.setValue(QStringLiteral("id_tip"), tipSeme);
        rs.update();
    }
    {
        Recordset rs = db.openRecordset(QStringLiteral("gk_nalog"));
        if (rs.eof())
            rs.addNew();
        else
            rs.edit();
        for (int i = 0; i < kBrojKonta; ++i) {
            const QString& konto = konta[size_t(i)];
            // A null text is replaced by an empty one, so the column receives text.
            rs.setValue(kolona(i), konto.isNull() ? QStringLiteral("") : konto);
        }
        rs.update();
    }
    t.commit();
}

}  // namespace GkNalog
