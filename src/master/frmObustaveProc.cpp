/*
 * Maintains the standing deduction kinds and switches them on or off for employees.
 * PrikaziObustave fills the list of kinds from the database; F6 passes the chosen number to
 * setLblID, which fills the boxes, the employee list and its blue marks, after which the window is
 * widened, while F5 starts from emptied boxes. The text of lblID is the shared state: ucitanaVrsta
 * reads the kind number back from it, and 0 means that none is loaded. The colour of an employee
 * row records whether the employee has the kind, so PrikaziRadnike, which paints its rows black,
 * has to be followed by OznaciDodeljene. Names are kept in the stored form and pass through
 * yuToUnicode for display and unicodeToYu on the way back.
 */
#include "master/frmObustaveProc.h"
#include "common/typedcodes.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/obustave.h"
#include "master/deductionwindows.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <algorithm>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kUkupno = QStringLiteral("Ukupno prikazano zaposlenih: ");
constexpr int kDuzina = 100;
// Widths and height are design units that px() converts, not pixels: the narrow width is for the
// kinds alone, the wide one makes room for the employee panel.
constexpr int kUskaSirina = 10080;
constexpr int kSirokaSirina = 15255;
constexpr int kVisina = 8400;
// Columns of listR. The description column also carries the stored form of its text under
// Qt::UserRole, as column 0 does for the name.
constexpr int kKolonaId = 1;
constexpr int kKolonaOpis = 2;
// The two colours are data, not decoration: jePlav compares with exactly this blue, so a row
// painted in another shade would count as not assigned.
const QColor kPlava(0, 0, 255);
const QColor kCrna(0, 0, 0);

// Null while the database is not open, so each caller has to test the result before it queries.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

void info(const QString& text)
{
    messages().message(text, MessageIcon::Information);
}

void oboji(QTreeWidgetItem* item, const QColor& boja)
{
    for (int c = 0; c < item->columnCount(); ++c)
        item->setForeground(c, boja);
}

// The selected row, or the current one when nothing is selected.
QTreeWidgetItem* izabraniRed(QTreeWidget* list)
{
    // The result can be null, when nothing is selected and there is no current row either;
    // unesiOpis relies on jePlav answering false for that.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? list->currentItem() : selected.first();
}

}  // namespace

frmObustaveProc::frmObustaveProc(QWidget* parent)
    : RegisterWindow(parent)
{
    setObjectName(QStringLiteral("frmObustaveProc"));
    setWindowTitle(QStringLiteral("Stalne obustave"));

    listO = new QTreeWidget(this);
    listO->setObjectName(QStringLiteral("listO"));
    listO->setRootIsDecorated(false);
    listO->setSelectionMode(QAbstractItemView::SingleSelection);
    listO->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Naziv obustave"), QStringLiteral("Procenat/Iznos"),
                            QStringLiteral("TIP"), yuToUnicode(QStringLiteral("Teku}i ra~un"))});
    // Given in the order of the header labels and converted by px() below.
    const int sirineO[] = {1000, 3000, 1500, 700, 3500};
    for (int c = 0; c < 5; ++c)
        listO->setColumnWidth(c, px(sirineO[c]));
    listO->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    listO->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);

    fraO = new QGroupBox(this);
    fraO->setObjectName(QStringLiteral("fraO"));
    cmbTip = new QComboBox(fraO);
    cmbTip->setObjectName(QStringLiteral("cmbTip"));
    // The type number is read back in two ways: primeniTip and cmdSnimi_Click take it from the
    // start of the item text, while setLblID uses the stored type as the index. The position of an
    // item in tipStavke therefore has to equal the number its text begins with.
    for (const QString& stavka : Obustave::tipStavke())
        cmbTip->addItem(yuToUnicode(stavka));
    cmbTip->setCurrentIndex(0);
    auto newBox = [this](const char* name) {
        auto* box = new QLineEdit(fraO);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(kDuzina);
        box->setFont(screenFont(10));
        return box;
    };
    txtNAZIV = newBox("txtNAZIV");
    txtGrad = newBox("txtGrad");
    txtProcenat = newBox("txtProcenat");
    txtTekuci = newBox("txtTekuci");
    txtKonto = newBox("txtKonto");
    txtPoziv = newBox("txtPoziv");
    fitWidest(txtNAZIV, Widest::Text);
    fitWidest(txtGrad, Widest::Text);
    fitWidest(txtTekuci, Widest::Account);
    fitWidest(txtPoziv, Widest::Reference);
    lblNaziv = caption(QStringLiteral("Iznos:"), fraO);
    lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    lblProc = caption(QStringLiteral("%"), fraO);
    lblProc->setObjectName(QStringLiteral("lblProc"));
    lblProc->hide();
    // ucitanaVrsta reads this text, so a fresh window counts as having no kind loaded.
    lblID = caption(QStringLiteral("0"), fraO);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    fitWidest(lblID, Widest::Number);
    // The button texts are written in the stored 7-bit form, where signs stand in for letters:
    // "Poka`i" is shown with ž in place of the sign.
    auto newButton = [](const char* text, const char* name, QWidget* parent) {
        auto* button = new QPushButton(yuToUnicode(QString::fromLatin1(text)), parent);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    cmdSnimi = newButton("Snimi", "cmdSnimi", fraO);
    cmdIzlaz = newButton("Izlaz", "cmdIzlaz", fraO);
    cmdSvi = newButton("Postavi za sve radnike", "cmdSvi", fraO);
    cmdNijedan = newButton("Ukloni za sve radnike", "cmdNijedan", fraO);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("Tip obustave:"), fraO), 0, 0);
    grid->addWidget(cmbTip, 0, 1, 1, 2);
    grid->addWidget(lblID, 0, 3);
    grid->addWidget(caption(QStringLiteral("Naziv:"), fraO), 1, 0);
    grid->addWidget(txtNAZIV, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Grad:"), fraO), 2, 0);
    grid->addWidget(txtGrad, 2, 1, 1, 3);
    grid->addWidget(lblNaziv, 3, 0);
    grid->addWidget(txtProcenat, 3, 1);
    grid->addWidget(lblProc, 3, 2);
    grid->addWidget(caption(QStringLiteral("Teku}i ra~un:"), fraO), 4, 0);
    grid->addWidget(txtTekuci, 4, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Konto:"), fraO), 5, 0);
    grid->addWidget(txtKonto, 5, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Poziv na br.zadu`enja"), fraO), 6, 0);
    grid->addWidget(txtPoziv, 6, 1, 1, 3);
    auto* dugmad = new QVBoxLayout;
    for (QPushButton* b : {cmdSnimi, cmdIzlaz, cmdSvi, cmdNijedan})
        dugmad->addWidget(b);
    dugmad->addStretch();
    auto* okvir = new QHBoxLayout(fraO);
    okvir->addLayout(grid, 1);
    okvir->addLayout(dugmad);

    fraRadnici = new QWidget(this);
    fraRadnici->setObjectName(QStringLiteral("fraRadnici"));
    cmdPokaziSve = newButton("Poka`i sve", "cmdPokaziSve", fraRadnici);
    cmdSa = newButton("Poka`i samo sa obustavom", "cmdSa", fraRadnici);
    cmdBez = newButton("Poka`i samo bez obustave", "cmdBez", fraRadnici);
    listR = new QTreeWidget(fraRadnici);
    listR->setObjectName(QStringLiteral("listR"));
    listR->setRootIsDecorated(false);
    listR->setSelectionMode(QAbstractItemView::SingleSelection);
    listR->setHeaderLabels({QStringLiteral("Prezime i ime"), QStringLiteral("ID"), QStringLiteral("Opis")});
    listR->setColumnWidth(0, px(2500));
    listR->setColumnWidth(1, px(800));
    listR->setColumnWidth(2, px(1500));
    // A header whose sections are not clickable emits no sectionClicked, and the sorting connected
    // further down would never run.
    listR->header()->setSectionsClickable(true);
    auto* pomoc1 = caption(QStringLiteral("Plavom bojom su obele`eni radnici kojima je dodeljena obustava. Dvoklikom "
                                          "uklju~ujete ili isklju~ujete obustavu za pojedinog radnika."),
                           fraRadnici);
    pomoc1->setWordWrap(true);
    auto* pomoc2 = caption(QStringLiteral("CTRL + L - Popuni opis (npr. broj licence)"), fraRadnici);
    auto* filteri = new QHBoxLayout;
    for (QPushButton* b : {cmdPokaziSve, cmdSa, cmdBez})
        filteri->addWidget(b);
    auto* panel = new QVBoxLayout(fraRadnici);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(filteri);
    panel->addWidget(listR, 1);
    panel->addWidget(pomoc1);
    panel->addWidget(pomoc2);
    // Hidden until postaviSirinu(true) widens the window for a loaded kind.
    fraRadnici->hide();

    addStatusPanels({"F5 - Nova", "F6 - A`uriraj", "F9 - Obri{i", ""});
    lblUkupno = caption(kUkupno + QStringLiteral("0"), StatusBar1);
    StatusBar1->addWidget(lblUkupno, 2);

    auto* levo = new QVBoxLayout;
    levo->addWidget(listO, 1);
    levo->addWidget(fraO);
    auto* telo = new QHBoxLayout;
    telo->addLayout(levo, 2);
    telo->addWidget(fraRadnici, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(telo, 1);
    layout->addWidget(StatusBar1);
    fixSizeAtLeast(this, kUskaSirina, kVisina);

    // cmdSnimi and cmdIzlaz get no connection of their own in this constructor; they are handed to
    // the base window here, and saving and closing the edit area are written as the overrides
    // onSave and hideFrame.
    initRegister(listO, fraO, cmdSnimi, cmdIzlaz);

    // Connected only after the items were added and the first one was chosen. Those steps change
    // the current index, and primeniTip would then run before lblNaziv, lblProc and txtProcenat
    // exist.
    connect(cmbTip, &QComboBox::currentIndexChanged, this, [this] { primeniTip(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdNijedan, &QPushButton::clicked, this, [this] { cmdNijedan_Click(); });
    connect(cmdPokaziSve, &QPushButton::clicked, this, [this] { cmdPokaziSve_Click(); });
    connect(cmdSa, &QPushButton::clicked, this, [this] { cmdSa_Click(); });
    connect(cmdBez, &QPushButton::clicked, this, [this] { cmdBez_Click(); });
    connect(listR, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { listR_DoubleClick(item); });
    // The column is remembered because PrikaziRadnike builds the rows anew and has to sort them
    // the same way again. It is -1 until a header is clicked for the first time.
    connect(listR->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        kolonaSortiranja_ = column;
        listR->sortItems(column, Qt::AscendingOrder);
    });

    PrikaziObustave();
}

// Tells an assigned employee by the colour of the first column; null counts as not assigned. The
// double click, the description and the filters all decide by this, so whatever changes an
// assignment in the database has to repaint the row as well.
bool frmObustaveProc::jePlav(const QTreeWidgetItem* item)
{
    return item && item->foreground(0).color() == kPlava;
}

// A label of "17" gives 17, and the "0" left by OcistiPolja gives 0, which the callers take as no
// kind loaded.
qint32 frmObustaveProc::ucitanaVrsta() const
{
    return leadingCode(lblID->text());
}

// Rebuilds the list from scratch, so the earlier selection is lost. All kinds are read before the
// first row is added; a failed read or a closed database therefore leaves the list empty.
void frmObustaveProc::PrikaziObustave()
{
    listO->clear();
    Database* db = baza();
    if (!db)
        return;
    try {
        for (const Obustave::Vrsta& v : Obustave::vrsteObustava(*db, true)) {
            auto* item = new QTreeWidgetItem(listO);
            item->setText(0, QString::number(v.id));
            item->setText(1, yuToUnicode(v.naziv));
            item->setText(2, shownProcenat(v));
            // The alignment set in the constructor covers only the header, so the cells of each
            // row need their own.
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            item->setText(3, v.tip == Obustave::Procentualna ? QStringLiteral("%") : QStringLiteral("RSD"));
            item->setText(4, v.tekuciRacun);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja obustava!"), e);
    }
}

void frmObustaveProc::OcistiPolja()
{
    // Dropping the choice fires primeniTip when an item was current, and that call may write to
    // txtProcenat, lblNaziv and lblProc. For this reason the boxes are cleared and the caption and
    // percent sign are reset after this line.
    cmbTip->setCurrentIndex(-1);
    for (QLineEdit* box : {txtNAZIV, txtGrad, txtProcenat, txtTekuci, txtKonto, txtPoziv})
        box->clear();
    // Detaches the window from the kind that was loaded: with 0 here the assignment commands, the
    // filters and the description entry refuse to work.
    lblID->setText(QStringLiteral("0"));
    lblProc->hide();
    lblNaziv->setText(QStringLiteral("Iznos"));
}

// Fits the amount caption and the percent sign to the chosen type. No choice counts as type 0, and
// a number that is neither Fiksna nor Promenljiva is treated as a percentage.
void frmObustaveProc::primeniTip()
{
    const int tip = cmbTip->currentIndex() < 0 ? 0 : leadingCode(cmbTip->currentText());
    if (tip == Obustave::Fiksna || tip == Obustave::Promenljiva) {
        lblNaziv->setText(QStringLiteral("Iznos"));
        lblProc->hide();
        // Choosing the variable type replaces whatever was typed with a zero amount.
        // cmdSnimi_Click lets a zero pass for this type alone.
        if (tip == Obustave::Promenljiva)
            txtProcenat->setText(shownAmount(Money()));
    } else {
        lblNaziv->setText(QStringLiteral("Procenat"));
        lblProc->show();
    }
}

// The label is set first because OznaciDodeljene, called at the end, finds the kind through it.
// Number 0, a closed database and a kind that is not found end alike, with emptied boxes, the
// label back at "0" and true as the result; a DbError is what gives false.
bool frmObustaveProc::setLblID(const QString& text)
{
    lblID->setText(text);
    const qint32 id = leadingCode(text);
    std::optional<Obustave::Vrsta> vrsta;
    if (Database* db = baza(); db && id != 0) {
        try {
            vrsta = Obustave::nadjiVrstu(*db, id);
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja obustave!"), e);
            OcistiPolja();
            return false;
        }
    }
    if (!vrsta) {
        OcistiPolja();
        return true;
    }
    // The type goes in before the amount: a changed index runs primeniTip, which for the variable
    // type writes zero into txtProcenat and would otherwise wipe the stored value. A type outside
    // the range of the combo box selects nothing instead of a wrong item.
    cmbTip->setCurrentIndex(vrsta->tip >= 0 && vrsta->tip < cmbTip->count() ? vrsta->tip : -1);
    txtNAZIV->setText(yuToUnicode(vrsta->naziv));
    txtProcenat->setText(shownProcenat(*vrsta));
    // Account and reference numbers are not words: shown as stored.
    txtTekuci->setText(vrsta->tekuciRacun);
    txtGrad->setText(yuToUnicode(vrsta->grad));
    txtKonto->setText(vrsta->konto);
    txtPoziv->setText(vrsta->poziv);
    // The rows have to exist before they can be marked, and both calls use what was set above:
    // OznaciDodeljene asks for the kind whose number is in lblID.
    PrikaziRadnike();
    OznaciDodeljene();
    return true;
}

// Leaves the type box without a choice, which cmdSnimi_Click takes as type 0, and lblID at "0", so
// the kind cannot be given to employees before it has been saved and opened again.
void frmObustaveProc::novaObustava()
{
    OcistiPolja();
    showFrame(false);
    cmbTip->setFocus();
}

// A kind that was not found does not stop the opening, since setLblID then returns true with
// emptied boxes. The save catches it later, because the number is 0 in update mode.
void frmObustaveProc::azurirajObustavu()
{
    QTreeWidgetItem* item = itemForCommand(listO);
    if (!item)
        return;
    // Also resets the type box to no choice, so that a valid type set by setLblID is a real change
    // and fires primeniTip, which restores the right caption.
    OcistiPolja();
    // A kind that could not be read must not be saved as a new one.
    if (!setLblID(item->text(0))) {
        zatvoriUnos();
        return;
    }
    showFrame(true);
    postaviSirinu(true);
    cmbTip->setFocus();
}

// The common way out of the edit area after a save, on hideFrame and after a failed load. Emptying
// the boxes also sets the kind number to 0, so no later command can act on the closed kind. The
// focus is set last, once fraO is hidden, so that the keyboard ends up in the list.
void frmObustaveProc::zatvoriUnos()
{
    OcistiPolja();
    fraO->hide();
    postaviSirinu(false);
    listO->setFocus();
}

void frmObustaveProc::postaviSirinu(bool siroko)
{
    siroko_ = siroko;
    // Has to come before minimumSizeHint is asked below: a hidden panel takes no room in the
    // layout, so the smallest width differs between the two states.
    fraRadnici->setVisible(siroko);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // What the MDI frame adds around this widget, measured before the width changes. Adding the
    // same difference back afterwards makes the frame fit the new size; outside an MDI window
    // there is nothing to adjust.
    const QSize okvir = sub ? sub->size() - size() : QSize();
    // The design's width, or what the boxes and the list need where that is more.
    setFixedWidth(std::max(px(siroko ? kSirokaSirina : kUskaSirina), minimumSizeHint().width()));
    if (sub)
        sub->resize(size() + okvir);
}

// Checks name, account and amount in this order and stops at the first that fails, so nothing is
// written until all three pass. A failed write leaves the edit area open with the entries still in
// it.
void frmObustaveProc::cmdSnimi_Click()
{
    const QString naziv = trimBlanks(unicodeToYu(txtNAZIV->text()));
    if (naziv.isEmpty()) {
        info(QStringLiteral("Niste uneli naziv!"));
        txtNAZIV->setFocus();
        return;
    }
    const QString racun = trimBlanks(txtTekuci->text());
    if (racun.isEmpty()) {
        info(QStringLiteral("Niste uneli tekuci racun!"));
        txtTekuci->setFocus();
        return;
    }
    // Read from the item text, as primeniTip does, so the check below uses the same type as the
    // caption the user sees.
    const int tip = cmbTip->currentIndex() < 0 ? 0 : leadingCode(cmbTip->currentText());
    // A percentage of the salary or an amount, as the type makes the box; a
    // deduction never pays the employee, so neither is negative. An amount
    // is taken exact to the para, as every amount box takes it.
    const QString polje = unicodeToYu(lblNaziv->text());
    // Both branches end in one optional number; it stays empty when the box gave no acceptable
    // value, and the save stops.
    std::optional<double> procitan;
    if (tip == Obustave::Procentualna) {
        procitan = numberInBox(txtProcenat, polje, procenatRange(tip), 0.0);
    } else if (const std::optional<Money> amount = amountInBox(txtProcenat, polje, procenatRange(tip), Money())) {
        procitan = amount->toDouble();
    }
    if (!procitan)
        return;
    const double iznos = *procitan;
    // Zero is accepted for the variable type alone: 0 with Fiksna stops here, 0 with Promenljiva
    // goes on to the database.
    if (iznos == 0 && tip != Obustave::Promenljiva) {
        info(QStringLiteral("Niste uneli procenat ili iznos!"));
        txtProcenat->setFocus();
        return;
    }
    Database* db = baza();
    if (!db)
        return;
    Obustave::Vrsta vrsta;
    const bool azuriranje = updating();
    // In update mode the number comes from lblID, so "7" there changes kind 7; a new kind is
    // passed on with 0.
    vrsta.id = azuriranje ? ucitanaVrsta() : 0;
    vrsta.naziv = naziv;
    vrsta.procenat = iznos;
    vrsta.tip = tip;
    vrsta.tekuciRacun = racun;
    // Not offered in the window, so each save made here writes true, for changed kinds as well.
    vrsta.zbirnoPlacanje = true;
    vrsta.grad = trimBlanks(unicodeToYu(txtGrad->text()));
    vrsta.konto = trimBlanks(txtKonto->text());
    vrsta.poziv = trimBlanks(txtPoziv->text());
    // The number is tested before snimiVrstu is called, and the order matters: 0 is what a new
    // kind carries, so an update that has lost its number must not get that far.
    try {
        // Id 0 in update mode: the kind vanished while it was being loaded.
        if ((azuriranje && vrsta.id == 0) || !Obustave::snimiVrstu(*db, vrsta)) {
            messages().message(QStringLiteral("Greska kod pronalazenja obustave u bazi!"), MessageIcon::Error);
            return;
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja obustave!"), e);
        return;
    }
    zatvoriUnos();
    PrikaziObustave();
}

// Works on the stored kind, so after F5 it only warns, as the number is 0 until the kind is saved
// and loaded again with F6.
void frmObustaveProc::cmdSvi_Click()
{
    const qint32 id = ucitanaVrsta();
    if (id == 0) {
        messages().message(QStringLiteral("Obustavu morate prethodno da snimite!"), MessageIcon::Warning);
        return;
    }
    // Used for the question alone. The write goes by number, so a name changed in the box but not
    // saved does not alter which kind is assigned.
    const QString naziv = trimBlanks(unicodeToYu(txtNAZIV->text()));
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obustavu: ") + naziv
                            + QStringLiteral(" postavite SVIM radnicima?")))
        return;
    Database* db = baza();
    if (!db)
        return;
    try {
        Obustave::postaviSvima(*db, id);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod postavljanja obustave svim radnicima!"), e);
        return;
    }
    info(QStringLiteral("Postvljanje obustave svim radnicima je uspesno zavr{seno!"));
    // The marks are read back from the database rather than painted blue outright. This recolours
    // the rows now listed and does not apply an earlier filter again.
    OznaciDodeljene();
}

// Mirrors cmdSvi_Click, but returns without a word when no kind is loaded, since there is nothing
// to remove.
void frmObustaveProc::cmdNijedan_Click()
{
    const qint32 id = ucitanaVrsta();
    if (id == 0)
        return;
    const QString naziv = trimBlanks(unicodeToYu(txtNAZIV->text()));
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obustavu: ") + naziv
                            + QStringLiteral(" uklonite SVIM radnicima?")))
        return;
    Database* db = baza();
    if (!db)
        return;
    try {
        Obustave::ukloniSvima(*db, id);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod uklanjanja obustave svim radnicima!"), e);
        return;
    }
    info(QStringLiteral("Brisanje obustave svim radnicima je uspesno zavr{seno!"));
    OznaciDodeljene();
}

// Counts the rows actually in the list, so it has to run after each step that adds or removes
// some, as PrikaziRadnike and filtriraj do.
void frmObustaveProc::prikaziBroj()
{
    lblUkupno->setText(kUkupno + QString::number(listR->topLevelItemCount()));
}

// Builds the employee list anew, black and without descriptions, whatever was shown before. The
// callers follow it with OznaciDodeljene, without which every employee would look unassigned.
void frmObustaveProc::PrikaziRadnike()
{
    listR->clear();
    if (Database* db = baza()) {
        try {
            // COALESCE makes an empty nije_u_ro count as 0, so employees without a value are
            // listed too; any other value leaves the employee out.
            Recordset rs = db->openRecordset(QStringLiteral(
                "SELECT id_radnik, Prezime, Ime FROM radnici WHERE COALESCE(nije_u_ro, 0) = 0 ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext()) {
                const QString ime = rs[QStringLiteral("Prezime")].text() + QStringLiteral(" ")
                                    + rs[QStringLiteral("Ime")].text();
                auto* item = new QTreeWidgetItem(listR);
                item->setText(0, yuToUnicode(ime));
                // The stored form is kept beside the shown one because listR_DoubleClick puts the
                // name into a question written in the stored form.
                item->setData(0, Qt::UserRole, ime);
                item->setText(kKolonaId, rs[QStringLiteral("id_radnik")].text());
                oboji(item, kCrna);
            }
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        }
    }
    // Rows arrive in rowid order, so a sorting chosen earlier has to be applied again after each
    // rebuild.
    if (kolonaSortiranja_ >= 0)
        listR->sortItems(kolonaSortiranja_, Qt::AscendingOrder);
    prikaziBroj();
}

// Brings the colour and both forms of the description into line with the database in both
// directions: an employee without a row turns black again and loses the text. A failed read
// returns before any row is touched, so the old marks stay.
void frmObustaveProc::OznaciDodeljene()
{
    Database* db = baza();
    if (!db)
        return;
    QHash<qint32, QString> opisi;  // the first row of each employee
    // Two rows for employee 5 with the descriptions "A" and "B" leave "A", because a number
    // already in the table is not replaced.
    try {
        for (const Obustave::ObustavaRadnika& r : Obustave::obustaveVrste(*db, ucitanaVrsta()))
            if (!opisi.contains(r.idRadnik))
                opisi.insert(r.idRadnik, r.opis);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja obustava radnika!"), e);
        return;
    }
    for (int i = 0; i < listR->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listR->topLevelItem(i);
        // Matched by the number in the ID column, so the way the list is sorted makes no
        // difference.
        const auto it = opisi.constFind(leadingCode(item->text(kKolonaId)));
        const bool ima = it != opisi.constEnd();
        oboji(item, ima ? kPlava : kCrna);
        item->setText(kKolonaOpis, ima ? yuToUnicode(*it) : QString());
        item->setData(kKolonaOpis, Qt::UserRole, ima ? *it : QString());
    }
}

// Starts from the full list each time. After one filter the other half of the employees is gone
// from the widget, and the opposite filter would have nothing left to show.
void frmObustaveProc::filtriraj(bool zadrziPlave)
{
    if (ucitanaVrsta() == 0)
        return;
    PrikaziRadnike();
    OznaciDodeljene();
    // Runs from the end because taking a row out moves the later ones up: with blue, black, blue
    // and zadrziPlave true, row 1 is removed after row 2 was already tested. takeTopLevelItem
    // gives up ownership, hence the delete.
    for (int i = listR->topLevelItemCount() - 1; i >= 0; --i)
        if (jePlav(listR->topLevelItem(i)) != zadrziPlave)
            delete listR->takeTopLevelItem(i);
    // PrikaziRadnike has already shown the unfiltered number; this replaces it with what is left.
    prikaziBroj();
}

// Lifts a filter by reading the employees again; the chosen sorting survives through
// kolonaSortiranja_.
void frmObustaveProc::cmdPokaziSve_Click()
{
    if (ucitanaVrsta() == 0)
        return;
    PrikaziRadnike();
    OznaciDodeljene();
}

void frmObustaveProc::cmdSa_Click()
{
    filtriraj(true);
}

void frmObustaveProc::cmdBez_Click()
{
    filtriraj(false);
}

// Switches the kind on for a black row and off for a blue one, after a question. The colour
// changes only once the database call has returned, so a DbError leaves the row as it was. A row
// that no longer fits the current filter stays listed until the list is rebuilt.
void frmObustaveProc::listR_DoubleClick(QTreeWidgetItem* item)
{
    const qint32 id = ucitanaVrsta();
    Database* db = baza();
    if (!item || listR->topLevelItemCount() == 0 || id == 0 || !db)
        return;
    const qint32 radnik = leadingCode(item->text(kKolonaId));
    const QString pitanje = QStringLiteral(", za radnika: ") + item->data(0, Qt::UserRole).toString();
    const QString obustava = unicodeToYu(txtNAZIV->text());
    try {
        if (!jePlav(item)) {
            if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da ukljucite obustavu: ") + obustava
                                    + pitanje))
                return;
            Obustave::ukljuci(*db, id, radnik);
            oboji(item, kPlava);
        } else {
            if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da iskljucite obustavu: ") + obustava
                                    + pitanje))
                return;
            if (!Obustave::iskljuci(*db, id, radnik))
                messages().message(QStringLiteral("Greska!"));
            oboji(item, kCrna);
            item->setText(kKolonaOpis, QString());
            item->setData(kKolonaOpis, Qt::UserRole, QString());
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja obustave radnika!"), e);
    }
}

// A description belongs to an assignment, so only a blue row is accepted; jePlav also turns away
// the null that izabraniRed can return.
void frmObustaveProc::unesiOpis()
{
    QTreeWidgetItem* item = izabraniRed(listR);
    const qint32 id = ucitanaVrsta();
    Database* db = baza();
    if (!jePlav(item) || id == 0 || !db)
        return;
    // The stored form is offered for editing and the answer is saved unconverted; only the visible
    // cell goes through yuToUnicode.
    const std::optional<QString> opis =
        messages().askText(QStringLiteral("Unesite opis"), item->data(kKolonaOpis, Qt::UserRole).toString());
    if (!opis)
        return;  // closed: the description stays as it was
    try {
        if (!Obustave::postaviOpis(*db, id, leadingCode(item->text(kKolonaId)), *opis)) {
            messages().message(QStringLiteral("Greska!"));
            return;
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja opisa!"), e);
        return;
    }
    // Changed only after the write succeeded. Both forms are set together, since the next edit
    // starts from the one under Qt::UserRole.
    item->setText(kKolonaOpis, yuToUnicode(*opis));
    item->setData(kKolonaOpis, Qt::UserRole, *opis);
}

// Takes Ctrl+L only when the key comes from the employee list itself. The modifiers are compared
// as a whole, so Ctrl+Shift+L is not taken.
bool frmObustaveProc::ownKey(QObject* watched, QKeyEvent* key)
{
    if (watched == listR && key->key() == Qt::Key_L && key->modifiers() == Qt::ControlModifier) {
        unesiOpis();
        return true;
    }
    return false;
}
