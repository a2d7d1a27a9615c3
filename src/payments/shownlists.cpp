#include "payments/shownlists.h"
#include "platform/messages.h"

QString shownListsRefusal(ShowingStale stale)
{
    switch (stale) {
    case ShowingStale::No:
        break;
    case ShowingStale::Refused:
        return QStringLiteral("Poslednji prikaz spiskova nije uspeo. Prika`ite spiskove ponovo!");
    case ShowingStale::Changed:
        return QStringLiteral("Izbor je promenjen posle poslednjeg prikaza spiskova. Prika`ite spiskove ponovo!");
    }
    return {};
}

bool shownListsTaken(ShowingStale stale, const QString& notMade)
{
    const QString why = shownListsRefusal(stale);
    if (why.isEmpty())
        return true;
    messages().message(notMade + QLatin1Char(' ') + why, MessageIcon::Warning);
    return false;
}
