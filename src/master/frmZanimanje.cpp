/*
 * Changes the occupation of one employee in a modal dialog. prikazi builds the dialog, hands it
 * the employee number and waits; the constructor fills the list of occupations, and setLblID then
 * loads the name and the present occupation. The label lblID carries the number from loading to
 * saving, where cmdOK_Click reads it back to pick the row to update.
 */
#include "master/frmZanimanje.h"
#include "common/typedcodes.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "db/radnici.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Null while the payroll database is not open, so each caller tests it first.
Database* baza()
{
    return bazaPlateOtvorena() ? &bazaPlate() : nullptr;
}

qint64 broj(const QString& text)
{
    return leadingCode(text);
}

}  // namespace

frmZanimanje::frmZanimanje(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmZanimanje"));
    setWindowTitle(QStringLiteral("Zanimanje"));
    // prikazi keeps the dialog on the stack, and a dialog that deleted itself on closing would be
    // destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose, false);

    lblID = new QLabel(QStringLiteral("0"), this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    lblID->setTextFormat(Qt::PlainText);
    lblIME = new QLabel(this);
    lblIME->setObjectName(QStringLiteral("lblIME"));
    lblIME->setTextFormat(Qt::PlainText);
    txtOpis = new QComboBox(this);
    txtOpis->setObjectName(QStringLiteral("txtOpis"));
    txtOpis->setEditable(true);
    txtOpis->setInsertPolicy(QComboBox::NoInsert);
    txtOpis->setMinimumContentsLength(40);
    cmdOK = new QPushButton(QStringLiteral("Snimi"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdIzlaz = new QPushButton(this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    // Otherwise this button would become the default one while it has the focus, and Enter would
    // leave without saving.
    cmdIzlaz->setAutoDefault(false);
    cmdIzlaz->setFixedWidth(px(400));

    auto* who = new QHBoxLayout;
    who->addWidget(lblID);
    who->addWidget(lblIME, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(who);
    layout->addWidget(txtOpis);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Esc reaches reject() as well: the dialog's cancel button.
    connect(cmdIzlaz, &QPushButton::clicked, this, &QDialog::reject);

    if (Database* db = baza()) {
        try {
            for (const QString& stavka : Radnici::stavkeZanimanja(*db))
                txtOpis->addItem(yuToUnicode(stavka));
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja zanimanja!"), e);
        }
    }
    // The first entry added to an empty box becomes the current one. Clearing it keeps an
    // occupation nobody chose from being shown.
    txtOpis->setCurrentIndex(-1);
}

void frmZanimanje::setLblID(const QString& text)
{
    std::optional<Radnici::Radnik> radnik;
    if (Database* db = baza()) {
        try {
            radnik = Radnici::ucitaj(*db, broj(text));
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja radnika!"), e);
        }
    }
    // An unknown number, a failed read and a closed database all end here.
    if (!radnik) {
        lblID->setText(QStringLiteral("0"));
        lblIME->clear();
        return;
    }
    lblID->setText(text);
    // The surname is trimmed so that just one added blank separates it from the first name.
    lblIME->setText(yuToUnicode(trimBlanks(radnik->prezime) + QLatin1Char(' ') + radnik->ime));
    // The index is reset before the text is set, because changing the index rewrites the edit line
    // and would wipe the occupation.
    txtOpis->setCurrentIndex(-1);
    txtOpis->setEditText(yuToUnicode(radnik->radnoMesto));
}

void frmZanimanje::cmdOK_Click()
{
    Database* db = baza();
    const qint64 id = broj(lblID->text());
    // Stays 0 when the database is closed as well as when no row has this number, so both end in
    // the same message below.
    int changed = 0;
    try {
        if (db)
            changed = db->execute(QStringLiteral("UPDATE radnici SET radno_mesto = ? WHERE id_radnik = ?"),
                                  {trimBlanks(unicodeToYu(txtOpis->currentText())), id});
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja zanimanja!"), e);
        // After a database error the dialog stays open with the typed text, while an update that
        // reached no row closes it.
        return;
    }
    if (changed == 0) {
        messages().message(QStringLiteral("Greska!"), MessageIcon::Error);
        reject();
        return;
    }
    accept();
}

void frmZanimanje::prikazi(qint64 idRadnik, QWidget* parent)
{
    frmZanimanje dialog(parent);
    // The employee must be loaded before exec(), which returns only when the dialog has closed.
    dialog.setLblID(QString::number(idRadnik));
    dialog.exec();
}
