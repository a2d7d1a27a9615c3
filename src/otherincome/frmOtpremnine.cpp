/*
 * Lays out the severance order window and ties it to calc_, whose sheet holds the payee's values.
 * Widgets carry the sheet's field names as object names, and that shared name is how the window
 * finds its boxes and rates. A typed net runs calc_.fromNet(), and postPayee() posts the result.
 * The base class works through showOrder(), loadOrderRows() and showTotals(); the last keeps the
 * sums in totals_. The output buttons hand the window to the printing and filing functions, which
 * read the order back through its view methods. The widgets must be built before the binding is
 * made.
 */
#include "otherincome/frmOtpremnine.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/screenstyle.h"
#include "calc/sheetbinding.h"
#include "common/datebox.h"
#include "common/typedcodes.h"
#include "app/programstate.h"
#include "contracts/frmPPPPD.h"
#include "db/records.h"
#include "master/pppdfiller.h"
#include "otherincome/orderoutputs.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/returnpage.h"
#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using F = SeveranceField;

namespace {

// Rates that a double click can override. The band also shows lblPOrez, which is absent here, so a
// double click on it goes on to the base class.
const F kRateLabels[] = {F::lblPIO, F::lblZO, F::lblNEz, F::lblPIOF, F::lblZOF, F::lblNEZF};

QString name(F f)
{
    return SeveranceSheet::nameOf(f);
}

QLabel* framedLabel(const QString& objectName, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(px(600));
    return l;
}

QLineEdit* makeBox(const QString& objectName, QWidget* parent, bool editable, bool number)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(objectName);
    b->setReadOnly(!editable);
    if (number) {
        b->setAlignment(Qt::AlignRight);
        b->setFont(screenFont(12));
        b->setMaximumWidth(px(1800));
    }
    return b;
}

// Captions are written in the YU letter coding, where ~ and { stand for Serbian letters, and are
// converted here. Auto-default is off so that, in a dialog, Enter in a box does not press the
// button.
QPushButton* button(const char* objectName, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(text)), parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The steps build on each other: build() creates the widgets, the binding and the typing handler
// are then attached to them, and the size is fixed at the end, when the contents are known.
frmOtpremnine::frmOtpremnine(QWidget* parent) : OrderWindowBase(parent)
{
    setObjectName(QStringLiteral("frmOtpremnine"));
    setWindowTitle(yuToUnicode(QStringLiteral("Obra~un otpremnine za odlazak u penziju")));
    setFont(screenFont(8.25));
    build();
    binding_ = std::make_unique<SheetBinding>(calc_.sheet, this, std::initializer_list<F>{F::txtNeto});
    binding_->showAsAmounts({F::txtNeoporezivi, F::txtBruto1, F::txtNormirani, F::txtPorez, F::txtBruto, F::txtOBAVEZA});
    binding_->emptyOnRefusal({F::txtNeto, F::txtBruto1, F::txtNormirani, F::txtPorez, F::txtBruto, F::txtOBAVEZA});
    if (bazaPlateOtvorena())
        calc_.setDatabase(&bazaPlate());

    calculateOnTyping(*binding_, calc_.sheet, {{int(F::txtNeto), box(name(F::txtNeto)), QStringLiteral("NETO IZNOS:")}},
                      [this](int) { calc_.fromNet(); });
    calc_.sheet.onChange(F::txtID_Radnik, [this](SeveranceSheet&) { syncPosting(); });
    showRecalculatedRows(calc_.payeeStamp());
    initOrderWindow(box(name(F::txtID_Radnik)), box(name(F::txtNeto)), {name(F::txtNeto), name(F::txtBruto)},
                    ContractList::kIdOoz);
    // Brings the button in line at the start, before a first change of the employee's ID has
    // called back.
    syncPosting();
    // Has to stay last: the hints are taken from the finished layout, and the fixed size would not
    // follow widgets added later.
    setFixedSize(minimumSizeHint().width(), sizeHint().height());
}

// The binding works on both calc_.sheet and the child boxes, so it is dropped here while both
// still exist; the boxes themselves go later, in the base class destructor.
frmOtpremnine::~frmOtpremnine()
{
    binding_.reset();
}

// Creates the widgets and arranges them. The chooser, the date, the order and posting buttons and
// fraNalog come from the base class and are merely placed. Qt tabs in order of creation, so moving
// a creation line can change the Tab path.
void frmOtpremnine::build()
{
    // Top band: the kind and the heading, the order's rates, the chooser, the date and the order buttons.
    lblNaziv = new QLabel(this);
    lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    lblNaziv->setFont(screenFont(12, true));
    lblNaziv->setTextFormat(Qt::PlainText);
    QLabel* tip = framedLabel(name(F::lblID_TIp), this);
    tip->setMinimumWidth(px(375));
    fitWidest(tip, QStringLiteral("99"));
    tip->setAlignment(Qt::AlignCenter);
    auto* fraParametri = new QGroupBox(this);
    fraParametri->setObjectName(QStringLiteral("fraParametri"));
    auto* rates = new QGridLayout(fraParametri);
    rates->setContentsMargins(4, 2, 4, 2);
    const std::pair<F, const char*> shown[] = {{F::lblPOrez, "Porez:"}, {F::lblPIO, "PIO:"},   {F::lblZO, "ZO:"},
                                               {F::lblNEz, "NEZ:"},     {F::lblPIOF, "PIO F:"}, {F::lblZOF, "ZO F:"},
                                               {F::lblNEZF, "NEZ F:"}};
    int column = 0;
    for (const auto& [f, text] : shown) {
        rates->addWidget(caption(QString::fromLatin1(text), fraParametri), 0, column);
        QLabel* rate = framedLabel(name(f), fraParametri);
        fitWidest(rate, Widest::Rate);
        rates->addWidget(rate, 1, column);
        ++column;
    }
    // Kept for the outputs, out of sight.
    framedLabel(name(F::lblNorm), fraParametri)->hide();

    auto* top = new QGridLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(tip);
    heading->addWidget(lblNaziv, 1);
    top->addLayout(heading, 0, 0);
    auto* orderButtons = new QHBoxLayout;
    orderButtons->addWidget(cmdNovi);
    orderButtons->addWidget(cmdAzur);
    top->addLayout(orderButtons, 0, 1, Qt::AlignRight);
    top->addWidget(fraParametri, 1, 0);
    auto* chooser = new QVBoxLayout;
    chooser->addWidget(cmbNalog);
    chooser->addWidget(dtDatum, 0, Qt::AlignRight);
    top->addLayout(chooser, 1, 1);
    top->setColumnStretch(1, 1);
    cmbNalog->setMinimumWidth(px(3500));

    // The order frame: rows, totals and outputs on the left, the payee on the right.
    createList(SeveranceList::columns());
    listNalog->setMinimumSize(px(7500), px(3600));

    auto* totals = new QGridLayout;
    totals->addWidget(caption(QStringLiteral("UKUPNO:"), fraNalog), 1, 0);
    totals->setColumnStretch(5, 1);
    const std::pair<const char*, const char*> totalBoxes[] = {
        {"txtUkBruto", "BRUTO:"}, {"txtUkPorez", "Porez:"}, {"txtUPio", "PIO"},       {"txtUZO", "ZDR"},
        {"txtUNEZ", "NEZ"},       {"txtUPioF", "PIO F"},    {"txtUZOF", "ZDR F"},     {"txtUNEzF", "NEZ F"},
        {"txtUkNeto", "NETO:"},   {"txtUObaveza", "UK.OBAVEZA:"}, {"txtUkNormirani", "Norm. tro{kovi"},
    };
    int i = 0;
    for (const auto& [objectName, text] : totalBoxes) {
        QLabel* l = caption(QString::fromLatin1(text), fraNalog);
        QLineEdit* b = makeBox(QString::fromLatin1(objectName), fraNalog, false, false);
        b->setAlignment(Qt::AlignRight);
        b->setMinimumWidth(px(1100));
        // Four pairs a line, a pair using two grid rows. For txtUPioF, i is 5: 5 / 4 * 2 puts the
        // caption in row 2 and the box in row 3, both in column 1 + 5 % 4 = 2.
        totals->addWidget(l, (i / 4) * 2, 1 + i % 4);
        totals->addWidget(b, (i / 4) * 2 + 1, 1 + i % 4);
        // This pair starts hidden. Its caption gets an object name as well, so that both halves
        // can be found and shown together.
        if (QLatin1String(objectName) == QLatin1String("txtUkNormirani")) {
            l->setObjectName(QStringLiteral("lblUkNormirani"));
            l->hide();
            b->hide();
        }
        ++i;
    }

    // The captions on two lines, as the narrow buttons show them.
    cmdObracun = button("cmdObracun", "Spisak", fraNalog);
    cmdPoreska_Porez = button("cmdPoreska_Porez", "Poreska prijava\nPor.na zarade OPJ 6", fraNalog);
    cmdPrijavaDoprinosi = button("cmdPrijavaDoprinosi", "Poreska prijava\nM-UN", fraNalog);
    cmdSpeciFikacija = button("cmdSpeciFikacija", "Poreska prijava\nSpecifikacija", fraNalog);
    cmdRekapRacuna = button("cmdRekapRacuna", "Rekapitulacija\nuplatnih ra~una", fraNalog);
    cmdIZvoz = button("cmdIZvoz", "PPP-PD u\nXML format", fraNalog);
    auto* outputs = new QGridLayout;
    i = 0;
    for (QPushButton* b :
         {cmdObracun, cmdPoreska_Porez, cmdPrijavaDoprinosi, cmdSpeciFikacija, cmdRekapRacuna, cmdIZvoz}) {
        outputs->addWidget(b, i / 3, i % 3);
        ++i;
    }
    connect(cmdObracun, &QPushButton::clicked, this, &frmOtpremnine::cmdObracun_Click);
    connect(cmdPoreska_Porez, &QPushButton::clicked, this, &frmOtpremnine::cmdPoreska_Porez_Click);
    connect(cmdPrijavaDoprinosi, &QPushButton::clicked, this, &frmOtpremnine::cmdPrijavaDoprinosi_Click);
    connect(cmdSpeciFikacija, &QPushButton::clicked, this, &frmOtpremnine::cmdSpeciFikacija_Click);
    connect(cmdRekapRacuna, &QPushButton::clicked, this, &frmOtpremnine::cmdRekapRacuna_Click);
    connect(cmdIZvoz, &QPushButton::clicked, this, &frmOtpremnine::cmdIZvoz_Click);

    auto* left = new QVBoxLayout;
    left->addWidget(listNalog, 1);
    left->addLayout(totals);
    left->addLayout(outputs);
    left->addWidget(lblPreracunato);

    auto* panel = new QGridLayout;
    int row = 0;
    auto line = [&](const char* text, QWidget* w) {
        panel->addWidget(caption(QString::fromLatin1(text), fraNalog), row, 0);
        panel->addWidget(w, row++, 1);
    };
    line("ID", makeBox(name(F::txtID_Radnik), fraNalog, true, false));
    for (auto [f, text] : {std::pair{F::txtPrezime, "Prezime:"}, std::pair{F::txtIme, "Ime:"}}) {
        QLineEdit* b = makeBox(name(f), fraNalog, false, false);
        b->setFont(screenFont(8.25, true));
        fitWidest(b, Widest::Text);
        line(text, b);
    }
    QLineEdit* jmbg = makeBox(name(F::txtJMBG), fraNalog, false, false);
    fitWidest(jmbg, Widest::Jmbg);
    line("JMBG:", jmbg);
    QLineEdit* opis = makeBox(name(F::txtOpis), fraNalog, false, false);
    fitWidest(opis, Widest::Text);
    line("Opis RM:", opis);
    QLineEdit* neto = makeBox(name(F::txtNeto), fraNalog, true, true);
    line("NETO IZNOS:", neto);
    line("Neoporezivi deo:", makeBox(name(F::txtNeoporezivi), fraNalog, false, true));
    line("Oporezivo 1", makeBox(name(F::txtBruto1), fraNalog, false, true));
    line("Norm. tro{kovi:", makeBox(name(F::txtNormirani), fraNalog, false, true));
    line("Porez na zarade:", makeBox(name(F::txtPorez), fraNalog, false, true));
    QLineEdit* bruto = makeBox(name(F::txtBruto), fraNalog, false, true);
    line("Bruto:", bruto);
    QLineEdit* obaveza = makeBox(name(F::txtOBAVEZA), fraNalog, false, true);
    line("Ukupna obaveza", obaveza);
    // Yellow marks the three main amounts, not the editable boxes: of these, the net alone can be
    // typed.
    for (QLineEdit* yellow : {neto, bruto, obaveza})
        yellow->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 192); }"));
    cmdKnjizi->setFont(screenFont(8.25, true));
    cmdKnjizi->setMinimumHeight(px(700));
    cmdIzlaz->setMinimumHeight(px(700));
    panel->setRowStretch(row++, 1);
    auto* posting = new QHBoxLayout;
    posting->addWidget(cmdKnjizi);
    posting->addWidget(cmdIzlaz);
    panel->addLayout(posting, row, 0, 1, 2);

    auto* frame = new QHBoxLayout(fraNalog);
    frame->addLayout(left, 1);
    frame->addLayout(panel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraNalog, 1);
}

// A repeated kind returns early, keeping the loaded accounts and the chosen order. A new kind is
// written to the sheet first, because the account lookup reads it back from there.
void frmOtpremnine::setLblID_TIp(const QString& text)
{
    if (calc_.sheet.text(F::lblID_TIp) == text)
        return;
    calc_.sheet.setText(F::lblID_TIp, text);
    // Emptied before the read, so a failed read leaves no accounts rather than those of the
    // previous kind. The orders are refilled either way.
    accounts_.reset();
    guarded(QStringLiteral("Greska kod citanja uplatnih racuna!"),
            [&] { accounts_ = UplatniRacuniOstale::ucitaj(bazaPlate(), leadingCode(calc_.sheet.text(F::lblID_TIp))); });
    PopuniNaloge();
}

void frmOtpremnine::setLblNaziv(const QString& text)
{
    lblNaziv->setText(yuToUnicode(text));
}

// The sheet's cmdKnjizi flag decides whether posting is open; the button just mirrors it. Code
// that changes the sheet by another route than the employee's ID has to call this afterwards.
void frmOtpremnine::syncPosting()
{
    cmdKnjizi->setEnabled(calc_.sheet.flag(F::cmdKnjizi));
}

void frmOtpremnine::showOrder(const OstaleZarade::Nalog* order)
{
    // Set again with the order, since the database may have been opened or closed in between, and
    // set first so that setOrder() works with the current one.
    calc_.setDatabase(bazaPlateOtvorena() ? &bazaPlate() : nullptr);
    if (order)
        calc_.setOrder(*order);
    else
        calc_.clearOrder();
    syncPosting();
}

// An employee missing from the database is reported, yet the rows that were read are still
// returned; complete tells the caller that something is lacking. The pointer is written without a
// check, so it must not be null.
std::vector<TextListRow> frmOtpremnine::loadOrderRows(qint64 idNoz, bool* complete)
{
    SeveranceList::Load load = SeveranceList::load(bazaPlate(), idNoz);
    *complete = !load.missingEmployee;
    if (load.missingEmployee)
        messages().message(QStringLiteral("Greska pronalazenja radnika u bazi!"), MessageIcon::Error);
    return std::move(load.rows);
}

// The sums are kept in totals_ because totals() and the specification use them, not the text in
// the boxes.
void frmOtpremnine::showTotals()
{
    totals_ = ContractList::sum(rows().rows());
    showOrderTotals(totals_);
}

// The order of the two tests matters: a number that was refused or is out of range stops here,
// before calc_.post() can write a row.
bool frmOtpremnine::postPayee()
{
    return typedNumbersTaken(*binding_, calc_.outOfRange()) && calc_.post();
}

void frmOtpremnine::clearPayee()
{
    calc_.sheet.setText(F::txtID_Radnik, QString());
    syncPosting();
}

// The leading :: picks the free function; without it the name would be found in the class first.
OtherIncomeRecapInput frmOtpremnine::otherIncomeRecapInput() const
{
    return ::otherIncomeRecapInput(*this);
}

QString frmOtpremnine::orderText() const
{
    return unicodeToYu(cmbNalog->currentText());
}

QDate frmOtpremnine::orderDate() const
{
    return dtDatum->date();
}

// The shared outputs read a ContractSheet, so the severance values are copied into one by field
// name, as the two sheets number their fields separately. A name the contract sheet lacks is
// skipped. The result refers to shown_, so the next call overwrites what an earlier caller still
// holds.
const ContractSheet& frmOtpremnine::fields() const
{
    const SheetFields& names = shown_.fields();
    for (int f = 0; f < calc_.sheet.fields().count(); ++f)
        if (const int id = names.find(calc_.sheet.fields().name(f)); id >= 0)
            shown_.setText(id, calc_.sheet.text(f));
    return shown_;
}

// Prints without company data when that database is closed, and with an empty image when there is
// no main window to give a logo.
void frmOtpremnine::cmdObracun_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        std::optional<CompanyData> podaci;
        if (bazaPreduzecaOtvorena())
            podaci = readCompanyData(bazaPreduzeca());
        const frmGlavni* glavni = frmGlavni::instance();
        StampajSpisakOstalih(*this, podaci, glavni ? glavni->logo() : QImage());
    });
}

void frmOtpremnine::cmdPoreska_Porez_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        StampajOPJ6(*this, bazaPreduzecaOtvorena() ? readCompanyData(bazaPreduzeca()) : std::nullopt);
    });
}

void frmOtpremnine::cmdPrijavaDoprinosi_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        // The year comes from the program's state, not from the order's date.
        StampajMUN(*this, bazaPreduzecaOtvorena() ? readCompanyData(bazaPreduzeca()) : std::nullopt,
                   programState().gGodina);
    });
}

// Takes the tax from totals_, so it prints the sum of the rows last shown. A closed database is
// passed as null.
void frmOtpremnine::cmdSpeciFikacija_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        const frmGlavni* glavni = frmGlavni::instance();
        StampajSpecifikaciju(QStringLiteral("PP OPJ6"), totals_.porez,
                             false, bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                             bazaPlateOtvorena() ? &bazaPlate() : nullptr, glavni ? glavni->logo() : QImage());
    });
}

void frmOtpremnine::cmdRekapRacuna_Click()
{
    guarded(QStringLiteral("Greska kod izrade rekapitulacije uplatnih racuna!"),
            [this] { showOtherIncomeRecapitulation(this); });
}

void frmOtpremnine::cmdIZvoz_Click()
{
    // The order's date sets the return's period.
    if (!datesTaken(this))
        return;
    guarded(QStringLiteral("Greska kod popunjavanja prijave PPP-PD!"), [this] {
        PPPPDFiller* filler = openPPPPDFiller();
        if (!filler)
            return;  // the opener has told the user
        Database& plate = bazaPlate();
        OrderPPPPDSettings settings;
        if (bazaPreduzecaOtvorena())
            settings.isplatilac = readPPPPDIsplatilac(bazaPreduzeca());
        // Severance asks no hours: without a fixed fund the fund is 0.
        if (const std::optional<Records::Postavke> p = Records::postavke(plate); p && p->fiksniSati != 0)
            settings.fiksniSati = p->fiksniSatiText;
        PuniPPPPD(*this, plate, settings, *filler, askTypedNumber);
    });
}

// The double click is caught here and matched by object name. True consumes the event even if the
// override was cancelled or failed; events that match no rate go to the base class.
bool frmOtpremnine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString n = watched->objectName();
        for (F f : kRateLabels)
            if (n == name(f)) {
                guarded(QStringLiteral("Greska kod izracunavanja!"), [&] { calc_.overrideRate(f, askTypedNumber); });
                return true;
            }
    }
    return OrderWindowBase::eventFilter(watched, event);
}
