// Every printout of the payments with the largest values it must hold:
// nothing off the page, no text over another or across a rule or a box's
// side, whatever page the printout before it left.
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "payments/bankprint.h"
#include "payments/bankview.h"
#include "payments/creditoroutputs.h"
#include "payments/creditorview.h"
#include "payments/frmUgovorOZajmu.h"
#include "payments/paymentorder.h"
#include "payments/paymentrecap.h"
#include "paymentsfixture.h"
#include "platform/numbers.h"
#include "printcheck.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// The account is written with its middle part already at 13 digits, the longest dashed form, so
// lists that print it as given need their full column width.
const QString kAccount = QStringLiteral("160-0000000012345-95");
const QString kReference = QStringLiteral("12-345-6789012345678");

// A purpose as long as the orders' table keeps it.
QString longestPurpose()
{
    // Whole phrases are added until the text reaches 255 characters or passes them, and left()
    // then cuts the surplus. Blanks between the words keep it breakable over several lines.
    QString svrha;
    while (svrha.size() < 255)
        svrha += QStringLiteral("Uplata za: ") + Largest::name() + QLatin1Char(' ');
    return svrha.left(255);
}

// A bank payout window without widgets. It answers the print function with the largest values, and
// its kind is the one thing a test chooses.
class FakeBankView : public BankPayoutView {
public:
    // The model starts with eight columns and no rows, so the rows appear only once showBank has
    // been called.
    explicit FakeBankView(BankViewKind kind) : kind_(kind), rows_(std::vector<TextListColumn>(8)) {}
    BankViewKind kind() const override { return kind_; }
    const TextListModel& employees() const override { return rows_; }
    QString lblDeo() const override { return QStringLiteral("2 deo"); }
    QString lblMesec() const override { return QStringLiteral("12"); }
    QString lblGodina() const override { return QStringLiteral("2024"); }
    QString lblBanka() const override { return Largest::name(); }
    QString lblTekuci() const override { return kAccount; }
    Money txtZaUplatu() const override { return Largest::amount(); }
    // Ignores which bank is asked for and replaces the rows. The test does not call it, so filling
    // the list is left to the printing code.
    void showBank(qint32, const QString&, const QString&) override
    {
        std::vector<TextListRow> rows;
        for (int i = 0; i < 60; ++i) {
            TextListRow r;
            // Eight amounts are put in first and the first three are then overwritten with name,
            // number and account. A column not named here thus holds the widest amount.
            r.cells = std::vector<ListCell>(8, Largest::amount());
            r.cells[0] = Largest::surname() + QLatin1Char(' ') + Largest::firstName();
            // The numbers run from 99990 to 100049, so from the eleventh row on they have six
            // digits.
            r.cells[1] = QString::number(99990 + i);
            r.cells[2] = kAccount;
            rows.push_back(r);
        }
        rows_.setRows(rows);
    }

private:
    BankViewKind kind_;
    TextListModel rows_;
};

class PaymentsPrintLimits : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        const CompanyData c = Largest::company();
        // The base SetUp has inserted the one company row, so the UPDATE needs no WHERE. It must
        // come after that call, or there would be no row to change.
        company().execute(QStringLiteral("UPDATE podaci SET naziv = ?, ADRESA = ?, grad = ?, vlasnik = ?"),
                          {c.naziv, c.adresa, c.grad, c.vlasnik});
        // The address is also kept in the program state, apart from podaci, so it has to be
        // enlarged here too.
        programState().gAdresaFirme = c.adresa;
    }

    // Passes the printout on as a function so that it can be run after different preceding pages.
    // The function must therefore make a whole print job by itself and give the same result when
    // repeated.
    void expectReadable(const QString& what, const std::function<void()>& print)
    {
        expectReadableAfterAnyPage(printed.record(), print, what);
    }

    // Fills the texts of an order with long values at once, so neighbouring fields press against
    // each other. The payee holds name and address together, which makes it longer than the
    // payer's name.
    static PaymentOrderText largestOrder()
    {
        PaymentOrderText n;
        n.platilac = Largest::name();
        n.adresa = Largest::address();
        n.svrha = longestPurpose();
        n.primalac = Largest::name() + QLatin1Char(' ') + Largest::address();
        n.sifra = QStringLiteral("254");
        n.valuta = QStringLiteral("RSD");
        n.iznos = FormatirajIznos(Largest::amount(), 2);
        n.racunDuznika = kAccount;
        n.pozivZaduzenje = kReference;
        n.modelZaduzenje = QStringLiteral("97");
        n.racunPrimaoca = kAccount;
        n.pozivOdobrenje = kReference;
        n.modelOdobrenje = QStringLiteral("97");
        n.mestoIDatum = QStringLiteral("Sremska Mitrovica 31.12.2024");
        n.broj = 9999;
        return n;
    }

    // As a member it is in place before SetUp and stays for the whole test, so the printouts of
    // one test go to the same recorder.
    ScopedRecordingPrinter printed;
};

TEST_F(PaymentsPrintLimits, PaymentOrdersHoldTheLargestValues)
{
    const PaymentOrderText n = largestOrder();
    // These three shapes are drawn at 86, 55 on a landscape page; the A4 shape has its own check
    // below, with another page and origin.
    for (PaymentOrderShape shape : {PaymentOrderShape::Inputs13, PaymentOrderShape::Inputs5, PaymentOrderShape::OB3}) {
        expectReadable(QStringLiteral("payment order, shape %1").arg(int(shape)), [&] {
            PrintJob job(QStringLiteral("Nalog za prenos"), kA4Landscape);
            drawPaymentOrder(n, shape, Money(86), Money(55));
            job.finish();
        });
    }
    expectReadable(QStringLiteral("three payment orders on A4"), [&] {
        PrintJob job(QStringLiteral("Nalozi za prenos"), kA4Portrait);
        // The orders start 90 mm apart and share one page, so a text running out of one order
        // would meet the next. The last begins at 185 and has 112 mm left on a 297 mm page.
        for (int offset : {5, 95, 185})
            drawPaymentOrder(n, PaymentOrderShape::A4, Money(0), Money(offset));
        job.finish();
    });
}

TEST_F(PaymentsPrintLimits, ListsHoldTheLargestValues)
{
    // The picture's pixels are not set. Only the room it takes matters, since the checks concern
    // positions.
    const BankPrintContext context{Largest::company(), QImage(20, 5, QImage::Format_RGB32)};
    for (BankViewKind kind : {BankViewKind::Salary, BankViewKind::Compensation, BankViewKind::OtherIncome}) {
        FakeBankView view(kind);
        // The function's own result is checked inside the callback, so a run that prints nothing
        // cannot pass as readable.
        expectReadable(QStringLiteral("bank list"), [&] { EXPECT_TRUE(StampajSpisakBanke(view, db(), 1, context)); });
    }

    CreditorView creditors(db());
    creditors.lblGodina = QStringLiteral("2024");
    creditors.lblMesec = QStringLiteral("12");
    creditors.lblDeo = QStringLiteral("2");
    creditors.lblBanka = Largest::name();
    creditors.lblTekuci = kAccount;
    std::vector<TextListRow> lines;
    for (int i = 0; i < 60; ++i) {
        TextListRow r;
        // As in the bank view, amounts fill the eleven cells first and the named columns then get
        // their longest texts.
        r.cells = std::vector<ListCell>(11, Largest::amount());
        r.cells[CreditorView::colIme] = Largest::surname() + QLatin1Char(' ') + Largest::firstName();
        r.cells[CreditorView::colRadnik] = QString::number(99990 + i);
        r.cells[CreditorView::colPeriod] = QStringLiteral("12/2024 - 12/2034");
        r.cells[CreditorView::colJmbg] = Largest::jmbg();
        r.cells[CreditorView::colOpis] = Largest::name();
        lines.push_back(r);
    }
    // The rows are set once and serve both lists, so neither printout may change them.
    creditors.listR.setRows(lines);
    expectReadable(QStringLiteral("loan list"), [&] { StampajSpisakPoKreditima(creditors, context); });
    expectReadable(QStringLiteral("creditor list"), [&] { StampajSpisakObaveza(creditors, context); });
}

TEST_F(PaymentsPrintLimits, RecapitulationAndItsOrdersHoldTheLargestValues)
{
    QList<RecapRow> rows;
    for (int i = 0; i < 60; ++i) {
        RecapRow r;
        // The running number goes up to 60, while the other cells repeat their largest content, so
        // full rows lie directly under one another.
        r[RecapRow::RedBr] = QString::number(i + 1);
        r[RecapRow::Vrsta] = Largest::name() + QLatin1Char(' ') + Largest::name();
        r[RecapRow::Iznos] = Largest::amount();
        r[RecapRow::Sifra] = QStringLiteral("254");
        r[RecapRow::Racun] = kAccount;
        r[RecapRow::Poziv] = kReference;
        // StampaSe is "1" here because these rows are also used to print orders below.
        r[RecapRow::StampaSe] = QStringLiteral("1");
        r[RecapRow::Linija] = QStringLiteral("1");
        r[RecapRow::Svrha] = longestPurpose();
        r[RecapRow::PozivZad] = kReference;
        r[RecapRow::Model] = QStringLiteral("97");
        rows << r;
    }
    // The context borrows both databases by address; they belong to the fixture and outlive the
    // printouts.
    const RecapPrintContext ctx{PaymentOrderFirm{&db(), &company(), Largest::address()},
                                QImage(20, 5, QImage::Format_RGB32)};
    expectReadable(QStringLiteral("recapitulation"), [&] {
        printRecapitulation(ctx, rows,
                            {QStringLiteral("Isplata: 12/2024 2. deo - ") + Largest::name(),
                             QStringLiteral("Radna jedinica: ") + Largest::name(), Largest::name()},
                            Largest::amount(), Largest::amount(), Largest::amount());
    });
    // Two row indexes are passed, so two orders must be reported although sixty rows are marked
    // for printing.
    expectReadable(QStringLiteral("orders of the recapitulation"),
                   [&] { EXPECT_EQ(printRecapOrders(ctx, db(), rows, {0, 1}, 1, kAccount), 2); });
}

TEST_F(PaymentsPrintLimits, LoanAgreementHoldsItsLongestLines)
{
    frmUgovorOZajmu w;
    // Lines with text are filled up with the letter m, wide in a proportional font, to 120
    // characters. The signature line, for example, has 13 + 79 + 10 = 102 and gets 18 more. Empty
    // lines stay empty, so the page keeps its normal layout.
    for (QLineEdit* line : w.txtU)
        if (!line->text().isEmpty())
            line->setText(line->text() + QString(120, QLatin1Char('m')).left(120 - int(line->text().size())));
    expectReadable(QStringLiteral("loan agreement"), [&] { w.cmdStampaj->click(); });
}

}  // namespace
