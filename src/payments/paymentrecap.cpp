/*
 * Builds the rows and totals of a payment recapitulation and prints them, either as a report or as
 * payment orders. The build functions read inside a transaction and first write the tax and
 * contribution rows from totals they are given, then the payout rows. For run lists and other
 * income, Builder carries what the later rows share: the result, the row counter and the running
 * net and solidarity sums, so its calls must keep their order. The two print functions get the
 * rows back and act on flags stored in the cells: StampaSe decides whether a row becomes an order,
 * and Linija whether a rule is drawn under it.
 */
#include "payments/paymentrecap.h"
#include "calc/exact.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "db/calctables.h"
#include "payments/paymentorder.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <map>
#include <vector>

namespace {

using Kind = PaymentRecapKind;

// Used by debitReference when the database holds no reference or a blank one.
const QString kBuiltInDebitReference = QStringLiteral("79-07316-411111-00-01-721");

// The first record of a one-record table, by field name in lower case; a
// table without a record gives empty texts.
class FirstRecord {
public:
    FirstRecord() = default;
    // Copies every field as text while constructing, so the object no longer needs the recordset
    // or the database afterwards.
    FirstRecord(Database& db, const QString& tableOrSql, const QVariantList& params = {})
    {
        Recordset rs = db.openRecordset(tableOrSql, params);
        if (rs.eof())
            return;
        exists_ = true;
        // Names are lowered here and again on lookup, because the column names in the groups below
        // mix cases, as in "pozivZad_nezf" and "pozivzad_dro".
        for (int i = 0; i < rs.fieldCount(); ++i)
            values_.insert(rs.fieldName(i).toLower(), rs.field(i).text());
    }
    // Tells a table without a record from a record with empty fields, which operator[] alone
    // cannot do.
    bool exists() const { return exists_; }
    // An unknown name gives an empty text and no error, so a misspelt column shows up only as an
    // empty cell.
    QString operator[](const char* name) const { return values_.value(QString::fromLatin1(name).toLower()); }

private:
    QHash<QString, QString> values_;
    bool exists_ = false;
};

// The column names under which a parameter record keeps the account, references, code and model of
// one public revenue. The same names are looked up in the parameter table of each recapitulation
// kind and in uplatni_racuni_ostale, so a renamed column has to change in all of them.
struct Group {
    const char* racun;
    const char* poziv;
    const char* pozivZad;
    const char* sifra;
    const char* model;
};

const Group kPorez{"racun_porez_na_plate", "poziv_na_broj_porez", "pozivZad_porez", "sifra_porez", "model_porez"};
const Group kPio{"racun_pio", "poziv_na_broj_pio", "pozivZad_pio", "sifra_pio", "model_pio"};
const Group kZo{"racun_zo", "poziv_na_broj_zo", "pozivZad_zo", "sifra_zo", "model_zo"};
const Group kNez{"racun_nezaposlenost", "poziv_na_broj_nez", "pozivZad_nez", "sifra_nez", "model_nez"};
const Group kPioF{"racun_pio_firma", "poziv_na_broj_piof", "pozivZad_piof", "sifra_piof", "model_piof"};
const Group kZoF{"racun_zo_firma", "poziv_na_broj_zof", "pozivZad_zof", "sifra_zof", "model_zof"};
const Group kNezF{"racun_nezaposlenost_firma", "poziv_na_broj_nezf", "pozivZad_nezf", "sifra_nezf", "model_nezf"};
const Group kDro{"racun_doprinosi_ro", "poziv_na_broj_dro", "pozivzad_dro", "sifra_dro", "model_dro"};

// " <part> <month>/<year>" of a purpose, without the leading blank.
QString monthSuffix(const QString& lblISplata, const QString& lblMesec, const QString& lblGodina)
{
    // Leading codes 2, 5 and 2000 give "2 5/2000". The callers' purpose texts end in a blank, so
    // none is added here.
    return QString::number(leadingCode(lblISplata)) + QLatin1Char(' ') + QString::number(leadingCode(lblMesec))
           + QLatin1Char('/') + QString::number(leadingCode(lblGodina));
}

// A heading or total row; a heading has a blank for its amount.
RecapRow summaryRow(const QString& text, std::optional<Money> amount, const QString& sifra)
{
    RecapRow r;
    r[RecapRow::RedBr] = QStringLiteral("****");
    r[RecapRow::Vrsta] = text;
    r[RecapRow::Iznos] = amount ? ListCell(*amount) : ListCell(QStringLiteral(" "));
    r[RecapRow::Sifra] = sifra;
    // The 0 keeps printRecapOrders from making a payment of a heading or total, and the 1 in
    // Linija has the report draw a rule under it.
    r[RecapRow::StampaSe] = QStringLiteral("0");
    r[RecapRow::Linija] = QStringLiteral("1");
    return r;
}

// Joins an amount the caller has already worked out with the texts that record p keeps under the
// names in g. ModelPov stays unset, so an order made from this row uses Model on both sides.
RecapRow revenueRow(const QString& nr, const char* text, Money amount, const FirstRecord& p, const Group& g,
                    const char* stampa, const char* linija, const QString& svrha)
{
    RecapRow r;
    r[RecapRow::RedBr] = nr;
    r[RecapRow::Vrsta] = QString::fromLatin1(text);
    r[RecapRow::Iznos] = amount;
    r[RecapRow::Sifra] = p[g.sifra];
    r[RecapRow::Racun] = p[g.racun];
    r[RecapRow::Poziv] = p[g.poziv];
    r[RecapRow::StampaSe] = QString::fromLatin1(stampa);
    r[RecapRow::Linija] = QString::fromLatin1(linija);
    r[RecapRow::Svrha] = svrha;
    // Repeats the code of the Sifra cell; bank rows, by contrast, carry different codes in the two
    // cells.
    r[RecapRow::Sifra2] = p[g.sifra];
    r[RecapRow::PozivZad] = p[g.pozivZad];
    r[RecapRow::Model] = p[g.model];
    return r;
}

QString debitReference(Database& db)
{
    const std::optional<Records::Parametri3> p3 = Records::parametri3(db);
    const QString poziv = p3 ? p3->pozivNaBrojBanke : QString();
    // Blanks are trimmed only for the test; a stored reference is returned exactly as it stands.
    return trimBlanks(poziv).isEmpty() ? kBuiltInDebitReference : poziv;
}

// The deduction lines of a final calculation or of an advance.
QString linesOf(bool konacni)
{
    // A condition for the alias o, to be set into the queries below. obracun_obustava holds the
    // lines of both final calculations and advances and is joined by id_obracun alone, so without
    // this flag a final calculation would also collect the lines of an advance with the same
    // number.
    return konacni ? QStringLiteral("o.akontacija = 0") : QStringLiteral("o.akontacija <> 0");
}

// readBanks fills this by position, so the order of the members has to follow the selected
// columns. Only buildOtherIncomeRecap uses poziv; the other recapitulations put one common
// reference on their rows.
struct Bank {
    QString banka, racun, poziv;
};

std::map<qint64, Bank> readBanks(Database& db)
{
    // Keyed by bank identifier, which lets the callers look up a sum's bank and recognise an
    // identifier that has none.
    std::map<qint64, Bank> banks;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT ID_BAnka, banka, tekuci_Racun, poziv FROM banke"));
         !rs.eof(); rs.moveNext())
        banks[rs[0].integer()] = {rs[1].text(), rs[2].text(), rs[3].text()};
    return banks;
}

// Writes the creditor and bank rows into the caller's result, which it holds by reference, as it
// does the database; both have to outlive it. It is filled by position, and three neighbouring
// members are QString, so changing their order would still compile but put the wrong text into the
// rows.
struct Builder {
    Database& db;
    RecapResult& out;
    QString suffix;  // " <part> <month>/<year>" without the leading blank of the purpose
    QString pozivNaBroj;
    QString pozivZad;
    // The number last used. A run list has numbered eight revenue rows before the builder starts,
    // so the first row made here becomes 9; other income resets it to 0.
    int counter = 8;
    // Sums only what got a bank row, so the printed total agrees with the rows above it.
    Money netTotal;
    // Filled as a side effect by regularBankSums and compensationBankSums and read by bankRows, so
    // the sums have to be worked out first.
    Money solidarity;

    void bankRow(const Bank& b, Money sum, const QString& brojReda)
    {
        RecapRow r;
        r[RecapRow::RedBr] = brojReda;
        r[RecapRow::Vrsta] = b.banka;
        r[RecapRow::Iznos] = sum;
        // Orders take their payment code from this cell, not from Sifra2 below.
        r[RecapRow::Sifra] = QStringLiteral("240");
        r[RecapRow::Racun] = b.racun;
        r[RecapRow::Poziv] = pozivNaBroj;
        r[RecapRow::StampaSe] = QStringLiteral("1");
        r[RecapRow::Linija] = QStringLiteral("0");
        r[RecapRow::Svrha] = QStringLiteral("NETO zarade ") + suffix;
        r[RecapRow::Sifra2] = QStringLiteral("241");
        r[RecapRow::PozivZad] = pozivZad;
        r[RecapRow::Model] = QStringLiteral("97");
        // buildOtherIncomeRecap changes the row right after this call through rows.last(), so
        // nothing may be appended after it here.
        out.rows.append(r);
    }

    // Banks by identifier in ascending order; 0, negative and unknown
    // identifiers get no row and count nowhere.
    void bankRows(const std::map<qint64, Money>& sums)
    {
        const std::map<qint64, Bank> banks = readBanks(db);
        for (const auto& [id, sum] : sums) {
            const auto bank = banks.find(id);
            // Zero sums are skipped too, and a skipped bank uses up no number. With sums of 500
            // for identifier 0, nothing for 3 and 1200 for a known bank 4, only bank 4 gets a row
            // and the total is 1200. A negative sum does get a row and lowers the total, but
            // printRecapOrders makes no order of it.
            if (id < 1 || sum == Money() || bank == banks.end())
                continue;
            bankRow(bank->second, sum, QString::number(++counter));
            netTotal += sum;
        }
        if (netTotal > Money())
            out.rows.append(summaryRow(QStringLiteral("****** UKUPNO ZA ISPLATU NETO  ******"), netTotal,
                                       QStringLiteral(" ")));
        // For information only: this amount was already taken off when the bank sums were made, so
        // it must not be subtracted from the total again. It also covers employees whose bank got
        // no row.
        if (solidarity > Money())
            out.rows.append(summaryRow(QStringLiteral("** UMANJENJE NETO ZARADA PREKO 60000  **"),
                                       solidarity, QStringLiteral(" ")));
    }

    std::map<qint64, Money> kindSums(bool konacni, int mesec, int godina)
    {
        std::map<qint64, Money> sums;
        const CalcTable& k = konacni ? obracuniTable() : akontacijaObracuniTable();
        // Table and column names differ between final calculations and advances and cannot be
        // bound as parameters, so they are set into the text; month and year are bound in the
        // order of the two question marks.
        const QString sql = QStringLiteral("SELECT o.id_obustava, money_total(o.Iznos) FROM obracun_obustava o "
                                           "INNER JOIN %1 k ON k.%2 = o.id_obracun "
                                           "WHERE %3 AND k.%4 = ? AND k.%5 = ? GROUP BY o.id_obustava")
                                .arg(k.name(), k.key(), linesOf(konacni), k.column(SalaryColumn::MEsec),
                                     k.column(SalaryColumn::GODINA));
        for (Recordset rs = db.openRecordset(sql, {mesec, godina}); !rs.eof(); rs.moveNext())
            sums[rs[0].integer()] += rs[1].money();
        return sums;
    }

    void creditorRows(int deo, int mesec, int godina)
    {
        out.rows.append(summaryRow(QStringLiteral("****** Obustave iz NETO ******"), std::nullopt,
                                   QStringLiteral(" ")));
        std::map<qint64, Money> sums;
        // Part 0 takes final calculations and advances together, 1 the advances alone and 2 the
        // final calculations alone. A kind with 300 in the final calculation and 200 in the
        // advance gives 500, 200 and 300. Any other part leaves the sums empty, so only the
        // heading and a zero total are written.
        if (deo == 0 || deo == 2)
            sums = kindSums(true, mesec, godina);
        if (deo == 0 || deo == 1)
            for (const auto& [id, sum] : kindSums(false, mesec, godina))
                sums[id] += sum;

        struct KindRow {
            QString obustava, racun;
            qint64 tip = 0;
        };
        std::map<qint64, KindRow> kinds;
        for (Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT id_obustava_proc, obustava, Tip, tekuci_Racun FROM obustaveproc"));
             !rs.eof(); rs.moveNext())
            kinds[rs[0].integer()] = {rs[1].text(), rs[3].text(), rs[2].integer()};
        struct Payee {
            QString obustava, racun;
            // Kept exact, so that the single rounding happens when the share is worked out. A
            // quarter is stored as 0.25, not 25.
            Exact procenat;  // a fraction of the kind's sum, as stored
        };
        std::map<qint64, std::vector<Payee>> payees;
        // The order by rowid matters: it decides which payee is last and so receives the
        // remainder, and it keeps that the same from run to run.
        for (Recordset rs = db.openRecordset(QStringLiteral(
                 "SELECT id_obustava_proc, obustava, procenat, tekuci_Racun FROM podobustave ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            payees[rs[0].integer()].push_back({rs[1].text(), rs[3].text(), Exact::ofNumber(rs[2].number())});

        Money krediti;
        Money obustave;
        // Numbers each creditor on from the shared counter. Unlike a bank row it carries 241 in
        // both code cells, and its purpose begins with the creditor's name.
        auto creditorRow = [&](const QString& naziv, const QString& racun, Money iznos) {
            RecapRow r;
            r[RecapRow::RedBr] = QString::number(++counter);
            r[RecapRow::Vrsta] = naziv;
            r[RecapRow::Iznos] = iznos;
            r[RecapRow::Sifra] = QStringLiteral("241");
            r[RecapRow::Racun] = racun;
            r[RecapRow::Poziv] = pozivNaBroj;
            r[RecapRow::StampaSe] = QStringLiteral("1");
            r[RecapRow::Linija] = QStringLiteral("0");
            r[RecapRow::Svrha] = naziv + QLatin1Char(' ') + suffix;
            r[RecapRow::Sifra2] = QStringLiteral("241");
            r[RecapRow::PozivZad] = pozivZad;
            r[RecapRow::Model] = QStringLiteral("97");
            out.rows.append(r);
        };
        for (const auto& [id, sum] : sums) {
            const auto kind = kinds.find(id);
            // What is skipped here is left out of the total below as well, so the total always
            // matches the rows shown.
            if (id < 1 || sum <= Money() || kind == kinds.end())
                continue;
            // Kinds of type 3 are gathered into the one KREDITI row after the loop and get no
            // creditor row of their own, even if payees are stored for them.
            if (kind->second.tip == 3) {
                krediti += sum;
                continue;
            }
            const auto split = payees.find(id);
            // A kind without payees is paid whole to the account stored with the kind itself.
            if (split == payees.end() || split->second.empty()) {
                creditorRow(kind->second.obustava, kind->second.racun, sum);
            } else {
                // Each payee's share in whole units; the last takes what is left.
                const std::vector<Payee>& list = split->second;
                Money rest = sum;
                for (size_t i = 0; i < list.size(); ++i) {
                    // The last payee's own fraction is never read. With 100.50 split 0.5 and 0.5,
                    // the first gets 50.25 rounded to 50 and the last the remaining 50.50, so the
                    // shares always add up to the sum. A single payee takes everything, whatever
                    // its fraction says.
                    Money iznos = rest;
                    if (i + 1 < list.size()) {
                        iznos = (sum * list[i].procenat).rounded(0);
                        rest -= iznos;
                    }
                    creditorRow(list[i].obustava, list[i].racun, iznos);
                }
            }
            // The shares add up to the sum, so it can be counted once for either branch.
            obustave += sum;
        }
        if (krediti > Money()) {
            RecapRow r;
            r[RecapRow::RedBr] = QString::number(++counter);
            r[RecapRow::Vrsta] = QStringLiteral("KREDITI");
            r[RecapRow::Iznos] = krediti;
            r[RecapRow::Sifra] = QStringLiteral("241");
            // The row has no account and only reports the amount, so it must not turn into an
            // order.
            r[RecapRow::StampaSe] = QStringLiteral("0");
            r[RecapRow::Linija] = QStringLiteral("1");
            out.rows.append(r);
            // The loop left credits out of the total, so they are added here, just before it is
            // written.
            obustave += krediti;
        }
        out.rows.append(summaryRow(QStringLiteral("****** UKUPNO OBUSTAVA  ******"), obustave,
                                   QStringLiteral(" ")));
    }

    // Net pay of the month by the employees' banks.
    std::map<qint64, Money> regularBankSums(int deo, int mesec, int godina, bool bruto)
    {
        // Works out what each bank has to pay its employees for the month: net pay less solidarity
        // tax and deductions, and less what was paid before. Final calculations and advances are
        // read by separate queries, and the part decides how they are combined at the end.
        std::map<qint64, Money> sums;
        const QVariantList month{mesec, godina};
        // Advances paid as other-income orders and linked into a gross-based
        // final calculation were paid already.
        const bool bezAvansa = bruto && deo == 0;
        auto adding = [&](bool konacni) {
            const CalcTable& k = konacni ? obracuniTable() : akontacijaObracuniTable();
            // Where no linked advances are to be taken off, a literal 0 fills the column, so the
            // query keeps five columns and the reading loop can stay the same.
            const QString avansi = konacni && bezAvansa && k.linksAdvances()
                ? QStringLiteral("(SELECT money_total(z.NETO) FROM Obracuni_Ostale_Zarade_Veza v "
                                 "INNER JOIN obracun_ostale_zarade z ON z.id_ooz = v.ID_OOz "
                                 "WHERE v.ID_obracun = k.%1)")
                      .arg(k.key())
                : QStringLiteral("0");
            const QString sql = QStringLiteral("SELECT r.ID_BAnka, k.%1, k.%2, "
                                               "(SELECT money_total(o.Iznos) FROM obracun_obustava o "
                                               "WHERE o.id_obracun = k.%3 AND %4), %5 "
                                               "FROM %6 k INNER JOIN radnici r ON r.id_radnik = k.%7 "
                                               "WHERE k.%8 = ? AND k.%9 = ?")
                                    .arg(k.column(SalaryColumn::NETO), k.column(SalaryColumn::solidarni_porez),
                                         k.key(), linesOf(konacni), avansi, k.name(),
                                         k.column(SalaryColumn::ID_RADNIK), k.column(SalaryColumn::MEsec),
                                         k.column(SalaryColumn::GODINA));
            for (Recordset rs = db.openRecordset(sql, month); !rs.eof(); rs.moveNext()) {
                // Taken off the bank's sum and also collected in the member, from which bankRows
                // writes its separate line.
                const Money solidarni = rs[2].money();
                sums[rs[0].integer()] += rs[1].money() - solidarni - rs[3].money() - rs[4].money();
                solidarity += solidarni;
            }
        };
        auto subtracting = [&](bool neto) {
            const CalcTable& k = akontacijaObracuniTable();
            // With neto the whole net pay of the advance is taken off, otherwise only the
            // deductions made from it. The solidarity total is not touched here.
            const QString what = neto ? QStringLiteral("k.") + k.column(SalaryColumn::NETO)
                                      : QStringLiteral("(SELECT money_total(o.Iznos) FROM obracun_obustava o "
                                                       "WHERE o.id_obracun = k.%1 AND %2)")
                                            .arg(k.key(), linesOf(false));
            const QString sql = QStringLiteral("SELECT r.ID_BAnka, %1 FROM %2 k "
                                               "INNER JOIN radnici r ON r.id_radnik = k.%3 "
                                               "WHERE k.%4 = ? AND k.%5 = ?")
                                    .arg(what, k.name(), k.column(SalaryColumn::ID_RADNIK),
                                         k.column(SalaryColumn::MEsec), k.column(SalaryColumn::GODINA));
            for (Recordset rs = db.openRecordset(sql, month); !rs.eof(); rs.moveNext())
                sums[rs[0].integer()] -= rs[1].money();
        };
        // The two parts add up to the whole. Take a final net of 1000 with 20 solidarity tax and
        // 100 deductions, and an advance net of 400 with 50 deductions and no tax. Part 1 pays 400
        // - 50 = 350, part 2 pays 1000 - 20 - 100 - 400 = 480, and part 0 pays 1000 - 20 - 100 -
        // 50 = 830. Dropping either subtraction would pay out the advance twice or lose its
        // deductions.
        if (deo == 0) {
            adding(true);
            subtracting(false);
        } else if (deo == 1) {
            adding(false);
        } else if (deo == 2) {
            adding(true);
            subtracting(true);
        }
        // Any other part gives no sums, and so no bank rows.
        return sums;
    }

    std::map<qint64, Money> compensationBankSums(bool porodiljsko, int mesec, int godina)
    {
        std::map<qint64, Money> sums;
        // Sick leave and maternity pay share one table and differ only by the porodiljsko flag. No
        // deductions or advances are taken off here, only the solidarity tax.
        const QString sql = QStringLiteral("SELECT r.ID_BAnka, b.NETO, b.solidarni_porez FROM bolovanja_obracuni b "
                                           "INNER JOIN radnici r ON r.id_radnik = b.ID_RADNIK "
                                           "WHERE b.mesec = ? AND b.godina = ? AND %1")
                                .arg(porodiljsko ? QStringLiteral("b.porodiljsko <> 0")
                                                 : QStringLiteral("b.porodiljsko = 0"));
        for (Recordset rs = db.openRecordset(sql, {mesec, godina}); !rs.eof(); rs.moveNext()) {
            const Money solidarni = rs[2].money();
            sums[rs[0].integer()] += rs[1].money() - solidarni;
            solidarity += solidarni;
        }
        return sums;
    }
};

QString tableOf(Kind kind)
{
    // The kinds are listed without a default, so a compiler that checks switches can point out a
    // new one. Disability leaves through break, which gives the function a return after the
    // switch.
    switch (kind) {
    case Kind::Regular:
        return QStringLiteral("parametri2");
    case Kind::SickLeave:
        return QStringLiteral("parametri_bolovanje");
    case Kind::Maternity:
        return QStringLiteral("parametri_porodilje");
    case Kind::Disability:
        break;
    }
    return QStringLiteral("parametri_invalidi");
}

}  // namespace

const QStringList& recapHeaders()
{
    // Built on the first call and kept, so the returned reference stays valid. The two code
    // headings belong to the cells Sifra and Sifra2, in that order.
    static const QStringList headers{QStringLiteral("Red.br"),      QStringLiteral("Vrsta isplate"),
                                     QStringLiteral("IZNOS"),       QStringLiteral("[ifra"),
                                     QStringLiteral("Teku}i ra~un"), QStringLiteral("Poziv na broj"),
                                     QStringLiteral("Stampa se"),   QStringLiteral("Linija"),
                                     QStringLiteral("Svrha"),       QStringLiteral("Sifra"),
                                     QStringLiteral("Poziv Zaduzenje"), QStringLiteral("Model"),
                                     QStringLiteral("Model Poverioc")};
    return headers;
}

// Writes two revenue rows from amounts typed by the user and then one payout row per listed
// person. Unlike the other two builders it takes the net amounts and accounts from the list
// itself, not from banks in the database.
RecapResult buildDisabilityRecap(Database& db, const DisabilityRecapInput& list)
{
    RecapResult out;
    Transaction read(db);
    const FirstRecord p(db, tableOf(Kind::Disability));
    const QString suffix = monthSuffix(list.lblISplata, list.lblMesec, list.lblGodina);
    const FirstRecord kontrol(db, QStringLiteral("invalidi_kontrol"));
    // Without this record the result holds a message and no rows, so a caller has to look at
    // poruka before using it.
    if (!kontrol.exists()) {
        out.poruka = QStringLiteral("Nisu postavljeni parametri za invalide!");
        return out;
    }
    const Money porez = readMoney(list.txtPorez);
    const Money zdravstvo = readMoney(list.txtZO);
    out.rows.append(revenueRow(QStringLiteral("1"), "Porez na zarade", porez, p, kPorez, "1", "0",
                               QStringLiteral("Porez na zarade ") + suffix));
    RecapRow zo = revenueRow(QStringLiteral("2"), "Doprinosi za Zdravstveno osiguranje - poslodavac", zdravstvo, p,
                             kZoF, "1", "0", QStringLiteral("Doprinosi ZO - firma ") + suffix);
    // Only the account comes from invalidi_kontrol; code, references and model stay those of
    // parametri_invalidi.
    zo[RecapRow::Racun] = kontrol["tekuci_zo"];
    out.rows.append(zo);
    out.txtPorezi = porez + zdravstvo;
    int i = 0;
    for (const DisabilityRecapInput::Row& d : list.rows) {
        RecapRow r;
        // Numbering goes on after the two revenue rows, so the first person gets 3.
        r[RecapRow::RedBr] = QString::number(++i + 2);
        r[RecapRow::Vrsta] = QStringLiteral("Obustave za NETO ") + trimBlanks(d.ime);
        const Money neto = readMoney(d.neto);
        r[RecapRow::Iznos] = neto;
        r[RecapRow::Sifra] = QStringLiteral("240");
        r[RecapRow::Racun] = d.racun;
        r[RecapRow::Poziv] = QStringLiteral("01001000");
        r[RecapRow::StampaSe] = QStringLiteral("1");
        r[RecapRow::Linija] = QStringLiteral("1");
        r[RecapRow::Svrha] = QStringLiteral("NETO naknade ") + suffix;
        r[RecapRow::PozivZad] = QStringLiteral("85-07316-411100-00-02-721");
        r[RecapRow::Model] = QStringLiteral("97");
        // Gives the recipient a model of its own: printRecapOrders then prints 97 on the debit
        // side and 99 on the credit side.
        r[RecapRow::ModelPov] = QStringLiteral("99");
        out.rows.append(r);
        // Stays unset when the list has no persons, which is why the total below falls back to
        // zero. Tax 100, health 50 and persons with 300 and 200 give 150 in txtPorezi, 500 here
        // and 650 in txtUkupno.
        out.txtNeto = out.txtNeto.value_or(Money()) + neto;
    }
    out.txtUkupno = out.txtNeto.value_or(Money()) + out.txtPorezi;
    return out;
}

// Takes the revenue amounts from the totals of the run list and reads only accounts, deductions
// and bank sums from the database. The revenue rows come first, then creditors for a regular run,
// then banks, and the row numbers depend on that order.
RecapResult buildRunListRecap(Database& db, Kind kind, const RunList& list, const QString& pozivNaBroj, bool bruto)
{
    RecapResult out;
    Transaction read(db);
    const FirstRecord p(db, tableOf(kind));
    const QString deo = QString::number(leadingCode(list.lblISplata));
    const QString mesec = QString::number(leadingCode(list.lblMesec));
    const QString godina = QString::number(leadingCode(list.lblGodina));
    const QString suffix = monthSuffix(list.lblISplata, list.lblMesec, list.lblGodina);
    const RunListTotals& t = list.totals;

    // The additional employer contribution takes its account from parametri2 for every kind. A
    // regular run has already read that table, so its record is copied instead of being read
    // again.
    const FirstRecord p2 = kind == Kind::Regular ? p : FirstRecord(db, QStringLiteral("parametri2"));
    out.txtNeto = t.txtNeto;
    out.rows.append(summaryRow(QStringLiteral("****** NETO OSNOVICA ******"), out.txtNeto, QString()));
    struct Line {
        const char* nr;
        const char* text;
        Money amount;
        const Group& group;
        const char* linija;
        const char* svrha;
    };
    const Line employee[] = {
        {"1", "Porez na zarade", t.txtPZ, kPorez, "0", "Porez na zarade "},
        {"2", "Doprinosi za PIO", t.txtPIO, kPio, "0", "Doprinosi PIO "},
        {"3", "Doprinosi za Zdravstveno osiguranje", t.txtZDR, kZo, "0", "Doprinosi ZO "},
        {"4", "Doprinosi za osig.za slu~aj nezaposlenosti", t.txtNEZ, kNez, "1",
         "Dop.za slu~aj nezaposlenosti "},
    };
    const Line employer[] = {
        {"5", "Doprinosi za PIO - poslodavac", t.txtPIOF, kPioF, "0", "Doprinosi PIO - firma "},
        {"6", "Doprinosi za Zdravstveno osiguranje - poslodavac", t.txtZDRF, kZoF, "0",
         "Doprinosi ZO - firma "},
        {"7", "Doprinosi za osig.za slu~aj nezaposlenosti - poslodavac", t.txtNEZF, kNezF, "0",
         "Dop.za slu~aj nez. - firma "},
    };
    auto add = [&](const Line& line, const FirstRecord& rec, const char* stampa) {
        out.rows.append(revenueRow(QString::fromLatin1(line.nr), line.text, line.amount, rec, line.group, stampa,
                                   line.linija, QString::fromLatin1(line.svrha) + suffix));
        out.txtPorezi += line.amount;
    };
    for (const Line& line : employee)
        add(line, p, "0");
    const Money ukupnoBruto = t.txtBruto;
    out.rows.append(summaryRow(QStringLiteral("****** UKUPNO BRUTO ******"), ukupnoBruto, QStringLiteral(" ")));
    for (const Line& line : employer)
        add(line, p, "0");
    const Money rof = t.txtROF;
    add({"8", "Dodatni doprinosi na teret poslodavca", rof, kDro, "1", "Doprinos komori zdravstva "}, p2, "1");
    // Starts from gross pay as given, so only the employer's lines are added. Gross 1000 with 100,
    // 50 and 10 from the employer and 5 additional makes 1165.
    out.txtUkupno = ukupnoBruto + employer[0].amount + employer[2].amount + employer[1].amount + rof;
    out.rows.append(summaryRow(QStringLiteral("****** UKUPNA OBAVEZA  ******"), out.txtUkupno, QStringLiteral(" ")));

    Builder b{db, out, suffix, pozivNaBroj, debitReference(db)};
    const int m = mesec.toInt();
    const int g = godina.toInt();
    if (kind == Kind::Regular) {
        const int d = deo.toInt();
        b.creditorRows(d, m, g);
        out.rows.append(summaryRow(QStringLiteral("****** Za isplatu NETO ******"), std::nullopt,
                                   QStringLiteral(" ")));
        // The sums are an argument, so they are complete, and with them the solidarity total,
        // before bankRows begins to write.
        b.bankRows(b.regularBankSums(d, m, g, bruto));
    } else {
        // Every kind other than Maternity that gets here is read as sick leave. There are no
        // creditor rows, so the banks begin at number 9.
        b.bankRows(b.compensationBankSums(kind == Kind::Maternity, m, g));
    }
    read.commit();
    return out;
}

// Works like the run list recapitulation, but for one other-income order: the accounts depend on
// the type of income, there is no eighth revenue line, and deductions play no part.
RecapResult buildOtherIncomeRecap(Database& db, const OtherIncomeRecapInput& in)
{
    RecapResult out;
    Transaction read(db);
    // A type without a record leaves the account cells empty, and the rows are still written.
    const FirstRecord p(db, QStringLiteral("SELECT * FROM uplatni_racuni_ostale WHERE id_ostale = ?"), {in.vrsta});
    struct Line {
        const char* nr;
        const char* text;
        Money amount;
        const Group& group;
        const char* linija;
        const char* svrha;
    };
    // All seven revenue rows are marked for printing here, and their purpose ends in the text of
    // the order chooser instead of part and month.
    auto add = [&](const Line& line) {
        out.rows.append(revenueRow(QString::fromLatin1(line.nr), line.text, line.amount, p, line.group, "1",
                                   line.linija, QString::fromLatin1(line.svrha) + in.cmbNalog));
        out.txtPorezi += line.amount;
    };
    out.rows.append(summaryRow(QStringLiteral("****** NETO OSNOVICA ******"), in.txtUkNeto, QString()));
    add({"1", "Porez na zarade", in.txtUkPorez, kPorez, "0", "Porez na zarade "});
    add({"2", "Doprinosi za PIO", in.txtUPio, kPio, "0", "Doprinosi PIO "});
    add({"3", "Doprinosi za Zdravstveno osiguranje", in.txtUZO, kZo, "0", "Doprinosi ZO "});
    add({"4", "Doprinosi za osig.za slu~aj nezaposlenosti", in.txtUNEZ, kNez, "1", "Dop.za slu~aj nezaposlenosti "});
    out.rows.append(summaryRow(QStringLiteral("****** UKUPNO BRUTO ******"), in.txtUkBruto, QString()));
    add({"5", "Doprinosi za PIO - poslodavac", in.txtUPioF, kPioF, "0", "Doprinosi PIO - firma "});
    add({"6", "Doprinosi za Zdravstveno osiguranje - poslodavac", in.txtUZOF, kZoF, "0", "Doprinosi ZO - firma "});
    add({"7", "Doprinosi za osig.za slu~aj nezaposlenosti - poslodavac", in.txtUNEzF, kNezF, "0",
         "Dop.za slu~aj nez. - firma "});
    out.txtUkupno = in.txtUkBruto + in.txtUPioF + in.txtUNEzF + in.txtUZOF;
    out.rows.append(summaryRow(QStringLiteral("****** UKUPNA OBAVEZA  ******"), out.txtUkupno, QString()));

    // Suffix and reference are left empty because the loop below sets the purpose and reference of
    // each bank row itself.
    Builder b{db, out, QString(), QString(), debitReference(db)};
    // Bank rows count from 1 again, so their numbers repeat those of the revenue rows and cannot
    // identify a row.
    b.counter = 0;
    std::map<qint64, Money> sums;
    const qint64 nalog = leadingCode(in.cmbNalog);
    for (Recordset rs = db.openRecordset(
             QStringLiteral("SELECT z.NETO, r.ID_BAnka FROM obracun_ostale_zarade z "
                            "INNER JOIN radnici r ON r.id_radnik = z.id_radnik WHERE z.id_noz = ?"),
             {nalog});
         !rs.eof(); rs.moveNext())
        sums[rs[1].integer()] += rs[0].money();
    const std::map<qint64, Bank> banks = readBanks(db);
    for (const auto& [id, iznos] : sums) {
        // The same exclusions as in Builder::bankRows, which cannot be used here because each row
        // needs its own bank's reference. A rule changed in one place has to change in the other.
        const auto bank = banks.find(id);
        if (id < 1 || iznos == Money() || bank == banks.end())
            continue;
        b.bankRow(bank->second, iznos, QString::number(++b.counter));
        // Refers to the row bankRow has just added. The next append may move the list's memory, so
        // the reference must not be kept beyond this pass.
        RecapRow& r = out.rows.last();
        r[RecapRow::Poziv] = bank->second.poziv;
        r[RecapRow::Svrha] = QStringLiteral("NETO zarade ") + in.cmbNalog;
        b.netTotal += iznos;
    }
    if (b.netTotal > Money())
        out.rows.append(
            summaryRow(QStringLiteral("****** UKUPNO ZA ISPLATU NETO  ******"), b.netTotal, QString()));
    // The sum of the bank rows, not the net total handed in: pay of an employee without a known
    // bank is missing here, though the first row includes it.
    out.txtNeto = b.netTotal;
    read.commit();
    return out;
}

void printRecapitulation(const RecapPrintContext& ctx, const QList<RecapRow>& rows, const QStringList& naslovi,
                         Money ukupno, Money neto, Money porezi)
{
    PrintJob job(QStringLiteral("Rekapitulacija uplatnih racuna"), kA4Portrait);
    Printer& printer = job.printer();
    std::optional<CompanyData> podaci;
    if (ctx.firma.preduzece)
        podaci = readCompanyData(*ctx.firma.preduzece);
    job.letterhead(podaci, ctx.logo);
    printer.setFontName(QStringLiteral("yuoptimar"));

    printer.setFontBold(false);
    printer.setFontSize(14);
    StampajCentrirano(QStringLiteral("REKAPITULACIJA UPLATNIH RA^UNA JAVNIH PRIHODA"), 103, 40);
    printer.setFontSize(12);
    int y = 47;
    // Headings stand 5 apart from 47, so three of them, at 47, 52 and 57, fit above the table's
    // top rule at 62.
    for (const QString& naslov : naslovi) {
        StampajUSirinu(naslov, 103, y, 200, TextAnchor::Centre);
        y += 5;
    }
    // The columns: each up to the next; the amounts end at 120.
    constexpr double kKindRoom = 76, kAmountRoom = 23, kCodeRoom = 9.5, kAccountRoom = 34.5;
    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 205, 62);
    printer.setFontSize(8);
    printer.setFontBold(true);
    StampajTekst(QStringLiteral("Red.br."), 5, 63);
    StampajTekst(QStringLiteral("Vrsta isplate LD i poreza-doprinosa"), 20, 63);
    StampajDesno(QStringLiteral("Ukupno"), 120, 63);
    StampajTekst(QStringLiteral("[ifra"), 125, 63);
    StampajTekst(QStringLiteral("Teku}i ra~un"), 135, 63);
    StampajTekst(QStringLiteral("Poziv na broj"), 170, 63);
    CrtajHorizontalu(5, 205, 68);

    printer.setFontBold(false);
    printer.setDrawWidth(3);
    y = 68;
    for (int i = 0; i < rows.size(); ++i) {
        const RecapRow& r = rows[i];
        y += 5;
        // The first row stands at 73 and the 41st at 273; the 42nd would stand at 278, so it opens
        // a new page at 20. The column headings are not repeated there.
        if (y > 275) {
            printer.newPage();
            y = 20;
        }
        const Money my(y);
        const int broj = leadingCode(r[RecapRow::RedBr]);
        if (broj != 0)
            StampajUSirinu(QString::number(broj), 5, my, 14.5);
        // Starting at 20 with 76 of room, the text ends at 96. Amounts end at 120 with 23 of room
        // and so begin no earlier than 97, which keeps the two columns apart.
        StampajUSirinu(r[RecapRow::Vrsta].text(), 20, my, kKindRoom);
        const Money iznos = r[RecapRow::Iznos].amount();
        // A zero amount is left blank, as is a row number of 0 above.
        if (iznos != Money())
            StampajIznosUSirinu(iznos, 120, my, 2, kAmountRoom);
        StampajUSirinu(r[RecapRow::Sifra].text(), 125, my, kCodeRoom);
        // Account and reference are set smaller to fit their columns; the size has to go back to 8
        // before the next row starts.
        printer.setFontSize(7);
        StampajUSirinu(r[RecapRow::Racun].text(), 135, my, kAccountRoom);
        StampajUSirinu(r[RecapRow::Poziv].text(), 170, my, kAccountRoom);
        printer.setFontSize(8);
        // Apart from flagged rows, the last but one always gets a rule, which sets off the closing
        // row: with ten rows that is index 8.
        if (leadingCode(r[RecapRow::Linija]) != 0 || i == rows.size() - 2)
            CrtajHorizontalu(5, 205, y + 4);
    }

    // The totals stand 6, 11 and 16 below the last row. A last row at 238 puts the third total at
    // 254, and 254 + 5 keeps the signatures on this page; a last row at 243 puts it at 259 and
    // sends them to a new one.
    y += 6;
    printer.setFontBold(true);
    printer.setFontSize(9);
    const struct {
        const char* text;
        Money amount;
    } totals[] = {{"UKUPNA OBAVEZA:", ukupno}, {"NETO:", neto}, {"JAVNI PRIHODI:", porezi}};
    bool first = true;
    for (const auto& t : totals) {
        if (!first)
            y += 5;
        first = false;
        StampajTekst(QString::fromLatin1(t.text), 20, y);
        StampajIznosUSirinu(t.amount, 120, y, 2, kAmountRoom);
    }
    printer.setFontBold(false);
    printer.setFontSize(8);

    // Signatures stand at fixed heights; totals reaching them move them on.
    if (y + 5 > 260)
        printer.newPage();
    const struct {
        const char* text;
        int x;
    } potpisi[] = {{"Obra~unao:", 35}, {"[ef ra~unovodstva:", 103}, {"Direktor:", 170}};
    for (const auto& s : potpisi) {
        StampajCentrirano(QString::fromLatin1(s.text), s.x, 260);
        StampajCentrirano(QString(28, QLatin1Char('_')), s.x, 270);
    }
    job.finish();
}

// Prints the chosen rows as orders in one job, with primeraka copies of each, and returns how many
// forms were drawn, copies included. An account refused on the way throws out of the loop, so the
// job is then not finished.
int printRecapOrders(const RecapPrintContext& ctx, Database& db, const QList<RecapRow>& rows,
                     const QList<int>& which, int primeraka, const QString& racunIsplate)
{
    PrintJob job(QStringLiteral("Nalog za prenos"), kA4Landscape);
    Printer& printer = job.printer();
    const PaymentOrderFirm& firma = ctx.firma;
    QString naziv;
    if (firma.preduzece)
        if (const std::optional<CompanyData> podaci = readCompanyData(*firma.preduzece))
            naziv = podaci->naziv;
    // The place comes from parametri2, not from the company record that supplies the payer's name.
    const QString mesto = FirstRecord(db, QStringLiteral("parametri2"))["opstina"] + QLatin1Char(' ')
                          + Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    int printed = 0;
    for (int i : which) {
        // Indexes outside the list are passed over silently, while an index given twice prints its
        // order twice.
        if (i < 0 || i >= rows.size())
            continue;
        const RecapRow& r = rows[i];
        const Money iznos = r[RecapRow::Iznos].amount();
        // A payment of nothing, or less, is no order.
        if (leadingCode(r[RecapRow::StampaSe]) == 0 || iznos <= Money())
            continue;
        // The recipient's model falls back to the common one unless ModelPov holds a code other
        // than 0, which of the rows built here only the disability payouts do.
        const QString& modelP =
            leadingCode(r[RecapRow::ModelPov]) != 0 ? r[RecapRow::ModelPov] : r[RecapRow::Model];
        for (int k = 0; k < primeraka; ++k) {
            // The page is changed before every form but the first, so the job does not end on a
            // blank page. Two rows in three copies make six forms and five page changes.
            if (printed++ > 0)
                printer.newPage();
            // The row's Vrsta text is printed as the recipient. The last parameter keeps its
            // default, so the stored sideways shift is applied to every form.
            StampajNalogZaPrenos(firma, naziv, r[RecapRow::Svrha], r[RecapRow::Vrsta], r[RecapRow::Sifra], iznos,
                                 trimBlanks(racunIsplate), r[RecapRow::Racun], r[RecapRow::PozivZad],
                                 r[RecapRow::Poziv], r[RecapRow::Model], modelP, mesto,
                                 qint16(leadingCode(r[RecapRow::RedBr])));
        }
    }
    job.finish();
    return printed;
}
