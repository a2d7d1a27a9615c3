/*
 * Exercises the employee editor by filling its boxes, saving, and reading the row of radnici back.
 * A test starts with startNew or setEmployeeId, changes the widgets and calls save. A save that
 * succeeds writes the row, sends `saved` with its id and hides the editor; one that fails leaves a
 * message in `ui`, the typed text in the boxes and the editor open. Serbian letters are typed as
 * such but stored as single ASCII signs, so the expected text differs between box and database.
 * The entries of the lists come from rows the fixture writes before an editor is built.
 */
#include "app/programstate.h"
#include "master/fraRadnik.h"
#include "masterfixture.h"
#include "platform/yuascii.h"
#include <QtTest/QSignalSpy>
#include <functional>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Writes the work units, banks, municipalities and the occupation that the editor offers in its
// lists, so that tests can pick entries by index and know which code is to be stored.
class FraRadnikTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO radne_jedinice (Naziv) VALUES ('Uprava'), ('Prodaja')"));
        db().execute(QStringLiteral("INSERT INTO banke (banka) VALUES ('Komercijalna'), ('Intesa')"));
        // The table is emptied first so that the list holds just the two entries below and their
        // indexes are known.
        db().execute(QStringLiteral("DELETE FROM opstine"));
        // Written out of order and in stored letters: the list is sorted by SIFRA, which makes 7
        // entry 0, and '^a~ak' is shown as Čačak.
        db().execute(QStringLiteral("INSERT INTO opstine (SIFRA, Naziv) VALUES (20, 'Zemun'), (7, '^a~ak')"));
        db().execute(QStringLiteral("INSERT INTO zanimanje (SIFRA, Zanimanje) VALUES ('11', 'Vozac')"));
    }

    // A user's pick in a list: the choice, then its click handler.
    static void choose(QComboBox* box, int index)
    {
        // Changing the index does not send `activated`, which Qt keeps for a user's choice. The
        // status and contract lists show and set their date boxes on that signal, so it is sent by
        // hand.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // A placeholder can stand for a value but not for a column, so the name goes into the SQL text
    // itself. Pass only names written in the tests.
    QVariant column(qint64 id, const char* name)
    {
        return db().queryValue(QStringLiteral("SELECT %1 FROM radnici WHERE id_radnik = ?").arg(QLatin1String(name)),
                               {id});
    }

    // Takes every column in table order, so comparing two snapshots finds a change in any of them,
    // including those no test asks for by name.
    QVariantList row(qint64 id)
    {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM radnici WHERE id_radnik = ?"), {id});
        QVariantList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs[i].value();
        return values;
    }

    // Saves a new employee with names only and returns the id carried by `saved`, or 0 if no
    // signal came. The save also leaves a warning about the missing personal number, municipality
    // and bank in `ui` and hides the editor, so callers that count messages clear them first and
    // show the editor again.
    qint64 addNamed(fraRadnik& f, const QString& prezime, const QString& ime)
    {
        f.startNew();
        f.txtPrezime->setText(prezime);
        f.txtIme->setText(ime);
        // The spy records only what is sent after it is made, so it has to exist before the save.
        QSignalSpy spy(&f, &fraRadnik::saved);
        EXPECT_TRUE(f.save());
        return spy.isEmpty() ? 0 : spy.first().first().toInt();
    }
};

}  // namespace

TEST_F(FraRadnikTest, NewEmployeeWithOnlyNamesGetsTheDefaults)
{
    fraRadnik f;
    f.startNew();
    f.show();
    EXPECT_EQ(f.cmdSnimi->text(), QStringLiteral("Snimi"));
    f.txtPrezime->setText(QStringLiteral("Petrović"));
    f.txtIme->setText(QStringLiteral("Ana"));
    QSignalSpy spy(&f, &fraRadnik::saved);
    ASSERT_TRUE(f.save());
    ASSERT_EQ(spy.size(), 1);
    const qint64 id = spy.first().first().toInt();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(f.isHidden());
    // The editor is no longer tied to the row it has just written.
    EXPECT_EQ(f.lblID->text(), QStringLiteral("0"));

    // The letter ć is stored as a closing brace.
    EXPECT_EQ(column(id, "Prezime").toString(), QStringLiteral("Petrovi}"));
    EXPECT_EQ(column(id, "KOEFICIJENT").toDouble(), 1.0);
    // The starting date defaults to the fixture's today, 14 March 2015. 2099-12-31 is the leaving
    // date of someone who has not left.
    EXPECT_EQ(column(id, "Datum").toString(), QStringLiteral("2015-03-14"));
    EXPECT_EQ(column(id, "datum_odjave").toString(), QStringLiteral("2099-12-31"));
    EXPECT_EQ(column(id, "vrsta").toString(), QStringLiteral("01"));
    EXPECT_EQ(column(id, "isplata_preko_racuna").toInt(), 1);
    EXPECT_EQ(column(id, "nije_u_ro").toInt(), 0);
    EXPECT_EQ(column(id, "na_odredjeno").toInt(), 0);
    // The contract end stays null until a fixed-term contract is chosen.
    EXPECT_TRUE(column(id, "datum_na_odredjeno").isNull());
    EXPECT_EQ(column(id, "vlasnik").toInt(), 0);
    for (const char* zero : {"pg", "Pm", "Pd", "NETO", "tip_obracuna", "platni_razred", "pol", "sifra_opstine",
                             "id_rj", "ID_BAnka", "invalid", "funkcijski_dodatak", "otezani_uslovi"})
        EXPECT_EQ(column(id, zero).toDouble(), 0.0) << zero;
    for (const char* empty : {"JMBG", "lbo", "licna_karta", "ADRESA", "telefon", "radno_mesto", "sss",
                              "tekuci_Racun", "sifra_vrste_prihoda", "broj_ugovora", "aneks"})
        EXPECT_EQ(column(id, empty).toString(), QString()) << empty;
    // Saved, after a warning of what the returns and bank files will miss.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("Zaposleni se snima, ali nedostaje: JMBG od 13 cifara sa ispravnom "
                                                 "kontrolnom cifrom, op{tina, banka. PPP-PD i fajlovi za banke ih "
                                                 "tra`e!"));
}

// Missing data warns but does not block: the row is written each time, and a single message lists
// what is lacking in a fixed order, personal number, municipality, bank.
TEST_F(FraRadnikTest, SavingWarnsOfAnInvalidPersonalNumberOrAMissingMunicipalityOrBank)
{
    struct Case {
        const char* jmbg;
        int opstina;  // entry of the list; -1 none
        int banka;
        const char* missing;  // nothing: no warning
    };
    // The last digit of a personal number is a control digit. For 010199071000 the weights 7 6 5 4
    // 3 2, used twice, give 6 + 4 + 27 + 18 + 42 + 5 = 102; 102 mod 11 is 3 and 11 - 3 is 8, so
    // the number ending in 8 passes and the one ending in 1 does not.
    const Case cases[] = {
        {"0101990710008", 0, 1, nullptr},
        {"0101990710001", 0, 1, "JMBG od 13 cifara sa ispravnom kontrolnom cifrom"},  // wrong control digit
        {"010199071000", 0, 1, "JMBG od 13 cifara sa ispravnom kontrolnom cifrom"},
        {"0101990710008", -1, 1, "op{tina"},
        {"0101990710008", 0, -1, "banka"},
        {"", -1, -1, "JMBG od 13 cifara sa ispravnom kontrolnom cifrom, op{tina, banka"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jmbg);
        ui.clear();
        fraRadnik f;
        f.startNew();
        f.txtPrezime->setText(QStringLiteral("Peric"));
        f.txtIme->setText(QStringLiteral("Pera"));
        f.txtJMBG->setText(QString::fromLatin1(c.jmbg));
        f.cmbOpstina->setCurrentIndex(c.opstina);
        f.cmbBanka->setCurrentIndex(c.banka);
        QSignalSpy spy(&f, &fraRadnik::saved);
        EXPECT_TRUE(f.save());
        ASSERT_EQ(spy.size(), 1) << "saved all the same";
        EXPECT_EQ(column(spy.first().first().toInt(), "JMBG").toString(), QString::fromLatin1(c.jmbg));
        if (!c.missing) {
            EXPECT_TRUE(ui.shown().empty());
            continue;
        }
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        // The full stop closes the list of missing items, so a message that named one more after
        // the expected ones would not match.
        EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("nedostaje: ") + QString::fromLatin1(c.missing) + "."))
            << ui.shown()[0].text.toStdString();
    }
}

// Gives the boxes values that differ from the defaults, so a field left out of the save or of the
// load shows up. It then checks the stored codes, the boxes after a reload, and finally that
// saving the loaded row again changes no column.
TEST_F(FraRadnikTest, EveryFieldRoundTripsAndAnUnchangedSaveWritesTheSame)
{
    fraRadnik f;
    f.startNew();
    f.cmbVrsta->setEditText(QStringLiteral("07 Invalidno lice"));
    f.cmbPR->setCurrentIndex(3);
    f.txtPrezime->setText(QStringLiteral(" Šćekić "));
    f.txtIme->setText(QStringLiteral("Žarko Đorđe"));
    f.txtSifraVrstePRimanja->setText(QStringLiteral("101102000"));
    // The control digit is wrong here. That only brings the warning, so the number is stored and
    // shown again as typed.
    f.txtJMBG->setText(QStringLiteral("0101990710001"));
    f.cmbPol->setCurrentIndex(1);
    f.chkInvalid->setChecked(true);
    f.txtLK->setText(QStringLiteral("LK 123"));
    f.txtTelefon->setText(QStringLiteral(" 011/222-333 "));
    f.txtAdresa->setText(QStringLiteral("Čika Ljubina 5 "));
    f.cmbOpstina->setCurrentIndex(0);  // in SIFRA order: 7 first
    f.cmbRJ->setCurrentIndex(1);
    f.txtOpis->setEditText(QStringLiteral("Vozač B kategorije"));
    f.txtKOeficijent->setText(QStringLiteral("2.75"));
    f.txtFunkcijski_Dodatak->setText(QStringLiteral("1.5"));
    f.txtOtezani_Uslovi->setText(QStringLiteral("0.25"));
    f.cmbSS->setEditText(QStringLiteral(" VII-1 "));
    f.txtNeto->setText(QStringLiteral("45000.55"));
    f.txtBrojUgovora->setText(QStringLiteral("12/2015"));
    f.txtAneks->setText(QStringLiteral("Aneks ć"));
    f.dtDatum->setDate(QDate(2010, 5, 17));
    f.txtPG->setText(QStringLiteral("3"));
    f.txtPM->setText(QStringLiteral("11"));
    f.txtPD->setText(QStringLiteral("29"));
    // Choosing the contract type sets its date box to today, so the date is put in after the
    // choice. The same order holds for the status and the leaving date below.
    choose(f.cmbTipRO, 1);
    f.dtDatumOdredjeno->setDate(QDate(2016, 1, 31));
    f.cmTipTIp->setCurrentIndex(2);
    f.cmbBanka->setCurrentIndex(1);
    f.txtTekuci->setText(QStringLiteral(" 160-123-95 "));
    f.chkTekuci->setChecked(false);
    choose(f.cmbStatus, 1);
    f.dtOdjave->setDate(QDate(2015, 2, 28));
    f.txtLBO->setText(QStringLiteral(" 12345 "));
    // The lambda keeps the spy to this first save and gives 0 if no signal came. EXPECT is used
    // inside it because ASSERT needs a function that returns nothing.
    const qint64 id = [&] {
        QSignalSpy spy(&f, &fraRadnik::saved);
        EXPECT_TRUE(f.save());
        return spy.isEmpty() ? qint64(0) : qint64(spy.first().first().toInt());
    }();
    ASSERT_GT(id, 0);

    // Stored form and codes.
    EXPECT_EQ(column(id, "Prezime").toString(), QStringLiteral(" [}eki} "));
    // Ž is stored as @, Đ as a backslash, escaped in this literal, and đ as a bar. Names keep
    // their outer blanks, while sss, the account and lbo are stored trimmed.
    EXPECT_EQ(column(id, "Ime").toString(), QStringLiteral("@arko \\or|e"));
    // Only the code in front of the text is stored; the load finds the entry again by that code.
    EXPECT_EQ(column(id, "vrsta").toString(), QStringLiteral("07"));
    // Municipality, work unit and bank are stored by the number in front of the entry and not by
    // its index: entry 0 of the municipalities is stored as 7, entry 1 of the other two as 2.
    EXPECT_EQ(column(id, "sifra_opstine").toInt(), 7);
    EXPECT_EQ(column(id, "id_rj").toInt(), 2);
    EXPECT_EQ(column(id, "ID_BAnka").toInt(), 2);
    // pol is one more than the list index, which leaves 0 for no choice. platni_razred and
    // tip_obracuna below hold the index itself.
    EXPECT_EQ(column(id, "pol").toInt(), 2);
    EXPECT_EQ(column(id, "platni_razred").toInt(), 3);
    EXPECT_EQ(column(id, "tip_obracuna").toInt(), 2);
    EXPECT_EQ(column(id, "sss").toString(), QStringLiteral("VII-1"));
    EXPECT_EQ(column(id, "tekuci_Racun").toString(), QStringLiteral("160-123-95"));
    EXPECT_EQ(column(id, "sifra_vrste_prihoda").toString(), QStringLiteral("101102000"));
    EXPECT_EQ(column(id, "lbo").toString(), QStringLiteral("12345"));
    EXPECT_EQ(column(id, "radno_mesto").toString(), QStringLiteral("Voza~ B kategorije"));
    EXPECT_EQ(column(id, "datum_odjave").toString(), QStringLiteral("2015-02-28"));
    EXPECT_EQ(column(id, "datum_na_odredjeno").toString(), QStringLiteral("2016-01-31"));
    EXPECT_DOUBLE_EQ(column(id, "NETO").toDouble(), 45000.55);

    // Loaded again after another employee, every box shows what was typed
    // (the trimmed ones without their outer blanks).
    f.startNew();
    f.setEmployeeId(qint32(id));
    // The caption tells the two modes apart: Ažuriraj changes a stored row, Snimi adds a new one.
    EXPECT_EQ(f.cmdSnimi->text(), QStringLiteral("Ažuriraj"));
    EXPECT_EQ(f.cmbVrsta->currentIndex(), 6);
    EXPECT_EQ(f.cmbPR->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f.txtPrezime->text(), QStringLiteral(" Šćekić "));
    EXPECT_EQ(f.txtIme->text(), QStringLiteral("Žarko Đorđe"));
    EXPECT_EQ(f.txtSifraVrstePRimanja->text(), QStringLiteral("101102000"));
    EXPECT_EQ(f.txtJMBG->text(), QStringLiteral("0101990710001"));
    EXPECT_EQ(f.cmbPol->currentIndex(), 1);
    EXPECT_TRUE(f.chkInvalid->isChecked());
    EXPECT_EQ(f.txtLK->text(), QStringLiteral("LK 123"));
    EXPECT_EQ(f.txtTelefon->text(), QStringLiteral(" 011/222-333 "));
    EXPECT_EQ(f.txtAdresa->text(), QStringLiteral("Čika Ljubina 5 "));
    EXPECT_EQ(f.cmbOpstina->currentText(), QStringLiteral("7 - Čačak"));
    EXPECT_EQ(f.cmbRJ->currentText(), QStringLiteral("2 - Prodaja"));
    EXPECT_EQ(f.txtOpis->currentText(), QStringLiteral("Vozač B kategorije"));
    EXPECT_EQ(f.txtKOeficijent->text(), QStringLiteral("2.75"));
    EXPECT_EQ(f.txtFunkcijski_Dodatak->text(), QStringLiteral("1.5"));
    EXPECT_EQ(f.txtOtezani_Uslovi->text(), QStringLiteral("0.25"));
    EXPECT_EQ(f.cmbSS->currentText(), QStringLiteral("VII-1"));
    // The net amount comes back with a thousands separator, and the save further down has to read
    // that form as the same number.
    EXPECT_EQ(f.txtNeto->text(), QStringLiteral("45,000.55"));
    EXPECT_EQ(f.txtBrojUgovora->text(), QStringLiteral("12/2015"));
    EXPECT_EQ(f.txtAneks->text(), QStringLiteral("Aneks ć"));
    EXPECT_EQ(f.dtDatum->date(), QDate(2010, 5, 17));
    EXPECT_EQ(f.txtPG->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtPM->text(), QStringLiteral("11"));
    EXPECT_EQ(f.txtPD->text(), QStringLiteral("29"));
    EXPECT_EQ(f.cmbTipRO->currentIndex(), 1);
    EXPECT_FALSE(f.dtDatumOdredjeno->isHidden());
    EXPECT_EQ(f.dtDatumOdredjeno->date(), QDate(2016, 1, 31));
    EXPECT_EQ(f.cmTipTIp->currentIndex(), 2);
    EXPECT_EQ(f.cmbBanka->currentText(), QStringLiteral("2 - Intesa"));
    EXPECT_EQ(f.txtTekuci->text(), QStringLiteral("160-123-95"));
    EXPECT_FALSE(f.chkTekuci->isChecked());
    EXPECT_EQ(f.cmbStatus->currentIndex(), 1);
    EXPECT_FALSE(f.dtOdjave->isHidden());
    EXPECT_EQ(f.dtOdjave->date(), QDate(2015, 2, 28));
    EXPECT_EQ(f.txtLBO->text(), QStringLiteral("12345"));

    const QVariantList before = row(id);
    ASSERT_TRUE(f.save());
    EXPECT_EQ(row(id), before);
    // Still one row: saving a loaded employee updates it and does not add another.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 1);
}

TEST_F(FraRadnikTest, RequiredNamesStopTheSave)
{
    // One editor serves all the cases, so each begins with startNew to drop the names of the one
    // before.
    fraRadnik f;
    struct Case {
        const char* prezime;
        const char* ime;
        const char* message;
    };
    // A name of blanks alone counts as empty. The text is refused but not changed, so the three
    // blanks are still in the box afterwards.
    for (const Case& c : {Case{"", "Ana", "Prezime je obavezan podatak!"},
                          Case{"   ", "Ana", "Prezime je obavezan podatak!"},
                          Case{"Petrovic", " ", "Ime je obavezan podatak!"}}) {
        ui.clear();
        f.startNew();
        f.txtPrezime->setText(QString::fromUtf8(c.prezime));
        f.txtIme->setText(QString::fromUtf8(c.ime));
        // A widget that was never shown counts as hidden, so without this the check that a refusal
        // leaves the editor open could not hold.
        f.show();
        QSignalSpy spy(&f, &fraRadnik::saved);
        EXPECT_FALSE(f.save());
        EXPECT_TRUE(spy.isEmpty());
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        EXPECT_FALSE(f.isHidden());
        EXPECT_EQ(f.txtPrezime->text(), QString::fromUtf8(c.prezime));
    }
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 0);
}

// Deletes the row while the editor has it loaded. The update must report that it found nothing,
// keep the new name in the box and not fall back to an insert, hence the final count of 0.
TEST_F(FraRadnikTest, UpdateOfAVanishedRowReportsAndKeepsTheEditor)
{
    fraRadnik f;
    const qint64 id = addNamed(f, QStringLiteral("Jovanovic"), QStringLiteral("Ivan"));
    f.setEmployeeId(qint32(id));
    f.show();
    db().execute(QStringLiteral("DELETE FROM radnici"));
    f.txtIme->setText(QStringLiteral("Marko"));
    ui.clear();
    EXPECT_FALSE(f.save());
    // After the warning of the missing personal number, municipality and bank.
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.texts().last(), QStringLiteral("Greska kod pronalazenja radnika u bazi!"));
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    EXPECT_FALSE(f.isHidden());
    EXPECT_EQ(f.txtIme->text(), QStringLiteral("Marko"));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 0);
}

// Follows one employee from active to having left, with a fixed-term contract, and back again. The
// two dates behave differently on the way back: the leaving date returns to 2099-12-31, the
// contract end keeps its value.
TEST_F(FraRadnikTest, StatusAndContractChoicesSetDatesAndTheStoredContractEndStays)
{
    fraRadnik f;
    const qint64 id = addNamed(f, QStringLiteral("Ilic"), QStringLiteral("Mira"));
    f.setEmployeeId(qint32(id));
    EXPECT_TRUE(f.dtOdjave->isHidden());
    EXPECT_TRUE(f.dtDatumOdredjeno->isHidden());

    choose(f.cmbStatus, 1);
    EXPECT_FALSE(f.dtOdjave->isHidden());
    EXPECT_FALSE(f.lblOdjava->isHidden());
    EXPECT_EQ(f.dtOdjave->date(), QDate(2015, 3, 14));
    choose(f.cmbTipRO, 1);
    EXPECT_FALSE(f.dtDatumOdredjeno->isHidden());
    EXPECT_EQ(f.dtDatumOdredjeno->date(), QDate(2015, 3, 14));
    // Moved away from the proposed 14 March so that the stored end can be told from the default.
    f.dtDatumOdredjeno->setDate(QDate(2015, 9, 30));
    ASSERT_TRUE(f.save());
    EXPECT_EQ(column(id, "nije_u_ro").toInt(), 1);
    EXPECT_EQ(column(id, "datum_odjave").toString(), QStringLiteral("2015-03-14"));
    EXPECT_EQ(column(id, "na_odredjeno").toInt(), 1);

    // Back to active and indefinite: the leaving date resets, the contract end stays.
    f.setEmployeeId(qint32(id));
    choose(f.cmbStatus, 0);
    EXPECT_TRUE(f.dtOdjave->isHidden());
    choose(f.cmbTipRO, 0);
    EXPECT_TRUE(f.dtDatumOdredjeno->isHidden());
    ASSERT_TRUE(f.save());
    EXPECT_EQ(column(id, "nije_u_ro").toInt(), 0);
    EXPECT_EQ(column(id, "datum_odjave").toString(), QStringLiteral("2099-12-31"));
    // With the flag at 0 the date kept below does not make the contract a fixed-term one again.
    EXPECT_EQ(column(id, "na_odredjeno").toInt(), 0);
    EXPECT_EQ(column(id, "datum_na_odredjeno").toString(), QStringLiteral("2015-09-30"));
}

TEST_F(FraRadnikTest, LoadShowsStoredDatesNotToday)
{
    // Written straight into the table, since the row needs codes that the editor's lists do not
    // offer.
    db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime, nije_u_ro, datum_odjave, na_odredjeno, "
                                "datum_na_odredjeno, platni_razred, tip_obracuna, pol, vrsta) "
                                "VALUES ('A', 'B', 1, '2014-06-30', 1, '2014-12-31', 14, 9, 3, 'XX')"));
    const qint32 id = db().queryValue(QStringLiteral("SELECT MAX(id_radnik) FROM radnici")).toInt();
    fraRadnik f;
    f.setEmployeeId(id);
    // A user's choice of status or contract sets its date to today; loading must not do the same,
    // or the stored dates would be lost at the next save.
    EXPECT_EQ(f.dtOdjave->date(), QDate(2014, 6, 30));
    EXPECT_EQ(f.dtDatumOdredjeno->date(), QDate(2014, 12, 31));
    // Values outside the lists leave them without a choice.
    EXPECT_EQ(f.cmbPR->currentIndex(), -1);
    EXPECT_EQ(f.cmTipTIp->currentIndex(), -1);
    EXPECT_EQ(f.cmbPol->currentText(), QString());
    EXPECT_EQ(f.cmbVrsta->currentText(), QString());
    EXPECT_EQ(f.cmbRJ->currentText(), QString());
}

// The years of previous service take whole numbers from 0 to 99. Empty text is stored as 0 and
// outer blanks are ignored, while 100 and any fraction are refused.
TEST_F(FraRadnikTest, PreviousServiceIsAWholeNumberOrRefusedNamingItsBox)
{
    fraRadnik f;
    struct Case {
        const char* typed;
        int stored;  // -1: refused
    };
    // A fraction of a year would be stored as another number.
    for (const Case& c : {Case{"2.5", -1}, Case{"3,5", -1}, Case{"7 god", -1}, Case{"", 0}, Case{"x", -1},
                          Case{"7", 7}, Case{" 99 ", 99}, Case{"100", -1}}) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        f.startNew();
        f.txtPrezime->setText(QStringLiteral("P"));
        f.txtIme->setText(QStringLiteral("I"));
        f.txtPG->setText(QString::fromUtf8(c.typed));
        // Counted anew in each round, because every accepted case adds an employee.
        const int before = db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt();
        QSignalSpy spy(&f, &fraRadnik::saved);
        if (c.stored < 0) {
            EXPECT_FALSE(f.save());
            ASSERT_FALSE(ui.shown().empty());
            // The refusal is the first message, so it comes before any warning about missing data.
            EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("\"Prethodni sta` G\"")))
                << ui.shown()[0].text.toStdString();
            EXPECT_EQ(f.txtPG->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), before);
            continue;
        }
        ASSERT_TRUE(f.save());
        EXPECT_EQ(column(spy.first().first().toInt(), "pg").toInt(), c.stored);
    }
}

// Every box the user types a number or a code into, under the one rule: the
// whole text one number in the box's range, or a refusal naming the box by
// its caption, the box keeping the text and the stored row unchanged.
TEST_F(FraRadnikTest, TypedNumbersAreTakenWholeOrRefusedNamingTheBox)
{
    // The value is only copied and never calculated, so comparing it with == below is exact.
    constexpr double R = -1;  // refused; no box here takes a negative number
    struct Case {
        const char* typed;
        double koeficijent, neto, godine, opstina;
    };
    // One text can be read differently by different boxes. "45.000" is 45 as a coefficient,
    // because 45000 is over that box's limit of 1000, but 45000 as a net amount. "1.000" could be
    // 1 or 1000 within the limit, so the coefficient refuses it, and "1001" is simply too large
    // for it.
    const Case cases[] = {
        {"1x00", R, R, R, R},
        {"12a", R, R, R, R},
        {"1.2.3", R, R, R, R},
        {"-5", R, R, R, R},
        {"0,001", 0.001, R, R, R},
        {"1e308", R, R, R, R},
        {"1e20", R, R, R, R},
        {"99999999999999999999", R, R, R, R},
        {"", 0, 0, 0, 0},
        {"1,000.50", R, 1000.5, R, R},
        {"45.000", 45, 45000, R, 45000},  // a coefficient of at most 1000 is 45
        {"12.757,70", R, 12757.7, R, R},
        {"1.000", R, 1000, R, 1000},      // 1 or 1000 as a coefficient: the user says which
        {"1000,50", R, 1000.5, R, R},
        {" 12 ", 12, 12, 12, 12},
        {"12.", 12, 12, 12, 12},
        {".5", 0.5, 0.5, R, R},
        {"1e3", R, R, R, R},
        {"0x10", R, R, R, R},
        {"\u0661\u0662", R, R, R, R},
        {"12 500", R, R, R, R},
        {"1001", R, 1001, R, 1001},
        {"12500,75", R, 12500.75, R, R},
        {"\u010Ca\u010Dak", R, R, R, R},  // a name where a number belongs
    };
    fraRadnik f;
    f.show();
    const qint64 id = addNamed(f, QStringLiteral("Peri\u0107"), QStringLiteral("Pera"));
    ASSERT_GT(id, 0);
    // The save inside addNamed hid the editor.
    f.show();
    struct Box {
        const char* caption;
        const char* column;
        std::function<QWidget*()> box;
        std::function<void(const QString&)> type;
    };
    // The first function gives the box as a plain QWidget for the focus check; the second hides
    // that line edits and the combo box take their text by different calls.
    const Box boxes[] = {
        {"Koef.", "KOEFICIJENT", [&] { return f.txtKOeficijent; }, [&](const QString& t) { f.txtKOeficijent->setText(t); }},
        {"FIKSNI NETO", "NETO", [&] { return f.txtNeto; }, [&](const QString& t) { f.txtNeto->setText(t); }},
        {"Prethodni sta` G", "pg", [&] { return f.txtPG; }, [&](const QString& t) { f.txtPG->setText(t); }},
        {"Op{tina", "sifra_opstine", [&] { return f.cmbOpstina; }, [&](const QString& t) { f.cmbOpstina->setEditText(t); }},
    };
    for (const Case& c : cases) {
        // In the order of boxes[], since `b` indexes both.
        const double expected[] = {c.koeficijent, c.neto, c.godine, c.opstina};
        for (int b = 0; b < 4; ++b) {
            const Box& box = boxes[b];
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(std::string(box.caption) + " <- '" + c.typed + "'");
            ui.clear();
            // startNew comes first to force a reload: setEmployeeId with the number already shown
            // would leave the text of the case before in the boxes.
            f.startNew();
            f.setEmployeeId(qint32(id));
            f.show();
            box.type(typed);
            // All cases change the same employee, so the snapshot is taken per box and already
            // contains the values accepted earlier.
            const QVariantList before = row(id);
            if (expected[b] == R) {
                EXPECT_FALSE(f.save());
                // Just one message: a refused number stops the save before the warning about
                // missing data, which this employee would otherwise bring.
                ASSERT_EQ(ui.shown().size(), 1u);
                EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
                EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("\"%1\"").arg(QLatin1String(box.caption))))
                    << ui.shown()[0].text.toStdString();
                EXPECT_FALSE(f.isHidden()) << "the editor stays open for the correction";
                // The focus may be on the box itself or on the line edit inside it, whose parent
                // is the box.
                QWidget* focus = f.focusWidget();
                EXPECT_TRUE(focus == box.box() || (focus && focus->parentWidget() == box.box()));
                // The combo box gives its text directly; the others are known here only as
                // QWidget, so the line edit is looked up by its object name.
                EXPECT_EQ(b == 3 ? f.cmbOpstina->currentText() : f.findChild<QLineEdit*>(box.box()->objectName())->text(),
                          typed);
                EXPECT_EQ(row(id), before) << "the stored row is unchanged";
                continue;
            }
            EXPECT_TRUE(f.save());
            EXPECT_DOUBLE_EQ(column(id, box.column).toDouble(), expected[b]);
        }
    }
}

// Setting the number that is already shown does not reload, so unsaved typing survives. startNew
// does clear it and brings back the defaults, coefficient 1 and type 01.
TEST_F(FraRadnikTest, SameNumberKeepsWhatIsShownAndNewClearsIt)
{
    fraRadnik f;
    const qint64 id = addNamed(f, QStringLiteral("Simic"), QStringLiteral("Lana"));
    f.setEmployeeId(qint32(id));
    f.txtIme->setText(QStringLiteral("Izmenjeno"));
    f.setEmployeeId(qint32(id));
    EXPECT_EQ(f.txtIme->text(), QStringLiteral("Izmenjeno"));
    f.startNew();
    EXPECT_EQ(f.txtIme->text(), QString());
    EXPECT_EQ(f.txtKOeficijent->text(), QStringLiteral("1"));
    EXPECT_EQ(f.cmbVrsta->currentText(), QStringLiteral("01"));
    EXPECT_EQ(f.cmdSnimi->text(), QStringLiteral("Snimi"));
}

// Each number box shows what is stored as its rule reads it back: the agreed
// net in the one form of an amount, a coefficient of three decimals with a
// fourth, so that "1.125" is not taken for 1,125; saved untouched, every
// number stays as it was.
TEST_F(FraRadnikTest, StoredNumbersShowAsTheirBoxesReadThemAndSaveAsThemselves)
{
    fraRadnik f;
    const qint64 id = addNamed(f, QStringLiteral("Simic"), QStringLiteral("Lana"));
    // Money counts in ten-thousandths: 12345678900 units are 1234567.89. A coefficient gets the
    // extra zero only with three decimals, 12.375 as "12.3750", while 0.5 stays "0.5". `box` is a
    // pointer to member, so a case names its widget without needing an editor.
    struct Case {
        const char* column;
        QVariant stored;
        double value;
        QLineEdit* fraRadnik::*box;
        const char* shown;
    } cases[] = {
        {"NETO", QVariant::fromValue(Money::fromUnits(12345678900)), 1234567.89, &fraRadnik::txtNeto, "1,234,567.89"},
        {"KOEFICIJENT", 1.125, 1.125, &fraRadnik::txtKOeficijent, "1.1250"},
        {"funkcijski_dodatak", 0.5, 0.5, &fraRadnik::txtFunkcijski_Dodatak, "0.5"},
        {"otezani_uslovi", 12.375, 12.375, &fraRadnik::txtOtezani_Uslovi, "12.3750"},
    };
    // The values go in by SQL, so the text in the boxes is the work of the load alone and not
    // something typed earlier.
    for (const Case& c : cases)
        db().execute(QStringLiteral("UPDATE radnici SET %1 = ? WHERE id_radnik = ?").arg(QLatin1String(c.column)),
                     {c.stored, id});
    f.startNew();
    f.setEmployeeId(qint32(id));
    for (const Case& c : cases)
        EXPECT_EQ((f.*c.box)->text(), QString::fromLatin1(c.shown)) << c.column;
    EXPECT_TRUE(f.save()) << (ui.shown().empty() ? std::string() : ui.shown().back().text.toStdString());
    for (const Case& c : cases)
        EXPECT_EQ(column(id, c.column).toDouble(), c.value) << c.column;
}

TEST_F(FraRadnikTest, DatabaseRefusalKeepsTypedValues)
{
    fraRadnik f;
    f.startNew();
    f.txtPrezime->setText(QStringLiteral("P"));
    f.txtIme->setText(QStringLiteral("I"));
    f.txtPG->setText(QStringLiteral("12"));
    f.txtJMBG->setText(QStringLiteral("0101990710008"));
    // The input passes the editor's own checks, and it is the database that refuses the insert.
    // The trigger therefore has to exist before the save.
    db().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON radnici BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
    f.show();
    EXPECT_FALSE(f.save());
    ASSERT_FALSE(ui.shown().empty());
    // The last message is the one to look at, since a warning about the missing municipality and
    // bank may come before the error.
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Error);
    EXPECT_FALSE(f.isHidden());
    EXPECT_EQ(f.txtPG->text(), QStringLiteral("12"));
    EXPECT_EQ(f.txtJMBG->text(), QStringLiteral("0101990710008"));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toInt(), 0);
}

TEST_F(FraRadnikTest, FixedAmountLabelFollowsTheGrossFlag)
{
    // Each check builds its own temporary editor, as the caption is settled by the flag at the
    // time of building. The second one comes after the flag is switched on.
    EXPECT_EQ(fraRadnik().lblFiksni->text(), QStringLiteral("FIKSNI NETO"));
    programState().gBrutoOsnovna = true;
    EXPECT_EQ(fraRadnik().lblFiksni->text(), QStringLiteral("FIKSNI BRUTO"));
}

TEST_F(FraRadnikTest, MunicipalityIsFoundByItsNameWhateverTheCaseOfItsSerbianLetters)
{
    fraRadnik f;
    f.show();
    f.startNew();
    f.activateWindow();
    // Focus and completion need an active window, so the typing waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QLineEdit* edit = f.cmbOpstina->lineEdit();
    ASSERT_NE(edit, nullptr);
    for (const char* typed : {"7 - ča", "7 - ČA", "7 - čač"}) {
        SCOPED_TRACE(typed);
        edit->clear();
        edit->setFocus();
        // Typed key by key, as the completer sees a user type.
        for (QChar c : QString::fromUtf8(typed)) {
            // The letter travels as the text of the event, so č does not depend on a key code or a
            // keyboard layout.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        // Completed to the entry; the typed part keeps the letters as typed.
        EXPECT_EQ(f.cmbOpstina->currentText().toCaseFolded(), QStringLiteral("7 - čačak"));
    }
    // The entry in other letter case is still that entry when saved.
    f.txtPrezime->setText(QStringLiteral("P"));
    f.txtIme->setText(QStringLiteral("I"));
    QSignalSpy spy(&f, &fraRadnik::saved);
    ASSERT_TRUE(f.save());
    EXPECT_EQ(column(spy.first().first().toInt(), "sifra_opstine").toInt(), 7);
}

// The date box is filled by real key strokes and left by Tab, because leaving it is the step that
// must neither lose nor replace what was typed.
TEST_F(FraRadnikTest, ADateTypedAndLeftByTabIsTheDateSavedAndNoDateIsRefused)
{
    fraRadnik f;
    f.show();
    // Key strokes go to the focused box, and a box has focus only in an active window.
    QApplication::setActiveWindow(&f);
    f.startNew();
    f.txtPrezime->setText(QStringLiteral("Petrovi}"));
    f.txtIme->setText(QStringLiteral("Ana"));
    f.dtDatum->setFocus();
    QTest::keyClicks(f.dtDatum, "01.01.2015");
    QTest::keyClick(f.dtDatum, Qt::Key_Tab);
    EXPECT_EQ(f.dtDatum->text(), QStringLiteral("01.01.2015"));
    QSignalSpy spy(&f, &fraRadnik::saved);
    ASSERT_TRUE(f.save());
    const qint64 id = spy.first().first().toInt();
    EXPECT_EQ(column(id, "Datum").toDate(), QDate(2015, 1, 1));

    // A text that is no date stops the save by the box's name; the row stays.
    f.setEmployeeId(qint32(id));
    f.show();
    f.dtDatum->setFocus();
    // Typed over the loaded date. Day 32 and month 13 do not exist, so there is nothing to
    // convert, and the text stays in the box for correction instead of going back to the old date.
    QTest::keyClicks(f.dtDatum, "32.13.2020");
    QTest::keyClick(f.dtDatum, Qt::Key_Tab);
    ui.clear();
    EXPECT_FALSE(f.save());
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Datum zasnivanja radnog odnosa: \"32.13.2020\" nije datum.")));
    EXPECT_EQ(f.dtDatum->text(), QStringLiteral("32.13.2020"));
    EXPECT_EQ(column(id, "Datum").toDate(), QDate(2015, 1, 1));
}

// An account is three digits, up to thirteen and two control digits, with dashes or as 18 digits
// in a row. The control number is 98 minus the remainder by 97 of the first sixteen digits
// followed by 00: for 1600000000012345 the remainder is 3, which gives 95, so 160-12345-95 passes
// once its middle part is filled up with zeros and 160-12345-11 does not. An empty box is
// accepted.
TEST_F(FraRadnikTest, TheAccountIsSavedOnlyAsThreeUpToThirteenAndTwoDigitsWithItsControlNumber)
{
    fraRadnik f;
    const struct {
        const char* racun;
        bool taken;
    } cases[] = {
        {"160-0000000012345-95", true}, {"160000000001234595", true}, {"160-12345-95", true},
        {"", true},                     {"160-12345-11", false},      {"160-12345", false},
        {"160 12345 95", false},        {"abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.racun);
        ui.clear();
        f.startNew();
        f.show();
        f.txtPrezime->setText(QStringLiteral("Petrovi}"));
        f.txtIme->setText(QStringLiteral("Ana"));
        f.txtTekuci->setText(QString::fromLatin1(c.racun));
        // Counted per case, since each accepted account adds an employee and a refused one must
        // add none.
        const qint64 before = db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toLongLong();
        EXPECT_EQ(f.save(), c.taken);
        EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM radnici")).toLongLong(), before + (c.taken ? 1 : 0));
        if (!c.taken) {
            ASSERT_FALSE(ui.texts().isEmpty());
            EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Teku}i ra~un: \"%1\" nije ra~un").arg(c.racun)))
                << ui.texts().last().toStdString();
            EXPECT_EQ(f.txtTekuci->text(), QString::fromLatin1(c.racun));
        }
    }
}
