/*
 * Prints the papers of an award order: the payout list for both kinds, the jubilee recapitulation,
 * the transfer orders and the PP OPJ-1 tax form. Rows, totals and references come from the order's
 * view, and these functions only place them on the page, at fixed positions in millimetres. For
 * transfer orders the accounts are gathered first, then checked, then printed; the check and the
 * printing build their orders with the same helper, so they cover the same payments. Font and line
 * settings stay on the printer between calls, so the order of the drawing steps matters.
 */
#include "otherincome/awardprint.h"
#include "common/identifiers.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "db/uplracuniostale.h"
#include "otherincome/awardview.h"
#include "otherincome/payoutlist.h"
#include "otherincome/taxformhead.h"
#include "payments/paymentorder.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include <algorithm>

namespace {

// For positions that are computed or fall on a fraction, such as 92.5; whole ones go straight into
// Money.
Money mm(double value)
{
    return Money::fromDoubleOrZero(value);
}

}  // namespace

void StampajSpisakOstalih(const AwardOrderView& view, const std::optional<CompanyData>& podaci, const QImage& logo)
{
    const bool annual = view.kind() == 2;
    Printer& printer = currentPrinter();
    using namespace AwardList;
    // The amount columns: x and the list column printed there.
    const std::vector<std::pair<int, int>> cells =
        annual ? std::vector<std::pair<int, int>>{{120, kaNeto}, {140, kaPorez}, {160, kaPio},
                                                  {180, kaZo},   {200, kaNez},   {220, kaBruto}}
               : std::vector<std::pair<int, int>>{{160, kjNeto}, {180, kjNeoporezivi}, {200, kjPorez}, {220, kjBruto}};
    // The net is printed twice in a row: in its own column and once more, larger and bold, at 240.
    const int netColumn = annual ? int(kaNeto) : int(kjNeto);
    const TextListModel& rows = view.orderRows();

    // The columns left of the amounts: each up to the next, the last up to
    // the first amount's room.
    const int firstAmount = cells.front().first;
    // Room from x to one short of the next column: 25 - 1 - 10 = 14 for the row number, and 90 - 1
    // - 40 = 49 for the name on the jubilee list. The positions are compared literally, so moving
    // a column means changing them here too.
    auto leftRoom = [&](int x) -> double {
        const int next = x == 10 ? 25 : x == 25 ? 40 : x == 40 && !annual ? 90 : firstAmount - int(kPayoutAmountRoom);
        return next - 1 - x;
    };
    // Returns the width the amount took, which the row and the totals line use to fit text beside
    // the first amount.
    auto amountAt = [](Money value, int x, Money y) {
        return StampajIznosUSirinu(value, Money(x), y, 2, kPayoutAmountRoom);
    };

    // The functions stored in the form refer to this function's locals, so the form must be used
    // up before it returns, as the call at the end does.
    PayoutListForm form;
    form.heads = [&] {
        CrtajHorizontalu(10, 280, 53);
        CrtajHorizontalu(10, 280, 59);
        const Money hy(55);
        StampajUSirinu(QStringLiteral("Red.br"), Money(10), hy, leftRoom(10));
        StampajUSirinu(QStringLiteral("ID radnika"), Money(25), hy, leftRoom(25));
        StampajUSirinu(QStringLiteral("Prezime i ime"), Money(40), hy, leftRoom(40));
        const std::vector<std::pair<int, const char*>> headers =
            annual ? std::vector<std::pair<int, const char*>>{{120, "NETO"}, {140, "POREZ"}, {160, "PIO"},
                                                              {180, "ZDR"},  {200, "NEZ"},   {220, "BRUTO"}}
                   : std::vector<std::pair<int, const char*>>{{160, "NETO"}, {180, "Neoporezivo"}, {200, "Porez"},
                                                              {220, "BRUTO"}};
        // The annual list has its first amount at 120 instead of 160, so it has no column at 90.
        if (!annual)
            StampajUSirinu(QStringLiteral("Radno mesto"), Money(90), hy, leftRoom(90));
        for (const auto& [at, text] : headers)
            StampajUSirinu(QString::fromLatin1(text), Money(at), hy, kPayoutAmountRoom, TextAnchor::Right);
    };
    form.rowCount = rows.rowCount();
    // The first row stands just under the heading rule at 59. With a step of 5, the short rule
    // each row draws at y + 4 stays clear of the next row.
    form.startY = 60;
    form.rowStep = 5;
    form.lastRowY = 200;
    form.row = [&](int n, double y) {
        // Kept as a named object so that it lives until the whole row is drawn; its label is the
        // row number and the name.
        PrintedRow row(QString::number(n + 1) + QLatin1Char(' ') + rows.cell(n, 0));
        const Money at = mm(y);
        StampajUSirinu(QString::number(n + 1), Money(10), at, leftRoom(10));
        StampajUSirinu(rows.cell(n, 1), Money(25), at, leftRoom(25));
        // The amounts are drawn before the name, because on the annual list the name's room
        // depends on how wide the first amount came out. With a net 18 wide the name gets 120 - 18
        // - 1 - 40 = 61.
        double first = 0;
        for (const auto& [x, column] : cells) {
            const double width = amountAt(rows.amount(n, column), x, at);
            if (x == firstAmount)
                first = width;
        }
        // The name up to the next column, or on the annual list as far as
        // the first amount beside it leaves.
        printer.setFontBold(true);
        StampajUSirinu(rows.cell(n, 0), Money(40), at,
                       annual ? firstAmount - first - 1 - 40 : leftRoom(40));
        // The repeated net is set at 8 and the size then returned to 7; without that, the next row
        // would start in the larger bold type.
        printer.setFontSize(8);
        amountAt(rows.amount(n, netColumn), 240, at);
        printer.setFontSize(7);
        printer.setFontBold(false);
        CrtajHorizontalu(250, 280, y + 4);
        return 0.0;
    };
    // The totals line never stands below the foot of the sheet.
    form.totalsBreak = true;
    form.totals = [&](double y) {
        CrtajHorizontalu(10, 280, y - 2);
        printer.setFontSize(8);
        printer.setFontBold(true);
        const Money at = mm(y);
        PrintedRow row(QStringLiteral("UKUPNO"));
        // Taken from the view's order totals, not added up from the amounts printed above, so
        // rounding may make the two differ slightly.
        const Totals t = view.totals();
        const std::vector<std::pair<int, Money>> totals =
            annual ? std::vector<std::pair<int, Money>>{{120, t.neto}, {140, t.porez}, {160, t.pio},
                                                        {180, t.zo},   {200, t.nez},   {220, t.bruto}}
                   : std::vector<std::pair<int, Money>>{{160, t.neto}, {180, t.neoporezivo}, {200, t.porez},
                                                        {220, t.bruto}};
        double first = 0;
        for (const auto& [x, total] : totals) {
            const double width = amountAt(total, x, at);
            if (x == firstAmount)
                first = width;
        }
        // The caption keeps its size and clear of the first total: beside a
        // total too wide for it at x 90 it moves left, into the free room of
        // the names.
        const QString ukupno = QStringLiteral("UKUPNO");
        // One millimetre left of the first total. On the annual list a total 25 wide gives 120 -
        // 25 - 1 = 94, and a caption 15 wide then starts at 79 instead of 90.
        const double end = firstAmount - first - 1;
        // The width is measured in the bold size 8 set above, so the font must not change between
        // here and the printing.
        const double x = std::min(90.0, end - printer.textWidth(ukupno));
        StampajUSirinu(ukupno, mm(x), at, end - x);
        printer.setFontSize(10);
        // Raised by one because it is set in the larger size 10.
        amountAt(t.neto, 240, mm(y - 1));
        printer.setFontBold(false);
    };
    // Up to here the drawing steps have only been stored; the list is drawn through this call.
    printPayoutList(view.orderText(), podaci, logo, form);
}

// A one-page recapitulation in which the tax is the only public revenue, as jubilee awards bear no
// contributions.
void StampajRekapitulacijuJubilarnih(const AwardOrderView& view, const std::optional<CompanyData>& podaci)
{
    const QString order = view.orderText();
    PrintJob job(QStringLiteral("Rekapitulacija uplatnih ra~una ") + order, kA4Portrait);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(10);

    // Two frames side by side from 10 to 40: the payer's on the left and the tax office's, with
    // the receipt note, on the right.
    for (const auto& [x1, x2] : {std::pair{5, 145}, std::pair{150, 200}}) {
        CrtajHorizontalu(x1, x2, 10);
        CrtajHorizontalu(x1, x2, 40);
        CrtajVertikalu(10, 40, x1);
        CrtajVertikalu(10, 40, x2);
    }
    // Company data may be missing; a null pointer is passed then and the rest of the page is still
    // printed.
    StampajIsplatioca(podaci ? &*podaci : nullptr, 12, 145);
    StampajPoreskuUpravu(175, 12, 49);
    printer.setFontSize(8);
    StampajTekst(QStringLiteral("Potvrda o prijemu:"), Money(151), Money(35));
    printer.setFontSize(14);
    printer.setFontBold(true);
    StampajCentrirano(QStringLiteral("REKAPITULACIJA"), Money(105), Money(55));
    StampajCentrirano(QStringLiteral("UPLATNIH RA^UNA JAVNIH PRIHODA"), Money(105), Money(61));
    printer.setFontBold(false);
    printer.setFontSize(10);
    StampajCentrirano(QStringLiteral("Uplata po nalogu: ") + order, Money(105), Money(67));
    printer.setFontSize(8);
    StampajDesno(QStringLiteral("UPLATA IZVR[ENA ________________ god."), Money(200), Money(73));

    printer.setFontSize(7);
    CrtajHorizontalu(5, 200, 83);
    CrtajHorizontalu(5, 200, 93);
    StampajTekst(QStringLiteral("Redni"), Money(5), Money(85));
    StampajTekst(QStringLiteral("broj"), Money(5), Money(89));
    StampajTekst(QStringLiteral("[ifra"), Money(20), Money(85));
    StampajTekst(QStringLiteral("Vrsta isplate zarade i"), Money(35), Money(85));
    StampajTekst(QStringLiteral("porez - doprinosa"), Money(35), Money(89));
    // Each heading ends at the given x, the same right edge its amounts use below. An empty second
    // string means a heading of one line.
    const std::pair<int, std::pair<const char*, const char*>> rightHeaders[] = {
        {90, {"Stopa", "BRUTO"}}, {110, {"Osnovica", "BRUTO"}}, {130, {"Osnovica za", "doprinose"}}, {150, {"Ukupno", ""}}};
    for (const auto& [x, lines] : rightHeaders) {
        StampajDesno(QString::fromLatin1(lines.first), Money(x), Money(85));
        if (*lines.second)
            StampajDesno(QString::fromLatin1(lines.second), Money(x), Money(89));
    }
    StampajTekst(QStringLiteral("Ra~un"), Money(165), Money(85));

    const AwardList::Totals t = view.totals();
    StampajTekst(QStringLiteral("1."), Money(5), Money(97));
    StampajTekst(QStringLiteral("Jubilarne nagrade"), Money(35), Money(97));
    StampajIznos(t.bruto, Money(110), Money(97), 2);
    // The tax base, gross less the non-taxable part, from the same whole-dinar totals the tax was
    // taken on.
    StampajIznos(t.bruto - t.neoporezivo, Money(130), Money(97), 2);
    StampajIznos(t.neto, Money(150), Money(97), 2);
    StampajTekst(QStringLiteral("Teku}i ra~uni zaposlenih"), Money(160), Money(97));
    StampajTekst(QStringLiteral("2."), Money(5), Money(107));
    StampajTekst(QStringLiteral("Porez na zarade"), Money(35), Money(107));
    // The view gives the rate as text, so it is read into an amount before being printed with two
    // decimals.
    StampajIznos(readMoney(view.taxRate()), Money(90), Money(107), 2);
    StampajIznos(t.porez, Money(150), Money(107), 2);
    StampajTekst(view.taxAccount(), Money(160), Money(107));

    // A heavier line closes the table; the width is set back at once because it would stay on for
    // anything drawn later.
    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 200, 112);
    printer.setDrawWidth(3);

    printer.setFontSize(10);
    // The total cost is simply the gross, as there is no employer's part on a jubilee award.
    const std::pair<int, std::pair<const char*, Money>> summary[] = {
        {117, {"UKUPNO TRO[AK:", t.bruto}}, {122, {"NETO:", t.neto}}, {127, {"JAVNI PRIHODI (POR+DOP):", t.porez}}};
    for (const auto& [y, line] : summary) {
        StampajTekst(QString::fromLatin1(line.first), Money(5), Money(y));
        StampajDesno(FormatirajIznos(line.second), Money(90), Money(y));
    }
    for (const auto& [x, text] : {std::pair{40, "Obra~unao"}, std::pair{105, "[ef ra~unovodstva"},
                                  std::pair{170, "Direktor"}}) {
        StampajCentrirano(QString::fromLatin1(text), Money(x), Money(137));
        StampajCentrirano(QStringLiteral("_______________________"), Money(x), Money(144));
    }
    StampajTekst(QStringLiteral("U ________________, __________201__ godine"), Money(5), Money(152));
    job.finish();
}

// Either database may be null; the fields it would have supplied then stay empty, and
// racunKojiNedostaje reports them when an order needs them.
AwardOrderAccounts racuniNalogaGodisnjih(Database* plate, Database* preduzece, int vrsta)
{
    AwardOrderAccounts racuni;
    if (preduzece) {
        if (preduzece->hasTable(QStringLiteral("Banke"))) {
            // Each pass overwrites the last, so of several accounts marked as default the one with
            // the highest rowid is kept.
            for (Recordset rs = preduzece->openRecordset(
                     QStringLiteral("SELECT Racun FROM Banke WHERE Podrazumevana <> 0 ORDER BY rowid"));
                 !rs.eof(); rs.moveNext())
                racuni.platilac = rs.field(0).text();
        }
        // The account from the company data steps in only when no default bank account was found
        // or the one found is blank.
        if (trimBlanks(racuni.platilac).isEmpty())
            if (const std::optional<CompanyData> podaci = readCompanyData(*preduzece))
                racuni.platilac = podaci->ziroracun;
    }
    if (plate)
        if (const std::optional<UplatniRacuniOstale::Racuni> r = UplatniRacuniOstale::ucitaj(*plate, vrsta)) {
            // Of the stored accounts and references only the first of each is used here, as the
            // tax's.
            racuni.porez = r->racun[0];
            racuni.pozivPorez = r->poziv[0];
        }
    return racuni;
}

namespace {

// One transfer to print. The flag marks the tax order, whose account comes from the payment
// accounts rather than an employee's row and so gets its own messages.
struct AwardOrder {
    QString primalac, racun;
    Money iznos;
    QString odobrenje;
    bool porez = false;
};

// The orders to print, once each: a row's net, then the tax.
std::vector<AwardOrder> ordersOf(const AwardOrderView& view, const AwardOrderAccounts& racuni)
{
    using namespace AwardList;
    const TextListModel& rows = view.orderRows();
    // Cells are read by the annual column numbers, so the view has to hold an annual list; a
    // jubilee list has other data at these positions.
    std::vector<AwardOrder> orders;
    // One order per row, for the net in whole dinars. The reference stays empty and the flag
    // false.
    for (int r = 0; r < rows.rowCount(); ++r)
        orders.push_back({rows.cell(r, kaIme), rows.cell(r, kaPartija), rows.amount(r, kaNeto).rounded(0)});
    // The order's own reference comes first and the stored one only fills a blank. The tax account
    // has no such choice and is taken from `racuni`.
    const QString poziv = trimBlanks(view.taxReference()).isEmpty() ? racuni.pozivPorez : view.taxReference();
    // A single order pays the tax of the whole award order, from the totals rather than row by
    // row.
    orders.push_back({QStringLiteral("Porez na zaradu"), racuni.porez, view.totals().porez, poziv, true});
    // Nothing to pay: no order, as the recapitulations do.
    std::erase_if(orders, [](const AwardOrder& o) { return o.iznos.rounded(2) <= Money(); });
    return orders;
}

}  // namespace

// Returns the first obstacle in a fixed order: the company's account, the tax account, payees
// without an account, then payees whose account is refused. An empty result means printing may go
// ahead.
std::optional<QString> racunKojiNedostaje(const AwardOrderView& view, const AwardOrderAccounts& racuni)
{
    const std::vector<AwardOrder> orders = ordersOf(view, racuni);
    // When nothing is to be paid no account is needed, so even a missing company account is no
    // obstacle.
    if (orders.empty())
        return std::nullopt;
    // Every account is checked as the order will print it, so a run of
    // orders never stops after its first ones have gone to the printer.
    std::optional<QString> porez;  // the tax order's account, when it is printed
    // Payees are collected rather than reported one at a time, so a single message names everyone
    // to be corrected.
    QStringList bezRacuna, pogresni;
    for (const AwardOrder& o : orders) {
        if (o.porez) {
            porez = o.racun;
        } else if (trimBlanks(o.racun).isEmpty()) {
            // An empty text from bankAccountRefusal means the account is accepted; otherwise the
            // text is the reason, shown after the payee's name.
            bezRacuna << trimBlanks(o.primalac);
        } else if (const QString zasto = bankAccountRefusal(o.racun); !zasto.isEmpty()) {
            pogresni << trimBlanks(o.primalac) + QStringLiteral(": ") + zasto;
        }
    }
    const QString firma = QStringLiteral("ra~un firme (podrazumevani ra~un firme ili ziroracun u podacima o firmi)");
    if (trimBlanks(racuni.platilac).isEmpty())
        return QStringLiteral("Unesite ") + firma + QStringLiteral(", bez njega se nalozi ne {tampaju!");
    if (const QString zasto = bankAccountRefusal(racuni.platilac); !zasto.isEmpty())
        return QStringLiteral("Ispravite ") + firma + QStringLiteral(": ") + zasto
               + QStringLiteral(", bez njega se nalozi ne {tampaju!");
    // Unset when the tax came to zero and its order was dropped; the tax account may then be
    // blank.
    if (porez) {
        if (trimBlanks(*porez).isEmpty())
            return QStringLiteral("Unesite ra~un poreza na zarade u uplatne ra~une za Godi{nje nagrade, "
                                  "bez njega se nalozi ne {tampaju!");
        if (const QString zasto = bankAccountRefusal(*porez); !zasto.isEmpty())
            return QStringLiteral("Ispravite ra~un poreza na zarade u uplatnim ra~unima za Godi{nje nagrade: ")
                   + zasto + QStringLiteral(", bez njega se nalozi ne {tampaju!");
    }
    if (!bezRacuna.isEmpty())
        return QStringLiteral("Unesite teku}i ra~un radnika ") + bezRacuna.join(QStringLiteral(", "))
               + QStringLiteral(", bez njega se nalozi ne {tampaju!");
    if (!pogresni.isEmpty())
        return QStringLiteral("Ispravite teku}e ra~une radnika, bez njih se nalozi ne {tampaju!\n")
               + pogresni.join(QLatin1Char('\n'));
    return std::nullopt;
}

// Gives the number of sheets printed, counting copies: three orders in two copies return 6. It
// returns 0 when an account is missing or refused, and also when there is nothing to pay or
// `kopija` is not positive.
int StampajNalogeOstalih(const AwardOrderView& view, const PaymentOrderFirm& firma, int kopija,
                         const AwardOrderAccounts& racuni)
{
    if (const std::optional<QString> nedostaje = racunKojiNedostaje(view, racuni)) {
        messages().message(*nedostaje, MessageIcon::Warning);
        return 0;
    }
    const QString svrha = view.orderText();
    const QString zaduzenje = trimBlanks(view.debitReference());
    int printed = 0;
    // Built again from the same view and accounts that were just checked, so no order appears here
    // that the check has not seen.
    for (const AwardOrder& o : ordersOf(view, racuni)) {
        // The copies of one order come out one after another, before the next order begins.
        for (int k = 0; k < kopija; ++k) {
            StampajNalogZaPrenos(firma, o.primalac, o.racun, o.iznos, zaduzenje, o.odobrenje, svrha,
                                 trimBlanks(racuni.platilac));
            ++printed;
        }
    }
    return printed;
}

void StampajOPJ1(const AwardOrderView& view, const CompanyData& podaci)
{
    PrintJob job(QStringLiteral("Poreska prijava PP OPJ-1 ") + view.orderText(), kA4Landscape);
    Printer& printer = job.printer();
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontSize(10);
    printer.setFontBold(false);
    auto size = [&printer](double points) { printer.setFontSize(points); };
    // Takes both x values first and then both y values, unlike a usual corner pair; mixing them up
    // draws a different frame.
    auto box = [](int x1, int x2, int y1, int y2) {
        CrtajHorizontalu(x1, x2, y1);
        CrtajHorizontalu(x1, x2, y2);
        CrtajVertikalu(y1, y2, x1);
        CrtajVertikalu(y1, y2, x2);
    };
    box(5, 145, 10, 40);
    box(230, 280, 15, 48);
    box(5, 145, 41, 48);

    size(8);
    StampajDesno(QStringLiteral("Obrazac PP OPJ-1"), Money(280), Money(10));
    StampajIsplatioca(&podaci, 12, 145);
    StampajPoreskuUpravu(255, 16, 49);
    size(8);
    StampajTekst(QStringLiteral("Potvrda o prijemu:"), Money(231), Money(43));
    StampajTekst(QStringLiteral("Uplatni ra~un poreza na zarade: ") + trimBlanks(view.taxAccount()), Money(6),
                 Money(43));
    size(12);
    printer.setFontBold(true);
    StampajCentrirano(QStringLiteral("PORESKA PRIJAVA O OBRA^UNATOM I PLA]ENOM POREZU NA ZARADE NA PRIMANJA"),
                      Money(149), Money(55));
    StampajCentrirano(QStringLiteral("IZ ^LANA 18. ZAKONA IZNAD NEOPOREZIVOG IZNOSA"), Money(149), Money(61));
    printer.setFontBold(false);
    size(10);
    StampajCentrirano(QStringLiteral("Uplata za mesec:_____________________ 20_____ godine"), Money(149), Money(67));
    size(8);
    StampajDesno(QStringLiteral("ISPLATA IZVR[ENA ________________ god."), Money(280), Money(73));
    StampajDesno(QStringLiteral("unose se celi brojevi bez decimala"), Money(280), Money(78));

    // The grid: headings 85 - 107, column numbers 107 - 111, nine lines of 7 mm.
    for (int y : {85, 107, 111, 118, 125, 132, 139, 146, 153, 160, 167, 174})
        CrtajHorizontalu(10, 280, y);
    for (int x : {10, 20, 80, 105, 205, 255, 280})
        CrtajVertikalu(85, 174, x);
    // These inner lines start at 93 instead of 85, which leaves the band above them whole for the
    // two headings that span several columns.
    for (int x : {130, 155, 180, 230})
        CrtajVertikalu(93, 174, x);
    CrtajHorizontalu(105, 255, 93);

    size(7);
    StampajCentrirano(QStringLiteral("Primanja koja se ispla}uju po ovom obra~unu"), Money(155), Money(87));
    StampajCentrirano(QStringLiteral("Iznos koji se ispla}uje"), Money(230), Money(86));
    StampajCentrirano(QStringLiteral("iznad neoporezivog iznosa"), Money(230), Money(89));
    struct Heading {
        // A fraction is needed because texts are centred between two grid lines: the column from
        // 80 to 105 has its middle at 92.5.
        double x;
        std::vector<std::pair<int, const char*>> lines;
    };
    const Heading headings[] = {
        {15, {{90, "Red."}, {94, "br."}}},
        {50, {{92, "OPIS"}}},
        {92.5, {{90, "Broj"}, {94, "zaposlenih"}}},
        {117.5, {{94, "Neoporezivi"}, {97, "iznos po"}, {100, "Zakonu"}}},
        {142.5, {{94, "Prethodno"}, {97, "izvr{ene"}, {100, "uplate"}}},
        {167.5, {{94, "Iznos"}, {97, "koji se"}, {100, "ispla}uje"}}},
        {192.5, {{96, "Svega"}, {99, "5+6"}}},
        {217.5, {{97, "Neto iznos"}}},
        {242.5, {{94, "Uve}an za"}, {97, "pripadaju}e"}, {100, "javne prihode"}}},
        {267.5, {{91, "Porez"}, {94, "na"}, {97, "zarade"}}},
    };
    // Numbers the columns from 1 to 10 in the order of the table above, so the headings must stay
    // listed from left to right.
    int column = 0;
    for (const Heading& h : headings) {
        for (const auto& [y, text] : h.lines)
            StampajCentrirano(QString::fromLatin1(text), mm(h.x), Money(y));
        StampajCentrirano(QString::number(++column), mm(h.x), Money(107));
    }

    const std::pair<const char*, const char*> captions[] = {
        {"Naknada tro{kova prevoza u javnom saobra}aju", "(~lan 18. stav 1. ta~ka 1) Zakona)"},
        {"Dnevnice za slu`beno putovanje u zemlji", "(~lan 18. stav 1. ta~ka 2) Zakona)"},
        {"Naknada tro{kova sme{taja na slu`benom putovanju", "(~lan 18. stav 1. ta~ka 3) Zakona)"},
        {"Naknada tro{kova prevoza na slu`benom putovanju", "(~lan 18. stav 1. ta~ka 4) Zakona)"},
        {"Solidarna pomo}", "(~lan 18. stav 1. ta~ka 5) Zakona)"},
        {"Poklon deci zaposlenih starosti do 15 godina", "(~lan 18. stav 1. ta~ka 6) Zakona)"},
        {"Jubilarna nagrada", "(~lan 18. stav 1. ta~ka 7) Zakona)"},
        {"Ostalo", nullptr},
        {"Ukupno obra~unati i pla}eni porez", nullptr},
    };
    // A caption shrinks to its column, which ends at 80.
    int line = 0;
    for (const auto& [first, second] : captions) {
        // `line` is raised after y is worked out, so the number printed below counts from 1. The
        // seventh caption stands at 112 + 7 x 6 = 154 and the ninth at 168, the heights used for
        // the figures at the end.
        const int y = 112 + 7 * line++;
        StampajCentrirano(QString::number(line) + QLatin1Char('.'), Money(15), Money(y));
        // The text starts at 21 and may take 58.5, which stops it half a millimetre short of the
        // grid line at 80.
        StampajUSirinu(QString::fromLatin1(first), Money(21), Money(y), 80 - 0.5 - 21);
        if (second)
            StampajUSirinu(QString::fromLatin1(second), Money(21), Money(y + 3), 80 - 0.5 - 21);
    }
    // In the last line every figure column except the tax gets an asterisk, because only the tax
    // is totalled there.
    for (double x : {92.5, 117.5, 142.5, 167.5, 192.5, 217.5, 242.5})
        StampajCentrirano(QStringLiteral("*"), mm(x), Money(168));

    StampajTekst(QStringLiteral("U ________________ dana ________201__ godine."), Money(10), Money(180));
    StampajCentrirano(QStringLiteral("Da su iskazani podaci u ovoj poreskoj prijavi ta~ni, tvrdi i overava:"),
                      mm(92.5), Money(185));
    StampajCentrirano(QStringLiteral("Poresku prijavu u Poreskoj upravi kontrolisali:"), mm(242.5), Money(185));
    size(8);
    const QString rule(23, QLatin1Char('_'));
    StampajCentrirano(QStringLiteral("PORESKU PRIJAVU POPUNIO"), Money(50), Money(190));
    StampajCentrirano(rule, Money(50), Money(197));
    StampajCentrirano(QStringLiteral("(M.P.)"), mm(92.5), Money(190));
    StampajCentrirano(QStringLiteral("ODGOVORNO LICE ISPLATIOCA"), Money(135), Money(190));
    StampajCentrirano(rule, Money(135), Money(197));
    size(7);
    StampajCentrirano(QStringLiteral("1.") + rule, Money(242), Money(190));
    StampajCentrirano(QStringLiteral("2.") + rule, Money(242), Money(197));

    // Line 7 carries the order; columns 8 and 9 are worked out from the boxes.
    // The form takes whole numbers, as the totals are.
    const AwardList::Totals t = view.totals();
    size(9);
    // Column 5 stays empty, so column 7, the sum of 5 and 6, repeats the net of column 6. Column 8
    // is the net less the non-taxable part and column 9 adds the tax: net 20000, non-taxable 2000
    // and tax 2000 give 18000 and 20000.
    const std::pair<double, QString> line7[] = {
        {92.5, QString::number(t.broj)},
        {117.5, plainNumber(t.neoporezivo)},
        {167.5, plainNumber(t.neto)},
        {192.5, plainNumber(t.neto)},
        {217.5, plainNumber(t.neto - t.neoporezivo)},
        {242.5, plainNumber(t.neto - t.neoporezivo + t.porez)},
        {267.5, plainNumber(t.porez)},
    };
    // 154 is the height of the seventh caption; moving the grid means moving this as well.
    for (const auto& [x, text] : line7)
        StampajCentrirano(text, mm(x), Money(154));
    printer.setFontBold(true);
    StampajCentrirano(plainNumber(t.porez), mm(267.5), Money(168));
    printer.setFontBold(false);
    job.finish();
}
