#include "m4fixture.h"
#include "app/menudispatch.h"
#include "returns/frmM4.h"
#include "returns/m4overview.h"
#include "shownrows.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace M4Pregled;

class M4PregledTest : public M4Test {
protected:
    void SetUp() override
    {
        M4Test::SetUp();
        db().execute("INSERT INTO parametri (Doprinosi_PIO) VALUES (12.5)");
        db().execute("INSERT INTO parametri2 (reg_broj_pio) VALUES ('55667788')");
        programState().gBazaPreduzeca->execute("UPDATE podaci SET PIB = '123456789', maticni = '0765', grad = 'Ni{'");
    }

    // Months and days of each row, "months/days".
    static QStringList periods(const TextListModel& list)
    {
        QStringList p;
        for (int r = 0; r < list.rowCount(); ++r)
            p << list.cell(r, Meseci) + "/" + list.cell(r, Dani);
        return p;
    }
};

TEST_F(M4PregledTest, CountsMonthsAndDaysOfFinalsAndCompensations)
{
    for (int id = 1; id <= 8; ++id)
        employee(db(), id, QString("Radnik%1").arg(id), "X", QString("%1").arg(id, 13, 10, QChar('0')));
    // 1: January to March whole, April 10 days.
    months(db(), 1, 3, 2014, 100);
    salary(db(), 1, 4, 2014, 100, 0, 0, 10);
    // 2: a compensation of 12 days in a month the final counted whole.
    months(db(), 2, 2, 2014, 100);
    compensation(db(), 2, 2, 2014, 50, 0, 0, 12);
    // 3: the same against a final of 10 days.
    salary(db(), 3, 5, 2014, 100, 0, 0, 10);
    compensation(db(), 3, 5, 2014, 50, 0, 0, 12);
    // 4: a compensation in a month without a final; one of 0 days in a month with one.
    salary(db(), 4, 1, 2014, 100);
    compensation(db(), 4, 2, 2014, 50, 5, 6);
    compensation(db(), 4, 1, 2014, 70, 7, 8);
    // 5: sick leave and maternity leave in one month, each on its own.
    salary(db(), 5, 3, 2014, 100);
    compensation(db(), 5, 3, 2014, 50, 0, 0, 5);
    compensation(db(), 5, 3, 2014, 50, 0, 0, 6, true);
    // 6: only amounts of another year; 9: rows of nobody in the register.
    salary(db(), 6, 1, 2013, 100);
    salary(db(), 9, 1, 2014, 100);

    const std::optional<std::vector<TextListRow>> rows = UcitajGodinu(db(), 2014);
    ASSERT_TRUE(rows);
    TextListModel list(columns());
    list.setRows(*rows);
    EXPECT_EQ(periods(list), (QStringList{"3/10", "1/12", "0/22", "2/0", "-1/11"}));
    EXPECT_EQ(list.cell(0, Jmbg), "0000000000001");
    EXPECT_EQ(list.cell(0, Ime), "Radnik1 X");
    EXPECT_EQ(list.texts(3).mid(4), (QStringList{"100", "0", "120", "26", "0", "26"}));
    EXPECT_EQ(list.texts(4).mid(4, 3), (QStringList{"100", "0", "100"}));

    EXPECT_TRUE(UcitajGodinu(db(), 0)->empty());
    db().execute("DELETE FROM radnici");
    EXPECT_FALSE(UcitajGodinu(db(), 2014));
}

TEST_F(M4PregledTest, ShowsTheContributionsEitherWay)
{
    employee(db(), 1, "Ani}", "Ana", "1111111111111");
    employee(db(), 2, "Bori}", "Bora", "2222222222222");
    salary(db(), 1, 1, 2014, 10, 1.5, 2.25);
    compensation(db(), 1, 2, 2014, 14, 1, 1);
    salary(db(), 2, 1, 2014, 14, 2, 2);

    frmM4* w = WindowRegistry::openChild<frmM4>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Obrazac M4");
    EXPECT_EQ(w->lblPIO->text(), "25%");
    EXPECT_EQ(w->cmbGod->count(), 3);
    EXPECT_EQ(w->cmbGod->itemText(0), "2013");
    EXPECT_EQ(w->cmbGod->currentIndex(), -1);
    EXPECT_TRUE(w->optB->isChecked());
    EXPECT_EQ(w->txtPIB->text(), "123456789");
    EXPECT_EQ(w->txtNAZIV->text(), "Prva firma");
    EXPECT_EQ(w->txtGrad->text(), QString::fromUtf8("Niš"));
    EXPECT_EQ(w->txtMaticni->text(), "0765");
    EXPECT_EQ(w->txtRegBr->text(), "55667788");
    EXPECT_TRUE(w->model().column(DoprinosZbir1).hidden);

    w->cmbGod->setEditText("2014");
    w->cmPokazi->click();
    const TextListModel& list = w->model();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.texts(0).mid(2), (QStringList{"2", "0", "10", "2", "14", "4", "3.75", "2"}));
    EXPECT_EQ(list.cell(1, Doprinos), "4");

    w->optA->click();
    EXPECT_EQ(list.texts(0).mid(4, 4), (QStringList{"10", "3.75", "14", "2"}));
    w->optB->click();
    EXPECT_EQ(list.texts(0).mid(4, 4), (QStringList{"10", "2", "14", "4"}));

    // A load with the booked sums chosen shows them at once.
    w->optA->click();
    w->cmPokazi->click();
    EXPECT_EQ(list.cell(0, Doprinos), "3.75");
    EXPECT_TRUE(ui.shown().empty());

    // An empty register: the button does nothing.
    db().execute("DELETE FROM radnici");
    w->cmPokazi->click();
    EXPECT_EQ(list.rowCount(), 2);
    // An unreadable table is reported.
    db().execute("INSERT INTO radnici (id_radnik) VALUES (1)");
    db().execute("DROP TABLE bolovanja_obracuni");
    w->cmPokazi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(list.rowCount(), 2);
}

// Wages, compensations and contributions in the one form of an amount, by
// either way; months and days as counts.
TEST_F(M4PregledTest, ShowsEveryAmountInTheOneForm)
{
    employee(db(), 1, "Ani}", "Ana", "1111111111111");
    employee(db(), 2, "Bori}", "Bora", "2222222222222");
    months(db(), 1, 2, 2014, 150000, 20000.5, 22000);
    compensation(db(), 1, 3, 2014, 156000, 744887.31);
    salary(db(), 2, 1, 2014, 400, 0.5, 0, 10);

    frmM4* w = WindowRegistry::openChild<frmM4>();
    ASSERT_TRUE(w);
    w->cmbGod->setEditText("2014");
    w->cmPokazi->click();
    using namespace M4Pregled;
    const auto shown = [w] {
        return shownRows(w->model(), {Meseci, Dani, Zarada, Doprinos, Naknada, DoprinosNaknade});
    };
    // 25 % of the wages, whole dinars.
    EXPECT_EQ(shown(), (QStringList{"3|0|300,000.00|75,000.00|156,000.00|39,000.00", "0|10|400.00|100.00|0.00|0.00"}));
    w->optA->click();
    EXPECT_EQ(shown(),
              (QStringList{"3|0|300,000.00|84,001.00|156,000.00|744,887.31", "0|10|400.00|0.50|0.00|0.00"}));
    // The readers of the cells take the amounts in their plain form.
    EXPECT_EQ(w->model().cell(0, DoprinosNaknade), "744887.31");
    EXPECT_EQ(w->model().amount(0, Zarada), Money(300000));
}

TEST_F(M4PregledTest, WithoutCompanyDataTheRateIsZero)
{
    programState().gBazaPreduzeca->execute("DELETE FROM podaci");
    employee(db(), 1, "Ani}", "Ana", "1111111111111");
    salary(db(), 1, 1, 2014, 10, 1, 1);
    registerMenuDispatch();
    ASSERT_TRUE(WindowRegistry::runAction("mnuM4"));
    auto* w = WindowRegistry::find<frmM4>();
    ASSERT_TRUE(w);
    ASSERT_EQ(ui.texts(), QStringList{"Popunite osnovne podatke!"});
    EXPECT_EQ(w->lblPIO->text(), "xx");
    EXPECT_EQ(w->cmbGod->count(), 0);
    EXPECT_TRUE(w->txtPIB->text().isEmpty());
    w->cmbGod->setEditText("2014");
    w->cmPokazi->click();
    ASSERT_EQ(w->model().rowCount(), 1);
    EXPECT_EQ(w->model().cell(0, Doprinos), "0");
}
