#pragma once
// The payroll database of the run-list tests, a company database with the
// ledger's tables, TvSheme2.mdb in the working year's folder, and a run list
// built by hand that stands in for the run-list window.
#include "../payroll/runlistfixture.h"
#include "app/programstate.h"
#include "db/gknalog.h"
#include "db/schema.h"
#include "payroll/ledgerposting.h"
#include "payroll/runlist.h"
#include "platform/database.h"
#include <QtCore/QDir>
#include <map>

class HandRunList : public RunListLedgerSource {
public:
    HandRunList() : list(0) {}
    const RunList& runList() const override { return list; }
    QString cmbMEsecText() const override { return mesec; }
    QString cmbGodText() const override { return godina; }

    // A row of the run list (kSpisakColumns cells) with the given cells.
    void addRow(const std::map<int, QString>& cells) { add(*list.listSpisak, kSpisakColumns, cells); }
    void addOwner(const std::map<int, QString>& cells) { add(*list.listPRE, kPreColumns, cells); }

    RunList list;
    QString mesec = QStringLiteral("5 - Maj");
    QString godina = QStringLiteral("2024");

private:
    static void add(RunListModel& model, int columns, const std::map<int, QString>& cells)
    {
        RunListModel::Row r;
        r.cells.assign(std::size_t(columns), QString());
        for (const auto& [c, text] : cells)
            r.cells[std::size_t(c)] = text;
        model.appendRow(std::move(r));
    }
};

class LedgerTest : public RunListTest {
protected:
    void SetUp() override
    {
        RunListTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        programState().gPutanja = path("root") + QLatin1Char('/');
        programState().gGodina = 2024;
        QDir().mkpath(path("root/G2024"));
        auto sheme = Database::create(path("root/G2024/TvSheme2.mdb"));
        sheme->executeScript(QStringLiteral(
            "CREATE TABLE nalozi (id_nalog LONG_INT, Opis TEXT(255) COLLATE NOCASE);"
            "CREATE TABLE konto (konto TEXT(20) COLLATE NOCASE, Opis TEXT(255) COLLATE NOCASE);"
            "INSERT INTO nalozi VALUES (3, 'Plate'), (7, 'Zarade TV2');"
            "INSERT INTO konto VALUES ('45000000', 'Obaveze za neto zarade'), ('52000000', 'Troskovi zarada'),"
            " ('45100000', 'Porez');"));
    }

    void TearDown() override
    {
        programState().gBazaPreduzeca.reset();
        RunListTest::TearDown();
    }

    Database& company() { return *programState().gBazaPreduzeca; }

    // The firm's own accounts: debit "D<n>" and credit "P<n>" of line n (1 to 13).
    void setAccounts()
    {
        QStringList columns, values;
        for (int i = 0; i < 13; ++i) {
            columns << GkNalog::kolona(2 * i) << GkNalog::kolona(2 * i + 1);
            values << QStringLiteral("'D%1'").arg(i + 1) << QStringLiteral("'P%1'").arg(i + 1);
        }
        db().execute(QStringLiteral("INSERT INTO gk_nalog (") + columns.join(", ") + QStringLiteral(") VALUES (")
                     + values.join(", ") + QStringLiteral(")"));
    }

    // The standard totals of the run list, each box its own amount.
    void setTotals()
    {
        RunListTotals& t = spisak.list.totals;
        t.txtNeto = readMoney("980.50");
        t.txtPZ = Money(100);
        t.txtPIOF = Money(31);
        t.txtZDRF = Money(32);
        t.txtNEZF = Money(33);
        t.txtPIO = Money(61);
        t.txtZDR = Money(62);
        t.txtNEZ = Money(63);
    }

    HandRunList spisak;
};
