/*
 * Answers with the system time unless setFixed has stored a valid moment; an invalid one acts like
 * reset.
 */
#include "platform/clock.h"

namespace {
QDateTime fixedMoment;
}

namespace Clock {
QDateTime now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}
QDate today()
{
    return now().date();
}
void setFixed(const QDateTime& moment)
{
    fixedMoment = moment;
}
void reset()
{
    fixedMoment = QDateTime();
}
}
