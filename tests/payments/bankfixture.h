/*
 * Seeds the database with employees, monthly calculations, compensations and other income, so that
 * the payout tests can compare a view's lists and totals with known amounts. The helpers write
 * through db(), and the tests then load a BankView over the same database and read its lists back
 * as text. The number returned for a calculation ties its deduction lines to it, so the
 * calculation has to be added first.
 */
#pragma once
// Employees, banks and calculations of a month for the bank payout views.
#include "recapfixture.h"
#include "payments/bankview.h"
#include "platform/clock.h"
#include <QtCore/QDateTime>

class BankViewTest : public RecapTest {
protected:
    void SetUp() override
    {
        RecapTest::SetUp();
        // Expected dates follow this fixed day: it is printed as "05.06.2024", written into a file
        // name as "050624", and makes June the month preselected in the windows.
        Clock::setFixed(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
    }

    // The first name is 'I' throughout, so employee "A" is listed as "A I". The bank is a QVariant
    // so that a test can store NULL as well as 0 or a bank number.
    void employee(int id, const QVariant& bank, const char* prezime, const char* racun = "",
                  const char* jmbg = "")
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, ID_BAnka, tekuci_Racun, JMBG) "
                                    "VALUES (?, ?, 'I', ?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), bank, QString::fromLatin1(racun), QString::fromLatin1(jmbg)});
    }
    qint64 calc(bool konacni, int radnik, double neto, double solidarni = 0, int mesec = 5, int godina = 2024)
    {
        return addCalc(konacni, radnik, neto, solidarni, mesec, godina);
    }
    void line(qint64 calc, bool akontacija, double iznos) { addLine(calc, akontacija, 1, iznos); }
    void compensation(int radnik, bool porodiljsko, double neto, const QVariant& solidarni, int mesec = 3)
    {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO, "
                                    "solidarni_porez) VALUES (?, ?, ?, 2024, ?, ?)"),
                     {porodiljsko ? 1 : 0, radnik, mesec, neto, solidarni});
    }
    void order(int id, const char* naziv, const QDate& datum)
    {
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum) VALUES (?, 1, ?, ?)"),
                     {id, QString::fromLatin1(naziv), datum.toString(Qt::ISODate)});
    }
    qint64 otherIncome(int nalog, const QVariant& radnik, double neto)
    {
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO) VALUES (?, ?, ?)"),
                     {nalog, radnik, neto});
        // This must directly follow the insert: another insert on the same connection in between
        // would change the number returned.
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }

    // May 2024: A (1) final 80000 with reduction 4000 and lines 1500 + 1000,
    // advance 30000 with a 1000 line; B (2) advance 20000 only; C (3) final
    // 45000 only. A and C in bank 1, B in bank 2.
    void fillMay()
    {
        addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
        addBank(2, QStringLiteral("Kombank"), QStringLiteral("205-2"));
        employee(1, 1, "A", "160-0000000000001-73", "0101990710123");
        employee(2, 2, "B", "205-0000000000002-82", "0202990710123");
        employee(3, 1, "C", "160-0000000000003-67", "0303990710123");
        const qint64 a = calc(true, 1, 80000, 4000);
        line(a, false, 1500);
        line(a, false, 1000);
        line(calc(false, 1, 30000), true, 1000);
        calc(false, 2, 20000);
        calc(true, 3, 45000);
    }

    static QStringList row(const TextListModel& list, int r) { return list.texts(r); }
    static QStringList listColumn(const TextListModel& list, int c)
    {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << list.cell(r, c);
        return cells;
    }
};
