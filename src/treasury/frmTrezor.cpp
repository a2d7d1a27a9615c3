/*
 * Runs the window in which salary payments and liabilities are loaded, corrected by hand and
 * turned into PAY and COM files or printouts. The constructor reads the employee cache, builds the
 * controls and then fills the choosers. A load packs the current tab and its boxes into a
 * SalaryChoice, passes it to the loader of that tab and shows the lists and totals left in lists_,
 * which the other commands work on. Changes of the choices are reported to lists_.showing, and
 * each export, file or printout first asks fromWholeLoad whether the lists may be used.
 */
#include "treasury/frmTrezor.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/numberbox.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "treasury/treasurybatch.h"
#include "treasury/frmTrezorDodaj.h"
#include "treasury/treasuryload.h"
#include "treasury/treasuryprint.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

QPushButton* button(const char* name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A button that shows a picture only; its tip says what it does.
QPushButton* pictureButton(const char* name, QStyle::StandardPixmap picture, const char* tip, QWidget* parent)
{
    // The parent may not be null here, since its style supplies the icon.
    auto* b = button(name, QString(), parent);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

// Pick-only, so its text is one of the items or empty; choiceToLoad reads the number at the front
// of that text.
QComboBox* chooser(const char* name, const QStringList& stored, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    for (const QString& item : stored)
        box->addItem(yuToUnicode(item));
    box->setCurrentIndex(-1);
    return box;
}

// A maxLength of 0 leaves Qt's own limit in place, as for txtBOP; txtJed takes six characters.
QLineEdit* textBox(const char* name, const QString& text, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// The sample text that sets the width has a minus sign, so a negative total fits as well. The bold
// font is set first because the width is measured with it.
QLineEdit* totalBox(const char* name, QWidget* parent)
{
    auto* box = textBox(name, QStringLiteral("0.00"), 0, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFont(screenFont(9.75, true));
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-9,999,999,999.99")) + 8);
    return box;
}

// Shows 0 until open() puts a stored value in. lblPlacanje and lblPreuzimanje keep that 0 when
// podaci_ppppd has no record.
QLabel* greyLabel(const char* name, QWidget* parent)
{
    auto* l = caption(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(screenFont(9));
    l->setStyleSheet(QStringLiteral("color: gray"));
    return l;
}

// A stored number read leniently, as decimal text.
QString storedNumber(const Field& f)
{
    return plainNumber(f.number());
}

}  // namespace

frmTrezor::frmTrezor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrezor"));
    setWindowTitle(QStringLiteral("Zahtevi trezoru"));
    setFont(screenFont(9.75));
    try {
        // The loaders need this cache, so it is read before anything is built. If that fails the
        // window stays without controls and loaded_ is not set here, which leaves the methods that
        // use the boxes nothing to work on.
        cache_ = EmployeeCache::read(bazaPlate());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        return;
    }
    loaded_ = true;
    // build() has to come first: open() writes into the controls it makes.
    build();
    open();
}

void frmTrezor::build()
{
    QStringList godine;
    // From 2018 to five years past gGodina: with gGodina 2024 the list runs to 2029, twelve
    // entries.
    for (int g = 2018; g <= programState().gGodina + 5; ++g)
        godine << QString::number(g);

    tabVrsta = new QTabWidget(this);
    tabVrsta->setObjectName(QStringLiteral("tabVrsta"));
    // Adds a page and returns its grid. The boxes take columns 0 to 2 and rows 0 to 3, so the
    // stretch on the empty column 4 and row 4 holds them together in the top left corner.
    auto tab = [this](const char* title) {
        auto* page = new QWidget(tabVrsta);
        tabVrsta->addTab(page, yuToUnicode(QString::fromLatin1(title)));
        auto* grid = new QGridLayout(page);
        grid->setColumnStretch(4, 1);
        grid->setRowStretch(4, 1);
        return grid;
    };
    // The caption goes in the given row and its box in the row below. For cmbRJ, with row 2 and
    // span 3, that is the caption in row 2 and the box in row 3, both across columns 0 to 2.
    auto put = [this](QGridLayout* grid, int column, const char* label, QWidget* box, int row = 0, int span = 1) {
        grid->addWidget(caption(QString::fromLatin1(label), this), row, column, 1, span);
        grid->addWidget(box, row + 1, column, 1, span);
    };
    // The tabs have to be added in the order of the LoadTab values, because choiceToLoad casts the
    // index of the current tab to LoadTab. A tab moved or put in between would send the choice to
    // another loader.
    QGridLayout* redovne = tab("Redovne zarade");
    cmbGod = chooser("cmbGod", godine, this);
    cmbMEsec = chooser("cmbMEsec", monthChoices(), this);
    cmbIsplata = chooser("cmbIsplata",
                         {QStringLiteral("0 - Kona~na"), QStringLiteral("1 - Prvi deo"), QStringLiteral("2 - Drugi deo")},
                         this);
    // Left empty here, as is cmbNalog below; open() fills both from the database.
    cmbRJ = chooser("cmbRJ", {}, this);
    cmbRJ->setMinimumWidth(px(2400));
    put(redovne, 0, "Izaberite godinu:", cmbGod);
    put(redovne, 1, "Izaberite mesec:", cmbMEsec);
    put(redovne, 2, "Izaberite isplatu:", cmbIsplata);
    // Under the month, not beside it: a long name would widen the window past the screen.
    put(redovne, 0, "Radna jedinica:", cmbRJ, 2, 3);
    QGridLayout* ostale = tab("Ostale zarade");
    cmbNalog = chooser("cmbNalog", {}, this);
    cmbNalog->setMinimumWidth(px(4500));
    put(ostale, 0, "Izaberite nalog", cmbNalog);
    QGridLayout* bolovanja = tab("Bolovanja");
    cmbGodB = chooser("cmbGodB", godine, this);
    cmbMesecB = chooser("cmbMesecB", monthChoices(), this);
    put(bolovanja, 0, "Izaberite godinu:", cmbGodB);
    put(bolovanja, 1, "Izaberite mesec:", cmbMesecB);
    QGridLayout* porodiljska = tab("Porodiljska");
    cmbGodP = chooser("cmbGodP", godine, this);
    cmbMesecP = chooser("cmbMesecP", monthChoices(), this);
    put(porodiljska, 0, "Izaberite godinu:", cmbGodP);
    put(porodiljska, 1, "Izaberite mesec:", cmbMesecP);

    txtBOP = textBox("txtBOP", QStringLiteral("BOP"), 0, this);
    txtJed = textBox("txtJed", QString(), 6, this);
    txtJed2 = textBox("txtJed2", QStringLiteral("01"), 2, this);
    txtIZvor = textBox("txtIZvor", QStringLiteral("01"), 2, this);
    txtPodIzvor = textBox("txtPodIzvor", QStringLiteral("01"), 2, this);
    for (QLineEdit* small : {txtJed2, txtIZvor, txtPodIzvor})
        small->setMaximumWidth(px(600));
    lblJIBK = greyLabel("lblJIBK", this);
    lblPlacanje = greyLabel("lblPlacanje", this);
    lblPreuzimanje = greyLabel("lblPreuzimanje", this);
    auto* batch = new QGridLayout;
    batch->addWidget(caption(QStringLiteral("Unesite BOP"), this), 0, 0, 1, 2);
    batch->addWidget(txtBOP, 1, 0, 1, 2);
    batch->addWidget(caption(QStringLiteral("Jedinstvena identifikacija"), this), 2, 0, 1, 2);
    batch->addWidget(txtJed, 3, 0);
    batch->addWidget(txtJed2, 3, 1);
    auto* izvori = new QHBoxLayout;
    izvori->addWidget(caption(QStringLiteral("Izvor"), this));
    izvori->addWidget(txtIZvor);
    izvori->addWidget(caption(QStringLiteral("Podizvor"), this));
    izvori->addWidget(txtPodIzvor);
    batch->addLayout(izvori, 4, 0, 1, 2);
    auto* numbers = new QHBoxLayout;
    for (QLabel* l : {lblJIBK, lblPlacanje, lblPreuzimanje})
        numbers->addWidget(l);
    batch->addLayout(numbers, 5, 0, 1, 2);

    chkPorez = new QCheckBox(QStringLiteral("Porez i doprinos"), this);
    chkPorez->setObjectName(QStringLiteral("chkPorez"));
    chkNeto = new QCheckBox(QStringLiteral("Neto zarade"), this);
    chkNeto->setObjectName(QStringLiteral("chkNeto"));
    chkObustave = new QCheckBox(QStringLiteral("Obustave iz Neto"), this);
    chkObustave->setObjectName(QStringLiteral("chkObustave"));
    auto* checks = new QVBoxLayout;
    for (QCheckBox* c : {chkPorez, chkNeto, chkObustave}) {
        c->setChecked(true);
        checks->addWidget(c);
    }
    checks->addStretch(1);

    cmdPokazi = button("cmdPokazi", QStringLiteral("U~itaj iz obra~una"), this);
    cmdIzlaz = button("cmdIzlaz", QStringLiteral("Izlaz"), this);
    auto* topButtons = new QVBoxLayout;
    topButtons->addWidget(cmdPokazi);
    topButtons->addWidget(cmdIzlaz);
    topButtons->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(tabVrsta, 3);
    top->addLayout(batch, 2);
    top->addLayout(checks);
    top->addStretch(1);
    top->addLayout(topButtons);

    // The view stands on a model inside lists_, as the two liability views do, so what a loader
    // writes there appears without being copied into the widget.
    listT = storedTextTable(QStringLiteral("listT"), &lists_.listT, this);
    listT->setMinimumHeight(px(2800));
    txtUkupno = totalBox("txtUkupno", this);
    cmdExcel = pictureButton("cmdExcel", QStyle::SP_DialogSaveButton, "Izvoz u Excel", this);
    auto* paymentTotal = new QHBoxLayout;
    paymentTotal->addWidget(cmdExcel);
    paymentTotal->addStretch(1);
    paymentTotal->addWidget(caption(QStringLiteral("UKUPNO:"), this));
    paymentTotal->addWidget(txtUkupno);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    listNK = storedTextTable(QStringLiteral("listNK"), &lists_.listNK, this);
    listObaveze = storedTextTable(QStringLiteral("listObaveze"), &lists_.listObaveze, this);
    listNK->setMinimumWidth(px(5055));
    listObaveze->setMinimumWidth(px(5655));
    for (QTableView* v : {listNK, listObaveze})
        v->setMinimumHeight(px(2055));
    txtUkupnoD = totalBox("txtUkupnoD", this);
    txtUkupnoP = totalBox("txtUkupnoP", this);
    txtDodaj = pictureButton("txtDodaj", QStyle::SP_FileDialogNewFolder, "Dodaj stavku", this);
    cmdBrisi = pictureButton("cmdBrisi", QStyle::SP_TrashIcon, "Obrisi stavku", this);
    auto* liabilityTotals = new QHBoxLayout;
    liabilityTotals->addStretch(1);
    liabilityTotals->addWidget(caption(QStringLiteral("UKUPNO:"), this));
    liabilityTotals->addWidget(txtUkupnoD);
    liabilityTotals->addWidget(txtUkupnoP);
    auto* liabilityButtons = new QVBoxLayout;
    liabilityButtons->addWidget(txtDodaj);
    liabilityButtons->addWidget(cmdBrisi);
    liabilityButtons->addStretch(1);
    auto* liabilities = new QGridLayout;
    liabilities->addWidget(listObaveze, 0, 0);
    liabilities->addLayout(liabilityButtons, 0, 1);
    liabilities->addLayout(liabilityTotals, 1, 0);

    cmdGenerisiXML = button("cmdGenerisiXML", QStringLiteral("  Zahtevi za LD        pla}anje      PAY"), this);
    Command1 = button("Command1", QStringLiteral("Zahtevi za LD - preuzimanje obaveza COM"), this);
    cmdStampaj = button("cmdStampaj", QStringLiteral("[tampaj zahtev"), this);
    cmdStampajNalog = button("cmdStampajNalog", QStringLiteral("[tampaj nalog"), this);
    auto* files = new QVBoxLayout;
    for (QPushButton* b : {cmdGenerisiXML, Command1, cmdStampaj, cmdStampajNalog})
        files->addWidget(b);
    files->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(listNK, 5);
    bottom->addLayout(liabilities, 6);
    bottom->addLayout(files, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listT, 1);
    layout->addLayout(paymentTotal);
    layout->addWidget(line);
    layout->addLayout(bottom);

    // The signals are connected last, after the starting ticks and texts are in place, so setting
    // those reports no change. open() runs later, and the choices it makes do reach
    // choicesChanged.
    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    // Every box a load reads; the batch boxes are read when a batch is written.
    connect(tabVrsta, &QTabWidget::currentChanged, this, [this] { choicesChanged(); });
    for (QComboBox* box : {cmbGod, cmbMEsec, cmbIsplata, cmbRJ, cmbNalog, cmbGodB, cmbMesecB, cmbGodP, cmbMesecP})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { choicesChanged(); });
    for (QLineEdit* box : {txtBOP, txtIZvor})
        connect(box, &QLineEdit::textChanged, this, [this] { choicesChanged(); });
    for (QCheckBox* box : {chkPorez, chkNeto, chkObustave})
        connect(box, &QCheckBox::toggled, this, [this] { choicesChanged(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(cmdBrisi, &QPushButton::clicked, this, [this] { cmdBrisi_Click(); });
    connect(cmdGenerisiXML, &QPushButton::clicked, this, [this] { cmdGenerisiXML_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(listT, &QTableView::doubleClicked, this, [this] { listT_DblClick(); });
    connect(txtDodaj, &QPushButton::clicked, this, [this] { txtDodaj_Click(); });
    connect(listObaveze, &QTableView::doubleClicked, this, [this] { listObaveze_DblClick(); });
    connect(cmdStampaj, &QPushButton::clicked, this, [this] { cmdStampaj_Click(); });
    connect(cmdStampajNalog, &QPushButton::clicked, this, [this] { cmdStampajNalog_Click(); });
}

QSize frmTrezor::minimumSizeHint() const
{
    // Width and height are compared separately, and the larger of the layout's minimum and the
    // fixed size is taken for each.
    return QWidget::minimumSizeHint().expandedTo(QSize(px(15465), px(9750)));
}

// Fills the choosers and presets them. An error on the way is reported and leaves what was set up
// to then; the check for a missing JIBK after the try block still runs.
void frmTrezor::open()
{
    tabVrsta->setCurrentIndex(0);
    ProgramState& state = programState();
    try {
        Database& db = bazaPlate();
        const std::optional<Records::Postavke> postavke = Records::postavke(db);
        // Without a settings record, or with naPolaMeseca off, the payment is fixed at entry 0 and
        // the chooser is locked. Otherwise it starts with nothing chosen.
        if (!postavke || !postavke->naPolaMeseca) {
            cmbIsplata->setCurrentIndex(0);
            cmbIsplata->setEnabled(false);
        }
        // The number at the front of each item is what counts later: choiceToLoad reads it with
        // leadingCode, so "3 - ..." gives 3. Items therefore have to begin with the id.
        cmbRJ->addItem(QStringLiteral("0 - Sve radne jedinice"));
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT id_rj, Naziv FROM radne_jedinice ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            cmbRJ->addItem(yuToUnicode(rs[0].text() + QStringLiteral(" - ") + rs[1].text()));
        // The first item added was selected by Qt; this takes the choice back.
        cmbRJ->setCurrentIndex(-1);
        PuniNaloge();

        const QDate danas = Clock::today();
        // The month index is one less than the month. The choosers of the third tab are preset
        // too, while those of the fourth stay with nothing chosen.
        cmbMEsec->setCurrentIndex(danas.month() - 1);
        cmbMesecB->setCurrentIndex(danas.month() - 1);
        // findText gives -1 for a year not in the list. With gGodina 2018 the list ends at 2023,
        // so in 2025 the search falls back to 2018. If that is missing as well, -1 leaves the year
        // unchosen.
        int godina = cmbGod->findText(QString::number(danas.year()));
        if (godina < 0)
            godina = cmbGod->findText(QString::number(state.gGodina));
        cmbGod->setCurrentIndex(godina);
        cmbGodB->setCurrentIndex(godina);

        Recordset p = db.openRecordset(QStringLiteral("SELECT JIBK, sledeci_placanje, sledeci_preuzimanje "
                                                      "FROM podaci_ppppd ORDER BY rowid LIMIT 1"));
        if (!p.eof()) {
            lblJIBK->setText(p[0].text());
            // sledeci_placanje goes both into the box, where it can be changed, and into the grey
            // label, which keeps showing the stored number.
            txtJed->setText(storedNumber(p[1]));
            lblPlacanje->setText(storedNumber(p[1]));
            lblPreuzimanje->setText(storedNumber(p[2]));
        } else {
            lblJIBK->clear();
            txtJed->setText(QStringLiteral("0"));
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod otvaranja zahteva trezoru!"), e);
    }
    if (jibkMissing(lblJIBK->text()))
        messages().message(QStringLiteral("Unesite JIBK!"), MessageIcon::None);
}

void frmTrezor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmTrezor::showTotals()
{
    // After a failed load a total stands for nothing loaded: its box stays
    // empty until its list holds lines again.
    const bool failed = lists_.showing.last() == Showing<SalaryChoice>::Last::Failed;
    auto show = [failed](QLineEdit* box, Money total, const TextListModel& list) {
        box->setText(failed && list.rowCount() == 0 ? QString() : shownAmount(total));
    };
    // The payment total depends on listT and the other two on listObaveze. A liability line
    // entered by hand after a failed load therefore brings its two totals back, while txtUkupno
    // can stay empty.
    show(txtUkupno, lists_.txtUkupno, lists_.listT);
    show(txtUkupnoD, lists_.txtUkupnoD, lists_.listObaveze);
    show(txtUkupnoP, lists_.txtUkupnoP, lists_.listObaveze);
}

// Asks loadRefusal for a reason why the lists may not be used; an empty reason means they may.
// Otherwise the message starts with what was not made, given by the caller, and ends with the
// reason. Callers have to stop on false.
bool frmTrezor::fromWholeLoad(const QString& notMade) const
{
    const QString why = loadRefusal(lists_);
    if (why.isEmpty())
        return true;
    messages().message(notMade + QLatin1Char(' ') + why, MessageIcon::Warning);
    return false;
}

void frmTrezor::cmdPokazi_Click()
{
    const std::optional<SalaryChoice> c = choiceToLoad(true);
    if (!c) {
        // choiceToLoad has already told the user what is wrong, so this just records the refusal
        // and nothing is loaded.
        lists_.showing.refused();
        return;
    }
    // The chooser shows the part loaded.
    if (c->tab == LoadTab::Zarade)
        cmbIsplata->setCurrentIndex(c->deo);
    // Comes after the chooser is set: a changed index runs choicesChanged, and that report should
    // reach showing before the load and not after it.
    load(*c);
}

// Reads the window into a SalaryChoice, or gives nothing when a box it needs is not filled
// properly. With tell the user gets a message and the month chooser the focus; without it the same
// limits are applied in silence, for choicesChanged. Both ways must accept the same input, or a
// loaded choice would not match the one reported on a change.
std::optional<SalaryChoice> frmTrezor::choiceToLoad(bool tell)
{
    // The financing source of the liability lines every load makes.
    const std::optional<double> izvor = tell
        ? std::optional<double>(wholeInBox(txtIZvor, QStringLiteral("Izvor"), 1, 13))
        : typedNumber(txtIZvor->text(), NumberRange::whole(1, 13));
    if (!izvor)
        return std::nullopt;
    SalaryChoice c;
    c.tab = LoadTab(tabVrsta->currentIndex());
    c.txtBOP = unicodeToYu(txtBOP->text());
    c.idRj = leadingCode(cmbRJ->currentText());
    // Written back from the number and not taken from the box, so "01" and "1" give the same
    // choice.
    c.txtIZvor = plainNumber(*izvor);
    c.chkPorez = chkPorez->isChecked();
    c.chkNeto = chkNeto->isChecked();
    c.chkObustave = chkObustave->isChecked();
    // Takes month and year from the given pair of choosers. Nothing is written into c unless the
    // month is 1 to 12, and a false answer makes the caller give up the whole choice.
    auto month = [&](QComboBox* mesec, QComboBox* godina) {
        const int m = leadingCode(mesec->currentText());
        if (m < 1 || m > 12) {
            if (tell) {
                messages().message(QStringLiteral("Izaberite mesec!"), MessageIcon::Warning);
                mesec->setFocus();
            }
            return false;
        }
        c.mesec = m;
        c.godina = leadingCode(godina->currentText());
        return true;
    };
    switch (c.tab) {
    case LoadTab::Zarade:
        if (!month(cmbMEsec, cmbGod))
            return std::nullopt;
        c.deo = salaryPart(leadingCode(cmbIsplata->currentText()));
        // Set for this tab alone, as the opposite of gNacinObracuna; the other tabs leave bruto as
        // SalaryChoice starts it.
        c.bruto = !programState().gNacinObracuna;
        break;
    case LoadTab::Ostale:
        // This tab goes by the chosen order, so no month is asked for and mesec and godina keep
        // their starting values.
        c.nalog = leadingCode(cmbNalog->currentText());
        break;
    case LoadTab::Bolovanje:
        if (!month(cmbMesecB, cmbGodB))
            return std::nullopt;
        break;
    case LoadTab::Porodiljsko:
        if (!month(cmbMesecP, cmbGodP))
            return std::nullopt;
        break;
    }
    return c;
}

void frmTrezor::choicesChanged()
{
    // Runs on each keystroke in txtBOP and txtIZvor, so it has to be the silent reading. A
    // half-filled box is passed on as no choice.
    lists_.showing.choose(choiceToLoad(false));
}

void frmTrezor::load(const SalaryChoice& c)
{
    // The four loaders share one signature, so the tab decides only the pointer, and the error
    // handling below is written once. A new tab needs its case here and in choiceToLoad.
    LoadResult (*loader)(Database&, const SalaryChoice&, EmployeeCache&, TreasuryLists&) = nullptr;
    switch (c.tab) {
    case LoadTab::Zarade: loader = &::UcitajZarade; break;
    case LoadTab::Ostale: loader = &::UcitajOstale; break;
    case LoadTab::Bolovanje: loader = &::UcitajBolovanje; break;
    case LoadTab::Porodiljsko: loader = &::UcitajPorodiljsko; break;
    }
    try {
        if (loader(bazaPlate(), c, cache_, lists_) == LoadResult::NoAccounts)
            messages().message(QStringLiteral("Podesite konta!"), MessageIcon::Warning);
    } catch (const std::exception& e) {
        // Nothing the window showed before stands for the month chosen now.
        discardFailedLoad(lists_);
        reportError(QStringLiteral("Greska kod ucitavanja obracuna!"), e);
    }
    // Reached after a full load, after missing accounts and after an error alike, so columns and
    // totals follow whatever lists_ now holds.
    showListColumns(listT, lists_.listT);
    showTotals();
}

void frmTrezor::PuniNaloge()
{
    cmbNalog->clear();
    // The :: picks the free function. Without it the name would mean this method, which takes no
    // arguments.
    for (const QString& item : ::PuniNaloge(bazaPlate(), Clock::today()))
        cmbNalog->addItem(yuToUnicode(item));
    cmbNalog->setCurrentIndex(-1);
}

void frmTrezor::cmdBrisi_Click()
{
    TextListModel& o = lists_.listObaveze;
    // The row is settled before the question is asked, and that same row is removed after a yes.
    const std::optional<int> row = rowForCommand(o);
    if (!row)
        return;
    if (!messages().confirm(QStringLiteral("Da li zelite da obrisete selektovanu stavku?")))
        return;
    o.removeListRow(*row);
    // The liability totals are kept apart from the lines, so they have to be added up again after
    // a removal.
    saberiObaveze();
}

void frmTrezor::listT_DblClick()
{
    TextListModel& t = lists_.listT;
    // The row is -1 when nothing is selected, and there is then no cell to change.
    const int row = t.selectedRow();
    if (t.rowCount() == 0 || row < 0)
        return;
    // An account is a whole number of up to six digits.
    const NumberRange account = NumberRange::whole(0, 999999);
    const std::optional<Money> konto =
        messages().askNumber(QStringLiteral("Uneite konto!"), t.cell(row, PaymentColumn::Konto), false, account);
    // Cancelling and entering 0 both leave the account as it was, so this way cannot clear one.
    if (!konto || *konto == Money())
        return;
    // The answer is held against the range before it is stored: 1234567 has too many digits and
    // 12.5 is not whole, so either is refused and the cell stays unchanged.
    const QString refused = numberRefusal(*konto, QStringLiteral("Konto"), account);
    if (!refused.isEmpty()) {
        messages().message(refused, MessageIcon::Warning);
        return;
    }
    // Only the account changes and no amount, so the totals are not added up again.
    t.setCell(row, PaymentColumn::Konto, konto->toString());
}

void frmTrezor::cmdExcel_Click()
{
    if (!fromWholeLoad(QStringLiteral("Spisak nije izvezen!")))
        return;
    IzveziUExcel(lists_.listT, QStringLiteral("Spisak "));
}

// Collects what both kinds of batch carry at their head. It reads the database and also updates
// the JIBK label, so it can throw; batch() calls it inside its try block for that reason.
BatchHeader frmTrezor::header()
{
    // A JIBK entered since the window opened counts at once.
    lblJIBK->setText(storedJibk(bazaPlate()));
    return {lblJIBK->text(), txtJed->text(), txtJed2->text(), txtPodIzvor->text(), Clock::today()};
}

namespace {

// Reports a failed write itself and returns nothing, so the callers do not learn whether the file
// exists. What else it throws is left for them to catch.
void writeBatch(const QString& name, const QByteArray& contents)
{
    QString error;
    const std::optional<QString> written = writeBatchFile(name, contents, &error);
    if (!written) {
        reportWriteFailure(QStringLiteral("Greska"), error);
        return;
    }
    messages().message(QStringLiteral("XML fajl je generisan u ") + *written, MessageIcon::Information);
}

}  // namespace

// Checks the boxes that go into a batch before one is made; commitment is true for COM and false
// for PAY. The number has a separate test for each, as COM also stores it as a number afterwards.
bool frmTrezor::batchBoxesTaken(bool commitment)
{
    const bool numberTaken = commitment ? batchNumber(txtJed->text()).has_value() : paymentBatchIdTaken(txtJed->text());
    if (!numberTaken) {
        messages().message(QStringLiteral("Nije dobar jedinstveni broj. Mora biti {estocifren!"), MessageIcon::Warning);
        txtJed->setFocus();
        txtJed->selectAll();
        return false;
    }
    if (!wholeInBox(txtJed2, QStringLiteral("Jedinstvena identifikacija"), 0, 99, 0))
        return false;
    // The sub-source is checked for COM alone; for PAY the answer is true without looking at that
    // box.
    return !commitment || wholeInBox(txtPodIzvor, QStringLiteral("Podizvor"), 0, 99, 0);
}

// Keeps the header together with the contents made from it, so the file name is built from the
// same number and date that went into the file.
struct frmTrezor::Batch {
    BatchHeader header;
    QByteArray contents;
};

// Makes the contents in memory with the given function, TrezorPAY or TrezorCOM. If it throws, the
// refusal text is shown and nothing comes back, at a point where no file has been written and no
// number stored.
std::optional<frmTrezor::Batch> frmTrezor::batch(QByteArray (*make)(const BatchHeader&, const TreasuryLists&),
                                                 const QString& refused)
{
    try {
        // The header is filled first because the contents are made from it.
        Batch b{header(), {}};
        b.contents = make(b.header, lists_);
        return b;
    } catch (const std::exception& e) {
        reportError(refused, e);
        return std::nullopt;
    }
}

// Goes from checks to contents to file, and each failed step ends the command with its own
// message. Unlike the COM command it stores no number.
void frmTrezor::cmdGenerisiXML_Click()
{
    if (!fromWholeLoad(QStringLiteral("PAY fajl nije napravljen!")))
        return;
    if (!hasPaymentLines(lists_)) {
        messages().message(QStringLiteral("Nema stavki pla}anja za slanje: PAY fajl nije napravljen."),
                           MessageIcon::Warning);
        return;
    }
    if (!batchBoxesTaken(false))
        return;
    const std::optional<Batch> pay = batch(&TrezorPAY, QStringLiteral("PAY fajl nije napravljen!"));
    if (!pay)
        return;
    // Differing accounts are a warning and do not stop the command: once the message is closed the
    // file is written. An error thrown while they are compared does keep the file from being
    // written.
    try {
        // Every account that differs in one box, a line each.
        if (const QStringList differences = ProveriKonta(lists_); !differences.isEmpty())
            messages().message(differences.join(QLatin1Char('\n')), MessageIcon::Warning);
        writeBatch(batchFileName(pay->header, "PAY"), pay->contents);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska"), e);
    }
}

// The order of steps matters here: the lines and boxes are checked, the contents made, the number
// stored and the file written last. Contents that cannot be made thus leave the stored number
// untouched.
void frmTrezor::Command1_Click()
{
    if (!fromWholeLoad(QStringLiteral("COM fajl nije napravljen, jedinstveni broj nije upisan!")))
        return;
    if (!hasCommitmentLines(lists_)) {
        messages().message(QStringLiteral("Nema stavki obaveza za slanje: COM fajl nije napravljen, "
                                          "jedinstveni broj nije upisan."),
                           MessageIcon::Warning);
        return;
    }
    if (!batchBoxesTaken(true))
        return;
    // A batch that may not be sent stores no number.
    const std::optional<Batch> com =
        batch(&TrezorCOM, QStringLiteral("COM fajl nije napravljen, jedinstveni broj nije upisan!"));
    if (!com)
        return;
    // batchBoxesTaken(true) let the same text through, so there is a value here to take.
    const std::optional<qint64> number = batchNumber(txtJed->text());
    try {
        // Stored before the file is written: if this fails, no COM file appears whose number was
        // not recorded. If the writing below fails instead, the number stays stored.
        storeNextBatchNumber(bazaPlate(), *number);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod upisa jedinstvenog broja!"), e);
        return;
    }
    try {
        writeBatch(batchFileName(com->header, "COM"), com->contents);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska"), e);
    }
}

void frmTrezor::txtDodaj_Click()
{
    // 0 asks for a new line; an existing line is given by its number from 1. The totals are added
    // up as soon as the call returns.
    frmTrezorDodaj::prikazi(lists_.listObaveze, 0, this);
    saberiObaveze();
}

// Adds up the liabilities after a line was added, changed or removed. The totals are shown again
// even when the adding fails and is reported.
void frmTrezor::saberiObaveze()
{
    try {
        SaberiObaveze(lists_);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod sabiranja obaveza!"), e);
    }
    showTotals();
}

void frmTrezor::listObaveze_DblClick()
{
    const TextListModel& o = lists_.listObaveze;
    const int row = o.selectedRow();
    if (o.rowCount() == 0 || row < 0)
        return;
    // The list counts rows from 0 and the entry window from 1, since 0 there means a new line: the
    // first row goes over as 1.
    frmTrezorDodaj::prikazi(lists_.listObaveze, row + 1, this);
    saberiObaveze();
}

// Gathers the heading data for both printouts. The name stays empty when the company database is
// closed or has no record. Unlike header() it leaves the label alone, and passes both the stored
// JIBK and the one on the screen.
TreasuryPrintout frmTrezor::printout() const
{
    TreasuryPrintout p;
    if (bazaPreduzecaOtvorena())
        if (const std::optional<CompanyData> podaci = readCompanyData(bazaPreduzeca()))
            p.naziv = podaci->naziv;
    p.jibk = storedJibk(bazaPlate());
    p.txtJed = unicodeToYu(txtJed->text());
    p.lblJIBK = lblJIBK->text();
    p.danas = Clock::today();
    return p;
}

void frmTrezor::cmdStampaj_Click()
{
    if (!fromWholeLoad(QStringLiteral("Zahtev nije od{tampan!")))
        return;
    try {
        // printout() reads the databases, so it is called inside the try block, where its errors
        // are reported like those of the printing.
        StampajZahtev(lists_, printout());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja!"), e);
    }
}

void frmTrezor::cmdStampajNalog_Click()
{
    if (!fromWholeLoad(QStringLiteral("Nalog nije od{tampan!")))
        return;
    try {
        // Takes the same lists and heading data as the request above; the two commands differ in
        // the function that prints and in the refusal text.
        StampajIzvestaj(lists_, printout());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja!"), e);
    }
}
