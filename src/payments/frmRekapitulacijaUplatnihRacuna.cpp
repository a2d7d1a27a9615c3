/*
 * Builds the payment-account recapitulation of a run list or of the disability payments while the
 * window is being constructed. The opener is taken from the program state, not from a parameter,
 * so gPozivalacRekapitulacije must be set before the window is created. The opener's kind decides
 * which builder runs, which account pays and which title shows. The captions are kept in labels_
 * in stored form, and naslovi derives its headings from them rather than from the labels on
 * screen.
 */
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "payroll/paymentrecapsource.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

using Kind = PaymentRecapSource::Kind;

// The member pointer picks the account column; a missing parameter row gives an empty account.
QString firstValue(Database& db, QString Records::Parametri2::*field)
{
    const std::optional<Records::Parametri2> p = Records::parametri2(db);
    return p ? (*p).*field : QString();
}

}  // namespace

frmRekapitulacijaUplatnihRacuna::frmRekapitulacijaUplatnihRacuna(QWidget* parent)
    : RecapWindow(parent)
{
    setObjectName(QStringLiteral("frmRekapitulacijaUplatnihRacuna"));
    setWindowTitle(QStringLiteral("Rekapitulacija uplatnih racuna"));

    auto* heading = framed("Label1", this, 14.25, false, true);
    heading->setText(yuToUnicode(QStringLiteral("REKAPITULACIJA UPLATNIH RA^UNA JAVNIH PRIHODA")));
    lblGodina = framed("lblGodina", this, 12, true, false);
    lblMesec = framed("lblMesec", this, 12, true, false);
    lblISplata = framed("lblISplata", this, 12, true, false);
    lblBOP = framed("lblBOP", this, 9.75, false, false);
    lblRJ = framed("lblRJ", this, 9.75, false, false);
    lblRJ->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(lblVrsta);
    left->addWidget(lblTekuci);
    auto* right = new QGridLayout;
    // captions and values are paired by index, so both arrays and the bound 4 change together.
    const char* captions[] = {"Godina:", "Mesec:", "Isplata:", "Poziv na broj"};
    QLabel* values[] = {lblGodina, lblMesec, lblISplata, lblBOP};
    for (int i = 0; i < 4; ++i) {
        right->addWidget(caption(QString::fromLatin1(captions[i]), this), i, 0);
        right->addWidget(values[i], i, 1);
    }
    auto* head = new QHBoxLayout;
    head->addLayout(left, 1);
    head->addLayout(right);
    finishLayout(head);

    ProgramState& state = programState();
    const auto* source = dynamic_cast<const PaymentRecapSource*>(state.gPozivalacRekapitulacije.data());
    const Kind kind = source ? source->recapKind() : Kind::Regular;
    const RunList* list = source ? source->recapList() : nullptr;
    // Disability carries its own input and needs no run list; the other kinds are read through
    // list. On this return the window is already laid out, but its value labels stay empty.
    if (!source || (kind != Kind::Disability && !list)) {
        messages().message(QStringLiteral("Greska!!!"), MessageIcon::Warning);
        return;
    }
    DisabilityRecapInput invalidi;
    if (kind == Kind::Disability) {
        invalidi = source->recapDisability();
        // The order must follow the fields of Labels; all four are strings, so a swap would still
        // compile.
        labels_ = {invalidi.lblISplata, invalidi.lblMesec, invalidi.lblGodina, invalidi.lblRJ};
    } else {
        labels_ = {list->lblISplata, list->lblMesec, list->lblGodina, list->lblRJ};
    }
    try {
        Database& db = bazaPlate();
        const RecapResult r = kind == Kind::Disability
            ? buildDisabilityRecap(db, invalidi)
            : buildRunListRecap(db, kind, *list, state.gPozivNaBroj, !state.gNacinObracuna);
        showResult(r);
        // A message from the builder does not stop the filling: the result is already shown, and
        // the kind and account follow.
        if (!r.poruka.isEmpty())
            messages().message(r.poruka, MessageIcon::Error);
        // Regular and Disability pay from the same account, and only Regular shows the reference
        // number.
        switch (kind) {
        case Kind::Regular:
            setVrsta(QStringLiteral("0 - REDOVNE ZARADE"));
            setTekuci(firstValue(db, &Records::Parametri2::racunZaIsplatu));
            lblBOP->setText(yuToUnicode(state.gPozivNaBroj));
            break;
        case Kind::SickLeave:
            setVrsta(QStringLiteral("1 - BOLOVANJE PREKO 30 DANA"));
            setTekuci(firstValue(db, &Records::Parametri2::racunZaIsplatuBolovanje));
            break;
        case Kind::Maternity:
            setVrsta(QStringLiteral("2 - PORODILJSKO BOLOVANJE"));
            setTekuci(firstValue(db, &Records::Parametri2::racunZaIsplatuPorodiljsko));
            break;
        case Kind::Disability:
            setVrsta(QStringLiteral("0 - NAKNADE ZARADA INVALIDA"));
            setTekuci(firstValue(db, &Records::Parametri2::racunZaIsplatu));
            break;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izrade rekapitulacije uplatnih racuna!"), e);
    }
    // Outside the try, so the captions appear even after a failed build.
    lblRJ->setText(yuToUnicode(labels_.lblRJ));
    lblMesec->setText(yuToUnicode(labels_.lblMesec));
    lblGodina->setText(yuToUnicode(labels_.lblGodina));
    lblISplata->setText(yuToUnicode(labels_.lblISplata));
}

QStringList frmRekapitulacijaUplatnihRacuna::naslovi() const
{
    // The captions begin with their number: "11 - Novembar" and "2024" give 11/2024.
    const QString mesec = QString::number(leadingCode(labels_.lblMesec));
    const QString godina = QString::number(leadingCode(labels_.lblGodina));
    // mid(3) drops a one-digit code and its dash, so "0 - REDOVNE ZARADE" leaves " REDOVNE ZARADE"
    // with its leading blank.
    return {QStringLiteral("Ispla}enih zarada za mesec: ") + mesec + QLatin1Char('/') + godina, labels_.lblISplata,
            trimBlanks(vrsta()).mid(3)};
}
