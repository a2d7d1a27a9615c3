/*
 * Checks izracunajProsekBruto, which writes an employee's average gross pay per hour to lblProsek,
 * against rows inserted by each test. The fixture asks for January 2015 and employee 7, so the
 * history that counts runs from January to December 2014. Rows and sheet fields have to be in
 * place before prosek(), because that call runs the calculation and then reads the label.
 */
#include "calc/grossaverage.h"
#include "app/programstate.h"
#include "platform/database.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

class GrossAverage : public PayrollDatabaseTest {
protected:
    GrossSheet s;
    GrossContext ctx;

    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        ctx.baza = programState().gBazaPlate.get();
        s.setContext(1, 2015);
        s.setText(QStringLiteral("txtID_Radnik"), QStringLiteral("7"));
        // A marker: a test that still reads it knows the calculation left the label alone.
        s.setText(QStringLiteral("lblProsek"), QStringLiteral("keep"));
    }

    void obracun(int mesec, int godina, double sati, double bruto, double bol65s = 0, double bol65i = 0,
                 qint32 id = 7)
    {
        db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, broj_sati, produzeni_rad_s, "
                                    "bolovnje65_s, bolovanje100_s, godisnji_s, BRUTO, bolovnje65_i) "
                                    "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?, ?)"),
                     {id, mesec, godina, sati, bol65s, bruto, bol65i});
    }
    void bolovanje(int mesec, int godina, double sati, double bruto)
    {
        db().execute(QStringLiteral("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, "
                                    "broj_sati, BRUTO) VALUES (0, 7, ?, ?, ?, ?)"),
                     {mesec, godina, sati, bruto});
    }
    QString prosek()
    {
        izracunajProsekBruto(s, ctx);
        return s.text(QStringLiteral("lblProsek"));
    }
};

TEST_F(GrossAverage, TwelveMonthsBeforeTheCalculatedOne)
{
    obracun(12, 2014, 168, 100000);
    obracun(6, 2014, 176, 104000);
    obracun(1, 2014, 160, 96000);
    obracun(1, 2015, 1, 999999);       // the calculated month itself
    obracun(12, 2013, 1, 999999);      // thirteen months back
    obracun(11, 2014, 1, 999999, 0, 0, 8);  // another employee
    EXPECT_EQ(prosek(), QStringLiteral("595.24"));  // 300000 / 504
}

TEST_F(GrossAverage, SickLeaveAtFullValueAndCompensationsCount)
{
    // The 6500 is pay at 65 %, already inside the 60000, so the missing 35 % is added: 60000 +
    // 6500 x 35/65 = 63500.
    obracun(12, 2014, 144, 60000, 16, 6500);  // 160 hours, 63500
    bolovanje(12, 2014, 8, 4000);
    bolovanje(11, 2014, 8, 2500);
    EXPECT_EQ(prosek(), QStringLiteral("397.73"));  // 70000 / 176
}

TEST_F(GrossAverage, FallbackFromThePriceOfWork)
{
    s.setText(QStringLiteral("lblMinuli"), QStringLiteral("0.4"));
    s.setText(QStringLiteral("txtGRD"), QStringLiteral("5"));
    s.setText(QStringLiteral("txtKOeficijent"), QStringLiteral("1.2"));
    s.setText(QStringLiteral("txtCena_rada"), QStringLiteral("150"));

    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("0"));
    // With 0 hours of work the fallback writes nothing.
    EXPECT_EQ(prosek(), QStringLiteral("keep"));

    s.setText(QStringLiteral("txtRadni_Sati"), QStringLiteral("168"));
    // 150 x 1.2 = 180, raised by 5 years at 0.4 % each: 180 x 1.02 = 183.60.
    EXPECT_EQ(prosek(), QStringLiteral("183.60"));
    ctx.postavke.nacinObracuna = 1;
    // Mode 1 also divides by the hours: 183.60 / 168 = 1.09.
    EXPECT_EQ(prosek(), QStringLiteral("1.09"));

    // History whose amounts total 0 falls back as well.
    obracun(12, 2014, 168, 0);
    EXPECT_EQ(prosek(), QStringLiteral("1.09"));
}

}  // namespace
