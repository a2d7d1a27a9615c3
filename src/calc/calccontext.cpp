/*
 * Builds the contexts that the net and gross calculations run with, from the program state, the
 * settings record and the message service. wireMonth() and wireDialogs() fill the part both share;
 * currentNetContext() and currentGrossContext() then add their own question and steps. Month and
 * settings are copied at that moment, so a later change to them does not reach a context already
 * built.
 */
#include "calc/calccontext.h"
#include "common/typedcodes.h"
#include "app/dialogservice.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "calc/deductions.h"
#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "db/records.h"
#include "master/frmObustaveMEsec.h"
#include "platform/database.h"
#include "platform/messages.h"

namespace {

void wireDialogs(CalcContext& ctx)
{
    // Every amount the calculations ask for (a deduction, the agreed net, the
    // firm's total obligation) is an amount of 0 or more.
    ctx.unesiBroj = [](const QString& prompt, Money preset) {
        // A dialog that gives no number counts as 0, so a calculation cannot tell an unanswered
        // question from a typed 0.
        return askNumberIn(prompt, NumberRange::amount(), plainNumber(preset)).value_or(Money());
    };
    // The service is looked up at each call, so a context built before a BatchWrite still reports
    // through it.
    ctx.greska = [](const QString& poruka) {
        messages().message(poruka, MessageIcon::Error, QStringLiteral("Dralen"));
    };
}

void wireMonth(CalcContext& ctx)
{
    ProgramState& ps = programState();
    ctx.mesec = leadingCode(ps.gMesecObracuna);
    ctx.godina = ps.gGodinaObracuna;
    ctx.postavke = currentPayrollSettings();
    // A plain pointer that owns nothing: the context must not be used once gBazaPlate has let its
    // database go.
    ctx.baza = ps.gBazaPlate.get();
}

}  // namespace

PayrollSettings currentPayrollSettings()
{
    ProgramState& ps = programState();
    PayrollSettings s;
    // With no open database or no record these three fields keep the values PayrollSettings starts
    // with; the flags further down come from the program state either way.
    if (bazaPlateOtvorena()) {
        if (const std::optional<Records::Postavke> p = Records::postavke(bazaPlate())) {
            s.nacinObracuna = int(p->nacinObracuna);
            s.fiksniSati = p->fiksniSati;
            s.naPolaMeseca = p->naPolaMeseca;
        }
    }
    s.ukupanMinuliRad = ps.gUkupanMinuliRad;
    s.nacinObracuna2 = ps.gNacinObracuna2;
    s.solidarniPorez = ps.gSolidarniPorez;
    s.bezObustava = ps.gBezObustava;
    return s;
}

NetContext currentNetContext()
{
    NetContext ctx;
    wireMonth(ctx);
    ctx.konacni = programState().gKonacniObracun;
    wireDialogs(ctx);
    // The answer's number passes as it is and no answer becomes 0, a value the gross side's
    // question never gives: there it is 1 or 2.
    ctx.pitajDaNe = [](const QString& poruka) { return messages().showMessage(poruka, 0, true).value_or(0); };
    ctx.obustave = [](NetSheet& sheet, const NetContext& c) {
        // Decided by the sheet at the moment of the call, not by the context's own konacni.
        if (sheet.konacni())
            obracunajObustave(sheet, c);
        else
            obracunajObustaveAkontacije(sheet, c);
    };
    return ctx;
}

GrossContext currentGrossContext()
{
    GrossContext ctx;
    wireMonth(ctx);
    ctx.brutoOsnovna = programState().gBrutoOsnovna;
    wireDialogs(ctx);
    // The gross side's one question (the minimum net) is a system Yes/No box.
    ctx.pitajDaNe = [](const QString& poruka) { return messages().confirm(poruka) ? 1 : 2; };
    ctx.izBruta = [](GrossSheet& sheet, const GrossContext& c) { obracunajIzBruta(sheet, c); };
    ctx.obustave = [](GrossSheet& sheet, const GrossContext& c) { obracunajObustave(sheet, c); };
    return ctx;
}

void prikaziObustaveMeseca(const GrossSheet& sheet)
{
    const MonthDeductionView v = monthDeductionView(sheet);
    frmObustaveMEsec::otvori(v.lines, nullptr, v.ime, v.mesec, v.idRadnik);
}
