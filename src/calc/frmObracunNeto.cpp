/*
 * Builds the window for calculating pay from net and passes what the user does in it to a
 * NetCalcSession, which owns the sheet of values. Controls carry the names of sheet fields, and a
 * SheetBinding joins the two, so a typed value reaches the session and a calculated one comes back
 * without this code copying it. The check boxes and deduction lists are copied by refresh(), the
 * employee list by fillList(). The order in the constructor matters: session, controls, binding,
 * handlers, then the opening of the month. A later change of month or part is collected by the
 * setLbl methods and carried out by setLblVrsta().
 */
#include "calc/frmObracunNeto.h"
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/calccontext.h"
#include "calc/netcalculate.h"
#include "calc/netload.h"
#include "calc/netsession.h"
#include "calc/postingchecks.h"
#include "calc/sheetbinding.h"
#include "common/textlist.h"
#include "master/frmObustaveMEsec.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using enum NetField;

namespace {

// A field's name on the sheet is also the object name of its control. findChild() and
// eventFilter() find controls by it, so a control made with another name would be missed by both.
QString nameOf(NetField f)
{
    return NetSheet::nameOf(f);
}

// Declared ahead because box() asks it; the definition stands lower, beside the other rules about
// fields.
bool isResultBox(NetField f);

// Whether a box can be typed into is settled here from its field alone. The constructor narrows
// this afterwards for a few boxes: the two percentages' amounts, the decree percentage and, under
// one setting, the grade.
QLineEdit* box(NetField f, QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(nameOf(f));
    b->setAlignment(Qt::AlignRight);
    b->setReadOnly(isResultBox(f));
    return b;
}

// A framed label that shows a sheet value. It is given the room of an amount; a caller that shows
// a rate fits it again to a narrower width.
QLabel* value(NetField f, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nameOf(f));
    // Left to detect the format itself, a QLabel would render text that looks like markup. Plain
    // text shows the sheet's value character by character.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    fitWidest(l, Widest::Amount);
    return l;
}

// The stored caption is in the 7-bit Yugoslav code, where a few signs stand for letters with
// diacritics: "Izra~unaj" comes out as "Izračunaj" and "Proknji`i" as "Proknjiži". The object name
// is plain and is not converted.
QPushButton* button(const char* name, const char* stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(stored)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button is pressed by Enter. With this off, Enter in a box cannot
    // start a calculation or a posting by way of the button next in line.
    b->setAutoDefault(false);
    return b;
}

// The boxes that select their text on focus.
QStringList selectAllBoxes()
{
    QStringList names;
    for (NetField f : {txtRadni_Sati, txtSatiProduzeni, txtSatiNocni, txtsatiPraznik, txtSatiNedelja,
                       txtSatiNedeljaStvarno, txtSatiDezurstvo, txtSatiPripravnost, txtSatiPripravnostAktivna,
                       txtSatiBol65, txtSatiBol100, txtSatiGod, txtSAtiODsustvo, txtOcena, txtTopli, txtRegres,
                       txtOdvojeni, txtFiksna, txtProcStimulacija, txtStimulacija, txtProcUredba, txtUredba})
        names << nameOf(f);
    return names;
}

// Text boxes that do not hold numbers.
bool isTextBox(NetField f)
{
    // Decides alignment alone: these boxes are set to the left, the others keep the right
    // alignment from box(). The account and the date are here too, although widestOf() gives them
    // widths of their own.
    return f == txtIme || f == txtPrezime || f == txtJMBG || f == txtOpis || f == txtTekuci || f == txtPocetak;
}

// What an employee's box holds at its widest.
Widest widestOf(NetField f)
{
    // The answer also steers the layout: a field that comes back as Widest::Text gets a whole row
    // in the employee frame. A field not named here falls to the room of an amount, as the
    // coefficient and the price of work do.
    switch (f) {
    case txtIme:
    case txtPrezime:
    case txtOpis:
        return Widest::Text;
    case txtJMBG:
        return Widest::Jmbg;
    case txtTekuci:
        return Widest::Account;
    case txtPocetak:
        return Widest::Date;
    case NetField::txtID_Radnik:
    case txtPG:
    case txtPM:
    case txtPD:
        return Widest::Number;
    default:
        return Widest::Amount;
    }
}

// A long caption takes two lines, not the amounts' room.
QLabel* wrapped(QLabel* caption)
{
    caption->setWordWrap(true);
    return caption;
}

// A caption of the window: the field's own, as the sheet names it to the user.
QLabel* captionOf(NetField f, QWidget* parent)
{
    // setNumberRules() takes the name of a box from netCaption() as well, so the caption beside a
    // box and the name in its number rule cannot drift apart.
    return caption(netCaption(f), parent);
}

// The boxes that show what a calculation writes: the user reads them and
// never types into them, so no result reaches a row from a box's text.
bool isResultBox(NetField f)
{
    // The amounts of the hour rows are looked up in the table, so an hour row added there gets a
    // read-only amount with no change here. The hours of the same row are not matched and stay
    // open for typing.
    for (const NetHourRow& r : NetFields::hourRows())
        if (r.amount == f)
            return true;
    switch (f) {
    case txtONeto: case txtSviSati: case txtZMinuli: case txtBruto: case txtPZ: case txtDPIO: case txtDZO:
    case txtDNEZ: case txtDUK: case txtNeto: case txtObustave: case txtISplata: case txtDPIOF: case txtDZOF:
    case txtDNEZF: case txtDRO: case txtDUKUF: case txtOBAVEZA: case txtPoreskoOslobodjenje: case txtMinBruto:
    case txtRazlikaDoMin: case txtOsnovica: case txtminO: case txtIIDeo: case txtOsnovicaUmanjenje:
    case txtSolidarni:
        return true;
    default:
        return false;
    }
}

// The caption and range of each number box of the window.
void setNumberRules(SheetBinding& binding)
{
    using namespace CalcBoxRange;
    // Joins the field, its caption and its range in one call, so that the rules below need to
    // state only the field and the range.
    auto rule = [&binding](NetField f, const NumberRange& range) { binding.setNumberRule(f, netCaption(f), range); };
    // Goes through the field ids from 0 to count() - 1 and turns each into a NetField, which
    // relies on the ids having no gaps. Every field that isResultBox() accepts gets a computed
    // range, so a result added there has its rule as well.
    for (int id = 0; id < sheetFields(NetField{}).count(); ++id) {
        // Hours are no amounts.
        if (const auto f = NetField(id); isResultBox(f))
            rule(f, f == txtSviSati ? computedCount() : computed());
    }
    // Only the hours side of a row is set here; its amount is a result box and got its range in
    // the loop above.
    for (const NetHourRow& r : NetFields::hourRows())
        rule(r.hours, NumberRange::hours());
    rule(NetField::txtID_Radnik, employee());
    rule(txtKOeficijent, coefficient());
    rule(txtFD, coefficient());
    rule(txtOU, coefficient());
    rule(txtOcena, grade());
    rule(txtPG, previousYears());
    rule(txtPM, previousMonths());
    rule(txtPD, previousDays());
    rule(txtCena_rada, price());
    rule(txtProsek, written());
    rule(txtGRD, yearsOfServiceRange());
    rule(txtGrd2, yearsOfServiceRange());
    // The allowances the user types: the part's own amount.
    rule(txtTopli, NumberRange::amount());
    rule(txtRegres, NumberRange::amount());
    rule(txtOdvojeni, NumberRange::amount());
    rule(txtFiksna, NumberRange::amount());
    // The two percentages are rates, while the amounts worked out from them, txtStimulacija and
    // txtUredba, follow the rules for money below.
    rule(txtProcStimulacija, NumberRange::rate());
    rule(txtProcUredba, NumberRange::rate());
    // Typed, they are paid as typed: to the para, as every allowance. Below 0
    // too, since the final part's box is the month less its advance.
    rule(txtStimulacija, NumberRange::amount(true));
    rule(txtUredba, NumberRange::amount(true));
}

// The labels that show amounts: the month's tax-free amount, prices and
// allowances, and both columns of every amount; hours and rates keep their form.
std::vector<int> amountLabels()
{
    // The fields are returned as plain ids, the form in which SheetBinding::showAsAmounts() takes
    // them.
    std::vector<int> out;
    for (NetField f : {lblPO, lblCena, lblRegres, lblTopli, lblCenaRadaPreUmanjenja, lblMinimalna_Osnovna, lblDo18,
                       lblOd19})
        out.push_back(int(f));
    // A row of the table gives its month label and, where it has one, its advance label. The row
    // of total hours is passed over, because 176 hours shown as an amount would read as money.
    for (const NetColumns& c : NetFields::amountColumns()) {
        if (c.box == txtSviSati)
            continue;
        out.push_back(int(c.month));
        if (c.hasAdvance)
            out.push_back(int(c.advance));
    }
    return out;
}

}  // namespace

// When the month cannot be opened the constructor returns early and ucitan() tells the caller so.
// The window must then not be used: the settings that depend on an opened month have not been
// applied.
frmObracunNeto::frmObracunNeto(QWidget* parent) : CalculationWindowBase(parent)
{
    setObjectName(QStringLiteral("frmObracunNeto"));
    setWindowTitle(yuToUnicode(QStringLiteral("Obracun licnih dohodaka - Tip1")));
    setFont(screenFont(9.75));

    NetContext ctx = currentNetContext();
    // The services are worked out from ctx before it is moved into the session on the next line;
    // after the move ctx must not be read. Later code asks the session for its context instead.
    const NetCalcServices services = netCalcServices(ctx);
    session_ = std::make_unique<NetCalcSession>(std::move(ctx), services);
    // The percentage from the program's state; zero means that the decree boxes are disabled
    // further down.
    session_->stimulacijeUredba = programState().gStimulacijeUredba;
    // The session asks for an administrator through this hook, so the dialog stays on the window's
    // side and the session needs to know only the answer.
    session_->adminGate = [](const QString& prompt) { return UlazAdministratora(prompt); };
    // Two ways of bringing the list up to date: a changed list is filled anew, while one posted
    // employee repaints a single row and the counters.
    session_->listChanged = [this] { fillList(); };
    session_->listItemPosted = [this](int item) { showPosted(item); };
    // Puts the cursor where the entry of hours begins. The pointer is null until the boxes have
    // been built, hence the test, and a quiet run must not pull the focus from one employee to the
    // next.
    session_->employeeLoaded = [this] {
        if (!isQuiet() && txtRadniSati_ && txtRadniSati_->isEnabled())
            txtRadniSati_->setFocus();
    };
    NetSheet& sheet = session_->sheet;
    // The caption of the reduction's label; its visibility is the sheet's flag.
    sheet.setText(lblSolidarni, QStringLiteral("Umenjene"));

    auto* glavni = new QHBoxLayout(this);

    // The employee list and its counters.
    auto* levo = new QVBoxLayout;
    listZ = makeList(QStringLiteral("listZ"), this, {{QStringLiteral("Ime i prezime"), 2600}, {QStringLiteral("ID"), 800}});
    // The list gives way to the frames: as wide as the buttons below it.
    listZ->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    levo->addWidget(listZ, 1);
    // Each counter under its own caption: the three captions in one line
    // would make the list wider than the buttons below it.
    auto* brojaci = new QGridLayout;
    lblUk = new QLabel(this);
    lblUk->setObjectName(QStringLiteral("lblUk"));
    lblOb = new QLabel(this);
    lblOb->setObjectName(QStringLiteral("lblOb"));
    lblNIje = new QLabel(this);
    lblNIje->setObjectName(QStringLiteral("lblNIje"));
    const std::pair<const char*, QLabel*> counters[] = {
        {"UKUPNO:", lblUk}, {"Obra~unato:", lblOb}, {"Neobra~unato:", lblNIje}};
    int counter = 0;
    // The caption goes into row 0 and its counter into row 1 of the same column; only the second
    // call moves the column on.
    for (const auto& [text, l] : counters) {
        l->setFrameShape(QFrame::Panel);
        fitWidest(l, Widest::Number);
        brojaci->addWidget(caption(QString::fromLatin1(text), this), 0, counter);
        brojaci->addWidget(l, 1, counter++);
    }
    levo->addLayout(brojaci);
    glavni->addLayout(levo, 1);

    auto* sredina = new QVBoxLayout;
    // Employee frame.
    auto* fraZ = new QGroupBox(QStringLiteral("Zaposleni"), this);
    fraZ->setObjectName(QStringLiteral("fraZ"));
    auto* z = new QGridLayout(fraZ);
    const NetField zaposleni[] = {
        NetField::txtID_Radnik, txtPrezime, txtIme, txtJMBG, txtOpis, txtKOeficijent, txtFD, txtOU, txtOcena,
        txtPG, txtPM, txtPD, txtPocetak, txtTekuci, txtCena_rada, txtProsek,
    };
    // A name or a job title has a row of its own, the other boxes are two to
    // a row: each shows whole and the frame stays as wide as the amounts below it.
    int row = 0;
    int column = 0;
    // Traced: txtID_Radnik takes the left half of row 0. txtPrezime is wide and the row is begun,
    // so it goes to row 1, and txtIme to row 2. txtJMBG starts row 3, txtOpis fills row 4, and
    // from txtKOeficijent in row 5 the boxes go in pairs.
    for (NetField f : zaposleni) {
        QLineEdit* b = box(f, fraZ);
        fitWidest(b, widestOf(f));
        if (isTextBox(f))
            b->setAlignment(Qt::AlignLeft);
        const bool wide = widestOf(f) == Widest::Text;
        if (wide && column > 0) {
            ++row;
            column = 0;
        }
        // A box and its caption take two grid columns, so the second half of a row starts at
        // column 2. A wide box spans the three columns left beside its caption.
        z->addWidget(captionOf(f, fraZ), row, column * 2);
        z->addWidget(b, row, column * 2 + 1, 1, wide ? 3 : 1);
        // A wide box ends its row at once; a narrow one ends it when it is the second, that is
        // when column reaches 2.
        if (wide || ++column == 2) {
            ++row;
            column = 0;
        }
    }
    // A half-filled last row has to be closed, or the check box would land on it. Here txtProsek
    // stands alone in row 10, so row becomes 11, which is where the check box and the buttons go.
    if (column > 0)
        ++row;
    chkTekuci = new QCheckBox(yuToUnicode(QStringLiteral("Isplata preko teku}eg ra~una")), fraZ);
    chkTekuci->setObjectName(QStringLiteral("chkTekuci"));
    cmdCena = button("cmdCena", "Cena", fraZ);
    cmdTromesecni = button("cmdTromesecni", "Prosek", fraZ);
    const int below = row;
    z->addWidget(chkTekuci, below, 0, 1, 2);
    auto* employeeButtons = new QHBoxLayout;
    employeeButtons->addWidget(cmdCena);
    employeeButtons->addWidget(cmdTromesecni);
    z->addLayout(employeeButtons, below, 2, 1, 2);
    auto* tip = new QHBoxLayout;
    tip->addWidget(value(lblRZ, fraZ));
    tip->addWidget(value(lblTIP, fraZ));
    tip->addWidget(value(lblMesec, fraZ));
    tip->addWidget(value(lblGodina, fraZ));
    tip->addWidget(value(lblVrsta, fraZ));
    z->addLayout(tip, below + 1, 0, 1, 4);
    sredina->addWidget(fraZ);

    // Hours and amounts, additions and results.
    auto* iznosi = new QGridLayout;
    int red = 0;
    // One grid holds three blocks side by side: hours in columns 0 to 2, additions in 3 and 4,
    // results in 5 and 6. Each block counts its rows from 0, so their rows line up across the
    // window.
    for (const NetHourRow& r : NetFields::hourRows()) {
        iznosi->addWidget(wrapped(caption(QString::fromLatin1(r.caption), this)), red, 0);
        QLineEdit* hours = box(r.hours, this);
        fitWidest(hours, Widest::Hours);
        iznosi->addWidget(hours, red, 1);
        iznosi->addWidget(box(r.amount, this), red, 2);
        ++red;
    }
    iznosi->addWidget(wrapped(captionOf(txtONeto, this)), red, 0);
    // This line has no hours, so its box goes straight into the amounts' column. The total of
    // hours below does the opposite and stands in the hours' column.
    iznosi->addWidget(box(txtONeto, this), red++, 2);
    iznosi->addWidget(wrapped(captionOf(txtSviSati, this)), red, 0);
    QLineEdit* sviSati = box(txtSviSati, this);
    fitWidest(sviSati, Widest::Hours);
    iznosi->addWidget(sviSati, red++, 1);
    iznosi->addWidget(wrapped(caption(QStringLiteral("Sta` / ukupan sta`"), this)), red, 0);
    QLineEdit* staz = box(txtGRD, this);
    QLineEdit* ukupanStaz = box(txtGrd2, this);
    fitWidest(staz, Widest::Number);
    fitWidest(ukupanStaz, Widest::Number);
    iznosi->addWidget(staz, red, 1);
    iznosi->addWidget(ukupanStaz, red++, 2);
    const NetField dodaci[] = {
        txtZMinuli, txtTopli, txtRegres, txtOdvojeni, txtFiksna, txtProcStimulacija, txtStimulacija, txtProcUredba,
        txtUredba,
    };
    // Back to the top row for the second block of the grid; without this the additions would start
    // below the hours.
    red = 0;
    for (NetField f : dodaci) {
        iznosi->addWidget(wrapped(captionOf(f, this)), red, 3);
        QLineEdit* b = box(f, this);
        if (f == txtProcStimulacija || f == txtProcUredba)
            fitWidest(b, Widest::Rate);
        iznosi->addWidget(b, red++, 4);
    }
    // Kept in a member because setLabel25() changes its text later.
    Label25 = caption(QStringLiteral("BRUTO:"), this);
    Label25->setObjectName(QStringLiteral("Label25"));
    iznosi->addWidget(Label25, red++, 3, 1, 2);
    const NetField rezultati[] = {
        txtBruto, txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtObustave, txtISplata, txtDPIOF,
        txtDZOF, txtDNEZF, txtDRO, txtDUKUF, txtOBAVEZA, txtPoreskoOslobodjenje, txtMinBruto,
    };
    int r2 = 0;
    for (NetField f : rezultati) {
        iznosi->addWidget(wrapped(captionOf(f, this)), r2, 5);
        iznosi->addWidget(box(f, this), r2++, 6);
    }
    sredina->addLayout(iznosi);

    auto* donji = new QHBoxLayout;
    auto* fraMin = new QGroupBox(this);
    fraMin->setObjectName(QStringLiteral("fraMin"));
    auto* mn = new QGridLayout(fraMin);
    chkBezMinimalne = new QCheckBox(QStringLiteral("Bez min. NETO zarade"), fraMin);
    chkBezMinimalne->setObjectName(QStringLiteral("chkBezMinimalne"));
    mn->addWidget(chkBezMinimalne, 0, 0, 1, 2);
    mn->addWidget(captionOf(txtRazlikaDoMin, fraMin), 1, 0);
    mn->addWidget(box(txtRazlikaDoMin, fraMin), 1, 1);
    mn->addWidget(captionOf(txtOsnovica, fraMin), 2, 0);
    mn->addWidget(box(txtOsnovica, fraMin), 2, 1);
    mn->addWidget(box(txtminO, fraMin), 3, 0);
    mn->addWidget(value(lblMinimalna_Osnovna, fraMin), 3, 1);
    donji->addWidget(fraMin);
    fraSolidarni = new QGroupBox(this);
    fraSolidarni->setObjectName(QStringLiteral("fraSolidarni"));
    auto* so = new QGridLayout(fraSolidarni);
    so->addWidget(captionOf(txtIIDeo, fraSolidarni), 0, 0);
    so->addWidget(box(txtIIDeo, fraSolidarni), 0, 1);
    so->addWidget(captionOf(txtOsnovicaUmanjenje, fraSolidarni), 1, 0);
    so->addWidget(box(txtOsnovicaUmanjenje, fraSolidarni), 1, 1);
    donji->addWidget(fraSolidarni);
    // The label is made empty here. Its caption was put on the sheet at the start of the
    // constructor, under the field whose name the label carries.
    auto* sol = new QVBoxLayout;
    auto* lblSol = new QLabel(this);
    lblSol->setObjectName(nameOf(lblSolidarni));
    sol->addWidget(lblSol);
    sol->addWidget(box(txtSolidarni, this));
    donji->addLayout(sol);
    sredina->addLayout(donji);

    auto* liste = new QHBoxLayout;
    // The two lists show the sheet's listObustave and listObustave2. In the final part only the
    // second accepts a changed amount, see amountChange().
    listObustave = makeList(QStringLiteral("listObustave"), this, deductionColumns());
    listObustave2 = makeList(QStringLiteral("listObustave2"), this, deductionColumns());
    liste->addWidget(listObustave);
    liste->addWidget(listObustave2);
    sredina->addLayout(liste);
    // The frames beside the list scroll where the window is too small for
    // them; the list and the buttons stay in view.
    auto* frames = new QWidget(this);
    frames->setObjectName(QStringLiteral("frames"));
    auto* framesRow = new QHBoxLayout(frames);
    framesRow->setContentsMargins(0, 0, 0, 0);
    framesRow->addLayout(sredina, 3);

    // The comparison frames, the rates and the buttons.
    auto* desno = new QVBoxLayout;
    // Makes one comparison frame. A pair is one row, the advance's label on the left and the final
    // part's on the right, under a title that heads both columns.
    auto pairs = [this](const char* name, std::initializer_list<std::pair<NetField, NetField>> rows) {
        auto* f = new QGroupBox(yuToUnicode(QStringLiteral("AKONTACIJA     KONA^NI")), this);
        f->setObjectName(QString::fromLatin1(name));
        auto* g = new QGridLayout(f);
        int n = 0;
        for (const auto& [a, k] : rows) {
            g->addWidget(value(a, f), n, 0);
            g->addWidget(value(k, f), n++, 1);
        }
        return f;
    };
    fraKonacni1 = pairs("fraKonacni1",
                        {{lblOBrutoA, lblObrutoK}, {lblZDezurstvoA, lblZDezurstvoK}, {lblZPripravnostA, lblZPripravnostK},
                         {lblZPripravnostAktivnaA, lblZPripravnostAktivnaK}, {lblZProduzeniA, lblZProduzeniK},
                         {lblZNocniA, lblZNocniK}, {lblZPraznikA, lblZPraznikK}, {lblZNedeljaA, lblZNedeljaK},
                         {lblZNEdeljaStvarnoA, lblZNEdeljaStvarnoK}, {lblBol65A, lblBol65K}, {lblBol100A, lblBol100K},
                         {lblGodA, lblGodK}, {lblZOdsustvoA, lblZOdsustvoK}, {lblSviSatiA, lblSviSatiK},
                         {lblzMinuliA, lblzMinuliK}, {lblTopliA, lblTopliK}, {lblRegresA, lblRegresK},
                         {lblOdvojeniA, lblOdvojeniK}, {lblFiksnaA, lblFiksnaK}, {lblStimulacijaA, lblStimulacijaK},
                         {lblUredbaA, lblUredbaK}});
    fraKonacni2 = pairs("fraKonacni2",
                        {{lblBrutoA, lblBrutoK}, {lblPZA, lblPZK}, {lblDPIOA, lblDPIOK}, {lblDZOA, lblDZOK},
                         {lblDNEZA, lblDNEZK}, {lblDUKA, lblDUKK}, {lblNETOA, lblNETOK}, {lblObustaveA, lblObustaveK},
                         {lblISplataA, lblIsplataK}, {lblDPIOFA, lblDPIOFK}, {lblDZOFA, lblDZOFK},
                         {lblDNEZFA, lblDNEZFK}, {lblDROA, lblDROK}, {lblDUKUFA, lblDUKUFK},
                         {lblObavezaA, lblObavezaK}});
    // The fifteen pairs above take rows 0 to 14, so row 15 is the first free one. The value has no
    // counterpart in the advance and stands in the right column alone. If a pair is added to this
    // frame, the row number has to move with it.
    static_cast<QGridLayout*>(fraKonacni2->layout())->addWidget(value(lblSolidarniK, fraKonacni2), 15, 1);
    auto* polovine = new QHBoxLayout;
    polovine->addWidget(value(lblDo18, this));
    polovine->addWidget(value(lblOd19, this));
    desno->addWidget(fraKonacni1);
    desno->addWidget(fraKonacni2);
    desno->addLayout(polovine);

    fraPar = new QGroupBox(QStringLiteral("Parametri"), this);
    fraPar->setObjectName(QStringLiteral("fraPar"));
    auto* par = new QGridLayout(fraPar);
    int p = 0;
    // The caption is the field's name without its first three letters, so lblPIO is shown as
    // "PIO". A field added here has to keep the "lbl" prefix.
    for (NetField f : {lblPIO, lblZO, lblNEz, lblPIOF, lblZOF, lblNEZF, lblPZ, lblPO, lblRO, lblProduzeni, lblNocni,
                       lblMinuli, lblPraznik, lblNedelja, lblNedeljaStvarno, lblDezurstvo, lblPripravnost,
                       lblOdsustvo, lblTopli, lblOcena, lblCenaRadaPreUmanjenja}) {
        // One to a row: beside the comparison frames the rates take no more width than they.
        // The price of work's long caption stands on a row of its own, above its value.
        if (f == lblCenaRadaPreUmanjenja)
            par->addWidget(caption(nameOf(f).mid(3), fraPar), p++, 0, 1, 2);
        else
            par->addWidget(caption(nameOf(f).mid(3), fraPar), p, 0);
        QLabel* rate = value(f, fraPar);
        // All but the tax-free part, the meal allowance and the price of work are percentages.
        if (f != lblPO && f != lblTopli && f != lblCenaRadaPreUmanjenja)
            fitWidest(rate, Widest::Rate);
        // For the price of work p has already moved past the caption's row, so the value lands
        // below its caption. For the others it stands in the same row.
        par->addWidget(rate, p, 1);
        ++p;
    }
    // Hidden at the start; the Command1 button shows and hides it.
    fraPar->hide();
    desno->addWidget(fraPar);
    auto* cene = new QHBoxLayout;
    cene->addWidget(value(lblCena, this));
    cene->addWidget(value(lblRegres, this));
    desno->addLayout(cene);

    cmdIzNEto = button("cmdIzNEto", "   Izra~unaj zarade", this);
    cmdObracun = button("cmdObracun", "Izra~unaj zarade (osnovna bruto)", this);
    // The net-based calculation has nothing to run from the base gross.
    cmdObracun->setEnabled(false);
    // The two posting buttons stand for the two parts of the month, and setLblVrsta() leaves only
    // the one that fits the opened part in view.
    cmdKnjiziAkontaciju = button("cmdKnjiziAkontaciju", "Proknji`i akontaciju", this);
    cmdKnjiziKonacni = button("cmdKnjiziKonacni", "Proknji`i obra~un", this);
    cmdAUTO = button("cmdAUTO", "OBRA^UNAJ SVE ZAPOSLENE", this);
    Command1 = button("Command1", "Parametri", this);
    // With the comparison frames hidden the room below them stays empty, so
    // the labels keep their height.
    desno->addStretch(1);
    framesRow->addLayout(desno, 2);
    glavni->addWidget(scrollingPart(frames, this), 5);
    // The buttons under the list: beside the frames they would push the
    // results out of a 1280-pixel screen.
    for (QPushButton* b : {cmdIzNEto, cmdObracun, cmdKnjiziAkontaciju, cmdKnjiziKonacni, cmdAUTO, Command1})
        levo->addWidget(b);

    // The fields listed are the number boxes; the six named in isTextBox() are left out. A number
    // box added to the window therefore belongs in this list as well as in a layout above.
    auto binding = std::make_unique<SheetBinding>(sheet, this, std::initializer_list<NetField>{
        txtBol100, txtBol65, txtBruto, txtCena_rada, txtDNEZ, txtDNEZF, txtDPIO, txtDPIOF, txtDRO, txtDUK,
        txtDUKUF, txtDZO, txtDZOF, txtFD, txtFiksna, txtGod, txtGRD, txtGrd2, NetField::txtID_Radnik,
        txtIIDeo, txtISplata, txtKOeficijent, txtMinBruto, txtminO, txtNeto, txtOBAVEZA, txtOBruto,
        txtObustave, txtOcena, txtOdvojeni, txtONeto, txtOsnovica, txtOsnovicaUmanjenje, txtOU, txtPD,
        txtPG, txtPM, txtPoreskoOslobodjenje, txtProcStimulacija, txtProcUredba, txtProsek, txtPZ,
        txtRadni_Sati, txtRazlikaDoMin, txtRegres, txtSatiBol100, txtSatiBol65, txtSatiDezurstvo,
        txtSatiGod, txtSatiNedelja, txtSatiNedeljaStvarno, txtSatiNocni, txtSAtiODsustvo, txtsatiPraznik,
        txtSatiPripravnost, txtSatiPripravnostAktivna, txtSatiProduzeni, txtSolidarni, txtStimulacija,
        txtSviSati, txtTopli, txtUredba, txtZDezurstvo, txtZMinuli, txtZNedelja, txtZNEdeljaStvarno,
        txtZNocni, txtZOdsustvo, txtZPraznik, txtZPripravnost, txtZPripravnostAktivna, txtZProduzeni});
    setNumberRules(*binding);
    binding->showAsAmounts(amountLabels());
    binding->takeEmptyBoxesAsZero();
    // The binding hands over the field and the write itself as a callable, so the session carries
    // out the write and can keep its own state in step with it.
    binding->guardTyping(
        [this](int field, const std::function<void()>& write) { session_->typed(field, write); });
    // "12x" mended by a Backspace leaves employee 12 and his deduction lines as "12" left them.
    binding->keepBeside<NetCalcSession::Beside>([this] { return session_->beside(); },
                                                [this](const NetCalcSession::Beside& b) {
                                                    // Putting the state back changes the sheet's
                                                    // deduction lines, which reach the two lists only
                                                    // through refresh(). Without it the lists would
                                                    // still show the lines of the mistyped number.
                                                    session_->putBack(b);
                                                    refresh();
                                                });
    // An amount worked out from its percentage takes no typing, which the
    // calculation would drop; without a percentage the amount is typed.
    for (const auto& [procenat, iznos] :
         {std::pair{txtProcStimulacija, txtStimulacija}, std::pair{txtProcUredba, txtUredba}}) {
        // The hook below is stored on the sheet, apart from the box. The QPointer becomes null
        // when the box is deleted, so a late call finds nothing and does nothing.
        const QPointer<QLineEdit> amount = findChild<QLineEdit*>(nameOf(iznos));
        // Ties the amount to its percentage: at 5 percent the amount is read-only, back at 0 it
        // can be typed again.
        const Sheet::Hook follow = [amount, field = int(procenat)](Sheet& s, int) {
            if (amount)
                amount->setReadOnly(s.number(field) != 0);
        };
        // Run once by hand so that the box starts in the right state; the hook registered next
        // answers only when the percentage is shown again.
        follow(sheet, int(procenat));
        sheet.onShow(int(procenat), follow);
    }
    // Both lookups have to come before session_->open(): loading an employee may ask for the first
    // box, and refresh() colours the second label.
    txtRadniSati_ = findChild<QLineEdit*>(nameOf(txtRadni_Sati));
    lblObrutoK_ = findChild<QLabel*>(nameOf(lblObrutoK));
    // The window takes over the binding here, so the local pointer is empty afterwards and
    // anything to be set on the binding has to stand above this call.
    initCalculationWindow(sheet, int(NetField::txtID_Radnik), std::move(binding), listZ, selectAllBoxes(),
                          QStringLiteral("Greska!"));

    // Handlers.
    connect(cmdIzNEto, &QPushButton::clicked, this, [this] { taken([this] { session_->calculateShown(); }); });
    // Both posting buttons call the same knjizi(). The button does not say which part is posted;
    // that is the state of the session.
    connect(cmdKnjiziAkontaciju, &QPushButton::clicked, this, [this] { taken([this] { session_->knjizi(); }); });
    connect(cmdKnjiziKonacni, &QPushButton::clicked, this, [this] { taken([this] { session_->knjizi(); }); });
    // The batch goes through many employees, so it runs quietly and employeeLoaded leaves the
    // focus alone.
    connect(cmdAUTO, &QPushButton::clicked, this,
            [this] { safely([this] { quietly([this] { session_->obracunajSve(); }); }); });
    // isHidden() asks about the frame's own state. isVisible() would also be false while the
    // window itself is not on the screen, and the button would then not toggle.
    connect(Command1, &QPushButton::clicked, this, [this] { fraPar->setVisible(fraPar->isHidden()); });
    connect(cmdCena, &QPushButton::clicked, this, [this] { safely([this] { session_->cenaRada(); }); });
    // The services are worked out again at the click, because activated() may have given the
    // session new settings since the window was built.
    connect(cmdTromesecni, &QPushButton::clicked, this, [this] {
        taken([this] {
            const NetCalcServices s = netCalcServices(session_->context());
            netHourlyAverage(session_->sheet, session_->context(), s);
        });
    });
    // The session's list is sorted, not the view. Row n of the view has to stay item n of the
    // list, because showPosted() uses the item's index as the row.
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        session_->list.sortByColumn(column);
        fillList();
    });
    // The flag says which list was clicked: false for the first, true for the second.
    connect(listObustave, &QTableView::doubleClicked, this, [this] { amountChange(false); });
    connect(listObustave2, &QTableView::doubleClicked, this, [this] { amountChange(true); });

    // Form_Load.
    cmdKnjiziAkontaciju->hide();
    const ProgramState& ps = programState();
    // The result goes into ucitan_, which registerNetCalculationWindow() reads to decide whether
    // the window may be handed out.
    safely([&] {
        ucitan_ = session_->open(int(readNumber(ps.gMesecObracuna)), ps.gGodinaObracuna, ps.gKonacniObracun);
    });
    if (!ucitan_)
        return;
    // A percentage of zero leaves both decree boxes disabled.
    const bool uredba = session_->stimulacijeUredba != Money();
    for (NetField f : {txtProcUredba, txtUredba})
        findChild<QLineEdit*>(nameOf(f))->setEnabled(uredba);
    // The percentage comes from the program's state, so it is not typed here even when its box is
    // enabled.
    findChild<QLineEdit*>(nameOf(txtProcUredba))->setReadOnly(true);
    if (uredba)
        sheet.setPlain(txtProcUredba, session_->stimulacijeUredba);
    if (session_->context().postavke.nacinObracuna2)
        findChild<QLineEdit*>(nameOf(txtOcena))->setReadOnly(true);
    // The check boxes and deduction lists do not follow the sheet by themselves, so what open()
    // loaded is copied into them now.
    refresh();
}

// The body runs before the members are destroyed, so the sheet still exists while the binding lets
// go of it.
frmObracunNeto::~frmObracunNeto()
{
    // The binding's hooks point at the widgets; the sheet goes with the session.
    unbind();
}

// Has to be called after anything that changes the deduction lines or the flags behind the check
// boxes. It reads the sheet and writes only to controls, so repeating it does no harm.
void frmObracunNeto::refresh()
{
    const NetSheet& s = session_->sheet;
    // setChecked() would emit the same signals as a click by the user. The blockers last until the
    // method returns, so copying the flags does not pass for a change.
    const QSignalBlocker b1(chkTekuci);
    const QSignalBlocker b2(chkBezMinimalne);
    chkTekuci->setChecked(s.flag(chkTekuci->objectName()));
    chkBezMinimalne->setChecked(s.flag(NetSheet::kChkBezMinimalne));
    if (lblObrutoK_) {
        // An empty style takes the colour off again once the flag is no longer set.
        const QString style = s.flag(kObrutoKMinimum) ? QStringLiteral("background-color: #FFC0C0;") : QString();
        // A style sheet set again costs a restyle, even when it is the same.
        if (lblObrutoK_->styleSheet() != style)
            lblObrutoK_->setStyleSheet(style);
    }
    fillLines(listObustave, false);
    fillLines(listObustave2, true);
}

// The rows are built in the order of the session's items, which keeps a row number usable as an
// index into the list. The red mark goes along with the row, and the counters are renewed because
// they come from the same list.
void frmObracunNeto::fillList()
{
    const NetEmployeeList& l = session_->list;
    std::vector<CalcListRow> rows;
    rows.reserve(l.items().size());
    for (const NetListItem& i : l.items())
        rows.push_back({{i.ime, QString::number(i.idRadnik)}, i.red});
    fillRows(listZ, rows);
    showCounters();
}

// Repaints one row in place after a posting. With 40 employees the items 0 to 39 have a row; for
// -1 or 40 the row is skipped, yet the counters are still renewed.
void frmObracunNeto::showPosted(int item)
{
    const NetEmployeeList& l = session_->list;
    if (item >= 0 && std::size_t(item) < l.items().size()) {
        const NetListItem& i = l.items()[std::size_t(item)];
        showRow(listZ, item, {{i.ime, QString::number(i.idRadnik)}, i.red});
    }
    showCounters();
}

void frmObracunNeto::showCounters()
{
    const NetEmployeeList& l = session_->list;
    lblNIje->setText(QString::number(l.notCalculated()));
    lblOb->setText(QString::number(l.calculated()));
    lblUk->setText(l.ukText());
}

// A deduction line's cells are copied as they are, in the order of the columns given to
// makeList(). A row thus has the number of its line on the sheet, on which amountChange() relies.
void frmObracunNeto::fillLines(QTableView* list, bool second)
{
    std::vector<CalcListRow> rows;
    for (const DeductionLine& line : second ? session_->sheet.listObustave2 : session_->sheet.listObustave)
        rows.push_back({ListCells(line.cells.begin(), line.cells.end())});
    fillRows(list, rows);
}

// Asks for a new amount for the selected deduction. Nothing happens without a selected row, when
// the row is -1, nor for the first list in the final part: there the first list is for reading.
void frmObracunNeto::amountChange(bool second)
{
    QTableView* list = second ? listObustave2 : listObustave;
    const int row = list->currentIndex().row();
    if (row < 0 || (!second && session_->konacni()))
        return;
    const TextListModel& lines = rowsOf(list);
    safely([&] {
        // The question names the creditor of the line and offers the present amount as the
        // starting value.
        const std::optional<Money> iznos =
            askNumberIn(QStringLiteral("Unesite novi iznos za obustavu: ") + lines.cell(row, DeductionLine::Kreditor),
                        NumberRange::amount(), plainNumber(lines.amount(row, DeductionLine::IznosDin)));
        // The optional is passed on even when it holds no number, so an abandoned question is for
        // the session to deal with.
        session_->promeniObustavu(second, row, iznos);
    });
}

// Returns true when the key was one of the window's own, and eventFilter() then stops it. Ctrl+A
// therefore does not select the text of a box when it passes through here.
bool frmObracunNeto::ownKey(QKeyEvent* key)
{
    // The keypad flag is masked out before the comparison, so it does not matter. Any other
    // modifier does: Ctrl+Shift+O is not taken.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_O: {
        // Toggles the list that belongs to the opened part: the second in the final part, the
        // first in the advance.
        QTableView* l = session_->konacni() ? listObustave2 : listObustave;
        l->setVisible(l->isHidden());
        return true;
    }
    case Qt::Key_A:
        // Ctrl+A and Ctrl+J start the same repeated posting and differ in the argument alone. Like
        // the batch, it runs quietly.
        safely([this] { quietly([this] { session_->ponovnoKnjizenje(false); }); });
        return true;
    case Qt::Key_J:
        safely([this] { quietly([this] { session_->ponovnoKnjizenje(true); }); });
        return true;
    default:
        return false;
    }
}

// Labels have no click signal and the boxes need double clicks, so both are caught here. Only a
// key taken by ownKey() ends in this method; a mouse event is acted on and still goes to the base
// class, so the control keeps its usual behaviour.
bool frmObracunNeto::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (ownKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        // The counters work as filters. The total loads the month's list again, which brings back
        // the employees that a click on one of the other two has dropped from it.
        if (watched == lblUk) {
            UcitajRadnike();
        } else if (watched == lblNIje) {
            session_->list.keepRed();
            fillList();
        } else if (watched == lblOb) {
            // Qt sends a press before a double click, so a double click on this counter narrows
            // the list first and then runs the check in the branch below.
            session_->list.keepBlack();
            fillList();
        } else if (watched->objectName() == nameOf(txtObustave)) {
            // Both deduction lists are passed on, with the employee's name and the month and year
            // put together for display.
            const NetSheet& s = session_->sheet;
            frmObustaveMEsec::otvori(s.listObustave, &s.listObustave2,
                                     s.text(txtIme).trimmed() + QLatin1Char(' ') + s.text(txtPrezime).trimmed(),
                                     s.text(lblMesec).trimmed() + QLatin1Char('/') + s.text(lblGodina).trimmed(),
                                     s.idRadnik());
        }
        break;
    case QEvent::MouseButtonDblClick: {
        // The counter is compared by pointer because it is a member; the boxes are not, so they
        // are recognised by the name of their field.
        const QString name = watched->objectName();
        NetSheet& s = session_->sheet;
        if (watched == lblOb) {
            safely([this] { session_->proveraNeta(); });
        } else if (name == nameOf(txtProsek)) {
            safely([&] {
                // An hourly average needs more places than money, so the amount's range is widened
                // to four decimals before the question is asked.
                NumberRange prosek = NumberRange::amount();
                prosek.decimals = 4;
                session_->prosekUnet(askNumberIn(QStringLiteral("Unesite godisnji prosek po satu!"), prosek,
                                                 plainNumber(s.number(txtProsek))));
            });
        } else if (name == nameOf(txtZMinuli)) {
            taken([&] {
                session_->minuliUnet(askNumberIn(QStringLiteral("Unesite vrednost za minuli rad!"), NumberRange::amount()));
            });
        } else if (name == nameOf(txtOBAVEZA)) {
            taken([this] { session_->izObaveze(); });
        } else if (name == nameOf(txtDPIOF)) {
            taken([this] { session_->korekcijaDecembar2022(); });
        }
        break;
    }
    default:
        break;
    }
    return CalculationWindowBase::eventFilter(watched, event);
}

void frmObracunNeto::showEvent(QShowEvent* event)
{
    CalculationWindowBase::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// Gives callers outside the class the protected work of activated(), wrapped in safely() as the
// buttons' actions are.
void frmObracunNeto::aktiviraj()
{
    safely([this] { activated(); });
}

// The settings are taken afresh at each activation and have to be in place first, because both
// activate() and the test below work with the session's settings. The frames are hidden here but
// never shown again here; that is left to setControlVisible().
void frmObracunNeto::activated()
{
    session_->setSettings(currentPayrollSettings());
    session_->activate();
    if (!session_->context().postavke.naPolaMeseca) {
        fraKonacni1->hide();
        fraKonacni2->hide();
    }
}

// The month is only put aside. It takes effect in setLblVrsta(), so a caller that writes month,
// year and part causes one loading and not three.
void frmObracunNeto::setLblMesec(const QString& text)
{
    pendingMesec_ = text;
}

// Put aside like the month, and used together with it.
void frmObracunNeto::setLblGodina(const QString& text)
{
    pendingGodina_ = text;
}

// Written to the sheet at once, since unlike the month, year and part it does not call for another
// loading.
void frmObracunNeto::setLblRZ(const QString& text)
{
    session_->sheet.setText(lblRZ, text);
}

void frmObracunNeto::setLblTIP(const QString& text)
{
    session_->sheet.setText(lblTIP, text);
}

// Has to be the last of the calls, since it puts the waiting month and year into effect. Whatever
// was not written stays as it is on the sheet: with the advance of month 5 open and only "1"
// written here, the final part of month 5 is opened. A part that reads as 0 means the advance.
void frmObracunNeto::setLblVrsta(const QString& text)
{
    const NetSheet& s = session_->sheet;
    const int mesec = pendingMesec_.isEmpty() ? s.mesec() : int(readNumber(pendingMesec_));
    const int godina = pendingGodina_.isEmpty() ? s.godina() : int(readNumber(pendingGodina_));
    const bool konacni = readNumber(text) != 0;
    // Cleared before anything is loaded, so that a later call that writes only the part does not
    // bring back an old month.
    pendingMesec_.clear();
    pendingGodina_.clear();
    cmdKnjiziAkontaciju->setVisible(!konacni);
    cmdKnjiziKonacni->setVisible(konacni);
    // The same month and part are not loaded again, which leaves the entries on the screen
    // untouched. The buttons above have been set by then in either case.
    if (mesec == s.mesec() && godina == s.godina() && konacni == s.konacni())
        return;
    // Another month or part: its own rates, fund of hours and list.
    bool ok = false;
    // If open() does not get as far as returning true, ok stays false and the window closes rather
    // than show one month's values under another's labels.
    safely([&] { ok = session_->open(mesec, godina, konacni); });
    if (!ok)
        WindowRegistry::closeChild(this);
}

// For three of the controls the sheet keeps a visibility flag of its own, and it is set together
// with the widget. Changing one without the other would leave the sheet and the screen in
// disagreement. The remaining controls have no flag here and change on the screen alone.
void frmObracunNeto::setControlVisible(Control control, bool visible)
{
    NetSheet& s = session_->sheet;
    switch (control) {
    case Control::cmdKnjiziAkontaciju:
        cmdKnjiziAkontaciju->setVisible(visible);
        break;
    case Control::cmdKnjiziKonacni:
        cmdKnjiziKonacni->setVisible(visible);
        break;
    case Control::fraSolidarni:
        fraSolidarni->setVisible(visible);
        s.setFlag(NetSheet::kFraSolidarni, visible);
        break;
    case Control::lblSolidarni:
        findChild<QLabel*>(nameOf(lblSolidarni))->setVisible(visible);
        s.setFlag(NetSheet::kLblSolidarniVisible, visible);
        break;
    case Control::txtSolidarni:
        findChild<QLineEdit*>(nameOf(txtSolidarni))->setVisible(visible);
        s.setFlag(NetSheet::kTxtSolidarniVisible, visible);
        break;
    case Control::lblSolidarniK:
        findChild<QLabel*>(nameOf(lblSolidarniK))->setVisible(visible);
        break;
    case Control::fraKonacni1:
        fraKonacni1->setVisible(visible);
        break;
    case Control::fraKonacni2:
        fraKonacni2->setVisible(visible);
        break;
    }
}

// Without a text the label returns to "BRUTO:", the caption it was built with. A text that is
// given is expected in the 7-bit code, like the captions of the buttons.
void frmObracunNeto::setLabel25(const std::optional<QString>& text)
{
    Label25->setText(yuToUnicode(text.value_or(QStringLiteral("BRUTO:"))));
}

// Reads the sheet, not the waiting value, so until setLblVrsta() has run the answer is the month
// that is still open. The year behaves in the same way.
QString frmObracunNeto::lblMesecText() const
{
    return session_->sheet.text(lblMesec);
}

QString frmObracunNeto::lblGodinaText() const
{
    return session_->sheet.text(lblGodina);
}

QString frmObracunNeto::partLabelText() const
{
    return session_->sheet.text(lblVrsta);
}

// Reads the list from the database again for the month and part on the sheet, so rows removed by a
// filter return. The employee being worked on is not touched.
void frmObracunNeto::UcitajRadnike()
{
    safely([this] {
        const NetSheet& s = session_->sheet;
        session_->list.load(*session_->context().baza, s.mesec(), s.godina(), s.konacni());
        fillList();
    });
}

// The factory gives out a window only if its month was opened. Otherwise it deletes the window and
// returns null, so an unfinished one never reaches the registry. The return type is written out
// because the two returns, a null pointer and a frmObracunNeto pointer, would not agree on one.
void registerNetCalculationWindow()
{
    WindowRegistry::registerWindow(kObracunNetoWindow, []() -> QWidget* {
        auto* w = new frmObracunNeto;
        if (!w->ucitan()) {
            delete w;
            return nullptr;
        }
        return w;
    });
}
