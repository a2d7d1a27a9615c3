/*
 * Shows two lists of monthly figures side by side, the open firm's and a second firm's, with
 * totals and averages for each and one average over both. cmdSvi_Click runs the whole path: it
 * checks the period, empties both lists, loads the first through UcitajMesece and, if asked, the
 * second. SaberiListu totals a list into its slot of m_totals, 0 or 1, and IzracunajZbirniProsek
 * combines the two slots, so it has to come last. Printing works from the lists, m_totals and
 * m_both, not from the texts of the total boxes.
 */
#include "returns/frmProsek.h"
#include "common/typedcodes.h"
#include "app/dialogservice.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/otherfirm.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

using namespace ReturnWidgets;

namespace {

// Arranges one firm's boxes, made by the caller, under the same captions for both sides. The
// average row has no box in the head count column, so that position stays empty.
QGridLayout* sideTotals(QWidget* parent, QLineEdit* ukRadnika, QLineEdit* ukBruto, QLineEdit* ukNeto,
                        QLineEdit* prBruto, QLineEdit* prNeto)
{
    auto* g = new QGridLayout;
    g->addWidget(caption(QStringLiteral("Zaposlenih"), parent), 0, 1);
    g->addWidget(caption(QStringLiteral("BRUTO"), parent), 0, 2);
    g->addWidget(caption(QStringLiteral("NETO"), parent), 0, 3);
    g->addWidget(caption(QStringLiteral("Ukupno"), parent), 1, 0);
    g->addWidget(ukRadnika, 1, 1);
    g->addWidget(ukBruto, 1, 2);
    g->addWidget(ukNeto, 1, 3);
    g->addWidget(caption(QStringLiteral("Prose~no"), parent), 2, 0);
    g->addWidget(prBruto, 2, 2);
    g->addWidget(prNeto, 2, 3);
    ukRadnika->setMinimumWidth(px(1000));
    return g;
}

QLabel* boldLabel(const char* name, QWidget* parent)
{
    QLabel* l = caption(QString(), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(screenFont(9.75, true));
    return l;
}

}  // namespace

frmProsek::frmProsek(QWidget* parent)
    : ReturnChildWindow(parent), m_listA(AverageSalaries::columns()), m_listB(AverageSalaries::columns())
{
    setObjectName(QStringLiteral("frmProsek"));
    setWindowTitle(QStringLiteral("Prosecne zarade"));
    setFont(screenFont(9.75));

    const PeriodChoosers period = periodChoosers(this, false);
    cmbMEsec = period.mesecOd;
    cmbGod = period.godinaOd;
    cmBMesec2 = period.mesecDo;
    cmbGod2 = period.godinaDo;

    cmdSvi = button("cmdSvi", QStringLiteral("Poka`i"), this);
    cmdObracun = button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    // Nothing to print until cmdSvi_Click has accepted a period, which enables the button.
    cmdObracun->setEnabled(false);
    defaultButton_ = cmdSvi;


    lblNaslov = boldLabel("lblNaslov", this);
    lblNAslovB = boldLabel("lblNAslovB", this);
    listA = storedTextTable(QStringLiteral("listA"), &m_listA, this);
    ListB = storedTextTable(QStringLiteral("ListB"), &m_listB, this);
    for (QTableView* v : {listA, ListB})
        v->setMinimumSize(px(5900), px(4000));
    txtUkRadnika = totalBox("txtUkRadnika", this, false);
    txtUkBruto = amountTotalBox("txtUkBruto", this, false);
    txtUkNeto = amountTotalBox("txtUkNeto", this, false);
    txtPrBruto = amountTotalBox("txtPrBruto", this, false);
    txtPrNeto = amountTotalBox("txtPrNeto", this, false);
    txtUkRadnikaB = totalBox("txtUkRadnikaB", this, false);
    txtUkBrutoB = amountTotalBox("txtUkBrutoB", this, false);
    txtUkNetoB = amountTotalBox("txtUkNetoB", this, false);
    txtPrBrutoB = amountTotalBox("txtPrBrutoB", this, false);
    txtPrNetoB = amountTotalBox("txtPrNetoB", this, false);
    txtPZBruto = amountTotalBox("txtPZBruto", this, true);
    txtPZNeto = amountTotalBox("txtPZNeto", this, true);

    auto* left = new QVBoxLayout;
    left->addWidget(lblNaslov);
    left->addWidget(listA, 1);
    left->addLayout(sideTotals(this, txtUkRadnika, txtUkBruto, txtUkNeto, txtPrBruto, txtPrNeto));
    auto* right = new QVBoxLayout;
    right->addWidget(lblNAslovB);
    right->addWidget(ListB, 1);
    right->addLayout(sideTotals(this, txtUkRadnikaB, txtUkBrutoB, txtUkNetoB, txtPrBrutoB, txtPrNetoB));
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right);

    auto* both = new QHBoxLayout;
    QLabel* obe = caption(QStringLiteral("Prose~no za obe baze"), this);
    obe->setFont(screenFont(9.75, true));
    for (QPushButton* b : {cmdSvi, cmdObracun, cmdIzlaz})
        both->addWidget(b);
    both->addStretch(1);
    both->addWidget(obe);
    both->addWidget(txtPZBruto);
    both->addWidget(txtPZNeto);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period.layout);
    layout->addLayout(lists, 1);
    layout->addLayout(both);

    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
}

// Slot 0 is the open firm, and any other n means the second. A missing average is shown as a
// default amount, but m_totals keeps it missing, so the average over both firms and the printout
// can still tell the two apart.
void frmProsek::showTotals(int n, const AverageSalaries::Totals& t)
{
    const bool own = n == 0;
    m_totals[own ? 0 : 1] = t;
    (own ? txtUkRadnika : txtUkRadnikaB)->setText(plainNumber(t.ukRadnika));
    (own ? txtUkBruto : txtUkBrutoB)->setText(shownAmount(t.ukBruto));
    (own ? txtUkNeto : txtUkNetoB)->setText(shownAmount(t.ukNeto));
    (own ? txtPrBruto : txtPrBrutoB)->setText(shownAmount(t.prBruto.value_or(Money())));
    (own ? txtPrNeto : txtPrNetoB)->setText(shownAmount(t.prNeto.value_or(Money())));
}

void frmProsek::SaberiListu(qint32 n)
{
    TextListModel& list = listModel(n);
    AverageSalaries::Totals t;
    // When the sum leaves the money range the assignment to t does not happen, so the boxes and
    // m_totals get default totals to go with the emptied list. Other errors pass on to the caller.
    try {
        t = AverageSalaries::SaberiListu(list);
    } catch (const MoneyRangeError& e) {
        // No total stands under rows it does not add up.
        list.clear();
        reportError(QStringLiteral("Lista prose~nih zarada je ispra`njena jer njen zbir ne mo`e da se izra~una!"), e);
    }
    showTotals(n, t);
}

// Both slots of m_totals have to be current before the call.
void frmProsek::IzracunajZbirniProsek()
{
    m_both = AverageSalaries::IzracunajZbirniProsek(m_totals[0], m_totals[1]);
    txtPZBruto->setText(shownAmount(m_both.bruto.value_or(Money())));
    txtPZNeto->setText(shownAmount(m_both.neto.value_or(Money())));
}

// The accepted period serves here only as a go-ahead; startKey and endKey read the same choosers
// again when the months are loaded.
void frmProsek::cmdSvi_Click()
{
    // The months are picked from their lists; each year is one of its
    // entries or a year typed whole.
    if (!chosenPeriod(cmbMEsec, cmbGod, cmBMesec2, cmbGod2))
        return;
    m_listA.clear();
    m_listB.clear();
    // Totalling the emptied lists also resets their boxes and m_totals, so no figures of an
    // earlier second firm remain on its side if the user declines below.
    SaberiListu(0);
    SaberiListu(1);
    cmdObracun->setEnabled(true);
    // Loaded before the question, so that an answer of no leaves the open firm's figures in place.
    UcitajMesece(0);
    if (!messages().confirm(QStringLiteral("Da li zelite prikazivanje podataka iz druge baze")))
        return;
    // The number of a firm's folder, whole; 0 or a closed dialog reads none.
    const std::optional<long long> n = askWholeIn(QStringLiteral("Unesite broj druge baze!"), 0, 2147483647);
    if (!n || *n == 0)
        return;
    // The dialog's upper limit is the largest qint32, so the cast loses nothing.
    UcitajMesece(qint32(*n));
    IzracunajZbirniProsek();
}

// March 2024 gives 2024 * 100 + 3 = 202403, so comparing keys compares months in time order.
// Nothing is checked here: the choosers have to be accepted by chosenPeriod first.
int frmProsek::startKey() const
{
    return leadingCode(cmbGod->currentText()) * 100 + leadingCode(cmbMEsec->currentText());
}

int frmProsek::endKey() const
{
    return leadingCode(cmbGod2->currentText()) * 100 + leadingCode(cmBMesec2->currentText());
}

void frmProsek::UcitajMesece(qint32 n)
{
    if (n != 0) {
        loadSecondFirm(n);
        return;
    }
    try {
        // A closed company database costs only the heading; the months are read all the same.
        if (bazaPreduzecaOtvorena())
            setStoredText(lblNaslov, AverageSalaries::firmName(bazaPreduzeca()));
        m_listA.setRows(AverageSalaries::readMonths(bazaPlate(), startKey(), endKey()));
    } catch (const std::exception& e) {
        m_listA.clear();
        reportError(QStringLiteral("Greska kod citanja prosecnih zarada!"), e);
    }
    showListColumns(listA, m_listA);
    // Runs after a failure too, so the totals match the emptied list.
    SaberiListu(0);
}

// Rows are appended to m_listB, not set, so the list has to be empty on entry; cmdSvi_Click sees
// to that.
void frmProsek::loadSecondFirm(qint32 n)
{
    const OtherFirmDatabases druga = openOtherFirm(n, true);
    if (!druga.opened()) {
        messages().message(QStringLiteral("Greska kod otvaranja uporedne baze!"), MessageIcon::None,
                           QCoreApplication::applicationName());
        m_listB.clear();
        SaberiListu(1);
        return;
    }
    try {
        const std::optional<CompanyData> podaci = readCompanyData(*druga.preduzece);
        // A firm without company data counts as a failed read: the throw lands in the catch below
        // before the heading or any month is taken over.
        if (!podaci)
            throw std::runtime_error("podaci");
        setStoredText(lblNAslovB, podaci->naziv);
        // readMonths finishes before the loop starts, so an error in it adds no rows.
        for (TextListRow& row : AverageSalaries::readMonths(*druga.plate, startKey(), endKey()))
            m_listB.appendRow(std::move(row));
    } catch (const std::exception& e) {
        showListColumns(ListB, m_listB);
        if (!reportIfBusy(e))
            messages().message(QStringLiteral("Greska!"), MessageIcon::None, QCoreApplication::applicationName());
        return;
    }
    showListColumns(ListB, m_listB);
    SaberiListu(1);
}

void frmProsek::cmdObracun_Click()
{
    try {
        AverageSalaries::Report report;
        // The report points at the lists and does not copy them, so they have to stay unchanged
        // until print returns.
        report.own = {storedText(lblNaslov), &m_listA, m_totals[0]};
        report.second = {storedText(lblNAslovB), &m_listB, m_totals[1]};
        report.both = m_both;
        QImage logo;
        if (frmGlavni* glavni = frmGlavni::instance())
            logo = glavni->logo();
        AverageSalaries::print(report, companyData(), logo);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja prosecnih zarada!"), e);
    }
}
