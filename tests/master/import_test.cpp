/*
 * Checks how one employee is imported from a yearly helper database into the fraRadnik editor.
 * Three plain tests call the RadnikUvoz helpers for names, bank codes and start dates directly.
 * The ImportTest cases go through the whole path: makeSource writes the source file, typeNumber
 * queues the answer to the number prompt, and Uvoz reads the matching row into the widgets. The
 * source path depends on the global program state, so that state must be set before a source is
 * made or an import runs. Importing changes only the editor; the employee table changes at save.
 */
#include "app/programstate.h"
#include "master/fraRadnik.h"
#include "db/radnikuvoz.h"
#include "masterfixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// One row of the source table. The members that vary are QVariant, so a test can leave a column
// null by passing an empty QVariant. The tests fill it by position, so {5, name, 2, 13, 7, 2005}
// means unit 2, bank code 13, July 2005.
struct Source {
    int mbr;
    const char* prezimeIme;
    QVariant radnaJedinica;
    QVariant rs;
    QVariant mesec;
    QVariant godina;
    const char* lbo = "";
    const char* opis = "";
};

class ImportTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because path(), db() and ui used by these tests come from
        // it.
        PayrollDatabaseTest::SetUp();
        programState().gPutanja = path(QStringLiteral("root/"));
        programState().gGodina = 2015;
        programState().gIdFirme = 3;
        // Only the folder is made here. The source file itself stays absent until a test writes
        // it, which the missing-source test relies on.
        QDir().mkpath(path(QStringLiteral("root/G2015/f3")));
        // Seven banks give the box more entries than the highest position a code selects, 5, so a
        // wrong position would still land on some entry and show up.
        for (int i = 1; i <= 7; ++i)
            db().execute(QStringLiteral("INSERT INTO banke (banka) VALUES (?)"), {QStringLiteral("Banka %1").arg(i)});
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Uprava'), ('Prodaja')"));
    }

    // Must agree with the state set in SetUp: root, then G plus the year 2015, then f plus the
    // firm number 3.
    QString sourcePath() { return path(QStringLiteral("root/G2015/f3/platepom.mdb")); }

    void makeSource(const std::vector<Source>& rows)
    {
        auto src = Database::create(sourcePath());
        // Column names with blanks or a hyphen stand in brackets. The INSERT below names no
        // columns, so its values depend on this exact order.
        src->executeScript(QStringLiteral(
            "CREATE TABLE radnici (mbr LONG_INT, [prezime i ime] TEXT(100), jmbg TEXT(13), lbo TEXT(20), "
            "adresa TEXT(100), [radna jedinica] LONG_INT, opis TEXT(100), [koeficijent ld] DOUBLE, ss TEXT(10), "
            "sifra_vrste_prihoda TEXT(9), MEsec LONG_INT, [staz pocetak godina] LONG_INT, "
            "[PARTIJA - Tekuci racun] TEXT(50), rs LONG_INT);"));
        // Values the tests do not vary are literals in the statement. The parameters follow the
        // column order, not the member order of Source: rs is bound last although it is declared
        // before mesec and godina. The address holds the stored letter form, where { stands for š.
        for (const Source& s : rows)
            src->execute(QStringLiteral("INSERT INTO radnici VALUES (?, ?, '0101990710001', ?, 'Kneza Milo{a 1', ?, ?, "
                                        "2.5, 'VII-1', '101101000', ?, ?, '160-55-08', ?)"),
                         {s.mbr, QString::fromUtf8(s.prezimeIme), QString::fromUtf8(s.lbo), s.radnaJedinica,
                          QString::fromUtf8(s.opis), s.mesec, s.godina, s.rs});
    }

    // Queues the answer before Uvoz is called, since the prompt is answered from this queue while
    // Uvoz runs. Without a queued answer the prompt counts as closed.
    void typeNumber(int mbr) { ui.answer(Money(mbr)); }
};

}  // namespace

TEST(RadnikUvozSplit, SurnameBeforeTheFirstBlank)
{
    using P = std::pair<QString, QString>;
    struct Case {
        const char* text;
        P expected;
    };
    // The split happens at the first blank and the rest is trimmed, so further given names stay
    // together. In " Ana " the leading blank is already the first one, so Ana ends up as the given
    // name.
    for (const Case& c : {Case{"Petrovic Ana Marija", {"Petrovic", "Ana Marija"}},
                          Case{"Petrovic", {"Petrovic", ""}},
                          Case{" Ana ", {"", "Ana"}},
                          Case{"Ilic   Mira  ", {"Ilic", "Mira"}},
                          Case{"", {"", ""}}})
        EXPECT_EQ(RadnikUvoz::podeliPrezimeIme(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(RadnikUvozBank, CodesSelectTheirPosition)
{
    // Codes do not map evenly to positions: 1 to 4 give 0 to 3, 5 has no bank, 6 gives 4 and 13
    // gives 5. Any other code tried here gives -1, which is no selection.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, -1}, {6, 4},
                                                    {13, 5}, {0, -1}, {7, -1}, {-1, -1}};
    for (const auto& [rs, index] : cases)
        EXPECT_EQ(RadnikUvoz::bankaZaSifru(rs), index) << rs;
}

TEST(RadnikUvozDate, MonthOutsideTheYearGivesJanuary)
{
    // A missing or impossible month falls back to January, but the year has no fallback: without a
    // numeric year the date is invalid, and the import then leaves the date box alone.
    EXPECT_EQ(RadnikUvoz::pocetakStaza(QStringLiteral("7"), QStringLiteral("2005")), QDate(2005, 7, 1));
    EXPECT_EQ(RadnikUvoz::pocetakStaza(QStringLiteral("0"), QStringLiteral("2005")), QDate(2005, 1, 1));
    EXPECT_EQ(RadnikUvoz::pocetakStaza(QStringLiteral("13"), QStringLiteral("2005")), QDate(2005, 1, 1));
    EXPECT_EQ(RadnikUvoz::pocetakStaza(QString(), QStringLiteral("2005")), QDate(2005, 1, 1));
    EXPECT_FALSE(RadnikUvoz::pocetakStaza(QStringLiteral("7"), QString()).isValid());
    EXPECT_FALSE(RadnikUvoz::pocetakStaza(QStringLiteral("7"), QStringLiteral("abc")).isValid());
}

TEST_F(ImportTest, FillsTheEditorAndSavingUpdatesTheEditedEmployee)
{
    // Number 5 occurs twice, and the first of its rows must win. The row of number 4 before it
    // shows that the import searches by number instead of taking the first row.
    makeSource({{4, "Drugi Neko", 1, 1, 1, 2000},
                {5, "Petrovic Ana Marija", 2, 13, 7, 2005, "123", ""},
                {5, "Kasniji Red", 1, 1, 1, 2001}});
    fraRadnik f;
    // The phone number has no column in the source, so it shows whether the import leaves
    // unrelated fields alone.
    db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, telefon) VALUES ('Stari', 'Radnik', '011')"));
    const qint32 id = db().queryValue(QStringLiteral("SELECT MAX(id_radnik) FROM radnici")).toInt();
    f.setEmployeeId(id);
    // A value other than 0, so that the reset to 0 by the import can be seen.
    f.txtPG->setText(QStringLiteral("4"));

    typeNumber(5);
    f.Uvoz();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Unesite MBR zaposlenog!"));
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral("Petrovic"));
    EXPECT_EQ(f.txtIme->text(), QStringLiteral("Ana Marija"));
    EXPECT_EQ(f.txtJMBG->text(), QStringLiteral("0101990710001"));
    // The import leaves a trailing blank in this box and in the address. Saving trims it again, as
    // the stored 123 below shows.
    EXPECT_EQ(f.txtLBO->text(), QStringLiteral("123 "));
    EXPECT_EQ(f.txtAdresa->text(), QStringLiteral("Kneza Miloša 1 "));
    EXPECT_EQ(f.txtOpis->currentText(), QStringLiteral(" "));
    EXPECT_EQ(f.txtKOeficijent->text(), QStringLiteral("2.5"));
    EXPECT_EQ(f.cmbSS->currentText(), QStringLiteral("VII-1"));
    EXPECT_EQ(f.txtSifraVrstePRimanja->text(), QStringLiteral("101101000"));
    EXPECT_EQ(f.txtTekuci->text(), QStringLiteral("160-55-08"));
    EXPECT_EQ(f.txtPG->text(), QStringLiteral("0"));
    EXPECT_EQ(f.cmbRJ->currentIndex(), 1);
    // Bank code 13 selects position 5, the sixth bank, which is saved as ID_BAnka 6.
    EXPECT_EQ(f.cmbBanka->currentIndex(), 5);
    EXPECT_EQ(f.dtDatum->date(), QDate(2005, 7, 1));
    EXPECT_EQ(f.txtTelefon->text(), QStringLiteral("011"));  // not in the source: kept
    // Still one row and not yet saved; together with the count after save() this shows that the
    // edited employee is updated and no second one is inserted.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 1);

    ASSERT_TRUE(f.save());
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 1);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Prezime || '|' || Ime || '|' || lbo || '|' || ID_BAnka "
                                             "FROM radnici WHERE id_radnik = ?"),
                              {id})
                  .toString(),
              QStringLiteral("Petrovic|Ana Marija|123|6"));
}

TEST_F(ImportTest, UnknownBankAndUnitEmptyTheirBoxes)
{
    // Bank code 5 has no position and unit 9 is not among the two units. Employee 9 has nulls in
    // all four variable columns.
    makeSource({{8, "Ilic Mira", 9, 5, 0, 2005}, {9, "Bez Jedinice", QVariant(), QVariant(), QVariant(), QVariant()}});
    fraRadnik f;
    f.startNew();
    // Both boxes start with a selection, so an import that merely skipped unknown values would
    // fail here.
    f.cmbBanka->setCurrentIndex(0);
    f.cmbRJ->setCurrentIndex(0);
    typeNumber(8);
    f.Uvoz();
    EXPECT_EQ(f.cmbBanka->currentText(), QString());
    EXPECT_EQ(f.cmbRJ->currentText(), QString());
    EXPECT_EQ(f.dtDatum->date(), QDate(2005, 1, 1));

    // Replaces the date of the previous import by one that no source row holds, so it can only
    // survive if the import does not touch it.
    f.dtDatum->setDate(QDate(2012, 2, 2));
    typeNumber(9);
    f.Uvoz();
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral("Bez"));
    EXPECT_EQ(f.dtDatum->date(), QDate(2012, 2, 2));  // no year: the date stays
    EXPECT_EQ(f.cmbRJ->currentIndex(), -1);
}

TEST_F(ImportTest, CancelAndUnknownNumberChangeNothing)
{
    makeSource({{5, "Petrovic Ana", 1, 1, 1, 2005}});
    fraRadnik f;
    f.startNew();
    f.txtPrezime->setText(QStringLiteral("Ostaje"));

    f.Uvoz();  // closed without a number
    // The prompt itself is the one recorded message; closing it adds no warning.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral("Ostaje"));

    // Drops the recorded prompt, so the count of two below covers only the second import: its
    // prompt and its warning.
    ui.clear();
    typeNumber(77);
    f.Uvoz();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("Nije pronadjen zaposleni sa MBR: 77"));
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Warning);
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral("Ostaje"));
}

TEST_F(ImportTest, MissingOrBrokenSourceIsReportedAndNoFileIsMade)
{
    fraRadnik f;
    f.startNew();
    f.txtPrezime->setText(QStringLiteral("Ostaje"));
    typeNumber(5);
    f.Uvoz();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith(QStringLiteral("Nije prona|ena pomo}na baza")));
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    // Opening a missing source must not create an empty database in its place.
    EXPECT_FALSE(QFile::exists(sourcePath()));

    // Now the file exists but is no database. The error then starts with other words than the one
    // for a missing file, and a database without the expected table gets this second wording too.
    QFile junk(sourcePath());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no database at all, just some text of a certain length..........");
    junk.close();
    ui.clear();
    typeNumber(5);
    f.Uvoz();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith(QStringLiteral("Pomo}na baza"))) << ui.shown()[1].text.toStdString();
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);

    // A database without the table is not the expected one either.
    QFile::remove(sourcePath());
    Database::create(sourcePath())->execute(QStringLiteral("CREATE TABLE drugo (x LONG_INT)"));
    ui.clear();
    typeNumber(5);
    f.Uvoz();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_TRUE(ui.shown()[1].text.startsWith(QStringLiteral("Pomo}na baza")));
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral("Ostaje"));
}
