// The employee search: what a typed text finds, and where the chosen number goes.
#include "app/programstate.h"
#include "master/employeepick.h"
#include "master/fraRadnik.h"
#include "master/frmKrediti.h"
#include "master/frmTraziZaposlenog.h"
#include "master/frmZaposleni.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

// Openers named as the search knows them.
class frmInvalidi : public QWidget, public EmployeeIdLabel {
    Q_OBJECT
public:
    // Keeps the number it is given so that the test can compare it with the chosen employee.
    void setLblID(qint32 id) override { received = id; }
    // Starts at -1 so that a number that was never delivered cannot pass for an employee id.
    qint32 received = -1;
};

// Takes numbers but is none of the search's openers.
class frmNepoznat : public QWidget, public EmployeeNumberBox {
    Q_OBJECT
public:
    // The box has this widget as its parent, so Qt deletes it together with the widget.
    frmNepoznat() : box(new QLineEdit(this)) {}
    QLineEdit* txtID_Radnik() override { return box; }
    QLineEdit* box;
};

namespace {

using namespace ZaposleniPretraga;

class SearchTest : public PayrollDatabaseTest {
protected:
    // Names are inserted as given, so tests pass them in stored form, such as Petrovi} for
    // Petrović. The id is read back as the highest one, which relies on the newest row having it.
    qint64 add(const QString& prezime, const QString& ime)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (Prezime, Ime) VALUES (?, ?)"), {prezime, ime});
        return db().queryValue(QStringLiteral("SELECT MAX(id_radnik) FROM radnici")).toLongLong();
    }

    // Returns each hit as surname, blank, first name and keeps the order of the search, so a
    // comparison checks the order too.
    QStringList found(const QString& typed)
    {
        QStringList names;
        for (const Pogodak& p : trazi(db(), typed))
            names << p.prezime + QLatin1Char(' ') + p.ime;
        return names;
    }
};

TEST_F(SearchTest, SearchTextIsStoredFormTrimmedInUpperCaseWithTheSerbianLetters)
{
    EXPECT_EQ(tekstPretrage(QStringLiteral("  ana ")), QStringLiteral("ANA"));
    // A small š, a capital Š and an already stored { must all end up as [, the stored capital.
    EXPECT_EQ(tekstPretrage(QStringLiteral("šŠ{")), QStringLiteral("[[["));
    EXPECT_EQ(tekstPretrage(QStringLiteral("đćčž ĐĆČŽ")), QStringLiteral("\\]^@ \\]^@"));
    // Quotes and wildcard characters pass through unchanged; taking them literally is left to the
    // search itself.
    EXPECT_EQ(tekstPretrage(QStringLiteral("o'n%*?")), QStringLiteral("O'N%*?"));
}

TEST_F(SearchTest, FindsPartsOfEitherNameAsPlainText)
{
    add(QStringLiteral("Petrovi}"), QStringLiteral("Ivana"));
    add(QStringLiteral("Anastasov"), QStringLiteral("Marko"));
    add(QStringLiteral("[ljivi}"), QStringLiteral("Mira"));
    add(QStringLiteral("{ljivi}"), QStringLiteral("Zora"));
    add(QStringLiteral("O'Neil"), QStringLiteral("Sean"));
    // This row and the next differ only after Sto. If % were treated as a wildcard, it would match
    // all seven employees instead of this one.
    add(QStringLiteral("Sto%*?_"), QStringLiteral("Znak"));
    add(QStringLiteral("Stoxxxx"), QStringLiteral("Bez"));

    // The first hit matches inside the first name, Ivana, and the second at the start of the
    // surname, Anastasov.
    EXPECT_EQ(found(QStringLiteral("ana")), (QStringList{"Petrovi} Ivana", "Anastasov Marko"}));
    // Upper and lower case of the Serbian letters are one letter.
    const QStringList sljivic = {"[ljivi} Mira", "{ljivi} Zora"};
    EXPECT_EQ(found(QStringLiteral("[lj")), sljivic);
    EXPECT_EQ(found(QStringLiteral("Šlj")), sljivic);
    EXPECT_EQ(found(QStringLiteral("šLJIVIĆ")), sljivic);
    EXPECT_EQ(found(QStringLiteral("{lj")), sljivic);
    EXPECT_EQ(found(QStringLiteral("'")), QStringList{"O'Neil Sean"});
    EXPECT_EQ(found(QStringLiteral("%")), QStringList{"Sto%*?_ Znak"});
    EXPECT_EQ(found(QStringLiteral("*")).size(), 1);
    EXPECT_EQ(found(QStringLiteral("?")).size(), 1);
    EXPECT_EQ(found(QStringLiteral("_")).size(), 1);
    EXPECT_TRUE(found(QStringLiteral("nema")).isEmpty());
    EXPECT_EQ(found(QStringLiteral("  ")).size(), 7);  // empty text: everyone, in table order
    EXPECT_EQ(found(QString()).first(), QStringLiteral("Petrovi} Ivana"));
}

TEST_F(SearchTest, SerbianCapitalsAndSmallLettersFindEachOther)
{
    add(QStringLiteral("[}eki}"), QStringLiteral("\\or|e"));  // Šćekić Đorđe
    add(QStringLiteral("\\URI]"), QStringLiteral("MIRJANA"));  // ĐURIĆ
    add(QStringLiteral("Seki"), QStringLiteral("Ana"));
    // The stored [}eki} and the typed šćek meet in capitals: []EKI] contains []EK.
    for (const char* typed : {"šćek", "ŠĆEK", "Šćekić", "đorđ", "ĐORĐE"})
        EXPECT_EQ(found(QString::fromUtf8(typed)), QStringList{"[}eki} \\or|e"}) << typed;
    for (const char* typed : {"đurić", "Đurić", "mirjana"})
        EXPECT_EQ(found(QString::fromUtf8(typed)), QStringList{"\\URI] MIRJANA"}) << typed;
    // The typed text becomes S]EK, which is found neither in []EKI] nor in SEKI.
    EXPECT_TRUE(found(QStringLiteral("sćek")).isEmpty());  // s and š stay two letters
}

TEST_F(SearchTest, EnterSearchesFromTheBoxAndChoosesFromTheList)
{
    add(QStringLiteral("Petrovi}"), QStringLiteral("Ivana"));
    const qint64 id = add(QStringLiteral("Anastasov"), QStringLiteral("Marko"));
    frmKrediti opener;
    // The dialog learns from this shared pointer who asked for the number, so it is set before a
    // choice is made.
    programState().gPozivalacTraziZaposlenog = &opener;

    frmTraziZaposlenog dialog;
    dialog.show();
    // A widget has the focus only in an active window, so the focus check below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtTrazi->setFocus();
    QTest::keyClicks(dialog.txtTrazi, QStringLiteral("mar"));
    QTest::keyClick(dialog.txtTrazi, Qt::Key_Return);
    ASSERT_EQ(dialog.model().rowCount(), 1);
    // Column 2 of the results holds the employee id, the value that is handed to the opener.
    EXPECT_EQ(dialog.model().cell(0, 2), QString::number(id));
    // The search must move the focus to the list, so that the next Enter chooses instead of
    // searching again.
    EXPECT_TRUE(dialog.listZaposleni->hasFocus());
    // A default button would take the Enter pressed in the list, because a dialog passes that key
    // on to it.
    EXPECT_FALSE(dialog.cmdTrazi->isDefault());

    QTest::keyClick(dialog.listZaposleni, Qt::Key_Return);
    EXPECT_EQ(opener.txtID_Radnik()->text(), QString::number(id));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SearchTest, NoMatchKeepsTheDialogAndEnterOnTheEmptyListDoesNothing)
{
    add(QStringLiteral("A"), QStringLiteral("B"));
    frmKrediti opener;
    programState().gPozivalacTraziZaposlenog = &opener;
    frmTraziZaposlenog dialog;
    dialog.show();
    dialog.txtTrazi->setText(QStringLiteral("zzz"));
    dialog.cmdTrazi_Click();
    EXPECT_EQ(dialog.model().rowCount(), 0);
    // With no row there is nothing to hand over, so the dialog must stay open, write no number and
    // show no message.
    QTest::keyClick(dialog.listZaposleni, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(opener.txtID_Radnik()->text().isEmpty());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(SearchTest, TheNumberGoesWhereTheOpenerTakesIt)
{
    const qint64 id = add(QStringLiteral("A"), QStringLiteral("B"));
    // Runs one whole search for the given opener. The search box is left empty, which finds
    // everyone, here the single employee, and the dialog must close whether or not the opener took
    // the number.
    auto pick = [&](QWidget* opener) {
        programState().gPozivalacTraziZaposlenog = opener;
        frmTraziZaposlenog dialog;
        dialog.show();
        dialog.cmdTrazi_Click();
        dialog.izaberi();
        EXPECT_FALSE(dialog.isVisible());
    };

    frmInvalidi invalidi;
    pick(&invalidi);
    EXPECT_EQ(invalidi.received, id);

    frmNepoznat nepoznat;
    pick(&nepoznat);
    // The box stays empty although the widget offers one: having the interface is not enough for
    // an opener the search does not know.
    EXPECT_TRUE(nepoznat.box->text().isEmpty());

    frmZaposleni zaposleni;
    pick(&zaposleni);
    // This opener does not just receive a number: its employee frame must open on the chosen
    // person.
    EXPECT_FALSE(zaposleni.fraZap->isHidden());
    EXPECT_EQ(zaposleni.fraZap->employeeId(), id);

    // An opener that has closed: the dialog only closes.
    auto* gone = new frmKrediti;
    programState().gPozivalacTraziZaposlenog = gone;
    // The shared pointer notices the deletion and becomes null, so the call below runs the dialog
    // with no opener instead of a dangling one.
    delete gone;
    pick(programState().gPozivalacTraziZaposlenog.data());
}

}  // namespace

#include "search_test.moc"
