/*
 * Drives the owner payroll dialog through its boxes, buttons and closing paths, and checks both
 * what it shows and what it writes back into the calculation window's fields. The fixture supplies
 * a parameter row, a sheet standing for that window and a scripted message box. Tests either open
 * the dialog directly to look at its labels, or run it modally through prikazi, where a queued
 * callback types, closes it and lets the call return. Expected hand-backs are recomputed by a
 * separate OwnerCalculation with the same hours, total and amount, so dialog and calculation have
 * to agree. Refused input must produce one message, leave the dialog open and leave the sheet
 * untouched.
 */
#include "calc/frmObracunPreduzetnik.h"
#include "calc/grosssheet.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/messages.h"
#include "common/numberbox.h"
#include "calcscreen.h"
#include "testsupport.h"
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The rates set up here give net = gross - 19.9% contributions - 10% of (gross - tax-free part).
// Solved for the gross, that is (net - 0.1 x tax-free part) / 0.701, which explains the amounts
// expected throughout these tests.
class OwnerDialog : public PayrollDatabaseTest {
protected:
    GrossSheet w;

    void SetUp() override
    {
        // The base set-up has to run first, because the insert below already uses db().
        PayrollDatabaseTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, "
                                    "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost) VALUES (?, ?, ?, ?, ?)"),
                     {19300, 10, 14, 5.15, 0.75});
        // 80 matches no total used in these tests, so a field still holding 80 shows that nothing
        // was handed back.
        w.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("80"));
        // No owner result belongs in txtDPIOF; the 11 must survive a hand-back unchanged.
        w.setText(QStringLiteral("txtDPIOF"), QStringLiteral("11"));
    }

    // A net of 0 means no agreed amount, so the dialog opens with no calculation. The ^ and } in
    // the surname are stored characters that the dialog must show as Č and ć.
    static OwnerCalculation::Employee owner(int neto)
    {
        return {5, QStringLiteral("Jovan"), QStringLiteral("^avi}"), QStringLiteral("1203975710123"), Money(neto)};
    }

    // Sends the event straight to the box, so the handler runs without the box really gaining
    // focus or the window having to be active.
    static void focus(QLineEdit* box)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    }

    // Shows the dialog modally as the calculation window does; `act` runs
    // inside it and must close it.
    bool showModal(int neto, const std::function<void(frmObracunPreduzetnik&)>& act, Money fond = Money(168))
    {
        // prikazi blocks while the dialog is open, so the work is queued beforehand and runs from
        // the dialog's own event loop. The callback is captured by value and stays valid even if
        // the timer fires after showModal has returned.
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<frmObracunPreduzetnik*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // A failed ASSERT inside act leaves only act. The check after it then tries to reject
            // a dialog still open, since prikazi returns only when the dialog has closed.
            act(*d);
            if (d->isVisible())
                d->reject();
        });
        // True means a result was written into w; false is what prikazi gives when the owner
        // parameters are missing.
        return frmObracunPreduzetnik::prikazi(w, db(), fond, owner(neto));
    }

    // A calculation of its own of `sati` of `ukupno` hours from the amount
    // `iznos` (the net, or the gross), as the closing hands it back.
    OwnerResult fresh(const QString& sati, Money ukupno, bool izNeta, Money iznos)
    {
        OwnerCalculation c;
        // The result is dereferenced unchecked, so parametri_vlasnik must still hold its row when
        // this is called.
        c.setParameters(*ucitajParametreVlasnika(db()));
        c.open(ukupno, {});
        c.sheet().setText(OwnerField::txtSati, sati);
        // The field written decides the direction: the net is grossed up, the gross is broken
        // down. No agreed net is passed to open(), so nothing else competes for the mode.
        c.sheet().setText(izNeta ? OwnerField::txtNeto : OwnerField::txtBruto, plainNumber(iznos));
        const OwnerCalculation::Closing closing = c.close();
        EXPECT_TRUE(closing.result.has_value());
        // EXPECT_TRUE does not stop the test, so a missing result falls back to a default one
        // instead of reading an empty optional.
        return closing.result.value_or(OwnerResult{});
    }

    // The window's fields hold `r`, as amounts.
    void expectHandedBack(const OwnerResult& r)
    {
        // The gross goes to three fields and the net to two, and txtDUK is the sum of the three
        // contributions. txtRadni_Sati takes the month's total hours, not the hours worked.
        const std::pair<const char*, Money> fields[] = {
            {"txtBruto", r.bruto}, {"txtOBruto", r.bruto}, {"txtOBAVEZA", r.bruto}, {"txtNeto", r.neto},
            {"txtISplata", r.neto}, {"txtPZ", r.porez},    {"txtDPIO", r.pio},     {"txtDZO", r.zo},
            {"txtDNEZ", r.nez},     {"txtDUK", r.pio + r.zo + r.nez}, {"lblPO", r.oslobodjenje},
            {"txtRadni_Sati", r.ukupnoSati},
        };
        // Comparing through money() makes the check independent of how the text is formatted.
        for (const auto& [name, amount] : fields)
            EXPECT_EQ(w.money(QString::fromLatin1(name)), amount) << name;
    }

    static void doubleClick(QWidget* widget)
    {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(widget, &dbl);
    }
};

TEST_F(OwnerDialog, OpeningShowsTheGrossedUpAgreedNet)
{
    frmObracunPreduzetnik d(&w);
    // The parameters must be loaded before open(), which already calculates from the agreed net.
    ASSERT_TRUE(d.UcitajParametreVlasnika(db()));
    d.open(Money(168), owner(50000));
    EXPECT_EQ(d.windowTitle(), "Obracun zarada za preduzetnika");
    EXPECT_EQ(d.cmdIzNEto->text(), QString::fromUtf8("   Izračunaj zaradu iz NETO"));
    EXPECT_EQ(d.lblPRezime->text(), QString::fromUtf8("Čavić"));
    EXPECT_EQ(d.lblZDR->text(), "5.15");
    EXPECT_EQ(d.lblNeoporezivo->text(), "19,300.00");
    EXPECT_EQ(d.lblKOEF->text(), "1");
    EXPECT_EQ(d.txtSati->text(), "168");
    EXPECT_EQ(d.lblUkSati->text(), "168");
    // (50,000 - 1,930) / 0.701 gives 68,573. The tax is 10% of 68,573 - 19,300 = 49,273, rounded
    // to 4,927, and 0.75% of the gross is 514.
    EXPECT_EQ(d.txtBruto->text(), "68,573.00");
    EXPECT_EQ(d.txtNeto->text(), "50,000.00");
    EXPECT_EQ(d.lblIPorez->text(), "4,927.00");
    EXPECT_EQ(d.lblINEZ->text(), "514.00");
}

// The box typed into drives; the focus passing through a box changes nothing.
TEST_F(OwnerDialog, TypingDrivesByTheBoxTypedInto)
{
    frmObracunPreduzetnik d(&w);
    ASSERT_TRUE(d.UcitajParametreVlasnika(db()));
    d.open(Money(168), owner(0));
    // Without an agreed net the result labels stay empty rather than showing zero.
    EXPECT_EQ(d.lblIPorez->text(), "");

    // 84 of 168 hours gives the coefficient 0.5, which halves the tax-free part from 19,300 to
    // 9,650.
    d.txtSati->setText(QStringLiteral("84"));
    EXPECT_EQ(d.lblKOEF->text(), "0.5");
    EXPECT_EQ(d.lblNeoporezivo->text(), "9,650.00");

    d.txtNeto->setText(QStringLiteral("50000"));
    // The smaller tax-free part raises the gross: (50,000 - 965) / 0.701 gives 69,950, and the tax
    // is 10% of 60,300.
    EXPECT_EQ(d.txtBruto->text(), "69,950.00");
    EXPECT_EQ(d.lblIPorez->text(), "6,030.00");
    focus(d.txtBruto);
    EXPECT_EQ(d.obracun().mode(), OwnerCalculation::Mode::FromNet);

    // Back to full hours first, so that the gross below is taxed with the whole 19,300: 100,000 -
    // 19,900 - 8,070 = 72,030.
    d.txtSati->setText(QStringLiteral("168"));
    d.txtBruto->setText(QStringLiteral("100000"));
    EXPECT_EQ(d.txtNeto->text(), "72,030.00");
    focus(d.txtNeto);
    EXPECT_EQ(d.obracun().mode(), OwnerCalculation::Mode::FromGross);

    // A gross below the tax-free part must give a tax of zero, not a negative one. Only the
    // contributions of 1,990 come off, leaving 8,010.
    d.txtBruto->setText(QStringLiteral("10000"));
    EXPECT_EQ(d.lblIPorez->text(), "0.00");
    EXPECT_EQ(d.txtNeto->text(), "8,010.00");

    d.txtNeto->setText(QStringLiteral("50000"));
    // Typing has already calculated; the button must arrive at the same amounts in its own
    // direction.
    d.cmdIzNEto->click();
    EXPECT_EQ(d.txtBruto->text(), "68,573.00");
    d.txtBruto->setText(QStringLiteral("100000"));
    d.cmdObracun->click();
    EXPECT_EQ(d.txtNeto->text(), "72,030.00");
}

TEST_F(OwnerDialog, TotalHoursByDoubleClick)
{
    frmObracunPreduzetnik d(&w);
    ASSERT_TRUE(d.UcitajParametreVlasnika(db()));
    d.open(Money(168), owner(0));
    d.txtSati->setText(QStringLiteral("84"));
    // Answers are used up in the order queued. The empty one stands for a prompt that gives no
    // number, the second for a new total of 336.
    ui.answer(std::monostate{});
    ui.answer(Money(336));
    for (int i = 0; i < 2; ++i) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(d.lblUkSati, &dbl);
        // The prompt without a number must leave both the total and the coefficient as they were.
        if (i == 0) {
            EXPECT_EQ(d.lblUkSati->text(), "168");
            EXPECT_EQ(d.lblKOEF->text(), "0.5");
        }
    }
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite ukupan broj sati");
    EXPECT_EQ(d.lblUkSati->text(), "336");
    // 84 of 336 hours; the coefficient follows the new total at once, without the hours being
    // typed again.
    EXPECT_EQ(d.lblKOEF->text(), "0.25");
}

// "Izlaz", Esc and the close box each hand back the calculation of what the
// dialog shows and the total hours (not the hours worked).
TEST_F(OwnerDialog, EveryWayOfClosingHandsBackTheSame)
{
    enum How { Izlaz, Esc, CloseBox };
    struct Case {
        How how;
        const char* radniSati;
    };
    for (const Case k : {Case{Izlaz, "168"}, Case{Esc, "168"}, Case{CloseBox, "168"}}) {
        // Reset on each round, so that the 168 left by the previous way of closing cannot satisfy
        // the check.
        w.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("80"));
        ASSERT_TRUE(showModal(50000, [k](frmObracunPreduzetnik& d) {
            // Changing the hours after opening means the opening result, 68,573, is out of date; a
            // closing that merely passed it on would fail below.
            d.txtSati->setText(QStringLiteral("84"));
            if (k.how == Izlaz) {
                d.cmdIzlaz->click();
            } else if (k.how == Esc) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &esc);
            } else {
                d.close();
            }
            EXPECT_FALSE(d.isVisible());
        }));
        EXPECT_EQ(w.text(QStringLiteral("txtRadni_Sati")), k.radniSati) << k.how;
        // Every way of closing calculates the 84 hours shown: the tax-free part 9,650.
        EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "69950") << k.how;
        EXPECT_EQ(w.text(QStringLiteral("txtISplata")), "50000") << k.how;
        EXPECT_EQ(w.text(QStringLiteral("txtPZ")), "6030") << k.how;
        // 14%, 5.15% and 0.75% of 69,950, each rounded to whole units: 9,793 + 3,602 + 525.
        EXPECT_EQ(w.text(QStringLiteral("txtDUK")), "13920") << k.how;
        EXPECT_EQ(w.text(QStringLiteral("txtDPIOF")), "11") << k.how;
    }
}

TEST_F(OwnerDialog, EveryOpeningStartsWithoutMode)
{
    // The first opening ends in the from-gross mode ...
    ASSERT_TRUE(showModal(0, [](frmObracunPreduzetnik& d) {
        d.txtBruto->setText(QStringLiteral("100000"));
        d.cmdIzlaz->click();
    }));
    // The window receives plain digits, where the dialog shows 72,030.00.
    ASSERT_EQ(w.text(QStringLiteral("txtNeto")), "72030");
    // ... and the next one still grosses up the agreed net.
    ASSERT_TRUE(showModal(60000, [](frmObracunPreduzetnik& d) {
        EXPECT_EQ(d.obracun().mode(), OwnerCalculation::Mode::FromNet);
        // The rounded parts must add up exactly: 82,838 less 11,597, 4,266, 621 and 6,354 leaves
        // 60,000. Plain rounding of 58,070 / 0.701 would give 82,839 and a net of 60,001.
        EXPECT_EQ(d.txtBruto->text(), "82,838.00");
        d.cmdIzlaz->click();
    }));
    EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "82838");
    EXPECT_EQ(w.text(QStringLiteral("txtNeto")), "60000");
    EXPECT_EQ(w.text(QStringLiteral("txtPZ")), "6354");
}

TEST_F(OwnerDialog, NoOwnerParametersReportedAndNothingWritten)
{
    db().execute(QStringLiteral("DELETE FROM parametri_vlasnik"));
    w.setText(QStringLiteral("txtBruto"), QStringLiteral("5"));
    // No callback is queued to close a dialog here, so prikazi has to report and return without
    // waiting for one.
    EXPECT_FALSE(frmObracunPreduzetnik::prikazi(w, db(), Money(168), owner(50000)));
    EXPECT_EQ(ui.texts(), QStringList{"Nisu uneti parametri za vlasnika!"});
    EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "5");
    EXPECT_EQ(w.text(QStringLiteral("txtRadni_Sati")), "80");
}

}  // namespace

TEST_F(OwnerDialog, TypedNetIsOneAmountOrRefusedAndNothingIsHandedBack)
{
    struct Case {
        const char* typed;
        const char* bruto;  // nullptr: refused
    };
    // A single point or comma followed by three digits groups thousands, so 50.000 is fifty
    // thousand, and with both signs the last one is the decimal. Outer spaces are accepted, but
    // inner spaces, exponents, hex, signs, non-Latin digits and a third decimal are refused.
    const Case cases[] = {
        {"1x00", nullptr}, {"12a", nullptr}, {"1.2.3", nullptr}, {"-5", nullptr}, {"0,001", nullptr},
        {"1e308", nullptr}, {"1e20", nullptr}, {"99999999999999999999", nullptr}, {"", nullptr},
        {"1.2.3,5", nullptr}, {"1e3", nullptr}, {"0x10", nullptr}, {"\u0661\u0662", nullptr}, {"12 500", nullptr},
        {" 50000 ", "68,573.00"}, {"50000.", "68,573.00"}, {"50000,00", "68,573.00"}, {"50.000", "68,573.00"},
        {"50.000,00", "68,573.00"}, {"50,000.00", "68,573.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        // A new dialog for each text, so that no amount or mode from an earlier case carries over.
        frmObracunPreduzetnik d(&w);
        ASSERT_TRUE(d.UcitajParametreVlasnika(db()));
        d.open(Money(168), owner(0));
        focus(d.txtNeto);
        d.txtNeto->setText(QString::fromUtf8(c.typed));
        d.cmdIzNEto->click();
        // Whatever was typed, no box shows a number that is none.
        for (const QLineEdit* box : d.findChildren<QLineEdit*>())
            EXPECT_FALSE(box->text().contains(QStringLiteral("inf"), Qt::CaseInsensitive)
                         || box->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive))
                << box->objectName().toStdString() << ": " << box->text().toStdString();
        if (c.bruto) {
            EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(d.txtBruto->text(), QString::fromLatin1(c.bruto));
            continue;
        }
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("\"NETO\""))) << ui.shown()[0].text.toStdString();
        // The refused text stays in the box, so the user can correct it.
        EXPECT_EQ(d.txtNeto->text(), QString::fromUtf8(c.typed));
    }

    // A box that holds no number hands nothing back to the calculation window.
    w.setText(QStringLiteral("txtBruto"), QString());
    ASSERT_TRUE(showModal(50000, [this](frmObracunPreduzetnik& d) {
        // The agreed net is fine here; the bad hours alone must block the closing.
        d.txtSati->setText(QStringLiteral("84h"));
        ui.clear();
        d.cmdIzlaz->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Broj radnih sati\" nije ispravan broj: 84h")});
        d.txtSati->setText(QStringLiteral("168"));
        d.cmdIzlaz->click();
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "68573");
}

// October 2025, 184 hours, the agreed net 50,000 grossed up at 184 of 184.
// An input changed after that, the dialog closed with "Izlaz": what goes back
// is one calculation of what the dialog shows, in its mode, or nothing, and
// the dialog stays open naming the box, nothing else emptied.
TEST_F(OwnerDialog, AfterAnInputChangedWhatGoesBackIsOneCalculationOfWhatTheDialogShows)
{
    // For a refused case, box is the name the message must contain and the remaining members are
    // unused.
    struct Case {
        const char* what;
        std::function<void(frmObracunPreduzetnik&)> act;
        const char* box;  // nullptr: handed back
        // What the dialog then shows: hours, total, from the net or the gross, and its amount.
        const char* sati;
        int ukupno;
        bool izNeta;
        int iznos;
    };
    const auto sati = [](const char* typed) {
        return [typed](frmObracunPreduzetnik& d) { d.txtSati->setText(QString::fromUtf8(typed)); };
    };
    // The last amount box typed into sets the mode, and changing the hours or the total afterwards
    // keeps it. In the two cases that type both amounts the order alone decides whether 60,000 net
    // or 100,000 gross is handed back.
    const Case cases[] = {
        {"hours 92", sati("92"), nullptr, "92", 184, true, 50000},
        {"total 368 by double click",
         [this](frmObracunPreduzetnik& d) {
             ui.answer(Money(368));
             doubleClick(d.lblUkSati);
         },
         nullptr, "184", 368, true, 50000},
        {"the gross typed, then the net, then hours 92",
         [](frmObracunPreduzetnik& d) {
             focus(d.txtBruto);
             d.txtBruto->setText(QStringLiteral("100000"));
             focus(d.txtNeto);
             d.txtNeto->setText(QStringLiteral("60000"));
             d.txtSati->setText(QStringLiteral("92"));
         },
         nullptr, "92", 184, true, 60000},
        {"the net typed, then the gross, then hours 92",
         [](frmObracunPreduzetnik& d) {
             focus(d.txtNeto);
             d.txtNeto->setText(QStringLiteral("60000"));
             focus(d.txtBruto);
             d.txtBruto->setText(QStringLiteral("100000"));
             d.txtSati->setText(QStringLiteral("92"));
         },
         nullptr, "92", 184, false, 100000},
        {"hours empty", sati(""), "\"Broj radnih sati\"", nullptr, 0, false, 0},
        {"hours 1x00", sati("1x00"), "\"Broj radnih sati\"", nullptr, 0, false, 0},
        {"hours -5", sati("-5"), "\"Broj radnih sati\"", nullptr, 0, false, 0},
        {"hours 745", sati("745"), "\"Broj radnih sati\"", nullptr, 0, false, 0},
        {"hours 0", sati("0"), "\"Broj radnih sati\"", nullptr, 0, false, 0},
        {"hours above the total", sati("200"), "\"Broj radnih sati\"", nullptr, 0, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        w.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("80"));
        // 7 marks the field as untouched until a closing is accepted.
        w.setText(QStringLiteral("txtBruto"), QStringLiteral("7"));
        ASSERT_TRUE(showModal(
            50000,
            [this, &k](frmObracunPreduzetnik& d) {
                // Confirms the starting result, so that each case really begins from a calculation
                // its change makes outdated.
                ASSERT_EQ(d.txtBruto->text(), "68,573.00");
                ASSERT_EQ(d.lblIPorez->text(), "4,927.00");
                k.act(d);
                // Taken after the change and before the closing, so the comparison below shows
                // that the refusal itself emptied nothing.
                const QString bruto = d.txtBruto->text();
                const QString neto = d.txtNeto->text();
                ui.clear();
                d.cmdIzlaz->click();
                if (!k.box)
                    return;
                EXPECT_TRUE(d.isVisible());
                ASSERT_EQ(ui.texts().size(), 1);
                EXPECT_TRUE(ui.texts()[0].contains(QString::fromLatin1(k.box))) << ui.texts()[0].toStdString();
                EXPECT_EQ(d.txtBruto->text(), bruto);
                EXPECT_EQ(d.txtNeto->text(), neto);
                EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "7");
                EXPECT_EQ(w.text(QStringLiteral("txtRadni_Sati")), "80");
                // Corrected, the dialog closes with the calculation of what it shows.
                d.txtSati->setText(QStringLiteral("92"));
                d.cmdIzlaz->click();
            },
            Money(184)));
        if (k.box) {
            // Correcting the hours to 92 must be enough: the agreed net of 50,000 still drives,
            // whatever was refused before.
            expectHandedBack(fresh(QStringLiteral("92"), Money(184), true, Money(50000)));
            EXPECT_EQ(w.money(QStringLiteral("txtBruto")), Money(69950));
            continue;
        }
        expectHandedBack(fresh(QString::fromLatin1(k.sati), Money(k.ukupno), k.izNeta, Money(k.iznos)));
        EXPECT_EQ(w.money(QStringLiteral("txtRadni_Sati")), Money(k.ukupno));
    }
    // The numbers of the first: net 50,000 at 92 of 184 hours, the tax-free part 9,650.
    EXPECT_EQ(fresh(QStringLiteral("92"), Money(184), true, Money(50000)).porez, Money(6030));
    // The parts balance: 69,950 less 9,793, 3,602, 525 and the tax of 6,030 is 50,000.
    const OwnerResult half = fresh(QStringLiteral("92"), Money(184), true, Money(50000));
    EXPECT_EQ(half.bruto, Money(69950));
    EXPECT_EQ(half.pio, Money(9793));
    EXPECT_EQ(half.zo, Money(3602));
    EXPECT_EQ(half.nez, Money(525));
    EXPECT_EQ(half.oslobodjenje, Money(9650));
}

TEST_F(OwnerDialog, GrossBeyondTheMoneyRangeIsSaidOnceAndLeavesTheResultsEmpty)
{
    frmObracunPreduzetnik d(&w);
    ASSERT_TRUE(d.UcitajParametreVlasnika(db()));
    d.open(Money(168), owner(0));
    focus(d.txtNeto);
    // A net the money type holds whose gross it does not.
    d.txtNeto->setText(QStringLiteral("900000000000000"));
    // The gross would be about 1,284,000,000,000,000. Gross and deductions are left blank, so no
    // partial result can be read.
    for (QLineEdit* box : {d.txtBruto})
        EXPECT_EQ(box->text(), QString());
    for (QLabel* amount : {d.lblIPorez, d.lblIPIO, d.lblIZDR, d.lblINEZ})
        EXPECT_EQ(amount->text(), QString()) << amount->objectName().toStdString();
    ui.clear();
    d.cmdIzNEto->click();
    ASSERT_EQ(ui.texts().size(), 1);
    const QString said = ui.texts()[0];
    EXPECT_TRUE(said.contains(QStringLiteral("\"NETO\" daje iznos van opsega"))) << said.toStdString();
    EXPECT_EQ(d.txtBruto->text(), QString());

    // Nothing is handed back while so.
    w.setText(QStringLiteral("txtBruto"), QStringLiteral("7"));
    ui.clear();
    d.cmdIzlaz->click();
    // The closing must give the same message as the button, not complain about the gross box that
    // is empty as a consequence.
    EXPECT_EQ(ui.texts(), QStringList{said});
    EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "7");
}

namespace {

// How the user may try to go on with what the dialog shows.
enum class Try { IzNeta, IzBruta, Izlaz, Esc, CloseBox };

// Goes through the real buttons, key press and close() rather than calling the calculation, so
// each route's own checks are exercised.
void attempt(frmObracunPreduzetnik& d, Try how)
{
    switch (how) {
    case Try::IzNeta:
        d.cmdIzNEto->click();
        break;
    case Try::IzBruta:
        d.cmdObracun->click();
        break;
    case Try::Izlaz:
        d.cmdIzlaz->click();
        break;
    case Try::Esc:
        QTest::keyClick(&d, Qt::Key_Escape);
        break;
    case Try::CloseBox:
        d.close();
        break;
    }
}

// The calculating buttons come before the closings, and a test can run the whole list on one
// dialog only while every attempt is refused.
const Try kEveryTry[] = {Try::IzNeta, Try::IzBruta, Try::Izlaz, Try::Esc, Try::CloseBox};

}  // namespace

// October 2025, 184 hours, the agreed net 50,000. Hours of 0, hours above the
// total, or a total set below the hours are refused naming the box, by each
// calculation and each way of closing; the dialog stays open and hands
// nothing back until they are corrected.
TEST_F(OwnerDialog, HoursTheMonthDoesNotHoldAreRefusedNamingTheBox)
{
    struct Case {
        const char* what;
        std::function<void(frmObracunPreduzetnik&)> act;
        const char* said;
        int ukupno;  // the total once the hours are corrected to 92
    };
    // Uncapped, 216 of 184 hours would raise the tax-free part to about 22,657, above the monthly
    // 19,300.
    const Case cases[] = {
        {"hours 0", [](frmObracunPreduzetnik& d) { typeInto(d.txtSati, QStringLiteral("0")); },
         "U polju \"Broj radnih sati\" mora biti broj sati ve}i od 0! Unesite ga pa izra~unajte ponovo.", 184},
        {"hours 216 of 184", [](frmObracunPreduzetnik& d) { typeInto(d.txtSati, QStringLiteral("216")); },
         "U polju \"Broj radnih sati\" je 216, vi{e od ukupnog broja sati meseca (184)! Ispravite ga pa izra~unajte "
         "ponovo.",
         184},
        {"a total of 100 under 168 hours",
         [this](frmObracunPreduzetnik& d) {
             // 168 is valid against 184, so it is the later total of 100 that breaks the rule, and
             // the message must name the total instead of the hours.
             typeInto(d.txtSati, QStringLiteral("168"));
             ui.answer(Money(100));
             doubleClick(d.lblUkSati);
         },
         "U polju \"Ukupan broj sati\" je 100, manje od broja radnih sati (168)! Promenite ga dvoklikom ili ispravite "
         "broj radnih sati pa izra~unajte ponovo.",
         100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        w.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("80"));
        w.setText(QStringLiteral("txtBruto"), QStringLiteral("7"));
        ASSERT_TRUE(showModal(
            50000,
            [this, &k](frmObracunPreduzetnik& d) {
                k.act(d);
                for (Try how : kEveryTry) {
                    SCOPED_TRACE(int(how));
                    ui.clear();
                    attempt(d, how);
                    EXPECT_TRUE(d.isVisible());
                    // The whole list is compared, so a second message or a different wording on
                    // any route fails.
                    EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(k.said)});
                }
                EXPECT_EQ(w.text(QStringLiteral("txtBruto")), "7");
                EXPECT_EQ(w.text(QStringLiteral("txtRadni_Sati")), "80");
                typeInto(d.txtSati, QStringLiteral("92"));
                ui.clear();
                d.cmdIzlaz->click();
                EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            },
            Money(184)));
        // With the total left at 100, 92 hours give a coefficient of 0.92 and a tax-free part of
        // 17,756; with 184 it is 9,650.
        const OwnerResult r = fresh(QStringLiteral("92"), Money(k.ukupno), true, Money(50000));
        expectHandedBack(r);
        // Never a tax-free part beyond the owner's month.
        EXPECT_LE(r.oslobodjenje, Money(19300));
    }
}

// A box typed with no amount is named at the closing as by its button, not
// the other box its refusal emptied.
TEST_F(OwnerDialog, ABadAmountIsNamedAtTheClosingAsByItsButton)
{
    struct Case {
        const char* box;
        Try button;
        const char* said;
    };
    const Case cases[] = {
        {"txtNeto", Try::IzNeta, "U polju \"NETO\" nije ispravan broj: 1x00"},
        {"txtBruto", Try::IzBruta, "U polju \"Bruto\" nije ispravan broj: 1x00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        ASSERT_TRUE(showModal(
            50000,
            [this, &k](frmObracunPreduzetnik& d) {
                auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(k.box));
                ASSERT_TRUE(box);
                typeInto(box, QStringLiteral("1x00"));
                // The box's own button goes first to set the expected message; the three closings
                // must then repeat it word for word.
                for (Try how : {k.button, Try::Izlaz, Try::Esc, Try::CloseBox}) {
                    SCOPED_TRACE(int(how));
                    ui.clear();
                    attempt(d, how);
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(k.said)});
                    EXPECT_EQ(box->text(), "1x00");
                }
                // Retyping a valid amount in the same box is enough to recover, and that box keeps
                // driving.
                typeInto(box, QStringLiteral("60000"));
                d.cmdIzlaz->click();
            },
            Money(184)));
        // The box decides the direction: 60,000 as net is grossed up to 82,838, while 60,000 as
        // gross leaves 43,990.
        expectHandedBack(fresh(QStringLiteral("184"), Money(184), QLatin1String(k.box) == "txtNeto", Money(60000)));
    }
}
