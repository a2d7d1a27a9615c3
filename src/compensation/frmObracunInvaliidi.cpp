#include "compensation/frmObracunInvaliidi.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "compensation/disability.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {
const char* const kEmployeeBoxes[] = {"txtIme", "txtPrezime", "txtJMBG", "txtOpis", "txtKOeficijent",
                                      "txtFD",  "txtOU",      "txtTekuci"};
const char* const kAmountBoxes[] = {"txtSati", "txtNETO", "txtUskladjeni", "txtPZ", "txtDZO", "txtBruto",
                                    "txtZa_Refundaciju"};
const char* const kResultBoxes[] = {"txtPZ", "txtDZO", "txtBruto", "txtZa_Refundaciju"};
const QColor kRed(255, 0, 0);

QString shown(const QString& stored)
{
    return yuToUnicode(stored);
}
}  // namespace

frmObracunInvaliidi::frmObracunInvaliidi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmObracunInvaliidi"));
    setWindowTitle(QStringLiteral("Obracun nakanada invalidima II i III kategorije"));
    build();
    const ProgramState& s = programState();
    if (!readRate(int(readNumber(s.gMesecObracuna)), s.gGodinaObracuna))
        return;
    try {
        const std::optional<Disability::Kontrol> k = Disability::readKontrol(bazaPlate());
        if (!k) {
            messages().message(QStringLiteral("Unesite parametre za obracun naknada invalida"), MessageIcon::Error);
            closeWindow();
            return;
        }
        lblZOI->setText(plainNumber(readMoney(k->doprinosiZo)));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja parametara invalida!"), e);
        closeWindow();
    }
}

void frmObracunInvaliidi::build()
{
    model_ = new TextListModel({{QStringLiteral("Ime i prezime"), 2600, false, false, true},
                                {QStringLiteral("ID"), 800, false, false, true},
                                {QStringLiteral("naknada"), 1, false, true}},
                               this);
    listZ = storedTextTable(QStringLiteral("listZ"), model_, this);
    listZ->setMinimumSize(px(3800), px(4000));
    connect(listZ, &QTableView::doubleClicked, this, &frmObracunInvaliidi::listZ_DblClick);
    connect(listZ->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmObracunInvaliidi::listZ_ColumnClick);

    auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        boxes_[QString::fromLatin1(name)] = e;
        return e;
    };
    auto* fraZ = new QGroupBox(QStringLiteral("Zaposleni"), this);
    auto* z = new QGridLayout(fraZ);
    const std::pair<const char*, const char*> employee[] = {
        {"ID", "txtID_Radnik"}, {"Prezime:", "txtPrezime"}, {"Ime:", "txtIme"}, {"JMBG:", "txtJMBG"},
        {"Opis RM:", "txtOpis"}, {"Koef.", "txtKOeficijent"}, {"FD", "txtFD"}, {"OU", "txtOU"}, {"TR", "txtTekuci"}};
    // What the boxes hold at their widest; the others hold amounts.
    const std::pair<const char*, Widest> widest[] = {{"txtPrezime", Widest::Text}, {"txtIme", Widest::Text},
                                                     {"txtJMBG", Widest::Jmbg},    {"txtOpis", Widest::Text},
                                                     {"txtTekuci", Widest::Account}};
    int row = 0;
    for (const auto& [text, name] : employee) {
        z->addWidget(caption(QString::fromLatin1(text), fraZ), row, 0);
        QLineEdit* box = edit(name, true);
        for (const auto& [marked, kind] : widest)
            if (qstrcmp(marked, name) == 0)
                fitWidest(box, kind);
        z->addWidget(box, row, 1);
        ++row;
    }

    auto* right = new QGridLayout;
    lblMesec = new QLabel(this);
    lblMesec->setObjectName(QStringLiteral("lblMesec"));
    lblGodina = new QLabel(this);
    lblGodina->setObjectName(QStringLiteral("lblGodina"));
    right->addWidget(caption(QStringLiteral("MESEC:"), this), 0, 0);
    right->addWidget(lblMesec, 0, 1);
    right->addWidget(caption(QStringLiteral("GODINA:"), this), 1, 0);
    right->addWidget(lblGodina, 1, 1);
    auto amount = [&](const char* text, const char* name, bool readOnly, int r) {
        right->addWidget(caption(QString::fromLatin1(text), this), r, 0);
        QLineEdit* e = edit(name, readOnly);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0"));
        right->addWidget(e, r, 1);
        return e;
    };
    amount("Broj sati", "txtSati", false, 2);
    amount("NETO:", "txtNETO", false, 3);
    amount("Uskla|en iznos", "txtUskladjeni", false, 4);
    right->addWidget(caption(QStringLiteral("Porezi i doprinosi"), this), 5, 0, 1, 2);
    amount("Porez na naknadu:", "txtPZ", true, 6);
    amount("BRUTO:", "txtBruto", true, 7);
    right->addWidget(caption(QStringLiteral("Doprinosi na teret firme"), this), 8, 0, 1, 2);
    amount("Doprinosi ZO", "txtDZO", true, 9);
    lblZOI = new QLabel(this);
    lblZOI->setObjectName(QStringLiteral("lblZOI"));
    right->addWidget(lblZOI, 9, 2);
    amount("ZA REFUNDACJU:", "txtZa_Refundaciju", true, 10);
    for (const char* name : {"txtNETO", "txtUskladjeni"})
        connect(box(name), &QLineEdit::textEdited, this, [this] { typed_ = true; });

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(shown(QString::fromLatin1(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdIzNEto = button("cmdIzNEto", "   Izra~unaj iz NETO");
    cmdKnjiziKonacni = button("cmdKnjiziKonacni", "Proknji`i obra~un");
    cmdParametri = button("cmdParametri", "Parametri");
    cmdParametri->setEnabled(false);
    cmdIzlaz = button("cmdIzlaz", "");
    cmdIzlaz->setShortcut(QKeySequence(Qt::Key_Escape));
    cmdIzlaz->setMaximumWidth(px(400));
    connect(cmdIzNEto, &QPushButton::clicked, this, [this] { IzracunajNaknadu(); });
    connect(cmdKnjiziKonacni, &QPushButton::clicked, this, &frmObracunInvaliidi::cmdKnjiziKonacni_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &frmObracunInvaliidi::closeWindow);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIzNEto, cmdKnjiziKonacni, cmdParametri, cmdIzlaz})
        buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(fraZ);
    left->addWidget(listZ, 1);
    auto* legend = caption(QStringLiteral("Crvenim slovima su ozna~eni radnici kojima nije ura|en obra~un zarade za "
                                          "izabrani mesec"),
                           this);
    legend->setWordWrap(true);
    left->addWidget(legend);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(right);
    rightColumn->addStretch();
    rightColumn->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(rightColumn);
}

bool frmObracunInvaliidi::readRate(int mesec, int godina)
{
    try {
        const QVariant rate = bazaPlate().queryValue(
            QStringLiteral("SELECT IFNULL(porez_zarade, 0) FROM parametri_po_mesecima WHERE mesec = ? AND godina = ? "
                           "ORDER BY rowid LIMIT 1"),
            {mesec, godina});
        if (!rate.isValid()) {
            messages().message(QStringLiteral("Greska kod pronalazenja parametara za izabrani mesec!"), MessageIcon::Error);
            closeWindow();
            return false;
        }
        const Money stopa = Money::fromDouble(rate.toDouble());
        // What the boxes show was calculated at the rate before: the posting calculates again.
        if (stopaPoreza_ && *stopaPoreza_ != stopa)
            typed_ = true;
        stopaPoreza_ = stopa;
        return true;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja parametara!"), e);
        closeWindow();
        return false;
    }
}

void frmObracunInvaliidi::setLblMesec(const QString& text)
{
    lblMesec->setText(shown(text));
}

void frmObracunInvaliidi::setLblGodina(const QString& text)
{
    lblGodina->setText(shown(text));
    if (closing_)
        return;
    if (readRate(int(readNumber(lblMesec->text())), int(readNumber(lblGodina->text()))))
        UcitajInvalide();
}

bool frmObracunInvaliidi::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !closing_)
        UcitajInvalide();
    return QWidget::event(e);
}

void frmObracunInvaliidi::UcitajInvalide()
{
    try {
        Database& db = bazaPlate();
        const std::vector<qint32> posted =
            Disability::postedEmployees(db, int(readNumber(lblMesec->text())), int(readNumber(lblGodina->text())));
        std::vector<TextListRow> rows;
        for (const Disability::RegisterRow& r : Disability::readRegister(db)) {
            TextListRow row{{r.imePrezime, QString::number(r.idRadnik), plainNumber(r.naknada)}};
            if (std::find(posted.begin(), posted.end(), r.idRadnik) == posted.end())
                row.color = kRed;
            rows.push_back(std::move(row));
        }
        model_->setRows(std::move(rows));
    } catch (const std::exception& e) {
        model_->clear();
        reportError(QStringLiteral("Greska kod citanja invalida!"), e);
    }
}

void frmObracunInvaliidi::listZ_ColumnClick(int column)
{
    model_->sortByText(column);
}

void frmObracunInvaliidi::listZ_DblClick()
{
    if (model_->rowCount() == 0 || !listZ->currentIndex().isValid())
        return;
    setIdRadnik(QString::number(model_->code(listZ->currentIndex().row(), 1)));
}

void frmObracunInvaliidi::setIdRadnik(const QString& text)
{
    QLineEdit* id = box("txtID_Radnik");
    if (id->text() == text)
        return;
    id->setText(text);
    loadEmployee();
}

void frmObracunInvaliidi::loadEmployee()
{
    const qint32 n = qint32(readNumber(box("txtID_Radnik")->text()));
    const int mesec = int(readNumber(lblMesec->text()));
    const int godina = int(readNumber(lblGodina->text()));
    try {
        Database& db = bazaPlate();
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT Ime, Prezime, JMBG, radno_mesto, KOEFICIJENT, funkcijski_dodatak, otezani_uslovi, "
                           "tekuci_Racun FROM radnici WHERE ID_RADNIK = ?"),
            {n});
        for (int i = 0; i < 8; ++i) {
            QString value;
            if (!rs.eof())
                value = (i == 5 || i == 6) ? plainNumber(rs[i].number()) : rs[i].text();
            box(kEmployeeBoxes[i])->setText(shown(value));
        }
        if (const std::optional<Disability::Obracun> o = Disability::read(db, n, mesec, godina)) {
            box("txtSati")->setText(plainNumber(o->brojSati));
            box("txtNETO")->setText(plainNumber(o->neto));
            box("txtUskladjeni")->setText(plainNumber(o->uskladjeni));
            box("txtPZ")->setText(plainNumber(o->porez));
            box("txtDZO")->setText(plainNumber(o->doprinosZO));
            box("txtBruto")->setText(plainNumber(o->bruto));
            box("txtZa_Refundaciju")->setText(plainNumber(o->refundacija));
            typed_ = false;
            return;
        }
        if (const std::optional<Money> naknada = Disability::naknadaOf(db, n))
            box("txtNETO")->setText(plainNumber(*naknada));
        const std::optional<Disability::Kontrol> k = Disability::readKontrol(db);
        if (!k) {
            messages().message(QStringLiteral("Unesite parametre za obracun naknada invalida"), MessageIcon::Error);
            closeWindow();
            return;
        }
        box("txtUskladjeni")->setText(plainNumber(readMoney(k->uskladjen)));
        // Not the hours of the employee loaded before him.
        box("txtSati")->setText(QStringLiteral("0"));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod ucitavanja radnika!"), e);
        return;
    }
    IzracunajNaknadu();
}

std::optional<frmObracunInvaliidi::Typed> frmObracunInvaliidi::typedBoxes(bool posting)
{
    // An empty net calculates as 0; a posting needs one.
    const std::optional<Money> noNeto = posting ? std::nullopt : std::optional<Money>(Money());
    Typed t;
    const std::optional<double> sati =
        numberInBox(box("txtSati"), QStringLiteral("Broj sati"), NumberRange::hours(), 0.0);
    if (!sati)
        return std::nullopt;
    t.sati = *sati;
    const std::optional<Money> neto = amountInBox(box("txtNETO"), QStringLiteral("NETO:"), NumberRange::amount(), noNeto);
    if (!neto)
        return std::nullopt;
    t.neto = *neto;
    const std::optional<Money> uskladjeni =
        amountInBox(box("txtUskladjeni"), QStringLiteral("Uskla|en iznos"), NumberRange::amount(), Money());
    if (!uskladjeni)
        return std::nullopt;
    t.uskladjeni = *uskladjeni;
    return t;
}

bool frmObracunInvaliidi::IzracunajNaknadu()
{
    const std::optional<Typed> typed = typedBoxes(false);
    if (!typed)
        return false;
    std::optional<Disability::Result> r;
    try {
        r = Disability::izracunaj(typed->neto, typed->uskladjeni, stopaPoreza_.value_or(Money()),
                                  readMoney(lblZOI->text()));
    } catch (const MoneyRangeError&) {
        for (const char* name : kResultBoxes)
            box(name)->clear();
        messages().message(moneyOutOfRangeText(), MessageIcon::Warning);
        return false;
    }
    if (!r) {
        messages().message(QStringLiteral("Neispravna stopa poreza za izabrani mesec!"), MessageIcon::Error);
        return false;
    }
    box("txtBruto")->setText(plainNumber(r->bruto));
    box("txtPZ")->setText(plainNumber(r->porez));
    box("txtDZO")->setText(plainNumber(r->doprinos));
    box("txtZa_Refundaciju")->setText(plainNumber(r->refundacija));
    typed_ = false;
    return true;
}

void frmObracunInvaliidi::cmdKnjiziKonacni_Click()
{
    const qint32 id = qint32(readNumber(box("txtID_Radnik")->text()));
    if (id == 0) {
        messages().message(QStringLiteral("Niste izabrali radnika!"), MessageIcon::Warning);
        return;
    }
    // What is stored must agree with the amounts typed since the last
    // calculation; results a calculation could not give are never stored.
    bool calculated = !typed_;
    for (const char* name : kResultBoxes)
        calculated = calculated && !box(name)->text().trimmed().isEmpty();
    if (!calculated && !IzracunajNaknadu())
        return;
    const std::optional<Typed> typed = typedBoxes(true);
    if (!typed)
        return;
    if (typed->neto == Money()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke!"), MessageIcon::Warning);
        box("txtNETO")->setFocus();
        return;
    }
    Disability::Obracun o;
    try {
        auto money = [this](const char* name) { return readMoney(box(name)->text()); };
        o.idRadnik = id;
        o.mesec = int(readNumber(lblMesec->text()));
        o.godina = int(readNumber(lblGodina->text()));
        o.brojSati = typed->sati;
        o.neto = typed->neto;
        o.uskladjeni = typed->uskladjeni;
        o.porez = money("txtPZ");
        o.doprinosZO = money("txtDZO");
        o.bruto = money("txtBruto");
        o.refundacija = money("txtZa_Refundaciju");
        o.tekuciRacun = unicodeToYu(box("txtTekuci")->text());
        o.dzoProcenat = readNumber(lblZOI->text());
        Disability::post(bazaPlate(), o);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod knjizenja obracuna! Nista nije proknjizeno."), e);
        return;
    }
    messages().message(QStringLiteral("Obracun je proknjizen!"), MessageIcon::Information);
    PobrisiPolja();
    UcitajInvalide();
}

void frmObracunInvaliidi::PobrisiPolja()
{
    box("txtID_Radnik")->clear();
    for (const char* name : kEmployeeBoxes)
        box(name)->clear();
    for (const char* name : kAmountBoxes)
        box(name)->clear();
    typed_ = false;
}

void frmObracunInvaliidi::closeWindow()
{
    if (closing_)
        return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] { WindowRegistry::closeChild(this); });
}
