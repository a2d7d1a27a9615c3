/*
 * Gives the payment tests a filled company database, short ways to add payroll rows, and lookups
 * in what was printed. SetUp creates the database in the test's directory and hands it to the
 * program state, where the windows and print functions find it. The insert helpers write to the
 * payroll database behind db(), so a test calls them before it opens a window or builds a result.
 * The two lookups read a recording printer's items afterwards.
 */
#pragma once
// A payroll and a company database, with helpers that fill the tables the
// payment windows read.
#include "app/programstate.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <QtCore/QStringList>

class PaymentsTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use its path and the program state.
        ChildWindowTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        // The blanks around the city are deliberate: they let tests see whether a reader trims it.
        company().execute(QStringLiteral("INSERT INTO podaci (naziv, ADRESA, grad, PIB, maticni, vlasnik, ziroracun) "
                                         "VALUES ('Dralen d.o.o.', 'Glavna 1', ' Beograd ', '101', '202', "
                                         "'Pera Peri}', '160-12345-95')"));
        programState().gAdresaFirme = QStringLiteral("Glavna 1, Beograd");
    }
    // Dereferences the program state's pointer, so a database must be open. A test that resets it
    // has to put another in place first.
    Database& company() { return *programState().gBazaPreduzeca; }

    // Deletes the whole settings table first, so the new row is the one that counts. A null
    // QVariant stores NULL, which tests the unset case.
    void setShift(const QVariant& mm)
    {
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (x_pomeranje_nalog) VALUES (?)"), {mm});
    }
    void addBank(int id, const QString& name, const QString& racun, const QString& poziv = QString())
    {
        db().execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun, poziv) VALUES (?, ?, ?, ?)"),
                     {id, name, racun, poziv});
    }
    // The names are the same for everybody; just the number and the bank matter to the tests.
    void addEmployee(int id, int bank)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka) VALUES (?, 'P', 'I', ?)"),
                     {id, bank});
    }

    static QStringList textsOnPage(const RecordingPrinterBackend& r, int document, int page)
    {
        QStringList texts;
        for (const auto& item : r.items())
            if (item.kind == RecordingPrinterBackend::Kind::Text && item.document == document && item.page == page)
                texts << item.text;
        return texts;
    }
    // Matches the whole text exactly and returns a pointer into the record, so use it before the
    // record changes or goes away. The count drops only on a match because && stops earlier
    // otherwise: with occurrence 2 the first match leaves 1 and the second is returned. Without
    // enough matches the result is null.
    static const RecordingPrinterBackend::Item* findText(const RecordingPrinterBackend& r, const QString& text,
                                                         int occurrence = 1)
    {
        for (const auto& item : r.items())
            if (item.kind == RecordingPrinterBackend::Kind::Text && item.text == text && --occurrence == 0)
                return &item;
        return nullptr;
    }
};
