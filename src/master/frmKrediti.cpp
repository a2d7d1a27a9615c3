/*
 * Edits one loan of an employee: who repays it, to which loan party, the monthly instalment and
 * the months of repayment. A change of `txtID_Radnik_` or `txtId_Kredit_` looks the record up and
 * fills the read-only boxes, and a change of the period or the instalment recounts the total. The
 * caption of `cmdSnimi` decides whether a save adds or updates, with the loan number in the hidden
 * `lblID`. Amounts written by the program are remembered in `upisano_` with their exact value.
 * After a save or a delete the opener is refreshed before the window closes.
 */
#include "master/frmKrediti.h"
#include "app/menudispatch.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "common/textselection.h"
#include "master/frmTraziZaposlenog.h"
#include "db/krediti.h"
#include "db/obustave.h"
#include "db/radnici.h"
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
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

// Caption and mode in one: `cmdSnimi_Click` and `obrisiKredit` compare the button text with this
// constant, so giving the button another caption changes whether a loan is added or updated.
const QString kSnimi = QStringLiteral("Snimi");
const QString kAzuriraj = QStringLiteral("A`uriraj");
const QString kPocetniTekst = QStringLiteral("Odabrite kreditora - kreditnu partiju sa liste ili unesite ID");
const QString kZbirno = QStringLiteral("1 - Pla}anje preko zbirnog naloga");
const QString kPojedinacno = QStringLiteral("0 - Pla}anje preko pojedina~nih naloga");

// The payroll database, or nullptr while none is open; callers then skip their read or write
// without a message.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

// A whole number read leniently from a text, rounded halves to even; 0 when
// it does not fit.
qint32 celiBroj(const QString& text)
{
    const double broj = roundHalfEven(readNumber(text), 0);
    // Written as a negated range test so that a NaN, which fails both comparisons, also gives 0.
    // The test must come before the cast, which is undefined for a double out of range.
    if (!(broj >= -2147483648.0 && broj <= 2147483647.0))
        return 0;
    return qint32(broj);
}

QLineEdit* polje(const char* name, QWidget* parent, bool zakljucano = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(zakljucano);
    return box;
}

QComboBox* lista(const char* name, QWidget* parent, bool kucanje)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(kucanje);
    // Enter must not add typed text to the list, and a completer would change the text under the
    // user's hands while the handlers already react to it.
    if (kucanje) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    return box;
}

QLabel* okvirBroja(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An invalid date gives an empty text, so a loan without a start or an end shows no year there.
QString godinaTekst(const QDate& d)
{
    return d.isValid() ? QString::number(d.year()) : QString();
}

// A record number typed into a box that looks the record up: 0, which finds
// nothing, when the text is not wholly a number ("12a" is no employee 12).
qint32 trazeniBroj(const QString& text)
{
    return qint32(typedWhole(text).value_or(0));
}

// An amount typed into a box while it is being typed: nothing while the text
// is no amount yet; an empty box is 0.
std::optional<Money> kucaniIznos(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    const std::optional<TypedNumber> broj = takenNumber(text, NumberRange::amount());
    if (!broj)
        return std::nullopt;
    return broj->money;
}

}  // namespace

frmKrediti::frmKrediti(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKrediti"));
    setWindowTitle(QStringLiteral("Krediti"));

    fraZaposleni = new QGroupBox(QStringLiteral("Zaposleni"), this);
    fraZaposleni->setObjectName(QStringLiteral("fraZaposleni"));
    txtID_Radnik_ = polje("txtID_Radnik", fraZaposleni);
    txtIme = polje("txtIme", fraZaposleni, true);
    txtPrezime = polje("txtPrezime", fraZaposleni, true);
    txtRM = polje("txtRM", fraZaposleni, true);
    txtJMBG = polje("txtJMBG", fraZaposleni, true);
    auto* radnik = new QGridLayout(fraZaposleni);
    const std::pair<const char*, QLineEdit*> poljaRadnika[] = {
        {"ID:", txtID_Radnik_}, {"Ime:", txtIme}, {"Prezime:", txtPrezime}, {"Radno mesto:", txtRM}, {"JMBG:", txtJMBG}};
    int red = 0;
    for (const auto& [naslov, box] : poljaRadnika) {
        radnik->addWidget(caption(QString::fromLatin1(naslov), fraZaposleni), red, 0);
        radnik->addWidget(box, red, 1);
        ++red;
    }

    Frame1 = new QGroupBox(yuToUnicode(QStringLiteral("Kreditna partija - Kreditor")), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbPartija = lista("cmbPartija", Frame1, true);
    txtId_Kredit_ = polje("txtId_Kredit", Frame1);
    txtKNaziv = polje("txtKNaziv", Frame1, true);
    txtKTekuci = polje("txtKTekuci", Frame1, true);
    fitWidest(txtID_Radnik_, Widest::Number);
    for (QLineEdit* text : {txtIme, txtPrezime, txtRM, txtKNaziv})
        fitWidest(text, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);
    fitWidest(txtId_Kredit_, Widest::Number);
    fitWidest(txtKTekuci, Widest::Account);
    // The prompt it opens with shows whole.
    fitWidest(cmbPartija, yuToUnicode(kPocetniTekst));
    lblZbir = new QLabel(Frame1);
    lblZbir->setObjectName(QStringLiteral("lblZbir"));
    lblZbir->setTextFormat(Qt::PlainText);
    auto* partija = new QGridLayout(Frame1);
    partija->addWidget(cmbPartija, 0, 0, 1, 2);
    partija->addWidget(caption(QStringLiteral("ID:"), Frame1), 1, 0);
    partija->addWidget(txtId_Kredit_, 1, 1);
    partija->addWidget(caption(QStringLiteral("Kreditor:"), Frame1), 2, 0);
    partija->addWidget(txtKNaziv, 2, 1);
    partija->addWidget(caption(QStringLiteral("Teku}i  ra~un:"), Frame1), 3, 0);
    partija->addWidget(txtKTekuci, 3, 1);
    partija->addWidget(lblZbir, 4, 0, 1, 2);

    txtIZnos = polje("txtIZnos", this);
    txt1Deo = polje("txt1Deo", this);
    txt2Deo = polje("txt2Deo", this);
    for (QLineEdit* box : {txtIZnos, txt1Deo, txt2Deo})
        box->setAlignment(Qt::AlignRight);
    lbl1Deo = caption(QStringLiteral("Prvi deo:"), this);
    lbl1Deo->setObjectName(QStringLiteral("lbl1Deo"));
    lbl2Deo = caption(QStringLiteral("Drugi deo:"), this);
    lbl2Deo->setObjectName(QStringLiteral("lbl2Deo"));
    cmbValuta = lista("cmbValuta", this, false);
    cmbValuta->addItems(Obustave::valutaStavke());
    txtSifra = polje("txtSifra", this);
    txtModel = polje("txtModel", this);
    txtPoziv = polje("txtPoziv", this);
    txtOpis = new QPlainTextEdit(this);
    txtOpis->setObjectName(QStringLiteral("txtOpis"));
    txtOpis->setTabChangesFocus(true);
    txtOpis->setFixedHeight(px(900));

    cmbMEsec = lista("cmbMEsec", this, true);
    cmbGod = lista("cmbGod", this, true);
    cmBMesec2 = lista("cmBMesec2", this, true);
    cmbGod2 = lista("cmbGod2", this, true);
    for (QComboBox* mesec : {cmbMEsec, cmBMesec2})
        mesec->addItems(monthChoices());
    lblMeseci = okvirBroja("lblMeseci", this);
    lblIznos = okvirBroja("lblIznos", this);
    // Never shown; it carries the loan number from `setLblID` to the save and the delete.
    lblID = new QLabel(this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();

    cmdSnimi = new QPushButton(kSnimi, this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(caption(QStringLiteral("CTRL + DEL - Brisanje postoje}eg kredita"), StatusBar1), 1);

    auto* rata = new QGridLayout;
    rata->addWidget(caption(QStringLiteral("Iznos mese~ne rate:"), this), 0, 0);
    rata->addWidget(txtIZnos, 0, 1);
    rata->addWidget(caption(QStringLiteral("Valuta:"), this), 0, 2);
    rata->addWidget(cmbValuta, 0, 3);
    rata->addWidget(lbl1Deo, 1, 0);
    rata->addWidget(txt1Deo, 1, 1);
    rata->addWidget(lbl2Deo, 1, 2);
    rata->addWidget(txt2Deo, 1, 3);
    rata->addWidget(caption(QStringLiteral("[ifra pla}nja:"), this), 2, 0);
    rata->addWidget(txtSifra, 2, 1);
    auto* poziv = new QHBoxLayout;
    poziv->addWidget(txtModel, 1);
    poziv->addWidget(txtPoziv, 3);
    rata->addWidget(caption(QStringLiteral("Poziv na broj:"), this), 3, 0);
    rata->addLayout(poziv, 3, 1, 1, 3);
    rata->addWidget(caption(QStringLiteral("Opis:"), this), 4, 0, Qt::AlignTop);
    rata->addWidget(txtOpis, 4, 1, 1, 3);

    auto* period = new QGridLayout;
    period->addWidget(caption(QStringLiteral("Po~etak otplate"), this), 0, 0);
    period->addWidget(cmbMEsec, 0, 1);
    period->addWidget(cmbGod, 0, 2);
    period->addWidget(caption(QStringLiteral("Kraj otplate"), this), 1, 0);
    period->addWidget(cmBMesec2, 1, 1);
    period->addWidget(cmbGod2, 1, 2);
    period->addWidget(caption(QStringLiteral("Ukupno meseci:"), this), 2, 0);
    period->addWidget(lblMeseci, 2, 1);
    period->addWidget(caption(QStringLiteral("Ukupan iznos:"), this), 3, 0);
    period->addWidget(lblIznos, 3, 1);

    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch(1);
    dugmad->addWidget(cmdSnimi);
    dugmad->addWidget(cmdIzlaz);

    auto* gore = new QHBoxLayout;
    gore->addWidget(fraZaposleni, 1);
    gore->addWidget(Frame1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(gore);
    layout->addLayout(rata);
    layout->addLayout(period);
    layout->addLayout(dugmad);
    layout->addWidget(lblID);
    layout->addWidget(StatusBar1);

    // Key preview: the window's keys work wherever the focus is.
    installEventFilter(this);
    // Runs after the controls exist: `findChildren` also returns nested ones, such as the line
    // edits inside the editable lists, but a control created later would not be watched.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(txtID_Radnik_, &QLineEdit::textChanged, this, [this] { prikaziRadnika(); });
    connect(txtId_Kredit_, &QLineEdit::textChanged, this, [this] { prikaziPartiju(); });
    // Two signals for one choice: `currentIndexChanged` covers changes of position, while
    // `activated` also fires when the user picks the entry that is already current, which has to
    // bring back a number cleared by typing.
    connect(cmbPartija, &QComboBox::currentIndexChanged, this, [this](int i) { izaberiPartiju(i); });
    connect(cmbPartija, &QComboBox::activated, this, [this](int i) { izaberiPartiju(i); });
    // Typed text does not settle on a party, so the number goes and with it, through
    // `prikaziPartiju`, the shown party; the save is then refused until one is chosen.
    connect(cmbPartija->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!puniPartije_)
            txtId_Kredit_->clear();
    });
    // Typing into a month list without choosing an entry does not recount.
    for (QComboBox* mesec : {cmbMEsec, cmBMesec2})
        connect(mesec, &QComboBox::currentIndexChanged, this, [this] { IzracunajMesece(); });
    for (QComboBox* godina : {cmbGod, cmbGod2})
        connect(godina, &QComboBox::editTextChanged, this, [this] { IzracunajMesece(); });
    connect(txtIZnos, &QLineEdit::textChanged, this, [this] {
        podeliRatu();
        izracunajIznos();
    });
    connect(txt1Deo, &QLineEdit::textChanged, this, [this] { saberiDelove(txt1Deo); });
    connect(txt2Deo, &QLineEdit::textChanged, this, [this] { saberiDelove(txt2Deo); });
    // Cutting the text fires this handler once more; the shortened text passes the size test, so
    // it ends there.
    connect(txtOpis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtOpis->toPlainText();
        if (text.size() > kOpisDuzina)
            txtOpis->setPlainText(text.left(kOpisDuzina));
    });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    startAfresh();
}

// Puts the window into the state for a new loan: add caption, no loan number, empty boxes, and
// today's month and year at both ends of the period.
void frmKrediti::startAfresh()
{
    const bool dvaDela = postavkePrograma().naPolaMeseca;
    // The boxes for the two parts show only when the setting `naPolaMeseca` is on; while hidden
    // they still hold amounts that are saved.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl1Deo, lbl2Deo, txt1Deo, txt2Deo})
        w->setVisible(dvaDela);

    lblID->clear();
    cmdSnimi->setText(kSnimi);
    txtID_Radnik_->clear();
    txtId_Kredit_->clear();
    for (QLineEdit* box : {txtIZnos, txt1Deo, txt2Deo})
        upisiIznos(box, std::nullopt);
    for (QLineEdit* box : {txtSifra, txtModel, txtPoziv})
        box->clear();
    txtOpis->clear();

    const QDate danas = Clock::today();
    const int godina = danas.year();
    cmbMEsec->setCurrentIndex(danas.month() - 1);
    cmbGod->clear();
    // In 2024 the start list offers 2022 to 2024 and the end list below 2022 to 2030, since
    // repayment reaches into the future; another year can be typed.
    for (int g = godina - 2; g <= godina; ++g)
        cmbGod->addItem(QString::number(g));
    cmbGod->setEditText(QString::number(godina));
    cmBMesec2->setCurrentIndex(danas.month() - 1);
    cmbGod2->clear();
    for (int g = godina - 2; g <= godina + 6; ++g)
        cmbGod2->addItem(QString::number(g));
    cmbGod2->setEditText(QString::number(godina));
    cmbValuta->setCurrentIndex(0);
    PuniPartije();
    // Setting a value that is already there sends no signal, so the months and the total are
    // counted once more explicitly.
    IzracunajMesece();
}

void frmKrediti::setEmployeeText(const QString& text)
{
    txtID_Radnik_->setText(text);
}

void frmKrediti::setPartyText(const QString& text)
{
    txtId_Kredit_->setText(text);
}

// The index counts from 0. Both ends move together, so with equal years the period is one month:
// for May, 0 * 12 + 5 - 5 + 1 = 1.
void frmKrediti::setRepaymentMonth(int index)
{
    cmbMEsec->setCurrentIndex(index);
    cmBMesec2->setCurrentIndex(index);
}

void frmKrediti::focusEmployee()
{
    txtID_Radnik_->setFocus();
}

// A number other than 0 loads the loan and switches the window to updating; 0 is only noted in the
// label.
void frmKrediti::setLblID(qint32 idOr)
{
    lblID->setText(QString::number(idOr));
    if (idOr != 0)
        ucitajKredit(idOr);
}

// Fills the party list and `partije_` side by side, so a list position is also the index of its
// number. The flag silences the handlers meanwhile, because clearing and filling a combo box moves
// its current index and would overwrite the party number.
void frmKrediti::PuniPartije()
{
    puniPartije_ = true;
    cmbPartija->clear();
    partije_.clear();
    if (Database* db = baza()) {
        try {
            for (const Krediti::Partija& p : Krediti::partijeZaIzbor(*db)) {
                cmbPartija->addItem(yuToUnicode(p.naziv + QLatin1Char(' ') + p.tekuciRacun));
                partije_.push_back(p.id);
            }
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod ucitavanja kreditnih partija!"), e);
        }
    }
    // Filling may have chosen the first entry; that is taken back before the prompt is written,
    // since changing the index also changes the edit text.
    cmbPartija->setCurrentIndex(-1);
    cmbPartija->setEditText(yuToUnicode(kPocetniTekst));
    puniPartije_ = false;
}

// Turns a list position into a party number; the lookup itself follows from the change of
// `txtId_Kredit_`. Position -1 or one past the end of `partije_` clears the number.
void frmKrediti::izaberiPartiju(int index)
{
    if (puniPartije_)
        return;
    if (index >= 0 && index < partije_.size())
        txtId_Kredit_->setText(QString::number(partije_[index]));
    else
        txtId_Kredit_->clear();
}

// Not found, no open database and a read error all end the same way here, with empty boxes; the
// save takes an empty `txtKNaziv` as no party chosen.
void frmKrediti::prikaziPartiju()
{
    std::optional<Krediti::Partija> partija;
    if (Database* db = baza()) {
        try {
            partija = Krediti::aktivnaPartija(*db, trazeniBroj(txtId_Kredit_->text()));
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod pronalazenja kreditne partije!"), e);
        }
    }
    if (!partija) {
        txtKNaziv->clear();
        txtKTekuci->clear();
        lblZbir->clear();
        return;
    }
    txtKNaziv->setText(yuToUnicode(partija->naziv));
    txtKTekuci->setText(partija->tekuciRacun);
    lblZbir->setText(yuToUnicode(partija->zbirnoPlacanje ? kZbirno : kPojedinacno));
}

// Runs at each change of the text, so a half-typed number briefly shows whoever has that shorter
// number. When nobody is found the four boxes are emptied, and the save relies on an empty
// `txtIme` to notice it.
void frmKrediti::prikaziRadnika()
{
    std::optional<Radnici::Radnik> radnik;
    if (Database* db = baza()) {
        try {
            radnik = Radnici::ucitaj(*db, trazeniBroj(txtID_Radnik_->text()));
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod pronalazenja radnika!"), e);
        }
    }
    if (!radnik) {
        for (QLineEdit* box : {txtIme, txtPrezime, txtRM, txtJMBG})
            box->clear();
        return;
    }
    txtIme->setText(yuToUnicode(radnik->ime));
    txtPrezime->setText(yuToUnicode(radnik->prezime));
    txtRM->setText(yuToUnicode(radnik->radnoMesto));
    txtJMBG->setText(radnik->jmbg);
}

void frmKrediti::IzracunajMesece()
{
    // A period part that is no month or year counts no months.
    const std::optional<int> mesecOd = chosenCode(cmbMEsec, 1, 12);
    const std::optional<int> godinaOd = chosenCode(cmbGod, kTypedYearMin, kTypedYearMax);
    const std::optional<int> mesecDo = chosenCode(cmBMesec2, 1, 12);
    const std::optional<int> godinaDo = chosenCode(cmbGod2, kTypedYearMin, kTypedYearMax);
    // Both end months count: from November 2023 to February 2024 it is (2024 - 2023) * 12 + 2 - 11
    // + 1 = 4. An end before the start gives 0 or less.
    const int meseci = mesecOd && godinaOd && mesecDo && godinaDo
                           ? (*godinaDo - *godinaOd) * 12 + *mesecDo - *mesecOd + 1
                           : 0;
    lblMeseci->setText(QString::number(meseci));
    // Comes after the label is set, because the total reads the month count back from it.
    izracunajIznos();
}

void frmKrediti::izracunajIznos()
{
    // The total of what is typed so far; none while the instalment is no amount.
    const std::optional<Money> rata = kucaniIliUpisani(txtIZnos);
    if (!rata) {
        lblIznos->clear();
        return;
    }
    // An instalment of 1500 over 4 months shows 6000. A product that throws `MoneyRangeError`
    // leaves the label empty instead of keeping an outdated total.
    try {
        lblIznos->setText(shownAmount(*rata * Money(int(readNumber(lblMeseci->text())))));
    } catch (const MoneyRangeError&) {
        lblIznos->clear();
    }
}

// Splits a typed instalment into its parts. The writes to the parts fire `saberiDelove`, which
// returns because those boxes do not have the focus; without that test the two handlers would keep
// answering each other.
void frmKrediti::podeliRatu()
{
    // Only what the user types splits; the program's own writes never do.
    if (!txtIZnos->hasFocus())
        return;
    const std::optional<Money> kucana = kucaniIznos(txtIZnos->text());
    if (!kucana)
        return;
    const Money rata = *kucana;
    // `isHidden` tells whether the box itself was hidden; `isVisible` would also be false while
    // the window is not shown yet.
    if (!txt2Deo->isHidden()) {
        const Obustave::PodelaRate podela = Obustave::podeliRatu(rata, true);
        upisiIznos(txt1Deo, podela.prviDeo);
        upisiIznos(txt2Deo, podela.drugiDeo);
    } else {
        // With the parts out of sight the whole instalment goes into the second part: 1500 typed
        // gives 1500 there.
        upisiIznos(txt2Deo, rata);
    }
}

// The reverse of `podeliRatu`: typing 700 beside a part of 800 writes 1500 as the instalment,
// which in turn updates the total. Nothing is written while one of the parts is no amount.
void frmKrediti::saberiDelove(QLineEdit* deo)
{
    if (!deo->hasFocus())
        return;
    const std::optional<Money> prvi = kucaniIliUpisani(txt1Deo);
    const std::optional<Money> drugi = kucaniIliUpisani(txt2Deo);
    if (!prvi || !drugi)
        return;
    try {
        upisiIznos(txtIZnos, *prvi + *drugi);
    } catch (const MoneyRangeError&) {
        upisiIznos(txtIZnos, std::nullopt);
    }
}

// Writes an amount and remembers it together with its text in `upisano_`. Without an amount the
// box is emptied and a default `Upisano` is recorded.
void frmKrediti::upisiIznos(QLineEdit* box, std::optional<Money> iznos)
{
    // Recorded first: the box's reactions read it back.
    const Upisano upisan = iznos ? Upisano{shownAmount(*iznos), *iznos} : Upisano{};
    upisano_[box] = upisan;
    box->setText(upisan.tekst);
}

// Prefers the remembered amount while the box still shows the text the program wrote, so nothing
// is lost by reading a formatted amount back. Once the user changes the text, it is parsed as
// typed.
std::optional<Money> frmKrediti::kucaniIliUpisani(const QLineEdit* box) const
{
    if (const auto upisan = upisano_.find(box); upisan != upisano_.end() && upisan->second.tekst == box->text())
        return upisan->second.iznos;
    return kucaniIznos(box->text());
}

// The amount to store. A box with the program's own text gives its remembered value, a typed one
// goes through `amountInBox`; an empty result makes the save stop.
std::optional<Money> frmKrediti::iznosZaSnimanje(QLineEdit* box, const QString& naziv) const
{
    const auto upisan = upisano_.find(box);
    // A hidden part holds only what the window wrote into it: never refused.
    if (upisan != upisano_.end() && (upisan->second.tekst == box->text() || box->isHidden()))
        return upisan->second.iznos;
    return amountInBox(box, naziv, NumberRange::amount(), Money());
}

// Loads a stored loan into the window. When it cannot be read or is not found the window closes,
// so that no editor stays open on a loan that is not there.
void frmKrediti::ucitajKredit(qint32 idOr)
{
    Database* db = baza();
    if (!db)
        return;
    std::optional<Obustave::ObustavaRadnika> kredit;
    try {
        kredit = Krediti::kredit(*db, idOr);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod pronalazenja kredita u bazi!"), e);
        closeWindow();
        return;
    }
    if (!kredit) {
        messages().message(QStringLiteral("Greska kod pronalazenja kredita u bazi!"), MessageIcon::Error);
        closeWindow();
        return;
    }
    // Setting the two numbers runs the lookups, which fill the name, work place and party boxes.
    txtID_Radnik_->setText(QString::number(kredit->idRadnik));
    txtId_Kredit_->setText(QString::number(kredit->idObustava));
    upisiIznos(txtIZnos, kredit->iznos);
    // A stored value outside the list selects nothing. The save reads the number from the entry's
    // text instead, so an entry has to start with its own position.
    cmbValuta->setCurrentIndex(kredit->valuta >= 0 && kredit->valuta < cmbValuta->count() ? kredit->valuta : -1);
    txtSifra->setText(kredit->sifraPlacanja);
    txtModel->setText(kredit->model);
    txtPoziv->setText(kredit->pozivNaBroj);
    txtOpis->setPlainText(yuToUnicode(kredit->opis));
    cmbMEsec->setCurrentIndex(kredit->pocetak.isValid() ? kredit->pocetak.month() - 1 : -1);
    cmBMesec2->setCurrentIndex(kredit->kraj.isValid() ? kredit->kraj.month() - 1 : -1);
    cmbGod->setEditText(godinaTekst(kredit->pocetak));
    cmbGod2->setEditText(godinaTekst(kredit->kraj));
    // Written after the instalment, so the stored split replaces anything a reaction to the
    // instalment may have put there.
    upisiIznos(txt1Deo, kredit->prviDeo);
    upisiIznos(txt2Deo, kredit->drugiDeo);
    cmdSnimi->setText(yuToUnicode(kAzuriraj));
}

// The checks come before the row is written, and a failed one returns with the window still open.
// The name boxes are tested instead of the numbers, because a filled name shows that the lookup
// found a row.
void frmKrediti::cmdSnimi_Click()
{
    if (trimBlanks(txtIme->text()).isEmpty()) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return;
    }
    if (trimBlanks(txtKNaziv->text()).isEmpty()) {
        messages().message(QStringLiteral("Niste izabrali kreditnu partiju!"), MessageIcon::Warning);
        txtId_Kredit_->setFocus();
        return;
    }
    // The instalment and its parts as the window wrote them or as typed: one
    // amount each, or nothing is saved.
    const std::optional<Money> iznos = iznosZaSnimanje(txtIZnos, QStringLiteral("Iznos mese~ne rate:"));
    if (!iznos)
        return;
    const std::optional<Money> prviDeo = iznosZaSnimanje(txt1Deo, QStringLiteral("Prvi deo:"));
    if (!prviDeo)
        return;
    const std::optional<Money> drugiDeo = iznosZaSnimanje(txt2Deo, QStringLiteral("Drugi deo:"));
    if (!drugiDeo)
        return;
    if (*iznos == Money()) {
        messages().message(QStringLiteral("Niste uneli iznos!"), MessageIcon::Warning);
        if (!messages().confirm(QStringLiteral("Da li zelite da snimite kredit sa iznosom 0?"))) {
            txtIZnos->setFocus();
            return;
        }
    }
    // The months are counted again from what the period shows, so the stored
    // dates and the count always agree.
    IzracunajMesece();
    const QString pocetak = QStringLiteral("Po~etak otplate");
    const QString kraj = QStringLiteral("Kraj otplate");
    const std::optional<int> mesecOd = codeInChooser(cmbMEsec, pocetak, 1, 12);
    if (!mesecOd)
        return;
    const std::optional<int> godinaOd = codeInChooser(cmbGod, pocetak, kTypedYearMin, kTypedYearMax);
    if (!godinaOd)
        return;
    const std::optional<int> mesecDo = codeInChooser(cmBMesec2, kraj, 1, 12);
    if (!mesecDo)
        return;
    const std::optional<int> godinaDo = codeInChooser(cmbGod2, kraj, kTypedYearMin, kTypedYearMax);
    if (!godinaDo)
        return;
    // At least one month is required; the label on the window can hold 0 or a negative number, the
    // stored count cannot.
    if (Obustave::ukupnoMeseci(*mesecOd, *godinaOd, *mesecDo, *godinaDo) <= 0) {
        messages().message(QStringLiteral("Nije dobar period otplate!"), MessageIcon::Warning);
        cmbMEsec->setFocus();
        return;
    }
    Database* db = baza();
    if (!db)
        return;

    Obustave::ObustavaRadnika kredit;
    const bool novi = cmdSnimi->text() == kSnimi;
    std::optional<qint32> snimljen;
    try {
        // A new loan is marked by number 0, an update carries the number from `lblID`.
        kredit.idOr = novi ? 0 : celiBroj(lblID->text());
        kredit.idObustava = trazeniBroj(txtId_Kredit_->text());
        kredit.idRadnik = trazeniBroj(txtID_Radnik_->text());
        kredit.pocetak = Obustave::prviDanMeseca(*mesecOd, *godinaOd);
        kredit.kraj = Obustave::prviDanMeseca(*mesecDo, *godinaDo);
        kredit.valuta = celiBroj(cmbValuta->currentText());
        kredit.iznos = *iznos;
        kredit.prviDeo = *prviDeo;
        kredit.drugiDeo = *drugiDeo;
        kredit.sifraPlacanja = trimBlanks(txtSifra->text());
        kredit.model = trimBlanks(txtModel->text());
        // A blank is added to the reference and to the description below, so neither is stored as
        // an empty text; trimming first keeps blanks from piling up with repeated saves.
        kredit.pozivNaBroj = trimBlanks(txtPoziv->text()) + QLatin1Char(' ');
        kredit.opis = trimBlanks(unicodeToYu(txtOpis->toPlainText())) + QLatin1Char(' ');
        kredit.ukupnoMeseci = Obustave::ukupnoMeseci(*mesecOd, *godinaOd, *mesecDo, *godinaDo);
        // An update with no loan number finds no row to change.
        if (!novi && kredit.idOr == 0)
            snimljen = std::nullopt;
        else
            snimljen = Krediti::snimiKredit(*db, kredit);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja kredita!"), e);
        return;
    }
    // Nothing returned means that the loan to be updated was not found; the window stays open.
    if (!snimljen) {
        messages().message(QStringLiteral("Greska kod pronalazenja kredita za azuriranje!"), MessageIcon::Error);
        return;
    }
    osveziPozivaoca();
    closeWindow();
}

// Bound to Ctrl+Delete. In add mode there is no stored loan, so the key does nothing. A loan that
// is already used in a calculation or is not found leaves the window open; it closes only after
// the row is deleted.
void frmKrediti::obrisiKredit()
{
    if (trimBlanks(cmdSnimi->text()) == kSnimi)
        return;
    Database* db = baza();
    if (!db)
        return;
    Krediti::Brisanje ishod;
    try {
        ishod = Krediti::obrisiKredit(*db, celiBroj(lblID->text()));
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod brisanja kredita!"), e);
        return;
    }
    switch (ishod) {
    case Krediti::Brisanje::Koriscen:
        messages().message(QStringLiteral("Nije moguce obrisati obustavu! Vec je koriscena u obracunu!"),
                           MessageIcon::Warning);
        return;
    case Krediti::Brisanje::NijePronadjen:
        messages().message(QStringLiteral("Greska kod pronalazenja obustave!"), MessageIcon::Error);
        return;
    case Krediti::Brisanje::Obrisan:
        break;
    }
    messages().message(QStringLiteral("Obustava je obrisana!"), MessageIcon::Information);
    // A list still showing the deleted loan would fail to load it.
    osveziPozivaoca();
    closeWindow();
}

void frmKrediti::osveziPozivaoca()
{
    // The opener may have closed meanwhile; a failing refresh never stops the editor.
    auto* opener = dynamic_cast<LoanOpener*>(programState().gPozivalacKrediti.data());
    // The cast gives nullptr both for an opener that is gone and for one that is no `LoanOpener`.
    if (!opener)
        return;
    try {
        opener->refreshLoans();
    } catch (const std::exception&) {
    }
}

// Returns true for keys it has dealt with, which the event filter then withholds from the control.
// `target` is the watched object that got the key, and it decides what Enter does.
bool frmKrediti::handleKey(QObject* target, QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (key->key() == Qt::Key_T) {
            TraziZaposlenog(this, true);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            obrisiKredit();
            return true;
        }
        return false;
    }
    // Shift+Enter passes through to the control, so in `txtOpis` it can still break a line, while
    // plain Enter there saves.
    if (mods != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        ProgramState& state = programState();
        if (target == txtID_Radnik_) {
            // Caller and choosing mode are set before the register opens, so they are already in
            // place when it starts.
            state.gPozivalacZaposleni = this;
            state.gIzborZaposleni = true;
            WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
            return true;
        }
        if (target == txtId_Kredit_) {
            openCreditorPicker(this);
            return true;
        }
        // A focused button answers Enter itself.
        if (auto* button = qobject_cast<QPushButton*>(target))
            button->click();
        else
            cmdSnimi->click();
        return true;
    }
    default:
        return false;
    }
}

bool frmKrediti::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == txtID_Radnik_ || watched == txtId_Kredit_) {
        // These two answer Enter with a picker, so the save is no default while they have the focus.
        if (event->type() == QEvent::FocusIn)
            cmdSnimi->setDefault(false);
        else if (event->type() == QEvent::FocusOut)
            cmdSnimi->setDefault(true);
    }
    // The selection is queued because a mouse click moves the cursor after the focus event and
    // would undo it. With `box` as the context the call is dropped if the box is deleted first.
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* box : {txtIZnos, txt1Deo, txt2Deo, txtPoziv, txtId_Kredit_})
            if (watched == box)
                QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void frmKrediti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// The way out shared by Escape, `cmdIzlaz`, a finished save or delete, and a failed load.
void frmKrediti::closeWindow()
{
    WindowRegistry::closeChild(this);
}
