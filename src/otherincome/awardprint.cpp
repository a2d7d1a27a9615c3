#include "otherincome/awardprint.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "otherincome/awardview.h"
#include "otherincome/payoutlist.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>

namespace {

// A cell or box as an amount: empty or non-numeric text is 0.
Money amount(const QString& text)
{
    return Money::fromDoubleOrZero(readNumber(text));
}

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
    const int netColumn = annual ? int(kaNeto) : int(kjNeto);
    const TextListModel& rows = view.orderRows();

    PayoutListForm form;
    form.heads = [&] {
        CrtajHorizontalu(10, 280, 53);
        CrtajHorizontalu(10, 280, 59);
        const Money hy(55);
        StampajTekst(QStringLiteral("Red.br"), Money(10), hy);
        StampajTekst(QStringLiteral("ID radnika"), Money(25), hy);
        StampajTekst(QStringLiteral("Prezime i ime"), Money(40), hy);
        const std::vector<std::pair<int, const char*>> headers =
            annual ? std::vector<std::pair<int, const char*>>{{120, "NETO"}, {140, "POREZ"}, {160, "PIO"},
                                                              {180, "ZDR"},  {200, "NEZ"},   {220, "BRUTO"}}
                   : std::vector<std::pair<int, const char*>>{{160, "NETO"}, {180, "Neoporezivo"}, {200, "Porez"},
                                                              {220, "BRUTO"}};
        if (!annual)
            StampajTekst(QStringLiteral("Radno mesto"), Money(90), hy);
        for (const auto& [at, text] : headers)
            StampajDesno(QString::fromLatin1(text), Money(at), hy);
    };
    form.rowCount = rows.rowCount();
    form.startY = 60;
    form.rowStep = 5;
    form.lastRowY = 200;
    form.row = [&](int n, double y) {
        const Money at = mm(y);
        StampajTekst(QString::number(n + 1), Money(10), at);
        StampajTekst(rows.cell(n, 1), Money(25), at);
        printer.setFontBold(true);
        StampajTekst(rows.cell(n, 0), Money(40), at);
        printer.setFontBold(false);
        for (const auto& [x, column] : cells)
            StampajIznos(amount(rows.cell(n, column)), Money(x), at, 2);
        printer.setFontBold(true);
        printer.setFontSize(8);
        StampajIznos(amount(rows.cell(n, netColumn)), Money(240), at, 2);
        printer.setFontSize(7);
        printer.setFontBold(false);
        CrtajHorizontalu(250, 280, y + 4);
    };
    // The totals line never stands below the foot of the sheet.
    form.totalsBreak = true;
    form.totals = [&](double y) {
        CrtajHorizontalu(10, 280, y - 2);
        printer.setFontSize(8);
        printer.setFontBold(true);
        const Money at = mm(y);
        StampajTekst(QStringLiteral("UKUPNO"), Money(90), at);
        const Totals t = view.totals();
        const std::vector<std::pair<int, QString>> totals =
            annual ? std::vector<std::pair<int, QString>>{{120, t.neto}, {140, t.porez}, {160, t.pio},
                                                          {180, t.zo},   {200, t.nez},   {220, t.bruto}}
                   : std::vector<std::pair<int, QString>>{{160, t.neto}, {180, t.neoporezivo}, {200, t.porez},
                                                          {220, t.bruto}};
        for (const auto& [x, text] : totals)
            StampajIznos(amount(text), Money(x), at, 2);
        printer.setFontSize(10);
        StampajIznos(amount(t.neto), Money(240), mm(y - 1), 2);
        printer.setFontBold(false);
    };
    printPayoutList(view.orderText(), podaci, logo, form);
}

void StampajRekapitulacijuJubilarnih(const AwardOrderView& view, const std::optional<CompanyData>& podaci)
{
    const QString order = view.orderText();
    PrintJob job(QStringLiteral("Rekapitulacija uplatnih ra~una ") + order);
    Printer& printer = job.printer();
    printer.setPaperSize(kPaperA4);
    printer.setOrientation(PrinterOrientation::Portrait);
    printer.setFontName(QStringLiteral("yuoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(10);

    for (const auto& [x1, x2] : {std::pair{5, 145}, std::pair{150, 200}}) {
        CrtajHorizontalu(x1, x2, 10);
        CrtajHorizontalu(x1, x2, 40);
        CrtajVertikalu(10, 40, x1);
        CrtajVertikalu(10, 40, x2);
    }
    printer.setFontSize(8);
    const std::pair<int, const char*> payer[] = {{12, "ISPLATIOC:"}, {17, "SEDI[TE ISPLATIOCA:"}, {22, "PIB:"},
                                                 {27, "MATI^NI BROJ:"}, {32, "[IFRA DELATNOSTI:"}};
    for (const auto& [y, text] : payer)
        StampajTekst(QString::fromLatin1(text), Money(6), Money(y));
    printer.setFontSize(10);
    if (podaci) {
        const CompanyData& p = *podaci;
        const std::pair<int, QString> values[] = {{11, p.naziv}, {16, p.grad}, {21, p.pib}, {26, p.maticni}, {31, p.sifra}};
        for (const auto& [y, text] : values)
            StampajTekst(text, Money(35), Money(y));
    }
    printer.setFontBold(true);
    const std::pair<int, const char*> office[] = {{12, "REPUBLIKA SRBIJA"}, {17, "MINISTARSTVO FINANSIJA"},
                                                  {25, "-poreska uprava-"}, {30, "organizaciona jedinica"}};
    for (const auto& [y, text] : office)
        StampajCentrirano(QString::fromLatin1(text), Money(175), Money(y));
    printer.setFontBold(false);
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
    StampajIznos(amount(t.bruto), Money(110), Money(97), 2);
    StampajIznos(Money::fromDoubleOrZero(readNumber(t.bruto) - readNumber(t.neoporezivo)), Money(130), Money(97), 2);
    StampajIznos(amount(t.neto), Money(150), Money(97), 2);
    StampajTekst(QStringLiteral("Teku}i ra~uni zaposlenih"), Money(160), Money(97));
    StampajTekst(QStringLiteral("2."), Money(5), Money(107));
    StampajTekst(QStringLiteral("Porez na zarade"), Money(35), Money(107));
    StampajIznos(amount(view.taxRate()), Money(90), Money(107), 2);
    StampajIznos(amount(t.porez), Money(150), Money(107), 2);
    StampajTekst(view.taxAccount(), Money(160), Money(107));

    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 200, 112);
    printer.setDrawWidth(3);

    printer.setFontSize(10);
    const std::pair<int, std::pair<const char*, QString>> summary[] = {
        {117, {"UKUPNO TRO[AK:", t.bruto}}, {122, {"NETO:", t.neto}}, {127, {"JAVNI PRIHODI (POR+DOP):", t.porez}}};
    for (const auto& [y, line] : summary) {
        StampajTekst(QString::fromLatin1(line.first), Money(5), Money(y));
        StampajDesno(FormatirajIznos(amount(line.second)), Money(90), Money(y));
    }
    for (const auto& [x, text] : {std::pair{40, "Obra~unao"}, std::pair{105, "[ef ra~unovodstva"},
                                  std::pair{170, "Direktor"}}) {
        StampajCentrirano(QString::fromLatin1(text), Money(x), Money(137));
        StampajCentrirano(QStringLiteral("_______________________"), Money(x), Money(144));
    }
    StampajTekst(QStringLiteral("U ________________, __________201__ godine"), Money(5), Money(152));
    job.finish();
}
