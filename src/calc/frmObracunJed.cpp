/*
 * Puts the gross-based wage calculation on the screen. The window owns a GrossCalculation, whose
 * sheet holds the values, and its calculating handlers pass their work to that object through run.
 * The constructor creates the calculation, builds the controls, ties them to the sheet by object
 * name, installs the callbacks and then loads parameters and employees. Afterwards sync copies
 * flags, locks and the two side lists from the calculation to the controls, while the employee
 * list lives in list_ and is redrawn by fillList. A change of month or year passes through
 * applyMonth, which reloads the parameters and clears the sheet.
 */
#include "calc/frmObracunJed.h"
#include "common/typedcodes.h"
#include "app/frmTipObracuna.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "calc/calccontext.h"
#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunPreduzetnik.h"
#include "calc/grosscalculation.h"
#include "calc/grossinputs.h"
#include "calc/grossprice.h"
#include "calc/grosstax.h"
#include "calc/grossup.h"
#include "calc/postingchecks.h"
#include "calc/sheetbinding.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "common/textlist.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <algorithm>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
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

using enum GrossField;

namespace {

// Boxes the user types into; every other box is read-only.
const char* const kTyped[] = {
    "txtID_Radnik", "txtpreRedovan", "txtPreNeradPraznik", "txtPreProduzeni", "txtPreNocni", "txtPrePraznik",
    "txtPreNedelja", "txtRadni_Sati", "txtONeto", "txtOBruto", "txtGRD", "txtCena_rada", "txtSatiProduzeni",
    "txtSatiNocni", "txtsatiPraznik", "txtSatiNedelja", "txtSatiBol65", "txtSatiBol100", "txtSatiGod", "txtTopli",
    "txtRegres", "txtFiksna", "txtStimulacija", "txtTekuci",
};

// Boxes that select their whole text when they get the focus.
const QStringList kSelectAll = {
    QStringLiteral("txtpreRedovan"), QStringLiteral("txtPreNeradPraznik"), QStringLiteral("txtPreProduzeni"),
    QStringLiteral("txtPreNocni"), QStringLiteral("txtPrePraznik"), QStringLiteral("txtPreNedelja"),
    QStringLiteral("txtFiksna"), QStringLiteral("txtSatiGod"), QStringLiteral("txtSatiNedelja"),
    QStringLiteral("txtSatiNocni"), QStringLiteral("txtsatiPraznik"), QStringLiteral("txtSatiProduzeni"),
    QStringLiteral("txtStimulacija"), QStringLiteral("txtTopli"),
};

// Boxes and labels that start with "0".
const GrossField kZero[] = {
    txtpreRedovan, txtPreNeradPraznik, txtPreProduzeni, txtPreNocni, txtPrePraznik, txtPreNedelja,
    txtSatiProduzeni, txtZProduzeni, txtSatiNocni, txtZNocni, txtsatiPraznik, txtZPraznik, txtSatiNedelja,
    txtZNedelja, txtZMinuli, txtSatiBol65, txtBol65, txtSatiBol100, txtBol100, txtSatiGod, txtGod, txtTopli,
    txtRegres, txtFiksna, txtStimulacija, txtStimulacijaProc, txtBruto, txtMinBruto, txtPZ, txtDPIO, txtDZO,
    txtDNEZ, txtDUK, txtNeto, txtObustave, txtISplata, txtDPIOF, txtDZOF, txtDNEZF, txtDodatni1, txtDOdatni2,
    txtDodatni3, txtDUKUF, txtOBAVEZA, txtMinNeto, txtMaxBruto, txtNaRuke,
};


// Captions are written with ASCII signs in place of the Serbian letters and converted here, so
// "Ispla}eno" shows as "Isplaćeno". A caption that skips this function appears with the raw signs.
QString shown(const char* stored)
{
    return yuToUnicode(QString::fromLatin1(stored));
}

// The range of an answer the calculation asks for, by its question. The days
// for the M-4 form and the stimulation percentage are judged by the
// calculation itself, which takes fractions of days and negative percentages.
std::optional<NumberRange> answerRange(const QString& prompt)
{
    // The order of the tests matters. A question about a contribution "na teret" also begins with
    // "Unesite vrednost za ", so the rates must be recognised before the general test for amounts
    // below, or a percentage would be held to the range of an amount.
    if (prompt.startsWith(QLatin1String("Unesite vrednost za ")) && prompt.contains(QLatin1String("na teret")))
        return NumberRange::rate();
    // This question has no "na teret" in it, so it is matched whole; otherwise it would fall
    // through to the amounts.
    if (prompt == QLatin1String("Unesite vrednost za porez na dohodak"))
        return NumberRange::rate();
    if (prompt.startsWith(QLatin1String("Unesite vrednost za ")) || prompt.startsWith(QLatin1String("Unesite iznos ")))
        return NumberRange::amount();
    // No range: the callback in wire then asks the question without limits, and the calculation
    // judges the answer.
    return std::nullopt;
}

// The caption and range of each number box the user may type into.
void setNumberRules(SheetBinding& binding)
{
    using namespace CalcBoxRange;
    auto rule = [&binding](GrossField f, const char* caption, const NumberRange& range) {
        binding.setNumberRule(f, QString::fromLatin1(caption), range);
    };
    // The fields given a rule here are the same ones the constructor lists for the binding as
    // typed boxes. A new number box the user may type into belongs in both places, and in kTyped
    // as well if it is open from the start.
    rule(GrossField::txtID_Radnik, "ID", employee());
    const std::pair<GrossField, const char*> hours[] = {
        {txtpreRedovan, "Redovan rad:"},     {txtPreNeradPraznik, "Neradni praznik:"},
        {txtPreProduzeni, "Produ`eni rad:"}, {txtPreNocni, "No}ni rad:"},
        {txtPrePraznik, "Rad na praznik:"},  {txtPreNedelja, "Rad nedeljom:"},
        {txtRadni_Sati, "UKUPNO RADNIH SATI"}, {txtSatiProduzeni, "Produ`eni rad (sati)"},
        {txtSatiNocni, "No}ni rad (sati)"},  {txtsatiPraznik, "Rad na praznik (sati)"},
        {txtSatiNedelja, "Rad nedeljom (sati)"}, {txtSatiBol65, "Bolovanje 65 (sati)"},
        {txtSatiBol100, "Bolovanje 100 (sati)"}, {txtSatiGod, "God. odmor (sati)"},
    };
    for (const auto& [field, caption] : hours)
        rule(field, caption, NumberRange::hours());
    rule(txtONeto, "Osnovna neto zarada:", written());
    rule(txtOBruto, "Osnovna bruto zarada:", written());
    rule(txtGRD, "Ukupno god. radni sta`:", yearsOfServiceRange());
    rule(txtCena_rada, "Cena rada:", price());
    rule(txtTopli, "Topli obrok:", NumberRange::amount());
    rule(txtRegres, "Regres:", NumberRange::amount());
    rule(txtFiksna, "Fiksna plata:", NumberRange::amount());
    rule(txtStimulacija, "Stimulacije:", NumberRange::amount());
    // This box is read-only until its flag on the sheet is set, and sync opens it. The rule is set
    // in advance, so it already holds when the box opens.
    rule(txtNaRuke, "Ispla}eno \"na ruke\"", NumberRange::amount());
    // Unlocked, it is typed and paid as typed: to the para, as every allowance.
    rule(txtZPraznik, "Rad na praznik (iznos)", NumberRange::amount());
}

}  // namespace

frmObracunJed::frmObracunJed(QWidget* parent) : CalculationWindowBase(parent)
{
    setObjectName(QStringLiteral("frmObracunJed"));
    setWindowTitle(QStringLiteral("Obracun licnih dohodaka"));
    setFont(screenFont(8.25));

    // The calculation comes first because the binding, the callbacks and sync work on its sheet;
    // sync does nothing at all while calc_ is null.
    calc_ = std::make_unique<GrossCalculation>(currentGrossContext());
    GrossCalculation& c = *calc_;
    const ProgramState& ps = programState();
    c.setMonth(leadingCode(ps.gMesecObracuna), ps.gGodinaObracuna);
    // Read back from the sheet and not from the program state, so that applyMonth later compares
    // values obtained in the same way. Writing the month already loaded into the labels then
    // causes no reload.
    loadedMesec_ = c.sheet.mesec();
    loadedGodina_ = c.sheet.godina();
    for (GrossField f : kZero)
        c.sheet.setText(f, QStringLiteral("0"));
    for (int k = 1; k <= 3; ++k)
        c.sheet.setText(GrossSheet::dodatniName(k), QStringLiteral("Doprinos"));

    // The controls must exist before the steps below: wire connects the list and button pointers
    // that build sets, and sync uses them too.
    build();
    auto binding = std::make_unique<SheetBinding>(
        c.sheet, this,
        std::initializer_list<GrossField>{
            GrossField::txtID_Radnik, txtpreRedovan, txtPreNeradPraznik, txtPreProduzeni, txtPreNocni, txtPrePraznik,
            txtPreNedelja, txtRadni_Sati, txtONeto, txtOBruto, txtGRD, txtCena_rada, txtSatiProduzeni, txtSatiNocni,
            txtsatiPraznik, txtSatiNedelja, txtSatiBol65, txtSatiBol100, txtSatiGod, txtTopli, txtRegres, txtFiksna,
            txtStimulacija, txtNaRuke, txtZPraznik});
    setNumberRules(*binding);
    binding->showAsAmounts({txtZProduzeni, txtZNocni, txtZNedelja, txtZMinuli, txtBol65, txtBol100, txtGod, txtBruto,
                            txtMinBruto, txtPZ, txtDPIO, txtDZO, txtDNEZ, txtDUK, txtNeto, txtObustave, txtISplata,
                            txtDPIOF, txtDZOF, txtDNEZF, txtDodatni1, txtDOdatni2, txtDodatni3, txtDUKUF, txtOBAVEZA,
                            txtMinNeto, txtMaxBruto, lblProsek, lblPO, lblUkAkontacije});
    // The price figures the bases and the results; none of them figures the price.
    binding->emptyOnRefusal(GrossCalculation::resultFields(), {int(txtCena_rada)});
    binding->takeEmptyBoxesAsZero();
    // The lambdas here keep a reference to the calculation that calc_ owns, not to a local object,
    // so they stay valid after the constructor returns. They must not run once calc_ is gone,
    // which is why the destructor unbinds first.
    binding->guardTyping([&c](int field, const std::function<void()>& write) { c.typed(field, write); });
    // "12x" mended by a Backspace leaves employee 12 shown as "12" left him.
    binding->keepBeside<GrossCalculation::Beside>([&c] { return c.beside(); },
                                                  [this, &c](const GrossCalculation::Beside& b) {
                                                      // Putting the state back can change flags and side
                                                      // lists that are no text of a box, so the controls
                                                      // are redrawn explicitly.
                                                      c.putBack(b);
                                                      sync();
                                                  });
    // The calculation gets its callbacks before its first loading below, so a question or a
    // message raised there has somewhere to go.
    wire();
    // The binding is moved into the base class here and the local pointer is null afterwards, so
    // rules, amount fields and hooks have to be set on it above this call.
    initCalculationWindow(c.sheet, int(GrossField::txtID_Radnik), std::move(binding), listZ, kSelectAll,
                          QStringLiteral("Greska kod izracunavanja!"));

    run([this, &c] {
        // Without parameters there is nothing to calculate with, so the loading stops and the
        // window closes. closeWindow only schedules that, as the object is still under
        // construction here.
        if (!c.ucitajParametre()) {
            closeWindow();
            return;
        }
        UcitajRadnike();
        c.sheet.setText(txtRadni_Sati, QString());
        pobrisiSate(c.sheet);
        // The activation computes it again; until then the hours' reactions need it too.
        izracunajFondSatiBruto(c.sheet, c.sheet.mesec(), c.sheet.godina(), 0);
        // These boxes start empty, unlike those in kZero. txtRadni_Sati is emptied a second time,
        // after the fund of hours is computed, so nothing that step may have written into it
        // remains.
        for (GrossField f : {txtONeto, txtOBruto, txtGRD, txtCena_rada, txtRadni_Sati})
            c.sheet.setText(f, QString());
    });
    // One of the two buttons is visible, depending on whether the base salary is kept as gross.
    // Both run cmdObracun_Click, so the choice changes the caption and not the calculation
    // started.
    const bool bruto = c.ctx.brutoOsnovna;
    cmdNoviBruto->setVisible(bruto);
    cmdObracun->setVisible(!bruto);
    sync();
}

frmObracunJed::~frmObracunJed()
{
    // The binding's hooks point at the controls; they go first.
    unbind();
}

// Object names are the key to the controls: the binding, box, label, doubleClick and eventFilter
// recognise a control by its name. A name must therefore match the sheet's field to the letter,
// odd capitals such as "txtDOdatni2" included; a misspelt one raises no error here, the lookup
// just finds nothing.
void frmObracunJed::build()
{
    auto* root = new QHBoxLayout(this);
    auto lbl = [this](const char* name, const char* caption = "") {
        auto* l = new QLabel(shown(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    // For fixed captions, which get no object name because nothing looks them up. Plain text keeps
    // Qt from reading a caption as markup.
    auto text = [this](const char* caption) {
        auto* l = new QLabel(shown(caption), this);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    // Boxes are created locked. Those in kTyped are unlocked near the end of build, and sync opens
    // two more when the sheet allows it, so a new box stays read-only unless it is named there.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    auto btn = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(shown(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    // Rows of caption and controls.
    auto rows = [&](QWidget* parent, std::initializer_list<std::pair<const char*, std::vector<QWidget*>>> items) {
        auto* g = new QGridLayout(parent);
        // The longest row decides how many columns of boxes the group has; shorter rows are
        // stretched to the same width below.
        int columns = 0;
        for (const auto& item : items)
            columns = std::max(columns, int(item.second.size()));
        int r = 0;
        for (const auto& [caption, widgets] : items) {
            QLabel* c = text(caption);
            // A long caption takes two lines, not the amounts' room.
            c->setWordWrap(qstrlen(caption) > 20);
            g->addWidget(c, r, 0);
            // Column 0 holds the caption. In the employee group the longest row has three boxes,
            // so a lone box spans 3 - 1 + 1 = 3 columns, while the third of three starts at column
            // 3 and spans 1.
            int col = 1;
            // The last box of a row takes the columns the row leaves, so a lone box
            // is as wide as three beside each other and shows what it holds.
            for (size_t i = 0; i < widgets.size(); ++i, ++col)
                g->addWidget(widgets[i], r, col, 1, i + 1 == widgets.size() ? columns - col + 1 : 1);
            ++r;
        }
        // The grid is returned so that a caller can add rows of its own below the last one, as the
        // groups for hours and for the employer's contributions do.
        return g;
    };

    // Left: type, month, parameters and the employee list.
    auto* left = new QVBoxLayout;
    auto* top = new QGridLayout;
    top->addWidget(lbl("lblRZ"), 0, 0, 1, 4);
    top->addWidget(lbl("lblTIP"), 1, 0, 1, 4);
    top->addWidget(text("MESEC:"), 2, 0);
    top->addWidget(lbl("lblMesec"), 2, 1);
    top->addWidget(text("GODINA:"), 2, 2);
    top->addWidget(lbl("lblGodina"), 2, 3);
    left->addLayout(top);

    fraPar = new QGroupBox(QStringLiteral("Parametri"), this);
    fraPar->setObjectName(QStringLiteral("fraPar"));
    auto* par = new QGridLayout(fraPar);
    const std::pair<const char*, const char*> rates[] = {
        {"PIO", "lblPIO"}, {"ZO", "lblZO"}, {"Nez", "lblNEz"}, {"PIO", "lblPIOF"}, {"ZO", "lblZOF"},
        {"Nez", "lblNEZF"}, {"Por.zarade", "lblPZ"}, {"Neop. deo", "lblPO"}, {"Prod. rad", "lblProduzeni"},
        {"No}.rad", "lblNocni"}, {"Praznik", "lblPraznik"}, {"Nedelja", "lblNedelja"}, {"Minuli rad", "lblMinuli"},
        {"Pros.BRUTO/sat", "lblProsek"},
    };
    int r = 0;
    for (const auto& [caption, name] : rates) {
        // The two exceptions are found by position, so a rate inserted or moved in the table above
        // also changes these numbers.
        const bool percent = r != 7 && r != 13;  // all but the tax-free amount and the average
        // Two rates share a grid row and each takes three columns: caption, value and percent
        // sign. The tenth entry, "lblNocni", has r = 9 and lands in row 9 / 2 = 4 with its caption
        // in column 3 and its value in column 4.
        par->addWidget(text(caption), r / 2, (r % 2) * 3);
        QLabel* value = lbl(name);
        if (percent)
            fitWidest(value, Widest::Rate);
        par->addWidget(value, r / 2, (r % 2) * 3 + 1);
        if (percent)
            par->addWidget(text("%"), r / 2, (r % 2) * 3 + 2);
        ++r;
    }
    cmdPLus = btn("cmdPLus", "+");
    // After the loop r is 14, so the button goes to row 8 and the additional contributions to row
    // 9, below the rates in rows 0 to 6.
    par->addWidget(cmdPLus, r / 2 + 1, 0);
    auto* extra = new QWidget(fraPar);
    // cmdPLus_Click finds the panel by this name to show and hide it.
    extra->setObjectName(QStringLiteral("fraParDodatni"));
    auto* ex = new QGridLayout(extra);
    for (int k = 1; k <= 3; ++k) {
        auto* n = new QLabel(QStringLiteral("Doprinos"), extra);
        n->setObjectName(QStringLiteral("lblPDodatni%1").arg(k));
        fitWidest(n, Widest::Text);
        auto* p = new QLabel(extra);
        p->setObjectName(QStringLiteral("lblPDodatniPar%1").arg(k));
        fitWidest(p, Widest::Rate);
        ex->addWidget(n, k, 0);
        ex->addWidget(p, k, 1);
    }
    par->addWidget(extra, r / 2 + 2, 0, 1, 6);
    // The additional contributions show below the rates when "+" opens them.
    extra->hide();
    left->addWidget(fraPar);

    // fillList supplies its cells in this order: name, ID, status. The status column has width 0:
    // the row carries the value without giving it room on the screen.
    listZ = makeList(QStringLiteral("listZ"), this,
                     {{QStringLiteral("Ime i prezime"), 2400, false, true}, {QStringLiteral("ID"), 800, true},
                      {QStringLiteral("Status"), 0, true}});
    listZ->setContextMenuPolicy(Qt::PreventContextMenu);
    left->addWidget(listZ, 1);
    auto* checks = new QHBoxLayout;
    cmdCheck = btn("cmdCheck", "");
    cmdUnCheck = btn("cmdUnCheck", "");
    cmdCheck->setToolTip(shown("Ozna~i sve"));
    cmdSviODjednom = btn("cmdSviODjednom", "Obra~unaj sve selektovane");
    checks->addWidget(cmdCheck);
    checks->addWidget(cmdUnCheck);
    checks->addWidget(cmdSviODjednom);
    left->addLayout(checks);
    auto* legend = text("Crvenim slovima su ozna~eni radnici kojima nije ura|en obra~un zarade za izabrani mesec");
    legend->setWordWrap(true);
    left->addWidget(legend);
    left->addWidget(text("CTRL + T - pretraga zaposlenih"));
    root->addLayout(left);

    // The frames beside the list scroll where the window is too small for them;
    // the list and the buttons below the frames stay in view.
    auto* frames = new QWidget(this);
    frames->setObjectName(QStringLiteral("frames"));
    auto* framesRow = new QHBoxLayout(frames);
    framesRow->setContentsMargins(0, 0, 0, 0);

    // Middle: the employee, base and additions, compensations, other income.
    auto* middle = new QVBoxLayout;
    auto* fraZ = new QGroupBox(QStringLiteral("Zaposleni"), this);
    fraZ->setObjectName(QStringLiteral("fraZ"));
    // The name and the surname one under the other: each holds 40 letters.
    rows(fraZ, {{"ID", {edit("txtID_Radnik")}},
                {"Prezime i ime:", {edit("txtPrezime")}},
                {"", {edit("txtIme")}},
                {"JMBG:", {edit("txtJMBG")}},
                {"Opis RM:", {edit("txtOpis")}},
                {"Prethodni sta`:", {edit("txtPG"), edit("txtPM"), edit("txtPD")}},
                {"Po~etak RO:", {edit("txtPocetak")}},
                {"Koef.", {edit("txtKOeficijent")}},
                {"Ukupno god. radni sta`:", {edit("txtGRD")}},
                {"Cena rada:", {edit("txtCena_rada")}}});
    middle->addWidget(fraZ);
    auto* base = new QGroupBox(shown("Dodaci na zaradu"), this);
    rows(base, {{"Osnovna neto zarada:", {edit("txtONeto")}},
                {"Osnovna bruto zarada:", {edit("txtOBruto")}},
                {"Produ`eni rad:", {edit("txtSatiProduzeni"), edit("txtZProduzeni")}},
                {"No}ni rad:", {edit("txtSatiNocni"), edit("txtZNocni")}},
                {"Rad na praznik:", {edit("txtsatiPraznik"), edit("txtZPraznik")}},
                {"Rad nedeljom:", {edit("txtSatiNedelja"), edit("txtZNedelja")}},
                {"Minuli rad:", {edit("txtZMinuli")}}});
    middle->addWidget(base);
    auto* naknade = new QGroupBox(QStringLiteral("Naknade zarade"), this);
    rows(naknade, {{"Bolovanje 65:", {edit("txtSatiBol65"), edit("txtBol65")}},
                   {"Bolovanje 100:", {edit("txtSatiBol100"), edit("txtBol100")}},
                   {"God. odmor", {edit("txtSatiGod"), edit("txtGod")}}});
    middle->addWidget(naknade);
    auto* ostalo = new QGroupBox(QStringLiteral("Ostala primanja"), this);
    rows(ostalo, {{"Topli obrok:", {edit("txtTopli")}},
                  {"Regres:", {edit("txtRegres")}},
                  {"Fiksna plata:", {edit("txtFiksna")}},
                  {"Stimulacije:", {edit("txtStimulacija"), edit("txtStimulacijaProc"), text("%")}},
                  {"BRUTO ZARADA:", {edit("txtBruto")}},
                  {"Min.bruto osnovica:", {edit("txtMinBruto")}}});
    middle->addWidget(ostalo);
    framesRow->addLayout(middle);

    // Right: hours, buttons, taxes and net, employer part, cash, advances, deductions.
    auto* right = new QVBoxLayout;
    auto* sati = new QGroupBox(this);
    auto* satiRows = rows(sati, {{"Redovan rad:", {edit("txtpreRedovan")}},
                                 {"Neradni praznik:", {edit("txtPreNeradPraznik")}},
                                 {"Produ`eni rad:", {edit("txtPreProduzeni")}},
                                 {"No}ni rad:", {edit("txtPreNocni")}},
                                 {"Rad na praznik:", {edit("txtPrePraznik")}},
                                 {"Rad nedeljom:", {edit("txtPreNedelja")}},
                                 {"UKUPNO RADNIH SATI", {edit("txtRadni_Sati")}}});
    // The seven rows above occupy 0 to 6, so the label goes to row 7; a row added to the group
    // moves it down.
    satiRows->addWidget(lbl("lblDani"), 7, 1);
    right->addWidget(sati);
    auto* calcButtons = new QHBoxLayout;
    cmdObracun = btn("cmdObracun", "Izra~unaj zarade (osnovna bruto)");
    cmdNoviBruto = btn("cmdNoviBruto", "Izracunaj zarade (Osnovna BRUTO)");
    cmdIzNEto = btn("cmdIzNEto", "   Izra~unaj zarade   (od NETO)");
    cmdNetoMetod = btn("cmdNetoMetod", "...");
    for (QPushButton* b : {cmdObracun, cmdNoviBruto, cmdIzNEto, cmdNetoMetod})
        calcButtons->addWidget(b);
    auto* porezi = new QGroupBox(QStringLiteral("Porezi i doprinosi"), this);
    rows(porezi, {{"Porez na zaradu:", {edit("txtPZ")}},
                  {"Doprinosi PIO", {edit("txtDPIO")}},
                  {"Doprinosi ZO", {edit("txtDZO")}},
                  {"Doprinosi nezaposlenost", {edit("txtDNEZ")}},
                  {"Ukupno doprinosa", {edit("txtDUK")}},
                  {"NETO:", {edit("txtNeto")}},
                  {"UK.OBUSTAVE:", {edit("txtObustave")}},
                  {"ZA ISPLATU:", {edit("txtISplata")}}});
    right->addWidget(porezi);
    auto* firma = new QGroupBox(QStringLiteral("Doprinosi na teret firme"), this);
    auto* firmaRows = rows(firma, {{"Doprinosi PIO", {edit("txtDPIOF")}},
                                   {"Doprinosi ZO", {edit("txtDZOF")}},
                                   {"Doprinosi nezaposlenost", {edit("txtDNEZF")}}});
    // Spelled as the sheet spells them: the lookup at the end of build asks for the names that
    // GrossSheet gives these boxes.
    const char* const dodatni[] = {"txtDodatni1", "txtDOdatni2", "txtDodatni3"};
    for (int k = 1; k <= 3; ++k) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblDodatni%1").arg(k));
        // A long name of a contribution takes a second line, not the amounts' room.
        l->setWordWrap(true);
        fitWidest(l, Widest::Text);
        // The three fixed contributions fill rows 0 to 2, so k = 1 to 3 gives rows 3 to 5 and the
        // total follows in row 6. A fourth additional contribution would collide with that total.
        firmaRows->addWidget(l, 2 + k, 0);
        firmaRows->addWidget(edit(dodatni[k - 1]), 2 + k, 1);
    }
    firmaRows->addWidget(text("Ukupno doprinosa"), 6, 0);
    firmaRows->addWidget(edit("txtDUKUF"), 6, 1);
    firmaRows->addWidget(text("UKUPNA OBAVEZA:"), 7, 0);
    firmaRows->addWidget(edit("txtOBAVEZA"), 7, 1);
    firmaRows->addWidget(text("Min.neto zarada:"), 8, 0);
    firmaRows->addWidget(edit("txtMinNeto"), 8, 1);
    firmaRows->addWidget(text("Maks.bruto osnovica:"), 9, 0);
    firmaRows->addWidget(edit("txtMaxBruto"), 9, 1);
    right->addWidget(firma);
    framesRow->addLayout(right);

    auto* far = new QVBoxLayout;
    chkTekuci = new QCheckBox(shown("Teku}i ra~un"), this);
    chkTekuci->setObjectName(QStringLiteral("chkTekuci"));
    far->addWidget(chkTekuci);
    far->addWidget(edit("txtTekuci"));
    far->addWidget(new QLabel(QStringLiteral("Ispla\u0107eno \"na ruke\""), this));
    far->addWidget(edit("txtNaRuke"));
    fraKon = new QGroupBox(QStringLiteral("Akontacije"), this);
    fraKon->setObjectName(QStringLiteral("fraKon"));
    auto* kon = new QGridLayout(fraKon);
    // fillAdvances writes date, ID and amount in this order. The ID column has width 0, as the
    // user chooses by date and amount.
    listAkontacije = makeList(QStringLiteral("listAkontacije"), fraKon,
                              {{QStringLiteral("Datum"), 1100}, {QStringLiteral("ID"), 0},
                               {QStringLiteral("Iznos"), 1400, true}});
    kon->addWidget(listAkontacije, 0, 0, 1, 3);
    cmdAkontPLus = btn("cmdAkontPLus", "+");
    cmdAkonMinus = btn("cmdAkonMinus", "-");
    // The sign buttons as narrow as their sign: the total beside them holds an amount.
    for (QPushButton* b : {cmdAkontPLus, cmdAkonMinus})
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("+")) + px(300));
    kon->addWidget(cmdAkontPLus, 1, 0);
    kon->addWidget(cmdAkonMinus, 1, 1);
    QLabel* total = lbl("lblUkAkontacije");
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitWidest(total, Widest::Amount);
    kon->addWidget(total, 1, 2);
    far->addWidget(fraKon);
    listObustave = makeList(QStringLiteral("listObustave"), this, deductionColumns());
    far->addWidget(listObustave, 1);
    cmdKnkjizi = btn("cmdKnkjizi", "Proknjizi obra~un zarada za mesec");
    framesRow->addLayout(far);

    auto* side = new QVBoxLayout;
    side->addWidget(scrollingPart(frames, this), 1);
    // The post button has a row of its own, so the buttons need no more
    // width than the frames above them.
    side->addLayout(calcButtons);
    auto* post = new QHBoxLayout;
    post->addStretch(1);
    post->addWidget(cmdKnkjizi);
    side->addLayout(post);
    root->addLayout(side, 1);

    // Runs after the groups are built, since box finds a control only once it exists. A name
    // without a box is passed over.
    for (const char* name : kTyped)
        if (QLineEdit* e = box(QString::fromLatin1(name)))
            e->setReadOnly(false);

    // What the boxes hold at their widest; the others hold amounts.
    const std::pair<const char*, Widest> widest[] = {
        {"txtID_Radnik", Widest::Number}, {"txtPrezime", Widest::Text}, {"txtIme", Widest::Text},
        {"txtJMBG", Widest::Jmbg}, {"txtOpis", Widest::Text}, {"txtPG", Widest::Number}, {"txtPM", Widest::Number},
        {"txtPD", Widest::Number}, {"txtPocetak", Widest::Date}, {"txtGRD", Widest::Number},
        {"txtpreRedovan", Widest::Hours}, {"txtPreNeradPraznik", Widest::Hours}, {"txtPreProduzeni", Widest::Hours},
        {"txtPreNocni", Widest::Hours}, {"txtPrePraznik", Widest::Hours}, {"txtPreNedelja", Widest::Hours},
        {"txtRadni_Sati", Widest::Hours}, {"txtSatiProduzeni", Widest::Hours}, {"txtSatiNocni", Widest::Hours},
        {"txtsatiPraznik", Widest::Hours}, {"txtSatiNedelja", Widest::Hours}, {"txtSatiBol65", Widest::Hours},
        {"txtSatiBol100", Widest::Hours}, {"txtSatiGod", Widest::Hours}, {"txtStimulacijaProc", Widest::Rate},
        {"txtTekuci", Widest::Account},
    };
    for (const auto& [name, kind] : widest)
        fitWidest(box(QString::fromLatin1(name)), kind);

    // Looked up once and kept, because sync needs these controls after each change of text and a
    // search by name walks the window's whole tree of children.
    txtNaRuke_ = box(QStringLiteral("txtNaRuke"));
    txtZPraznik_ = box(QStringLiteral("txtZPraznik"));
    lblDani_ = label(QStringLiteral("lblDani"));
    for (int k = 1; k <= 3; ++k) {
        dodatniCaptions_[std::size_t(k - 1)] = label(GrossSheet::nameOf(GrossSheet::dodatniCaption(k)));
        dodatniBoxes_[std::size_t(k - 1)] = box(GrossSheet::nameOf(GrossSheet::dodatniBox(k)));
    }
}

QLineEdit* frmObracunJed::box(const QString& name) const
{
    // Searches nested groups too and gives null when no line edit has this name, so a caller with
    // an uncertain name has to check the result.
    return findChild<QLineEdit*>(name);
}

QLabel* frmObracunJed::label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

void frmObracunJed::wire()
{
    GrossCalculation& c = *calc_;
    // A question whose wording answerRange recognises is asked with that range; any other goes
    // straight to the plain number prompt. Changing the wording of a question in the calculation
    // can therefore silently drop its limits.
    c.askNumber = [](const QString& prompt, const std::optional<QString>& preset) {
        if (const std::optional<NumberRange> range = answerRange(prompt))
            return askNumberIn(prompt, *range, preset);
        return messages().askNumber(prompt, preset);
    };
    c.plainMessage = [](const QString& text) { messages().message(text, MessageIcon::None, QString()); };
    c.notice = [](const QString& text) { messages().showMessage(text, 0, false); };
    c.info = [](const QString& text) { messages().message(text, MessageIcon::Information, QStringLiteral("Dralen")); };
    // The answer 1 counts as yes. No answer at all becomes 0 and so counts as no.
    c.askDaNe = [](const QString& text) { return messages().showMessage(text, 0, true).value_or(0) == 1; };
    c.askType = [this](int tip) {
        frmTipObracuna dialog(this);
        // A type outside 0 to 4 opens the dialog on the first entry: both -1 and 5 give index 0.
        dialog.cmbTip->setCurrentIndex(tip >= 0 && tip <= 4 ? tip : 0);
        dialog.exec();
    };
    c.ownerDialog = [this, &c](Money fond, const OwnerCalculation::Employee& radnik) {
        // Without a database the test stops at its first half, so no dialog opens and the
        // calculation is told false.
        return c.ctx.baza && frmObracunPreduzetnik::prikazi(c.sheet, *c.ctx.baza, fond, radnik, this);
    };
    c.parametersMissing = [this] { closeWindow(); };
    c.reloadList = [this] { UcitajRadnike(); };

    // Locks, visibility and side lists can depend on what was just entered, so a change of text in
    // a box refreshes them. The search covers the boxes that exist now; one created later would
    // need its own connection.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { sync(); });

    connect(cmdKnkjizi, &QPushButton::clicked, this, &frmObracunJed::cmdKnkjizi_Click);
    connect(cmdSviODjednom, &QPushButton::clicked, this, &frmObracunJed::cmdSviODjednom_Click);
    connect(cmdCheck, &QPushButton::clicked, this, &frmObracunJed::cmdCheck_Click);
    connect(cmdUnCheck, &QPushButton::clicked, this, &frmObracunJed::cmdUnCheck_Click);
    connect(cmdPLus, &QPushButton::clicked, this, &frmObracunJed::cmdPLus_Click);
    connect(cmdAkontPLus, &QPushButton::clicked, this, &frmObracunJed::cmdAkontPLus_Click);
    connect(cmdAkonMinus, &QPushButton::clicked, this, &frmObracunJed::cmdAkonMinus_Click);
    connect(cmdObracun, &QPushButton::clicked, this, &frmObracunJed::cmdObracun_Click);
    connect(cmdNoviBruto, &QPushButton::clicked, this, &frmObracunJed::cmdObracun_Click);
    connect(cmdIzNEto, &QPushButton::clicked, this, &frmObracunJed::cmdIzNEto_Click);
    connect(cmdNetoMetod, &QPushButton::clicked, this, &frmObracunJed::cmdNetoMetod_Click);
    // Fires for the user's clicks; sync blocks the signal while it sets the box from the sheet, so
    // showing a value is not taken for a click.
    connect(chkTekuci, &QCheckBox::toggled, this, [this] { run([this] { calc_->tekuciClicked(); }); });
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { listZ_ColumnClick(column); });
    connect(&rowsOf(listZ), &TextListModel::rowCheckChanged, this, [this](int row) {
        TextListModel& rows = rowsOf(listZ);
        // list_ decides whether the tick stands, and the value it kept is written back to the row.
        // The screen thus agrees with the list from which cmdSviODjednom_Click takes its
        // employees. The row number is valid for both because fillList keeps their order the same.
        const bool kept = list_.setChecked(std::size_t(row), rows.checked(row));
        rows.setChecked(row, kept);
    });
}

void frmObracunJed::sync()
{
    // A batch shows the sheet once, when it is done.
    if (!calc_ || isQuiet())
        return;
    const GrossSheet& s = calc_->sheet;
    {
        // Without the blocker, setting the check box would emit toggled, which starts
        // tekuciClicked through run as if the user had clicked it.
        const QSignalBlocker block(chkTekuci);
        chkTekuci->setChecked(s.flag(GrossField::chkTekuci));
    }
    // The flag on the sheet means that the box may be typed into, hence the negation; the lock on
    // txtZPraznik below works the same way.
    if (txtNaRuke_)
        txtNaRuke_->setReadOnly(!s.flag(txtNaRuke));
    if (txtZPraznik_)
        txtZPraznik_->setReadOnly(!calc_->zPraznikUnlocked());
    if (lblDani_)
        lblDani_->setVisible(s.flag(lblDani));
    for (int k = 1; k <= 3; ++k) {
        if (QLabel* l = dodatniCaptions_[std::size_t(k - 1)])
            l->setVisible(s.flag(GrossSheet::dodatniCaption(k)));
        if (QLineEdit* e = dodatniBoxes_[std::size_t(k - 1)])
            e->setVisible(s.flag(GrossSheet::dodatniBox(k)));
    }
    // The three buttons that start a full calculation are switched together. cmdNetoMetod is left
    // out and stays enabled.
    cmdObracun->setEnabled(calc_->calculationButtonsEnabled());
    cmdNoviBruto->setEnabled(calc_->calculationButtonsEnabled());
    cmdIzNEto->setEnabled(calc_->calculationButtonsEnabled());
    fillDeductions();
    fillAdvances();
}

// Rebuilds the whole list from the sheet, so a deduction removed there disappears here without
// separate bookkeeping.
void frmObracunJed::fillDeductions()
{
    std::vector<CalcListRow> rows;
    for (const DeductionLine& line : calc_->sheet.listObustave)
        rows.push_back({ListCells(line.cells.begin(), line.cells.end())});
    fillRows(listObustave, rows);
}

void frmObracunJed::fillAdvances()
{
    std::vector<CalcListRow> rows;
    // One row for each advance, in the order the calculation holds them. cmdAkonMinus_Click relies
    // on that: it passes the row number on as the index of the advance to remove.
    for (const LinkedAdvance& adv : calc_->listAkontacije)
        rows.push_back({{adv.datum, QString::number(adv.idOoz), adv.iznos}});
    fillRows(listAkontacije, rows);
}

void frmObracunJed::fillList()
{
    std::vector<CalcListRow> rows;
    rows.reserve(list_.rows().size());
    // Rows go out in the order of list_, so row n on the screen is entry n of the list. The
    // handler for ticks uses the row number as an index, which is why sorting must change list_
    // first and redraw afterwards.
    for (const GrossEmployeeRow& row : list_.rows())
        rows.push_back({{row.ime, row.id, row.status}, row.red, row.checked});
    fillRows(listZ, rows);
}

void frmObracunJed::UcitajRadnike()
{
    // Without a database the list on the screen stays as it is; not even a redraw takes place.
    if (!calc_->ctx.baza)
        return;
    try {
        // A failed load is reported and does not leave the function, so the redraw below still
        // runs and shows whatever list_ holds. The calculation also gets here through its
        // reloadList callback.
        list_.load(*calc_->ctx.baza, calc_->sheet.mesec(), calc_->sheet.godina());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod ucitavanja radnika!"), e);
    }
    fillList();
}

void frmObracunJed::closeWindow()
{
    // Several paths can ask for the closing, such as missing parameters and a failed calculation;
    // the flag lets the first one through. applyMonth checks it too, so a window about to close
    // loads no other month.
    if (closing_)
        return;
    closing_ = true;
    // The closing waits for the event loop, so the constructor or handler that asked for it
    // finishes on a live object. With this as the timer's context, the call is dropped if the
    // window is destroyed earlier.
    QTimer::singleShot(0, this, [this] { WindowRegistry::closeChild(this); });
}

// Going from 12/2023 to 1/2024, the caller writes 1 here and then 2024 into the year. Applied at
// once, the month would load 1/2023 first. Because of the delay setLblGodina applies both
// together, and the timer then finds nothing changed.
void frmObracunJed::setLblMesec(const QString& text)
{
    calc_->sheet.setText(lblMesec, text);
    // The year usually follows at once; a month written alone is taken afterwards.
    QTimer::singleShot(0, this, [this] { applyMonth(); });
}

void frmObracunJed::setLblGodina(const QString& text)
{
    calc_->sheet.setText(lblGodina, text);
    // Applied at once, so the month has to be written before the year when both change.
    applyMonth();
}

void frmObracunJed::applyMonth()
{
    GrossCalculation& c = *calc_;
    const int mesec = c.sheet.mesec();
    const int godina = c.sheet.godina();
    // Compares with the pair loaded last, so a repeated call costs nothing and, above all, does
    // not clear a sheet the user is working on.
    if (closing_ || (mesec == loadedMesec_ && godina == loadedGodina_))
        return;
    // Recorded before the loading starts, so the timer left waiting by setLblMesec, or a nested
    // call during the loading, does not load the same month again.
    loadedMesec_ = mesec;
    loadedGodina_ = godina;
    // Another month: nothing calculated with the old month's rates stays.
    run([this, &c, mesec, godina] {
        // The order counts: the month is set before the parameters are read, and the list and the
        // sheet are touched only when that reading succeeds. The fund of hours comes last, so that
        // clearing the sheet cannot wipe out its result.
        c.setMonth(mesec, godina);
        if (!c.ucitajParametre()) {
            closeWindow();
            return;
        }
        UcitajRadnike();
        c.sheet.setText(GrossField::txtID_Radnik, QString());
        c.pobrisiSve();
        izracunajFondSatiBruto(c.sheet, mesec, godina, 0);
    });
}

// Unlike month and year, this label is only stored on the sheet; no parameters or employees are
// reloaded. The same holds for setLblTIP.
void frmObracunJed::setLblRZ(const QString& text)
{
    calc_->sheet.setText(lblRZ, text);
}

void frmObracunJed::setLblTIP(const QString& text)
{
    calc_->sheet.setText(lblTIP, text);
}

QString frmObracunJed::lblMesecText() const
{
    return calc_->sheet.text(lblMesec);
}

QString frmObracunJed::lblGodinaText() const
{
    return calc_->sheet.text(lblGodina);
}

void frmObracunJed::StiklirajSve()
{
    // The ticks are changed in list_ and then drawn from it. Ticking the rows of the table
    // directly would go round the list that the batch reads.
    list_.checkAll();
    fillList();
}

void frmObracunJed::PobrisiSve()
{
    run([this] { calc_->pobrisiSve(); });
}

void frmObracunJed::SaberiAkontacije()
{
    run([this] { calc_->saberiAkontacije(); });
}

void frmObracunJed::dodajAkontaciju(const LinkedAdvance& advance)
{
    // Called from inside the dialog's handler while its exec is still running. The advance is
    // copied into the lambda, so the work does not depend on the dialog's local object.
    run([this, advance] { calc_->dodajAkontaciju(advance); });
}

void frmObracunJed::cmdKnkjizi_Click()
{
    // A false answer ends the command before anything is posted. The calculation commands make the
    // same check, so a box whose number was not accepted does not enter a result.
    if (!typedNumbersTaken())
        return;
    run([this] { calc_->knjizi(); });
}

void frmObracunJed::cmdSviODjednom_Click()
{
    // The IDs are copied before the batch begins, because the calculation can reload list_ through
    // its callback while the batch runs.
    const std::vector<qint32> ids = list_.batchEmployees();
    // Inside quietly sync returns at once, so the controls are not redrawn for each employee. The
    // IDs are captured by reference, which holds only as long as run finishes its work before it
    // returns.
    run([this, &ids] { quietly([this, &ids] { runGrossBatch(*calc_, ids); }); });
}

void frmObracunJed::cmdCheck_Click()
{
    StiklirajSve();
}

void frmObracunJed::cmdUnCheck_Click()
{
    list_.uncheckAll();
    fillList();
}

void frmObracunJed::cmdPLus_Click()
{
    QWidget* extra = fraPar->findChild<QWidget*>(QStringLiteral("fraParDodatni"));
    // The button's caption is the state: "+" means that the panel is hidden, which matches how
    // build leaves both. Code that shows or hides the panel elsewhere must change the caption too.
    if (cmdPLus->text() == QStringLiteral("+")) {
        extra->show();
        cmdPLus->setText(QStringLiteral("-"));
    } else {
        extra->hide();
        cmdPLus->setText(QStringLiteral("+"));
    }
}

void frmObracunJed::cmdAkontPLus_Click()
{
    GrossSheet& s = calc_->sheet;
    // The employee whose number the box holds whole: "12a" is no employee 12.
    const qint32 id = qint32(typedWhole(s.text(GrossField::txtID_Radnik)).value_or(0));
    // An empty box or one with more than a whole number gives 0 and ends here, before the database
    // is asked.
    if (id == 0 || !calc_->ctx.baza)
        return;
    try {
        frmAkontacijaDodaj dialog(this);
        dialog.txtID_Radnik->setText(s.text(GrossField::txtID_Radnik));
        // The sheet keeps names with the ASCII signs for Serbian letters, so they are converted
        // before the dialog shows them.
        dialog.txtIme->setText(yuToUnicode(s.text(txtIme)));
        dialog.txtPrezime->setText(yuToUnicode(s.text(txtPrezime)));
        dialog.PokaziZaJednog(*calc_->ctx.baza, id);
        // The chosen advance does not come back as a result of exec: the dialog calls
        // dodajAkontaciju on this window while exec is still running. After a cancel nothing has
        // been added.
        dialog.exec();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja akontacija!"), e);
    }
    // Runs after an error as well, so the list of advances shows what the calculation really
    // holds.
    sync();
}

void frmObracunJed::cmdAkonMinus_Click()
{
    const std::optional<int> index = rowForCommand(rowsOf(listAkontacije));
    // With no row to act on there is no index and nothing happens. Otherwise the index fits the
    // calculation's list, since fillAdvances draws it in the same order.
    if (index)
        run([this, index] { calc_->ukloniAkontaciju(*index); });
}

void frmObracunJed::cmdObracun_Click()
{
    // The employee is tested first, so the typed numbers are not even looked at while nobody is
    // chosen.
    if (calc_->noEmployee() || !typedNumbersTaken())
        return;
    // An owner not yet calculated takes a different path and ends there; the gross calculation
    // below is not run in the same click.
    if (calc_->ownerUncalculated()) {
        run([this] { calc_->calculateOwner(); });
        return;
    }
    run([this] {
        bool closing = false;
        // The lambda is the step that finds the gross, placed by calculate among its own steps.
        // When it reports false, the result is only noted and the window closes after calculate
        // has returned, not in the middle of its work.
        calc_->calculate([this, &closing] { closing = !grossFromPriceOfWork(calc_->sheet, calc_->ctx); });
        if (closing)
            closeWindow();
    });
}

void frmObracunJed::cmdIzNEto_Click()
{
    if (calc_->noEmployee() || !typedNumbersTaken())
        return;
    if (calc_->ownerUncalculated()) {
        run([this] { calc_->calculateOwner(); });
        return;
    }
    // Follows the same path as cmdObracun_Click with another way to the gross: from the net
    // salary. This step gives no result to check, so the window is not closed from here.
    run([this] { calc_->calculate([this] { grossFromNet(calc_->sheet, calc_->ctx); }); });
}

void frmObracunJed::cmdNetoMetod_Click()
{
    if (calc_->noEmployee() || !typedNumbersTaken())
        return;
    // This shortcut has no separate path for owners and works on the sheet alone, without the
    // calculation's context. It also passes false as the second argument of calculate, where the
    // other two commands keep the default.
    run([this] { calc_->calculate([this] { grossNetShortcut(calc_->sheet); }, false); });
}

void frmObracunJed::txtObustave_Click()
{
    run([this] { prikaziObustaveMeseca(calc_->sheet); });
}

bool frmObracunJed::doubleClick(const QString& control)
{
    GrossCalculation& c = *calc_;
    const GrossSheet& s = c.sheet;
    // The name of the control is looked up among the sheet's fields. A control that is no field
    // gives a negative number, and false tells eventFilter to let the event go on.
    const int id = s.fields().find(control);
    if (id < 0)
        return false;
    const GrossField f = GrossField(id);
    // True means that the double click is used up and the control itself does not see it. A new
    // field with a double click needs a case here; without one the default leaves the event to the
    // base class.
    switch (f) {
    case lblPIO:
    case lblZO:
    case lblNEz:
    case lblPIOF:
    case lblZOF:
    case lblNEZF:
    case lblPZ:
    case lblPO:
        // The eight rate labels share one handler, and the field passed along tells it which rate
        // is meant.
        run([&c, f] { c.rateDoubleClick(f); });
        return true;
    case lblProsek:
        run([&c] { c.prosekDoubleClick(); });
        return true;
    case lblDani:
        run([&c] { c.daniDoubleClick(); });
        return true;
    case txtGod:
        run([&c] { c.godDoubleClick(); });
        return true;
    case txtZMinuli:
        run([&c] { c.minuliDoubleClick(); });
        return true;
    case txtONeto:
        // These two start from typed figures, so they need an employee and accepted numbers first.
        // When the test fails the click is still used up, so the box does not go on to select a
        // word.
        if (!c.noEmployee() && typedNumbersTaken())
            run([&c] { c.oNetoDoubleClick(); });
        return true;
    case txtOBruto:
        if (!c.noEmployee() && typedNumbersTaken())
            run([&c] { c.oBrutoDoubleClick(); });
        return true;
    case txtStimulacijaProc:
        run([&c] { c.stimulacijaProcDoubleClick(); });
        return true;
    case txtZPraznik:
        run([&c] { c.zPraznikDoubleClick(); });
        return true;
    default:
        return false;
    }
}

void frmObracunJed::listZ_Choose()
{
    chooseListRow();
}

void frmObracunJed::listZ_ColumnClick(int column)
{
    // The order is changed in list_ and then drawn, so the row numbers on the screen go on
    // matching the list's entries.
    list_.sortBy(column);
    fillList();
}

bool frmObracunJed::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The employee list is left out, so a double click on one of its rows reaches the base
        // class instead of being looked up as a field.
        if (watched != listZ->viewport() && doubleClick(watched->objectName()))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The left button's release on the deductions box opens the month's deductions. The event
        // is not used up and still goes to the base class below, as does the loss of focus handled
        // next.
        if (watched->objectName() == QStringLiteral("txtObustave")
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            txtObustave_Click();
        break;
    case QEvent::FocusOut:
        // The amount paid in hand is worked into the calculation when the user leaves the box, not
        // at each key, so a half-typed number is not taken for the final one.
        if (watched->objectName() == QStringLiteral("txtNaRuke"))
            run([this] { calc_->naRukeLostFocus(); });
        break;
    default:
        break;
    }
    return CalculationWindowBase::eventFilter(watched, event);
}

void frmObracunJed::activated()
{
    const GrossSheet& s = calc_->sheet;
    // Repeats the fund of hours computed at loading. Month and year are taken as numbers from the
    // labels and rounded before the cast, which by itself would just cut off a fraction.
    izracunajFondSatiBruto(calc_->sheet, int(roundHalfEven(s.number(lblMesec), 0)),
                           int(roundHalfEven(s.number(lblGodina), 0)), 0);
}

void registerGrossCalculationWindow()
{
    // Stores a way to create the window, not a window: each call of the lambda makes a new one
    // without a parent and hands the bare pointer to the registry. The registration has to run
    // before a window is requested under this name.
    WindowRegistry::registerWindow(kObracunJedWindow, [] { return new frmObracunJed; });
}
