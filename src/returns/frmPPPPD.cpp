/*
 * Builds and runs the window of one PPP PD return, from which an XML file and payment orders are
 * made. Isprazni, PostaviPeriod, PostaviIsplatioca, PokaziOznaku and DodajRed let a caller refill
 * it. The rows live in m_model, while the period and the payer live only in the widgets, from
 * which header() reads them back. A change of ticks leads to Saberi, which renews m_ukupno and the
 * total boxes together or refuses and leaves both alone. Both outputs start with
 * headerNumbersTaken, because header() itself raises no message and passes on whatever text a box
 * holds.
 */
#include "returns/frmPPPPD.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "db/records.h"
#include "common/datebox.h"
#include "app/firmdatabases.h"
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "master/frmSifraVrstePrihoda.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include "returns/ppppdlist.h"
#include "returns/ppppdnalozi.h"
#include "returns/ppppdxml.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>
#include <vector>

namespace {

const char* const kVrstePrijave[] = {"1 - Prijava", "2 - Po sl.du`nosti", "3 - Samoprijavljivanje",
                                     "4 - Po nalazu kontrole", "5 - Po odluci suda"};
// The order and the leading number both matter: PostaviPeriod picks an entry by month minus one,
// and cmdSati_Click reads the month back from the entry's text.
const char* const kMeseci[] = {"01 - Januar", "02 - Februar",  "03 - Mart",     "04 - April",
                               "05 - Maj",    "06 - Jun",      "07 - Jul",      "08 - Avgust",
                               "09 - Septembar", "10- Oktobar", "11 - Novembar", "12 - Decembar"};
// The position must follow the leading number, since ucitajPodatkePPPPD turns a stored type into
// an index by subtracting one.
const char* const kTipoviIsplatioca[] = {"1 - Pravno lice - nije iz buz`eta", "2 - Pravno lice iz bud`eta",
                                         "3 - Strano predstavni{tvo",         "4 - Preduzetnik",
                                         "5 -Fizi~ko lice",                   "6 - Vojska RS",
                                         "7 - Poljoprivredno gazdinstvo"};

// Returns the same pointer with its own type, so that a widget can be created, named and assigned
// in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox* combo(const char* name, QWidget* parent)
{
    return named(new QComboBox(parent), name);
}

// The array's length N is deduced from the argument, so a list can grow without a count to keep in
// step. The items are written in the YU code and converted for display; stored() converts the
// chosen one back.
template <size_t N>
void addStored(QComboBox* box, const char* const (&items)[N])
{
    for (const char* item : items)
        box->addItem(yuToUnicode(QString::fromLatin1(item)));
}

QLineEdit* box(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

QPushButton* pictureButton(const char* name, QStyle::StandardPixmap icon, const QString& tip, QWidget* parent)
{
    auto* b = named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), name);
    b->setToolTip(yuToUnicode(tip));
    b->setAutoDefault(false);
    return b;
}

QPushButton* button(const char* name, const char* text, QWidget* parent)
{
    auto* b = named(new QPushButton(yuToUnicode(QString::fromLatin1(text)), parent), name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Creates the widgets frame by frame, then connects the signals and loads the data last, when
// every box that the loading writes to exists. The window, or a frame in it, is the parent of the
// widgets, so Qt deletes them with it.
frmPPPPD::frmPPPPD(QWidget* parent)
    : QWidget(parent)
    , m_model(new PPPPDListModel(this))
{
    setObjectName(QStringLiteral("frmPPPPD"));
    setWindowTitle(QStringLiteral("Pojedinacna poreska prijava o obracunatim porezima i doprinosima - PPP PD"));
    setFont(screenFont(9.75));

    // 1. The return.
    POD11 = combo("POD11", this);
    addStored(POD11, kVrstePrijave);
    POD121 = combo("POD121", this);
    addStored(POD121, kMeseci);
    POD122 = combo("POD122", this);
    // Years outside the list can be typed or set by PostaviPeriod. NoInsert keeps a typed year
    // from joining the list; its range is checked when it is read, against kTypedYearMin and
    // kTypedYearMax.
    POD122->setEditable(true);
    POD122->setInsertPolicy(QComboBox::NoInsert);
    for (int godina = 2013; godina <= 2017; ++godina)
        POD122->addItem(QString::number(godina));
    POD123 = combo("POD123", this);
    POD123->addItem(QStringLiteral("K"));
    // Qt selects the first item added to an empty combo box, so the choice is cleared here.
    // Otherwise an untouched return would look as if its kind and period had been chosen.
    for (QComboBox* c : {POD11, POD121, POD122, POD123})
        c->setCurrentIndex(-1);
    auto* datumPlacanja = named(new DateBox(this), "POD14");
    datumPlacanja->setCaption(QStringLiteral("Datum pla}anja"));
    POD14 = datumPlacanja;
    txtKalendarDani = box("txtKalendarDani", this);

    auto* fra1 = named(new QGroupBox(QStringLiteral("1. Podaci o prijavi "), this), "fra1");
    auto* g1 = new QGridLayout(fra1);
    g1->addWidget(caption(QStringLiteral("Vrsta prijave:"), fra1), 0, 0);
    g1->addWidget(POD11, 0, 1, 1, 3);
    g1->addWidget(caption(QStringLiteral("Obra~unski period"), fra1), 1, 0);
    g1->addWidget(POD121, 1, 1);
    g1->addWidget(POD122, 1, 2);
    g1->addWidget(POD123, 1, 3);
    g1->addWidget(caption(QStringLiteral("Datum pla}anja"), fra1), 2, 0);
    g1->addWidget(POD14, 2, 1);
    g1->addWidget(caption(QStringLiteral("Br.kalendar.dana"), fra1), 3, 0);
    g1->addWidget(txtKalendarDani, 3, 1);

    // 2. The payer.
    POD21 = combo("POD21", this);
    addStored(POD21, kTipoviIsplatioca);
    POD21->setCurrentIndex(-1);
    POD22 = box("POD22", this);
    POD23 = box("POD23", this);
    POD25 = box("POD25", this);
    POD26 = box("POD26", this);
    POD27 = box("POD27", this);
    POD28 = box("POD28", this);
    POD29 = box("POD29", this);
    POD210 = box("POD210", this);
    auto* fra2 = named(new QGroupBox(QStringLiteral("2. Podaci o poslodavcu - Isplatiocu prihoda"), this), "fra2");
    auto* g2 = new QGridLayout(fra2);
    const std::pair<const char*, QWidget*> payer[] = {
        {"Tip isplatioca:", POD21}, {"PIB ili JMBG", POD22},  {"Broj zaposlenih", POD23},
        {"Mati~ni broj:", POD25},   {"Naziv:", POD26},        {"Sedi{te:", POD27},
        {"Telefon:", POD28},        {"Ulica i broj:", POD29}, {"e-mail:", POD210},
    };
    // The payer's names, address and e-mail show whole.
    fitWidest(txtKalendarDani, Widest::Number);
    fitWidest(POD22, Widest::Jmbg);
    fitWidest(POD23, Widest::Number);
    fitWidest(POD25, QStringLiteral("99999999"));
    for (QLineEdit* text : {POD26, POD27, POD28, POD29})
        fitWidest(text, Widest::Text);
    fitWidest(POD210, Widest::Email);
    int i = 0;
    for (const auto& [label, widget] : payer) {
        // Five fields go to a column pair, label beside box, and the rest to the next pair. The
        // eighth field, "Ulica i broj:", has i = 7 and so lands in row 2, with its label in column
        // 2 and its box in column 3.
        g2->addWidget(caption(QString::fromLatin1(label), fra2), i % 5, i / 5 * 2);
        g2->addWidget(widget, i % 5, i / 5 * 2 + 1);
        ++i;
    }

    // The markers.
    QFont large = screenFont(18, true);
    // The two labels also hold state: header() takes the advance and final marks from whether they
    // are hidden, so hiding or showing one changes the return and not just its look.
    lblAkontacija = named(caption(QStringLiteral("AKONTACIJA"), this), "lblAkontacija");
    lblKonacna = named(caption(QStringLiteral("KONA^NA"), this), "lblKonacna");
    for (QLabel* l : {lblAkontacija, lblKonacna}) {
        l->setFont(large);
        l->hide();
    }
    auto* markers = new QVBoxLayout;
    markers->addWidget(lblAkontacija);
    markers->addWidget(lblKonacna);
    markers->addStretch();

    // The rows: a plain list, never sorted.
    listPP = named(new QTreeView(this), "listPP");
    // The view sits directly on the model with no proxy between them, so the row of a double click
    // is also the model's row. Sorting or filtering in the view would need a mapping before
    // listPP_DblClick.
    listPP->setModel(m_model);
    listPP->setRootIsDecorated(false);
    listPP->setUniformRowHeights(true);
    listPP->setSortingEnabled(false);
    listPP->setAllColumnsShowFocus(true);
    listPP->setSelectionMode(QAbstractItemView::SingleSelection);
    listPP->setSelectionBehavior(QAbstractItemView::SelectRows);
    listPP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listPP->header()->setSectionsMovable(false);
    for (int c = 0; c < PPPPDListModel::kColumns; ++c)
        listPP->setColumnWidth(c, WindowRegistry::twipsToPixels(m_model->column(c).width, this));
    // The identifier is only hidden: it stays in the row's cells, and cmdNAlog_Click passes it on
    // with each payment.
    listPP->setColumnHidden(PPPPDListModel::ID, true);
    listPP->setMinimumHeight(px(3000));

    // The totals.
    const char* const totalLabels[] = {"BRUTO:", "OSNOVICA POREZ:", "POREZ:", "OSNOVICA DOPRINOSA:",
                                       "PIO:",   "ZDR:",            "NEZ:"};
    // Four to a row: in one row the seven totals outgrow a 1280-pixel screen.
    auto* totals = new QGridLayout;
    for (size_t t = 0; t < txtUk.size(); ++t) {
        txtUk[t] = box("txtUk", this);
        // Replaces the shared name given by box() with txtUk9 to txtUk15. Index 2 becomes txtUk11,
        // which is the numbering that cmdNAlog_Click refers to.
        txtUk[t]->setObjectName(QStringLiteral("txtUk%1").arg(t + 9));
        txtUk[t]->setReadOnly(true);
        txtUk[t]->setAlignment(Qt::AlignRight);
        // Each total takes two grid columns, label and box. For t = 5, "ZDR:", this gives row 1
        // and columns 2 and 3.
        const int row = int(t) / 4;
        const int column = int(t) % 4 * 2;
        totals->addWidget(caption(QString::fromLatin1(totalLabels[t]), this), row, column, Qt::AlignRight);
        totals->addWidget(txtUk[t], row, column + 1);
    }

    cmdCheck = pictureButton("cmdCheck", QStyle::SP_DialogYesButton, QStringLiteral("Stikliraj sve"), this);
    cmdUnCheck = pictureButton("cmdUnCheck", QStyle::SP_DialogNoButton, QStringLiteral("Odstikliraj sve"), this);
    cmdSifra = pictureButton("cmdSifra", QStyle::SP_FileDialogDetailedView,
                             QStringLiteral("[ifra vrste prihoda za sve redove"), this);
    cmdSati = pictureButton("cmdSati", QStyle::SP_BrowserReload, QStringLiteral("Fond sati za sve redove"), this);
    cmdNAlog = button("cmdNAlog", "Nalozi za prenos", this);
    cmdIZvoz = button("cmdIZvoz", "Izvoz svih podataka u XML", this);
    cmdIzlaz = button("cmdIzlaz", "Izlaz", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCheck, cmdUnCheck, cmdSifra, cmdSati})
        buttons->addWidget(b);
    buttons->addWidget(caption(QStringLiteral("Dvoklikom podesavate {ifru vrste prihoda"), this));
    buttons->addStretch();
    for (QPushButton* b : {cmdNAlog, cmdIZvoz, cmdIzlaz})
        buttons->addWidget(b);

    // The payer's frame has a row of its own: beside the return's frame its
    // names, address and e-mail would not show whole on a 1280-pixel screen.
    auto* top = new QHBoxLayout;
    top->addWidget(fra1);
    top->addLayout(markers);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fra2);
    layout->addWidget(listPP, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    connect(cmdCheck, &QPushButton::clicked, this, [this] { StiklirajSve(); });
    connect(cmdUnCheck, &QPushButton::clicked, this, [this] { OdstiklirajSve(); });
    connect(cmdIZvoz, &QPushButton::clicked, this, [this] { cmdIZvoz_Click(); });
    connect(cmdNAlog, &QPushButton::clicked, this, [this] { cmdNAlog_Click(); });
    connect(cmdSati, &QPushButton::clicked, this, [this] { cmdSati_Click(); });
    connect(cmdSifra, &QPushButton::clicked, this, [this] { cmdSifra_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    connect(listPP, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { listPP_DblClick(index.row()); });
    // A tick whose totals leave the money range does not stand.
    connect(m_model, &PPPPDListModel::rowCheckChanged, this, [this](int row) {
        if (!Saberi())
            m_model->setChecked(row, !m_model->isChecked(row));
    });

    // Loading.
    POD14->setDate(Clock::today());
    ucitajPodatkePPPPD();
    // Puts amounts into the total boxes at once, before a tick or a refill does.
    Saberi();
}

frmPPPPD::~frmPPPPD() = default;

void frmPPPPD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// Fills the payer fields that PostaviIsplatioca does not set: municipality code, e-mail, number of
// employees and payer type. With no payroll database open, or no record in it, they stay as they
// are; a database error is reported and the window still opens.
void frmPPPPD::ucitajPodatkePPPPD()
{
    Database* plate = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!plate)
        return;
    try {
        const std::optional<Records::PodaciPPPPD> p = Records::podaciPPPPD(*plate);
        if (!p)
            return;
        POD27->setText(p->sifraOpstine);
        POD210->setText(p->email);
        POD23->setText(plainNumber(p->ukRadnika));
        const double tip = p->tipIsplatioca;
        // Only a whole type from 1 to 7 selects an entry: 4 gives index 3, "4 - Preduzetnik".
        // Values such as 0, 8 or 2.5 leave the box without a choice rather than picking a
        // neighbour.
        POD21->setCurrentIndex(tip >= 1 && tip <= 7 && tip == std::floor(tip) ? int(tip) - 1 : -1);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja podataka za PPP-PD!"), e);
    }
}

// Reverses the conversion made for display. It belongs to boxes filled through yuToUnicode, such
// as the name and the street; boxes filled unconverted are read with asIs.
QString frmPPPPD::stored(const QLineEdit* box)
{
    return unicodeToYu(box->text());
}

// Numbers, codes, telephones and e-mail addresses are shown as they are stored.
QString frmPPPPD::asIs(const QLineEdit* box)
{
    return box->text();
}

// Gives the whole entry, leading number included, and an empty text when nothing is chosen.
QString frmPPPPD::stored(const QComboBox* box)
{
    return unicodeToYu(box->currentText());
}

// Drops the rows, totals and markers but keeps the period and the payer, which stand until they
// are set again.
void frmPPPPD::Isprazni()
{
    m_model->clear();
    // No row, no totals: a refill whose ticks are refused leaves none of the last return's.
    m_ukupno = {};
    for (QLineEdit* box : txtUk)
        box->setText(shownAmount(Money()));
    // PokaziOznaku only shows a label and never hides the other, so both must go here. Otherwise a
    // refill of the other kind would leave both marks on, and header() would report both.
    lblAkontacija->hide();
    lblKonacna->hide();
}

// Only appends the row; the totals take it in when Saberi next runs.
void frmPPPPD::DodajRed(const ListCells& cells)
{
    m_model->appendRow(cells);
}

// Also chooses the first kind of return and the "K" entry. A month outside 1 to 12 falls back to
// January, while month 3 gives index 2, "03 - Mart". The year is set as text, so it need not be in
// the list.
void frmPPPPD::PostaviPeriod(int mesec, int godina)
{
    POD11->setCurrentIndex(0);
    POD121->setCurrentIndex(mesec >= 1 && mesec <= 12 ? mesec - 1 : 0);
    POD122->setCurrentText(QString::number(godina));
    POD123->setCurrentIndex(0);
}

// Only the name and the address are converted for display. header() mirrors this with stored() for
// these two and asIs() for the others, so a change here needs the same change there.
void frmPPPPD::PostaviIsplatioca(const PPPPDIsplatilac& isplatilac)
{
    POD22->setText(isplatilac.pib);
    POD25->setText(isplatilac.maticni);
    POD26->setText(yuToUnicode(isplatilac.naziv));
    POD28->setText(isplatilac.telefon);
    POD29->setText(yuToUnicode(isplatilac.adresa));
}

void frmPPPPD::PokaziOznaku(Oznaka oznaka)
{
    (oznaka == Oznaka::Akontacija ? lblAkontacija : lblKonacna)->show();
}

void frmPPPPD::StiklirajSve()
{
    // The ticks are copied before the model changes, since afterwards nothing else remembers them.
    // When Saberi refuses, the totals still belong to these old ticks, so restoring them makes
    // rows and totals agree again.
    std::vector<bool> ticked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ticked.push_back(m_model->isChecked(row));
    m_model->setAllChecked(true);
    if (Saberi())
        return;
    // Totals beyond the money range: the rows stay ticked as they were.
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->setChecked(row, ticked[std::size_t(row)]);
}

void frmPPPPD::OdstiklirajSve()
{
    m_model->setAllChecked(false);
    Saberi();
}

// Adds up into a local array first, so a sum beyond the money range leaves m_ukupno and the boxes
// at their last good values. The false result tells the caller to take its ticks back.
bool frmPPPPD::Saberi()
{
    std::array<Money, 7> sums;
    try {
        sums = m_model->totals();
    } catch (const MoneyRangeError& e) {
        reportError(QStringLiteral("Greska kod sabiranja prijave!"), e);
        return false;
    }
    m_ukupno = sums;
    for (size_t t = 0; t < txtUk.size(); ++t)
        txtUk[t]->setText(shownAmount(sums[t]));
    return true;
}

// Counts the days from Monday to Friday and takes eight hours for each; public holidays are not
// taken out. March 2017 has 23 such days, so its fund is 184.
int frmPPPPD::VratiFondSati(int mesec, int godina)
{
    const int dana = VratiBrojDana(mesec, godina);
    int radnih = 0;
    for (int dan = 1; dan <= dana; ++dan) {
        const QDate datum(godina, mesec, dan);
        // The validity test is needed because Qt gives day of week 0 for an invalid date, which
        // would pass as a working day. With it, a month outside 1 to 12 counts no days.
        if (datum.isValid() && datum.dayOfWeek() <= 5)
            ++radnih;
    }
    return radnih * 8;
}

// Reads the widgets as they stand and shows no message. A year or employee count that cannot be
// read as a number in range is passed on as typed, so callers that need clean numbers run
// headerNumbersTaken first.
PPPPDHeader frmPPPPD::header() const
{
    PPPPDHeader h;
    h.vrstaPrijave = stored(POD11);
    h.mesec = stored(POD121);
    // The numbers as they were taken, so blanks typed around them reach no file.
    const std::optional<int> godina = chosenCode(POD122, kTypedYearMin, kTypedYearMax);
    h.godina = godina ? QString::number(*godina) : stored(POD122);
    h.datumPlacanja = POD14->date();
    h.tipIsplatioca = stored(POD21);
    h.pib = asIs(POD22);
    const std::optional<long long> zaposlenih = typedWhole(POD23->text(), 0, 999999);
    h.brojZaposlenih = zaposlenih ? QString::number(*zaposlenih) : asIs(POD23);
    h.maticni = asIs(POD25);
    h.naziv = stored(POD26);
    h.sediste = asIs(POD27);
    h.telefon = asIs(POD28);
    h.ulica = stored(POD29);
    h.email = asIs(POD210);
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // window around it is not shown, and the mark would be lost.
    h.akontacija = !lblAkontacija->isHidden();
    h.konacna = !lblKonacna->isHidden();
    return h;
}

// Checks the year, the dates and the employee count in that order and stops at the first that
// fails. Returns the year, so cmdNAlog_Click need not read it again; an empty result means that
// nothing may be produced.
std::optional<int> frmPPPPD::headerNumbersTaken()
{
    // The period's year and the number of employees go into the file and the
    // orders as taken: each one number, or nothing is made.
    const std::optional<int> godina =
        codeInChooser(POD122, QStringLiteral("Obra~unski period"), kTypedYearMin, kTypedYearMax);
    if (!godina)
        return std::nullopt;
    if (!datesTaken(this))
        return std::nullopt;
    // An empty employee box is accepted. A filled one must hold a whole number in the range that
    // header() also uses, so the two limits have to change together.
    if (!POD23->text().trimmed().isEmpty() && !wholeInBox(POD23, QStringLiteral("Broj zaposlenih"), 0, 999999))
        return std::nullopt;
    return godina;
}

void frmPPPPD::listPP_DblClick(int row)
{
    urediSifruVrstePrihoda(*m_model, row, this);
}

void frmPPPPD::cmdIZvoz_Click()
{
    if (!headerNumbersTaken())
        return;
    try {
        PPPPDXml::exportReturn(header(), m_model->exportRows());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod izvoza u XML fajl!"), e);
    }
}

// Collects the ticked rows and the sum of levies before asking anything, so an error in the
// amounts ends the work before the questions appear. An exception from any step, the generating
// included, is reported here and does not leave the handler.
void frmPPPPD::cmdNAlog_Click()
{
    const std::optional<int> godina = headerNumbersTaken();
    if (!godina)
        return;
    // Sums tax and the three contributions, which are indexes 2, 4, 5 and 6 of the totals; gross
    // pay and the two bases stay out. With tax 100.00, PIO 140.00, ZDR 103.00 and NEZ 7.50 it
    // comes to 350.50.
    Money porez;
    std::vector<PPPPDNalozi::NetoRed> redovi;
    try {
        for (const TextListRow& row : m_model->rows()) {
            if (row.checked)
                redovi.push_back({row.cells.at(3), row.cells.at(4), row.cells.at(PPPPDListModel::NETO).amount(),
                                  row.cells.at(PPPPDListModel::Obustave).amount(), row.cells.at(PPPPDListModel::ID)});
        }
        // The totals as the boxes show them, as amounts.
        for (size_t t : {2u, 4u, 5u, 6u})  // txtUk11, txtUk13, txtUk14, txtUk15
            porez += m_ukupno[t];
        ProgramState& state = programState();
        PPPPDNalozi::Odgovori odgovori;
        odgovori.obrisiPrethodne =
            PrikaziPoruku(QStringLiteral("Da li `elite brisanje prethodno generisanih naloga?"), 0, 1) == 1;
        UlazTekst(QStringLiteral("Unesite BOP"), QString());
        odgovori.bop = state.gUlazTekst;
        PPPPDNalozi::generisiNaloge(state.gBazaPlate.get(), state.gBazaPreduzeca.get(), odgovori,
                                    porez, stored(POD121), QString::number(*godina), redovi);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod generisanja naloga!"), e);
    }
}

// Sets a new monthly fund of hours in all rows, ticked or not, after the administrator's password.
// Column 9 holds the fund and column 8 the hours measured against it, which move along only for
// those who reached the old fund.
void frmPPPPD::cmdSati_Click()
{
    if (!UlazAdministratora(QStringLiteral("Unesite lozinku")))
        return;
    const std::optional<int> godina = codeInChooser(POD122, QStringLiteral("Obra~unski period"), kTypedYearMin,
                                                    kTypedYearMax);
    if (!godina)
        return;
    // The calculated fund is only the value first offered in the dialog; what the user enters is
    // what the rows get.
    const int fond = VratiFondSati(int(readNumber(stored(POD121))), *godina);
    // The hours of a month, whole. A closed dialog changes nothing, rather
    // than setting every fund to 0.
    const std::optional<long long> unet =
        askWholeIn(QStringLiteral("Unesite novi mese~ni fond sati!"), 0, 744, QString::number(fond));
    if (!unet)
        return;
    const double noviFond = double(*unet);
    for (int red = 0; red < m_model->rowCount(); ++red) {
        // The old fund must be read before column 9 is overwritten, because the surplus is
        // measured against it.
        const double stariFond = readNumber(m_model->cell(red, 9));
        // Rounded to whole hours before the test below, so a small shortfall still counts as a
        // full month: 183.75 against 184 gives -0.25, which rounds to 0.
        const double visak = roundHalfEven(readNumber(m_model->cell(red, 8)) - stariFond, 0);
        m_model->setCell(red, 9, plainNumber(noviFond));
        // Keeps the surplus over the fund. With an old fund of 184 and a new one of 176, 190 hours
        // become 182 and 184 become 176, while 160 hours, short of the old fund, stay 160.
        if (visak >= 0)
            m_model->setCell(red, 8, plainNumber(noviFond + visak));
    }
    messages().message(QStringLiteral("Gotovo!"));
}

// Writes one income code into all rows, ticked or not, after the administrator's password; a
// double click edits the code of a single row instead.
void frmPPPPD::cmdSifra_Click()
{
    if (!UlazAdministratora(QStringLiteral("Unesite lozinku")))
        return;
    // A closed dialog changes nothing, rather than emptying every code.
    if (!UlazTekst(QStringLiteral("Unesite novu {ifru vrste prihoda za SVE radnike!")))
        return;
    // The dialog hands its text over through the shared program state, so it is copied before the
    // next question is asked.
    const QString sifra = programState().gUlazTekst;
    const bool brisiOsnovicu = PrikaziPoruku(QStringLiteral("Da li `elite brisanje osnovice za doprinose?"), 0, 1) == 1;
    for (int red = 0; red < m_model->rowCount(); ++red) {
        m_model->setCell(red, 6, sifra);
        // Only the answer 1 clears the contribution base in column 13; any other answer changes
        // the code alone.
        if (brisiOsnovicu)
            m_model->setCell(red, 13, QStringLiteral("0.00"));
    }
    messages().message(QStringLiteral("Gotovo!"));
}
