/*
 * Builds the login window and the small dialog for the first operator, and carries a login from
 * opening the databases to the hand-over. start() makes the window and load() opens the firms
 * database and the operators, which stay open as members until done() or the destructor lets them
 * go. The start button checks name and password against those operators, then the year, and fills
 * the program state before onLogin runs. After the first showing, and after an unknown login name,
 * an empty operator table leads to the first-operator dialog, which writes through the same open
 * database.
 */
#include "app/frmLogin.h"
#include "app/screenstyle.h"

#include "app/operators.h"
#include "app/programstate.h"
#include "app/startup.h"
#include "common/numberbox.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "common/typedcodes.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/yuascii.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace {
// CustomizeWindowHint drops the default title bar, so the title and the close button have to be
// asked for by name. Minimize and maximize are not asked for and so do not appear.
const Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                     | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowCloseButtonHint;

// The year box's caption, as its refusals name it.
const QString kGodina = QStringLiteral("Godina:");



QLineEdit* textBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(180);
    return box;
}

QLineEdit* passwordBox(const char* name, QWidget* parent)
{
    QLineEdit* box = textBox(name, parent);
    setPasswordCharacter(box, QLatin1Char('*'));
    return box;
}

// The text comes in the stored YU-ASCII form and is converted here, so callers must not convert it
// first.
QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(90, 32);
    return b;
}

void showError(const QString& text)
{
    messages().message(text, MessageIcon::Error);
}
}

// --- login --------------------------------------------------------------------

frmLogin::frmLogin(QWidget* parent)
    : QDialog(parent, kFixedDialog)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Dralen"));
    setFont(screenFont(9.75));
    // offerFirstOperator() reads the dialog's result() after this returns, so a replacement must
    // also leave the dialog accepted or rejected.
    execDialog = [](QDialog& dialog) { dialog.exec(); };

    const QString version = QCoreApplication::applicationVersion();
    lblVerzija = new QLabel(QStringLiteral("Dralen plate")
                                + (version.isEmpty() ? QString() : QLatin1Char(' ') + version),
                            this);
    lblVerzija->setObjectName(QStringLiteral("lblVerzija"));
    lblVerzija->setFont(screenFont(14.25));
    lblVerzija->setAlignment(Qt::AlignCenter);

    txtKorisnicko = textBox("txtKorisnicko", this);
    txtPas = passwordBox("txtPas", this);
    txtGodina = textBox("txtGodina", this);
    txtGodina->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGodina->setFont(screenFont(18));
    txtGodina->installEventFilter(this);

    UpDown1 = new QWidget(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1Up = new QToolButton(UpDown1);
    UpDown1Up->setObjectName(QStringLiteral("UpDown1Up"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = new QToolButton(UpDown1);
    UpDown1Down->setObjectName(QStringLiteral("UpDown1Down"));
    UpDown1Down->setArrowType(Qt::DownArrow);
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);

    cmdOK = button("cmdOK", QStringLiteral("Start"), this);
    // Enter pressed in one of the text boxes starts the login.
    cmdOK->setDefault(true);
    cmdIZlaz = button("cmdIZlaz", QStringLiteral("Izlaz"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(caption(QStringLiteral("Korisnik:"), this), 0, 0);
    fields->addWidget(txtKorisnicko, 0, 1, 1, 2);
    fields->addWidget(caption(QStringLiteral("Lozinka:"), this), 1, 0);
    fields->addWidget(txtPas, 1, 1, 1, 2);
    fields->addWidget(caption(kGodina, this), 2, 0);
    fields->addWidget(txtGodina, 2, 1);
    fields->addWidget(UpDown1, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdIZlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblVerzija);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The layout holds the window at its size hint, so it follows the fonts and captions and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtKorisnicko, txtPas);
    setTabOrder(txtPas, txtGodina);
    setTabOrder(txtGodina, cmdOK);
    setTabOrder(cmdOK, cmdIZlaz);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdIZlaz, &QPushButton::clicked, this, [this] { reject(); });
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1_Change(1); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1_Change(-1); });
}

frmLogin::~frmLogin()
{
    // Needed for a window deleted without done(), as start() does when load() fails. After done()
    // both pointers are already null and the call changes nothing.
    closeDatabase();
}

bool frmLogin::load()
{
    // Without a root folder the load ends before any database is opened.
    const std::optional<QString> firme = Startup::prepare();
    if (!firme)
        return false;
    try {
        m_firme = Startup::openFirmeDatabase(*firme);
    } catch (const StartupError& e) {
        showError(e.text());
        return false;
    }
    // The firms database is already open at this point, so it is closed again: a failed load
    // leaves nothing open behind it.
    if (!openOperators()) {
        closeDatabase();
        return false;
    }
    txtGodina->setText(QString::number(Clock::today().year()));
    return true;
}

// Opens the operators anew and replaces the kept recordset. The firms database must be open, since
// it is used without a check. On failure the kept recordset is dropped too, and cmdOK_Click() then
// returns at its first test.
bool frmLogin::openOperators()
{
    try {
        m_operateri = std::make_unique<Recordset>(
            m_firme->openRecordset(QStringLiteral("operateri")));
        return true;
    } catch (const DbError&) {
        m_operateri.reset();
        showError(QStringLiteral("Greska kod citanja tabele operateri!"));
        return false;
    }
}

void frmLogin::closeDatabase()
{
    // The recordset came from the database, so it goes first. With both already closed the two
    // resets do nothing, which lets done() and the destructor both call this.
    m_operateri.reset();
    m_firme.reset();
}

// accept() and reject() both end here, and the close box arrives by way of reject(). The databases
// are closed before the base class hides the window and reports its result.
void frmLogin::done(int result)
{
    closeDatabase();
    QDialog::done(result);
}

// False covers four cases: no open database, operators already present, a table that could not be
// read, and a dialog closed without saving.
bool frmLogin::offerFirstOperator()
{
    if (!m_firme)
        return false;
    try {
        if (Operators::hasOperators(*m_firme))
            return false;
    } catch (const DbError&) {
        // A failed read is not taken for an empty table, so no first operator is offered on it.
        return false;
    }
    // The dialog borrows the open database by reference, so m_firme must stay open until the
    // dialog has ended.
    frmPrviOperater dialog(*m_firme, this);
    execDialog(dialog);
    if (dialog.result() != QDialog::Accepted)
        return false;
    // The kept operators were read before the new one was added.
    openOperators();
    return true;
}

// Checks in a fixed order: login name, password, access, then year. The program state is written
// after the last check has passed, so a refused login leaves it as it was and the window stays
// open for another try.
void frmLogin::cmdOK_Click()
{
    if (!m_operateri)
        return;
    Operators::LoginResult login;
    // The typed password lives no longer than its check.
    QString password = unicodeToYu(txtPas->text());
    try {
        login = Operators::checkLogin(*m_operateri, unicodeToYu(txtKorisnicko->text()), password);
    } catch (const DbError&) {
        // The failure path leaves before the common wipe below, so it needs its own.
        Operators::wipe(password);
        showError(QStringLiteral("Greska kod citanja tabele operateri!"));
        return;
    }
    Operators::wipe(password);
    switch (login.status) {
    case Operators::LoginResult::UnknownLogin:
        showError(QStringLiteral("Nepropisno korisnicko ime!"));
        // With an empty table every name is unknown, so a user who closed the first offer gets it
        // again here. When operators exist the call does nothing more.
        offerFirstOperator();
        return;
    case Operators::LoginResult::WrongPassword:
        showError(QStringLiteral("Neispravna lozinka!"));
        return;
    case Operators::LoginResult::InvalidAccess:
        showError(QStringLiteral("Operater nema ispravan pristup firmama!"));
        return;
    case Operators::LoginResult::Accepted:
        break;
    }
    const std::optional<long long> godina = wholeInBox(txtGodina, kGodina, kTypedYearMin, kTypedYearMax);
    if (!godina)
        return;
    ProgramState& state = programState();
    state.gGodina = *godina;
    state.gPristup = login.pristup;
    // The box's own text, where it is stored, before the window goes.
    QString inBox = txtPas->text();
    Operators::wipe(inBox);
    txtPas->setText(QString());
    // The program state is already filled, so the callback can rely on the year and the access. It
    // has to run before accept(): that closes this window, and a Qt application by default quits
    // when its last window has closed.
    if (onLogin)
        onLogin();
    accept();
}

// The returned window belongs to itself through WA_DeleteOnClose, so the caller must not delete it
// or keep the pointer past its closing.
frmLogin* frmLogin::start(std::function<void()> onLogin)
{
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->onLogin = std::move(onLogin);
    if (!login->load()) {
        // The window was not shown and will not be closed, so WA_DeleteOnClose does not act and it
        // is deleted by hand.
        delete login;
        return nullptr;
    }
    login->show();
    return login;
}

// With 2024 in the box, step 1 gives 2025 and step -1 gives 2023. At either end of the range the
// clamp leaves the year where it is, and a text that is no valid year stays unchanged.
void frmLogin::UpDown1_Change(int step)
{
    // The arrows step a year typed whole and stay within the calendar years.
    const std::optional<long long> godina = wholeInBox(txtGodina, kGodina, kTypedYearMin, kTypedYearMax);
    if (!godina)
        return;
    txtGodina->setText(QString::number(std::clamp<long long>(*godina + step, kTypedYearMin, kTypedYearMax)));
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtGodina && event->type() == QEvent::FocusIn)
        SelektujTekst(txtGodina);
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; the flag ties the offer to the first time.
    if (m_shown)
        return;
    m_shown = true;
    // Once the window is on screen, so the offer has the login behind it.
    QMetaObject::invokeMethod(this, [this] { offerFirstOperator(); }, Qt::QueuedConnection);
}

// --- first operator -------------------------------------------------------------

frmPrviOperater::frmPrviOperater(Database& firme, QWidget* parent)
    : QDialog(parent, kFixedDialog), m_firme(firme)
{
    setObjectName(QStringLiteral("frmPrviOperater"));
    setWindowTitle(QStringLiteral("Dralen"));
    setFont(screenFont(9.75));

    auto* note = caption(QStringLiteral("Nema nijednog operatera. Unesite prvog operatera; "
                                        "on ce imati pristup svim firmama."),
                         this);
    note->setWordWrap(true);
    txtKorisnicko = textBox("txtKorisnicko", this);
    // Characters beyond this length cannot be typed, so a long name is cut off in the box and not
    // while saving.
    txtKorisnicko->setMaxLength(Operators::kLoginLength);
    txtPas = passwordBox("txtPas", this);
    txtPas2 = passwordBox("txtPas2", this);
    cmdOK = button("cmdOK", QStringLiteral("Snimi"), this);
    cmdOK->setDefault(true);
    cmdIZlaz = button("cmdIZlaz", QStringLiteral("Izlaz"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(caption(QStringLiteral("Korisnik:"), this), 0, 0);
    fields->addWidget(txtKorisnicko, 0, 1);
    fields->addWidget(caption(QStringLiteral("Lozinka:"), this), 1, 0);
    fields->addWidget(txtPas, 1, 1);
    fields->addWidget(caption(QStringLiteral("Ponovite lozinku:"), this), 2, 0);
    fields->addWidget(txtPas2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdIZlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdIZlaz, &QPushButton::clicked, this, [this] { reject(); });
}

// Saves the operator and accepts the dialog; offerFirstOperator() takes that acceptance as the
// sign to read the operators again. Each failure returns with the entries still in their boxes.
void frmPrviOperater::cmdOK_Click()
{
    const QString password = unicodeToYu(txtPas->text());
    if (trimBlanks(password) != trimBlanks(unicodeToYu(txtPas2->text()))) {
        messages().message(QStringLiteral("Lozinke nisu iste!"), MessageIcon::Warning);
        return;
    }
    try {
        // The 0 is the access value for all firms, as the note in the window promises.
        Operators::addOperator(m_firme, unicodeToYu(txtKorisnicko->text()), password, 0);
    } catch (const Operators::OperatorError& e) {
        messages().message(e.text(), MessageIcon::Warning);
        return;
    } catch (const std::exception&) {
        showError(QStringLiteral("Greska kod upisa operatera!"));
        return;
    }
    accept();
}
