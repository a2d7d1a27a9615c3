#pragma once
// "SPECIFIKACIJA UZ PORESKU PRIJAVU": the one-page statement that goes
// with a tax return of the PP OPJ family, printed by the windows that hold
// the return's tax.
#include "common/printing.h"
#include "platform/money.h"
#include <QtCore/QString>
#include <optional>

class Database;
class QImage;

// The payer's municipality as `parametri2` keeps it.
struct OpstinaIsplatioca {
    QString sifra;  // sifra_opstine
    QString naziv;  // opstina
};

// The page on the current printer: the letterhead, the form code ("PP OPJ",
// "PP OPJ1", "PP OPJ6"), the payer's PIB, one row with the municipality and
// the tax, the tax again as the total, and the three signature lines when
// asked. Missing company data or municipality print empty fields.
void StampajSpecifikaciju(const QString& obrazac, Money porez, bool potpisi,
                          const std::optional<CompanyData>& podaci, const std::optional<OpstinaIsplatioca>& opstina,
                          const QImage& logo);
// The same with the company record of the firm's company database, the first
// record of `parametri2` of its payroll database (either may be missing) and
// the main window's logo.
void StampajSpecifikaciju(const QString& obrazac, Money porez, bool potpisi, Database* preduzece, Database* plate,
                          const QImage& logo);
