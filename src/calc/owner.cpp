#include "calc/owner.h"
#include "calc/grosssheet.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <cmath>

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

double round0(double x)
{
    // + 0.0 turns a rounded -0 into 0, so no "-0" is ever written.
    return roundHalfEven(x, 0) + 0.0;
}

double taxOf(double bruto, double po, double t)
{
    const double porez = round0((bruto - po) * t / 100);
    return porez < 0 ? 0.0 : porez;
}

// Steps 1 to 4 of the from-gross calculation on the gross in txtBruto.
void writeAmounts(OwnerSheet& s)
{
    const double b = s.number(txtBruto);
    const double po = s.number(lblNeoporezivo);
    s.setText(lblIPorez, plainNumber(taxOf(b, po, s.number(lblPOrez))));
    s.setText(lblIPIO, plainNumber(round0(s.number(lblPIO) * b / 100)));
    s.setText(lblIZDR, plainNumber(round0(s.number(lblZDR) * b / 100)));
    s.setText(lblINEZ, plainNumber(round0(s.number(lblNEz) * b / 100)));
}

double amountsTotal(const OwnerSheet& s)
{
    return s.number(lblIPorez) + s.number(lblIPIO) +
           s.number(lblIZDR) + s.number(lblINEZ);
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
    const double ukupno = s.number(lblUkSati);
    double k = 1;
    if (ukupno > 0)
        k = roundHalfEven(s.number(txtSati) / ukupno, 4);
    if (k == 0)
        k = 1;
    s.setText(lblKOEF, plainNumber(k));
}

// The results of a calculation, cleared when one of them left the money
// range: a box never shows "Inf" or an amount the program cannot hold.
bool keepResultsInRange(OwnerSheet& s, OwnerField typed)
{
    const OwnerField results[] = {txtBruto, txtNeto, lblIPorez, lblIPIO, lblIZDR, lblINEZ};
    const double limit = Money::max().toDouble();
    bool inRange = true;
    for (OwnerField f : results) {
        const QString text = s.text(f).trimmed();
        if (f == typed || text.isEmpty())
            continue;
        const std::optional<double> x = readWholeNumber(text);
        if (!x || !std::isfinite(*x) || std::fabs(*x) > limit)
            inRange = false;
    }
    if (!inRange) {
        for (OwnerField f : results)
            if (f != typed)
                s.setText(f, QString());
    }
    return inRange;
}

void ownerFromGross(OwnerSheet& s)
{
    writeAmounts(s);
    // In the order tax, pension, health, unemployment, as read back.
    double neto = s.number(txtBruto);
    neto -= s.number(lblIPorez);
    neto -= s.number(lblIPIO);
    neto -= s.number(lblIZDR);
    neto -= s.number(lblINEZ);
    s.setText(txtNeto, plainNumber(neto));
}

void ownerFromNet(OwnerSheet& s)
{
    const double n = s.number(txtNeto);
    const double po = s.number(lblNeoporezivo);
    const double t = s.number(lblPOrez);
    const double doprinosi = s.number(lblPIO) + s.number(lblNEz) +
                             s.number(lblZDR);
    const Money bezPoreza = Money(100) - Money::fromDouble(doprinosi);
    double bruto = round0((n * 100 - t * po) / (bezPoreza - Money::fromDouble(t)).toDouble());
    // The gross-up assumes tax on (gross - tax-free part); below the tax-free
    // part there is no tax, so the gross comes from the contributions alone.
    if (bruto < po)
        bruto = round0(n * 100 / bezPoreza.toDouble());
    s.setText(txtBruto, plainNumber(bruto));
    writeAmounts(s);
    double ukupno = n;
    ukupno += s.number(lblIPorez);
    ukupno += s.number(lblIPIO);
    ukupno += s.number(lblIZDR);
    ukupno += s.number(lblINEZ);
    s.setText(txtBruto, plainNumber(ukupno));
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
    ownerFromGross(sheet_);
    inRange_ = keepResultsInRange(sheet_, txtBruto);
}

void OwnerCalculation::calculateFromNet()
{
    mode_ = Mode::FromNet;
    ownerFromNet(sheet_);
    inRange_ = keepResultsInRange(sheet_, txtNeto);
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
        ownerFromGross(s);
        inRange_ = keepResultsInRange(s, txtBruto);
    }
}

void OwnerCalculation::txtNetoChanged(OwnerSheet& s)
{
    if (mode_ == Mode::FromGross)
        return;
    mode_ = Mode::FromNet;
    ownerFromNet(s);
    inRange_ = keepResultsInRange(s, txtNeto);
}

void OwnerCalculation::lblKoefChanged(OwnerSheet& s)
{
    const double po = roundHalfEven(t_.toDouble() * s.number(lblKOEF), 4);
    s.setText(lblNeoporezivo, plainNumber(po));
}

bool OwnerCalculation::resultsMatch() const
{
    const double razlika = sheet_.number(txtBruto) - amountsTotal(sheet_) -
                           sheet_.number(txtNeto);
    return std::abs(razlika) < 0.005;
}

void OwnerCalculation::handBack(GrossSheet& window)
{
    if (sheet_.number(txtNeto) != 0 && !resultsMatch())
        calculateFromNet();
    // Results beyond the money range were cleared: nothing goes back.
    if (!inRange_)
        return;

    const auto plain = [this](OwnerField f) { return plainNumber(sheet_.number(f)); };
    using G = GrossField;
    window.setText(G::txtBruto, plain(txtBruto));
    window.setText(G::txtNeto, plain(txtNeto));
    window.setText(G::txtDPIO, plain(lblIPIO));
    window.setText(G::txtDZO, plain(lblIZDR));
    window.setText(G::txtDNEZ, plain(lblINEZ));
    window.setText(G::txtPZ, plain(lblIPorez));
    window.setText(G::txtOBruto, plain(txtBruto));
    window.setText(G::txtDUK, plainNumber(sheet_.number(lblIZDR) + sheet_.number(lblIPIO) + sheet_.number(lblINEZ)));
    window.setText(G::txtISplata, plain(txtNeto));
    window.setText(G::txtOBAVEZA, plain(txtBruto));
}
