/*
 * Shows the payouts of a chosen period, or of one other-income order, bank by bank, and prints
 * them or writes them to a bank's file. The data lives in a BankView, which the constructor loads
 * before build() makes the controls; when loading fails, view_ stays null and there are no
 * controls. A command reads the choosers or the clicked row, changes the view, and then showView()
 * copies the view back into labels, totals and tables. The derived windows pass their BankViewKind
 * to the shared constructor, which picks choosers and captions by it, and two of them then set a
 * default button.
 */
#include "payments/frmPregledPoBankama.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/texthelpers.h"
#include "db/records.h"
#include "payments/bankprint.h"
#include "payments/paymentwindows.h"
#include "payments/shownlists.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <tuple>


// Leaves early when the banks and employees can't be read: view_ is then null, loaded() is false
// and the control pointers keep their nullptr. Code that can run in that state has to test view_
// first.
BankViewWindow::BankViewWindow(BankViewKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind)
{
    setFont(screenFont(9.75));
    // The opening month and year are kept because they have two uses: they fill the choosers at
    // the start, and choice() hands them on as the period of an other-income order, which has no
    // period choosers on screen.
    const QDate danas = Clock::today();
    mesecOtvaranja_ = danas.month();
    godinaOtvaranja_ = danas.year();
    try {
        // The view is loaded through a local pointer and moved to view_ after load() has returned,
        // so a view that failed half-way never counts as loaded.
        auto view = std::make_unique<BankView>(bazaPlate(), kind);
        view->load();
        view_ = std::move(view);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja banaka i radnika!"), e);
        return;
    }
    build();
}

// Makes, lays out and connects the controls, once, from the constructor. It needs view_ set,
// because the tables are given the lists inside it and the last step shows its state.
void BankViewWindow::build()
{
    const bool ostale = kind_ == BankViewKind::OtherIncome;
    const bool naknade = kind_ == BankViewKind::Compensation;

    QStringList godine;
    for (int g = 2009; g <= 2099; ++g)
        godine << QString::number(g);
    cmbGod = viewChooser("cmbGod", godine, true, this);
    // The year is put in as text and not by index, so it need not be one of the listed years 2009
    // to 2099.
    cmbGod->setEditText(QString::number(godinaOtvaranja_));
    cmbMEsec = viewChooser("cmbMEsec", monthChoices(), true, this);
    // Months count from 1 and entries from 0: March, month 3, is entry 2. chosenMonth() adds the 1
    // back.
    cmbMEsec->setCurrentIndex(mesecOtvaranja_ - 1);
    cmbIsplata = viewChooser("cmbIsplata",
                         naknade ? QStringList{QStringLiteral("0 - Bolovanje preko 30 dana"),
                                               QStringLiteral("1 - Porodiljsko odsustvo"),
                                               QStringLiteral("2 - Naknada za invalide II i III kategorije")}
                                 : QStringList{QStringLiteral("0 - Kona~na"), QStringLiteral("1 - Prvi deo"),
                                               QStringLiteral("2 - Drugi deo")},
                         true, this);
    // Nothing is chosen at the start, neither an entry nor text. choice() takes an empty box as
    // part 0.
    cmbIsplata->setCurrentIndex(-1);
    cmbIsplata->setEditText(QString());

    auto* choosers = new QGridLayout;
    if (ostale) {
        QStringList nalozi;
        // A failed read of the orders is reported and leaves the chooser empty; the window is
        // still built.
        try {
            nalozi = otherIncomeOrderChoices(bazaPlate());
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja naloga!"), e);
        }
        cmbNalog = viewChooser("cmbNalog", nalozi, false, this);
        cmbNalog->setCurrentIndex(-1);
        choosers->addWidget(caption(QStringLiteral("Izaberite nalog"), this), 0, 0);
        choosers->addWidget(cmbNalog, 1, 0);
        // The period choosers exist for this kind too, since display() sets cmbIsplata in each of
        // its cases. They are in no layout here, so without hide() they would appear on top of the
        // other controls when the window is shown.
        for (QWidget* w : {static_cast<QWidget*>(cmbGod), static_cast<QWidget*>(cmbMEsec),
                           static_cast<QWidget*>(cmbIsplata)})
            w->hide();
    } else {
        choosers->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
        choosers->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
        choosers->addWidget(
            caption(naknade ? QStringLiteral("Izaberite vrstu naknade:") : QStringLiteral("Izaberite isplatu:"), this),
            0, 2);
        choosers->addWidget(cmbGod, 1, 0);
        choosers->addWidget(cmbMEsec, 1, 1);
        choosers->addWidget(cmbIsplata, 1, 2);
    }
    cmdPokazi = viewButton("cmdPokazi", QStringLiteral("Poka`i spiskove"), this);
    choosers->addWidget(cmdPokazi, 1, 3);
    // Column 4 is empty and takes the spare width, which keeps the choosers and the button
    // together on the left.
    choosers->setColumnStretch(4, 1);

    lblGodina = viewLabel("lblGodina", this);
    lblMesec = viewLabel("lblMesec", this);
    lblDeo = viewLabel("lblDeo", this);
    lblBanka = viewLabel("lblBanka", this);
    lblTekuci = viewLabel("lblTekuci", this);
    lblUKZ = viewLabel("lblUKZ", this);
    auto* period = new QHBoxLayout;
    period->addWidget(lblMesec);
    period->addWidget(lblGodina);
    period->addWidget(lblDeo);
    period->addStretch(1);

    // Both tables get the address of a list inside view_, so the BankView must not be replaced
    // once they exist.
    this->listBanke = storedTextTable(QStringLiteral("listBanke"), &view_->listBanke, this);
    this->listR = storedTextTable(QStringLiteral("listR"), &view_->listR, this);
    this->listBanke->setMinimumWidth(px(4500));
    this->listR->setMinimumWidth(px(6000));
    this->listR->setMinimumHeight(px(4000));

    auto* left = new QVBoxLayout;
    left->addWidget(this->listBanke, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(caption(QStringLiteral("Ukupno zaposlenih:"), this));
    count->addWidget(lblUKZ);
    count->addStretch(1);
    left->addLayout(count);

    auto* right = new QVBoxLayout;
    auto* bank = new QHBoxLayout;
    bank->addWidget(lblBanka);
    bank->addWidget(lblTekuci);
    bank->addStretch(1);
    right->addLayout(bank);
    right->addWidget(this->listR, 1);

    txtNeto = viewTotalBox("txtNeto", this, false);
    txtObustave = viewTotalBox("txtObustave", this, false);
    txtZaUplatu = viewTotalBox("txtZaUplatu", this, false);
    txtUkNeto = viewTotalBox("txtUkNeto", this, true);
    txtUkObustave = viewTotalBox("txtUkObustave", this, true);
    txtUkZAIsplatu = viewTotalBox("txtUkZAIsplatu", this, true);
    // For other incomes these two pointers stay null. The loop over the totals and showView() both
    // test for that, and new code using the boxes has to do the same.
    if (!ostale) {
        txtSolidarni = viewTotalBox("txtSolidarni", this, false);
        txtUkSolidarni = viewTotalBox("txtUkSolidarni", this, true);
    }
    auto* totals = new QGridLayout;
    totals->addWidget(caption(QStringLiteral("Ukupno za izabranu banku:"), this), 1, 0);
    totals->addWidget(caption(QStringLiteral("Ukupno za sve banke:"), this), 2, 0);
    // Counts the columns really placed, so a skipped heading leaves no gap: ZA ISPLATU stands in
    // column 4 when Umanjenje is there and in column 3 for other incomes.
    int c = 1;
    for (auto [heading, bankBox, allBox] :
         {std::tuple{"NETO", txtNeto, txtUkNeto}, std::tuple{"Obustave", txtObustave, txtUkObustave},
          std::tuple{"Umanjenje", txtSolidarni, txtUkSolidarni}, std::tuple{"ZA ISPLATU", txtZaUplatu, txtUkZAIsplatu}}) {
        if (!bankBox)
            continue;
        // Each heading over its own column, so it stays above its boxes at any width.
        QLabel* over = caption(QString::fromLatin1(heading), this);
        over->setAlignment(Qt::AlignCenter);
        totals->addWidget(over, 0, c);
        totals->addWidget(bankBox, 1, c);
        totals->addWidget(allBox, 2, c);
        ++c;
    }

    cmdObracun = viewButton("cmdObracun", QStringLiteral("[tampaj jednu banku"), this);
    cmdSvi = viewButton("cmdSvi", QStringLiteral("[tampaj sve banke"), this);
    cmdSnimi = viewButton("cmdSnimi", naknade || ostale ? QStringLiteral("Intesa Banka") : QStringLiteral("Intesa banka"), this);
    cmdKomercijalna = viewButton(naknade || ostale ? "cmdKombank" : "cmdKomercijalna",
                             naknade || ostale ? QStringLiteral("Komerc banka") : QStringLiteral("Komerc Banka"), this);
    cmdDirektna = viewButton("cmdDirektna", ostale ? QStringLiteral("Direktna Banka") : QStringLiteral("Direktna banka"), this);
    cmdIzlaz = viewButton("cmdIzlaz", QStringLiteral("Izlaz"), this);
    // Printing opens up in display(), after a choice has been accepted and shown. The buttons for
    // the bank files are enabled from the start.
    cmdObracun->setEnabled(false);
    cmdSvi->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdObracun, cmdSvi, cmdSnimi, cmdKomercijalna, cmdDirektna})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdIzlaz);

    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addLayout(period);
    layout->addLayout(lists, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    // A bank chosen by keys is shown as one clicked; a click on the bank
    // already highlighted shows it again.
    connect(this->listBanke->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // showView() selects the shown row itself, which fires this signal again. The
                // comparison with shownRow() ends that round, and the isValid() test covers the
                // moment when showView() clears the current row.
                if (current.isValid() && current.row() != view_->shownRow())
                    listBanke_ItemClick(current.row());
            });
    connect(this->listBanke, &QTableView::clicked, this, [this](const QModelIndex& i) { listBanke_ItemClick(i.row()); });
    connect(this->listR->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { listR_ColumnClick(column); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { writeFile(BankFile::Intesa); });
    connect(cmdKomercijalna, &QPushButton::clicked, this, [this] { writeFile(BankFile::Komercijalna); });
    connect(cmdDirektna, &QPushButton::clicked, this, [this] { writeFile(BankFile::Direktna); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    // The window sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The first filling comes after the connections, with the state the view has straight after
    // load().
    showView();
}

// Gives 1 to 12, or 0 when the text is no entry. It searches by the text because typing in an
// editable chooser doesn't move currentIndex(), which could still name the month chosen before.
// The entry at index 2 gives 3; half an entry typed gives 0.
int BankViewWindow::chosenMonth() const
{
    const int i = cmbMEsec->findText(cmbMEsec->currentText(), Qt::MatchExactly);
    return i >= 0 && i < 12 ? i + 1 : 0;
}

// showView() follows a refusal and an error as well, so the boxes agree with whatever state the
// view was left in.
void BankViewWindow::cmdPokazi_Click()
{
    if (!view_)
        return;
    try {
        display();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka za isplatu!"), e);
    }
    showView();
}

// For an other-income order the result is its number with the opening month and year. Otherwise
// month, year and part are checked in this order, and the first one refused ends the call, so the
// user gets one message at a time.
std::optional<BankViewChoice> BankViewWindow::choice()
{
    BankViewChoice c{mesecOtvaranja_, godinaOtvaranja_};
    if (kind_ == BankViewKind::OtherIncome) {
        // No order chosen gives 0 and is not refused here.
        c.nalog = cmbNalog->currentIndex() < 0 ? 0 : leadingCode(cmbNalog->currentText());
        return c;
    }
    c.mesec = chosenMonth();
    if (c.mesec == 0) {
        messages().message(QStringLiteral("Izaberite mesec!"), MessageIcon::Warning);
        cmbMEsec->setFocus();
        return std::nullopt;
    }
    const std::optional<int> godina =
        codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax);
    if (!godina)
        return std::nullopt;
    c.godina = *godina;
    // The part (or kind) is one of its entries or its number typed whole;
    // none chosen is part 0. "7" or "1x" is no part: nothing is shown.
    const QString naziv = kind_ == BankViewKind::Compensation ? QStringLiteral("Izaberite vrstu naknade:")
                                                              : QStringLiteral("Izaberite isplatu:");
    const std::optional<int> deo = codeInChooser(cmbIsplata, naziv, 0, 2, 0);
    if (!deo)
        return std::nullopt;
    c.deo = *deo;
    return c;
}

// Passes an accepted choice to the view method for this kind. An exception from there goes up to
// cmdPokazi_Click() and skips the enabling of the print buttons at the end.
void BankViewWindow::display()
{
    const std::optional<BankViewChoice> c = choice();
    if (!c) {
        // The view is told of the refusal, and the print buttons keep the state they had: still
        // disabled before the first display, still enabled after one.
        view_->showing.refused();
        return;
    }
    switch (kind_) {
    case BankViewKind::Salary:
        // The entries are numbered 0, 1 and 2 in their own order, so the part is also the index.
        // This turns a typed "1" into the whole entry "1 - Prvi deo" and an empty box into entry
        // 0, and the user sees what was taken.
        cmbIsplata->setCurrentIndex(c->deo);
        // The last argument is the setting reversed: gNacinObracuna off arrives as true.
        view_->showSalary(c->mesec, c->godina, c->deo, !programState().gNacinObracuna);
        break;
    case BankViewKind::Compensation:
        cmbIsplata->setCurrentIndex(c->deo);
        view_->showCompensation(c->mesec, c->godina, c->deo);
        break;
    case BankViewKind::OtherIncome:
        cmbIsplata->setCurrentIndex(0);
        view_->showOtherIncome(int(c->nalog), c->mesec, c->godina);
        break;
    }
    // Nothing disables these again; a later refusal or failed read leaves them enabled.
    cmdObracun->setEnabled(true);
    cmdSvi->setEnabled(true);
}

// Copies the view into the controls and changes nothing in the view. A command that may alter the
// view calls it afterwards. The part and bank name are stored in the YU-ASCII letters and need
// yuToUnicode() for the screen.
void BankViewWindow::showView()
{
    const BankView& v = *view_;
    lblGodina->setText(v.lblGodina());
    lblMesec->setText(v.lblMesec());
    lblDeo->setText(yuToUnicode(v.lblDeo()));
    lblBanka->setText(yuToUnicode(v.lblBanka()));
    lblTekuci->setText(v.lblTekuci());
    // The number of employees stays blank until something has been displayed, so that no count
    // stands there before a choice.
    lblUKZ->setText(v.displayed() ? v.lblUKZ() : QString());
    const BankView::Totals& b = v.bankTotals();
    const BankView::Totals& a = v.allTotals();
    auto show = [](QLineEdit* box, Money amount) { box->setText(shownAmount(amount)); };
    show(txtNeto, b.neto);
    show(txtObustave, b.obustave);
    show(txtZaUplatu, b.zaIsplatu);
    show(txtUkNeto, a.neto);
    show(txtUkObustave, a.obustave);
    show(txtUkZAIsplatu, a.zaIsplatu);
    if (txtSolidarni) {
        show(txtSolidarni, b.umanjenje);
        show(txtUkSolidarni, a.umanjenje);
    }
    showListColumns(listBanke, v.listBanke);
    showListColumns(listR, v.listR);
    // The bank highlighted is the bank whose employees are shown.
    if (v.shownRow() >= 0) {
        listBanke->selectRow(v.shownRow());
    } else {
        // Clearing the selection leaves the current index where it was, so that is cleared too.
        // Otherwise going back to the same row by keys would be no change of row, and its bank
        // would not be shown. NoUpdate moves the current index without selecting anything.
        listBanke->selectionModel()->clearSelection();
        listBanke->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

// Rows outside the list are ignored: with 3 banks, 0 to 2 are taken, and -1 or 3 do nothing.
void BankViewWindow::listBanke_ItemClick(int row)
{
    if (!view_ || row < 0 || row >= view_->listBanke.rowCount())
        return;
    view_->chooseBankRow(row);
    showView();
}

// Sorting changes the order of the employees but no label or total, so showView() is not called.
void BankViewWindow::listR_ColumnClick(int column)
{
    if (!view_)
        return;
    view_->sortBy(column);
}


void BankViewWindow::cmdObracun_Click()
{
    print(printChosenBank);
}

void BankViewWindow::cmdSvi_Click()
{
    print(printAllBanks);
}

// Shared by both print commands, which differ in the function they pass. The printer gets the view
// as a non-const reference and may leave it changed, so the window is filled again afterwards,
// also after an error.
void BankViewWindow::print(void (*printer)(BankView&, Database&, const BankPrintContext&))
{
    if (!view_)
        return;
    try {
        printer(*view_, bazaPlate(), payoutPrintContext());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja spiska banke!"), e);
    }
    showView();
}

// Writes the file of the given bank from the view. The firm's database goes in as a null pointer
// when it is not open, and the caption as an empty string when there is no main window, so
// writeBankFile() has to accept both.
void BankViewWindow::writeFile(BankFile which)
{
    if (!view_)
        return;
    try {
        frmGlavni* glavni = frmGlavni::instance();
        writeBankFile(which, *view_, bazaPlate(), bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                      glavni ? glavni->natpis() : QString());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska!"), e);
    }
}

// True means the key is used up and must go no further. The modifiers are compared as a whole, so
// Ctrl+Shift+X is not taken.
bool BankViewWindow::exportKey(QKeyEvent* event)
{
    if (kind_ != BankViewKind::Salary || event->key() != Qt::Key_X || event->modifiers() != Qt::ControlModifier)
        return false;
    // A refused export still returns true. With false, Ctrl+X would go on to the control with the
    // focus and cut the text selected there.
    if (!shownListsTaken(view_->stale(), QStringLiteral("Spisak nije izvezen!")))
        return true;
    IzveziUExcel(view_->listR, QStringLiteral("Spisak ") + view_->lblBanka());
    return true;
}

// build() installs this filter on the child controls, so Ctrl+X gets here before a focused chooser
// can take it as a cut. It needs no test of view_, because the filter is installed after the view
// has been loaded.
bool BankViewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && exportKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Tests view_ first, since this can run in a window whose loading failed and exportKey() uses the
// view. Keys that neither the export nor paymentWindowKey() takes go on to QWidget.
void BankViewWindow::keyPressEvent(QKeyEvent* event)
{
    if (view_ && exportKey(event))
        return;
    if (!paymentWindowKey(event, this, defaultButton_, [this] { WindowRegistry::closeChild(this); }))
        QWidget::keyPressEvent(event);
}

void BankViewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// Leaves defaultButton_ null, so this window has no default button for Enter.
frmPregledPoBankama::frmPregledPoBankama(QWidget* parent)
    : BankViewWindow(BankViewKind::Salary, parent)
{
    setObjectName(QStringLiteral("frmPregledPoBankama"));
    setWindowTitle(QStringLiteral("Pregled isplata po bankama"));
}

frmPregledPoBankamaNaknade::frmPregledPoBankamaNaknade(QWidget* parent)
    : BankViewWindow(BankViewKind::Compensation, parent)
{
    setObjectName(QStringLiteral("frmPregledPoBankamaNaknade"));
    setWindowTitle(QStringLiteral("Pregled isplata po bankama - Naknade zarade"));
    // The base constructor has to run first, as build() makes the button. After a failed load
    // cmdSnimi is null, and so is the default button.
    defaultButton_ = cmdSnimi;
}

frmPregledPoBankamaOstale::frmPregledPoBankamaOstale(QWidget* parent)
    : BankViewWindow(BankViewKind::OtherIncome, parent)
{
    setObjectName(QStringLiteral("frmPregledPoBankamaOstale"));
    setWindowTitle(QStringLiteral("Pregled isplata po bankama - Ostale zarade"));
    // Here the default is the Direktna file button; it too is null after a failed load.
    defaultButton_ = cmdDirektna;
}
