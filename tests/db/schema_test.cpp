/*
 * Tests the creation of new databases and the upkeep of the template folder. The firm database and
 * the template are each built in an empty folder, reopened and inspected for tables, defaults and
 * version. The template's views are also read through a plain SQLite connection, where the
 * program's own functions do not exist. The last test follows ensureTemplateFolder through its
 * outcomes: it returns true when it writes a template and false when it leaves the present one
 * alone.
 */
#include "db/schema.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

class SchemaTest : public BaseFolderTest {};

TEST_F(SchemaTest, FirmeDatabaseHoldsFirmsAndOperators)
{
    const QString file = path("firme.mdb");
    Schema::createFirmeDatabase(file);
    auto db = Database::open(file);
    // The exact list is compared, so a further table would fail here too.
    EXPECT_EQ(db->tableNames(), (QStringList{QStringLiteral("firme"), QStringLiteral("operateri")}));
    EXPECT_EQ(db->primaryKey(QStringLiteral("firme")), QStringList{QStringLiteral("ID_Firma")});

    Recordset firme = db->openRecordset(QStringLiteral("firme"));
    firme.addNew();
    firme.setValue(QStringLiteral("firma"), QStringLiteral("Prva"));
    firme.setValue(QStringLiteral("sd"), 0);
    firme.update();
    // The number was not set above; the database assigns it, and the record is readable right
    // after update(). The unset obrisana has to hold a stored "no", not NULL.
    EXPECT_EQ(firme["ID_Firma"].integer(), 1);
    EXPECT_FALSE(firme["obrisana"].yes());
    EXPECT_FALSE(firme["obrisana"].isNull());

    const QList<FieldDef> operateri = db->fields(QStringLiteral("operateri"));
    // Names are lowered because their case in the schema does not matter here. The list runs
    // parallel to operateri, so an index found in one is valid in the other.
    QStringList names;
    for (const FieldDef& f : operateri)
        names.append(f.name.toLower());
    EXPECT_TRUE(names.contains(QStringLiteral("login")));
    EXPECT_TRUE(names.contains(QStringLiteral("pass")));
    EXPECT_EQ(operateri[names.indexOf(QStringLiteral("pristup"))].kind, FieldKind::Integer);
    // `pass` holds crypto_pwhash_str output, up to 127 characters.
    EXPECT_GE(operateri[names.indexOf(QStringLiteral("pass"))].daoSize(), 127);

    EXPECT_EQ(db->openRecordset(QStringLiteral("operateri")).recordCount(), 0);
    // The file exists by now, and creating it again has to fail instead of overwriting the firms.
    EXPECT_THROW(Schema::createFirmeDatabase(file), DbError);
}

TEST_F(SchemaTest, TemplateCarriesItsVersion)
{
    ASSERT_GE(Schema::templateVersion(), 1);
    const QString file = path("plate.mdb");
    Schema::createTemplateDatabase(file);
    auto db = Database::open(file, true);
    Recordset verzija = db->openRecordset(QStringLiteral("AAverzija"));
    ASSERT_EQ(verzija.recordCount(), 1);
    EXPECT_EQ(verzija["Verzija"].integer(), Schema::templateVersion());
    EXPECT_FALSE(Schema::ddl(QStringLiteral("schema_plate")).isEmpty());
    // An unknown schema name gives empty text, not an error.
    EXPECT_TRUE(Schema::ddl(QStringLiteral("nema")).isEmpty());
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList{QStringLiteral("plate.mdb")});
}

// Any SQLite tool reads every view of a new template: none calls a function
// that only the program registers.
TEST_F(SchemaTest, EveryTemplateViewReadsInAnySqliteTool)
{
    const QString file = path("plate.mdb");
    Schema::createTemplateDatabase(file);
    // The database returned by open() is a temporary and is gone at the end of this statement,
    // before the plain connection reads the file.
    Database::open(file)->execute(QStringLiteral(
        "INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) VALUES (5, 1, 1500.25), (5, 1, 499.75), "
        "(5, 0, 900), (6, -1, 10)"));
    const QStringList views =
        plainSqliteRows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    // Guards the loop below, which would pass without checking anything if the list of views came
    // back empty.
    ASSERT_TRUE(views.contains(QStringLiteral("qazbir_obustava"))) << views.join(' ').toStdString();
    for (const QString& view : views) {
        const QStringList rows = plainSqliteRows(file, QStringLiteral("SELECT * FROM \"%1\"").arg(view));
        // plainSqliteRows reports a failure as a first row starting with "error: ". value(0) gives
        // an empty string for a view without rows, so those pass.
        EXPECT_FALSE(rows.value(0).startsWith(QStringLiteral("error: ")))
            << view.toStdString() << ": " << rows.value(0).toStdString();
    }
    // The deductions booked with each first part.
    EXPECT_EQ(plainSqliteRows(file, QStringLiteral("SELECT id_obracun, sumofiznos FROM qazbir_obustava "
                                                   "ORDER BY id_obracun")),
              (QStringList{"5|2000.0", "6|10.0"}));
}

TEST_F(SchemaTest, TemplateFolderIsWrittenOnceAndRenewedWhenOlder)
{
    const QString root = path("tarvelin");
    const QString file = path("tarvelin/prazna/plate.mdb");
    EXPECT_TRUE(Schema::ensureTemplateFolder(root));
    ASSERT_TRUE(QFileInfo::exists(file));
    {
        // A mark that a rewrite would lose.
        auto db = Database::open(file);
        db->executeScript(QStringLiteral("CREATE TABLE oznaka (x LONG_INT)"));
    }
    // The template is current, so it is left alone, and the mark table below proves that it was
    // not rewritten.
    EXPECT_FALSE(Schema::ensureTemplateFolder(root));
    EXPECT_TRUE(Database::open(file)->hasTable(QStringLiteral("oznaka")));

    // The folder is found whatever its case.
    const QString other = path("drugi");
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/PRAZNA")));
    EXPECT_TRUE(Schema::ensureTemplateFolder(other));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/PRAZNA/plate.mdb")));
    // Tells the two spellings apart on a case-sensitive file system; a second folder in lower case
    // must not appear.
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/prazna")));

    // An older template is replaced by the current one.
    {
        auto db = Database::open(file);
        // One version back is enough to count as older. The block closes the database before the
        // template is replaced.
        db->execute(QStringLiteral("UPDATE aaverzija SET Verzija = Verzija - 1"));
    }
    EXPECT_TRUE(Schema::ensureTemplateFolder(root));
    auto db = Database::open(file);
    // The mark is gone, so the file was built anew and not just given a higher version number.
    EXPECT_FALSE(db->hasTable(QStringLiteral("oznaka")));
    EXPECT_EQ(db->queryValue(QStringLiteral("SELECT Verzija FROM aaverzija")).toInt(), Schema::templateVersion());
    // After the renewal the version matches again, so a further call writes nothing.
    EXPECT_FALSE(Schema::ensureTemplateFolder(root));
}

}  // namespace
