#include "treasury/treasuryload.h"
#include "common/typedcodes.h"
#include "db/bookeddeductions.h"
#include "db/bolovanjaobracuni.h"
#include "db/calctables.h"
#include "db/ostalezarade.h"
#include "db/records.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <QtCore/QDate>
#include <array>
#include <functional>
#include <optional>
#include <tuple>

namespace {

using S = SalaryColumn;

// The amounts of one employee in the part loaded.
struct Amounts {
    Money Neto, Obustave, Porez, PIO, ZO, NEZ, PIOF, ZOF, NEZF, Umanjenje;
};

// The nine totals of the summary, in its order.
enum Total { TNeto, TPorez, TPIO, TZO, TNEZ, TPIOF, TZOF, TNEZF, TObustave, TotalCount };

// The ledger accounts of the first record of gk_nalog, by field name.
struct Accounts {
    QHash<QString, QString> konto;
    QString operator[](const char* name) const { return konto.value(QString::fromLatin1(name).toLower()); }
};

std::optional<Accounts> readAccounts(Database& plate)
{
    Recordset rs = plate.openRecordset(QStringLiteral("SELECT * FROM gk_nalog"));
    if (rs.eof())
        return std::nullopt;
    Accounts a;
    for (int i = 0; i < rs.fieldCount(); ++i)
        a.konto.insert(rs.fieldName(i).toLower(), rs[i].text());
    return a;
}

using Sums = QHash<qint64, Money>;

// The sums per calculation of one table's month, in one grouped read: its
// booked deduction lines, or the other-income advances linked to it.
Sums sumsPerCalculation(Database& plate, const CalcTable& k, const SalaryChoice& c, bool advances)
{
    const bool advance = &k == &akontacijaObracuniTable();
    const QString month = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?)")
                              .arg(k.key(), k.name(), k.column(S::MEsec), k.column(S::GODINA));
    const QString sql = advances
        ? QStringLiteral("SELECT v.ID_obracun, money_total(z.NETO) FROM Obracuni_Ostale_Zarade_Veza v "
                         "INNER JOIN obracun_ostale_zarade z ON z.id_ooz = v.ID_OOz WHERE v.ID_obracun IN %1 "
                         "GROUP BY v.ID_obracun")
              .arg(month)
        : QStringLiteral("SELECT id_obracun, money_total(Iznos) FROM obracun_obustava WHERE %1 AND id_obracun IN %2 "
                         "GROUP BY id_obracun")
              .arg(advance ? QStringLiteral("akontacija <> 0") : QStringLiteral("akontacija = 0"), month);
    Sums sums;
    plate.forEachRecord(sql, {c.mesec, c.godina},
                        [&sums](const std::vector<FieldView>& f) { sums.insert(f[0].integer(), f[1].money()); });
    return sums;
}

// The month's calculation rows of one table: each row's amounts set (or,
// `subtract`, taken off), its deductions and linked advances added.
void readRows(Database& plate, const CalcTable& k, const SalaryChoice& c, bool subtract, const Sums& deductions,
              const Sums& advances, std::map<qint64, Amounts>& out)
{
    const QString sql = QStringLiteral("SELECT k.%1, k.%2, %3 FROM %4 k WHERE k.%5 = ? AND k.%6 = ?")
                            .arg(k.column(S::ID_RADNIK), k.key(),
                                 k.columnList({S::NETO, S::porez_na_zaradu, S::Doprinosi_PIO, S::Doprinosi_zo,
                                               S::doprinosi_nezaposlenost, S::Doprinosi_PIO_F, S::Doprinosi_zo_F,
                                               S::doprinosi_nezaposlenost_f, S::solidarni_porez})
                                     .replace(QStringLiteral(", "), QStringLiteral(", k."))
                                     .prepend(QStringLiteral("k.")),
                                 k.name(), k.column(S::MEsec), k.column(S::GODINA));
    plate.forEachRecord(sql, {c.mesec, c.godina}, [&](const std::vector<FieldView>& f) {
        const qint64 id = f[0].integer();
        if (id == 0)
            return;
        const qint64 obracun = f[1].integer();
        Amounts& a = out[id];
        Money* into[] = {&a.Neto, &a.Porez, &a.PIO, &a.ZO, &a.NEZ, &a.PIOF, &a.ZOF, &a.NEZF, &a.Umanjenje};
        for (int i = 0; i < 9; ++i) {
            const Money v = f[std::size_t(2 + i)].money();
            if (subtract)
                *into[i] -= v;
            else
                *into[i] = v;
        }
        a.Umanjenje += advances.value(obracun);
        a.Obustave += deductions.value(obracun);
    });
}

std::map<qint64, Amounts> readAmounts(Database& plate, const SalaryChoice& c)
{
    const CalcTable& konacni = obracuniTable();
    const CalcTable& akontacija = akontacijaObracuniTable();
    std::map<qint64, Amounts> out;
    const Sums none;
    switch (c.deo) {
    case 1:
        readRows(plate, akontacija, c, false, sumsPerCalculation(plate, akontacija, c, false), none, out);
        break;
    case 2:
        readRows(plate, konacni, c, false, sumsPerCalculation(plate, konacni, c, false), none, out);
        readRows(plate, akontacija, c, true, none, none, out);
        break;
    default: {
        // The final's amounts; the deductions of both parts. The advance rows
        // are read first, so the final rows set the amounts.
        readRows(plate, akontacija, c, false, sumsPerCalculation(plate, akontacija, c, false), none, out);
        for (auto& [id, a] : out)
            a = Amounts{Money(), a.Obustave};
        const Sums linked = c.bruto && konacni.linksAdvances() ? sumsPerCalculation(plate, konacni, c, true) : none;
        readRows(plate, konacni, c, false, sumsPerCalculation(plate, konacni, c, false), linked, out);
        break;
    }
    }
    return out;
}

TextListRow paymentRow(std::size_t number, std::array<ListCell, PaymentColumn::Count> cells)
{
    cells[PaymentColumn::RB] = QString::number(number);
    TextListRow r;
    r.cells.assign(cells.begin(), cells.end());
    return r;
}


}  // namespace

int salaryPart(double read)
{
    return read == 1 ? 1 : read == 2 ? 2 : 0;
}

namespace {

// Where a kind of load differs from the regular salary; every step is shared.
struct LoadKind {
    LoadTab tab;
    const char* netPurpose;  // before "<month>-<year>"
    const char* netKonto;    // nullptr: P_NETO of the ledger accounts
    const char* taxKonto;    // nullptr: P_porez of the ledger accounts
    // The tax and every contribution on one line, booked to fixed economic
    // codes; the ledger accounts are needed only for the summary.
    bool oneRevenueLine = false;
    bool dropZeroRevenue = false;  // revenue lines of zero are removed, the rest keep their numbers
    bool creditors = false;        // the creditor lines of the booked deductions
};

const LoadKind kZarade{LoadTab::Zarade, "Zarada-", "231111", nullptr, false, false, true};
const LoadKind kBolovanje{LoadTab::Bolovanje, "Bolovanje -", "236122", "236211"};
const LoadKind kPorodiljsko{LoadTab::Porodiljsko, "Bolovanje -", "236121", "236211", true};
const LoadKind kOstale{LoadTab::Ostale, "Zarada-", nullptr, "236211", false, true};

// A public-revenue line: the totals it pays and the ledger field of its account.
struct Revenue {
    std::vector<Total> totals;
    const char* konto;
};

const std::vector<Revenue>& revenues(const LoadKind& kind)
{
    static const std::vector<Revenue> six{{{TPorez}, "P_porez"}, {{TPIO}, "P_PIO_R"}, {{TZO}, "P_ZO_R"},
                                          {{TNEZ}, "P_NEZ_R"},   {{TPIOF}, "P_PIO_F"}, {{TZOF}, "P_ZO_F"}};
    static const std::vector<Revenue> one{{{TPorez, TPIO, TZO, TNEZ, TPIOF, TZOF, TNEZF}, "P_porez"}};
    return kind.oneRevenueLine ? one : six;
}

// The month's lines of one kind from the amounts `read` gives; the shared
// steps of every load.
LoadResult makeLines(Database& plate, const LoadKind& kind, const SalaryChoice& c, int mesec, int godina,
                     const std::function<std::map<qint64, Amounts>()>& read, EmployeeCache& cache,
                     TreasuryLists& lists)
{
    const std::optional<Accounts> konta = readAccounts(plate);
    if (c.chkPorez && !konta && !kind.oneRevenueLine) {
        lists.showing.refused();
        return LoadResult::NoAccounts;
    }

    std::map<qint64, Amounts> amounts = read();
    // Employees registered after the cache was built.
    EmployeeCache added;
    for (const auto& [id, a] : amounts)
        if (!cache.find(id))
            added.ensure(plate, id);
    auto employee = [&](qint64 id) -> const RadnikTrezor& {
        const RadnikTrezor* r = cache.find(id);
        return r ? *r : *added.find(id);
    };

    std::vector<TextListRow> rows;
    const QString mesecGodina = QString::number(mesec) + QLatin1Char('-') + QString::number(godina);
    const std::vector<Revenue>& revenue = revenues(kind);
    if (c.chkPorez) {
        for (std::size_t i = 0; i < revenue.size(); ++i) {
            const QString konto = i == 0 && kind.taxKonto ? QString::fromLatin1(kind.taxKonto)
                                                          : (*konta)[revenue[i].konto];
            TextListRow r = paymentRow(rows.size() + 1,
                                       {QString(), Money(), QStringLiteral("Poreska uprava"),
                                        QStringLiteral("PiD-") + mesecGodina, QStringLiteral("254"),
                                        QStringLiteral("840000000000484837"), QStringLiteral("*"),
                                        QStringLiteral("97"), c.txtBOP, QStringLiteral("99999"), konto});
            r.color = PaymentLineModel::blue();
            r.bold = true;
            rows.push_back(std::move(r));
        }
    }

    const QString netKonto = kind.netKonto ? QString::fromLatin1(kind.netKonto)
                                           : konta ? (*konta)["P_NETO"] : QString();
    const QString netPurpose = QString::fromLatin1(kind.netPurpose) + mesecGodina;
    std::array<Money, TotalCount> totals{};
    if (c.chkNeto) {
        for (const auto& [id, a] : amounts) {
            const RadnikTrezor& radnik = employee(id);
            if ((c.idRj != 0 && c.idRj != radnik.IdRj) || a.Neto <= Money())
                continue;
            // The net paid as its line writes it, to the para.
            const Money iznos = (a.Neto - a.Obustave - a.Umanjenje).roundedAwayFromZero(2);
            TextListRow r = paymentRow(rows.size() + 1,
                                       {QString(), iznos, radnik.Naziv, netPurpose, QStringLiteral("240"),
                                        radnik.Racun, QStringLiteral("*"), QStringLiteral("97"),
                                        c.txtBOP, QString::number(id + 10000), netKonto});
            r.bold = true;
            rows.push_back(std::move(r));
            totals[TNeto] += iznos;
            totals[TPorez] += a.Porez;
            totals[TPIO] += a.PIO;
            totals[TZO] += a.ZO;
            totals[TNEZ] += a.NEZ;
            totals[TPIOF] += a.PIOF;
            totals[TZOF] += a.ZOF;
            totals[TNEZF] += a.NEZF;
            totals[TObustave] += a.Obustave;
        }
    }
    if (kind.creditors && c.chkObustave)
        DodajObustave(plate, c, rows);
    if (c.chkPorez) {
        std::vector<Money> sums(revenue.size());
        for (std::size_t i = 0; i < revenue.size(); ++i) {
            for (Total t : revenue[i].totals)
                sums[i] += totals[t];
            rows[i].cells[PaymentColumn::Iznos] = sums[i].roundedAwayFromZero(2);
        }
        // A line that shows 0.00 pays nothing.
        if (kind.dropZeroRevenue)
            for (std::size_t i = revenue.size(); i-- > 0;)
                if (sums[i].roundedAwayFromZero(2) == Money())
                    rows.erase(rows.begin() + std::ptrdiff_t(i));
    }

    std::vector<TextListRow> summary;
    if (konta) {
        // Each total with its pair of ledger fields, and the economic code of
        // its debit side where the codes are fixed (the other side 414121).
        static const std::array<std::tuple<Total, const char*, const char*, const char*, const char*>, TotalCount>
            rowsNK{{
                {TNeto, "Neto", "P_NETO", "D_Neto", "236211"},
                {TPorez, "Porez", "P_porez", "D_porez", "236211"},
                {TPIO, "PIO", "P_PIO_R", "D_PIO_R", "236311"},
                {TZO, "Zdravstveno", "P_ZO_R", "D_ZO_R", "236411"},
                {TNEZ, "Nezaposlenost", "P_NEZ_R", "D_NEZ_R", "236511"},
                {TPIOF, "PIO firma", "P_PIO_F", "D_PIO_F", "236311"},
                {TZOF, "Zdravstveno f", "P_ZO_F", "D_ZO_F", "236411"},
                {TNEZF, "Nezaposlenost f", "P_NEZ_F", "D_NEZ_F", "236511"},
                {TObustave, "Obustave", "P_NETO", "D_Neto", nullptr},
            }};
        for (const auto& [total, opis, dug, pot, code] : rowsNK) {
            const bool fixed = kind.oneRevenueLine && code;
            TextListRow r;
            r.cells = {QString::fromLatin1(opis), totals[total],
                       fixed ? QString::fromLatin1(code) : (*konta)[dug],
                       fixed ? QStringLiteral("414121") : (*konta)[pot]};
            summary.push_back(std::move(r));
        }
    }

    // The lists are made and added up apart first: a total beyond the money
    // range fails the load before anything it replaces changes.
    TreasuryLists made;
    made.listT.setRows(std::move(rows));
    SaberiPlacanja(made);
    made.listNK.setRows(std::move(summary));
    // An empty summary leaves the liability lines as they are.
    const bool obaveze = made.listNK.rowCount() > 0;
    if (obaveze)
        PuniObaveze(made, c.txtIZvor);

    // Everything is read and added up: the load takes effect.
    for (auto& [id, r] : added.radnici())
        cache.radnici().emplace(id, r);
    for (auto& [id, r] : cache.radnici()) {
        r.Neto = Money();
        r.Obustave = Money();
        r.Umanjenje = Money();
    }
    for (const auto& [id, a] : amounts) {
        RadnikTrezor& r = cache.radnici()[id];
        r.Neto = a.Neto;
        r.Obustave = a.Obustave;
        r.Porez = a.Porez;
        r.PIO = a.PIO;
        r.ZO = a.ZO;
        r.NEZ = a.NEZ;
        r.PIOF = a.PIOF;
        r.ZOF = a.ZOF;
        r.NEZF = a.NEZF;
        r.Umanjenje = a.Umanjenje;
    }
    lists.listT.setRows(made.listT.takeRows());
    lists.listNK.setRows(made.listNK.takeRows());
    lists.txtUkupno = made.txtUkupno;
    if (obaveze) {
        lists.listObaveze.setRows(made.listObaveze.takeRows());
        lists.txtUkupnoD = made.txtUkupnoD;
        lists.txtUkupnoP = made.txtUkupnoP;
    } else {
        // They stay shown, but none of them is this load's.
        markEarlierLiabilities(lists.listObaveze);
        lists.txtUkupnoD = Money();
        lists.txtUkupnoP = Money();
    }
    SalaryChoice loaded = c;
    loaded.tab = kind.tab;
    lists.showing.shown(loaded);
    return LoadResult::Loaded;
}

// The month's compensation rows of one kind, each paying its net less the
// solidarity tax.
std::map<qint64, Amounts> readCompensation(Database& plate, const SalaryChoice& c, bool porodiljsko)
{
    std::map<qint64, Amounts> out;
    plate.forEachRecord(
        QStringLiteral("SELECT ID_RADNIK, NETO, porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                       "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, solidarni_porez FROM %1 "
                       "WHERE porodiljsko %2 AND mesec = ? AND godina = ?")
            .arg(BolovanjaObracuni::kTabela, porodiljsko ? QStringLiteral("<> 0") : QStringLiteral("= 0")),
        {c.mesec, c.godina}, [&out](const std::vector<FieldView>& f) {
            const qint64 id = f[0].integer();
            if (id == 0)
                return;
            Amounts& a = out[id];
            a = Amounts{f[1].money(), Money(),      f[2].money(), f[3].money(), f[4].money(),
                        f[5].money(), f[6].money(), f[7].money(), f[8].money(), f[9].money()};
        });
    return out;
}

// The payees of an order, each with the sum of his rows on it.
std::map<qint64, Amounts> readOrder(Database& plate, qint64 idNoz)
{
    using namespace OstaleZarade;
    std::map<qint64, Amounts> out;
    zaObracuneNaloga(plate, idNoz, [&out](const std::vector<FieldView>& f) {
        const qint64 id = f[kIdRadnik].integer();
        if (id == 0)
            return;
        Amounts& a = out[id];
        a.Neto += f[kNeto].money();
        a.Porez += f[kPorezIznos].money();
        a.PIO += f[kPio].money();
        a.ZO += f[kZo].money();
        a.NEZ += f[kNez].money();
        a.PIOF += f[kPioF].money();
        a.ZOF += f[kZoF].money();
        a.NEZF += f[kNezF].money();
    });
    return out;
}

}  // namespace

LoadResult UcitajZarade(Database& plate, const SalaryChoice& c, EmployeeCache& cache, TreasuryLists& lists)
{
    return makeLines(plate, kZarade, c, c.mesec, c.godina, [&] { return readAmounts(plate, c); }, cache, lists);
}

LoadResult UcitajBolovanje(Database& plate, const SalaryChoice& c, EmployeeCache& cache, TreasuryLists& lists)
{
    return makeLines(plate, kBolovanje, c, c.mesec, c.godina, [&] { return readCompensation(plate, c, false); },
                     cache, lists);
}

LoadResult UcitajPorodiljsko(Database& plate, const SalaryChoice& c, EmployeeCache& cache, TreasuryLists& lists)
{
    return makeLines(plate, kPorodiljsko, c, c.mesec, c.godina, [&] { return readCompensation(plate, c, true); },
                     cache, lists);
}

LoadResult UcitajOstale(Database& plate, const SalaryChoice& c, EmployeeCache& cache, TreasuryLists& lists)
{
    // An order has no month of its own: its lines carry the month of its date.
    const std::optional<OstaleZarade::Nalog> nalog = OstaleZarade::nalog(plate, c.nalog);
    const QDate datum = nalog ? nalog->datum : QDate();
    return makeLines(plate, kOstale, c, datum.month(), datum.year(), [&] { return readOrder(plate, c.nalog); },
                     cache, lists);
}

QStringList PuniNaloge(Database& plate, const QDate& danas)
{
    QStringList items;
    plate.forEachRecord(QStringLiteral("SELECT id_noz, Datum, Naziv FROM %1 WHERE Datum >= ? ORDER BY rowid")
                            .arg(QString::fromLatin1(OstaleZarade::kNalozi)),
                        {danas.addDays(-90)}, [&items](const std::vector<FieldView>& f) {
                            items << QString::number(f[0].integer()) + QStringLiteral(" - ")
                                         + f[1].date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                         + f[2].text();
                        });
    return items;
}

void DodajObustave(Database& plate, const SalaryChoice& c, std::vector<TextListRow>& rows)
{
    const std::optional<Records::Parametri3> p3 = Records::parametri3(plate);
    const BookedDeductions booked = readBookedDeductions(plate, c.mesec, c.godina, c.deo);
    // The first line of each kind in each part, of the chosen unit.
    QHash<qint32, const BookedDeduction*> firstAdvance, firstFinal;
    for (const BookedDeduction& l : booked.lines) {
        if (c.idRj != 0 && l.idRj != c.idRj)
            continue;
        QHash<qint32, const BookedDeduction*>& first = l.prviDeo ? firstAdvance : firstFinal;
        if (!first.contains(l.idObustava))
            first.insert(l.idObustava, &l);
    }
    const QHash<qint32, Money> sums = booked.sums(0, qint32(c.idRj));

    std::vector<std::tuple<qint64, QString, QString>> kinds;
    plate.forEachRecord(
        QStringLiteral("SELECT id_obustava_proc, obustava, tekuci_Racun FROM obustaveproc ORDER BY id_obustava_proc"),
        {}, [&kinds](const std::vector<FieldView>& f) { kinds.emplace_back(f[0].integer(), f[1].text(), f[2].text()); });
    for (const auto& [kind, obustava, racun] : kinds) {
        const BookedDeduction* line = firstFinal.value(qint32(kind), nullptr);
        if (!line)
            line = firstAdvance.value(qint32(kind), nullptr);
        if (!line)
            continue;
        QString sifra = QStringLiteral("246");
        QString model;
        QString poziv = p3 ? p3->pozivNaBrojKrediti : QString();
        Recordset rs = plate.openRecordset(
            QStringLiteral("SELECT sifra_placanja, model, POziv_na_broj FROM obustave_radnici WHERE id_or = ?"),
            {line->idOr});
        if (!rs.eof() && !rs[2].text().trimmed().isEmpty()) {
            sifra = rs[0].text();
            model = rs[1].text();
            poziv = rs[2].text();
            if (sifra.isEmpty())
                sifra = QStringLiteral("246");
        }
        // Without the reference numbers' record no line carries a reference.
        if (!p3)
            poziv.clear();
        rows.push_back(paymentRow(rows.size() + 1,
                                  {QString(), sums.value(qint32(kind)).roundedAwayFromZero(2), obustava,
                                   QStringLiteral("Obustave iz LD"), sifra, accountCell(racun), QString(), model,
                                   poziv, QString::number(kind), QStringLiteral("231111")}));
    }
    // From the seventh line on every line with an identifier stands out.
    for (std::size_t i = 6; i < rows.size(); ++i) {
        if (leadingCode(rows[i].cells[PaymentColumn::ID]) != 0) {
            rows[i].bold = true;
            rows[i].color = PaymentLineModel::red();
        }
    }
}
