/*
 * Shows the loans of one credit party in a list with their instalments, periods and totals, and
 * opens the loan editor for a new or a selected loan. The party number box is the hub: picking a
 * combo entry writes its number there, and the change of text looks the party up and fills the
 * list. The month and year choosers narrow the list on request. The party combo and `partije_` run
 * in parallel by index, and `puniPartije_` silences the combo's signals while both are refilled.
 * The editor is opened with this window as its caller, and `refreshLoans` fills the list again.
 */
#include "master/frmKrediti_po_kreditorima.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/codebox.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/krediti.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Set in the combo as it stands; the two payment texts below are kept in the 7-bit Yugoslav coding
// and pass through `yuToUnicode` when shown, so "Pla}anje" appears as "Plaćanje".
const QString kPocetniTekst = QStringLiteral("Odaberite kreditora - kreditnu partiju sa liste ili unesite ID");
const QString kZbirno = QStringLiteral("1 - Pla}anje preko zbirnog naloga");
const QString kPojedinacno = QStringLiteral("0 - Pla}anje preko pojedina~nih naloga");

// Null while the database is not open. Callers test the pointer and skip their query, so the
// window can be built and used without a connection.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

// Rounds half to even, so a value of 2.5 gives 2 and 3.5 gives 4.
qint32 celiBroj(const QString& text)
{
    const double broj = roundHalfEven(readNumber(text), 0);
    // The range is tested before the cast because converting a double outside the range of qint32
    // is undefined. The test is written as a negation so that NaN, which fails both comparisons,
    // also gives 0.
    if (!(broj >= -2147483648.0 && broj <= 2147483647.0))
        return 0;
    return qint32(broj);
}

// The caption is given in the 7-bit coding and decoded here, so "Poka`i" becomes "Pokaži"; callers
// must not decode it first.
QPushButton* dugme(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// An invalid date gives an empty text, so its cell in the list stays blank.
QString kratakDatum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The sum of the instalments: one amount when the loans share a currency (or
// there are none), otherwise each currency's sum with its code, so that
// dinars and euros are never added up.
QString ukupnoPrikaz(const std::vector<std::pair<int, Money>>& zbirovi)
{
    // With one currency the amount stands without a code; with no loans a default `Money` is
    // shown. From two currencies on, the parts are joined with "; ", each followed by its currency
    // code.
    if (zbirovi.size() <= 1)
        return shownAmount(zbirovi.empty() ? Money() : zbirovi.front().second);
    QStringList delovi;
    for (const auto& [valuta, iznos] : zbirovi)
        delovi << shownAmount(iznos) + QLatin1Char(' ') + Obustave::valutaOznaka(valuta);
    return delovi.join(QStringLiteral("; "));
}

}  // namespace

// The order of the steps matters: the child widgets are created first, then the event filter is
// put on them, then the signals are connected, and the choosers are filled last.
frmKrediti_po_kreditorima::frmKrediti_po_kreditorima(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKrediti_po_kreditorima"));
    setWindowTitle(QStringLiteral("Krediti po kreditorima"));

    auto* fraPartija = new QGroupBox(QStringLiteral("Kreditna partija - Kreditor"), this);
    cmbPartija = new QComboBox(fraPartija);
    cmbPartija->setObjectName(QStringLiteral("cmbPartija"));
    cmbPartija->setEditable(true);
    // Typed text must not become a new entry, because an entry without its number in `partije_`
    // would shift the indexes that `izaberiPartiju` relies on.
    cmbPartija->setInsertPolicy(QComboBox::NoInsert);
    cmbPartija->setCompleter(nullptr);
    txtId_Kredit_ = new QLineEdit(fraPartija);
    txtId_Kredit_->setObjectName(QStringLiteral("txtId_Kredit"));
    txtKNaziv = new QLineEdit(fraPartija);
    txtKNaziv->setObjectName(QStringLiteral("txtKNaziv"));
    txtKNaziv->setReadOnly(true);
    txtKTekuci = new QLineEdit(fraPartija);
    txtKTekuci->setObjectName(QStringLiteral("txtKTekuci"));
    txtKTekuci->setReadOnly(true);
    fitWidest(txtId_Kredit_, Widest::Number);
    fitWidest(txtKNaziv, Widest::Text);
    fitWidest(txtKTekuci, Widest::Account);
    lblZbir = new QLabel(fraPartija);
    lblZbir->setObjectName(QStringLiteral("lblZbir"));
    lblZbir->setTextFormat(Qt::PlainText);
    lblZbir->setAlignment(Qt::AlignCenter);
    auto* partija = new QGridLayout(fraPartija);
    partija->addWidget(cmbPartija, 0, 0, 1, 4);
    partija->addWidget(caption(QStringLiteral("ID:"), fraPartija), 1, 0);
    partija->addWidget(txtId_Kredit_, 1, 1);
    partija->addWidget(caption(QStringLiteral("Kreditor:"), fraPartija), 1, 2);
    partija->addWidget(txtKNaziv, 1, 3);
    partija->addWidget(caption(QStringLiteral("Teku}i  ra~un:"), fraPartija), 2, 2);
    partija->addWidget(txtKTekuci, 2, 3);
    partija->addWidget(lblZbir, 3, 0, 1, 4);

    auto* fraMesec = new QGroupBox(this);
    cmbGod = new QComboBox(fraMesec);
    cmbGod->setObjectName(QStringLiteral("cmbGod"));
    cmbGod->setEditable(true);
    cmbGod->setInsertPolicy(QComboBox::NoInsert);
    cmbMEsec = new QComboBox(fraMesec);
    cmbMEsec->setObjectName(QStringLiteral("cmbMEsec"));
    cmbMEsec->setEditable(true);
    cmbMEsec->setInsertPolicy(QComboBox::NoInsert);
    cmdPokazi = dugme("cmdPokazi", "Poka`i za izabrani mesec", fraMesec);
    cmdCelaGodina = dugme("cmdCelaGodina", "Poka`i za celu godinu", fraMesec);
    auto* mesec = new QGridLayout(fraMesec);
    mesec->addWidget(caption(QStringLiteral("Izaberite godinu:"), fraMesec), 0, 0);
    mesec->addWidget(cmbGod, 0, 1);
    mesec->addWidget(caption(QStringLiteral("Izaberite mesec:"), fraMesec), 1, 0);
    mesec->addWidget(cmbMEsec, 1, 1);
    mesec->addWidget(cmdPokazi, 0, 2);
    mesec->addWidget(cmdCelaGodina, 1, 2);

    listKrediti = new QTreeWidget(this);
    listKrediti->setObjectName(QStringLiteral("listKrediti"));
    listKrediti->setRootIsDecorated(false);
    listKrediti->setSelectionMode(QAbstractItemView::SingleSelection);
    struct Kolona {
        const char* naslov;
        int sirina;
        Qt::Alignment poravnanje;
    };
    // Titles are placed by position while `Pokazi` writes cells by the column constants, so both
    // must keep the same order. The last two columns get a width of 1: they carry the sort key and
    // the loan number for the code, not for reading.
    const Kolona kolone[kBrojKolona] = {
        {"Prezime i ime", 3000, Qt::AlignLeft}, {"ID_Radnik", 1200, Qt::AlignLeft},
        {"Mese~na rata", 1600, Qt::AlignRight}, {"Po~etak", 1700, Qt::AlignLeft},
        {"Kraj", 1700, Qt::AlignLeft},          {"UKUPNO", 1600, Qt::AlignRight},
        {"Poziv na broj", 2500, Qt::AlignLeft}, {"ID_Radnik Sort", 1, Qt::AlignLeft},
        {"ID_OR", 1, Qt::AlignLeft},
    };
    QStringList naslovi;
    for (const Kolona& k : kolone)
        naslovi << yuToUnicode(QString::fromLatin1(k.naslov));
    listKrediti->setHeaderLabels(naslovi);
    for (int c = 0; c < kBrojKolona; ++c) {
        // The lower bound of one pixel keeps a column from getting width 0 when its small stored
        // width is scaled down. `Pokazi` later copies the alignment set on the header to the cells
        // of each row.
        listKrediti->setColumnWidth(c, std::max(1, px(kolone[c].sirina)));
        listKrediti->headerItem()->setTextAlignment(c, kolone[c].poravnanje | Qt::AlignVCenter);
    }
    // A tree widget's header does not report clicks by default; without this `sectionClicked`
    // would not fire and `sortiraj` would not run.
    listKrediti->header()->setSectionsClickable(true);

    lblUkupno = caption(QStringLiteral("Ukupno:"), this);
    lblUkupno->setObjectName(QStringLiteral("lblUkupno"));
    txtUkupno = new QLineEdit(this);
    txtUkupno->setObjectName(QStringLiteral("txtUkupno"));
    txtUkupno->setReadOnly(true);
    txtUkupno->setAlignment(Qt::AlignRight);

    cmdSvi = dugme("cmdSvi", "Dodaj novi", this);
    // This marks the button as the default one; the Enter key itself is handled in `handleKey`,
    // which clicks it.
    cmdSvi->setDefault(true);
    cmdAzurKredit = dugme("cmdAzurKredit", "A`uriraj kredit", this);
    cmdObracun = dugme("cmdObracun", "[tampaj", this);
    cmdIzlaz = dugme("cmdIzlaz", "Izlaz", this);

    auto* gore = new QHBoxLayout;
    gore->addWidget(fraPartija, 3);
    gore->addWidget(fraMesec, 2);
    auto* ukupno = new QHBoxLayout;
    ukupno->addStretch(1);
    ukupno->addWidget(lblUkupno);
    ukupno->addWidget(txtUkupno);
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(cmdSvi);
    dugmad->addWidget(cmdAzurKredit);
    dugmad->addWidget(cmdObracun);
    dugmad->addStretch(1);
    dugmad->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gore);
    layout->addWidget(listKrediti, 1);
    layout->addLayout(ukupno);
    layout->addLayout(dugmad);
    resize(px(14000), px(8000));

    // Key preview: the window's keys work wherever the focus is.
    installEventFilter(this);
    // Covers the widgets that exist at this moment, including the line edits inside the editable
    // combos. A widget added after this loop needs its own filter, or Escape and Enter pressed in
    // it may not be seen here first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Typing, picking from the combo and clearing all end in this one signal, so the party details
    // are refreshed in a single place.
    connect(txtId_Kredit_, &QLineEdit::textChanged, this, [this] { prikaziPartiju(); });
    connect(cmbPartija, &QComboBox::currentIndexChanged, this, [this](int i) { izaberiPartiju(i); });
    // `currentIndexChanged` stays silent when the same entry is picked again, which matters after
    // typing in the combo has cleared the number; `activated` covers that case. When both fire,
    // the second writes the same number, and an unchanged text raises no second lookup.
    connect(cmbPartija, &QComboBox::activated, this, [this](int i) { izaberiPartiju(i); });
    // `textEdited` comes from the user's typing, not from `setEditText`. Once the text is edited
    // it no longer stands for the picked party, so the number is cleared and the details with it.
    connect(cmbPartija->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!puniPartije_)
            txtId_Kredit_->clear();
    });
    connect(listKrediti->header(), &QHeaderView::sectionClicked, this, [this](int c) { sortiraj(c); });
    connect(cmdPokazi, &QPushButton::clicked, this, [this] { cmdPokazi_Click(); });
    connect(cmdCelaGodina, &QPushButton::clicked, this, [this] { cmdCelaGodina_Click(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdAzurKredit, &QPushButton::clicked, this, [this] { cmdAzurKredit_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    for (int g = 2009; g <= 2099; ++g)
        cmbGod->addItem(QString::number(g));
    cmbMEsec->addItems(monthChoices());
    const QDate danas = Clock::today();
    // Months count from 1 and combo entries from 0, so March, month 3, selects index 2.
    cmbMEsec->setCurrentIndex(danas.month() - 1);
    // The year is written as text, so the current year shows even if it lies outside the listed
    // 2009 to 2099.
    cmbGod->setEditText(QString::number(danas.year()));
    PuniPartije();
}

void frmKrediti_po_kreditorima::PuniPartije()
{
    // Clearing the combo and adding its first entry change the current index, which would call
    // `izaberiPartiju` in the middle of the filling and overwrite the party number. The flag must
    // stay set until the index and the text are final.
    puniPartije_ = true;
    cmbPartija->clear();
    partije_.clear();
    if (Database* db = baza()) {
        try {
            for (const Krediti::Partija& p : Krediti::partijeZaIzbor(*db)) {
                cmbPartija->addItem(yuToUnicode(p.naziv + QLatin1Char(' ') + p.tekuciRacun));
                // Entry and number are added as a pair, so a database error halfway leaves a
                // shorter list whose indexes still match.
                partije_.push_back(p.id);
            }
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod ucitavanja kreditnih partija!"), e);
        }
    }
    // The index is reset before the prompt is written, because changing the index replaces the
    // text in the edit field.
    cmbPartija->setCurrentIndex(-1);
    cmbPartija->setEditText(kPocetniTekst);
    puniPartije_ = false;
}

// Does not load anything itself: writing the number sets off `prikaziPartiju`. An index without a
// party, such as -1, clears the number.
void frmKrediti_po_kreditorima::izaberiPartiju(int index)
{
    if (puniPartije_)
        return;
    if (index >= 0 && index < partije_.size())
        txtId_Kredit_->setText(QString::number(partije_[index]));
    else
        txtId_Kredit_->clear();
}

// Runs at each change of the number, so typing 125 looks up 1, 12 and then 125, and a party found
// on the way fills the list too.
void frmKrediti_po_kreditorima::prikaziPartiju()
{
    // A party number typed is the whole text: "12a" finds no party 12.
    const qint32 id = qint32(typedWhole(txtId_Kredit_->text()).value_or(0));
    std::optional<Krediti::Partija> partija;
    if (Database* db = baza()) {
        try {
            partija = Krediti::aktivnaPartija(*db, id);
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod pronalazenja kreditne partije!"), e);
        }
    }
    // No open database, a failed query and an unknown number all end here: the party's details are
    // cleared, while the list and its total are left as they were.
    if (!partija) {
        txtKNaziv->clear();
        txtKTekuci->clear();
        lblZbir->clear();
        return;
    }
    txtKNaziv->setText(yuToUnicode(partija->naziv));
    txtKTekuci->setText(partija->tekuciRacun);
    lblZbir->setText(yuToUnicode(partija->zbirnoPlacanje ? kZbirno : kPojedinacno));
    // Zero for month and year asks for the loans without a chosen month, the same call as in
    // `cmdCelaGodina_Click`.
    Pokazi(0, 0, id);
}

// Refills the list and the total for a party. The steps run in a fixed order: read the loans,
// build the rows, report an amount out of range, show the total, sort, and then select the first
// row.
void frmKrediti_po_kreditorima::Pokazi(int mesec, int godina, qint32 id)
{
    listKrediti->clear();
    Database* db = baza();
    if (!db)
        return;
    QList<Krediti::KreditPartije> krediti;
    try {
        krediti = Krediti::kreditiPartije(*db, id, mesec, godina);
    } catch (const DbError& e) {
        // After the message the method goes on with no loans, so the list stays empty and the
        // total is that of an empty list.
        reportError(QStringLiteral("Greska kod ucitavanja kredita!"), e);
    }
    std::optional<MoneyRangeError> vanOpsega;
    for (const Krediti::KreditPartije& k : krediti) {
        // A loan whose total leaves the money range keeps its row with the
        // total empty; the user is told once, after the list is whole.
        QString ukupno;
        try {
            // The loan's total is the instalment times the number of months: 1500 over 24 months
            // gives 36000. The field below the list sums the instalments, not this column.
            ukupno = shownAmount(k.iznos * Money(k.ukupnoMeseci));
        } catch (const MoneyRangeError& e) {
            if (!vanOpsega)
                vanOpsega = e;
        }
        auto* row = new QTreeWidgetItem(listKrediti);
        row->setText(kIme, yuToUnicode(trimBlanks(k.prezime) + QLatin1Char(' ') + trimBlanks(k.ime)));
        row->setText(kIdRadnik, QString::number(k.idRadnik));
        row->setText(kRata, shownAmount(k.iznos));
        row->setText(kPocetak, kratakDatum(k.pocetak));
        row->setText(kKraj, kratakDatum(k.kraj));
        row->setText(kUkupno, ukupno);
        row->setText(kPoziv, k.pozivNaBroj + QLatin1Char(' '));
        // Cells compare as text, where "10" precedes "9". Adding 10000 gives 10009 and 10010,
        // which sort correctly; this holds for numbers from 0 to 89999, where the sum has five
        // digits. The addition is done in 64 bits so that a large number cannot overflow.
        row->setText(kSort, QString::number(qint64(k.idRadnik) + 10000));
        row->setText(kIdOr, QString::number(k.idOr));
        for (int c = 0; c < kBrojKolona; ++c)
            row->setTextAlignment(c, Qt::Alignment(listKrediti->headerItem()->textAlignment(c)));
    }
    if (vanOpsega)
        reportError(QStringLiteral("Greska kod racunanja ukupnog iznosa kredita!"), *vanOpsega);
    try {
        txtUkupno->setText(ukupnoPrikaz(Krediti::zbiroviPoValutama(krediti)));
    } catch (const std::exception& e) {
        txtUkupno->clear();
        reportError(QStringLiteral("Greska kod sabiranja kredita!"), e);
    }
    // A sorted list stays sorted when it is filled again.
    if (kolonaSortiranja_ >= 0)
        listKrediti->sortItems(kolonaSortiranja_, Qt::AscendingOrder);
    // Selecting comes after sorting, so the current row is the one shown on top.
    if (listKrediti->topLevelItemCount() > 0)
        listKrediti->setCurrentItem(listKrediti->topLevelItem(0));
}

// The chosen column is remembered so that `Pokazi` can apply it to the next filling. The order is
// ascending, also on a second click on the same column.
void frmKrediti_po_kreditorima::sortiraj(int kolona)
{
    // The employee number sorts by its shifted copy, so 9 comes before 10.
    kolonaSortiranja_ = kolona == kIdRadnik ? kSort : kolona;
    listKrediti->sortItems(kolonaSortiranja_, Qt::AscendingOrder);
}

// The list comes back for the month and year in the choosers, even if it was last filled without
// them.
void frmKrediti_po_kreditorima::refreshLoans()
{
    cmdPokazi_Click();
}

void frmKrediti_po_kreditorima::cmdPokazi_Click()
{
    // Without a valid month or year the method stops before `Pokazi`, so the rows already shown
    // remain.
    const std::optional<int> mesec = codeInChooser(cmbMEsec, QStringLiteral("Izaberite mesec:"), 1, 12);
    if (!mesec)
        return;
    const std::optional<int> godina = codeInChooser(cmbGod, QStringLiteral("Izaberite godinu:"), kTypedYearMin, kTypedYearMax);
    if (!godina)
        return;
    // A number box that is empty or not wholly a number passes 0 as the party.
    Pokazi(*mesec, *godina, qint32(typedWhole(txtId_Kredit_->text()).value_or(0)));
}

// The choosers are not read here; the list is the one a newly found party gets.
void frmKrediti_po_kreditorima::cmdCelaGodina_Click()
{
    Pokazi(0, 0, qint32(typedWhole(txtId_Kredit_->text()).value_or(0)));
}

// Hands the editor the party and the month chosen here and puts the focus on the employee, which
// is still to be entered. No loan number is passed, so the editor is left with a new loan.
void frmKrediti_po_kreditorima::cmdSvi_Click()
{
    LoanWindow* loan = openLoanWindow(this);
    if (!loan)
        return;
    loan->setPartyText(txtId_Kredit_->text());
    loan->focusEmployee();
    loan->setRepaymentMonth(cmbMEsec->currentIndex());
}

void frmKrediti_po_kreditorima::cmdAzurKredit_Click()
{
    QTreeWidgetItem* row = itemForCommand(listKrediti);
    if (!row)
        return;
    // Both numbers are taken from the row before the editor opens, so nothing after that depends
    // on the row still being in the list.
    const qint32 idRadnik = celiBroj(row->text(kIdRadnik));
    const qint32 idOr = celiBroj(row->text(kIdOr));
    LoanWindow* loan = openLoanWindow(this);
    if (!loan)
        return;
    loan->setPartyText(txtId_Kredit_->text());
    loan->setEmployeeText(QString::number(idRadnik));
    // The loan number is what makes this a change of a stored loan; with an empty `lblID` the
    // editor treats the loan as new.
    loan->setLblID(idOr);
}

// Returns true when the key is used up, which keeps the focused widget from handling it as well.
bool frmKrediti_po_kreditorima::handleKey(QObject* target, QKeyEvent* key)
{
    // Enter on the numeric keypad carries the keypad modifier, so that one is ignored;
    // combinations with Shift, Ctrl or Alt are left to the widgets.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the party number box opens the picker instead of adding a loan, so this test
        // must come before the general case below.
        if (target == txtId_Kredit_) {
            openCreditorPicker(this);
            return true;
        }
        // A focused button answers Enter itself.
        if (auto* button = qobject_cast<QPushButton*>(target))
            button->click();
        else
            cmdSvi->click();
        return true;
    default:
        return false;
    }
}

bool frmKrediti_po_kreditorima::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == txtId_Kredit_) {
        // The party box answers Enter with the picker, so "Dodaj novi" is no default while it has the focus.
        if (event->type() == QEvent::FocusIn) {
            cmdSvi->setDefault(false);
            // The selection is queued because a mouse click gives the focus first and then places
            // the cursor, which would drop a selection made at once. With the box as context, the
            // call is discarded if the box is destroyed before it runs.
            QMetaObject::invokeMethod(txtId_Kredit_, [box = txtId_Kredit_] { SelektujTekst(box); },
                                      Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            cmdSvi->setDefault(true);
        }
    }
    // Focus events are passed on after the default button is switched, so the box still handles
    // them itself.
    return QWidget::eventFilter(watched, event);
}

// Escape and the "Izlaz" button both end here, so closing goes through the window registry either
// way.
void frmKrediti_po_kreditorima::closeWindow()
{
    WindowRegistry::closeChild(this);
}
