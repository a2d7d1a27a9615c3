// The COM and PAY batch files, their names, the batch number and the account check.
#include "treasuryfixture.h"
#include "platform/messages.h"
#include "treasury/treasurybatch.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <functional>

namespace {

// Reads an expected file as raw bytes. Without QIODevice::Text no line ends are translated, so
// comparing with it also pins the "\r\n" of the output. A file that cannot be opened is reported
// here, but the check does not stop the test: the caller goes on with an empty array.
QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(TREASURY_GOLDEN_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Checks well-formedness alone: tags that close, characters that are escaped. Which elements
// appear, and in what order, is left to the comparison with the golden files.
void expectParses(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // atEnd() also turns true after a parse error, so broken XML ends the loop too; that is why
    // hasError() has to be asked afterwards.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

// Builds a list line from texts in column order. A cell can also hold a Money, which the amount
// test assigns afterwards so that the writer does the formatting.
TextListRow row(const QStringList& cells)
{
    TextListRow r;
    r.cells.assign(cells.begin(), cells.end());
    return r;
}

// A header that both writers accept, with a JIBK of five characters and a six-digit batch number.
// Tests change one field of it to reach the form or refusal they check, so these defaults must
// stay acceptable.
BatchHeader header(const QString& jed = QStringLiteral("123456"))
{
    return {QStringLiteral("12345"), jed, QStringLiteral("1"), QStringLiteral("5"), QDate(2024, 5, 31)};
}

TEST(TreasuryBatch, PaymentBatchAsTheLayoutGivesIt)
{
    TreasuryLists lists;
    // The cells include what a writer must not copy blindly: accounts with dashes, spaces around
    // an account code, and "A&B", which would make expectParses fail if it were written unescaped.
    lists.listT.setRows({
        row({"1", "1000.00", "Poreska uprava", "PiD-5-2024", "254", "840000000000484837", "*", "97", "BOP", "99999",
             "231211"}),
        // Accounts in their short forms: each written as its 18 digits.
        row({"2", "48000.00", "\\or|e Jovanovi~", "Zarada-5-2024", "240", "160-123-95", "*", "97", "BOP", "10001",
             " 231111 "}),
        row({"3", "2000.00", "Banka Intesa", "Obustave iz LD", "221", "205-0000000000111-46", "", "97", "A&B", "5",
             "231111"}),
    });
    // The three lines add up to 51000.00, so a writer that summed them itself could not arrive at
    // this total.
    lists.txtUkupno = Money::fromDouble(1234.5);  // as the box shows it, not the sum
    const QByteArray pay = TrezorPAY(header(), lists);
    EXPECT_EQ(pay, golden("pay.xml"));
    expectParses(pay);

    TreasuryLists empty;
    // Lists without lines and a header with only a JIBK and a date still make a file; neither
    // counts as a reason to refuse.
    const QByteArray none = TrezorPAY({QStringLiteral("12345"), QString(), QString(), QString(), QDate(2024, 5, 31)}, empty);
    EXPECT_EQ(none, golden("pay_empty.xml"));
    // Pins the line ends apart from the golden file, so saving that file again with other line
    // ends cannot hide a change.
    EXPECT_EQ(none.count("\r\n"), 13);
}

TEST(TreasuryBatch, CommitmentBatchAsTheLayoutGivesIt)
{
    TreasuryLists lists;
    lists.listObaveze.setRows({row({"414121", "0", "100.5", "07", ""}), row({"231111", "100.5", "0", "07", ""}),
                               row({"311111", "10", "0", "07", ""}), row({"411111", "0", "20", "07", ""})});
    // The sum of the first amount column, 100.5 + 10; the second column adds up to 120.5, so
    // mixing up the two would show.
    lists.txtUkupnoD = Money::fromDouble(110.5);
    const QByteArray com = TrezorCOM(header(), lists);
    EXPECT_EQ(com, golden("com.xml"));
    expectParses(com);
    // A line of the dialog writes its amounts with their two decimals.
    setLiabilityLine(lists.listObaveze, 2, QStringLiteral("231111"), readMoney("100.5"), Money(), QStringLiteral("07"));
    // The expected bytes differ from the loaded batch in the 231111 line alone. So the 2 passed to
    // setLiabilityLine means the second line, counted from 1; counted from 0 it would have
    // replaced the 311111 line.
    QByteArray typed = com;
    // The liability line's amount; the expenditure line of 100.5 stays as loaded.
    typed.replace("<AMOUNT>100.5</AMOUNT>\r\n<CR_DB>", "<AMOUNT>100.50</AMOUNT>\r\n<CR_DB>");
    // If the pattern were not found, replace() would change nothing and the next check would
    // accept a batch still written with 100.5.
    ASSERT_NE(typed, com);
    EXPECT_EQ(TrezorCOM(header(), lists), typed);

    TreasuryLists empty;
    BatchHeader h = header(QStringLiteral("100000"));
    // Letters in place of a sub-source do not stop the batch from being made.
    h.txtPodIzvor = QStringLiteral("ab");
    const QByteArray none = TrezorCOM(h, empty);
    EXPECT_EQ(none, golden("com_empty.xml"));
    EXPECT_EQ(none.count("\r\n"), 33);
}

// Each amount a line holds as money, as the files write it: the payment
// lines with two decimals, a loaded liability line in its plain form and a
// typed one with two decimals, as they wrote the lines' text before.
TEST(TreasuryBatch, EveryFormOfAnAmountAsTheFilesWriteIt)
{
    // One amount goes through three paths: a payment line, a liability line that PuniObaveze makes
    // from a summary line, and one set by setLiabilityLine. For 12.5 they give 12.50, 12.5 and
    // 12.50.
    const struct {
        const char* amount;
        const char* pay;     // a payment line, and its liability
        const char* loaded;  // a liability line loaded from the summary
        const char* typed;   // a liability line typed in the dialog
    } cases[] = {
        {"150", "150.00", "150", "150.00"},
        {"12.5", "12.50", "12.5", "12.50"},
        {"0.5", "0.50", "0.5", "0.50"},
        {"1234567.89", "1234567.89", "1234567.89", "1234567.89"},
        // Beyond a double's digits: every digit as the amount holds it.
        {"123456789012345.67", "123456789012345.67", "123456789012345.67", "123456789012345.67"},
        {"0", "0.00", "0", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Money amount = readMoney(QString::fromLatin1(c.amount));
        // Builds the whole element with its closing tag and line end, so that a search for 150
        // cannot be satisfied by 150.00, nor AMOUNT by LIABILITY_AMOUNT.
        auto element = [](const char* name, const char* text) {
            return QByteArray("<") + name + ">" + text + "</" + name + ">\r\n";
        };

        TreasuryLists lists;
        TextListRow payment = row({"1", "", "A", "", "", "160-123-95", "", "", "", "", "231111"});
        // Assigned as Money, not text, so the decimals in the file come from the writer and not
        // from how the case was typed.
        payment.cells[PaymentColumn::Iznos] = amount;
        lists.listT.setRows({payment});
        const QByteArray pay = TrezorPAY(header(), lists);
        EXPECT_TRUE(pay.contains(element("AMOUNT", c.pay)));
        EXPECT_TRUE(pay.contains(element("LIABILITY_AMOUNT", c.pay)));

        TextListRow summary = row({"Neto", "", "231111", "411111"});
        summary.cells[SummaryColumn::Iznos] = amount;
        lists.listNK.setRows({summary});
        PuniObaveze(lists, QStringLiteral("1"));
        // A zero amount is left out of the loaded check, so the "0" in that column of the table is
        // not compared.
        if (amount != Money()) {
            const QByteArray loaded = TrezorCOM(header(), lists);
            // One summary line names two accounts, 231111 and 411111, and becomes two liability
            // lines, each carrying the amount once.
            EXPECT_EQ(loaded.count(element("AMOUNT", c.loaded)), 2);
        }

        // The loaded lines must go first or they would be counted too. Line number 0 adds a line,
        // so the two calls leave two, with the amount in opposite columns.
        lists.listObaveze.clear();
        setLiabilityLine(lists.listObaveze, 0, QStringLiteral("231111"), amount, Money(), QStringLiteral("01"));
        setLiabilityLine(lists.listObaveze, 0, QStringLiteral("411111"), Money(), amount, QStringLiteral("01"));
        const QByteArray typed = TrezorCOM(header(), lists);
        EXPECT_EQ(typed.count(element("AMOUNT", c.typed)), 2);
    }
}

TEST(TreasuryBatch, NoBatchWithoutAJibkNorWithAnAccountThatIsNoAccount)
{
    TreasuryLists lists;
    // Only the first account is valid. Padded to 160-0000000000123-95 and read as one number, it
    // leaves 1 on division by 97; ending in 96 it leaves 2. The third has no dashes and too few
    // digits.
    lists.listT.setRows({row({"1", "10.00", "A", "", "", "160-123-95", "", "", "", "", ""}),
                         row({"2", "10.00", " B ", "", "", "160-123-96", "", "", "", "", ""}),
                         row({"3", "10.00", "C", "", "", "160123", "", "", "", "", ""})});
    // The last value is six characters long but four without its spaces, so spaces do not make up
    // the length.
    for (const char* jibk : {"", "1234", " 1234 "}) {
        BatchHeader h = header();
        h.lblJIBK = QString::fromLatin1(jibk);
        EXPECT_THROW(TrezorPAY(h, lists), RefusedError) << jibk;
        // Empty lists leave the JIBK as the sole reason for this refusal.
        EXPECT_THROW(TrezorCOM(h, TreasuryLists()), RefusedError) << jibk;
    }
    try {
        TrezorPAY(header(), lists);
        ADD_FAILURE() << "written";
    } catch (const RefusedError& e) {
        // One message names both wrong accounts, with the recipient's name trimmed and its line
        // number, so the user can correct them in one go.
        EXPECT_EQ(e.reason(), "Ra~uni ovih primalaca nisu ispravni:\n"
                              "B (red 2): ra~un \"160-123-96\" ima pogre{ne kontrolne cifre (poslednje dve)\n"
                              "C (red 3): ra~un \"160123\" nije oblika 3 cifre banke, do 13 cifara i 2 kontrolne "
                              "cifre (160-0000000012345-95)");
    }
}

// The sub-source is written with two digits, 5 as 05. Zero, an empty text and a text that is no
// number leave the element empty, but the element itself stays.
TEST(TreasuryBatch, TheSubSourceOfEveryLine)
{
    TreasuryLists lists;
    lists.listObaveze.setRows({row({"231111", "1", "0", "01", ""})});
    const struct {
        const char* podIzvor;
        const char* line;
    } cases[] = {{"00", "<SUB_SOURCE_CODE></SUB_SOURCE_CODE>"}, {"", "<SUB_SOURCE_CODE></SUB_SOURCE_CODE>"},
                 {"x", "<SUB_SOURCE_CODE></SUB_SOURCE_CODE>"},  {"1", "<SUB_SOURCE_CODE>01</SUB_SOURCE_CODE>"},
                 {"5", "<SUB_SOURCE_CODE>05</SUB_SOURCE_CODE>"}, {"12", "<SUB_SOURCE_CODE>12</SUB_SOURCE_CODE>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.podIzvor);
        BatchHeader h = header();
        h.txtPodIzvor = QString::fromLatin1(c.podIzvor);
        EXPECT_TRUE(TrezorCOM(h, lists).contains(QByteArray(c.line) + "\r\n"));
    }
}

TEST(TreasuryBatch, FileNames)
{
    // The last part of the name is padded to two digits, 7 to 07. Unlike the sub-source, an empty
    // value becomes 00 here.
    const struct {
        const char* jed2;
        const char* name;
    } cases[] = {{"1", "12345_BE_PAY_20240531_123456_01.xml"}, {"01", "12345_BE_PAY_20240531_123456_01.xml"},
                 {"7", "12345_BE_PAY_20240531_123456_07.xml"}, {"12", "12345_BE_PAY_20240531_123456_12.xml"},
                 {"", "12345_BE_PAY_20240531_123456_00.xml"}};
    for (const auto& c : cases) {
        BatchHeader h = header();
        h.txtJed2 = QString::fromLatin1(c.jed2);
        EXPECT_EQ(batchFileName(h, "PAY"), QString::fromLatin1(c.name)) << c.jed2;
    }
    // A typed batch number stays one name inside the folder.
    const QString name = batchFileName(header(QStringLiteral("../x/")), "COM");
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_TRUE(name.startsWith(QStringLiteral("12345_BE_COM_20240531_")));
}

TEST(TreasuryBatch, TheBatchNumberIsSixDigits)
{
    // The text itself must be six digits without a leading zero. Converting first would not do:
    // 1e5 is 100000 as a floating-point number, and 012345 has six digits but the value 12345.
    // Spaces are refused, not trimmed.
    const struct {
        const char* txtJed;
        qint64 number;  // 0: refused
    } cases[] = {{"100000", 100000}, {"999999", 999999}, {" 123456", 0}, {"12345 ", 0}, {"012345", 0},
                 {"99999", 0},       {"1000000", 0},     {"", 0},         {"-12345", 0}, {"1234.5", 0},
                 {"abcdef", 0},      {"1e5", 0},         {"1E5", 0},      {"+12345", 0}, {"1x0000", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.txtJed);
        const std::optional<qint64> n = batchNumber(QString::fromLatin1(c.txtJed));
        // A refusal is an empty optional; 0 can stand for it because the accepted numbers start at
        // 100000.
        EXPECT_EQ(n.value_or(0), c.number);
        // The payment batch takes the same numbers, and an empty one.
        EXPECT_EQ(paymentBatchIdTaken(QString::fromLatin1(c.txtJed)), c.number != 0 || !*c.txtJed);
    }
    for (const char* id : {"-5", "1x00", "&<>"})
        EXPECT_FALSE(paymentBatchIdTaken(QString::fromLatin1(id))) << id;
}

TEST(TreasuryBatch, TheAccountCheck)
{
    TreasuryLists lists;
    // Payments are added up by account. An empty account and "12a" both count as account 0, giving
    // 5.00 + 1.25 = 6.25.
    lists.listT.setRows({row({"1", "150.00", "", "", "", "", "", "", "", "", "236211"}),
                         row({"2", "149.50", "", "", "", "", "", "", "", "", "231111"}),
                         row({"3", "10.00", "", "", "", "", "", "", "", "", "411111"}),
                         row({"4", "5.00", "", "", "", "", "", "", "", "", ""}),
                         row({"5", "1.25", "", "", "", "", "", "", "", "", "12a"})});
    // The two 236211 lines add up to 150 and match the payment, so they are not reported. Only the
    // first amount column counts: 411111 has its 10.00 in the second and is compared as 0.
    lists.listObaveze.setRows({row({"236211", "100.00", "0", "01", ""}), row({"236211", "50.00", "0", "01", ""}),
                               row({"231111", "150.00", "0", "01", ""}), row({"411111", "0", "10.00", "01", ""}),
                               row({"299999", "7", "0", "01", ""})});
    // Accounts found on one side only are reported with 0 for the other, and the messages come in
    // ascending order of account.
    EXPECT_EQ(ProveriKonta(lists),
              QStringList({"Konto 0 nije jednak u COM i PAY fajlu! Com = 0 PAY = 6.25",
                           "Konto 231111 nije jednak u COM i PAY fajlu! Com = 150 PAY = 149.5",
                           "Konto 299999 nije jednak u COM i PAY fajlu! Com = 7 PAY = 0",
                           "Konto 411111 nije jednak u COM i PAY fajlu! Com = 0 PAY = 10"}));
}

// An amount beyond the money range is an error, never a total or a sum of 0.
TEST(TreasuryBatch, AnAmountBeyondTheMoneyRangeIsNeverReadAsZero)
{
    TreasuryLists lists;
    lists.listT.setRows({row({"1", "99999999999999999999", "", "", "", "", "", "", "", "", "231111"})});
    EXPECT_THROW(SaberiPlacanja(lists), MoneyRangeError);
    // The exception leaves the total as it was before the call, here still its initial 0.
    EXPECT_EQ(lists.txtUkupno.toString(), "0");
    EXPECT_THROW(ProveriKonta(lists), MoneyRangeError);
}

// What a load of each tab reads: a choice it does not read changes nothing.
TEST(TreasuryBatch, WhatEachLoadReads)
{
    using Change = void (*)(SalaryChoice&);
    const struct {
        const char* what;
        Change change;
        // Indexed by the LoadTab value. True means that changing this field makes the shown lists
        // outdated for that tab. A new field of SalaryChoice needs a row here.
        bool read[4];  // Zarade, Ostale, Bolovanje, Porodiljsko
    } changes[] = {
        {"tab", [](SalaryChoice& c) { c.tab = LoadTab(3 - int(c.tab)); }, {true, true, true, true}},
        {"month", [](SalaryChoice& c) { c.mesec = 4; }, {true, false, true, true}},
        {"year", [](SalaryChoice& c) { c.godina = 2023; }, {true, false, true, true}},
        {"part", [](SalaryChoice& c) { c.deo = 2; }, {true, false, false, false}},
        {"order", [](SalaryChoice& c) { c.nalog = 9; }, {false, true, false, false}},
        {"work unit", [](SalaryChoice& c) { c.idRj = 2; }, {true, true, true, true}},
        {"BOP", [](SalaryChoice& c) { c.txtBOP = QStringLiteral("BOP2"); }, {true, true, true, true}},
        {"source", [](SalaryChoice& c) { c.txtIZvor = QStringLiteral("7"); }, {true, true, true, true}},
        {"tax", [](SalaryChoice& c) { c.chkPorez = false; }, {true, true, true, true}},
        {"net", [](SalaryChoice& c) { c.chkNeto = false; }, {true, true, true, true}},
        {"deductions", [](SalaryChoice& c) { c.chkObustave = false; }, {true, false, false, false}},
        {"gross", [](SalaryChoice& c) { c.bruto = true; }, {true, false, false, false}},
    };
    for (int tab = 0; tab < 4; ++tab) {
        // Fields not set here keep their defaults. A change must give a value unlike the loaded
        // one, or a false entry would pass without proving anything.
        SalaryChoice loaded;
        loaded.tab = LoadTab(tab);
        loaded.mesec = 5;
        loaded.godina = 2024;
        loaded.nalog = 4;
        loaded.txtIZvor = QStringLiteral("1");
        EXPECT_TRUE(loadsTheSame(loaded, loaded));
        for (const auto& c : changes) {
            SCOPED_TRACE(c.what);
            SalaryChoice shown = loaded;
            c.change(shown);
            EXPECT_EQ(!loadsTheSame(loaded, shown), c.read[tab]) << tab;
        }
    }
}

// No batch is made of lists that are not of the last load, whole, for the
// choices shown: after a failed or refused load, or with the choices changed
// since; made again once they are shown again.
TEST(TreasuryBatch, NoBatchOfListsThatAreNotOfTheLoadChosen)
{
    SalaryChoice april;
    april.mesec = 4;
    april.godina = 2024;
    SalaryChoice may = april;
    may.mesec = 5;
    // Fills the lists with a valid account and marks them as shown for April, so that a refusal
    // below can come only from what the case does next.
    auto loaded = [&april](TreasuryLists& lists) {
        lists.listT.setRows(
            {row({"1", "10.00", "Poreska uprava", "", "", "840000000000484837", "", "", "", "", "231111"})});
        lists.listObaveze.setRows({row({"411111", "10.00", "0", "01", ""})});
        lists.txtUkupno = Money(10);
        lists.showing.shown(april);
    };
    const struct {
        const char* what;
        // A std::function, not a plain function pointer, because one of the cases captures may.
        std::function<void(TreasuryLists&)> then;
        QString said;
    } cases[] = {
        {"failed", [](TreasuryLists& l) { discardFailedLoad(l); }, failedLoadText()},
        {"refused", [](TreasuryLists& l) { l.showing.refused(); }, failedLoadText()},
        {"May chosen", [&may](TreasuryLists& l) { l.showing.choose(may); }, changedChoiceText()},
        {"no month", [](TreasuryLists& l) { l.showing.choose(std::nullopt); }, changedChoiceText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TreasuryLists lists;
        loaded(lists);
        c.then(lists);
        // Both writers must refuse with the same text, so neither file can be made from lists the
        // other rejects.
        for (auto make : {&TrezorPAY, &TrezorCOM}) {
            try {
                make(header(), lists);
                ADD_FAILURE() << "a batch was made";
            } catch (const RefusedError& e) {
                EXPECT_EQ(e.reason(), c.said);
            }
        }
        // Shown again: whatever a refused load left is still refused.
        lists.showing.choose(april);
        // Choosing April again lifts the refusal in the two cases that only changed the choice.
        // After a failed or refused load the last state is not Shown, and the refusal stays.
        EXPECT_EQ(loadRefusal(lists).isEmpty(), lists.showing.last() == Showing<SalaryChoice>::Last::Shown);
    }
    TreasuryLists failed;
    loaded(failed);
    discardFailedLoad(failed);
    // Row counts cannot be negative, so a sum of 0 means that each list was emptied.
    EXPECT_EQ(failed.listT.rowCount() + failed.listNK.rowCount() + failed.listObaveze.rowCount(), 0);
    EXPECT_EQ(failed.txtUkupno.toString(), "0");
}

class BatchNumberTest : public TreasuryTest {};

TEST_F(BatchNumberTest, StoredInTheFirstRecordOrANewOne)
{
    storeNextBatchNumber(db(), 123456);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd")).toLongLong(), 123456);
    db().execute(QStringLiteral("INSERT INTO podaci_ppppd (JIBK, sledeci_placanje) VALUES ('drugi', 5)"));
    // With a second record present, the number must replace the 123456 in the first and leave the
    // 5 of 'drugi' alone; an update without a condition would change both.
    storeNextBatchNumber(db(), 222222);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM podaci_ppppd WHERE sledeci_placanje = 222222")).toInt(), 1);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT sledeci_placanje FROM podaci_ppppd WHERE JIBK = 'drugi'")).toInt(), 5);
}

TEST_F(BatchNumberTest, AFileIsWrittenWholeOrNotAtAll)
{
    QString error;
    const std::optional<QString> written = writeBatchFile(QStringLiteral("a.xml"), "<A>\r\n", &error);
    // Must stop the test on failure, since the path is dereferenced below.
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, path(QStringLiteral("XML_TREZOR/a.xml")));
    {
        // The limit makes the second write fail partway. Its object lives only inside this block,
        // so the checks below run after it is gone.
        FileSizeLimit full(2);
        EXPECT_FALSE(writeBatchFile(QStringLiteral("a.xml"), "<BBBBBBBBBBBBBBB>\r\n", &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile f(*written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed write had the same name, yet the first content must survive it: the old file may
    // not be truncated or replaced before the new one is complete.
    EXPECT_EQ(f.readAll(), "<A>\r\n");
    // No partial or temporary file may stay behind in the folder either.
    EXPECT_EQ(QDir(path(QStringLiteral("XML_TREZOR"))).entryList(QDir::Files), QStringList({"a.xml"}));
}

}  // namespace
