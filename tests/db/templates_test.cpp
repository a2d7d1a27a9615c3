/*
 * Builds the payroll template and the company database on disk, then reads them back to check
 * their keys, columns and rows. Schema writes each file and Database::open reads it, so what is
 * compared is the stored data and not what was handed in. The last test calls ensureTemplateFolder
 * three times on one root, and each step starts from the files the step before it left.
 */
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

class TemplatesTest : public BaseFolderTest {};

TEST_F(TemplatesTest, TemplateCarriesTheMunicipalityListInTheStoredForm)
{
    const QString file = path("plate.mdb");
    Schema::createTemplateDatabase(file);
    auto db = Database::open(file, true);
    EXPECT_EQ(db->primaryKey(QStringLiteral("opstine")), QStringList{QStringLiteral("SIFRA")});

    Recordset opstine = db->openRecordset(QStringLiteral("opstine"));
    EXPECT_EQ(opstine.recordCount(), 199);
    QMap<qint64, QString> byCode;
    for (; !opstine.eof(); opstine.moveNext()) {
        const Field sifra = opstine["SIFRA"];
        // A number, not the text of the list ("003").
        EXPECT_TRUE(sifra.value().typeId() == QMetaType::LongLong) << sifra.text().toStdString();
        const QString naziv = opstine["Naziv"].text();
        // The stored form keeps to codes below 128, so the | in "Aran|elovac" and the { in
        // "Palilula (Ni{)" are expected as they stand.
        for (QChar c : naziv)
            EXPECT_LT(c.unicode(), 128) << naziv.toStdString() << " is not in the stored form";
        byCode.insert(sifra.integer(), naziv);
    }
    EXPECT_EQ(byCode.value(1), QStringLiteral("Aleksandrovac"));
    EXPECT_EQ(byCode.value(3), QStringLiteral("Aran|elovac"));
    EXPECT_EQ(byCode.value(127), QStringLiteral("Palilula (Ni{)"));
    EXPECT_EQ(byCode.value(218), QStringLiteral("Kula"));
    // The list's order is the table's own order.
    EXPECT_EQ(byCode.firstKey(), 1);
    // The loop above ran to the end, so the recordset must go back to its first row before a field
    // can be read.
    opstine.moveFirst();
    EXPECT_EQ(opstine["SIFRA"].integer(), 1);
}

TEST_F(TemplatesTest, CompanyDatabaseHasTheCompanyData)
{
    const QString file = path("tardralen.mdb");
    Schema::createCompanyDatabase(file);
    auto db = Database::open(file);
    QStringList names;
    for (const FieldDef& f : db->fields(QStringLiteral("podaci")))
        names.append(f.name);
    EXPECT_EQ(names, (QStringList{"naziv", "ADRESA", "grad", "maticni", "registracioni", "sifra", "PIB", "pdv",
                                  "ziroracun", "banka", "vlasnik", "telefon", "JMBG"}));
    EXPECT_TRUE(db->openRecordset(QStringLiteral("podaci")).eof());
    // Creating over an existing file has to fail, not empty it.
    EXPECT_THROW(Schema::createCompanyDatabase(file), DbError);
}

TEST_F(TemplatesTest, CompanyTemplateIsWrittenWhenMissingAndNeverReplaced)
{
    const QString root = path("tarvelin");
    const QString company = path("tarvelin/prazna/tardralen.mdb");
    EXPECT_TRUE(Schema::ensureTemplateFolder(root));
    ASSERT_TRUE(QFileInfo::exists(company));
    EXPECT_EQ(Schema::companyTemplatePath(root), company);
    {
        // The other program's data, which a rewrite would lose.
        auto db = Database::open(company);
        db->execute(QStringLiteral("INSERT INTO podaci (naziv) VALUES (?)"), {QStringLiteral("Firma")});
    }
    {
        // An older payroll template is renewed; the company database stays.
        auto db = Database::open(Schema::templatePath(root));
        // Lowering the stored version by one makes the template count as outdated. The block then
        // closes the database before the next call renews the file.
        db->execute(QStringLiteral("UPDATE aaverzija SET Verzija = Verzija - 1"));
    }
    EXPECT_TRUE(Schema::ensureTemplateFolder(root));
    // The row inserted above is the marker: a rewritten company database would give 0 here.
    EXPECT_EQ(Database::open(company, true)->openRecordset(QStringLiteral("podaci")).recordCount(), 1);

    // Only the company database missing: it comes back, the payroll one is kept.
    ASSERT_TRUE(QFile::remove(company));
    // The result speaks for the payroll template alone, so it is false although the company file
    // is written again.
    EXPECT_FALSE(Schema::ensureTemplateFolder(root));
    EXPECT_TRUE(QFileInfo::exists(company));
    // The renewed payroll template still has its list.
    EXPECT_EQ(Database::open(Schema::templatePath(root), true)->openRecordset(QStringLiteral("opstine")).recordCount(),
              199);
}

}  // namespace
