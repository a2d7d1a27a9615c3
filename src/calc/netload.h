#pragma once
// What the net-based sheet shows of stored rows: the clear of the
// calculation, the stored advance, the month's advance under a final
// calculation, the stored final calculation, the deduction lines booked with
// them and the change of one line's amount. Nothing here writes the database.
#include "calc/netsheet.h"
#include <optional>

class Database;
struct NetCalcServices;

// PobrisiPolja: every hour, amount and result box and both columns "0",
// txtOsnovica empty, the advance's lines gone, the minimum mark cleared.
void netClearCalculation(NetSheet& sheet);

// The effective hours of the hour boxes into txtSviSati.
void netEffectiveHours(NetSheet& sheet);

// The stored advance (akontacija_obracuni) of the employee in the sheet's
// month. False, with "Nije pronadjen obracun u bazi!" and the clear, when
// there is none.
bool ucitajAkontaciju(NetSheet& sheet, Database& db, qint32 idRadnik);

// The month's stored advance as the start of a final calculation: its
// amounts in the advance column, its hours and additions in the boxes, the
// hourly average worked out again. False when there is none: the clear,
// and the message unless `quiet`.
bool ucitajAkontacijuZaKonacni(NetSheet& sheet, const NetContext& ctx, const NetCalcServices& services,
                               qint32 idRadnik, bool quiet);

// The stored final calculation: the month in the month column, the boxes
// the month less the advance column. The type labels and txtONeto come from
// the row too. False, with the message and the clear, when there is none.
bool ucitajKonacni(NetSheet& sheet, Database& db, qint32 idRadnik);

// The lines booked with a stored advance into listObustave, with the totals
// of the screen's part.
void ucitajObustaveAkontacije(NetSheet& sheet, Database& db, qint64 idObracun);
// The lines booked with a stored final calculation into listObustave2, with
// the part's and the month's totals.
void ucitajObustave(NetSheet& sheet, Database& db, qint64 idObracun);

// A new amount for line `row` of listObustave (`drugaLista` false) or
// listObustave2 and the totals that follow. Nothing changes when no amount
// was accepted, when there is no such row, or for the advance's lines on a
// final screen (they are shown there, not booked).
void promeniIznosObustave(NetSheet& sheet, bool drugaLista, int row, std::optional<Money> iznos);

// The type labels of a stored type 0 to 3 (any other leaves them); the
// share of the tax-free amount for part-time work into lblPO.
void netSetType(NetSheet& sheet, int tip);
void netPartTimeShare(NetSheet& sheet);
