/*
 * Builds the payroll month's ledger lines in one of two shapes, standard lines in modelK_ or fixed
 * lines in modelN_, and posts the shape on show. Form_Load has to run before the user works with
 * the window: it reads the mode into k2_, which decides the visible posting button and where the
 * journals come from, and then picks the first scheme. Showing a scheme clears the old lines,
 * builds the new ones, checks their accounts and refills the journal box. Whether listN is hidden
 * is the shared state that tells the posting methods which model counts.
 */
#include "ledger/frmNalogzaKnjizenje.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/typedcodes.h"
#include "db/gknalog.h"
#include "ledger/ledgerbook.h"
#include "ledger/ledgerwindows.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

// The caption arrives in the stored character form and is turned into Unicode for display; the
// object name is used as it stands.
QPushButton* button(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* box(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Such a label is never laid out; it keeps a text that label() reads back later.
QLabel* hiddenLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->hide();
    return l;
}

}  // namespace

// The three models are made in the initializer list because the tables built in the body take bare
// pointers to them. The widgets belong to the dialog as Qt children, the models to the unique
// pointers.
frmNalogzaKnjizenje::frmNalogzaKnjizenje(QWidget* parent)
    : QDialog(parent),
      modelK_(std::make_unique<TextListModel>(Ledger::listKColumns())),
      modelN_(std::make_unique<TextListModel>(Ledger::listNColumns())),
      modelBanke_(std::make_unique<TextListModel>(Ledger::listBankeColumns()))
{
    setObjectName(QStringLiteral("frmNalogzaKnjizenje"));
    setWindowTitle(QStringLiteral("Nalog za knjizenje"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(screenFont(12));

    cmbTip = new QComboBox(this);
    cmbTip->setObjectName(QStringLiteral("cmbTip"));
    cmbTip->addItems({QStringLiteral("0 - standardno"), QStringLiteral("1. tip"), QStringLiteral("2. tip"),
                      QStringLiteral("3. tip"), QStringLiteral("4. tip")});
    // Filling an empty combo box selects its first entry; -1 takes that back, so the box names no
    // scheme before the user picks one.
    cmbTip->setCurrentIndex(-1);

    listK = storedTextTable(QStringLiteral("listK"), modelK_.get(), this);
    listN = storedTextTable(QStringLiteral("listN"), modelN_.get(), this);
    // More than looks: the posting methods ask listN->isHidden(), so a hidden listN means that the
    // standard lines are the current ones.
    listN->hide();
    listBanke = storedTextTable(QStringLiteral("listBanke"), modelBanke_.get(), this);
    listBanke->hide();

    txtUkDug = box("txtUkDug", this);
    txtUkPOt = box("txtUkPOt", this);
    for (QLineEdit* b : {txtUkDug, txtUkPOt}) {
        b->setAlignment(Qt::AlignRight);
        b->setText(shownAmount(Money()));
    }
    dtDatum = new DateBox(this);
    dtDatum->setObjectName(QStringLiteral("dtDatum"));
    dtDatum->setCaption(QStringLiteral("Datum"));
    dtDatum->setDate(Clock::today());
    cmbNalog = new QComboBox(this);
    cmbNalog->setObjectName(QStringLiteral("cmbNalog"));
    cmbNalog->setEditable(true);
    // Text typed into the box must not become an entry, since the entries are the journals read
    // from the ledger.
    cmbNalog->setInsertPolicy(QComboBox::NoInsert);
    lblBroj = caption(QStringLiteral("Broj:"), this);
    lblBroj->setObjectName(QStringLiteral("lblBroj"));
    txtBroj = box("txtBroj", this);
    cmdKnjizi = button("cmdKnjizi", "Proknji`i nalog u TV", this);
    cmdK2 = button("cmdK2", "Proknji`i nalog u TV2", this);
    for (QPushButton* b : {cmdKnjizi, cmdK2})
        b->setFont(screenFont(9.75, true));
    cmdIzlaz = button("cmdIzlaz", "Izlaz", this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Dvoklik - Izmena konta"), StatusBar1), 1);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Crveno - Konta koja nisu definisana u TV"), StatusBar1), 1);
    txtPrefiks = box("txtPrefiks", this);
    txtOpis = box("txtOpis", this);
    // Hidden carriers: PostaviSledeciBroj fills them from the chosen journal and cmdKnjizi_Click
    // reads them into the posting.
    txtPrefiks->hide();
    txtOpis->hide();
    lblMesec = hiddenLabel("lblMesec", this);
    lblGodina = hiddenLabel("lblGodina", this);
    lblDeo = hiddenLabel("lblDeo", this);

    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("Tip knji`enja"), this));
    top->addWidget(cmbTip);
    top->addStretch();

    auto* lists = new QGridLayout;
    // Both tables share one grid cell. showFixed raises listN over listK, and showStandard hides
    // it again, so listK and its minimum size keep the window's size steady.
    lists->addWidget(listK, 0, 0);
    lists->addWidget(listN, 0, 0);
    listK->setMinimumSize(px(12975), px(6375));

    auto* left = new QGridLayout;
    left->addWidget(caption(QStringLiteral("Datum:"), this), 0, 0);
    left->addWidget(dtDatum, 0, 1);
    left->addWidget(caption(QStringLiteral("Nalog:"), this), 1, 0);
    left->addWidget(cmbNalog, 1, 1);
    left->addWidget(lblBroj, 2, 0);
    left->addWidget(txtBroj, 2, 1);
    cmbNalog->setMinimumWidth(px(4000));

    auto* middle = new QVBoxLayout;
    middle->addWidget(cmdKnjizi);
    middle->addWidget(cmdK2);
    middle->addStretch();

    auto* right = new QGridLayout;
    right->addWidget(txtUkDug, 0, 0);
    right->addWidget(txtUkPOt, 0, 1);
    right->addWidget(cmdIzlaz, 1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(left);
    bottom->addStretch();
    bottom->addLayout(middle);
    bottom->addStretch();
    bottom->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar1);
    // The window follows its layout's size, so it fits itself again when Form_Load shows one
    // mode's controls and hides the other's.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The signal activated comes only from the user's choice. With currentIndexChanged the resets
    // to -1 and the refilling of cmbNalog in code would call these handlers as well.
    connect(cmbTip, &QComboBox::activated, this, [this](int index) { cmbTip_Click(index); });
    connect(cmbNalog, &QComboBox::activated, this, [this](int index) { cmbNalog_Click(index); });
    connect(cmdKnjizi, &QPushButton::clicked, this, [this] { cmdKnjizi_Click(); });
    connect(cmdK2, &QPushButton::clicked, this, [this] { cmdK2_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { reject(); });
    connect(listK, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            listK_DblClick(index.row());
    });
}

frmNalogzaKnjizenje::~frmNalogzaKnjizenje() = default;

// Keeps a bare pointer without taking ownership, so the source must live as long as schemes can be
// built: it is asked again at every change of scheme and after every saved account change. With
// null the lines stay empty.
void frmNalogzaKnjizenje::setSpisak(const RunListLedgerSource* spisak)
{
    spisak_ = spisak;
}

// The text comes in the stored form and is shown as Unicode; label() converts it back before it
// goes to the Ledger functions.
void frmNalogzaKnjizenje::setLblMesec(const QString& text)
{
    lblMesec->setText(yuToUnicode(text));
}

void frmNalogzaKnjizenje::setLblGodina(const QString& text)
{
    lblGodina->setText(yuToUnicode(text));
}

void frmNalogzaKnjizenje::showModal()
{
    Form_Load();
    exec();
}

QString frmNalogzaKnjizenje::label(const QLabel* l) const
{
    return unicodeToYu(l->text());
}

// A failed reading does not stop the load. An unreadable mode becomes the general one, and an
// unreadable scheme type counts as none, so some scheme is still chosen below.
void frmNalogzaKnjizenje::Form_Load()
{
    try {
        k2_ = Ledger::k2Mode(bazaPreduzeca());
    } catch (const std::exception& e) {
        // The general mode, as with no switch; the user hears why.
        k2_ = false;
        reportError(QStringLiteral("Greska kod citanja nacina knjizenja!"), e);
    }
    // One posting button is visible at a time. The journal number goes with the general mode, as
    // KnjiziK2 does not use it.
    cmdKnjizi->setVisible(!k2_);
    lblBroj->setVisible(!k2_);
    txtBroj->setVisible(!k2_);
    cmdK2->setVisible(k2_);

    std::optional<qint64> tip;
    try {
        tip = GkNalog::ucitajTipSeme(bazaPlate());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja tipa seme!"), e);
    }
    // A stored type 1 or 2 wins over the client switch. A stored 3, for example, is treated like a
    // missing one: it leads to scheme 2 when gPosebanKlijent is set and to the standard lines when
    // it is not.
    if (tip && (*tip == 1 || *tip == 2))
        showFixed(int(*tip));
    else if (programState().gPosebanKlijent)
        showFixed(2);
    else
        showStandard();
    // The box stays blank although a scheme is on show; it reflects only what the user picks
    // afterwards.
    cmbTip->setCurrentIndex(-1);
}

// Both models are emptied whichever scheme follows, so lines of the earlier shape cannot be left
// behind under the new one. The report flag starts afresh too, so a new showing may tell the user
// again that the scheme database does not open.
void frmNalogzaKnjizenje::clearLines()
{
    shemeReported_ = false;
    modelN_->clear();
    modelK_->clear();
    txtUkDug->setText(shownAmount(Money()));
    txtUkPOt->setText(shownAmount(Money()));
}

// Opens the database anew at each call and hands it to the caller, whose pointer closes it at the
// end of the step. After a failure it returns null without trying again until the flag is reset.
// In the K2 mode one showing asks twice, for the account check and for the journals, and so gives
// one message instead of two.
std::unique_ptr<Database> frmNalogzaKnjizenje::sheme()
{
    if (shemeReported_)
        return nullptr;
    try {
        return openTvSheme();
    } catch (const std::exception& e) {
        shemeReported_ = true;
        reportError(QStringLiteral("Greska kod otvaranja kontnog plana TvSheme2.mdb!"), e);
        return nullptr;
    }
}

// The plan depends on the mode: the scheme database in K2, the company database otherwise. If the
// plan cannot be read, the lines stay on show unchecked and can still be posted.
void frmNalogzaKnjizenje::checkStandard()
{
    try {
        if (k2_) {
            if (const std::unique_ptr<Database> tv = sheme())
                Ledger::ProveriKontaSeme(Ledger::ucitajKontniPlan(*tv), *modelK_);
        } else {
            Ledger::ProveriKontaSeme(Ledger::ucitajKontniPlan(bazaPreduzeca()), *modelK_);
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod provere konta! Konta nisu proverena."), e);
    }
}

void frmNalogzaKnjizenje::buildStandard()
{
    // Cleared here as well as in clearLines, because listK_DblClick comes straight to this method.
    modelK_->clear();
    if (spisak_) {
        try {
            Ledger::NapraviStandardnuSemu(bazaPlate(), spisak_->runList(), *modelK_);
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja konta za knjizenje!"), e);
        }
    }
    // Without lines there is nothing to check, so no plan is opened and no message about it can
    // appear.
    if (modelK_->rowCount() > 0)
        checkStandard();
}

// Hiding listN is what turns the posting over to modelK_. The date goes back to today, since a
// fixed scheme may have left the end of a month in it.
void frmNalogzaKnjizenje::showStandard()
{
    clearLines();
    listN->hide();
    buildStandard();
    dtDatum->setDate(Clock::today());
    UcitajTipoveNaloga();
}

// The order matters: the creditors are read before the lines that use them, the lines are built
// before they are added up, and the accounts are checked last, on lines that are final.
void frmNalogzaKnjizenje::showFixed(int tip)
{
    clearLines();
    listN->show();
    listN->raise();
    // Type 4 alone reads the creditors, and PopuniNalogTip below takes them from modelBanke_.
    // After a failure the model is emptied, so the lines are not built on a partly read list.
    if (tip == 4) {
        lblDeo->setText(QStringLiteral("0"));
        try {
            Ledger::UcitajKreditore(bazaPlate(), label(lblMesec), label(lblGodina), *modelBanke_);
        } catch (const std::exception& e) {
            modelBanke_->clear();
            reportError(QStringLiteral("Greska kod citanja obustava po kreditorima!"), e);
        }
    }
    // Keeps its default values when the adding up throws, so the boxes below then show the same as
    // after clearLines.
    std::pair<Money, Money> ukupno;
    try {
        if (spisak_)
            Ledger::PopuniNalogTip(tip, spisak_->runList(), *modelBanke_, *modelN_);
        ukupno = Ledger::SaberiStavkeNaloga(*modelN_);
    } catch (const MoneyRangeError& e) {
        // No total stands under lines it does not add up, and none is posted.
        modelN_->clear();
        reportError(QStringLiteral("Stavke naloga su ispra`njene jer njihov zbir ne mo`e da se izra~una!"), e);
    }
    // The month the run list handed over, not its choosers as they stand now.
    const QDate datum = Ledger::poslednjiDanMeseca(label(lblMesec), label(lblGodina));
    // When the month or year text gives no valid date, the box keeps the date it has.
    if (datum.isValid())
        dtDatum->setDate(datum);
    const auto [dug, pot] = ukupno;
    txtUkDug->setText(shownAmount(dug));
    txtUkPOt->setText(shownAmount(pot));
    if (modelN_->rowCount() == 0)
        return;
    try {
        // Fixed lines are checked against the scheme database in both modes, unlike the standard
        // ones.
        if (const std::unique_ptr<Database> tv = sheme())
            Ledger::ProveriKontaStavki(Ledger::ucitajKontniPlan(*tv), *modelN_);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod provere konta! Konta nisu proverena."), e);
    }
    UcitajTipoveNaloga();
}

// The entry's index is the scheme's type because the constructor adds the entries in that order:
// index 3 is "3. tip" and calls showFixed(3). Any other index, such as -1, changes nothing.
void frmNalogzaKnjizenje::cmbTip_Click(int v)
{
    if (v == 0)
        showStandard();
    else if (v >= 1 && v <= 4)
        showFixed(v);
}

void frmNalogzaKnjizenje::UcitajTipoveNaloga()
{
    cmbNalog->clear();
    QStringList items;
    try {
        if (k2_) {
            // Cleared before the opening, because sheme() may return null and then nothing is
            // read. Otherwise chosenJournal would still accept journals that the emptied box no
            // longer offers.
            journals_.clearListed();
            if (const std::unique_ptr<Database> tv = sheme())
                items = Ledger::UcitajTipoveNaloga(*tv, true, journals_);
        } else {
            items = Ledger::UcitajTipoveNaloga(bazaPreduzeca(), false, journals_);
        }
    } catch (const std::exception& e) {
        journals_.clearListed();
        reportError(QStringLiteral("Greska kod citanja naloga za knjizenje!"), e);
    }
    for (const QString& item : items)
        cmbNalog->addItem(yuToUnicode(item));
    // The first added entry becomes the current one by itself. Index and text are blanked so that
    // no posting goes to a journal the user did not choose.
    cmbNalog->setCurrentIndex(-1);
    cmbNalog->clearEditText();
}

void frmNalogzaKnjizenje::cmbNalog_Click(int index)
{
    if (index < 0)
        return;
    PostaviSledeciBroj(leadingCode(cmbNalog->itemText(index)));
}

// Offers the next number in an editable box; cmdKnjizi_Click posts under whatever stands there at
// that moment. Prefix and description come from journals_, which the last filling of the list
// prepared.
void frmNalogzaKnjizenje::PostaviSledeciBroj(qint64 j)
{
    try {
        txtBroj->setText(QString::number(Ledger::sledeciBroj(bazaPreduzeca(), j)));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja broja naloga!"), e);
    }
    const Ledger::JournalTable::Entry entry = journals_.entry(j);
    txtPrefiks->setText(yuToUnicode(entry.prefiks));
    txtOpis->setText(yuToUnicode(entry.opis));
}

qint64 frmNalogzaKnjizenje::chosenJournal()
{
    // A journal of the list, or its number typed whole: "5abc" is no journal 5.
    const qint64 j = chosenCode(cmbNalog, 1, 2147483647).value_or(0);
    // A well-formed number is not enough: 7 typed without a listed journal 7 gives the warning and
    // 0. Zero can mean "none" because the accepted range starts at 1.
    if (!journals_.listed(j)) {
        messages().message(QStringLiteral("Niste izabrali tip naloga za knjizenje!"), MessageIcon::Warning);
        return 0;
    }
    return j;
}

// Every check returns before the ledger is touched. The posting's n and opis keep their defaults
// here, since KnjiziK2 takes the journal's description through nalog.
void frmNalogzaKnjizenje::cmdK2_Click()
{
    const qint64 j = chosenJournal();
    if (j == 0)
        return;
    Ledger::Posting p;
    p.j = j;
    p.nalog = journals_.entry(j).opis;
    const std::optional<QDate> datum = dtDatum->takenDate();
    if (!datum)
        return;
    p.datum = *datum;
    p.lblMesec = label(lblMesec);
    p.lblGodina = label(lblGodina);
    // isHidden() tells whether the table itself was hidden. isVisible() would also be false while
    // the whole dialog is not on screen.
    const bool fixed = !listN->isHidden();
    try {
        // Model and flag must go together: the flag chooses the column numbers by which KnjiziK2
        // reads the lines, and the two models have different columns.
        Ledger::KnjiziK2(bazaPreduzeca(), fixed ? *modelN_ : *modelK_, fixed, p);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja naloga! Nista nije proknjizeno."), e);
        return;
    }
    messages().message(QStringLiteral("Zavrseno je knjizenje naloga!"), MessageIcon::Information);
}

// Journal, scheme, number and date are all settled before KnjiziOpsti is called, because that call
// begins by deleting earlier rows.
void frmNalogzaKnjizenje::cmdKnjizi_Click()
{
    const qint64 j = chosenJournal();
    if (j == 0)
        return;
    // The general ledger takes only the firm's own accounts; a fixed scheme
    // would delete the journal's lines and write none.
    if (!listN->isHidden()) {
        messages().message(QStringLiteral("Fiksna sema se ne moze knjiziti u TV!"), MessageIcon::Warning);
        return;
    }
    // The journal number as typed, whole: "1e3" is no journal 1000.
    const std::optional<long long> n = wholeInBox(txtBroj, QStringLiteral("Broj:"), 1, 2147483647);
    if (!n)
        return;
    Ledger::Posting p;
    p.j = j;
    p.nalog = unicodeToYu(txtPrefiks->text());
    p.opis = unicodeToYu(txtOpis->text());
    p.n = qint64(*n);
    const std::optional<QDate> datum = dtDatum->takenDate();
    if (!datum)
        return;
    p.datum = *datum;
    p.lblMesec = label(lblMesec);
    p.lblGodina = label(lblGodina);
    try {
        Ledger::KnjiziOpsti(bazaPreduzeca(), *modelK_, p);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja naloga! Nista nije proknjizeno."), e);
        return;
    }
    messages().message(QStringLiteral("Zavrseno je knjizenje naloga!"), MessageIcon::Information);
}

// Asks for the debit and then the credit account of one standard line. Cancelling either question
// leaves both as they were.
void frmNalogzaKnjizenje::listK_DblClick(int row)
{
    if (row < 0 || row >= modelK_->rowCount())
        return;
    const QString opis = modelK_->cell(row, Ledger::kOpis);
    const std::optional<QString> dug =
        messages().askText(opis + QStringLiteral(" - DUGUJE"), modelK_->cell(row, Ledger::kKontoDug));
    if (!dug)
        return;
    const std::optional<QString> pot =
        messages().askText(opis + QStringLiteral(" - POTRA@UJE"), modelK_->cell(row, Ledger::kKontoPot));
    if (!pot)
        return;
    // Both lengths are checked before anything is saved, so one account cannot be stored without
    // the other.
    if (dug->size() > GkNalog::kDuzinaKonta || pot->size() > GkNalog::kDuzinaKonta) {
        messages().message(QStringLiteral("Konto mo`e imati najvi{e 8 znakova!"), MessageIcon::Warning);
        return;
    }
    try {
        // The table's row number is what identifies the setting, so the rows must stay in the
        // order in which the scheme builds them.
        Ledger::snimiKontaReda(bazaPlate(), row, *dug, *pot);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja konta!"), e);
        return;
    }
    // buildStandard is called without clearLines, so the flag is reset here to let a failed
    // opening be reported again. The lines are built anew from the saved settings instead of being
    // patched in the table; date and journals stay as the user set them.
    shemeReported_ = false;
    buildStandard();
}
