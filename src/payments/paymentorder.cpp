/*
 * Prints payment orders: it checks both accounts, then draws the frame, the fixed labels and the
 * values of one form, in millimetres from an origin the caller gives. drawPaymentOrder does the
 * drawing, and both overloads of StampajNalogZaPrenos fill a PaymentOrderText and end in it. It
 * draws on the current printer, so a print job has to be open by then: the five-input overload
 * opens its own, while the thirteen-input one draws into its caller's. The tables at the top hold
 * the geometry, and the shape chooses which position a value takes from them.
 */
#include "payments/paymentorder.h"
#include "db/records.h"
#include "common/identifiers.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"

namespace {

// The texts drawn in this font are YU-ASCII, where ` ~ { } stand for ž č š ć. The labels pass
// through fromLatin1, which cannot carry the real letters, so keep new ones in the same spelling.
const QString kFont = QStringLiteral("yuoptimar");

struct Point {
    double x, y;
};

// Value positions per shape, in the order Inputs13, Inputs5, OB3, A4.
struct Place {
    // Indexed by the numeric value of PaymentOrderShape. Reordering the enumerators would silently
    // swap positions, a fifth one would read past the end, and a table given too few points is
    // filled up with {0, 0}, which prints at the origin.
    Point at[4];
    const Point& operator[](PaymentOrderShape s) const { return at[int(s)]; }
};

const Place kPlatilac{{{19, 11}, {19, 11}, {19, 11}, {20, 12}}};
const Place kAdresa{{{19, 16}, {19, 16}, {19, 16}, {19, 16}}};
const Place kSvrha{{{19, 34}, {19, 34}, {19, 34}, {20, 35}}};
const Place kPrimalac{{{19, 55}, {19, 55}, {19, 55}, {20, 56}}};
const Place kSifra{{{113, 18}, {113, 18}, {113, 18}, {114, 17}}};
const Place kValuta{{{131, 16}, {131, 16}, {131, 16}, {130, 15}}};
const Place kIznos{{{164, 16}, {164, 16}, {164, 16}, {165, 15}}};
const Place kRacunD{{{139, 29}, {139, 29}, {139, 29}, {140, 28}}};
// On A4 the debit model and reference stand inside their box, whose top is at 41.
const Place kPozivD{{{139, 42}, {139, 41}, {139, 40}, {140, 41.5}}};
const Place kModelD{{{112, 42}, {112, 41}, {112, 40}, {113, 41.5}}};
const Place kRacunP{{{139, 53}, {139, 53}, {139, 53}, {140, 52}}};
const Place kPozivP{{{139, 66}, {139, 66}, {139, 66}, {140, 65}}};
const Place kModelP{{{112, 66}, {112, 66}, {112, 66}, {113, 65}}};

struct Box {
    double x1, x2, y1, y2;
};

// How far a value keeps from its box's right and bottom sides.
constexpr double kClear = 0.5;

// Each entry gives both x values first and then both y values, while printer.box takes corner by
// corner. The right and bottom sides are repeated as plain numbers in the value calls of
// drawPaymentOrder, so a box that is resized here needs its number changed there too.
const Box kBoxes[] = {
    {15, 100, 10, 23},   // payer
    {15, 100, 32, 45},   // purpose
    {15, 100, 54, 67},   // recipient
    {111, 122, 17, 23},  // payment code
    {127, 138, 14, 23},  // currency
    {142, 194, 14, 23},  // amount
    {111, 194, 28, 36},  // payer account
    {111, 122, 41, 47},  // debit model
    {130, 194, 41, 47},  // debit reference
    {111, 194, 52, 60},  // recipient account
    {111, 122, 65, 71},  // credit model
    {130, 194, 65, 71},  // credit reference
    {162, 167, 76, 81},  // urgent
};

struct Label {
    const char* text;
    double x, y;
    // Where the next text on its line begins; 0: nothing follows.
    double end = 0;
};

// Printed in 8 pt before the place and date.
const Label kLabels[] = {
    {"du`nik - nalogodavac", 15, 6},
    {"svrha pla}anja", 15, 28},
    {"poverilac - primalac", 15, 50},
    {"pe~at i potpis nalogodavca", 15, 75, 53},  // the place and date follow
    {"{ifra", 111, 10},
    {"pla}anja", 111, 13},
    {"valuta", 127, 10},
    {"iznos", 142, 10},
    {"ra~un du`nika - nalogodavca", 111, 24},
    {"model i poziv na broj (zadu`enje)", 111, 37},
    {"ra~un poverioca - primaoca", 111, 48},
    {"model i poziv na broj (odobrenje)", 111, 61},
    {"datum valute", 111, 82},
};

// Picks one text of the company record through a pointer to member. A missing database or record
// gives an empty text instead of an error, and the record is read again on every call.
QString companyField(const PaymentOrderFirm& firma, QString CompanyData::*field)
{
    if (!firma.preduzece)
        return QString();
    const std::optional<CompanyData> podaci = readCompanyData(*firma.preduzece);
    return podaci ? (*podaci).*field : QString();
}

// Adds a line only when orderAccountDigits gives no value, which is the condition drawPaymentOrder
// relies on when it dereferences the same result.
void refuseAccount(QStringList& refused, const QString& racun, const QString& whose, const char* box)
{
    if (orderAccountDigits(racun))
        return;
    // A blank name drops the whole " za " part, so the line reads "box: reason" instead of "box za
    // : reason".
    const QString za = trimBlanks(whose).isEmpty() ? QString() : QStringLiteral(" za ") + trimBlanks(whose);
    // One arg call with three texts fills the placeholders in a single pass, so a name that
    // happens to contain "%3" stays as it is.
    refused << QStringLiteral("%1%2: %3").arg(QString::fromLatin1(box), za, bankAccountRefusal(racun));
}

}  // namespace

QStringList paymentOrderAccountRefusals(const QString& platilac, const QString& racunDuznika,
                                        const QString& primalac, const QString& racunPrimaoca)
{
    // Both accounts are checked before returning, payer first, so a single message can name both.
    // Nothing is drawn, so a caller can also ask before it opens a job.
    QStringList refused;
    refuseAccount(refused, racunDuznika, platilac, "ra~un du`nika - nalogodavca");
    refuseAccount(refused, racunPrimaoca, primalac, "ra~un poverioca - primaoca");
    return refused;
}

void drawPaymentOrder(const PaymentOrderText& n, PaymentOrderShape shape, Money x0, Money y0)
{
    if (const QStringList refused = paymentOrderAccountRefusals(n.platilac, n.racunDuznika, n.primalac, n.racunPrimaoca);
        !refused.isEmpty())
        throw RefusedError(QStringLiteral("Nalog nije od{tampan: ") + refused.join(QStringLiteral("; ")));
    // These dereferences rest on the check above: an empty list of refusals means
    // orderAccountDigits gave a value for both texts.
    const QString racunDuznika = *orderAccountDigits(n.racunDuznika);
    const QString racunPrimaoca = *orderAccountDigits(n.racunPrimaoca);
    Printer& printer = currentPrinter();
    auto at = [&](double x) { return x0 + Money::fromDouble(x); };
    auto atY = [&](double y) { return y0 + Money::fromDouble(y); };
    auto text = [&](const QString& t, double x, double y) { StampajTekst(t, at(x), atY(y)); };
    // A value within its box, which ends at `right` (and at `bottom`, where
    // a long text may take a second line).
    auto value = [&](const QString& t, const Place& p, double right, double bottom = 0) {
        // The room is measured from the value's own position, so moving a value also changes its
        // width. The amount on Inputs5 starts at 164 in a box ending at 194 and gets 194 - 0.5 -
        // 164 = 29.5.
        const double x = p[shape].x, y = p[shape].y;
        if (bottom > 0)
            StampajUProstor(t, at(x), atY(y), right - kClear - x, bottom - kClear - y);
        else
            StampajUSirinu(t, at(x), atY(y), right - kClear - x);
    };

    printer.setFontName(kFont);
    printer.setFontSize(10);
    // A thin frame, whatever an earlier report left.
    printer.setDrawWidth(1);
    // Boxes and rules are placed with doubles and texts with Money, so the origin is kept in both
    // forms.
    const double ox = x0.toDouble();
    const double oy = y0.toDouble();
    for (const Box& b : kBoxes)
        printer.box(ox + b.x1, oy + b.y1, ox + b.x2, oy + b.y2);
    CrtajHorizontalu(ox + 15, ox + 80, oy + 74);
    CrtajHorizontalu(ox + 48, ox + 100, oy + 81);
    // The two heights come first and the x last. The rule runs at 105, between the left boxes,
    // which end at 100, and the right ones, which begin at 111.
    CrtajVertikalu(oy + 12, oy + 75, ox + 105);
    CrtajHorizontalu(ox + 111, ox + 146, oy + 81);

    printer.setFontSize(8);
    for (const Label& l : kLabels) {
        // The signature label starts at 15 and the next text at 53, so it is held to 53 - 0.5 - 15
        // = 37.5.
        if (l.end > 0)
            StampajUSirinu(QString::fromLatin1(l.text), at(l.x), atY(l.y), l.end - kClear - l.x);
        else
            text(QString::fromLatin1(l.text), l.x, l.y);
    }
    // Above the place-and-date rule, which ends at 100.
    StampajUSirinu(n.mestoIDatum, at(53), atY(76), 100 - kClear - 53);
    text(QStringLiteral("mesto i datum prijema"), 66, 82);
    text(QStringLiteral("hitno"), 162, 82);

    printer.setFontSize(10);
    text(QStringLiteral("NALOG ZA PRENOS"), 159, 5);

    printer.setFontSize(7);
    // Tests whether a number is set, not its value: an order number of 0 is printed as "0".
    if (shape == PaymentOrderShape::Inputs13 && n.broj)
        text(QString::number(*n.broj), 25, 87);
    text(QStringLiteral("Obrazac broj 3"), 97, 87);

    printer.setFontSize(10);
    // The payer's name over the address: a line each; without the address two.
    if (shape != PaymentOrderShape::A4) {
        value(n.platilac, kPlatilac, 100);
        value(n.adresa, kAdresa, 100);
    } else {
        // No address is printed here, so the name may wrap in the whole box: 100 - 0.5 - 20 = 79.5
        // wide and 23 - 0.5 - 12 = 10.5 high.
        value(n.platilac, kPlatilac, 100, 23);
    }
    value(n.svrha, kSvrha, 100, 45);
    value(n.primalac, kPrimalac, 100, 67);
    value(n.sifra, kSifra, 122);
    value(n.valuta, kValuta, 138);
    value(QStringLiteral("=") + n.iznos, kIznos, 194);
    // The digits worked out at the top are printed here, not the text as it was given in n.
    value(racunDuznika, kRacunD, 194);
    value(n.pozivZaduzenje, kPozivD, 194);
    value(n.modelZaduzenje, kModelD, 122);
    value(racunPrimaoca, kRacunP, 194);
    value(n.pozivOdobrenje, kPozivP, 194);
    value(n.modelOdobrenje, kModelP, 122);
}

Money paymentOrderShift(Database& plate)
{
    const std::optional<Records::Postavke> postavke = Records::postavke(plate);
    return postavke ? postavke->xPomeranjeNalog : Money();
}

void StampajNalogZaPrenos(const PaymentOrderFirm& firma, const QString& nalogodavac, const QString& svrha,
                          const QString& primalac, const QString& sifra, Money iznos, const QString& racunDuznika,
                          const QString& racunPrimaoca, const QString& pozivZaduzenje,
                          const QString& pozivOdobrenje, const QString& modelZaduzenje,
                          const QString& modelOdobrenje, const QString& mestoIDatum, qint16 broj,
                          bool saPomeranjem)
{
    Money pomeranje;
    // Without the flag or without the database the shift stays zero.
    if (saPomeranjem && firma.plate)
        pomeranje = paymentOrderShift(*firma.plate);
    PaymentOrderText n;
    n.platilac = nalogodavac;
    n.adresa = firma.adresa;
    n.svrha = svrha;
    n.primalac = primalac;
    n.sifra = sifra;
    n.valuta = QStringLiteral("RSD");
    n.iznos = FormatirajIznos(iznos, 2);
    n.racunDuznika = racunDuznika;
    n.pozivZaduzenje = pozivZaduzenje;
    n.modelZaduzenje = modelZaduzenje;
    n.racunPrimaoca = racunPrimaoca;
    n.pozivOdobrenje = pozivOdobrenje;
    n.modelOdobrenje = modelOdobrenje;
    n.mestoIDatum = mestoIDatum;
    n.broj = broj;
    // The shift moves the whole form sideways only: with a shift of 2 the origin is 88, and the
    // amount stands at 88 + 164 = 252 on the page.
    drawPaymentOrder(n, PaymentOrderShape::Inputs13, Money(86) + pomeranje, Money(55));
}

void StampajNalogZaPrenos(const PaymentOrderFirm& firma, const QString& primalac, const QString& racunPrimaoca,
                          Money iznos,
                          const QString& pozivZaduzenje, const QString& pozivOdobrenje, const QString& nalog,
                          const QString& racunIsplate)
{
    PaymentOrderText n;
    n.platilac = companyField(firma, &CompanyData::naziv);
    n.adresa = firma.adresa;
    n.svrha = nalog;
    n.primalac = primalac;
    n.sifra = QStringLiteral("253");
    n.valuta = QStringLiteral("RSD");
    n.iznos = FormatirajIznos(iznos, 2);
    n.racunDuznika = racunIsplate;
    n.pozivZaduzenje = pozivZaduzenje;
    n.modelZaduzenje = QStringLiteral("97");
    n.racunPrimaoca = racunPrimaoca;
    n.pozivOdobrenje = pozivOdobrenje;
    n.modelOdobrenje = QStringLiteral("97");
    // Without company data this is just a blank and the date.
    n.mestoIDatum = trimBlanks(companyField(firma, &CompanyData::grad)) + QLatin1Char(' ')
                    + Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    // Opened only after the company data has been read, so a failing read leaves no job begun. A
    // refused account throws from drawPaymentOrder before finish is reached.
    PrintJob job(QStringLiteral("Nalog za prenos"), kA4Landscape);
    drawPaymentOrder(n, PaymentOrderShape::Inputs5, Money(86), Money(55));
    job.finish();
}
