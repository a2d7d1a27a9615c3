/*
 * Runs a modal dialog that edits one line of a liability list owned by the caller. prikazi builds
 * it, has setLine fill the boxes, then blocks in exec until the user adds or leaves. The line
 * number travels from setLine to cmdDodaj_Click as the text of lblRB, so setLine has to come
 * before the click. The list stays untouched until the account and both amounts have been
 * accepted.
 */
#include "treasury/frmTrezorDodaj.h"
#include "app/screenstyle.h"
#include "common/numberbox.h"
#include "common/textlist.h"
#include "common/textselection.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include "treasury/treasurylines.h"
#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The list is held by reference, so it must outlive the dialog.
frmTrezorDodaj::frmTrezorDodaj(TextListModel& obaveze, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , obaveze_(obaveze)
{
    setObjectName(QStringLiteral("frmTrezorDodaj"));
    setFont(screenFont(12));
    setWindowModality(Qt::ApplicationModal);

    auto box = [this](const char* name, const QString& text) {
        auto* b = new QLineEdit(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    txtKonto = box("txtKonto", QString());
    txtKonto->setMaxLength(6);
    txtDug = box("txtDug", QStringLiteral("0.00"));
    txtPot = box("txtPot", QStringLiteral("0.00"));
    // Only the two amount boxes are watched, so only they get their text selected on focus.
    for (QLineEdit* amount : {txtDug, txtPot}) {
        amount->setAlignment(Qt::AlignRight);
        amount->installEventFilter(this);
    }
    cmbIzvor = new QComboBox(this);
    cmbIzvor->setObjectName(QStringLiteral("cmbIzvor"));
    cmbIzvor->addItems({QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("07"), QStringLiteral("13")});
    cmbIzvor->setCurrentIndex(0);
    // 0 stands for a new line until setLine puts in another number.
    lblRB = new QLabel(QStringLiteral("0"), this);
    lblRB->setObjectName(QStringLiteral("lblRB"));

    cmdDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdDodaj->setDefault(true);
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    // Without auto-default, Enter goes to cmdDodaj even while this button has the focus.
    cmdIzlaz->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int column = 0;
    for (auto [label, w] : {std::pair<const char*, QWidget*>{"KONTO:", txtKonto}, {"Duguje:", txtDug},
                            {"Potra`uje:", txtPot}, {"Izvor:", cmbIzvor}}) {
        grid->addWidget(caption(QString::fromLatin1(label), this), 0, column);
        grid->addWidget(w, 1, column++);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblRB, 0, Qt::AlignBottom);
    buttons->addStretch(1);
    buttons->addWidget(cmdDodaj);
    buttons->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(px(8070));

    connect(cmdDodaj, &QPushButton::clicked, this, &frmTrezorDodaj::cmdDodaj_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);
}

// The event is passed on to the base class, so the box still handles its own focus. The queued
// call has the box as its context and is dropped if the box is destroyed first.
bool frmTrezorDodaj::eventFilter(QObject* watched, QEvent* event)
{
    // Selected once the box has settled its focus, which would move the cursor again.
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(b, [b] { SelektujTekst(b); }, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void frmTrezorDodaj::setLine(int rb)
{
    lblRB->setText(QString::number(rb));
    if (rb < 1 || rb > obaveze_.rowCount())
        return;
    const int row = rb - 1;
    txtKonto->setText(yuToUnicode(obaveze_.cell(row, LiabilityColumn::Konto)));
    txtDug->setText(shownAmount(obaveze_.amount(row, LiabilityColumn::Duguje)));
    txtPot->setText(shownAmount(obaveze_.amount(row, LiabilityColumn::Potrazuje)));
    const int izvor = cmbIzvor->findText(obaveze_.cell(row, LiabilityColumn::Izvor));
    // findText gives -1 for a source that is not offered, and the first entry, "01", is then
    // chosen.
    cmbIzvor->setCurrentIndex(izvor < 0 ? 0 : izvor);
}

// Checks run in the order account, debit, credit, and the first refusal returns with the dialog
// still open and the list unchanged.
void frmTrezorDodaj::cmdDodaj_Click()
{
    const QString konto = unicodeToYu(txtKonto->text());
    if (konto.trimmed().isEmpty()) {
        messages().message(QStringLiteral("Unesite konto!"), MessageIcon::Warning);
        return;
    }
    // The amounts as typed, or the dialog stays open with the box to correct; an emptied box is 0.
    const std::optional<Money> duguje = amountInBox(txtDug, QStringLiteral("Duguje:"), NumberRange::amount(), Money());
    if (!duguje)
        return;
    const std::optional<Money> potrazuje =
        amountInBox(txtPot, QStringLiteral("Potra`uje:"), NumberRange::amount(), Money());
    if (!potrazuje)
        return;
    setLiabilityLine(obaveze_, lblRB->text().toInt(), konto, *duguje, *potrazuje, cmbIzvor->currentText());
    accept();
}

// The user's choice is not returned, so a caller learns the outcome from the list itself.
void frmTrezorDodaj::prikazi(TextListModel& obaveze, int rb, QWidget* parent)
{
    frmTrezorDodaj dialog(obaveze, parent);
    dialog.setLine(rb);
    dialog.exec();
}
