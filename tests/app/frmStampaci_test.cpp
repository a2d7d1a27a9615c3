/*
 * Tests the window in which the user picks a printer: its list, the icon that marks the current
 * printer, and the ways it closes. Each test sets the current printer name before it builds the
 * window, because the mark is checked against the name in force at that moment. That name lives
 * outside the window, so the fixture saves it before a test and puts it back afterwards.
 */
#include "app/frmStampaci.h"
#include "platform/printer.h"
#include "testsupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {
class PrinterChoiceWindow : public ::testing::Test {
protected:
    void SetUp() override { saved = currentPrinterName(); }
    void TearDown() override { setCurrentPrinterName(saved); }

    // Gives null when the name is missing and also when it is listed twice, so a non-null result
    // rules out an exact duplicate too.
    static QListWidgetItem* itemNamed(const frmStampaci& form, const QString& name)
    {
        const auto found = form.listST->findItems(name, Qt::MatchExactly);
        return found.size() == 1 ? found.first() : nullptr;
    }
    static bool markedCurrent(const frmStampaci& form, const QListWidgetItem* item)
    {
        // Copies of a QIcon share one cache key, so equal keys mean the item carries the very icon
        // held in IL1[1].
        return item->icon().cacheKey() == form.IL1[1].cacheKey();
    }
    QString saved;
};
}

TEST_F(PrinterChoiceWindow, ListsThePrintersAndPdfSortedWithTheCurrentOneMarked)
{
    setCurrentPrinterName(kPdfPrinterName);
    frmStampaci form;
    QStringList shown;
    int marked = 0;
    for (int i = 0; i < form.listST->count(); ++i) {
        shown << form.listST->item(i)->text();
        marked += markedCurrent(form, form.listST->item(i)) ? 1 : 0;
    }
    QStringList expected = printerNames();
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(marked, 1);
    ASSERT_NE(itemNamed(form, kPdfPrinterName), nullptr);
    // With the count of one above, this puts the mark on the PDF printer and on no other item.
    EXPECT_TRUE(markedCurrent(form, itemNamed(form, kPdfPrinterName)));
}

TEST_F(PrinterChoiceWindow, ClickingAPrinterMakesItCurrentAndMovesTheMark)
{
    setCurrentPrinterName("Stari stampac");  // chosen earlier, no longer installed
    QMdiArea area;
    frmStampaci* form = new frmStampaci;
    QMdiSubWindow* frame = area.addSubWindow(form);
    area.show();
    frame->show();
    area.activateWindow();
    // Focus needs an active window; without this wait hasFocus() below could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));

    QListWidgetItem* pdf = itemNamed(*form, kPdfPrinterName);
    ASSERT_NE(pdf, nullptr);
    EXPECT_FALSE(markedCurrent(*form, pdf));
    QTest::mouseClick(form->listST->viewport(), Qt::LeftButton, {},
                      form->listST->visualItemRect(pdf).center());

    EXPECT_EQ(currentPrinterName(), kPdfPrinterName);
    // Looked up afresh, so the test holds even if the click rebuilt the list's items.
    pdf = itemNamed(*form, kPdfPrinterName);
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(markedCurrent(*form, pdf));
    EXPECT_TRUE(form->cmdIZlaz->hasFocus());

    // Opened again, the window marks the printer chosen, not the system's default.
    frmStampaci again;
    EXPECT_TRUE(markedCurrent(again, itemNamed(again, kPdfPrinterName)));
}

TEST_F(PrinterChoiceWindow, EscAndIzlazCloseWithoutChangingThePrinter)
{
    setCurrentPrinterName("Stari stampac");
    QMdiArea area;
    frmStampaci* form = new frmStampaci;
    QMdiSubWindow* frame = area.addSubWindow(form);
    area.show();
    frame->show();
    ASSERT_TRUE(frame->isVisible());
    // The key goes to the list, yet the whole MDI frame has to disappear with the form.
    QTest::keyClick(form->listST, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(currentPrinterName(), "Stari stampac");

    frmStampaci alone;
    alone.show();
    QTest::mouseClick(alone.cmdIZlaz, Qt::LeftButton);
    EXPECT_FALSE(alone.isVisible());
    EXPECT_EQ(currentPrinterName(), "Stari stampac");
}
