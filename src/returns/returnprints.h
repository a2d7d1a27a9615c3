#pragma once
// The monthly returns printed as their official forms on A4 portrait, from
// the rows as they stand: every cell is printed as the text it holds.
#include "common/printing.h"
#include <QtCore/QString>
#include <optional>

class TextListModel;
using ReturnRowsModel = TextListModel;

// The window's labels, as the fillers wrote them (stored form).
struct ReturnLabels {
    QString mesec;
    QString godina;
    QString iSplata;
    QString racun;  // PP OPJ: the payee account of the tax
};

// "Obrazac PP OPJ" on one page. Without company data the payer's fields stay empty.
void StampajPPOPJ(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci);
// "Obrazac PP OD" on two pages: rows 1 to 33, then the rest and the signatures.
// False, and nothing printed, when the list holds fewer than 33 rows.
bool StampajPPOD(const ReturnRowsModel& rows, const ReturnLabels& labels,
                 const std::optional<CompanyData>& podaci);
// "PP OD-P" from the first 11 rows. False, and nothing printed, with fewer rows.
bool StampajPPODP(const ReturnRowsModel& rows, const ReturnLabels& labels,
                  const std::optional<CompanyData>& podaci);
