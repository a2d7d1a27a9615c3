/*
 * Builds and runs the window of an award order, in one form for jubilee awards and one for annual
 * ones. The shared class lays out both, choosing by the kind its calculation was made with, and
 * two small subclasses connect the buttons that are their own. A payee's figures live in a
 * calculation sheet bound to the boxes, and the order's totals in totals_, which showTotals
 * refreshes from the row list. The output buttons pass the window itself as the order's view, so a
 * printout or return reads the order as it is at the click. The widgets must be built before the
 * binding and the signal connections, which rely on them.
 */
#include "otherincome/awardwindow.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/screenstyle.h"
#include "calc/sheetbinding.h"
#include "common/datebox.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "app/programstate.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPPPPD.h"
#include "contracts/frmPorezNaZarade.h"
#include "otherincome/awardprint.h"
#include "otherincome/awardreturns.h"
#include "payments/paymentorder.h"
#include "returns/returnpage.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using F = AwardField;

namespace {

// The sheet's own name of a field doubles as its widget's object name, which is how box() finds
// the widget again.
QString name(F f)
{
    return AwardSheet::nameOf(f);
}

QLabel* framedLabel(const QString& objectName, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    // Texts from the database are shown as they stand; left to detect the format itself, a label
    // could take one with angle brackets for markup.
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(px(900));
    return l;
}

// A size in points marks an amount box: right-aligned, in that font and limited in width. With the
// default of 0 the box keeps the window's font and may grow with its layout.
QLineEdit* makeBox(const QString& objectName, QWidget* parent, bool editable, double points = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(objectName);
    b->setReadOnly(!editable);
    if (points > 0) {
        b->setAlignment(Qt::AlignRight);
        b->setFont(screenFont(points));
        b->setMaximumWidth(px(1800));
    }
    return b;
}

QPushButton* button(const char* objectName, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(text)), parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // Qt makes push buttons in a dialog auto-default, so that Enter in a box could press one. Here
    // Enter stays with the box being typed in.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The order of the steps matters: build() creates the boxes that the later calls look up by name,
// and the payer accounts are filled before their change signal is connected.
AwardWindow::AwardWindow(int kind, QWidget* parent) : OrderWindowBase(parent), calc_(kind)
{
    setFont(screenFont(9.75));
    build();
    binding_ = std::make_unique<SheetBinding>(calc_.sheet, this, std::initializer_list<F>{F::txtNeto, F::txtBruto});
    binding_->showAsAmounts({F::txtNeoporezivi, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtOBAVEZA});
    binding_->emptyOnRefusal({F::txtNeto, F::txtBruto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtOBAVEZA});
    // Without an open payroll database the calculation starts with none; showOrder hands it over
    // anew whenever it runs.
    if (bazaPlateOtvorena())
        calc_.setDatabase(&bazaPlate());

    calculateOnTyping(*binding_, calc_.sheet,
                      {{int(F::txtNeto), box(name(F::txtNeto)), QStringLiteral("NETO IZNOS:")},
                       {int(F::txtBruto), box(name(F::txtBruto)),
                        QString::fromLatin1(calc_.annual() ? "Bruto:" : "Bruto obaveza:")}},
                      [this](int f) {
                          // The box typed in picks the direction, so net and gross can both be
                          // entered and the other figures follow from the one typed last.
                          if (F(f) == F::txtNeto)
                              calc_.fromNet();
                          else
                              calc_.fromGross();
                      });
    // The posting button follows each change of the payee's ID. Where the sheet changes by another
    // route, as in showOrder, syncPosting has to be called explicitly.
    calc_.sheet.onChange(F::txtID_Radnik, [this](AwardSheet&) { syncPosting(); });
    showRecalculatedRows(calc_.payeeStamp());

    // The lists of the two kinds have different columns, so the column holding the row's ID is
    // chosen by kind.
    initOrderWindow(box(name(F::txtID_Radnik)), box(name(F::txtNeto)),
                    {name(F::txtNeto), name(F::txtBruto)}, calc_.annual() ? AwardList::kaIdOoz : AwardList::kjIdOoz);
    // The annual window reads no accounts here; cmdSpisak_Click looks them up when its payment
    // orders are printed.
    if (!calc_.annual())
        readAccounts();
    fillPayerAccounts();
    // Connected only after the list is filled, so that adding items does not run a query for each
    // change of the current text. For that reason fillPayerAccounts calls cmbRacun_Change itself
    // where a choice is preset.
    connect(cmbRacun, &QComboBox::currentTextChanged, this, [this] { cmbRacun_Change(); });
    PopuniNaloge();
    syncPosting();
}

AwardWindow::~AwardWindow()
{
    // The binding works on both the sheet and the boxes. Released in the destructor's body it goes
    // before any member, whatever order the members are declared in, and while the child widgets
    // still exist.
    binding_.reset();
}

frmJubilarne::frmJubilarne(QWidget* parent) : AwardWindow(1, parent)
{
    setObjectName(QStringLiteral("frmJubilarne"));
    setWindowTitle(QStringLiteral("Jubilarne nagrade"));
    // build() has already run in the base constructor, and it creates this button for the jubilee
    // kind only, so the connection belongs here and not in the shared class.
    connect(cmdIZvoz, &QPushButton::clicked, this, &frmJubilarne::cmdIZvoz_Click);
}

frmGodisnje::frmGodisnje(QWidget* parent) : AwardWindow(2, parent)
{
    setObjectName(QStringLiteral("frmGodisnje"));
    setWindowTitle(QStringLiteral("Godisnje  nagrade"));
    connect(cmdPrijavaDoprinosi, &QPushButton::clicked, this, &frmGodisnje::cmdPrijavaDoprinosi_Click);
    connect(cmdRekapRacuna, &QPushButton::clicked, this, &frmGodisnje::cmdRekapRacuna_Click);
    // The jubilee window has a button of this name too, but hidden and without a handler.
    connect(cmdSpisak, &QPushButton::clicked, this, &frmGodisnje::cmdSpisak_Click);
}

// Lays out both kinds. Controls used here without being created, such as the order chooser and the
// posting button, come from the base class. Object names are part of the contract: showTotals,
// readAccounts and the sheet's fields find their boxes by them, so a renamed box must be renamed
// there too.
void AwardWindow::build()
{
    const bool annual = calc_.annual();

    // Top band: the chooser, the order buttons, the date and the order's rates.
    auto* label1 = caption(QString::fromLatin1(annual ? "Nalog za isplatu godi{njih nagrada:"
                                                      : "Nalog za isplatu jubilarnih nagrada:"),
                           this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(screenFont(12));
    cmbNalog->setFont(screenFont(12));
    cmbNalog->setMinimumWidth(px(4500));
    auto* rates = new QHBoxLayout;
    // Both kinds show the tax rate; the three contribution rates exist as labels in the annual
    // window only, where showTotals uses them.
    std::vector<std::pair<F, const char*>> shown{{F::lblPOrez, "Porez:"}};
    if (annual)
        shown.insert(shown.end(), {{F::lblPIO, "PIO:"}, {F::lblZO, "ZDR:"}, {F::lblNEz, "NEZ:"}});
    for (const auto& [f, text] : shown) {
        rates->addWidget(caption(QString::fromLatin1(text), this));
        QLabel* rate = framedLabel(name(f), this);
        fitWidest(rate, Widest::Rate);
        rates->addWidget(rate);
    }
    for (F f : {F::lblRacun_Porez, F::lblPOziv_Porez}) {
        QLabel* l = framedLabel(name(f), this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setMinimumWidth(px(2200));
        // The tax's account and its reference (model and number).
        fitWidest(l, f == F::lblRacun_Porez ? Widest::Account : Widest::Reference);
        rates->addWidget(l);
    }
    rates->addStretch(1);
    auto* top = new QGridLayout;
    top->addWidget(label1, 0, 0);
    top->addWidget(cmbNalog, 0, 1);
    top->addWidget(cmdNovi, 0, 2);
    top->addWidget(cmdAzur, 0, 3);
    top->addWidget(dtDatum, 0, 4, Qt::AlignRight);
    top->addLayout(rates, 1, 0, 1, 5);
    top->setColumnStretch(1, 1);

    // The order frame: rows, totals and outputs on the left, the payee on the right.
    createList(AwardList::columns(calc_.kind()));
    listNalog->setMinimumSize(px(6000), px(3600));

    auto* totals = new QGridLayout;
    auto* ukupno = caption(QStringLiteral("UKUPNO:"), fraNalog);
    ukupno->setFont(screenFont(9.75, true));
    totals->addWidget(ukupno, 1, 0);
    const std::vector<std::pair<const char*, const char*>> totalBoxes =
        annual ? std::vector<std::pair<const char*, const char*>>{{"txtUkBroj", "Br.zaposlenih:"},
                                                                  {"txtUkBruto", "BRUTO:"},
                                                                  {"txtUkPorez", "Porez:"},
                                                                  {"txtUPio", "PIO"},
                                                                  {"txtUZO", "ZDR"},
                                                                  {"txtUNEZ", "NEZ"},
                                                                  {"txtUkNeto", "NETO:"},
                                                                  {"txtUObaveza", "UK.OBAVEZA:"}}
               : std::vector<std::pair<const char*, const char*>>{{"txtUkBroj", "Broj zaposlenih:"},
                                                                  {"txtUkNeoporezivo", "Neoporezivo:"},
                                                                  {"txtUkNeto", "NETO:"},
                                                                  {"txtUkOsnovica", "Osnovica za oporezivanje:"},
                                                                  {"txtUkPorez", "Porez:"},
                                                                  {"txtUkBruto", "BRUTO:"}};
    // The boxes stand in two rows (four or three to a row): in one row they
    // and the payee beside them outgrow a 1280-pixel screen.
    const int perRow = annual ? 4 : 3;
    int i = 0;
    for (const auto& [objectName, text] : totalBoxes) {
        QLabel* l = caption(QString::fromLatin1(text), fraNalog);
        l->setWordWrap(true);
        // Each group of boxes takes two grid rows, captions above boxes, and column 0 is left to
        // the heading. In the annual window, with four to a row, txtUNEZ has i = 5: its caption
        // goes to row 2, column 2, and its box to row 3 below it.
        totals->addWidget(l, (i / perRow) * 2, 1 + i % perRow);
        QLineEdit* b = makeBox(QString::fromLatin1(objectName), fraNalog, false);
        b->setAlignment(Qt::AlignRight);
        b->setMinimumWidth(px(1150));
        totals->addWidget(b, (i / perRow) * 2 + 1, 1 + i % perRow);
        ++i;
    }
    // showTotals writes the non-taxable total for both kinds, so the annual window carries that
    // box without showing it.
    if (annual)
        for (const char* hidden : {"txtUkNeoporezivo", "txtUkOsnovica"})
            makeBox(QString::fromLatin1(hidden), fraNalog, false)->hide();

    if (annual) {
        cmdObracun = button("cmdObracun", "Spisak", fraNalog);
        cmdPoreska_Porez = button("cmdPoreska_Porez", "Poreska prijava Por.na zarade OPJ", fraNalog);
        cmdPrijavaDoprinosi = button("cmdPrijavaDoprinosi", "Poreska prijava Doprinosi OD", fraNalog);
        cmdSpeciFikacija = button("cmdSpeciFikacija", "Poreska prijava Specifikacija", fraNalog);
        cmdRekapRacuna = button("cmdRekapRacuna", "Rekapitulacija uplatnih ra~una", fraNalog);
        cmdSpisak = button("cmdSpisak", "Nalozi za prenos", fraNalog);
    } else {
        cmdObracun = button("cmdObracun", "Rekapitulacija", fraNalog);
        cmdPoreska_Porez = button("cmdPoreska_Porez", "PP OPJ 1", fraNalog);
        cmdSpeciFikacija = button("cmdSpeciFikacija", "Poreska prijava Specifikacija", fraNalog);
        cmdIZvoz = button("cmdIZvoz", "PPP-PD u XML format", fraNalog);
        cmdSpisak = button("cmdSpisak", "Nalozi za prenos", fraNalog);
    }
    auto* outputs = new QGridLayout;
    i = 0;
    for (QPushButton* b : {cmdObracun, cmdPoreska_Porez, cmdPrijavaDoprinosi, cmdSpeciFikacija, cmdRekapRacuna,
                           cmdIZvoz, cmdSpisak}) {
        // A button the kind does not have is null. It is skipped before i moves on, so the rest
        // fill the grid two to a row without gaps.
        if (!b)
            continue;
        b->setFont(screenFont(8.25));
        outputs->addWidget(b, i / 2, i % 2);
        ++i;
    }
    if (!annual)
        cmdSpisak->hide();
    connect(cmdObracun, &QPushButton::clicked, this, &AwardWindow::cmdObracun_Click);
    connect(cmdPoreska_Porez, &QPushButton::clicked, this, &AwardWindow::cmdPoreska_Porez_Click);
    connect(cmdSpeciFikacija, &QPushButton::clicked, this, &AwardWindow::cmdSpeciFikacija_Click);

    // The payer account: hidden in the annual window, typed in the jubilee one.
    cmbRacun = new QComboBox(fraNalog);
    cmbRacun->setObjectName(QStringLiteral("cmbRacun"));
    cmbRacun->hide();
    auto* lblRacun = new QLabel(fraNalog);
    lblRacun->setObjectName(QStringLiteral("lblRacun"));
    lblRacun->hide();
    auto* accounts = new QHBoxLayout;
    // Created for both kinds because debitReference() reads it whatever the kind; in the annual
    // window it is read-only and hidden.
    QLineEdit* txtPBR = makeBox(QStringLiteral("txtPBR"), fraNalog, !annual);
    if (annual) {
        txtPBR->hide();
    } else {
        accounts->addWidget(caption(QStringLiteral("Isplatni ra~un"), fraNalog));
        QLineEdit* racun = makeBox(QStringLiteral("txtRAcun"), fraNalog, true);
        fitWidest(racun, Widest::Account);
        accounts->addWidget(racun);
        accounts->addWidget(caption(QStringLiteral("Poziv na broj zadu`enja:"), fraNalog));
        accounts->addWidget(txtPBR);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(listNalog, 1);
    left->addLayout(totals);
    left->addLayout(outputs);
    left->addLayout(accounts);
    left->addWidget(lblPreracunato);

    auto* panel = new QGridLayout;
    int row = 0;
    // The row counter is shared by reference and moves on with each call, so the order of the
    // calls below is the order on the screen.
    auto line = [&](const char* text, QWidget* w) {
        panel->addWidget(caption(QString::fromLatin1(text), fraNalog), row, 0);
        panel->addWidget(w, row++, 1);
    };
    line("ID", makeBox(name(F::txtID_Radnik), fraNalog, true));
    for (auto [f, text] : {std::pair{F::txtPrezime, "Prezime:"}, std::pair{F::txtIme, "Ime:"}}) {
        QLineEdit* b = makeBox(name(f), fraNalog, false);
        b->setFont(screenFont(11.25, true));
        fitWidest(b, Widest::Text);
        line(text, b);
    }
    QLineEdit* jmbg = makeBox(name(F::txtJMBG), fraNalog, false);
    fitWidest(jmbg, Widest::Jmbg);
    line("JMBG:", jmbg);
    QLineEdit* opis = makeBox(name(F::txtOpis), fraNalog, false);
    fitWidest(opis, Widest::Text);
    line("Opis RM:", opis);
    QLineEdit* neto = makeBox(name(F::txtNeto), fraNalog, true, 12);
    line("NETO IZNOS:", neto);
    line("Neoporezivi deo:", makeBox(name(F::txtNeoporezivi), fraNalog, false, 12));
    line("Porez na zarade:", makeBox(name(F::txtPorez), fraNalog, false, 12));
    if (annual) {
        line("Doprinosi PIO", makeBox(name(F::txtPIO), fraNalog, false, 12));
        line("Doprinosi ZO", makeBox(name(F::txtZO), fraNalog, false, 12));
        line("Doprinosi NEZ", makeBox(name(F::txtNEZ), fraNalog, false, 12));
    }
    QLineEdit* bruto = makeBox(name(F::txtBruto), fraNalog, true, 12);
    line(annual ? "Bruto:" : "Bruto obaveza:", bruto);
    if (annual) {
        QLineEdit* obaveza = makeBox(name(F::txtOBAVEZA), fraNalog, false, 12);
        line("Ukupna obaveza", obaveza);
        for (QLineEdit* yellow : {neto, bruto, obaveza})
            yellow->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 192); }"));
    }
    cmdKnjizi->setFont(screenFont(9.75, true));
    cmdKnjizi->setMinimumHeight(px(700));
    cmdIzlaz->setMinimumHeight(px(700));
    // An empty stretching row takes up the spare height and keeps the posting buttons at the
    // bottom of the panel.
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

// Called for the jubilee window, hence the fixed kind 1. The sheet takes the texts in their stored
// form, while the two boxes are written directly and need the conversion for display;
// debitReference() converts back.
void AwardWindow::readAccounts()
{
    std::optional<UplatniRacuniOstale::Racuni> accounts;
    // A read that failed has been told; it says nothing of missing accounts.
    if (!guarded(QStringLiteral("Greska kod citanja uplatnih racuna!"),
                 [&] { accounts = UplatniRacuniOstale::ucitaj(bazaPlate(), 1); }))
        return;
    if (!accounts) {
        messages().message(QStringLiteral("Unesite uplatne racune za Jubilarne nagrade!"), MessageIcon::Warning);
        return;
    }
    // The tax is the first of the kind's payments.
    calc_.sheet.setText(F::lblRacun_Porez, accounts->racun[0]);
    calc_.sheet.setText(F::lblPOziv_Porez, accounts->poziv[0]);
    box(QStringLiteral("txtRAcun"))->setText(yuToUnicode(accounts->isplatni));
    box(QStringLiteral("txtPBR"))->setText(yuToUnicode(accounts->pozivZad[0]));
}

void AwardWindow::fillPayerAccounts()
{
    if (!bazaPreduzecaOtvorena())
        return;
    guarded(QStringLiteral("Greska kod citanja racuna firme!"), [this] {
        Database& firma = bazaPreduzeca();
        // A company database without its accounts table has no accounts.
        if (!firma.hasTable(QStringLiteral("Banke")))
            return;
        // Stays -1 when no account is flagged, which leaves the chooser without a choice. When
        // several are flagged the last one wins: flags 0, 1, 1 select index 2.
        int flagged = -1;
        Recordset rs =
            firma.openRecordset(QStringLiteral("SELECT ID_BAnka, Naziv, Podrazumevana FROM Banke ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            // The ID must stay in front: cmbRacun_Change gets it back from the shown text, so "3 -
            // Naziv" leads to the account with ID 3.
            cmbRacun->addItem(yuToUnicode(rs.field(0).text() + QStringLiteral(" - ") + rs.field(1).text()));
            if (rs.field(2).integer() != 0)
                flagged = cmbRacun->count() - 1;
        }
        // The annual window's payment orders carry the firm's default account.
        cmbRacun->setCurrentIndex(calc_.annual() ? flagged : -1);
    });
    // The change signal is not connected yet, so the label is filled by hand. This also runs when
    // no account was flagged, and then leaves the label empty.
    if (calc_.annual())
        cmbRacun_Change();
}

void AwardWindow::cmbRacun_Change()
{
    // Starts empty and is written to the label on every path, so a missing choice, a closed
    // database or a failed read clears the account shown before.
    QString racun;
    guarded(QStringLiteral("Greska kod citanja racuna firme!"), [&] {
        if (cmbRacun->currentIndex() < 0 || !bazaPreduzecaOtvorena()
            || !bazaPreduzeca().hasTable(QStringLiteral("Banke")))
            return;
        const qint64 id = leadingCode(cmbRacun->currentText());
        racun = bazaPreduzeca()
                    .queryValue(QStringLiteral("SELECT Racun FROM Banke WHERE ID_BAnka = ?"), {id})
                    .toString();
    });
    label(QStringLiteral("lblRacun"))->setText(racun);
}

void AwardWindow::syncPosting()
{
    cmdKnjizi->setEnabled(calc_.sheet.flag(F::cmdKnjizi));
}

// Takes the payroll database afresh, or null when it is closed, before the order is set. A null
// order means that none is chosen and empties the calculation.
void AwardWindow::showOrder(const OstaleZarade::Nalog* order)
{
    calc_.setDatabase(bazaPlateOtvorena() ? &bazaPlate() : nullptr);
    if (order)
        calc_.setOrder(*order);
    else
        calc_.clearOrder();
    syncPosting();
}

// The rows are handed back even when an employee was not found; the user is told, and complete,
// which must not be null, tells the caller that the list has gaps.
std::vector<TextListRow> AwardWindow::loadOrderRows(qint64 idNoz, bool* complete)
{
    AwardList::Load load = AwardList::load(bazaPlate(), calc_.kind(), idNoz);
    *complete = !load.missingEmployee;
    if (load.missingEmployee)
        messages().message(QStringLiteral("Greska pronalazenja radnika u bazi!"), MessageIcon::Error);
    return std::move(load.rows);
}

void AwardWindow::showTotals()
{
    const AwardSheet& s = calc_.sheet;
    // The rates come from the sheet's texts, that is, from the order on show, so the order must be
    // in the sheet before the totals are worked out.
    auto rate = [&s](F f) { return readMoney(s.text(f)); };
    // Kept beyond the boxes, because the specification takes its tax from here: after a change of
    // the rows the totals must be renewed before anything is printed.
    totals_ = calc_.annual() ? AwardList::annual(rows().rows(), rate(F::lblPOrez), rate(F::lblPIO), rate(F::lblZO),
                                                 rate(F::lblNEz))
                             : AwardList::jubilee(rows().rows(), rate(F::lblPOrez));
    auto set = [this](const char* objectName, Money value) {
        box(QString::fromLatin1(objectName))->setText(shownAmount(value));
    };
    box(QStringLiteral("txtUkBroj"))->setText(QString::number(totals_.broj));
    set("txtUkNeto", totals_.neto);
    set("txtUkNeoporezivo", totals_.neoporezivo);
    set("txtUkBruto", totals_.bruto);
    set("txtUkPorez", totals_.porez);
    if (calc_.annual()) {
        set("txtUPio", totals_.pio);
        set("txtUZO", totals_.zo);
        set("txtUNEZ", totals_.nez);
        set("txtUObaveza", totals_.obaveza);
    } else {
        set("txtUkOsnovica", totals_.osnovica);
    }
}

bool AwardWindow::postPayee()
{
    // Posting is reached only when the typed numbers have been accepted; a refused number ends it
    // here and nothing is posted.
    return typedNumbersTaken(*binding_, calc_.outOfRange()) && calc_.post();
}

void AwardWindow::clearPayee()
{
    calc_.sheet.setText(F::txtID_Radnik, QString());
    syncPosting();
}

QString AwardWindow::orderText() const
{
    // The chooser shows converted text, while the view promises the stored form, so the text is
    // converted back.
    return unicodeToYu(cmbNalog->currentText());
}

// Prints for both kinds and manages without company data or a main window: the data then stay
// unset and the logo is an empty picture. The jubilee order gets its recapitulation as a second
// printout after the list.
void AwardWindow::cmdObracun_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        std::optional<CompanyData> podaci;
        if (bazaPreduzecaOtvorena())
            podaci = readCompanyData(bazaPreduzeca());
        const frmGlavni* glavni = frmGlavni::instance();
        StampajSpisakOstalih(*this, podaci, glavni ? glavni->logo() : QImage());
        if (!calc_.annual())
            StampajRekapitulacijuJubilarnih(*this, podaci);
    });
}

QString AwardWindow::debitReference() const
{
    return unicodeToYu(box(QStringLiteral("txtPBR"))->text());
}

QDate AwardWindow::orderDate() const
{
    return dtDatum->date();
}

// One button with two outcomes: the annual order fills a return form on the screen, the jubilee
// order prints its return directly. If the form does not open, nothing is filled in.
void AwardWindow::cmdPoreska_Porez_Click()
{
    if (calc_.annual()) {
        guarded(QStringLiteral("Greska kod popunjavanja poreske prijave!"), [this] {
            if (PorezNaZaradeForm* form = otvoriPorezNaZarade())
                PuniPorezGodisnjih(*this, *form);
        });
        return;
    }
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        std::optional<CompanyData> podaci;
        if (bazaPreduzecaOtvorena())
            podaci = readCompanyData(bazaPreduzeca());
        // Unlike the payout list, this return is not printed without company data.
        if (!podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        StampajOPJ1(*this, *podaci);
    });
}

void AwardWindow::cmdSpeciFikacija_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        const frmGlavni* glavni = frmGlavni::instance();
        // The tax is the one last worked out by showTotals, not a fresh sum over the rows. A
        // closed database is passed as null.
        StampajSpecifikaciju(QStringLiteral("PP OPJ1"), totals_.porez, false,
                             bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                             bazaPlateOtvorena() ? &bazaPlate() : nullptr, glavni ? glavni->logo() : QImage());
    });
}

// The dates are checked before the return is opened, so a refused date leaves the return
// untouched.
void frmJubilarne::cmdIZvoz_Click()
{
    // The order's date sets the return's period.
    if (!datesTaken(this))
        return;
    guarded(QStringLiteral("Greska kod popunjavanja PPP-PD prijave!"), [this] {
        // Without the window the opener has told the user.
        if (PPPPDFiller* filler = openPPPPDFiller())
            puniPPPPDOstalih(*filler, bazaPlate(), bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                             ppppdJubilarnih(*this), orderDate());
    });
}

OtherIncomeRecapInput frmGodisnje::otherIncomeRecapInput() const
{
    return rekapitulacijaGodisnjih(*this);
}

// The form's title is set first and stays even when the captions cannot be filled; the amounts are
// written only after popuniNatpise() has succeeded.
void frmGodisnje::cmdPrijavaDoprinosi_Click()
{
    guarded(QStringLiteral("Greska kod popunjavanja poreske prijave!"), [this] {
        DoprinosiForm* form = otvoriDoprinose();
        if (!form)
            return;
        form->setLabel(DoprinosiForm::Label::TIP, DoprinosiForm::naslovOD());
        // Without the accounts the user has been told and there are no lines to fill.
        if (form->popuniNatpise())
            upisiPPOD(*form, doprinosiGodisnjih(*this));
    });
}

void frmGodisnje::cmdRekapRacuna_Click()
{
    guarded(QStringLiteral("Greska kod izrade rekapitulacije uplatnih racuna!"),
            [this] { showOtherIncomeRecapitulation(this); });
}

// Works in the order read, check, ask, print. A failed read, a missing account or a cancelled
// question each ends it before anything is printed.
void frmGodisnje::cmdSpisak_Click()
{
    PaymentOrderFirm firma;
    firma.plate = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    firma.preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr;
    firma.adresa = programState().gAdresaFirme;
    // The accounts as they are now, told before the copies are asked for.
    AwardOrderAccounts racuni;
    std::optional<QString> nedostaje;
    if (!guarded(QStringLiteral("Greska kod citanja racuna za naloge!"), [&] {
            racuni = racuniNalogaGodisnjih(firma.plate, firma.preduzece, kind());
            nedostaje = racunKojiNedostaje(*this, racuni);
        }))
        return;
    if (nedostaje) {
        messages().message(*nedostaje, MessageIcon::Warning);
        return;
    }
    // Offers 1 and takes a whole number from 1 to 3; a cancelled question returns nothing and
    // prints nothing.
    const std::optional<TypedNumber> kopija =
        askTypedNumber({QStringLiteral("Broj kopija"), QStringLiteral("1"), NumberQuestion::Kind::Whole, 1, 3});
    if (!kopija)
        return;
    guarded(QStringLiteral("Greska kod stampanja naloga za prenos!"),
            [&] { StampajNalogeOstalih(*this, firma, int(kopija->value), racuni); });
}
