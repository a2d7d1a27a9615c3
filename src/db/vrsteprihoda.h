#pragma once
// The help lists of the income-type code of a PPP-PD row, in the stored form.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace VrstePrihoda {

// "Vrsta primanja": 12 lines, the last one continuing the eleventh entry.
QStringList vrstaPrimanja();
// "Oznaka olak{ice": 8 lines.
QStringList oznakaOlaksice();
// "Oznaka beneficije": 5 lines.
QStringList oznakaBeneficije();

constexpr int kBrojStranica = 9;
constexpr int kSirinaReda = 120;

// The income-type codes that belong on page 1 to 9, in order.
QList<int> kodoviStranice(int stranica);
// The lines of page 1 to 9. Every code of the page starts a line: "<code>
// <description>", a long description going on over further lines of at most
// kSirinaReda characters that carry no code; a code whose description is not
// known stands alone on its line.
QStringList stranica(int stranica);
// The codes of the pages that have no known description, in page order.
QList<int> kodoviBezOpisa();

// Lines joined by CR LF, as the help box holds them.
QString spoji(const QStringList& redovi);

}  // namespace VrstePrihoda
