#include "master/frmPodesavanja.h"
#include "common/numberbox.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "app/programstate.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "common/typedcodes.h"
#include "db/parametri.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QMetaObject>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtGui/QScreen>
#include <cmath>
#include <optional>
#include <vector>

namespace {


constexpr int kRowsPerColumn = 40;


QString shownDate(const Field& f)
{
    const QDateTime dt = f.dateTime();
    if (!dt.isValid())
        return f.text();
    if (f.text().size() > 10)
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// A column's value as its box shows it, without the blank that follows.
QString shownValue(const Field& f, bool asStored)
{
    if (f.isNull())
        return {};
    switch (f.kind()) {
    case FieldKind::YesNo:
        return f.yes() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return shownDate(f);
    case FieldKind::Single:
        // A single keeps about seven digits; more would show the binary residue.
        return plainNumber(QString::number(f.number(), 'g', 7).toDouble());
    case FieldKind::Text:
    case FieldKind::Memo:
        return asStored ? f.text() : yuToUnicode(f.text());
    default:
        return f.text();
    }
}

bool isNumberKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Byte:
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Single:
    case FieldKind::Double:
    case FieldKind::Currency:
        return true;
    default:
        return false;
    }
}

// What an empty box gives a number column other than currency (which takes
// 0): a long column takes 0, the other kinds need a number.
std::optional<double> emptyNumber(FieldKind kind)
{
    if (kind == FieldKind::Long)
        return 0.0;
    return std::nullopt;
}

// A yes/no box: "True" or "False" as the editor shows them, in any case, or
// a whole number (0 is no, any other yes); empty is no. Anything else is
// refused naming the box, which gets the focus.
std::optional<qint64> yesNoInBox(QLineEdit* box, const QString& naziv)
{
    const QString trimmed = trimBlanks(box->text());
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return 0;
    if (trimmed.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return 1;
    if (const std::optional<long long> n = typedWhole(trimmed, -2147483648LL, 2147483647))
        return *n != 0 ? 1 : 0;
    messages().message(QStringLiteral("U polju \"%1\" mora biti True ili False!").arg(naziv), MessageIcon::Warning);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

// The value a text or date box gives its column: the trimmed text as it is,
// and the database refuses what does not convert.
QVariant valueFor(const FieldDef& def, const QString& boxText, bool asStored)
{
    const QString trimmed = trimBlanks(boxText);
    switch (def.kind) {
    case FieldKind::Text:
    case FieldKind::Memo: {
        const QString stored = asStored ? trimmed : unicodeToYu(trimmed);
        const int size = def.size > 0 ? def.size : 50;
        if (def.kind == FieldKind::Text && stored.size() > size)
            throw DbError(DbError::ConversionError,
                          QStringLiteral("text too long for field %1").arg(def.name));
        return stored;
    }
    default:
        return trimmed;
    }
}

// Whether an empty box leaves its number column empty: a calculation
// parameter whose emptiness means something of its own, not 0.
bool keepsEmpty(const QString& tabela, const QString& column)
{
    const Parametri::Column* c = Parametri::columnNamed(column);
    return tabela.compare(Parametri::kTabela, Qt::CaseInsensitive) == 0 && c && c->keepsEmpty;
}

// A money column: within the money type, to its four decimals.
NumberRange moneyColumn(bool negativeToo = false)
{
    NumberRange range = NumberRange::amount(negativeToo);
    range.decimals = 4;
    return range;
}

NumberRange unitRange(const Parametri::Column& column)
{
    switch (column.unit) {
    case Parametri::Unit::Money:
        // A price of work is kept to four decimals; every other amount is paid in dinars and para.
        if (QLatin1String(column.parametri).startsWith(QLatin1String("cena_rada"), Qt::CaseInsensitive))
            return moneyColumn();
        return NumberRange::amount();
    case Parametri::Unit::Percent:
        return NumberRange::rate();
    case Parametri::Unit::Surcharge:
        // Work on a holiday is paid 110 % more at the least.
        return {0, 1000, 4};
    case Parametri::Unit::Number:
    case Parametri::Unit::Text:
        break;
    }
    // The average work-performance grade.
    return {0, 10, 4};
}

struct NamedRange {
    const char* column;
    NumberRange range;
};

// How a number box shows its column's value so that its rule reads it back
// as it: an amount (the money type to its four decimals at the most) in the
// one form of an amount, a rate, count, code or a number the program does
// not interpret plainly.
QString shownInBox(const QString& stored, const NumberRange& range)
{
    if (range.isMoney() && range.decimals <= NumberRange::money().decimals)
        return shownAmount(stored);
    const std::optional<double> value = readWholeNumber(stored);
    if (!value || !std::isfinite(*value))
        return stored;
    return unambiguousNumber(plainNumber(*value));
}

}  // namespace

NumberRange columnRange(const QString& tabela, const QString& column, FieldKind kind)
{
    const NumberRange rate = NumberRange::rate();
    const NumberRange switchValue = NumberRange::whole(0, 1);
    const NumberRange batch = NumberRange::whole(0, 999999);
    // A shift of the printed order in millimetres, either way across an A4 page.
    const NumberRange shift{-210, 210, 2};
    const NumberRange exchangeRate{0, 1000000, 4};
    const NamedRange postavke[] = {
        {"nacin_obracuna", NumberRange::whole(0, 2)}, {"na_pola_meseca", switchValue},
        {"fiksni_sati", NumberRange::hours()},        {"bruto_osnovna", switchValue},
        {"solidarni_porez", switchValue},             {"stimulacije_uredba", rate},
        {"ukupan_minuli_rad", switchValue},           {"x_pomeranje_nalog", shift},
    };
    const NamedRange kurs[] = {{"kurs_eur", exchangeRate}, {"kurs_chf", exchangeRate}, {"kurs_usd", exchangeRate}};
    const NamedRange podaciPpppd[] = {
        {"tip_isplatioca", NumberRange::whole(0, 7)}, {"uk_radnika", NumberRange::whole(0, 999999)},
        {"sledeci_placanje", batch},                  {"sledeci_preuzimanje", batch},
    };
    const NamedRange vlasnik[] = {
        {"iznos_poreskog_oslobojenja", NumberRange::amount()}, {"porez_zarade", rate}, {"Doprinosi_PIO", rate},
        {"Doprinosi_zo", rate}, {"doprinosi_nezaposlenost", rate}, {"najniza_osnovica", NumberRange::amount()},
        {"najvisa_osnovica", NumberRange::amount()},
    };
    auto find = [&column](const auto& table) -> std::optional<NumberRange> {
        for (const NamedRange& named : table)
            if (column.compare(QLatin1String(named.column), Qt::CaseInsensitive) == 0)
                return named.range;
        return std::nullopt;
    };
    std::optional<NumberRange> named;
    if (tabela.compare(QLatin1String("parametri"), Qt::CaseInsensitive) == 0) {
        if (const Parametri::Column* c = Parametri::columnNamed(column); c && c->unit != Parametri::Unit::Text)
            named = unitRange(*c);
    } else if (tabela.compare(QLatin1String("postavke"), Qt::CaseInsensitive) == 0) {
        named = find(postavke);
    } else if (tabela.compare(QLatin1String("kurs"), Qt::CaseInsensitive) == 0) {
        named = find(kurs);
    } else if (tabela.compare(QLatin1String("podaci_ppppd"), Qt::CaseInsensitive) == 0) {
        named = find(podaciPpppd);
    } else if (tabela.compare(QLatin1String("parametri_vlasnik"), Qt::CaseInsensitive) == 0) {
        named = find(vlasnik);
    }
    if (named)
        return *named;
    switch (kind) {
    case FieldKind::Byte:
        return NumberRange::whole(0, 255);
    case FieldKind::Integer:
        return NumberRange::whole(-32768, 32767);
    case FieldKind::Long:
        return NumberRange::whole(-2147483648.0, 2147483647.0);
    case FieldKind::Currency:
        return moneyColumn(true);
    default:
        return NumberRange::any();
    }
}

frmPodesavanja::frmPodesavanja(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPodesavanja"));
    setModal(true);
    setFont(screenFont(9.75));

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(px(120));
    m_grid->setVerticalSpacing(1);
    addColumnControls(0);

    cmdSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdSnimi->setAutoDefault(true);
    cmdSnimi->setMinimumSize(px(1335), px(855));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setAutoDefault(false);
    cmdIzlaz->setMinimumSize(px(375) * 2, px(375));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    // A table of many columns is taller than a small screen: the fields scroll,
    // the buttons stay in view.
    auto* fields = new QWidget;
    fields->setLayout(m_grid);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    layout->addLayout(buttons);

    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
}

frmPodesavanja::~frmPodesavanja() = default;

void frmPodesavanja::showEvent(QShowEvent* event)
{
    // As large as the fields need, as long as the screen has room.
    const QSize needed = m_scroll->widget()->sizeHint() + QSize(20, 4);
    QSize room = needed;
    if (const QScreen* s = screen())
        room = s->availableGeometry().size() - QSize(40, 120 + cmdSnimi->sizeHint().height());
    m_scroll->setMinimumSize(needed.boundedTo(room));
    adjustSize();
    QDialog::showEvent(event);
}

QPoint frmPodesavanja::gridCell(int i)
{
    const int r = i % kRowsPerColumn;
    const int c = i / kRowsPerColumn;
    if (r == 0 && c > 0)
        return QPoint(c - 1, kRowsPerColumn);  // the bottom row of the previous column
    return QPoint(c, r);
}

void frmPodesavanja::addColumnControls(int i)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Labela_%1").arg(i));
    label->setTextFormat(Qt::PlainText);
    label->setFont(screenFont(8.25));
    label->setMinimumWidth(px(1880) - px(120));
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("text_%1").arg(i));
    box->setFont(screenFont(8.25));
    box->setFixedWidth(px(3615));
    box->installEventFilter(this);
    const QPoint cell = gridCell(i);
    m_grid->addWidget(label, cell.y(), 2 * cell.x());
    m_grid->addWidget(box, cell.y(), 2 * cell.x() + 1);
    if (i > 0)
        setTabOrder(text.back(), box);
    Labela.push_back(label);
    text.push_back(box);
}

bool frmPodesavanja::INTELI(const QString& tabela)
{
    m_tabela = tabela;
    setWindowTitle(tabela);
    m_rs.reset();
    try {
        Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
        if (!db)
            throw DbError(DbError::FileNotFound, QStringLiteral("no payroll database is open"));
        m_rs = std::make_unique<Recordset>(db->openRecordset(tabela));
        if (!m_rs->updatable())
            throw DbError(DbError::ReadOnly, QStringLiteral("%1 is not a table").arg(tabela));
    } catch (const std::exception& e) {
        m_rs.reset();
        reportError(QStringLiteral("Greska kod otvaranja tabele: ") + tabela, e);
        return false;
    }

    // A window built before for another table keeps only its designed first row.
    while (text.size() > 1) {
        delete Labela.back();
        delete text.back();
        Labela.pop_back();
        text.pop_back();
    }
    const int n = m_rs->fieldCount();
    for (int i = 1; i < n; ++i)
        addColumnControls(i);
    fill();
    return true;
}

bool frmPodesavanja::showsAsStored(int i) const
{
    // The payer data's second box is in a plain font, and e-mail addresses
    // are not words: both show the stored characters as they are.
    if (m_tabela == QLatin1String("podaci_ppppd") && i == 1)
        return true;
    return m_rs && m_rs->fieldName(i).contains(QLatin1String("mail"), Qt::CaseInsensitive);
}

void frmPodesavanja::fill()
{
    const bool empty = m_rs->recordCount() == 0;
    if (!empty)
        m_rs->moveFirst();
    for (int i = 0; i < int(text.size()); ++i) {
        Labela[i]->setText(m_rs->fieldName(i));
        QString shown = empty ? QString() : shownValue(m_rs->field(i), showsAsStored(i));
        if (const FieldDef def = m_rs->fieldDef(i); !empty && isNumberKind(def.kind))
            shown = shownInBox(shown, columnRange(m_tabela, def.name, def.kind));
        text[i]->setText(empty ? shown : shown + QLatin1Char(' '));
    }
}

void frmPodesavanja::cmdSnimi_Click()
{
    if (!m_rs)
        return;
    // A number or yes/no box is taken whole before anything is written, or
    // refused by its box's name rather than stored as its leading number. An
    // amount is stored as taken, exact to the para, not through a double.
    std::vector<QVariant> taken(text.size());
    std::vector<bool> leftEmpty(text.size(), false);
    for (int i = 0; i < int(text.size()); ++i) {
        const FieldDef def = m_rs->fieldDef(i);
        if (isNumberKind(def.kind) && keepsEmpty(m_tabela, def.name) && text[i]->text().trimmed().isEmpty()) {
            leftEmpty[std::size_t(i)] = true;
            continue;
        }
        if (def.kind == FieldKind::Currency) {
            const std::optional<Money> amount =
                amountInBox(text[i], def.name, columnRange(m_tabela, def.name, def.kind), Money());
            if (!amount)
                return;
            taken[std::size_t(i)] = QVariant::fromValue(*amount);
        } else if (isNumberKind(def.kind)) {
            const std::optional<double> number =
                numberInBox(text[i], def.name, columnRange(m_tabela, def.name, def.kind), emptyNumber(def.kind));
            if (!number)
                return;
            taken[std::size_t(i)] = *number;
        } else if (def.kind == FieldKind::YesNo) {
            const std::optional<qint64> yes = yesNoInBox(text[i], def.name);
            if (!yes)
                return;
            taken[std::size_t(i)] = *yes;
        }
    }
    try {
        if (m_rs->recordCount() == 0) {
            m_rs->addNew();
        } else {
            m_rs->moveFirst();
            m_rs->edit();
        }
        for (int i = 0; i < int(text.size()); ++i) {
            const FieldDef def = m_rs->fieldDef(i);
            if (def.kind == FieldKind::Counter)
                continue;  // the record's own number is the database's to give
            const QVariant& value = taken[std::size_t(i)];
            if (leftEmpty[std::size_t(i)])
                m_rs->setValue(i, QVariant());
            else
                m_rs->setValue(i, value.isValid() ? value : valueFor(def, text[i]->text(), showsAsStored(i)));
        }
        m_rs->update();
    } catch (const std::exception& e) {
        try {
            if (m_rs->editMode() != Recordset::EditMode::None)
                m_rs->cancelUpdate();
        } catch (const std::exception&) {
        }
        // A database another workstation holds says so; it is not the data typed.
        if (!reportIfBusy(e))
            messages().message(QStringLiteral("Neispravno uneti podaci!"), MessageIcon::Error);
        return;
    }
    accept();
}

bool frmPodesavanja::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // After the click that gave the focus has placed the cursor.
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPodesavanja::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && windowTitle() == QLatin1String("podaci_ppppd") && text.size() > 1) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(8.25);
        text[1]->setFont(arial);
    }
}
