#include "calc/owner.h"
#include "calc/grosssheet.h"
#include "calc/netsheet.h"
#include "platform/database.h"
#include <cmath>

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
void writeAmounts(Sheet& s)
{
    const double b = s.number(QStringLiteral("txtBruto"));
    const double po = s.number(QStringLiteral("lblNeoporezivo"));
    s.setText(QStringLiteral("lblIPorez"), netPlain(taxOf(b, po, s.number(QStringLiteral("lblPOrez")))));
    s.setText(QStringLiteral("lblIPIO"), netPlain(round0(s.number(QStringLiteral("lblPIO")) * b / 100)));
    s.setText(QStringLiteral("lblIZDR"), netPlain(round0(s.number(QStringLiteral("lblZDR")) * b / 100)));
    s.setText(QStringLiteral("lblINEZ"), netPlain(round0(s.number(QStringLiteral("lblNEz")) * b / 100)));
}

double amountsTotal(const Sheet& s)
{
    return s.number(QStringLiteral("lblIPorez")) + s.number(QStringLiteral("lblIPIO")) +
           s.number(QStringLiteral("lblIZDR")) + s.number(QStringLiteral("lblINEZ"));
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

void ownerHourCoefficient(Sheet& s)
{
    const double ukupno = s.number(QStringLiteral("lblUkSati"));
    double k = 1;
    if (ukupno > 0)
        k = roundHalfEven(s.number(QStringLiteral("txtSati")) / ukupno, 4);
    if (k == 0)
        k = 1;
    s.setText(QStringLiteral("lblKOEF"), netPlain(k));
}

void ownerFromGross(Sheet& s)
{
    writeAmounts(s);
    // In the order tax, pension, health, unemployment, as read back.
    double neto = s.number(QStringLiteral("txtBruto"));
    neto -= s.number(QStringLiteral("lblIPorez"));
    neto -= s.number(QStringLiteral("lblIPIO"));
    neto -= s.number(QStringLiteral("lblIZDR"));
    neto -= s.number(QStringLiteral("lblINEZ"));
    s.setText(QStringLiteral("txtNeto"), netPlain(neto));
}

void ownerFromNet(Sheet& s)
{
    const double n = s.number(QStringLiteral("txtNeto"));
    const double po = s.number(QStringLiteral("lblNeoporezivo"));
    const double t = s.number(QStringLiteral("lblPOrez"));
    const double doprinosi = s.number(QStringLiteral("lblPIO")) + s.number(QStringLiteral("lblNEz")) +
                             s.number(QStringLiteral("lblZDR"));
    const Money bezPoreza = Money(100) - Money::fromDouble(doprinosi);
    double bruto = round0((n * 100 - t * po) / (bezPoreza - Money::fromDouble(t)).toDouble());
    // The gross-up assumes tax on (gross - tax-free part); below the tax-free
    // part there is no tax, so the gross comes from the contributions alone.
    if (bruto < po)
        bruto = round0(n * 100 / bezPoreza.toDouble());
    s.setText(QStringLiteral("txtBruto"), netPlain(bruto));
    writeAmounts(s);
    double ukupno = n;
    ukupno += s.number(QStringLiteral("lblIPorez"));
    ukupno += s.number(QStringLiteral("lblIPIO"));
    ukupno += s.number(QStringLiteral("lblIZDR"));
    ukupno += s.number(QStringLiteral("lblINEZ"));
    s.setText(QStringLiteral("txtBruto"), netPlain(ukupno));
}

OwnerCalculation::OwnerCalculation()
{
    for (const char* name : {"txtSati", "lblUkSati", "txtBruto", "txtNeto"})
        sheet_.setText(QString::fromLatin1(name), QStringLiteral("0"));
    sheet_.setText(QStringLiteral("lblKOEF"), QStringLiteral("1"));
    sheet_.onChange(QStringLiteral("txtSati"), [this](const QString&) { ownerHourCoefficient(sheet_); });
    sheet_.onChange(QStringLiteral("lblKOEF"), [this](const QString&) { lblKoefChanged(); });
    sheet_.onChange(QStringLiteral("txtBruto"), [this](const QString&) { txtBrutoChanged(); });
    sheet_.onChange(QStringLiteral("txtNeto"), [this](const QString&) { txtNetoChanged(); });
}

void OwnerCalculation::setParameters(const OwnerParameters& p)
{
    t_ = p.oslobodjenje;
    sheet_.setText(QStringLiteral("lblNeoporezivo"), netPlain(p.oslobodjenje));
    sheet_.setText(QStringLiteral("lblPOrez"), netPlain(p.porez));
    sheet_.setText(QStringLiteral("lblPIO"), netPlain(p.pio));
    sheet_.setText(QStringLiteral("lblZDR"), netPlain(p.zo));
    sheet_.setText(QStringLiteral("lblNEz"), netPlain(p.nez));
}

void OwnerCalculation::open(Money fondSati, const Employee& radnik)
{
    sheet_.setText(QStringLiteral("txtSati"), netPlain(fondSati));
    sheet_.setText(QStringLiteral("lblUkSati"), netPlain(fondSati));
    sheet_.setText(QStringLiteral("lblID"), netPlain(double(radnik.id)));
    sheet_.setText(QStringLiteral("lblIME"), radnik.ime);
    sheet_.setText(QStringLiteral("lblPRezime"), radnik.prezime);
    sheet_.setText(QStringLiteral("lblJMBG"), radnik.jmbg);
    if (radnik.neto > Money())
        sheet_.setText(QStringLiteral("txtNeto"), netPlain(radnik.neto));
}

void OwnerCalculation::calculateFromGross()
{
    mode_ = Mode::FromGross;
    ownerFromGross(sheet_);
}

void OwnerCalculation::calculateFromNet()
{
    mode_ = Mode::FromNet;
    ownerFromNet(sheet_);
}

void OwnerCalculation::setTotalHours(Money answer)
{
    if (answer <= Money())
        return;
    sheet_.setText(QStringLiteral("lblUkSati"), netPlain(answer));
    ownerHourCoefficient(sheet_);
}

void OwnerCalculation::txtBrutoChanged()
{
    if (mode_ != Mode::FromNet)
        ownerFromGross(sheet_);
}

void OwnerCalculation::txtNetoChanged()
{
    if (mode_ == Mode::FromGross)
        return;
    mode_ = Mode::FromNet;
    ownerFromNet(sheet_);
}

void OwnerCalculation::lblKoefChanged()
{
    const double po = roundHalfEven(t_.toDouble() * sheet_.number(QStringLiteral("lblKOEF")), 4);
    sheet_.setText(QStringLiteral("lblNeoporezivo"), netPlain(po));
}

bool OwnerCalculation::resultsMatch() const
{
    const double razlika = sheet_.number(QStringLiteral("txtBruto")) - amountsTotal(sheet_) -
                           sheet_.number(QStringLiteral("txtNeto"));
    return std::abs(razlika) < 0.005;
}

void OwnerCalculation::handBack(GrossSheet& window)
{
    if (sheet_.number(QStringLiteral("txtNeto")) != 0 && !resultsMatch())
        calculateFromNet();

    const auto plain = [this](const char* name) {
        return netPlain(sheet_.number(QString::fromLatin1(name)));
    };
    window.setText(QStringLiteral("txtBruto"), plain("txtBruto"));
    window.setText(QStringLiteral("txtNeto"), plain("txtNeto"));
    window.setText(QStringLiteral("txtDPIO"), plain("lblIPIO"));
    window.setText(QStringLiteral("txtDZO"), plain("lblIZDR"));
    window.setText(QStringLiteral("txtDNEZ"), plain("lblINEZ"));
    window.setText(QStringLiteral("txtPZ"), plain("lblIPorez"));
    window.setText(QStringLiteral("txtOBruto"), plain("txtBruto"));
    window.setText(QStringLiteral("txtDUK"),
                   netPlain(sheet_.number(QStringLiteral("lblIZDR")) + sheet_.number(QStringLiteral("lblIPIO")) +
                            sheet_.number(QStringLiteral("lblINEZ"))));
    window.setText(QStringLiteral("txtISplata"), plain("txtNeto"));
    window.setText(QStringLiteral("txtOBAVEZA"), plain("txtBruto"));
}
