// The loan agreement: its lines from the company data, all of them reachable,
// and the printout one line every 6 mm.
#include "payments/frmUgovorOZajmu.h"
#include "paymentsfixture.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

using Item = RecordingPrinterBackend::Item;

// Adds nothing to the shared fixture. It gives these tests a suite name of their own while they
// keep the company database that SetUp opens.
class UgovorTest : public PaymentsTest {};

TEST_F(UgovorTest, LinesComeFromTheCompanyDataAndToday)
{
    // The form is built after the fixture has filled podaci, so the expected texts below follow
    // from that record.
    frmUgovorOZajmu w;
    EXPECT_EQ(w.line(0), QStringLiteral("UGOVOR O KRATKORO^NOM ZAJMU"));
    // The date is a literal, so the line matches only while the program's clock stands at 14 March
    // 2015.
    EXPECT_EQ(w.line(2), QStringLiteral("Ugovor o kratkoro~nom zajmu zaklju~en dana 14.03.2015, izme|u:"));
    // The fixture stores the city as ' Beograd ' with blanks around it. Single blanks here mean
    // the form trims it before building the sentence.
    EXPECT_EQ(w.line(4), QStringLiteral("1. Pera Peri} iz Beograd vlasnika preduze}a Dralen d.o.o."));
    EXPECT_EQ(w.line(7), QStringLiteral("2. Dralen d.o.o., PIB: 101, Mat.broj: 202 (u daljem tekstu zajmoprimalac)"));
    EXPECT_EQ(w.line(28), QStringLiteral("ZAJMOPRIMALAC") + QString(79, ' ') + QStringLiteral("ZAJMODAVAC"));
    EXPECT_TRUE(w.line(35).isEmpty());

    // A NULL owner must read as empty text. The fixed parts of the sentence stay, which leaves two
    // blanks after "1.". A second form is built because the first one was made from the old
    // record.
    company().execute(QStringLiteral("UPDATE podaci SET vlasnik = NULL"));
    frmUgovorOZajmu bezVlasnika;
    EXPECT_EQ(bezVlasnika.line(4), QStringLiteral("1.  iz Beograd vlasnika preduze}a Dralen d.o.o."));
}

TEST_F(UgovorTest, CompanyDatabaseWithoutAnOwnerFieldReadsItEmpty)
{
    // The fixture's database is let go before another takes its place. The new table has just
    // naziv and grad, so the owner field is absent altogether, not merely NULL as in the test
    // above.
    programState().gBazaPreduzeca.reset();
    auto old = Database::create(path("stara.mdb"));
    old->execute(QStringLiteral("CREATE TABLE podaci (naziv TEXT(100), grad TEXT(50))"));
    old->execute(QStringLiteral("INSERT INTO podaci (naziv, grad) VALUES ('Firma', 'Novi Sad')"));
    programState().gBazaPreduzeca = std::move(old);
    frmUgovorOZajmu w;
    EXPECT_EQ(w.line(4), QStringLiteral("1.  iz Novi Sad vlasnika preduze}a Firma"));
    // The absent field must be passed over silently: a message box would be recorded here.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(UgovorTest, EveryLineCanBeReachedAndEdited)
{
    frmUgovorOZajmu w;
    auto* scroll = w.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    for (QLineEdit* line : w.txtU) {
        // Being inside the scroll area's content widget is what lets a line below the window's
        // edge be scrolled to. A line parented to the form itself would fail here.
        EXPECT_TRUE(scroll->widget()->isAncestorOf(line));
        EXPECT_FALSE(line->isReadOnly());
    }
}

TEST_F(UgovorTest, PrintsEachLineSixMillimetresLower)
{
    frmUgovorOZajmu w;
    w.txtU[13]->setText(QStringLiteral("typed over"));
    w.txtU[18]->clear();
    ScopedRecordingPrinter printed;
    w.cmdStampaj->click();
    // The second click shows that a printout leaves nothing behind: two documents end, and the
    // last check compares their texts.
    w.cmdStampaj->click();
    const auto& r = printed.record();
    EXPECT_EQ(r.documentsEnded(), 2);
    const Item* title = findText(r, QStringLiteral("UGOVOR O KRATKORO^NOM ZAJMU"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->y, 21);
    EXPECT_TRUE(title->font.bold);
    // textWidth measures in the printer's current font, so the title's 12 pt bold is set again
    // first. Half the width added to x must give 105, the middle of a page 210 mm wide.
    currentPrinter().setFontSize(12);
    currentPrinter().setFontBold(true);
    EXPECT_NEAR(title->x + currentPrinter().textWidth(title->text) / 2, 105, 0.01);
    const Item* typed = findText(r, QStringLiteral("typed over"));
    ASSERT_TRUE(typed);
    EXPECT_DOUBLE_EQ(typed->x, 15);
    EXPECT_DOUBLE_EQ(typed->y, 21 + 6 * 13);
    EXPECT_FALSE(typed->font.bold);
    // Leading blanks go, inner blanks stay.
    const Item* clan = findText(r, QStringLiteral("Za eventualne sporove nadle`an je Privredni sud u Dravniku"));
    ASSERT_TRUE(clan);
    EXPECT_DOUBLE_EQ(clan->y, 21 + 6 * 26);
    EXPECT_TRUE(findText(r, QStringLiteral("ZAJMOPRIMALAC") + QString(79, ' ') + QStringLiteral("ZAJMODAVAC")));
    EXPECT_EQ(r.texts(1), r.texts(2));
}

}  // namespace
