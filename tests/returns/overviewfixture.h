#pragma once
// A payroll database with employees and calculation rows, a company
// database, and the return windows registered, for the overview windows.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "common/textlist.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "returns/returnwindows.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QVariant>

class OverviewTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerReturnWindows();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        programState().gBazaPreduzeca->execute("INSERT INTO podaci (naziv) VALUES ('Prva firma')");
        programState().gPutanja = path("root") + "/";
        programState().gGodina = 2015;
    }

    // A kontrolni of -1 leaves the field empty.
    static void employee(Database& db, int id, const QString& prezime, const QString& ime,
                         const QString& jmbg = "0101990710011", int kontrolni = -1)
    {
        db.execute("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, Kontrolni) VALUES (?, ?, ?, ?, ?)",
                   {id, prezime, ime, jmbg, kontrolni < 0 ? QVariant() : QVariant(kontrolni)});
    }

    // A final calculation; table "akontacija_obracuni" for the first part.
    static void calculation(Database& db, int id, int mesec, int godina, double bruto, double neto,
                            QVariant solidarni = {}, double sati = 0,
                            const QString& table = QStringLiteral("obracuni"))
    {
        db.execute("INSERT INTO " + table
                       + " (ID_RADNIK, MEsec, GODINA, BRUTO, NETO, solidarni_porez, godisnji_s) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {id, mesec, godina, bruto, neto, solidarni, sati});
    }

    static QStringList column(const TextListModel& list, int c)
    {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << list.cell(r, c);
        return cells;
    }

    // A column as the list shows it.
    static QStringList shownColumn(const TextListModel& list, int c)
    {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << list.data(list.index(r, c)).toString();
        return cells;
    }

    // Firm n's folder of the working year with a payroll database and a
    // company database named `naziv`; the payroll database is returned open.
    std::unique_ptr<Database> otherFirm(int n, const QString& naziv)
    {
        const QString folder = path("root/G2015/f" + QString::number(n));
        QDir().mkpath(folder);
        Schema::createTemplateDatabase(folder + "/plate.mdb");
        Schema::createCompanyDatabase(folder + "/tardralen.mdb");
        Database::open(folder + "/tardralen.mdb")->execute("INSERT INTO podaci (naziv) VALUES (?)", {naziv});
        return Database::open(folder + "/plate.mdb");
    }
};
