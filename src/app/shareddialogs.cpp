/*
 * Asks the user for a number, a text or a date, or shows a message band, each in a dialog of its
 * own. A dialog is first given its prompt and any preset, then shown, and its answer() is read
 * afterwards. Confirming stores answer_ before accept() or done() ends the dialog, so an unset
 * answer_ means it closed without being confirmed. Texts are converted for showing and converted
 * back on the way out, so the caller keeps to the stored form.
 */
#include "app/shareddialogs.h"
#include "common/numberbox.h"
#include "common/datebox.h"
#include "app/screenstyle.h"

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>
#include <algorithm>

namespace {


// CustomizeWindowHint turns off the hints a dialog gets by default, so the title bar carries just
// what is listed here.
const Qt::WindowFlags kCloseBoxOnly = Qt::Dialog | Qt::CustomizeWindowHint
                                      | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;


QLabel* promptLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblNATPIS"));
    label->setTextFormat(Qt::PlainText);  // texts from data are never markup
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(screenFont(14.25));
    // The width is fixed at 249 pixels (3735 / 15), so a long prompt wraps and adds height to the
    // minimum of 65.
    label->setFixedWidth(px(3735));
    label->setMinimumHeight(px(975));
    return label;
}

QPushButton* acceptButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Prihvati vrednost"), parent);
    button->setObjectName(QStringLiteral("cmdOK"));
    button->setDefault(true);
    return button;
}

QFrame* thickRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setLineWidth(10);
    rule->setFixedSize(px(14760), 10);
    return rule;
}
}

// --- number and text dialog -------------------------------------------------

EntryDialog::EntryDialog(QWidget* parent)
    : QDialog(parent, kCloseBoxOnly)
{
    setWindowTitle(QStringLiteral("Dralen"));

    lblNATPIS = promptLabel(this);
    txtULAZ = new QLineEdit(QStringLiteral("0"), this);
    txtULAZ->setObjectName(QStringLiteral("txtULAZ"));
    txtULAZ->setAlignment(Qt::AlignCenter);
    txtULAZ->setFont(screenFont(14.25));
    txtULAZ->setFixedSize(px(2775), px(495));
    txtULAZ->installEventFilter(this);
    cmdOK = acceptButton(this);
    cmdOK->setFixedSize(px(2775), px(375));
    // The lambda calls the virtual confirm() at the click, after construction is over, so the
    // subclass's version runs.
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNATPIS);
    layout->addWidget(txtULAZ, 0, Qt::AlignHCenter);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a long prompt wraps and grows it

    setTabOrder(txtULAZ, cmdOK);
    txtULAZ->setFocus();
}

void EntryDialog::setPrompt(const QString& stored)
{
    lblNATPIS->setText(yuToUnicode(stored));
}

void EntryDialog::setPreset(const QString& stored)
{
    txtULAZ->setText(yuToUnicode(stored));
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Typing replaces the preset, however the box was entered.
    if (watched == txtULAZ && event->type() == QEvent::FocusIn)
        txtULAZ->selectAll();
    return QDialog::eventFilter(watched, event);
}

QString questionCaption(const QString& prompt)
{
    // Trims first so that spaces after the mark do not hide it, and again for spaces before it:
    // "Unesite iznos !! " becomes "Unesite iznos".
    QString caption = prompt.trimmed();
    while (caption.endsWith(QLatin1Char('!')))
        caption.chop(1);
    return caption.trimmed();
}

frmULAZ::frmULAZ(QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmULAZ"));
}

void frmULAZ::usePasswordCharacter()
{
    setPasswordCharacter(txtULAZ, QLatin1Char('#'));
    password_ = true;
}

void frmULAZ::confirm()
{
    const QString typed = txtULAZ->text();
    if (password_) {
        // A hidden entry is read against the full money range, not range_, and is accepted either
        // way: text that is no number gives Money() without a message.
        const std::optional<TypedNumber> code = takenNumber(typed, NumberRange::money());
        answer_ = code ? code->money : Money();
        accept();
        return;
    }
    // The label holds the converted prompt, so it is turned back to the stored form for the
    // message. An empty result means the entry is acceptable.
    const QString why = numberRefusal(typed, questionCaption(unicodeToYu(lblNATPIS->text())), range_);
    if (!why.isEmpty()) {
        // The typed text stays, so the user can correct it.
        messages().message(why, MessageIcon::Warning);
        txtULAZ->setFocus();
        txtULAZ->selectAll();
        return;
    }
    // The dereference relies on numberRefusal() having found nothing against the same text and
    // range; the two must agree on what counts as a number.
    answer_ = readTypedNumber(typed, range_)->money;
    accept();
}

frmULAZTEKST::frmULAZTEKST(QWidget* parent)
    : EntryDialog(parent)
{
    setObjectName(QStringLiteral("frmULAZTEKST"));
}

void frmULAZTEKST::confirm()
{
    // Nothing is checked here: an emptied box confirms as an empty text, which differs from the
    // unset answer of a closed dialog.
    answer_ = unicodeToYu(txtULAZ->text());
    accept();
}

// --- date dialog --------------------------------------------------------------

frmUlazDatum::frmUlazDatum(QWidget* parent)
    : QDialog(parent, kCloseBoxOnly)
{
    setObjectName(QStringLiteral("frmUlazDatum"));
    setWindowTitle(QStringLiteral("Unesite datum"));

    lblNATPIS = promptLabel(this);
    dtUlaz = new DateBox(this);
    dtUlaz->setObjectName(QStringLiteral("dtUlaz"));
    dtUlaz->setCaption(QStringLiteral("Datum"));
    dtUlaz->setFixedSize(px(2895), px(615));
    cmdOK = acceptButton(this);
    cmdOK->setFont(screenFont(9.75));
    cmdOK->setFixedSize(px(2775), px(375));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Without a date the handler returns early, leaving the dialog open and answer_ unset.
        const std::optional<QDate> date = dtUlaz->takenDate();
        if (!date)
            return;
        answer_ = *date;
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNATPIS);
    layout->addWidget(dtUlaz, 0, Qt::AlignHCenter);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Focus starts on the button, unlike in the entry dialogs, so Enter confirms the preset date
    // at once and Tab leads to the box.
    setTabOrder(cmdOK, dtUlaz);
    cmdOK->setFocus();
}

void frmUlazDatum::setPrompt(const QString& stored)
{
    lblNATPIS->setText(yuToUnicode(stored));
}

void frmUlazDatum::setPreset(const QDate& date)
{
    dtUlaz->setDate(date);
}

// --- message band -------------------------------------------------------------

frmMSG::frmMSG(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMSG"));
    setFont(screenFont(12));

    lblNATPIS = new QLabel(this);
    lblNATPIS->setObjectName(QStringLiteral("lblNATPIS"));
    lblNATPIS->setTextFormat(Qt::PlainText);
    lblNATPIS->setAlignment(Qt::AlignCenter);
    lblNATPIS->setWordWrap(true);
    lblNATPIS->setFont(screenFont(15.75));
    lblNATPIS->setFixedWidth(px(10695));
    lblNATPIS->setMinimumHeight(px(975));

    auto makeButton = [this](const char* name, const QString& caption, int value) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(px(2175), px(615));
        connect(button, &QPushButton::clicked, this, [this, value] { answerWith(value); });
        return button;
    };
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"), 0);
    cmdDA = makeButton("cmdDA", QStringLiteral("DA"), 1);
    cmdNE = makeButton("cmdNE", QStringLiteral("NE"), 2);
    cmdDA->hide();
    cmdNE->hide();

    // The inert default button hides behind the buttons; it takes the first
    // Enter so that a key pressed a moment too long answers nothing.
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(screenFont(8.25));
    Command1->setFixedSize(px(120), px(210));
    Command1->setDefault(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // done() is called directly because reject() is overridden to do nothing; answer_ stays unset,
    // which tells a timeout from an answer.
    connect(Timer1, &QTimer::timeout, this, [this] { done(QDialog::Rejected); });

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch();
    buttonRow->addWidget(cmdDA);
    buttonRow->addWidget(cmdOK);
    buttonRow->addWidget(cmdNE);
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    // The two rules are 984 pixels wide against 713 for the text, so they set the width of the
    // band.
    layout->addWidget(thickRule(this));
    layout->addWidget(lblNATPIS, 0, Qt::AlignHCenter);
    layout->addLayout(buttonRow);
    layout->addWidget(thickRule(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Command1, cmdOK);
    setTabOrder(cmdOK, cmdDA);
    setTabOrder(cmdDA, cmdNE);
    Command1->setFocus();
}

void frmMSG::prepare(const QString& poruka, int sekundi, bool daNe)
{
    lblNATPIS->setText(yuToUnicode(poruka));
    if (sekundi > 0) {
        // Counting starts here, not when the band appears. Longer times are cut to 32 seconds, so
        // 40 gives 32000 ms; zero or a negative value means no timer.
        Timer1->start(std::min(sekundi, 32) * 1000);
    } else {
        Timer1->stop();
    }
    cmdOK->setVisible(!daNe);
    cmdDA->setVisible(daNe);
    cmdNE->setVisible(daNe);
    // Command1 has to stay the default button, or the first Enter could answer the question.
    cmdDA->setDefault(false);
    cmdNE->setDefault(false);
}

void frmMSG::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activating the layout now gives the buttons their final geometry, which the lines below
    // read.
    layout()->activate();
    const QPushButton* cover = cmdOK->isVisibleTo(this) ? cmdOK : cmdDA;
    // Command1 is in no layout, so it is placed by hand: 8 by 14 pixels centred on a 145 by 41
    // button puts it 69 right and 14 down of that button's corner, wholly covered once lowered.
    Command1->move(cover->geometry().center() - Command1->rect().center());
    Command1->lower();
}

void frmMSG::keyPressEvent(QKeyEvent* event)
{
    // Escape answers as the way out of the band does: "NE" to a question,
    // "OK" to a message.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // prepare() shows cmdNE for a question alone, so its visibility tells which kind of band
        // this is.
        answerWith(cmdNE->isVisibleTo(this) ? 2 : 0);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMSG::answerWith(int value)
{
    // The timer is stopped so that it cannot fire after the answer and end the dialog a second
    // time. The result is Accepted even for "NE"; the choice itself is in answer_.
    Timer1->stop();
    answer_ = value;
    done(QDialog::Accepted);
}
