/*
 * Shows the leave cases of a period and adds, rewrites or deletes one, for two registers that
 * differ only in the LeaveRegister and the texts handed to the constructor. Editing goes from the
 * selected row's hidden key through setLblID, which fills the entry frame from the database;
 * cmdSnimi_Click checks the boxes, gives the record and the key in lblID to saveLeaveCase and
 * reads the list again. The employee's names are not typed: a change of txtID_Radnik_ runs
 * lookUpEmployee, and saving relies on the surname it found. The database is asked for anew by
 * each operation, because it may be closed.
 */
#include "compensation/frmBolovanje.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/typedcodes.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <array>
#include <optional>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The column after the four shown ones. It holds the case's key as text, and onEdit and onDelete
// read it from there.
constexpr int kKolonaKljuc = 4;
const QString kShortDate = QStringLiteral("dd.MM.yyyy");
// The closing date PobrisiPolja gives a new case: a day far ahead, so that a leave without a known
// end still has a date to store.
const QDate kOtvoreno(2099, 12, 31);

Database* baza()
{
    // bazaPlate() gives a reference and so cannot say that there is none; the null pointer says it
    // here, and callers must test for it.
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

QLineEdit* box(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(screenFont(12));
    e->setReadOnly(readOnly);
    return e;
}

DateBox* dateBox(const char* name, const char* naziv, QWidget* parent)
{
    auto* d = new DateBox(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCaption(QString::fromLatin1(naziv));
    return d;
}

}  // namespace

// The register is kept as a reference, so it must outlive the window. The lists and boxes are
// built first, then connected, and the first list is read last, when everything it touches exists.
LeaveRegisterWindow::LeaveRegisterWindow(const LeaveRegister& reg, const char* className, const char* title,
                                         const char* heading, const char* keyHeader, QWidget* parent)
    : RegisterWindow(parent), reg_(reg)
{
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(yuToUnicode(QString::fromLatin1(title)));
    setFont(screenFont(9.75));

    listBol = new QTreeWidget(this);
    listBol->setObjectName(QStringLiteral("listBol"));
    listBol->setRootIsDecorated(false);
    listBol->setSelectionMode(QAbstractItemView::SingleSelection);
    listBol->setHeaderLabels({QStringLiteral("Prezime i ime"), QStringLiteral("ID"), QStringLiteral("Datum otvaranja"),
                              QStringLiteral("Datum zatvaranja"), QString::fromLatin1(keyHeader)});
    // One width for each visible column, in the units px() converts; the key column gets none
    // because it is hidden below.
    const int widths[] = {3000, 1000, 2500, 2500};
    for (int i = 0; i < 4; ++i)
        listBol->setColumnWidth(i, px(widths[i]));
    listBol->setColumnHidden(kKolonaKljuc, true);

    fraBol = new QGroupBox(yuToUnicode(QStringLiteral("Period za prikazivanje podataka:")), this);
    fraBol->setObjectName(QStringLiteral("fraBol"));
    dtOD = dateBox("dtOD", "Od dana", fraBol);
    dtDo = dateBox("dtDo", "Do dana", fraBol);
    // Captions with national letters are written in the 7-bit Yugoslav coding and converted: the
    // backquote stands for ž here, the opening bracket below for Š.
    cmdSvi = new QPushButton(yuToUnicode(QStringLiteral("Poka`i sve")), fraBol);
    cmdSvi->setObjectName(QStringLiteral("cmdSvi"));
    cmdObracun = new QPushButton(yuToUnicode(QStringLiteral("[tampaj")), fraBol);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraBol);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    auto* period = new QHBoxLayout(fraBol);
    auto* dates = new QFormLayout;
    dates->addRow(caption(QStringLiteral("Od dana:"), fraBol), dtOD);
    dates->addRow(caption(QStringLiteral("Do dana:"), fraBol), dtDo);
    period->addLayout(dates);
    period->addStretch();
    period->addWidget(cmdSvi);
    period->addWidget(cmdObracun);
    period->addWidget(cmdIzlaz);

    fraNovi = new QGroupBox(this);
    fraNovi->setObjectName(QStringLiteral("fraNovi"));
    txtID_Radnik_ = box("txtID_Radnik", fraNovi);
    txtPrezime = box("txtPrezime", fraNovi, true);
    txtIme = box("txtIme", fraNovi, true);
    txtJMBG = box("txtJMBG", fraNovi, true);
    fitWidest(txtID_Radnik_, Widest::Number);
    fitWidest(txtPrezime, Widest::Text);
    fitWidest(txtIme, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);
    dtOtvaranja = dateBox("dtOtvaranja", "Datum otvaranja", fraNovi);
    dtZatvaranja = dateBox("dtZatvaranja", "Datum zatvaranja", fraNovi);
    txtNeto = box("txtNeto", fraNovi);
    txtNeto->setAlignment(Qt::AlignRight);
    txtNeto->setFont(screenFont(12, true));
    txtNeto->setText(shownAmount(Money()));
    cmdSnimi = new QPushButton(fraNovi);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    lblID = new QLabel(fraNovi);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtID_Radnik_);
    idRow->addWidget(caption(QStringLiteral("(ENTER ili CTRL + T )"), fraNovi));
    auto* left = new QFormLayout;
    left->addRow(caption(QStringLiteral("ID"), fraNovi), idRow);
    left->addRow(caption(QStringLiteral("Prezime:"), fraNovi), txtPrezime);
    left->addRow(caption(QStringLiteral("Ime:"), fraNovi), txtIme);
    left->addRow(caption(QStringLiteral("JMBG:"), fraNovi), txtJMBG);
    auto* right = new QFormLayout;
    right->addRow(caption(QStringLiteral("Datum otvaranja:"), fraNovi), dtOtvaranja);
    right->addRow(caption(QStringLiteral("Datum zatvaranja:"), fraNovi), dtZatvaranja);
    right->addRow(caption(QStringLiteral("NETO:"), fraNovi), txtNeto);
    // The hidden lblID takes the label's place in the row, which keeps the button in line with the
    // boxes above it.
    right->addRow(lblID, cmdSnimi);
    auto* entry = new QHBoxLayout(fraNovi);
    entry->addLayout(left, 3);
    entry->addLayout(right, 2);

    addStatusPanels({"F5 - Novo bolovanje", "F6 - A`uriraj bolovanje", "F9 - Obri{i bolovanje"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(QString::fromLatin1(heading), this));
    layout->addWidget(listBol, 1);
    layout->addWidget(fraBol);
    layout->addWidget(fraNovi);
    layout->addWidget(StatusBar1);
    resize(px(9360), px(8430));

    initRegister(listBol, fraNovi, cmdSnimi, cmdIzlaz);
    // The exit button is in the period frame: it closes the window.
    disconnect(cmdIzlaz, &QPushButton::clicked, this, nullptr);
    // This must come after the disconnect, which drops every connection from the button's click to
    // this window and would take this one along.
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    // textChanged also fires when the program sets the text, so a loaded case gets its names by
    // the same look-up as a typed number.
    connect(txtID_Radnik_, &QLineEdit::textChanged, this, [this] { lookUpEmployee(); });

    // The window opens on the whole program year: for 2024 that is 01.01.2024 to 31.12.2024.
    const int godina = programState().gGodina;
    dtOD->setDate(QDate(godina, 1, 1));
    dtDo->setDate(QDate(godina, 12, 31));
    UcitajBolovanja(dtOD->date(), dtDo->date());
}

// The list is emptied before the database is asked for, so rows of an earlier period do not remain
// under new dates. The cases are read completely before the first row is built.
void LeaveRegisterWindow::UcitajBolovanja(const QDate& first, const QDate& last)
{
    listBol->clear();
    Database* db = baza();
    if (!db)
        return;
    std::vector<LeaveCase> cases;
    try {
        cases = liveCases(*db, reg_, first, last);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja bolovanja!"), e);
        return;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(cases.size()));
    for (const LeaveCase& c : cases) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, yuToUnicode(c.imePrezime()));
        // The name as stored is kept beside the converted one on show; onDelete puts this one into
        // its question.
        item->setData(0, Qt::UserRole, c.imePrezime());
        item->setText(1, QString::number(c.idRadnik));
        item->setText(2, c.otvaranje.toString(kShortDate));
        item->setText(3, c.zatvaranje.toString(kShortDate));
        item->setText(kKolonaKljuc, QString::number(c.id));
        items << item;
    }
    listBol->addTopLevelItems(items);
    // After each reload the first row becomes the current one, not the row that was worked on
    // before.
    if (!items.isEmpty())
        listBol->setCurrentItem(items.first());
}

// The second date is taken only when the first one was, and without both the list stays as it is.
void LeaveRegisterWindow::reloadPeriod()
{
    const std::optional<QDate> od = dtOD->takenDate();
    const std::optional<QDate> doDana = od ? dtDo->takenDate() : std::nullopt;
    if (doDana)
        UcitajBolovanja(*od, *doDana);
}

void LeaveRegisterWindow::cmdSvi_Click()
{
    reloadPeriod();
}

// Runs at each change of the number: typing 123 looks for 1, then 12, then 123, and the names on
// show belong to the number as it stands. A closed database and a failed read end like an employee
// not found, with the names emptied. A find leaves the net alone.
void LeaveRegisterWindow::lookUpEmployee()
{
    Database* db = baza();
    // "12a" is no employee 12: the names stay empty until the number is whole.
    const std::optional<qint32> idRadnik = typedEmployeeNumber(txtID_Radnik_->text());
    // Filled in the order of the SELECT: 0 is the first name, 1 the surname, 2 the JMBG. The lines
    // at the end count on it.
    std::optional<std::array<QString, 3>> found;
    if (db && idRadnik) {
        try {
            const Recordset r = db->openRecordset(
                QStringLiteral("SELECT Ime, Prezime, JMBG FROM radnici WHERE ID_RADNIK = ?"), {*idRadnik});
            if (!r.eof())
                found = std::array<QString, 3>{r.field(0).text(), r.field(1).text(), r.field(2).text()};
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        }
    }
    if (!found) {
        txtIme->clear();
        txtPrezime->clear();
        txtJMBG->clear();
        // A text the box refuses ("3x" before a Backspace) finds nobody but
        // leaves the case's net, which it cannot be saved with: "3" typed
        // again finds the case as it was.
        if (idRadnik || txtID_Radnik_->text().trimmed().isEmpty())
            txtNeto->setText(shownAmount(Money()));
        return;
    }
    txtIme->setText(yuToUnicode((*found)[0]));
    txtPrezime->setText(yuToUnicode((*found)[1]));
    txtJMBG->setText((*found)[2]);
}

// The number box and lblID are left alone. A number still standing there has no names any more, so
// cmdSnimi_Click refuses it until a change of the number brings them back.
void LeaveRegisterWindow::PobrisiPolja()
{
    txtPrezime->clear();
    txtIme->clear();
    txtJMBG->clear();
    dtOtvaranja->setDate(Clock::today());
    dtZatvaranja->setDate(kOtvoreno);
    txtNeto->setText(shownAmount(Money()));
}

// The label is set first because cmdSnimi_Click reads the key from it later. Key 17 loads case 17
// of this window's register; a case that is not found or cannot be read leaves the same reset
// fields as key 0.
void LeaveRegisterWindow::setLblID(const QString& key)
{
    lblID->setText(key);
    const qint64 id = leadingCode(key);
    if (id == 0) {
        PobrisiPolja();
        return;
    }
    std::optional<LeaveCaseRecord> c;
    if (Database* db = baza()) {
        try {
            c = readLeaveCase(*db, reg_, id);
        } catch (const std::exception& e) {
            reportError(QStringLiteral("Greska kod citanja bolovanja!"), e);
        }
    }
    if (!c) {
        PobrisiPolja();
        return;
    }
    const QString idRadnik = QString::number(c->idRadnik);
    // The same number left by a reset fires no look-up, and the names must show.
    if (txtID_Radnik_->text() == idRadnik)
        lookUpEmployee();
    // The number goes in before the net. Its look-up sets the net to zero when it finds nobody,
    // which would wipe out a net filled in earlier.
    txtID_Radnik_->setText(idRadnik);
    dtOtvaranja->setDate(c->otvaranje);
    dtZatvaranja->setDate(c->zatvaranje);
    txtNeto->setText(shownAmount(c->neto));
}

// The entry frame takes the place of the period frame; hideFrame is the counterpart that brings
// the period back.
void LeaveRegisterWindow::openFrame()
{
    fraBol->hide();
    showFrame(false);
}

// The period frame hidden by openFrame returns here, whichever way the entry ends, so an override
// that left this out would lose the period boxes.
void LeaveRegisterWindow::hideFrame()
{
    RegisterWindow::hideFrame();
    fraBol->show();
}

void LeaveRegisterWindow::onNew()
{
    openFrame();
    setLblID(QStringLiteral("0"));
    txtID_Radnik_->setFocus();
}

// Without a row for the command nothing opens, so the entry frame does not appear with the fields
// of an earlier case.
void LeaveRegisterWindow::onEdit()
{
    QTreeWidgetItem* row = itemForCommand(listBol);
    if (!row)
        return;
    openFrame();
    setLblID(row->text(kKolonaKljuc));
    txtID_Radnik_->setFocus();
}

void LeaveRegisterWindow::onDelete()
{
    QTreeWidgetItem* row = itemForCommand(listBol);
    Database* db = baza();
    if (!row || !db)
        return;
    // The key is taken from the row before the question is asked, so the case deleted is the one
    // the question names.
    const qint64 id = leadingCode(row->text(kKolonaKljuc));
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obrisete bolovanje: ")
                            + row->data(0, Qt::UserRole).toString().trimmed() + QStringLiteral(" od:")
                            + row->text(2) + QStringLiteral(" do:") + row->text(3)))
        return;
    try {
        // False is a case that was not found, an exception a failed database call. Both leave the
        // list as it was; it is read again only after a deletion.
        if (!deleteLeaveCase(*db, reg_, id)) {
            messages().message(QStringLiteral("Greska kod pronalazenja bolovanja!"), MessageIcon::Error);
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja bolovanja!"), e);
        return;
    }
    reloadPeriod();
}

// The checks run in the order number, surname, net, dates, and the first that fails ends the save
// with nothing stored and the frame still open.
void LeaveRegisterWindow::cmdSnimi_Click()
{
    // What is stored is what was typed, or nothing; a number typed wrong is
    // named as such, not as an employee missing.
    const std::optional<long long> idRadnik = wholeInBox(txtID_Radnik_, QStringLiteral("ID"), 1, 2147483647);
    if (!idRadnik)
        return;
    // The surname box is read-only and filled by lookUpEmployee, so an empty one means that the
    // number, though whole and in range, has no employee behind it.
    if (txtPrezime->text().trimmed().isEmpty()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        return;
    }
    const std::optional<Money> neto = amountInBox(txtNeto, QStringLiteral("NETO:"));
    if (!neto)
        return;
    const std::optional<QDate> otvaranje = dtOtvaranja->takenDate();
    const std::optional<QDate> zatvaranje = otvaranje ? dtZatvaranja->takenDate() : std::nullopt;
    if (!zatvaranje)
        return;
    Database* db = baza();
    if (!db)
        return;
    try {
        const qint64 id = leadingCode(lblID->text());
        // The cast cannot overflow, since wholeInBox was given 2147483647, the largest qint32, as
        // its upper limit.
        const LeaveCaseRecord data{qint32(*idRadnik), *otvaranje, *zatvaranje, *neto};
        if (!saveLeaveCase(*db, reg_, id, data)) {
            messages().message(QStringLiteral("GRESKA! Nije pronadjeno otvoreno bolovanje u bazi!"), MessageIcon::Error);
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja bolovanja!"), e);
        return;
    }
    reloadPeriod();
    // Clearing the number fires lookUpEmployee, which empties the names and sets the net to zero
    // as well, so the next new case does not start with this employee.
    txtID_Radnik_->clear();
    hideFrame();
}

// True means that the key is used up here. Ctrl+T is used up even while the entry frame is hidden,
// when it opens nothing; Enter counts only in the number box and without modifiers.
bool LeaveRegisterWindow::ownKey(QObject* watched, QKeyEvent* key)
{
    // Qt marks the Enter of the numeric keypad with KeypadModifier; without removing it that key
    // would not pass as plain Enter below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_T && mods == Qt::ControlModifier) {
        if (fraNovi->isVisible())
            TraziZaposlenog(this, true);
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && mods == Qt::NoModifier && watched == txtID_Radnik_) {
        ProgramState& state = programState();
        // Both are set before the window is opened, because openChild receives only a name and the
        // caller is passed on through the program state.
        state.gPozivalacZaposleni = this;
        state.gIzborZaposleni = true;
        WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
        return true;
    }
    return false;
}

bool LeaveRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the number box opens the picker, so no button is its default meanwhile.
    if (watched == txtID_Radnik_ && event->type() == QEvent::FocusIn) {
        cmdSvi->setDefault(false);
        cmdSvi->setAutoDefault(false);
    }
    // The event goes on to the base in every case; the lines above change only the button.
    return RegisterWindow::eventFilter(watched, event);
}

// The texts are, in order, the object name, the window title, the heading over the list and the
// header of the hidden key column.
frmBolovanje::frmBolovanje(QWidget* parent)
    : LeaveRegisterWindow(sickLeaveRegister(), "frmBolovanje", "Bolovanja duza od 30 dana:",
                          "Spisak radnika koji se nalaze na bolovanju preko 30 dana:", "ID_Bolovanja", parent)
{
}

frmPorodiljsko::frmPorodiljsko(QWidget* parent)
    : LeaveRegisterWindow(maternityRegister(), "frmPorodiljsko", "Porodiljska bolovanja:",
                          "Spisak radnika koji se nalaze na porodiljskom bolovanju:", "ID_BolovanjaPOR", parent)
{
}
