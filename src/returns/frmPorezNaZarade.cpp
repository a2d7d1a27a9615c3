/*
 * Builds the window around one row model, which the filling calls, the double click, the totalling
 * and the printing share. Other windows work through PorezNaZaradeForm, whose rows count from 1,
 * while the model and listPP_DblClick count from 0. Writing a cell does not renew the derived
 * rows: that takes a call of SaberiPZ, which the double click and the print command make
 * themselves. Errors in reading the account, in totalling after an edit and in printing end in a
 * message here.
 */
#include "returns/frmPorezNaZarade.h"
#include "app/dialogservice.h"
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
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

frmPorezNaZarade::frmPorezNaZarade(QWidget* parent)
    : QWidget(parent)
    , model_(new ReturnRowsModel(PPOPJ::columns(), this))
{
    setObjectName(QStringLiteral("frmPorezNaZarade"));
    setWindowTitle(QStringLiteral("Poreska prijava - porez na zarade"));
    setFont(screenFont(9.75));

    lblMesec = ReturnWidgets::valueLabel("lblMesec", this);
    lblGodina = ReturnWidgets::valueLabel("lblGodina", this);
    lblISplata = ReturnWidgets::valueLabel("lblISplata", this);
    lblRacun = new QLabel(this);
    lblRacun->setObjectName(QStringLiteral("lblRacun"));
    lblRacun->setTextFormat(Qt::PlainText);
    lblPZ = new QLabel(this);
    lblPZ->setObjectName(QStringLiteral("lblPZ"));
    lblPZ->hide();
    cmdObracun = ReturnWidgets::button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdIzlaz = ReturnWidgets::button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    listPP = ReturnWidgets::rowList(model_, this);
    // The description takes the room the other columns leave, so the counts
    // and amounts show whole within the window's width.
    listPP->horizontalHeader()->setSectionResizeMode(PorezNaZaradeForm::Opis, QHeaderView::Stretch);

    auto* top = new QHBoxLayout;
    top->addLayout(ReturnWidgets::labelGrid(lblMesec, lblGodina, lblISplata));
    top->addWidget(lblRacun, 1, Qt::AlignBottom);
    top->addWidget(cmdObracun, 0, Qt::AlignTop);
    top->addWidget(cmdIzlaz, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    // The list's columns take nearly the whole width of the window.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(listPP, 1);
    setFixedSize(px(11430), px(8055));

    // An account the database cannot give leaves the label empty; the return is still usable.
    if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr) {
        // Caught inside the constructor, since an exception leaving it would mean no window at
        // all.
        try {
            if (const auto racun = PPOPJ::racunPoreza(*db))
                setLabel(Label::Racun, *racun);
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja uplatnog racuna poreza na zarade!"), e);
        }
    }
    // Until here the model has columns but no rows; with them in place a caller can address the
    // form's rows as soon as it has the window.
    model_->setRows(PPOPJ::rows());

    // The view's row goes on unchanged, from 0, and an invalid index becomes -1, which the handler
    // turns away.
    connect(listPP, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { listPP_DblClick(index.isValid() ? index.row() : -1); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
}

// A new enumerator needs its case here: the null at the end goes unchecked to the text helpers.
QLabel* frmPorezNaZarade::labelOf(Label label) const
{
    switch (label) {
    case Label::Godina: return lblGodina;
    case Label::Mesec: return lblMesec;
    case Label::ISplata: return lblISplata;
    case Label::PZ: return lblPZ;
    case Label::Racun: return lblRacun;
    }
    return nullptr;
}

// Written with setStoredText and read back by label() with storedText; the two helpers belong
// together, so the text is not taken from the widget directly.
void frmPorezNaZarade::setLabel(Label label, const QString& text)
{
    ReturnWidgets::setStoredText(labelOf(label), text);
}

QString frmPorezNaZarade::label(Label label) const
{
    return ReturnWidgets::storedText(labelOf(label));
}

int frmPorezNaZarade::rowCount() const
{
    return model_->rowCount();
}

QString frmPorezNaZarade::cell(int red, int kolona) const
{
    return model_->cell(red - 1, kolona);
}

// Row 1 of the interface is row 0 of the model. Text for the Iznos column goes through amountCell,
// the other columns take the text itself.
void frmPorezNaZarade::setCell(int red, int kolona, const QString& text)
{
    model_->setCell(red - 1, kolona, kolona == Iznos ? amountCell(text) : ListCell(text));
}

void frmPorezNaZarade::setAmount(int red, Money iznos)
{
    model_->setCell(red - 1, Iznos, iznos);
}

Money frmPorezNaZarade::amount(int red) const
{
    return model_->amount(red - 1, Iznos);
}

void frmPorezNaZarade::SaberiPZ()
{
    PPOPJ::SaberiPZ(*model_);
}

// Both answers are collected before either cell is written, so cancelling the amount also drops
// the count typed just before.
void frmPorezNaZarade::listPP_DblClick(int red)
{
    if (red < 0 || red >= model_->rowCount())
        return;
    if (readNumber(model_->cell(red, Zakljucan)) == 1) {
        messages().message(QStringLiteral("Izabrani red je zaklju~an!"), MessageIcon::Warning);
        return;
    }
    // A dialog closed without confirming leaves the row as it was.
    const std::optional<long long> broj = askWholeIn(QStringLiteral("Broj zaposlenih/anga`ovanih lica!"), 0, 999999);
    if (!broj)
        return;
    const std::optional<Money> iznos = askNumberIn(QStringLiteral("Iznos!"), NumberRange::amount());
    if (!iznos)
        return;
    // Totals of amounts near the top of the range can leave it: then the row
    // keeps what it had, and so does every total.
    const QString staroBroj = model_->cell(red, BrojZaposlenih);
    // Kept as the whole cell, not as its text, so that putting it back needs no conversion.
    const ListCell staroIznos = model_->rows()[std::size_t(red)].cells[Iznos];
    model_->setCell(red, BrojZaposlenih, QString::number(*broj));
    model_->setCell(red, Iznos, *iznos);
    // SaberiPZ works on the model, so the new values must be in it first and are taken back on
    // failure. Only these two cells are restored, which counts on a failing SaberiPZ leaving the
    // derived rows alone.
    try {
        SaberiPZ();
    } catch (const std::exception& e) {
        model_->setCell(red, BrojZaposlenih, staroBroj);
        model_->setCell(red, Iznos, staroIznos);
        reportError(QStringLiteral("Greska kod izracunavanja!"), e);
    }
}

void frmPorezNaZarade::cmdObracun_Click()
{
    // A return whose totals leave the money range is not printed.
    try {
        // Totalled again because setCell and setAmount may have changed rows since the last sum.
        SaberiPZ();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod sabiranja poreske prijave! Nista nije stampano."), e);
        return;
    }
    try {
        // Filled by position, so the order here has to follow the members of ReturnLabels.
        const ReturnLabels labels{label(Label::Mesec), label(Label::Godina), label(Label::ISplata),
                                  label(Label::Racun)};
        StampajPPOPJ(*model_, labels, ReturnWidgets::companyData());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja poreske prijave!"), e);
    }
}

void frmPorezNaZarade::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}
