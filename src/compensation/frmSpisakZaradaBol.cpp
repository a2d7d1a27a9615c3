/*
 * Shows one month's compensations for a work unit or for all units, with rates and totals, and
 * feeds them to prints, tax returns and recapitulations. cmdPokazi_Click and showUnit put together
 * a CompensationChoice and pass it to listing(), which fills list_ and copies its figures to the
 * controls. The button handlers then work from list_ and from the kind kept in shownMaternity_,
 * not from the choosers. The constructor must create list_ before build(), because the table and
 * the total boxes read it. Controls are looked up by object name in maps, so a name has to be
 * spelled the same wherever it is used.
 */
#include "compensation/frmSpisakZaradaBol.h"
#include "common/codebox.h"
#include "common/numberbox.h"
#include "common/typedcodes.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "calc/calccontext.h"
#include "compensation/compensationhandoffs.h"
#include "compensation/compensationlist.h"
#include "compensation/compensationrun.h"
#include "app/programstate.h"
#include "returns/returnpage.h"
#include "contracts/frmDoprinosiOD1.h"
#include "contracts/frmPPPPD.h"
#include "contracts/frmPorezNaZarade.h"
#include "master/pppdfiller.h"
#include "payroll/frmRekapitulacijaIsplate.h"
#include "payroll/runlistload.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QShortcut>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// The bottom row.
struct ButtonDef {
    // Object name of the button and its key in the map of buttons; setButton finds a button by it.
    const char* name;
    // Kept in the YU ASCII spelling, where a sign such as [ stands for a letter; build() turns it
    // into Unicode.
    const char* caption;
};
// The order here is the order on screen, five to a row. A button missing from this table, such as
// cmdPokazi or cmdIzlaz, is out of setButton's reach and so stays enabled.
const ButtonDef kButtons[] = {
    {"cmdSpisak", "[tampaj spisak zarada"},
    {"cmdNZ1", "   [tampaj    NZ1"},
    {"cmdObracun", "[tampaj jedan obra~un"},
    {"cmdSvi", "[tampaj sve obra~une"},
    {"cmdPoreska_Porez", "Poreska prijava Por.na zarade OPJ"},
    {"cmdPrijavaDoprinosi", "Poreska prijava Doprinosi OD1"},
    {"cmdSpeciFikacija", "Poreska prijava Specifikacija"},
    {"cmdRekapitulacija", "Kumulativna rekapitulacija"},
    {"cmdRekapRacuna", "Rekapitulacija uplatnih ra~una"},
    {"cmdIZvoz", "PPP-PD u XML format"},
};

// The choosers show Unicode while the listing works with YU ASCII text, so a chooser's text is
// turned back before it goes into a choice.
QString stored(const QComboBox* box)
{
    return unicodeToYu(box->currentText());
}

// The code as checked, for the listing that reads the leading number of what
// it is given: an entry ("3 - Mart") stays as it is shown, a number typed
// ("1,000") becomes the number it was taken as.
QString codeText(const QComboBox* box, int code)
{
    const QString text = stored(box);
    return leadingCode(text) == code ? text : QString::number(code);
}

}  // namespace

// The order of the steps matters: settings, list_, build(), the chooser entries, and only then the
// signals, because pick() needs the buttons and total boxes to exist.
frmSpisakZaradaBol::frmSpisakZaradaBol(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSpisakZaradaBol"));
    setWindowTitle(QStringLiteral("Spisak obracunatih zarada - BOLOVANJA PREKO 30 DANA"));
    setFont(screenFont(8));
    // These defaults stay in force when the settings can't be read: the error is reported and the
    // window opens all the same.
    int nacin = 0;
    bool naPola = false;
    try {
        const PayrollSettings s = currentPayrollSettings();
        nacin = s.nacinObracuna;
        naPola = s.naPolaMeseca;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja postavki!"), e);
    }
    // The table made in build() is bound to the model inside this object, so list_ has to stay the
    // same object for the life of the window.
    list_ = makeCompensationList(nacin);
    execDialog = [](QDialog& dialog) { dialog.exec(); };
    list_->totals.PobrisiUkupno();
    build();

    for (int g = 2009; g <= 2099; ++g)
        cmbGod->addItem(QString::number(g));
    for (const QString& m : monthChoices())
        cmbMEsec->addItem(yuToUnicode(m));
    // Both signals are needed: activated also comes when the user picks the entry already shown,
    // currentIndexChanged also when code moves the index. A new entry picked by hand runs pick()
    // twice, which does no harm because it only clears and disables.
    connect(cmbGod, &QComboBox::activated, this, [this] { pick(); });
    connect(cmbMEsec, &QComboBox::activated, this, [this] { pick(); });
    connect(cmbGod, &QComboBox::currentIndexChanged, this, [this] { pick(); });
    connect(cmbMEsec, &QComboBox::currentIndexChanged, this, [this] { pick(); });
    const QDate today = Clock::today();
    // The index counts from 0, so March, month 3, is entry 2. This relies on monthChoices() giving
    // the months in calendar order.
    cmbMEsec->setCurrentIndex(today.month() - 1);
    // Sets only the text: the current index doesn't move and no index signal is sent. The text
    // therefore also holds a year that the entries don't include.
    cmbGod->setEditText(QString::number(today.year()));
    cmbIsplata->addItem(yuToUnicode(QStringLiteral("0 - Kona~na")));
    // The chooser is hidden, yet its text goes into every choice made by cmdPokazi_Click. Without
    // half-month payment it is fixed on entry 0; with it, nothing is selected at the start.
    if (!naPola) {
        cmbIsplata->setCurrentIndex(0);
        cmbIsplata->setEnabled(false);
    } else {
        cmbIsplata->setCurrentIndex(-1);
    }
    // Code 0 stands for all units; listing() tests for it when it decides which returns may be
    // made.
    cmbRJ->addItem(QStringLiteral("0 - Sve radne jedinice"));
    try {
        // With the payroll database closed the chooser keeps just the entry for all units, and no
        // error is raised.
        if (bazaPlateOtvorena()) {
            Recordset rs = bazaPlate().openRecordset(QStringLiteral("SELECT id_rj, Naziv FROM radne_jedinice ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext())
                cmbRJ->addItem(yuToUnicode(rs[0].text() + QStringLiteral(" - ") + rs[1].text()));
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja radnih jedinica!"), e);
    }
    // No unit is selected at first; cmdPokazi_Click moves to the entry for all units when the code
    // comes out as 0.
    cmbRJ->setCurrentIndex(-1);
    for (const ButtonDef& b : kButtons)
        setButton(b.name, false);
    // The export doesn't wait for a listing, and neither pick() nor listing() changes its state.
    setButton("cmdIZvoz", true);

    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter), so each
    // needs its own shortcut.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto* enter2 = new QShortcut(QKeySequence(Qt::Key_Enter), this);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    for (QShortcut* s : {enter, enter2, esc})
        s->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, &frmSpisakZaradaBol::cmdPokazi_Click);
    connect(enter2, &QShortcut::activated, this, &frmSpisakZaradaBol::cmdPokazi_Click);
    connect(esc, &QShortcut::activated, this, &frmSpisakZaradaBol::closeWindow);
}

frmSpisakZaradaBol::~frmSpisakZaradaBol() = default;

// Creates the controls and enters them in the maps as it goes. Each map entry must exist before a
// connect or a loop uses it, which is why the buttons are connected after their loop and
// showTotals() comes last.
void frmSpisakZaradaBol::build()
{
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        // Typed text is a value to be checked by cmdPokazi_Click; without this, Enter would add it
        // to the list as a new entry.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    auto label = [this](const char* name, QWidget* parent, bool framed = true) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        if (framed)
            l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // listing() reaches the label through this key when it writes the rates and headings.
        labels[QString::fromLatin1(name)] = l;
        return l;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons[QString::fromLatin1(name)] = b;
        return b;
    };

    cmbGod = combo("cmbGod");
    cmbMEsec = combo("cmbMEsec");
    cmbIsplata = combo("cmbIsplata");
    // Stays hidden, but is still read by cmdPokazi_Click.
    cmbIsplata->hide();
    cmbRJ = combo("cmbRJ");
    lblVrsta = new QLabel(this);
    lblVrsta->setObjectName(QStringLiteral("lblVrsta"));
    lblVrsta->setTextFormat(Qt::PlainText);
    lblVrsta->setFont(screenFont(10, true));
    lblVrsta->setAlignment(Qt::AlignCenter);

    auto* choosers = new QGridLayout;
    choosers->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    choosers->addWidget(cmbGod, 1, 0);
    choosers->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
    choosers->addWidget(cmbMEsec, 1, 1);
    choosers->addWidget(lblVrsta, 1, 2);
    choosers->addWidget(caption(QStringLiteral("Radna jedinica:"), this), 2, 0);
    choosers->addWidget(cmbRJ, 3, 0, 1, 3);

    fraPrikazani = new QGroupBox(QStringLiteral("Prikazano podaci za:"), this);
    fraPrikazani->setObjectName(QStringLiteral("fraPrikazani"));
    auto* shownGrid = new QGridLayout(fraPrikazani);
    const std::pair<const char*, const char*> shownLabels[] = {
        {"Godina:", "lblGodina"}, {"Mesec:", "lblMesec"}, {"Isplata:", "lblISplata"}, {"Radna jedinica:", "lblRJ"}};
    int i = 0;
    for (const auto& [text, name] : shownLabels) {
        shownGrid->addWidget(caption(QString::fromLatin1(text), fraPrikazani), i, 0);
        QLabel* l = label(name, fraPrikazani);
        // Replaces the right alignment that label() has just set, which suits the rates but not
        // these headings.
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(px(2400));
        if (qstrcmp(name, "lblRJ") == 0)
            fitWidest(l, Widest::Text);
        shownGrid->addWidget(l, i, 1);
        ++i;
    }
    // Opened by the first listing that finds its month, so no empty headings show before that.
    fraPrikazani->hide();

    auto* top = new QHBoxLayout;
    top->addLayout(choosers);
    top->addWidget(fraPrikazani);
    top->addStretch();
    QPushButton* pokazi = button("cmdPokazi", "Poka`i za izabrani mesec");
    QPushButton* izlaz = button("cmdIzlaz", "Izlaz");
    for (QPushButton* b : {pokazi, izlaz}) {
        b->setMinimumSize(px(1455), px(1000));
        top->addWidget(b);
    }
    connect(pokazi, &QPushButton::clicked, this, &frmSpisakZaradaBol::cmdPokazi_Click);
    connect(izlaz, &QPushButton::clicked, this, &frmSpisakZaradaBol::closeWindow);

    // The table only views the model; list_ keeps it, and listing() refills it in place.
    listSpisak = storedTextTable(QStringLiteral("listSpisak"), list_->listSpisak.get(), this);
    // Five rows at least: the list gives way so the buttons stay in view when
    // the shown month's frame opens above it.
    listSpisak->setMinimumHeight(px(2000));

    // The month's rates.
    auto* fraPar = new QGroupBox(QStringLiteral("Parametri"), this);
    fraPar->setObjectName(QStringLiteral("fraPar"));
    auto* par = new QGridLayout(fraPar);
    // Takes up to three cells of a row: the caption at col, the first value at col + 1 and the
    // optional second at col + 2. "PIO" at column 0 puts lblPIO in column 1 and lblPIOF in column
    // 2.
    auto rate = [&](const char* text, int row, int col, const char* name, const char* name2 = nullptr) {
        par->addWidget(caption(QString::fromLatin1(text), fraPar), row, col);
        par->addWidget(label(name, fraPar), row, col + 1);
        if (name2)
            par->addWidget(label(name2, fraPar), row, col + 2);
    };
    rate("PIO", 0, 0, "lblPIO", "lblPIOF");
    rate("ZDR", 1, 0, "lblZO", "lblZOF");
    rate("NEZ", 2, 0, "lblNEz", "lblNEZF");
    rate("Por.zarade", 3, 0, "lblPZ");
    rate("Neopor.deo", 4, 0, "lblPO");
    rate("Dop.RO", 5, 0, "lblRO");
    rate("Minuli rad", 0, 3, "lblMinuli");
    rate("No}.rad", 1, 3, "lblNocni");
    rate("Praznik", 2, 3, "lblPraznik");
    rate("Prod. rad", 3, 3, "lblProduzeni");
    rate("Praz.no}", 4, 3, "lblNedelja");
    rate("De`urstvo", 5, 3, "lblDezurstvo");
    par->addWidget(label("lblPripravnost", fraPar), 5, 4);  // in front of lblDezurstvo, in its place
    // All but the tax-free part are percentages, shown with their sign.
    for (const auto& [name, l] : labels)
        if (l->parentWidget() == fraPar)
            fitWidest(l, name == QLatin1String("lblPO") ? widestText(Widest::Amount)
                                                        : widestText(Widest::Rate) + QStringLiteral(" %"));

    // The totals.
    auto* fraUkupno = new QGroupBox(this);
    fraUkupno->setObjectName(QStringLiteral("fraUkupno"));
    auto* uk = new QGridLayout(fraUkupno);
    // Puts the caption at col and the box at col + 1. So txtPIO, given column 2, lands in column 3
    // under the employee's heading, and txtPIOF, given column 3, lands in column 4 under the
    // employer's. A null text leaves the caption out, as the row already has one.
    auto total = [&](const char* text, const char* name, int row, int col) {
        if (text)
            uk->addWidget(caption(QString::fromLatin1(text), fraUkupno), row, col);
        auto* e = new QLineEdit(fraUkupno);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(px(1100));
        boxes[QString::fromLatin1(name)] = e;
        uk->addWidget(e, row, col + 1);
        return e;
    };
    total("Ukupno BRUTO:", "txtBruto", 0, 0);
    total("Poresko osloba|anje:", "txtZbirOSlobodjen", 1, 0);
    total("Porez na zaradu:", "txtPZ", 2, 0);
    uk->addWidget(caption(QStringLiteral("NA TERET ZAPOSLENOG"), fraUkupno), 0, 3);
    uk->addWidget(caption(QStringLiteral("NA TERET POSLODAVCA"), fraUkupno), 0, 4);
    total("PIO", "txtPIO", 1, 2);
    total("Zdravstveno ", "txtZDR", 2, 2);
    total("Nezaposlenost", "txtNEZ", 3, 2);
    total(nullptr, "txtPIOF", 1, 3);
    total(nullptr, "txtZDRF", 2, 3);
    total(nullptr, "txtNEZF", 3, 3);
    total("Dodatne obaveze", "txtROF", 4, 3);
    total("Ukupno NETO:", "txtNeto", 0, 5);
    // The long caption in two lines: in one the totals outgrow a 1280-pixel screen.
    QLineEdit* solidarni = total("Umanjenje NETO\npreko 60000", "txtSolidarni", 1, 5);
    // Starts from the box's own palette so that only the background changes.
    QPalette p = solidarni->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xC0, 0xC0));
    solidarni->setPalette(p);
    total("Obustave:", "txtObustave", 2, 5);
    total("ZA ISPLATU:", "txtZaIsplatu", 3, 5);

    auto* middle = new QHBoxLayout;
    middle->addWidget(fraPar);
    middle->addWidget(fraUkupno, 1);

    auto* bottom = new QGridLayout;
    int n = 0;
    // Button number n goes to row n / 5 and column n % 5: cmdRekapitulacija, at index 7, comes to
    // row 1, column 2.
    for (const ButtonDef& b : kButtons) {
        QPushButton* w = button(b.name, b.caption);
        w->setMinimumHeight(px(500));
        bottom->addWidget(w, n / 5, n % 5);
        ++n;
    }
    connect(buttons[QStringLiteral("cmdIZvoz")], &QPushButton::clicked, this, &frmSpisakZaradaBol::cmdIZvoz_Click);
    connect(buttons[QStringLiteral("cmdPoreska_Porez")], &QPushButton::clicked, this,
            &frmSpisakZaradaBol::cmdPoreska_Porez_Click);
    connect(buttons[QStringLiteral("cmdPrijavaDoprinosi")], &QPushButton::clicked, this,
            &frmSpisakZaradaBol::cmdPrijavaDoprinosi_Click);
    connect(buttons[QStringLiteral("cmdRekapitulacija")], &QPushButton::clicked, this,
            &frmSpisakZaradaBol::cmdRekapitulacija_Click);
    connect(buttons[QStringLiteral("cmdRekapRacuna")], &QPushButton::clicked, this,
            [this] { showPaymentRecapitulation(this); });
    connect(buttons[QStringLiteral("cmdSpeciFikacija")], &QPushButton::clicked, this,
            &frmSpisakZaradaBol::cmdSpeciFikacija_Click);
    // The four print buttons call functions outside the class, which receive this window and the
    // print context. print() supplies the context at the moment of the click.
    connect(buttons[QStringLiteral("cmdObracun")], &QPushButton::clicked, this,
            [this] { print([this](const PayrollPrintContext& ctx) { cmdObracun_Click(*this, ctx); }); });
    connect(buttons[QStringLiteral("cmdSvi")], &QPushButton::clicked, this,
            [this] { print([this](const PayrollPrintContext& ctx) { cmdSvi_Click(*this, ctx); }); });
    connect(buttons[QStringLiteral("cmdNZ1")], &QPushButton::clicked, this,
            [this] { print([this](const PayrollPrintContext& ctx) { cmdNZ1_Click(*this, ctx); }); });
    connect(buttons[QStringLiteral("cmdSpisak")], &QPushButton::clicked, this,
            [this] { print([this](const PayrollPrintContext& ctx) { cmdSpisak_Click(*this, ctx); }); });

    // The whole list scrolls on a screen narrower than it.
    auto* content = new QWidget(this);
    content->setMinimumWidth(px(16875));
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addWidget(listSpisak, 1);
    layout->addLayout(middle);
    layout->addLayout(bottom);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrollingPart(content, this));
    // Needs the fourteen boxes made above; the totals were cleared in the constructor, so this
    // shows the empty state.
    showTotals();
}

// The text carries the kind of compensation in its leading number, 0 for sick leave and another
// number for maternity leave. cmdPokazi_Click reads it back from the label, so it must be set
// before the first listing.
void frmSpisakZaradaBol::setLblVrsta(const QString& text)
{
    lblVrsta->setText(yuToUnicode(text));
}

// A name that isn't in kButtons is ignored. The search also keeps the map's [] from adding a null
// button under a misspelled name and then calling it.
void frmSpisakZaradaBol::setButton(const char* name, bool on)
{
    for (const ButtonDef& b : kButtons)
        if (qstrcmp(b.name, name) == 0) {
            buttons[QString::fromLatin1(name)]->setEnabled(on);
            return;
        }
}

// After a change of month or year the old totals and returns no longer match the choosers, so they
// are cleared and disabled until the next listing. The rows, shown_ and shownMaternity_ keep the
// last listing.
void frmSpisakZaradaBol::pick()
{
    for (const char* name : {"cmdSpisak", "cmdObracun", "cmdSvi", "cmdPoreska_Porez", "cmdPrijavaDoprinosi",
                             "cmdSpeciFikacija"})
        setButton(name, false);
    PobrisiUkupno();
}

// Clears the stored totals and the boxes together, so that neither is left with the other's old
// figures.
void frmSpisakZaradaBol::PobrisiUkupno()
{
    list_->totals.PobrisiUkupno();
    showTotals();
}

// Each name must be a box made by total() in build(): the map's [] would give a null pointer for
// an unknown one. The amounts are held by pointer, so the table copies no Money.
void frmSpisakZaradaBol::showTotals()
{
    const RunListTotals& t = list_->totals;
    const std::pair<const char*, const Money*> values[] = {
        {"txtBruto", &t.txtBruto}, {"txtZbirOSlobodjen", &t.txtZbirOSlobodjen}, {"txtPZ", &t.txtPZ},
        {"txtPIO", &t.txtPIO},     {"txtZDR", &t.txtZDR},   {"txtNEZ", &t.txtNEZ},
        {"txtPIOF", &t.txtPIOF},   {"txtZDRF", &t.txtZDRF}, {"txtNEZF", &t.txtNEZF},
        {"txtROF", &t.txtROF},     {"txtNeto", &t.txtNeto}, {"txtSolidarni", &t.txtSolidarni},
        {"txtObustave", &t.txtObustave}, {"txtZaIsplatu", &t.txtZaIsplatu}};
    for (const auto& [name, value] : values)
        boxes[QString::fromLatin1(name)]->setText(shownAmount(*value));
}

// Checks the month and the unit before it calls listing(), so a refused entry leaves the last
// listing on screen as it was.
void frmSpisakZaradaBol::cmdPokazi_Click()
{
    // The window lives until the event loop comes round again, and Enter could still arrive in
    // between.
    if (closing_)
        return;
    const std::optional<ChosenMonth> izabran = monthInChoosers(cmbGod, cmbMEsec);
    if (!izabran)
        return;
    const std::optional<int> rj = codeInChooser(cmbRJ, QStringLiteral("Radna jedinica:"), 0, 2147483647, 0);
    if (!rj)
        return;
    takeTypedChoice(cmbGod);
    // Must come before the choice is built: the unit's text is read from the chooser again, and an
    // empty one would otherwise not show what was listed.
    if (*rj == 0)
        cmbRJ->setCurrentIndex(0);
    // The order follows the fields of CompensationChoice: kind, month, year, payment, unit. The
    // year goes in as the checked number, not as the typed text.
    listing({unicodeToYu(lblVrsta->text()), codeText(cmbMEsec, izabran->mesec), QString::number(izabran->godina),
             stored(cmbIsplata), codeText(cmbRJ, *rj)});
}

// Counts the entry for all units too: three work units give 4, with the units themselves at
// indexes 1 to 3.
int frmSpisakZaradaBol::cmbRJCount() const
{
    return cmbRJ->count();
}

// Lists another unit for the month and kind last listed, even if the choosers have moved since.
// The result tells only whether the window is still open: a read error is reported by listing()
// and still gives true.
bool frmSpisakZaradaBol::showUnit(int index)
{
    if (closing_)
        return false;
    cmbRJ->setCurrentIndex(index);
    // Works on a copy, so shown_ changes only if the listing succeeds.
    CompensationChoice choice = shown_;
    choice.rj = stored(cmbRJ);
    listing(choice);
    return !closing_;
}

// Fills list_ for the choice and then the controls. It can end in three ways: a read error empties
// the rows and returns, a month without parameters closes the window, and otherwise the choice is
// remembered and shown.
void frmSpisakZaradaBol::listing(const CompensationChoice& choice)
{
    PobrisiUkupno();
    QStringList missing;
    bool shown = false;
    try {
        // The callback only collects the numbers of employees not found; their messages wait until
        // the reading is over, so no message box stops it halfway.
        shown = showCompensations(bazaPlate(), choice, *list_,
                                  [&missing](const QString& id) { missing << id; });
    } catch (const std::exception& e) {
        // Drops rows that may have been read before the error, so a partial list isn't taken for a
        // whole one.
        list_->listSpisak->clear();
        reportError(QStringLiteral("Greska kod citanja obracuna naknada!"), e);
        return;
    }
    showListColumns(listSpisak, *list_->listSpisak);
    for (const QString& id : missing)
        messages().message(QStringLiteral("Greska kod pronalazenja ranika sa ID: ") + id + QStringLiteral(" u bazi!"),
                           MessageIcon::Error, QStringLiteral("Dralen"));
    for (const char* name : {"cmdSpisak", "cmdObracun", "cmdSvi", "cmdPoreska_Porez", "cmdPrijavaDoprinosi",
                             "cmdSpeciFikacija"})
        setButton(name, true);
    if (!shown) {
        messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"), MessageIcon::Error,
                           QStringLiteral("Dralen"));
        closeWindow();
        return;
    }
    // Set only once the month has been found. The returns and recapKind() go by it, so they follow
    // the rows on screen and not the label.
    shownMaternity_ = leadingCode(choice.lblVrsta) != 0;
    shown_ = choice;
    // lblPO is left out of this table because it is an amount, not a percentage; it is written
    // separately without the sign.
    const MonthRates& r = list_->rates;
    const std::pair<const char*, const QString*> rates[] = {
        {"lblPIO", &r.lblPIO},         {"lblPIOF", &r.lblPIOF},     {"lblZO", &r.lblZO},
        {"lblZOF", &r.lblZOF},         {"lblNEz", &r.lblNEz},       {"lblNEZF", &r.lblNEZF},
        {"lblPZ", &r.lblPZ},           {"lblRO", &r.lblRO},
        {"lblMinuli", &r.lblMinuli},   {"lblNocni", &r.lblNocni},   {"lblPraznik", &r.lblPraznik},
        {"lblProduzeni", &r.lblProduzeni}, {"lblNedelja", &r.lblNedelja}, {"lblDezurstvo", &r.lblDezurstvo},
        {"lblPripravnost", &r.lblPripravnost}};
    for (const auto& [name, value] : rates)
        labels[QString::fromLatin1(name)]->setText(*value + QStringLiteral(" %"));
    labels[QStringLiteral("lblPO")]->setText(shownAmount(r.lblPO));
    showTotals();
    fraPrikazani->show();
    labels[QStringLiteral("lblGodina")]->setText(list_->lblGodina);
    labels[QStringLiteral("lblMesec")]->setText(yuToUnicode(list_->lblMesec));
    labels[QStringLiteral("lblISplata")]->setText(yuToUnicode(list_->lblISplata));
    labels[QStringLiteral("lblRJ")]->setText(yuToUnicode(list_->lblRJ));
    setButton("cmdRekapitulacija", true);
    // The returns, NZ1 and the account recapitulation are for the whole firm. A unit text with
    // leading code 3 turns them off, while the list and payslip prints stay on. This must follow
    // the loop above that enables three of the same buttons.
    const bool all = leadingCode(choice.rj) == 0;
    for (const char* name : {"cmdPoreska_Porez", "cmdPrijavaDoprinosi", "cmdSpeciFikacija", "cmdRekapRacuna", "cmdNZ1"})
        setButton(name, all);
}

void frmSpisakZaradaBol::cmdIZvoz_Click()
{
    try {
        PPPPDFiller* filler = openPPPPDFiller();
        if (!filler)
            return;  // the opener has told the user
        std::optional<PPPPDIsplatilac> isplatilac;
        // With the firm database closed there is no payer record, and the filler is handed a null
        // pointer instead.
        if (bazaPreduzecaOtvorena())
            isplatilac = readPPPPDIsplatilac(bazaPreduzeca());
        fillCompensationPPPPD(*list_, shownMaternity_, currentPayrollSettings().fiksniSati, bazaPlate(),
                              isplatilac ? &*isplatilac : nullptr, *filler);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja PPP-PD prijave!"), e);
    }
}

void frmSpisakZaradaBol::cmdPoreska_Porez_Click()
{
    try {
        // A null form means there is nothing to fill, and the click ends without a message from
        // here.
        if (PorezNaZaradeForm* form = otvoriPorezNaZarade())
            fillCompensationPorez(*list_, *form);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja poreske prijave!"), e);
    }
}

void frmSpisakZaradaBol::cmdPrijavaDoprinosi_Click()
{
    try {
        if (DoprinosiOD1Filler* filler = openDoprinosiOD1Filler())
            fillCompensationDoprinosi(*list_, shownMaternity_, *filler);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja poreske prijave!"), e);
    }
}

void frmSpisakZaradaBol::cmdRekapitulacija_Click()
{
    // This local list hides the member map of the same name. It is worked out before the dialog is
    // made, so an error is reported without a dialog appearing.
    std::vector<std::pair<const char*, Money>> boxes;
    try {
        boxes = recapitulationBoxes(list_->totals);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod rekapitulacije isplate!"), e);
        return;
    }
    // Only the boxes of the list: the regular salary's advance has no place in it.
    frmRekapitulacijaIsplate rekap(this);
    rekap.setText(QStringLiteral("lblRJ"), list_->lblRJ);
    rekap.setText(QStringLiteral("lblMesec"), list_->lblMesec);
    rekap.setText(QStringLiteral("lblGodina"), list_->lblGodina);
    rekap.setText(QStringLiteral("lblISplata"), list_->lblISplata);
    for (const auto& [box, amount] : boxes)
        rekap.setText(QString::fromLatin1(box), plainNumber(amount));
    // The dialog lives on the stack, so execDialog must not return before the dialog is done with;
    // the default exec() blocks until it is closed.
    execDialog(rekap);
}

void frmSpisakZaradaBol::print(const std::function<void(const PayrollPrintContext&)>& work)
{
    // The context is fetched inside the guarded call, so an error in fetching it is met in the
    // same place as one in printing.
    guardedPrint([&] { work(payrollPrintContext()); });
}

void frmSpisakZaradaBol::cmdSpeciFikacija_Click()
{
    print([this](const PayrollPrintContext& ctx) {
        StampajSpecifikaciju(QStringLiteral("PP OPJ"), list_->totals.txtPZ, true,
                             programState().gBazaPreduzeca.get(), ctx.plate, ctx.logo);
    });
}

// Closing is put off to the next turn of the event loop, so that listing() and its callers can
// finish while the window still exists. The flag makes a second call do nothing and stops new
// listings meanwhile.
void frmSpisakZaradaBol::closeWindow()
{
    if (closing_)
        return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] { WindowRegistry::closeChild(this); });
}
