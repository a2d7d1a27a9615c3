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
const std::pair<const char*, const char*> kBoxes[] = {
    {"txtM2003", "Naknade zarade za mart 2003"},
    {"txtP2003", "50% mes zarade u Republici u 2003."},
    {"txtZadnji_Procenat", "Poslednji procenat uskla|enja"},
    {"txtUskladjen", "Uskla|en iznos 50% mes zarade"},
    {"txtDoprinosiZO", "Doprinosi za ZO invalida"},
    {"txtTekuciZO", "Teku}i ra~un za doprinose ZO"},
};

// The range of a number box: amounts and rates; nothing for the account.
std::optional<NumberRange> rangeOf(const char* name)
{
    if (qstrcmp(name, "txtTekuciZO") == 0)
        return std::nullopt;
    if (qstrcmp(name, "txtZadnji_Procenat") == 0 || qstrcmp(name, "txtDoprinosiZO") == 0)
        return NumberRange::rate();
    return NumberRange::amount();
}
}  // namespace

frmInvalidi::frmInvalidi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInvalidi"));
    setWindowTitle(QStringLiteral("Invalidi II i III kategorije"));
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

    try {
        const std::optional<Disability::Kontrol> k = Disability::readKontrol(bazaPlate());
        const QString zero = QStringLiteral("0");
        const QString values[6] = {k ? k->m2003 : zero,     k ? k->p2003 : zero,       k ? k->zadnjiProcenat : zero,
                                   k ? k->uskladjen : zero, k ? k->doprinosiZo : zero, k ? k->tekuciZo : zero};
        int i = 0;
        for (const auto& [name, text] : kBoxes) {
            const QString& value = values[i++];
            const std::optional<NumberRange> range = rangeOf(name);
            boxes[QString::fromLatin1(name)]->setText(range ? shownNumber(value, *range) : yuToUnicode(value));
        }
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod citanja invalida!"), e);
    }
}

void frmInvalidi::PrikaziInvalide()
{
    std::vector<TextListRow> rows;
    for (const Disability::RegisterRow& r : Disability::readRegister(bazaPlate()))
        rows.push_back({{QString::number(r.idRadnik), r.imePrezime, r.jmbg, r.kategorija, r.naknada}});
    model_->setRows(std::move(rows));
}

qint32 frmInvalidi::selectedId() const
{
    const int row = listINV->currentIndex().isValid() ? listINV->currentIndex().row() : -1;
    return row < 0 ? 0 : qint32(model_->code(row, 0));
}

void frmInvalidi::cmdDodaj_Click()
{
    TraziZaposlenog(this, false);
}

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
        if (!Disability::setNaknada(bazaPlate(), id, *naknada)) {
            messages().message(QStringLiteral("Greska kod pronalazenja invalida!"), MessageIcon::Warning);
            return;
        }
        PrikaziInvalide();
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja invalida!"), e);
    }
}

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
    // The five numbers by the one rule of typed numbers, each in the range of what it means.
    QString typed[5];
    int i = 0;
    for (const auto& [name, caption] : kBoxes) {
        const std::optional<NumberRange> range = rangeOf(name);
        if (!range)
            continue;
        const std::optional<double> value =
            numberInBox(boxes[QString::fromLatin1(name)], QString::fromLatin1(caption), *range);
        if (!value)
            return;
        typed[i++] = plainNumber(*value);
    }
    try {
        Disability::saveKontrol(bazaPlate(), {typed[0], typed[1], typed[2], typed[3], typed[4],
                                              unicodeToYu(boxes[QStringLiteral("txtTekuciZO")]->text())});
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod snimanja parametara!"), e);
        return;
    }
    // What was taken, in the form the window shows it.
    i = 0;
    for (const auto& [name, caption] : kBoxes)
        if (const std::optional<NumberRange> range = rangeOf(name))
            boxes[QString::fromLatin1(name)]->setText(shownNumber(typed[i++], *range));
    messages().message(QStringLiteral("Zavrseno je snimanje parametara!"), MessageIcon::Information);
}

bool frmInvalidi::naknadaTaken(Money naknada)
{
    const QString refused = numberRefusal(naknada, QStringLiteral("Naknada"), NumberRange::amount());
    if (!refused.isEmpty())
        messages().message(refused, MessageIcon::Warning);
    return refused.isEmpty();
}
