#include "compensation/compensationwork.h"
#include "common/texthelpers.h"
#include "compensation/compensationposting.h"
#include "db/bolovanjaobracuni.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QSet>
#include <algorithm>

using enum CompensationField;

namespace {

const QString kShortDate = QStringLiteral("dd.MM.yyyy");

// The rates of this sheet alone, besides the tax and contribution rates
// every calculation sheet shows.
struct RateColumn {
    CompensationField label;
    const char* column;
};
constexpr RateColumn kOwnRates[] = {
    {lblPO, "iznos_poreskog_oslobojenja"},
    {lblRO, "doprinosi_ro"},
    {lblMinimalna, "minimalna_osnovica"},
};

// Runs a calculation; a result beyond the money range is told in one
// sentence (the calculation has left its results empty). False then.
bool withinRange(const std::function<void()>& calculation)
{
    try {
        calculation();
        return true;
    } catch (const MoneyRangeError&) {
        messages().message(moneyOutOfRangeText(), MessageIcon::Warning);
        return false;
    }
}

// What the two calculations read that the user types or the window sets.
std::vector<CalculationStamp::Input> inputs()
{
    using S = CalculationStamp;
    // The hour basis scales the tax-free part and the minimum base.
    return {S::input(txtSati, "Broj sati"),    S::input(lblOSNSati, "Broj sati u mesecu"),
            S::input(txtNeto, "NETO:"),        S::input(txtBruto, "BRUTO:"),
            S::input(lblPIO, "Dop.za PIO"),    S::input(lblZO, "Dop.za ZO"),      S::input(lblNEz, "Dop.Nez"),
            S::input(lblPIOF, "Dop.za PIO"),   S::input(lblZOF, "Dop.za ZO"),     S::input(lblNEZF, "Dop.Nez"),
            S::input(lblPZ, "Por.zarade"),     S::input(lblPO, "Neopor. deo"),    S::input(lblRO, "Dop.RO"),
            S::input(lblMinimalna, "Minimalna")};
}

}  // namespace

void CompensationList::load(Database& db, int mesec, int godina, bool porodiljsko)
{
    rows_.clear();
    const QDate first(godina, mesec, 1);
    const QDate last(godina, mesec, std::max(1, VratiBrojDana(mesec, godina)));
    for (const LeaveCase& c : liveCases(db, leaveRegister(porodiljsko), first, last)) {
        rows_.push_back({{c.imePrezime(), plainNumber(double(c.idRadnik)), plainNumber(double(c.id)),
                          plainNumber(c.neto), c.otvaranje.toString(kShortDate), c.zatvaranje.toString(kShortDate)},
                         true});
    }
    colour(db, mesec, godina, porodiljsko);
    sort();
}

void CompensationList::colour(Database& db, int mesec, int godina, bool porodiljsko)
{
    QSet<qint64> booked;
    db.forEachRecord(QStringLiteral("SELECT ID_RADNIK FROM %1 WHERE mesec = ? AND godina = ? "
                                    "AND (IFNULL(porodiljsko, 0) <> 0) = ?")
                         .arg(BolovanjaObracuni::kTabela),
                     {mesec, godina, porodiljsko ? 1 : 0},
                     [&booked](const std::vector<FieldView>& f) { booked.insert(qint64(f[0].number())); });
    for (CompensationListRow& row : rows_)
        row.red = !booked.contains(qint64(readNumber(row.cells[1])));
}

void CompensationList::sortBy(int column)
{
    sortColumn_ = column;
    sort();
}

void CompensationList::sort()
{
    if (sortColumn_ < 0)
        return;
    const int c = sortColumn_;
    std::stable_sort(rows_.begin(), rows_.end(), [c](const CompensationListRow& a, const CompensationListRow& b) {
        return a.cells.value(c).compare(b.cells.value(c), Qt::CaseInsensitive) < 0;
    });
}

CompensationWork::CompensationWork() : stamp_(inputs())
{
    sheet.setText(lblRZ, QStringLiteral("0 - BOLOVANJE"));
    sheet.onChange(txtID_Radnik, [this](CompensationSheet&) { employeeLoad(); });
    sheet.onChange(txtSati, [this](CompensationSheet&) { hoursChanged(); });
}

void CompensationWork::fillRates(const Recordset& rs, bool withMinimum)
{
    for (const MonthColumn& r : monthTaxRates())
        sheet.setPlain(QString::fromLatin1(r.field), rs[QString::fromLatin1(r.column)].number());
    for (const RateColumn& r : kOwnRates) {
        if (r.label == lblMinimalna && !withMinimum)
            continue;
        sheet.setPlain(r.label, rs[QString::fromLatin1(r.column)].number());
    }
    oslobodjenjeMeseca_ = readMoney(sheet.text(lblPO));
}

bool CompensationWork::UcitajParametre(int mesec, int godina)
{
    if (!baza)
        return false;
    const Recordset rs = monthParameters(*baza, mesec, godina);
    if (rs.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"), MessageIcon::Error);
        return false;
    }
    fillRates(rs, true);
    return true;
}

bool CompensationWork::ucitajTrenutne()
{
    if (!baza)
        return false;
    const Recordset rs = baza->openRecordset(QStringLiteral("SELECT * FROM parametri ORDER BY rowid LIMIT 1"));
    if (rs.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara!"), MessageIcon::Error);
        return false;
    }
    fillRates(rs, false);
    return true;
}

void CompensationWork::porezIskljucen()
{
    sheet.setText(lblPZ, QStringLiteral("0"));
}

void CompensationWork::unesiOsnovicuSati(const std::function<bool(Money)>& taken)
{
    const std::optional<Money> basis =
        messages().askNumber(QStringLiteral("Unesite broj u mesecu"), sheet.text(lblOSNSati), false, NumberRange::hours());
    if (basis && *basis != Money() && (!taken || taken(*basis)))
        sheet.setPlain(lblOSNSati, *basis);
}

void CompensationWork::izNeta()
{
    bool calculated = false;
    if (!withinRange([this, &calculated] {
            calculated = Compensation::ObracunajNaknaduIzNeta(sheet, settings.solidarniPorez);
            if (!calculated)
                messages().message(QStringLiteral("Neispravne stope poreza i doprinosa!"), MessageIcon::Error);
        }))
        stamp_.failed(int(txtNeto));
    else if (calculated)
        stamp_.take(sheet);
    else
        stamp_.clear();
}

void CompensationWork::izBruta()
{
    if (withinRange([this] { Compensation::ObracunajNaknaduIzBruta(sheet, settings.solidarniPorez); }))
        stamp_.take(sheet);
    else
        stamp_.failed(int(txtBruto));
}

void CompensationWork::hoursChanged()
{
    if (!unosSati || loading_)
        return;
    // Called while the user types: what fails is told here, nothing goes on.
    try {
        withinRange([this] { Compensation::scaleNetToHours(sheet); });
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod obracuna naknade!"), e);
    }
}

void CompensationWork::UcitajRadnike()
{
    list.clear();
    if (baza && sheet.mesec() >= 1 && sheet.mesec() <= 12)
        list.load(*baza, sheet.mesec(), sheet.godina(), sheet.porodiljsko());
}

void CompensationWork::chooseRow(std::size_t row)
{
    if (row >= list.rows().size())
        return;
    const QStringList& cells = list.rows()[row].cells;
    sheet.setText(lblDatum_Zatvaranja, cells.value(5));
    sheet.setText(lblIDB, cells.value(2));
    sheet.setText(lblNETO, plainNumber(readMoney(cells.value(3))));
    sheet.setText(txtID_Radnik, plainNumber(readNumber(cells.value(1))));
}

void CompensationWork::employeeLoad()
{
    loading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};

    sheet.setPlain(lblPO, oslobodjenjeMeseca_);
    stamp_.clear();
    const qint32 id = sheet.idRadnik();
    bool found = false;
    constexpr CompensationField frame[] = {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtTekuci};
    if (baza) {
        const Recordset r = baza->openRecordset(
            QStringLiteral("SELECT Ime, Prezime, JMBG, radno_mesto, KOEFICIJENT, funkcijski_dodatak, otezani_uslovi, "
                           "tekuci_Racun FROM radnici WHERE ID_RADNIK = ?"),
            {id});
        found = !r.eof();
        if (found) {
            for (int i : {0, 1, 2, 3, 4, 7})
                sheet.setText(frame[i], r.field(i).text());
            sheet.setPlain(txtFD, r.field(5).number());
            sheet.setPlain(txtOU, r.field(6).number());
        }
    }
    if (!found)
        for (CompensationField f : frame)
            sheet.setText(f, QString());
    Compensation::PobrisiObracun(sheet);

    const int mesec = sheet.mesec();
    const int godina = sheet.godina();
    const QString fiksni = plainNumber(settings.fiksniSati);
    if (baza && CompensationPosting::read(*baza, id, mesec, godina, sheet.porodiljsko(), sheet)) {
        sheet.setPlain(txtZaIsplatu, readMoney(sheet.text(txtNeto)) - readMoney(sheet.text(txtSolidarni)));
        sheet.setText(lblOSNSati, fiksni);
        // Booked again unchanged, it is the same row.
        stamp_.take(sheet);
        return;
    }
    sheet.setText(txtSati, fiksni);
    sheet.setText(lblOSNSati, fiksni);
    const QString neto = plainNumber(readMoney(sheet.text(lblNETO)));
    sheet.setText(txtNeto, neto);
    sheet.setText(txtZaIsplatu, neto);
    if (!found || mesec < 1 || mesec > 12)
        return;
    const QDate zatvaranje = sheetDate(sheet.text(lblDatum_Zatvaranja));
    if (zatvaranje.isValid() && zatvaranje < QDate(godina, mesec, VratiBrojDana(mesec, godina)))
        messages().message(QStringLiteral("PAZNJA! Bolovanje se zavrsava u izabranom mesecu. Unesite ispravan broj sati!"),
                           MessageIcon::Warning);
}

bool CompensationWork::proknjizi(const std::function<bool()>& typedNumbersTaken)
{
    const bool employee = !sheet.text(txtPrezime).trimmed().isEmpty();
    // What is booked is what was calculated from what the screen shows; a
    // refusal names the box whose change or whose result stands in the way.
    if (employee) {
        if (const std::optional<QString> refusal = stamp_.refusal(
                sheet, QStringLiteral("Izra~unajte naknadu (\"Izra~unaj iz NETO\" ili \"Izra~unaj iz BRUTO\") pa "
                                      "proknji`ite."))) {
            messages().message(*refusal, MessageIcon::Warning);
            return false;
        }
    }
    if (employee && typedNumbersTaken && !typedNumbersTaken())
        return false;
    if (!employee || readMoney(sheet.text(txtNeto)) == Money() || readMoney(sheet.text(txtBruto)) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    if (!baza)
        return false;
    try {
        CompensationPosting::post(*baza, sheet);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
        return false;
    }
    list.colour(*baza, sheet.mesec(), sheet.godina(), sheet.porodiljsko());
    clearCase();
    return true;
}

void CompensationWork::clearCase()
{
    stamp_.clear();
    Compensation::PobrisiObracun(sheet);
    sheet.setText(txtID_Radnik, QString());
    for (CompensationField f : {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtTekuci, lblIDB,
                                lblNETO, lblDatum_Zatvaranja, txtNeto, txtSati, txtSolidarni, txtZaIsplatu})
        sheet.setText(f, QString());
    sheet.setText(lblOSNSati, plainNumber(settings.fiksniSati));
}
