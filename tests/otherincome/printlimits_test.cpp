// Every printout of the other-income orders with the largest values it must
// hold: nothing off the page, no text over another or across a rule,
// whatever page the printout before it left.
#include "awardviewfixture.h"
#include "orderviewfixture.h"
#include "otherincome/awardprint.h"
#include "otherincome/orderoutputs.h"
#include "payments/paymentorder.h"
#include "printcheck.h"
#include "testsupport.h"
#include <QtGui/QImage>

namespace {

// Both constants are the text forms that the two fill functions put into cells, so a wider
// Largest::amount() widens every amount column here at once.
const QString kAmount = plainNumber(Largest::amount());
const QString kAccount = QStringLiteral("160-0000000012345-95");

// Each test builds a view of one order kind, has the matching fill overload load it with the
// widest values, then hands the printing call to expectReadable. The view must be filled first,
// because the closures only read it.
class OtherIncomePrintLimits : public BaseFolderTest {
protected:
    // The printing is passed on as a closure and not run here, so the helper decides when it runs
    // and what page comes before it. The closure must therefore set up whatever it needs itself.
    void expectReadable(const QString& what, const std::function<void()>& print)
    {
        expectReadableAfterAnyPage(printer.record(), print, what);
    }

    // Enough payees for a second page, every amount and text at its largest.
    static void fill(FixedOrderView& view, const QString& amountText = kAmount)
    {
        using namespace ContractList;
        // The ids run from 99990 to 100019, so the list holds both five-digit and six-digit ids:
        // row 9 is 99999 and row 10 is 100000.
        for (int i = 0; i < 30; ++i) {
            std::map<int, QString> cells;
            // This relies on the column constants from kBruto to kObaveza being consecutive. The
            // named cells are set after the loop, so their values win should one fall inside that
            // range.
            for (int c = kBruto; c <= kObaveza; ++c)
                cells[c] = amountText;
            cells[kNormirani] = amountText;
            cells[kIme] = Largest::surname() + QLatin1Char(' ') + Largest::firstName();
            cells[kPrezime] = Largest::surname();
            cells[kImeRadnika] = Largest::firstName();
            cells[kJmbg] = Largest::jmbg();
            cells[kBanka] = Largest::name();
            cells[kTekuciBanke] = kAccount;
            cells[kPartija] = kAccount;
            cells[kSati] = plainNumber(Largest::kHours);
            cells[kDani] = QStringLiteral("31");
            view.add(99990 + i, cells);
        }
        // The rates are sheet texts and not row cells, so they are set once for each view.
        for (ContractField f : {ContractField::lblNorm, ContractField::lblPOrez, ContractField::lblPIO,
                                ContractField::lblZO, ContractField::lblNEz, ContractField::lblPIOF,
                                ContractField::lblZOF, ContractField::lblNEZF})
            view.sheet_.setText(f, QStringLiteral("99.99"));
        UplatniRacuniOstale::Racuni racuni;
        racuni.isplatni = kAccount;
        for (QString& racun : racuni.racun)
            racun = kAccount;
        view.accounts_ = racuni;
    }

    static void fill(FixedView& view)
    {
        using namespace AwardList;
        const bool annual = view.kind() == 2;
        for (int i = 0; i < 40; ++i) {
            // Every cell starts as an amount and the text columns are then overwritten, so a
            // column not named below still prints at full width.
            std::vector<QString> cells(std::size_t(view.rows_.columnCount()), kAmount);
            cells[kaIme] = Largest::surname() + QLatin1Char(' ') + Largest::firstName();
            cells[kaId] = QString::number(99990 + i);
            // The bank and account columns sit at different positions in the two layouts, hence
            // the choice by kind; the name and id positions serve both.
            cells[annual ? kaBanka : kjBanka] = Largest::name();
            cells[annual ? kaTekuciBanke : kjTekuciBanke] = kAccount;
            cells[annual ? kaPartija : kjPartija] = kAccount;
            cells[annual ? kaIdOoz : kjIdOoz] = QStringLiteral("99");
            view.add(cells);
        }
        AwardList::Totals& t = view.totals_;
        // The totals are set directly and not summed from the 40 rows, so the count prints with
        // four digits and each sum at the largest amount.
        t.broj = 9999;
        for (Money* total : {&t.neto, &t.neoporezivo, &t.bruto, &t.porez, &t.osnovica, &t.pio, &t.zo, &t.nez,
                             &t.obaveza})
            *total = Largest::amount();
        view.rate_ = QStringLiteral("99.99");
        view.taxAccount_ = kAccount;
        view.taxReference_ = QStringLiteral("97 12-345-6789012345678");
        view.debitReference_ = QStringLiteral("97 12-345-6789012345678");
    }

    ScopedRecordingPrinter printer;
};

TEST_F(OtherIncomePrintLimits, ContractOrderPrintoutsHoldTheLargestValues)
{
    const QImage logo(20, 5, QImage::Format_RGB32);
    for (int kind : {3, 4, 5, 6, 8, 99}) {
        SCOPED_TRACE(kind);
        FixedOrderView view(kind);
        fill(view);
        expectReadable(QStringLiteral("payout list"), [&] { StampajSpisakOstalih(view, Largest::company(), logo); });
        expectReadable(QStringLiteral("PP OPJ-6"), [&] { StampajOPJ6(view, Largest::company()); });
    }
    // The largest amounts the form's boxes take.
    FixedOrderView view(5);
    // The second argument replaces kAmount in the amount cells only; names, accounts and rates
    // keep their widest values.
    fill(view, QStringLiteral("49999999.99"));
    expectReadable(QStringLiteral("M-UN"), [&] {
        // Answering inside the closure gives each run of the printout its own date before
        // StampajMUN is called.
        ui.answer(QDate(2024, 12, 31));
        StampajMUN(view, Largest::company(), 2024);
    });
}

TEST_F(OtherIncomePrintLimits, AwardPrintoutsHoldTheLargestValues)
{
    const QImage logo(20, 5, QImage::Format_RGB32);
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        FixedView view(kind);
        fill(view);
        expectReadable(QStringLiteral("payout list"), [&] { StampajSpisakOstalih(view, Largest::company(), logo); });
        expectReadable(QStringLiteral("recapitulation"),
                       [&] { StampajRekapitulacijuJubilarnih(view, Largest::company()); });
        expectReadable(QStringLiteral("PP OPJ-1"), [&] { StampajOPJ1(view, Largest::company()); });
    }
    // The annual order's payment orders.
    FixedView view(2);
    fill(view);
    // The count must be above zero, since a run that prints no payment orders would leave nothing
    // to check for readability.
    expectReadable(QStringLiteral("payment orders"), [&] {
        EXPECT_GT(StampajNalogeOstalih(view, PaymentOrderFirm{}, 1,
                                       AwardOrderAccounts{kAccount, kAccount,
                                                          QStringLiteral("97 12-345-6789012345678")}),
                  0);
    });
}

}  // namespace
