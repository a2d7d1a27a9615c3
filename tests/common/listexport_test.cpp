/*
 * Exports small list models to xlsx files under the test's base folder, then reads the files back
 * and compares cells, file names and the messages shown to the user. A test builds a model by hand
 * or with listOf, passes it to IzveziUExcel with a file name, and finds the result through
 * exported() or exportFiles(). Cells come back as a map from address to text, so comparing whole
 * maps also catches a cell that should not be there. Messages pile up in the fixture's `ui` in the
 * order of the exports.
 */
#include "common/listexport.h"
#include "common/textlist.h"
#include "testsupport.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QStandardItemModel>
#include <csignal>
#include <sys/resource.h>

namespace {
// Holds for 1 to 52 alone: 52 gives 'A' + 25, so AZ, while 53 would step past Z to a character
// that is no letter.
QString columnName(int k)  // 1 -> A, 27 -> AA
{
    return k <= 26 ? QString(QChar('A' + k - 1)) : "A" + QString(QChar('A' + k - 27));
}

// columns x items, caption "Kolona k", item text "rn-k"
std::unique_ptr<QStandardItemModel> listOf(int columns, int items)
{
    // The model counts from 0 and the texts from 1, and the export puts captions in row 1. So the
    // item at model row 1, column 29 reads r2-30 and lands in cell AD3.
    auto model = std::make_unique<QStandardItemModel>(items, columns);
    for (int k = 1; k <= columns; ++k) {
        model->setHorizontalHeaderItem(k - 1, new QStandardItem(QString("Kolona %1").arg(k)));
        for (int n = 1; n <= items; ++n)
            model->setItem(n - 1, k - 1, new QStandardItem(QString("r%1-%2").arg(n).arg(k)));
    }
    return model;
}
}

class ListExportTest : public BaseFolderTest {
protected:
    QString exported(const QString& name) const { return path("izvozexcel/" + name + ".xlsx"); }
    QStringList exportFiles() const
    {
        // Hidden files are listed too, since an exported name may begin with a dot. Folders are
        // not listed, and a missing export folder gives an empty list.
        QStringList files = QDir(path("izvozexcel")).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        return files;
    }
};

TEST_F(ListExportTest, CaptionsInRowOneAndItemsBelowAsShown)
{
    QStandardItemModel list(0, 3);
    list.setHorizontalHeaderLabels({"ID", "Naziv kreditne partije", "Teku}i ra~un"});
    IzveziUExcel(list, "Zaposleni");

    const QMap<QString, QString> empty{
        {"A1", "ID"}, {"B1", "Naziv kreditne partije"}, {"C1", "Teku}i ra~un"}};
    EXPECT_EQ(spreadsheetCells(exported("Zaposleni")), empty);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text,
              "Zavrsen je izvoz u excel fajl " + QDir::cleanPath(base.path()) + "/izvozexcel/Zaposleni.xlsx");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");

    // Numbers stay the text the list shows.
    list.appendRow({new QStandardItem("007"), new QStandardItem("1,234.50"), new QStandardItem("")});
    IzveziUExcel(list, "Zaposleni");
    const QMap<QString, QString> cells = spreadsheetCells(exported("Zaposleni"));
    EXPECT_EQ(cells.value("A2"), "007");
    EXPECT_EQ(cells.value("B2"), "1,234.50");
    // An empty text leaves no cell behind, rather than a cell with empty text.
    EXPECT_FALSE(cells.contains("C2"));
}

TEST_F(ListExportTest, AListsAmountsAsItShowsThem)
{
    TextListModel list(textColumns({"Prezime i ime", "NETO"}));
    list.setRows({{{QStringLiteral("\\uri}"), Money::fromUnits(743443000)}}, {{QStringLiteral("Ana"), Money()}}});
    IzveziUExcel(list, "Spisak");
    const QMap<QString, QString> cells = spreadsheetCells(exported("Spisak"));
    EXPECT_EQ(cells.value("A2"), "Đurić");
    EXPECT_EQ(cells.value("B2"), "74,344.30");
    EXPECT_EQ(cells.value("B3"), "0.00");
}

TEST_F(ListExportTest, ColumnsPastZAndPastAZ)
{
    IzveziUExcel(*listOf(30, 2), "trideset");
    QMap<QString, QString> cells = spreadsheetCells(exported("trideset"));
    // 30 columns of one caption and two items: 30 * 3 = 90 cells.
    EXPECT_EQ(cells.size(), 90);
    EXPECT_EQ(cells.value("A2"), "r1-1");
    EXPECT_EQ(cells.value("Z1"), "Kolona 26");
    EXPECT_EQ(cells.value("AA1"), "Kolona 27");
    EXPECT_EQ(cells.value("AA2"), "r1-27");
    EXPECT_EQ(cells.value("AD1"), "Kolona 30");
    EXPECT_EQ(cells.value("AD3"), "r2-30");

    // 60 columns: 1 to 52 (A to AZ) go out, the rest is left out silently.
    IzveziUExcel(*listOf(60, 1), "sezdeset");
    cells = spreadsheetCells(exported("sezdeset"));
    // Built in full, 52 * 2 = 104 entries, so that a cell from column 53 on would make the maps
    // differ.
    QMap<QString, QString> expected;
    for (int k = 1; k <= 52; ++k) {
        expected[columnName(k) + "1"] = QString("Kolona %1").arg(k);
        expected[columnName(k) + "2"] = QString("r1-%1").arg(k);
    }
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Information);
}

TEST_F(ListExportTest, ASecondExportReplacesTheFirst)
{
    // An export folder of other spelling is the same folder.
    QDir().mkpath(path("IzvozExcel"));
    // The second list is smaller, 1 by 1 after 2 by 5, so cells left over from the first export
    // would show. Its name differs in case alone, and the file keeps its first spelling.
    IzveziUExcel(*listOf(2, 5), "Spisak");
    IzveziUExcel(*listOf(1, 1), "SPISAK");

    const QStringList files = QDir(path("IzvozExcel")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files, QStringList{"Spisak.xlsx"});
    const QMap<QString, QString> second{{"A1", "Kolona 1"}, {"A2", "r1-1"}};
    EXPECT_EQ(spreadsheetCells(path("IzvozExcel/Spisak.xlsx")), second);
    EXPECT_FALSE(QFileInfo::exists(path("izvozexcel")));
    // The message names the file that was written.
    EXPECT_TRUE(ui.shown()[1].text.endsWith("/IzvozExcel/Spisak.xlsx"));
}

TEST_F(ListExportTest, HostileNamesStayInTheExportFolder)
{
    QDir().mkpath(path("izvozexcel"));
    const auto list = listOf(1, 1);
    for (const QString& name : {QString("../izvan"), QString("a/b"), QString(".."), QString("/etc/x"),
                                QString("\\or|e"), QString("x\ny"), QString()}) {
        IzveziUExcel(*list, name);
    }
    EXPECT_EQ(exportFiles(), (QStringList{".._izvan.xlsx", "Djordje.xlsx", "_.xlsx", "_etc_x.xlsx",
                                          "a_b.xlsx", "xy.xlsx"}));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"izvozexcel"});
    for (const ScriptedMessageService::Shown& s : ui.shown())
        EXPECT_EQ(s.icon, MessageIcon::Information) << qPrintable(s.text);
}

TEST_F(ListExportTest, FailuresSayWhyAndWriteNothing)
{
    const auto list = listOf(2, 2);

    // The export folder cannot be made.
    QFile blocker(path("izvozexcel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IzveziUExcel(*list, "Spisak");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod snimanja excel fajla!\n\n"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.shown()[0].title, "Dralen");
    ASSERT_TRUE(QFile::remove(path("izvozexcel")));

    // The file's name is taken by a folder.
    QDir().mkpath(path("izvozexcel/Spisak.xlsx"));
    IzveziUExcel(*list, "Spisak");
    EXPECT_TRUE(ui.texts().last().startsWith("Greska kod snimanja excel fajla!\n\n"));
    EXPECT_FALSE(ui.shown().back().detail.isEmpty());
    EXPECT_TRUE(QFileInfo(path("izvozexcel/Spisak.xlsx")).isDir());
    // exportFiles() skips folders, so the folder named Spisak.xlsx does not count, and an empty
    // list means no partial file stayed behind.
    EXPECT_EQ(exportFiles(), QStringList{});
}

TEST_F(ListExportTest, AFailedExportLeavesTheEarlierFile)
{
    IzveziUExcel(*listOf(1, 1), "Spisak");
    const QMap<QString, QString> first = spreadsheetCells(exported("Spisak"));
    ASSERT_EQ(first.size(), 2);

    // Writes stop at 4 KiB, as on a full disk; even a small workbook is larger.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that the export can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the old limits so that the hard limit stays as it was; a process without
    // privileges could not raise a lowered one again.
    rlimit limited = old;
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    IzveziUExcel(*listOf(20, 20), "Spisak");
    // The limit goes first, so no write can meet it once the signal has its old handling back.
    // Both are undone before the checks, which read files again.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(ui.texts().last().startsWith("Greska kod snimanja excel fajla!\n\n"));
    EXPECT_EQ(spreadsheetCells(exported("Spisak")), first);
    EXPECT_EQ(exportFiles(), QStringList{"Spisak.xlsx"});
}

TEST_F(ListExportTest, AnyTextGivesAWorkbookThatParses)
{
    QStandardItemModel list(1, 7);
    list.setHorizontalHeaderLabels({"a;b", "=1+2", "+1", "-1", "@SUM(A1)", "x", "y"});
    // A QString carries its length, so the zero character sits inside the text instead of ending
    // it. One blank stands for one character that cannot go out: three between x and y, two in the
    // ctl text, one for the half surrogate pair. The full pair, D83D DE00, is a single character
    // beyond 16 bits and stays whole.
    const QString hostile[] = {QString("a;b\r\nc"), QString("pre") + QChar(0) + QString("posle"),
                               QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFDD0) + "y",
                               QString("lone ") + QChar(0xD800) + "half", QString("=HYPERLINK(\"x\")"),
                               QString("ctl") + QChar(0x01) + QChar(0x1B) + "end",
                               QString("pair ") + QChar(0xD83D) + QChar(0xDE00)};
    for (int k = 0; k < 7; ++k)
        list.setItem(0, k, new QStandardItem(hostile[k]));
    IzveziUExcel(list, "Hostile");

    const QMap<QString, QString> cells = spreadsheetCells(exported("Hostile"));
    // Formulas stay the text they are; nothing after a NUL is lost.
    EXPECT_EQ(cells.value("A1"), "a;b");
    EXPECT_EQ(cells.value("B1"), "=1+2");
    EXPECT_EQ(cells.value("C1"), "+1");
    EXPECT_EQ(cells.value("D1"), "-1");
    EXPECT_EQ(cells.value("E1"), "@SUM(A1)");
    // A line end within a cell stays within it.
    EXPECT_TRUE(cells.value("A2").startsWith("a;b") && cells.value("A2").endsWith("c")) << qPrintable(cells.value("A2"));
    EXPECT_EQ(cells.value("B2"), "pre posle");
    EXPECT_EQ(cells.value("C2"), "x   y");
    EXPECT_EQ(cells.value("D2"), "lone  half");
    EXPECT_EQ(cells.value("E2"), "=HYPERLINK(\"x\")");
    EXPECT_EQ(cells.value("F2"), "ctl  end");
    EXPECT_EQ(cells.value("G2"), QString("pair ") + QChar(0xD83D) + QChar(0xDE00));
}

TEST_F(ListExportTest, ANameTooLongForTheFileSystemIsShortenedWithItsEnding)
{
    const auto list = listOf(1, 1);
    // 300 letters of two bytes each.
    IzveziUExcel(*list, QString(300, QChar(0x0161)));
    const QStringList files = exportFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(".xlsx"));
    // Counted in encoded bytes, not letters: .xlsx takes 5, which leaves 250, or 125 letters of
    // two bytes. The lower bound of 254 checks that no more is cut than needed.
    EXPECT_LE(QFile::encodeName(files[0]).size(), 255);
    EXPECT_GE(QFile::encodeName(files[0]).size(), 254);
    EXPECT_EQ(ui.shown().back().icon, MessageIcon::Information);
}
