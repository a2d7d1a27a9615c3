/*
 * Supplies the recapitulation tests with known input from two sides: run list totals held in
 * memory, and calculations, deductions and payees written to the test database. The double hands a
 * run list and a disability input to whatever asks through the source interface, without a real
 * run list window. On the database side a calculation has to be inserted first, because the id it
 * returns is what ties deduction lines to it. The expected figures in the tests are worked out by
 * hand from these amounts, so changing one here changes the sums asserted elsewhere.
 */
#pragma once
// A month of calculations, deductions and banks for the recapitulations, and
// a run list double that offers its totals and labels.
#include "paymentsfixture.h"
#include "payroll/paymentrecapsource.h"
#include "payments/paymentrecap.h"
#include <QtWidgets/QWidget>

// Both a widget and a source, since the program keeps its opener as a widget and the totals are
// asked for through the interface. The fields are public so that a test can change the kind or the
// totals between two openings.
class FakeRunList : public QWidget, public PaymentRecapSource {
public:
    Kind kind = Kind::Regular;
    RunList list{0};
    DisabilityRecapInput disability;
    Kind recapKind() const override { return kind; }
    // Points into this object, so the double has to outlive whoever keeps the pointer.
    const RunList* recapList() const override { return &list; }
    DisabilityRecapInput recapDisability() const override { return disability; }
};

class RecapTest : public PaymentsTest {
protected:
    // A run list showing `deo` of `mesec`/`godina` with these totals.
    static RunList regularList(const char* deo, const char* mesec = "3 - Mart", const char* godina = "2015")
    {
        RunList list(0);
        list.lblISplata = QString::fromLatin1(deo);
        list.lblMesec = QString::fromLatin1(mesec);
        list.lblGodina = QString::fromLatin1(godina);
        list.lblRJ = QStringLiteral("1 - Uprava");
        RunListTotals& t = list.totals;
        // The worker's side is 100 + 140 + 51.5 + 7.5 = 299 and the employer's 110 + 51.5 = 161.5;
        // together they make the 460.50 the window test expects as public revenues.
        t.txtBruto = Money(1000);
        t.txtNeto = readMoney("600.50");
        t.txtPZ = Money(100);
        t.txtPIO = Money(140);
        t.txtZDR = readMoney("51.5");
        t.txtNEZ = readMoney("7.5");
        t.txtPIOF = Money(110);
        t.txtZDRF = readMoney("51.5");
        t.txtNEZF = Money();
        t.txtROF = Money();
        return list;
    }

    // One record whose every text field holds "<prefix><field>".
    void fillTextRecord(const QString& table, const QString& prefix, const QVariantMap& others = {})
    {
        // Names, marks and values grow in step, so the n-th value belongs to the n-th column.
        // `others` is for fields that are not text: a text field given there would be listed
        // twice. Fields of other kinds that are not given are left out of the INSERT.
        QStringList names, marks;
        QVariantList values;
        for (auto it = others.begin(); it != others.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        for (const FieldDef& f : db().fields(table)) {
            if (f.kind != FieldKind::Text)
                continue;
            names << f.name;
            marks << QStringLiteral("?");
            values << prefix + f.name;
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')),
                     values);
    }

    void addKind(int id, const char* name, int tip, const char* racun, bool obrisana = false)
    {
        db().execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, Tip, tekuci_Racun, "
                                    "obrisana) VALUES (?, ?, ?, ?, ?)"),
                     {id, QString::fromLatin1(name), tip, QString::fromLatin1(racun), obrisana ? 1 : 0});
    }
    void addPayee(int kind, const char* name, double share, const char* racun)
    {
        db().execute(QStringLiteral("INSERT INTO podobustave (id_obustava_proc, obustava, procenat, tekuci_Racun) "
                                    "VALUES (?, ?, ?, ?)"),
                     {kind, QString::fromLatin1(name), share, QString::fromLatin1(racun)});
    }
    // Returns the new row's id, read straight after the INSERT because a further insert would
    // replace it. Final calculations and advances live in separate tables, each with its own ids.
    qint64 addCalc(bool konacni, int radnik, double neto, double solidarni = 0, int mesec = 3, int godina = 2015)
    {
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA, NETO, solidarni_porez) "
                                    "VALUES (?, ?, ?, ?, ?)")
                         .arg(konacni ? "obracuni" : "akontacija_obracuni"),
                     {radnik, mesec, godina, neto, solidarni});
        return db().queryValue(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    // `akontacija` has to match the table `calc` came from, since the same id can exist in both.
    void addLine(qint64 calc, bool akontacija, int kind, double iznos)
    {
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) "
                                    "VALUES (?, ?, ?, ?)"),
                     {calc, akontacija ? 1 : 0, kind, iznos});
    }

    // Employees 1 (bank 1), 2 (bank 2), 3 (no bank), 4 (a bank without a
    // row); employee 9 is gone. Final calculations of March 2015 for all,
    // an advance for employee 1; deduction lines in five kinds and one
    // unknown kind.
    qint64 fillMonth()
    {
        addBank(1, "Banka A", "160-10-46", "PA");
        addBank(2, "Banka B", "170-20-51", "PB");
        addEmployee(1, 1);
        addEmployee(2, 2);
        addEmployee(3, 0);
        addEmployee(4, 7);
        addKind(1, "Sindikat", 0, "200-2-16");
        // The shares are fractions that add up to 1 (0.5 + 0.3 + 0.2), so the whole deduction is
        // spread over the three payees.
        addPayee(1, "Sindikat 1", 0.5, "201-1-71");
        addPayee(1, "Sindikat 2", 0.3, "202-1-26");
        addPayee(1, "Sindikat 3", 0.2, "203-1-78");
        addKind(2, "Kredit banka", 3, "300-7-60");
        addKind(3, "Alimentacija", 1, "400-3-34");
        addPayee(3, "Majka", 0.5, "401-1-92");
        addPayee(3, "Otac", 0.5, "402-1-47");
        addKind(4, "Solo", 2, "500-4-90");
        addKind(5, "Stari", 1, "600-5-49", true);
        const qint64 k1 = addCalc(true, 1, 50000);
        // Employee 2 is left with 80000 - 1000 solidarity tax - 70 - 500 = 78430, the amount on
        // the order for Banka B.
        const qint64 k2 = addCalc(true, 2, 80000, 1000);
        addCalc(true, 3, 1000);
        addCalc(true, 4, 1000);
        const qint64 k9 = addCalc(true, 9, 5000);
        addCalc(true, 1, 7777, 0, 4, 2015);  // another month
        const qint64 a1 = addCalc(false, 1, 20000);
        addLine(k1, false, 1, 1000.05);
        addLine(k1, false, 3, 5);
        addLine(k2, false, 4, 70);
        addLine(k2, false, 2, 500);
        addLine(k9, false, 5, 10);
        addLine(k9, false, 99, 13);
        addLine(a1, true, 4, 30);
        // The id of employee 1's final calculation, for tests that add further lines to it.
        return k1;
    }

    static QStringList column(const QList<RecapRow>& rows, int c, int from = 0)
    {
        QStringList cells;
        for (int i = from; i < rows.size(); ++i)
            cells << rows[i][c];
        return cells;
    }
};
