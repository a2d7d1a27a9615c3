/*
 * Checks tax numbers, company numbers and bank accounts given as text, with no state kept between
 * calls. Accounts pass through two steps: bankAccountForm brings either written form to 18 digits,
 * then controlDigitsHold tests them. bankAccountDigits and bankAccountRefusal run these steps in
 * the same order, so the refusal is empty exactly when the account is accepted.
 */
#include "common/identifiers.h"

namespace {

// Takes ASCII digits alone; QChar::isDigit would let in digits of other scripts. The length is
// tested too, so callers may index up to `count` afterwards.
bool allDigits(const QString& text, qsizetype count)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

bool isValidPib(const QString& text)
{
    if (!allDigits(text, 9))
        return false;
    int p = 10;
    for (qsizetype i = 0; i < 8; ++i) {
        int s = (text[i].digitValue() + p) % 10;
        // A sum ending in 0 counts as 10, which keeps p between 1 and 10.
        if (s == 0)
            s = 10;
        p = (2 * s) % 11;
    }
    // With p = 1 the difference is 10, written as control digit 0; with p = 3 the digit is 8.
    return (11 - p) % 10 == text[8].digitValue();
}

bool isValidCompanyNumber(const QString& text)
{
    return allDigits(text, 8);
}

namespace {

// The 18 digits of a 3-13-2 account in either written form; the control
// digits not checked. Read by hand: a list of thousands of accounts is read
// in every load.
std::optional<QString> bankAccountForm(const QString& text)
{
    const QString account = text.trimmed();
    if (allDigits(account, 18))
        return account;
    // With no dash or just one, `middle` comes out as -1 and the text is refused. A third dash
    // falls inside the middle part, where allDigits refuses it.
    const qsizetype first = account.indexOf(QLatin1Char('-'));
    const qsizetype last = account.lastIndexOf(QLatin1Char('-'));
    const qsizetype middle = last - first - 1;
    if (first != 3 || middle < 1 || middle > 13 || account.size() - last - 1 != 2)
        return std::nullopt;
    const QString bank = account.left(3);
    const QString number = account.mid(first + 1, middle);
    const QString control = account.mid(last + 1);
    if (!allDigits(bank, 3) || !allDigits(number, middle) || !allDigits(control, 2))
        return std::nullopt;
    // "160-12345-95" has a middle part of 5, so 8 zeros go before it.
    return bank + QString(13 - middle, QLatin1Char('0')) + number + control;
}

bool controlDigitsHold(const QString& digits)
{
    // The remainder is carried digit by digit: it stays below 97, so no step exceeds 969, while
    // the whole 18-digit number would overflow a 32-bit int.
    int rest = 0;
    for (const QChar c : digits)
        rest = (rest * 10 + c.digitValue()) % 97;
    return rest == 1;
}

}  // namespace

std::optional<QString> bankAccountDigits(const QString& text)
{
    const std::optional<QString> digits = bankAccountForm(text);
    if (!digits || !controlDigitsHold(*digits))
        return std::nullopt;
    return digits;
}

std::optional<QString> orderAccountDigits(const QString& text)
{
    // An empty string here means no account was given, which callers must keep apart from nullopt,
    // a refused one.
    if (text.trimmed().isEmpty())
        return QString();
    return bankAccountDigits(text);
}

QString bankAccountRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("nema upisan ra~un");
    const std::optional<QString> digits = bankAccountForm(text);
    if (!digits)
        return QStringLiteral("ra~un \"%1\" nije oblika 3 cifre banke, do 13 cifara i 2 kontrolne cifre "
                              "(160-0000000012345-95)")
            .arg(text);
    if (!controlDigitsHold(*digits))
        return QStringLiteral("ra~un \"%1\" ima pogre{ne kontrolne cifre (poslednje dve)").arg(text);
    return QString();
}
