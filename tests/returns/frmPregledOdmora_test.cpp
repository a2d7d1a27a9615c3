/*
 * Checks the annual leave overview: the query that sums hours per employee over a span of months,
 * the sorting of its list, the totals and the printout. Rows are put into the database first,
 * cmdPokazi loads them for the chosen period, and cmdStampaj prints the list in its current order.
 * Days are hours divided by 8 throughout. The last test also tries the Esc and Enter keys on
 * related overviews.
 */
#include "app/menudispatch.h"
#include "overviewfixture.h"
#include "platform/printer.h"
#include "returns/annualleave.h"
#include "returns/frmPregledOdmora.h"
#include "returns/frmProsek.h"
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using Item = RecordingPrinterBackend::Item;

class PregledOdmoraTest : public OverviewTest {
protected:
    // Opens the window with a fixed first month, so that the tests share the period 01/2015 to
    // 03/2015 unless they change it.
    frmPregledOdmora* open()
    {
        frmPregledOdmora* w = WindowRegistry::openChild<frmPregledOdmora>();
        if (w)
            w->cmbMEsec->setCurrentIndex(0);  // 1/2015 to 3/2015
        return w;
    }
};

TEST_F(PregledOdmoraTest, ListsHoursAndDaysPerEmployee)
{
    employee(db(), 100, " Zeki} ", "Ana");
    employee(db(), 5, "Babi}", "Ivan");
    employee(db(), 12, "Mari}", "Jovo");
    calculation(db(), 100, 1, 2015, 1, 1, {}, 80);
    calculation(db(), 100, 3, 2015, 1, 1, {}, 80);
    calculation(db(), 100, 4, 2015, 1, 1, {}, 8);        // after the period
    calculation(db(), 5, 2, 2015, 1, 1, {}, 12);
    // Zero hours still give a row, shown as "0" and "0.0".
    calculation(db(), 12, 2, 2015, 1, 1, {}, 0);
    calculation(db(), 77, 2, 2015, 1, 1, {}, 40);       // not in the register
    // Goes into another table and must not count: employee 5 stays at 12 hours, not 16.
    calculation(db(), 5, 2, 2015, 1, 1, {}, 4, "akontacija_obracuni");
    frmPregledOdmora* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Pregled godisnjih odmora");
    EXPECT_EQ(w->txtUkSAti->text(), "0");
    EXPECT_FALSE(w->listGO->isColumnHidden(AnnualLeave::Id));
    EXPECT_TRUE(w->listGO->isColumnHidden(AnnualLeave::IdSort));
    w->cmdPokazi->click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(w->lblPeriod->text(), "01/2015 - 03/2015");
    EXPECT_FALSE(w->lblPeriod->isVisibleTo(w));
    TextListModel& list = w->model();
    ASSERT_EQ(list.rowCount(), 3);
    // Rows are matched by ID, not by position, as no order is asked for before a column is
    // clicked.
    for (int r = 0; r < 3; ++r) {
        const QStringList row = list.texts(r);
        const QString id = row[AnnualLeave::Id];
        SCOPED_TRACE(id.toStdString());
        // Employee 100 has 80 + 80 = 160 hours, or 20.0 days; the 8 hours of April are left out.
        // The last column is the ID plus 10000, which makes text sorting agree with number order:
        // "10005", "10012", "10100". The spaces around the surname are trimmed.
        const QStringList expected = id == "100" ? QStringList{"Zeki} Ana", "100", "160", "20.0", "10100"}
                                     : id == "5" ? QStringList{"Babi} Ivan", "5", "12", "1.5", "10005"}
                                                 : QStringList{"Mari} Jovo", "12", "0", "0.0", "10012"};
        EXPECT_EQ(row, expected);
    }
    EXPECT_EQ(w->txtUkSAti->text(), "172");
    EXPECT_EQ(w->txtUkDana->text(), "21.5");

    // "ID" sorts by the hidden IDSort; the hours sort as text, and the order stays for later loads.
    const int idX = w->listGO->columnViewportPosition(AnnualLeave::Id) + 5;
    // Clicks the header itself, five pixels into the ID column, so the path from header to sort is
    // tested too.
    QTest::mouseClick(w->listGO->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(idX, w->listGO->horizontalHeader()->height() / 2));
    EXPECT_EQ(column(list, AnnualLeave::Id), (QStringList{"5", "12", "100"}));
    db().execute("UPDATE obracuni SET godisnji_s = 8 WHERE ID_RADNIK = 5 AND MEsec = 2");
    db().execute("UPDATE obracuni SET godisnji_s = 16 WHERE ID_RADNIK = 12");
    // Changes all three months of employee 100, but only January and March fall in the period: 60
    // + 60 = 120.
    db().execute("UPDATE obracuni SET godisnji_s = 60 WHERE ID_RADNIK = 100");
    w->listGO_ColumnClick(AnnualLeave::Sati);
    w->cmdPokazi->click();
    // As text "120" comes before "16" and "16" before "8". The order was chosen before the reload
    // and must survive it. The total is 144 hours, or 18.0 days.
    EXPECT_EQ(column(list, AnnualLeave::Sati), (QStringList{"120", "16", "8"}));
    EXPECT_EQ(w->txtUkDana->text(), "18.0");

    // An empty period is no failure.
    w->cmbGod->setEditText("2016");
    w->cmdPokazi->click();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(w->txtUkSAti->text(), "0");
    EXPECT_EQ(w->txtUkDana->text(), "0.0");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(PregledOdmoraTest, AFailingQueryIsReported)
{
    // Renaming the employee table makes the query fail; the message must carry a detail text and
    // the list stays empty.
    db().execute("ALTER TABLE radnici RENAME TO radnici_stari");
    frmPregledOdmora* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].text.startsWith("Greska kod citanja godisnjih odmora!"));
    EXPECT_FALSE(ui.shown()[0].detail.isEmpty());
    EXPECT_EQ(w->model().rowCount(), 0);
}

TEST_F(PregledOdmoraTest, PrintsTheListInItsOrderOverPages)
{
    // 52 employees are one more than the first page holds. With 8 hours each the totals are 416
    // hours and 52.0 days.
    for (int id = 1; id <= 52; ++id) {
        employee(db(), id, "Radnik", QString::number(id));
        calculation(db(), id, 6, 2015, 1, 1, {}, 8);
    }
    registerMenuDispatch();
    ASSERT_TRUE(WindowRegistry::runAction("mnuPreGo"));
    auto* w = WindowRegistry::find<frmPregledOdmora>();
    ASSERT_TRUE(w);
    w->cmbMEsec->setCurrentIndex(0);
    w->cmBMesec2->setCurrentIndex(11);
    w->cmdPokazi->click();
    // Sorts by ID in number order, so the row at index r is employee r + 1; a plain text order
    // would put 10 before 2.
    w->listGO_ColumnClick(AnnualLeave::Id);
    ScopedRecordingPrinter recorded;
    // The print must set portrait by itself and not take over what the printer was left with.
    currentPrinter().setOrientation(PrinterOrientation::Landscape);  // left by an earlier printout
    w->cmdStampaj->click();
    EXPECT_TRUE(ui.shown().empty());
    ASSERT_EQ(recorded->documentsEnded(), 1);
    EXPECT_EQ(recorded->titles()[0], "Pregled kori{tenja godi{njih odmora");
    ASSERT_EQ(recorded->pages().size(), 2u);
    EXPECT_EQ(recorded->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    EXPECT_TRUE(recorded->findText("za period: 01/2015 - 12/2015"));
    std::vector<const Item*> names;
    const Item* hours = nullptr;
    const Item* days = nullptr;
    for (const Item& i : recorded->items()) {
        if (i.kind != RecordingPrinterBackend::Kind::Text)
            continue;
        if (i.text.startsWith("Radnik "))
            names.push_back(&i);
        if (i.font.bold && i.text == "416")
            hours = &i;
        if (i.font.bold && i.text == "52.0")
            days = &i;
    }
    ASSERT_EQ(names.size(), 52u);
    // Rows stand 4 apart from 68 down, so the 51st is at 68 + 4 * 50 = 268; the next one starts
    // page 2 at 20.
    for (int r = 0; r < 51; ++r) {
        EXPECT_EQ(names[r]->text, "Radnik " + QString::number(r + 1));
        EXPECT_EQ(names[r]->page, 1);
        EXPECT_DOUBLE_EQ(names[r]->y, 68 + 4 * r);
        EXPECT_DOUBLE_EQ(names[r]->x, 10);
    }
    EXPECT_EQ(names[51]->page, 2);
    EXPECT_DOUBLE_EQ(names[51]->y, 20);
    ASSERT_TRUE(hours && days);
    EXPECT_EQ(hours->page, 2);
    EXPECT_DOUBLE_EQ(hours->y, 26);
    // Left edge plus printed width gives the right edge, so this checks that the totals are
    // right-aligned at 165 and 190.
    EXPECT_NEAR(hours->x + printedWidth(*hours), 165, 1e-3);
    EXPECT_NEAR(days->x + printedWidth(*days), 190, 1e-3);
}

// Printing without loading first is allowed: a document with its headings still comes out.
TEST_F(PregledOdmoraTest, PrintedBeforeAnyShowing)
{
    frmPregledOdmora* w = open();
    ASSERT_TRUE(w);
    ScopedRecordingPrinter recorded;
    w->cmdStampaj->click();
    ASSERT_EQ(recorded->documentsEnded(), 1);
    EXPECT_TRUE(recorded->findText("za period: "));
    EXPECT_TRUE(recorded->findText("Prezime i ime zaposlenog"));
}

TEST_F(PregledOdmoraTest, EscClosesTheOverviewsThatHaveAnExitKeyAndEnterShowsTheAverages)
{
    for (const char* name : {"frmPregledOdmora", "frmUmanjenja"}) {
        QWidget* w = WindowRegistry::openChild(name);
        ASSERT_TRUE(w);
        // The parent is the frame around the window. A QPointer turns null if the frame is deleted
        // on closing, so both a deleted and a hidden frame count as closed.
        QPointer<QWidget> frame = w->parentWidget();
        QTest::keyClick(w->findChild<QTableView*>(), Qt::Key_Escape);
        EXPECT_TRUE(!frame || frame->isHidden()) << name;
    }
    auto* prosek = WindowRegistry::openChild<frmProsek>();
    ASSERT_TRUE(prosek);
    // Enter in the year box must act as the button that shows the averages, after which cmdObracun
    // is enabled.
    QTest::keyClick(prosek->cmbGod, Qt::Key_Return);
    EXPECT_TRUE(prosek->cmdObracun->isEnabled());
    ASSERT_EQ(ui.shown().size(), 1u);  // the question of a second firm
    QTest::keyClick(prosek->listA, Qt::Key_Escape);
    // This window has no exit key, so Esc must leave it open.
    EXPECT_FALSE(prosek->parentWidget()->isHidden());
}
