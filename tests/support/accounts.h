#pragma once
// Bank accounts for fixtures: a bank's three digits and an account number
// with the control digits that make them an account.
#include <QtCore/QString>

// The two control digits of bank `bank` and account number `number`.
inline QString accountControl(int bank, qint64 number)
{
    const QString digits = QString::number(bank) + QString::number(number).rightJustified(13, QLatin1Char('0'))
                           + QStringLiteral("00");
    int rest = 0;
    for (const QChar c : digits)
        rest = (rest * 10 + c.digitValue()) % 97;
    return QString::number(98 - rest).rightJustified(2, QLatin1Char('0'));
}

// "160-0000000000001-95": the number padded to 13 digits.
inline QString fullAccount(int bank, qint64 number)
{
    return QString::number(bank) + QLatin1Char('-') + QString::number(number).rightJustified(13, QLatin1Char('0'))
           + QLatin1Char('-') + accountControl(bank, number);
}

// "160-1-95": the short form, the number without its leading zeros.
inline QString shortAccount(int bank, qint64 number)
{
    return QString::number(bank) + QLatin1Char('-') + QString::number(number) + QLatin1Char('-')
           + accountControl(bank, number);
}

// "160000000000000195": the 18 digits every file writes.
inline QString accountDigits(int bank, qint64 number)
{
    return QString(fullAccount(bank, number)).remove(QLatin1Char('-'));
}
