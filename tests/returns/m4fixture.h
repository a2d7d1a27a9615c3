/*
 * Writes salary and compensation rows straight into a payroll database, so that a test sets a
 * year's figures without running a calculation. The insert helpers work on the open database they
 * are given and keep nothing themselves; figures left out are stored as 0, not as NULL.
 */
#pragma once
// Finals and compensations of a year for the M-4 windows and their engines.
#include "overviewfixture.h"
#include "returns/m4data.h"

class M4Test : public OverviewTest {
protected:
    static void salary(Database& db, int id, int mesec, int godina, double bruto, double pio = 0, double piof = 0,
                       int m4dani = 0)
    {
        db.execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, Doprinosi_PIO, Doprinosi_PIO_F, m4dani) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {id, mesec, godina, bruto, pio, piof, m4dani});
    }

    static void compensation(Database& db, int id, int mesec, int godina, double bruto, double pio = 0,
                             double piof = 0, int m4dani = 0, bool porodiljsko = false)
    {
        db.execute("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, BRUTO, Doprinosi_PIO, "
                   "Doprinosi_PIO_F, m4dani) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {porodiljsko ? 1 : 0, id, mesec, godina, bruto, pio, piof, m4dani});
    }

    // Months 1..n of salary, each with the same figures.
    static void months(Database& db, int id, int n, int godina, double bruto, double pio = 0, double piof = 0)
    {
        // With n = 3 and bruto 100 this writes months 1 to 3, 300 gross in the year; n = 0 writes
        // no row.
        for (int m = 1; m <= n; ++m)
            salary(db, id, m, godina, bruto, pio, piof);
    }

    static QStringList row(const TextListModel& list, int r) { return list.texts(r); }
};
