/*
 * Shows what a chosen payout pays to creditors, with the lines and total of one creditor and the
 * total of them all, and prints lists, transfer orders and the chamber file from it. The state is
 * held in a CreditorView, made before the controls because the tables take their lists from it.
 * The Show button checks the choosers and has the view read the payout; a click on a creditor then
 * selects its lines. Handlers that change the view end with showView(), which copies labels and
 * totals to the screen.
 */
#include "payments/frmPregledPoKreditima.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "payments/creditoroutputs.h"
#include "payments/paymentwindows.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// A sunken horizontal line between parts of the window. The parent owns it, so callers keep no
// pointer.
QFrame* rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* boxedLabel(const char* name, QWidget* parent)
{
    QLabel* l = viewLabel(name, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// The view is made in the initializer list, ahead of the body, because the tables below are given
// the addresses of its two lists. It must therefore not be replaced while the window lives.
frmPregledPoKreditima::frmPregledPoKreditima(QWidget* parent)
    : QWidget(parent), view_(std::make_unique<CreditorView>(bazaPlate()))
{
    setObjectName(QStringLiteral("frmPregledPoKreditima"));
    setWindowTitle(QStringLiteral("Pregled isplata po kreditima"));
    setFont(screenFont(9.75));
    const QDate danas = Clock::today();

    QStringList godine;
    for (int g = 2009; g <= 2099; ++g)
        godine << QString::number(g);
    cmbGod = viewChooser("cmbGod", godine, true, this);
    // Set as text, so a year that is not in the list is shown as well.
    cmbGod->setEditText(QString::number(danas.year()));
    cmbMEsec = viewChooser("cmbMEsec", monthChoices(), true, this);
    // Entries count from 0 and months from 1, so December, month 12, is entry 11.
    cmbMEsec->setCurrentIndex(danas.month() - 1);
    cmbIsplata = viewChooser("cmbIsplata",
                             {QStringLiteral("0 - Kona~na"), QStringLiteral("1 - Prvi deo"), QStringLiteral("2 - Drugi deo")},
                             true, this);
    // The part starts empty, with no entry and no text; cmdPokazi_Click() accepts that as part 0.
    cmbIsplata->setCurrentIndex(-1);
    cmbIsplata->setEditText(QString());
    for (QComboBox* c : {cmbGod, cmbMEsec, cmbIsplata})
        c->setFont(screenFont(12));
    cmdPokazi = viewButton("cmdPokazi", QStringLiteral("Poka`i spiskove"), this);

    auto* choosers = new QGridLayout;
    choosers->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    choosers->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
    choosers->addWidget(caption(QStringLiteral("Izaberite isplatu:"), this), 0, 2);
    choosers->addWidget(cmbGod, 1, 0);
    choosers->addWidget(cmbMEsec, 1, 1);
    choosers->addWidget(cmbIsplata, 1, 2);
    // The empty column 3 takes the spare width and pushes the Show button in column 4 to the right
    // edge.
    choosers->setColumnStretch(3, 1);
    choosers->addWidget(cmdPokazi, 1, 4);

    listBanke = storedTextTable(QStringLiteral("listBanke"), &view_->listBanke, this);
    listR = storedTextTable(QStringLiteral("listR"), &view_->listR, this);
    listBanke->setMinimumWidth(px(4500));
    listR->setMinimumWidth(px(6000));
    listR->setMinimumHeight(px(4000));
    lblBanka = boxedLabel("lblBanka", this);
    lblTekuci = boxedLabel("lblTekuci", this);
    lblGodina = boxedLabel("lblGodina", this);
    lblMesec = boxedLabel("lblMesec", this);
    lblDeo = boxedLabel("lblDeo", this);
    // The labels show their longest texts whole.
    fitWidest(lblBanka, Widest::Text);
    fitWidest(lblTekuci, Widest::Account);
    fitWidest(lblGodina, Widest::Year);
    // These samples are written in the YU-ASCII letters and converted before measuring, so the
    // width is that of the text really shown: the ~ in "0 -KONA~NA" is measured as the letter it
    // becomes.
    for (auto [l, longest] : {std::pair{lblMesec, "12 - Decembar"}, std::pair{lblDeo, "0 -KONA~NA"}})
        fitWidest(l, yuToUnicode(QString::fromLatin1(longest)));
    auto* labels = new QHBoxLayout;
    // The creditor and its account get two shares of the spare width each and the three period
    // labels one each, seven shares in all.
    for (QLabel* l : {lblBanka, lblTekuci, lblGodina, lblMesec, lblDeo})
        labels->addWidget(l, l == lblBanka || l == lblTekuci ? 2 : 1);
    auto* right = new QVBoxLayout;
    right->addLayout(labels);
    right->addWidget(listR, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(listBanke);
    lists->addLayout(right, 1);

    cmdObracun = viewButton("cmdObracun", QStringLiteral("[tampaj jednog kreditora"), this);
    cmdSvi = viewButton("cmdSvi", QStringLiteral("[tampaj sve kreditore"), this);
    cmdNAlog = viewButton("cmdNAlog", QStringLiteral("Nalozi za prenos"), this);
    cmdSnimi = viewButton("cmdSnimi", QStringLiteral("Fajl za komoru"), this);
    cmdIzlaz = viewButton("cmdIzlaz", QStringLiteral("Izlaz"), this);
    // Both list printouts wait for the first accepted Show. The transfer orders and the chamber
    // file can be started at once, so their functions also have to cope with a view that has shown
    // nothing yet.
    cmdObracun->setEnabled(false);
    cmdSvi->setEnabled(false);
    txtUkupno = viewTotalBox("txtUkupno", this, false);
    txtSviUkupno = viewTotalBox("txtSviUkupno", this, false);
    txtSviUkupno->setFont(screenFont(11.25, true));
    auto* totals = new QGridLayout;
    // The empty first column stretches and keeps captions and amounts at the right edge. The line
    // between the two totals lies in the amount column alone, like the line under a sum.
    totals->setColumnStretch(0, 1);
    totals->addWidget(caption(QStringLiteral("Ukupno za izabranog kreditora:"), this), 0, 1, Qt::AlignRight);
    totals->addWidget(txtUkupno, 0, 2);
    totals->addWidget(rule(this), 1, 2);
    totals->addWidget(caption(QStringLiteral("Ukupno za sve kreditore:"), this), 2, 1, Qt::AlignRight);
    totals->addWidget(txtSviUkupno, 2, 2);
    // The totals over the buttons, so the row of buttons fits a small screen.
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {cmdObracun, cmdSvi, cmdNAlog})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(cmdSnimi);
    bottom->addWidget(cmdIzlaz);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addWidget(rule(this));
    layout->addLayout(lists, 1);
    layout->addWidget(rule(this));
    layout->addLayout(totals);
    layout->addLayout(bottom);

    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    // A creditor is chosen by a click. Unlike in the bank views, no handler is connected to a
    // change of the current row here, so moving through the list by keys does not call
    // listBanke_ItemClick().
    connect(listBanke, &QTableView::clicked, this, [this](const QModelIndex& i) { listBanke_ItemClick(i.row()); });
    // Both headers sort straight in the view. The order of the rows affects no label or total, so
    // showView() is not needed.
    connect(listBanke->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { view_->sortCreditors(column); });
    connect(listR->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { view_->sortLines(column); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdNAlog, &QPushButton::clicked, this, [this] { cmdNAlog_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    showView();
}

// Defined here, where CreditorView is a complete type, because the unique_ptr needs that to delete
// it.
frmPregledPoKreditima::~frmPregledPoKreditima() = default;

// Copies the view to the screen and changes nothing in it. Month, part and creditor are stored in
// the YU-ASCII letters and converted; the year and account are shown as they are. The highlighted
// row in listBanke is left alone.
void frmPregledPoKreditima::showView()
{
    const CreditorView& v = *view_;
    lblGodina->setText(v.lblGodina);
    lblMesec->setText(yuToUnicode(v.lblMesec));
    lblDeo->setText(yuToUnicode(v.lblDeo));
    lblBanka->setText(yuToUnicode(v.lblBanka));
    lblTekuci->setText(v.lblTekuci);
    txtUkupno->setText(shownAmount(v.txtUkupno));
    txtSviUkupno->setText(shownAmount(v.txtSviUkupno));
    showListColumns(listBanke, v.listBanke);
    showListColumns(listR, v.listR);
}

// Checks all three choosers before the view reads anything. The || chain stops at the first
// refusal, so a wrong year gives its own message and the month is not looked at. A month may be
// typed as its bare number here: 3 passes, 13 does not.
void frmPregledPoKreditima::cmdPokazi_Click()
{
    // Each chooser is one of its entries or its code typed whole; no part chosen is part 0.
    if (!codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax)
        || !codeInChooser(cmbMEsec, QStringLiteral("Izaberite mesec:"), 1, 12)
        || !codeInChooser(cmbIsplata, QStringLiteral("Izaberite isplatu:"), 0, 2, 0)) {
        // The view learns that the choice was refused, and the window keeps what it showed, since
        // this return comes before showView().
        view_->showing.refused();
        return;
    }
    try {
        // The codes found above serve as a check only; the view gets the whole texts, turned back
        // from screen letters into the stored YU-ASCII ones.
        view_->show(unicodeToYu(cmbGod->currentText()), unicodeToYu(cmbMEsec->currentText()),
                    unicodeToYu(cmbIsplata->currentText()));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja obustava za isplatu!"), e);
    }
    cmdObracun->setEnabled(true);
    cmdSvi->setEnabled(true);
    showView();
}

// A row outside the list is ignored. After an error the window is still filled from the view, so
// it shows the state the view was left in.
void frmPregledPoKreditima::listBanke_ItemClick(int row)
{
    if (row < 0 || row >= view_->listBanke.rowCount())
        return;
    try {
        view_->chooseCreditorRow(row);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja obustava kreditora!"), e);
    }
    showView();
}

// Prints the creditor chosen in the view and leaves the window as it is; the other two print
// commands fill it again afterwards.
void frmPregledPoKreditima::cmdObracun_Click()
{
    try {
        printOneCreditor(*view_, payoutPrintContext());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja spiska kreditora!"), e);
    }
}

void frmPregledPoKreditima::cmdSvi_Click()
{
    try {
        printAllCreditors(*view_, payoutPrintContext());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja spiska kreditora!"), e);
    }
    // printAllCreditors() works on the window's own view, so the boxes are filled again in case it
    // left another creditor chosen.
    showView();
}

void frmPregledPoKreditima::cmdNAlog_Click()
{
    try {
        // Collects what the orders need about the firm. Both databases are passed as plain
        // pointers that own nothing, and preduzece is null when the firm's database is not open.
        PaymentOrderFirm firma;
        firma.plate = &bazaPlate();
        firma.preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr;
        firma.adresa = programState().gAdresaFirme;
        printCreditorOrders(*view_, bazaPlate(), firma);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga za prenos!"), e);
    }
    showView();
}

// Writes the chamber file from the view. As with the orders, a firm database that is not open is
// passed as null; without a main window the caption is an empty string. Nothing on screen is
// refilled.
void frmPregledPoKreditima::cmdSnimi_Click()
{
    try {
        frmGlavni* glavni = frmGlavni::instance();
        writeChamberFile(*view_, bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                         glavni ? glavni->natpis() : QString());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska!"), e);
    }
}

void frmPregledPoKreditima::keyPressEvent(QKeyEvent* event)
{
    // The chamber file button takes the place that defaultButton_ has in the bank views. Keys not
    // taken here go on to QWidget.
    if (!paymentWindowKey(event, this, cmdSnimi, [this] { WindowRegistry::closeChild(this); }))
        QWidget::keyPressEvent(event);
}

void frmPregledPoKreditima::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}
