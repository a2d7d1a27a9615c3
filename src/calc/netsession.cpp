#include "calc/netsession.h"
#include "calc/batchwrite.h"
#include "calc/hourlyaverage.h"
#include "calc/netfinal.h"
#include "calc/netload.h"
#include "calc/netmonth.h"
#include "calc/netposting.h"
#include "calc/postingchecks.h"
#include "calc/postingmap.h"
#include "db/obustave.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

using enum NetField;

namespace {

// What a calculation writes: the results and their month column (an
// advance column holds what was posted with the advance and stays), emptied
// when one of them leaves the money range. The month's tax-free amount is
// none of them: it is the month's, read for every calculation. The amounts
// of stimulation and decree addition the user may type stay for him to
// correct; their months are results.
const std::vector<int>& results()
{
    static const std::vector<int> fields = [] {
        std::vector<int> out;
        for (NetField f : {txtONeto, txtPoreskoOslobodjenje, txtOsnovica, txtRazlikaDoMin, txtIIDeo,
                           txtOsnovicaUmanjenje})
            out.push_back(int(f));
        for (const NetColumns& c : NetFields::amountColumns()) {
            // Hours and the allowances the user types are no results.
            if (c.box == txtSviSati || c.box == txtFiksna || c.box == txtTopli || c.box == txtRegres
                || c.box == txtOdvojeni)
                continue;
            if (c.box != txtStimulacija && c.box != txtUredba)
                out.push_back(int(c.box));
            out.push_back(int(c.month));
        }
        return out;
    }();
    return fields;
}

// Years of service that may not be calculated with nor posted: the refusal
// naming their box.
std::optional<QString> yearsRefusal(const NetSheet& sheet)
{
    for (NetField f : {txtGRD, txtGrd2}) {
        if (std::optional<QString> why = yearsOfServiceRefusal(sheet.number(f), netCaption(f)))
            return why;
    }
    return std::nullopt;
}

std::vector<CalculationStamp::Input> captioned(std::initializer_list<NetField> fields)
{
    std::vector<CalculationStamp::Input> out;
    for (NetField f : fields)
        out.push_back({int(f), netCaption(f)});
    return out;
}

// What a calculation reads that the user types or the window sets: hours,
// the employee's factors, prices, allowances, additions and rates.
std::vector<CalculationStamp::Input> inputs()
{
    return captioned(
        {txtRadni_Sati, txtSatiProduzeni, txtSatiNocni, txtsatiPraznik, txtSatiNedelja, txtSatiNedeljaStvarno,
         txtSatiDezurstvo, txtSatiPripravnost, txtSatiPripravnostAktivna, txtSatiBol65, txtSatiBol100, txtSatiGod,
         txtSAtiODsustvo, txtKOeficijent, txtFD, txtOU, txtOcena, txtPG, txtPM, txtPD, txtGRD, txtGrd2,
         txtCena_rada, txtProsek, txtTopli, txtRegres, txtOdvojeni, txtFiksna, txtProcStimulacija, txtStimulacija,
         txtProcUredba, txtUredba, txtminO, chkBezMinimalne, lblPO, lblPIO, lblZO, lblNEz, lblPIOF, lblZOF,
         lblNEZF, lblPZ, lblRO, lblTIP});
}

// What a posting stores as the calculation wrote it: the results, and the
// seniority pay of September 2014 split at the 19th.
std::vector<CalculationStamp::Input> resultInputs()
{
    std::vector<CalculationStamp::Input> out = captioned({lblDo18, lblOd19});
    for (int f : results())
        out.push_back({f, netCaption(NetField(f))});
    return out;
}

// Clears the batch flag on every way out of a run.
struct BatchFlag {
    explicit BatchFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BatchFlag() { flag_ = false; }
    bool& flag_;
};

// The batch's history for the averages and its deduction rows, unset on every way out.
struct BatchReadsScope {
    BatchReadsScope(NetContext& ctx, const AverageHistory& history, const Obustave::ObustaveMeseca& obustave)
        : ctx_(ctx)
    {
        ctx_.history = &history;
        ctx_.obustaveMeseca = &obustave;
    }
    ~BatchReadsScope()
    {
        ctx_.history = nullptr;
        ctx_.obustaveMeseca = nullptr;
    }
    NetContext& ctx_;
};

// The batch's posting cache, unset on every way out.
struct PostingCacheScope {
    PostingCacheScope(PostingCache*& slot, PostingCache& cache) : slot_(slot) { slot_ = &cache; }
    ~PostingCacheScope() { slot_ = nullptr; }
    PostingCache*& slot_;
};

// The refusal of a calculation whose gross or net is below 0: of the part
// shown and, for a final calculation, of the month it stores.
std::optional<QString> netNegativeRefusal(const NetSheet& s)
{
    const bool below = anyBelowZero({s.number(txtBruto), s.number(txtNeto)})
        || (s.konacni() && anyBelowZero({s.number(lblBrutoK), s.number(lblNETOK)}));
    if (!below)
        return std::nullopt;
    return negativePayMessage(s.text(txtIme), s.text(txtPrezime), s.idRadnik());
}

// The refusal of a net or gross to store with digits below the para: a final
// calculation stores the month, an advance its boxes.
std::optional<QString> netBelowParaRefusal(const NetSheet& s)
{
    const bool konacni = s.konacni();
    return belowParaRefusal({{"NETO", s.money(konacni ? lblNETOK : txtNeto)},
                             {"BRUTO", s.money(konacni ? lblBrutoK : txtBruto)}},
                            s.text(txtIme), s.text(txtPrezime), s.idRadnik());
}

QString columnText(const Recordset& rs, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return rs.hasField(c) ? rs.field(c).text() : QString();
}

}  // namespace

NetCalcSession::NetCalcSession(NetContext ctx, NetCalcServices services)
    : ctx_(std::move(ctx)), services_(std::move(services)), stamp_(inputs(), resultInputs())
{
    sheet.onChange(txtID_Radnik, [this](NetSheet&) {
        if (!loading_)
            onEmployeeChanged();
    });
    // Part-time work shares the tax-free amount by the hours.
    sheet.onChange(txtRadni_Sati, [](NetSheet& s) { netPartTimeShare(s); });
}

bool NetCalcSession::open(int mesec, int godina, bool konacni)
{
    ctx_.mesec = mesec;
    ctx_.godina = godina;
    ctx_.konacni = konacni;
    sheet.setContext(mesec, godina, konacni);
    if (!ucitajParametre(sheet, ctx_))
        return false;
    activate();
    loading_ = true;
    sheet.setText(txtID_Radnik, QString());
    loading_ = false;
    emptyEmployee();
    sheet.listObustave2.clear();
    list.load(db(), mesec, godina, konacni);
    sheet.setText(txtRadni_Sati, QString());
    masovno_ = false;
    if (listChanged)
        listChanged();
    return true;
}

void NetCalcSession::activate()
{
    sheet.mFondSati = Money();
    if (ctx_.postavke.fiksniSati != 0)
        sheet.mFondSati = Exact::ofNumber(ctx_.postavke.fiksniSati).money();
    else
        izracunajFondSati(sheet, sheet.mesec(), sheet.godina(), 0);
}

void NetCalcSession::emptyEmployee()
{
    for (NetField f : {txtIme, txtPrezime, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtPG, txtPM, txtPD,
                       txtPocetak, txtTekuci, txtProsek, txtCena_rada, txtOcena})
        sheet.setText(f, QString());
    sheet.setFlag(chkTekuci, false);
    netClearCalculation(sheet);
    // The final part's lines belong to the employee shown, not the one before.
    sheet.listObustave2.clear();
    stamp_.clear();
    employeeShown_ = false;
}

void NetCalcSession::ucitaj(qint32 idRadnik)
{
    const QString text = QString::number(idRadnik);
    if (sheet.text(txtID_Radnik) == text)
        onEmployeeChanged();
    else
        sheet.setText(txtID_Radnik, text);
}

NetCalcSession::Beside NetCalcSession::beside() const
{
    return {stamp_, inRange_, employeeShown_, ctx_.minuliRad, sheet.listObustave, sheet.listObustave2};
}

void NetCalcSession::putBack(const Beside& b)
{
    stamp_ = b.stamp;
    inRange_ = b.inRange;
    employeeShown_ = b.employeeShown;
    ctx_.minuliRad = b.minuliRad;
    sheet.listObustave = b.obustave;
    sheet.listObustave2 = b.obustave2;
}

void NetCalcSession::onEmployeeChanged()
{
    inRange_ = true;
    stamp_.clear();
    ctx_.minuliRad.reset();
    sheet.setPlain(lblPO, sheet.mPoreskoOslobodjenje);
    const qint32 id = sheet.idRadnik();
    const QString idText = sheet.text(txtID_Radnik).trimmed();
    Recordset r = db().openRecordset(
        // A snapshot: one read, where a recordset to edit takes two.
        QStringLiteral("SELECT *, 0 AS snapshot FROM radnici WHERE id_radnik = ? ORDER BY rowid LIMIT 1"), {id});
    if (idText.isEmpty() || r.eof()) {
        emptyEmployee();
        return;
    }
    // Each calculation starts from the month's rates and price as stored
    // now; a batch reads them once when it starts.
    if (!masovno_ && !ucitajParametre(sheet, ctx_)) {
        emptyEmployee();
        return;
    }
    employeeShown_ = true;
    sheet.setText(txtIme, columnText(r, "Ime"));
    sheet.setText(txtPrezime, columnText(r, "Prezime"));
    sheet.setText(txtJMBG, columnText(r, "JMBG"));
    sheet.setText(txtOpis, columnText(r, "radno_mesto"));
    sheet.setText(txtKOeficijent, columnText(r, "KOEFICIJENT"));
    sheet.setPlain(txtFD, r.field(QStringLiteral("funkcijski_dodatak")).number());
    sheet.setPlain(txtOU, r.field(QStringLiteral("otezani_uslovi")).number());
    sheet.setText(txtPG, columnText(r, "pg"));
    sheet.setText(txtPM, columnText(r, "Pm"));
    sheet.setText(txtPD, columnText(r, "Pd"));
    const QDate datum = r.field(QStringLiteral("Datum")).date();
    sheet.setText(txtPocetak, datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    sheet.setText(txtTekuci, columnText(r, "tekuci_Racun") + QLatin1Char(' '));
    sheet.setFlag(chkTekuci, r.field(QStringLiteral("isplata_preko_racuna")).yes());
    if (ctx_.postavke.nacinObracuna2)
        sheet.setText(lblOcena, QStringLiteral("5"));
    sheet.setPlain(txtOcena, sheet.number(lblOcena));
    // Nothing of the employee shown before may be booked for this one.
    sheet.setText(txtProsek, QString());
    sheet.listObustave2.clear();

    netClearCalculation(sheet);
    izracunajStaz(sheet, ctx_);
    if (stimulacijeUredba != Money())
        sheet.setPlain(txtProcUredba, stimulacijeUredba);

    const bool konacni = sheet.konacni();
    if (!konacni && sheet.solidarniShown()) {
        int m = sheet.mesec() - 1;
        int g = sheet.godina();
        if (m < 1) {
            m = 12;
            g -= 1;
        }
        sheet.setPlain(txtIIDeo, services_.drugiDeo ? services_.drugiDeo(id, m, g) : Money());
    }

    const bool stored = findNetCalculation(db(), konacni, id, sheet.mesec(), sheet.godina()) != 0;
    bool shownAsStored = false;
    auto advanceForFinal = [this, id] {
        if (ucitajAkontacijuZaKonacni(sheet, ctx_, services_, id, masovno_))
            return true;
        if (masovno_) {
            // The batch skips him: the box reads 0 and the window is empty.
            emptyEmployee();
            loading_ = true;
            sheet.setText(txtID_Radnik, QStringLiteral("0"));
            loading_ = false;
        }
        return false;
    };
    if (!stored) {
        netSetType(sheet, 0);
        pripremiObracun(sheet, ctx_, id);
        if (konacni && ctx_.postavke.naPolaMeseca && !advanceForFinal() && masovno_)
            return;
    } else if (konacni) {
        if (ctx_.postavke.naPolaMeseca && !advanceForFinal() && masovno_)
            return;
        ucitajKonacni(sheet, db(), id);
        shownAsStored = true;
    } else {
        ucitajAkontaciju(sheet, db(), id);
        shownAsStored = true;
    }
    // The tax-free amount once the type is known.
    sheet.setPlain(lblPO, sheet.mPoreskoOslobodjenje);
    netPartTimeShare(sheet);
    // Posted again unchanged, a stored calculation is the same row.
    if (shownAsStored)
        stamp_.take(sheet);
    if (employeeLoaded)
        employeeLoaded();
}

bool NetCalcSession::monthAsStoredNow()
{
    if (masovno_)
        return true;
    // The grade of the employee shown is his load's, not the month's.
    const QString ocena = sheet.text(lblOcena);
    if (!ucitajParametre(sheet, ctx_))
        return false;
    sheet.setText(lblOcena, ocena);
    // The month's tax-free amount came with the rates: part-time work shares it by the hours again.
    netPartTimeShare(sheet);
    return true;
}

bool NetCalcSession::noEmployee() const
{
    return saidWithoutEmployee(employeeShown_);
}

bool NetCalcSession::izracunaj()
{
    // Parameters entered in the month since the employee was shown count.
    if (!monthAsStoredNow())
        return false;
    // A batch is told once, by the posting that stops it.
    if (const std::optional<QString> refusal = finalPriceRefusal(sheet, ctx_); refusal && !masovno_) {
        messages().message(*refusal, MessageIcon::Error, QStringLiteral("Dralen"));
        return false;
    }
    stamp_.clear();
    if (const std::optional<QString> refusal = yearsRefusal(sheet)) {
        if (!masovno_)
            messages().message(*refusal, MessageIcon::Warning);
        return false;
    }
    // The month's tax-free amount as the month has it, whatever a refusal
    // left in its label; part-time work shares it by the hours.
    sheet.setPlain(lblPO, sheet.mPoreskoOslobodjenje);
    netPartTimeShare(sheet);
    if (!(calculator ? calculator(sheet, ctx_) : netCalculate(sheet, ctx_, services_)))
        return false;
    stamp_.take(sheet);
    return true;
}

bool NetCalcSession::calculateShown()
{
    if (noEmployee())
        return false;
    bool calculated = false;
    inRange_ = stamp_.calculateInRange(sheet, results(), [this, &calculated] { calculated = izracunaj(); });
    if (!inRange_)
        messages().message(stamp_.outOfRange(), MessageIcon::Warning);
    if (!inRange_ || !calculated)
        return false;
    if (const Money najvisa = maksimalnaOsnovica(); aboveMaximum(najvisa))
        messages().message(QStringLiteral("Osnovica doprinosa (%1) je ve}a od najvi{e osnovice doprinosa za mesec "
                                          "(%2)! Doprinosi su obra~unati na celu osnovicu.")
                               .arg(shownAmount(sheet.money(txtOsnovica)), shownAmount(najvisa)),
                           MessageIcon::Warning);
    return true;
}

Money NetCalcSession::maksimalnaOsnovica() const
{
    return ::maksimalnaOsnovica(db(), sheet.mesec(), sheet.godina());
}

bool NetCalcSession::aboveMaximum(Money maksimalna) const
{
    // The advance bears half a month; the final calculation the whole month's base.
    return sheet.konacni() && maksimalna > Money() && sheet.money(txtOsnovica) > maksimalna;
}

void NetCalcSession::typed(int field, const std::function<void()>& write)
{
    std::vector<int> others;
    for (int f : results())
        if (f != field)
            others.push_back(f);
    stamp_.typedInto(field);
    if (!calculateInRange(sheet, others, write)) {
        inRange_ = false;
        stamp_.failed(field);
    }
}

bool NetCalcSession::knjizi()
{
    return post() == Posting::Posted;
}

NetCalcSession::Posting NetCalcSession::post()
{
    // Nobody chosen (the window emptied by a posting or a deletion) is no failure.
    if (!masovno_ && saidWithoutEmployee(!sheet.text(txtID_Radnik).trimmed().isEmpty()))
        return Posting::Refused;
    // Without an employee the posting's own checks say what is missing.
    const auto employeeShown = [this] {
        return sheet.idRadnik() != 0
            && db().queryValue(QStringLiteral("SELECT count(*) FROM radnici WHERE id_radnik = ?"), {sheet.idRadnik()})
                       .toInt()
                   > 0;
    };
    const QString nijeProknjizen = QStringLiteral("Obra~un radnika %1 %2 (%3) nije proknji`en.")
                                       .arg(sheet.text(txtIme).trimmed(), sheet.text(txtPrezime).trimmed())
                                       .arg(sheet.idRadnik());
    // A batch skips him, naming him; by hand the box was refused before.
    if (const std::optional<QString> refusal = yearsRefusal(sheet)) {
        messages().message(masovno_ ? *refusal + QLatin1Char(' ') + nijeProknjizen : *refusal, MessageIcon::Warning);
        return Posting::Refused;
    }
    if (!stamp_.current(sheet) && employeeShown()) {
        // A batch calculated him and was refused (a question cancelled): what
        // the screen shows is not his month. By hand, what the inputs shown
        // give is calculated first, as the button does.
        const QString kako = masovno_ ? nijeProknjizen : QStringLiteral("Izra~unajte zarade pa proknji`ite.");
        std::function<bool()> calculate;
        if (!masovno_)
            calculate = [this] { return calculateShown(); };
        if (!stamp_.readyToPost(sheet, calculate, kako))
            return Posting::Refused;
    }
    if (!inRange_) {
        messages().message(stamp_.outOfRange(), MessageIcon::Warning);
        return Posting::Refused;
    }
    // What is posted is the calculation, never a result read back from a box.
    const NetSheet posted = stamp_.calculationOf(sheet);
    // Its cause first: a price of 0 is what leaves the final below zero.
    if (const std::optional<QString> refusal = finalPriceRefusal(posted, ctx_)) {
        messages().message(*refusal, MessageIcon::Error, QStringLiteral("Dralen"));
        return Posting::Failed;
    }
    if (const std::optional<QString> refusal = netNegativeRefusal(posted)) {
        messages().message(*refusal, MessageIcon::Error, QStringLiteral("Dralen"));
        return Posting::Failed;
    }
    if (const std::optional<QString> refusal = netBelowParaRefusal(posted)) {
        messages().message(*refusal, MessageIcon::Error, QStringLiteral("Dralen"));
        return Posting::Failed;
    }
    NetPosting p;
    try {
        stamp_.namingBoxes([&] { p = postNetCalculation(db(), posted, postingCache_); });
    } catch (const std::exception& e) {
        // A batch stops here, and the employees before him stay posted: the
        // message names the one it stopped at.
        if (masovno_)
            reportError(QStringLiteral("Greska kod knjizenja obracuna za radnika %1 %2 (ID_RADNIK %3)! "
                                       "Njegov obracun nije proknjizen.")
                            .arg(sheet.text(txtIme).trimmed(), sheet.text(txtPrezime).trimmed())
                            .arg(sheet.idRadnik()),
                        e);
        else
            reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
        return Posting::Failed;
    }
    if (p.outcome != NetPostOutcome::Posted) {
        messages().message(netPostingRefusal(p.outcome), MessageIcon::Error, QStringLiteral("Dralen"));
        return Posting::Refused;
    }
    if (!masovno_)
        messages().message(QStringLiteral("Knjizenje je zavrseno!"), MessageIcon::Information,
                           QStringLiteral("Dralen"));
    const qint32 id = sheet.idRadnik();
    sheet.setText(txtID_Radnik, QString());
    netClearCalculation(sheet);
    if (sheet.konacni())
        sheet.setFlag(NetSheet::kChkBezMinimalne, false);
    showPosted(id);
    return Posting::Posted;
}

bool NetCalcSession::amend(const std::function<void()>& correction)
{
    if (!stamp_.current(sheet) && (masovno_ || !calculateShown()))
        return false;
    return correct(correction);
}

bool NetCalcSession::correct(const std::function<void()>& correction)
{
    if (!calculateInRange(sheet, results(), correction)) {
        inRange_ = false;
        stamp_.clear();
        if (!masovno_)
            messages().message(moneyOutOfRangeText(), MessageIcon::Warning);
        return false;
    }
    stamp_.take(sheet);
    return true;
}

bool NetCalcSession::izObaveze()
{
    if (noEmployee() || !monthAsStoredNow())
        return false;
    stamp_.clear();
    inRange_ = calculateInRange(sheet, results(), [this] { netFromAskedObligation(sheet, ctx_); });
    if (!inRange_) {
        messages().message(moneyOutOfRangeText(), MessageIcon::Warning);
        return false;
    }
    stamp_.take(sheet);
    return true;
}

void NetCalcSession::korekcijaDecembar2022()
{
    amend([this] { netDecember2022Correction(sheet); });
}

void NetCalcSession::promeniObustavu(bool drugaLista, int row, std::optional<Money> iznos)
{
    if (!iznos)
        return;
    // A calculation made now would list the deductions afresh: the line
    // chosen might be another. The calculation shown must be current.
    if (const std::optional<QString> refusal =
            stamp_.refusal(sheet, QStringLiteral("Izra~unajte zarade pa promenite iznos obustave."))) {
        messages().message(*refusal, MessageIcon::Warning);
        return;
    }
    correct([&] { promeniIznosObustave(sheet, drugaLista, row, iznos); });
}

void NetCalcSession::showPosted(qint32 idRadnik)
{
    const int turned = list.markPosted(idRadnik);
    if (listItemPosted)
        listItemPosted(turned);
    else if (listChanged)
        listChanged();
}

void NetCalcSession::recolour()
{
    using S = SalaryColumn;
    const CalcTable& t = konacni() ? obracuniTable() : akontacijaObracuniTable();
    Recordset rs = db().openRecordset(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                          .arg(t.column(S::ID_RADNIK), t.name(), t.column(S::MEsec), t.column(S::GODINA)),
                                      {sheet.mesec(), sheet.godina()});
    for (; !rs.eof(); rs.moveNext())
        list.markPosted(qint32(rs.field(0).integer()));
    if (listChanged)
        listChanged();
}

void NetCalcSession::obracunajSve()
{
    BatchFlag flag(masovno_);
    // The month's rates and price as stored now, not as the window read them.
    if (!ucitajParametre(sheet, ctx_))
        return;
    list.load(db(), sheet.mesec(), sheet.godina(), konacni());
    if (listChanged)
        listChanged();
    if (list.items().empty())
        return;
    const std::size_t n = list.items().size();
    const Money najvisa = maksimalnaOsnovica();
    QStringList aboveMaximumNamed;
    std::optional<AverageHistory> history;
    std::optional<Obustave::ObustaveMeseca> obustave;
    std::optional<BatchReadsScope> readsScope;
    // Declared before the groups: the cache's statements end after the last commit.
    PostingCache postings;
    PostingCacheScope postingsScope(postingCache_, postings);
    BatchWrite groups(db());
    try {
        history.emplace(AverageHistory::read(db(), sheet.mesec(), sheet.godina()));
        obustave.emplace(Obustave::ucitajObustaveMeseca(db(), sheet.mesec(), sheet.godina()));
        readsScope.emplace(ctx_, *history, *obustave);
        for (std::size_t i = 0; i < n; ++i) {
            const NetListItem item = list.items()[i];
            if (!item.red)
                continue;
            groups.begin();
            // Another workstation may have posted him since the list was read.
            if (netCalculationStored(db(), konacni(), item.idRadnik, sheet.mesec(), sheet.godina())) {
                showPosted(item.idRadnik);
                continue;
            }
            ucitaj(item.idRadnik);
            if (sheet.idRadnik() == 0)
                continue;
            izracunaj();
            if (aboveMaximum(najvisa))
                aboveMaximumNamed << QStringLiteral("%1 %2 (%3)")
                                         .arg(sheet.text(txtIme).trimmed(), sheet.text(txtPrezime).trimmed())
                                         .arg(item.idRadnik);
            if (post() == Posting::Failed) {
                groups.commit();
                recolour();
                return;
            }
            groups.employeeDone();
        }
        groups.commit();
    } catch (const std::exception& e) {
        // The group holds whole employees only: they stay posted.
        try {
            groups.commit();
        } catch (const std::exception& c) {
            reportError(QStringLiteral("Greska kod obracuna!"), c);
        }
        reportError(QStringLiteral("Greska kod obracuna!"), e);
        recolour();
        return;
    }
    if (!aboveMaximumNamed.isEmpty())
        messages().message(iznadNajviseOsnovice(najvisa, aboveMaximumNamed), MessageIcon::Warning);
    messages().message(QStringLiteral("Obracun je zavrsen za sve radnike!"), MessageIcon::Information,
                       QStringLiteral("Dralen"));
}

void NetCalcSession::ponovnoKnjizenje(bool saJ)
{
    if (saJ && !konacni())
        return;
    const QString prompt = konacni() ? QStringLiteral("Unesite sifru za ponovno knjizenje konacnog obracuna!")
                                     : QStringLiteral("Unesite sifru za ponovno knjizenje akontacija!");
    if (!adminGate || !adminGate(prompt))
        return;
    {
        BatchFlag flag(masovno_);
        if (!ucitajParametre(sheet, ctx_))
            return;
        const std::size_t n = list.items().size();
        qint32 current = 0;
        try {
            for (std::size_t i = 0; i < n; ++i) {
                const NetListItem item = list.items()[i];
                if (item.red)
                    continue;
                current = item.idRadnik;
                ucitaj(item.idRadnik);
                if (!saJ) {
                    izracunaj();
                } else {
                    // A correction of the calculation as it was stored.
                    amend([this] {
                        // 10 % of the gross, written unrounded.
                        sheet.setPlain(txtDPIOF, sheet.money(txtBruto) * Exact::decimal(1, 1));
                        sheet.setTwoDecimals(lblDPIOFK, (sheet.exact(txtDPIOF) + sheet.exact(lblDPIOFA))
                                                            .rounded(2, Exact::Halves::AwayFromZero));
                        sheet.setPlain(lblObavezaK, sheet.money(lblBrutoK) + sheet.money(lblDPIOFK)
                                                        + sheet.money(lblDZOFK) + sheet.money(lblDNEZFK)
                                                        + sheet.money(lblDROK));
                        // The stored total of employer contributions must equal its parts.
                        sheet.setPlain(lblDUKUFK, sheet.money(lblDPIOFK) + sheet.money(lblDZOFK)
                                                      + sheet.money(lblDNEZFK) + sheet.money(lblDROK));
                        sheet.setPlain(txtOBAVEZA, sheet.money(lblObavezaK) - sheet.money(lblObavezaA));
                    });
                }
                // A failed posting has said so, naming the employee: the run stops at him.
                if (post() == Posting::Failed) {
                    recolour();
                    return;
                }
            }
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod ponovnog knjizenja (ID_RADNIK %1)!").arg(current), e);
            recolour();
            return;
        }
    }
    recolour();
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::None, QCoreApplication::applicationName());
}

void NetCalcSession::proveraNeta()
{
    const int m = sheet.mesec();
    const int g = sheet.godina();
    if (!((g == 2014 && (m == 11 || m == 12)) || (g == 2015 && m >= 1 && m <= 10)))
        return;
    const QString suffix = QString::number(m) + QString::number(g - 2000);
    if (const std::optional<QString> refusal = finalPriceRefusal(sheet, ctx_)) {
        messages().message(*refusal, MessageIcon::Error, QStringLiteral("Dralen"));
        return;
    }
    const std::size_t n = list.items().size();
    try {
        for (std::size_t i = 0; i < n; ++i) {
            const NetListItem item = list.items()[i];
            if (item.red)
                continue;
            ucitaj(item.idRadnik);
            const Money stored = sheet.money(lblNETOK);
            izracunaj();
            const Money treba = sheet.money(lblNETOK);
            if (!(treba - stored > Money(100)) || sheet.flag(kObrutoKMinimum))
                continue;
            Transaction t(db());
            if (db().queryValue(QStringLiteral("SELECT count(*) FROM greska_neto WHERE ID_RADNIK = ?"),
                                {item.idRadnik})
                    .toInt()
                == 0)
                db().execute(QStringLiteral("INSERT INTO greska_neto (ID_RADNIK, prezimeime) VALUES (?, ?)"),
                             {item.idRadnik, sheet.text(txtPrezime) + QLatin1Char(' ') + sheet.text(txtIme)});
            db().execute(QStringLiteral("UPDATE greska_neto SET koef%1 = ?, neto%1 = ?, treba%1 = ?, razlika%1 = ? "
                                        "WHERE ID_RADNIK = ?")
                             .arg(suffix),
                         {sheet.number(txtKOeficijent) + sheet.number(txtFD) + sheet.number(txtOU),
                          QVariant::fromValue(stored), QVariant::fromValue(treba),
                          QVariant::fromValue(treba - stored), item.idRadnik});
            t.commit();
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod provere obracuna!"), e);
        return;
    }
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::None, QCoreApplication::applicationName());
}

void NetCalcSession::cenaRada()
{
    Recordset rs = monthParameters(db(), sheet.mesec(), sheet.godina());
    if (rs.eof()) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara!"), MessageIcon::Warning,
                           QStringLiteral("Dralen"));
        return;
    }
    sheet.setPlain(txtCena_rada, rs.field(QStringLiteral("cena_Rada")).number());
}

void NetCalcSession::prosekUnet(std::optional<Money> answer)
{
    if (answer)
        sheet.setPlain(txtProsek, *answer);
}

void NetCalcSession::minuliUnet(std::optional<Money> answer)
{
    if (!answer)
        return;
    // The seniority pay typed is an input from now on: what follows from it
    // is calculated at once, and every calculation of the employee keeps it.
    ctx_.minuliRad = *answer;
    sheet.setPlain(txtZMinuli, *answer);
    calculateShown();
}
