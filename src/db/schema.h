#pragma once
// The reference schema of the program's own databases. The DDL lives in
// src/db/*.sql and is built into the program; the program writes firme.mdb,
// the template payroll database prazna/plate.mdb and the template company
// database prazna/tardralen.mdb from it.
#include <QtCore/QString>

namespace Schema {

// The DDL text of one schema by its name without ".sql" ("schema_plate"):
// that file followed by its parts <name>_*.sql in name order; empty when
// there is no such schema.
QString ddl(const QString& name);

// New databases at `path` (DbError when the file exists or cannot be written).
// Built under a temporary name and renamed when complete, so a failure never
// leaves half a database under the final name.
void createFirmeDatabase(const QString& path);
// The template payroll database carries the municipality list `opstine`
// (src/db/data/opstine.tsv, names in the stored form).
void createTemplateDatabase(const QString& path);
// An empty company database (`podaci`) of the shape this program reads.
void createCompanyDatabase(const QString& path);

// The schema version the template carries (`aaverzija`.`Verzija`).
int templateVersion();

// <root>/prazna/plate.mdb, found whatever the case of its folder and name.
QString templatePath(const QString& rootFolder);
// <root>/prazna/tardralen.mdb, found the same way.
QString companyTemplatePath(const QString& rootFolder);

// Writes the template payroll database into <root>/prazna/ when the root has
// none, or when the one there carries an older (or unreadable) version, so a
// newer program brings its schema to the firms. True when it wrote the
// payroll template. Also writes prazna/tardralen.mdb when there is none; an
// existing one belongs to the program that keeps it and is never replaced.
bool ensureTemplateFolder(const QString& rootFolder);

}  // namespace Schema
