/*
 * Shows the firms from firme.mdb and lets the operator add, rename, hide or open one, mostly with
 * function keys. Key presses come in through the event filter or keyPressEvent, and both end in
 * Form_KeyDown, which starts the action. The database and its recordset stay open for as long as
 * the window does. A change moves m_firme to the firm's row with nadjiFirmu, writes it and calls
 * PopuniListu, which reopens the recordset and rebuilds the list. Opening a firm puts its ID in
 * the shared program state, checks its database, opens the main window and then closes this one.
 */
#include "app/frmFirme.h"
#include "common/typedcodes.h"
#include "app/firmopening.h"
#include "app/programstate.h"
#include "common/texthelpers.h"
#include "common/textselection.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kNeNalazim = QStringLiteral("Greska kod pronalazenja firme u bazi!");

// The stored text of a visible column, as read back for the title line.
constexpr int kSacuvanTekst = Qt::UserRole;

// Copies through a temporary name, so no half file stays under the final name.
bool kopirajFajl(const QString& from, const QString& to)
{
    // The copy goes to the temporary name first and placeFile then gives it the final one,
    // replacing a file already there. If either step fails the temporary file is removed, so a
    // failed copy leaves nothing for the caller to clean up.
    const QString temporary = temporaryFileName(to);
    QString error;
    if (!QFile::copy(from, temporary) || placeFile(temporary, to, ExistingFile::Replace, &error).isEmpty()) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
}

// Builds the controls, opens firme.mdb and fills the list. A DbError is reported here and does not
// leave the constructor, so the window also comes up without a database, with an empty list.
frmFirme::frmFirme(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmFirme"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(yuToUnicode(QStringLiteral("Izaberite firmu")));
    // Sizes are in twips, 1440 to the inch. At 96 dpi px(4000) is 4000 * 96 / 1440 = 266, as the
    // integer division drops the fraction, and px(1500) is 100.
    const auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };

    listFirme = new QTreeWidget(this);
    listFirme->setObjectName(QStringLiteral("listFirme"));
    listFirme->setRootIsDecorated(false);
    listFirme->setUniformRowHeights(true);
    listFirme->setSelectionMode(QAbstractItemView::SingleSelection);
    listFirme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listFirme->setHeaderLabels({QStringLiteral("FIRMA"), QStringLiteral("GRAD"), QStringLiteral("ID"),
                                QStringLiteral("Slovo"), QStringLiteral("ID"), QStringLiteral("CV"),
                                QStringLiteral("PUT"), QStringLiteral("BOJA")});
    listFirme->setColumnWidth(kolonaFirma, px(4000));
    listFirme->setColumnWidth(kolonaGrad, px(3300));
    listFirme->setColumnWidth(kolonaID, px(1500));
    // Hidden columns still carry data: otvaranjeFirme takes the firm's ID from kolonaSkriveniID.
    for (int kolona = kolonaSlovo; kolona <= kolonaBoja; ++kolona)
        listFirme->setColumnHidden(kolona, true);
    listFirme->setMinimumSize(px(4000 + 3300 + 1500) + 4, px(4500));
    QPalette boje = listFirme->palette();
    boje.setColor(QPalette::Base, palette().color(QPalette::Window));
    listFirme->setPalette(boje);

    fraNovi = new QGroupBox(this);
    fraNovi->setObjectName(QStringLiteral("fraNovi"));
    txtFirma = new QLineEdit(fraNovi);
    txtFirma->setObjectName(QStringLiteral("txtFirma"));
    txtGrad = new QLineEdit(fraNovi);
    txtGrad->setObjectName(QStringLiteral("txtGrad"));
    txtID_firma = new QLineEdit(fraNovi);
    txtID_firma->setObjectName(QStringLiteral("txtID_firma"));
    // Never shown: it remembers which firm izmenaFirme loaded until azurirajFirmu saves it.
    txtID_firma->setVisible(false);
    cmdSnimi = new QPushButton(fraNovi);
    cmdSnimi->setObjectName(QStringLiteral("cmdSnimi"));
    postaviNatpisSnimi(QStringLiteral("Snimi"));

    auto* polja = new QGridLayout(fraNovi);
    polja->addWidget(new QLabel(yuToUnicode(QStringLiteral("Firma:")), fraNovi), 0, 0);
    polja->addWidget(txtFirma, 0, 1);
    polja->addWidget(new QLabel(yuToUnicode(QStringLiteral("Grad:")), fraNovi), 1, 0);
    polja->addWidget(txtGrad, 1, 1);
    polja->addWidget(cmdSnimi, 0, 2, 2, 1);
    polja->setColumnStretch(1, 1);

    auto* raspored = new QVBoxLayout(this);
    raspored->addWidget(listFirme);
    raspored->addWidget(fraNovi);
    // The window takes its size from the layout, so it grows when fraNovi is shown, shrinks when
    // it is hidden and cannot be resized by hand.
    raspored->setSizeConstraint(QLayout::SetFixedSize);

    // The window sees its keys whichever control has the focus.
    for (QWidget* w : {static_cast<QWidget*>(listFirme), static_cast<QWidget*>(txtFirma),
                       static_cast<QWidget*>(txtGrad), static_cast<QWidget*>(txtID_firma),
                       static_cast<QWidget*>(cmdSnimi)})
        w->installEventFilter(this);
    connect(cmdSnimi, &QPushButton::clicked, this, [this] { cmdSnimi_Click(); });

    try {
        // If this throws, m_baza stays null, which PopuniListu checks before it reads.
        m_baza = Database::open(findPath(programState().gPutanja + QStringLiteral("firme.mdb")));
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod otvaranja baze firme.mdb!"), e);
    }
    PopuniListu();
}

// Defined here and not in the header, where Database and Recordset are only forward declared:
// unique_ptr needs the complete types to delete them.
frmFirme::~frmFirme() = default;

// The caption is also the mode of the frame, as cmdSnimi_Click decides by it between adding and
// changing. It is kept in its stored form because the button shows the converted text, which would
// not match "A`uriraj".
void frmFirme::postaviNatpisSnimi(const QString& natpis)
{
    m_natpisSnimi = natpis;
    cmdSnimi->setText(yuToUnicode(natpis));
}

// Runs at the start and after each successful write, and also resets the edit frame: the boxes are
// emptied, the remembered ID with them, and the frame is hidden.
void frmFirme::PopuniListu()
{
    listFirme->clear();
    if (m_baza) {
        try {
            // Opened anew on each call, so the list shows the table as it is after the last write.
            // The loop leaves the recordset past its last row, so whoever edits a row must first
            // find it with nadjiFirmu.
            m_firme = std::make_unique<Recordset>(m_baza->openRecordset(QStringLiteral("firme")));
            // Zero gives access to all firms, another value to the one firm with that ID: with 7,
            // the row with ID_Firma 7 is listed and the others are skipped. Rows marked obrisana
            // are skipped in both cases.
            const qint16 pristup = programState().gPristup;
            QList<QTreeWidgetItem*> redovi;
            for (; !m_firme->eof(); m_firme->moveNext()) {
                const Recordset& r = *m_firme;
                const qint64 id = r[QStringLiteral("ID_Firma")].integer();
                if (r[QStringLiteral("obrisana")].yes() || (pristup != 0 && pristup != id))
                    continue;
                const QString firma = r[QStringLiteral("firma")].text();
                const QString grad = r[QStringLiteral("grad")].text();
                auto* red = new QTreeWidgetItem;
                red->setText(kolonaFirma, yuToUnicode(firma + QLatin1Char(' ')));
                // The stored text is kept beside the shown one, so otvaranjeFirme can pass it on
                // without converting it back. The blank added at the end is trimmed off there.
                red->setData(kolonaFirma, kSacuvanTekst, firma + QLatin1Char(' '));
                red->setText(kolonaGrad, yuToUnicode(grad + QLatin1Char(' ')));
                red->setData(kolonaGrad, kSacuvanTekst, grad + QLatin1Char(' '));
                // A firm without a name shows no ID, so it cannot be changed or deleted.
                if (!trimBlanks(firma).isEmpty())
                    red->setText(kolonaID, QString::number(id));
                red->setText(kolonaSlovo, r[QStringLiteral("sd")].text());
                // Filled for a firm without a name too, so such a firm can still be opened
                // although its visible ID is empty.
                red->setText(kolonaSkriveniID, QString::number(id));
                red->setText(kolonaCV, yuToUnicode(r[QStringLiteral("CV")].text()) + QLatin1Char(' '));
                red->setText(kolonaPut, r[QStringLiteral("Put")].text() + QLatin1Char(' '));
                red->setText(kolonaBoja, yuToUnicode(r[QStringLiteral("BoJa")].text()) + QLatin1Char(' '));
                redovi.append(red);
            }
            listFirme->addTopLevelItems(redovi);
        } catch (const DbError& e) {
            reportError(QStringLiteral("Greska kod citanja firmi!"), e);
        }
    }
    txtFirma->clear();
    txtGrad->clear();
    txtID_firma->clear();
    fraNovi->setVisible(false);
    // A firm is selected from the start, so Enter, F6 and F9 have a row to work on.
    if (listFirme->topLevelItemCount() > 0)
        listFirme->setCurrentItem(listFirme->topLevelItem(0));
}

bool frmFirme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Returning true keeps a handled key from the control itself, so Enter in a text box saves
        // or opens here and is not passed to the box.
        if (Form_KeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (event->type() == QEvent::FocusIn && (watched == txtFirma || watched == txtGrad)) {
        // After the box's own focus handling, which may place the cursor.
        auto* box = static_cast<QLineEdit*>(watched);
        // The box is also the context object of the timer, so the call is dropped if the box is
        // destroyed before it runs.
        QTimer::singleShot(0, box, [box] { SelektujTekst(box); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmFirme::keyPressEvent(QKeyEvent* event)
{
    if (!Form_KeyDown(event->key()))
        QWidget::keyPressEvent(event);
}

// Returns true when the key is used up, which stops its further handling. F6 and F9 count as used
// even with an empty list, where they do nothing.
bool frmFirme::Form_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F5:
        novaFirma();
        return true;
    case Qt::Key_F6:
        if (listFirme->topLevelItemCount() > 0)
            izmenaFirme();
        return true;
    case Qt::Key_F9:
        if (listFirme->topLevelItemCount() > 0)
            brisanjeFirme();
        return true;
    case Qt::Key_Escape:
        // With WA_DeleteOnClose Qt deletes the window later, from the event loop, so returning
        // through this method and the event filter still works on a live object.
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While the frame is shown its save button is the default button.
        if (fraNovi->isVisible())
            cmdSnimi->click();
        else
            otvaranjeFirme();
        return true;
    default:
        return false;
    }
}

void frmFirme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the first showing only; when the window is hidden and shown again it stays where
    // the operator moved it.
    if (!m_centrirano) {
        m_centrirano = true;
        if (const QScreen* ekran = screen()) {
            QRect okvir = frameGeometry();
            okvir.moveCenter(ekran->availableGeometry().center());
            move(okvir.topLeft());
        }
    }
}

void frmFirme::closeEvent(QCloseEvent* event)
{
    // The recordset goes before the database it was opened from. Both are null afterwards, a state
    // that PopuniListu and nadjiFirmu test for.
    m_firme.reset();
    m_baza.reset();
    QWidget::closeEvent(event);
}

// Falls back to the first row when none is current; the result is null for an empty list, so
// callers check it.
QTreeWidgetItem* frmFirme::izabranaFirma() const
{
    if (QTreeWidgetItem* red = listFirme->currentItem())
        return red;
    return listFirme->topLevelItem(0);
}

// Puts the frame in adding mode. Nothing is written until the save button is pressed, and no ID
// exists before then, as it is read from the saved row.
void frmFirme::novaFirma()
{
    postaviNatpisSnimi(QStringLiteral("Snimi"));
    txtFirma->clear();
    txtGrad->clear();
    fraNovi->setVisible(true);
    txtFirma->setFocus();
}

// Puts the frame in changing mode and loads the chosen firm from the database, not from the list,
// whose texts carry an added blank.
void frmFirme::izmenaFirme()
{
    postaviNatpisSnimi(QStringLiteral("A`uriraj"));
    fraNovi->setVisible(true);
    const QTreeWidgetItem* red = izabranaFirma();
    if (!red || !nadjiFirmu(leadingCode(red->text(kolonaID))))
        return;
    // The ID is noted now, so that saving changes this firm even if another row is selected in the
    // list meanwhile.
    txtID_firma->setText(QString::number((*m_firme)[QStringLiteral("ID_Firma")].integer()));
    txtFirma->setText(yuToUnicode((*m_firme)[QStringLiteral("firma")].text()));
    txtGrad->setText(yuToUnicode((*m_firme)[QStringLiteral("grad")].text()));
    txtFirma->setFocus();
}

// Takes a firm off the list by setting its obrisana flag. The row stays in the table and the
// firm's folder is not touched here.
void frmFirme::brisanjeFirme()
{
    if (!messages().confirm(QStringLiteral("Da li ste sigurni da zelite brisanje izabrane firme sa liste?")))
        return;
    const QTreeWidgetItem* red = izabranaFirma();
    if (!red || !nadjiFirmu(leadingCode(red->text(kolonaID))))
        return;
    try {
        // nadjiFirmu has just made the firm's row current, and edit() works on the current row.
        m_firme->edit();
        m_firme->setValue(QStringLiteral("obrisana"), true);
        m_firme->update();
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod brisanja firme!"), e);
        return;
    }
    PopuniListu();
}

// Must come before an edit of an existing row. A failed read and a missing row each show their own
// message, so callers just return on false. Without an open recordset the answer is the same as
// for a missing row.
bool frmFirme::nadjiFirmu(qint64 id)
{
    bool nadjena = false;
    try {
        nadjena = m_firme && m_firme->findFirst(QStringLiteral("ID_Firma = ?"), {id});
    } catch (const DbError& e) {
        reportError(QStringLiteral("Greska kod citanja firmi!"), e);
        return false;
    }
    if (!nadjena)
        messages().message(kNeNalazim, MessageIcon::Error);
    return nadjena;
}

// The caption set by novaFirma or izmenaFirme chooses the branch.
void frmFirme::cmdSnimi_Click()
{
    if (m_natpisSnimi == QLatin1String("Snimi"))
        dodajFirmu();
    else
        azurirajFirmu();
}

// Writes the row first and makes the folder second, because the folder is named after the ID that
// the saved row has.
void frmFirme::dodajFirmu()
{
    const QString firma = trimBlanks(unicodeToYu(txtFirma->text()));
    const QString grad = trimBlanks(unicodeToYu(txtGrad->text()));
    // Checked after trimming, so a name or city of blanks alone counts as missing. The frame stays
    // open with what was typed.
    if (firma.isEmpty() || grad.isEmpty()) {
        messages().message(QStringLiteral("Niste uneli potrebne podatke"), MessageIcon::Warning);
        return;
    }
    if (!m_firme)
        return;
    qint64 id = 0;
    try {
        m_firme->addNew();
        m_firme->setValue(QStringLiteral("firma"), firma);
        m_firme->setValue(QStringLiteral("grad"), grad);
        m_firme->setValue(QStringLiteral("sd"), 0);
        m_firme->update();
        // The saved row is the current one, with its ID.
        id = (*m_firme)[QStringLiteral("ID_Firma")].integer();
    } catch (const DbError& e) {
        // A failure may leave the new row half entered; it is dropped here so that the recordset
        // is free for the next attempt.
        if (m_firme->editMode() != Recordset::EditMode::None)
            m_firme->cancelUpdate();
        reportError(QStringLiteral("Greska kod upisa firme!"), e);
        return;
    }
    // A failure to make the folder is reported there but does not take the new row back, so the
    // firm is listed either way.
    napraviFolderFirme(id);
    PopuniListu();
}

// The firm folder of the working year, from the template folder. The year
// folder is made when missing; in a firm folder that exists already no file
// is replaced.
void frmFirme::napraviFolderFirme(qint64 id)
{
    const ProgramState& stanje = programState();
    // For year 2024 and ID 12 the folder is g2024/f12 under gPutanja.
    const QString godina = findPath(stanje.gPutanja + QStringLiteral("g") + QString::number(stanje.gGodina));
    const QString folder = findPath(godina + QStringLiteral("/f") + QString::number(id));
    // Must be read before mkpath, after which the folder exists in either case and a new firm
    // could not be told from an old folder.
    const bool postojao = QFileInfo(folder).isDir();
    QDir dir;
    // mkpath also makes missing parent folders, the year folder among them, and succeeds when the
    // folder is already there.
    if (!dir.mkpath(folder) || !dir.mkpath(folder + QStringLiteral("/export"))
        || !dir.mkpath(folder + QStringLiteral("/import"))) {
        messages().message(QStringLiteral("Greska kod pravljenja foldera firme: ") + folder, MessageIcon::Error);
        return;
    }
    const QString prazna = findPath(stanje.gPutanja + QStringLiteral("prazna"));
    // Plain files only, without subfolders. The list is also empty when the template folder itself
    // does not exist, so both cases end in the same warning, with the firm's folders already made.
    const QFileInfoList fajlovi = QDir(prazna).entryInfoList(QDir::Files, QDir::Name);
    if (fajlovi.isEmpty()) {
        messages().message(QStringLiteral("U folderu prazna nema nijednog fajla! Podaci nove firme nisu kopirani."),
                           MessageIcon::Warning);
        return;
    }
    for (const QFileInfo& fajl : fajlovi) {
        const QString cilj = folder + QLatin1Char('/') + fajl.fileName();
        // In a folder that was there before, files present are kept and the missing ones are
        // added; in a new folder each template file is copied.
        if (postojao && QFileInfo::exists(findPath(cilj)))
            continue;
        // The first failure ends the copying; files copied before it stay in the folder.
        if (!kopirajFajl(fajl.filePath(), cilj)) {
            messages().message(QStringLiteral("Greska kod kopiranja fajla: ") + fajl.filePath(), MessageIcon::Error);
            return;
        }
    }
    messages().message(QStringLiteral("Otvaranje nove firme je zavrseno!"), MessageIcon::Information);
}

// Goes by the ID noted in txtID_firma, not by the current selection.
void frmFirme::azurirajFirmu()
{
    if (!nadjiFirmu(leadingCode(txtID_firma->text())))
        return;
    try {
        m_firme->edit();
        // The boxes hold Unicode and the table the stored form, so the text is converted back
        // before it is written.
        m_firme->setValue(QStringLiteral("firma"), trimBlanks(unicodeToYu(txtFirma->text())));
        m_firme->setValue(QStringLiteral("grad"), trimBlanks(unicodeToYu(txtGrad->text())));
        m_firme->update();
    } catch (const DbError& e) {
        if (m_firme->editMode() != Recordset::EditMode::None)
            m_firme->cancelUpdate();
        reportError(QStringLiteral("Greska kod upisa firme!"), e);
        return;
    }
    PopuniListu();
}

// This window closes only after the main window has opened; on every earlier return it stays, so
// the operator can choose again.
void frmFirme::otvaranjeFirme()
{
    const QTreeWidgetItem* red = listFirme->topLevelItemCount() > 0 ? izabranaFirma() : nullptr;
    if (!red) {
        messages().message(QStringLiteral("Niste otvorili nijednu firmu!"), MessageIcon::Warning);
        return;
    }
    ProgramState& stanje = programState();
    // Comes from the hidden column, which has the ID of unnamed firms as well. This method does
    // not set it back when a later step fails; the next choice overwrites it.
    stanje.gIdFirme = qint32(red->text(kolonaSkriveniID).toLongLong());
    const FirmDatabaseCheck provera = checkFirmDatabase(Schema::templatePath(stanje.gPutanja), stanje.firmFolder());
    if (!provera.mainWindowMayOpen())
        return;
    // The title in its stored form, name and city trimmed of the added blanks, for example "Firma
    // - Grad".
    const QString natpis = trimBlanks(red->data(kolonaFirma, kSacuvanTekst).toString()) + QStringLiteral(" - ")
                           + trimBlanks(red->data(kolonaGrad, kSacuvanTekst).toString());
    try {
        // A main window that could not open the firm's databases has said so;
        // the firm window stays, so the program does not end.
        if (!openMainWindow(natpis))
            return;
    } catch (const DbError& e) {
        // A true result means the busy database has already been reported, so a second message is
        // left out.
        if (!reportIfBusy(e))
            messages().message(QStringLiteral("Greska: ") + QString::number(e.code()), MessageIcon::None);
        return;
    } catch (const std::exception& e) {
        messages().message(QStringLiteral("Greska: ") + QString::fromUtf8(e.what()), MessageIcon::None);
        return;
    }
    close();
}
