/*
 * Keeps the ordered list that ties each stored column of a sick or maternity leave calculation to
 * the place its value comes from. The array is a constant of this unit, and columns() hands out a
 * view of it, so the writer and the reader walk the same entries.
 */
#include "db/bolovanjaobracuni.h"

namespace BolovanjaObracuni {

namespace {

using S = Source;
constexpr FieldKind Cur = FieldKind::Currency;

// A sheet field is named just where the source is S::Field; the other sources leave it null, so
// check the source before using it. The first four entries form the row's key.
const Column kColumns[] = {
    {"porodiljsko", S::Kind, nullptr, FieldKind::YesNo, true},
    {"ID_RADNIK", S::Field, "txtID_Radnik", FieldKind::Long, true},
    {"mesec", S::Field, "lblMesec", FieldKind::Integer, true},
    {"godina", S::Field, "lblGodina", FieldKind::Integer, true},
    {"broj_sati", S::Field, "txtSati", FieldKind::Double, false},
    {"BRUTO", S::Field, "txtBruto", Cur, false},
    {"porez_na_zaradu", S::Field, "txtPZ", Cur, false},
    {"Doprinosi_PIO", S::Field, "txtDPIO", Cur, false},
    {"Doprinosi_zo", S::Field, "txtDZO", Cur, false},
    {"doprinosi_nezaposlenost", S::Field, "txtDNEZ", Cur, false},
    {"ukupno_doprinosa", S::Field, "txtDUK", Cur, false},
    {"Doprinosi_PIO_F", S::Field, "txtDPIOF", Cur, false},
    {"Doprinosi_zo_F", S::Field, "txtDZOF", Cur, false},
    {"doprinosi_nezaposlenost_f", S::Field, "txtDNEZF", Cur, false},
    {"ukupno_doprinosa_F", S::Field, "txtDUKF", Cur, false},
    {"ukupno_obaveza", S::TotalCost, nullptr, Cur, false},
    {"NETO", S::Field, "txtNeto", Cur, false},
    {"tekuci_Racun", S::Field, "txtTekuci", FieldKind::Text, false},
    {"Oslobodjenje", S::Field, "txtNeoporezivo", Cur, false},
    {"solidarni_porez", S::Field, "txtSolidarni", Cur, false},
    {"m4dani", S::Zero, nullptr, FieldKind::Integer, false},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const Column> columns()
{
    return kColumns;
}

}  // namespace BolovanjaObracuni
