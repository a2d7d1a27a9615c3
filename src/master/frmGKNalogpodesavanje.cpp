/*
 * Edits how the journal is posted to the ledger: by a predefined scheme or by the firm's own debit
 * and credit accounts. The constructor builds the controls and `Form_Load` fills them from the
 * payroll database; `cmdSnimi_Click` hands the scheme number and the accounts back in one call,
 * and the window stays open. The array `konto` ties these steps together, since building, loading,
 * defaults and saving walk it in the same order. Ctrl+U and Enter are caught by an event filter
 * before the controls see them.
 */
#include "master/frmGKNalogpodesavanje.h"
#include "common/typedcodes.h"
#include "app/firmdatabases.h"
#include "app/windowregistry.h"
#include "app/screenstyle.h"
#include "app/dialogservice.h"
#include "app/programstate.h"
#include "db/gknalog.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

}  // namespace

frmGKNalogpodesavanje::frmGKNalogpodesavanje(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGKNalogpodesavanje"));
    setWindowTitle(QStringLiteral("Podesavanje naloga za knjizenje"));
    setFont(screenFont(12));

    const QColor darkRed(0x80, 0, 0);
    auto option = [this, &darkRed](const char* name, const QString& stored) {
        auto* o = new QRadioButton(yuToUnicode(stored), this);
        o->setObjectName(QString::fromLatin1(name));
        o->setFont(screenFont(11.25, true));
        QPalette palette = o->palette();
        palette.setColor(QPalette::WindowText, darkRed);
        palette.setColor(QPalette::ButtonText, darkRed);
        o->setPalette(palette);
        o->installEventFilter(this);
        return o;
    };
    opt1 = option("opt1", QStringLiteral("Knji`enje po predefinisanoj {emi"));
    opt2 = option("opt2", QStringLiteral("Knji`enje po unetoj {emi"));
    auto* options = new QButtonGroup(this);
    options->addButton(opt1);
    options->addButton(opt2);
    // The own scheme is the choice until the stored setting is read, and stays so when no database
    // is open.
    opt2->setChecked(true);

    cmbSema = new QComboBox(this);
    cmbSema->setObjectName(QStringLiteral("cmbSema"));
    cmbSema->addItem(QStringLiteral("1."));
    cmbSema->addItem(QStringLiteral("2."));
    cmbSema->setCurrentIndex(-1);
    cmbSema->installEventFilter(this);

    const QFont boxFont = screenFont(14.25);
    // Even indexes are debit boxes, odd ones credit boxes, two per journal row: index 5 belongs to
    // row 5 / 2 = 2 and, being odd, takes `poljePot` as its name. `box` finds the boxes by these
    // names.
    for (int i = 0; i < GkNalog::kBrojKonta; ++i) {
        const GkNalog::Red& red = GkNalog::redovi()[size_t(i / 2)];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(i % 2 == 0 ? red.poljeDug : red.poljePot));
        edit->setMaxLength(GkNalog::kDuzinaKonta);
        edit->setFont(boxFont);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
        edit->installEventFilter(this);
        konto[size_t(i)] = edit;
    }

    cmdSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdSnimi->setDefault(true);
    cmdSnimi->installEventFilter(this);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(opt1);
    top->addWidget(cmbSema);
    top->addStretch();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout;
    QLabel* dug = caption(QStringLiteral("Konto DUG"), this);
    QLabel* pot = caption(QStringLiteral("Konto POT"), this);
    dug->setFont(screenFont(12, true));
    pot->setFont(screenFont(12, true));
    grid->addWidget(dug, 0, 1);
    grid->addWidget(pot, 0, 2);
    for (int r = 0; r < GkNalog::kBrojRedova; ++r) {
        grid->addWidget(caption(QString::fromLatin1(GkNalog::redovi()[size_t(r)].naslov), this), r + 1, 0);
        grid->addWidget(konto[size_t(2 * r)], r + 1, 1);
        grid->addWidget(konto[size_t(2 * r + 1)], r + 1, 2);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("ctrl + u - u~itaj default"), this));
    bottom->addStretch();
    bottom->addWidget(cmdSnimi);
    bottom->addWidget(cmdIzlaz);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addWidget(opt2);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });

    Form_Load();
}

// A search by object name that ignores case, so "d_neto" finds the same box as "D_Neto".
QLineEdit* frmGKNalogpodesavanje::box(const QString& name) const
{
    for (QLineEdit* edit : konto)
        if (edit->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

// Accounts and scheme are read one after the other. Accounts that are not stored leave the boxes
// as they were, and a missing scheme number counts as 0, the firm's own scheme.
void frmGKNalogpodesavanje::Form_Load()
{
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    try {
        if (const std::optional<GkNalog::Konta> konta = GkNalog::ucitajKonta(*db))
            for (size_t i = 0; i < konto.size(); ++i)
                konto[i]->setText((*konta)[i]);
        const qint64 tip = GkNalog::ucitajTipSeme(*db).value_or(0);
        if (tip != 0) {
            opt1->setChecked(true);
            // Scheme numbers start at 1 and list positions at 0: number 2 selects position 1. A
            // number beyond the two entries, such as 5, selects nothing, so the user has to choose
            // before saving.
            cmbSema->setCurrentIndex(tip >= 1 && tip <= cmbSema->count() ? int(tip - 1) : -1);
        } else {
            opt2->setChecked(true);
        }
    } catch (const DbError& e) {
        // What was read stays shown, and the user knows the rest is missing.
        reportError(QStringLiteral("Greska kod citanja podesavanja knjizenja!"), e);
    }
}

void frmGKNalogpodesavanje::UcitajDefault()
{
    const GkNalog::Konta defaults = GkNalog::defaultKonta();
    for (size_t i = 0; i < konto.size(); ++i)
        konto[i]->setText(defaults[i]);
}

void frmGKNalogpodesavanje::cmdSnimi_Click()
{
    const qint64 sema = leadingCode(cmbSema->currentText());
    if (opt1->isChecked() && sema == 0) {
        PrikaziPoruku(QStringLiteral("Izaberite predefinisani tip knji`enja!"));
        return;
    }
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    GkNalog::Konta konta;
    for (size_t i = 0; i < konto.size(); ++i)
        konta[i] = konto[i]->text();
    try {
        // 0 is stored for the own scheme even if the list still shows an entry; `Form_Load` reads
        // 0 back as that choice.
        GkNalog::snimi(*db, opt1->isChecked() ? sema : 0, konta);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja podesavanja knjizenja!"), e);
        return;
    }
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::Information);
}

// Shared by the event filter and `keyPressEvent`. For Enter the keypad flag is taken off before
// the modifiers are compared, so the Enter of the number pad works as well.
bool frmGKNalogpodesavanje::handleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_U && event->modifiers() == Qt::ControlModifier) {
        UcitajDefault();
        return true;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // Enter presses the button that has the focus, so on `cmdIzlaz` it closes the window; from
        // an account box or a radio button it saves.
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        (button ? button : cmdSnimi)->click();
        return true;
    }
    return false;
}

bool frmGKNalogpodesavanje::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees the keys before its controls do.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_U && key->modifiers() == Qt::ControlModifier) {
            // Accepting the override makes Qt deliver Ctrl+U as a normal key press instead of
            // matching it to a shortcut; that press then reaches `handleKey`.
            event->accept();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Serves keys that reach the window itself, for example when none of the watched controls has the
// focus.
void frmGKNalogpodesavanje::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

void frmGKNalogpodesavanje::closeWindow()
{
    WindowRegistry::closeChild(this);
}
