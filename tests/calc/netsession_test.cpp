/*
 * Checks NetCalcSession, which takes employees through loading, calculating and posting for a
 * chosen month and part. open sets the month and the part and fills the list, ucitaj brings one
 * employee into the sheet, izracunaj calculates him and knjizi posts him, while obracunajSve does
 * this for those not yet calculated. The fixture puts a small function in place of the
 * calculation, so the net is known and the calls are counted. Messages land in ui, where the tests
 * compare their texts and check that a refusal or failure is told.
 */
#include "calc/netload.h"
#include "calc/netsession.h"
#include "calc/paysheet.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "sheetfields.h"
#include "testsupport.h"
#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

namespace {

using enum NetField;

DeductionLine line(const char* ido, const char* iznos)
{
    DeductionLine l;
    l[DeductionLine::IDO] = QString::fromLatin1(ido);
    l[DeductionLine::Kreditor] = QStringLiteral("K") + QString::fromLatin1(ido);
    l[DeductionLine::IznosDin] = readMoney(QString::fromLatin1(iznos));
    l[DeductionLine::Valuta] = QStringLiteral("RSD");
    l[DeductionLine::Kurs] = QStringLiteral("1");
    l[DeductionLine::IdOr] = QStringLiteral("1");
    return l;
}

// A firm paying in two parts with a fixed fund of 176 hours, the month's
// parameters of 2024 and 2014/2015, and a calculation that writes a chosen net.
class NetSessionTest : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        // The 36 months get the same row. The price before the reduction is filled as well,
        // because a final of 2024 is refused without it.
        for (int g : {2014, 2015, 2024})
            for (int m = 1; m <= 12; ++m)
                db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, "
                             "cena_Rada, cena_rada_pre_umanjenja) VALUES (?, ?, 15001, 50000, 50000)",
                             {m, g});
        NetContext ctx;
        // The session works on the fixture's database through a plain pointer. A fixed fund of 176
        // replaces the calendar's hours, so the tax-free shares below are divided by 176 in
        // whatever month is opened.
        ctx.baza = &db();
        ctx.postavke.nacinObracuna = 1;
        ctx.postavke.naPolaMeseca = true;
        ctx.postavke.fiksniSati = 176;
        session = std::make_unique<NetCalcSession>(ctx, NetCalcServices{});
        // Both nets are written because a final is stored from lblNETOK and an advance from
        // txtNeto. The function reads neto through this at the time of the call, so a test can
        // change the net between two calculations.
        session->calculator = [this](NetSheet& s, const NetContext&) {
            ++calculated;
            s.setText(lblNETOK, neto);
            s.setText(txtNeto, neto);
            return true;
        };
    }

    void employee(int id, const char* prezime = "R")
    {
        db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime) VALUES (?, ?, 'I')", {id, QString::fromLatin1(prezime)});
    }
    // Stores a row for one employee and month and returns its number, which lines needs to attach
    // deductions to it. extra and values are pasted into the statement as they stand, so each
    // begins with a comma and both have to name the same columns in the same order.
    qint64 stored(const char* table, int id, int m, int g, const QString& extra = {}, const QString& values = {})
    {
        db().execute(QStringLiteral("INSERT INTO %1 (ID_RADNIK, MEsec, GODINA%2) VALUES (?, ?, ?%3)")
                         .arg(QString::fromLatin1(table), extra, values),
                     {id, m, g});
        return db().queryValue("SELECT last_insert_rowid()").toLongLong();
    }
    // The flag has to match the table that the number came from, because the numbers of the two
    // tables can be equal.
    void lines(qint64 id, bool akontacija, const char* iznos)
    {
        db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, ?, 3, ?)",
                     {id, akontacija, QString::fromLatin1(iznos)});
    }
    NetSheet& s() { return session->sheet; }
    int count(const char* sql) { return db().queryValue(QString::fromLatin1(sql)).toInt(); }

    std::unique_ptr<NetCalcSession> session;
    QString neto = QStringLiteral("1000");
    int calculated = 0;
};

TEST_F(NetSessionTest, StoredFinalShowsTheSecondPartBesideTheAdvanceAndItsOwnType)
{
    employee(5);
    const qint64 a = stored("akontacija_obracuni", 5, 3, 2024, ", NETO, BRUTO, broj_sati", ", 25000.5, 40000, 80");
    lines(a, true, "500");
    const qint64 k = stored("obracuni", 5, 3, 2024, ", NETO, BRUTO, broj_sati, tip_obracuna, osnovna_neto, solidarni_porez",
                            ", 60000, 100000, 168, 1, 45000, 1200");
    lines(k, false, "700");
    ASSERT_TRUE(session->open(3, 2024, true));
    // A type left on the screen, which the load has to replace with the stored tip_obracuna of 1.
    s().setText(lblTIP, "3 - preko 30 dana");
    session->ucitaj(5);
    // The second part is the month less the advance: 60000 - 25000.5 = 34999.5 net and 100000 -
    // 40000 = 60000 gross. The month's deductions are 500 + 700 = 1200, so its payout is 60000 -
    // 1200 - 1200 = 57600, with the solidarity tax taken off as well. The second part bears that
    // whole tax and its own 700: 34999.5 - 1200 - 700 = 33099.5.
    expectFields(s(), {{"txtNeto", "34999.5"}, {"txtBruto", "60000"}, {"lblBrutoK", "100000"},
                       {"lblNETOA", "25000.5"}, {"txtSolidarni", "1200"}, {"txtONeto", "45000"},
                       {"lblRZ", "REDOVNA ZARADA"}, {"lblTIP", "1 - Nepuno radno vreme"},
                       // 15001 x 168 / 176, halves to even
                       {"lblPO", "14319"},
                       {"lblObustaveA", "500"}, {"lblISplataA", "24500.5"}, {"txtObustave", "700"},
                       {"lblObustaveK", "1200"}, {"lblIsplataK", "57600"}, {"txtISplata", "33099.5"}});
    ASSERT_EQ(s().listObustave2.size(), 1u);
}

TEST_F(NetSessionTest, PartTimeAdvanceSharesTheTaxFreeAmountByItsHours)
{
    employee(5);
    stored("akontacija_obracuni", 5, 3, 2024, ", tip_obracuna, broj_sati", ", 1, 88");
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    // 15001 x 88 / 176 is 7500.5, a tie that goes to the even 7500.
    EXPECT_EQ(s().text(lblPO), "7500");
    // Writing the hours is enough to work out the share again, without a load or a calculation:
    // 15001 x 96 / 176 = 8182.36, shown as 8182.
    s().setText(txtRadni_Sati, "96");
    EXPECT_EQ(s().text(lblPO), "8182");
    // The next, full-time employee starts from the whole amount.
    employee(6);
    session->ucitaj(6);
    EXPECT_EQ(s().text(lblTIP), "0 - Puno radno vreme");
    EXPECT_EQ(s().text(lblPO), "15001");
}

// The firm's total obligation worked back for a part-time employee takes his
// share of the month's tax-free amount, as his calculation does: of the
// amount as stored now, changed while the window is open.
TEST_F(NetSessionTest, TheObligationOfAPartTimeEmployeeTakesHisShareOfTheTaxFreeAmount)
{
    db().execute("UPDATE parametri_po_mesecima SET porez_zarade = 10");
    employee(5);
    stored("akontacija_obracuni", 5, 3, 2024, ", tip_obracuna, broj_sati", ", 1, 88");
    NetContext ctx = session->context();
    // The context is copied and its number prompt answers 150000 at once, so izObaveze gets the
    // firm's total obligation without a dialog. The second session uses the same database as the
    // first.
    ctx.unesiBroj = [](const QString&, Money) { return Money(150000); };
    NetCalcSession window(ctx, NetCalcServices{});
    ASSERT_TRUE(window.open(3, 2024, false));
    window.ucitaj(5);
    ASSERT_EQ(window.sheet.text(lblPO), "7500");
    db().execute("UPDATE parametri_po_mesecima SET iznos_poreskog_oslobojenja = 16000");
    ASSERT_TRUE(window.izObaveze());
    // 16,000 x 88 / 176; no employer contributions: the gross is the obligation.
    EXPECT_EQ(window.sheet.text(lblPO), "8000");
    EXPECT_EQ(window.sheet.text(txtBruto), "150000.00");
    // The tax is 10 percent of 150000 - 8000 = 142000. With the share of 7500 shown since the load
    // it would come to 14250.
    EXPECT_EQ(window.sheet.text(txtPZ), "14200.00");
}

TEST_F(NetSessionTest, ALoadForgetsThePreviousEmployeesFinalLinesAndAverage)
{
    employee(5);
    employee(6);
    const qint64 a5 = stored("akontacija_obracuni", 5, 3, 2024);
    Q_UNUSED(a5);
    stored("akontacija_obracuni", 6, 3, 2024);
    const qint64 k = stored("obracuni", 5, 3, 2024, ", prosek_3_meseca", ", 321");
    lines(k, false, "700");
    // Employee 6 has a final of his own with no lines and an average of 0. Whatever lines or
    // average the sheet shows for him after employee 5 could only be left over.
    stored("obracuni", 6, 3, 2024, ", prosek_3_meseca", ", 0");
    ASSERT_TRUE(session->open(3, 2024, true));
    session->ucitaj(5);
    ASSERT_EQ(s().listObustave2.size(), 1u);
    ASSERT_EQ(s().text(txtProsek), "321");
    session->ucitaj(6);
    EXPECT_TRUE(s().listObustave2.empty());
    EXPECT_EQ(s().text(txtProsek), "");
    ASSERT_TRUE(session->knjizi());
    // Lines still in the sheet from employee 5 would now be stored under employee 6 as well. The
    // one final line in the table is the 700 of employee 5.
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE akontacija = 0"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM obracuni WHERE ID_RADNIK = 6 AND prosek_3_meseca = 0"), 1);
}

TEST_F(NetSessionTest, PostingClearsTheWindowBlackensTheEntryAndAFailureKeepsEverything)
{
    employee(5);
    employee(6);
    stored("akontacija_obracuni", 5, 3, 2024);
    stored("akontacija_obracuni", 6, 3, 2024);
    ASSERT_TRUE(session->open(3, 2024, true));
    ASSERT_EQ(session->list.notCalculated(), 2);
    session->ucitaj(5);
    // The tick holds for one employee, so posting has to clear it along with his number and name;
    // left on, it would carry over to the next one.
    s().setFlag(NetSheet::kChkBezMinimalne, true);
    session->izracunaj();
    ASSERT_TRUE(session->knjizi());
    EXPECT_EQ(ui.texts().last(), "Knjizenje je zavrseno!");
    EXPECT_EQ(s().text(txtID_Radnik), "");
    EXPECT_EQ(s().text(txtIme), "");
    EXPECT_FALSE(s().flag(NetSheet::kChkBezMinimalne));
    EXPECT_EQ(session->list.notCalculated(), 1);
    // Employee 5 is the first entry. He stays in the list and turns black, which takes the count
    // of those not calculated from 2 to 1.
    EXPECT_FALSE(session->list.items().at(0).red);

    // A failing write: the employee stays on screen and nothing is stored.
    session->ucitaj(6);
    // The trigger fires on a deduction line, so the sheet needs one for the posting to fail.
    s().listObustave2 = {line("13", "5")};
    db().execute("CREATE TRIGGER kvar BEFORE INSERT ON obracun_obustava BEGIN SELECT RAISE(ABORT, 'kvar'); END");
    EXPECT_FALSE(session->knjizi());
    EXPECT_TRUE(ui.texts().last().startsWith("Greska kod knjizenja obracuna! Nista nije proknjizeno."));
    EXPECT_EQ(s().text(txtID_Radnik), "6");
    // The one row is that of employee 5. The row of employee 6 must not stay behind without its
    // lines, and his entry stays red so that he can be posted again.
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 1);
    EXPECT_EQ(session->list.notCalculated(), 1);
}

TEST_F(NetSessionTest, AFinalWithoutThePriceBeforeTheReductionNamesItAndItsMonth)
{
    employee(5);
    employee(6);
    stored("akontacija_obracuni", 5, 3, 2024);
    stored("akontacija_obracuni", 6, 3, 2024);
    // A price of 0 counts as one that was not entered.
    db().execute("UPDATE parametri_po_mesecima SET cena_rada_pre_umanjenja = 0 WHERE mesec = 3 AND godina = 2024");
    const QStringList refusal{QStringLiteral("Kona~ni obra~un nije mogu}: za mesec 3/2024 nije unet parametar "
                                             "\"Cena rada pre umanjenja\" (Parametri po mesecima)!")};
    ASSERT_TRUE(session->open(3, 2024, true));
    session->ucitaj(5);
    ui.clear();
    EXPECT_FALSE(session->izracunaj());
    // The refusal comes before the calculation is called, so the counter stays at 0. Posting makes
    // the same check by itself and gives the same text.
    EXPECT_EQ(calculated, 0);
    EXPECT_EQ(ui.texts(), refusal);
    ui.clear();
    EXPECT_FALSE(session->knjizi());
    EXPECT_EQ(ui.texts(), refusal);

    // A batch is told once and posts nobody.
    ui.clear();
    // Both employees are still waiting, but the missing price concerns the month and not one of
    // them, so a single message is shown and the usual closing message doesn't follow.
    session->obracunajSve();
    EXPECT_EQ(ui.texts(), refusal);
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 0);

    // The advance of the month is not concerned; a final of 2014 before October neither.
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    EXPECT_TRUE(session->izracunaj());
    // In September 2014 the price before the reduction is 0 too, and still the calculation runs
    // without a message.
    db().execute("UPDATE parametri_po_mesecima SET cena_rada_pre_umanjenja = 0 WHERE mesec = 9 AND godina = 2014");
    stored("akontacija_obracuni", 5, 9, 2014);
    ASSERT_TRUE(session->open(9, 2014, true));
    session->ucitaj(5);
    ui.clear();
    EXPECT_TRUE(session->izracunaj());
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

TEST_F(NetSessionTest, BatchSkipsAnEmployeeWithoutAdvanceSilentlyAndPostsTheRest)
{
    employee(1);
    employee(2);
    employee(3);
    employee(4);
    // Employees 1 and 3 have an advance and wait for their final, 2 has no advance, and 4 already
    // has a final and is black from the start.
    stored("akontacija_obracuni", 1, 3, 2024);
    stored("akontacija_obracuni", 3, 3, 2024);
    stored("akontacija_obracuni", 4, 3, 2024);
    stored("obracuni", 4, 3, 2024);
    ASSERT_TRUE(session->open(3, 2024, true));
    // Another workstation posts employee 3 after the list was read.
    stored("obracuni", 3, 3, 2024, ", NETO", ", 777");
    ui.clear();
    session->obracunajSve();
    EXPECT_EQ(ui.texts(), QStringList{"Obracun je zavrsen za sve radnike!"});
    // Only employee 1 is calculated. Employee 3 is still red in the list, but his stored row is
    // found when his turn comes, so he is passed over and the 777 written by the other workstation
    // stays.
    EXPECT_EQ(calculated, 1);
    // The mark of a mass posting has to be off once the run ends. The tests with a failing
    // employee check the same after a run that stops early.
    EXPECT_FALSE(session->masovnoKnjizenje());
    EXPECT_EQ(count("SELECT count(*) FROM obracuni WHERE ID_RADNIK = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM obracuni WHERE ID_RADNIK = 2"), 0);
    EXPECT_EQ(count("SELECT NETO FROM obracuni WHERE ID_RADNIK = 3"), 777);
    EXPECT_EQ(session->list.notCalculated(), 1);
    // Employee 2 is the second entry and stays red, so a later run takes him up again.
    EXPECT_TRUE(session->list.items().at(1).red);

    // Nothing left but the skipped one: the run still ends with its message.
    ui.clear();
    stored("akontacija_obracuni", 2, 3, 2024);
    // With an advance stored, employee 2 is posted by the first of these runs. The second finds
    // nobody left and still ends with its message.
    session->obracunajSve();
    session->obracunajSve();
    EXPECT_EQ(ui.texts(), (QStringList{"Obracun je zavrsen za sve radnike!", "Obracun je zavrsen za sve radnike!"}));
    EXPECT_EQ(session->list.notCalculated(), 0);
}

// Records whether a transaction was open each time a message was shown.
class TransactionWatch : public ScriptedMessageService {
public:
    explicit TransactionWatch(Database& db) : db_(db) {}
    void message(const QString& text, MessageIcon icon, const QString& title) override
    {
        // The depth is noted first and the call is then passed on, so texts and answers work as in
        // ScriptedMessageService. A depth of 0 means that no transaction was open while the user
        // was being asked or told something.
        depths.push_back(db_.transactionDepth());
        ScriptedMessageService::message(text, icon, title);
    }
    void error(const QString& whatFailed, const QString& detail) override
    {
        depths.push_back(db_.transactionDepth());
        ScriptedMessageService::error(whatFailed, detail);
    }
    std::optional<Money> askNumber(const QString& prompt, const std::optional<QString>& preset, bool password,
                                   const NumberRange& range) override
    {
        depths.push_back(db_.transactionDepth());
        return ScriptedMessageService::askNumber(prompt, preset, password, range);
    }
    std::vector<int> depths;

private:
    // Only a reference is kept, so the database has to outlive the watch.
    Database& db_;
};

TEST_F(NetSessionTest, BatchFailureKeepsTheEmployeesBeforeAndStopsAtTheFailedOneWhole)
{
    // More employees than one transaction groups, and a failure after the
    // failed employee's row is written but before his posting ends.
    for (int id = 1; id <= 250; ++id)
        employee(id);
    db().execute("CREATE TRIGGER kvar AFTER INSERT ON akontacija_obracuni "
                 "WHEN NEW.ID_RADNIK = 173 BEGIN SELECT RAISE(ABORT, 'kvar'); END");
    // A question on the way (employee 40) must not wait inside a transaction.
    session->calculator = [this](NetSheet& sh, const NetContext&) {
        // The question goes through messages(), so it reaches the watch installed below, which
        // notes the depth at that moment. An open transaction would keep its writes pending for as
        // long as the user takes to answer.
        if (sh.idRadnik() == 40)
            messages().askNumber(QStringLiteral("Unesite osnovnu neto zaradu!"));
        sh.setText(txtNeto, neto);
        return true;
    };
    TransactionWatch watch(db());
    setMessageService(&watch);
    ASSERT_TRUE(session->open(3, 2024, false));
    session->obracunajSve();
    // The watch is a local object of this test, so the fixture's service has to be back in place
    // before it is destroyed.
    setMessageService(&ui);

    // Employees 1 to 172 are kept, also those who shared a transaction with the failed one. The
    // highest number shows that the run went in order and did not go on past 173.
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni"), 172);
    EXPECT_EQ(count("SELECT max(ID_RADNIK) FROM akontacija_obracuni"), 172);
    ASSERT_FALSE(watch.texts().isEmpty());
    // The ones before him stay posted: the message names him, not "nothing".
    EXPECT_TRUE(watch.texts().last().startsWith("Greska kod knjizenja obracuna za radnika I R (ID_RADNIK 173)! "
                                                "Njegov obracun nije proknjizen."))
        << watch.texts().last().toStdString();
    EXPECT_TRUE(watch.shown().back().detail.contains("kvar")) << watch.shown().back().detail.toStdString();
    EXPECT_FALSE(watch.texts().contains("Obracun je zavrsen za sve radnike!"));
    // The noted depths are compared with as many zeros. An empty list would pass this as well, so
    // the next line asks for at least two entries: the question for employee 40 and the error for
    // employee 173.
    EXPECT_EQ(watch.depths, std::vector<int>(watch.depths.size(), 0));
    EXPECT_GE(watch.depths.size(), 2u);
    EXPECT_EQ(db().transactionDepth(), 0);
    // The list agrees with the table: 172 entries are black and 78 stay red. That is what lets the
    // next run begin with employee 173.
    EXPECT_EQ(session->list.notCalculated(), 250 - 172);
    EXPECT_FALSE(session->masovnoKnjizenje());

    // Mended, the next run posts the rest.
    db().execute("DROP TRIGGER kvar");
    // Only red entries are taken, so the 172 stored rows are not written twice and the table ends
    // with 250.
    session->obracunajSve();
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni"), 250);
    EXPECT_EQ(session->list.notCalculated(), 0);
}

TEST_F(NetSessionTest, RepostingIsBehindTheGateAndCtrlJKeepsTheEmployerTotalWhole)
{
    employee(1);
    stored("akontacija_obracuni", 1, 3, 2024, ", BRUTO, Doprinosi_PIO_F, ukupno_obaveza", ", 4000, 400, 4500");
    stored("obracuni", 1, 3, 2024,
           ", BRUTO, Doprinosi_PIO_F, Doprinosi_zo_F, doprinosi_nezaposlenost_f, doprinosi_ro_f, ukupno_doprinosa_F, ukupno_obaveza",
           ", 14000, 1000, 721, 0, 0, 1721, 15721");
    ASSERT_TRUE(session->open(3, 2024, true));
    ui.clear();
    QStringList prompts;
    bool code = false;
    // The gate holds prompts and code by reference, so setting code later opens it, and the last
    // prompt can be read afterwards. Both locals have to live as long as the gate is used.
    session->adminGate = [&](const QString& p) {
        prompts << p;
        return code;
    };
    session->ponovnoKnjizenje(false);
    // With the gate closed nothing runs and nothing is said, not even a refusal.
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(calculated, 0);

    code = true;
    session->ponovnoKnjizenje(true);
    EXPECT_EQ(prompts.last(), "Unesite sifru za ponovno knjizenje konacnog obracuna!");
    EXPECT_EQ(ui.texts(), QStringList{"Gotovo!"});
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::None);
    EXPECT_EQ(ui.shown().back().title, QCoreApplication::applicationName());
    // Ctrl+J mends the amounts of the stored row and doesn't call the calculation.
    EXPECT_EQ(calculated, 0);
    // 10 % of the second part's 10000 plus the advance's 400.
    EXPECT_EQ(db().queryValue("SELECT Doprinosi_PIO_F || '|' || ukupno_doprinosa_F || '|' || ukupno_obaveza "
                              "FROM obracuni").toString(),
              "1400.0|2121.0|16121.0");
    EXPECT_FALSE(session->masovnoKnjizenje());

    // In the advance Ctrl+J does nothing, not even ask.
    ASSERT_TRUE(session->open(3, 2024, false));
    prompts.clear();
    session->ponovnoKnjizenje(true);
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(NetSessionTest, CheckRecordsANetRisenByMoreThanAHundred)
{
    employee(1, "Petrovic");
    employee(2, "Jovic");
    employee(3, "Minic");
    // Against the new net of 12345.67 these rise by 145.67, by exactly 100 and by 345.67. A rise
    // of just 100 is not recorded, and employee 3 is left out because of the flag set below,
    // though his rise is the largest.
    stored("obracuni", 1, 12, 2014, ", NETO", ", 12200");
    stored("obracuni", 2, 12, 2014, ", NETO", ", 12245.67");
    stored("obracuni", 3, 12, 2014, ", NETO", ", 12000");
    for (int id : {1, 2, 3})
        stored("akontacija_obracuni", id, 12, 2014);
    db().execute("UPDATE radnici SET KOEFICIJENT = 2, funkcijski_dodatak = 0.5 WHERE ID_RADNIK = 1");
    ASSERT_TRUE(session->open(12, 2014, true));
    neto = QStringLiteral("12345.67");
    session->calculator = [this](NetSheet& sh, const NetContext&) {
        sh.setText(lblNETOK, neto);
        // Raised to the minimum base: never recorded.
        sh.setFlag(kObrutoKMinimum, sh.idRadnik() == 3);
        return true;
    };
    ui.clear();
    // The three employees have a stored final for the month, so they are black and keepBlack
    // leaves them in the list.
    session->list.keepBlack();
    session->proveraNeta();
    EXPECT_EQ(ui.texts(), QStringList{"Gotovo!"});
    // koef1214 is the coefficient with the function supplement added, 2 + 0.5 = 2.5, and the last
    // column is 12345.67 - 12200 = 145.67.
    EXPECT_EQ(db().queryValue("SELECT group_concat(ID_RADNIK || '|' || prezimeime || '|' || koef1214 || '|' || "
                              "neto1214 || '|' || treba1214 || '|' || razlika1214) FROM greska_neto").toString(),
              "1|Petrovic I|2.5|12200.0|12345.67|145.67");
    // The check calculates but doesn't post, so the stored nets stay as they were.
    EXPECT_EQ(count("SELECT count(*) FROM obracuni WHERE NETO = 12345.67"), 0);

    // Outside November 2014 to October 2015 nothing happens.
    ASSERT_TRUE(session->open(11, 2015, true));
    ui.clear();
    session->proveraNeta();
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(NetSessionTest, PriceOfWorkButtonTakesTheWholeMonthlyPriceEvenInTheAdvance)
{
    employee(5);
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    // The load presets half of the month's 50000 for an advance, while the button below puts in
    // the whole amount.
    EXPECT_EQ(s().text(txtCena_rada), "25000");
    session->cenaRada();
    EXPECT_EQ(s().text(txtCena_rada), "50000");
    // With the parameters gone the button reports it and leaves the price alone, so a failed
    // lookup doesn't put 0 in its place.
    db().execute("DELETE FROM parametri_po_mesecima");
    ui.clear();
    session->cenaRada();
    EXPECT_EQ(ui.texts(), QStringList{"Greska kod pronalazenja parametara!"});
    EXPECT_EQ(s().text(txtCena_rada), "50000");
}

TEST_F(NetSessionTest, UnacceptedDialogsLeaveValuesAndTheAdvanceLinesStayOnAFinalScreen)
{
    ASSERT_TRUE(session->open(3, 2024, true));
    s().setText(txtProsek, "250");
    // nullopt stands for a dialog that was not accepted and changes nothing, while an accepted
    // zero is a value like another and is written. The two must not be treated alike.
    session->prosekUnet(std::nullopt);
    EXPECT_EQ(s().text(txtProsek), "250");
    session->prosekUnet(Money());
    EXPECT_EQ(s().text(txtProsek), "0");
    s().setText(txtZMinuli, "700");
    session->minuliUnet(std::nullopt);
    EXPECT_EQ(s().text(txtZMinuli), "700");
    EXPECT_EQ(calculated, 0);

    setFields(s(), {{"txtNeto", "10000"}, {"txtSolidarni", "0"}, {"lblObustaveA", "100"}, {"lblISplataA", "900"}});
    s().listObustave = {line("1", "100")};
    s().listObustave2 = {line("3", "500"), line("4", "250")};
    promeniIznosObustave(s(), true, 0, std::nullopt);
    EXPECT_EQ(s().listObustave2[0][DeductionLine::IznosDin], "500");
    // The second argument picks the list: true for the second part's lines, false for the
    // advance's. On the screen of a final the advance has been paid out already, so its line keeps
    // 100 even though an amount was given.
    promeniIznosObustave(s(), false, 0, Money(5));
    EXPECT_EQ(s().listObustave[0][DeductionLine::IznosDin], "100");
    // The line goes from 500 to 600, so the second part's deductions are 600 + 250 = 850 and its
    // payout is 10000 - 850 = 9150. With the advance added, the month has 850 + 100 = 950 in
    // deductions and 9150 + 900 = 10050 paid out.
    promeniIznosObustave(s(), true, 0, Money(600));
    expectFields(s(), {{"txtObustave", "850"}, {"txtISplata", "9150"}, {"lblObustaveK", "950"},
                       {"lblIsplataK", "10050"}});
}

}  // namespace

// The batch keeps its insert statements open from one employee to the next:
// it must store for both parts what posting each employee alone stores.
TEST_F(NetSessionTest, BatchStoresWhatPostingEachEmployeeAloneStores)
{
    for (int id = 1; id <= 3; ++id)
        employee(id);
    session->calculator = [this](NetSheet& sh, const NetContext&) {
        sh.setText(lblNETOK, neto);
        sh.setText(txtNeto, neto);
        // The second line's amount depends on the employee, 10, 20 and 30. With equal amounts, a
        // statement kept open that still held the previous employee's values would go unnoticed.
        const QByteArray iznos = QByteArray::number(sh.idRadnik() * 10);
        DeductionList lines{line("13", "5"), line("14", iznos.constData())};
        if (sh.konacni())
            sh.listObustave2 = lines;
        else
            sh.listObustave = lines;
        return true;
    };
    // Within this test the name stored means this function and hides the fixture's method. It
    // turns the rows and their lines into texts of the form column=value, ordered by employee so
    // that two rounds can be compared. Id_obracun is left out, since a number is no part of what
    // was calculated and may differ once rows are deleted and stored again.
    auto stored = [this](const QString& table, bool akontacija) {
        QStringList out;
        Recordset r = db().openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID_RADNIK").arg(table));
        for (; !r.eof(); r.moveNext())
            for (int i = 0; i < r.fieldCount(); ++i)
                if (r.fieldName(i).compare(QStringLiteral("Id_obracun"), Qt::CaseInsensitive) != 0)
                    out << r.fieldName(i) + QLatin1Char('=') + r.field(i).text();
        // The join leads from a line back to its employee. The flag is needed besides the number,
        // because the same number can occur in both tables and the other part's lines would come
        // in too.
        Recordset l = db().openRecordset(QStringLiteral("SELECT r.ID_RADNIK, o.* FROM obracun_obustava o JOIN %1 r "
                                                        "ON r.Id_obracun = o.id_obracun WHERE o.akontacija = ? "
                                                        "ORDER BY r.ID_RADNIK, o.rowid")
                                             .arg(table),
                                         {akontacija});
        for (; !l.eof(); l.moveNext())
            for (int i = 0; i < l.fieldCount(); ++i)
                if (l.fieldName(i) != QStringLiteral("id_obracun"))
                    out << l.fieldName(i) + QLatin1Char('=') + l.field(i).text();
        return out;
    };
    // The advance goes first, since in this firm a batch of finals skips an employee without one.
    // The single postings at the end of the first round leave those advances stored for the
    // second.
    for (bool konacni : {false, true}) {
        const QString table = konacni ? QStringLiteral("obracuni") : QStringLiteral("akontacija_obracuni");
        ASSERT_TRUE(session->open(3, 2024, konacni));
        session->obracunajSve();
        const QStringList batch = stored(table, !konacni);
        ASSERT_EQ(count(konacni ? "SELECT count(*) FROM obracuni" : "SELECT count(*) FROM akontacija_obracuni"), 3);

        // What the batch wrote is removed, so that posting one by one inserts new rows and lines
        // as the batch did and doesn't edit the batch's rows.
        db().execute(QStringLiteral("DELETE FROM obracun_obustava WHERE akontacija = ?"), {!konacni});
        db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        for (int id = 1; id <= 3; ++id) {
            session->ucitaj(id);
            session->izracunaj();
            ASSERT_TRUE(session->knjizi()) << id;
        }
        EXPECT_EQ(stored(table, !konacni), batch) << konacni;
        EXPECT_EQ(batch.filter(QStringLiteral("id_obustava=14")).size(), 3) << konacni;
        EXPECT_TRUE(batch.contains(QStringLiteral("Iznos=30"))) << konacni;
    }
}

namespace {

// Five employees with a stored advance of NETO 1 each, re-posted or posted
// afresh at 2000, the third failing one way or another.
class NetFailingThird : public NetSessionTest {
protected:
    struct Case {
        const char* what;
        bool databaseFailure;  // else his calculation comes out below 0
        const char* naming;    // how the one message names him
    };
    static constexpr Case kCases[] = {{"database", true, "ID_RADNIK 3"}, {"negative", false, "I R3 (3)"}};

    void prepare(const Case& c, bool storedAdvances)
    {
        // prepare runs once for each case within one test. Triggers left from the database case
        // would make employee 3 fail for the wrong reason in the negative one, and the employees
        // are added again under the same numbers.
        for (const char* sql : {"DROP TRIGGER IF EXISTS kvar_INSERT", "DROP TRIGGER IF EXISTS kvar_UPDATE",
                                "DELETE FROM radnici", "DELETE FROM akontacija_obracuni"})
            db().execute(QString::fromLatin1(sql));
        for (int id = 1; id <= 5; ++id) {
            employee(id, QByteArray("R" + QByteArray::number(id)).constData());
            if (storedAdvances)
                stored("akontacija_obracuni", id, 3, 2024, ", NETO", ", 1");
        }
        // Posting afresh inserts the row and re-posting edits the stored one, so the failure needs
        // a trigger for each.
        if (c.databaseFailure)
            for (const char* when : {"INSERT", "UPDATE"})
                db().execute(QStringLiteral("CREATE TRIGGER kvar_%1 BEFORE %1 ON akontacija_obracuni "
                                            "WHEN NEW.ID_RADNIK = 3 BEGIN SELECT RAISE(ABORT, 'kvar'); END")
                                 .arg(QString::fromLatin1(when)));
        // The case is captured by value, because the session calls this function after prepare has
        // returned.
        session->calculator = [c](NetSheet& sh, const NetContext&) {
            const bool negative = !c.databaseFailure && sh.idRadnik() == 3;
            sh.setText(txtBruto, negative ? "-48906.2" : "2600");
            sh.setText(txtNeto, negative ? "-38909.38" : "2000");
            return true;
        };
        ASSERT_TRUE(session->open(3, 2024, false));
        ui.clear();
    }
    // Lists the employees whose advance has the given net. The inner query sorts them before
    // group_concat joins the numbers, which gives texts such as "1,2"; with no match the result is
    // NULL and the text empty.
    QString withNet(double neto)
    {
        return db().queryValue("SELECT group_concat(ID_RADNIK) FROM (SELECT ID_RADNIK FROM akontacija_obracuni "
                               "WHERE NETO = ? ORDER BY ID_RADNIK)",
                               {neto})
            .toString();
    }
};

TEST_F(NetFailingThird, RepostingStopsAtTheFirstFailureNamingHimAndClaimsNoSuccess)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        prepare(c, true);
        session->adminGate = [](const QString&) { return true; };
        session->ponovnoKnjizenje(false);
        // Employees 1 and 2 keep their new net of 2000. The third failed and the run didn't reach
        // 4 and 5, so these three still have the 1 stored at the start.
        EXPECT_EQ(withNet(2000), "1,2");
        EXPECT_EQ(withNet(1), "3,4,5");
        // One message and no more: the failure is told, and no closing message follows that would
        // claim success.
        ASSERT_EQ(ui.texts().size(), 1) << ui.texts().join('\n').toStdString();
        EXPECT_TRUE(ui.texts()[0].contains(QString::fromLatin1(c.naming))) << ui.texts()[0].toStdString();
        EXPECT_FALSE(session->masovnoKnjizenje());
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(NetFailingThird, BatchStopsAtTheFirstFailureNamingHim)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        prepare(c, false);
        session->obracunajSve();
        EXPECT_EQ(withNet(2000), "1,2");
        // No advances were stored beforehand, so the two rows are those of 1 and 2. Employee 3
        // leaves no row, and he stays red together with 4 and 5, which makes 3.
        EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni"), 2);
        ASSERT_EQ(ui.texts().size(), 1) << ui.texts().join('\n').toStdString();
        EXPECT_TRUE(ui.texts()[0].contains(QString::fromLatin1(c.naming))) << ui.texts()[0].toStdString();
        EXPECT_EQ(session->list.notCalculated(), 3);
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

// The final's second part below 0 (its advance paid more than the month
// gives, as a price left at 0 does) is refused as the advance is.
TEST_F(NetSessionTest, ANegativeCalculationIsNotPostedAndStaysOnScreen)
{
    employee(5, "Markovic");
    stored("akontacija_obracuni", 5, 3, 2024, ", BRUTO, NETO", ", 48906.2, 38909.38");
    // The month comes out at 0, so the second part is 0 less the advance, -48906.2 gross and
    // -38909.38 net. In the final the month's own amounts are not below 0, so the refusal has to
    // look at the boxes of the part; in the advance those same boxes are what would be stored.
    session->calculator = [](NetSheet& sh, const NetContext&) {
        sh.setText(lblBrutoK, "0");
        sh.setText(lblNETOK, "0");
        sh.setText(txtBruto, "-48906.2");
        sh.setText(txtNeto, "-38909.38");
        return true;
    };
    for (bool konacni : {true, false}) {
        SCOPED_TRACE(konacni);
        ASSERT_TRUE(session->open(3, 2024, konacni));
        session->ucitaj(5);
        session->izracunaj();
        ui.clear();
        EXPECT_FALSE(session->knjizi());
        EXPECT_EQ(ui.texts(),
                  QStringList{"Bruto ili neto zarada radnika I Markovic (5) je manja od 0! Obracun nije proknjizen."});
        // The employee stays in the sheet so that his inputs can be corrected, and the advance
        // stored earlier keeps its net of 38909.38.
        EXPECT_EQ(s().text(txtID_Radnik), "5");
        EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE NETO = 38909.38"), 1);
    }
}

// What is posted is calculated from the inputs shown: a new employee posted
// without a calculation, or one whose hours changed since, is calculated
// first; a calculation that does not run posts nothing; a stored one shown
// as stored is posted as it is.
TEST_F(NetSessionTest, PostingCalculatesFirstWhatWasNotCalculatedFromTheInputsShown)
{
    employee(5);
    employee(6);
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    // Nothing is stored for employee 5, so what the load shows doesn't count as calculated, and
    // knjizi calls the calculation before it writes.
    EXPECT_FALSE(session->calculated());
    ASSERT_TRUE(session->knjizi());
    EXPECT_EQ(calculated, 1);
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE ID_RADNIK = 5 AND NETO = 1000"), 1);

    session->ucitaj(5);
    // Now his row is stored, and a load that shows it counts as calculated. Posting it again
    // leaves the counter at 1, so stored amounts are not changed by merely being opened and
    // posted.
    EXPECT_TRUE(session->calculated());
    ASSERT_TRUE(session->knjizi());
    EXPECT_EQ(calculated, 1);

    session->ucitaj(5);
    // Changing the hours makes the shown calculation out of date. knjizi calculates again, which
    // brings the counter to 2, and the row takes the new net of 2000 together with the 80 hours it
    // was calculated from.
    s().setText(txtRadni_Sati, "80");
    neto = "2000";
    ASSERT_TRUE(session->knjizi());
    EXPECT_EQ(calculated, 2);
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE ID_RADNIK = 5 AND NETO = 2000 AND broj_sati = 80"), 1);

    // The calculation refused (an agreed net not given): nothing is written.
    session->calculator = [this](NetSheet&, const NetContext&) {
        ++calculated;
        return false;
    };
    session->ucitaj(6);
    ui.clear();
    EXPECT_FALSE(session->knjizi());
    // With no calculation there is nothing to post, so no row is written and employee 6 stays on
    // the screen.
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE ID_RADNIK = 6"), 0);
    EXPECT_EQ(s().text(txtID_Radnik), "6");
    // The batch is told of him and goes on.
    ui.clear();
    session->obracunajSve();
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE ID_RADNIK = 6"), 0);
    EXPECT_TRUE(ui.texts().contains(QStringLiteral(
        "Obra~un nije izra~unat za podatke na ekranu! Obra~un radnika I R (6) nije proknji`en.")))
        << ui.texts().join(QLatin1Char('|')).toStdString();
}

// The real calculation of a net-based firm: a new employee posted at once is
// not a row of zeros but the calculation the button gives.
TEST_F(NetSessionTest, ANewEmployeePostedAtOnceStoresTheCalculationNotZeros)
{
    db().execute("UPDATE parametri_po_mesecima SET Doprinosi_PIO = 14, Doprinosi_zo = 5.15, "
                 "doprinosi_nezaposlenost = 0.75, porez_zarade = 10, minimalna_osnovica = 0");
    employee(5);
    employee(6);
    // Both employees get the same coefficient in the same month, so their stored amounts have to
    // agree whichever way they were posted.
    db().execute("UPDATE radnici SET KOEFICIJENT = 1");
    // This removes the function set up by the fixture, and the session falls back on its own
    // calculation.
    session->calculator = nullptr;
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    // Employee 5 is posted straight after the load, while employee 6 is calculated by a call of
    // its own first.
    ASSERT_TRUE(session->knjizi());
    session->ucitaj(6);
    ASSERT_TRUE(session->izracunaj());
    ASSERT_TRUE(session->knjizi());
    const auto of = [this](int id, const char* column) {
        return db().queryValue(QStringLiteral("SELECT %1 FROM akontacija_obracuni WHERE ID_RADNIK = ?")
                                   .arg(QLatin1String(column)),
                               {id})
            .toDouble();
    };
    // Two rows of zeros would also be equal, so the gross has to be above 0 before the columns are
    // compared.
    EXPECT_GT(of(5, "BRUTO"), 0);
    for (const char* column : {"BRUTO", "NETO", "porez_na_zaradu", "Doprinosi_PIO", "broj_sati"})
        EXPECT_EQ(of(5, column), of(6, column)) << column;
}

// No rule of the net-based calculation caps the contribution base at the
// month's maximum: a month's base above it is said, by the calculation on
// the screen and once by the batch, naming the employees.
TEST_F(NetSessionTest, AMonthsBaseAboveTheMaximumIsSaid)
{
    db().execute("UPDATE parametri_po_mesecima SET maksimalna_osnovica = 656425");
    employee(5, "Visok");
    employee(6, "Nizak");
    stored("akontacija_obracuni", 5, 3, 2024);
    stored("akontacija_obracuni", 6, 3, 2024);
    session->calculator = [](NetSheet& sh, const NetContext&) {
        sh.setText(lblNETOK, "1000");
        sh.setText(txtNeto, "1000");
        // Employee 5 lies above the month's maximum and employee 6 exactly on it. The maximum
        // itself is not exceeded, so the message is expected for 5 alone.
        sh.setText(txtOsnovica, sh.idRadnik() == 5 ? "700000" : "656425");
        return true;
    };
    ASSERT_TRUE(session->open(3, 2024, true));
    for (int id : {5, 6}) {
        session->ucitaj(id);
        ui.clear();
        ASSERT_TRUE(session->calculateShown());
        EXPECT_EQ(ui.texts(), id == 5 ? QStringList{"Osnovica doprinosa (700,000.00) je ve}a od najvi{e osnovice "
                                                    "doprinosa za mesec (656,425.00)! Doprinosi su obra~unati na celu "
                                                    "osnovicu."}
                                      : QStringList{})
            << id;
    }
    ui.clear();
    // The batch doesn't stop at employee 5 with a message of his own. It names him in one message
    // after the run, just before the closing one, and both employees are posted.
    session->obracunajSve();
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 2);
    EXPECT_EQ(ui.texts(), (QStringList{"Osnovica doprinosa je ve}a od najvi{e osnovice doprinosa za mesec "
                                       "(656,425.00), a doprinosi su obra~unati na celu osnovicu, kod: I Visok (5)",
                                       "Obracun je zavrsen za sve radnike!"}));
    // The advance bears half a month: nothing to say.
    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    ui.clear();
    ASSERT_TRUE(session->calculateShown());
    EXPECT_TRUE(ui.texts().isEmpty());
}

// The month's maximum base is read as an amount, to the para.
TEST_F(NetSessionTest, TheMaximumBaseIsReadToThePara)
{
    // At this size neighbouring doubles lie 0.125 apart, so an amount that passed through a double
    // would lose its .05.
    db().execute("UPDATE parametri_po_mesecima SET maksimalna_osnovica = ?",
                 {QVariant::fromValue(readMoney("800000000000000.05"))});
    EXPECT_EQ(maksimalnaOsnovica(db(), 3, 2024), readMoney("800000000000000.05"));
    // A month without a row gives a zero amount.
    EXPECT_EQ(maksimalnaOsnovica(db(), 4, 1990), Money());
}

TEST_F(NetSessionTest, BatchAndEachNewCalculationTakeThePriceStoredNow)
{
    employee(5);
    employee(6);
    ASSERT_TRUE(session->open(3, 2024, false));
    db().execute("UPDATE parametri_po_mesecima SET cena_Rada = 60000 WHERE mesec = 3 AND godina = 2024");
    // The price was 50000 when the month was opened. The load reads it again, so the advance gets
    // half of 60000 and not 25000.
    session->ucitaj(5);
    EXPECT_EQ(s().text(txtCena_rada), "30000");

    db().execute("UPDATE parametri_po_mesecima SET cena_Rada = 70000 WHERE mesec = 3 AND godina = 2024");
    session->obracunajSve();
    // The batch takes the price changed after the last load: both rows hold half of 70000, also
    // that of employee 5, who was last shown with 30000.
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni WHERE cena_Rada = 35000"), 2);
}

}  // namespace
