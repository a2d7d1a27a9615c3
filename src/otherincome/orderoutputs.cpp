/*
 * Turns the contract order shown in its window into its outputs: the printed payout list, the
 * OPJ-6 and M-UN forms, the PPP-PD rows, the two monthly returns on PorezNaZaradeForm and
 * DoprinosiForm, and the input of the recap. The functions read the order through
 * ContractOrderView: row amounts by column constant, sums from totals(), rates from the fields and
 * payment accounts from accounts(). Nothing is written back to the view. Questions and checks come
 * before the first print call or written cell, so a closed dialog leaves the output as it was.
 * Positions on paper are in millimetres.
 */
#include "otherincome/orderoutputs.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPorezNaZarade.h"
#include "db/radnici.h"
#include "otherincome/contractview.h"
#include "otherincome/payoutlist.h"
#include "otherincome/taxformhead.h"
#include "payments/paymentrecap.h"
#include "platform/database.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>

namespace {

using namespace ContractList;

Money amount(const TextListModel& rows, int row, int column)
{
    return rows.amount(row, column);
}

Money mm(double value)
{
    // Positions are worked out in double because rows move by fractions, while the print helpers
    // take Money; every computed coordinate passes through here.
    return Money::fromDoubleOrZero(value);
}

// "000" in front of the number, the last three characters kept.
QString opstina(const QString& sifra)
{
    // The number is read first, so zeros typed in front of it do not count: 70 becomes 00070 and
    // then 070. Of a code with four digits the first is lost, 1234 giving 234.
    return (QStringLiteral("000") + QString::number(leadingCode(sifra))).right(3);
}

struct Employee {
    QString jmbg, prezime, ime, sifraOpstine;
};

// Reads the whole employee table once and keys it by employee number, so that filling the rows
// needs no query for each payee.
QHash<qint64, Employee> readEmployees(Database& plate)
{
    QHash<qint64, Employee> employees;
    const auto radnici = Radnici::poBroju(
        plate, {QStringLiteral("JMBG"), QStringLiteral("Prezime"), QStringLiteral("Ime"), QStringLiteral("sifra_opstine")});
    for (auto r = radnici.cbegin(); r != radnici.cend(); ++r) {
        const std::vector<Field>& f = r.value();
        // The indexes follow the order of the column names passed to poBroju above; a column added
        // or moved there has to be moved here too.
        employees.insert(r.key(), Employee{f[0].text(), f[1].text(), f[2].text(), f[3].text()});
    }
    return employees;
}

// The year and the month of a monthly return, preset with today's.
struct Period {
    Money godina, mesec;
};

// Asks for the year and then the month. Neither question has a value for a closed dialog, so
// closing or refusing either one gives no period at all, and the month is not asked once the year
// is missing.
std::optional<Period> askPeriod(const AskNumber& ask)
{
    const QDate today = Clock::today();
    const std::optional<TypedNumber> godina =
        ask({QStringLiteral("Unesite godinu"), QString::number(today.year()), NumberQuestion::Kind::Whole, 1900, 9999});
    if (!godina)
        return std::nullopt;
    const std::optional<TypedNumber> mesec =
        ask({QStringLiteral("Unesite mesec"), QString::number(today.month()), NumberQuestion::Kind::Whole, 1, 12});
    if (!mesec)
        return std::nullopt;
    return Period{godina->money, mesec->money};
}

// An amount of the window in a sentence, in the one form of a shown
// amount; a label the order left empty stays empty.
QString shownField(const ContractSheet& f, ContractField field)
{
    // The text is tested before the amount because money() alone could not tell an empty label
    // from a zero, and the sentence would then show an amount the order does not have.
    return trimBlanks(f.text(field)).isEmpty() ? QString() : shownAmount(f.money(int(field)));
}

QString wholeNumber(Money value)
{
    return plainNumber(value.rounded(0));
}

QString underscores(int count)
{
    return QString(count, QLatin1Char('_'));
}

// A rectangle of four lines.
void frame(double x1, double y1, double x2, double y2)
{
    CrtajHorizontalu(x1, x2, y1);
    CrtajHorizontalu(x1, x2, y2);
    CrtajVertikalu(y1, y2, x1);
    CrtajVertikalu(y1, y2, x2);
}

void text(const QString& t, double x, double y)
{
    StampajTekst(t, mm(x), mm(y));
}

void centred(const QString& t, double x, double y)
{
    StampajCentrirano(t, mm(x), mm(y));
}

void right(const QString& t, double x, double y)
{
    StampajDesno(t, mm(x), mm(y));
}

bool companyDataPresent(const std::optional<CompanyData>& podaci)
{
    // Warns and returns false when there is no company data. Callers leave before they open a
    // print job, so no started job is left behind.
    if (!podaci)
        messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
    return podaci.has_value();
}

// An amount of the M-UN form: whole dinars in eight boxes, para in two.
struct Dinari {
    QString dinari, para;
};

// Splits an amount into the digits of the form's boxes, or gives nothing when it cannot stand in
// them: below zero, or 100,000,000.00 and more. An amount of 1234.56 is 123456 para and gives
// "00001234" and "56".
std::optional<Dinari> muNAmount(Money value)
{
    // Rounding to two places comes first, so the division drops only zeros and the para are exact.
    // Dividing by 100 to reach para means that a unit of Money is a ten-thousandth.
    const std::int64_t pare = value.rounded(2).units() / 100;
    // The limit of 10,000,000,000 para is beyond 32 bits, hence the 64-bit multiplication. Para
    // and dinars are cut from one number, so 99,999,999.995 rounds up past the limit and is
    // refused instead of printing a ninth digit.
    if (pare < 0 || pare >= std::int64_t(100000000) * 100)
        return std::nullopt;
    return Dinari{QStringLiteral("%1").arg(pare / 100, 8, 10, QLatin1Char('0')),
                  QStringLiteral("%1").arg(pare % 100, 2, 10, QLatin1Char('0'))};
}

}  // namespace

namespace OrderOutputs {

// Only kinds 3 to 6 have a printed name here; the others get a line of underscores in its place.
QString vrstaPrihoda(int kind)
{
    switch (kind) {
    case 3:
        return QStringLiteral("Vrsta prihoda: PRIVREMENI I POVREMENI POSLOVI");
    case 4:
        return QStringLiteral("Vrsta prihoda: AUTORSKE NAKNADE");
    case 5:
        return QStringLiteral("Vrsta prihoda: UGOVOR O DOPUNSKOM RADU");
    case 6:
        return QStringLiteral("Vrsta prihoda: UGOVOR O DELU");
    default:
        return QStringLiteral("Vrsta prihoda: _______________________");
    }
}

// The taxable part of a row: gross less the untaxed amount less the normed costs. With 10000
// gross, 2000 untaxed and 1600 costs it is 6400. The payout list and the PPP-PD rows both take it
// from here, so they agree.
Money oporezivo(const ContractOrderView& view, int row)
{
    const TextListModel& rows = view.orderRows();
    return amount(rows, row, kBruto) - amount(rows, row, kNeoporezivi) - amount(rows, row, kNormirani);
}

}  // namespace OrderOutputs

// Describes the payout list as a set of callbacks and hands them to printPayoutList at the end.
// The callbacks hold references to the locals of this function, so the list has to be printed
// before it returns.
void StampajSpisakOstalih(const ContractOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo)
{
    Printer& printer = currentPrinter();
    const TextListModel& rows = view.orderRows();
    const Totals t = view.totals();
    // The amounts of a row and of the totals line: x and what stands there.
    struct AmountColumn {
        int x;
        int column;
        Money total;
    };
    // x is the right edge of a column, and the same table serves the rows and the totals line. A
    // new column needs its head in the table of heads below and, if it is an amount like these,
    // only an entry here.
    const AmountColumn single[] = {{80, kBruto, t.bruto}, {100, kNormirani, t.normirani}, {140, kPorez, t.porez},
                                   {220, kObaveza, t.obaveza()}};
    // The payee's contribution over the payer's.
    struct PairColumn {
        int x;
        int column, columnF;
        Money total, totalF;
    };
    const PairColumn pairs[] = {{160, kPio, kPioF, t.pio, t.pioF}, {180, kZo, kZoF, t.zo, t.zoF},
                                {200, kNez, kNezF, t.nez, t.nezF}};

    // The columns left of the amounts: each up to the next, the payee's up
    // to the first amount's room.
    auto leftRoom = [](int x) { return x == 10 ? 14.0 : x == 25 ? 14.0 : 80 - kPayoutAmountRoom - 1 - x; };
    // Prints an amount with two decimals and returns the width it took. Only the gross column uses
    // the result, to see how much room is left for the name beside it.
    auto amountAt = [](Money value, int x, Money y) {
        return StampajIznosUSirinu(value, Money(x), y, 2, kPayoutAmountRoom);
    };

    PayoutListForm form;
    form.kindLine = OrderOutputs::vrstaPrihoda(view.kind());
    // The heads use the same x values as the amounts, set to the right edge for amounts and to the
    // left edge for the three text columns. A column with an empty second line prints only the
    // first.
    form.heads = [&] {
        CrtajHorizontalu(10, 280, 53);
        CrtajHorizontalu(10, 280, 63);
        const Money top(55), bottom(59);
        const std::pair<int, std::pair<const char*, const char*>> left[] = {
            {10, {"Red.br", ""}}, {25, {"ID", "radnika"}}, {40, {"Prezime i ime", "JMBG"}}};
        const std::pair<int, std::pair<const char*, const char*>> right[] = {
            {80, {"BRUTO", ""}},           {100, {"Normirani", "Tro{kovi"}}, {120, {"Oporezivi", "deo"}},
            {140, {"POREZ", ""}},          {160, {"PIO radnik", "PIO firma"}}, {180, {"ZDR", "ZDR firma"}},
            {200, {"NEZ", "NEZ firma"}},   {220, {"UKUPNA", "obaveza"}}};
        for (const auto& [x, lines] : left) {
            StampajUSirinu(QString::fromLatin1(lines.first), Money(x), top, leftRoom(x));
            if (*lines.second)
                StampajUSirinu(QString::fromLatin1(lines.second), Money(x), bottom, leftRoom(x));
        }
        for (const auto& [x, lines] : right) {
            StampajUSirinu(QString::fromLatin1(lines.first), Money(x), top, kPayoutAmountRoom, TextAnchor::Right);
            if (*lines.second)
                StampajUSirinu(QString::fromLatin1(lines.second), Money(x), bottom, kPayoutAmountRoom,
                               TextAnchor::Right);
        }
    };
    form.rowCount = rows.rowCount();
    form.startY = 61;
    form.rowStep = 8;
    form.lastRowY = 185;
    // The sum of the taxable parts is collected by the row callback and printed by the totals
    // callback. It is right only if each row is printed once and the totals come after the last of
    // them.
    Money oporezivo;
    // Prints one row around y and returns how far the row grew beyond its normal height. The
    // payee's contributions stand 2 mm above y and the payer's 2 mm below it; the single amounts
    // stand on y itself.
    form.row = [&](int n, double y) {
        const Money at = mm(y), above = mm(y - 2), below = mm(y + 2);
        StampajUSirinu(QString::number(n + 1), Money(10), at, leftRoom(10));
        StampajUSirinu(rows.cell(n, kId), Money(25), at, leftRoom(25));
        double gross = 0;
        for (const AmountColumn& c : single) {
            const double width = amountAt(amount(rows, n, c.column), c.x, at);
            if (c.column == kBruto)
                gross = width;
        }
        // The name in its band above the JMBG, as far as the gross beside it
        // leaves, on two lines when it needs them; a name longer still pushes
        // the JMBG and the row's rule down.
        printer.setFontBold(true);
        // The name starts at 40 and may run up to 1.5 mm before the gross, which ends at 80. A
        // gross 18 mm wide leaves 80 - 18 - 1.5 - 40 = 20.5 mm, and the column's own room is the
        // least it gets. The name's band is 4 mm high, so a name that takes 7 mm gives a growth of
        // 3, and one within the band gives 0.
        const double grown =
            std::max(0.0, StampajUProstor(rows.cell(n, kIme), Money(40), above,
                                          std::max(leftRoom(40), 80 - gross - 1.5 - 40), 4) - 4);
        printer.setFontBold(false);
        StampajUSirinu(rows.cell(n, kJmbg), Money(40), below + mm(grown), leftRoom(40));
        const Money taxable = OrderOutputs::oporezivo(view, n);
        oporezivo += taxable;
        amountAt(taxable, 120, at);
        for (const PairColumn& c : pairs) {
            amountAt(amount(rows, n, c.column), c.x, above);
            amountAt(amount(rows, n, c.columnF), c.x, below);
        }
        printer.setFontBold(true);
        amountAt(amount(rows, n, kNeto), 240, at);
        printer.setFontBold(false);
        CrtajHorizontalu(250, 280, y + 4);
        // The rule moves with the growth: for a growth of 3 it lies at y + 9 instead of y + 6. The
        // returned value has to match it, or the next row would not line up with this rule.
        CrtajHorizontalu(10, 280, y + 6 + grown);
        return grown;
    };
    // The totals put the payee's sums on the line and the payer's 4 mm below, since there is no
    // name and JMBG to share the height with as in the rows.
    form.totals = [&](double y) {
        printer.setFontSize(8);
        printer.setFontBold(true);
        const Money at = mm(y);
        StampajUSirinu(QStringLiteral("UKUPNO"), Money(40), at, leftRoom(40));
        for (const AmountColumn& c : single)
            amountAt(c.total, c.x, at);
        amountAt(oporezivo, 120, at);
        for (const PairColumn& c : pairs) {
            amountAt(c.total, c.x, at);
            amountAt(c.totalF, c.x, mm(y + 4));
        }
        printer.setFontSize(10);
        amountAt(t.neto, 240, mm(y - 1));
        printer.setFontBold(false);
    };
    form.signatures = true;
    form.signaturesBelow = 172;
    // Missing company data does not stop the list, as it does the OPJ-6 and M-UN forms; an empty
    // CompanyData is passed instead.
    printPayoutList(view.orderText(), podaci.value_or(CompanyData{}), logo, form);
}

// Fills the PPP-PD rows from the order, one for each payee. Returns false when the income code or
// the monthly hours are not answered; that happens before the filler is emptied, so its earlier
// rows remain.
bool PuniPPPPD(const ContractOrderView& view, Database& plate, const OrderPPPPDSettings& settings,
               PPPPDFiller& filler, const AskNumber& ask)
{
    const std::optional<QString> sifra =
        messages().askText(QStringLiteral("Unesite {ifru vrste prihoda"), settings.sifraPredlog);
    if (!sifra)
        return false;
    // A fund of 0 is asked; a field without a value asks nothing and gives 0.
    QString fond = QStringLiteral("0");
    // Three cases for the monthly hours: an empty setting gives "0" without a question, a setting
    // other than zero is used as typed, and a zero setting is asked for.
    if (!settings.fiksniSati.isEmpty()) {
        if (readNumber(settings.fiksniSati) != 0) {
            fond = settings.fiksniSati;
        } else {
            // The last 0 is the value for a closed dialog, so closing it goes on with a fund of 0.
            // Nothing comes back only for a refused answer, and that stops the fill.
            const std::optional<TypedNumber> sati = ask(
                {QStringLiteral("Unesite br sati u mesecu!"), std::nullopt, NumberQuestion::Kind::Whole, 0, 744, 0});
            if (!sati)
                return false;
            fond = wholeNumber(sati->money);
        }
    }

    const QHash<qint64, Employee> employees = readEmployees(plate);
    const TextListModel& rows = view.orderRows();
    filler.Isprazni();
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The row has 25 cells, and those not set below stay as created.
        ListCells c(25);
        c[0] = QString::number(r + 1);
        const auto it = employees.constFind(qint64(rows.code(r, kId)));
        // A payee whose number is not in the employee table still gets a row, holding only its
        // ordinal number, so the rows of the list and of the order keep the same count and order.
        if (it != employees.cend()) {
            const Money bruto = amount(rows, r, kBruto), normirani = amount(rows, r, kNormirani);
            c[1] = QStringLiteral("1");
            c[2] = it->jmbg;
            c[3] = it->prezime;
            c[4] = it->ime;
            c[5] = opstina(it->sifraOpstine);
            c[6] = *sifra;
            c[7] = plainNumber(readNumber(rows.cell(r, kDani)));
            c[8] = plainNumber(readNumber(rows.cell(r, kSati)));
            c[9] = fond;
            // The list's own cells: a cell without a value stays empty.
            c[10] = rows.rows()[std::size_t(r)].cells[kBruto];
            // The taxable part leaves out both the untaxed amount and the normed costs, while cell
            // 13 below takes off only the costs. For 10000 gross, 2000 untaxed and 1600 costs the
            // two cells hold 6400 and 8400.
            c[11] = OrderOutputs::oporezivo(view, r);
            c[12] = rows.rows()[std::size_t(r)].cells[kPorez];
            c[13] = bruto - normirani;
            // Cells 14, 15 and 16 take PIO, ZO and NEZ in this order, each as the sum of the
            // payee's and the payer's share: 1400 and 1100 give 2500.
            const std::pair<int, int> shares[] = {{kPio, kPioF}, {kZo, kZoF}, {kNez, kNezF}};
            for (int s = 0; s < 3; ++s)
                c[14 + s] = amount(rows, r, shares[s].first) + amount(rows, r, shares[s].second);
        }
        filler.DodajRed(c);
    }
    // The period comes from the date of the order and is not asked, unlike in the two monthly
    // returns.
    const QDate datum = view.orderDate();
    filler.PostaviPeriod(datum.month(), datum.year());
    if (settings.isplatilac)
        filler.PostaviIsplatioca(*settings.isplatilac);
    filler.StiklirajSve();
    return true;
}

// Fills the monthly tax return. The form is opened first and the period asked over it, so closing
// a question leaves the form open but unchanged. Kind 8 goes to other rows of the form than the
// remaining kinds.
void PuniPPOPJ(const ContractOrderView& view, const std::function<PorezNaZaradeForm*()>& open,
               const AskNumber& ask)
{
    using L = PorezNaZaradeForm::Label;
    using C = PorezNaZaradeForm::Column;
    PorezNaZaradeForm* form = open();
    if (!form)
        return;
    const std::optional<Period> period = askPeriod(ask);
    if (!period)
        return;
    // The sums before the form is written: one beyond the money range leaves it as it was.
    const Totals t = view.totals();
    Money neoporezivo, oporezivo;
    // Only kind 8 reports the untaxed and the taxable sums. They are added up row by row; a gross
    // of 50000 with 20000 untaxed leaves 30000. For the other kinds both stay zero and are not
    // written.
    if (view.kind() == 8) {
        for (int r = 0; r < view.orderRows().rowCount(); ++r)
            neoporezivo += amount(view.orderRows(), r, kNeoporezivi);
        oporezivo = t.bruto - neoporezivo;
    }

    const ContractSheet& f = view.fields();
    const QString stopa = plainNumber(readNumber(f.text(ContractField::lblPOrez)));
    const QString oslobodjenje = QStringLiteral("Poresko oslobo|enje od ") + shownField(f, ContractField::lblNEoporezivi)
                                 + QStringLiteral(" dinara (~l 15a st.2 Zakona)");
    // For kind 8 this text in row 4 is replaced further down by one with the amount from another
    // field, so the descriptions have to be set before the amounts.
    form->setCell(4, C::Opis, oslobodjenje);
    form->setCell(9, C::Opis, QStringLiteral("Obra~unati porez na zarade zaposlenih (3+4) x ") + stopa + QLatin1Char('%'));
    form->setCell(18, C::Opis,
                  QStringLiteral("Obra~unati i pla}eni porez na zarade za privremene  i povremene poslove (10 x ") + stopa
                      + QStringLiteral("%)"));
    form->setCell(22, C::Opis, oslobodjenje);
    form->setCell(25, C::Opis,
                  QStringLiteral("Obra~unati porez na li~nu zaradu preduzetnika (13) x ") + stopa + QLatin1Char('%'));
    form->setLabel(L::Godina, plainNumber(period->godina));
    form->setLabel(L::Mesec, plainNumber(period->mesec));
    form->setLabel(L::ISplata, QStringLiteral("1"));

    const TextListModel& rows = view.orderRows();
    const QString n = QString::number(rows.rowCount());
    // The form takes the amounts without decimals and without grouping.
    auto dinari = [](Money value) { return formatNumber(value, QStringLiteral("###0")); };
    auto write = [&](int red, const QString& persons, const QString& iznos) {
        // A null QString, as from QString(), leaves the count cell alone; an empty but non-null
        // text would be written over it.
        if (!persons.isNull())
            form->setCell(red, C::BrojZaposlenih, persons);
        form->setCell(red, C::Iznos, iznos);
    };
    if (view.kind() != 8) {
        // Gross goes to row 17 and tax to row 18, the row whose description set above carries the
        // rate. The number of payees is repeated in row 27.
        write(17, n, dinari(t.bruto));
        write(18, QString(), dinari(t.porez));
        form->setCell(27, C::BrojZaposlenih, n);
    } else {
        write(2, n, dinari(t.bruto));
        // Rows 3 and 4 both carry the untaxed sum; the gross in row 2 less that sum is the taxable
        // amount in row 7. The tax is written twice, to rows 9 and 15.
        write(3, n, dinari(neoporezivo));
        write(4, n, dinari(neoporezivo));
        form->setCell(4, C::Opis, QStringLiteral("Poresko oslobo|enje od ") + shownField(f, ContractField::txtNeoporezivi)
                                      + QStringLiteral(" dinara (~l 15a st2. Zakona)"));
        write(7, QString(), dinari(oporezivo));
        write(9, QString(), dinari(t.porez));
        write(15, QString(), dinari(t.porez));
    }
    // Account 0 is the tax account; the contribution accounts follow it from 1 to 6.
    if (const auto& racuni = view.accounts())
        form->setLabel(L::Racun, racuni->racun[0]);
    // Called last, when all the cells it may work on have been written.
    form->SaberiPZ();
}

// Fills the monthly contributions return. Here the period is asked and the sums are made before
// the form is opened, so a closed question or an amount out of range opens nothing.
void PuniPPOD(const ContractOrderView& view, const std::function<DoprinosiForm*()>& open, const AskNumber& ask)
{
    using L = DoprinosiForm::Label;
    using C = DoprinosiForm::Column;
    const std::optional<Period> period = askPeriod(ask);
    if (!period)
        return;
    // The sums before the form is touched: one beyond the money range leaves it as it was.
    const Totals t = view.totals();
    const Money radnik = t.pio + t.zo + t.nez, firma = t.pioF + t.zoF + t.nezF;
    const Money oba = radnik + firma;
    // The order matters: contributions() below takes indexes 0 to 2 as the payee's PIO, ZO and
    // NEZ, and 3 to 5 as the payer's.
    const Money values[] = {t.pio, t.zo, t.nez, t.pioF, t.zoF, t.nezF};
    DoprinosiForm* form = open();
    if (!form)
        return;
    form->setLabel(L::Godina, wholeNumber(period->godina));
    form->setLabel(L::Mesec, wholeNumber(period->mesec));
    form->setLabel(L::ISplata, QStringLiteral("1"));
    form->setLabel(L::TIP, DoprinosiForm::naslovOD());
    // A failure here ends the fill with the period and title labels already set but no amounts
    // written.
    if (!form->popuniNatpise())
        return;

    auto write = [&](int red, const QString& text) {
        // The total column and the column for paid earnings get the same text, as the order is the
        // only source of this return.
        form->setCell(red, C::Ukupno, text);
        form->setCell(red, C::ObrNaIsplZaradu, text);
    };
    // The contributions from the total of both: all six, the payee's three, ..., the payer's three.
    auto contributions = [&](int first) {
        // Writes nine rows from the given one on. From 12 they are: 12 the total of both, 13 the
        // payee's sum, 14 to 16 its three parts, 17 the payer's sum, 18 to 20 its three parts.
        write(first, plainNumber(oba));
        write(first + 1, plainNumber(radnik));
        for (int i = 0; i < 3; ++i)
            write(first + 2 + i, plainNumber(values[i]));
        write(first + 5, plainNumber(firma));
        for (int i = 0; i < 3; ++i)
            write(first + 6 + i, plainNumber(values[3 + i]));
    };
    write(2, plainNumber(t.bruto));
    write(3, QString::number(view.orderRows().rowCount()));
    write(11, plainNumber(t.bruto));
    contributions(12);
    write(36, plainNumber(t.bruto));
    contributions(37);
    // The accounts go beside the single contributions of the blocks that start at 37 and 58, so
    // the loop begins two rows further, at 39 and 60. The block from 12 gets none.
    if (const auto& racuni = view.accounts())
        for (int first : {39, 60})
            for (int i = 0; i < 3; ++i) {
                // For the block at 37 the payee's accounts 1 to 3 go to rows 39 to 41.
                form->setCell(first + i, C::Racun, racuni->racun[std::size_t(1 + i)]);
                // The payer's accounts 4 to 6 go to rows 43 to 45; row 42 between them holds the
                // payer's sum and has no account.
                form->setCell(first + 4 + i, C::Racun, racuni->racun[std::size_t(4 + i)]);
            }
    contributions(58);
}

// Prints the OPJ-6 tax return of the whole order on one portrait page, with the amounts from the
// order's totals and not from its rows. Without company data it warns and prints nothing.
void StampajOPJ6(const ContractOrderView& view, const std::optional<CompanyData>& podaci)
{
    if (!companyDataPresent(podaci))
        return;
    const CompanyData& p = *podaci;
    PrintJob job(QStringLiteral("Obrazac PP OPJ-6 ") + view.orderText(), kA4Portrait);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(10);
    frame(5, 15, 105, 48);
    frame(150, 15, 200, 48);

    printer.setFontSize(8);
    right(QStringLiteral("Obrazac PP OPJ-6"), 200, 10);
    // The payer's box ends at 105; the office's runs from 150 to 200.
    StampajIsplatioca(&p, 17, 105);
    StampajPoreskuUpravu(175, 16, 49);
    printer.setFontSize(8);
    text(QStringLiteral("Potvrda o prijemu:"), 151, 43);

    printer.setFontSize(14);
    printer.setFontBold(true);
    centred(QStringLiteral("PORESKA PRIJAVA"), 105, 55);
    centred(QStringLiteral("O OBRA^UNATOM I PLA]ENOM POREZU NA PRIHODE SPORTISTA"), 105, 61);
    centred(QStringLiteral("I SPORTSKIH STRU^NJAKA I NA DRUGE PRIHODE"), 105, 67);
    printer.setFontSize(8);
    printer.setFontBold(false);
    centred(QStringLiteral("(UGOVOR O DELU, DOPUNSKI RAD, TRGOVINSKO ZASTUPANJE, VOLONTERSKI RAD, PRIMANJA ^LANOVA "
                           "UPRAVNOG"),
            105, 75);
    centred(QStringLiteral("I NADZORNOG ODBORA, NAKNADA POSLANICIM I ODBORNICIMA, NAKNADA PO OSNOVU POSLOVA ODBRANE "
                           "I ZA[TITE"),
            105, 79);
    centred(QStringLiteral("PRIMANJA STE^AJNIH UPRAVNIKA, SUDSKIH VE[TAKA, SUDIJA POROTNIKA I SUDSKIH TUMA^A I DRUGA "
                           "PRIMANJA"),
            105, 83);
    centred(QStringLiteral("KADA SE OBRA^UNAVAJU DOPRINOSI ZA OBAVEZNO SOCIJALNO OSIGURANJE)"), 105, 87);

    frame(15, 93, 105, 115);
    printer.setFontBold(true);
    text(QStringLiteral("Primalac je osiguranik na PIO:"), 17, 95);
    printer.setFontBold(false);
    text(QStringLiteral("(zaokru`iti samo jedan od ponu|enih brojeva)"), 17, 99);
    text(QStringLiteral("1. zaposleni"), 25, 103);
    text(QStringLiteral("2. samostalna delatnost"), 25, 107);
    text(QStringLiteral("3. poljoprivrednik"), 25, 111);
    right(QStringLiteral("ISPLATA IZVR[ENA ") + underscores(16) + QStringLiteral(" god."), 200, 99);
    printer.setFontBold(true);
    text(OrderOutputs::vrstaPrihoda(view.kind()), 15, 119);

    CrtajHorizontalu(5, 200, 126);
    centred(QStringLiteral("Redni"), 12.5, 126);
    centred(QStringLiteral("broj"), 12.5, 130);
    centred(QStringLiteral("OPIS"), 70, 126);
    centred(QStringLiteral("Iznos"), 140, 126);
    centred(QStringLiteral("Uplatni ra~un"), 180, 126);
    printer.setFontBold(false);
    CrtajHorizontalu(5, 200, 134);
    printer.setFontSize(6);
    for (const auto& [x, t] : {std::pair{12.5, "1"}, std::pair{70.0, "2"}, std::pair{140.0, "3"}, std::pair{180.0, "4"}})
        centred(QString::fromLatin1(t), x, 136);
    printer.setFontSize(8);

    const ContractSheet& f = view.fields();
    // The closing bracket belongs to the descriptions, which open it before the rate: "(3 x " and
    // 20 give "(3 x 20%)".
    auto rate = [&](ContractField label) { return plainNumber(readNumber(f.text(label))) + QStringLiteral("%)"); };
    const Totals t = view.totals();
    const auto& racuni = view.accounts();
    // Description, amount and the account set of a line (-1: none).
    const struct {
        QString opis;
        Money iznos;
        // 0 is the tax account, 1 and 2 the payee's PIO and ZO, 4 and 5 the payer's. Accounts 3
        // and 6 are those of NEZ, which has no line on this form.
        int racun;
    } lines[] = {
        {QStringLiteral("Prihod (ugovorena naknada ili drugi prihodi)"), t.bruto, -1},
        {QStringLiteral("Normirani tro{kovi (1 x ") + rate(ContractField::lblNorm), t.normirani, -1},
        {QStringLiteral("Oporezivi prihod (1 - 2)"), t.bruto - t.normirani, -1},
        {QStringLiteral("Porez na dohodak gra|ana (3 x ") + rate(ContractField::lblPOrez), t.porez, 0},
        {QStringLiteral("Doprinos za PIO na teret primaoca prihoda (3 x ") + rate(ContractField::lblPIO), t.pio, 1},
        {QStringLiteral("Doprinos za zdravstveno osiguranje na teret primaoca prihoda (3 x ") + rate(ContractField::lblZO),
         t.zo, 2},
        {QStringLiteral("Iznos za isplatu (1 - 4 - 5 - 6)"), t.neto, -1},
        {QStringLiteral("Doprinos za PIO na teret isplatioca prihoda (3 x ") + rate(ContractField::lblPIOF), t.pioF, 4},
        {QStringLiteral("Doprinos za zdravstveno osiguranje na teret isplatioca prihoda (3 x ")
             + rate(ContractField::lblZOF),
         t.zoF, 5},
    };
    // A description wider than its column goes on two lines down to the next
    // rule, 6 mm below its top; the other cells shrink to their columns.
    const ColumnRules columns{5, 20, 120, 160, 200};
    // Nine lines of 8 mm from 141 end at 213, and the closing rule is drawn at 211, where the rule
    // of a tenth line would be. Adding a line means moving that rule, the column rules and the
    // text below.
    double y = 141;
    // The descriptions refer to other lines by this number, "3 x" meaning the taxable income in
    // the third line. Inserting or reordering lines therefore changes what the printed formulas
    // say.
    int n = 1;
    for (const auto& line : lines) {
        CrtajHorizontalu(5, 200, y - 2);
        centred(QString::number(n) + QLatin1Char('.'), 12.5, y);
        StampajUProstor(line.opis, mm(22), mm(y), columns.room(22, TextAnchor::Left), 6);
        columns.text(formatNumber(line.iznos, QStringLiteral("#,##0.00")), 155, y, TextAnchor::Right);
        if (racuni && line.racun >= 0)
            columns.text(racuni->racun[std::size_t(line.racun)] + QLatin1Char(' '), 180, y, TextAnchor::Centre);
        y += 8;
        ++n;
    }
    CrtajHorizontalu(5, 200, 211);
    // These are the same edges as in ColumnRules above, by which the texts are fitted; the two
    // lists have to be changed together.
    for (int x : {5, 20, 120, 160, 200})
        CrtajVertikalu(126, 211, x);

    text(QStringLiteral("dana:") + underscores(23), 20, 221);
    centred(QStringLiteral("Da su iskazani podaci u ovoj poreskoj prijavi ta~ni tvrdi i overava:"), 70, 236);
    centred(QStringLiteral("Poresku prijavu u Poreskoj upravi kontrolisali:"), 170, 236);
    centred(QStringLiteral("PORESKU PRIJAVU POPUNIO:"), 40, 246);
    centred(QStringLiteral("ODGOVORNO LICE ISPLATIOCA:"), 100, 246);
    centred(QStringLiteral("1.") + underscores(31), 170, 246);
    centred(QStringLiteral("M.P."), 70, 251);
    centred(underscores(28), 40, 256);
    centred(underscores(28), 100, 256);
    centred(QStringLiteral("2.") + underscores(31), 170, 256);
    job.finish();
}

// Prints one M-UN page for each row of the order. An order without rows ends silently, and missing
// company data ends with a warning. The date of payment is asked once and printed on every page.
void StampajMUN(const ContractOrderView& view, const std::optional<CompanyData>& podaci, int godina)
{
    const TextListModel& rows = view.orderRows();
    if (rows.rowCount() == 0 || !companyDataPresent(podaci))
        return;
    // Both amounts of every page, checked before anything is asked.
    std::vector<std::pair<Dinari, Dinari>> amounts;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The fee is gross less the untaxed amount, with the normed costs left in. The
        // contribution is the payee's PIO and the payer's PIO together.
        const std::optional<Dinari> naknada = muNAmount(amount(rows, r, kBruto) - amount(rows, r, kNeoporezivi));
        const std::optional<Dinari> doprinos = muNAmount(amount(rows, r, kPio) + amount(rows, r, kPioF));
        // One amount that does not fit stops the whole print, and the message names the row,
        // counted from 1, and the payee if a name is there. Otherwise the job could break off with
        // some pages already out.
        if (!naknada || !doprinos) {
            const QString ime = trimBlanks(trimBlanks(rows.cell(r, kPrezime)) + QLatin1Char(' ')
                                           + trimBlanks(rows.cell(r, kImeRadnika)));
            messages().message(QStringLiteral("Iznos ne staje u obrazac M-UN! Red %1").arg(r + 1)
                                   + (ime.isEmpty() ? QString() : QStringLiteral(": ") + ime),
                               MessageIcon::Warning);
            return;
        }
        // Added in row order with no row skipped, so the index here is the row number used when
        // the pages are printed.
        amounts.emplace_back(*naknada, *doprinos);
    }
    // Closed without accepting: nothing is printed.
    const std::optional<QDate> datum = messages().askDate(QStringLiteral("Unesite datum isplate!"), Clock::today());
    if (!datum)
        return;

    const CompanyData& p = *podaci;
    PrintJob job(QStringLiteral("Obrazac M-UN ") + view.orderText(), kA4Portrait);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    // Each character gets a box 4 mm wide, and the last box ends at x. Eight digits of dinars
    // ending at 185 start at 153, and the two of para ending at 195 start at 187, under their
    // headings.
    auto boxes = [](const QString& t, double x, double y) { StampajUKuciceDesno(t, Money(4), mm(x), mm(y)); };
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The page is changed between rows and not after the last, so no empty page comes out at
        // the end.
        if (r > 0)
            printer.newPage();
        printer.setFontSize(10);
        centred(QStringLiteral("PRIJAVA O UPLATI DOPRINOSA"), 105, 20);
        centred(QStringLiteral("PO OSNOVU UGOVORENE NAKNADE"), 105, 25);
        centred(QStringLiteral("ODNOSNO NAKNADE PO OSNOVU UGOVORA O DOPUNSKOM RADU I VISINI TE"), 105, 30);
        centred(QStringLiteral("NAKNADE ZA ") + QString::number(godina) + QStringLiteral(" GODINU"), 105, 35);
        printer.setFontSize(8);
        right(QStringLiteral("Obrazac M-UN"), 198, 22);
        frame(175, 20, 200, 26);

        CrtajHorizontalu(100, 200, 50);
        CrtajVertikalu(50, 56, 140);
        text(QStringLiteral("Broj MF rolne i pozicije"), 105, 52);
        for (int y : {56, 62, 72, 82, 92, 102, 112, 127, 142, 152, 172})
            CrtajHorizontalu(10, 200, y);
        for (int x : {10, 20})
            CrtajVertikalu(56, 172, x);
        // These two start at 50 instead of 56 because they also enclose the box for the roll
        // number above the table.
        for (int x : {100, 200})
            CrtajVertikalu(50, 172, x);
        // Within the number's column from 10 to 20.
        StampajUSirinu(QStringLiteral("Red.br."), mm(15), mm(58), 9, TextAnchor::Centre);
        centred(QStringLiteral("Naziv obele`ja"), 60, 58);
        centred(QStringLiteral("Prostor za odgovore"), 150, 58);

        // For each line of the form: the height of its number, then its labels with their own
        // heights. The last line has two labels, at 156 and 166, the heights at which the two
        // amounts are printed below.
        const std::pair<double, std::vector<std::pair<double, const char*>>> lines[] = {
            {66, {{64, "Naziv (prezime i ime)"}, {68, "i sedi{te isplatioca naknade"}}},
            {76, {{74, "Registarski broj"}, {78, "isplatioca naknade"}}},
            {86, {{84, "Poreski identifikacioni broj"}, {88, "isplatioca naknade"}}},
            {96, {{96, "Mati~ni broj registra"}}},
            {106, {{106, "Jedinstveni mati~ni broj osiguranika"}}},
            {118, {{118, "Prezime i ime osiguranika"}}},
            {133, {{133, "Kategorija osiguranika"}}},
            {146, {{146, "Osnov za isplatu ugovorene naknade"}}},
            {162, {{156, "Visina ugovorene naknade*"}, {166, "Visina upla}enog doprinosa"}}},
        };
        int n = 1;
        for (const auto& [y, labels] : lines) {
            centred(QString::number(n++) + QLatin1Char('.'), 15, y);
            for (const auto& [ly, label] : labels)
                centred(QString::fromLatin1(label), 60, ly);
        }

        printer.setFontSize(10);
        // Within the answer's column from 100 to 200.
        StampajUSirinu(trimBlanks(p.naziv) + QStringLiteral(" - ") + trimBlanks(p.grad), mm(150), mm(64), 99,
                       TextAnchor::Centre);
        printer.setFontSize(8);
        // Ten empty boxes, as the order has no value for this line.
        boxes(QString(10, QLatin1Char(' ')), 195, 76);
        boxes(trimBlanks(p.pib), 195, 86);
        boxes(trimBlanks(p.maticni), 195, 96);
        boxes(trimBlanks(rows.cell(r, kJmbg)), 195, 106);
        // The eighteen empty boxes are drawn first and the surname over them, ending at the same
        // edge. A surname of five letters fills the last five boxes and the other thirteen stay
        // empty. The first name below works the same way with fifteen.
        boxes(QString(18, QLatin1Char(' ')), 195, 114);
        boxes(trimBlanks(rows.cell(r, kPrezime)), 195, 114);
        boxes(QString(15, QLatin1Char(' ')), 195, 121);
        boxes(trimBlanks(rows.cell(r, kImeRadnika)), 195, 121);
        printer.setFontSize(7);
        const std::pair<int, const char*> kategorije[] = {
            {129, "a) zaposleni"}, {132, "b) samostalne delatnosti"}, {135, "c) poljoprivrednik"}, {138, "d) korisnik penzije"}};
        for (const auto& [y, t] : kategorije)
            text(QString::fromLatin1(t), 105, y);
        printer.setFontSize(8);
        boxes(QStringLiteral("  "), 195, 146);
        printer.setFontSize(7);
        centred(QStringLiteral("dinara"), 170, 153);
        centred(QStringLiteral("para"), 192, 153);
        printer.setFontSize(8);
        // The digits checked before the job was opened are used here, so what is printed is what
        // was found to fit.
        const auto& [naknada, doprinos] = amounts[std::size_t(r)];
        boxes(naknada.dinari, 185, 156);
        boxes(naknada.para, 195, 156);
        boxes(doprinos.dinari, 185, 166);
        boxes(doprinos.para, 195, 166);

        printer.setFontSize(6);
        text(QStringLiteral("*Oporeziv prihod koji slu`i kao osnovica na koju se pla}a doprinos"), 10, 174);
        printer.setFontSize(8);
        frame(10, 179, 150, 189);
        text(QStringLiteral("Datum isplate ugovorene naknade i uplate doprinosa"), 15, 183);
        // Day, month and year without separators make eight characters, which take the boxes from
        // 113 to 145.
        boxes(datum->toString(QStringLiteral("ddMMyyyy")), 145, 183);

        frame(10, 199, 100, 217);
        CrtajHorizontalu(10, 100, 205);
        CrtajHorizontalu(10, 100, 211);
        text(QStringLiteral("Broj i datum prijave:"), 12, 201);
        text(QStringLiteral("Primio:"), 12, 207);
        text(QStringLiteral("Uneo:"), 12, 213);
        text(QStringLiteral("U ") + underscores(19) + QStringLiteral(", dana ") + underscores(18) + QStringLiteral(" godine"),
             120, 199);
        text(QStringLiteral("(M.P.)"), 120, 214);
        centred(QStringLiteral("Podnosilac prijave"), 175, 214);
        centred(underscores(28), 175, 224);
        centred(QStringLiteral("potpis ovla{}enog lica"), 175, 228);
    }
    job.finish();
}

// Hands the order's totals to the recap of other incomes together with its kind and its text. It
// reads no rows, asks nothing and rounds nothing; the payer's contributions go to the fields
// ending in F.
OtherIncomeRecapInput otherIncomeRecapInput(const ContractOrderView& view)
{
    const Totals t = view.totals();
    OtherIncomeRecapInput in;
    in.vrsta = view.kind();
    in.txtUkNeto = t.neto;
    in.txtUkPorez = t.porez;
    in.txtUPio = t.pio;
    in.txtUZO = t.zo;
    in.txtUNEZ = t.nez;
    in.txtUkBruto = t.bruto;
    in.txtUPioF = t.pioF;
    in.txtUZOF = t.zoF;
    in.txtUNEzF = t.nezF;
    in.cmbNalog = view.orderText();
    return in;
}
