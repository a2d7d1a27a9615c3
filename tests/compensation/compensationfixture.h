/*
 * Prepares the database, program state and clock for tests of the compensation windows, and offers
 * helpers that add rows and read them back as text. SetUp runs the base fixture first, then writes
 * settings and rates, fixes the time and registers the windows. The helpers write by SQL through
 * the shared db(), bypassing the windows, so a test can compare what a window did with rows it
 * placed itself.
 */
#pragma once
// A firm with the rates of March 2024 (tax 10, employee 14 / 5.15 / 0.75,
// employer 11 / 5.15 / 0.75, tax-free 15000, minimum base 35000), a fixed
// fund of 168 hours, today 12.03.2024, employees and leave cases.
#include "app/programstate.h"
#include "compensation/compensationwindows.h"
#include "compensation/leavecases.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QDate>
#include <QtTest/QTest>

// What a user may type into an amount box, and the amount taken of it as
// stored (nullptr: the box is refused and nothing is written).
struct TypedAmount {
    const char* typed;  // UTF-8
    const char* taken;
};
// With both separators present the last one is the decimal: 12.757,70 and 12,757.70 are both
// 12757.7. A lone separator before exactly three digits groups, so 60.000 is 60000, while 1500,25
// has decimals. Exponents, inner blanks and non-ASCII digits are refused.
inline constexpr TypedAmount kTypedAmounts[] = {
    {"1x00", nullptr},  {"12a", nullptr},   {"1.2.3", nullptr},     {"-5", nullptr},   {"0,001", nullptr},
    {"1e308", nullptr}, {"1e20", nullptr},  {"99999999999999999999", nullptr},       {"", nullptr},
    {"1,000.50", "1000.5"}, {" 12 ", "12"},  {"12.", "12"},          {".5", "0.5"},     {"1e3", nullptr},
    {"0x10", nullptr},  {"\u0661\u0662", nullptr}, {"12 500", nullptr},
    {"60.000", "60000"}, {"12.757,70", "12757.7"}, {"12,757.70", "12757.7"},
    {"75,600.00", "75600"}, {"75.600,00", "75600"}, {"1.000", "1000"}, {"1500,25", "1500.25"},
    // 0, which a box of amounts takes; one past the largest amount, which it does not.
    {"-0", "0"}, {"922,337,203,685,478", nullptr},
};

// Types `text` key by key as a user would, letters beyond ASCII too.
inline void typeKeys(QWidget* box, const QString& text)
{
    // The text travels in the event itself, so no key code is needed for letters such as Š. Each
    // QChar is one click, press and release.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class CompensationTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        openOnSmallScreen();
        setSettings(168, false);
        rates(3, 2024);
        Clock::setFixed(QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
        programState().gGodina = 2024;
        registerCompensationWindows();
    }
    void TearDown() override
    {
        // Undone before the base teardown so that the fixed time does not reach later tests.
        Clock::reset();
        ChildWindowTest::TearDown();
    }

    // May be called again within a test: it replaces the single settings row and does not add a
    // second. The solidarity flag lives both in the table and in gSolidarniPorez, and both are set
    // here to keep them in step.
    void setSettings(double fiksniSati, bool solidarni)
    {
        ProgramState& state = programState();
        // The open recordset is released before its row is deleted and opened again after the
        // insert; otherwise the program would go on holding the old settings.
        state.gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (fiksni_sati, solidarni_porez) VALUES (?, ?)"),
                     {fiksniSati, solidarni ? 1 : 0});
        state.gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        state.gSolidarniPorez = solidarni;
    }

    // Only the employee's PIO rate can vary. This inserts and does not replace, and SetUp has
    // already added March 2024, so other rates are best put under another month.
    void rates(int mesec, int godina, double pio = 14)
    {
        db().execute(QStringLiteral(
                         "INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, porez_zarade, "
                         "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                         "doprinosi_nezaposlenost_f, doprinosi_ro, minimalna_osnovica) "
                         "VALUES (?, ?, 15000, 10, ?, 5.15, 0.75, 11, 5.15, 0.75, 0, 35000)"),
                     {mesec, godina, pio});
    }

    // A month whose every rate, tax-free amount and minimum base is 0: the gross is the net.
    void noRates(int mesec, int godina)
    {
        db().execute(QStringLiteral(
                         "INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, porez_zarade, "
                         "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                         "doprinosi_nezaposlenost_f, doprinosi_ro, minimalna_osnovica) "
                         "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                     {mesec, godina});
    }

    void employee(int id, const char* prezime, const char* ime = "Ime", const char* racun = "160-1-11")
    {
        // All employees share one JMBG and bank 1, so tests must tell them apart by id, name or
        // account. Names are read as Latin-1, which suits the stored letter codes but not UTF-8
        // letters.
        db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, JMBG, tekuci_Racun, ID_BAnka) "
                                    "VALUES (?, ?, ?, '0101990710123', ?, 1)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(ime), QString::fromLatin1(racun)});
    }

    qint64 leave(bool porodiljsko, int idRadnik, const QDate& od, const QDate& doDana, double neto,
                 bool obrisano = false)
    {
        const LeaveRegister& reg = leaveRegister(porodiljsko);
        // A table name cannot be a bound parameter, so it is put in with arg(); the values stay
        // bound.
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, datum_otvaranja, datum_zatvaranja, NETO, obrisano) "
                                    "VALUES (?, ?, ?, ?, ?)")
                         .arg(reg.table),
                     {idRadnik, od, doDana, neto, obrisano ? 1 : 0});
        // SQLite keeps the last row id per connection, so it must be read before another insert.
        // The caller gets the id of the new leave case.
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }

    // Gives one string per record, cells joined by a bar: 7, a null and Ana become "7|NULL|Ana".
    // Null thus differs from an empty text. Records come in query order, so a test with several
    // needs an ORDER BY.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        Recordset rs = db().openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).text());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Day comes first, the reverse of QDate: d(12, 3) is 12 March 2024.
    static QDate d(int day, int month, int year = 2024) { return QDate(year, month, day); }
};
