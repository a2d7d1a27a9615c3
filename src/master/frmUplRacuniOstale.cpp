/*
 * Edits the payment accounts of one kind of payout at a time: the paying account and, for each
 * set, five boxes. Picking or typing a kind turns its text into a number, and UcitajRacune loads
 * that kind's accounts into the boxes. ucitanaVrsta_ keeps the kind last read without error, and
 * cmdSnimi_Click stores the boxes only when the kind now chosen is the same one. This keeps the
 * accounts of one kind from being written under another.
 */
#include "master/frmUplRacuniOstale.h"
#include "app/firmdatabases.h"
#include "app/windowregistry.h"
#include "app/screenstyle.h"
#include "app/programstate.h"
#include "common/numberbox.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/uplracuniostale.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace UplatniRacuniOstale;

namespace {

// Changes only the Base role in a copy of the box's own palette, so its text and selection colours
// stay as they were.
void setBackground(QLineEdit* box, const QColor& color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    box->setPalette(palette);
}

}  // namespace

QColor frmUplRacuniOstale::focusColor()
{
    // The system colour of an inactive title bar, as Windows has it by default.
    return QColor(191, 205, 219);
}

frmUplRacuniOstale::frmUplRacuniOstale(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUplRacuniOstale"));
    setWindowTitle(QStringLiteral("Uplatni racuni - ostale zarade"));

    cmbIsp = new QComboBox(this);
    cmbIsp->setObjectName(QStringLiteral("cmbIsp"));
    cmbIsp->setEditable(true);
    // A kind typed by hand is used but not added to the list.
    cmbIsp->setInsertPolicy(QComboBox::NoInsert);
    // The list holds the names in Unicode for display. Every reader turns the text back with
    // unicodeToYu before it goes to brojVrste or is compared with vrsteIsplate().
    for (const QString& vrsta : vrsteIsplate())
        cmbIsp->addItem(yuToUnicode(vrsta));
    // Adding the first entry selects it, so the choice is undone here. The signals are connected
    // only at the end of the constructor, so nothing is loaded by this.
    cmbIsp->setCurrentIndex(-1);
    cmbIsp->setMinimumContentsLength(36);

    cmdSnimi = new QPushButton(QStringLiteral("Snimi"), this);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    // Boxes made here are watched by eventFilter, which colours the focused one and selects its
    // text. A box made otherwise would get neither.
    auto newBox = [this](const QString& objectName) {
        auto* box = new QLineEdit(this);
        box->setObjectName(objectName);
        box->installEventFilter(this);
        return box;
    };
    txtIsplatni = newBox(QStringLiteral("txtIsplatni"));

    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Sets 0 to 3 fill the left column and the rest the right one. kBrojSetova must not exceed 7,
    // the size of the member arrays indexed here.
    for (int i = 0; i < kBrojSetova; ++i) {
        const size_t n = size_t(i);
        fraUR[n] = new QGroupBox(yuToUnicode(QString::fromLatin1(setovi()[n].naslov)), this);
        fraUR[n]->setObjectName(QStringLiteral("fraUR_%1").arg(i));
        txtSifra[n] = newBox(QStringLiteral("txtSifra_%1").arg(i));
        txtPozivZad[n] = newBox(QStringLiteral("txtPozivZad_%1").arg(i));
        txtRAcun[n] = newBox(QStringLiteral("txtRAcun_%1").arg(i));
        txtModel[n] = newBox(QStringLiteral("txtModel_%1").arg(i));
        txtPoziv[n] = newBox(QStringLiteral("txtPoziv_%1").arg(i));
        auto* form = new QFormLayout(fraUR[n]);
        form->addRow(caption(QStringLiteral("[ifra pla}anja:"), this), txtSifra[n]);
        form->addRow(caption(QStringLiteral("Poziv br. zadu`enja:"), this), txtPozivZad[n]);
        form->addRow(caption(QStringLiteral("Ra~un odobrenja:"), this), txtRAcun[n]);
        form->addRow(caption(QStringLiteral("Model:"), this), txtModel[n]);
        form->addRow(caption(QStringLiteral("Poziv na broj:"), this), txtPoziv[n]);
        (i < 4 ? left : right)->addWidget(fraUR[n]);
    }

    auto* kind = new QHBoxLayout;
    kind->addWidget(caption(QStringLiteral("Izaberite vrstu isplate:"), this));
    kind->addWidget(cmbIsp);
    kind->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    auto* payer = new QHBoxLayout;
    payer->addStretch();
    payer->addWidget(caption(QStringLiteral("Isplatni ra~un:"), this));
    payer->addWidget(txtIsplatni);
    // The group boxes are already in both columns, so these rows are inserted by position to stand
    // above them: on the right the buttons, then the paying account, then the sets.
    right->insertLayout(0, buttons);
    right->insertLayout(1, payer);
    right->addStretch();
    left->insertLayout(0, kind);
    left->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // This signal comes even when the entry already shown is picked again, so picking it again
    // rereads the row and replaces unsaved changes in the boxes.
    connect(cmbIsp, &QComboBox::activated, this, [this] { UcitajRacune(brojVrste(unicodeToYu(cmbIsp->currentText()))); });
    // Each change of the text loads, so typing 12 asks first for kind 1 and then for kind 12.
    connect(cmbIsp, &QComboBox::editTextChanged, this,
            [this](const QString& text) { UcitajRacune(brojVrste(unicodeToYu(text))); });
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void frmUplRacuniOstale::UcitajRacune(qint64 vrsta)
{
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    // Without a database neither the boxes nor ucitanaVrsta_ change.
    if (!db)
        return;
    std::optional<Racuni> racuni;
    bool procitano = true;
    try {
        racuni = ucitaj(*db, vrsta);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja uplatnih racuna za izabranu vrstu isplate!"), e);
        procitano = false;
    }
    // After a failed read no box may keep another kind's accounts.
    ucitanaVrsta_ = procitano ? std::optional<qint64>(vrsta) : std::nullopt;
    // A read that succeeds but yields nothing shows empty boxes, yet the kind counts as loaded, so
    // its first accounts can be entered and saved. After an error the boxes are just as empty, but
    // saving is refused.
    const Racuni r = racuni.value_or(Racuni{});
    txtIsplatni->setText(r.isplatni);
    for (size_t i = 0; i < size_t(kBrojSetova); ++i) {
        txtRAcun[i]->setText(r.racun[i]);
        txtPoziv[i]->setText(r.poziv[i]);
        txtPozivZad[i]->setText(r.pozivZad[i]);
        txtSifra[i]->setText(r.sifra[i]);
        txtModel[i]->setText(r.model[i]);
    }
}

// Checks in turn that a kind is chosen, that a typed one is a plain number, that the database is
// open and that the boxes belong to this kind. Only then does it write.
void frmUplRacuniOstale::cmdSnimi_Click()
{
    const QString typed = unicodeToYu(cmbIsp->currentText());
    const qint64 vrsta = brojVrste(typed);
    if (vrsta < 1) {
        messages().message(QStringLiteral("Izaberite vrstu isplate!"), MessageIcon::Warning);
        return;
    }
    // A kind typed by hand is its number alone: "12a" is not kind 12.
    if (!vrsteIsplate().contains(typed)
        && !wholeInBox(cmbIsp->lineEdit(), QStringLiteral("Izaberite vrstu isplate:"), 1, 999999999))
        return;
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    // An empty optional differs from every number, so this also stops a save after a failed read.
    if (ucitanaVrsta_ != vrsta) {
        messages().message(QStringLiteral("Racuni za izabranu vrstu isplate nisu ucitani!"), MessageIcon::Warning);
        return;
    }
    // The texts go over just as they stand in the boxes, and UcitajRacune shows them the same way.
    // A new field has to be added in both places, or a save would store it empty.
    Racuni r;
    r.isplatni = txtIsplatni->text();
    for (size_t i = 0; i < size_t(kBrojSetova); ++i) {
        r.racun[i] = txtRAcun[i]->text();
        r.poziv[i] = txtPoziv[i]->text();
        r.pozivZad[i] = txtPozivZad[i]->text();
        r.sifra[i] = txtSifra[i]->text();
        r.model[i] = txtModel[i]->text();
    }
    try {
        snimi(*db, vrsta, r);
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja uplatnih racuna!"), e);
        // The boxes keep what was typed, so the save can be tried again.
        return;
    }
    messages().message(QStringLiteral("Podaci su uspesno snimljeni!"), MessageIcon::Information);
}

bool frmUplRacuniOstale::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            setBackground(box, focusColor());
            // Queued, because the mouse press that brings the focus is handled after this event
            // and would place the cursor, dropping a selection made now. With the box as context
            // the call is discarded if the box is destroyed first.
            QMetaObject::invokeMethod(box, [box] { SelektujTekst(box); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            setBackground(box, Qt::white);
        }
    }
    // The event is passed on in either case, so the box still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void frmUplRacuniOstale::closeWindow()
{
    WindowRegistry::closeChild(this);
}
