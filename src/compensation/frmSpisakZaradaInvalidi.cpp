/*
 * Lists one month's compensations of disabled employees with four totals, and hands them to the
 * tax returns, the prints and the account recapitulation. cmdPokazi_Click reads the rows into
 * model_, sums them into totals_ and records which month they belong to. The other handlers work
 * from that stored state, through shown() and recapDisability(), so later changes in the choosers
 * don't reach them. The return and print buttons stay disabled until a first listing succeeds.
 */
#include "compensation/frmSpisakZaradaInvalidi.h"
#include "common/codebox.h"
#include "compensation/compensationprint.h"
#include "compensation/compensationrun.h"
#include "app/programstate.h"
#include "db/records.h"
#include "returns/returnpage.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/texthelpers.h"
#include "common/textlist.h"
#include "compensation/compensationhandoffs.h"
#include "compensation/disability.h"
#include "contracts/frmDoprinosiOD1.h"
#include "contracts/frmPorezNaZarade.h"
#include "payroll/runlistload.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QDate>
#include <QtGui/QShortcut>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {
struct ButtonDef {
    const char* name;
    const char* caption;
    bool acts;  // enabled by the first showing
};
// The constructor connects a click only for the rows marked true, so a row switched to true needs
// a connect as well. The order gives the place on screen, three to a row.
const ButtonDef kButtons[] = {
    {"cmdSpisak", "[tampaj spisak zarada", true},
    {"cmdNZ1", "   [tampaj    NZ1", false},
    {"cmdObracun", "[tampaj jedan obra~un", false},
    {"cmdSvi", "[tampaj sve obra~une", false},
    {"cmdPoreska_Porez", "Poreska prijava Por.na zarade OPJ", true},
    {"cmdPrijavaDoprinosi", "Poreska prijava Doprinosi OD1", true},
    {"cmdSpeciFikacija", "Poreska prijava Specifikacija", true},
    {"cmdRekapitulacija", "Kumulativna rekapitulacija", false},
    {"cmdRekapRacuna", "Rekapitulacija uplatnih ra~una", true},
};
}  // namespace

// Labels, buttons and boxes go into their maps first and are used afterwards: the map's [] would
// hand a null pointer to a connect or a setText that came too early.
frmSpisakZaradaInvalidi::frmSpisakZaradaInvalidi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSpisakZaradaInvalidi"));
    setWindowTitle(QStringLiteral("Spisak zarada za invalide II i III kategorije"));
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        // Keeps typed text from being added to the entries when Enter is pressed.
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    cmbGod = combo("cmbGod");
    cmbMEsec = combo("cmbMEsec");
    for (int g = 2009; g <= 2099; ++g)
        cmbGod->addItem(QString::number(g));
    for (const QString& m : monthChoices())
        cmbMEsec->addItem(m);
    const QDate today = Clock::today();
    // Entries count from 0, so March is index 2.
    cmbMEsec->setCurrentIndex(today.month() - 1);
    cmbGod->setEditText(QString::number(today.year()));

    // These labels are never laid out or shown. They serve as named storage for the tax figures
    // and for the month listed.
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        labels[QString::fromLatin1(name)] = l;
        return l;
    };
    for (const char* name : {"lblVrsta", "lblMesec", "lblGodina", "lblISplata", "lblRJ", "lblPZ", "lblPO"})
        label(name);
    // Read once, when the window opens; cmdPokazi_Click doesn't read them again. An empty table
    // leaves both texts empty, and an error is reported without keeping the window from opening.
    try {
        Recordset rs = bazaPlate().openRecordset(
            QStringLiteral("SELECT porez_zarade, iznos_poreskog_oslobojenja FROM parametri ORDER BY rowid LIMIT 1"));
        if (!rs.eof()) {
            labels["lblPZ"]->setText(rs[0].text());
            labels["lblPO"]->setText(rs[1].text());
        }
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod pronalazenja parametara!"), e);
    }

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons[QString::fromLatin1(name)] = b;
        return b;
    };
    auto* top = new QGridLayout;
    top->addWidget(caption(QStringLiteral("Izaberite godinu:"), this), 0, 0);
    top->addWidget(cmbGod, 1, 0);
    top->addWidget(caption(QStringLiteral("Izaberite mesec:"), this), 0, 1);
    top->addWidget(cmbMEsec, 1, 1);
    top->setColumnStretch(2, 1);
    QPushButton* izlaz = button("cmdIzlaz", "Izlaz");
    QPushButton* pokazi = button("cmdPokazi", "Poka`i za izabrani mesec");
    top->addWidget(izlaz, 1, 3);
    top->addWidget(pokazi, 1, 4);
    connect(pokazi, &QPushButton::clicked, this, &frmSpisakZaradaInvalidi::cmdPokazi_Click);
    connect(izlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });

    // The window owns the model as its parent. recapDisability() picks cells by number, so a
    // change in the order of listColumns() has to be matched there.
    model_ = new TextListModel(Disability::listColumns(), this);
    listSpisak = storedTextTable(QStringLiteral("listSpisak"), model_, this);
    listSpisak->setMinimumHeight(px(4000));

    auto* totals = new QHBoxLayout;
    const std::pair<const char*, const char*> boxDefs[] = {{"Ukupno NETO:", "txtNeto"},
                                                           {"Porez na zarade:", "txtPorez"},
                                                           {"Zdravstveno osiguranje:", "txtZO"},
                                                           {"ZA REFUNDACIJU", "txtREF"}};
    for (const auto& [text, name] : boxDefs) {
        totals->addWidget(caption(QString::fromLatin1(text), this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        boxes[QString::fromLatin1(name)] = e;
        totals->addWidget(e);
    }

    auto* bottom = new QGridLayout;
    int n = 0;
    // Button n goes to row n / 3 and column n % 3: cmdRekapitulacija, at index 7, comes to row 2,
    // column 1.
    for (const ButtonDef& b : kButtons) {
        QPushButton* w = button(b.name, b.caption);
        w->setEnabled(false);
        bottom->addWidget(w, n / 3, n % 3);
        ++n;
    }
    connect(buttons["cmdPoreska_Porez"], &QPushButton::clicked, this, &frmSpisakZaradaInvalidi::cmdPoreska_Porez_Click);
    connect(buttons["cmdPrijavaDoprinosi"], &QPushButton::clicked, this,
            &frmSpisakZaradaInvalidi::cmdPrijavaDoprinosi_Click);
    connect(buttons["cmdRekapRacuna"], &QPushButton::clicked, this, [this] { showPaymentRecapitulation(this); });
    connect(buttons["cmdSpisak"], &QPushButton::clicked, this, &frmSpisakZaradaInvalidi::cmdSpisak_Click);
    connect(buttons["cmdSpeciFikacija"], &QPushButton::clicked, this, &frmSpisakZaradaInvalidi::cmdSpeciFikacija_Click);

    showTotals();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listSpisak, 1);
    layout->addLayout(totals);
    layout->addLayout(bottom);

    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The keys act only while the focus is inside this window, so they don't clash with the same
    // keys in other windows.
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, &frmSpisakZaradaInvalidi::cmdPokazi_Click);
    connect(esc, &QShortcut::activated, this, [this] { WindowRegistry::closeChild(this); });
}

void frmSpisakZaradaInvalidi::showTotals()
{
    boxes["txtNeto"]->setText(shownAmount(totals_.txtNeto));
    boxes["txtPorez"]->setText(shownAmount(totals_.txtPorez));
    boxes["txtZO"]->setText(shownAmount(totals_.txtZO));
    boxes["txtREF"]->setText(shownAmount(totals_.txtREF));
}

// Packs the last listing for the returns and the refund print. The values are matched by position,
// so their order must follow the fields of DisabilityShown. The model goes in as a pointer: the
// result is meant for use at once, while the window and its rows are there.
DisabilityShown frmSpisakZaradaInvalidi::shown() const
{
    return {model_,         shownMesec_,      shownGodina_,   labels.at("lblPZ")->text(), labels.at("lblPO")->text(),
            totals_.txtNeto, totals_.txtPorez, totals_.txtZO, totals_.txtREF};
}

// Reads and sums first, and changes the totals and month only when both have worked. A refused
// month or a missing control record returns early and leaves the previous listing whole.
void frmSpisakZaradaInvalidi::cmdPokazi_Click()
{
    const std::optional<ChosenMonth> izabran = monthInChoosers(cmbGod, cmbMEsec);
    if (!izabran)
        return;
    const int mesec = izabran->mesec;
    const int godina = izabran->godina;
    Disability::ListTotals t;
    try {
        Database& db = bazaPlate();
        const std::optional<Disability::Kontrol> k = Disability::readKontrol(db);
        if (!k) {
            messages().message(QStringLiteral("Unesite parametre za obracun naknada invalida"), MessageIcon::Error);
            return;
        }
        // The rows must be in the model before the sum, because saberi() adds up what the model
        // holds.
        model_->setRows(Disability::readList(db, mesec, godina, *k));
        t = Disability::saberi(*model_);
    } catch (const std::exception& e) {
        // Rows, totals and boxes are emptied together, so no old total stands beside an empty
        // list.
        model_->clear();
        totals_ = {};
        showTotals();
        reportError(QStringLiteral("Greska kod citanja obracuna invalida!"), e);
        return;
    }
    totals_ = t;
    showTotals();
    // Nothing here disables these buttons again; after the first success they stay on.
    for (const ButtonDef& b : kButtons)
        if (b.acts)
            buttons[QString::fromLatin1(b.name)]->setEnabled(true);
    // The month is kept in two forms. For March the label gets the bare number 3, which the
    // recapitulation takes, while shownMesec_ keeps the chooser's text in YU ASCII for the
    // returns.
    labels["lblGodina"]->setText(QString::number(godina));
    labels["lblMesec"]->setText(QString::number(mesec));
    shownMesec_ = unicodeToYu(cmbMEsec->currentText());
    // The year as taken, so blanks typed around it reach no return.
    shownGodina_ = QString::number(godina);
}

// Takes the month from the labels, not the choosers, so it agrees with the rows. An empty list
// gives an input without rows.
DisabilityRecapInput frmSpisakZaradaInvalidi::recapDisability() const
{
    DisabilityRecapInput in;
    in.lblGodina = labels.at("lblGodina")->text();
    in.lblMesec = labels.at("lblMesec")->text();
    in.txtPorez = plainNumber(totals_.txtPorez);
    in.txtZO = plainNumber(totals_.txtZO);
    for (int r = 0; r < model_->rowCount(); ++r)
        in.rows.append({model_->cell(r, 1).trimmed(), model_->cell(r, 10), model_->cell(r, 11), model_->cell(r, 15)});
    return in;
}

void frmSpisakZaradaInvalidi::cmdPoreska_Porez_Click()
{
    try {
        // When no form is opened, nothing is filled and nothing more is said here.
        if (PorezNaZaradeForm* form = otvoriPorezNaZarade())
            fillDisabilityPorez(shown(), *form);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja poreske prijave!"), e);
    }
}

void frmSpisakZaradaInvalidi::cmdPrijavaDoprinosi_Click()
{
    try {
        // The filler is only borrowed: it is used for this one call and not kept.
        if (DoprinosiOD1Filler* filler = openDoprinosiOD1Filler())
            fillDisabilityDoprinosi(shown(), *filler);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod popunjavanja poreske prijave!"), e);
    }
}

void frmSpisakZaradaInvalidi::cmdSpisak_Click()
{
    guardedPrint([this] {
        const PayrollPrintContext ctx = payrollPrintContext();
        // Stays at its default values when the payroll database isn't at hand or has no such
        // record, so the list is still printed, with the default payment account.
        Records::Parametri2 p2;
        if (ctx.plate)
            p2 = Records::parametri2(*ctx.plate).value_or(Records::Parametri2{});
        StampajSpisakRefundacije(shown(), ctx, p2.racunZaIsplatu);
    });
}

// Uses the stored tax total and not the text of txtPorez, so the formatting of the box plays no
// part.
void frmSpisakZaradaInvalidi::cmdSpeciFikacija_Click()
{
    guardedPrint([this] {
        const PayrollPrintContext ctx = payrollPrintContext();
        StampajSpecifikaciju(QStringLiteral("PP OPJ"), totals_.txtPorez, true,
                             programState().gBazaPreduzeca.get(), ctx.plate, ctx.logo);
    });
}
