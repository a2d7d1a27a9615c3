/*
 * Gates writing and printing on the last display: a stale state yields a refusal sentence, and any
 * refusal becomes a warning and a false result.
 */
#include "payments/shownlists.h"
#include "platform/messages.h"

QString shownListsRefusal(ShowingStale stale)
{
    if (stale == ShowingStale::No)
        return {};
    return QStringLiteral("Poslednji prikaz spiskova nije uspeo. Prika`ite spiskove ponovo!");
}

bool shownListsTaken(ShowingStale stale, const QString& notMade)
{
    const QString why = shownListsRefusal(stale);
    if (why.isEmpty())
        return true;
    messages().message(notMade + QLatin1Char(' ') + why, MessageIcon::Warning);
    return false;
}
