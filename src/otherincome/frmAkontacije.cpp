/*
 * Narrows the contract-income window to advances by overriding a few of its steps. Setting the
 * same kind again is ignored, an employee search ends with the month's working days and hours in
 * their boxes, and a row's deletion turns the database's answer into a message and a result.
 */
#include "otherincome/frmAkontacije.h"
#include "app/firmdatabases.h"
#include "common/datebox.h"
#include "common/texthelpers.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/messages.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

frmAkontacije::frmAkontacije(QWidget* parent) : frmUgovorODelu(parent)
{
    setObjectName(QStringLiteral("frmAkontacije"));
    setWindowTitle(QStringLiteral("Akontacije"));
    lblNaziv->setText(QStringLiteral("Nalog za isplatu akontacija"));
    // Orders are chosen from the list only.
    cmbNalog->setEditable(false);
}

void frmAkontacije::setLblID_TIp(const QString& text)
{
    if (calculation().sheet.text(ContractField::lblID_TIp) == text)
        return;
    frmUgovorODelu::setLblID_TIp(text);
}

// Only weekends are left out, so a holiday on a weekday counts. A 30-day month starting on a
// Saturday has 10 weekend days and gives 20, from which ctrlT writes 160 hours.
int frmAkontacije::workingDays(const QDate& date)
{
    const int days = VratiBrojDana(date.month(), date.year());
    int count = 0;
    for (int d = 1; d <= days; ++d)
        if (QDate(date.year(), date.month(), d).dayOfWeek() <= 5)
            ++count;
    return count;
}

void frmAkontacije::ctrlT()
{
    if (chosenOrder() == 0) {
        messages().message(QStringLiteral("Greska: Nije izabran nalog!"), MessageIcon::Error);
        return;
    }
    // The month's working days come from the order's date.
    if (!datesTaken(this))
        return;
    box(QStringLiteral("txtBrojDana"))->setFocus();
    TraziZaposlenog(this);
    // Chosen or not, the month's working days replace what the pick wrote.
    const int days = workingDays(dtDatum->date());
    box(QStringLiteral("txtBrojDana"))->setText(QString::number(days));
    box(QStringLiteral("txtBrojSAti"))->setText(QString::number(days * 8));
}

bool frmAkontacije::deleteRow(qint64 idOoz)
{
    switch (OstaleZarade::obrisiAkontaciju(bazaPlate(), idOoz)) {
    case OstaleZarade::Brisanje::Obrisan:
        return true;
    case OstaleZarade::Brisanje::UObracunu:
        messages().message(
            QStringLiteral("Akontacija je uklju~ena u obra~un zarade i ne mo`e se obrisati!"), MessageIcon::Warning);
        return false;
    // A row that is not there leaves the switch and returns false without a message.
    case OstaleZarade::Brisanje::NePostoji:
        break;
    }
    return false;
}
