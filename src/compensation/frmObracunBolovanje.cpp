/*
 * Lists the leave cases of one kind for a month, loads the case the user picks, and has its
 * compensation calculated from net or gross and then booked. The figures live on a sheet inside
 * CompensationWork, to which the boxes are bound; the buttons that calculate or book have the
 * typed numbers checked before the figures are used. Month, year and kind arrive through the
 * setLbl methods, and a change of month, year or kind empties the chosen case and lists the cases
 * again. The month should be written before the year, because writing the year applies both at
 * once.
 */
#include "compensation/frmObracunBolovanje.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/calccontext.h"
#include "calc/sheetbinding.h"
#include "common/textlist.h"
#include "common/typedcodes.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <tuple>

using F = CompensationField;

namespace {

// The amount boxes the user types into, with their captions.
constexpr std::pair<F, const char*> kAmountBoxes[] = {
    {F::txtPZ, "Porez na zaradu:"},
    {F::txtDPIO, "Doprinosi PIO"},
    {F::txtDZO, "Doprinosi ZO"},
    {F::txtDNEZ, "Doprinosi neza."},
    {F::txtDPIOF, "Doprinosi PIO (na teret firme)"},
    {F::txtDZOF, "Doprinosi ZO (na teret firme)"},
    {F::txtDNEZF, "Doprinosi nez. (na teret firme)"},
    {F::txtBruto, "BRUTO:"},
    {F::txtNeto, "NETO:"},
};

const QColor kLightGreen(0xC0, 0xFF, 0xC0);
const QColor kLightRed(0xFF, 0xC0, 0xC0);

// Captions are stored in the old 7-bit Yugoslav character set, where signs such as ~ and ` stand
// for letters with diacritics: "Izra~unaj" is shown as "Izračunaj". Text that goes straight to a
// button or a tooltip has to pass through here first.
QString shown(const char* stored)
{
    return yuToUnicode(QString::fromLatin1(stored));
}

// Works on a copy of the box's own palette and replaces the Base colour alone, so text and
// selection colours stay as the style set them.
void tint(QLineEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

}  // namespace

// The order matters: build() makes the controls, then the settings decide which of them are
// visible, then the binding ties them to the sheet, and the month is applied last, when list and
// sheet are ready for it.
frmObracunBolovanje::frmObracunBolovanje(QWidget* parent)
    : CalculationWindowBase(parent), work_(std::make_unique<CompensationWork>())
{
    setObjectName(kObracunBolovanjeWindow);
    setWindowTitle(QStringLiteral("Obracun zarada za radnike koji su na bolovanju duzem od 30 dana"));
    build();

    CompensationWork& w = *work_;
    // Without an open payroll database the pointer stays null, and applyMonth then stops before it
    // reads rates or lists cases.
    w.baza = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    const PayrollSettings postavke = currentPayrollSettings();
    w.settings = {postavke.fiksniSati, programState().gSolidarniPorez};
    // Caption and box of the reduction are shown or hidden together; this is why build() keeps the
    // caption that line() returns.
    lblSolidarni->setVisible(w.settings.solidarniPorez);
    txtSolidarni->setVisible(w.settings.solidarniPorez);

    // These ten fields are txtSati and the nine of kAmountBoxes. A further box to type into has to
    // be added here and there, or it is left without a number rule.
    auto binding = std::make_unique<SheetBinding>(
        w.sheet, this,
        std::initializer_list<F>{F::txtSati, F::txtBruto, F::txtPZ, F::txtDPIO, F::txtDZO, F::txtDNEZ, F::txtNeto,
                                 F::txtDPIOF, F::txtDZOF, F::txtDNEZF});
    // Every box the user types into: hours of the month and amounts, named by their captions.
    binding->setNumberRule(F::txtSati, QStringLiteral("Broj sati"), NumberRange::hours());
    // The caption given with the rule is the name by which a refused box is reported, so it should
    // read like the caption beside the box.
    for (const auto& [field, naziv] : kAmountBoxes)
        binding->setNumberRule(field, QString::fromLatin1(naziv), NumberRange::amount());
    // The sums, the reduction, the amount to pay, the case's net and the
    // month's amounts are shown in the same form as the boxes.
    binding->showAsAmounts({F::txtDUK, F::txtDUKF, F::txtSolidarni, F::txtZaIsplatu, F::lblNETO, F::lblPO,
                            F::lblMinimalna});
    // Taken before the move below, which leaves the local pointer empty. The object itself stays
    // at the same address, so numbers_ is valid as long as the base class keeps the binding.
    numbers_ = binding.get();
    initCalculationWindow(w.sheet, int(F::txtID_Radnik), std::move(binding), listZ,
                          {QStringLiteral("txtSati"), QStringLiteral("txtBruto"), QStringLiteral("txtNeto")},
                          QStringLiteral("Greska kod obracuna naknade!"));
    // A case is chosen with its labels, not by the employee number alone.
    disconnect(listZ, &QTableView::doubleClicked, this, nullptr);
    // The disconnect above removes every link from this signal to this window. It therefore has to
    // come after initCalculationWindow and before this connect, which has the same window as its
    // receiver and would be removed too.
    connect(listZ, &QTableView::doubleClicked, this, [this] { listZ_Choose(); });
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { listZ_ColumnClick(column); });
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { work_->toggleParametri(); }); });
    connect(cmdTrenutni, &QPushButton::clicked, this, [this] { guarded([this] { work_->ucitajTrenutne(); }); });
    // Nobody chosen is said before any box is read.
    connect(cmdIzNEto, &QPushButton::clicked, this, [this] {
        if (!work_->noEmployee() && inputsTaken(F::txtNeto))
            guarded([this] { work_->izNeta(); });
    });
    connect(cmdIzBruto, &QPushButton::clicked, this, [this] {
        if (!work_->noEmployee() && inputsTaken(F::txtBruto))
            guarded([this] { work_->izBruta(); });
    });
    connect(cmdKnjiziKonacni, &QPushButton::clicked, this, &frmObracunBolovanje::cmdKnjiziKonacni_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The month of the month dialog, until the menu writes its labels.
    const ProgramState& s = programState();
    // A year of 0 means that no month has been chosen yet. The month is put on the sheet directly
    // rather than through setLblMesec, which would queue a second applyMonth; setLblGodina then
    // applies month and year together.
    if (s.gGodinaObracuna > 0) {
        w.sheet.setText(F::lblMesec, s.gMesecObracuna);
        setLblGodina(QString::number(s.gGodinaObracuna));
    }
}

// The binding belongs to the base class, whose part is destroyed after work_. It is released here,
// while the sheet and the controls it refers to still exist.
frmObracunBolovanje::~frmObracunBolovanje()
{
    unbind();
}

// Lays out three columns and, outside them, the frame with the rates. The object names are more
// than labels: box() and label() find controls by them, and boxesTaken() gets them from the
// sheet's field names, so renaming a control here means renaming it there.
void frmObracunBolovanje::build()
{
    // Plain text keeps Qt from reading a stored value that contains angle brackets as markup.
    auto lbl = [this](const char* name, QWidget* parent = nullptr) {
        auto* l = new QLabel(parent ? parent : this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto text = [this](const char* stored, QWidget* parent = nullptr) {
        return caption(QString::fromLatin1(stored), parent ? parent : this);
    };
    auto edit = [this](const char* name, QWidget* parent = nullptr, bool readOnly = false) {
        auto* e = new QLineEdit(parent ? parent : this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    auto amount = [&](const char* name, bool readOnly = false) {
        QLineEdit* e = edit(name, nullptr, readOnly);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    auto btn = [this](const char* name, const char* stored) {
        auto* b = new QPushButton(shown(stored), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    // Left: the kind, the employee, the list.
    auto* left = new QVBoxLayout;
    QLabel* rz = lbl("lblRZ");
    rz->setFont(screenFont(12, true));
    left->addWidget(rz);
    fraZ = new QGroupBox(QStringLiteral("Zaposleni"), this);
    fraZ->setObjectName(QStringLiteral("fraZ"));
    auto* z = new QGridLayout(fraZ);
    // The number shown belongs to the chosen case. Read only and without focus, the box cannot be
    // reached to type another one.
    QLineEdit* id = edit("txtID_Radnik", fraZ, true);
    id->setFocusPolicy(Qt::NoFocus);
    z->addWidget(text("ID", fraZ), 0, 0);
    z->addWidget(id, 0, 1);
    auto* caseLabels = new QHBoxLayout;
    // The leave case: its number, its net and the day it closed.
    const std::pair<const char*, Widest> caseValues[] = {
        {"lblIDB", Widest::Number}, {"lblNETO", Widest::Amount}, {"lblDatum_Zatvaranja", Widest::Date}};
    for (const auto& [name, widest] : caseValues) {
        QLabel* value = lbl(name, fraZ);
        fitWidest(value, widest);
        caseLabels->addWidget(value);
    }
    z->addLayout(caseLabels, 0, 2, 1, 2);
    const std::pair<const char*, const char*> employee[] = {
        {"Prezime:", "txtPrezime"}, {"Ime:", "txtIme"}, {"JMBG:", "txtJMBG"}, {"Opis RM:", "txtOpis"},
    };
    // Row 0 holds the ID and the case labels, so the four captions take rows 1 to 4; the counter
    // then goes on with "Koef." in row 5, "OU" in 6 and "TR" in 7.
    int r = 1;
    for (const auto& [cap, name] : employee) {
        z->addWidget(text(cap, fraZ), r, 0);
        QLineEdit* value = edit(name, fraZ, true);
        // The names are char pointers, so qstrcmp compares their characters, where == would
        // compare addresses.
        fitWidest(value, qstrcmp(name, "txtJMBG") == 0 ? Widest::Jmbg : Widest::Text);
        z->addWidget(value, r, 1, 1, 3);
        ++r;
    }
    z->addWidget(text("Koef.", fraZ), r, 0);
    z->addWidget(edit("txtKOeficijent", fraZ, true), r, 1);
    z->addWidget(text("FD", fraZ), r, 2);
    z->addWidget(edit("txtFD", fraZ, true), r, 3);
    ++r;
    z->addWidget(text("OU", fraZ), r, 0);
    z->addWidget(edit("txtOU", fraZ, true), r, 1);
    ++r;
    z->addWidget(text("TR", fraZ), r, 0);
    QLineEdit* account = edit("txtTekuci", fraZ, true);
    fitWidest(account, Widest::Account);
    z->addWidget(account, r, 1, 1, 3);
    left->addWidget(fraZ);

    // The column order has to match the cells of the rows in work_->list, which fillList copies
    // over unchanged. The last four columns have width 0: they carry the case's data without
    // taking room from the name and the ID.
    listZ = makeList(QStringLiteral("listZ"), this,
                     {{QStringLiteral("Ime i prezime"), 2600}, {QStringLiteral("ID"), 800},
                      {QStringLiteral("ID bolovanje"), 0}, {QStringLiteral("NETO"), 0},
                      {QStringLiteral("BolovanjeOD"), 0}, {QStringLiteral("BolovanjeDO"), 0}});
    left->addWidget(listZ, 1);
    QLabel* note = text("Crvenim slovima su ozna~eni radnici kojima nije ura|en obra~un zarade za izabrani mesec");
    note->setWordWrap(true);
    left->addWidget(note);

    // Middle: the month and the calculation column.
    auto* middle = new QVBoxLayout;
    auto* month = new QHBoxLayout;
    month->addWidget(text("MESEC:"));
    QLabel* mesec = lbl("lblMesec");
    fitWidest(mesec, Widest::Number);
    month->addWidget(mesec);
    month->addWidget(text("GODINA:"));
    QLabel* godina = lbl("lblGodina");
    fitWidest(godina, Widest::Year);
    month->addWidget(godina);
    month->addStretch();
    middle->addLayout(month);
    auto* calc = new QGridLayout;
    int row = 0;
    // Places one caption with its box, and an optional label in the third column, then moves the
    // shared row counter on. The hours take row 0, the gross row 1, and the heading after them row
    // 2, so a line is inserted simply by adding a call at its place. The caption is returned for
    // callers that need it later.
    auto line = [&](const char* cap, QWidget* w, QWidget* beside = nullptr) {
        QLabel* c = text(cap);
        calc->addWidget(c, row, 0);
        calc->addWidget(w, row, 1);
        if (beside)
            calc->addWidget(beside, row, 2);
        ++row;
        return c;
    };
    auto heading = [&](const char* cap) {
        QLabel* h = text(cap);
        h->setFont(screenFont(9.75, true));
        calc->addWidget(h, row++, 0, 1, 3);
    };
    txtSati = amount("txtSati");
    lblOSNSati = lbl("lblOSNSati");
    fitWidest(lblOSNSati, Widest::Hours);
    lblOSNSati->setToolTip(shown("Dvostruki klik: broj sati u mesecu"));
    line("Broj sati", txtSati, lblOSNSati);
    QLineEdit* bruto = amount("txtBruto");
    line("BRUTO:", bruto);
    heading("Porezi i doprinosi");
    line("Porez na zaradu:", amount("txtPZ"));
    line("Doprinosi PIO", amount("txtDPIO"));
    line("Doprinosi ZO", amount("txtDZO"));
    line("Doprinosi neza.", amount("txtDNEZ"));
    // A sum follows its parts.
    line("Ukupno doprinosa", amount("txtDUK", true));
    QLineEdit* neto = amount("txtNeto");
    line("NETO:", neto);
    txtSolidarni = amount("txtSolidarni", true);
    lblSolidarni = line("Umanj. NETO preko 60 000", txtSolidarni);
    lblSolidarni->setObjectName(QStringLiteral("lblSolidarni"));
    QLineEdit* zaIsplatu = amount("txtZaIsplatu", true);
    line("ZA ISPLATU:", zaIsplatu);
    heading("Doprinosi na teret firme");
    line("Doprinosi PIO", amount("txtDPIOF"));
    line("Doprinosi ZO", amount("txtDZOF"));
    line("Doprinosi nez.", amount("txtDNEZF"));
    line("Ukupno doprinosa", amount("txtDUKF", true));
    for (QLineEdit* e : {txtSati, bruto, neto, zaIsplatu})
        tint(e, kLightGreen);
    tint(txtSolidarni, kLightRed);
    middle->addLayout(calc);
    middle->addStretch();

    // Right: the buttons.
    auto* right = new QVBoxLayout;
    Command1 = btn("Command1", "Parametri");
    cmdIzBruto = btn("cmdIzBruto", "   Izra~unaj iz BRUTO");
    cmdIzNEto = btn("cmdIzNEto", "   Izra~unaj iz NETO");
    cmdKnjiziKonacni = btn("cmdKnjiziKonacni", "Proknji`i obra~un");
    cmdIzlaz = btn("cmdIzlaz", "Izlaz");
    right->addWidget(Command1);
    right->addStretch();
    for (QPushButton* b : {cmdIzBruto, cmdIzNEto, cmdKnjiziKonacni}) {
        b->setMinimumHeight(px(900));
        right->addWidget(b);
    }
    right->addStretch();
    right->addWidget(cmdIzlaz);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 5);
    layout->addLayout(middle, 4);
    layout->addLayout(right, 2);

    // The rates, over the upper part of the calculation column when shown.
    fraPar = new QGroupBox(QStringLiteral("Parametri"), this);
    fraPar->setObjectName(QStringLiteral("fraPar"));
    // The frame lies in no layout and covers part of the calculation column; without a filled
    // background the boxes beneath would show through.
    fraPar->setAutoFillBackground(true);
    auto* par = new QGridLayout(fraPar);
    const std::tuple<const char*, const char*, const char*> rates[] = {
        {"Dop.za PIO", "lblPIO", "lblPIOF"}, {"Dop.za ZO", "lblZO", "lblZOF"}, {"Dop.Nez", "lblNEz", "lblNEZF"}};
    r = 0;
    for (const auto& [cap, employeeRate, employerRate] : rates) {
        par->addWidget(text(cap, fraPar), r, 0);
        for (const char* name : {employeeRate, employerRate}) {
            QLabel* rate = lbl(name, fraPar);
            fitWidest(rate, Widest::Rate);
            // Comparing pointers is enough here, since name is a copy of one of the two. The
            // employee's rate goes to column 1 and the employer's to column 2.
            par->addWidget(rate, r, name == employeeRate ? 1 : 2);
        }
        ++r;
    }
    const std::pair<const char*, const char*> others[] = {
        {"Por.zarade", "lblPZ"}, {"Neopor. deo", "lblPO"}, {"Dop.RO", "lblRO"}};
    r = 0;
    for (const auto& [cap, name] : others) {
        par->addWidget(text(cap, fraPar), r, 3);
        QLabel* value = lbl(name, fraPar);
        // The tax-free part is an amount, the others are percentages.
        fitWidest(value, qstrcmp(name, "lblPO") == 0 ? Widest::Amount : Widest::Rate);
        par->addWidget(value, r, 4);
        ++r;
    }
    // The label was made in the loop above under its name only. The pointer is needed by
    // eventFilter, which compares it with the control that was double-clicked.
    lblPZ = findChild<QLabel*>(QStringLiteral("lblPZ"));
    lblPZ->setToolTip(shown("Dvostruki klik: bez poreza"));
    cmdTrenutni = new QPushButton(shown("U~itaj trenutne"), fraPar);
    cmdTrenutni->setObjectName(QStringLiteral("cmdTrenutni"));
    cmdTrenutni->setAutoDefault(false);
    par->addWidget(cmdTrenutni, 3, 0, 1, 3);
    par->addWidget(text("Minimalna", fraPar), 3, 3);
    QLabel* minimalna = lbl("lblMinimalna", fraPar);
    fitWidest(minimalna, Widest::Amount);
    par->addWidget(minimalna, 3, 4);
    // As large as its rates need, at least its design size.
    fraPar->setGeometry(px(4600), 0, px(4215), px(1935));
    fraPar->resize(fraPar->size().expandedTo(fraPar->sizeHint()));
    fraPar->hide();

    resize(px(9855), px(8910));
}

// The search goes through nested frames as well. The result is null when no child has this name or
// the child is of another type, so a caller must pass a name that build() gave to a line edit.
QLineEdit* frmObracunBolovanje::box(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

QLabel* frmObracunBolovanje::label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

void frmObracunBolovanje::resizeEvent(QResizeEvent* event)
{
    CalculationWindowBase::resizeEvent(event);
    placeRates();
}

void frmObracunBolovanje::placeRates()
{
    // Over the calculation column, and inside the window where it is narrow.
    fraPar->move(std::max(0, std::min(px(4600), width() - fraPar->width())), 0);
}

// Whether the rates are visible is kept in work_->parametriShown, and the frame only follows it.
// raise() puts the frame above its sibling controls, which share the same area.
void frmObracunBolovanje::showSheet()
{
    if (!work_)
        return;
    fraPar->setVisible(work_->parametriShown);
    if (work_->parametriShown)
        fraPar->raise();
}

// Rows are copied in the order of work_->list, and this order has to be kept: listZ_Choose hands
// the row number on screen straight to chooseRow. Whatever changes the list must therefore be
// followed by a call to this method.
void frmObracunBolovanje::fillList()
{
    std::vector<CalcListRow> rows;
    rows.reserve(work_->list.rows().size());
    for (const CompensationListRow& row : work_->list.rows())
        rows.push_back({row.cells, row.red});
    fillRows(listZ, rows);
}

// After a failed read the list is emptied before it is drawn, so cases of the previous month or
// kind do not stay on screen to be chosen. fillList runs in both outcomes.
void frmObracunBolovanje::UcitajRadnike()
{
    try {
        work_->UcitajRadnike();
    } catch (const std::exception& e) {
        work_->list.clear();
        reportError(QStringLiteral("Greska kod ucitavanja radnika!"), e);
    }
    fillList();
}

void frmObracunBolovanje::activated()
{
    UcitajRadnike();
}

// Serves both the double click and the Enter key. With no current row the index is -1, which must
// be stopped here, because converted to an unsigned position it would become a huge number.
void frmObracunBolovanje::listZ_Choose()
{
    const int row = listZ->currentIndex().row();
    if (row < 0 || rowsOf(listZ).rowCount() == 0)
        return;
    guarded([this, row] { work_->chooseRow(std::size_t(row)); });
}

// Sorts the list behind the view and draws it again. Sorting only the view would break the match
// between row numbers that listZ_Choose relies on.
void frmObracunBolovanje::listZ_ColumnClick(int column)
{
    work_->list.sortBy(column);
    fillList();
}

// The && stops at the first refused box, so the user gets one message at a time, with the hours
// first. Passing anything other than txtNeto means the gross box.
bool frmObracunBolovanje::inputsTaken(CompensationField input)
{
    // Only what the calculation reads: the results of the last one, empty or
    // below zero as they may be, are written over.
    using F = CompensationField;
    return numberInBox(box(QStringLiteral("txtSati")), QStringLiteral("Broj sati"), NumberRange::hours())
           && amountInBox(box(QString::fromLatin1(input == F::txtNeto ? "txtNeto" : "txtBruto")),
                          QString::fromLatin1(input == F::txtNeto ? "NETO:" : "BRUTO:"));
}

bool frmObracunBolovanje::boxesTaken() const
{
    // A tax or contribution refused leaves the gross or net it implies empty:
    // the box typed into is named, not that one.
    for (const auto& [field, naziv] : kAmountBoxes) {
        // Only boxes listed in kCorrections are looked at in this loop, in the order of
        // kAmountBoxes; the remaining typed boxes are left to typedNumbersTaken at the end. A
        // refused txtDPIO is thus reported as "Doprinosi PIO" even if the net is empty because of
        // it.
        const bool correction = std::find(std::begin(CompensationWork::kCorrections),
                                          std::end(CompensationWork::kCorrections), field)
            != std::end(CompensationWork::kCorrections);
        if (correction && !amountInBox(box(CompensationSheet::nameOf(field)), QString::fromLatin1(naziv)))
            return false;
    }
    return numbers_->typedNumbersTaken();
}

// The test of the boxes is passed as a function, so proknjizi decides when it is run. After a
// booking the rows are only redrawn from work_->list, without reading the cases again.
void frmObracunBolovanje::cmdKnjiziKonacni_Click()
{
    guarded([this] {
        if (work_->proknjizi([this] { return boxesTaken(); }))
            fillList();
    });
}

// Closing waits for the event loop, because callers are still inside a click handler, guarded work
// or even the constructor. closing_ makes repeated calls harmless and stops applyMonth meanwhile.
// As the timer is tied to this window, it does nothing if the window is gone by then.
void frmObracunBolovanje::closeWindow()
{
    if (closing_)
        return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] { WindowRegistry::closeChild(this); });
}

// Going from 12/2004 to 1/2005, applying at once would first load 1/2004. Instead setLblGodina
// loads 1/2005, and the queued call finds that month already loaded and returns.
void frmObracunBolovanje::setLblMesec(const QString& text)
{
    work_->sheet.setText(F::lblMesec, text);
    // The year usually follows at once; a month written alone is taken afterwards.
    QTimer::singleShot(0, this, [this] { applyMonth(); });
}

// Applies immediately with whatever month is on the sheet, so a new month has to be there already.
void frmObracunBolovanje::setLblGodina(const QString& text)
{
    work_->sheet.setText(F::lblGodina, text);
    applyMonth();
}

void frmObracunBolovanje::setLblRZ(const QString& text)
{
    // Has to be worked out before the new text is written, since it compares the kind now on the
    // sheet with the coming one. Only zero against non-zero counts: going from code 0 to 1 clears
    // the case, while going from 1 to 1 keeps it and just lists again.
    const bool other = work_->sheet.porodiljsko() != (leadingCode(text) != 0);
    work_->sheet.setText(F::lblRZ, text);
    guarded([this, other] {
        // The other kind's compensation is not booked as this one's.
        if (other)
            work_->clearCase();
        UcitajRadnike();
    });
}

// Does nothing when both month and year are the ones last applied, which makes it harmless to call
// twice for one change.
void frmObracunBolovanje::applyMonth()
{
    CompensationWork& w = *work_;
    const int mesec = w.sheet.mesec();
    const int godina = w.sheet.godina();
    if (closing_ || (mesec == loadedMesec_ && godina == loadedGodina_))
        return;
    // Noted before the work starts, so that the call queued by setLblMesec stops at the comparison
    // above and does not load the same month again.
    loadedMesec_ = mesec;
    loadedGodina_ = godina;
    // Another month: nothing is calculated or booked with the old month's rates.
    guarded([this, &w, mesec, godina] {
        if (!w.baza)
            return;
        // Without rates for the month there is nothing to calculate with, so the window closes.
        // Otherwise the old case is cleared before the new month's cases are listed.
        if (!w.UcitajParametre(mesec, godina)) {
            closeWindow();
            return;
        }
        w.clearCase();
        UcitajRadnike();
    });
}

QString frmObracunBolovanje::lblMesecText() const
{
    return work_->sheet.text(F::lblMesec);
}

QString frmObracunBolovanje::lblGodinaText() const
{
    return work_->sheet.text(F::lblGodina);
}

QString frmObracunBolovanje::partLabelText() const
{
    return work_->sheet.text(F::lblRZ);
}

// Returning true ends the event here; all others, including the focus changes noted below, go on
// to the base class so that the controls still react normally.
bool frmObracunBolovanje::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == listZ && enter && key->modifiers() == Qt::NoModifier) {
            listZ_Choose();
            return true;
        }
        // The employee comes from the chosen case only: no search here.
        if (key->key() == Qt::Key_T && (key->modifiers() & Qt::ControlModifier))
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == lblPZ) {
            guarded([this] { work_->porezIskljucen(); });
            return true;
        }
        if (watched == lblOSNSati) {
            guarded([this] {
                work_->unesiOsnovicuSati([](Money basis) {
                    // An empty text means the number is accepted. Otherwise the reason is shown
                    // and false goes back to unesiOsnovicuSati.
                    const QString refused = numberRefusal(basis, QStringLiteral("Unesite broj u mesecu"),
                                                          NumberRange::hours());
                    if (!refused.isEmpty())
                        messages().message(refused, MessageIcon::Warning);
                    return refused.isEmpty();
                });
            });
            return true;
        }
        break;
    // unosSati is set when the hours box gains focus and cleared when it loses it, so work_ can
    // tell that the user is in that box.
    case QEvent::FocusIn:
        if (watched == txtSati)
            work_->unosSati = true;
        break;
    case QEvent::FocusOut:
        if (watched == txtSati)
            work_->unosSati = false;
        break;
    default:
        break;
    }
    return CalculationWindowBase::eventFilter(watched, event);
}
