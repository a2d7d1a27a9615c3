#pragma once
// The month-end buttons of the run list: the PPP-PD fill, the
// health-insurance file, the spreadsheet lists and the ledger hand-off.
class RunListView;

// "PPP-PD u XML format": opens the PPP-PD window, fills it and marks the part.
void cmdIZvoz_Click(RunListView& spisak);
// "Fajl za RZZO".
void cmdSnimi_Click(RunListView& spisak);
// "Izvoz u Excel": "Novi spisak" always, "Dod.spisak" when it has rows.
void cmdExcel_Click(RunListView& spisak);
// "Nalog za knji`enje u TV": the month and year labels into the ledger
// posting window, which is then shown modally.
void cmdNAlogTV_Click(RunListView& spisak);
