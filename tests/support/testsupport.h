#pragma once
// Shared fixtures: a temporary base folder, a scripted message service, a
// stopped clock and a fresh program state for every test that needs them.
#include "platform/messages.h"
#include "platform/printer.h"
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

class BaseFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // <temporary base>/<relative>
    QString path(const QString& relative) const;

    QTemporaryDir base;
    ScriptedMessageService ui;
};

// The current printer writes PDF files into <base>/pdf; it is put back afterwards.
class PdfPrinterTest : public BaseFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The files written so far, by name.
    QStringList pdfFiles() const;

private:
    QString savedPrinter;
};

// Makes every write past `bytes` fail (the disk is full, as far as this
// process can tell) for as long as it lives; works for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// Leaves `file` as a writer killed in the middle of a commit leaves it: the
// changes of `update` partly written into the file and the old pages in a
// hot journal beside it. The update must change more than a few pages.
void leaveHalfTransaction(const QString& file, const QString& update);

// The rows of `sql` as "a|b|c" (NULL as "NULL"), read through a bare SQLite
// connection to `file`, as any other tool opens it: none of the program's
// functions registered. A statement that fails gives its error as the one row
// "error: <text>".
QStringList plainSqliteRows(const QString& file, const QString& sql);

// A firm's payroll database made from the template, open as the program's
// payroll database (gBazaPlate) for the length of one test.
class Database;
class PayrollDatabaseTest : public BaseFolderTest {
protected:
    void SetUp() override;
    Database& db();
};

// A payroll database and a main window whose area holds the child windows;
// the window registry starts empty and is emptied again afterwards.
class QMainWindow;
class QMdiArea;
class QWidget;
class frmGlavni;
class ChildWindowTest : public PayrollDatabaseTest {
protected:
    ChildWindowTest();
    ~ChildWindowTest() override;
    void SetUp() override;
    void TearDown() override;
    // From here on the child windows open in the program's own main window
    // (menu, title line and area) as a screen of 1280 x 800 shows it
    // maximised, 1280 x 760; `area` is its area.
    void openOnSmallScreen();
    std::unique_ptr<QMainWindow> mainWindow;
    std::unique_ptr<frmGlavni> programWindow;
    QMdiArea* area = nullptr;
};

// Runs `action` on the modal dialog as soon as it shows. A dialog still open
// five seconds later is closed by force, so a faulty test fails, never hangs.
class QDialog;
void onModal(std::function<void(QDialog*)> action);

// True when `control` lies whole in the visible part of `area`: shown, and
// cut off by none of the widgets between them (a frame, a scrolled part).
bool shownWhole(const QWidget* control, const QMdiArea* area);

// The cells of the first sheet of an .xlsx file, reference ("AA2") to text;
// a cell that is not text, or a sheet or shared strings that do not parse,
// fails the test.
QMap<QString, QString> spreadsheetCells(const QString& xlsx);

// The width in millimetres of a recorded text in the font it was drawn in.
double printedWidth(const RecordingPrinterBackend::Item& item);

// Names no text file may let out of their width or place, each with its
// spelling in the text files' code page where a fixed-width field takes it
// (a separated file writes ";" as a blank too): characters beyond 16 bits,
// Serbian letters given as Unicode letters, right-to-left text and a
// combining mark, control characters, and 300 characters.
struct HostileName {
    QString text;
    QByteArray spelled;
};
const std::vector<HostileName>& hostileNames();
// Checks the records of a ";"-separated text file after its `header`
// records: one a name, each of `fields` fields, CR LF after each, and field
// `nameField` of the i-th hostileNames()[i] as the file spells it.
void expectHostileNameRecords(const QByteArray& file, int header, int fields, int nameField);

// Two processes, A and B, writing at once round by round: in each round both
// are let go together and each calls `write` (in its own process, where
// nothing may assert), which says how it ended; then `check` looks at what
// the two left. A writer that does not finish a round within a minute fails
// the test.
enum class WriteOutcome : char { Written = 'W', Refused = 'R', Failed = 'F' };
void runTwoWriters(int rounds, const std::function<WriteOutcome(char who, int round)>& write,
                   const std::function<void(int round, WriteOutcome a, WriteOutcome b)>& check);

// A writer in a process of its own, stopped as it is about to put the first
// file of a set in place (its temporary files written, the folder held)
// until it is let go or killed. `write` runs in that process, where nothing
// may assert, and says whether it wrote.
class StoppedWriter {
public:
    explicit StoppedWriter(const std::function<bool()>& write);
    ~StoppedWriter();
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;
    // False when it never reached the placing.
    bool stopped() const { return stopped_; }
    int pid() const { return pid_; }
    // Lets it finish; true when it then wrote.
    bool letGo();
    // Ends it at once, as a kill does.
    void kill();

private:
    int pid_ = -1;
    int go_ = -1;
    bool stopped_ = false;
};
