/*
 * Keeps the list of banks from the table `banke` and an edit frame that adds or changes one of
 * them. The number label is the shared state: `setLblId_Banka` loads the boxes by it, and
 * `cmdSnimi_Click` reads it back to choose between a new row and an update. The commands for a new
 * or changed bank show the frame first and set the label afterwards; a finished save refills the
 * list and hides the frame. Without an open payroll database nothing is read or written, and a
 * `DbError` is reported and ends the step.
 */
#include "master/frmBanke.h"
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
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kDuzina = 200;
// Column of the bank number; changing and deleting read the number from the text of this column,
// so it must match the order of the header labels.
constexpr int kKolonaId = 2;

// The bank number at the start of a text; to the label and to the save, 0 means a new bank.
qint64 broj(const QString& text)
{
    return leadingCode(text);
}

}  // namespace

frmBanke::frmBanke(QWidget* parent)
    : RegisterWindow(parent)
{
    setObjectName(QStringLiteral("frmBanke"));
    setWindowTitle(QStringLiteral("Banke"));

    listBanke = new QTreeWidget(this);
    listBanke->setObjectName(QStringLiteral("listBanke"));
    listBanke->setRootIsDecorated(false);
    listBanke->setHeaderLabels({QStringLiteral("Banka"), yuToUnicode(QStringLiteral("Teku}i ra~un")),
                                QStringLiteral("ID")});
    listBanke->setColumnWidth(0, px(3000));
    listBanke->setColumnWidth(1, px(4000));
    listBanke->setColumnWidth(2, px(1200));
    listBanke->setSelectionMode(QAbstractItemView::SingleSelection);

    fraBanka = new QGroupBox(this);
    fraBanka->setObjectName(QStringLiteral("fraBanka"));
    lblId_Banka = new QLabel(fraBanka);
    lblId_Banka->setObjectName(QStringLiteral("lblId_Banka"));
    lblId_Banka->setFrameShape(QFrame::Panel);
    lblId_Banka->setFrameShadow(QFrame::Sunken);
    lblId_Banka->setTextFormat(Qt::PlainText);
    auto newBox = [this](const char* name) {
        auto* box = new QLineEdit(fraBanka);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(kDuzina);
        box->setFont(screenFont(12));
        return box;
    };
    txtBanka = newBox("txtBanka");
    txtTekuci_Racun = newBox("txtTekuci_Racun");
    txtPoziv = newBox("txtPoziv");
    fitWidest(txtBanka, Widest::Text);
    fitWidest(txtTekuci_Racun, Widest::Account);
    fitWidest(txtPoziv, Widest::Reference);
    cmdSnimi = new QPushButton(fraBanka);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), fraBanka);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));

    auto* form = new QFormLayout;
    form->addRow(caption(QStringLiteral("ID Banke"), fraBanka), lblId_Banka);
    form->addRow(caption(QStringLiteral("Banka"), fraBanka), txtBanka);
    form->addRow(caption(QStringLiteral("Teku}i ra~un "), fraBanka), txtTekuci_Racun);
    form->addRow(caption(QStringLiteral("Poziv na broj"), fraBanka), txtPoziv);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSnimi);
    buttons->addWidget(cmdIzlaz);
    buttons->addStretch();
    auto* frame = new QHBoxLayout(fraBanka);
    frame->addLayout(form, 1);
    frame->addLayout(buttons);

    addStatusPanels({"F5 - Nova banka", "F6 - A`uriraj banku", "F9 - Obri{i banku"});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBanke, 1);
    layout->addWidget(fraBanka);
    layout->addWidget(StatusBar1);
    fixSizeAtLeast(this, 8625, 6615);

    initRegister(listBanke, fraBanka, cmdSnimi, cmdIzlaz);
    PopuniListu();
}

// Rebuilds the list from the table. The old rows go first, so without an open database the list is
// empty, and after a read error it holds the rows read up to that point.
void frmBanke::PopuniListu()
{
    listBanke->clear();
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    try {
        Recordset rs = db->openRecordset(QStringLiteral("banke"));
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QTreeWidgetItem(listBanke);
            const QString naziv = rs[QStringLiteral("banka")].text();
            item->setText(0, yuToUnicode(naziv));
            // The stored spelling is kept beside the converted one, because the delete question is
            // built from it.
            item->setData(0, Qt::UserRole, naziv);
            item->setText(1, rs[QStringLiteral("tekuci_Racun")].text());
            item->setText(kKolonaId, rs[QStringLiteral("ID_BAnka")].text());
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja banaka!"), e);
    }
}

bool frmBanke::setLblId_Banka(const QString& text)
{
    lblId_Banka->setText(text);
    const qint64 id = broj(text);
    // The one place that turns the frame into an empty one for a new bank; the failure paths below
    // come back here by calling the function with an empty text.
    if (id == 0) {
        txtBanka->clear();
        txtTekuci_Racun->clear();
        txtPoziv->clear();
        setUpdating(false);
        return true;
    }
    // Stays empty when no row has the number and also when no database is open; both end as a new
    // bank below.
    std::optional<std::array<QString, 3>> banka;
    if (Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr) {
        try {
            Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM banke WHERE ID_BAnka = ?"), {id});
            if (!rs.eof())
                banka = std::array<QString, 3>{rs[QStringLiteral("banka")].text(),
                                               rs[QStringLiteral("tekuci_Racun")].text(),
                                               rs[QStringLiteral("poziv")].text()};
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja banke!"), e);
            // The label must not keep a number whose row was not read, or a save would write
            // whatever the boxes hold into that row.
            setLblId_Banka(QString());
            return false;
        }
    }
    if (!banka) {
        setLblId_Banka(QString());
        return true;
    }
    txtBanka->setText(yuToUnicode((*banka)[0]));
    // Account and reference numbers are not words: shown as stored.
    txtTekuci_Racun->setText((*banka)[1]);
    txtPoziv->setText((*banka)[2]);
    setUpdating(true);
    return true;
}

// The frame is shown before the label is emptied, so `setLblId_Banka` has the last word on the add
// or update mode.
void frmBanke::novaBanka()
{
    showFrame(false);
    setLblId_Banka(QString());
    txtBanka->setFocus();
}

void frmBanke::azurirajBanku()
{
    QTreeWidgetItem* selected = itemForCommand(listBanke);
    if (!selected)
        return;
    showFrame(true);
    // A bank that could not be read must not be saved as a new one.
    if (!setLblId_Banka(selected->text(kKolonaId))) {
        hideFrame();
        return;
    }
    txtBanka->setFocus();
}

// Deletes the chosen bank in three steps: check whether it is in use, ask the user, then delete. A
// failed check ends the command, since a bank that may still be in use must not go.
void frmBanke::obrisiBanku()
{
    QTreeWidgetItem* selected = itemForCommand(listBanke);
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!selected || !db)
        return;
    const qint64 id = broj(selected->text(kKolonaId));
    const QString naziv = selected->data(0, Qt::UserRole).toString();
    try {
        if (Radnici::bankaSeKoristi(*db, id)) {
            messages().message(QStringLiteral("Ne mozete obrisati izabranu banku!"), MessageIcon::Warning);
            return;
        }
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod provere banke!"), e);
        return;
    }
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite da izbrisete banku: ") + naziv))
        return;
    try {
        // No row deleted means the bank was already gone: no success message is shown and the list
        // is left as it is.
        if (db->execute(QStringLiteral("DELETE FROM banke WHERE ID_BAnka = ?"), {id}) == 0)
            return;
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod brisanja banke!"), e);
        return;
    }
    messages().message(QStringLiteral("Brisanje je zavrseno!"), MessageIcon::Information);
    PopuniListu();
}

// Checks the boxes, writes the row and closes the frame. The name and the account are required,
// the reference number may be empty; the texts are trimmed before the test.
void frmBanke::cmdSnimi_Click()
{
    const QString naziv = trimBlanks(unicodeToYu(txtBanka->text()));
    const QString racun = trimBlanks(txtTekuci_Racun->text());
    const QString poziv = trimBlanks(txtPoziv->text());
    if (naziv.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv banke!"), MessageIcon::Warning,
                           QStringLiteral("dralen"));
        txtBanka->setFocus();
        return;
    }
    if (racun.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli naziv tekuci racun!"), MessageIcon::Warning);
        txtTekuci_Racun->setFocus();
        return;
    }
    Database* db = bazaPlateOtvorena() ? &bazaPlate() : nullptr;
    if (!db)
        return;
    // The number comes from the label and not from the list, so moving the selection while the
    // frame is open does not change which row is saved.
    const qint64 id = broj(lblId_Banka->text());
    try {
        Recordset rs;
        if (id != 0) {
            rs = db->openRecordset(QStringLiteral("SELECT * FROM banke WHERE ID_BAnka = ?"), {id});
            // The row may have been deleted since it was loaded; the save stops here instead of
            // adding it again.
            if (rs.eof()) {
                messages().message(QStringLiteral("Greska kod pronalazenja banke u bazi!"), MessageIcon::Error);
                return;
            }
            rs.edit();
        } else {
            rs = db->openRecordset(QStringLiteral("banke"));
            rs.addNew();
        }
        rs.setValue(QStringLiteral("banka"), naziv);
        rs.setValue(QStringLiteral("tekuci_Racun"), racun);
        rs.setValue(QStringLiteral("poziv"), poziv);
        rs.update();
    } catch (const DbError& e) {
        // The typed values stay in the frame for another try.
        reportError(QStringLiteral("Greska kod snimanja banke!"), e);
        return;
    }
    PopuniListu();
    hideFrame();
}

// Empties the label before the base class hides the frame, so no bank number is left behind for a
// later save.
void frmBanke::hideFrame()
{
    setLblId_Banka(QString());
    RegisterWindow::hideFrame();
}
