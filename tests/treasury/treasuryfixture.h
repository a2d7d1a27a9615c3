#pragma once
// A firm's payroll database with employees, ledger accounts, creditors and
// the calculations of May 2024, for the Treasury lines.
#include "platform/clock.h"
#include "platform/database.h"
#include "testsupport.h"
#include "treasury/treasuryload.h"
#include <QtCore/QStringList>
#include <QtTest/QTest>

// What a user may type into an amount box, and the amount taken of it
// (nullptr: refused); the refused ones first.
struct TypedAmount {
    const char* typed;  // UTF-8
    const char* taken;
};
inline constexpr TypedAmount kTypedAmounts[] = {
    {"1x00", nullptr},  {"12a", nullptr},  {"1.2.3", nullptr}, {"-5", nullptr},      {"0,001", nullptr},
    {"1e308", nullptr}, {"1e20", nullptr}, {"99999999999999999999", nullptr},       {"1e3", nullptr},
    {"0x10", nullptr},  {"\u0661\u0662", nullptr}, {"12 500", nullptr}, {" 12 ", "12.00"}, {"1,000.50", "1000.50"},
    {"60.000", "60000.00"}, {"12.757,70", "12757.70"},
};

// Types `text` key by key as a user would, letters beyond ASCII too.
inline void typeKeys(QWidget* box, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

template <class Base>
class TreasuryFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 5, 31), QTime(10, 0)));
    }

    // Ledger accounts: each P_ field 2xxxxx, each D_ field 4xxxxx, told apart.
    void accounts()
    {
        this->db().execute(QStringLiteral(
            "INSERT INTO gk_nalog (P_NETO, D_Neto, P_porez, D_porez, P_PIO_R, D_PIO_R, P_ZO_R, D_ZO_R, P_NEZ_R, "
            "D_NEZ_R, P_PIO_F, D_PIO_F, P_ZO_F, D_ZO_F, P_NEZ_F, D_NEZ_F) VALUES ('231111', '411111', '231211', "
            "'411112', '231221', '411113', '231222', '411114', '231223', '411115', '231224', '412111', '231225', "
            "'412211', '231226', '412311')"));
    }
    void employee(qint64 id, const QString& prezime, const QString& racun = QStringLiteral("160-123-95"),
                  qint64 rj = 1)
    {
        this->db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, tekuci_Racun, id_rj) "
                                    "VALUES (?, ?, 'Marko', ?, ?)"),
                     {id, prezime, racun, rj});
    }
    struct Amounts {
        double neto = 0, porez = 0, pio = 0, zo = 0, nez = 0, piof = 0, zof = 0, nezf = 0, solidarni = 0;
    };
    // A calculation row of May 2024: the final's (obracuni) or the advance's.
    void calculation(bool advance, qint64 idObracun, qint64 idRadnik, const Amounts& a, int mesec = 5)
    {
        this->db().execute(QStringLiteral("INSERT INTO %1 (id_obracun, ID_RADNIK, MEsec, GODINA, NETO, porez_na_zaradu, "
                                    "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
                                    "Doprinosi_zo_F, doprinosi_nezaposlenost_f, solidarni_porez) "
                                    "VALUES (?, ?, ?, 2024, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(advance ? QStringLiteral("akontacija_obracuni") : QStringLiteral("obracuni")),
                     {idObracun, idRadnik, mesec, a.neto, a.porez, a.pio, a.zo, a.nez, a.piof, a.zof, a.nezf,
                      a.solidarni});
    }
    // A compensation row: sick leave or maternity leave.
    void compensation(bool porodiljsko, qint64 idRadnik, int mesec, int godina, const Amounts& a)
    {
        this->db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO, "
                                          "porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, "
                                          "Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, solidarni_porez) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {porodiljsko ? 1 : 0, idRadnik, mesec, godina, a.neto, a.porez, a.pio, a.zo, a.nez, a.piof,
                            a.zof, a.nezf, a.solidarni});
    }
    // An other-income order and a payee's row on it.
    void order(qint64 idNoz, const QDate& datum, const QString& naziv)
    {
        this->db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum) "
                                          "VALUES (?, 1, ?, ?)"),
                           {idNoz, naziv, datum});
    }
    void orderRow(qint64 idNoz, qint64 idRadnik, const Amounts& a)
    {
        this->db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, POrez_iznos, "
                                          "Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, Doprinosi_PIO_F, "
                                          "Doprinosi_zo_F, Doprinosi_nez_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {idNoz, idRadnik, a.neto, a.porez, a.pio, a.zo, a.nez, a.piof, a.zof, a.nezf});
    }
    void deduction(bool advance, qint64 idObracun, qint64 kind, qint64 idOr, double iznos)
    {
        this->db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, id_or, Iznos) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {idObracun, advance ? 1 : 0, kind, idOr, iznos});
    }
    void creditor(qint64 kind, const QString& name, const QString& racun = QStringLiteral("205-111-46"))
    {
        this->db().execute(QStringLiteral("INSERT INTO obustaveproc (id_obustava_proc, obustava, tekuci_Racun, Tip) "
                                    "VALUES (?, ?, ?, 1)"),
                     {kind, name, racun});
    }
    void assignment(qint64 idOr, qint64 kind, const QString& sifra, const QString& model, const QString& poziv)
    {
        this->db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_or, id_obustava, sifra_placanja, model, "
                                    "POziv_na_broj) VALUES (?, ?, ?, ?, ?)"),
                     {idOr, kind, sifra, model, poziv});
    }

    SalaryChoice may(int deo = 0) const
    {
        SalaryChoice c;
        c.mesec = 5;
        c.godina = 2024;
        c.deo = deo;
        c.txtBOP = QStringLiteral("BOP");
        c.txtIZvor = QStringLiteral("01");
        return c;
    }

    // The load of `c` on a cache read now.
    LoadResult load(const SalaryChoice& c)
    {
        cache = EmployeeCache::read(this->db());
        return UcitajZarade(this->db(), c, cache, lists);
    }
    // The column of every payment line.
    // A column of the payment lines; their amounts as the payment batch
    // writes them ("12.50").
    QStringList paymentColumn(int column) const
    {
        QStringList out;
        for (int i = 0; i < lists.listT.rowCount(); ++i)
            out << paymentCell(i, column);
        return out;
    }
    QString paymentCell(int row, int column) const
    {
        return column == PaymentColumn::Iznos
                   ? formatNumber(lists.listT.amount(row, column), QStringLiteral("#0.00"))
                   : lists.listT.cell(row, column);
    }
    // A payment line joined as "a|b|c", its amount as paymentCell gives it.
    QString paymentLine(int row) const
    {
        QStringList cells;
        for (int c = 0; c < PaymentColumn::Count; ++c)
            cells << paymentCell(row, c);
        return cells.join(QLatin1Char('|'));
    }
    // Rows of a list joined as "a|b|c".
    static QStringList rowsOf(const TextListModel& m)
    {
        QStringList out;
        for (int i = 0; i < m.rowCount(); ++i)
            out << m.texts(i).join(QLatin1Char('|'));
        return out;
    }

    EmployeeCache cache;
    TreasuryLists lists;
};

using TreasuryTest = TreasuryFixture<PayrollDatabaseTest>;
