/*
 * Shows one contribution return as a table under its period labels and prints it. A filler sets
 * the labels, calls popuniNatpise or popuniNatpiseODP to build the rows, and then writes cells by
 * one-based row number. The methods share model_, which holds the rows, and layoutOD_, which tells
 * which layout was built last. The rows must be built before values are written, because the
 * layout decides whether a cell is kept as text or as an amount. cmdObracun_Click reads the labels
 * back and chooses the printout from the title.
 */
#include "returns/frmDoprinosi.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "returns/returnprints.h"
#include "returns/returnrows.h"
#include "returns/returnwidgets.h"
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

frmDoprinosi::frmDoprinosi(QWidget* parent)
    : QWidget(parent)
    , model_(new ReturnRowsModel(PPOD::columns(), this))
{
    setObjectName(QStringLiteral("frmDoprinosi"));
    setWindowTitle(QStringLiteral("Poreska prijava - Doprinosi"));
    setFont(screenFont(9.75));

    lblMesec = ReturnWidgets::valueLabel("lblMesec", this);
    lblGodina = ReturnWidgets::valueLabel("lblGodina", this);
    lblISplata = ReturnWidgets::valueLabel("lblISplata", this);
    lblTIP = ReturnWidgets::valueLabel("lblTIP", this);
    lblTIP->setFont(screenFont(14.25, true));
    // This title stands until a filler sets another, so cmdObracun_Click has one to read from the
    // start.
    setLabel(Label::TIP, naslovOD());
    cmdObracun = ReturnWidgets::button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdIzlaz = ReturnWidgets::button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    listPP = ReturnWidgets::rowList(model_, this);

    auto* top = new QHBoxLayout;
    top->addLayout(ReturnWidgets::labelGrid(lblMesec, lblGodina, lblISplata));
    top->addWidget(lblTIP, 1);
    top->addWidget(cmdObracun, 0, Qt::AlignTop);
    top->addWidget(cmdIzlaz, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listPP, 1);
    setFixedSize(px(14160), px(8115));

    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
}

// Label access goes through this switch, so a new Label value needs a case here; without one,
// setLabel and label would hand a null pointer to ReturnWidgets.
QLabel* frmDoprinosi::labelOf(Label label) const
{
    switch (label) {
    case Label::Godina: return lblGodina;
    case Label::Mesec: return lblMesec;
    case Label::ISplata: return lblISplata;
    case Label::TIP: return lblTIP;
    }
    return nullptr;
}

void frmDoprinosi::setLabel(Label label, const QString& text)
{
    ReturnWidgets::setStoredText(labelOf(label), text);
}

QString frmDoprinosi::label(Label label) const
{
    return ReturnWidgets::storedText(labelOf(label));
}

int frmDoprinosi::rowCount() const
{
    return model_->rowCount();
}

// Rows count from 1 for callers and from 0 in the model, so red 1 reads model row 0; kolona passes
// unchanged.
QString frmDoprinosi::cell(int red, int kolona) const
{
    return model_->cell(red - 1, kolona);
}

// layoutOD_ is tested first, so PPOD::holdsCount is asked only about PP OD rows; otherwise each
// row has amounts from Ukupno to ObrNaNajvisuOsn, both included.
bool frmDoprinosi::holdsAmount(int red, int kolona) const
{
    return kolona >= Ukupno && kolona <= ObrNaNajvisuOsn && !(layoutOD_ && PPOD::holdsCount(red));
}

void frmDoprinosi::setCell(int red, int kolona, const QString& text)
{
    model_->setCell(red - 1, kolona, holdsAmount(red, kolona) ? amountCell(text) : ListCell(text));
}

// In a count row or a text column the value becomes plain text and goes through setCell, which
// gets the same answer from holdsAmount and stores it as text.
void frmDoprinosi::setAmount(int red, int kolona, Money iznos)
{
    if (holdsAmount(red, kolona))
        model_->setCell(red - 1, kolona, iznos);
    else
        setCell(red, kolona, plainNumber(iznos));
}

Money frmDoprinosi::amount(int red, int kolona) const
{
    return model_->amount(red - 1, kolona);
}

// A closed payroll database and a read that finds no accounts end alike, with racuni empty and the
// warning. Each false return comes before setRows, so a failed call leaves the earlier rows and
// layoutOD_ as they were.
bool frmDoprinosi::popuniNatpise()
{
    std::optional<ContributionAccounts> racuni;
    try {
        if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr)
            racuni = PPOD::racuniDoprinosa(*db);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja uplatnih racuna!"), e);
        return false;
    }
    if (!racuni) {
        messages().message(QStringLiteral("Niste uneli uplatne racune!"), MessageIcon::Warning);
        return false;
    }
    model_->setRows(PPOD::rows(*racuni));
    layoutOD_ = true;
    return true;
}

bool frmDoprinosi::popuniNatpiseODP()
{
    std::optional<OwnerParameters> vlasnik;
    try {
        if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr)
            vlasnik = PPOD::parametriVlasnika(*db);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja parametara za preduzetnika!"), e);
        return false;
    }
    if (!vlasnik) {
        messages().message(QStringLiteral("Niste uneli parametre za preduzetnika!"), MessageIcon::Warning);
        return false;
    }
    model_->setRows(PPOD::rowsODP(*vlasnik));
    // Must go with the rows just set: if it stayed true, holdsAmount would apply the PP OD count
    // rows to this layout.
    layoutOD_ = false;
    return true;
}

void frmDoprinosi::cmdObracun_Click()
{
    try {
        const ReturnLabels labels{label(Label::Mesec), label(Label::Godina), label(Label::ISplata), QString()};
        // The number in the title decides, not layoutOD_: 1 selects PP OD-P, another number PP OD.
        const bool odp = readNumber(label(Label::TIP)) == 1;
        // A window no filler has built has nothing sound to print.
        const int needed = odp ? kRowCountODP : 33;
        if (model_->rowCount() < needed) {
            messages().message(QStringLiteral("Prijava nije popunjena!"), MessageIcon::Warning);
            return;
        }
        const std::optional<CompanyData> podaci = ReturnWidgets::companyData();
        if (odp)
            StampajPPODP(*model_, labels, podaci);
        else
            StampajPPOD(*model_, labels, podaci);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja poreske prijave!"), e);
    }
}

void frmDoprinosi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmDoprinosi::closeEvent(QCloseEvent* event)
{
    // Resets the program-wide value so that it does not outlast this window.
    programState().gVrstaIsplateDoprinosi = 0;
    QWidget::closeEvent(event);
}
