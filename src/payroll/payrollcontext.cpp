/*
 * Gathers the settings passed to the payroll engines from the settings record of the payroll
 * database and from the program state.
 */
#include "payroll/payrollcontext.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "db/records.h"
#include "platform/database.h"

RunListSettings readRunListSettings()
{
    RunListSettings s;
    if (!bazaPlateOtvorena())
        return s;
    if (const std::optional<Records::Postavke> p = Records::postavke(bazaPlate())) {
        s.nacinObracuna = int(p->nacinObracuna);
        s.naPolaMeseca = p->naPolaMeseca;
    }
    return s;
}

PPPPDFillSettings readPPPPDFillSettings(Database& plate)
{
    PPPPDFillSettings s;
    // The calculation way comes from the program state, not from the record read next.
    s.nacinObracuna = programState().gNacinObracuna;
    if (const std::optional<Records::Postavke> p = Records::postavke(plate))
        s.fiksniSati = p->fiksniSatiText;
    return s;
}
