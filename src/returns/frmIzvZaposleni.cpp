/*
 * Lists one employee's payroll calculations over a chosen period, totals them and prints two forms
 * from them. The text of txtID_Radnik_ drives the name boxes through ucitajRadnika, and an empty
 * txtIme tells the other methods that nobody is chosen. cmdSvi_Click loads the rows into model_
 * and calls SaberiListu, which keeps the totals in zbirovi_ and shows them. prikaz gathers boxes,
 * choosers, rows and totals into one record for printing. The event filter gives Esc and Enter
 * their meaning across the window's widgets.
 */
#include "returns/frmIzvZaposleni.h"
#include "common/codebox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/textlist.h"
#include "common/textselection.h"
#include "db/radnici.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/izvzaposleni.h"
#include "returns/izvzaposleniprint.h"
#include "returns/returnwidgets.h"
#include "app/frmGlavni.h"
#include <QtGui/QImage>
#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

using namespace IzvZaposleni;

namespace {

QLineEdit* zakljucanoPolje(const QString& name, QWidget* parent, bool desno = false)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    if (desno)
        box->setAlignment(Qt::AlignRight);
    return box;
}

// Editable, so the text may be one that is not in the list; NoInsert keeps Enter from adding it.
// That is why the methods go through chosenPeriod before they use the choosers.
QComboBox* birac(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QFrame* crta(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setLineWidth(2);
    return line;
}

}  // namespace

frmIzvZaposleni::frmIzvZaposleni(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(kIzvZaposleniWindow);
    setWindowTitle(QStringLiteral("Izvestaj po zaposlenima"));

    auto* fraZaposleni = new QGroupBox(this);
    fraZaposleni->setObjectName(QStringLiteral("fraZaposleni"));
    txtID_Radnik_ = new QLineEdit(fraZaposleni);
    txtID_Radnik_->setObjectName(QStringLiteral("txtID_Radnik"));
    txtIme = zakljucanoPolje(QStringLiteral("txtIme"), fraZaposleni);
    txtPrezime = zakljucanoPolje(QStringLiteral("txtPrezime"), fraZaposleni);
    txtRM = zakljucanoPolje(QStringLiteral("txtRM"), fraZaposleni);
    txtJMBG = zakljucanoPolje(QStringLiteral("txtJMBG"), fraZaposleni);
    txtAdresa = zakljucanoPolje(QStringLiteral("txtAdresa"), fraZaposleni);
    // Hidden but in use: ucitajRadnika fills it and prikaz takes the address from it.
    txtAdresa->hide();
    auto* radnik = new QGridLayout(fraZaposleni);
    const std::pair<const char*, QLineEdit*> polja[] = {
        {"ID:", txtID_Radnik_}, {"Ime:", txtIme}, {"Prezime:", txtPrezime}, {"Radno mesto:", txtRM}, {"JMBG:", txtJMBG}};
    int red = 0;
    for (const auto& [naslov, box] : polja) {
        radnik->addWidget(caption(QString::fromLatin1(naslov), fraZaposleni), red, 0);
        radnik->addWidget(box, red, 1);
        ++red;
    }
    txtID_Radnik_->setMaximumWidth(px(1200));
    fitWidest(txtID_Radnik_, Widest::Number);
    for (QLineEdit* box : {txtIme, txtPrezime, txtRM})
        fitWidest(box, Widest::Text);
    fitWidest(txtJMBG, Widest::Jmbg);

    cmbMesec = birac("cmbMesec", this);
    cmbGod = birac("cmbGod", this);
    cmbMesec2 = birac("cmbMesec2", this);
    cmbGod2 = birac("cmbGod2", this);
    const QDate danas = Clock::today();
    for (QComboBox* c : {cmbMesec, cmbMesec2}) {
        c->addItems(meseci());
        // Month numbers start at 1 and list indexes at 0, so June, month 6, selects index 5.
        c->setCurrentIndex(danas.month() - 1);
    }
    for (QComboBox* c : {cmbGod, cmbGod2}) {
        // Offers three years ending with the current one: in 2024 these are 2022, 2023 and 2024,
        // which makes index 2 the current year. A different span needs a different index below.
        for (int g = danas.year() - 2; g <= danas.year(); ++g)
            c->addItem(QString::number(g));
        c->setCurrentIndex(2);
    }
    auto* period = new QGridLayout;
    period->addWidget(caption(QStringLiteral("Od meseca:"), this), 0, 0);
    period->addWidget(cmbMesec, 0, 1);
    period->addWidget(caption(QStringLiteral("godina:"), this), 0, 2);
    period->addWidget(cmbGod, 0, 3);
    period->addWidget(caption(QStringLiteral("Do meseca:"), this), 1, 0);
    period->addWidget(cmbMesec2, 1, 1);
    period->addWidget(caption(QStringLiteral("godina:"), this), 1, 2);
    period->addWidget(cmbGod2, 1, 3);

    cmdSvi = ReturnWidgets::button("cmdSvi", QStringLiteral("Poka`i za izabranog radnika"), this);
    cmdSvi->setDefault(true);

    model_ = new TextListModel(kolone(), this);
    listPL = storedTextTable(QStringLiteral("listPL"), model_, this);

    auto* zbirovi = new QHBoxLayout;
    zbirovi->addWidget(caption(QStringLiteral("UKUPNO:"), this));
    for (int k = kBruto; k <= kNeto; ++k) {
        txtZbir[k] = zakljucanoPolje(QStringLiteral("txtZbir_%1").arg(k), this, true);
        zbirovi->addWidget(txtZbir[k]);
    }
    // Not shown, but as an entry of txtZbir it makes prikaz copy this column's total into the
    // printed data.
    txtZbir[kNeoporezivo] = zakljucanoPolje(QStringLiteral("txtZbir_%1").arg(int(kNeoporezivo)), this, true);
    txtZbir[kNeoporezivo]->hide();
    zbirovi->addStretch(1);

    txtprosecnaB = zakljucanoPolje(QStringLiteral("txtprosecnaB"), this, true);
    txtProsecnaN = zakljucanoPolje(QStringLiteral("txtProsecnaN"), this, true);
    txtUkSati = zakljucanoPolje(QStringLiteral("txtUkSati"), this, true);
    txtPoSatu = zakljucanoPolje(QStringLiteral("txtPoSatu"), this, true);
    auto* proseci = new QGridLayout;
    proseci->addWidget(caption(QStringLiteral("Prose~na BRUTO zarada"), this), 0, 0);
    proseci->addWidget(txtprosecnaB, 0, 1);
    proseci->addWidget(caption(QStringLiteral("Prose~na NETO zarada"), this), 1, 0);
    proseci->addWidget(txtProsecnaN, 1, 1);
    proseci->addWidget(caption(QStringLiteral("Ukupno sati/NETO po satu"), this), 2, 0);
    auto* sati = new QHBoxLayout;
    sati->addWidget(txtUkSati);
    sati->addWidget(txtPoSatu);
    proseci->addLayout(sati, 2, 1);

    cmdObracun = ReturnWidgets::button("cmdObracun", QStringLiteral("[tampaj"), this);
    cmdPPPPO = ReturnWidgets::button("cmdPPPPO", QStringLiteral("[tampaj PPP PO"), this);
    cmdIzlaz = ReturnWidgets::button("cmdIzlaz", QStringLiteral("Izlaz"), this);

    auto* vrh = new QHBoxLayout;
    vrh->addWidget(fraZaposleni, 1);
    vrh->addLayout(period);
    vrh->addStretch(1);
    vrh->addWidget(cmdSvi, 0, Qt::AlignTop);

    auto* dno = new QHBoxLayout;
    dno->addLayout(proseci);
    dno->addStretch(1);
    dno->addWidget(cmdObracun, 0, Qt::AlignBottom);
    dno->addWidget(cmdPPPPO, 0, Qt::AlignBottom);
    dno->addWidget(cmdIzlaz, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(vrh);
    layout->addWidget(crta(this));
    layout->addWidget(listPL, 1);
    layout->addWidget(crta(this));
    layout->addLayout(zbirovi);
    layout->addLayout(dno);
    resize(px(16000), px(8000));

    // Key preview: the window's keys work wherever the focus is.
    installEventFilter(this);
    // Must come after the widgets above are made: findChildren sees only those that exist, and one
    // created later would not pass its keys to eventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // textChanged also fires when code sets the text, so a number put in by the program looks up
    // the employee just as typing does.
    connect(txtID_Radnik_, &QLineEdit::textChanged, this, [this] { ucitajRadnika(); });
    connect(cmdSvi, &QPushButton::clicked, this, [this] { cmdSvi_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdPPPPO, &QPushButton::clicked, this, [this] { cmdPPPPO_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });
}

frmIzvZaposleni::~frmIzvZaposleni() = default;

namespace {

// The period of the four choosers; nothing, after the message, when one is none.
std::optional<ReturnWidgets::ChosenPeriod> chosenPeriod(frmIzvZaposleni& w)
{
    return ReturnWidgets::chosenPeriod(w.cmbMesec, w.cmbGod, w.cmbMesec2, w.cmbGod2);
}

}  // namespace

// Runs at each change of the number, so typing 125 looks up 1, 12 and 125 in turn. A text that is
// no whole number, a closed database or a read error leaves radnik empty, and the five boxes are
// then cleared rather than left with the previous employee.
void frmIzvZaposleni::ucitajRadnika()
{
    std::optional<Radnici::Radnik> radnik;
    // The employee number is the whole text: "12a" names nobody.
    const std::optional<long long> broj = typedWhole(txtID_Radnik_->text());
    if (bazaPlateOtvorena() && broj) {
        try {
            radnik = Radnici::ucitaj(bazaPlate(), qint64(*broj));
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        }
    }
    txtIme->setText(radnik ? yuToUnicode(radnik->ime) : QString());
    txtPrezime->setText(radnik ? yuToUnicode(radnik->prezime) : QString());
    txtRM->setText(radnik ? yuToUnicode(radnik->radnoMesto) : QString());
    txtJMBG->setText(radnik ? radnik->jmbg : QString());
    txtAdresa->setText(radnik ? yuToUnicode(radnik->adresa) : QString());
}

void frmIzvZaposleni::SaberiListu()
{
    bool ispraznjena = false;
    try {
        // Needs the namespace in front: the plain name would find this method itself, as members
        // hide names from a using directive.
        zbirovi_ = IzvZaposleni::SaberiListu(model_->rows());
    } catch (const MoneyRangeError& e) {
        // No total stands under rows it does not add up.
        model_->clear();
        // The stored totals are emptied as well, since prikaz takes them from zbirovi_ and not
        // from the boxes.
        zbirovi_ = {};
        ispraznjena = true;
        reportError(QStringLiteral("Lista obra~una zaposlenog je ispra`njena jer njen zbir ne mo`e da se izra~una!"), e);
    }
    const Zbirovi& z = zbirovi_;
    for (auto& [k, box] : txtZbir)
        box->setText(shownAmount(z.zbir[k]));
    txtprosecnaB->setText(shownAmount(z.prosecnaB));
    txtProsecnaN->setText(shownAmount(z.prosecnaN));
    if (ispraznjena) {
        // Nor the hours of an earlier list.
        txtUkSati->clear();
        txtPoSatu->clear();
    } else if (z.imaRedova) {
        txtUkSati->setText(plainNumber(z.ukSati));
        txtPoSatu->setText(z.poSatu ? shownAmount(*z.poSatu) : QString());
    }
}

void frmIzvZaposleni::cmdSvi_Click()
{
    // Cleared and totalled before the checks, so each early return below leaves an empty list and
    // not the rows of an earlier choice.
    model_->clear();
    SaberiListu();
    const std::optional<ReturnWidgets::ChosenPeriod> period = chosenPeriod(*this);
    if (!period)
        return;
    const int odMeseca = period->mesecOd;
    const int odGodine = period->godinaOd;
    const int doMeseca = period->mesecDo;
    const int doGodine = period->godinaDo;
    if (trimBlanks(txtIme->text()).isEmpty()) {
        messages().message(QStringLiteral("Niste odabrali zaposlenog!"), MessageIcon::Error);
        return;
    }
    // The same month at both ends is a valid period; only an end before the start is refused, such
    // as from 3/2024 to 2/2024.
    if (doGodine < odGodine || (doGodine == odGodine && doMeseca < odMeseca)) {
        messages().message(QStringLiteral("Niste dobro odabrali period!"), MessageIcon::Error);
        return;
    }
    if (!bazaPlateOtvorena())
        return;
    // A filled name means the number was readable, because ucitajRadnika clears the names
    // otherwise; the 0 is only a formal fallback.
    const qint64 id = typedWhole(txtID_Radnik_->text()).value_or(0);
    try {
        // Year and month join into one number that sorts by time: December 2023 is 202312 and
        // January 2024 is 202401. If the read throws, setRows is not reached, the list stays empty
        // and the totals below are taken over no rows.
        model_->setRows(redovi(bazaPlate(), id, odGodine * 100 + odMeseca, doGodine * 100 + doMeseca));
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja obracuna zaposlenog!"), e);
    }
    showListColumns(listPL, *model_);
    SaberiListu();
}

// The boxes show Unicode while printing takes YU-ASCII, so the texts are turned back by
// unicodeToYu; the rows are copied as stored. Totals come from zbirovi_, so no displayed amount
// has to be parsed.
IzvZaposleni::Prikaz frmIzvZaposleni::prikaz() const
{
    Prikaz p;
    p.mesecOd = unicodeToYu(cmbMesec->currentText());
    p.godinaOd = unicodeToYu(cmbGod->currentText());
    p.mesecDo = unicodeToYu(cmbMesec2->currentText());
    p.godinaDo = unicodeToYu(cmbGod2->currentText());
    p.ime = unicodeToYu(txtIme->text());
    p.prezime = unicodeToYu(txtPrezime->text());
    p.jmbg = txtJMBG->text();
    p.radnoMesto = unicodeToYu(txtRM->text());
    p.adresa = unicodeToYu(txtAdresa->text());
    for (const TextListRow& row : model_->rows())
        p.redovi.push_back(row.cells);
    for (const auto& [k, box] : txtZbir)
        p.zbir[k] = zbirovi_.zbir[k];
    p.prosecnaB = zbirovi_.prosecnaB;
    p.prosecnaN = zbirovi_.prosecnaN;
    return p;
}

void frmIzvZaposleni::cmdObracun_Click()
{
    // The certificate prints the period the choosers show.
    if (!chosenPeriod(*this))
        return;
    try {
        const frmGlavni* glavni = frmGlavni::instance();
        // The company record is passed on even when there is none, unlike in cmdPPPPO_Click, which
        // stops then. Without a main window an empty image stands for the logo.
        StampajPotvrdu(prikaz(), ReturnWidgets::companyData(), glavni ? glavni->logo() : QImage());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja potvrde o visini zarade!"), e);
    }
}

// The order of steps matters: the period is tested before the list is reloaded, and the company
// data and the date are asked for only once an employee is known to be chosen.
void frmIzvZaposleni::cmdPPPPO_Click()
{
    if (!chosenPeriod(*this))
        return;
    try {
        if (!periodPPPPO(prikaz())) {
            messages().message(QStringLiteral("Niste izbrali dobar period!"), MessageIcon::Warning);
            return;
        }
        // Reloads the rows, since a new number or period does not change the list by itself. For
        // the same reason prikaz is called again for the print instead of reusing the value tested
        // above.
        cmdSvi_Click();
        // The refresh has told why it showed nothing: no certificate for nobody.
        if (trimBlanks(txtIme->text()).isEmpty())
            return;
        const std::optional<CompanyData> podaci = ReturnWidgets::companyData();
        if (!podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        const std::optional<QDate> datum = messages().askDate(QStringLiteral("Unesite datum izdavanja!"), Clock::today());
        if (!datum)
            return;
        StampajPPPPO(prikaz(), *podaci, *datum);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja obrasca PPP-PO!"), e);
    }
}

// The state values are set before the window opens, so that they are in place when frmZaposleni
// starts.
void frmIzvZaposleni::otvoriPicker()
{
    ProgramState& state = programState();
    state.gPozivalacZaposleni = this;
    state.gIzborZaposleni = true;
    WindowRegistry::openChild(QStringLiteral("frmZaposleni"));
}

bool frmIzvZaposleni::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift and the keypad flag are let through, as the keypad's Enter carries the latter;
        // with Ctrl, Alt or another modifier the key goes on to the widget.
        if (!(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
            if (key->key() == Qt::Key_Escape) {
                closeWindow();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == txtID_Radnik_) {
                otvoriPicker();
                return true;
            }
            // Buttons are left out so that Enter on a focused button does not start cmdSvi
            // instead. Returning true also stops the key from travelling to the parent, where this
            // same filter would see it again.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && cmdSvi->isDefault()
                && !qobject_cast<QPushButton*>(watched)) {
                cmdSvi->click();
                return true;
            }
        }
    }
    if (watched == txtID_Radnik_ && event->type() == QEvent::FocusIn) {
        // Enter in this box opens the employee window, so cmdSvi gives up the default role until
        // the focus leaves.
        cmdSvi->setDefault(false);
        // Queued so that the selection comes after the current event: a mouse click gives the
        // focus first and then places the cursor, which would undo an immediate selection. With
        // the box as context, the call is dropped if the box is destroyed before it runs.
        QMetaObject::invokeMethod(txtID_Radnik_, [box = txtID_Radnik_] { SelektujTekst(box); },
                                  Qt::QueuedConnection);
    }
    if (watched == txtID_Radnik_ && event->type() == QEvent::FocusOut)
        cmdSvi->setDefault(true);
    return QWidget::eventFilter(watched, event);
}

void frmIzvZaposleni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

void frmIzvZaposleni::closeWindow()
{
    WindowRegistry::closeChild(this);
}
