/*
 * Fills the net-based sheet from stored calculation rows and works out the totals that hang on
 * them. A loader finds the employee's row for the sheet's month, reads it through the posting map
 * of its part with the hooks held back, and then corrects the fields that follow rules of their
 * own. The row tables tie each box to its advance and month columns, so that one loop can copy or
 * subtract a whole group. The deduction totals come last, because they read the net amounts the
 * loaders have just set. A missing row ends in a cleared sheet and false.
 */
#include "calc/netload.h"
#include "calc/netcalculate.h"
#include "calc/netposting.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <optional>

using enum NetField;

namespace {

using S = SalaryColumn;

// One line of the screen: `box` is the amount of the part being worked on, `advance` the same
// amount in the advance, `month` the two together. A final calculation is shown by box = month -
// advance.
struct Row {
    std::optional<SalaryColumn> hoursColumn;  // none: no hours
    // Read only where hoursColumn is set; the rows without hours repeat the box here to fill the
    // place.
    NetField hours;
    SalaryColumn amountColumn;
    NetField box;
    NetField advance;
    NetField month;
};

// The screen's rows in the loaders' order: the regular hours, the hours by
// kind up to Sunday work, the seniority pay, the leaves.
const Row kHourRows[] = {
    {S::dezurstvo_s, txtSatiDezurstvo, S::dezurstvo_i, txtZDezurstvo, lblZDezurstvoA, lblZDezurstvoK},
    {S::pripravnost_s, txtSatiPripravnost, S::pripravnost_i, txtZPripravnost, lblZPripravnostA, lblZPripravnostK},
    {S::pripravnostaktivna_s, txtSatiPripravnostAktivna, S::pripravnostaktivna_i, txtZPripravnostAktivna,
     lblZPripravnostAktivnaA, lblZPripravnostAktivnaK},
    {S::produzeni_rad_s, txtSatiProduzeni, S::produzeni_rad_i, txtZProduzeni, lblZProduzeniA, lblZProduzeniK},
    {S::nocni_rad_s, txtSatiNocni, S::nocni_rad_i, txtZNocni, lblZNocniA, lblZNocniK},
    {S::rad_na_praznik_s, txtsatiPraznik, S::rad_na_praznik_i, txtZPraznik, lblZPraznikA, lblZPraznikK},
    {S::rad_nedeljom_s, txtSatiNedelja, S::rad_nedeljom_i, txtZNedelja, lblZNedeljaA, lblZNedeljaK},
    {S::rad_nedeljomstvarno_s, txtSatiNedeljaStvarno, S::rad_nedeljomstvarno_i, txtZNEdeljaStvarno,
     lblZNEdeljaStvarnoA, lblZNEdeljaStvarnoK},
    {std::nullopt, txtZMinuli, S::minuli_rad, txtZMinuli, lblzMinuliA, lblzMinuliK},
    {S::bolovnje65_s, txtSatiBol65, S::bolovnje65_i, txtBol65, lblBol65A, lblBol65K},
    {S::bolovanje100_s, txtSatiBol100, S::bolovanje100_i, txtBol100, lblBol100A, lblBol100K},
    {S::godisnji_s, txtSatiGod, S::godisnji_i, txtGod, lblGodA, lblGodK},
    {S::placeno_odsustvo_s, txtSAtiODsustvo, S::placeno_odsustvo_i, txtZOdsustvo, lblZOdsustvoA, lblZOdsustvoK},
};

// Kept apart from the hours because a final calculation started from the advance takes these
// amounts into its own boxes as well as into the advance column.
const Row kAdditions[] = {
    {std::nullopt, txtTopli, S::topli_obrok, txtTopli, lblTopliA, lblTopliK},
    {std::nullopt, txtRegres, S::regres, txtRegres, lblRegresA, lblRegresK},
    {std::nullopt, txtOdvojeni, S::odvojeni, txtOdvojeni, lblOdvojeniA, lblOdvojeniK},
    {std::nullopt, txtFiksna, S::fiksna_plata, txtFiksna, lblFiksnaA, lblFiksnaK},
    {std::nullopt, txtStimulacija, S::stimulacije, txtStimulacija, lblStimulacijaA, lblStimulacijaK},
    {std::nullopt, txtUredba, S::stimulacije_uredba, txtUredba, lblUredbaA, lblUredbaK},
};

// When a final calculation starts from the advance, these go to the advance column only; the
// advance's results are not copied into the boxes.
const Row kResults[] = {
    {std::nullopt, txtBruto, S::BRUTO, txtBruto, lblBrutoA, lblBrutoK},
    {std::nullopt, txtPZ, S::porez_na_zaradu, txtPZ, lblPZA, lblPZK},
    {std::nullopt, txtDPIO, S::Doprinosi_PIO, txtDPIO, lblDPIOA, lblDPIOK},
    {std::nullopt, txtDZO, S::Doprinosi_zo, txtDZO, lblDZOA, lblDZOK},
    {std::nullopt, txtDNEZ, S::doprinosi_nezaposlenost, txtDNEZ, lblDNEZA, lblDNEZK},
    {std::nullopt, txtDUK, S::ukupno_doprinosa, txtDUK, lblDUKA, lblDUKK},
    {std::nullopt, txtNeto, S::NETO, txtNeto, lblNETOA, lblNETOK},
    {std::nullopt, txtDPIOF, S::Doprinosi_PIO_F, txtDPIOF, lblDPIOFA, lblDPIOFK},
    {std::nullopt, txtDZOF, S::Doprinosi_zo_F, txtDZOF, lblDZOFA, lblDZOFK},
    {std::nullopt, txtDNEZF, S::doprinosi_nezaposlenost_f, txtDNEZF, lblDNEZFA, lblDNEZFK},
    {std::nullopt, txtDRO, S::doprinosi_ro_f, txtDRO, lblDROA, lblDROK},
    {std::nullopt, txtDUKUF, S::ukupno_doprinosa_F, txtDUKUF, lblDUKUFA, lblDUKUFK},
    {std::nullopt, txtOBAVEZA, S::ukupno_obaveza, txtOBAVEZA, lblObavezaA, lblObavezaK},
};

// A stored row of the sheet's part, read by the columns its table declares.
struct StoredRow {
    Recordset rs;
    const CalcTable& table;

    bool eof() const { return rs.eof(); }
    Field operator[](SalaryColumn column) const { return rs.field(table.column(column)); }
};

// A column as plain number text (empty: 0); an amount to its last para.
QString num(const StoredRow& row, SalaryColumn column)
{
    // A currency column stays Money all the way to the text; only the other kinds pass through a
    // double.
    const Field f = row[column];
    return f.kind() == FieldKind::Currency ? plainNumber(f.money()) : plainNumber(f.number());
}

double value(const StoredRow& row, SalaryColumn column)
{
    return row[column].number();
}

StoredRow findRow(Database& db, bool konacni, qint32 idRadnik, int mesec, int godina)
{
    // The part picks the table, and the column names come from that table. Should the month hold
    // several rows for the employee, the one with the lowest rowid is taken. The three values must
    // stay in the order month, year, employee, as the placeholders are bound by position.
    const CalcTable& t = konacni ? obracuniTable() : akontacijaObracuniTable();
    return {db.openRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? ORDER BY rowid LIMIT 1")
                    .arg(t.name(), t.column(S::MEsec), t.column(S::GODINA), t.column(S::ID_RADNIK)),
                {mesec, godina, idRadnik}),
            t};
}

void notFound(NetSheet& sheet)
{
    messages().message(QStringLiteral("Nije pronadjen obracun u bazi!"), MessageIcon::Error,
                       QStringLiteral("Dralen"));
    netClearCalculation(sheet);
}

// The grade as stored; "5" when the row has none.
QString grade(const StoredRow& rs)
{
    const Field ocena = rs[S::ocena_radnog_ucinka];
    if (ocena.isNull() || ocena.text().trimmed().isEmpty())
        return QStringLiteral("5");
    return plainNumber(ocena.number());
}

QString base(const StoredRow& rs)
{
    // A stored base of 0 means the row has no base of its own, so its gross is shown instead: base
    // 0 with gross 66,327.69 gives 66,327.69.
    return value(rs, S::osnovica_doprinosa) == 0 ? num(rs, S::BRUTO) : num(rs, S::osnovica_doprinosa);
}

void setMoney(NetSheet& s, NetField f, Money m)
{
    s.setPlain(f, m);
}

qint64 keyOf(const StoredRow& rs)
{
    return rs.rs.field(rs.table.key()).integer();
}

// Reads the stored row `key` over the sheet by the part's posting map. What
// the screen keeps by rules of its own stays as it was: the employee, the
// month, the type (shown as its labels) and the fields in `kept`. The caller
// holds the sheet's hooks back.
bool readStored(NetSheet& sheet, Database& db, const PostingMap& map, qint64 key, DeductionList* lines,
                std::initializer_list<NetField> kept)
{
    // The texts are taken before the read and written back after it, since the map may write over
    // the same fields. A caller that wants one of them from the row has to set it after this
    // returns, as both do with netSetType.
    std::vector<std::pair<NetField, QString>> shown;
    for (NetField f : {txtID_Radnik, lblMesec, lblGodina, lblTIP})
        shown.emplace_back(f, sheet.text(f));
    for (NetField f : kept)
        shown.emplace_back(f, sheet.text(f));
    if (!map.read(db, key, sheet, lines))
        return false;
    for (const auto& [f, text] : shown)
        sheet.setText(f, text);
    return true;
}

// The totals of the advance's lines on the screen's part.
void advanceLineTotals(NetSheet& sheet)
{
    // The same lines land in different places. On a final screen they fill the advance column and
    // leave the part's boxes alone; on an advance screen they are the part's own deductions. There
    // a net of 30,000 with lines of 2,500 and 1,500 and nothing in txtSolidarni leaves 26,000 to
    // pay.
    const Money total = deductionTotal(sheet.listObustave);
    if (sheet.konacni()) {
        setMoney(sheet, lblObustaveA, total);
        sheet.setPlain(lblISplataA, (sheet.money(lblNETOA) - total).rounded(2));
    } else {
        setMoney(sheet, txtObustave, total);
        sheet.setPlain(txtISplata, (sheet.money(txtNeto) - total - sheet.money(txtSolidarni)).rounded(2));
    }
}

// The totals of the final calculation's lines, of the part and of the month.
void finalLineTotals(NetSheet& sheet)
{
    // The order matters: both payouts read the deduction fields set just above them. With 1,500 on
    // this part and 2,500 in the advance column the month's deductions are 4,000, and a month's
    // net of 70,000 with no solidarity amount pays 66,000.
    const Money total = deductionTotal(sheet.listObustave2);
    setMoney(sheet, txtObustave, total);
    setMoney(sheet, lblObustaveK, total + sheet.money(lblObustaveA));
    sheet.setPlain(lblIsplataK, sheet.money(lblNETOK) - sheet.money(lblObustaveK) - sheet.money(lblSolidarniK));
    sheet.setPlain(txtISplata, sheet.money(txtNeto) - sheet.money(txtObustave) - sheet.money(txtSolidarni));
}

}  // namespace

void netClearCalculation(NetSheet& sheet)
{
    sheet.clearAmounts();
    sheet.setText(txtGRD, QStringLiteral("0"));
    sheet.setText(txtGrd2, QStringLiteral("0"));
    sheet.setText(txtOsnovica, QString());
    sheet.listObustave.clear();
    sheet.setFlag(kObrutoKMinimum, false);
}

void netEffectiveHours(NetSheet& sheet)
{
    // Night, holiday and Sunday hours and passive standby are left out of the sum. So 160 regular,
    // 8 overtime and 16 leave hours give 184, and 24 night hours beside them change nothing.
    double h = 0;
    for (NetField f : {txtRadni_Sati, txtSatiDezurstvo, txtSatiProduzeni, txtSatiPripravnostAktivna, txtSatiBol65,
                       txtSatiBol100, txtSatiGod, txtSAtiODsustvo})
        h += sheet.number(f);
    sheet.setPlain(txtSviSati, h);
}

void netSetType(NetSheet& sheet, int tip)
{
    // The digit that opens the second label is data too: netPartTimeShare reads the type back from
    // lblTIP as a number, so each text must go on starting with its own type.
    static const char* const kTypes[][2] = {{"REDOVNA ZARADA", "0 - Puno radno vreme"},
                                             {"REDOVNA ZARADA", "1 - Nepuno radno vreme"},
                                             {"BOLOVANJE", "2 - do 30 dana"},
                                             {"BOLOVANJE", "3 - preko 30 dana"}};
    if (tip < 0 || tip > 3)
        return;
    sheet.setText(lblRZ, QString::fromLatin1(kTypes[tip][0]));
    sheet.setText(lblTIP, QString::fromLatin1(kTypes[tip][1]));
}

void netPartTimeShare(NetSheet& sheet)
{
    // Needs the type label, the month's tax-free amount and the hour fund to be set already. A
    // fund of 0 would divide by zero, so lblPO then stays as it is.
    if (int(sheet.number(lblTIP)) != 1 || sheet.mFondSati == Money())
        return;
    // The full amount is scaled by hours worked over the fund and rounded to a whole number:
    // 25,000 at 100 of 176 hours is 14,204.55, shown as 14,205.
    sheet.setPlain(lblPO, (sheet.mPoreskoOslobodjenje * sheet.exact(txtRadni_Sati) / sheet.mFondSati).rounded(0));
}

bool ucitajAkontaciju(NetSheet& sheet, Database& db, qint32 idRadnik)
{
    const StoredRow rs = findRow(db, false, idRadnik, sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        notFound(sheet);
        return false;
    }
    // One pass without reactions: the screen shows what was stored, so
    // posting it again stores the same row. The employee's own supplements
    // stay as his record gives them.
    const Sheet::HeldHooks held(sheet);
    // The read may overwrite the average on screen. It is kept here and put back further down when
    // the row holds 0, which counts as no stored average.
    const QString prosekShown = sheet.text(txtProsek);
    if (!readStored(sheet, db, netAdvancePostingMap(), keyOf(rs), &sheet.listObustave, {txtFD, txtOU})) {
        notFound(sheet);
        return false;
    }
    // readStored has put the old label back, so the type comes from the row here. It has to be set
    // before the part-time share, which reads it from the label.
    const int tip = int(value(rs, S::tip_obracuna));
    netSetType(sheet, tip);
    sheet.setText(txtOcena, grade(rs));
    sheet.setText(txtGrd2, num(rs, S::ukradni_staz));
    if (tip == 1)
        netPartTimeShare(sheet);
    sheet.setText(txtOsnovica, base(rs));
    sheet.setText(txtPoreskoOslobodjenje, num(rs, S::Oslobodjenje));
    // Comes after the read, as it adds up the hour boxes the row has just filled.
    netEffectiveHours(sheet);
    if (value(rs, S::prosek_3_meseca) == 0)
        sheet.setText(txtProsek, prosekShown);
    // The box is ticked by the stored account text: blank or only spaces means unticked.
    sheet.setFlag(chkTekuci, !rs[S::tekuci_Racun].text().trimmed().isEmpty());
    sheet.setPlain(txtOsnovicaUmanjenje, sheet.exact(txtNeto) + sheet.exact(txtIIDeo));
    advanceLineTotals(sheet);
    return true;
}

bool ucitajAkontacijuZaKonacni(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services,
                               qint32 idRadnik, bool quiet)
{
    // ctx.baza must be set; it is used here without a test.
    Database& db = *ctx.baza;
    const StoredRow rs = findRow(db, false, idRadnik, sheet.mesec(), sheet.godina());
    // The advance's boxes are this screen's advance column: read as stored,
    // then taken over.
    NetSheet advance;
    // Held aside until the end, so a failed read puts none of these lines on the sheet.
    DeductionList lines;
    if (rs.eof() || !netAdvancePostingMap().read(db, keyOf(rs), advance, &lines)) {
        // `quiet` drops only the message; the sheet is cleared either way.
        if (quiet)
            netClearCalculation(sheet);
        else
            notFound(sheet);
        return false;
    }
    {
        // The hold lasts for this block only, so the hourly average after it is worked out with
        // the hooks released.
        const Sheet::HeldHooks held(sheet);
        // The grade comes from the month's average in lblOcena and not from the advance.
        const QString ocena = sheet.text(lblOcena).trimmed();
        sheet.setText(txtOcena, ocena.isEmpty() ? QStringLiteral("5") : plainNumber(readNumber(ocena)));
        sheet.setText(txtRadni_Sati, advance.text(txtRadni_Sati));
        sheet.setText(lblOBrutoA, advance.text(txtOBruto));
        // The hours go into the final calculation's own boxes, but their amounts only into the
        // advance column.
        for (const Row& r : kHourRows) {
            if (r.hoursColumn)
                sheet.setText(r.hours, advance.text(r.hours));
            sheet.setText(r.advance, advance.text(r.box));
        }
        for (const Row& r : kAdditions) {
            sheet.setText(r.advance, advance.text(r.box));
            sheet.setText(r.box, advance.text(r.box));
            // The percentage goes along with its amount, so that the two boxes agree.
            if (r.box == txtStimulacija)
                sheet.setText(txtProcStimulacija, advance.text(txtProcStimulacija));
        }
        sheet.setText(txtProcUredba, advance.text(txtProcUredba));
        for (const Row& r : kResults)
            sheet.setText(r.advance, advance.text(r.box));
    }
    netHourlyAverage(sheet, ctx, services);
    const Sheet::HeldHooks held(sheet);
    // The hour boxes still hold the advance's hours, so their sum serves as the advance's total
    // too.
    netEffectiveHours(sheet);
    sheet.setText(lblSviSatiA, sheet.text(txtSviSati));
    // The lines have to be in place before the totals, which also need lblNETOA from the results
    // loop above.
    sheet.listObustave = std::move(lines);
    advanceLineTotals(sheet);
    return true;
}

// The stored row holds the month as a whole. The read fills the month's figures, and the amounts
// of this part are then won back by taking off the advance column, which must hold the right
// advance by then.
bool ucitajKonacni(NetSheet& sheet, Database& db, qint32 idRadnik)
{
    const StoredRow rs = findRow(db, true, idRadnik, sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        notFound(sheet);
        return false;
    }
    // As the advance: one pass without reactions; the coefficient and the
    // supplements stay as the employee's record gives them.
    const Sheet::HeldHooks held(sheet);
    const QString prosekShown = sheet.text(txtProsek);
    if (!readStored(sheet, db, netFinalPostingMap(), keyOf(rs), &sheet.listObustave2,
                    {txtKOeficijent, txtFD, txtOU})) {
        notFound(sheet);
        return false;
    }
    // The row's own type, so a re-posting stores this employee's and not the last one's.
    netSetType(sheet, int(value(rs, S::tip_obracuna)));
    sheet.setText(txtOcena, grade(rs));
    // These two seniority amounts are taken from the row for September 2014 alone.
    if (sheet.mesec() == 9 && sheet.godina() == 2014) {
        sheet.setText(lblDo18, num(rs, S::minuli_do19));
        sheet.setText(lblOd19, num(rs, S::minuli_od19));
    }
    sheet.setText(txtPoreskoOslobodjenje, num(rs, S::Oslobodjenje));
    if (value(rs, S::prosek_3_meseca) == 0)
        sheet.setText(txtProsek, prosekShown);
    netEffectiveHours(sheet);
    sheet.setText(lblSviSatiK, sheet.text(txtSviSati));
    sheet.setText(txtOsnovica, base(rs));

    // Subtracts as Exact, so no binary rounding slips in: 70,000 for the month less 30,000 in the
    // advance leaves 40,000 in the box. Only amounts go through here; the hour boxes keep what the
    // read gave them.
    auto secondPart = [&sheet](NetField box, NetField a, NetField k) {
        sheet.setPlain(box, sheet.exact(k) - sheet.exact(a));
    };
    secondPart(txtOBruto, lblOBrutoA, lblObrutoK);
    for (const Row& r : kHourRows)
        secondPart(r.box, r.advance, r.month);
    for (const Row& r : kAdditions)
        secondPart(r.box, r.advance, r.month);
    for (const Row& r : kResults)
        secondPart(r.box, r.advance, r.month);
    // Takes the month's whole amount with nothing off for the advance, and has to be set before
    // finalLineTotals subtracts it.
    sheet.setText(txtSolidarni, sheet.text(lblSolidarniK));
    finalLineTotals(sheet);
    return true;
}

// Replaces the lines only. The payout is worked out from the net already on the sheet, so the
// calculation itself has to be loaded first.
void ucitajObustaveAkontacije(NetSheet& sheet, Database& db, qint64 idObracun)
{
    sheet.listObustave = readDeductionLines(db, idObracun, true);
    advanceLineTotals(sheet);
}

// The month's total adds lblObustaveA, so the advance's lines should be in before these.
void ucitajObustave(NetSheet& sheet, Database& db, qint64 idObracun)
{
    sheet.listObustave2 = readDeductionLines(db, idObracun, false);
    finalLineTotals(sheet);
}

void promeniIznosObustave(NetSheet& sheet, bool drugaLista, int row, std::optional<Money> iznos)
{
    DeductionList& lines = drugaLista ? sheet.listObustave2 : sheet.listObustave;
    // Tested before the list is touched: a refused amount or a row outside the list leaves lines
    // and totals as they were.
    if (!iznos || row < 0 || row >= int(lines.size()) || (!drugaLista && sheet.konacni()))
        return;
    lines[std::size_t(row)][DeductionLine::IznosDin] = *iznos;
    const Money total = deductionTotal(lines);
    setMoney(sheet, txtObustave, total);
    sheet.setPlain(txtISplata, sheet.money(txtNeto) - total - sheet.money(txtSolidarni));
    // The month is this part plus the advance column. If the part's lines now total 3,500 on a net
    // of 40,000, it pays 36,500 with no solidarity amount; with 2,000 deducted and 28,000 paid in
    // the advance, the month shows 5,500 and 64,500.
    if (drugaLista) {
        sheet.setPlain(lblObustaveK, sheet.money(txtObustave) + sheet.money(lblObustaveA));
        sheet.setPlain(lblIsplataK, sheet.money(txtISplata) + sheet.money(lblISplataA));
    }
}
