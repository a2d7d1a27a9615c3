/*
 * Keeps the register of employees with a compensation each and, beside it, the six values of the
 * control record. A change of the register is stored at once and the list read again, while the
 * six boxes are stored together by cmdSnimi_Click. Adding takes two steps: cmdDodaj_Click opens
 * the employee search, and the picked number arrives in setLblID, which asks for the amount and
 * adds the row. PrikaziInvalide lets database errors through, so whoever calls it has to catch and
 * report them.
 */
#include "compensation/frmInvalidi.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "compensation/disability.h"
#include "master/frmTraziZaposlenog.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {
// Object name and caption of each box, in the order they stand on the window. The names must agree
// with those used in showNumbers and cmdSnimi_Click; the captions also name the box when a number
// is refused.
const std::pair<const char*, const char*> kBoxes[] = {
    {"txtM2003", "Naknade zarade za mart 2003"},
    {"txtP2003", "50% mes zarade u Republici u 2003."},
    {"txtZadnji_Procenat", "Poslednji procenat uskla|enja"},
    {"txtUskladjen", "Uskla|en iznos 50% mes zarade"},
    {"txtDoprinosiZO", "Doprinosi za ZO invalida"},
    {"txtTekuciZO", "Teku}i ra~un za doprinose ZO"},
};

const char* captionOf(const char* name)
{
    // The characters are compared, not the pointers, as equal literals need not share one address.
    for (const auto& [box, caption] : kBoxes)
        if (qstrcmp(box, name) == 0)
            return caption;
    // A name without an entry serves as its own caption, so a message still names something.
    return name;
}

// The control record's amounts and rates, each in the form its box reads back.
void showNumbers(const std::map<QString, QLineEdit*>& boxes, const Disability::Kontrol& k)
{
    // at() throws for a name that is not in the map, where the index operator would add a null
    // pointer under it.
    auto set = [&boxes](const char* name, const QString& text) { boxes.at(QString::fromLatin1(name))->setText(text); };
    // An amount that is absent leaves its box empty, which keeps it apart from a stored 0.
    auto amount = [](const std::optional<Money>& m) { return m ? shownAmount(*m) : QString(); };
    set("txtM2003", amount(k.m2003));
    set("txtP2003", amount(k.p2003));
    set("txtZadnji_Procenat", shownNumber(k.zadnjiProcenat, NumberRange::rate()));
    set("txtUskladjen", amount(k.uskladjen));
    set("txtDoprinosiZO", shownNumber(k.doprinosiZo, NumberRange::rate()));
}
}  // namespace

frmInvalidi::frmInvalidi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInvalidi"));
    setWindowTitle(QStringLiteral("Invalidi II i III kategorije"));
    // The order of the columns is relied on elsewhere: PrikaziInvalide fills them in this order,
    // selectedId reads the number from column 0 and cmdObrisi_Click the name from column 1.
    model_ = new TextListModel({{QStringLiteral("ID"), 1000},
                                {QStringLiteral("Prezime i ime"), 3600},
                                {QStringLiteral("JMBG"), 2000},
                                {QStringLiteral("Kat."), 700},
                                {QStringLiteral("Naknada"), 1300, true}},
                               this);
    listINV = storedTextTable(QStringLiteral("listINV"), model_, this);
    listINV->setMinimumSize(px(6000), px(4500));

    auto* right = new QVBoxLayout;
    for (const auto& [name, text] : kBoxes) {
        right->addWidget(caption(QString::fromLatin1(text), this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(px(3000));
        if (qstrcmp(name, "txtTekuciZO") == 0)
            fitWidest(e, Widest::Account);
        // The map only finds the boxes by name; the window owns them as their parent.
        boxes[QString::fromLatin1(name)] = e;
        right->addWidget(e);
    }
    right->addStretch();
    lblID = new QLabel(this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(text)), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdDodaj = button("cmdDodaj", "Dodaj invalida na listu");
    cmdObrisi = button("cmdObrisi", "Obri{i invalida sa liste");
    cmdSnimi = button("cmdSnimi", "Snimi");
    cmdIzlaz = button("cmdIzlaz", "Izlaz");
    cmdSnimi->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdDodaj);
    bottom->addWidget(cmdObrisi);
    bottom->addWidget(caption(QStringLiteral("Dvoklikom menjate iznos naknade"), this));
    bottom->addStretch();
    bottom->addWidget(cmdSnimi);
    bottom->addWidget(cmdIzlaz);

    auto* top = new QHBoxLayout;
    top->addWidget(listINV, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(lblID);

    connect(cmdDodaj, &QPushButton::clicked, this, &frmInvalidi::cmdDodaj_Click);
    connect(cmdObrisi, &QPushButton::clicked, this, &frmInvalidi::cmdObrisi_Click);
    connect(cmdSnimi, &QPushButton::clicked, this, &frmInvalidi::cmdSnimi_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
    connect(listINV, &QTableView::doubleClicked, this, &frmInvalidi::listINV_DblClick);
    // Enter saves wherever the focus is.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, &frmInvalidi::cmdSnimi_Click);

    // Without a control record all six values start at 0, so the window can be filled in and saved
    // the first time. A failed read is reported and the window still opens, with whatever was
    // filled before the failure.
    try {
        const QString zero = QStringLiteral("0");
        const Disability::Kontrol k =
            Disability::readKontrol(bazaPlate()).value_or(Disability::Kontrol{Money(), Money(), zero, Money(), zero, zero});
        showNumbers(boxes, k);
        // The account is text and needs conversion from the stored coding, so it is set here and
        // not in showNumbers, which after a save rewrites the five numbers only.
        boxes[QStringLiteral("txtTekuciZO")]->setText(yuToUnicode(k.tekuciZo));
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja invalida!"), e);
    }
}

// The rows are collected completely before the model gets them, so a read that throws leaves the
// list on show unchanged.
void frmInvalidi::PrikaziInvalide()
{
    std::vector<TextListRow> rows;
    for (const Disability::RegisterRow& r : Disability::readRegister(bazaPlate()))
        rows.push_back({{QString::number(r.idRadnik), r.imePrezime, r.jmbg, r.kategorija, r.naknada}});
    model_->setRows(std::move(rows));
}

// Gives 0 when no row is current. The number comes from the model's first column, not from lblID,
// which holds the employee picked last in the search.
qint32 frmInvalidi::selectedId() const
{
    const int row = listINV->currentIndex().isValid() ? listINV->currentIndex().row() : -1;
    return row < 0 ? 0 : qint32(model_->code(row, 0));
}

void frmInvalidi::cmdDodaj_Click()
{
    TraziZaposlenog(this, false);
}

// The register is asked before the amount, so nobody types an amount for an employee who is
// already on the list. No answer or a refused amount ends the adding with the register untouched,
// though lblID keeps the number.
void frmInvalidi::setLblID(qint32 id)
{
    lblID->setText(QString::number(id));
    try {
        Database& db = bazaPlate();
        if (Disability::isRegistered(db, id)) {
            messages().message(QStringLiteral("Vec ste ubacili invalida!"), MessageIcon::Warning);
            return;
        }
        const std::optional<Money> naknada =
            messages().askNumber(QStringLiteral("Unesite iznos nakanade za invalida!"), std::nullopt, false,
                                 NumberRange::amount());
        if (!naknada || !naknadaTaken(*naknada))
            return;
        Disability::addToRegister(db, id, *naknada);
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja invalida!"), e);
    }
}

// The employee's number is read before the dialog opens, so the amount goes to the row that was
// current at the double click. An amount not given or refused changes nothing.
void frmInvalidi::listINV_DblClick()
{
    if (model_->rowCount() == 0)
        return;
    const qint32 id = selectedId();
    const std::optional<Money> naknada =
        messages().askNumber(QStringLiteral("Unesite iznos naknade za invalida"), std::nullopt, false, NumberRange::amount());
    if (!naknada || !naknadaTaken(*naknada))
        return;
    try {
        // False means that no row was found for the number; that gets its own message, apart from
        // the database errors caught below.
        if (!Disability::setNaknada(bazaPlate(), id, *naknada)) {
            messages().message(QStringLiteral("Greska kod pronalazenja invalida!"), MessageIcon::Warning);
            return;
        }
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja invalida!"), e);
    }
}

// Nothing is removed without a row for the command and a yes to the question, which shows the name
// from the list.
void frmInvalidi::cmdObrisi_Click()
{
    const std::optional<int> chosen = rowForCommand(*model_);
    if (!chosen)
        return;
    const int row = *chosen;
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obrisete invalida: ") + model_->cell(row, 1)
                                + QStringLiteral("?")))
        return;
    try {
        Disability::removeFromRegister(bazaPlate(), selectedId());
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod brisanja invalida!"), e);
    }
}

void frmInvalidi::cmdSnimi_Click()
{
    // The numbers by the one rule of typed numbers, each in the range of what
    // it means; the amounts exact to the para.
    auto box = [this](const char* name) { return boxes[QString::fromLatin1(name)]; };
    auto amount = [&](const char* name, std::optional<Money>& to) {
        to = amountInBox(box(name), QString::fromLatin1(captionOf(name)));
        return to.has_value();
    };
    // The control record keeps its rates as text, so the number read is turned back into plain
    // digits. A refused box leaves the target as it was and gives false.
    auto rate = [&](const char* name, QString& to) {
        const std::optional<double> value = numberInBox(box(name), QString::fromLatin1(captionOf(name)), NumberRange::rate());
        if (value)
            to = plainNumber(*value);
        return value.has_value();
    };
    Disability::Kontrol k;
    // The chain stops at the first box refused: if txtP2003 fails, the three after it are not read
    // and only one box is reported. The record is saved only when all five have passed.
    if (!amount("txtM2003", k.m2003) || !amount("txtP2003", k.p2003) || !rate("txtZadnji_Procenat", k.zadnjiProcenat)
        || !amount("txtUskladjen", k.uskladjen) || !rate("txtDoprinosiZO", k.doprinosiZo))
        return;
    // The reverse of the conversion made when the window was loaded.
    k.tekuciZo = unicodeToYu(box("txtTekuciZO")->text());
    try {
        Disability::saveKontrol(bazaPlate(), k);
    } catch (const std::exception& e) {
        // Leaving here keeps the boxes as typed, so the save can be tried again without entering
        // them anew.
        reportError(QStringLiteral("Greska kod snimanja parametara!"), e);
        return;
    }
    // What was taken, in the form the window shows it.
    showNumbers(boxes, k);
    messages().message(QStringLiteral("Zavrseno je snimanje parametara!"), MessageIcon::Information);
}

bool frmInvalidi::naknadaTaken(Money naknada)
{
    // The refusal comes back as the text of the message; an empty text means that the amount is
    // accepted.
    const QString refused = numberRefusal(naknada, QStringLiteral("Naknada"), NumberRange::amount());
    if (!refused.isEmpty())
        messages().message(refused, MessageIcon::Warning);
    return refused.isEmpty();
}
