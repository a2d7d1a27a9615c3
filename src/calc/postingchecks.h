#pragma once
// What both calculation windows check before a posting writes anything.
#include <QtCore/QString>
#include <initializer_list>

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
