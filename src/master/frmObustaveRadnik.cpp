/*
 * Shows one employee's deductions: the standing kinds, black when active and red when not, and the
 * loans below them. Each change of the employee box runs ucitajRadnika, which looks the employee
 * up and, when one is found, fills both lists; brojRadnika reads the number from that box again
 * whenever it is needed. Activating and stopping go through promeniStalnu, which takes the present
 * state from the row colour, writes the change and rebuilds the list. Loans are entered and
 * changed in a separate loan window that gets the employee text or the loan number. One event
 * filter on the window and its children handles Escape and Enter wherever the focus is.
 */
#include "master/frmObustaveRadnik.h"
#include "common/typedcodes.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "master/deductionwindows.h"
#include "master/loanwindow.h"
#include "db/obustave.h"
#include "db/radnici.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {

const QString kLoanWindow = QStringLiteral("frmKrediti");
// Red marks an inactive kind, and neaktivna reads the state back from this very colour, so
// changing how rows are painted changes what can be activated.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Null while the database is not open; the methods here test for it before they query.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

// One column of a list. The title is in the stored form and is converted by postaviKolone, so
// "Upla}eno" is shown with ć.
struct Kolona {
    const char* naslov;
    int sirina;  // twips
    Qt::Alignment poravnanje;
};

// The labels are set first because they create the columns to which the widths and alignments
// below apply.
void postaviKolone(QTreeWidget* list, std::initializer_list<Kolona> kolone)
{
    QStringList naslovi;
    for (const Kolona& k : kolone)
        naslovi << yuToUnicode(QString::fromLatin1(k.naslov));
    list->setHeaderLabels(naslovi);
    int i = 0;
    for (const Kolona& k : kolone) {
        // Columns given as 1 twip would come to less than a pixel, as a pixel is 15 twips at 96
        // dpi; the lower bound keeps them at one pixel.
        list->setColumnWidth(i, std::max(1, px(k.sirina)));
        list->headerItem()->setTextAlignment(i, k.poravnanje | Qt::AlignVCenter);
        ++i;
    }
}

// Cells do not take over the alignment of their header, so it is copied to each row, which keeps
// the column description in postaviKolone the only place to change it.
void poravnaj(QTreeWidgetItem* row, const QTreeWidget* list)
{
    for (int c = 0; c < list->columnCount(); ++c)
        row->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
}

// A date of 5 March 2015 gives "03/2015"; an invalid date gives an empty cell.
QString mesecGodina(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString();
}

// The year set in the program state comes first; with 0 or less there the calendar year is used.
int tekucaGodina()
{
    const int godina = programState().gGodina;
    return godina > 0 ? godina : Clock::today().year();
}

// Meant to run once the cells are filled, because columnCount of a row covers the columns it
// already holds data for.
void obojiRed(QTreeWidgetItem* row, const QColor& boja)
{
    for (int c = 0; c < row->columnCount(); ++c)
        row->setForeground(c, boja);
}

// For the boxes that ucitajRadnika fills; the employee number is the one entry the user types.
QLineEdit* zakljucanoPolje(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

QPushButton* dugme(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmObustaveRadnik::frmObustaveRadnik(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmObustaveRadnik"));
    setWindowTitle(QStringLiteral("Pregled obustava po radniku"));

    txtID_Radnik_ = new QLineEdit(this);
    txtID_Radnik_->setObjectName(QStringLiteral("txtID_Radnik"));
    txtIme = zakljucanoPolje("txtIme", this);
    txtPrezime = zakljucanoPolje("txtPrezime", this);
    txtRM = zakljucanoPolje("txtRM", this);
    txtJMBG = zakljucanoPolje("txtJMBG", this);
    fitWidest(txtID_Radnik_, Widest::Number);
    fitWidest(txtIme, Widest::Text);
    fitWidest(txtPrezime, Widest::Text);
    fitWidest(txtRM, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);

    listStalne = new QTreeWidget(this);
    listStalne->setObjectName(QStringLiteral("listStalne"));
    listStalne->setRootIsDecorated(false);
    listStalne->setSelectionMode(QAbstractItemView::SingleSelection);
    postaviKolone(listStalne, {{"ID", 1000, Qt::AlignLeft},
                               {"Opis", 3000, Qt::AlignLeft},
                               {"Procenat", 1500, Qt::AlignRight},
                               {"Upla}eno", 2000, Qt::AlignRight}});

    listKrediti = new QTreeWidget(this);
    listKrediti->setObjectName(QStringLiteral("listKrediti"));
    listKrediti->setRootIsDecorated(false);
    listKrediti->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last four columns are nearly invisible and only carry values along with the row.
    // cmdAzurKredit_Click takes the loan number from "IDD", because "ID" holds the number of the
    // deduction.
    postaviKolone(listKrediti, {{"ID", 1000, Qt::AlignLeft},
                                {"Opis", 3000, Qt::AlignLeft},
                                {"Po~etak", 1200, Qt::AlignLeft},
                                {"Kraj", 1200, Qt::AlignLeft},
                                {"Iznos rate", 1500, Qt::AlignRight},
                                {"Valuta", 800, Qt::AlignHCenter},
                                {"Upla}eno", 2000, Qt::AlignRight},
                                {"meseci", 1, Qt::AlignLeft},
                                {"IDD", 1, Qt::AlignLeft},
                                {"Prvi deo", 1, Qt::AlignLeft},
                                {"Drugi deo", 1, Qt::AlignLeft}});

    cmdSvi = dugme("cmdSvi", "Poka`i za izabranog radnika", this);
    // The flag serves as state here: handleKey asks isDefault to decide whether Enter shows the
    // employee, and eventFilter clears it.
    cmdSvi->setDefault(true);
    cmdAktiviraj = dugme("cmdAktiviraj", "Aktiviraj obustavu", this);
    cmdPrekini = dugme("cmdPrekini", "Prekini obustavu", this);
    cmdKredit = dugme("cmdKredit", "     Novi     kredit", this);
    cmdAzurKredit = dugme("cmdAzurKredit", "A`uriraj kredit", this);
    cmdIzlaz = dugme("cmdIzlaz", "Izlaz", this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(
        caption(QStringLiteral("NAPOMENA: Crvenom bojom su prikazane trenutno NEAKTIVNE obustave"), StatusBar1), 1);

    auto* radnik = new QGridLayout;
    const std::pair<const char*, QLineEdit*> polja[] = {
        {"ID:", txtID_Radnik_}, {"Ime:", txtIme}, {"Prezime:", txtPrezime}, {"Radno mesto:", txtRM}, {"JMBG:", txtJMBG}};
    int kolona = 0;
    // Puts each caption in row 0 above its box in row 1. After five boxes kolona is 5, which
    // places the button right behind the last of them. Only the number box gets no stretch, so
    // spare width goes to the texts.
    for (const auto& [naslov, box] : polja) {
        radnik->addWidget(caption(QString::fromLatin1(naslov), this), 0, kolona);
        radnik->addWidget(box, 1, kolona);
        radnik->setColumnStretch(kolona, box == txtID_Radnik_ ? 0 : 1);
        ++kolona;
    }
    radnik->addWidget(cmdSvi, 1, kolona);

    auto* stalne = new QHBoxLayout;
    auto* stalneDugmad = new QVBoxLayout;
    stalneDugmad->addWidget(cmdAktiviraj);
    stalneDugmad->addWidget(cmdPrekini);
    stalneDugmad->addStretch(1);
    stalne->addWidget(listStalne, 1);
    stalne->addLayout(stalneDugmad);

    auto* krediti = new QHBoxLayout;
    auto* kreditiDugmad = new QVBoxLayout;
    kreditiDugmad->addWidget(cmdKredit);
    kreditiDugmad->addWidget(cmdAzurKredit);
    kreditiDugmad->addStretch(1);
    kreditiDugmad->addWidget(cmdIzlaz);
    krediti->addWidget(listKrediti, 1);
    krediti->addLayout(kreditiDugmad);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radnik);
    layout->addWidget(caption(QStringLiteral("Stalne obustave"), this));
    layout->addLayout(stalne, 1);
    layout->addWidget(caption(QStringLiteral("Obustave po kreditima"), this));
    layout->addLayout(krediti, 1);
    layout->addWidget(StatusBar1);
    resize(px(12000), px(7500));

    // Key preview: the window's keys work wherever the focus is.
    installEventFilter(this);
    // Has to come after all widgets are built, since findChildren returns only those that exist at
    // the moment. It searches the whole tree, so inner widgets of the lists are covered too; a
    // widget added later would need its own filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Fires on each change, also one made by setText: typing 125 looks up 1, 12 and 125 in turn.
    connect(txtID_Radnik_, &QLineEdit::textChanged, this, [this] { ucitajRadnika(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdAktiviraj, &QPushButton::clicked, this, [this] { cmdAktiviraj_Click(); });
    connect(cmdPrekini, &QPushButton::clicked, this, [this] { cmdPrekini_Click(); });
    connect(cmdKredit, &QPushButton::clicked, this, [this] { cmdKredit_Click(); });
    connect(cmdAzurKredit, &QPushButton::clicked, this, [this] { cmdAzurKredit_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    osveziDugmadKredita();
    // The window opens on its show button, so Enter shows the employee until
    // the employee box is visited.
    cmdSvi->setFocus();
}

// Text that is not a number as a whole, an empty box included, gives 0, and the callers pass that
// on as the employee number.
qint32 frmObustaveRadnik::brojRadnika() const
{
    // The employee number is the whole text: "12a" finds no employee 12.
    return qint32(typedWhole(txtID_Radnik_->text()).value_or(0));
}

// Judged by the name and not by the number: ucitajRadnika empties txtIme when the number finds
// nobody, so a filled name means that the typed number was found.
bool frmObustaveRadnik::radnikIzabran() const
{
    return !trimBlanks(txtIme->text()).isEmpty();
}

// The counterpart of the colouring in PokaziStalne; a null row counts as not inactive.
bool frmObustaveRadnik::neaktivna(const QTreeWidgetItem* row)
{
    return row && row->foreground(sId).color() == kRed;
}

void frmObustaveRadnik::ucitajRadnika()
{
    Database* db = baza();
    std::optional<Radnici::Radnik> radnik;
    if (db) {
        try {
            radnik = Radnici::ucitaj(*db, brojRadnika());
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        }
    }
    // A closed database, a failed read and an unknown number all arrive here. Emptying txtIme is
    // what makes radnikIzabran answer false, so promeniStalnu refuses to write.
    if (!radnik) {
        txtIme->clear();
        txtPrezime->clear();
        txtRM->clear();
        txtJMBG->clear();
        return;
    }
    txtIme->setText(yuToUnicode(radnik->ime));
    txtPrezime->setText(yuToUnicode(radnik->prezime));
    txtRM->setText(yuToUnicode(radnik->radnoMesto));
    txtJMBG->setText(radnik->jmbg);
    // Both lists take the number from the box again, so they show the employee just found.
    PokaziStalne();
    PokaziKredite();
}

// Lists every kind the query returns, not only those the employee has, because an inactive kind
// must have a row from which it can be activated.
void frmObustaveRadnik::PokaziStalne()
{
    listStalne->clear();
    Database* db = baza();
    if (!db)
        return;
    const qint32 idRadnik = brojRadnika();
    try {
        const QList<Obustave::Vrsta> vrste = Obustave::vrsteObustava(*db, false);
        // The employee's rows are read once and compared in memory below, while the paid sum is
        // asked for separately for each kind.
        const std::vector<Obustave::ObustavaRadnika> redovi = Obustave::obustaveRadnika(*db, idRadnik);
        const int godina = tekucaGodina();
        for (const Obustave::Vrsta& v : vrste) {
            auto* row = new QTreeWidgetItem(listStalne);
            row->setText(sId, QString::number(v.id));
            row->setText(sOpis, yuToUnicode(v.naziv));
            // The stored form goes along for the messages of promeniStalnu, which are written in
            // that form.
            row->setData(sOpis, Qt::UserRole, v.naziv);
            row->setText(sProcenat, shownProcenat(v));
            // The sum is asked for with the year from tekucaGodina, unlike the loans, whose sum is
            // asked for by loan number alone.
            row->setText(sUplaceno, shownAmount(Obustave::uplacenoStalna(*db, idRadnik, v.id, godina)));
            poravnaj(row, listStalne);
            // One row naming the kind is enough; several rows for the same kind give the same
            // black line.
            const bool ima = std::any_of(redovi.begin(), redovi.end(),
                                         [&](const Obustave::ObustavaRadnika& r) { return r.idObustava == v.id; });
            obojiRed(row, ima ? kBlack : kRed);
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja stalnih obustava!"), e);
    }
    // Each rebuild ends on the first row, also after a change made further down; the earlier
    // choice is not restored.
    if (listStalne->topLevelItemCount() > 0)
        listStalne->setCurrentItem(listStalne->topLevelItem(0));
}

void frmObustaveRadnik::PokaziKredite()
{
    listKrediti->clear();
    Database* db = baza();
    if (!db)
        return;
    try {
        for (const Obustave::Kredit& k : Obustave::kreditiRadnika(*db, brojRadnika())) {
            auto* row = new QTreeWidgetItem(listKrediti);
            // Two numbers go into the row: idObustava is the one shown, while idOr identifies the
            // loan itself and is used for the paid sum and by the loan window.
            row->setText(kId, QString::number(k.idObustava));
            row->setText(kOpis, yuToUnicode(k.obustava));
            row->setText(kPocetak, mesecGodina(k.pocetak));
            row->setText(kKraj, mesecGodina(k.kraj));
            row->setText(kIznosRate, shownAmount(k.iznos));
            row->setText(kValuta, Obustave::valutaOznaka(k.valuta));
            row->setText(kUplaceno, shownAmount(Obustave::uplacenoKredit(*db, k.idOr)));
            row->setText(kMeseci, QString::number(k.ukupnoMeseci));
            row->setText(kIdd, QString::number(k.idOr));
            row->setText(kPrviDeo, shownAmount(k.prviDeo));
            row->setText(kDrugiDeo, shownAmount(k.drugiDeo));
            poravnaj(row, listKrediti);
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja kredita!"), e);
    }
    if (listKrediti->topLevelItemCount() > 0)
        listKrediti->setCurrentItem(listKrediti->topLevelItem(0));
}

// Reads both lists again for the number in the box, without looking up the name and the other
// employee boxes.
void frmObustaveRadnik::cmdSvi_Click()
{
    PokaziStalne();
    PokaziKredite();
}

void frmObustaveRadnik::cmdAktiviraj_Click()
{
    promeniStalnu(true);
}

void frmObustaveRadnik::cmdPrekini_Click()
{
    promeniStalnu(false);
}

// The shared path of both buttons, with aktiviraj as the wanted state. It requires a found
// employee, a row and a row that is not yet in that state; a write that fails ends the method
// before the list is rebuilt.
void frmObustaveRadnik::promeniStalnu(bool aktiviraj)
{
    if (!radnikIzabran()) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return;
    }
    if (listStalne->topLevelItemCount() > 0) {
        QTreeWidgetItem* row = itemForCommand(listStalne);
        Database* db = baza();
        if (!row || !db)
            return;
        const QString naziv = row->data(sOpis, Qt::UserRole).toString();
        // A red row is inactive: only a red row can be activated, only a black one stopped.
        if (neaktivna(row) != aktiviraj) {
            // Reached when the row already is as asked. Activating a black row compares false with
            // true and reports it as active; stopping a red row compares true with false and
            // reports it as not active.
            messages().message(QStringLiteral("Obustava ") + naziv
                                   + (aktiviraj ? QStringLiteral(" za izabranog radnika je ve} aktivna!")
                                                : QStringLiteral(" za izabranog radnika nije aktivna!")),
                               MessageIcon::Warning);
            return;
        }
        const qint32 vrsta = leadingCode(row->text(sId));
        try {
            if (aktiviraj) {
                Obustave::ukljuci(*db, vrsta, brojRadnika());
            } else if (!Obustave::iskljuci(*db, vrsta, brojRadnika())) {
                // No success message and no rebuild follow, so the row keeps its colour.
                messages().message(QStringLiteral("Greska kod pronalazenja obustave u bazi!!"), MessageIcon::Error);
                return;
            }
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod snimanja obustave radnika!"), e);
            return;
        }
        messages().message(QStringLiteral("Obustava ") + naziv
                               + (aktiviraj ? QStringLiteral(" za izabranog radnika je aktivirana!")
                                            : QStringLiteral(" za izabranog radnika je deaktivirana!")),
                           MessageIcon::Information);
    }
    // The new colour comes from the database and not from repainting the row. An empty list skips
    // the block above and gets here directly, so the kinds are read again.
    PokaziStalne();
}

// Hands over the text of the employee box as typed; when no window comes back, nothing happens.
void frmObustaveRadnik::cmdKredit_Click()
{
    if (LoanWindow* loan = openLoanWindow(this))
        loan->setEmployeeText(txtID_Radnik_->text());
}

void frmObustaveRadnik::cmdAzurKredit_Click()
{
    QTreeWidgetItem* row = itemForCommand(listKrediti);
    if (!row)
        return;
    // The number comes from the narrow "IDD" column; the visible "ID" would point to the deduction
    // and not to this loan.
    if (LoanWindow* loan = openLoanWindow(this))
        loan->setLblID(leadingCode(row->text(kIdd)));
}

void frmObustaveRadnik::otvoriPicker()
{
    // The caller and the choice flag are set before the window is opened, so they are in place
    // from its first moment.
    ProgramState& state = programState();
    state.gPozivalacZaposleni = this;
    state.gIzborZaposleni = true;
    WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
}

// Keeps the two loan buttons disabled as long as the registry has no loan window to open.
void frmObustaveRadnik::osveziDugmadKredita()
{
    const bool ima = WindowRegistry::hasWindow(kLoanWindow);
    cmdKredit->setEnabled(ima);
    cmdAzurKredit->setEnabled(ima);
}

bool frmObustaveRadnik::handleKey(QObject* target, QKeyEvent* key)
{
    // Combinations with Ctrl, Alt or Meta are left alone. Shift is let through, and so is the
    // keypad flag, which the Enter key of the keypad carries.
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The order of the three tests decides what Enter means: the employee box opens the choice
        // of employees, a focused button is pressed, and only elsewhere does the default button
        // count.
        if (target == txtID_Radnik_) {
            otvoriPicker();
            return true;
        }
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            // A focused button answers Enter itself.
            if (button->isEnabled())
                button->click();
            // Taken even when the button is disabled, so Enter on it does not fall through to
            // showing the employee.
            return true;
        }
        // Holds only until the employee box first gets the focus; after that Enter in a list is
        // left to the list.
        if (cmdSvi->isDefault()) {
            cmdSvi->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool frmObustaveRadnik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == txtID_Radnik_ && event->type() == QEvent::FocusIn) {
        // From the first visit of the employee box on, Enter no longer shows the employee.
        cmdSvi->setDefault(false);
        // Queued because a mouse click gives the focus before the box handles the press, and that
        // would drop a selection made right here. The box is the context of the call, so the call
        // is dropped if the box is destroyed first.
        QMetaObject::invokeMethod(txtID_Radnik_, [box = txtID_Radnik_] { SelektujTekst(box); },
                                  Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void frmObustaveRadnik::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
    // Asked again on each show, since the answer from construction time may no longer hold.
    osveziDugmadKredita();
}

void frmObustaveRadnik::closeWindow()
{
    WindowRegistry::closeChild(this);
}
