#include "otherincome/orderoutputs.h"
#include "common/texthelpers.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPorezNaZarade.h"
#include "db/radnici.h"
#include "otherincome/contractview.h"
#include "otherincome/payoutlist.h"
#include "payments/paymentrecap.h"
#include "platform/database.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <cmath>

namespace {

using namespace ContractList;

// A cell read leniently as an amount: empty or non-numeric text is 0.
Money amount(const TextListModel& rows, int row, int column)
{
    return Money::fromDoubleOrZero(readNumber(rows.cell(row, column)));
}

Money mm(double value)
{
    return Money::fromDoubleOrZero(value);
}

// "000" in front of the number, the last three characters kept.
QString opstina(const QString& sifra)
{
    return (QStringLiteral("000") + plainNumber(readNumber(sifra))).right(3);
}

struct Employee {
    QString jmbg, prezime, ime, sifraOpstine;
};

QHash<qint64, Employee> readEmployees(Database& plate)
{
    QHash<qint64, Employee> employees;
    const auto radnici = Radnici::poBroju(
        plate, {QStringLiteral("JMBG"), QStringLiteral("Prezime"), QStringLiteral("Ime"), QStringLiteral("sifra_opstine")});
    for (auto r = radnici.cbegin(); r != radnici.cend(); ++r) {
        const std::vector<Field>& f = r.value();
        employees.insert(r.key(), Employee{f[0].text(), f[1].text(), f[2].text(), f[3].text()});
    }
    return employees;
}

// The year and the month of a monthly return, preset with today's.
struct Period {
    Money godina, mesec;
};

std::optional<Period> askPeriod()
{
    const QDate today = Clock::today();
    const std::optional<Money> godina =
        messages().askNumber(QStringLiteral("Unesite godinu"), QString::number(today.year()));
    if (!godina)
        return std::nullopt;
    const std::optional<Money> mesec =
        messages().askNumber(QStringLiteral("Unesite mesec"), QString::number(today.month()));
    if (!mesec)
        return std::nullopt;
    return Period{*godina, *mesec};
}

QString wholeNumber(Money value)
{
    return plainNumber(value.rounded(0));
}

}  // namespace

namespace OrderOutputs {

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

Money oporezivo(const ContractOrderView& view, int row)
{
    const TextListModel& rows = view.orderRows();
    return amount(rows, row, kBruto) - amount(rows, row, kNeoporezivi) - amount(rows, row, kNormirani);
}

}  // namespace OrderOutputs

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

    PayoutListForm form;
    form.kindLine = OrderOutputs::vrstaPrihoda(view.kind());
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
            StampajTekst(QString::fromLatin1(lines.first), Money(x), top);
            if (*lines.second)
                StampajTekst(QString::fromLatin1(lines.second), Money(x), bottom);
        }
        for (const auto& [x, lines] : right) {
            StampajDesno(QString::fromLatin1(lines.first), Money(x), top);
            if (*lines.second)
                StampajDesno(QString::fromLatin1(lines.second), Money(x), bottom);
        }
    };
    form.rowCount = rows.rowCount();
    form.startY = 61;
    form.rowStep = 8;
    form.lastRowY = 185;
    Money oporezivo;
    form.row = [&](int n, double y) {
        const Money at = mm(y), above = mm(y - 2), below = mm(y + 2);
        StampajTekst(QString::number(n + 1), Money(10), at);
        StampajTekst(rows.cell(n, kId), Money(25), at);
        printer.setFontBold(true);
        StampajTekst(rows.cell(n, kIme), Money(40), above);
        printer.setFontBold(false);
        StampajTekst(rows.cell(n, kJmbg), Money(40), below);
        for (const AmountColumn& c : single)
            StampajIznos(amount(rows, n, c.column), Money(c.x), at, 2);
        const Money taxable = OrderOutputs::oporezivo(view, n);
        oporezivo += taxable;
        StampajIznos(taxable, Money(120), at, 2);
        for (const PairColumn& c : pairs) {
            StampajIznos(amount(rows, n, c.column), Money(c.x), above, 2);
            StampajIznos(amount(rows, n, c.columnF), Money(c.x), below, 2);
        }
        printer.setFontBold(true);
        StampajIznos(amount(rows, n, kNeto), Money(240), at, 2);
        printer.setFontBold(false);
        CrtajHorizontalu(250, 280, y + 4);
        CrtajHorizontalu(10, 280, y + 6);
    };
    form.totals = [&](double y) {
        printer.setFontSize(8);
        printer.setFontBold(true);
        const Money at = mm(y);
        StampajTekst(QStringLiteral("UKUPNO"), Money(40), at);
        for (const AmountColumn& c : single)
            StampajIznos(c.total, Money(c.x), at, 2);
        StampajIznos(oporezivo, Money(120), at, 2);
        for (const PairColumn& c : pairs) {
            StampajIznos(c.total, Money(c.x), at, 2);
            StampajIznos(c.totalF, Money(c.x), mm(y + 4), 2);
        }
        printer.setFontSize(10);
        StampajIznos(t.neto, Money(240), mm(y - 1), 2);
        printer.setFontBold(false);
    };
    form.signatures = true;
    form.signaturesBelow = 172;
    printPayoutList(view.orderText(), podaci.value_or(CompanyData{}), logo, form);
}

bool PuniPPPPD(const ContractOrderView& view, Database& plate, const OrderPPPPDSettings& settings,
               PPPPDFiller& filler)
{
    const std::optional<QString> sifra =
        messages().askText(QStringLiteral("Unesite {ifru vrste prihoda"), settings.sifraPredlog);
    if (!sifra)
        return false;
    // A fund of 0 is asked; a field without a value asks nothing and gives 0.
    QString fond = QStringLiteral("0");
    if (!settings.fiksniSati.isEmpty()) {
        if (readNumber(settings.fiksniSati) != 0) {
            fond = settings.fiksniSati;
        } else {
            const Money sati = messages().askNumber(QStringLiteral("Unesite br sati u mesecu!")).value_or(Money());
            fond = wholeNumber(sati);
        }
    }

    const QHash<qint64, Employee> employees = readEmployees(plate);
    const TextListModel& rows = view.orderRows();
    filler.Isprazni();
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList c(25);
        c[0] = QString::number(r + 1);
        const auto it = employees.constFind(qint64(std::nearbyint(rows.number(r, kId))));
        if (it != employees.cend()) {
            const Money bruto = amount(rows, r, kBruto), normirani = amount(rows, r, kNormirani);
            c[1] = QStringLiteral("1");
            c[2] = it->jmbg;
            c[3] = it->prezime;
            c[4] = it->ime;
            c[5] = opstina(it->sifraOpstine);
            c[6] = *sifra;
            c[7] = plainNumber(rows.number(r, kDani));
            c[8] = plainNumber(rows.number(r, kSati));
            c[9] = fond;
            c[10] = rows.cell(r, kBruto);
            c[11] = plainNumber(OrderOutputs::oporezivo(view, r));
            c[12] = rows.cell(r, kPorez);
            c[13] = plainNumber(bruto - normirani);
            const std::pair<int, int> shares[] = {{kPio, kPioF}, {kZo, kZoF}, {kNez, kNezF}};
            for (int s = 0; s < 3; ++s)
                c[14 + s] = plainNumber(amount(rows, r, shares[s].first) + amount(rows, r, shares[s].second));
        }
        filler.DodajRed(c);
    }
    const QDate datum = view.orderDate();
    filler.PostaviPeriod(datum.month(), datum.year());
    if (settings.isplatilac)
        filler.PostaviIsplatioca(*settings.isplatilac);
    filler.StiklirajSve();
    return true;
}

void PuniPPOPJ(const ContractOrderView& view, const std::function<PorezNaZaradeForm*()>& open)
{
    using L = PorezNaZaradeForm::Label;
    using C = PorezNaZaradeForm::Column;
    PorezNaZaradeForm* form = open();
    if (!form)
        return;
    const std::optional<Period> period = askPeriod();
    if (!period)
        return;

    const ContractSheet& f = view.fields();
    const QString stopa = plainNumber(readNumber(f.text(ContractField::lblPOrez)));
    const QString oslobodjenje = QStringLiteral("Poresko oslobo|enje od ") + trimBlanks(f.text(ContractField::lblNEoporezivi))
                                 + QStringLiteral(" dinara (~l 15a st.2 Zakona)");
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
    const Totals t = view.totals();
    const QString n = QString::number(rows.rowCount());
    auto dinari = [](Money value) { return formatNumber(value, QStringLiteral("###0")); };
    auto write = [&](int red, const QString& persons, const QString& iznos) {
        if (!persons.isNull())
            form->setCell(red, C::BrojZaposlenih, persons);
        form->setCell(red, C::Iznos, iznos);
    };
    if (view.kind() != 8) {
        write(17, n, dinari(t.bruto));
        write(18, QString(), dinari(t.porez));
        form->setCell(27, C::BrojZaposlenih, n);
    } else {
        Money neoporezivo;
        for (int r = 0; r < rows.rowCount(); ++r)
            neoporezivo += amount(rows, r, kNeoporezivi);
        write(2, n, dinari(t.bruto));
        write(3, n, dinari(neoporezivo));
        write(4, n, dinari(neoporezivo));
        form->setCell(4, C::Opis, QStringLiteral("Poresko oslobo|enje od ") + trimBlanks(f.text(ContractField::txtNeoporezivi))
                                      + QStringLiteral(" dinara (~l 15a st2. Zakona)"));
        write(7, QString(), dinari(t.bruto - neoporezivo));
        write(9, QString(), dinari(t.porez));
        write(15, QString(), dinari(t.porez));
    }
    if (const auto& racuni = view.accounts())
        form->setLabel(L::Racun, racuni->racun[0]);
    form->SaberiPZ();
}

void PuniPPOD(const ContractOrderView& view, const std::function<DoprinosiForm*()>& open)
{
    using L = DoprinosiForm::Label;
    using C = DoprinosiForm::Column;
    const std::optional<Period> period = askPeriod();
    if (!period)
        return;
    DoprinosiForm* form = open();
    if (!form)
        return;
    form->setLabel(L::Godina, wholeNumber(period->godina));
    form->setLabel(L::Mesec, wholeNumber(period->mesec));
    form->setLabel(L::ISplata, QStringLiteral("1"));
    form->setLabel(L::TIP, DoprinosiForm::naslovOD());
    if (!form->popuniNatpise())
        return;

    const Totals t = view.totals();
    const Money radnik = t.pio + t.zo + t.nez, firma = t.pioF + t.zoF + t.nezF;
    const Money values[] = {t.pio, t.zo, t.nez, t.pioF, t.zoF, t.nezF};
    auto write = [&](int red, const QString& text) {
        form->setCell(red, C::Ukupno, text);
        form->setCell(red, C::ObrNaIsplZaradu, text);
    };
    // The contributions from the total of both: all six, the payee's three, ..., the payer's three.
    auto contributions = [&](int first) {
        write(first, plainNumber(radnik + firma));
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
    if (const auto& racuni = view.accounts())
        for (int first : {39, 60})
            for (int i = 0; i < 3; ++i) {
                form->setCell(first + i, C::Racun, racuni->racun[std::size_t(1 + i)]);
                form->setCell(first + 4 + i, C::Racun, racuni->racun[std::size_t(4 + i)]);
            }
    contributions(58);
}

OtherIncomeRecapInput otherIncomeRecapInput(const ContractOrderView& view)
{
    const Totals t = view.totals();
    OtherIncomeRecapInput in;
    in.vrsta = view.kind();
    in.txtUkNeto = plainNumber(t.neto);
    in.txtUkPorez = plainNumber(t.porez);
    in.txtUPio = plainNumber(t.pio);
    in.txtUZO = plainNumber(t.zo);
    in.txtUNEZ = plainNumber(t.nez);
    in.txtUkBruto = plainNumber(t.bruto);
    in.txtUPioF = plainNumber(t.pioF);
    in.txtUZOF = plainNumber(t.zoF);
    in.txtUNEzF = plainNumber(t.nezF);
    in.cmbNalog = view.orderText();
    if (const auto& racuni = view.accounts())
        in.racunIsplate = racuni->isplatni + QLatin1Char(' ');
    return in;
}
