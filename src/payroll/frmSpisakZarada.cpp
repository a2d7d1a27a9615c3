/*
 * Shows the payroll run list of a chosen month with its rates and totals, and starts the printing,
 * export and month-end work on it. The choosers say what to load; list_ holds what was loaded,
 * with labels naming its month, and later steps go by those labels. Every button leads to
 * runAction, which checks typed totals before most actions and then calls a method here or a free
 * function that sees the window as a RunListView. Changing the month or year clears the totals and
 * switches printing off until the list is shown again.
 */
#include "payroll/frmSpisakZarada.h"
#include "common/typedcodes.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "common/datebox.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/listexport.h"
#include "common/texthelpers.h"
#include "payroll/frmRekapitulacijaIsplate.h"
#include "payroll/payrollcontext.h"
#include "payroll/monthendactions.h"
#include "payroll/payrollprint.h"
#include "payroll/runlistload.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace {

// The year chooser offers both ends of this range, 2009 and 2099.
constexpr int kPrvaGodina = 2009;
constexpr int kPoslednjaGodina = 2099;

// A button's name is its key in the buttons map and the word runAction and runButton compare, so
// renaming one means changing it there too. Captions are in the stored form, where [ stands for
// the letter S with a caron, and pass through yuToUnicode.
struct ButtonDef {
    const char* name;
    const char* caption;
    bool enabled;
    bool visible;
};
// The buttons with their state when the window opens.
const ButtonDef kButtons[] = {
    {"cmdPokazi", "Poka`i za izabrani mesec", true, true},
    {"cmdIzlaz", "Izlaz", true, true},
    {"cmdSpisak", "[tampaj spisak zarada", false, true},
    {"cmdNoviSpisak", "[tampaj spisak 2", false, true},
    {"cmdObracun", "[tampaj jedan obra~un", false, true},
    {"cmdSvi", "[tampaj sve obra~une", false, true},
    {"cmdStampPRed", "[tampaj preduz.", false, true},
    {"cmdRekapitulacija", "Kumul. Rekapit.", false, true},
    {"cmdRekapRacuna", "Rekapit. upl. ra~una", false, true},
    {"cmdIZvoz", "PPP-PD u XML format", true, true},
    {"cmdNAlogTV", "Nalog za knji`enje u TV", true, false},
    {"cmdExcel", "Izvoz u Excel", true, false},
    {"cmdSnimi", "Fajl za RZZO", true, false},
    {"cmdNAlog", "Nalozi za prenos", false, false},
    {"cmdPoreska_Porez", "Poreska prijava Por.na zarade OPJ", false, false},
    {"cmdPrijavaDoprinosi", "Poreska prijava Doprinosi OD", false, false},
    {"cmdSpeciFikacija", "Poreska prijava Specifikacija", false, false},
    {"cmdODP", "Poreska prijava preduzetnik ODP", false, false},
    {"cmdPRoseci", "Proseci", true, false},
    {"cmdSredjvanje", "", true, false},
};

// These are switched as a group, on when a list has been shown and off when the month or year
// changes. Each name must be in kButtons, or button() throws. cmdRekapitulacija is not one of
// them: it works from the labels of the list loaded, whatever the choosers say.
const char* const kNineButtons[] = {"cmdSpisak",        "cmdNoviSpisak",       "cmdObracun",
                                    "cmdSvi",           "cmdPoreska_Porez",    "cmdPrijavaDoprinosi",
                                    "cmdNAlog",         "cmdSpeciFikacija",    "cmdStampPRed"};

// Exactly one of value and amount may be set: showRates takes amount when it is there and
// otherwise reads through value, which must then not be null.
struct RateDef {
    const char* label;
    const char* caption;  // nullptr: none
    bool percent;
    QString MonthRates::*value;
    Money MonthRates::*amount = nullptr;  // instead of value: an amount
};
// The order is the layout: buildControls places entry after entry down the columns, so a line put
// in the middle moves all the later ones.
const RateDef kRates[] = {
    {"lblPIO", "PIO", true, &MonthRates::lblPIO},
    {"lblZO", "ZO", true, &MonthRates::lblZO},
    {"lblNEz", "Nez", true, &MonthRates::lblNEz},
    {"lblPIOF", "PIO", true, &MonthRates::lblPIOF},
    {"lblZOF", "ZO", true, &MonthRates::lblZOF},
    {"lblNEZF", "Nez", true, &MonthRates::lblNEZF},
    {"lblPZ", "Por.zarade", true, &MonthRates::lblPZ},
    {"lblPO", "Neopor.deo", false, nullptr, &MonthRates::lblPO},
    {"lblMinuli", "Minuli rad", true, &MonthRates::lblMinuli},
    {"lblNocni", "No}.rad", true, &MonthRates::lblNocni},
    {"lblPraznik", "Praznik", true, &MonthRates::lblPraznik},
    {"lblProduzeni", "Prod. rad", true, &MonthRates::lblProduzeni},
    {"lblNedelja", "Praz.no}", true, &MonthRates::lblNedelja},
    {"lblNedeljaStvarno", "Nedelja", true, &MonthRates::lblNedeljaStvarno},
    {"lblRO", "Dop.RO", true, &MonthRates::lblRO},
    {"lblRo2", "Dop.RO", true, &MonthRates::lblRo2},
    {"lblRo3", "Dop.RO", true, &MonthRates::lblRo3},
    {"lblDezurstvo", "De`urstvo", true, &MonthRates::lblDezurstvo},
    {"lblPripravnost", nullptr, true, &MonthRates::lblPripravnost},
    {"lblCenaRada", nullptr, false, nullptr, &MonthRates::lblCenaRada},
};

// Ties a total box to its field in the totals. Reading, writing and showing a box all go through
// this entry, so a new total needs its line in kTotals and no code of its own, unless its caption
// is null.
struct TotalDef {
    const char* box;
    const char* caption;  // nullptr: a caption label of its own
    Money RunListTotals::*value;  // nullptr: txtOsnov, which may be empty
};
// The order here gives the order of rows within each of the three groups of the frame. Pointers to
// these entries are kept by the signal handlers, so the table has to outlive the window, as a
// namespace constant does.
const TotalDef kTotals[] = {
    {"txtBruto", "Ukupno BRUTO:", &RunListTotals::txtBruto},
    {"txtPZ", "Porez na zaradu:", &RunListTotals::txtPZ},
    {"txtPIO", "PIO", &RunListTotals::txtPIO},
    {"txtZDR", "Zdravstveno ", &RunListTotals::txtZDR},
    {"txtNEZ", "Nezaposlenost", &RunListTotals::txtNEZ},
    {"txtPIOF", "PIO", &RunListTotals::txtPIOF},
    {"txtZDRF", "Zdravstveno ", &RunListTotals::txtZDRF},
    {"txtNEZF", "Nezaposlenost", &RunListTotals::txtNEZF},
    {"txtROF", nullptr, &RunListTotals::txtROF},
    {"txtRof2", nullptr, &RunListTotals::txtRof2},
    {"txtRoF3", nullptr, &RunListTotals::txtRoF3},
    {"txtNeto", "Ukupno NETO:", &RunListTotals::txtNeto},
    {"txtZbirOSlobodjen", "Poresko osloba|anje:", &RunListTotals::txtZbirOSlobodjen},
    {"txtObustave", "Obustave:", &RunListTotals::txtObustave},
    {"txtSolidarni", nullptr, &RunListTotals::txtSolidarni},
    {"txtZaIsplatu", "ZA ISPLATU:", &RunListTotals::txtZaIsplatu},
    {"txtOsnov", "Osnov.doprinosa:", nullptr},
};

std::optional<Money> totalIn(const RunListTotals& totals, const TotalDef& t)
{
    // A null member pointer means txtOsnov, the one total that can be absent; any other total
    // comes back with a value, even when it is 0.
    return t.value ? std::optional<Money>(totals.*(t.value)) : totals.txtOsnov;
}

// Only txtOsnov keeps "empty"; any other box emptied is 0, as its readers count it.
void setTotal(RunListTotals& totals, const TotalDef& t, std::optional<Money> amount)
{
    if (t.value)
        totals.*(t.value) = amount.value_or(Money());
    else
        totals.txtOsnov = amount;
}

// This one function makes the text put into a box and the text typedTotalsTaken compares with.
// Were the two formatted apart, an untouched box would look typed over. An absent amount is shown
// as an empty box, not as 0.
QString shownTotal(const RunListTotals& totals, const TotalDef& t)
{
    const std::optional<Money> amount = totalIn(totals, t);
    return amount ? shownAmount(*amount) : QString();
}

// The caption by which a refusal names a total box.
QString totalCaption(const frmSpisakZarada& w, const TotalDef& t)
{
    // These four have no caption in the table, so their labels are read, three of which change
    // with the month's rates. They have to return before the table's caption is used. The label
    // text is turned back to the stored form that the messages take.
    const QString name = QString::fromLatin1(t.box);
    if (name == QLatin1String("txtROF"))
        return unicodeToYu(w.rateLabels.at(QStringLiteral("lblDodatni1"))->text());
    if (name == QLatin1String("txtRof2"))
        return unicodeToYu(w.rateLabels.at(QStringLiteral("lblDodatni2"))->text());
    if (name == QLatin1String("txtRoF3"))
        return unicodeToYu(w.rateLabels.at(QStringLiteral("lblDodatni3"))->text());
    if (name == QLatin1String("txtSolidarni"))
        return unicodeToYu(w.Label27->text());
    const QString caption = QString::fromLatin1(t.caption).trimmed();
    // The employer's boxes share captions with the employee's: txtPIO is reported as PIO, txtPIOF
    // as PIO (na teret poslodavca). txtROF also ends in F but has already returned above.
    if (name.endsWith(QLatin1Char('F')))
        return caption + QStringLiteral(" (na teret poslodavca)");
    return caption;
}

// A total typed over: an amount in dinars and para, of either sign.
const NumberRange kTypedTotal = NumberRange::amount(true);

// The totals as the readers of the window take them: each box one amount, as
// summed or as typed over; an empty box is 0, as the readers count it.
bool typedTotalsTaken(const frmSpisakZarada& w)
{
    for (const TotalDef& t : kTotals) {
        QLineEdit* box = w.totalBoxes.at(QString::fromLatin1(t.box));
        // The sum as the window shows it is the window's own number.
        if (box->text() == shownTotal(w.runList().totals, t))
            continue;
        // The first refused box ends the check, so the user gets one message and the action does
        // not start.
        if (!numberInBox(box, totalCaption(w, t), kTypedTotal, 0.0))
            return false;
    }
    return true;
}

// The text can be typed as well as picked, but NoInsert keeps what is typed from becoming a new
// entry; the entries stay those the window put in.
QComboBox* chooser(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QTableView* listView(const char* name, RunListModel* model, QWidget* parent)
{
    QTableView* view = storedTextTable(QString::fromLatin1(name), model, parent);
    // This comes before the widths are set, because a header holds its sections to its minimum
    // size and would widen the narrow columns.
    view->horizontalHeader()->setMinimumSectionSize(0);
    showListColumns(view, *model);
    return view;
}

}  // namespace

namespace {
// Runs while the members are being initialised, before the window has any control. A failed read
// is reported and default settings are used, so the window still opens.
RunListSettings loadingSettings()
{
    try {
        return readRunListSettings();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja podesavanja programa!"), e);
        return {};
    }
}
}  // namespace

// list_ is built from loadSettings_, and members are initialised in the order of their
// declaration, so loadSettings_ must stay declared before it. The body first makes the controls,
// then fills the choosers, then applies what the settings decide; each step relies on the one
// before.
frmSpisakZarada::frmSpisakZarada(QWidget* parent)
    : QWidget(parent), loadSettings_(loadingSettings()), list_(loadSettings_.nacinObracuna)
{
    setObjectName(QStringLiteral("frmSpisakZarada"));
    setWindowTitle(QStringLiteral("Spisak zarada"));
    setFont(screenFont(8.25));
    // The recapitulation dialog is opened through this member, so assigning another function
    // changes how it is shown without touching cmdRekapitulacija_Click.
    execDialog = [](QDialog& dialog) { dialog.exec(); };

    const RunListSettings& settings = loadSettings_;
    // Slots 0 to 2 hold the lists that auxiliaryList hands out as 2 to 4. The window is their
    // parent and deletes them.
    for (int n = 0; n < 3; ++n)
        aux_[n] = new RunListModel(auxiliaryColumns(n + 1), this);
    buildControls();

    // 1 to 4: the choosers; selecting the month is its Click.
    for (int year = kPrvaGodina; year <= kPoslednjaGodina; ++year)
        cmbGod->addItem(QString::number(year));
    cmbGod->setCurrentIndex(-1);
    const QDate today = Clock::today();
    dtIspl1->setDate(today);
    dtIspl2->setDate(today);
    cmbMEsec->addItems(monthChoices());
    cmbMEsec->setCurrentIndex(-1);
    // Connected after the entries are in and the index is cleared, so filling the choosers sets
    // nothing off. An index of -1 means nothing is selected and is ignored.
    connect(cmbMEsec, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            chooserClick();
    });
    connect(cmbGod, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            chooserClick();
    });
    // Months count from 1 and entries from 0, so March is entry 2. This selection is the first to
    // reach chooserClick. The year is put in as text, which leaves its index at -1 until
    // cmdPokazi_Click takes it as a choice.
    cmbMEsec->setCurrentIndex(today.month() - 1);
    cmbGod->setEditText(QString::number(today.year()));

    // 5 to 7: the columns and what the calculation mode and the payment in parts decide.
    if (settings.nacinObracuna == 0)
        Label27->setText(QStringLiteral("Akontacije"));
    // Each entry starts with the code that is later read back from its text, and that code equals
    // its index. The 2 matters most: cmdSredjvanje works on that payout alone.
    for (const char* item : {"0 - Kona~na", "1 - Prvi deo", "2 - Drugi deo"})
        cmbIsplata->addItem(yuToUnicode(QString::fromLatin1(item)));
    cmbIsplata->setCurrentIndex(-1);
    // Without payment in parts the final payout is the one choice, so it is selected and the
    // chooser locked.
    if (!settings.naPolaMeseca) {
        cmbIsplata->setCurrentIndex(0);
        cmbIsplata->setEnabled(false);
    }
    // 8: the work units.
    try {
        // A failure is reported and the window opens all the same; the entry for all units is
        // added before the query and so is there even then.
        UcitajRadneJedinice();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja radnih jedinica!"), e);
    }
    cmbRJ->setCurrentIndex(-1);
    // 10, 11: what a net-based firm does not offer; the stamp picture.
    if (settings.nacinObracuna != 0) {
        chkPiP->hide();
        optIspl2->hide();
    }
    const QString pip = programState().firmFile(QStringLiteral("pip.jpg"));
    // The file may be absent or unreadable; either way picture_ ends as a null image rather than
    // holding something half loaded.
    if (!pip.isEmpty() && picture_.load(pip))
        pPiP->setPixmap(QPixmap::fromImage(picture_));
    else
        picture_ = QImage();

    // This has to come last, because findChildren sees only the widgets that exist now. Through
    // the filter the window gets a key before the child that has the focus does, and lblNetoRU
    // gets its click.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

frmSpisakZarada::~frmSpisakZarada()
{
    // The views go before the lists they show.
    delete listSpisak;
    // list_ is a member, destroyed as soon as this body ends, while QWidget deletes its children
    // later still; left to that, the views would outlive their models.
    delete listPRE;
}

// Makes all the widgets, fills the buttons, rateLabels and totalBoxes maps by object name, and
// lays them out. The order counts: the buttons exist before they are placed, and the three
// lblDodatni labels before the loop over the totals looks them up.
void frmSpisakZarada::buildControls()
{
    auto* top = new QGridLayout;
    cmbGod = chooser("cmbGod", this);
    cmbMEsec = chooser("cmbMEsec", this);
    cmbIsplata = chooser("cmbIsplata", this);
    cmbRJ = chooser("cmbRJ", this);
    cmbRJ->setMinimumWidth(px(3000));
    txtBezRJ = new QLineEdit(this);
    txtBezRJ->setObjectName(QStringLiteral("txtBezRJ"));
    top->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    top->addWidget(cmbGod, 1, 0);
    top->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
    top->addWidget(cmbMEsec, 1, 1);
    top->addWidget(caption(QStringLiteral("Izaberite isplatu:"), this), 0, 2);
    top->addWidget(cmbIsplata, 1, 2);
    top->addWidget(caption(QStringLiteral("Radna jedinica:"), this), 0, 3);
    top->addWidget(cmbRJ, 1, 3);
    top->addWidget(caption(QStringLiteral("Bez RJ:"), this), 0, 4);
    top->addWidget(txtBezRJ, 1, 4);

    for (const ButtonDef& b : kButtons) {
        auto* button = new QPushButton(yuToUnicode(QString::fromLatin1(b.caption)), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setEnabled(b.enabled);
        button->setVisible(b.visible);
        button->setAutoDefault(false);
        buttons[button->objectName()] = button;
        const QString name = button->objectName();
        // The name is captured by value, so each button sends its own one to runAction.
        connect(button, &QPushButton::clicked, this, [this, name] { runAction(name); });
    }
    // Like a menu item, the hand-off waits for its window to exist.
    button("cmdNAlogTV")->setEnabled(WindowRegistry::hasWindow(ledgerPostingWindow()));
    top->addWidget(button("cmdPokazi"), 1, 5);
    top->addWidget(button("cmdIzlaz"), 1, 6);

    fraPrikazani = new QGroupBox(QStringLiteral("Prikazani podaci za:"), this);
    fraPrikazani->setObjectName(QStringLiteral("fraPrikazani"));
    auto* shown = new QGridLayout(fraPrikazani);
    lblGodina = new QLabel(fraPrikazani);
    lblMesec = new QLabel(fraPrikazani);
    lblISplata = new QLabel(fraPrikazani);
    lblRJ = new QLabel(fraPrikazani);
    const std::pair<const char*, QLabel*> shownLabels[] = {
        {"Godina:", lblGodina}, {"Mesec:", lblMesec}, {"Isplata:", lblISplata}, {"Radna jedinica:", lblRJ}};
    int column = 0;
    for (const auto& [text, label] : shownLabels) {
        static const char* const names[] = {"lblGodina", "lblMesec", "lblISplata", "lblRJ"};
        // column is 0, 2, 4 and 6 at this point, which gives names 0 to 3. It has to be read
        // before the two increments below.
        label->setObjectName(QString::fromLatin1(names[column / 2]));
        label->setTextFormat(Qt::PlainText);
        shown->addWidget(caption(QString::fromLatin1(text), fraPrikazani), 0, column++);
        shown->addWidget(label, 0, column++);
    }
    shown->setColumnStretch(column, 1);
    fraPrikazani->hide();
    // Under the choosers, not beside them: beside them the window outgrows a 1280-pixel screen.
    top->addWidget(fraPrikazani, 2, 0, 1, 7);

    listSpisak = listView("listSpisak", list_.listSpisak.get(), this);
    listSpisak->setMinimumSize(px(16500), px(4000));
    listPRE = listView("listPRE", list_.listPRE.get(), this);
    // Two default rows and a little for the frame: the header and the single row of the owner.
    listPRE->setFixedHeight(listPRE->verticalHeader()->defaultSectionSize() * 2 + 4);
    listPRE->hide();

    // The rates of the month shown.
    fraPar = new QGroupBox(this);
    fraPar->setObjectName(QStringLiteral("fraPar"));
    auto* rates = new QGridLayout(fraPar);
    int i = 0;
    for (const RateDef& r : kRates) {
        auto* label = new QLabel(fraPar);
        label->setObjectName(QString::fromLatin1(r.label));
        label->setTextFormat(Qt::PlainText);
        fitWidest(label, r.percent ? Widest::Rate : Widest::Amount);
        rateLabels[label->objectName()] = label;
        // Seven to a column, as tall as the totals beside them: in columns of
        // five the rates and the totals outgrow a 1280-pixel screen.
        const int row = i % 7;
        // The division comes first: entry 9 gives 9 / 7 * 3 = 3 and row 2. Each group needs three
        // columns, for the caption, the value and the percent sign.
        const int col = i / 7 * 3;
        if (r.caption)
            rates->addWidget(caption(QString::fromLatin1(r.caption), fraPar), row, col);
        rates->addWidget(label, row, col + 1);
        if (r.percent)
            rates->addWidget(caption(QStringLiteral("%"), fraPar), row, col + 2);
        ++i;
    }

    // The totals.
    fraUkupno = new QGroupBox(this);
    fraUkupno->setObjectName(QStringLiteral("fraUkupno"));
    auto* totals = new QGridLayout(fraUkupno);
    Label27 = caption(QStringLiteral("Um. NETO preko 60000"), fraUkupno);
    Label27->setObjectName(QStringLiteral("Label27"));
    for (const char* name : {"lblDodatni1", "lblDodatni2", "lblDodatni3"}) {
        auto* label = new QLabel(fraUkupno);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        // A long name of a contribution takes more lines, not the amounts' room:
        // half its width, on as many lines as that needs.
        label->setWordWrap(true);
        fitWidest(label, Widest::Text);
        const QFontMetrics fm(label->font());
        const int half = fm.horizontalAdvance(widestText(Widest::Text)) / 2;
        label->setMinimumSize(half, fm.boundingRect(QRect(0, 0, half, 1000), Qt::TextWordWrap, widestText(Widest::Text)).height());
        rateLabels[label->objectName()] = label;
    }
    rateLabels.at(QStringLiteral("lblDodatni1"))->setText(yuToUnicode(list_.rates.lblDodatni1));
    totals->addWidget(caption(QStringLiteral("NA TERET ZAPOSLENOG"), fraUkupno), 0, 2, 1, 2);
    totals->addWidget(caption(QStringLiteral("NA TERET POSLODAVCA"), fraUkupno), 0, 4, 1, 2);
    // Three row counters, one for each pair of columns. They start at 1 because row 0 holds the
    // two headings.
    int employee = 1, employer = 1, other = 1;
    for (const TotalDef& t : kTotals) {
        auto* box = new QLineEdit(fraUkupno);
        box->setObjectName(QString::fromLatin1(t.box));
        box->setAlignment(Qt::AlignRight);
        totalBoxes[box->objectName()] = box;
        // The handlers outlive this loop, so they keep a pointer to the entry in the static table,
        // not a reference to the loop's variable.
        const TotalDef* def = &t;
        // What the readers take is the amount typed; a text the box refuses
        // changes nothing, and every action says why.
        connect(box, &QLineEdit::textEdited, this, [this, def](const QString& text) {
            // An emptied box goes in as no amount, which setTotal keeps for txtOsnov and makes 0
            // for the others. showTotals does not come back here, since textEdited follows the
            // user's typing alone.
            if (text.trimmed().isEmpty())
                setTotal(list_.totals, *def, std::nullopt);
            else if (const std::optional<TypedNumber> taken = takenNumber(text, kTypedTotal))
                setTotal(list_.totals, *def, taken->money);
        });
        connect(box, &QLineEdit::editingFinished, this, [box, this, def] {
            // A text that is a valid amount is put into the usual format. A refused one stays in
            // the box, where typedTotalsTaken finds that it differs from the total and reports it.
            if (takenText(box->text(), kTypedTotal))
                box->setText(shownTotal(list_.totals, *def));
        });
        QWidget* label = nullptr;
        const QString name = box->objectName();
        if (name == QLatin1String("txtROF"))
            label = rateLabels.at(QStringLiteral("lblDodatni1"));
        else if (name == QLatin1String("txtRof2"))
            label = rateLabels.at(QStringLiteral("lblDodatni2"));
        else if (name == QLatin1String("txtRoF3"))
            label = rateLabels.at(QStringLiteral("lblDodatni3"));
        else if (name == QLatin1String("txtSolidarni"))
            label = Label27;
        else
            label = caption(QString::fromLatin1(t.caption), fraUkupno);
        int row, col;
        // Taxes and contributions of the employee go to columns 2 and 3. The next test finds the
        // employer's by the final F, as in txtPIOF, or by the prefix without regard to case, which
        // also catches txtRof2 and txtRoF3. The rest, from txtBruto to txtOsnov, go to columns 0
        // and 1.
        if (name == QLatin1String("txtPZ") || name == QLatin1String("txtPIO") || name == QLatin1String("txtZDR")
            || name == QLatin1String("txtNEZ")) {
            row = employee++;
            col = 2;
        } else if (name.startsWith(QLatin1String("txtRO"), Qt::CaseInsensitive) || name.endsWith(QLatin1Char('F'))) {
            row = employer++;
            col = 4;
        } else {
            row = other++;
            col = 0;
        }
        totals->addWidget(label, row, col);
        totals->addWidget(box, row, col + 1);
    }
    // Label and box are hidden in pairs until showRates learns from the month's rates whether the
    // second and third of these contributions apply.
    rateLabels.at(QStringLiteral("lblDodatni2"))->hide();
    totalBoxes.at(QStringLiteral("txtRof2"))->hide();
    rateLabels.at(QStringLiteral("lblDodatni3"))->hide();
    totalBoxes.at(QStringLiteral("txtRoF3"))->hide();

    lblNetoRU = new QLabel(shownAmount(Money()), this);
    lblNetoRU->setObjectName(QStringLiteral("lblNetoRU"));
    lblNetoRU->setCursor(Qt::PointingHandCursor);
    fitWidest(lblNetoRU, Widest::Amount);

    // The payment-date options.
    optIspl1 = new QRadioButton(yuToUnicode(QStringLiteral("Ispla}eno dana:")), this);
    optIspl1->setObjectName(QStringLiteral("optIspl1"));
    optIspl2 = new QRadioButton(yuToUnicode(QStringLiteral("Neispla}ena zarada. Datum dospe}a ")), this);
    optIspl2->setObjectName(QStringLiteral("optIspl2"));
    auto* group = new QButtonGroup(this);
    group->addButton(optIspl1);
    group->addButton(optIspl2);
    // Checked before the handlers are connected, so paymentOptionClick does not run during the
    // building; that is why the date, label and reason of the other option are hidden by hand
    // below.
    optIspl1->setChecked(true);
    dtIspl1 = new DateBox(this);
    dtIspl1->setObjectName(QStringLiteral("dtIspl1"));
    dtIspl1->setCaption(QStringLiteral("Ispla}eno dana"));
    dtIspl2 = new DateBox(this);
    dtIspl2->setObjectName(QStringLiteral("dtIspl2"));
    dtIspl2->setCaption(QStringLiteral("Datum dospe}a"));
    dtIspl2->hide();
    lblRazlog = caption(QStringLiteral("Razlog:"), this);
    lblRazlog->setObjectName(QStringLiteral("lblRazlog"));
    lblRazlog->hide();
    txtRazlog = new QLineEdit(yuToUnicode(QStringLiteral("Teku}a nelikvidnost")), this);
    txtRazlog->setObjectName(QStringLiteral("txtRazlog"));
    txtRazlog->hide();
    connect(optIspl1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            paymentOptionClick();
    });
    connect(optIspl2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            paymentOptionClick();
    });
    chkPiP = new QCheckBox(yuToUnicode(QStringLiteral("Pe~at i potpis")), this);
    chkPiP->setObjectName(QStringLiteral("chkPiP"));
    pPiP = new QLabel(this);
    pPiP->setObjectName(QStringLiteral("pPiP"));
    pPiP->hide();

    auto* lower = new QHBoxLayout;
    lower->addWidget(fraUkupno);
    // Under the rates, not beside the totals: beside them the band outgrows a 1280-pixel screen.
    auto* side = new QVBoxLayout;
    side->addWidget(fraPar);
    side->addWidget(lblNetoRU);
    side->addStretch();
    lower->insertLayout(0, side);

    auto* dates = new QGridLayout;
    dates->addWidget(optIspl1, 0, 0);
    dates->addWidget(dtIspl1, 0, 1);
    dates->addWidget(optIspl2, 1, 0);
    dates->addWidget(dtIspl2, 1, 1);
    dates->addWidget(lblRazlog, 2, 0);
    dates->addWidget(txtRazlog, 2, 1);
    dates->addWidget(chkPiP, 3, 0);
    dates->addWidget(pPiP, 3, 1);
    auto* printButtons = new QGridLayout;
    int b = 0;
    for (const char* name : {"cmdSpisak", "cmdNoviSpisak", "cmdObracun", "cmdSvi", "cmdStampPRed",
                             "cmdRekapitulacija", "cmdRekapRacuna", "cmdIZvoz", "cmdNAlog", "cmdPoreska_Porez",
                             "cmdPrijavaDoprinosi", "cmdSpeciFikacija", "cmdODP", "cmdPRoseci", "cmdSredjvanje"}) {
        printButtons->addWidget(button(name), b / 5, b % 5);
        ++b;
    }
    auto* monthEnd = new QVBoxLayout;
    for (const char* name : {"cmdNAlogTV", "cmdExcel", "cmdSnimi"})
        monthEnd->addWidget(button(name));
    monthEnd->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(dates);
    bottom->addLayout(printButtons);
    bottom->addLayout(monthEnd);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listSpisak, 1);
    // The owner's one row under the employees' rows, so a shown owner never widens the window.
    layout->addWidget(listPRE);
    layout->addLayout(lower);
    layout->addLayout(bottom);
    // No fixed size: on a small screen the list gives up rows so the buttons stay in view.
}

QPushButton* frmSpisakZarada::button(const char* name) const
{
    return buttons.at(QString::fromLatin1(name));
}

void frmSpisakZarada::UcitajRadneJedinice()
{
    // The entries have the form of a code, a dash and a name, such as 7 - Magacin, and the code is
    // read back from the front of the text. Code 0 stands for all units and must stay the first
    // entry, because showMonthSteps selects it by index 0.
    cmbRJ->addItem(QStringLiteral("0 - Sve radne jedinice"));
    Recordset rs = bazaPlate().openRecordset(
        QStringLiteral("SELECT id_rj, Naziv FROM radne_jedinice ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        cmbRJ->addItem(yuToUnicode(rs.field(0).text() + QStringLiteral(" - ") + rs.field(1).text()));
}

// ---- reading the window --------------------------------------------------

RunListModel& frmSpisakZarada::auxiliaryList(int n)
{
    // Numbers 2, 3 and 4 map to slots 0, 1 and 2; any other number throws std::out_of_range rather
    // than reading past the array.
    if (n < 2 || n > 4)
        throw std::out_of_range("no auxiliary run list " + std::to_string(n));
    return *aux_[n - 2];
}

// The controls hold Unicode while the readers of the window work in the stored form, so each text
// is turned back on its way out.
QString frmSpisakZarada::cmbMEsecText() const { return unicodeToYu(cmbMEsec->currentText()); }
QString frmSpisakZarada::cmbGodText() const { return unicodeToYu(cmbGod->currentText()); }
QString frmSpisakZarada::cmbIsplataText() const { return unicodeToYu(cmbIsplata->currentText()); }
bool frmSpisakZarada::cmbIsplataEnabled() const { return cmbIsplata->isEnabled(); }
QString frmSpisakZarada::cmbRJText() const { return unicodeToYu(cmbRJ->currentText()); }
int frmSpisakZarada::cmbRJCount() const { return cmbRJ->count(); }
void frmSpisakZarada::selectRJ(int index) { cmbRJ->setCurrentIndex(index); }
void frmSpisakZarada::setRJText(const QString& text) { cmbRJ->setEditText(yuToUnicode(text)); }
bool frmSpisakZarada::optIspl1Selected() const { return optIspl1->isChecked(); }
std::optional<QDate> frmSpisakZarada::dtIspl1Date() const { return dtIspl1->takenDate(); }
std::optional<QDate> frmSpisakZarada::dtIspl2Date() const { return dtIspl2->takenDate(); }
QString frmSpisakZarada::txtRazlogText() const { return unicodeToYu(txtRazlog->text()); }
bool frmSpisakZarada::chkPiPChecked() const { return chkPiP->isChecked(); }

// ---- small procedures -----------------------------------------------------

void frmSpisakZarada::setNineButtonsEnabled(bool enabled)
{
    for (const char* name : kNineButtons)
        button(name)->setEnabled(enabled);
}

void frmSpisakZarada::OnemoguciDugmad()
{
    setNineButtonsEnabled(false);
}

void frmSpisakZarada::OmoguciDugmad()
{
    setNineButtonsEnabled(true);
}

void frmSpisakZarada::PobrisiUkupno()
{
    // The amounts are cleared before the boxes are written; the boxes get their text from the
    // amounts, so the other order would show the old ones.
    list_.totals.PobrisiUkupno();
    showTotals();
}

void frmSpisakZarada::showTotals()
{
    // Writes the boxes from the amounts without changing these. After this call each box equals
    // its total, so typedTotalsTaken passes over all of them.
    for (const TotalDef& t : kTotals)
        totalBoxes.at(QString::fromLatin1(t.box))->setText(shownTotal(list_.totals, t));
}

void frmSpisakZarada::showRates()
{
    // Amounts are formatted as money, while the percentages are texts already and only change
    // their character set.
    for (const RateDef& r : kRates)
        rateLabels.at(QString::fromLatin1(r.label))
            ->setText(r.amount ? shownAmount(list_.rates.*(r.amount)) : yuToUnicode(list_.rates.*(r.value)));
    rateLabels.at(QStringLiteral("lblDodatni1"))->setText(yuToUnicode(list_.rates.lblDodatni1));
    rateLabels.at(QStringLiteral("lblDodatni2"))->setText(yuToUnicode(list_.rates.lblDodatni2));
    rateLabels.at(QStringLiteral("lblDodatni3"))->setText(yuToUnicode(list_.rates.lblDodatni3));
    // The visibility follows the month just loaded, so going from a month with the second or third
    // contribution to one without it hides the label and its box again.
    rateLabels.at(QStringLiteral("lblDodatni2"))->setVisible(list_.rates.ro2Visible);
    totalBoxes.at(QStringLiteral("txtRof2"))->setVisible(list_.rates.ro2Visible);
    rateLabels.at(QStringLiteral("lblDodatni3"))->setVisible(list_.rates.ro3Visible);
    totalBoxes.at(QStringLiteral("txtRoF3"))->setVisible(list_.rates.ro3Visible);
}

// The rows on screen still belong to the month loaded before, so the buttons that would print them
// under a new choice go off and the totals are emptied until cmdPokazi loads again. The payout and
// work unit choosers are not connected to this.
void frmSpisakZarada::chooserClick()
{
    OnemoguciDugmad();
    PobrisiUkupno();
}

void frmSpisakZarada::paymentOptionClick()
{
    if (optIspl1->isChecked()) {
        dtIspl1->show();
        dtIspl2->hide();
        lblRazlog->hide();
        txtRazlog->hide();
        return;
    }
    dtIspl1->hide();
    dtIspl2->show();
    lblRazlog->show();
    txtRazlog->show();
    // The proposed due date is the last day of the month that was loaded, not of the one in the
    // choosers.
    const int godina = leadingCode(list_.lblGodina);
    const int mesec = leadingCode(list_.lblMesec);
    // Before a month has been shown there is none to take, and the due date keeps the value it
    // has; the check also keeps a bad month away from the calculation of the last day.
    if (mesec < 1 || mesec > 12)
        return;
    const QDate last(godina, mesec, VratiPoslednjiDan(mesec, godina));
    if (last.isValid())
        dtIspl2->setDate(last);
}

// Adds column 49 over all rows of the run list when the label is clicked. An empty list gives
// zero.
void frmSpisakZarada::lblNetoRU_Click()
{
    Money sum;
    const RunListModel& spisak = *list_.listSpisak;
    for (int r = 0; r < spisak.rowCount(); ++r)
        sum += spisak.amount(r, 49);
    lblNetoRU->setText(shownAmount(sum));
}

// ---- keys -----------------------------------------------------------------

bool frmSpisakZarada::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here. A key that Form_KeyDown does not use goes on to the
    // child it was meant for.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key(), key->modifiers()))
            return true;
    } else if (watched == lblNetoRU && event->type() == QEvent::MouseButtonRelease) {
        lblNetoRU_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmSpisakZarada::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Only these three modifiers are compared, so a keypad flag does not spoil a match, while
    // Ctrl+Shift+X is not taken for Ctrl+X.
    const Qt::KeyboardModifiers shift =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The key is used up before the focused box sees it, so in a text box of this window Ctrl+X
    // exports the list and does not cut.
    if (key == Qt::Key_X && shift == Qt::ControlModifier) {
        exportList();
        return true;
    }
    // Shows the Excel button, which is hidden at opening and whenever all work units are shown.
    if (key == Qt::Key_E && shift == Qt::ControlModifier) {
        button("cmdExcel")->show();
        return true;
    }
    // The correction button appears only while the payout chooser stands at 2. The chooser can
    // change afterwards, so cmdSredjvanje_Click tests the payout of the loaded list again.
    if (key == Qt::Key_S && shift == (Qt::ControlModifier | Qt::AltModifier)
        && readNumber(cmbIsplata->currentText()) == 2) {
        button("cmdSredjvanje")->show();
        return true;
    }
    return false;
}

void frmSpisakZarada::exportList()
{
    // Every column: the readers of the file want the columns past the 52nd too.
    IzveziUExcel(*list_.listSpisak,
                 QStringLiteral("Spisak ") + cmbRJText() + QLatin1Char(' ') + cmbMEsecText() + QLatin1Char(' ')
                     + cmbGodText(),
                 ListTexts::Shown, kSpisakColumns);
}

// ---- buttons --------------------------------------------------------------

void frmSpisakZarada::runAction(const QString& name)
{
    // What the other buttons make starts from the totals shown.
    if (name != QLatin1String("cmdPokazi") && name != QLatin1String("cmdIzlaz") && !typedTotalsTaken(*this))
        return;
    // The try surrounds every action, because an exception must not leave a slot and run through
    // Qt's event loop. cmdPokazi and cmdIzlaz skip the check above, so a refused total never keeps
    // the user from loading again or closing.
    try {
        if (name == QLatin1String("cmdPokazi"))
            cmdPokazi_Click();
        else if (name == QLatin1String("cmdIzlaz"))
            closeWindow();
        else if (name == QLatin1String("cmdSredjvanje"))
            cmdSredjvanje_Click();
        else if (name == QLatin1String("cmdRekapitulacija"))
            cmdRekapitulacija_Click();
        else if (name == QLatin1String("cmdRekapRacuna"))
            showPaymentRecapitulation(this);
        else if (name == QLatin1String("cmdPRoseci"))
            WindowRegistry::openChild(QStringLiteral("frmZorvikProseci"));  // the averages export
        else
            runButton(name);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska u spisku zarada!"), e);
    }
}

// The slip, record and month-end buttons. Work that a later folder does is
// reached through that folder's contract (the PPP-PD filler, the ledger
// posting target), never through a registry of button names.
void frmSpisakZarada::runButton(const QString& name)
{
    using Print = void (*)(RunListView&, const PayrollPrintContext&);
    // The functions in this table take a letterhead context besides the window, those in the next
    // one do not. A new print button needs its line here and its entry in kButtons.
    static const std::pair<const char*, Print> prints[] = {{"cmdObracun", cmdObracun_Click},
                                                         {"cmdSvi", cmdSvi_Click},
                                                         {"cmdStampPRed", cmdStampPRed_Click},
                                                         {"cmdSpisak", cmdSpisak_Click},
                                                         {"cmdNoviSpisak", cmdNoviSpisak_Click}};
    for (const auto& [button, print] : prints) {
        if (name == QLatin1String(button)) {
            // Nothing prints without the letterhead it should carry.
            PayrollPrintContext ctx;
            // The context is made afresh at each click. When that fails the user is told and
            // nothing is printed.
            try {
                ctx = payrollPrintContext();
            } catch (const std::exception& e) {
                reportError(QStringLiteral("Greska kod stampanja!"), e);
                return;
            }
            print(*this, ctx);
            return;
        }
    }
    using Action = void (*)(RunListView&);
    static const std::pair<const char*, Action> actions[] = {{"cmdIZvoz", cmdIZvoz_Click},
                                                           {"cmdSnimi", cmdSnimi_Click},
                                                           {"cmdExcel", cmdExcel_Click},
                                                           {"cmdNAlogTV", cmdNAlogTV_Click}};
    // These run without the print context, so a letterhead that cannot be read does not stop an
    // export or a posting.
    for (const auto& [button, action] : actions) {
        if (name == QLatin1String(button)) {
            action(*this);
            return;
        }
    }
}

void frmSpisakZarada::closeWindow()
{
    // Set before the window is handed over for closing, so that a later showMonth returns at once
    // and loads nothing into it.
    closed_ = true;
    WindowRegistry::closeChild(this);
}

void frmSpisakZarada::cmdPokazi_Click()
{
    // Turns the typed year into a choice before the checks below read the chooser. These stop at
    // the first refusal, so nothing has been loaded or changed when one of them fails; 2147483647
    // is the largest code an int holds.
    takeTypedChoice(cmbGod);
    // Each chooser is one of its entries or its code typed whole: "7abc" is no July.
    if (!monthInChoosers(cmbGod, cmbMEsec)
        || !codeInChooser(cmbIsplata, QStringLiteral("Izaberite isplatu:"), 0, 2, 0)
        || !codeInChooser(cmbRJ, QStringLiteral("Radna jedinica:"), 0, 2147483647, 0)
        || !wholeInBox(txtBezRJ, QStringLiteral("Bez RJ:"), 0, 2147483647, 0))
        return;
    showMonth();
}

bool frmSpisakZarada::showMonth()
{
    return showMonth(cmbMEsecText(), cmbGodText(), cmbIsplataText());
}

// False means that the window is closed or has just closed itself, and the caller must not go on
// with it. An error while loading is reported here and still gives true, because the window stays
// open.
bool frmSpisakZarada::showMonth(const QString& mesecText, const QString& godinaText, const QString& isplataText)
{
    if (closed_)
        return false;
    try {
        return showMonthSteps(mesecText, godinaText, isplataText);
    } catch (const std::exception& e) {
        // A failed load may have filled the lists in part, so both are emptied; rows of half a
        // month must not stand there to be printed.
        list_.listSpisak->clear();
        list_.listPRE->clear();
        showTotals();
        reportError(QStringLiteral("Greska kod ucitavanja spiska zarada!"), e);
        return true;
    }
}

bool frmSpisakZarada::showMonthSteps(const QString& mesecText, const QString& godinaText,
                                     const QString& isplataText)
{
    // Code 0, all work units, offers cmdSnimi, and a single unit offers cmdExcel. Selecting entry
    // 0 has to come before the choice is put together, since that reads the chooser's text again.
    const int rj = leadingCode(cmbRJText());
    if (rj == 0) {
        cmbRJ->setCurrentIndex(0);
        button("cmdSnimi")->show();
        button("cmdExcel")->hide();
    } else {
        button("cmdSnimi")->hide();
        button("cmdExcel")->show();
    }
    const MonthChoice choice{mesecText, godinaText, isplataText, cmbRJText(), unicodeToYu(txtBezRJ->text())};
    // The settings are read anew at each load, not taken from those kept at opening, so a change
    // made since then counts. PrikaziMesec fills list_, and the lines below bring the controls
    // into line with it.
    const ShowResult result = PrikaziMesec(bazaPlate(), readRunListSettings(), choice, list_);
    showTotals();
    // Switches on all nine buttons; the loop at the end then takes three of them back for a single
    // work unit, so this must stay ahead of it.
    OmoguciDugmad();
    // Without parameters for the month the window tells the user and closes. Nothing after this
    // may touch it, hence the return of false that showMonth passes on.
    if (result == ShowResult::NoParameters) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"),
                           MessageIcon::Error, QStringLiteral("Dralen"));
        closeWindow();
        return false;
    }
    showRates();
    // The owner's list is shown only for a month that has an owner's row; without one, cmdODP goes
    // as well.
    listPRE->setVisible(list_.imaPreduzetnika);
    if (!list_.imaPreduzetnika)
        button("cmdODP")->hide();
    fraPrikazani->show();
    showLabels();
    // The frame of what is shown widens the window's top row: let the window grow to show it whole.
    WindowRegistry::growChildToFit(this);
    button("cmdRekapitulacija")->setEnabled(true);
    button("cmdNAlogTV")->show();
    // These are meant for the whole firm and stay off when one work unit is shown. cmdRekapRacuna
    // is not among the nine buttons, so this line alone switches it on.
    for (const char* name : {"cmdPoreska_Porez", "cmdPrijavaDoprinosi", "cmdSpeciFikacija", "cmdRekapRacuna"})
        button(name)->setEnabled(rj == 0);
    return true;
}

// Copies the labels of the loaded list to the frame, so the user can see what the rows are of even
// after moving the choosers.
void frmSpisakZarada::showLabels()
{
    lblGodina->setText(yuToUnicode(list_.lblGodina));
    lblMesec->setText(yuToUnicode(list_.lblMesec));
    lblISplata->setText(yuToUnicode(list_.lblISplata));
    lblRJ->setText(yuToUnicode(list_.lblRJ));
}

void frmSpisakZarada::cmdSredjvanje_Click()
{
    // Only a second-part list carries the differences this writes; with the
    // final or the first part shown it would add whole amounts to the final rows.
    if (readNumber(list_.lblISplata) != 2)
        return;
    // Month and year come from the loaded list, because its rows are what gets written; the
    // choosers may already show another month.
    const int mesec = leadingCode(list_.lblMesec);
    const int godina = leadingCode(list_.lblGodina);
    try {
        SrediDoprinosPIO(bazaPlate(), *list_.listSpisak, mesec, godina);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod sredjivanja doprinosa za PIO! Nista nije promenjeno."), e);
        return;
    }
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::None, QCoreApplication::applicationName());
    // Loads again, since the rows on screen were read before the correction. This goes by the
    // choosers, as a press on cmdPokazi would, but without its checks.
    showMonth();
}

void frmSpisakZarada::cmdRekapitulacija_Click()
{
    // All four codes are those of the list on screen, so the recapitulation agrees with the rows
    // behind it even if the choosers have moved.
    const int mesec = leadingCode(list_.lblMesec);
    const int godina = leadingCode(list_.lblGodina);
    const int rj = leadingCode(list_.lblRJ);
    const int isplata = leadingCode(list_.lblISplata);

    frmRekapitulacijaIsplate rekap(this);
    try {
        // The advance is read for every payout. Payout 2 adds the second part and payout 0 the
        // final calculation, while payout 1 stays with the advance alone. A failure returns before
        // the dialog is shown, so no half-filled recapitulation appears.
        rekap.PokaziAkontaciju(mesec, godina, rj);
        if (isplata == 2)
            rekap.PokaziKonacni(mesec, godina, rj);
        else if (isplata == 0)
            rekap.PokaziKonacniKonacni(mesec, godina, rj);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja obracuna za rekapitulaciju!"), e);
        return;
    }

    // The labels and the totals are set after the database reads, so the totals of this window,
    // with anything typed over, have the last word in the boxes they share.
    rekap.setText(QStringLiteral("lblRJ"), list_.lblRJ);
    rekap.setText(QStringLiteral("lblMesec"), list_.lblMesec);
    rekap.setText(QStringLiteral("lblGodina"), list_.lblGodina);
    const RunListModel& pre = *list_.listPRE;
    // Both tests are needed: the flag may be set while the list has no row, and then a null
    // pointer is passed instead of an empty list.
    const bool owner = list_.imaPreduzetnika && pre.rowCount() > 0;
    // setText takes the stored form, so the amounts go over as plain numbers and the dialog
    // formats them itself.
    for (const auto& [box, amount] : recapitulationBoxes(list_.totals, owner ? &pre : nullptr))
        rekap.setText(QString::fromLatin1(box), plainNumber(amount));
    execDialog(rekap);
}
