#include "compensation/compensationwork.h"
#include "calc/postingchecks.h"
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

// Runs a calculation; false when a result left the money range (the
// calculation has left its results empty).
bool withinRange(const std::function<void()>& calculation)
{
    try {
        calculation();
        return true;
    } catch (const MoneyRangeError&) {
        return false;
    }
}

// Why the gross typed into `box` pays no compensation (stored form).
QString shortfallText(const QString& box, const Compensation::GrossShortfall& s)
{
    QString what = s.minimalna ? QStringLiteral("doprinose na minimalnu osnovicu %1 (%2)")
                                     .arg(shownAmount(*s.minimalna), shownAmount(s.doprinosi))
                               : QStringLiteral("doprinose (%1)").arg(shownAmount(s.doprinosi));
    if (s.porez != Money())
        what += QStringLiteral(" i porez (%1)").arg(shownAmount(s.porez));
    return QStringLiteral("U polju \"%1\" iznos %2 nije dovoljan za %3: NETO bi bio %4! "
                          "Unesite ve}i iznos pa izra~unajte ponovo.")
        .arg(box, shownAmount(s.neto + s.doprinosi + s.porez), what, shownAmount(s.neto));
}

// What the two calculations read that the user types or the window sets.
std::vector<CalculationStamp::Input> inputs()
{
    using S = CalculationStamp;
    // The hour basis scales the tax-free part and the minimum base.
    return {S::input(txtSati, "Broj sati"),
            S::input(lblOSNSati, "Broj sati u mesecu"),
            S::input(lblPIO, "Dop.za PIO"),
            S::input(lblZO, "Dop.za ZO"),
            S::input(lblNEz, "Dop.Nez"),
            S::input(lblPIOF, "Dop.za PIO (na teret firme)"),
            S::input(lblZOF, "Dop.za ZO (na teret firme)"),
            S::input(lblNEZF, "Dop.Nez (na teret firme)"),
            S::input(lblPZ, "Por.zarade"),
            S::input(lblPO, "Neopor. deo"),
            S::input(lblRO, "Dop.RO"),
            S::input(lblMinimalna, "Minimalna")};
}

// What they write. NETO and BRUTO are the input of one and the result of the
// other; the tax and contributions the user may correct afterwards.
std::vector<CalculationStamp::Input> results()
{
    using S = CalculationStamp;
    return {S::input(txtNeto, "NETO:"),
            S::input(txtBruto, "BRUTO:"),
            S::input(txtPZ, "Porez na zaradu:"),
            S::input(txtDPIO, "Doprinosi PIO"),
            S::input(txtDZO, "Doprinosi ZO"),
            S::input(txtDNEZ, "Doprinosi neza."),
            S::input(txtDUK, "Ukupno doprinosa"),
            S::input(txtDPIOF, "Doprinosi PIO (na teret firme)"),
            S::input(txtDZOF, "Doprinosi ZO (na teret firme)"),
            S::input(txtDNEZF, "Doprinosi nez. (na teret firme)"),
            S::input(txtDUKF, "Ukupno doprinosa (na teret firme)"),
            S::input(txtSolidarni, "Umanj. NETO preko 60 000"),
            S::input(txtZaIsplatu, "ZA ISPLATU:"),
            S::input(txtNeoporezivo, "Neopor. deo")};
}

// Set while the work writes results itself: no correction is taken from them.
struct Writing {
    explicit Writing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Writing() { flag_ = was_; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    bool& flag_;
    bool was_;
};

}  // namespace

void CompensationList::load(Database& db, int mesec, int godina, bool porodiljsko)
{
    rows_.clear();
    const QDate first(godina, mesec, 1);
    const QDate last(godina, mesec, std::max(1, VratiBrojDana(mesec, godina)));
    for (const LeaveCase& c : liveCases(db, leaveRegister(porodiljsko), first, last)) {
        rows_.push_back({{c.imePrezime(), plainNumber(double(c.idRadnik)), plainNumber(double(c.id)), c.neto,
                          c.otvaranje.toString(kShortDate), c.zatvaranje.toString(kShortDate)},
                         true, c.idRadnik, c.neto});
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
        row.red = !booked.contains(row.idRadnik);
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
    // By the stored text, the net's plain form too.
    auto text = [c](const CompensationListRow& row) {
        return std::size_t(c) < row.cells.size() ? row.cells[std::size_t(c)].text() : QString();
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&text](const CompensationListRow& a, const CompensationListRow& b) {
        return text(a).compare(text(b), Qt::CaseInsensitive) < 0;
    });
}

CompensationWork::CompensationWork() : stamp_(inputs(), results())
{
    sheet.setText(lblRZ, QStringLiteral("0 - BOLOVANJE"));
    sheet.onChange(txtID_Radnik, [this](CompensationSheet&) { employeeLoad(); });
    sheet.onChange(txtSati, [this](CompensationSheet&) { hoursChanged(); });
    for (CompensationField box : kCorrections)
        sheet.onChange(box, [this, box](CompensationSheet&) { corrected(box); });
}

void CompensationWork::fillRates(const Recordset& rs, bool withMinimum)
{
    // Every rate read before any is kept, so a missing column changes nothing.
    std::vector<Rate> read;
    for (const MonthColumn& r : monthTaxRates())
        read.push_back({CompensationField(sheet.fieldId(QString::fromLatin1(r.field))),
                        rs[QString::fromLatin1(r.column)].money()});
    for (const RateColumn& r : kOwnRates) {
        if (r.label == lblMinimalna && !withMinimum) {
            for (const Rate& kept : rates_)
                if (kept.label == lblMinimalna)
                    read.push_back(kept);
            continue;
        }
        read.push_back({r.label, rs[QString::fromLatin1(r.column)].money()});
    }
    rates_ = std::move(read);
    showRates();
}

void CompensationWork::showRates()
{
    for (const Rate& r : rates_)
        sheet.setPlain(r.label, r.value);
}

Money CompensationWork::oslobodjenjeMeseca() const
{
    for (const Rate& r : rates_)
        if (r.label == lblPO)
            return r.value;
    return Money();
}

bool CompensationWork::readMonth(int mesec, int godina)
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

bool CompensationWork::readCurrent()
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

bool CompensationWork::UcitajParametre(int mesec, int godina)
{
    if (!readMonth(mesec, godina))
        return false;
    trenutne_ = false;
    bezPoreza_ = false;
    return true;
}

bool CompensationWork::ucitajTrenutne()
{
    if (!readCurrent())
        return false;
    trenutne_ = true;
    bezPoreza_ = false;
    return true;
}

bool CompensationWork::ratesAsStoredNow()
{
    // The month's minimum base stays the month's under the rates in force too.
    if (!readMonth(sheet.mesec(), sheet.godina()) || (trenutne_ && !readCurrent()))
        return false;
    if (bezPoreza_)
        porezIskljucen();
    return true;
}

bool CompensationWork::employeeShown() const
{
    return !sheet.text(txtPrezime).trimmed().isEmpty();
}

bool CompensationWork::noEmployee() const
{
    return saidWithoutEmployee(employeeShown());
}

void CompensationWork::porezIskljucen()
{
    for (Rate& r : rates_)
        if (r.label == lblPZ)
            r.value = Money();
    sheet.setText(lblPZ, QStringLiteral("0"));
    bezPoreza_ = true;
}

void CompensationWork::unesiOsnovicuSati(const std::function<bool(Money)>& taken)
{
    const std::optional<Money> basis =
        messages().askNumber(QStringLiteral("Unesite broj u mesecu"), sheet.text(lblOSNSati), false, NumberRange::hours());
    if (basis && *basis != Money() && (!taken || taken(*basis)))
        sheet.setPlain(lblOSNSati, *basis);
}

bool CompensationWork::calculate(CompensationField input, Compensation::From from,
                                 const std::function<bool()>& calculation)
{
    if (noEmployee())
        return false;
    // The rates as stored now, whatever a label shows meanwhile: those
    // entered since the window opened count.
    if (!ratesAsStoredNow())
        return false;
    from_ = Compensation::From::Nothing;
    failed_ = false;
    netBelowZero_.reset();
    bool calculated = false;
    {
        const Writing writing(writing_);
        if (!withinRange([&] { calculated = calculation(); })) {
            outOfRange(input);
            return false;
        }
    }
    if (calculated && sheet.money(input) == Money()) {
        messages().message(QStringLiteral("U polju \"%1\" mora biti iznos ve}i od 0! Unesite ga pa izra~unajte ponovo.")
                               .arg(stamp_.naziv(int(input))),
                           MessageIcon::Warning);
        calculated = false;
    }
    if (!calculated) {
        stamp_.clear();
        return false;
    }
    stamp_.take(sheet);
    from_ = from;
    return true;
}

bool CompensationWork::izNeta()
{
    return calculate(txtNeto, Compensation::From::Net, [this] {
        if (Compensation::ObracunajNaknaduIzNeta(sheet, settings.solidarniPorez))
            return true;
        messages().message(QStringLiteral("Neispravne stope poreza i doprinosa!"), MessageIcon::Error);
        return false;
    });
}

bool CompensationWork::izBruta()
{
    return calculate(txtBruto, Compensation::From::Gross, [this] {
        const std::optional<Compensation::GrossShortfall> shortfall =
            Compensation::ObracunajNaknaduIzBruta(sheet, settings.solidarniPorez);
        if (shortfall)
            messages().message(shortfallText(stamp_.naziv(int(txtBruto)), *shortfall), MessageIcon::Warning);
        return !shortfall;
    });
}

void CompensationWork::outOfRange(CompensationField box)
{
    stamp_.failed(int(box));
    from_ = Compensation::From::Nothing;
    failed_ = true;
    netBelowZero_.reset();
    // The stamp names the box whose calculation left the range.
    if (const std::optional<QString> why = stamp_.refusal(sheet, QString()))
        messages().message(*why, MessageIcon::Warning);
}

void CompensationWork::corrected(CompensationField box)
{
    if (loading_ || writing_ || from_ == Compensation::From::Nothing)
        return;
    // Called while the user types: what fails is told here, nothing goes on.
    try {
        // Only the calculation on screen is corrected: the rates, the hours and
        // the amount it was made from must be those it had. (What it wrote is
        // put back on a copy, so only its inputs are compared.)
        const Sheet made = stamp_.calculation(sheet);
        const CompensationField input = from_ == Compensation::From::Net ? txtNeto : txtBruto;
        if (!stamp_.current(made) || !sheet.sameValue(int(input), made))
            return;
        const Writing writing(writing_);
        bool applied = false;
        if (withinRange([&] { applied = Compensation::applyCorrections(sheet, from_, settings.solidarniPorez); })) {
            // A box emptied, or refused while typed, works out nothing: the posting names it.
            if (!applied)
                return;
            stamp_.take(sheet);
            netBelowZero_.reset();
            if (sheet.money(txtNeto) < Money())
                netBelowZero_ = box;
        } else {
            outOfRange(box);
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod obracuna naknade!"), e);
    }
}

void CompensationWork::hoursChanged()
{
    if (!unosSati || loading_)
        return;
    // Called while the user types: what fails is told here, nothing goes on.
    try {
        // Scaled beyond the money range, NETO is empty: the hours are named until a calculation.
        if (!withinRange([this] { Compensation::scaleNetToHours(sheet); }))
            outOfRange(txtSati);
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
    const CompensationListRow& chosen = list.rows()[row];
    sheet.setText(lblDatum_Zatvaranja, chosen.cells.at(5).text());
    sheet.setText(lblIDB, chosen.cells.at(2).text());
    sheet.setPlain(lblNETO, chosen.neto);
    sheet.setText(txtID_Radnik, QString::number(chosen.idRadnik));
}

void CompensationWork::employeeLoad()
{
    loading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};

    showRates();
    stamp_.clear();
    from_ = Compensation::From::Nothing;
    failed_ = false;
    netBelowZero_.reset();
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
        sheet.setPlain(txtZaIsplatu, sheet.money(txtNeto) - sheet.money(txtSolidarni));
        sheet.setText(lblOSNSati, fiksni);
        // Booked again unchanged, it is the same row; which calculation made
        // it is not kept, so a correction of it needs a calculation first.
        stamp_.take(sheet);
        return;
    }
    sheet.setText(txtSati, fiksni);
    sheet.setText(lblOSNSati, fiksni);
    sheet.setPlain(txtNeto, sheet.money(lblNETO));
    sheet.setPlain(txtZaIsplatu, sheet.money(lblNETO));
    if (!found || mesec < 1 || mesec > 12)
        return;
    const QDate zatvaranje = sheetDate(sheet.text(lblDatum_Zatvaranja));
    if (zatvaranje.isValid() && zatvaranje < QDate(godina, mesec, VratiBrojDana(mesec, godina)))
        messages().message(QStringLiteral("PAZNJA! Bolovanje se zavrsava u izabranom mesecu. Unesite ispravan broj sati!"),
                           MessageIcon::Warning);
}

bool CompensationWork::proknjizi(const std::function<bool()>& typedNumbersTaken)
{
    const bool employee = employeeShown();
    // What is booked is what was calculated from what the screen shows; a
    // refusal names the box whose change or whose result stands in the way.
    if (employee) {
        // The box the user typed into is named: a correction that leaves the
        // net below 0 rather than the net, and a calculation that left the
        // money range rather than the boxes it emptied.
        if (!failed_ && netBelowZero_ && stamp_.current(sheet)) {
            messages().message(QStringLiteral("Ispravka u polju \"%1\" daje NETO manji od 0! Ispravite je pa proknji`ite.")
                                   .arg(stamp_.naziv(int(*netBelowZero_))),
                               MessageIcon::Warning);
            return false;
        }
        if (!failed_ && typedNumbersTaken && !typedNumbersTaken())
            return false;
        // A posting calculates nothing itself: a change since the calculation is named.
        if (!stamp_.readyToPost(sheet, {},
                                QStringLiteral("Izra~unajte naknadu (\"Izra~unaj iz NETO\" ili \"Izra~unaj iz BRUTO\") "
                                               "pa proknji`ite.")))
            return false;
    }
    CompensationSheet row(sheet);
    static_cast<Sheet&>(row) = stamp_.calculation(sheet);
    if (!employee || row.money(txtNeto) == Money() || row.money(txtBruto) == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return false;
    }
    if (!baza)
        return false;
    try {
        stamp_.namingBoxes([&] { CompensationPosting::post(*baza, row); });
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
    from_ = Compensation::From::Nothing;
    failed_ = false;
    netBelowZero_.reset();
    Compensation::PobrisiObracun(sheet);
    sheet.setText(txtID_Radnik, QString());
    for (CompensationField f : {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtTekuci, lblIDB,
                                lblNETO, lblDatum_Zatvaranja, txtNeto, txtSati, txtSolidarni, txtZaIsplatu})
        sheet.setText(f, QString());
    sheet.setText(lblOSNSati, plainNumber(settings.fiksniSati));
}
