/*
 * Shows one employee in a panel of boxes and writes the entries back to the payroll database. The
 * label lblID holds the employee's number, and load() fills the boxes from it or resets them for a
 * new employee. load() also sets the caption of the save button, which save() later reads to
 * choose between changing a row and adding one. Uvoz() fills part of the boxes from a separate
 * database and leaves saving to the user. Boxes show Unicode while records hold the stored form,
 * so text is converted on the way in and out.
 */
#include "master/fraRadnik.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "common/datebox.h"
#include "common/identifiers.h"
#include "app/firmdatabases.h"
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/radnici.h"
#include "db/radnikuvoz.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QString kSnimi = QStringLiteral("Snimi");
// Both captions are in the stored form: they are converted for the button, and save() converts the
// button's text back before comparing it with this one.
const QString kAzuriraj = QStringLiteral("A`uriraj");
// A coefficient or an allowance factor of the employee.
const NumberRange kKoeficijent{0, 1000, 4};

QStringList tipoviObracunaEditor()
{
    QStringList entries;
    // The order of the entries matters, because load() and save() use the position in the list as
    // the stored code.
    for (const Radnici::TipObracuna& tip : Radnici::tipoviObracuna())
        entries << QString::fromLatin1(tip.editor);
    return entries;
}

QLineEdit* textBox(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A limit of 0 means none is set here, so Qt's own default limit stays.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QComboBox* comboBox(QWidget* parent, const char* name, bool editable, const QStringList& stored = {})
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // Without this, pressing Enter in an editable box would add the typed text to the list as a
    // new entry.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& entry : stored)
        box->addItem(yuToUnicode(entry));
    // Adding the first entry to an empty box makes Qt select it; the reset keeps "nothing chosen"
    // as the starting state.
    box->setCurrentIndex(-1);
    return box;
}

QDateEdit* datePicker(QWidget* parent, const char* name, const char* naziv)
{
    auto* picker = new DateBox(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCaption(QString::fromLatin1(naziv));
    // setDate() below compares stored dates with these two limits before it touches the picker.
    picker->setMinimumDate(QDate(1753, 1, 1));
    picker->setMaximumDate(QDate(9999, 12, 31));
    return picker;
}

// Texts of the boxes in the stored form, and back.
QString stored(const QLineEdit* box)
{
    return unicodeToYu(box->text());
}

QString stored(const QComboBox* box)
{
    return unicodeToYu(box->currentText());
}

// The leading number of a text, as a whole number (halves to even).
qint64 wholeNumber(const QString& text)
{
    const double value = std::rint(readNumber(text));
    // Written as a negated comparison so that NaN is refused too. The bound lies below the largest
    // qint64, about 9.22e18, so the cast that follows is always defined.
    if (!(std::fabs(value) < 9.0e18))
        throw std::overflow_error("whole number out of range");
    return static_cast<qint64>(value);
}

// No choice and an empty text, for an editable list.
void clearChoice(QComboBox* box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

// The entry whose leading number is `code`; -1 when none.
int entryOf(const QComboBox* box, qint64 code)
{
    // Compares whole numbers, not the beginnings of texts: code 12 finds "12 - ..." and passes
    // over "120 - ...". When two entries share a number, the first one wins.
    for (int i = 0; i < box->count(); ++i)
        if (readNumber(box->itemText(i)) == double(code))
            return i;
    return -1;
}

// The entry whose leading number is `code`; none: no choice.
void chooseByNumber(QComboBox* box, qint64 code)
{
    const int i = entryOf(box, code);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        clearChoice(box);
}

void setDate(QDateEdit* picker, const QDate& date)
{
    // An invalid date, or one outside the picker's limits, leaves the picker as it was. A caller
    // that needs a fallback has to set it beforehand.
    if (date.isValid() && date >= picker->minimumDate() && date <= picker->maximumDate())
        picker->setDate(date);
}

// The fields of the editor: as tall as they are where there is room, and
// scrolling on a small screen, while the buttons below them stay in view.
class FieldScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Qt caps the size hint of a scroll area, which would make the panel scroll even with room to
    // spare; this one asks for the full height of the fields. The scroll bar's width is included
    // so that the bar does not take space from the fields when it appears.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
    // It scrolls up and down only: as wide as its fields need at least.
    QSize minimumSizeHint() const override
    {
        const QSize least = QScrollArea::minimumSizeHint();
        if (!widget())
            return least;
        // The horizontal bar is switched off in build(), so a narrower area would cut the fields
        // off with no way to reach them.
        const int width = widget()->minimumSizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        return QSize(std::max(least.width(), width), least.height());
    }
};

}  // namespace

fraRadnik::fraRadnik(QWidget* parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("fraZap"));
    setTitle(QStringLiteral("Zaposleni"));
    // The boxes must exist before fillLists() puts entries into them and before the caption below
    // is set.
    build();
    fillLists();
    // The caption tells whether the fixed amount is gross or net. save() passes the same text on
    // when it checks txtNeto, so its wording names the box the user sees.
    lblFiksni->setText(programState().gBrutoOsnovna ? QStringLiteral("FIKSNI BRUTO")
                                                    : QStringLiteral("FIKSNI NETO"));
    hide();
}

fraRadnik::~fraRadnik() = default;

void fraRadnik::build()
{
    cmbVrsta = comboBox(this, "cmbVrsta", true);
    cmbPR = comboBox(this, "cmbPR", false);
    txtPrezime = textBox(this, "txtPrezime");
    txtIme = textBox(this, "txtIme");
    // 0 stands for no stored employee; a new one keeps this number until it has been saved.
    lblID = new QLabel(QStringLiteral("0"), this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Box);
    lblID->setMinimumWidth(px(900));
    cmdUvoz = new QPushButton(QStringLiteral("?"), this);
    cmdUvoz->setObjectName(QStringLiteral("cmdUvoz"));
    cmdUvoz->setAutoDefault(false);
    txtSifraVrstePRimanja = textBox(this, "txtSifraVrstePRimanja", 9);
    txtJMBG = textBox(this, "txtJMBG", 13);
    cmbPol = comboBox(this, "cmbPol", true, Radnici::polovi());
    chkInvalid = new QCheckBox(QStringLiteral("Invalid"), this);
    chkInvalid->setObjectName(QStringLiteral("chkInvalid"));
    txtLK = textBox(this, "txtLK");
    txtTelefon = textBox(this, "txtTelefon");
    txtAdresa = textBox(this, "txtAdresa");
    cmbOpstina = comboBox(this, "cmbOpstina", true);
    cmbRJ = comboBox(this, "cmbRJ", true);
    txtOpis = comboBox(this, "txtOpis", true);
    txtKOeficijent = textBox(this, "txtKOeficijent");
    txtFunkcijski_Dodatak = textBox(this, "txtFunkcijski_Dodatak");
    txtOtezani_Uslovi = textBox(this, "txtOtezani_Uslovi");
    cmbSS = comboBox(this, "cmbSS", true, Radnici::stepeniStrucneSpreme());
    lblFiksni = new QLabel(this);
    lblFiksni->setObjectName(QStringLiteral("lblFiksni"));
    txtNeto = textBox(this, "txtNeto");
    txtNeto->setText(shownAmount(Money()));
    txtNeto->setAlignment(Qt::AlignRight);
    txtNeto->setFont(screenFont(8, true));
    txtNeto->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
    txtBrojUgovora = textBox(this, "txtBrojUgovora");
    txtAneks = textBox(this, "txtAneks");
    dtDatum = datePicker(this, "dtDatum", "Datum zasnivanja radnog odnosa");
    txtPG = textBox(this, "txtPG");
    txtPM = textBox(this, "txtPM");
    txtPD = textBox(this, "txtPD");
    // The order of the two entries matters: load() and onTipROChosen() take position 1 as fixed
    // term. save() reads the entry's leading number instead and takes any value other than 0 as
    // fixed term.
    cmbTipRO = comboBox(this, "cmbTipRO", false, {QString::fromLatin1(Radnici::kNeodredjeno), QString::fromLatin1(Radnici::kOdredjeno)});
    dtDatumOdredjeno = datePicker(this, "dtDatumOdredjeno", "Radni odnos na odre|eno do");
    cmTipTIp = comboBox(this, "cmTipTIp", false, tipoviObracunaEditor());
    cmbBanka = comboBox(this, "cmbBanka", true);
    txtTekuci = textBox(this, "txtTekuci", 200);
    chkTekuci = new QCheckBox(yuToUnicode(QStringLiteral("Isplata preko teku}eg ra~una")), this);
    chkTekuci->setObjectName(QStringLiteral("chkTekuci"));
    // Position 0 is active and position 1 inactive for load() and onStatusChosen(), while save()
    // works with the codes 1 and 2, of which 2 means inactive.
    cmbStatus = comboBox(this, "cmbStatus", true, {QString::fromLatin1(Radnici::kStatusAktivan), QString::fromLatin1(Radnici::kStatusNeaktivan)});
    lblOdjava = new QLabel(QStringLiteral("Datum odjave:"), this);
    lblOdjava->setObjectName(QStringLiteral("lblOdjava"));
    dtOdjave = datePicker(this, "dtOdjave", "Datum odjave");
    // This box is never shown or placed in the grid. It carries the stored value from load() to
    // save(), so that changing an employee does not wipe it.
    txtLBO = textBox(this, "txtLBO");
    txtLBO->hide();
    cmdObustave = new QPushButton(QStringLiteral("Obustave"), this);
    cmdObustave->setObjectName(QStringLiteral("cmdObustave"));
    cmdObustave->setAutoDefault(false);
    cmdSnimi = new QPushButton(yuToUnicode(kSnimi), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    // Enter should save. The other buttons give up auto-default, since in a dialog a focused
    // auto-default button would take the key for itself.
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setAutoDefault(false);

    // What the boxes hold at their widest; the others hold amounts.
    for (QLineEdit* text : {txtPrezime, txtIme, txtTelefon, txtAdresa, txtAneks})
        fitWidest(text, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);
    fitWidest(txtTekuci, Widest::Account);
    for (QLineEdit* number : {txtPG, txtPM, txtPD})
        fitWidest(number, Widest::Number);
    fitWidest(lblID, Widest::Number);

    // The grades start at 0 without gaps, so the position in the list is the grade itself, and
    // load() and save() use it directly.
    for (int grade = 0; grade <= 10; ++grade)
        cmbPR->addItem(QString::number(grade));
    cmbPR->setCurrentIndex(-1);

    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("fraPolja"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Places up to three widgets side by side in one row and moves the shared row counter on. An
    // empty label leaves the first column of that row blank.
    auto add = [&](const QString& label, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        if (!label.isEmpty())
            grid->addWidget(caption(label, this), row, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* w : {a, b, c})
            if (w)
                line->addWidget(w);
        grid->addLayout(line, row, 1);
        ++row;
    };
    add(QStringLiteral("Vrsta primanja"), cmbVrsta);
    add(QStringLiteral("Platni razred:"), cmbPR);
    add(QStringLiteral("Prezime:"), txtPrezime);
    add(QStringLiteral("Ime:"), txtIme);
    add(QString(), lblID, cmdUvoz);
    auto* podrazumevano = caption(QStringLiteral("podrazumevano 101101000"), this);
    add(QStringLiteral("[ifra vrste primanja"), txtSifraVrstePRimanja, podrazumevano);
    add(QStringLiteral("JMBG:"), txtJMBG);
    add(QStringLiteral("Pol:"), cmbPol, chkInvalid);
    add(QStringLiteral("Br.lk:/telefon:"), txtLK, txtTelefon);
    add(QStringLiteral("Adresa:"), txtAdresa);
    add(QStringLiteral("Op{tina:"), cmbOpstina);
    add(QStringLiteral("Radna jedinica:"), cmbRJ);
    add(QStringLiteral("Opis radnog mesta:"), txtOpis);
    add(QStringLiteral("Koef./funk./uslovi:"), txtKOeficijent, txtFunkcijski_Dodatak, txtOtezani_Uslovi);
    add(QStringLiteral("Stru~na sprema:"), cmbSS);
    // This row bypasses add() because its label is a member whose text is set after build(). The
    // sign-off row below does so too, because its label is shown and hidden along with its date.
    grid->addWidget(lblFiksni, row, 0);
    grid->addWidget(txtNeto, row++, 1);
    add(QStringLiteral("Br.ugovora"), txtBrojUgovora);
    add(QStringLiteral("Aneks"), txtAneks);
    add(QStringLiteral("Datum zasnivanja radnog odnosa:"), dtDatum);
    add(QStringLiteral("Prethodni sta`: G / M / D"), txtPG, txtPM, txtPD);
    add(QStringLiteral("Tip radnog odnosa"), cmbTipRO, dtDatumOdredjeno);
    add(QStringLiteral("Vrsta obra~una:"), cmTipTIp);
    add(QStringLiteral("Banka:"), cmbBanka);
    add(QStringLiteral("Teku}i ra~un:"), txtTekuci, chkTekuci);
    add(QStringLiteral("Status:"), cmbStatus);
    grid->addWidget(lblOdjava, row, 0);
    grid->addWidget(dtOdjave, row++, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdObustave);
    buttons->addStretch();
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    auto* scroll = new FieldScroll(this);
    scroll->setObjectName(QStringLiteral("scrPolja"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // These start hidden; choosing an inactive status or a fixed term brings them up.
    lblOdjava->hide();
    dtOdjave->hide();
    dtDatumOdredjeno->hide();

    // Only the boxes listed here select their text on gaining focus; another box needs adding to
    // the list to behave the same.
    for (QLineEdit* box : {txtPrezime, txtIme, txtJMBG, txtLBO, txtLK, txtTelefon, txtAdresa,
                           txtKOeficijent, txtFunkcijski_Dodatak, txtOtezani_Uslovi, txtPG, txtPM,
                           txtPD, txtSifraVrstePRimanja, txtTekuci})
        box->installEventFilter(this);

    // activated fires only when the user chooses, not when code sets the index. That is why load()
    // calls both handlers itself after setting these two boxes.
    connect(cmbStatus, &QComboBox::activated, this, [this] { onStatusChosen(); });
    connect(cmbTipRO, &QComboBox::activated, this, [this] { onTipROChosen(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdUvoz, &QPushButton::clicked, this, [this] { Uvoz(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, &fraRadnik::exitRequested);
    connect(cmdObustave, &QPushButton::clicked, this, [this] {
        // An employee not yet saved has number 0 and no row that deductions could belong to, so
        // the button does nothing.
        if (employeeId() != 0)
            emit deductionsRequested(employeeId());
    });
}

bool fraRadnik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The delay of 0 lets the mouse click finish first. Passing the box as context cancels the
        // call if the box is destroyed in the meantime.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // Selecting at once would be undone by the click that gave the focus.
            QTimer::singleShot(0, box, [box] { SelektujTekst(box); });
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void fraRadnik::fillLists()
{
    // Without an open database every list filled here stays empty, the fixed kinds of income at
    // the end included.
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    // Entries take the form "12 - Name". The leading number is what entryOf() searches for, so the
    // code must stay in front.
    auto fill = [](QComboBox* box, Recordset rs, const char* code, const char* name) {
        for (; !rs.eof(); rs.moveNext())
            box->addItem(yuToUnicode(rs[code].text() + QStringLiteral(" - ") + rs[name].text()));
        box->setCurrentIndex(-1);
    };
    fill(cmbRJ, db->openRecordset(QStringLiteral("radne_jedinice")), "id_rj", "Naziv");
    fill(cmbBanka, db->openRecordset(QStringLiteral("banke")), "ID_BAnka", "banka");
    for (const QString& entry : Radnici::stavkeZanimanja(*db))
        txtOpis->addItem(yuToUnicode(entry));
    txtOpis->setCurrentIndex(-1);
    fill(cmbOpstina, db->openRecordset(QStringLiteral("SELECT SIFRA, Naziv FROM opstine ORDER BY SIFRA")),
         "SIFRA", "Naziv");
    for (const QString& entry : Radnici::vrste())
        cmbVrsta->addItem(yuToUnicode(entry));
    clearChoice(cmbVrsta);
}

void fraRadnik::onStatusChosen()
{
    // No choice has position -1 and counts as active, which keeps the sign-off date hidden.
    const bool inactive = cmbStatus->currentIndex() >= 1;
    lblOdjava->setVisible(inactive);
    dtOdjave->setVisible(inactive);
    // Today is only a starting value for a fresh choice; load() puts the stored date over it after
    // calling this.
    if (inactive)
        dtOdjave->setDate(Clock::today());
}

void fraRadnik::onTipROChosen()
{
    const bool fixedTerm = cmbTipRO->currentIndex() == 1;
    dtDatumOdredjeno->setVisible(fixedTerm);
    if (fixedTerm)
        dtDatumOdredjeno->setDate(Clock::today());
}

void fraRadnik::startNew()
{
    // Sets the label directly instead of calling setEmployeeId(0), which returns early when the
    // label already shows 0 and would leave earlier typing in the boxes.
    lblID->setText(QStringLiteral("0"));
    load();
}

void fraRadnik::setEmployeeId(qint32 id)
{
    const QString text = QString::number(id);
    // Asking for the employee already shown does not reload, so changes typed but not yet saved
    // stay in the boxes.
    if (lblID->text() == text)
        return;
    lblID->setText(text);
    load();
}

qint32 fraRadnik::employeeId() const
{
    return static_cast<qint32>(wholeNumber(lblID->text()));
}

void fraRadnik::load()
{
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    // A closed database is treated like an unknown number: the editor opens blank, ready for a new
    // employee.
    const std::optional<Radnici::Radnik> found = db ? Radnici::ucitaj(*db, employeeId()) : std::nullopt;

    if (!found) {
        for (QLineEdit* box : {txtIme, txtPrezime, txtJMBG, txtLBO, txtLK, txtAdresa, txtFunkcijski_Dodatak,
                               txtOtezani_Uslovi, txtBrojUgovora, txtAneks, txtTelefon, txtSifraVrstePRimanja,
                               txtTekuci, txtNeto})
            box->clear();
        for (QComboBox* box : {txtOpis, cmbStatus, cmbRJ, cmbBanka, cmbSS, cmbPol, cmbOpstina})
            clearChoice(box);
        txtKOeficijent->setText(QStringLiteral("1"));
        txtPG->setText(QStringLiteral("0"));
        txtPM->setText(QStringLiteral("0"));
        txtPD->setText(QStringLiteral("0"));
        dtDatum->setDate(Clock::today());
        cmbVrsta->setCurrentIndex(-1);
        // Plain text, not a chosen entry. save() takes the first two characters, so an untouched
        // new employee is stored with kind "01".
        cmbVrsta->setEditText(QStringLiteral("01"));
        chkTekuci->setChecked(true);
        chkInvalid->setChecked(false);
        cmbPR->setCurrentIndex(-1);
        cmbTipRO->setCurrentIndex(-1);
        cmTipTIp->setCurrentIndex(-1);
        dtDatumOdredjeno->hide();
        lblOdjava->hide();
        dtOdjave->hide();
        // This caption makes the next save() add a row, so it has to be set whenever no employee
        // was found.
        cmdSnimi->setText(yuToUnicode(kSnimi));
        return;
    }

    const Radnici::Radnik& r = *found;
    clearChoice(cmbVrsta);
    const QStringList& vrste = Radnici::vrste();
    for (int i = 0; i < vrste.size(); ++i) {
        // Compares the first two characters of each entry with the stored code, ignoring case. An
        // empty or unknown code leaves the box cleared.
        if (!r.vrsta.isEmpty() && vrste[i].left(2).compare(r.vrsta, Qt::CaseInsensitive) == 0) {
            cmbVrsta->setCurrentIndex(i);
            break;
        }
    }
    // A grade outside 0 to 10 has no entry and shows as no choice, which save() would then store
    // as 0.
    cmbPR->setCurrentIndex(r.platniRazred >= 0 && r.platniRazred <= 10 ? r.platniRazred : -1);
    txtPrezime->setText(yuToUnicode(r.prezime));
    txtIme->setText(yuToUnicode(r.ime));
    txtSifraVrstePRimanja->setText(yuToUnicode(r.sifraVrstePrihoda));
    txtJMBG->setText(yuToUnicode(r.jmbg));
    // The stored codes 1 and 2 are positions 0 and 1 in the list; any other value shows as no
    // choice.
    if (r.pol == 1 || r.pol == 2)
        cmbPol->setCurrentIndex(r.pol - 1);
    else
        clearChoice(cmbPol);
    chkInvalid->setChecked(r.invalid);
    txtLK->setText(yuToUnicode(r.licnaKarta));
    txtTelefon->setText(yuToUnicode(r.telefon));
    txtAdresa->setText(yuToUnicode(r.adresa));
    chooseByNumber(cmbOpstina, r.sifraOpstine);
    chooseByNumber(cmbRJ, r.idRj);
    // The job description is free text that need not match an entry, so it is written into the
    // edit line rather than looked up in the list.
    txtOpis->setCurrentIndex(-1);
    txtOpis->setEditText(yuToUnicode(r.radnoMesto));
    // Each box shows its number as its own rule reads it back.
    txtKOeficijent->setText(shownNumber(plainNumber(r.koeficijent), kKoeficijent));
    txtFunkcijski_Dodatak->setText(shownNumber(plainNumber(r.funkcijskiDodatak), kKoeficijent));
    txtOtezani_Uslovi->setText(shownNumber(plainNumber(r.otezaniUslovi), kKoeficijent));
    cmbSS->setCurrentIndex(-1);
    cmbSS->setEditText(yuToUnicode(r.sss));
    txtNeto->setText(shownAmount(r.neto));
    txtBrojUgovora->setText(yuToUnicode(r.brojUgovora));
    txtAneks->setText(yuToUnicode(r.aneks));
    setDate(dtDatum, r.datum);
    txtPG->setText(QString::number(r.pg));
    txtPM->setText(QString::number(r.pm));
    txtPD->setText(QString::number(r.pd));

    // The choice first: its handler sets today's date, the stored one follows.
    cmbTipRO->setCurrentIndex(r.naOdredjeno ? 1 : 0);
    onTipROChosen();
    if (r.naOdredjeno)
        setDate(dtDatumOdredjeno, r.datumNaOdredjeno);

    // The type is stored as its list position, 0 to 4. A value outside that range shows as no
    // choice, which save() turns into 0.
    cmTipTIp->setCurrentIndex(r.tipObracuna >= 0 && r.tipObracuna <= 4 ? r.tipObracuna : -1);
    chooseByNumber(cmbBanka, r.idBanka);
    txtTekuci->setText(yuToUnicode(r.tekuciRacun));
    chkTekuci->setChecked(r.isplataPrekoRacuna);

    // Same order as for the employment type: the handler fills in today's date, then the stored
    // date replaces it if the picker can hold it.
    cmbStatus->setCurrentIndex(r.nijeURo ? 1 : 0);
    onStatusChosen();
    setDate(dtOdjave, r.datumOdjave);
    txtLBO->setText(yuToUnicode(r.lbo));
    // Set last, once the row is in the boxes; from here on save() changes this employee instead of
    // adding one.
    cmdSnimi->setText(yuToUnicode(kAzuriraj));
}

bool fraRadnik::save()
{
    // Blanks are trimmed only for this check, so a name made of spaces is refused. The record
    // further down receives the surname as it was typed.
    if (trimBlanks(stored(txtPrezime)).isEmpty()) {
        messages().message(QStringLiteral("Prezime je obavezan podatak!"), MessageIcon::Warning);
        txtPrezime->setFocus();
        return false;
    }
    if (trimBlanks(stored(txtIme)).isEmpty()) {
        messages().message(QStringLiteral("Ime je obavezan podatak!"), MessageIcon::Warning);
        txtIme->setFocus();
        return false;
    }
    // A date is saved as it is shown, or the box that holds no date is named.
    if (!datesTaken(this))
        return false;
    // Every number box holds one number within its range before anything is
    // written; an empty one stands for 0, as a new employee's boxes are.
    const int kLong = 2147483647;
    // The range 1 to 2 matches the two codes load() can show. Here and in the checks below, an
    // empty result ends the save with the editor still open.
    const std::optional<int> pol = codeInChooser(cmbPol, QStringLiteral("Pol:"), 1, 2, 0);
    if (!pol)
        return false;
    const std::optional<int> opstina = codeInChooser(cmbOpstina, QStringLiteral("Op{tina:"), 1, kLong, 0);
    if (!opstina)
        return false;
    const std::optional<int> rj = codeInChooser(cmbRJ, QStringLiteral("Radna jedinica:"), 1, kLong, 0);
    if (!rj)
        return false;
    const std::optional<double> koeficijent = numberInBox(txtKOeficijent, QStringLiteral("Koef."), kKoeficijent, 0.0);
    if (!koeficijent)
        return false;
    const std::optional<double> funkcijski = numberInBox(txtFunkcijski_Dodatak, QStringLiteral("funk."), kKoeficijent, 0.0);
    if (!funkcijski)
        return false;
    const std::optional<double> otezani = numberInBox(txtOtezani_Uslovi, QStringLiteral("uslovi"), kKoeficijent, 0.0);
    if (!otezani)
        return false;
    const std::optional<Money> neto = amountInBox(txtNeto, unicodeToYu(lblFiksni->text()), NumberRange::amount(), Money());
    if (!neto)
        return false;
    // Years, months and days of earlier service are stored whole: "2,5" years
    // would be stored as another number.
    const std::optional<long long> pg = wholeInBox(txtPG, QStringLiteral("Prethodni sta` G"), 0, 99, 0);
    if (!pg)
        return false;
    const std::optional<long long> pm = wholeInBox(txtPM, QStringLiteral("Prethodni sta` M"), 0, 12, 0);
    if (!pm)
        return false;
    const std::optional<long long> pd = wholeInBox(txtPD, QStringLiteral("Prethodni sta` D"), 0, 31, 0);
    if (!pd)
        return false;
    const std::optional<int> banka = codeInChooser(cmbBanka, QStringLiteral("Banka:"), 1, kLong, 0);
    if (!banka)
        return false;
    const std::optional<int> status = codeInChooser(cmbStatus, QStringLiteral("Status:"), 1, 2, 0);
    if (!status)
        return false;
    // The bank files write the account's parts each at its place.
    if (const QString racun = trimBlanks(stored(txtTekuci)); !racun.isEmpty() && !bankAccountDigits(racun)) {
        // Only an account that was filled in is checked; an empty one passes. The text is selected
        // so that typing replaces it at once.
        messages().message(QStringLiteral("Teku}i ra~un: \"%1\" nije ra~un od 3 cifre, do 13 cifara i 2 kontrolne cifre "
                                          "sa ispravnim kontrolnim brojem (160-0000000012345-95).")
                               .arg(racun),
                           MessageIcon::Warning);
        txtTekuci->setFocus();
        txtTekuci->selectAll();
        return false;
    }

    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return false;

    // The button's caption is the only record of the mode, so changing its wording elsewhere would
    // turn updates into additions. A new employee has id 0 until the database returns a number.
    const bool update = unicodeToYu(cmdSnimi->text()) == kAzuriraj;
    qint64 id = update ? employeeId() : 0;
    try {
        Radnici::Radnik r;
        // Keeps only the two-character code: an entry beginning "01 - " is stored as "01".
        r.vrsta = stored(cmbVrsta).left(2);
        // No choice has position -1 and is stored as grade 0.
        r.platniRazred = std::max(cmbPR->currentIndex(), 0);
        r.prezime = stored(txtPrezime);
        r.ime = stored(txtIme);
        r.sifraVrstePrihoda = trimBlanks(stored(txtSifraVrstePRimanja));
        r.jmbg = stored(txtJMBG);
        r.pol = *pol;
        r.invalid = chkInvalid->isChecked();
        r.licnaKarta = stored(txtLK);
        r.telefon = stored(txtTelefon);
        r.adresa = stored(txtAdresa);
        r.sifraOpstine = *opstina;
        r.idRj = *rj;
        r.radnoMesto = stored(txtOpis);
        r.koeficijent = *koeficijent;
        r.funkcijskiDodatak = *funkcijski;
        r.otezaniUslovi = *otezani;
        r.sss = trimBlanks(stored(cmbSS));
        r.neto = *neto;
        r.brojUgovora = stored(txtBrojUgovora);
        r.aneks = stored(txtAneks);
        r.datum = dtDatum->date();
        r.pg = int(*pg);
        r.pm = int(*pm);
        r.pd = int(*pd);
        // wholeNumber() can throw std::overflow_error, which is why the block ends with a handler
        // for it besides the one for database errors.
        r.naOdredjeno = wholeNumber(cmbTipRO->currentText()) != 0;
        if (r.naOdredjeno)
            r.datumNaOdredjeno = dtDatumOdredjeno->date();
        r.tipObracuna = std::max(cmTipTIp->currentIndex(), 0);
        r.idBanka = *banka;
        r.tekuciRacun = trimBlanks(stored(txtTekuci));
        r.isplataPrekoRacuna = chkTekuci->isChecked();
        r.nijeURo = *status == 2;
        // An active employee gets the agreed date from Radnici, not the one in the hidden picker,
        // which may still hold a date from an earlier choice.
        r.datumOdjave = r.nijeURo ? dtOdjave->date() : Radnici::datumOdjaveAktivnog();
        r.lbo = trimBlanks(stored(txtLBO));

        // The returns and the bank files cannot do without these; the row is
        // saved all the same, as the register always has.
        QStringList nedostaje;
        // This and the next two checks only collect names for a single warning. None of them stops
        // the save.
        if (!Radnici::ispravanJmbg(trimBlanks(r.jmbg)))
            nedostaje << QStringLiteral("JMBG od 13 cifara sa ispravnom kontrolnom cifrom");
        // The code is looked up among the entries, so a number that is on no entry counts as
        // missing, not only an empty box.
        if (entryOf(cmbOpstina, r.sifraOpstine) < 0)
            nedostaje << QStringLiteral("op{tina");
        if (entryOf(cmbBanka, r.idBanka) < 0)
            nedostaje << QStringLiteral("banka");
        if (!nedostaje.isEmpty())
            messages().message(QStringLiteral("Zaposleni se snima, ali nedostaje: ") + nedostaje.join(QStringLiteral(", "))
                                   + QStringLiteral(". PPP-PD i fajlovi za banke ih tra`e!"),
                               MessageIcon::Warning);

        if (update) {
            // A false result means the employee's row was not found. The editor then stays open
            // with the typed values.
            if (!Radnici::izmeni(*db, id, r)) {
                messages().message(QStringLiteral("Greska kod pronalazenja radnika u bazi!"), MessageIcon::Error);
                return false;
            }
        } else {
            // The number returned for the new row is kept in id, because the label is reset before
            // saved is emitted.
            id = Radnici::dodaj(*db, r);
        }
    } catch (const DbError& e) {
        // The typed values stay in the editor, so the user can correct them.
        reportError(QStringLiteral("Gre{ka kod snimanja radnika!"), e);
        return false;
    } catch (const std::overflow_error&) {
        messages().message(QStringLiteral("Gre{ka kod snimanja radnika: broj je prevelik!"), MessageIcon::Error);
        return false;
    }
    // The signal comes last: a receiver may show another employee here at once, and a reset after
    // it would wipe that one out.
    hide();
    setEmployeeId(0);
    emit saved(static_cast<qint32>(id));
    return true;
}

void fraRadnik::Uvoz()
{
    const std::optional<long long> broj = askWholeIn(QStringLiteral("Unesite MBR zaposlenog!"), 0, 2147483647);
    // A cancelled question and the number 0 both end the import before any box changes.
    if (!broj || *broj == 0)
        return;
    const qint64 mbr = *broj;
    const QString putanja = programState().firmFile(QString::fromLatin1(RadnikUvoz::kBaza));
    std::optional<RadnikUvoz::Podaci> podaci;
    try {
        podaci = RadnikUvoz::procitaj(putanja, mbr);
    } catch (const DbError& e) {
        // Paths are shown as they are, so the shown form must survive the conversion.
        const QString shown = unicodeToYu(putanja);
        // A missing file gets its own message with the path; any other database error is reported
        // as a faulty file together with its cause.
        if (e.code() == DbError::FileNotFound)
            messages().message(QStringLiteral("Nije prona|ena pomo}na baza ") + shown, MessageIcon::Error);
        else
            reportError(QStringLiteral("Pomo}na baza ") + shown + QStringLiteral(" nije ispravna!"), e);
        return;
    }
    if (!podaci) {
        messages().message(QStringLiteral("Nije pronadjen zaposleni sa MBR: ") + QString::number(mbr),
                           MessageIcon::Warning);
        return;
    }
    // From here on only boxes are filled. The label and the button's caption stay as they were, so
    // a later save still adds or changes just as it would have before the import.
    const RadnikUvoz::Podaci& p = *podaci;
    txtPrezime->setText(yuToUnicode(p.prezime));
    txtIme->setText(yuToUnicode(p.ime));
    txtJMBG->setText(yuToUnicode(p.jmbg));
    txtLBO->setText(yuToUnicode(p.lbo));
    txtAdresa->setText(yuToUnicode(p.adresa));
    txtOpis->setCurrentIndex(-1);
    txtOpis->setEditText(yuToUnicode(p.opis));
    // Arrives as text and is shown unchecked; save() applies the coefficient's range to it like to
    // typed input.
    txtKOeficijent->setText(yuToUnicode(p.koeficijent));
    cmbSS->setCurrentIndex(-1);
    cmbSS->setEditText(yuToUnicode(p.ss));
    txtSifraVrstePRimanja->setText(yuToUnicode(p.sifraVrstePrihoda));
    txtTekuci->setText(yuToUnicode(p.tekuci));
    // Earlier service is set to 0 so that figures left in the boxes do not pass to the imported
    // person.
    txtPG->setText(QStringLiteral("0"));
    txtPM->setText(QStringLiteral("0"));
    txtPD->setText(QStringLiteral("0"));
    // Here the unit is a position counted from 1, not a code as in load(): 3 selects the third
    // entry, index 2. A position beyond the list clears the choice.
    if (p.radnaJedinica >= 1 && p.radnaJedinica <= cmbRJ->count())
        cmbRJ->setCurrentIndex(p.radnaJedinica - 1);
    else
        clearChoice(cmbRJ);
    setDate(dtDatum, p.datum);
    // The bank's position counts from 0, unlike the unit's above, so it is used without
    // subtracting 1.
    if (p.bankaStavka >= 0 && p.bankaStavka < cmbBanka->count())
        cmbBanka->setCurrentIndex(p.bankaStavka);
    else
        clearChoice(cmbBanka);
    txtPrezime->setFocus();
}
