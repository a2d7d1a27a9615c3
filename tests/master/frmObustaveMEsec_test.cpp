// The month's deduction view: its layout for a salary paid once or in two
// parts, what a showing puts in its lists and labels, and its way on to the
// employee's deductions.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "master/frmObustaveMEsec.h"
#include "master/frmObustaveRadnik.h"
#include "masterfixture.h"
#include "platform/numbers.h"
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// Builds one list row from four values. Currency, rate, account and reference are fixed, so a full
// row can be compared with constant text. The amount goes through readMoney and is stored as a
// money value, not as the text passed in.
DeductionLine line(const char* ido, const char* kreditor, const char* iznos, const char* idOr)
{
    DeductionLine l;
    l[DeductionLine::IDO] = QString::fromLatin1(ido);
    l[DeductionLine::Kreditor] = QString::fromLatin1(kreditor);
    l[DeductionLine::IznosDin] = readMoney(QString::fromLatin1(iznos));
    l[DeductionLine::Valuta] = QStringLiteral("RSD");
    l[DeductionLine::Kurs] = QStringLiteral("1");
    l[DeductionLine::TekuciRacun] = QStringLiteral("160-1");
    l[DeductionLine::Partija] = QStringLiteral("97-12");
    l[DeductionLine::IdOr] = QString::fromLatin1(idOr);
    return l;
}

class ObustaveMesecTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveMEsec"), [] { return new frmObustaveMEsec; });
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveRadnik"), [] { return new frmObustaveRadnik; });
        // The default is a salary paid in two parts, so both lists can show unless a test sets
        // another value first.
        setNaPolaMeseca(1);
    }
    // The open recordset is dropped before the table is rewritten and opened again afterwards, so
    // the program state holds the one new row. An invalid QVariant stands for NULL. The layout
    // test calls this before it builds its window.
    void setNaPolaMeseca(const QVariant& value)
    {
        programState().gPostavke.reset();
        db().execute(QStringLiteral("DELETE FROM postavke"));
        db().execute(QStringLiteral("INSERT INTO postavke (na_pola_meseca) VALUES (?)"), {value});
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
    }
    static QStringList column(QTableView* list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            texts << list->model()->index(r, c).data().toString();
        return texts;
    }

};

TEST_F(ObustaveMesecTest, LayoutFollowsHowTheSalaryIsPaid)
{
    struct Case {
        QVariant naPola;
        const char* naslov;
        bool dveListe;
    };
    // Zero and NULL must give the same one-part layout, while 1 gives two lists. With one part it
    // is listObustave that goes, and listObustave2 stays in view under the title for the whole
    // month.
    for (const Case& c : {Case{0, "Obustave za izabrani mesec", false}, Case{QVariant(), "Obustave za izabrani mesec", false},
                          Case{1, "Obustave na prvi deo zarade", true}}) {
        setNaPolaMeseca(c.naPola);
        frmObustaveMEsec w;
        const DeductionList lines = {line("1", "Sindikat", "100", "4")};
        // The same lines go to both lists, so a hidden list here comes from the setting and not
        // from a missing second list.
        w.prikazi(lines, &lines, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 7);
        EXPECT_EQ(w.lblOb->text(), QString::fromLatin1(c.naslov)) << c.naPola.toString().toStdString();
        // The window is not shown, so isVisible would be false for its children in both layouts;
        // isHidden tells whether the child itself was hidden.
        EXPECT_EQ(w.listObustave->isHidden(), !c.dveListe);
        EXPECT_EQ(w.Label2->isHidden(), !c.dveListe);
        EXPECT_FALSE(w.listObustave2->isHidden());
        EXPECT_EQ(w.Label2->text(), QStringLiteral("Obustave na drugi deo zarade"));
    }
}

TEST_F(ObustaveMesecTest, ShowingAgainReplacesTheLines)
{
    frmObustaveMEsec w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Obustave"));
    const DeductionList prvi = {line("1", "Sindikat", "100", "4"), line("2", "Kredit ^a~ak", "2500.5", "0")};
    const DeductionList drugi = {line("3", "Osiguranje", "80", "5")};
    w.prikazi(prvi, &drugi, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 7);
    // The same lines for another employee: if rows were appended, the first list would read 1, 2,
    // 1, 2.
    w.prikazi(prvi, &drugi, QStringLiteral("Jovan Jovi}"), QStringLiteral("4/2015"), 8);

    EXPECT_EQ(column(w.listObustave, DeductionLine::IDO), QStringList({"1", "2"}));
    EXPECT_EQ(column(w.listObustave2, DeductionLine::IDO), QStringList({"3"}));
    const QAbstractItemModel* rows = w.listObustave->model();
    // The amount in the one form of an amount, the rate and the rest as stored.
    const QStringList expected = {"2", "Kredit Čačak", "2,500.50", "RSD", "1", "160-1", "97-12", "0"};
    auto alignment = [rows](int c) {
        return rows->index(1, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    // Row 1 is the second line of prvi, and the expected texts stand in column order. Stored
    // letters are turned for display: ^ into Č, ~ into č and, in the name below, } into ć.
    for (int c = 0; c < DeductionLine::ColumnCount; ++c)
        EXPECT_EQ(rows->index(1, c).data().toString(), expected[c]) << c;
    for (int c : {DeductionLine::IznosDin, DeductionLine::Valuta, DeductionLine::Kurs})
        EXPECT_EQ(alignment(c), Qt::AlignRight) << c;
    EXPECT_EQ(alignment(DeductionLine::Kreditor), Qt::AlignLeft);
    EXPECT_EQ(rows->headerData(DeductionLine::TekuciRacun, Qt::Horizontal).toString(), QStringLiteral("Tekući račun"));
    EXPECT_EQ(w.lblIME->text(), QStringLiteral("Jovan Jović"));
    EXPECT_EQ(w.lblMesec->text(), QStringLiteral("4/2015"));
    EXPECT_EQ(w.lblID->text(), QStringLiteral("8"));

    // A window with a single list: the second list goes out of sight and empty.
    w.prikazi(drugi, nullptr, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 7);
    EXPECT_EQ(column(w.listObustave, DeductionLine::IDO), QStringList({"3"}));
    // The list keeps its model but loses its rows, so the line of the earlier showing does not
    // linger in the hidden widget.
    EXPECT_EQ(w.listObustave2->model()->rowCount(), 0);
    EXPECT_TRUE(w.listObustave2->isHidden());
    EXPECT_FALSE(w.listObustave->isHidden());
    // Both lists again: the second comes back.
    w.prikazi(prvi, &drugi, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 7);
    EXPECT_FALSE(w.listObustave2->isHidden());
}

TEST_F(ObustaveMesecTest, OpensOnceAndLeadsToTheEmployeesDeductions)
{
    db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Ime, Prezime) VALUES (7, 'Ana', 'Ili}')"));
    // isVisible is true only while the parents are visible too, so the main window must be shown
    // for the checks on the view below.
    mainWindow->show();
    const DeductionList lines = {line("1", "Sindikat", "100", "4")};
    frmObustaveMEsec* view = frmObustaveMEsec::otvori(lines, nullptr, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 0);
    ASSERT_NE(view, nullptr);
    // A second call returns the window already open and fills it again: still one row and one
    // subwindow.
    EXPECT_EQ(frmObustaveMEsec::otvori(lines, nullptr, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 0), view);
    EXPECT_EQ(view->listObustave->model()->rowCount(), 1);
    EXPECT_EQ(area->subWindowList().size(), 1);

    // No employee on screen: nothing opens.
    view->cmdObustave->click();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmObustaveRadnik")), nullptr);

    // Number 7 matches the employee inserted above, so the same button now has somebody to lead
    // to.
    view->prikazi(lines, &lines, QStringLiteral("Ana Ili}"), QStringLiteral("3/2015"), 7);
    view->cmdObustave->click();
    auto* radnik = WindowRegistry::find<frmObustaveRadnik>();
    ASSERT_NE(radnik, nullptr);
    EXPECT_EQ(radnik->txtID_Radnik()->text(), QStringLiteral("7"));
    EXPECT_EQ(radnik->txtIme->text(), QStringLiteral("Ana"));
    EXPECT_TRUE(view->isVisible());

    // The key goes to a list, not to the window, and must still close the view.
    QTest::keyClick(view->listObustave2, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
