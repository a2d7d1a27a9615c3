/*
 * Runs the order window for the contract kinds of other income, where the payee's pay can be typed
 * as net or as gross and the rest is worked out. build() makes the widgets under the sheet's field
 * names; the constructor then binds them to calc_.sheet and sends typing to calc_.fromNet() or
 * calc_.fromGross(). setLblID_TIp() sets the kind, which decides the payment accounts, the visible
 * returns and whether gross can be typed. Rows loaded for an order are summed into totals_, and
 * the output buttons pass the window to the printing and filing functions, which read it back.
 */
#include "otherincome/frmUgovorODelu.h"
#include "app/firmdatabases.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "calc/sheetbinding.h"
#include "common/datebox.h"
#include "common/numberbox.h"
#include "common/typedcodes.h"
#include "contracts/frmDoprinosi.h"
#include "contracts/frmPorezNaZarade.h"
#include "db/records.h"
#include "master/pppdfiller.h"
#include "otherincome/orderoutputs.h"
#include "payments/paymentrecap.h"
#include "returns/returnpage.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using F = ContractField;

namespace {

const F kRateLabels[] = {F::lblPIO, F::lblZO, F::lblNEz, F::lblPIOF, F::lblZOF, F::lblNEZF};

QString name(F f)
{
    return ContractSheet::nameOf(f);
}

// A caption on lines of about 16 characters, as the narrow picture buttons show it.
QString wrapped(const QString& text)
{
    // The counter line holds the length of the current line, and a word moves down when it would
    // pass 16 with its space. In "Poreska prijava Por.na zarade OPJ 6" the first two words give 7
    // + 1 + 7 = 15 and stay; Por.na would make 22 and starts a line; with zarade that is 13, so
    // OPJ would make 17 and starts the third. The test for line > 0 keeps a long first word from
    // leaving an empty line above it; such a word is not cut.
    QString result;
    int line = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (line > 0 && line + 1 + word.size() > 16) {
            result += QLatin1Char('\n');
            line = 0;
        } else if (line > 0) {
            result += QLatin1Char(' ');
            ++line;
        }
        result += word;
        line += int(word.size());
    }
    return result;
}

}  // namespace

// build() has to come first, because the binding, the typing handler and initOrderWindow() work on
// boxes that are found by name.
frmUgovorODelu::frmUgovorODelu(QWidget* parent) : OrderWindowBase(parent)
{
    setObjectName(QStringLiteral("frmUgovorODelu"));
    setWindowTitle(QStringLiteral("Privremeni i povremeni poslovi"));
    setFont(screenFont(8.25));
    build();
    binding_ = std::make_unique<SheetBinding>(
        calc_.sheet, this, std::initializer_list<F>{F::txtBrojDana, F::txtBrojSAti, F::txtNeto, F::txtBruto});
    // Days of a month, a half daily allowance too; the hours of a month.
    binding_->setNumberRule(F::txtBrojDana, QStringLiteral("Broj dana/sati:"), NumberRange{0, 31, 1});
    binding_->setNumberRule(F::txtBrojSAti, QStringLiteral("Broj dana/sati:"), NumberRange::hours());
    binding_->showAsAmounts({F::txtNeoporezivi, F::txtPorez, F::txtMinimalna, F::txtMinimalnaN, F::txtPIO, F::txtPIOF,
                             F::txtZO, F::txtZOF, F::txtNEZ, F::txtNEZF, F::txtOBAVEZA});
    binding_->emptyOnRefusal({F::txtNeto, F::txtBruto, F::txtPorez, F::txtPIO, F::txtZO, F::txtNEZ, F::txtPIOF, F::txtZOF,
                              F::txtNEZF, F::txtOBAVEZA});
    if (bazaPlateOtvorena())
        calc_.setDatabase(&bazaPlate());

    // The handler must know which box was typed: net is worked up to gross, and the other case,
    // which here can be gross alone, is worked down to net.
    calculateOnTyping(*binding_, calc_.sheet,
                      {{int(F::txtNeto), box(name(F::txtNeto)), QStringLiteral("NETO IZNOS:")},
                       {int(F::txtBruto), box(name(F::txtBruto)), QStringLiteral("Bruto:")}},
                      [this](int f) {
                          if (F(f) == F::txtNeto)
                              calc_.fromNet();
                          else
                              calc_.fromGross();
                      });
    calc_.sheet.onChange(F::txtID_Radnik, [this](ContractSheet&) { syncPosting(); });
    showRecalculatedRows(calc_.payeeStamp());

    initOrderWindow(box(QStringLiteral("txtID_Radnik")), box(QStringLiteral("txtBrojDana")),
                    {QStringLiteral("txtBrojDana"), QStringLiteral("txtBrojSAti"), QStringLiteral("txtBruto"),
                     QStringLiteral("txtMinimalna"), QStringLiteral("txtMinimalnaN"), QStringLiteral("txtNeoporezivi"),
                     QStringLiteral("txtNeto"), QStringLiteral("txtNormirani"), QStringLiteral("txtPorez")},
                    ContractList::kIdOoz);

    // Fills the hidden account chooser. Each item starts with the account's ID, which
    // cmbRacun_Change() reads back from the text.
    if (bazaPreduzecaOtvorena()) {
        // A company database without its accounts table has no accounts.
        guarded(QStringLiteral("Greska kod citanja racuna firme!"), [this] {
            Database& firma = bazaPreduzeca();
            if (!firma.hasTable(QStringLiteral("Banke")))
                return;
            Recordset rs = firma.openRecordset(QStringLiteral("SELECT ID_BAnka, Naziv FROM Banke ORDER BY rowid"));
            for (; !rs.eof(); rs.moveNext())
                cmbRacun->addItem(yuToUnicode(rs.field(0).text() + QStringLiteral(" - ") + rs.field(1).text()));
            // Adding the first item to an empty combo box selects it; -1 takes that back, so no
            // account counts as chosen.
            cmbRacun->setCurrentIndex(-1);
        });
    }
    // Connected after the filling, so that adding items and clearing the choice do not run the
    // lookup.
    connect(cmbRacun, &QComboBox::currentTextChanged, this, [this] { cmbRacun_Change(); });
}

// Drops the binding while the sheet and the boxes it works on are both alive; the boxes go later,
// with the base class.
frmUgovorODelu::~frmUgovorODelu()
{
    binding_.reset();
}

void frmUgovorODelu::build()
{
    auto makeLabel = [this](F f, QWidget* parent, bool framed) {
        auto* l = new QLabel(parent);
        l->setObjectName(name(f));
        l->setTextFormat(Qt::PlainText);
        if (framed) {
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(px(700));
        }
        return l;
    };
    auto makeBox = [](const QString& objectName, QWidget* parent, bool editable, bool number) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(objectName);
        b->setReadOnly(!editable);
        if (number) {
            b->setAlignment(Qt::AlignRight);
            b->setFont(screenFont(12));
        }
        return b;
    };
    // The caption is converted from the YU coding before it is wrapped, so the count of 16 is
    // taken on the letters shown. Auto-default is off so that, in a dialog, Enter in a box does
    // not press the button.
    auto button = [](const char* objectName, const char* text, QWidget* parent) {
        auto* b = new QPushButton(wrapped(yuToUnicode(QString::fromLatin1(text))), parent);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setAutoDefault(false);
        return b;
    };

    // Top band: the kind, the order's rates, the chooser and the order buttons.
    lblNaziv = new QLabel(this);
    lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    lblNaziv->setFont(screenFont(12, true));
    lblNaziv->setTextFormat(Qt::PlainText);
    QLabel* tip = makeLabel(F::lblID_TIp, this, true);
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
        QLabel* rate = makeLabel(f, fraParametri, true);
        fitWidest(rate, Widest::Rate);
        rates->addWidget(rate, 1, column);
        ++column;
    }
    // Kept for the outputs, out of sight.
    for (F f : {F::lblNEoporezivi, F::lblNorm, F::lblMinimalna, F::lblRacun_Porez, F::lblPOziv_Porez})
        makeLabel(f, fraParametri, false)->hide();

    auto* chooser = new QVBoxLayout;
    chooser->addWidget(cmbNalog);
    chooser->addWidget(dtDatum, 0, Qt::AlignRight);
    auto* orderButtons = new QHBoxLayout;
    orderButtons->addWidget(cmdNovi);
    orderButtons->addWidget(cmdAzur);
    auto* kindAndRates = new QHBoxLayout;
    kindAndRates->addWidget(tip, 0, Qt::AlignTop);
    kindAndRates->addWidget(fraParametri);
    auto* top = new QGridLayout;
    top->addWidget(lblNaziv, 0, 0, 1, 2);
    top->addLayout(orderButtons, 0, 2, Qt::AlignRight);
    top->addLayout(kindAndRates, 1, 0);
    top->addLayout(chooser, 1, 1, 1, 2);
    top->setColumnStretch(1, 1);
    cmbNalog->setMinimumWidth(px(4500));

    // The order frame: rows and totals on the left, the payee on the right.
    createList(ContractList::columns());
    listNalog->setMinimumSize(px(5000), px(3600));

    auto* totals = new QGridLayout;
    totals->addWidget(caption(QStringLiteral("UKUPNO:"), fraNalog), 0, 0);
    const std::pair<const char*, const char*> totalBoxes[] = {
        {"txtUkBruto", "BRUTO:"}, {"txtUkPorez", "Porez:"}, {"txtUPio", "PIO"},     {"txtUZO", "ZDR"},
        {"txtUNEZ", "NEZ"},       {"txtUPioF", "PIO F"},    {"txtUZOF", "ZDR F"},   {"txtUNEzF", "NEZ F"},
        {"txtUkNeto", "NETO:"},   {"txtUObaveza", "UK.OBAVEZA:"}, {"txtUkBroj", "Br.lica:"},
        {"txtUkNormirani", "Norm. tro{kovi"},
    };
    int i = 0;
    for (const auto& [objectName, text] : totalBoxes) {
        QLabel* l = caption(QString::fromLatin1(text), fraNalog);
        QLineEdit* b = makeBox(QString::fromLatin1(objectName), fraNalog, false, false);
        b->setAlignment(Qt::AlignRight);
        b->setMinimumWidth(px(1100));
        // Twelve pairs in three bands of four, caption above box. The last one, with i at 11, gets
        // its caption in row 11 / 4 * 2 = 4 and its box in row 5, both in column 1 + 11 % 4 = 4.
        totals->addWidget(l, (i / 4) * 2, 1 + i % 4);
        totals->addWidget(b, (i / 4) * 2 + 1, 1 + i % 4);
        if (QLatin1String(objectName) == QLatin1String("txtUkNormirani")) {
            l->setObjectName(QStringLiteral("lblUkNormirani"));
            l->hide();
            b->hide();
        }
        ++i;
    }
    for (const char* hiddenBox : {"txtUkNeoporezivo", "txtUkOsnovica"})
        makeBox(QString::fromLatin1(hiddenBox), fraNalog, false, false)->hide();

    cmdObracun = button("cmdObracun", "Spisak", fraNalog);
    cmdPoreska_Porez = button("cmdPoreska_Porez", "Poreska prijava Por.na zarade OPJ 6", fraNalog);
    cmdOPJ = button("cmdOPJ", "Poreska prijava Por.na zarade OPJ", fraNalog);
    cmdPrijavaDoprinosi = button("cmdPrijavaDoprinosi", "Poreska prijava M-UN", fraNalog);
    cmdOD = button("cmdOD", "Poreska prijava Doprinosi OD", fraNalog);
    cmdSpeciFikacija = button("cmdSpeciFikacija", "Poreska prijava Specifikacija", fraNalog);
    cmdRekapRacuna = button("cmdRekapRacuna", "Rekapitulacija uplatnih ra~una", fraNalog);
    cmdIZvoz = button("cmdIZvoz", "PPP-PD u XML format", fraNalog);
    cmdSpisak = button("cmdSpisak", "Nalozi za prenos", fraNalog);
    cmdSpisak->hide();
    auto* outputs = new QGridLayout;
    i = 0;
    // The grid place comes from the position in the list: cmdOD, with i at 4, opens row 1. cmdOPJ
    // and cmdOD keep their places when setLblID_TIp() hides them, so the other buttons keep
    // theirs.
    for (QPushButton* b : {cmdObracun, cmdPoreska_Porez, cmdOPJ, cmdPrijavaDoprinosi, cmdOD, cmdSpeciFikacija,
                           cmdRekapRacuna, cmdIZvoz, cmdSpisak}) {
        outputs->addWidget(b, i / 4, i % 4);
        ++i;
    }
    cmdSpisak->setEnabled(false);
    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIZvoz, &QPushButton::clicked, this, [this] { cmdIZvoz_Click(); });
    connect(cmdRekapRacuna, &QPushButton::clicked, this, [this] { cmdRekapRacuna_Click(); });
    connect(cmdOPJ, &QPushButton::clicked, this, [this] { cmdOPJ_Click(); });
    connect(cmdOD, &QPushButton::clicked, this, [this] { cmdOD_Click(); });
    connect(cmdPoreska_Porez, &QPushButton::clicked, this, [this] { cmdPoreska_Porez_Click(); });
    connect(cmdPrijavaDoprinosi, &QPushButton::clicked, this, [this] { cmdPrijavaDoprinosi_Click(); });
    connect(cmdSpeciFikacija, &QPushButton::clicked, this, [this] { cmdSpeciFikacija_Click(); });

    // Hidden: the firm's payer accounts and what the payment orders read.
    cmbRacun = new QComboBox(fraNalog);
    cmbRacun->setObjectName(QStringLiteral("cmbRacun"));
    cmbRacun->hide();
    makeLabel(F::lblRacun, fraNalog, false)->hide();
    makeBox(QStringLiteral("txtPBR"), fraNalog, false, false)->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(listNalog, 1);
    left->addLayout(totals);
    left->addLayout(outputs);
    left->addWidget(lblPreracunato);

    auto* panel = new QGridLayout;
    int row = 0;
    // The row moves on once, after both widgets are placed, so a and b share it. The second widget
    // is optional, and a null text would leave the caption out.
    auto line = [&](const char* text, QWidget* a, QWidget* b = nullptr) {
        if (text)
            panel->addWidget(caption(QString::fromLatin1(text), fraNalog), row, 0);
        panel->addWidget(a, row, 1);
        if (b)
            panel->addWidget(b, row, 2);
        ++row;
    };
    auto payeeBox = [&](F f, bool editable, bool number) {
        return makeBox(name(f), fraNalog, editable, number);
    };
    QLineEdit* id = payeeBox(F::txtID_Radnik, true, false);
    QLabel* stari = makeLabel(F::lblStari, fraNalog, false);
    stari->setFont(screenFont(6.75, true));
    line("ID", id, stari);
    QLineEdit* prezime = payeeBox(F::txtPrezime, false, false);
    QLineEdit* ime = payeeBox(F::txtIme, false, false);
    prezime->setFont(screenFont(8.25, true));
    ime->setFont(screenFont(8.25, true));
    fitWidest(prezime, Widest::Text);
    fitWidest(ime, Widest::Text);
    panel->addWidget(caption(QStringLiteral("Prezime:"), fraNalog), row, 0);
    panel->addWidget(prezime, row++, 1, 1, 2);
    panel->addWidget(caption(QStringLiteral("Ime:"), fraNalog), row, 0);
    panel->addWidget(ime, row++, 1, 1, 2);
    panel->addWidget(caption(QStringLiteral("JMBG:"), fraNalog), row, 0);
    QLineEdit* jmbg = payeeBox(F::txtJMBG, false, false);
    fitWidest(jmbg, Widest::Jmbg);
    panel->addWidget(jmbg, row++, 1, 1, 2);
    payeeBox(F::txtOpis, false, false)->hide();
    // Made one after the other, so Tab goes from the days to the hours.
    auto pair = [&](const char* text, F first, F second, bool editable) {
        // The first box needs a statement of its own: C++ leaves open the order in which the
        // arguments of one call are evaluated, so creating both inside the call could swap their
        // Tab order.
        QLineEdit* a = payeeBox(first, editable, true);
        line(text, a, payeeBox(second, editable, true));
    };
    pair("Broj dana/sati:", F::txtBrojDana, F::txtBrojSAti, true);
    QLineEdit* neto = payeeBox(F::txtNeto, true, true);
    line("NETO IZNOS:", neto);
    line("Neoporezivi deo:", payeeBox(F::txtNeoporezivi, false, true));
    line("Norm. tro{kovi:", payeeBox(F::txtNormirani, false, true));
    line("Porez na zarade:", payeeBox(F::txtPorez, false, true));
    pair("Min.osnovica BRUTO/NETO:", F::txtMinimalna, F::txtMinimalnaN, false);
    // Column headings for the three contribution rows below: the employee's share on the left, the
    // firm's on the right. The row moves on in the second call, so both stand in one line.
    panel->addWidget(caption(QStringLiteral("radnik"), fraNalog), row, 1, Qt::AlignCenter);
    panel->addWidget(caption(QStringLiteral("firma"), fraNalog), row++, 2, Qt::AlignCenter);
    pair("Doprinosi PIO", F::txtPIO, F::txtPIOF, false);
    pair("Doprinosi ZO", F::txtZO, F::txtZOF, false);
    pair("Doprinosi NEZ", F::txtNEZ, F::txtNEZF, false);
    QLineEdit* bruto = payeeBox(F::txtBruto, true, true);
    line("Bruto:", bruto);
    QLineEdit* obaveza = payeeBox(F::txtOBAVEZA, false, true);
    line("Ukupna obaveza", obaveza);
    for (QLineEdit* yellow : {neto, bruto, obaveza})
        yellow->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 192); }"));
    // Number boxes are recognised by the 12-point font that makeBox() gives them. The loop has to
    // run after the last box is created, and a box given a font of that size for another reason
    // would be narrowed too.
    for (QLineEdit* narrow : findChildren<QLineEdit*>())
        if (narrow->font().pointSizeF() >= 12)
            narrow->setMaximumWidth(px(1350));
    cmdKnjizi->setFont(screenFont(8.25, true));
    cmdKnjizi->setMinimumHeight(px(700));
    cmdIzlaz->setMinimumHeight(px(700));
    panel->setRowStretch(row++, 1);
    auto* posting = new QHBoxLayout;
    posting->addWidget(cmdKnjizi);
    posting->addWidget(cmdIzlaz);
    panel->addLayout(posting, row, 0, 1, 3);

    auto* frame = new QHBoxLayout(fraNalog);
    frame->addLayout(left, 1);
    frame->addLayout(panel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraNalog, 1);
}

// Takes the kind on every call, even an unchanged one, and then reloads the accounts and the list
// of orders. The sheet gets the text before calc_.kind() is asked, so the choices below follow the
// new kind.
void frmUgovorODelu::setLblID_TIp(const QString& text)
{
    calc_.sheet.setText(F::lblID_TIp, text);
    const int k = calc_.kind();
    // Kinds 3 and 8 offer the two further returns, OD and OPJ; for other kinds the buttons are
    // hidden, and they come back when the kind changes again.
    cmdOD->setVisible(k == 3 || k == 8);
    cmdOPJ->setVisible(k == 3 || k == 8);
    // For kind 7 gross is a result and not an input, so of the two amounts the net alone can be
    // typed. Other kinds unlock the box again.
    box(name(F::txtBruto))->setReadOnly(k == 7);
    // Cleared first, so that a failed read does not leave the accounts of the kind before. The
    // list of orders is filled in either case.
    accounts_.reset();
    guarded(QStringLiteral("Greska kod citanja uplatnih racuna!"),
            [&] { accounts_ = UplatniRacuniOstale::ucitaj(bazaPlate(), k); });
    PopuniNaloge();
}

void frmUgovorODelu::setLblNaziv(const QString& text)
{
    lblNaziv->setText(yuToUnicode(text));
}

QString frmUgovorODelu::orderText() const
{
    return unicodeToYu(cmbNalog->currentText());
}

QDate frmUgovorODelu::orderDate() const
{
    return dtDatum->date();
}

// The flag in the sheet is what counts; the button copies it. This runs after the order or the
// payee changes, so the two do not drift apart.
void frmUgovorODelu::syncPosting()
{
    cmdKnjizi->setEnabled(calc_.sheet.flag(F::cmdKnjizi));
}

// Null means no order is chosen and clears the calculation. The database comes first because
// setOrder() should work with the one open now, or with none.
void frmUgovorODelu::showOrder(const OstaleZarade::Nalog* order)
{
    calc_.setDatabase(bazaPlateOtvorena() ? &bazaPlate() : nullptr);
    if (order)
        calc_.setOrder(*order);
    else
        calc_.clearOrder();
    syncPosting();
}

// Sets complete to false when an employee is missing, tells the user and still returns the rows it
// has. The argument complete must point to a bool, as it is written unchecked.
std::vector<TextListRow> frmUgovorODelu::loadOrderRows(qint64 idNoz, bool* complete)
{
    ContractList::Load load = ContractList::load(bazaPlate(), idNoz);
    *complete = !load.missingEmployee;
    if (load.missingEmployee)
        messages().message(QStringLiteral("Greska pronalazenja radnika u bazi!"), MessageIcon::Error);
    return std::move(load.rows);
}

// The specification prints from totals_, while the boxes are for display. The non-taxable sum is
// written here on its own, to a hidden box that build() adds in this window.
void frmUgovorODelu::showTotals()
{
    totals_ = ContractList::sum(rows().rows());
    showOrderTotals(totals_);
    box(QStringLiteral("txtUkNeoporezivo"))->setText(shownAmount(totals_.neoporezivo));
}

// Refused typing or a value that calc_ finds out of range ends the posting before calc_.post()
// runs, and the caller gets false.
bool frmUgovorODelu::postPayee()
{
    return typedNumbersTaken(*binding_, calc_.outOfRange()) && calc_.post();
}

void frmUgovorODelu::clearPayee()
{
    calc_.sheet.setText(F::txtID_Radnik, QString());
    syncPosting();
}

// The local racun starts empty and is written to the sheet in the end, so a closed database, a
// missing table or a failed read clears the old account instead of leaving it beside a new choice.
void frmUgovorODelu::cmbRacun_Change()
{
    QString racun;
    guarded(QStringLiteral("Greska kod citanja racuna firme!"), [&] {
        // The item's text begins with the ID: for "3 - Name" the code is 3, and it is bound as a
        // parameter, not pasted into the SQL.
        const qint64 id = leadingCode(cmbRacun->currentText());
        if (!bazaPreduzecaOtvorena() || !bazaPreduzeca().hasTable(QStringLiteral("Banke")))
            return;
        racun = bazaPreduzeca()
                    .queryValue(QStringLiteral("SELECT Racun FROM Banke WHERE ID_BAnka = ?"), {id})
                    .toString();
    });
    calc_.sheet.setText(F::lblRacun, racun);
}

// The :: is needed to reach the free function; the plain name would find this method.
OtherIncomeRecapInput frmUgovorODelu::otherIncomeRecapInput() const
{
    return ::otherIncomeRecapInput(*this);
}

void frmUgovorODelu::cmdObracun_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        std::optional<CompanyData> podaci;
        if (bazaPreduzecaOtvorena())
            podaci = readCompanyData(bazaPreduzeca());
        const frmGlavni* glavni = frmGlavni::instance();
        StampajSpisakOstalih(*this, podaci, glavni ? glavni->logo() : QImage());
    });
}

void frmUgovorODelu::cmdIZvoz_Click()
{
    // The order's date sets the return's period.
    if (!datesTaken(this))
        return;
    PPPPDFiller* filler = openPPPPDFiller();
    if (!filler)
        return;  // the opener has told the user
    guarded(QStringLiteral("Greska kod popunjavanja prijave PPP-PD!"), [&] {
        Database& plate = bazaPlate();
        OrderPPPPDSettings settings;
        if (bazaPreduzecaOtvorena())
            settings.isplatilac = readPPPPDIsplatilac(bazaPreduzeca());
        // The fixed hours are taken as stored, zero included; without a settings record the field
        // keeps its default.
        if (const std::optional<Records::Postavke> p = Records::postavke(plate))
            settings.fiksniSati = p->fiksniSatiText;
        settings.sifraPredlog = ppppdCodePreset();
        // The marker last: the fill's first step hides both.
        if (PuniPPPPD(*this, plate, settings, *filler, askTypedNumber) && ppppdAdvances())
            filler->PokaziOznaku(PPPPDFiller::Oznaka::Akontacija);
    });
}

void frmUgovorODelu::cmdRekapRacuna_Click()
{
    guarded(QStringLiteral("Greska kod rekapitulacije uplatnih racuna!"), [this] { showOtherIncomeRecapitulation(this); });
}

void frmUgovorODelu::cmdOPJ_Click()
{
    guarded(QStringLiteral("Greska kod popunjavanja prijave OPJ!"),
            [this] { PuniPPOPJ(*this, [] { return otvoriPorezNaZarade(); }, askTypedNumber); });
}

// The opener does two things in a fixed order, storing the kind in a global and then opening the
// window. The kind is not restored afterwards.
void frmUgovorODelu::cmdOD_Click()
{
    guarded(QStringLiteral("Greska kod popunjavanja prijave OD!"), [this] {
        PuniPPOD(
            *this,
            [this] {
                // The return window takes the kind's accounts when it builds its rows.
                programState().gVrstaIsplateDoprinosi = kind();
                return otvoriDoprinose();
            },
            askTypedNumber);
    });
}

void frmUgovorODelu::cmdPoreska_Porez_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        StampajOPJ6(*this, bazaPreduzecaOtvorena() ? readCompanyData(bazaPreduzeca()) : std::nullopt);
    });
}

void frmUgovorODelu::cmdPrijavaDoprinosi_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        StampajMUN(*this, bazaPreduzecaOtvorena() ? readCompanyData(bazaPreduzeca()) : std::nullopt,
                   programState().gGodina);
    });
}

// Reads totals_.porez, so it depends on showTotals() having run for the chosen order; closed
// databases are passed as null.
void frmUgovorODelu::cmdSpeciFikacija_Click()
{
    guarded(QStringLiteral("Greska kod stampanja!"), [this] {
        const frmGlavni* glavni = frmGlavni::instance();
        StampajSpecifikaciju(QStringLiteral("PP OPJ6"), totals_.porez, false,
                             bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr,
                             bazaPlateOtvorena() ? &bazaPlate() : nullptr, glavni ? glavni->logo() : QImage());
    });
}

// Double clicks are matched by object name. A match returns true and ends the event there, even
// when the user gives no new number; whatever does not match goes to the base class.
bool frmUgovorODelu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString n = watched->objectName();
        for (F f : kRateLabels)
            if (n == name(f)) {
                guarded(QStringLiteral("Greska kod izracunavanja!"), [&] { calc_.overrideRate(f, askTypedNumber); });
                return true;
            }
        // Works although the box is read-only: that bars typing but not the double click.
        if (n == name(F::txtNeoporezivi)) {
            guarded(QStringLiteral("Greska kod izracunavanja!"), [&] { calc_.overrideNonTaxable(askTypedNumber); });
            return true;
        }
    }
    return OrderWindowBase::eventFilter(watched, event);
}
