/*
 * Turns the month's stored parameter row into the sheet's rate fields, and later brings those
 * fields up to date without losing what the user typed. A load writes the sheet, and a copy of the
 * values as read is kept beside it. A refresh reads the row into a blank sheet and compares three
 * states: the sheet, the kept copy and the new row. The tax-free amount is held twice, in full and
 * as the share for the hours in lblPO, so the share can be worked out again from the full amount.
 */
#include "calc/grosssheet.h"
#include "platform/database.h"

namespace {

const char* const kNames[] = {PLATE_GROSS_FIELDS(PLATE_SHEET_FIELD_NAME)};

}  // namespace

using enum GrossField;

// The argument's value is unused; its type alone picks this sheet's field table among the
// overloads.
const SheetFields& sheetFields(GrossField)
{
    static const SheetFields fields("gross-based", kNames);
    return fields;
}

GrossField GrossSheet::dodatniCaption(int k)
{
    // k must be 1 to 3: it indexes the array directly, with no range check.
    static constexpr GrossField f[] = {lblDodatni1, lblDodatni2, lblDodatni3};
    return f[k - 1];
}

GrossField GrossSheet::dodatniBox(int k)
{
    static constexpr GrossField f[] = {txtDodatni1, txtDOdatni2, txtDodatni3};
    return f[k - 1];
}

GrossField GrossSheet::dodatniName(int k)
{
    static constexpr GrossField f[] = {lblPDodatni1, lblPDodatni2, lblPDodatni3};
    return f[k - 1];
}

GrossField GrossSheet::dodatniRate(int k)
{
    static constexpr GrossField f[] = {lblPDodatniPar1, lblPDodatniPar2, lblPDodatniPar3};
    return f[k - 1];
}

int GrossSheet::tip() const
{
    return int(number(lblTIP));
}

// A snapshot: a later change to the sheet does not reach it. A calculation that writes lblPO
// itself, as onBase does, has to do so before calling this.
GrossRates GrossRates::read(const GrossSheet& sheet)
{
    GrossRates r;
    r.pio = sheet.exact(lblPIO);
    r.zo = sheet.exact(lblZO);
    r.nez = sheet.exact(lblNEz);
    r.piof = sheet.exact(lblPIOF);
    r.zof = sheet.exact(lblZOF);
    r.nezf = sheet.exact(lblNEZF);
    r.pz = sheet.exact(lblPZ);
    r.po = sheet.exact(lblPO);
    for (int k = 0; k < 3; ++k)
        r.dodatni[k] = sheet.exact(GrossSheet::dodatniRate(k + 1));
    return r;
}

void GrossContext::runDeductions(GrossSheet& sheet) const
{
    if (obustave)
        obustave(sheet, *this);
    else
        grossNoDeductions(sheet, *this);
}

void grossNoDeductions(GrossSheet& sheet, const GrossContext&)
{
    sheet.setText(txtObustave, QStringLiteral("0"));
    // Taken from txtNeto as it stands, so the net must be written before the deductions run.
    sheet.setPlain(txtISplata, sheet.money(txtNeto));
}

namespace {

struct Copy {
    GrossField field;
    const char* column;
};

// Columns of this sheet alone whose empty value leaves the field empty.
const Copy kOwnRates[] = {
    {lblPO, "iznos_poreskog_oslobojenja"},
    {lblCena, "cena_Rada"},
};

// Columns whose empty value gives "0".
const Copy kZeroRates[] = {
    {txtMaxBruto, "maksimalna_osnovica"},
    {txtMinNeto, "minimalna_osnovna"},
};

// Parallel to kStope: the same index names one extra contribution and its rate.
const char* const kNazivi[] = {"Naziv_doprinosi_ro", "Naziv_doprinosi_ro2", "Naziv_doprinosi_ro3"};
const char* const kStope[] = {"doprinosi_ro", "doprinosi_ro2", "doprinosi_ro3"};

// A column the row lacks counts as empty, like a null, so callers never ask for a missing field.
bool isEmpty(const Recordset& rs, const QString& column)
{
    return !rs.hasField(column) || rs.field(column).isNull();
}

void copyRate(GrossSheet& sheet, const Recordset& rs, GrossField field, const char* name)
{
    const QString column = QString::fromLatin1(name);
    if (isEmpty(rs, column))
        sheet.setText(field, QString());
    else
        sheet.setPlain(field, rs.field(column).number());
}

// The shared columns name their fields by text, which is resolved here to this sheet's own ids.
void copyShared(GrossSheet& sheet, const Recordset& rs, std::span<const MonthColumn> columns)
{
    const SheetFields& fields = sheetFields(GrossField{});
    for (const MonthColumn& c : columns)
        copyRate(sheet, rs, GrossField(fields.id(QString::fromLatin1(c.field))), c.column);
}

}  // namespace

bool ucitajParametreBruto(GrossSheet& sheet, const GrossContext& ctx)
{
    const QString poruka = QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!");
    if (!ctx.baza) {
        ctx.showError(poruka);
        return false;
    }
    Recordset rs = monthParameters(*ctx.baza, ctx.mesec, ctx.godina);
    if (rs.eof()) {
        ctx.showError(poruka);
        return false;
    }
    copyShared(sheet, rs, monthTaxRates());
    for (const Copy& c : kOwnRates)
        copyRate(sheet, rs, c.field, c.column);
    // lblPO now holds the full amount, so a share kept from earlier hours no longer describes it.
    sheet.taxFreeShare.reset();
    copyShared(sheet, rs, monthAdditionRates());
    const QString po = QStringLiteral("iznos_poreskog_oslobojenja");
    sheet.mPoreskoOslobodjenje = isEmpty(rs, po) ? Money() : rs.field(po).money();

    for (const Copy& c : kZeroRates) {
        const QString column = QString::fromLatin1(c.column);
        sheet.setPlain(c.field, isEmpty(rs, column) ? 0.0 : rs.field(column).number());
    }
    for (int k = 1; k <= 3; ++k) {
        const QString naziv = QString::fromLatin1(kNazivi[k - 1]);
        const QString stopa = QString::fromLatin1(kStope[k - 1]);
        const QString name = isEmpty(rs, naziv) ? QString() : rs.field(naziv).text();
        const double rate = isEmpty(rs, stopa) ? 0.0 : rs.field(stopa).number();
        sheet.setText(GrossSheet::dodatniName(k), name);
        sheet.setPlain(GrossSheet::dodatniRate(k), rate);
        // Flags and caption are only turned on here; a rate of 0 leaves them as they were.
        if (rate != 0) {
            sheet.setFlag(GrossSheet::dodatniCaption(k), true);
            sheet.setFlag(GrossSheet::dodatniBox(k), true);
            sheet.setText(GrossSheet::dodatniCaption(k), name);
        }
    }
    return true;
}

namespace {

// The fields UcitajParametre writes.
std::vector<GrossField> monthFields()
{
    // Must list each field whose text ucitajParametreBruto writes: one left out would miss later
    // changes of the row.
    std::vector<GrossField> out;
    const SheetFields& fields = sheetFields(GrossField{});
    for (std::span<const MonthColumn> columns : {monthTaxRates(), monthAdditionRates()})
        for (const MonthColumn& c : columns)
            out.push_back(GrossField(fields.id(QString::fromLatin1(c.field))));
    for (const Copy& c : kOwnRates)
        out.push_back(c.field);
    for (const Copy& c : kZeroRates)
        out.push_back(c.field);
    // The result box is left out because the load sets only its flag; its text belongs to the
    // calculation.
    for (int k = 1; k <= 3; ++k) {
        out.push_back(GrossSheet::dodatniName(k));
        out.push_back(GrossSheet::dodatniRate(k));
        out.push_back(GrossSheet::dodatniCaption(k));
    }
    return out;
}

}  // namespace

void keepParametreBruto(const GrossSheet& sheet, GrossSheet& asRead)
{
    static const std::vector<GrossField> fields = monthFields();
    for (GrossField f : fields)
        asRead.copyValue(int(f), sheet);
    asRead.mPoreskoOslobodjenje = sheet.mPoreskoOslobodjenje;
}

bool osveziParametreBruto(GrossSheet& sheet, const GrossContext& ctx, GrossSheet& asRead)
{
    GrossSheet now;
    if (!ucitajParametreBruto(now, ctx))
        return false;
    // Taken before the loop below, which may replace lblPO. A text typed over the share drops it.
    const std::optional<GrossSheet::TaxFreeShare> share =
        sheet.taxFreeShare && sheet.text(lblPO) == sheet.taxFreeShare->text ? sheet.taxFreeShare : std::nullopt;
    static const std::vector<GrossField> fields = monthFields();
    // With 10 kept and 11 in the row, a sheet holding 10 takes 11, while one holding 12 keeps 12.
    for (GrossField f : fields) {
        // What was set by hand since the read stays.
        if (sheet.sameValue(int(f), asRead) && !now.sameValue(int(f), asRead))
            sheet.setText(f, now.text(f));
    }
    for (int k = 1; k <= 3; ++k) {
        for (GrossField f : {GrossSheet::dodatniCaption(k), GrossSheet::dodatniBox(k)})
            if (now.flag(f))
                sheet.setFlag(f, true);
    }
    // Must come before shareTaxFree, which works from this amount.
    sheet.mPoreskoOslobodjenje = now.mPoreskoOslobodjenje;
    // The hours' share is no setting of the user's: it follows the month's amount.
    if (share)
        shareTaxFree(sheet, share->sati, share->fond, share->capped);
    // Keeps the row, not the sheet, so a value set by hand still differs from the copy at the next
    // refresh.
    keepParametreBruto(now, asRead);
    return true;
}

void shareTaxFree(GrossSheet& sheet, const Exact& sati, const Exact& fond, bool capped)
{
    // Starting from the full amount keeps repeated calls from compounding. With 30000 and a fund
    // of 176, 88 hours give 15000; 200 hours give 30000 capped, 34091 uncapped.
    const Money full = sheet.mPoreskoOslobodjenje;
    const Exact prorated = full * sati / fond;
    sheet.setPlain(lblPO, capped && prorated >= full ? full : prorated.rounded(0));
    // The text is read back after the write, so later comparisons see exactly what the field
    // shows.
    sheet.taxFreeShare = GrossSheet::TaxFreeShare{sati, fond, capped, sheet.text(lblPO)};
}
