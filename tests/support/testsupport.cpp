#include "testsupport.h"
#include "netmonth.h"
#include "app/frmMesecIGod.h"
#include "calc/frmObracunNeto.h"
#include "app/frmGlavni.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <csignal>
#include <sys/resource.h>

void BaseFolderTest::SetUp()
{
    ASSERT_TRUE(base.isValid());
    qputenv("DRALEN_HOME", base.path().toUtf8());
    setMessageService(&ui);
    programState().reset();
    Clock::setFixed(QDateTime(QDate(2015, 3, 14), QTime(9, 26, 53)));
}

void BaseFolderTest::TearDown()
{
    programState().reset();
    setMessageService(nullptr);
    Clock::reset();
    qunsetenv("DRALEN_HOME");
}

QString BaseFolderTest::path(const QString& relative) const
{
    return base.filePath(relative);
}

void PdfPrinterTest::SetUp()
{
    BaseFolderTest::SetUp();
    savedPrinter = currentPrinterName();
    currentPrinter().reset();
    setCurrentPrinterName(kPdfPrinterName);
}

void PdfPrinterTest::TearDown()
{
    currentPrinter().reset();
    setCurrentPrinterName(savedPrinter);
    BaseFolderTest::TearDown();
}

QStringList PdfPrinterTest::pdfFiles() const
{
    return QDir(path("pdf")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void leaveHalfTransaction(const QString& file, const QString& update)
{
    const QString parked = file + QStringLiteral(".half");
    {
        auto writer = Database::open(file);
        // A small cache sends the changes into the file before the commit.
        writer->execute(QStringLiteral("PRAGMA cache_size = 10"));
        writer->beginTransaction();
        writer->execute(update);
        ASSERT_TRUE(QFile::copy(file, parked));
        ASSERT_TRUE(QFile::copy(file + QStringLiteral("-journal"), parked + QStringLiteral("-journal")));
        writer->rollback();
    }
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(parked, file));
    ASSERT_TRUE(QFile::rename(parked + QStringLiteral("-journal"), file + QStringLiteral("-journal")));
}

void PayrollDatabaseTest::SetUp()
{
    BaseFolderTest::SetUp();
    Schema::createTemplateDatabase(path("plate.mdb"));
    programState().gBazaPlate = Database::open(path("plate.mdb"));
}

Database& PayrollDatabaseTest::db()
{
    return *programState().gBazaPlate;
}

ChildWindowTest::ChildWindowTest() = default;
ChildWindowTest::~ChildWindowTest() = default;

void ChildWindowTest::SetUp()
{
    PayrollDatabaseTest::SetUp();
    WindowRegistry::clear();
    mainWindow = std::make_unique<QMainWindow>();
    area = new QMdiArea;
    mainWindow->setCentralWidget(area);
    WindowRegistry::setMdiArea(area);
}

void ChildWindowTest::TearDown()
{
    programWindow.reset();
    WindowRegistry::clear();
    WindowRegistry::setMdiArea(nullptr);
    mainWindow.reset();
    area = nullptr;
    PayrollDatabaseTest::TearDown();
}

void ChildWindowTest::openOnSmallScreen()
{
    programWindow = std::make_unique<frmGlavni>();
    programWindow->resize(1280, 800);
    programWindow->show();
    QApplication::processEvents();
    area = programWindow->mdiArea();
}

bool shownWhole(const QWidget* control, const QMdiArea* area)
{
    const QWidget* view = area->viewport();
    if (!control->isVisible())
        return false;
    QRect r = control->rect();
    for (const QWidget* w = control; w != view; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow())
            return false;
        r.translate(w->pos());
        if (!parent->rect().contains(r))
            return false;
    }
    return true;
}

namespace {
QByteArray zipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, entry});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}
}  // namespace

QMap<QString, QString> spreadsheetCells(const QString& xlsx)
{
    QStringList shared;
    const QByteArray sharedXml = zipEntry(xlsx, "xl/sharedStrings.xml");
    QXmlStreamReader strings(sharedXml);
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    }
    EXPECT_FALSE(!sharedXml.isEmpty() && strings.hasError()) << "shared strings: " << qPrintable(strings.errorString());
    QMap<QString, QString> cells;
    const QByteArray sheetXml = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    QXmlStreamReader sheet(sheetXml);
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            EXPECT_EQ(sheet.attributes().value("t"), u"s") << qPrintable(ref) << " is not text";
        } else if (sheet.name() == u"v") {
            cells[ref] = shared.value(sheet.readElementText().toInt());
        }
    }
    EXPECT_FALSE(!sheetXml.isEmpty() && sheet.hasError()) << "sheet: " << qPrintable(sheet.errorString());
    return cells;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    oldLimit_ = old.rlim_cur;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldLimit_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

double printedWidth(const RecordingPrinterBackend::Item& item)
{
    Printer measure(std::make_shared<RecordingPrinterBackend>());
    measure.setFontName(item.font.name);
    measure.setFontSize(item.font.size);
    measure.setFontBold(item.font.bold);
    measure.setFontItalic(item.font.italic);
    return measure.textWidth(item.text);
}

void setUpNetFirmInTwoParts()
{
    ProgramState& state = programState();
    Database& db = *state.gBazaPlate;
    state.gPostavke.reset();
    db.execute(QStringLiteral("DELETE FROM postavke"));
    db.execute(QStringLiteral("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, 1, 176)"));
    state.gPostavke = std::make_unique<Recordset>(db.openRecordset(QStringLiteral("postavke")));
    db.execute(QStringLiteral(
        "INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
        "porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
        "Doprinosi_zo_F, cena_rada_pre_umanjenja) "
        "VALUES (3, 2024, 25000, 80000, 10, 14, 5.15, 0.75, 10, 5.15, 80000)"));
}

void postNetMarch2024(ScriptedMessageService& ui, bool konacni)
{
    QTimer::singleShot(0, [konacni] {
        auto* d = qobject_cast<frmMesecIGod*>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->cmbMEsec->setEditText(QStringLiteral("3"));
        d->cmbGod->setEditText(QStringLiteral("2024"));
        (konacni ? d->optKOnacni : d->optAkontacija)->setChecked(true);
        d->cmdObracun->click();
    });
    ASSERT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuPojOLD")));
    auto* w = qobject_cast<frmObracunNeto*>(WindowRegistry::find(QStringLiteral("frmObracunNeto")));
    ASSERT_TRUE(w);
    ui.clear();
    w->cmdAUTO->click();
    EXPECT_TRUE(ui.texts().contains(QStringLiteral("Obracun je zavrsen za sve radnike!")));
    WindowRegistry::closeChild(w);
    QApplication::processEvents();
}

void onModal(std::function<void(QDialog*)> action)
{
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (deadline.hasExpired()) {
                poll->deleteLater();
                ADD_FAILURE() << "no modal dialog was shown";
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        action(dialog);
        QTimer::singleShot(5000, dialog, [dialog] {
            ADD_FAILURE() << "the dialog did not close";
            dialog->done(QDialog::Rejected);
        });
    });
    poll->start(10);
}
