/*
 * Fills the database with the rows a creditor view reads, so that a test can build its month from
 * a few short calls. An assignment ties an employee to a creditor kind, and a booked line points
 * at a calculation, a kind and an assignment. Calculations come before their booked lines, because
 * a line needs the id that addCalc returns. One ready-made month serves several tests, and a
 * lookup finds a row of a shown list by its text.
 */
#pragma once
// Creditors, assignments and booked deduction lines for the creditor view.
#include "bankfixture.h"
#include "payments/creditorview.h"

class CreditorTest : public BankViewTest {
protected:
    // tip decides the printed layout: the tests expect the plain list for 0 and the loan list for
    // 2 and 3. With zbirno set, the employees' amounts go into one collective payment order.
    void kind(int id, const char* name, int tip, const char* racun = "", bool zbirno = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, Tip, tekuci_Racun, "
                                    "zbirno_placanje) VALUES (?, ?, ?, ?, ?)"),
                     {id, QString::fromLatin1(name), tip, QString::fromLatin1(racun), zbirno ? 1 : 0});
    }
    void assignment(int idOr, int radnik, int kind, double iznos, int meseci, const char* pocetak, const char* kraj,
                    int valuta = 0, const char* opis = "", const char* model = "", const char* poziv = "")
    {
        db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_or, ID_RADNIK, id_obustava, Iznos, "
                                    "ukupno_meseci, POCETAK, kraj, valuta, Opis, model, POziv_na_broj) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {idOr, radnik, kind, iznos, meseci, QString::fromLatin1(pocetak), QString::fromLatin1(kraj),
                      valuta, QString::fromLatin1(opis), QString::fromLatin1(model), QString::fromLatin1(poziv)});
    }
    // akontacija is the reverse of addCalc's first argument: a1 in fillMay is made with false and
    // booked with true. An idOr of 0 ties the line to none of the assignments made here.
    void booked(qint64 calc, bool akontacija, int kind, int idOr, double iznos, double kurs = 1)
    {
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, id_or, "
                                    "Iznos, Kurs) VALUES (?, ?, ?, ?, ?, ?)"),
                     {calc, akontacija ? 1 : 0, kind, idOr, iznos, kurs});
    }
    void person(int id, const char* prezime, const char* ime, const char* jmbg = "")
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG) VALUES (?, ?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(ime), QString::fromLatin1(jmbg)});
    }

    // May 2024: Anti} Ana (1) has a loan of party 7 (1000 a month for 12
    // months from March 2024: 1000 booked in March, 1000 in April and 500 in
    // each part of May) and the union (kind 2, 0) in both parts of May; Babi}
    // Bora (2) pays the union in the final part only; employee 9 is gone but
    // his union line stays booked.
    void fillMay()
    {
        kind(2, "Sindikat", 0, "200-2-16");
        kind(7, "Banka kredit", 3, "300-7-60");
        person(1, "Anti}", "Ana", "0101990710123");
        person(2, "Babi}", "Bora", "0202990710123");
        assignment(10, 1, 7, 1000, 12, "2024-03-01", "2025-02-28", 0, "", "97", "11-22");
        assignment(11, 1, 2, 0, 0, "2000-01-01", "2099-12-31", 0, "clanarina");
        assignment(12, 2, 2, 0, 0, "2000-01-01", "2099-12-31", 0, "clanarina B");
        booked(addCalc(true, 1, 70000, 0, 3, 2024), false, 7, 10, 1000);
        booked(addCalc(true, 1, 70000, 0, 4, 2024), false, 7, 10, 1000);
        const qint64 a1 = addCalc(false, 1, 30000, 0, 5, 2024);
        const qint64 k1 = addCalc(true, 1, 80000, 0, 5, 2024);
        const qint64 k2 = addCalc(true, 2, 60000, 0, 5, 2024);
        const qint64 k9 = addCalc(true, 9, 10000, 0, 5, 2024);
        booked(a1, true, 7, 10, 500);
        booked(k1, false, 7, 10, 500);
        // The union lines of May come to 100 + 200 + 300 + 50 = 650, of which 550 are in the final
        // calculations.
        booked(a1, true, 2, 11, 100);
        booked(k1, false, 2, 11, 200);
        booked(k2, false, 2, 12, 300);
        booked(k9, false, 2, 0, 50);
    }
    // Gives the first row whose cell equals the text exactly, or -1 when none does, so a misspelt
    // name reaches the caller as -1 and not as a test failure.
    static int rowOf(const TextListModel& list, const QString& text, int column = 0)
    {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.cell(r, column) == text)
                return r;
        return -1;
    }
};
