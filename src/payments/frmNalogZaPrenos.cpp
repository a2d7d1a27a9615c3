/*
 * Shows the stored payment orders one at a time, lets the user change and save them, and prints
 * one or all of them. The constructor builds the window and loads the orders into rows_;
 * PokaziNalog copies one into the boxes, and saving and printing read the boxes back. The counter
 * label holds the current number as text, while shown_ tells whether the boxes really hold that
 * order. Printing all orders shows each in turn, so edits not saved before are replaced by the
 * stored values. Texts are kept in the stored letter form and converted on their way into and out
 * of the boxes.
 */
#include "payments/frmNalogZaPrenos.h"
#include "payments/paymentwindows.h"
#include "db/records.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "common/typedcodes.h"
#include "payments/frmUgovorOZajmu.h"
#include "payments/paymentorder.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLineEdit* box(const char* name, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The caption is given in stored form: "Slede}i" appears on the button as "Sledeći".
QPushButton* button(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The reverse of showStored. Text typed by the user must pass through here before it goes into an
// order or a printout, which both use the stored form.
QString stored(const QLineEdit* b)
{
    return unicodeToYu(b->text());
}

void showStored(QLineEdit* b, const QString& storedText)
{
    b->setText(yuToUnicode(storedText));
}

// The amount box's caption, which names it in a refusal.
const QString kIznos = QStringLiteral("Iznos");

}  // namespace

// Builds and connects everything first and loads the orders last. If the read fails or there are
// no orders, it returns early with empty boxes and loaded_ not set. Failing to read the firm's
// town is reported but does not stop loading.
frmNalogZaPrenos::frmNalogZaPrenos(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNalogZaPrenos"));
    setWindowTitle(QStringLiteral("Nalog za prenos"));
    setFont(screenFont(9.75));

    txtDuznik = box("txtDuznik", this);
    txtSvrha = box("txtSvrha", this);
    txtPrimalac = box("txtPrimalac", this);
    txtSifra = box("txtSifra", this);
    txtValuta = box("txtValuta", this);
    // Set once for the window: neither PokaziNalog nor PobrisiPolja touches this box, so a
    // currency typed here stays for the orders shown after it.
    txtValuta->setText(QStringLiteral("RSD"));
    txtIZnos = box("txtIZnos", this);
    txtRacunD = box("txtRacunD", this);
    txtModelD = box("txtModelD", this);
    txtpozivD = box("txtpozivD", this);
    txtRacunP = box("txtRacunP", this);
    txtModelP = box("txtModelP", this);
    txtpozivP = box("txtpozivP", this);
    txtMesto = box("txtMesto", this);
    auto* datum = new DateBox(this);
    datum->setObjectName(QStringLiteral("dtDatum"));
    datum->setCaption(QStringLiteral("Datum"));
    dtDatum = datum;
    txtUkupno = box("txtUkupno", this);
    txtUkupno->setReadOnly(true);
    txtUkupno->setAlignment(Qt::AlignRight);
    // What the boxes hold at their widest; the others hold amounts.
    for (QLineEdit* text : {txtDuznik, txtSvrha, txtPrimalac, txtMesto})
        fitWidest(text, Widest::Text);
    for (QLineEdit* account : {txtRacunD, txtRacunP})
        fitWidest(account, Widest::Account);
    for (QLineEdit* reference : {txtpozivD, txtpozivP})
        fitWidest(reference, Widest::Reference);
    lblBr = new QLabel(this);
    lblBr->setObjectName(QStringLiteral("lblBr"));
    lblBr->setAlignment(Qt::AlignCenter);
    lblBr->setMinimumWidth(px(1200));

    cmdPrvi = button("cmdPrvi", "Prvi", this);
    cmdPrethodni = button("cmdPrethodni", "Prethodni", this);
    cmdSledeci = button("cmdSledeci", "Slede}i", this);
    cmdZadnji = button("cmdZadnji", "Poslednji", this);
    cmdUgovor = button("cmdUgovor", "Ugovor o pozajmici", this);
    cmdSpisak = button("cmdSpisak", "[tampaj teku}i OB3", this);
    cmdObracun = button("cmdObracun", "[tampaj sve na OB3", this);
    cmdNAlog = button("cmdNAlog", "[tampaj sve na A4", this);
    cmdSnimi = button("cmdSnimi", "Snimi", this);
    cmdIzlaz = button("cmdIzlaz", "Izlaz", this);

    auto* vrh = new QHBoxLayout;
    // The casts give the braced list a single element type; QPushButton and QLabel pointers mixed
    // would not compile here.
    for (QWidget* w : {static_cast<QWidget*>(cmdPrvi), static_cast<QWidget*>(cmdPrethodni),
                       static_cast<QWidget*>(lblBr), static_cast<QWidget*>(cmdSledeci),
                       static_cast<QWidget*>(cmdZadnji), static_cast<QWidget*>(cmdUgovor),
                       static_cast<QWidget*>(cmdSpisak), static_cast<QWidget*>(cmdObracun),
                       static_cast<QWidget*>(cmdNAlog)})
        vrh->addWidget(w);

    auto* forma = new QGridLayout;
    auto label = [this](const char* text) { return caption(QString::fromLatin1(text), this); };
    forma->addWidget(label("Du`nik - nalogodavac"), 0, 0);
    forma->addWidget(txtDuznik, 1, 0);
    forma->addWidget(label("Svrha pla}anja"), 2, 0);
    forma->addWidget(txtSvrha, 3, 0);
    forma->addWidget(label("Poverilac - primalac"), 4, 0);
    forma->addWidget(txtPrimalac, 5, 0);

    auto* desno = new QGridLayout;
    desno->addWidget(label("[ifra pla}anja"), 0, 0);
    desno->addWidget(label("Valuta"), 0, 1);
    desno->addWidget(caption(kIznos, this), 0, 2);
    desno->addWidget(txtSifra, 1, 0);
    desno->addWidget(txtValuta, 1, 1);
    desno->addWidget(txtIZnos, 1, 2);
    desno->addWidget(label("Ra~un du`nika - nalogodavca"), 2, 0, 1, 3);
    desno->addWidget(txtRacunD, 3, 0, 1, 3);
    desno->addWidget(label("Model i poziv na broj (zadu`enja)"), 4, 0, 1, 3);
    desno->addWidget(txtModelD, 5, 0);
    desno->addWidget(txtpozivD, 5, 1, 1, 2);
    desno->addWidget(label("Ra~un poverioca - primaoca"), 6, 0, 1, 3);
    desno->addWidget(txtRacunP, 7, 0, 1, 3);
    desno->addWidget(label("model i poziv na broj (odobrenje)"), 8, 0, 1, 3);
    desno->addWidget(txtModelP, 9, 0);
    desno->addWidget(txtpozivP, 9, 1, 1, 2);
    forma->addLayout(desno, 0, 1, 7, 1);

    auto* dno = new QHBoxLayout;
    dno->addWidget(label("Mesto:"));
    dno->addWidget(txtMesto);
    dno->addWidget(label("Datum:"));
    dno->addWidget(dtDatum);
    dno->addWidget(label("Ukupno na svim nalozima:"));
    dno->addWidget(txtUkupno);
    dno->addStretch(1);
    dno->addWidget(cmdSnimi);
    dno->addWidget(cmdIzlaz);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(vrh);
    layout->addLayout(forma);
    layout->addLayout(dno);

    connect(cmdPrvi, &QPushButton::clicked, this, [this] { PokaziNalog(1); });
    // The lambda captures the window and reads n_ at the click. That matters because n_ is worked
    // out only further down, when the orders are loaded.
    connect(cmdZadnji, &QPushButton::clicked, this, [this] { PokaziNalog(n_); });
    connect(cmdPrethodni, &QPushButton::clicked, this, [this] { cmdPrethodni_Click(); });
    connect(cmdSledeci, &QPushButton::clicked, this, [this] { cmdSledeci_Click(); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(cmdSpisak, &QPushButton::clicked, this, [this] { cmdSpisak_Click(); });
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdNAlog, &QPushButton::clicked, this, [this] { cmdNAlog_Click(); });
    connect(cmdUgovor, &QPushButton::clicked, this, [this] { cmdUgovor_Click(); });
    txtMesto->installEventFilter(this);

    try {
        rows_ = Nalozi::citaj(bazaPlate());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja naloga iz baze!"), e);
        return;
    }
    if (rows_.empty()) {
        messages().message(QStringLiteral("Niste generisali naloge! Generisite ih iz pregleda obracuna!"),
                           MessageIcon::Warning);
        return;
    }
    // The counter's N is the highest number, wherever its row stands.
    Money ukupno;
    // Orders numbered 1, 2 and 5 give n_ = 5, not 3, so code that walks from 1 to n_ must expect
    // numbers without an order.
    for (const Row& r : rows_) {
        n_ = std::max(n_, r.broj);
        ukupno += r.iznos;
    }
    PokaziNalog(1);
    txtUkupno->setText(shownAmount(ukupno));
    dtDatum->setDate(Clock::today());
    try {
        // The company database may not be open, or may hold no record; the place then stays empty
        // for the user to fill in.
        if (Database* preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr)
            if (const std::optional<CompanyData> podaci = readCompanyData(*preduzece))
                showStored(txtMesto, trimBlanks(podaci->grad));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podataka o firmi!"), e);
    }
    loaded_ = true;
}

// Returns a pointer into rows_, which is not resized after loading; cmdSnimi_Click relies on that
// to write the saved order back through it. Null when no order has the number.
frmNalogZaPrenos::Row* frmNalogZaPrenos::find(int broj)
{
    for (Row& r : rows_)
        if (r.broj == broj)
            return &r;
    return nullptr;
}

// Parses the counter text, so "3 od 12" gives 3. The label must therefore keep the number in
// front.
int frmNalogZaPrenos::currentNumber() const
{
    return leadingCode(lblBr->text());
}

// Empties only what belongs to an order. Currency, place, date and total belong to the window and
// stay.
void frmNalogZaPrenos::PobrisiPolja()
{
    for (QLineEdit* b : {txtDuznik, txtSvrha, txtPrimalac, txtSifra, txtIZnos, txtRacunD, txtModelD, txtpozivD,
                         txtRacunP, txtModelP, txtpozivP})
        b->clear();
}

// Fills the boxes from the stored order and discards whatever was typed in them. When the number
// is missing, the counter text is left alone and shown_ is emptied, which is how cmdSnimi_Click
// notices that the boxes stand for nothing.
void frmNalogZaPrenos::PokaziNalog(int n)
{
    const Row* r = find(n);
    if (!r) {
        messages().message(QStringLiteral("Nije pronadjen nalog broj ") + QString::number(n)
                               + QStringLiteral(" u bazi!"),
                           MessageIcon::Error, QCoreApplication::applicationName());
        PobrisiPolja();
        shown_.reset();
        shownIznos_.reset();
        return;
    }
    showStored(txtDuznik, r->nalogododavac);
    showStored(txtSvrha, r->svrha);
    showStored(txtPrimalac, r->poverilac);
    showStored(txtSifra, r->sifra);
    // Keeps the text together with the exact amount behind it, so boxAmount can tell an untouched
    // box from an edited one and need not parse the amount back from its display.
    shownIznos_ = {shownAmount(r->iznos), r->iznos};
    txtIZnos->setText(shownIznos_->first);
    showStored(txtRacunD, r->racunDuznika);
    // The debit model and reference do not come from the stored order. Clearing them keeps values
    // typed for the previous order from being printed on this one.
    txtModelD->clear();
    txtpozivD->clear();
    showStored(txtRacunP, r->racunPoverioca);
    // The credit model is set to 97 for each order shown. A different one typed here reaches the
    // printout but is not saved.
    txtModelP->setText(QStringLiteral("97"));
    showStored(txtpozivP, r->pozivNaBroj);
    lblBr->setText(QString::number(n) + QStringLiteral(" od ") + QString::number(n_));
    shown_ = n;
}

// At the first order it only beeps; the boxes and any edits in them stay as they are.
void frmNalogZaPrenos::cmdPrethodni_Click()
{
    const int c = currentNumber();
    if (c > 1)
        PokaziNalog(c - 1);
    else
        messages().beep();
}

void frmNalogZaPrenos::cmdSledeci_Click()
{
    const int c = currentNumber();
    if (c < n_)
        PokaziNalog(c + 1);
    else
        messages().beep();
}

// Saves the order in the boxes to the database and then to rows_. Currency, both models, the debit
// reference, place and date are not saved; they serve the printout only.
void frmNalogZaPrenos::cmdSnimi_Click()
{
    const int c = currentNumber();
    Row* found = find(c);
    // After a failed search the counter still names the order shown before,
    // while the boxes are empty: saving them would wipe that order.
    if (!found || shown_ != c) {
        messages().message(QStringLiteral("Greska kod pronalazenja naloga u bazi!"), MessageIcon::Error);
        return;
    }
    const std::optional<Money> iznos = boxAmount();
    if (!iznos)
        return;
    // Works on a copy, so that a failed or refused write leaves rows_ agreeing with the database.
    // The copy replaces the loaded order only after the write succeeded.
    Row r = *found;
    r.nalogododavac = stored(txtDuznik);
    r.svrha = stored(txtSvrha);
    r.poverilac = stored(txtPrimalac);
    r.sifra = stored(txtSifra);
    r.iznos = *iznos;
    r.racunDuznika = stored(txtRacunD);
    r.racunPoverioca = stored(txtRacunP);
    r.pozivNaBroj = stored(txtpozivP);
    try {
        // False means that the database no longer gave a row to update, although the order is
        // still in rows_.
        if (!Nalozi::snimi(bazaPlate(), r)) {
            messages().message(QStringLiteral("Greska kod pronalazenja naloga u bazi!"), MessageIcon::Error);
            return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja naloga!"), e);
        return;
    }
    *found = r;
    messages().message(QStringLiteral("Promene na nalogu su snimljene!"), MessageIcon::Information);
}

// Gives the amount to save or print, or nothing when the typed one is refused. An unedited amount
// comes back as stored, without passing the check in amountInBox.
std::optional<Money> frmNalogZaPrenos::boxAmount()
{
    // The amount as the order was shown stays the stored one.
    if (shownIznos_ && txtIZnos->text() == shownIznos_->first)
        return shownIznos_->second;
    // An order pays no negative sum.
    return amountInBox(txtIZnos, kIznos);
}

// Collects the printout's texts from the boxes, not from rows_, so edits to the order shown are
// printed even when they have not been saved. No value means the amount was refused and the caller
// must not print.
std::optional<PaymentOrderText> frmNalogZaPrenos::shownOrder()
{
    // An empty box (after a failed search) prints no amount; anything else
    // prints as an amount or not at all.
    QString iznos;
    if (!trimBlanks(txtIZnos->text()).isEmpty()) {
        const std::optional<Money> amount = boxAmount();
        if (!amount)
            return std::nullopt;
        iznos = FormatirajIznos(*amount, 2);
    }
    PaymentOrderText n;
    n.platilac = stored(txtDuznik);
    n.svrha = stored(txtSvrha);
    n.primalac = stored(txtPrimalac);
    n.sifra = stored(txtSifra);
    n.valuta = stored(txtValuta);
    n.iznos = iznos;
    n.racunDuznika = stored(txtRacunD);
    n.pozivZaduzenje = stored(txtpozivD);
    n.modelZaduzenje = stored(txtModelD);
    n.racunPrimaoca = stored(txtRacunP);
    n.pozivOdobrenje = stored(txtpozivP);
    n.modelOdobrenje = stored(txtModelP);
    // Only the place is filled in here; StampajNalogOB3 adds the date to it, and the firm's
    // address as well.
    n.mestoIDatum = trimBlanks(stored(txtMesto));
    return n;
}

// Prints the order shown as a document of its own. Amount and dates are checked before the
// PrintJob is made, so a refusal starts no document. Returns false on refusal, which lets
// cmdObracun_Click stop its run.
bool frmNalogZaPrenos::StampajNalogOB3()
{
    std::optional<PaymentOrderText> shown = shownOrder();
    if (!shown)
        return false;
    if (!datesTaken(this))
        return false;
    PaymentOrderText& n = *shown;
    n.adresa = programState().gAdresaFirme;
    // The place "Beograd" with 5 March 2024 becomes "Beograd 05.03.2024".
    n.mestoIDatum += QLatin1Char(' ') + dtDatum->date().toString(QStringLiteral("dd.MM.yyyy"));
    PrintJob job(QStringLiteral("Nalog za prenos"), kA4Landscape);
    drawPaymentOrder(n, PaymentOrderShape::OB3, Money(86), Money(55));
    job.finish();
    return true;
}

// Draws into the document the caller has open and neither starts nor finishes one, so it must run
// inside a PrintJob. The offset moves the order down the page.
bool frmNalogZaPrenos::StampajNalogA4(int offset)
{
    const std::optional<PaymentOrderText> shown = shownOrder();
    if (!shown)
        return false;
    drawPaymentOrder(*shown, PaymentOrderShape::A4, Money(0), Money(offset));
    return true;
}

void frmNalogZaPrenos::cmdSpisak_Click()
{
    try {
        StampajNalogOB3();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga!"), e);
    }
}

// Checks the accounts of all stored orders before any is printed, so that a bad one near the end
// cannot leave a run half done. It collects every refusal with its order number into one message,
// and skips numbers that have no order.
bool frmNalogZaPrenos::accountsPrintable()
{
    QStringList wrong;
    for (int n = 1; n <= n_; ++n)
        if (const Row* r = find(n))
            for (const QString& zasto :
                 paymentOrderAccountRefusals(r->nalogododavac, r->racunDuznika, r->poverilac, r->racunPoverioca))
                wrong << QStringLiteral("nalog %1, ").arg(n) + zasto;
    if (wrong.isEmpty())
        return true;
    reportError(QStringLiteral("Greska kod stampanja naloga!"),
                RefusedError(QStringLiteral("Nijedan nalog nije od{tampan, jer ra~uni nisu ispravni:\n")
                             + wrong.join(QLatin1Char('\n'))));
    return false;
}

// Makes a separate document for each order. If an amount or date is refused, the run stops there:
// the orders before it are already printed, and the window stays on the refused one.
void frmNalogZaPrenos::cmdObracun_Click()
{
    try {
        if (!accountsPrintable())
            return;
        for (int n = 1; n <= n_; ++n) {
            PokaziNalog(n);
            if (!StampajNalogOB3())
                return;
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga!"), e);
    }
}

// Puts three orders on a page in one document. Unlike the OB3 run, a refusal on the way prints
// nothing, because the job is left before finish().
void frmNalogZaPrenos::cmdNAlog_Click()
{
    try {
        if (!accountsPrintable())
            return;
        PrintJob job(QStringLiteral("Nalozi za prenos"), kA4Portrait);
        Printer& printer = job.printer();
        printer.setFontName(QStringLiteral("yuoptimar"));
        for (int n = 1; n <= n_; ++n) {
            PokaziNalog(n);
            // Orders 4, 7, 10 and so on begin a new page. Order 1 is excepted because the job
            // already starts on a blank one.
            if (n % 3 == 1 && n != 1)
                printer.newPage();
            // The place on the page follows from the remainder by 3: order 4 leaves 1 and sits on
            // top at 5, order 5 leaves 2 and goes to 95, order 6 leaves 0 and goes to 185. The
            // lower two draw a dividing line first.
            int offset = 5;
            if (n % 3 == 2) {
                CrtajHorizontalu(5, 200, 97);
                offset = 95;
            } else if (n % 3 == 0) {
                CrtajHorizontalu(5, 200, 187);
                offset = 185;
            }
            // A refused order drops the whole document.
            if (!StampajNalogA4(offset))
                return;
        }
        job.finish();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja naloga!"), e);
    }
}

void frmNalogZaPrenos::cmdUgovor_Click()
{
    frmUgovorOZajmu ugovor(this);
    ugovor.exec();
}

// Keys that paymentWindowKey does not take go on to the base class; otherwise they would be lost
// to the widgets above this one.
void frmNalogZaPrenos::keyPressEvent(QKeyEvent* event)
{
    if (!paymentWindowKey(event, this, cmdSnimi, [this] { closeWindow(); }))
        QWidget::keyPressEvent(event);
}

bool frmNalogZaPrenos::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, because the mouse click that brings
    // the focus would set the cursor afterwards and undo it. With the box as context, the call is
    // dropped if the box is destroyed first.
    if (watched == txtMesto && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtMesto, [this] { SelektujTekst(txtMesto); });
    // The focus event is passed on, not consumed, so the box still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void frmNalogZaPrenos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// The one way out for both the Izlaz button and the keyboard, so that the window is closed through
// the registry in either case.
void frmNalogZaPrenos::closeWindow()
{
    WindowRegistry::closeChild(this);
}
