#pragma once
// The kinds of other incomes as the order dialog's header names them.
#include <QtCore/QString>

namespace OrderKinds {

// "3 - Ugovor o privremenim i povremenim poslovima" and so on (stored form);
// a kind without a name gives its number alone.
QString header(int kind);

}  // namespace OrderKinds
