// The print buttons of both list windows as the user presses them: slips and
// records unit by unit, one PDF file per document, failures told.
#include "app/menudispatch.h"
#include "app/windowregistry.h"
#include "compensation/frmSpisakZaradaBol.h"
#include "compensation/frmSpisakZaradaInvalidi.h"
#include "compensationprintfixture.h"
#include "db/schema.h"
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>

namespace {

// Drives the real windows through their menu actions and buttons. The three employees sit in unit
// 1, unit 2 and unit 0, the last printed as having no work unit, so a full list has three rows and
// a run by unit gives three documents.
class CompensationPrintWindowTest : public CompensationPrintTest {
protected:
    void SetUp() override
    {
        CompensationPrintTest::SetUp();
        // Needed before any runAction call, which finds the windows by their menu names.
        registerMenuDispatch();
        db().execute(QStringLiteral("UPDATE postavke SET nacin_obracuna = 1"));
        unit(1, "Uprava");
        unit(2, "Prodaja");
        // Surname order (Antic, Babic, Zoric) differs from id order, so a row number mistaken for
        // an employee id does not go unnoticed.
        worker(1, "Zoric", "Ana", 1);
        worker(2, "Antic", "Bora", 2);
        worker(3, "Babic", "Ceca", 0);
        compensation(1, 1000);
        compensation(2, 2000);
        compensation(3, 3000);
        const QString file = path(QStringLiteral("tardralen.mdb"));
        Schema::createCompanyDatabase(file);
        // The company data lives in a database of its own, reached through global program state;
        // it must be open before a printout asks for the company.
        programState().gBazaPreduzeca = Database::open(file);
        programState().gBazaPreduzeca->execute(
            QStringLiteral("INSERT INTO podaci (naziv, grad, PIB) VALUES ('Firma', 'Beograd', '100200300')"));
    }
    void TearDown() override
    {
        // Global state outlasts the fixture, so the database is closed here and not left to the
        // next test.
        programState().gBazaPreduzeca.reset();
        CompensationPrintTest::TearDown();
    }
    // Opens the list window by its menu action and presses cmdPokazi to fill it. Returns null when
    // no window appeared; callers must assert on that, because a fatal assertion cannot be used in
    // a function that returns a value.
    frmSpisakZaradaBol* listAll()
    {
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuSPB")));
        QApplication::processEvents();
        auto* w = WindowRegistry::find<frmSpisakZaradaBol>();
        if (w)
            w->buttons.at(QStringLiteral("cmdPokazi"))->click();
        return w;
    }
    QStringList pdfFiles() const
    {
        return QDir(path(QStringLiteral("pdf"))).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(CompensationPrintWindowTest, PrintAllAndTheRecordsRunUnitByUnit)
{
    frmSpisakZaradaBol* w = listAll();
    ASSERT_TRUE(w);
    w->buttons.at(QStringLiteral("cmdSvi"))->click();
    EXPECT_EQ(record().titles(), QStringList({"Obracuni naknada bolovanje 3-2024 RJ 1 - Uprava",
                                              "Obracuni naknada bolovanje 3-2024 RJ 2 - Prodaja",
                                              "Obracuni naknada bolovanje 3-2024 bez radne jedinice"}));
    // Printing by unit relists the window for each unit, so these checks make sure it ends where
    // it began: first chooser entry, all three rows, buttons enabled.
    EXPECT_EQ(w->cmbRJ->currentIndex(), 0);
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 3);
    EXPECT_TRUE(w->buttons.at(QStringLiteral("cmdNZ1"))->isEnabled());

    // Without this the slips' titles would still be in the record and the next comparison would
    // see six.
    printed->record().clear();
    w->buttons.at(QStringLiteral("cmdSpisak"))->click();
    EXPECT_EQ(record().titles(), QStringList({"Evidencija naknada bolovanje 3-2024 RJ 1 - Uprava",
                                              "Evidencija naknada bolovanje 3-2024 RJ 2 - Prodaja",
                                              "Evidencija naknada bolovanje 3-2024 RJ bez radne jedinice"}));
    EXPECT_EQ(w->runList().listSpisak->rowCount(), 3);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(CompensationPrintWindowTest, ThePdfPrinterWritesAFileForEachDocument)
{
    // The recorder has to go first so that output reaches the PDF printer. From here on record()
    // must not be called.
    printed.reset();
    // The printer name is shared by the whole program, so it is kept and put back after printing.
    const QString saved = currentPrinterName();
    currentPrinter().reset();
    setCurrentPrinterName(kPdfPrinterName);
    frmSpisakZaradaBol* w = listAll();
    ASSERT_TRUE(w);
    w->buttons.at(QStringLiteral("cmdSvi"))->click();
    w->buttons.at(QStringLiteral("cmdSpisak"))->click();
    w->buttons.at(QStringLiteral("cmdNZ1"))->click();
    w->buttons.at(QStringLiteral("cmdSpeciFikacija"))->click();
    currentPrinter().reset();
    setCurrentPrinterName(saved);
    // Three slips and three records, one per unit, leave two files for cmdNZ1 and
    // cmdSpeciFikacija.
    EXPECT_EQ(pdfFiles().size(), 8) << pdfFiles().join(u',').toStdString();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u',').toStdString();
}

TEST_F(CompensationPrintWindowTest, OneSlipOfTheRowClickedWithTheMouse)
{
    frmSpisakZaradaBol* w = listAll();
    ASSERT_TRUE(w);
    // No row chosen: told so, nothing printed.
    w->buttons.at(QStringLiteral("cmdObracun"))->click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali red na listi!")});
    EXPECT_EQ(record().documentsEnded(), 0);

    const RunListModel& rows = *w->runList().listSpisak;
    ASSERT_EQ(rows.rowCount(), 3);
    int column = 0;
    // A hidden column has no visible rectangle to click, so the first shown one is looked up.
    while (w->listSpisak->isColumnHidden(column))
        ++column;
    const QRect cell = w->listSpisak->visualRect(rows.index(1, column));
    ASSERT_TRUE(cell.isValid());
    // The click goes to the viewport because visualRect gives viewport coordinates; sent to the
    // view itself it could miss the row.
    QTest::mouseClick(w->listSpisak->viewport(), Qt::LeftButton, {}, cell.center());
    // Drops the message of the first attempt, so that the check below sees only what this print
    // says.
    ui.clear();
    w->buttons.at(QStringLiteral("cmdObracun"))->click();
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u',').toStdString();
    ASSERT_EQ(record().documentsEnded(), 1);
    // The id is read from the clicked row, which keeps the test independent of the order the list
    // is sorted in.
    const QString id = rows.cell(1, 0);
    EXPECT_EQ(record().titles(), QStringList{QStringLiteral("Obracun naknade bolovanje 3-2024 ") + id});
    const char* surnames[] = {"Zoric", "Antic", "Babic"};
    for (int i = 0; i < 3; ++i) {
        bool shown = false;
        for (const Item* item : texts(1))
            shown = shown || item->text.contains(QString::fromLatin1(surnames[i]));
        // Surname i belongs to id i + 1: for id 2 only Antic may appear in the document, and
        // finding Zoric or Babic fails the test as much as missing Antic.
        EXPECT_EQ(shown, QString::number(i + 1) == id) << surnames[i];
    }
}

TEST_F(CompensationPrintWindowTest, APrintFailureIsToldAndDropsTheDocument)
{
    frmSpisakZaradaBol* w = listAll();
    ASSERT_TRUE(w);
    w->runList().listSpisak->setSelectedRow(0);
    // The rows are already listed and one is selected, so taking the table away now makes the
    // printing fail and not the listing.
    db().execute(QStringLiteral("ALTER TABLE bolovanja_obracuni RENAME TO stari_obracuni"));
    w->buttons.at(QStringLiteral("cmdObracun"))->click();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().value(0).startsWith("Greska kod stampanja!")) << ui.texts().value(0).toStdString();
    // A document that fails midway must not count as finished.
    EXPECT_EQ(record().documentsEnded(), 0);
    db().execute(QStringLiteral("ALTER TABLE stari_obracuni RENAME TO bolovanja_obracuni"));
}

TEST_F(CompensationPrintWindowTest, TheDisabilityListPrintsItsRefundListAndSpecifikacija)
{
    EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuSpisInv")));
    QApplication::processEvents();
    auto* l = WindowRegistry::find<frmSpisakZaradaInvalidi>();
    ASSERT_TRUE(l);
    // Inserted before cmdPokazi is pressed, so the row is there when the list is filled.
    db().execute(QStringLiteral("INSERT INTO invalidi_kontrol (m2003, p2003, zadnji_procenat, uskladjen) "
                                "VALUES (1, 2, 3, 4)"));
    l->buttons.at(QStringLiteral("cmdPokazi"))->click();
    // Clicking a disabled button does nothing in Qt, so without this check a disabled one would
    // show up only as a missing title.
    ASSERT_TRUE(l->buttons.at(QStringLiteral("cmdSpisak"))->isEnabled());
    l->buttons.at(QStringLiteral("cmdSpisak"))->click();
    l->buttons.at(QStringLiteral("cmdSpeciFikacija"))->click();
    EXPECT_EQ(record().titles(),
              QStringList({"Spisak za refundaciju invalida 3-2024", "Specifikacija uz poresku prijavu"}));
    // Searched in both documents, since no document number is given.
    EXPECT_TRUE(text(QStringLiteral("SPISAK ISPLA]ENIH NAKNADA INVALIDIMA RADA II ili III KATEGORIJE: 3 - Mart - 2024")));
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u',').toStdString();
}

}  // namespace
