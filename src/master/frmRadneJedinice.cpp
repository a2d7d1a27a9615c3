/*
 * Maintains the radne_jedinice table through a list of units and a frame below it that holds one
 * unit's name. The constructor builds the widgets, hands them to initRegister and fills the list;
 * after that the onNew, onEdit, onDelete and onSave overrides lead to the methods here. lblID
 * carries the number of the unit in the frame from loading to saving, and updating() decides
 * whether a save changes that row or adds one. Names are kept in the 7-bit Yugoslav code and
 * converted for the screen, and a successful save or delete reads the whole list again.
 */
#include "master/frmRadneJedinice.h"
#include "common/typedcodes.h"
#include "app/firmdatabases.h"
#include "app/screenstyle.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/radnici.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Turns the text of a list cell or of lblID into the id_rj that the queries take. setLblID treats
// 0 as no unit and sends no query for it.
qint64 broj(const QString& text)
{
    return leadingCode(text);
}

}  // namespace

frmRJ::frmRJ(QWidget* parent)
    : RegisterWindow(parent)
{
    setObjectName(QStringLiteral("frmRJ"));
    setWindowTitle(QStringLiteral("Radne jedinice"));

    listRJ = new QTreeWidget(this);
    listRJ->setObjectName(QStringLiteral("listRJ"));
    listRJ->setRootIsDecorated(false);
    listRJ->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Radna jedinica")});
    listRJ->setColumnWidth(0, px(1000));
    listRJ->setColumnWidth(1, px(7000));
    listRJ->setSelectionMode(QAbstractItemView::SingleSelection);

    fraRJ = new QGroupBox(this);
    fraRJ->setObjectName(QStringLiteral("fraRJ"));
    lblID = new QLabel(fraRJ);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    lblID->setTextFormat(Qt::PlainText);
    fitWidest(lblID, Widest::Number);
    lblID->setMinimumWidth(px(1000));
    txtNaziv = new QLineEdit(fraRJ);
    txtNaziv->setObjectName(QStringLiteral("txtNaziv"));
    txtNaziv->setFont(screenFont(12));
    fitWidest(txtNaziv, Widest::Text);
    // The caption is left out here, since it depends on whether the frame is opened for a new unit
    // or for a change.
    cmdSnimi = new QPushButton(fraRJ);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraRJ);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    auto* idColumn = new QVBoxLayout;
    idColumn->addWidget(caption(QStringLiteral("ID"), fraRJ));
    idColumn->addWidget(lblID);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->addWidget(caption(QStringLiteral("Naziv radne jedinice"), fraRJ));
    nameColumn->addWidget(txtNaziv);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    auto* frame = new QHBoxLayout(fraRJ);
    frame->addLayout(idColumn);
    frame->addLayout(nameColumn, 1);
    frame->addLayout(buttons);

    addStatusPanels({"F5 - Nova radna jedinca", "F6 - A`uriraj radnu jedinicu", "F9 - Obri{i radnu jedinicu"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listRJ, 1);
    layout->addWidget(fraRJ);
    layout->addWidget(StatusBar1);
    fixSizeAtLeast(this, 8505, 7260);

    // The list, frame and buttons must exist before they are handed over, and PopuniListu writes
    // into listRJ, so both calls close the constructor.
    initRegister(listRJ, fraRJ, cmdSnimi, cmdIzlaz);
    PopuniListu();
}

// Rebuilds the list from the table. The old rows go first, so without an open database the list
// stays empty, and after a read error it keeps just the rows read up to then. Clearing deletes the
// items, so a QTreeWidgetItem pointer taken earlier must not be used afterwards.
void frmRJ::PopuniListu()
{
    listRJ->clear();
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    try {
        Recordset rs = db->openRecordset(QStringLiteral("radne_jedinice"));
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(listRJ);
            item->setText(0, rs[QStringLiteral("id_rj")].text());
            const QString naziv = rs[QStringLiteral("Naziv")].text();
            item->setText(1, yuToUnicode(naziv));
            // The name is kept a second time as stored, because column 1 shows the converted form;
            // obrisiRadnuJedinicu builds its messages from this copy.
            item->setData(1, Qt::UserRole, naziv);
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja radnih jedinica!"), e);
    }
}

// The label is set first and emptied again when no row bears the number, so after a successful
// lookup it always names an existing unit. A unit that is not found still returns true; false is
// kept for a failed read, on which azurirajRadnuJedinicu closes the frame.
bool frmRJ::setLblID(const QString& text)
{
    lblID->setText(text);
    const qint64 id = broj(text);
    QString naziv;
    bool found = false;
    if (id != 0) {
        if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr) {
            try {
                Recordset rs = db->openRecordset(
                    QStringLiteral("SELECT * FROM radne_jedinice WHERE id_rj = ?"), {id});
                if (!rs.eof()) {
                    naziv = rs[QStringLiteral("Naziv")].text();
                    found = true;
                }
            } catch (const DbError& e) {
                reportError(QStringLiteral("Greska kod citanja radne jedinice!"), e);
                lblID->clear();
                txtNaziv->clear();
                return false;
            }
        }
    }
    if (!found) {
        lblID->clear();
        txtNaziv->clear();
        return true;
    }
    txtNaziv->setText(yuToUnicode(naziv));
    return true;
}

void frmRJ::novaRadnaJedinica()
{
    setLblID(QString());
    txtNaziv->clear();
    showFrame(false);
    txtNaziv->setFocus();
}

// Opens the frame for the selected unit. The name is read from the table and not from the list
// row, so a change made since the list was filled is shown.
void frmRJ::azurirajRadnuJedinicu()
{
    QTreeWidgetItem* selected = itemForCommand(listRJ);
    if (!selected)
        return;
    lblID->clear();
    txtNaziv->clear();
    showFrame(true);
    if (!setLblID(selected->text(0))) {
        hideFrame();
        return;
    }
    txtNaziv->setFocus();
}

// Deletes the selected unit after two checks and a question. The checks come first, so the user is
// not asked about a unit that cannot be deleted.
void frmRJ::obrisiRadnuJedinicu()
{
    QTreeWidgetItem* selected = itemForCommand(listRJ);
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!selected || !db)
        return;
    // Number and description are copied out of the item now, and the later steps work from these
    // copies. A unit 5 named Uprava gives the description "5 - Uprava".
    const qint64 id = broj(selected->text(0));
    const QString opis = selected->text(0) + QStringLiteral(" - ") + selected->data(1, Qt::UserRole).toString();
    try {
        if (Radnici::radnaJedinicaSeKoristi(*db, id)) {
            messages().message(QStringLiteral("Nije moguce izbrisati izabrani radnu jedinicu: ") + opis,
                               MessageIcon::Warning);
            return;
        }
        // The list shows the table as it was at the last fill, so the row may be gone by now.
        // SELECT 1 gives a value when the row exists and null when it does not.
        if (db->queryValue(QStringLiteral("SELECT 1 FROM radne_jedinice WHERE id_rj = ?"), {id}).isNull()) {
            messages().message(QStringLiteral("Greska kod pronalazenja RJ!"), MessageIcon::Error);
            return;
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod provere radne jedinice!"), e);
        return;
    }
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da obrisete: ") + opis))
        return;
    try {
        db->execute(QStringLiteral("DELETE FROM radne_jedinice WHERE id_rj = ?"), {id});
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod brisanja radne jedinice!"), e);
        return;
    }
    PopuniListu();
}

// Each early return leaves the frame and the typed name as they are, so the user can correct the
// name or try again. The frame is emptied and hidden only after the row is written.
void frmRJ::cmdSnimi_Click()
{
    // Converted to the stored code before the test, so what is tested is exactly what is written;
    // a name of blanks alone counts as empty.
    const QString naziv = trimBlanks(unicodeToYu(txtNaziv->text()));
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv radne grupe!"), MessageIcon::Warning);
        txtNaziv->setFocus();
        return;
    }
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    try {
        if (updating()) {
            // The row is found by the number in the label, not by the list selection, so selecting
            // another row while the frame is open does not change which unit is saved.
            Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM radne_jedinice WHERE id_rj = ?"),
                                             {broj(lblID->text())});
            if (rs.eof()) {
                messages().message(QStringLiteral("Greska kod pronalazenja radne jedinice u bazi!"),
                                   MessageIcon::Error);
                return;
            }
            rs.edit();
            rs.setValue(QStringLiteral("Naziv"), naziv);
            rs.update();
        } else {
            // Only the name is set on a new row; the number is left to the database and appears
            // when the list is read again.
            Recordset rs = db->openRecordset(QStringLiteral("radne_jedinice"));
            rs.addNew();
            rs.setValue(QStringLiteral("Naziv"), naziv);
            rs.update();
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod snimanja radne jedinice!"), e);
        return;
    }
    PopuniListu();
    lblID->clear();
    txtNaziv->clear();
    fraRJ->hide();
}
