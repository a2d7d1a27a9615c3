/*
 * Builds the header text of an order kind from a fixed table of numbers and names.
 */
#include "otherincome/orderkinds.h"

namespace OrderKinds {

QString header(int kind)
{
    static const struct {
        int kind;
        const char* name;
    } kNames[] = {
        {1, "Jubilarne nagrade"},
        {2, "Godi{nje nagrade"},
        {3, "Ugovor o privremenim i povremenim poslovima"},
        {4, "Autorska naknada"},
        {5, "Ugovor o dopunskom radu"},
        {6, "Ugovor o delu"},
        {7, "Stru~na praksa"},
        {8, "Javni radovi"},
        {9, "Obracun zakupa"},
        {10, "Putni tro{kovi"},
        {11, "Otpremnina za odlazak u penziju"},
        {12, "Odvojeni `ivot"},
        {13, "Dnevnice"},
        {99, "Akontacije"},
    };
    // Kind 6 gives "6 - Ugovor o delu"; a number missing from the table, such as 14, falls through
    // to the bare number below.
    for (const auto& k : kNames)
        if (k.kind == kind)
            return QString::number(kind) + QStringLiteral(" - ") + QString::fromLatin1(k.name);
    return QString::number(kind);
}

}  // namespace OrderKinds
