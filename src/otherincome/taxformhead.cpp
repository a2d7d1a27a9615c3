/*
 * Draws the payer's and the tax office's blocks of a form on the current printer, at positions the
 * caller gives, with a width limit on each text.
 */
#include "otherincome/taxformhead.h"
#include "platform/printer.h"

namespace {
// The captions start at 6, the values at 35.
constexpr double kCaptionX = 6, kValueX = 35;
}  // namespace

void StampajIsplatioca(const CompanyData* podaci, double top, double desno)
{
    Printer& printer = currentPrinter();
    printer.setFontBold(false);
    printer.setFontSize(8);
    const char* const captions[] = {"ISPLATIOC:", "SEDI[TE ISPLATIOCA:", "PIB:", "MATI^NI BROJ:", "[IFRA DELATNOSTI:"};
    double y = top;
    for (const char* caption : captions) {
        StampajUSirinu(QString::fromLatin1(caption), Money::fromDouble(kCaptionX), Money::fromDouble(y),
                       kValueX - 1 - kCaptionX);
        y += 5;
    }
    // Set before the early return, so a form without company data also goes on at 10 pt.
    printer.setFontSize(10);
    if (!podaci)
        return;
    y = top - 1;
    // The values pair with the captions by position alone, so both lists must keep the same order
    // and length.
    for (const QString& value : {podaci->naziv, podaci->grad, podaci->pib, podaci->maticni, podaci->sifra}) {
        StampajUSirinu(value, Money::fromDouble(kValueX), Money::fromDouble(y), desno - 1 - kValueX);
        y += 5;
    }
}

void StampajPoreskuUpravu(double x, double top, double sirina)
{
    Printer& printer = currentPrinter();
    printer.setFontSize(10);
    printer.setFontBold(true);
    // The first number is the offset from the top: with top 20 the lines stand at 20, 25, 33 and
    // 38.
    for (const auto& [below, line] : {std::pair{0, "REPUBLIKA SRBIJA"}, std::pair{5, "MINISTARSTVO FINANSIJA"},
                                      std::pair{13, "-poreska uprava-"}, std::pair{18, "organizaciona jedinica"}})
        StampajUSirinu(QString::fromLatin1(line), Money::fromDouble(x), Money::fromDouble(top + below), sirina,
                       TextAnchor::Centre);
    printer.setFontBold(false);
}
