#include "payroll/payrollcontext.h"
#include "app/programstate.h"
#include "platform/database.h"

RunListSettings readRunListSettings()
{
    RunListSettings s;
    ProgramState& ps = programState();
    auto fill = [&s](Recordset& rs) {
        if (rs.eof() && rs.bof())
            return;
        rs.moveFirst();
        s.nacinObracuna = int(rs.field(QStringLiteral("nacin_obracuna")).number());
        s.naPolaMeseca = rs.field(QStringLiteral("na_pola_meseca")).number() != 0;
    };
    if (ps.gPostavke && ps.gPostavke->isOpen()) {
        fill(*ps.gPostavke);
    } else if (ps.gBazaPlate) {
        Recordset rs = ps.gBazaPlate->openRecordset(QStringLiteral("postavke"));
        fill(rs);
    }
    return s;
}

PPPPDFillSettings readPPPPDFillSettings(Database& plate)
{
    PPPPDFillSettings s;
    ProgramState& ps = programState();
    s.nacinObracuna = ps.gNacinObracuna;
    auto read = [&s](Recordset& rs) {
        if (rs.eof() && rs.bof())
            return;
        rs.moveFirst();
        s.fiksniSati = rs.field(QStringLiteral("fiksni_sati")).text();
    };
    if (ps.gPostavke && ps.gPostavke->isOpen()) {
        read(*ps.gPostavke);
    } else {
        Recordset rs = plate.openRecordset(QStringLiteral("postavke"));
        read(rs);
    }
    return s;
}
