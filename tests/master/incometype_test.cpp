/*
 * Checks the help texts of VrstePrihoda and the dialog that edits the income type code and the
 * days of one row in the return list. FakeList stands in for the list, so whole rows can be
 * compared before and after. The dialog is filled from a row by fillFromRow, keeps edits in its
 * own boxes, and writes columns 6 and 7 back only when saved. The help buttons share a page
 * counter that belongs to the class and not to one dialog, so it carries over from one dialog to
 * the next. Texts in the list and help pages use the stored letter form, while labels show real
 * letters.
 */
#include "master/frmSifraVrstePrihoda.h"
#include "contracts/frmPPPPD.h"
#include "db/vrsteprihoda.h"
#include "platform/messages.h"
#include "platform/yuascii.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The return list as the return window keeps it: text cells by column index.
class FakeList : public PPPPDRowList {
public:
    QList<QStringList> rows;

    // Every column gets its own filler, such as c0.1 for row 0 and column 1, so a write to a wrong
    // cell shows up when rows are compared. Only the columns the dialog works with are then
    // overwritten.
    void addRow(const QString& sifra, const QString& dani, const QString& prezime = QStringLiteral("Petrovi}"),
                const QString& ime = QStringLiteral("Marko"))
    {
        QStringList cells;
        for (int c = 0; c < 17; ++c)
            cells << QStringLiteral("c%1.%2").arg(rows.size()).arg(c);
        // Row numbers shown to the user start at 1, while the row indexes of the interface start
        // at 0.
        cells[0] = QString::number(rows.size() + 1);
        cells[3] = prezime;
        cells[4] = ime;
        cells[6] = sifra;
        cells[7] = dani;
        rows << cells;
    }
    int rowCount() const override { return int(rows.size()); }
    // A column past the end reads as an empty text, but the row must exist.
    QString cell(int row, int column) const override { return rows.at(row).value(column); }
    void setCell(int row, int column, const QString& text) override { rows[row][column] = text; }
};

// Joins the boxes in order. An empty box adds nothing, so its place is lost and the result is
// shorter than the number of boxes.
QString boxes(const frmSifraVrstePrihoda& d)
{
    QString code;
    for (QLineEdit* box : d.txtSP)
        code += box->text();
    return code;
}

// Matches a line that opens a code entry: three digits followed by a blank or the end of the line.
// A code without description, like 108, matches too, while an indented continuation line does not.
QRegularExpression codeLine()
{
    return QRegularExpression(QStringLiteral("^(\\d{3})( |$)"));
}

}  // namespace

TEST(IncomeTypeHelp, QuotedListsAreShownAsTheyStand)
{
    const QStringList primanja = VrstePrihoda::vrstaPrimanja();
    // Twelve lines but fewer entries: the entry of code 11 is broken over the last two, and its
    // second line starts in the middle of a word. The texts are compared exactly, including the
    // blank after Zaposleni.
    ASSERT_EQ(primanja.size(), 12);
    EXPECT_EQ(primanja.first(), QStringLiteral("01 Zaposleni "));
    EXPECT_EQ(primanja[10], QStringLiteral("11 Lice kome se isplaciju prihodi van radnog odnosa"));
    EXPECT_EQ(primanja[11], QStringLiteral("ne koje se ne obracunavaju i ne placaju doprinosi za soc.osiguranje"));
    const QStringList olaksice = VrstePrihoda::oznakaOlaksice();
    ASSERT_EQ(olaksice.size(), 8);
    EXPECT_EQ(olaksice.last(), QStringLiteral("07 subvencija stariji od 30 i mladji od 45 godina"));
    const QStringList beneficije = VrstePrihoda::oznakaBeneficije();
    ASSERT_EQ(beneficije.size(), 5);
    EXPECT_EQ(beneficije[4], QStringLiteral("4 beneficirani staz 12/18"));
    // Lines are joined with CR and LF, which is also what the dialog tests split on.
    EXPECT_EQ(VrstePrihoda::spoji({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\r\nb"));
}

TEST(IncomeTypeHelp, PagesHoldEveryCodeInOrderAndAnUnknownDescriptionLeavesTheCodeAlone)
{
    // Two lists are gathered side by side: all from the code lists of the pages, shown from the
    // codes found in the page texts. Their equality at the end proves that no code is missing,
    // repeated or out of place.
    QList<int> all;
    QList<int> shown;
    for (int page = 1; page <= VrstePrihoda::kBrojStranica; ++page) {
        const QList<int> codes = VrstePrihoda::kodoviStranice(page);
        all << codes;
        int continuation = 0;
        // Starts at 0 on each page, so the first line of a page has to be a code line and the
        // ascending order is checked within one page.
        int last = 0;
        for (const QString& line : VrstePrihoda::stranica(page)) {
            EXPECT_LE(line.size(), VrstePrihoda::kSirinaReda) << line.toStdString();
            const QRegularExpressionMatch m = codeLine().match(line);
            if (m.hasMatch()) {
                const int code = m.captured(1).toInt();
                EXPECT_TRUE(codes.contains(code)) << code << " on page " << page;
                EXPECT_GT(code, last) << "order on page " << page;
                last = code;
                shown << code;
                continuation = 0;
            } else {
                ASSERT_NE(last, 0) << "a continuation line opens page " << page;
                // One entry may take at most eight lines: its code line and seven more.
                EXPECT_LE(++continuation, 7) << line.toStdString();
            }
        }
    }
    ASSERT_EQ(all.size(), 84);
    EXPECT_EQ(all.first(), 101);
    EXPECT_EQ(all.last(), 622);
    // Pages run from 1 to 9; a number on either side gives an empty list.
    EXPECT_TRUE(VrstePrihoda::stranica(0).isEmpty());
    EXPECT_TRUE(VrstePrihoda::stranica(10).isEmpty());

    // Every code of the pages, in the pages' order.
    EXPECT_EQ(shown, all);
    // Described where quoted or carried in the reference list; the rest stand alone.
    const QList<int> known = {101, 102, 103, 104, 105, 106, 107, 110, 150, 151,
                              202, 204, 206, 405, 406, 407, 601, 602, 603, 605};
    QList<int> missing;
    for (int code : all)
        if (!known.contains(code))
            missing << code;
    EXPECT_EQ(VrstePrihoda::kodoviBezOpisa(), missing);
    const QStringList page1 = VrstePrihoda::stranica(1);
    EXPECT_TRUE(page1.contains(QStringLiteral("108")));
    EXPECT_TRUE(VrstePrihoda::stranica(9).contains(QStringLiteral("622")));
    // On these pages there are as many lines as codes, so no entry has a continuation line.
    for (int page : {3, 4, 6})
        EXPECT_EQ(VrstePrihoda::stranica(page).size(), VrstePrihoda::kodoviStranice(page).size()) << page;
}

TEST(IncomeTypeHelp, TellingEntriesAndReferenceDescriptions)
{
    const QStringList page1 = VrstePrihoda::stranica(1);
    const QStringList page2 = VrstePrihoda::stranica(2);
    const QStringList page7 = VrstePrihoda::stranica(7);
    for (const char* line : {"101 Zarada", "106 Licna zarada preduzetnika",
                             "110 Primanja iz clana 18. Zakona preko neoporezivog iznosa"})
        EXPECT_TRUE(page1.contains(QString::fromLatin1(line))) << line;
    for (const char* line : {"202 Naknada zarade zbog privremene sprecenosti za rad do 30 dana",
                             "204 Naknada zarade za bolovanje preko 30 dana",
                             "206 Nak. zar. za vreme porodiljskog odsustva, odsustva sa rada radi nege deteta i "
                             "ods.sa rada radi posebne nege deteta"})
        EXPECT_TRUE(page2.contains(QString::fromLatin1(line))) << line;
    for (const char* line : {"601 Drugi prih. i to po osnovu: ugovora o delu, ugovora o trgov. zastupanju, "
                             "primanja clan. org.uprave pravnog lica,",
                             "605 Prihodi po osnovu dopunskog rada."})
        EXPECT_TRUE(page7.contains(QString::fromLatin1(line))) << line;

    // 101 goes on with the reference list's wording, in the stored form.
    const qsizetype at = page1.indexOf(QStringLiteral("101 Zarada"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(page1.value(at + 1).startsWith(QStringLiteral("    i druga primanja koja imaju karakter zarade iz ~l. 13")));
    EXPECT_TRUE(page1.contains(QStringLiteral("105 Zarada invalida rada koji rade ~etiri sata dnevno")));
    EXPECT_TRUE(page1.contains(QStringLiteral("107 Li~na zarada preduzetnika – poljoprivrednika")));
    EXPECT_TRUE(page1.join(QLatin1Char(' ')).contains(
        QStringLiteral("151 Privremeni i povremeni poslovi – ugovor zaklju~en preko omladinske ili studentske zadruge")));
    const QString page5 = VrstePrihoda::stranica(5).join(QLatin1Char(' '));
    EXPECT_TRUE(page5.contains(QStringLiteral("405 Prihod od davanja u zakup nepokretnosti preduze}ima")));
    // The stored form writes this letter as }, so the real letter must not turn up in the page
    // text.
    EXPECT_FALSE(page5.contains(QStringLiteral("ć")));
}

TEST(IncomeTypeDialog, FillsFromTheRowAndOkWritesCodeAndDaysBack)
{
    struct Case {
        const char* sifra;
        const char* dani;
        const char* boxes;
        const char* shownDays;
        const char* writtenCode;
        const char* writtenDays;
    };
    // The code is trimmed but otherwise taken as it stands, even when short or with letters in it.
    // For the days only the leading number counts: "5 dana" gives 5, while an empty text or "x"
    // gives 0. Saving writes these cleaned values back, so it can change a row that nobody edited.
    const Case cases[] = {
        {"101101000", "22", "101101000", "22", "101101000", "22"},
        {" 1031060 ", "5 dana", "1031060", "5", "1031060", "5"},  // short code: boxes past the end empty
        {"", "", "", "0", "", "0"},
        {"1A11010X0", "x", "1A11010X0", "0", "1A11010X0", "0"},  // any character goes
    };
    for (const Case& c : cases) {
        FakeList list;
        // The edited row lies between two others, so the full comparison below also catches a
        // write to the row before or after.
        list.addRow(QStringLiteral("111111111"), QStringLiteral("1"));
        list.addRow(QString::fromLatin1(c.sifra), QString::fromLatin1(c.dani), QStringLiteral("  Petrovi}  "),
                    QStringLiteral(" Marko "));
        list.addRow(QStringLiteral("999999999"), QStringLiteral("9"));
        const QList<QStringList> before = list.rows;

        frmSifraVrstePrihoda dialog(&list);
        dialog.fillFromRow(1);
        EXPECT_EQ(boxes(dialog), QString::fromLatin1(c.boxes)) << c.sifra;
        EXPECT_EQ(dialog.txtBrDana->text(), QString::fromLatin1(c.shownDays)) << c.dani;
        EXPECT_EQ(dialog.lblRedBr->text(), QStringLiteral("2"));
        // The two names are trimmed, joined by one blank and turned from the stored form into real
        // letters: } becomes ć.
        EXPECT_EQ(dialog.lblIME->text(), QStringLiteral("Petrović Marko"));

        dialog.cmdSnimi->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The expected list is the old one with just two cells replaced, so everything else in the
        // three rows has to be unchanged.
        QList<QStringList> expected = before;
        expected[1][6] = QString::fromLatin1(c.writtenCode);
        expected[1][7] = QString::fromLatin1(c.writtenDays);
        EXPECT_EQ(list.rows, expected) << c.sifra;
    }
}

TEST(IncomeTypeDialog, TypedDaysAndCodeAreReadAsThePartsSay)
{
    FakeList list;
    list.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    list.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    frmSifraVrstePrihoda dialog(&list);
    dialog.fillFromRow(1);
    dialog.txtSP[2]->setText(QStringLiteral("č"));  // typed letters go into the stored form
    ScriptedMessageService ui;
    setMessageService(&ui);
    // The message service is a plain pointer to the local ui. The destructor resets it even when
    // an ASSERT leaves the test early, and being declared after ui, it runs before ui is gone.
    struct Restore {
        ~Restore() { setMessageService(nullptr); }
    } restore;
    // Days are one whole number of a month's days: "3a" is no 3 days, and
    // refused it leaves the row as it was.
    for (const char* refused : {"3a", ",5", "32", "-1"}) {
        SCOPED_TRACE(refused);
        ui.clear();
        dialog.txtBrDana->setText(QString::fromLatin1(refused));
        dialog.cmdSnimi->click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("\"Broj dana\""))) << ui.shown()[0].text.toStdString();
        EXPECT_EQ(dialog.txtBrDana->text(), QString::fromLatin1(refused));
        // The third box already holds a new letter here, so the unchanged code shows that the days
        // are checked before anything is written.
        EXPECT_EQ(list.rows[1][6], QStringLiteral("101101000"));
        EXPECT_EQ(list.rows[1][7], QStringLiteral("22"));
    }
    // Blanks around the number are accepted. With valid days the changed code is written as well,
    // with č stored as ~.
    dialog.txtBrDana->setText(QStringLiteral(" 3 "));
    dialog.cmdSnimi->click();
    EXPECT_EQ(list.rows[1][6], QStringLiteral("10~101000"));
    EXPECT_EQ(list.rows[1][7], QStringLiteral("3"));
    EXPECT_EQ(list.rows[0][6], QStringLiteral("101101000"));

    // The row is the one of the number shown; a number that is no row writes nothing.
    FakeList other;
    other.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    const QList<QStringList> before = other.rows;
    frmSifraVrstePrihoda stale(&other);
    stale.fillFromRow(0);
    // Saving finds its row through the number in this label. The list has one row, so 7 points
    // nowhere and nothing may be written.
    stale.lblRedBr->setText(QStringLiteral("7"));
    stale.cmdSnimi->click();
    EXPECT_EQ(other.rows, before);
}

TEST(IncomeTypeDialog, OdustaniLeavesTheRowExactlyAsItWas)
{
    FakeList list;
    list.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    const QList<QStringList> before = list.rows;
    frmSifraVrstePrihoda dialog(&list);
    dialog.fillFromRow(0);
    // Every box and the days are changed first, so leaving by cmdIzlaz has something to discard.
    for (QLineEdit* box : dialog.txtSP)
        box->setText(QStringLiteral("9"));
    dialog.txtBrDana->setText(QStringLiteral("30"));
    dialog.cmdIzlaz->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(list.rows, before);
}

TEST(IncomeTypeDialog, EveryChangeMovesTheFocusOnOnceShown)
{
    FakeList list;
    list.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    frmSifraVrstePrihoda dialog(&list);
    dialog.fillFromRow(0);
    // Filled while hidden: no box took the focus.
    EXPECT_EQ(dialog.focusWidget(), nullptr);
    dialog.show();
    dialog.activateWindow();
    // Focus only moves as tested in an active window, so the test waits for the window system
    // before going on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    dialog.txtSP[4]->setFocus();
    // Clearing a box is a change too, so it moves the focus on just like typing.
    dialog.txtSP[4]->clear();
    EXPECT_EQ(dialog.focusWidget(), dialog.txtSP[5]);

    dialog.txtSP[8]->setFocus();
    // The selection is made only after the focus event, so pending events must run first. The key
    // then replaces the selected 0; without the selection the box would not hold just 1.
    QApplication::processEvents();  // the whole text is selected on focus
    EXPECT_EQ(dialog.txtSP[8]->selectedText(), QStringLiteral("0"));
    QTest::keyClick(dialog.txtSP[8], Qt::Key_1);
    EXPECT_EQ(dialog.txtSP[8]->text(), QStringLiteral("1"));
    // After the last box the focus goes back to the first.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtSP[0]);

    dialog.cmdSnimi->click();
    // 101101000 lost its fifth digit and its last one became 1. The empty box adds no placeholder,
    // so the later digits close up and eight characters are written.
    EXPECT_EQ(list.rows[0][6], QStringLiteral("10111001"));
}

TEST(IncomeTypeDialog, IncomeTypeHelpPagesTurnOverAndOtherHelpsStartThemAgain)
{
    // The helps need no list, so the dialog is created without one.
    frmSifraVrstePrihoda dialog(nullptr);
    // The counter may still hold a value from an earlier dialog. This help sets it to 0, which
    // gives the presses below a known start.
    dialog.cmdUpit1->click();
    EXPECT_EQ(dialog.lblPOMOC->text(), QStringLiteral("Vrsta primanja"));
    EXPECT_EQ(dialog.pomoc(), VrstePrihoda::spoji(VrstePrihoda::vrstaPrimanja()));
    EXPECT_EQ(frmSifraVrstePrihoda::helpPageCounter(), 0);

    // Ten presses go once round the nine pages and one further: press 0 shows page 1, press 8 page
    // 9 and press 9 page 1 again, which leaves the counter at 1.
    for (int press = 0; press < 10; ++press) {
        dialog.Command1->click();
        EXPECT_EQ(dialog.lblPOMOC->text(), QStringLiteral("Oznaka vrste prihoda"));
        // Every page holds its codes, the page of author fees (3) too.
        const QStringList lines = dialog.pomoc().split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines, VrstePrihoda::stranica(press % 9 + 1)) << press;
        EXPECT_EQ(lines.first().left(3), QString::number(VrstePrihoda::kodoviStranice(press % 9 + 1).first()));
    }
    EXPECT_EQ(frmSifraVrstePrihoda::helpPageCounter(), 1);

    // The counter outlives the dialog; another help starts the pages again.
    frmSifraVrstePrihoda next(nullptr);
    // A new dialog goes on with page 2, because the counter is still 1.
    next.Command1->click();
    EXPECT_EQ(next.pomoc(), VrstePrihoda::spoji(VrstePrihoda::stranica(2)));
    next.Command3->click();
    EXPECT_EQ(next.lblPOMOC->text(), QStringLiteral("Oznaka beneficije"));
    EXPECT_EQ(next.pomoc(), VrstePrihoda::spoji(VrstePrihoda::oznakaBeneficije()));
    // Command3 has set the counter back, so the pages start with page 1 again instead of going on
    // with page 3.
    next.Command1->click();
    EXPECT_EQ(next.pomoc(), VrstePrihoda::spoji(VrstePrihoda::stranica(1)));
    next.Command2->click();
    EXPECT_EQ(next.lblPOMOC->text(), QStringLiteral("Oznaka olakšice"));
    EXPECT_EQ(frmSifraVrstePrihoda::helpPageCounter(), 0);
}

TEST(IncomeTypeDialog, DoubleClickOpensTheDialogOnTheSelectedRowOnly)
{
    FakeList empty;
    urediSifruVrstePrihoda(empty, 0);  // no rows: no dialog, nothing to wait for

    FakeList list;
    list.addRow(QStringLiteral("101101000"), QStringLiteral("22"));
    list.addRow(QStringLiteral("103106000"), QStringLiteral("30"), QStringLiteral("Jovanovi}"),
                QStringLiteral("Ana"));
    QString shownName;
    // The call further down does not return while its dialog is open, so the checks and clicks are
    // queued beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<frmSifraVrstePrihoda*>(modal);
        // Also true when no window is open at all, since the cast of a null pointer gives null.
        // Any other modal window is closed, as the test would otherwise hang.
        if (!dialog) {
            if (modal)
                modal->close();
            ADD_FAILURE() << "the dialog is not shown";
            return;
        }
        // Copied out while the dialog is still open; it is compared only after the call has
        // returned.
        shownName = dialog->lblIME->text();
        dialog->txtBrDana->setText(QStringLiteral("15"));
        dialog->cmdSnimi->click();
    });
    urediSifruVrstePrihoda(list, 1);
    EXPECT_EQ(shownName, QStringLiteral("Jovanović Ana"));
    // Only the days were edited, so the code is written back unchanged and the other row keeps its
    // 22 days.
    EXPECT_EQ(list.rows[1][6], QStringLiteral("103106000"));
    EXPECT_EQ(list.rows[1][7], QStringLiteral("15"));
    EXPECT_EQ(list.rows[0][7], QStringLiteral("22"));
}
