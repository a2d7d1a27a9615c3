#pragma once
// What the net-based sheet needs before a calculation: the month's
// parameters, the fund of hours, the years of service and the inputs of a
// new calculation.
#include "calc/netsheet.h"
#include <QtCore/QDate>

class Database;
class Recordset;

// UcitajParametre: the month's row of parametri_po_mesecima (ctx.mesec,
// ctx.godina) into the sheet and mPoreskoOslobodjenje. With no row it shows
// "Greska kod pronalazenja parametara za izabrani mesec!" and returns false:
// the window then closes.
bool ucitajParametre(NetSheet& sheet, const NetContext& ctx);

// PostaviFondSati: the fixed fund of ctx.postavke.fiksni_sati into
// txtRadni_Sati and mFondSati, or, when there is none, izracunajFondSati.
void postaviFondSati(NetSheet& sheet, const NetContext& ctx, int mesec, int godina, int postaviSate);

// IzracunajFondSati: Monday to Friday days of the month times 8 into
// mFondSati, and into txtRadni_Sati when postaviSate is 1.
void izracunajFondSati(NetSheet& sheet, int mesec, int godina, int postaviSate);


// IzracunajStaz: txtGRD and txtGrd2 from txtPocetak, txtPG, txtPM and the
// sheet's month; both "0" when txtPocetak holds no date.
void izracunajStaz(NetSheet& sheet, const NetContext& ctx);

// PripremiObracun: the inputs of a new calculation for the employee.
void pripremiObracun(NetSheet& sheet, const NetContext& ctx, qint32 idRadnik);
