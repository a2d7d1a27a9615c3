#pragma once
// `plate --company-data FIRM YEAR`: the company data `podaci` of a firm's year
// entered from a shell, as `field=value` lines, and shown in the same form so
// that they can be saved, edited and fed back.
#include "db/podaci.h"
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace CompanyDataCommand {

// The lines of `input` as values to store: blank lines are skipped, name and
// value lose the blanks around them, names take the spelling of `fields`
// (matched without regard to case) and values the stored form. PIB, maticni
// and ziroracun are checked. StartupError (stored form) naming every refused
// line with its field.
Podaci::Values parse(const QString& input, const QStringList& fields);

// Parses `input` against the template's `podaci` and writes it into the
// firm's year (its tardralen.mdb, made from the template when the folder has
// none) in one transaction. StartupError for an unknown firm, a year without
// the firm's folder, refused lines or a field the firm's table lacks;
// nothing is written then. DbError when the database cannot be written.
void write(const QString& firm, const QString& year, const QString& input);

// The stored fields as `field=value` lines, letters as letters; empty when
// there is no record. StartupError as for write(), also when the firm's
// folder has no company database.
QString show(const QString& firm, const QString& year);

}  // namespace CompanyDataCommand
