// The compensation row written from a sheet and read back, also in a firm
// database brought up from the table as it was before the tax columns.
#include "app/frmBaze.h"
#include "calc/postingmap.h"
#include "compensation/compensationposting.h"
#include "compensation/compensationsheet.h"
#include "compensationfixture.h"
#include "db/schema.h"

namespace {

using enum CompensationField;

// Builds a sheet for employee 1 in March 2024 from the net alone. The month, kind, rates and hours
// are set first, because ObracunajNaknaduIzNeta needs them to work the gross, tax and
// contributions back from the net.
CompensationSheet booked(const char* neto, bool porodiljsko)
{
    CompensationSheet s;
    s.setMonth(3, 2024);
    s.setText(lblRZ, porodiljsko ? QStringLiteral("1 - Porodiljsko") : QStringLiteral("0 - Bolovanje"));
    s.setText(txtID_Radnik, QStringLiteral("1"));
    for (const auto& [f, v] : {std::pair{lblPZ, "10"}, {lblPIO, "14"}, {lblZO, "5.15"}, {lblNEz, "0.75"},
                               {lblPIOF, "11"}, {lblZOF, "5.15"}, {lblNEZF, "0.75"}, {lblPO, "15000"},
                               {lblOSNSati, "168"}, {txtSati, "168"}, {txtTekuci, "160-9"}})
        s.setText(f, QString::fromLatin1(v));
    s.setText(txtNeto, QString::fromLatin1(neto));
    Compensation::ObracunajNaknaduIzNeta(s, true);
    return s;
}

using CompensationPostingTest = CompensationTest;

TEST_F(CompensationPostingTest, RowReadsBackIntoTheSheetAsItWasBooked)
{
    const CompensationSheet s = booked("120000", false);
    CompensationPosting::post(db(), s);
    CompensationSheet back;
    int hooks = 0;
    // Counts the changes announced for the net. Reading a stored row must not set off the hooks of
    // the sheet, which could recalculate the amounts being loaded.
    back.onChange(txtNeto, [&hooks](CompensationSheet&) { ++hooks; });
    ASSERT_TRUE(CompensationPosting::read(db(), 1, 3, 2024, false, back));
    for (CompensationField f : {txtSati, txtBruto, txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtDPIOF, txtDZOF, txtDNEZF,
                                txtDUKF, txtNeto, txtTekuci, txtNeoporezivo, txtSolidarni})
        EXPECT_EQ(back.text(f), s.text(f)) << back.nameOf(f).toStdString();
    // A net this high brings in the solidarity tax, so the comparison above covers that field with
    // a real amount and not an empty one.
    EXPECT_EQ(back.text(txtSolidarni), "13000");
    EXPECT_EQ(hooks, 0);  // loaded with its hooks held
    // The kind and the month are part of what identifies a row. With either one changed there is
    // nothing to read, and read() says so by returning false.
    EXPECT_FALSE(CompensationPosting::read(db(), 1, 3, 2024, true, back));
    EXPECT_FALSE(CompensationPosting::read(db(), 1, 4, 2024, false, back));
}

TEST_F(CompensationPostingTest, KindsAreRowsOfTheirOwnAndAFailedWriteLeavesTheTable)
{
    CompensationPosting::post(db(), booked("50000", false));
    CompensationPosting::post(db(), booked("30000", true));
    // Same employee, month and kind as the first post, so 40000 replaces 50000. The maternity row
    // of the same month stays beside it.
    CompensationPosting::post(db(), booked("40000", false));
    EXPECT_EQ(rows(QStringLiteral("SELECT porodiljsko, NETO FROM bolovanja_obracuni ORDER BY porodiljsko")),
              (QStringList{"0|40000", "1|30000"}));
    // Makes each later UPDATE of the table fail. The third posting of the sick leave row then
    // throws, and both rows must still hold the values from before.
    db().execute(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON bolovanja_obracuni "
                                "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    EXPECT_THROW(CompensationPosting::post(db(), booked("60000", false)), DbError);
    EXPECT_EQ(rows(QStringLiteral("SELECT porodiljsko, NETO FROM bolovanja_obracuni ORDER BY porodiljsko")),
              (QStringList{"0|40000", "1|30000"}));
}

// An amount beyond what its column holds is refused with the field it came
// from, so the window names the box; nothing is written.
TEST_F(CompensationPostingTest, AnAmountBeyondItsColumnIsRefusedWithItsField)
{
    const struct {
        CompensationField field;
        const char* value;
        CompensationField named;
    } cases[] = {
        {txtPZ, "99999999999999999999", txtPZ},
        {txtNeto, "-99999999999999999999", txtNeto},
        // Each in range, the whole cost beyond it: named by the gross it comes from.
        {txtDUKF, "922337203685477", txtBruto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CompensationSheet::nameOf(c.field).toStdString());
        // A new sheet for each case, so that only the field under test is out of range.
        CompensationSheet s = booked("50000", false);
        s.setText(c.field, QString::fromLatin1(c.value));
        // The gross gets the same near-limit amount as the contributions. Either one can be
        // stored, but their sum, the whole cost, can't.
        if (c.field == txtDUKF)
            s.setText(txtBruto, QString::fromLatin1(c.value));
        try {
            CompensationPosting::post(db(), s);
            // Reached only if the post went through. The count below then also shows whether a row
            // was written.
            ADD_FAILURE() << "posted";
        } catch (const FieldValueError& e) {
            EXPECT_EQ(e.field(), int(c.named));
        }
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM bolovanja_obracuni")).toInt(), 0);
    }
}

// Brings an older firm database up to the template through the same steps as the upgrade window,
// then posts into it.
class UpgradedFirm : public BaseFolderTest {};

TEST_F(UpgradedFirm, PostingWritesTheZerosTheUpgradeCannotGive)
{
    const QString templatePath = path(QStringLiteral("sablon.mdb"));
    const QString firmPath = path(QStringLiteral("plate.mdb"));
    Schema::createTemplateDatabase(templatePath);
    {
        // The table as the firm had it before.
        auto firm = Database::create(firmPath);
        firm->executeScript(Schema::ddl(QStringLiteral("schema_plate")));
        // Replaces the current table with the older one, which lacks the tax columns, and puts one
        // maternity row in it. The version is set back to 11, so the upgrade has something to do.
        firm->executeScript(QStringLiteral(
            "DROP TABLE bolovanja_obracuni;"
            "CREATE TABLE bolovanja_obracuni (porodiljsko YESNO_INT NOT NULL, ID_RADNIK LONG_INT NOT NULL,"
            " mesec SHORT_INT NOT NULL, godina SHORT_INT NOT NULL, broj_sati DOUBLE, NETO CURRENCY_REAL,"
            " BRUTO CURRENCY_REAL, solidarni_porez CURRENCY_REAL, PRIMARY KEY (ID_RADNIK, mesec, godina, porodiljsko));"
            "INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO) VALUES (1, 1, 3, 2024, 5);"
            "UPDATE aaverzija SET Verzija = 11;"));
    }
    {
        // The order counts: both files are opened, tables are compared and then put right, queries
        // likewise, and only then is the upgrade finished and closed. The firm handle from the
        // block above is already gone at this point, and the database is opened anew afterwards.
        frmBaze baze;
        baze.lblB1 = templatePath;
        baze.lblB2 = firmPath;
        baze.OtvoriBaze();
        baze.UporediTabele();
        baze.SrediTabele();
        baze.UporediQuery();
        baze.SrediQuery();
        baze.Zavrsi();
        baze.Zatvori();
    }
    auto firm = Database::open(firmPath);
    EXPECT_EQ(firm->queryValue(QStringLiteral("SELECT Verzija FROM aaverzija")).toInt(), Schema::templateVersion());
    // The sick leave kind, so the post adds a row beside the old maternity row instead of
    // overwriting it.
    CompensationPosting::post(*firm, booked("50000", false));
    Recordset rs = firm->openRecordset(QStringLiteral(
        "SELECT m4dani, ukupno_obaveza, porez_na_zaradu, Oslobodjenje FROM bolovanja_obracuni WHERE porodiljsko = 0"));
    ASSERT_FALSE(rs.eof());
    // The null check comes first because a null could also read as 0. The column was added by the
    // upgrade, so the zero has to come from the post itself.
    EXPECT_FALSE(rs.field(0).isNull());
    EXPECT_EQ(rs.field(0).number(), 0);
    EXPECT_EQ(rs.field(1).text(), "80879.45");
    // With a gross of about 69186.88, the contributions of 19.9 % and the tax leave a net of
    // 50000. The tax is 10 % of the gross less the relief of 15000, which is 5418.69.
    EXPECT_EQ(rs.field(2).text(), "5418.69");
    EXPECT_EQ(rs.field(3).text(), "15000");
    // The row from before the upgrade keeps its net, through both the rebuilt table and the new
    // post.
    EXPECT_EQ(firm->queryValue(QStringLiteral("SELECT NETO FROM bolovanja_obracuni WHERE porodiljsko = 1")).toInt(), 5);
}

}  // namespace
