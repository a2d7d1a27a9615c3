#pragma once
// Today's date and time for the whole program; tests can stop the clock.
#include <QtCore/QDateTime>

namespace Clock {
QDateTime now();
QDate today();
void setFixed(const QDateTime& moment);  // tests: now() returns this moment
void reset();                            // back to the system clock
}
