/*
 * Runs the main window of an opened firm: a title line above an MDI area, with the menu bar. The
 * constructor only builds the window; load() then opens the firm's databases into the shared
 * program state, derives the startup values from the settings and company records and fills the
 * opstine table if it is empty. The title line is placed by hand, so resizing, activation and text
 * changes all lead to placeTitleLine. Closing or destroying the window ends in unload(), which
 * closes the databases once.
 */
#include "app/frmGlavni.h"

#include "app/dialogservice.h"
#include "app/mainmenu.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QImageReader>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The window constructed last. The destructor clears it only if it still points to that same
// window.
frmGlavni* g_instance = nullptr;

// The current record as field name -> stored value.
QVariantMap currentRecord(const Recordset& rs)
{
    // A copy that stays valid after the recordset moves or closes. The recordset must stand on a
    // row, so callers test eof() first.
    QVariantMap record;
    for (int i = 0; i < rs.fieldCount(); ++i)
        record.insert(rs.fieldName(i), rs.field(i).value());
    return record;
}

std::unique_ptr<Recordset> keptRecordset(Database& db, const char* table)
{
    return std::make_unique<Recordset>(db.openRecordset(QString::fromLatin1(table)));
}

// The first record of `table`, or nothing when the table is empty.
std::optional<QVariantMap> firstRecord(Database& db, const QString& table)
{
    Recordset rs = db.openRecordset(table);
    if (rs.eof())
        return std::nullopt;
    return currentRecord(rs);
}

}  // namespace

// Applies changed settings while the firm is open; without an open plate.mdb it does nothing. The
// new recordset and values are complete before the program state is touched, so a read that throws
// leaves the old ones in force.
void reloadProgramSettings()
{
    ProgramState& s = programState();
    if (!s.gBazaPlate)
        return;
    auto postavke = keptRecordset(*s.gBazaPlate, "postavke");
    std::optional<QVariantMap> record;
    if (!postavke->eof())
        record = currentRecord(*postavke);
    // Empty both when tardralen.mdb is not open and when its table has no row; the values are then
    // derived from the settings alone.
    const std::optional<QVariantMap> podaci =
        s.gBazaPreduzeca ? firstRecord(*s.gBazaPreduzeca, QStringLiteral("podaci")) : std::nullopt;
    const StartupValues values = deriveStartupValues(record, podaci);
    s.gPostavke = std::move(postavke);
    s.setStartupValues(values);
}

frmGlavni::frmGlavni(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmGlavni"));
    const QString version = QCoreApplication::applicationVersion();
    setWindowTitle(version.isEmpty() ? QStringLiteral("Dralen") : QStringLiteral("Dralen ") + version);
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(WindowRegistry::twipsToPixels(375, this));
    layout->addWidget(Picture1);

    lblNATPIS = new QLabel(Picture1);
    lblNATPIS->setObjectName(QStringLiteral("lblNATPIS"));
    // Plain text, so a firm name with characters such as < or & is shown as typed and not read as
    // markup.
    lblNATPIS->setTextFormat(Qt::PlainText);
    QFont font(installedFontFamily(QStringLiteral("YUFuturaO")));
    font.setPointSize(12);
    lblNATPIS->setFont(font);
    lblNATPIS->setMinimumWidth(WindowRegistry::twipsToPixels(6255, this));
    lblNATPIS->setFixedHeight(Picture1->height());
    // A longer firm name and city widen the line; see placeTitleLine.
    Picture1->installEventFilter(this);
    setNatpis(QStringLiteral("Naziv firme"));

    lblPDF = new QLabel(Picture1);
    lblPDF->setObjectName(QStringLiteral("lblPDF"));
    lblPDF->setTextFormat(Qt::PlainText);
    lblPDF->setFixedHeight(Picture1->height());

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    mnuPopUp = new QMenu(this);
    registerAppWindows();
    WindowRegistry::setMdiArea(m_mdi);
    buildMainMenu(menuBar(), mnuPopUp);

    g_instance = this;
    placeTitleLine();

    // No dialog says where a PDF document went: the title line's bar names it.
    setPdfWrittenHook([window = QPointer<frmGlavni>(this)](const QString& file) {
        // The pointer turns null when the window is destroyed, so a late call does nothing.
        if (window)
            window->showPdfWritten(file);
    });
}

frmGlavni::~frmGlavni()
{
    // Covers a window destroyed without having been closed; after closeEvent this call returns at
    // once.
    unload();
    // Cleared only while it is still this window's area, so an area registered by another window
    // is left alone.
    if (WindowRegistry::mdiArea() == m_mdi)
        WindowRegistry::setMdiArea(nullptr);
    if (g_instance == this) {
        g_instance = nullptr;
        setPdfWrittenHook(nullptr);
    }
}

frmGlavni* frmGlavni::instance()
{
    return g_instance;
}

void frmGlavni::setNatpis(const QString& stored)
{
    m_natpis = stored;
    lblNATPIS->setText(yuToUnicode(stored));
}

// While the label shows what setNatpis put there, the stored text is returned exactly as given,
// without a conversion there and back.
QString frmGlavni::natpis() const
{
    // Written straight into the label, the shown text is the one to go by.
    const QString shown = lblNATPIS->text();
    return shown == yuToUnicode(m_natpis) ? m_natpis : unicodeToYu(shown);
}

void frmGlavni::showPdfWritten(const QString& file)
{
    m_pdfFile = QDir::toNativeSeparators(file);
    lblPDF->setToolTip(m_pdfFile);
    placeTitleLine();
}

// Returns false only if plate.mdb cannot be opened. Later failures are reported and still give
// true, so the window opens with whatever was read up to that point.
bool frmGlavni::load()
{
    ProgramState& s = programState();

    try {
        s.gBazaPlate = Database::open(s.firmFile(QStringLiteral("plate.mdb")));
    } catch (const std::exception& e) {
        if (!reportIfBusy(e))
            PrikaziPoruku(QStringLiteral("Gre{ka kod povezivanja na bazu u godini ") + QString::number(s.gGodina));
        return false;
    }

    // Tells the error message how far loading came: 2 while tardralen.mdb is being opened, 3 for
    // everything after it.
    int step = 2;
    try {
        s.gBazaPreduzeca = Database::open(s.firmFile(QStringLiteral("tardralen.mdb")));

        step = 3;
        s.gParametri = keptRecordset(*s.gBazaPlate, "parametri");
        s.gParametri2 = keptRecordset(*s.gBazaPlate, "parametri2");
        s.gPostavke = keptRecordset(*s.gBazaPlate, "postavke");
        if (s.gParametri->eof())
            messages().message(QStringLiteral("Postavite osnovne parametre obracuna!"), MessageIcon::Information);
        if (s.gPostavke->eof())
            messages().message(QStringLiteral("Podesite postavke programa!"), MessageIcon::Information);
        if (s.gParametri2->eof())
            messages().message(QStringLiteral("Postavite ostale parametre obracuna!"), MessageIcon::Information);

        // A missing or unreadable logo only means printouts without one; it
        // must not cost the settings and the company data read below.
        P1 = QImage();
        const QString logoFile = s.firmFile(QStringLiteral("logo.jpg"));
        if (QFileInfo(logoFile).isFile()) {
            // read() gives a null image when the file cannot be decoded and does not throw, so
            // loading goes on.
            QImageReader reader(logoFile);
            P1 = reader.read();
        }

        std::optional<QVariantMap> postavke;
        if (!s.gPostavke->eof())
            postavke = currentRecord(*s.gPostavke);
        // Set once from the settings alone, so that they are in force even if reading the company
        // record below throws or finds nothing.
        s.setStartupValues(deriveStartupValues(postavke, std::nullopt));

        const std::optional<QVariantMap> podaci = firstRecord(*s.gBazaPreduzeca, QStringLiteral("podaci"));
        if (!podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return true;
        }
        s.setStartupValues(deriveStartupValues(postavke, podaci));
    } catch (const std::exception& e) {
        if (!reportIfBusy(e))
            PrikaziPoruku(QStringLiteral("Gre{ka broj: ") + QString::number(step));
        return true;
    }

    fillOpstine();
    return true;
}

// Copies the list of opstine from the template into the firm's database, but only into an empty
// table, so a firm's own entries are not mixed with the template's. A failure gives a warning and
// does not stop load().
void frmGlavni::fillOpstine()
{
    ProgramState& s = programState();
    try {
        Database& plate = *s.gBazaPlate;
        if (!plate.openRecordset(QStringLiteral("opstine")).eof())
            return;
        auto templ = Database::open(Schema::templatePath(s.gPutanja), true);
        Recordset source = templ->openRecordset(QStringLiteral("opstine"));
        // All or nothing: a list cut short would stay short, as a filled list
        // is never copied again.
        Transaction t(plate);
        for (; !source.eof(); source.moveNext()) {
            // The values are bound as parameters, so an apostrophe in a name needs no escaping.
            plate.execute(QStringLiteral("INSERT INTO opstine (SIFRA, Naziv) VALUES (?, ?)"),
                          {source[QStringLiteral("SIFRA")].value(), source[QStringLiteral("Naziv")].value()});
        }
        // Reached only after the last row has been inserted; an exception before it leaves the
        // table empty and the next load tries again.
        t.commit();
    } catch (const std::exception&) {
        messages().message(QStringLiteral("Greska kod ucitavanja opstina!"), MessageIcon::Warning);
    }
}

void frmGlavni::placeTitleLine()
{
    // Events can arrive while the constructor is still making the labels, so each label is tested
    // before use.
    if (!lblNATPIS)
        return;
    // As wide as its design, or as its text where that is longer.
    lblNATPIS->resize(std::max(lblNATPIS->minimumWidth(), lblNATPIS->sizeHint().width()), lblNATPIS->height());
    // Right aligned with a margin. In a window 1920 pixels wide, a label of 417 and a margin of 33
    // put it at 1470; with a gap of 8 on both sides the PDF line then gets 1470 - 16 = 1454.
    const int left = width() - lblNATPIS->width() - WindowRegistry::twipsToPixels(500, this);
    lblNATPIS->move(left, 0);
    // The PDF line has the room left of the title line; a long path loses its middle.
    if (!lblPDF)
        return;
    const int gap = WindowRegistry::twipsToPixels(120, this);
    // A title wider than the window makes left negative, and the width must not follow it below
    // zero.
    const int room = std::max(0, left - 2 * gap);
    lblPDF->setGeometry(gap, 0, room, Picture1->height());
    // Shortened from the full path each time, so a wider window shows more of it again. The
    // tooltip keeps the whole path.
    lblPDF->setText(m_pdfFile.isEmpty() ? QString()
                                        : lblPDF->fontMetrics().elidedText(QStringLiteral("PDF: ") + m_pdfFile,
                                                                           Qt::ElideMiddle, room));
}

// Picture1 has no layout of its own, so Qt sends it a LayoutRequest when a label in it changes its
// size hint. The event is only observed and goes on as usual.
bool frmGlavni::eventFilter(QObject* watched, QEvent* e)
{
    // The title line's text changed (also when written straight into it).
    if (watched == Picture1 && e->type() == QEvent::LayoutRequest)
        placeTitleLine();
    return QMainWindow::eventFilter(watched, e);
}

bool frmGlavni::event(QEvent* e)
{
    // Each return to the window also refreshes the menus.
    if (e->type() == QEvent::WindowActivate) {
        placeTitleLine();
        refreshMainMenu(menuBar(), mnuPopUp);
    }
    return QMainWindow::event(e);
}

void frmGlavni::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // A maximised window gets its size after it was activated.
    placeTitleLine();
}

void frmGlavni::closeEvent(QCloseEvent* e)
{
    // The inner windows are closed while the databases are still open, so that their own closing
    // can still use them.
    m_mdi->closeAllSubWindows();
    unload();
    e->accept();
}

void frmGlavni::unload()
{
    // Runs once per window. The program state is shared, so a second run from the destructor could
    // close databases that a newer main window has opened since.
    if (m_unloaded)
        return;
    // Set before the attempt, so a failed closing is not repeated.
    m_unloaded = true;
    try {
        // Nothing may escape from here, as the destructor calls this method and an exception
        // leaving a destructor ends the program.
        programState().closeDatabases();
    } catch (...) {
        // Closing passes over every failure.
    }
}
