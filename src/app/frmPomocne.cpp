/*
 * Offers repairs of the payroll database, the import of the previous year's database and a switch
 * for the deductions. Each repair returns at once without an open database, and otherwise calls
 * its procedure and reports either the failure or the end. The two moves gather their answers
 * through askMove() before anything is changed, and differ in the procedure they call. The switch
 * writes straight to the program state, with no confirming button.
 */
#include "app/frmPomocne.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"

#include "app/adminprocedures.h"
#include "app/dialogservice.h"
#include "common/codebox.h"
#include "app/importyear.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <optional>

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(yuToUnicode(QString::fromLatin1(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would press one of
    // them. Switched off, a stray Enter starts no repair.
    b->setAutoDefault(false);
    // A twip is 1/1440 inch, so 975 twips are 65 pixels at 96 dots per inch.
    b->setMinimumHeight(WindowRegistry::twipsToPixels(975, parent));
    return b;
}

struct MoveChoice {
    bool obrisiKonacni = false;
    long long godina = 0;
    long long mesec = 0;
};

// The three questions of a move; nothing when any of them was closed
// without an answer, after telling the user that nothing was moved.
std::optional<MoveChoice> askMove()
{
    MoveChoice c;
    const std::optional<int> brisanje =
        messages().showMessage(QStringLiteral("Da li `elite brisanje kona~nog posle prebacicanja u avansni?"), 0, true);
    std::optional<long long> godina;
    std::optional<long long> mesec;
    // Answer 1 asks for the deletion, another nonzero answer goes on without it, and 0 or a closed
    // question cancels the move.
    if (brisanje && *brisanje != 0) {
        c.obrisiKonacni = *brisanje == 1;
        const QDate today = Clock::today();
        // A year and a month typed whole ("2023.6" is no year).
        godina = askWholeIn(QStringLiteral("Unesite godinu!"), kTypedYearMin, kTypedYearMax,
                            QString::number(today.year()));
        if (godina)
            mesec = askWholeIn(QStringLiteral("Unesite mesec!"), 1, 12, QString::number(today.month()));
    }
    // The month is asked for after a year was given, so a month present means the year is present
    // too. That is what allows both to be read below without another test.
    if (!mesec) {
        messages().message(QStringLiteral("Prebacivanje je otkazano, ni{ta nije promenjeno."), MessageIcon::Information);
        return std::nullopt;
    }
    c.godina = *godina;
    c.mesec = *mesec;
    return c;
}

void showDone()
{
    messages().message(QStringLiteral("Gotovo!"), MessageIcon::None);
}

}  // namespace

frmPomocne::frmPomocne(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPomocne"));
    setWindowTitle(yuToUnicode(QStringLiteral("Pomocne procedure")));
    setModal(true);
    setFont(screenFont(9.75));

    Ob = button(this, "Ob", "Obri{i 0 obra~une");
    cmdKonUAv = button(this, "cmdKonUAv", "Prebaci kona~ni obra~un u avansni");
    cmdUvozBaze = button(this, "cmdUvozBaze", "Uvoz baze iz prethodne godine");
    CmdKonUA = button(this, "CmdKonUA", "Prebaci Konacni Obracun U Avansni BEZ PRETHODNOG AVANSNOG ");
    for (QPushButton* b : {Ob, cmdKonUAv, cmdUvozBaze, CmdKonUA})
        b->setMinimumWidth(WindowRegistry::twipsToPixels(2000, this));

    chkBezObustava = new QCheckBox(yuToUnicode(QStringLiteral("Kona~ni obra~un se radi bez obra~una obustava!")), this);
    chkBezObustava->setObjectName(QStringLiteral("chkBezObustava"));
    chkBezObustava->setFont(screenFont(15.75));
    // The box listens to clicked, which a change made by code does not emit, so this preset does
    // not run the handler.
    chkBezObustava->setChecked(programState().gBezObustava);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Ob, 0, 0);
    layout->addWidget(cmdKonUAv, 0, 1);
    layout->addWidget(cmdUvozBaze, 0, 2);
    layout->addWidget(CmdKonUA, 1, 2);
    layout->setRowStretch(2, 1);
    layout->addWidget(chkBezObustava, 3, 0, 1, 3);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Ob, &QPushButton::clicked, this, &frmPomocne::Ob_Click);
    connect(cmdKonUAv, &QPushButton::clicked, this, &frmPomocne::cmdKonUAv_Click);
    connect(CmdKonUA, &QPushButton::clicked, this, &frmPomocne::CmdKonUA_Click);
    connect(cmdUvozBaze, &QPushButton::clicked, this, &frmPomocne::cmdUvozBaze_Click);
    connect(chkBezObustava, &QCheckBox::clicked, this, &frmPomocne::chkBezObustava_Click);
}

// The failure text promises that nothing was deleted. No rollback happens here, so
// ObrisiNulteObracune() must leave the tables unchanged when it throws.
void frmPomocne::Ob_Click()
{
    if (!bazaPlateOtvorena())
        return;
    try {
        AdminProcedures::ObrisiNulteObracune(bazaPlate());
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod brisanja obracuna! Nista nije obrisano."), e);
        return;
    }
    showDone();
}

void frmPomocne::cmdKonUAv_Click()
{
    if (!bazaPlateOtvorena())
        return;
    // All questions come before the database call. A cancelled move has already been reported by
    // askMove(), so the return needs no message.
    const std::optional<MoveChoice> c = askMove();
    if (!c)
        return;
    try {
        AdminProcedures::PrebaciKonacniUPostojeceAvanse(bazaPlate(), c->godina, c->mesec, c->obrisiKonacni);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod prebacivanja obracuna! Nista nije promenjeno."), e);
        return;
    }
    showDone();
}

// Same course as cmdKonUAv_Click() with the other procedure. A change to the questions or the
// messages of one usually belongs in both.
void frmPomocne::CmdKonUA_Click()
{
    if (!bazaPlateOtvorena())
        return;
    const std::optional<MoveChoice> c = askMove();
    if (!c)
        return;
    try {
        AdminProcedures::PrebaciKonacniUNoveAvanse(bazaPlate(), c->godina, c->mesec, c->obrisiKonacni);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod prebacivanja obracuna! Nista nije promenjeno."), e);
        return;
    }
    showDone();
}

// The two named outcomes leave the window open for other work. Any other outcome closes it, and so
// would one added to the enumeration later unless it gets its own case.
void frmPomocne::cmdUvozBaze_Click()
{
    switch (UveziBazuPrethodneGodine()) {
    case ImportYearOutcome::NotEmpty:
    case ImportYearOutcome::NoPreviousYear:
        break;
    default:
        // The program is ending; this window goes with it.
        reject();
        break;
    }
}

void frmPomocne::chkBezObustava_Click()
{
    // Takes effect with the click; closing the window does not take it back, and the next one
    // opened shows the same state.
    programState().gBezObustava = chkBezObustava->isChecked();
}

void registerAdminWindows()
{
    // The registry keeps a function and not a window, so nothing is built here, and a window made
    // later reads the program state as it is then.
    WindowRegistry::registerWindow(QStringLiteral("frmPomocne"), [] { return new frmPomocne; });
}
