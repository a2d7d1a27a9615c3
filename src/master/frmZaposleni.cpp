/*
 * Shows the employees in a filtered, sortable list and, beside it, a frame in which one of them is
 * edited. Each change of the data that can affect several columns or the filtering ends in
 * UcitajZaposlene, which reads the rows again, sorts them as before and selects the first. Nearly
 * all commands come from the keyboard: eventFilter sees the keys of the window and its controls
 * first and handleKey turns them into calls. The same window also serves as a picker, and then
 * izaberi hands the number to the calling window and closes this one.
 */
#include "master/frmZaposleni.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/dialogservice.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/printing.h"
#include "common/texthelpers.h"
#include "master/fraRadnik.h"
#include "master/frmTraziZaposlenog.h"
#include "master/frmZanimanje.h"
#include "db/radnici.h"
#include "master/zaposleniprint.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

using namespace Zaposleni;

// ---------------------------------------------------------------------------

std::vector<TextListRow> zaposleniListRows(const QList<Red>& rows)
{
    // Gives the cells in the order of Red::celije and paints the rows of owners blue. The search
    // dialog fills its list through it too, always with the owner mark off.
    std::vector<TextListRow> list;
    list.reserve(std::size_t(rows.size()));
    for (const Red& red : rows) {
        TextListRow row;
        row.cells.assign(red.celije.begin(), red.celije.end());
        if (red.vlasnik)
            row.color = QColor(0, 0, 255);
        list.push_back(std::move(row));
    }
    return list;
}

namespace {
std::vector<TextListColumn> zaposleniColumns(const QStringList& headers)
{
    std::vector<TextListColumn> columns = textColumns(headers);
    // The second bound keeps the loop inside the list when fewer headers are given.
    for (int c = 0; c <= kJmbg && c < int(columns.size()); ++c)
        columns[std::size_t(c)].tinted = true;
    return columns;
}
}  // namespace

// ---------------------------------------------------------------------------

namespace {

// From the second entry on, the text must begin with its code, since filter() reads the number
// from the text. The position is one more than the code: "4 - Ugovor o delu" stands at index 5.
const char* const kTipoviObracunaFiltera[] = {
    "Svi tipovi obra~una", "0 - Stalni radni odnos", "1 - Pripravnik",
    "2 - Volonter",        "3 - Javni radovi",       "4 - Ugovor o delu",
};

// Here filter() uses the position and not the text, so each entry must stand at the index equal to
// its number.
const char* const kTipoviRo[] = {"0 - Svi zaposleni", "1 - Neodredjeno", "2 - Odredjeno"};

}  // namespace

frmZaposleni::frmZaposleni(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmZaposleni"));
    setWindowTitle(QStringLiteral("Zaposleni"));

    cmbTipObracuna2 = new QComboBox(this);
    cmbTipObracuna2->setObjectName(QStringLiteral("cmbTipObracuna2"));
    cmbTipObracuna2->setEditable(true);
    cmbTipObracuna2->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : kTipoviObracunaFiltera)
        cmbTipObracuna2->addItem(yuToUnicode(QString::fromLatin1(entry)));
    cmbTipObracuna2->setCurrentIndex(-1);
    // This text equals no entry and no index is chosen, so the list starts without a filter by
    // type.
    cmbTipObracuna2->setEditText(QStringLiteral("Svi zaposleni"));

    cmbRJ2 = new QComboBox(this);
    cmbRJ2->setObjectName(QStringLiteral("cmbRJ2"));
    cmbTip = new QComboBox(this);
    cmbTip->setObjectName(QStringLiteral("cmbTip"));
    for (const char* entry : kTipoviRo)
        cmbTip->addItem(QString::fromLatin1(entry));
    // Nothing chosen: filter() takes it as 0, and the printout gets no type of employment.
    cmbTip->setCurrentIndex(-1);

    cmdRefresh = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QString(), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setToolTip(QStringLiteral("Osvezi"));
    cmdExcel = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->setToolTip(QStringLiteral("Excel"));
    cmdStampaj = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QString(), this);
    cmdStampaj->setObjectName(QStringLiteral("cmdStampaj"));
    cmdStampaj->setToolTip(QStringLiteral("Stampa"));

    model_ = new ZaposleniListModel(zaposleniColumns(zaglavlja()), this);
    listZ = storedTextTable(QStringLiteral("listZ"), model_, this);
    listZ->horizontalHeader()->setSectionsClickable(true);
    listZ->horizontalHeader()->setHighlightSections(false);
    // One width per column in the order of the headers, so a new column needs its width at the
    // same place.
    const int widths[kBrojKolona] = {2000, 1500, 800, 1900, 1, 1700, 1700, 500, 1500, 1500, 2300};
    for (int k = 0; k < kBrojKolona; ++k)
        listZ->setColumnWidth(k, px(widths[k]));
    // Hidden but still in the model, because sortiraj orders the "ID" column by it.
    listZ->setColumnHidden(kIdSort, true);
    listZ->setMinimumWidth(px(7000));

    chkNeaktivni = new QCheckBox(yuToUnicode(QStringLiteral("Poka`i i neaktivne radnike")), this);
    chkNeaktivni->setObjectName(QStringLiteral("chkNeaktivni"));
    lblVlasnik = caption(QStringLiteral("Vlasnik preduzetnik je obele`en plavom bojom (CTRL +P)"), this);
    lblVlasnik->setObjectName(QStringLiteral("lblVlasnik"));
    lblVlasnik->setFont(screenFont(8, true));
    QPalette pal = lblVlasnik->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblVlasnik->setPalette(pal);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The order matters: the fifth text, panels[4], is the count that UcitajZaposlene and
    // ObrisiRadnika rewrite.
    for (const char* text : {"F5  - Novi radnik", "F6 - A`uriranje podataka", "F9 - Brisanje radnika",
                             "CTRL + T - pretra`ivanje", "Uk.prikazano: 0", "CTRL+P - VLASNIK (plava boja)"}) {
        QLabel* panel = caption(QString::fromLatin1(text), StatusBar1);
        panels << panel;
        StatusBar1->addWidget(panel, 1);
    }

    fraZap = new fraRadnik(this);
    fraZap->setObjectName(QStringLiteral("fraZap"));
    fraZap->hide();

    auto* filters = new QGridLayout;
    filters->addWidget(caption(QStringLiteral("Vrsta primanja:"), this), 0, 0);
    filters->addWidget(cmbTipObracuna2, 1, 0);
    filters->addWidget(caption(QStringLiteral("Radna jedinica"), this), 0, 1);
    filters->addWidget(cmbRJ2, 1, 1);
    // The third chooser and the buttons on a second row: in one row they and
    // the employee's frame beside them outgrow a 1280-pixel screen.
    filters->addWidget(caption(QStringLiteral("Tip radnog odnosa"), this), 2, 0);
    filters->addWidget(cmbTip, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdExcel);
    buttons->addWidget(cmdStampaj);
    buttons->addStretch(1);
    filters->addLayout(buttons, 3, 1);
    filters->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(listZ, 1);
    left->addWidget(chkNeaktivni);
    left->addWidget(lblVlasnik);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(fraZap);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(StatusBar1);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { UcitajZaposlene(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { izvozUExcel(); });
    connect(cmdStampaj, &QPushButton::clicked, this, [this] { stampaj(); });
    connect(chkNeaktivni, &QCheckBox::toggled, this, [this] { UcitajZaposlene(); });
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int k) { sortiraj(k); });
    connect(listZ, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            azurirajRadnika();
    });
    // The list is read anew because the saved data may move the employee or take him out of the
    // filter. The first row is selected afterwards, not the saved one.
    connect(fraZap, &fraRadnik::saved, this, [this](qint32) {
        hideEditor();
        UcitajZaposlene();
    });
    // The first request closes only the editor; with the editor hidden it closes the window.
    connect(fraZap, &fraRadnik::exitRequested, this, [this] {
        if (fraZap->isVisible())
            hideEditor();
        else
            closeWindow();
    });
    connect(fraZap, &fraRadnik::deductionsRequested, this, [this](qint32 id) { openDeductions(id); });

    // The order counts: UcitajZaposlene reads the choosers that fillFilters fills, and watchKeys
    // reaches only the controls that exist when it runs.
    fillFilters();
    UcitajZaposlene();
    watchKeys(this);
}

void frmZaposleni::fillFilters()
{
    cmbRJ2->clear();
    // Added before the database is tested, so the chooser has its "all units" entry even without
    // one.
    cmbRJ2->addItem(QStringLiteral("0 - sve RJ"));
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    try {
        Recordset rs = db->openRecordset(QStringLiteral("SELECT id_rj, Naziv FROM radne_jedinice ORDER BY rowid"));
        // The unit's number leads the text, so filter() can read it back: "3 - Magacin" gives 3.
        for (; !rs.eof(); rs.moveNext())
            cmbRJ2->addItem(yuToUnicode(rs.field(0).text() + QStringLiteral(" - ") + rs.field(1).text()));
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja radnih jedinica!"), e);
    }
    cmbRJ2->setCurrentIndex(0);
}

Zaposleni::Filter frmZaposleni::filter() const
{
    Filter f;
    // The entry "0 - sve RJ" gives 0, which stands for all units.
    f.idRj = leadingCode(cmbRJ2->currentText());
    // Only a chosen entry past the first filters; a typed text does not.
    const int tip = cmbTipObracuna2->currentIndex();
    // An entry picked and then changed by hand keeps its index, so the text is compared as well.
    // Index 5 with its text untouched gives the code 4.
    if (tip >= 1 && cmbTipObracuna2->currentText() == cmbTipObracuna2->itemText(tip))
        f.tipObracuna = leadingCode(cmbTipObracuna2->itemText(tip));
    // No choice has index -1, which becomes 0, the entry for all employees.
    f.tipRo = std::max(cmbTip->currentIndex(), 0);
    f.neaktivni = chkNeaktivni->isChecked();
    return f;
}

// Replaces the whole list. With no database or after a failed read the list becomes empty and the
// count shows 0, so rows of an earlier filter never stay on view.
void frmZaposleni::UcitajZaposlene()
{
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    QList<Red> rows;
    if (db) {
        try {
            rows = ucitajZaposlene(*db, filter());
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja zaposlenih!"), e);
        }
    }
    model_->setRows(zaposleniListRows(rows));
    // New rows come in the order of the read, so the chosen order is applied again, and only then
    // is the first row selected.
    model_->sortByText(sortColumn_);
    if (model_->rowCount() > 0)
        izaberiRed(0);
    panels[4]->setText(QStringLiteral("Uk.prikazano: %1").arg(model_->rowCount()));
}

// Sorts by the clicked column, in ascending order on every click, and remembers it for the next
// reading of the list.
void frmZaposleni::sortiraj(int column)
{
    // The "ID" column sorts by its hidden text key, so 2 comes before 10.
    sortColumn_ = column == kId ? kIdSort : column;
    model_->sortByText(sortColumn_);
    // The arrow goes on the clicked column, not on sortColumn_, which for "ID" is hidden.
    listZ->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    listZ->horizontalHeader()->setSortIndicatorShown(true);
}

// The current cell can remain when its row is no longer selected, so both are tested. The result
// is -1 when no row is chosen.
int frmZaposleni::izabraniRed() const
{
    const QModelIndex current = listZ->currentIndex();
    if (!current.isValid() || !listZ->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.row();
}

void frmZaposleni::izaberiRed(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    // Sets both the current cell and the selection, since izabraniRed wants the two to agree.
    listZ->setCurrentIndex(model_->index(row, 0));
    listZ->selectRow(row);
}

// Tells the user when no row is chosen, so callers simply return on an empty result and need no
// message of their own.
std::optional<qint64> frmZaposleni::izabraniRadnik() const
{
    const int row = izabraniRed();
    if (row < 0) {
        tellNoRowChosen();
        return std::nullopt;
    }
    return leadingCode(model_->cell(row, kId));
}

void frmZaposleni::showEditor()
{
    // Shown before the window grows, so that the room for the frame is counted.
    fraZap->show();
    WindowRegistry::growChildToFit(this);
}

void frmZaposleni::hideEditor()
{
    fraZap->hide();
    // Enter and Ctrl+P act on the list only while it has the focus, so it gets the focus back when
    // the editor goes.
    listZ->setFocus();
}

void frmZaposleni::noviRadnik()
{
    // The frame is shown first, because a hidden box cannot take the focus given below.
    showEditor();
    fraZap->startNew();
    fraZap->txtPrezime->setFocus();
}

void frmZaposleni::azurirajRadnika()
{
    const auto id = izabraniRadnik();
    if (!id)
        return;
    showEditor();
    fraZap->setEmployeeId(qint32(*id));
    fraZap->txtPrezime->setFocus();
}

// The way in for the search dialog: prijemZa names this class among those that take the number
// through setLblID. The employee opens in the editor whether or not the filtered list holds him,
// and the selection in the list does not change.
void frmZaposleni::setLblID(qint32 id)
{
    showEditor();
    fraZap->setEmployeeId(id);
}

void frmZaposleni::ObrisiRadnika()
{
    const auto id = izabraniRadnik();
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!id || !db)
        return;
    // The row is noted for the removal after the questions; it is valid here because
    // izabraniRadnik has found one.
    const int row = izabraniRed();
    try {
        // An employee whose data are used elsewhere is not deleted, and this is settled before the
        // user is asked to confirm.
        if (Radnici::radnikSeKoristi(*db, *id)) {
            PrikaziPoruku(QStringLiteral("Postoje podaci za izabranog radnika!"));
            return;
        }
        // Only the answer 1 goes on to the deletion.
        if (PrikaziPoruku(QStringLiteral("Da li ste sigurni da `elite da obri{ete izabranog radnika iz baze?"), 0, 1)
            != 1)
            return;
        // The row leaves the list only after the database has dropped the employee. The list is
        // not read again, so the count is updated here by hand.
        if (obrisiRadnika(*db, *id)) {
            model_->removeListRow(row);
            panels[4]->setText(QStringLiteral("Uk.prikazano: %1").arg(model_->rowCount()));
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod brisanja radnika!"), e);
    }
}

void frmZaposleni::traziZaposlenog()
{
    TraziZaposlenog(this);
}

void frmZaposleni::opstinaZaSve()
{
    const std::optional<long long> sifra = askWholeIn(QStringLiteral("Unesite sifru opstine"), 0, 2147483647);
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    // Zero is within the accepted range but, like a cancelled question, changes nothing.
    if (!sifra || *sifra == 0 || !db)
        return;
    try {
        // The filters are not passed on, so the rows now shown do not limit the change.
        postaviOpstinuSvima(*db, qint64(*sifra));
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod upisa opstine!"), e);
    }
}

void frmZaposleni::promeniVlasnika()
{
    const auto id = izabraniRadnik();
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!id || !db)
        return;
    try {
        // The present status is read from the database and not from the colour of the row, so the
        // question and the switch rest on the stored value.
        const std::optional<Radnici::Radnik> radnik = Radnici::ucitaj(*db, *id);
        if (!radnik) {
            messages().message(QStringLiteral("Greska!"), MessageIcon::Error, QStringLiteral("Dralen"));
            return;
        }
        const QString pitanje = QStringLiteral("Da li ste sigurni da zelite da da zaposlenom ")
                                + trimBlanks(radnik->prezime) + QLatin1Char(' ') + trimBlanks(radnik->ime);
        // The new status is the opposite of the stored one; the wording of the question and the
        // value written both come from it.
        const bool vlasnik = !radnik->vlasnik;
        const QString kraj = vlasnik ? QStringLiteral(" promenite status u VLASNIK/PREDUZETNIK?")
                                     : QStringLiteral(" iskljucite status VLASNIK/PREDUZETNIK?");
        if (!messages().confirm(pitanje + kraj, QStringLiteral("Dralen")))
            return;
        postaviVlasnika(*db, *id, vlasnik);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod promene vlasnika!"), e);
        return;
    }
    // Read again so that the blue colour follows the new status. A refusal or an error returns
    // earlier and leaves the list and its selection alone.
    UcitajZaposlene();
}

// Enter on a row has two meanings: while a window is picking an employee it returns the number,
// otherwise it opens the occupation dialog for the row.
void frmZaposleni::izaberi()
{
    const auto id = izabraniRadnik();
    if (!id)
        return;
    ProgramState& state = programState();
    if (state.gIzborZaposleni) {
        // A caller that has closed meanwhile gets nothing; the pick still ends.
        if (auto* caller = dynamic_cast<EmployeeNumberBox*>(state.gPozivalacZaposleni.data()))
            if (QLineEdit* box = caller->txtID_Radnik())
                box->setText(QString::number(*id));
        closeWindow();
        return;
    }
    frmZanimanje::prikazi(*id, this);
}

void frmZaposleni::izvozUExcel()
{
    IzveziUExcel(*model_, QStringLiteral("Zaposleni"));
}

// Prints the rows the model holds, in their present order, with the texts of the filters as
// subtitle. The texts are turned back to the stored form first.
void frmZaposleni::stampaj()
{
    ZaposleniFilteri filteri;
    filteri.tipObracuna = unicodeToYu(cmbTipObracuna2->currentText());
    // "0 - sve RJ" is no choice: the subtitle then says "Sve RJ", as the list
    // holds every unit.
    if (filter().idRj > 0)
        filteri.radnaJedinica = unicodeToYu(cmbRJ2->currentText());
    // Left empty when nothing was chosen.
    if (cmbTip->currentIndex() >= 0)
        filteri.tipRO = unicodeToYu(cmbTip->currentText());
    // Stays empty when the company database is not open; the list is printed all the same.
    std::optional<CompanyData> firma;
    if (bazaPreduzecaOtvorena())
        firma = readCompanyData(bazaPreduzeca());
    const frmGlavni* glavni = frmGlavni::instance();
    // Without a main window an empty image takes the place of the logo.
    StampajSpisakZaposlenih(zaposleniRedovi(*model_), filteri, firma, glavni ? glavni->logo() : QImage());
}

// Opens the deductions window and puts the employee number into its box. Zero names no employee,
// so nothing is opened for it.
void frmZaposleni::openDeductions(qint32 id)
{
    if (id == 0)
        return;
    QWidget* window = WindowRegistry::openChild(QStringLiteral("frmObustaveRadnik"));
    // The window is reached through the interface, so its class need not be known here; if it
    // lacks the interface or the box, it opens without a number.
    if (auto* receiver = dynamic_cast<EmployeeNumberBox*>(window))
        if (QLineEdit* box = receiver->txtID_Radnik())
            box->setText(QString::number(id));
}

void frmZaposleni::closeWindow()
{
    WindowRegistry::closeChild(this);
}

void frmZaposleni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// Installs the filter on the widget and on all its descendants, which takes in the boxes of the
// editor. Controls created later have to be passed through here too, or the shortcuts will not
// work while they have the focus.
void frmZaposleni::watchKeys(QWidget* widget)
{
    // The window sees every key before its controls do.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool frmZaposleni::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast below is unchecked.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // Open drop-down lists keep their own keys.
        if (target->window()->windowType() != Qt::Popup && handleKey(target, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True means the key is used up and its control never sees it; false lets the control handle it as
// usual.
bool frmZaposleni::handleKey(QWidget* target, QKeyEvent* key)
{
    // The keypad flag is dropped so that Enter and the function keys act the same from either part
    // of the keyboard.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // The events of a table can arrive at the view or at its viewport, so both count as the list.
    const bool onList = target == listZ || target == listZ->viewport();
    const bool hasRows = model_->rowCount() > 0;

    if (mods == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_T:
            traziZaposlenog();
            return true;
        case Qt::Key_O:
            opstinaZaSve();
            return true;
        case Qt::Key_P:
            if (onList && hasRows)
                promeniVlasnika();
            // Used up even when the list lacks the focus or has no rows.
            return true;
        default:
            return false;
        }
    }
    // Other combinations with Ctrl or Alt go on to the control, so Ctrl+C still copies in a box.
    // Shift is not excluded, and Shift+F5 works like F5.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;

    switch (key->key()) {
    case Qt::Key_Escape:
        // The first Esc hides the editor, the next one closes the window.
        if (fraZap->isVisible())
            hideEditor();
        else
            closeWindow();
        return true;
    case Qt::Key_F5:
        noviRadnik();
        return true;
    case Qt::Key_F6:
        if (hasRows)
            azurirajRadnika();
        // F6 and F9 are used up on an empty list too, which spares the user the message that no
        // row is chosen.
        return true;
    case Qt::Key_F9:
        if (hasRows)
            ObrisiRadnika();
        return true;
    case Qt::Key_F10:
        if (fraZap->isVisible())
            fraZap->Uvoz();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button with the focus comes before the save below, so Enter on any button of the
        // editor presses that button.
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            button->click();
            return true;
        }
        // The editor's save button is the window's default button.
        if (fraZap->isVisible()) {
            fraZap->save();
            return true;
        }
        // Reached only while the editor is hidden, so Enter never picks an employee during
        // editing.
        if (onList) {
            if (hasRows)
                izaberi();
            return true;
        }
        return false;
    default:
        break;
    }
    // "+" moves on like Tab and is not typed.
    if (key->text() == QLatin1String("+")) {
        // This holds for every watched control, so a plus cannot be typed into the boxes of this
        // window, from the keypad either.
        focusNextChild();
        return true;
    }
    return false;
}
