// The rows of the recapitulation of a run list: taxes and contributions from
// the list's totals, deductions by creditor and net pay by bank of the month.
#include "recapfixture.h"

namespace {

using Kind = PaymentRecapSource::Kind;

class RunListRecapTest : public RecapTest {
protected:
    // Shortens the call for tests that differ in kind, part and the gross flag. REF-1 is a text
    // found nowhere else, so a test can tell which rows take the reference passed in.
    RecapResult build(Kind kind, const char* deo, bool bruto = false)
    {
        return buildRunListRecap(db(), kind, regularList(deo), QStringLiteral("REF-1"), bruto);
    }
};

TEST_F(RunListRecapTest, TaxAndContributionRowsFromTheListTotals)
{
    // The fields hold the prefix followed by their own name, so an expected "p2.racun_pio" shows
    // both the table and the column a cell was read from.
    fillTextRecord("parametri2", "p2.");
    // The part and month come as the window's labels. Only their leading numbers may reach the
    // purpose text, so "2 - Drugi deo" and "11- Novembar" give "2 11/2024", with or without a
    // blank before the dash.
    const RecapResult r =
        buildRunListRecap(db(), Kind::Regular, regularList("2 - Drugi deo", "11- Novembar", "2024"), {}, false);
    // The eleven tax and contribution rows are asserted before they are cut out, because later
    // checks index into them. Creditor and bank rows would follow after them.
    ASSERT_GE(r.rows.size(), 11);
    const QList<RecapRow> fixed = r.rows.mid(0, 11);
    // Heading and sum rows carry "****" and use up no number, so the count runs on from 4 to 5
    // across the sixth row.
    EXPECT_EQ(column(fixed, RecapRow::RedBr),
              (QStringList{"****", "1", "2", "3", "4", "****", "5", "6", "7", "8", "****"}));
    // Of these rows, only number 8 is marked for an order.
    EXPECT_EQ(column(fixed, RecapRow::StampaSe), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "0"}));
    EXPECT_EQ(column(fixed, RecapRow::Linija), (QStringList{"1", "0", "0", "0", "1", "1", "0", "0", "0", "1", "1"}));
    // The last amount is the sixth row plus the contributions after it: 1000 + 110 + 51.5 =
    // 1161.5.
    EXPECT_EQ(column(fixed, RecapRow::Iznos),
              (QStringList{"600.5", "100", "140", "51.5", "7.5", "1000", "110", "51.5", "0", "0", "1161.5"}));
    const RecapRow& pio = fixed[2];
    EXPECT_EQ(pio[RecapRow::Svrha], QStringLiteral("Doprinosi PIO 2 11/2024"));
    EXPECT_EQ(pio[RecapRow::Racun], QStringLiteral("p2.racun_pio"));
    EXPECT_EQ(pio[RecapRow::Poziv], QStringLiteral("p2.poziv_na_broj_pio"));
    EXPECT_EQ(pio[RecapRow::PozivZad], QStringLiteral("p2.pozivZad_pio"));
    EXPECT_EQ(pio[RecapRow::Sifra], QStringLiteral("p2.sifra_pio"));
    EXPECT_EQ(pio[RecapRow::Sifra2], QStringLiteral("p2.sifra_pio"));
    EXPECT_EQ(pio[RecapRow::Model], QStringLiteral("p2.model_pio"));
    EXPECT_EQ(fixed[9][RecapRow::Svrha], QStringLiteral("Doprinos komori zdravstva 2 11/2024"));
    EXPECT_EQ(fixed[0][RecapRow::Sifra], QString());
    // The two separators differ: the first has an empty code and the sixth a single blank.
    EXPECT_EQ(fixed[5][RecapRow::Sifra], QStringLiteral(" "));
    EXPECT_EQ(r.txtNeto, readMoney("600.5"));
    // The taxes add the numbered rows on both sides of the 1000: 100 + 140 + 51.5 + 7.5 + 110 +
    // 51.5 = 460.5. The grand total is not this plus the net, which would be 1061, but the 1161.5
    // of the last row.
    EXPECT_EQ(r.txtPorezi, readMoney("460.5"));
    EXPECT_EQ(r.txtUkupno, readMoney("1161.5"));
}

TEST_F(RunListRecapTest, CompensationKindsTakeTheirOwnTableButTheExtraContributionFromParametri2)
{
    // The three tables get different prefixes, so a value read from the wrong one shows at once.
    fillTextRecord("parametri2", "p2.");
    fillTextRecord("parametri_porodilje", "pp.");
    fillTextRecord("parametri_bolovanje", "pb.");
    struct Case {
        Kind kind;
        const char* prefix;
    };
    for (const Case& c : {Case{Kind::Maternity, "pp."}, Case{Kind::SickLeave, "pb."}}) {
        const RecapResult r = build(c.kind, "0 - Kona~na");
        EXPECT_EQ(r.rows[1][RecapRow::Racun], QString::fromLatin1(c.prefix) + "racun_porez_na_plate");
        EXPECT_EQ(r.rows[8][RecapRow::Racun], QString::fromLatin1(c.prefix) + "racun_nezaposlenost_firma");
        // Row 9 is the exception: it keeps reading parametri2 for both compensation kinds, whose
        // other rows use their own table.
        EXPECT_EQ(r.rows[9][RecapRow::Racun], QStringLiteral("p2.racun_doprinosi_ro"));
    }
}

TEST_F(RunListRecapTest, EmptyParameterTablesGiveEmptyCells)
{
    // No parameter row is inserted here. The rows must still be built, with empty cells and no
    // message, unlike the disability list, which stops when its control record is absent.
    const RecapResult r = build(Kind::Regular, "0 - Kona~na");
    EXPECT_TRUE(r.poruka.isEmpty());
    EXPECT_EQ(r.rows[1][RecapRow::Racun], QString());
    EXPECT_EQ(r.rows[9][RecapRow::Model], QString());
}

TEST_F(RunListRecapTest, DisabilityRowsPerEmployee)
{
    fillTextRecord("parametri_invalidi", "pi.");
    // This record has two uses: it supplies the account of the second row, and its presence lets
    // the list be built at all.
    db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (tekuci_zo) VALUES ('840-ZO')"));
    DisabilityRecapInput t;
    t.lblISplata = "0 - Kona~na";
    t.lblMesec = "3 - Mart";
    t.lblGodina = "2015";
    t.txtPorez = "10.5";
    t.txtZO = "20";
    // Three edge cases: a name with blanks around it, which must come out trimmed, an amount that
    // is no number, and a person with zero in the second field. Cica still gets a row, although
    // "x" adds nothing to the sum.
    t.rows = {{" Ana Ili} ", "168", "1000.25", "160-1"}, {"Bora", "80", "500", "160-2"}, {"Cica", "0", "x", "160-3"}};
    const RecapResult r = buildDisabilityRecap(db(), t);
    EXPECT_EQ(column(r.rows, RecapRow::RedBr), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(r.rows[0][RecapRow::Racun], QStringLiteral("pi.racun_porez_na_plate"));
    EXPECT_EQ(r.rows[1][RecapRow::Racun], QStringLiteral("840-ZO"));
    EXPECT_EQ(r.rows[1][RecapRow::Sifra], QStringLiteral("pi.sifra_zof"));
    EXPECT_EQ(column(r.rows, RecapRow::StampaSe), (QStringList{"1", "1", "1", "1", "1"}));
    const RecapRow& ana = r.rows[2];
    EXPECT_EQ(ana[RecapRow::Vrsta], QStringLiteral("Obustave za NETO Ana Ili}"));
    EXPECT_EQ(ana[RecapRow::Iznos], QStringLiteral("1000.25"));
    EXPECT_EQ(ana[RecapRow::Racun], QStringLiteral("160-1"));
    EXPECT_EQ(ana[RecapRow::Svrha], QStringLiteral("NETO naknade 0 3/2015"));
    EXPECT_EQ(ana[RecapRow::Model], QStringLiteral("97"));
    EXPECT_EQ(ana[RecapRow::ModelPov], QStringLiteral("99"));
    // Tax 10.5 and 20 give 30.5. The net is 1000.25 + 500 = 1500.25, with "x" counted as zero, and
    // both together make 1530.75.
    EXPECT_EQ(r.txtPorezi, readMoney("30.5"));
    EXPECT_EQ(r.txtNeto, readMoney("1500.25"));
    EXPECT_EQ(r.txtUkupno, readMoney("1530.75"));

    t.lblISplata = "0";
    // The rows are kept aside because the third run below needs them again, to show that the
    // message there does not come from an empty list.
    const QList<DisabilityRecapInput::Row> rows = t.rows;
    t.rows.clear();
    const RecapResult empty = buildDisabilityRecap(db(), t);
    EXPECT_EQ(empty.rows.size(), 2);
    // Without people the net has no value at all, which differs from zero. The total is still
    // given and equals the taxes.
    EXPECT_FALSE(empty.txtNeto);
    EXPECT_EQ(empty.txtUkupno, readMoney("30.5"));

    // Without the control record nothing is built: there is a message and no rows. The taxes are
    // then zero, while the net and the total stay unset.
    db().execute(QStringLiteral("DELETE FROM invalidi_kontrol"));
    t.rows = rows;
    const RecapResult none = buildDisabilityRecap(db(), t);
    EXPECT_EQ(none.poruka, QStringLiteral("Nisu postavljeni parametri za invalide!"));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.txtPorezi, Money());
    EXPECT_FALSE(none.txtNeto);
    EXPECT_FALSE(none.txtUkupno);
}

TEST_F(RunListRecapTest, CreditorAndBankRowsOfTheWholeMonth)
{
    fillMonth();
    const RecapResult r = build(Kind::Regular, "0 - Kona~na");
    // The first eleven rows are the fixed ones tested above, so the creditor rows begin at index
    // 11 and their numbers go on from 9.
    const QList<RecapRow> rows = r.rows.mid(11);
    EXPECT_EQ(column(rows, RecapRow::RedBr),
              (QStringList{"****", "9", "10", "11", "12", "13", "14", "15", "16", "****", "****", "17", "18", "****",
                           "****"}));
    EXPECT_EQ(column(rows, RecapRow::Vrsta),
              (QStringList{"****** Obustave iz NETO ******", "Sindikat 1", "Sindikat 2", "Sindikat 3", "Majka", "Otac",
                           "Solo", "Stari", "KREDITI", "****** UKUPNO OBUSTAVA  ******",
                           "****** Za isplatu NETO ******", "Banka A", "Banka B",
                           "****** UKUPNO ZA ISPLATU NETO  ******", "** UMANJENJE NETO ZARADA PREKO 60000  **"}));
    // The creditor rows, KREDITI included, add up to 1615.05. The two banks give 48964.95 + 78430
    // = 127394.95. The last row, 1000, stands after the sum and is not part of it.
    EXPECT_EQ(column(rows, RecapRow::Iznos),
              (QStringList{" ", "500", "300", "200.05", "2", "3", "100", "10", "500", "1615.05", " ", "48964.95",
                           "78430", "127394.95", "1000"}));
    // The payees and banks are marked for orders. KREDITI is not, although its amount is counted
    // in the sum.
    EXPECT_EQ(column(rows, RecapRow::StampaSe),
              (QStringList{"0", "1", "1", "1", "1", "1", "1", "1", "0", "0", "0", "1", "1", "0", "0"}));
    const RecapRow& payee = rows[1];
    EXPECT_EQ(payee[RecapRow::Sifra], QStringLiteral("241"));
    EXPECT_EQ(payee[RecapRow::Racun], QStringLiteral("201-1-71"));
    EXPECT_EQ(payee[RecapRow::Poziv], QStringLiteral("REF-1"));
    EXPECT_EQ(payee[RecapRow::Svrha], QStringLiteral("Sindikat 1 0 3/2015"));
    EXPECT_EQ(payee[RecapRow::PozivZad], QStringLiteral("79-07316-411111-00-01-721"));
    EXPECT_EQ(payee[RecapRow::Model], QStringLiteral("97"));
    // Bank rows differ from creditor rows in their code, 240 against 241, and other tests pick
    // them out by it. The 241 appears here as the second code.
    const RecapRow& bank = rows[11];
    EXPECT_EQ(bank[RecapRow::Sifra], QStringLiteral("240"));
    EXPECT_EQ(bank[RecapRow::Racun], QStringLiteral("160-10-46"));
    EXPECT_EQ(bank[RecapRow::Poziv], QStringLiteral("REF-1"));
    EXPECT_EQ(bank[RecapRow::Svrha], QStringLiteral("NETO zarade 0 3/2015"));
    EXPECT_EQ(bank[RecapRow::Sifra2], QStringLiteral("241"));
    // The totals of the list's boxes are not touched.
    EXPECT_EQ(r.txtNeto, readMoney("600.5"));
    EXPECT_EQ(r.txtUkupno, readMoney("1161.5"));
}

// A payee's share of a kind's sum is exact and rounded once: 35 % of 90 is
// 31.5, whole units 32 (halves to even), where a double held 31.4999... and gave 31.
TEST_F(RunListRecapTest, PayeeSharesAreExact)
{
    // The employee is given bank 0, which no test row defines, so the case rests on the creditor
    // rows.
    addEmployee(1, 0);
    addKind(1, "Sindikat", 0, "200-2-16");
    addPayee(1, "Prvi", 0.35, "201-1-71");
    addPayee(1, "Drugi", 0.65, "202-1-26");
    // addCalc returns the number of the new calculation, which ties the deduction of 90 to it. The
    // other payee gets 65 %, which is 58.5 and rounds to the even 58, so 32 + 58 still make 90.
    addLine(addCalc(true, 1, 50000), false, 1, 90);
    const RecapResult r = build(Kind::Regular, "0 - Kona~na");
    const QList<RecapRow> rows = r.rows.mid(11);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(column(rows.mid(1, 2), RecapRow::Vrsta), (QStringList{"Prvi", "Drugi"}));
    EXPECT_EQ(column(rows.mid(1, 2), RecapRow::Iznos), (QStringList{"32", "58"}));
}

TEST_F(RunListRecapTest, EachPartCountsItsOwnLines)
{
    const qint64 k1 = fillMonth();
    struct Case {
        const char* deo;
        bool bruto;
        QStringList banks;  // amounts of the bank rows
        QString solo;       // the kind paid in both parts
    };
    // The two parts must add up to the whole month: 19970 + 28994.95 = 48964.95 for the first bank
    // and 30 + 70 = 100 for Solo. With the gross flag the final list pays 5000 less, 43964.95,
    // while the second part does not change. A part numbered 3 matches nothing and gives no rows.
    const Case cases[] = {
        {"1 - Prvi deo", false, {"19970"}, "30"},
        {"2 - Drugi deo", false, {"28994.95", "78430"}, "70"},
        // Advances paid as other-income orders are paid already in a gross-based firm.
        {"0 - Kona~na", true, {"43964.95", "78430"}, "100"},
        {"2 - Drugi deo", true, {"28994.95", "78430"}, "70"},
        {"3 - Nepoznat", false, {}, ""},
    };
    // The order of 5000 is stored before any case runs and is linked to the calculation from
    // fillMonth. The cases without the gross flag therefore also prove that it is left out of
    // account there.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) "
                                "VALUES (50, 1, 1, 5000)"));
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, 50)"), {k1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.deo) + (c.bruto ? " bruto" : ""));
        const RecapResult r = build(Kind::Regular, c.deo, c.bruto);
        QStringList banks;
        QString solo;
        for (const RecapRow& row : r.rows) {
            // Rows are found by content, not by index, since their number changes with the part.
            // Solo stays an empty text when it has no row, which is what the last case expects.
            if (row[RecapRow::Sifra] == QStringLiteral("240"))
                banks << row[RecapRow::Iznos];
            if (row[RecapRow::Vrsta] == QStringLiteral("Solo"))
                solo = row[RecapRow::Iznos];
        }
        EXPECT_EQ(banks, c.banks);
        EXPECT_EQ(solo, c.solo);
    }
}

// Amounts kept beyond a double's digits, and sums a double cannot hold: the
// creditor and bank rows carry them to the para.
TEST_F(RunListRecapTest, SumsBeyondADoublesDigitsAreExact)
{
    addBank(1, "Banka A", "160-10-46");
    addEmployee(1, 1);
    addKind(4, "Solo", 2, "500-4-90");
    // The amount is bound as a Money value inside the QVariant. Near 9e14 neighbouring doubles lie
    // 0.125 apart, so passing one would already lose the last digits.
    db().execute(QStringLiteral("INSERT INTO obracuni (id_obracun, ID_RADNIK, MEsec, GODINA, NETO) "
                                "VALUES (7, 1, 3, 2015, ?)"),
                 {QVariant::fromValue(readMoney("900000000000000.09"))});
    // The three deductions make 600000000000000.07. The small 0.01 would vanish if the sum were
    // held in a double.
    for (const char* iznos : {"300000000000000.03", "300000000000000.03", "0.01"})
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) "
                                    "VALUES (7, 0, 4, ?)"),
                     {QVariant::fromValue(readMoney(iznos))});
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) "
                                "VALUES (50, 1, 1, ?)"),
                 {QVariant::fromValue(readMoney("100000000000000.01"))});
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (7, 50)"));
    struct Case {
        const char* deo;
        bool bruto;
        // The net less the deductions is 900000000000000.09 - 600000000000000.07 =
        // 300000000000000.02. With the gross flag the linked order of 100000000000000.01 goes off
        // as well, which leaves 200000000000000.01.
        const char* bank;
    } cases[] = {{"2 - Drugi deo", false, "300000000000000.02"}, {"0 - Kona~na", true, "200000000000000.01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deo);
        const RecapResult r = build(Kind::Regular, c.deo, c.bruto);
        QString solo, bank;
        for (const RecapRow& row : r.rows) {
            if (row[RecapRow::Vrsta] == QStringLiteral("Solo"))
                solo = row[RecapRow::Iznos];
            if (row[RecapRow::Sifra] == QStringLiteral("240"))
                bank = row[RecapRow::Iznos];
        }
        EXPECT_EQ(solo, QStringLiteral("600000000000000.07"));
        EXPECT_EQ(bank, QString::fromLatin1(c.bank));
    }
}

TEST_F(RunListRecapTest, NegativeBankSumGetsARowButNoNetTotal)
{
    addBank(1, "Banka A", "160-10-46");
    addEmployee(1, 1);
    // The second part pays the first amount less the second, 1000 - 1500 = -500.
    addCalc(true, 1, 1000);
    addCalc(false, 1, 1500);
    const RecapResult r = build(Kind::Regular, "2 - Drugi deo");
    // The bank's row is the last of the list. Had the net total been added, a "****" row would
    // follow it, as in the month test.
    EXPECT_EQ(r.rows[r.rows.size() - 1][RecapRow::Iznos], QStringLiteral("-500"));
    EXPECT_EQ(r.rows[r.rows.size() - 1][RecapRow::RedBr], QStringLiteral("9"));
}

TEST_F(RunListRecapTest, DebitReferenceOfBankAndCreditorRows)
{
    addBank(1, "Banka A", "160-10-46");
    addEmployee(1, 1);
    addCalc(true, 1, 1000);
    struct Case {
        QVariant stored;
        const char* expected;
    };
    // An absent record and one of blanks both fall back to the built-in reference. A stored one is
    // used exactly as it is, with its outer blanks, so blanks are trimmed for the test of
    // emptiness but not from the value.
    for (const Case& c : {Case{QVariant(), "79-07316-411111-00-01-721"}, Case{"   ", "79-07316-411111-00-01-721"},
                          Case{" 11-22 ", " 11-22 "}}) {
        db().execute(QStringLiteral("DELETE FROM parametri3"));
        // For the null case nothing is inserted, so the table is empty rather than holding a NULL.
        if (!c.stored.isNull())
            db().execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_banke) VALUES (?)"), {c.stored});
        const RecapResult r = build(Kind::Regular, "0");
        // With no deductions the eleven fixed rows are followed by a heading, a sum and a second
        // heading, so the first bank is at index 14.
        EXPECT_EQ(r.rows[14][RecapRow::PozivZad], QString::fromLatin1(c.expected));
    }
}

TEST_F(RunListRecapTest, CompensationListPaysNetByBank)
{
    addBank(1, "Banka A", "160-10-46");
    addBank(2, "Banka B", "170-20-51");
    addEmployee(1, 1);
    addEmployee(2, 2);
    // Inserts one compensation record for March 2015; the first argument separates maternity from
    // sick leave. Net and solidarity tax are passed apart because the list deducts one from the
    // other.
    auto add = [this](bool porodiljsko, int radnik, double neto, double solidarni) {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, NETO, "
                                    "solidarni_porez) VALUES (?, ?, 3, 2015, ?, ?)"),
                     {porodiljsko ? 1 : 0, radnik, neto, solidarni});
    };
    add(false, 1, 3000, 0);
    add(true, 2, 4000, 100);
    // Employee 9 has no record in radnici and so no bank. The expected rows show no line for this
    // payment.
    add(false, 9, 500, 0);
    const RecapResult sick = build(Kind::SickLeave, "0");
    // The last argument skips the fixed rows. The list goes straight to the banks, without the
    // deduction rows that a regular list has even when nothing is deducted.
    EXPECT_EQ(column(sick.rows, RecapRow::Vrsta, 11),
              (QStringList{"Banka A", "****** UKUPNO ZA ISPLATU NETO  ******"}));
    EXPECT_EQ(column(sick.rows, RecapRow::RedBr, 11), (QStringList{"9", "****"}));
    const RecapResult maternity = build(Kind::Maternity, "0");
    // The bank is paid 4000 - 100 = 3900, the sum repeats it, and the 100 follows in a row of its
    // own. The sick leave list ends at the sum because no such tax was stored.
    EXPECT_EQ(column(maternity.rows, RecapRow::Iznos, 11), (QStringList{"3900", "3900", "100"}));
}

// Totals near the largest amount of a list, with halves in the last para,
// add up exactly; an amount shown with thousands signs counts whole.
TEST_F(RunListRecapTest, TotalsNearTheLargestAmountsAreExact)
{
    // Needed for the list to be built at all; without it the function returns its message.
    db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (tekuci_zo) VALUES ('840-ZO')"));
    DisabilityRecapInput t;
    t.lblISplata = "0";
    t.lblMesec = "3";
    t.lblGodina = "2015";
    t.txtPorez = "99999999.995";
    t.txtZO = "0.005";
    // The second amount is written with commas. If reading stopped at the first one, it would
    // count as 99 and the net would be far too small.
    t.rows = {{"Ana", "1", "99999999.99", "160-1"}, {"Bora", "1", "99,999,999.985", "160-2"},
              {"Cica", "1", "0.005", "160-3"}};
    const RecapResult r = buildDisabilityRecap(db(), t);
    EXPECT_EQ(r.txtPorezi, readMoney("100000000"));
    // The halves must be added before any rounding: 99999999.99 + 99999999.985 + 0.005 =
    // 199999999.98. The taxes give 99999999.995 + 0.005 = 100000000, and both sums together make
    // the total.
    EXPECT_EQ(r.txtNeto, readMoney("199999999.98"));
    EXPECT_EQ(r.txtUkupno, readMoney("299999999.98"));

    OtherIncomeRecapInput in;
    in.txtUkBruto = readMoney("99999999.995");
    in.txtUPioF = readMoney("99999999.985");
    in.txtUZOF = readMoney("0.005");
    // A fourth decimal shows that the sums keep more than whole paras.
    in.txtUNEzF = readMoney("0.0049");
    in.txtUkPorez = readMoney("99999999.99");
    in.txtUPio = readMoney("0.015");
    const RecapResult o = buildOtherIncomeRecap(db(), in);
    // The total is the gross plus the three amounts whose names end in F: 99999999.995 +
    // 99999999.985 + 0.005 + 0.0049. The tax and txtUPio are not added to it.
    EXPECT_EQ(o.txtUkupno, readMoney("199999999.9899"));
    // The taxes take the same three amounts plus txtUkPorez and txtUPio: 99999999.9949 +
    // 99999999.99 + 0.015. The gross does not enter here.
    EXPECT_EQ(o.txtPorezi, readMoney("199999999.9999"));
}

}  // namespace
