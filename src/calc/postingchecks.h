#pragma once
// What the calculation windows check before a calculation or a posting.
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QString>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

// A gross or net below 0 (a price of work left at 0 gives one) is never
// posted; nothing the calculation showed as ready may hide it.
inline bool anyBelowZero(std::initializer_list<double> amounts)
{
    for (double a : amounts)
        if (a < 0)
            return true;
    return false;
}

// The refusal of such a calculation, naming the employee.
inline QString negativePayMessage(const QString& ime, const QString& prezime, qint32 idRadnik)
{
    return QStringLiteral("Bruto ili neto zarada radnika %1 %2 (%3) je manja od 0! Obracun nije proknjizen.")
        .arg(ime.trimmed(), prezime.trimmed())
        .arg(idRadnik);
}

// Pay is posted in dinars and para. A net or gross with digits below the
// para (one stored so before, calculated with again) is never posted: the
// refusal names the first such amount, as `naziv` (stored form), and the
// employee; nothing when every amount is to the para.
inline std::optional<QString> belowParaRefusal(std::initializer_list<std::pair<const char*, Money>> amounts,
                                               const QString& ime, const QString& prezime, qint32 idRadnik)
{
    for (const auto& [naziv, amount] : amounts) {
        if (amount.rounded(2) == amount)
            continue;
        return QStringLiteral("Iznos \"%1\" radnika %2 %3 (%4) je %5, a zarada se knji`i u dinarima i parama! "
                              "Ispravite iznos od kog je obra~unat pa izra~unajte ponovo. Obracun nije proknjizen.")
            .arg(QString::fromLatin1(naziv), ime.trimmed(), prezime.trimmed())
            .arg(idRadnik)
            .arg(shownAmount(amount));
    }
    return std::nullopt;
}

// What a calculate or post button of a calculation window says without an
// employee chosen: nothing is calculated or posted for nobody.
inline QString noEmployeeChosen()
{
    return QStringLiteral("Niste izabrali radnika!");
}

// Without an employee shown, that sentence as a warning, and true.
inline bool saidWithoutEmployee(bool employeeShown)
{
    if (employeeShown)
        return false;
    messages().message(noEmployeeChosen(), MessageIcon::Warning);
    return true;
}

// Years of service are whole years from 0 to what their columns (radni_staz,
// god_staza, ukradni_staz) hold. A start after the month calculated counts
// below 0: such years would take seniority pay off, and the agreed net's
// seniority share would divide by 1 + years x rate, which they can make 0.
inline NumberRange yearsOfServiceRange()
{
    return NumberRange::whole(0, 32767);
}

// The refusal of the years shown in the box `naziv` (stored form) when they
// are not such years; nothing when they are.
inline std::optional<QString> yearsOfServiceRefusal(double years, const QString& naziv)
{
    const NumberRange range = yearsOfServiceRange();
    if (years >= range.min && years <= range.max && years == std::floor(years))
        return std::nullopt;
    return QStringLiteral("U polju \"%1\" godine sta`a su %2, a mogu biti samo ceo broj od %3 do %4! Ispravite "
                          "ih (ili datum po~etka rada) pa izra~unajte ponovo.")
        .arg(naziv, plainNumber(years), plainNumber(range.min), plainNumber(range.max));
}
