#include "calc/owner.h"
#include "calc/grosssheet.h"
#include "calc/netgross.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <vector>

namespace {

const char* const kNames[] = {PLATE_OWNER_FIELDS(PLATE_SHEET_FIELD_NAME)};

}  // namespace

using enum OwnerField;

const SheetFields& sheetFields(OwnerField)
{
    static const SheetFields fields("owner's salary", kNames);
    return fields;
}

namespace {

Exact taxOf(const Exact& bruto, const Exact& po, const Exact& t)
{
    const Exact porez = ((bruto - po) * t / 100).rounded(0);
    return porez < 0 ? Exact() : porez;
}

// Steps 1 to 4 of the from-gross calculation on the gross in txtBruto.
void writeAmounts(OwnerSheet& s)
{
    const Exact b = s.exact(txtBruto);
    const Exact po = s.exact(lblNeoporezivo);
    s.setText(lblIPorez, taxOf(b, po, s.exact(lblPOrez)).plain());
    s.setText(lblIPIO, plainNumber((s.exact(lblPIO) * b / 100).rounded(0)));
    s.setText(lblIZDR, plainNumber((s.exact(lblZDR) * b / 100).rounded(0)));
    s.setText(lblINEZ, plainNumber((s.exact(lblNEz) * b / 100).rounded(0)));
}

Exact amountsTotal(const OwnerSheet& s)
{
    return s.exact(lblIPorez) + s.exact(lblIPIO) + s.exact(lblIZDR) + s.exact(lblINEZ);
}

}  // namespace

std::optional<OwnerParameters> ucitajParametreVlasnika(Database& baza)
{
    Recordset rs = baza.openRecordset(QStringLiteral("SELECT * FROM parametri_vlasnik ORDER BY rowid LIMIT 1"));
    if (rs.eof())
        return std::nullopt;
    OwnerParameters p;
    p.oslobodjenje = rs["iznos_poreskog_oslobojenja"].money();
    p.porez = rs["porez_zarade"].number();
    p.pio = rs["Doprinosi_PIO"].number();
    p.zo = rs["Doprinosi_zo"].number();
    p.nez = rs["doprinosi_nezaposlenost"].number();
    return p;
}

void ownerHourCoefficient(OwnerSheet& s)
{
    const Exact ukupno = s.exact(lblUkSati);
    Money k(1);
    if (ukupno > 0)
        k = (s.exact(txtSati) / ukupno).rounded(4);
    if (k == Money())
        k = Money(1);
    s.setText(lblKOEF, plainNumber(k));
}

namespace {

// Runs a calculation from the box `typed`: a box never shows "Inf" or an
// amount the program cannot hold.
bool calculateInRange(OwnerSheet& s, OwnerField typed, void (*calculate)(OwnerSheet&))
{
    std::vector<int> results;
    for (OwnerField f : {txtBruto, txtNeto, lblIPorez, lblIPIO, lblIZDR, lblINEZ})
        if (f != typed)
            results.push_back(int(f));
    return ::calculateInRange(s, results, [&s, calculate] { calculate(s); });
}

}  // namespace

void ownerFromGross(OwnerSheet& s)
{
    writeAmounts(s);
    // In the order tax, pension, health, unemployment, as read back.
    const Exact neto = s.exact(txtBruto) - s.exact(lblIPorez) - s.exact(lblIPIO) - s.exact(lblIZDR) - s.exact(lblINEZ);
    s.setText(txtNeto, neto.plain());
}

void ownerFromNet(OwnerSheet& s)
{
    const Exact n = s.exact(txtNeto);
    const Exact po = s.exact(lblNeoporezivo);
    const Exact t = s.exact(lblPOrez);
    // The rates count with four decimals each in the divisor.
    const Money bezPoreza = Money(100) - (s.exact(lblPIO) + s.exact(lblNEz) + s.exact(lblZDR)).money();
    const Money divisor = bezPoreza - t.money();
    Exact bruto = divisor == Money() ? Exact() : Exact((n * 100 - t * po) / divisor).rounded(0);
    // The gross-up assumes tax on (gross - tax-free part); below the tax-free
    // part there is no tax, so the gross comes from the contributions alone.
    if (bruto < po)
        bruto = bezPoreza == Money() ? Exact() : Exact((n * 100 / bezPoreza).rounded(0));
    // The gross whose whole-dinar tax and contributions leave the net
    // exactly, so each is the share of the gross handed on; where none does,
    // those of the gross-up.
    const WithholdingRates rates{s.exact(lblPIO), s.exact(lblZDR), s.exact(lblNEz), t, po};
    const Money net = n.money();
    const Money first = net + withholdingOf(bruto.money(), rates, 0).total();
    if (const std::optional<GrossOfNet> found = grossForNet(net, rates, 0, first))
        bruto = found->gross;
    s.setText(txtBruto, bruto.plain());
    writeAmounts(s);
    s.setText(txtBruto, (n + amountsTotal(s)).plain());
}

OwnerCalculation::OwnerCalculation()
{
    for (OwnerField name : {txtSati, lblUkSati, txtBruto, txtNeto})
        sheet_.setText(name, QStringLiteral("0"));
    sheet_.setText(lblKOEF, QStringLiteral("1"));
    sheet_.onChange(txtSati, [](OwnerSheet& s) { ownerHourCoefficient(s); });
    sheet_.onChange(lblKOEF, [this](OwnerSheet& s) { lblKoefChanged(s); });
    sheet_.onChange(txtBruto, [this](OwnerSheet& s) { txtBrutoChanged(s); });
    sheet_.onChange(txtNeto, [this](OwnerSheet& s) { txtNetoChanged(s); });
}

void OwnerCalculation::setParameters(const OwnerParameters& p)
{
    t_ = p.oslobodjenje;
    sheet_.setText(lblNeoporezivo, plainNumber(p.oslobodjenje));
    sheet_.setText(lblPOrez, plainNumber(p.porez));
    sheet_.setText(lblPIO, plainNumber(p.pio));
    sheet_.setText(lblZDR, plainNumber(p.zo));
    sheet_.setText(lblNEz, plainNumber(p.nez));
}

void OwnerCalculation::open(Money fondSati, const Employee& radnik)
{
    sheet_.setText(txtSati, plainNumber(fondSati));
    sheet_.setText(lblUkSati, plainNumber(fondSati));
    sheet_.setText(lblID, plainNumber(double(radnik.id)));
    sheet_.setText(lblIME, radnik.ime);
    sheet_.setText(lblPRezime, radnik.prezime);
    sheet_.setText(lblJMBG, radnik.jmbg);
    if (radnik.neto > Money())
        sheet_.setText(txtNeto, plainNumber(radnik.neto));
}

void OwnerCalculation::calculateFromGross()
{
    mode_ = Mode::FromGross;
    inRange_ = calculateInRange(sheet_, txtBruto, ownerFromGross);
}

void OwnerCalculation::calculateFromNet()
{
    mode_ = Mode::FromNet;
    inRange_ = calculateInRange(sheet_, txtNeto, ownerFromNet);
}

void OwnerCalculation::setTotalHours(Money answer)
{
    if (answer <= Money())
        return;
    sheet_.setText(lblUkSati, plainNumber(answer));
    ownerHourCoefficient(sheet_);
}

void OwnerCalculation::txtBrutoChanged(OwnerSheet& s)
{
    if (mode_ != Mode::FromNet) {
        inRange_ = calculateInRange(s, txtBruto, ownerFromGross);
    }
}

void OwnerCalculation::txtNetoChanged(OwnerSheet& s)
{
    if (mode_ == Mode::FromGross)
        return;
    mode_ = Mode::FromNet;
    inRange_ = calculateInRange(s, txtNeto, ownerFromNet);
}

void OwnerCalculation::lblKoefChanged(OwnerSheet& s)
{
    s.setText(lblNeoporezivo, plainNumber((t_ * s.exact(lblKOEF)).rounded(4)));
}

bool OwnerCalculation::resultsMatch() const
{
    const Exact razlika = sheet_.exact(txtBruto) - amountsTotal(sheet_) - sheet_.exact(txtNeto);
    return -Exact::decimal(5, 3) < razlika && razlika < Exact::decimal(5, 3);
}

bool OwnerCalculation::handBack(GrossSheet& window)
{
    if (sheet_.number(txtNeto) != 0 && !resultsMatch())
        calculateFromNet();
    // Results beyond the money range were cleared, and a gross of 0 is no
    // calculation: nothing goes back.
    if (!inRange_ || !(sheet_.exact(txtBruto) > 0))
        return false;

    const auto plain = [this](OwnerField f) { return plainNumber(sheet_.number(f)); };
    using G = GrossField;
    window.setText(G::txtBruto, plain(txtBruto));
    window.setText(G::txtNeto, plain(txtNeto));
    window.setText(G::txtDPIO, plain(lblIPIO));
    window.setText(G::txtDZO, plain(lblIZDR));
    window.setText(G::txtDNEZ, plain(lblINEZ));
    window.setText(G::txtPZ, plain(lblIPorez));
    window.setText(G::txtOBruto, plain(txtBruto));
    window.setText(G::txtDUK, (sheet_.exact(lblIZDR) + sheet_.exact(lblIPIO) + sheet_.exact(lblINEZ)).plain());
    window.setText(G::txtISplata, plain(txtNeto));
    window.setText(G::txtOBAVEZA, plain(txtBruto));
    return true;
}
