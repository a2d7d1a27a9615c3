/*
 * Lists the creditor parties, edits one in a panel below and, in picker mode, hands a party number
 * back to the calling window. openCreditorPicker puts the caller and the picker flag into the
 * shared program state before it opens the window; Enter or a successful save then ends in
 * odgovori, which fills the caller's box and closes. Outside picker mode a save clears the panel
 * and reloads the list. Rows carry their key and kind as item data, so commands do not depend on
 * the text shown. The Zorvik export refills the same list with its own rows.
 */
#include "master/frmObustaveKrediti.h"
#include "common/typedcodes.h"
#include "app/dialogservice.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/texthelpers.h"
#include "master/creditorpick.h"
#include "db/krediti.h"
#include "db/obustave.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

const QString kZorvikObustave = QStringLiteral("frmZorvikOBustave");
// Both roles are stored on column 0 of a row: the key is read back by idReda, the kind by
// azurirajPartiju.
constexpr int kIdUloga = Qt::UserRole;
constexpr int kTipUloga = Qt::UserRole + 1;

// Gives null while the database is not open, so a caller must test the pointer before it queries.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

// The caption comes in the YU-ASCII spelling, where "Teku}i ra~un" stands for "Tekući račun", and
// is converted for display; the object name is taken as it is.
QPushButton* dugme(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Creating the item with the list as its parent appends it and makes the list its owner. The text
// in oznaka is for display only, as the export may pass something other than the plain number; the
// real key goes into kIdUloga.
QTreeWidgetItem* dodajRed(QTreeWidget* list, qint32 id, int tip, const QString& oznaka, const QString& naziv,
                          const QString& racun)
{
    auto* row = new QTreeWidgetItem(list);
    row->setText(0, oznaka);
    row->setText(1, yuToUnicode(naziv));
    row->setText(2, racun);
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    row->setData(0, kIdUloga, id);
    row->setData(0, kTipUloga, tip);
    return row;
}

}  // namespace

frmObustaveKrediti::frmObustaveKrediti(QWidget* parent)
    : RegisterWindow(parent)
{
    setObjectName(QStringLiteral("frmObustaveKrediti"));
    setWindowTitle(QStringLiteral("Obustave Krediti"));

    listO = new QTreeWidget(this);
    listO->setObjectName(QStringLiteral("listO"));
    listO->setRootIsDecorated(false);
    listO->setSelectionMode(QAbstractItemView::SingleSelection);
    listO->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Naziv kreditne partije"),
                            yuToUnicode(QStringLiteral("Teku}i ra~un"))});
    listO->setColumnWidth(0, px(1000));
    listO->setColumnWidth(1, px(4500));
    listO->setColumnWidth(2, px(3500));
    listO->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    listO->header()->setSectionsClickable(true);

    fraO = new QGroupBox(this);
    fraO->setObjectName(QStringLiteral("fraO"));
    txtNAZIV = new QLineEdit(fraO);
    txtNAZIV->setObjectName(QStringLiteral("txtNAZIV"));
    txtNAZIV->setMaxLength(kDuzina);
    txtTekuci = new QLineEdit(fraO);
    txtTekuci->setObjectName(QStringLiteral("txtTekuci"));
    txtTekuci->setMaxLength(kDuzina);
    chkZbirno = new QCheckBox(fraO);
    chkZbirno->setObjectName(QStringLiteral("chkZbirno"));
    lblID = new QLabel(QStringLiteral("0"), fraO);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setTextFormat(Qt::PlainText);
    fitWidest(txtNAZIV, Widest::Text);
    fitWidest(txtTekuci, Widest::Account);
    fitWidest(lblID, Widest::Number);
    cmdSnimi = dugme("cmdSnimi", "Snimi", fraO);
    cmdIzlaz = dugme("cmdIzlaz", "Izlaz", fraO);
    auto* form = new QFormLayout;
    form->addRow(caption(QStringLiteral("ID:"), fraO), lblID);
    form->addRow(caption(QStringLiteral("Naziv:"), fraO), txtNAZIV);
    form->addRow(caption(QStringLiteral("Teku}i ra~un:"), fraO), txtTekuci);
    form->addRow(caption(QStringLiteral("Zbirni nalog:"), fraO), chkZbirno);
    auto* dugmadPanela = new QVBoxLayout;
    dugmadPanela->addWidget(cmdSnimi);
    dugmadPanela->addWidget(cmdIzlaz);
    dugmadPanela->addStretch(1);
    auto* panel = new QHBoxLayout(fraO);
    panel->addLayout(form, 1);
    panel->addLayout(dugmadPanela);

    cmdObustave = dugme("cmdObustave", "ZOrvik Obustave", this);
    cmdPRoseci = dugme("cmdPRoseci", "Zorvik Kreditori", this);
    cmdPRoseci->hide();

    addStatusPanels({"F5 - Nova", "F6 - A`uriraj", "F9 - Obri{i"});

    auto* zorvik = new QHBoxLayout;
    zorvik->addWidget(cmdObustave);
    zorvik->addWidget(cmdPRoseci);
    zorvik->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listO, 1);
    layout->addWidget(fraO);
    layout->addLayout(zorvik);
    layout->addWidget(StatusBar1);
    resize(px(9700), px(6000));

    // The base class gets the list, the panel and its two buttons, so they must have been created
    // by now. The Zorvik buttons and the header clicks are connected here by this window itself.
    initRegister(listO, fraO, cmdSnimi, cmdIzlaz);
    connect(cmdObustave, &QPushButton::clicked, this, [this] { cmdObustave_Click(); });
    connect(cmdPRoseci, &QPushButton::clicked, this, [this] { cmdPRoseci_Click(); });
    connect(listO->header(), &QHeaderView::sectionClicked, this, [this](int c) { sortiraj(c); });

    cmdObustave->setEnabled(WindowRegistry::hasWindow(kZorvikObustave));
    UcitajPartije();
}

// A missing row gives 0, the same value that stands for "no party" in lblID.
qint32 frmObustaveKrediti::idReda(const QTreeWidgetItem* row)
{
    return row ? row->data(0, kIdUloga).toInt() : 0;
}

void frmObustaveKrediti::UcitajPartije()
{
    // Cleared before the database is tried, so a closed database or a failed read leaves no
    // outdated rows behind.
    listO->clear();
    if (Database* db = baza()) {
        try {
            for (const Krediti::Partija& p : Krediti::partije(*db))
                dodajRed(listO, p.id, p.tip, QString::number(p.id), p.naziv, p.tekuciRacun);
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod ucitavanja kreditnih partija!"), e);
        }
    }
    // A sorted list stays sorted when it is filled again.
    if (kolonaSortiranja_ >= 0)
        listO->sortItems(kolonaSortiranja_, Qt::AscendingOrder);
    // Selected after the sort, so the current row is the one at the top and izaberi has a row to
    // answer with.
    if (listO->topLevelItemCount() > 0)
        listO->setCurrentItem(listO->topLevelItem(0));
}

void frmObustaveKrediti::PobrisiPolja()
{
    // The collective-order box keeps its tick for the next party.
    txtNAZIV->clear();
    txtTekuci->clear();
    // "0" marks a panel without a party; cmdSnimi_Click reads it back as number 0 and does not run
    // an update with it.
    lblID->setText(QStringLiteral("0"));
}

void frmObustaveKrediti::setLblID(qint32 id)
{
    lblID->setText(QString::number(id));
    std::optional<Obustave::Vrsta> vrsta;
    if (Database* db = baza()) {
        try {
            vrsta = Obustave::nadjiVrstu(*db, id);
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod pronalazenja obustave u bazi!"), e);
        }
    }
    // A closed database, a failed read and an unknown number all arrive here with no value, and
    // clearing also sets the number just written to lblID back to "0".
    if (!vrsta) {
        PobrisiPolja();
        return;
    }
    txtNAZIV->setText(yuToUnicode(vrsta->naziv));
    txtTekuci->setText(vrsta->tekuciRacun);
    chkZbirno->setChecked(vrsta->zbirnoPlacanje);
}

// azuriranje is false for a new party and true for a change. The focus starts in the name, the
// first field that a save requires.
void frmObustaveKrediti::prikaziPanel(bool azuriranje)
{
    showFrame(azuriranje);
    txtNAZIV->setFocus();
}

void frmObustaveKrediti::novaPartija()
{
    PobrisiPolja();
    prikaziPanel(false);
}

void frmObustaveKrediti::azurirajPartiju()
{
    // The fields are emptied before the row is checked, so a command without a usable row leaves
    // no data of an earlier party in them.
    PobrisiPolja();
    QTreeWidgetItem* row = itemForCommand(listO);
    if (!row)
        return;
    // After the export the list holds deduction kinds too; only a party is edited here.
    if (row->data(0, kTipUloga).toInt() != Obustave::Kreditor)
        return;
    // Loaded before the panel is shown. If the party is no longer found, the panel still opens,
    // but with number 0, and saving it as an update ends in the not-found message.
    setLblID(idReda(row));
    prikaziPanel(true);
}

void frmObustaveKrediti::cmdSnimi_Click()
{
    // The name goes back to the YU-ASCII spelling, the reverse of what setLblID does, while the
    // account number is not converted in either direction. Trimming comes before the checks, so a
    // field of blanks counts as empty.
    const QString naziv = trimBlanks(unicodeToYu(txtNAZIV->text()));
    const QString racun = trimBlanks(txtTekuci->text());
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv!"), MessageIcon::Information);
        txtNAZIV->setFocus();
        return;
    }
    if (racun.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli tekuci racun!"), MessageIcon::Information);
        txtTekuci->setFocus();
        return;
    }
    Database* db = baza();
    if (!db)
        return;
    // A new party is passed on with number 0, a changed one with the number from lblID, so "17"
    // saves party 17.
    const bool nova = !updating();
    const qint32 id = nova ? 0 : leadingCode(lblID->text());
    std::optional<qint32> snimljena;
    try {
        // An update with no party number finds no party to change.
        if (nova || id != 0)
            snimljena = Krediti::snimiPartiju(*db, id, naziv, racun, chkZbirno->isChecked());
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja kreditne partije!"), e);
        return;
    }
    // No value means that the update had no number or that snimiPartiju returned none. The panel
    // stays open with the typed text.
    if (!snimljena) {
        messages().message(QStringLiteral("Greska kod pronalazenja obustave u bazi!"), MessageIcon::Error);
        return;
    }
    // In picker mode the save is also the pick. The number returned by the save is used because a
    // new party has none in lblID; the window closes, so the list needs no reload.
    if (programState().gIzborObustaveKrediti) {
        odgovori(*snimljena);
        return;
    }
    PobrisiPolja();
    RegisterWindow::hideFrame();
    UcitajPartije();
}

void frmObustaveKrediti::izaberi()
{
    QTreeWidgetItem* row = listO->currentItem();
    // Enter answers only in picker mode and with a current row; otherwise nothing happens and the
    // window stays open.
    if (!programState().gIzborObustaveKrediti || listO->topLevelItemCount() == 0 || !row)
        return;
    odgovori(idReda(row));
}

// The caller is held as a plain widget, so dynamic_cast crosses over to its CreditorPartyBox side,
// which frmKrediti_po_kreditorima, for one, inherits beside QWidget. A caller without that
// interface gets no number.
void frmObustaveKrediti::odgovori(qint32 id)
{
    // A caller closed meanwhile gets nothing; the pick still ends.
    if (auto* caller = dynamic_cast<CreditorPartyBox*>(programState().gPozivalacObustaveKrediti.data()))
        if (QLineEdit* box = caller->txtId_Kredit())
            box->setText(QString::number(id));
    closeWindow();
}

void frmObustaveKrediti::sakrijPanel()
{
    PobrisiPolja();
    // The base version must be named: this class's own hideFrame calls sakrijPanel, so an
    // unqualified call would recurse without end.
    RegisterWindow::hideFrame();
}

void frmObustaveKrediti::sortiraj(int kolona)
{
    // Remembered so that later refills use the same column. The order is ascending on each click;
    // a second click does not reverse it.
    kolonaSortiranja_ = kolona;
    listO->sortItems(kolona, Qt::AscendingOrder);
}

void frmObustaveKrediti::cmdObustave_Click()
{
    // A window of its own beside the main window, made once.
    static QPointer<QWidget> zorvik;
    // The QPointer becomes null when the window is destroyed, which WA_DeleteOnClose brings about
    // on closing. A click therefore raises the open window or makes a new one after a close.
    if (!zorvik) {
        zorvik = WindowRegistry::create(kZorvikObustave);
        if (!zorvik)
            return;
        zorvik->setAttribute(Qt::WA_DeleteOnClose);
    }
    zorvik->show();
    zorvik->raise();
    zorvik->activateWindow();
}

void frmObustaveKrediti::cmdPRoseci_Click()
{
    Database* db = baza();
    if (!db)
        return;
    UlazTekst(QStringLiteral("Prefiks"), QString());
    // UlazTekst leaves its answer in gUlazTekst, so it is read before the second prompt below
    // overwrites it. Only the first character counts: "AB" gives "A", and an empty answer gives an
    // empty prefix.
    const QString prefiks = programState().gUlazTekst.left(1);
    QList<Krediti::ZorvikRed> redovi;
    try {
        redovi = Krediti::zorvikKreditori(*db, prefiks);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja kreditora za izvoz!"), e);
        return;
    }
    // Cleared only after the query has succeeded, so a failed read keeps the rows that were shown.
    listO->clear();
    for (const Krediti::ZorvikRed& r : redovi)
        dodajRed(listO, r.id, r.tip, r.oznaka, r.naziv, r.tekuciRacun);
    if (kolonaSortiranja_ >= 0)
        listO->sortItems(kolonaSortiranja_, Qt::AscendingOrder);
    if (listO->topLevelItemCount() > 0)
        listO->setCurrentItem(listO->topLevelItem(0));

    // Asked once the list is filled and sorted, as the export takes the list's model as it then
    // stands. A blank answer falls back to the default file name.
    UlazTekst(QStringLiteral("Unesite ime excel fajla!"));
    const QString naziv = trimBlanks(programState().gUlazTekst);
    IzveziUExcel(*listO->model(), naziv.isEmpty() ? QStringLiteral("zorvikkreditori") : naziv);
}

bool frmObustaveKrediti::ownKey(QObject* watched, QKeyEvent* key)
{
    // Enter on the numeric keypad carries KeypadModifier; without masking it out, that key would
    // fail the NoModifier test below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_I) {
        cmdPRoseci->show();
        cmdObustave->show();
        return true;
    }
    if (mods == Qt::NoModifier && watched == listO && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // The list takes Enter for itself: a pick in picker mode, nothing otherwise.
        izaberi();
        return true;
    }
    return false;
}

bool frmObustaveKrediti::eventFilter(QObject* watched, QEvent* event)
{
    // The save button is the default only while the focus is outside the list, which leaves Enter
    // in the list to ownKey. The focus events are not consumed and still reach the base filter.
    if (watched == listO) {
        if (event->type() == QEvent::FocusIn)
            cmdSnimi->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            cmdSnimi->setDefault(true);
    }
    return RegisterWindow::eventFilter(watched, event);
}

void frmObustaveKrediti::showEvent(QShowEvent* event)
{
    RegisterWindow::showEvent(event);
    cmdObustave->setEnabled(WindowRegistry::hasWindow(kZorvikObustave));
}

void openCreditorPicker(QWidget* caller)
{
    ProgramState& state = programState();
    // Both values are set before the window opens, so it is in picker mode from its first key
    // press; odgovori reads the caller only when a party is chosen.
    state.gPozivalacObustaveKrediti = caller;
    state.gIzborObustaveKrediti = true;
    WindowRegistry::openChild(QStringLiteral("frmObustaveKrediti"));
}
