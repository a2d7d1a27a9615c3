/*
 * Hands the figures of an award order, read through its view, to the tax and contribution returns
 * and the recapitulation. The annual order's functions start from one snapshot of the view's
 * totals, while the jubilee's walks the row list, one payee per row. Rounding to whole dinars
 * happens here for the two annual returns; the recapitulation and the jubilee rows get the amounts
 * as the order holds them. Nothing is kept between calls.
 */
#include "otherincome/awardreturns.h"
#include "common/texthelpers.h"
#include "contracts/frmPorezNaZarade.h"
#include "otherincome/awardview.h"
#include "platform/money.h"
#include "platform/numbers.h"

namespace {

// Whole dinars, halves to even.
QString whole(Money amount)
{
    return plainNumber(amount.rounded(0));
}

}  // namespace

void PuniPorezGodisnjih(const AwardOrderView& view, PorezNaZaradeForm& form)
{
    using C = PorezNaZaradeForm::Column;
    const AwardList::Totals t = view.totals();
    const QString broj = QString::number(t.broj);
    // The caption's text is read as a number and written again, so both captions and the rate
    // label below carry the same plain form.
    const QString stopa = plainNumber(readNumber(view.taxRate()));

    form.setCell(2, C::BrojZaposlenih, broj);
    form.setCell(2, C::Iznos, whole(t.bruto));
    // The caption quotes the order's non-taxable amount per payee, while the amount cell of this
    // line takes the total over all payees.
    form.setCell(4, C::Opis, QStringLiteral("Poresko oslobo|enje od ") + shownAmount(view.nonTaxableAmount())
                                 + QStringLiteral(" dinara (~l 15a st.2 Zakona)"));
    form.setCell(4, C::BrojZaposlenih, broj);
    form.setCell(4, C::Iznos, whole(t.neoporezivo));
    // The tax of line 5 is carried into lines 8 and 15 by the return's sums.
    form.setCell(9, C::Opis, QStringLiteral("Obra~unati porez na zarade zaposlenih (3+4) x ") + stopa
                                 + QStringLiteral("%"));
    form.setCell(9, C::Iznos, whole(t.porez));
    form.setCell(15, C::BrojZaposlenih, broj);
    form.setCell(18, C::Opis,
                 QStringLiteral("Obra~unati i pla}eni porez na zarade za privremene  i povremene poslove (10 x ")
                     + stopa + QStringLiteral("%)"));
    form.setLabel(PorezNaZaradeForm::Label::ISplata, QStringLiteral("1"));
    form.setLabel(PorezNaZaradeForm::Label::PZ, stopa);
    // Summed last, once the cells and the rate are in place; an earlier call would add up a return
    // without this order's figures.
    form.SaberiPZ();
}

PPODIznosi doprinosiGodisnjih(const AwardOrderView& view)
{
    const AwardList::Totals t = view.totals();
    // Added up before any rounding, so the total can differ from the rounded parts: three
    // contributions of 10.40 give 31.20 and so 31, though each part is shown as 10.
    const Money s = t.pio + t.zo + t.nez;
    PPODIznosi i;
    i.bruto = t.bruto.rounded(0);
    i.broj = t.broj;
    i.zaposleni = i.poslodavac = s.rounded(0);
    // Doubled after the rounding, so that it equals the employees' line plus the employer's: 31.40
    // gives 31 + 31 = 62, where rounding 62.80 would give 63.
    i.ukupno = s.rounded(0) * Money(2);
    i.pio = i.pioF = t.pio.rounded(0);
    i.zo = i.zoF = t.zo.rounded(0);
    i.nez = i.nezF = t.nez.rounded(0);
    return i;
}

OtherIncomeRecapInput rekapitulacijaGodisnjih(const AwardOrderView& view)
{
    const AwardList::Totals t = view.totals();
    OtherIncomeRecapInput in;
    in.vrsta = view.kind();
    in.txtUkNeto = t.neto;
    in.txtUkPorez = t.porez;
    in.txtUPio = in.txtUPioF = t.pio;
    in.txtUZO = in.txtUZOF = t.zo;
    in.txtUNEZ = in.txtUNEzF = t.nez;
    in.txtUkBruto = t.bruto;
    in.cmbNalog = view.orderText();
    in.payer = OtherIncomeRecapInput::Payer::Salaries;
    return in;
}

std::vector<PPPPDStavka> ppppdJubilarnih(const AwardOrderView& view)
{
    using namespace AwardList;
    const TextListModel& rows = view.orderRows();
    const QString nula = QStringLiteral("0");
    std::vector<PPPPDStavka> stavke;
    stavke.reserve(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A gross of 25000 with a non-taxable part of 20000 reports 5000, entered twice in the
        // cells below.
        const Money osnovica = rows.amount(r, kjBruto) - rows.amount(r, kjNeoporezivi);
        PPPPDStavka s;
        s.idRadnik = rows.code(r, kjId);
        // The tax as listed: a row without one gives an empty cell.
        s.prihodi = ListCells{QStringLiteral("101110000"), nula, nula, nula, osnovica, osnovica,
                              rows.rows()[std::size_t(r)].cells[kjPorez], Money(), Money(), Money(), Money()};
        stavke.push_back(std::move(s));
    }
    return stavke;
}
