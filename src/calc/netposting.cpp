/*
 * Stores one employee's calculation from the sheet as a single table row with its deduction lines.
 * The part flag decides which table is searched, which map writes and which list of lines goes
 * along, so these must agree. The employee is checked first; then the existing row is looked up
 * and its key handed to the map inside one transaction.
 */
#include "calc/netposting.h"
#include "calc/netsheet.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include <algorithm>

namespace {

const CalcTable& partTable(bool konacni)
{
    return konacni ? obracuniTable() : akontacijaObracuniTable();
}

// What both parts work out of the sheet: the tax-free amount used, never more
// than the gross of the part posted, and the account when it is ticked.
std::vector<ComputedColumn> computedColumns(bool konacni)
{
    using enum NetField;
    std::vector<ComputedColumn> computed{
        {SalaryColumn::Oslobodjenje,
         [konacni](const Sheet& s) -> std::optional<QVariant> {
             // With a gross of 15000 and a tax-free amount of 20000 the column gets 15000; with a
             // gross of 30000 it gets 20000.
             const Money bruto = s.money(int(konacni ? lblBrutoK : txtBruto));
             return QVariant::fromValue(std::min(bruto, s.money(int(txtPoreskoOslobodjenje))));
         }},
        {SalaryColumn::tekuci_Racun,
         [](const Sheet& s) -> std::optional<QVariant> {
             // The session loads the account with a blank appended, so it is trimmed here.
             // Unticked gives an empty text, not an absent value.
             return s.flag(int(chkTekuci)) ? s.text(int(txtTekuci)).trimmed() : QStringLiteral("");
         }},
    };
    if (konacni) {
        // Seniority pay split at the 19th exists for September 2014 alone.
        auto september2014 = [](const Sheet& s) {
            // Read from the sheet being posted, because the map holding this test is built once
            // and serves every month.
            return int(s.number(int(lblMesec))) == 9 && int(s.number(int(lblGodina))) == 2014;
        };
        computed.push_back({SalaryColumn::minuli_do19, [september2014](const Sheet& s) -> std::optional<QVariant> {
                                // Any other month yields no value at all, which is different from
                                // an amount of 0.
                                if (!september2014(s))
                                    return std::nullopt;
                                return QVariant::fromValue(s.money(int(lblDo18)));
                            }});
        computed.push_back({SalaryColumn::minuli_od19, [september2014](const Sheet& s) -> std::optional<QVariant> {
                                if (!september2014(s))
                                    return std::nullopt;
                                return QVariant::fromValue(s.money(int(lblOd19)));
                            }});
    }
    return computed;
}

}  // namespace

const PostingMap& netAdvancePostingMap()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const PostingMap map(sheetFields(NetField{}), akontacijaObracuniTable(), SheetKind::Net,
                                computedColumns(false));
    return map;
}

const PostingMap& netFinalPostingMap()
{
    static const PostingMap map(sheetFields(NetField{}), obracuniTable(), SheetKind::Net, computedColumns(true));
    return map;
}

qint64 findNetCalculation(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina)
{
    using enum SalaryColumn;
    const CalcTable& t = partTable(konacni);
    // The values are bound month, year, employee, unlike the parameter order. Among duplicates the
    // lowest rowid wins.
    return db
        .queryValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? ORDER BY rowid LIMIT 1")
                        .arg(t.key(), t.name(), t.column(MEsec), t.column(GODINA), t.column(ID_RADNIK)),
                    {mesec, godina, idRadnik})
        .toLongLong();
}

QString netPostingRefusal(NetPostOutcome outcome)
{
    // An outcome added without its own case would give an empty message.
    switch (outcome) {
    case NetPostOutcome::NoEmployee:
        return QStringLiteral("GRESKA!!!! Nije pronadjen radnik sa unetim ID!");
    case NetPostOutcome::EmployeeZero:
        return QStringLiteral("GRESKA!!!! ID Radnika je 0. Obracun nece biti proknjizen!");
    case NetPostOutcome::Posted:
        break;
    }
    return {};
}

NetPosting postNetCalculation(Database& db, const NetSheet& sheet, PostingCache* cache)
{
    using enum NetField;
    const qint32 id = sheet.idRadnik();
    // Runs before the zero test: number 0 without a row in radnici is NoEmployee, and EmployeeZero
    // needs such a row.
    if (db.queryValue(QStringLiteral("SELECT count(*) FROM radnici WHERE id_radnik = ?"), {id}).toInt() == 0)
        return {NetPostOutcome::NoEmployee, 0};
    if (id == 0)
        return {NetPostOutcome::EmployeeZero, 0};

    const bool konacni = sheet.konacni();
    const PostingMap& map = konacni ? netFinalPostingMap() : netAdvancePostingMap();
    // Opened before the lookup, so the key found and the write that uses it belong to one
    // transaction. An exception from the map skips the commit.
    Transaction t(db);
    const qint64 existing = findNetCalculation(db, konacni, id, sheet.mesec(), sheet.godina());
    const qint64 key = map.post(db, sheet, konacni ? sheet.listObustave2 : sheet.listObustave, existing, cache);
    t.commit();
    return {NetPostOutcome::Posted, key};
}
