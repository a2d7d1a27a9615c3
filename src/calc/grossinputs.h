#pragma once
// The inputs of a gross-based calculation: years of service, the fund of
// hours, a new calculation, the additions and the gross salary, and the
// handlers that keep the bases up to date when hours change.
#include "calc/grosssheet.h"

// The gross-up of a net amount with the rates the sheet holds now:
// whole((N - PZ/100 * PO) / (1 - PIO/100 - NEZ/100 - ZO/100 - PZ/100)).
Money grossUp(const GrossSheet& sheet, const Exact& neto);

// IzracunajStaz: whole years of service into txtGRD ("0" without a start date).
void izracunajStazBruto(GrossSheet& sheet, const GrossContext& ctx);

// PobrisiSate: "0" into the six hour-entry fields, in the window's order.
void pobrisiSate(GrossSheet& sheet);

// IzracunajFondSati: Monday to Friday days times 8 into mFondSati (last);
// with postaviRedovne 1 the hour entry is reset and the fund typed as regular hours.
void izracunajFondSatiBruto(GrossSheet& sheet, int mesec, int godina, int postaviRedovne);

// PripremiObracun: a new calculation of the employee shown, up to taxes (ctx.izBruta).
void pripremiObracunBruto(GrossSheet& sheet, const GrossContext& ctx);

// PostaviOsnovnuBruto: the given base gross, additions and taxes (ctx.izBruta).
void postaviOsnovnuBruto(GrossSheet& sheet, const GrossContext& ctx, Money osnovnaBruto);

// IzracunajDodatke: surcharges, seniority, leave and txtBruto from the base
// gross; the hourly base per hour of work (poSatu not 0) or from the base net.
void izracunajDodatke(GrossSheet& sheet, int poSatu);

// The change handlers of txtRadni_Sati, txtSatiBol65, txtSatiBol100 and
// txtSatiGod. Install once per sheet.
void installGrossHourHandlers(GrossSheet& sheet, const GrossContext& ctx);

// The hour entry without a window: each of the six entry fields totals into
// txtRadni_Sati, and the four surcharge kinds are first copied into their
// txtSati* fields. Install once per sheet.
void installHourEntryHandlers(GrossSheet& sheet);
