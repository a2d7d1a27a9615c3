// Every printed return, certificate and report with the largest values it
// must hold: nothing off the page, no text over another or across a rule,
// whatever page the printout before it left.
#include "platform/numbers.h"
#include "printcheck.h"
#include "returns/annualleave.h"
#include "returns/annualppp.h"
#include "returns/averagesalaries.h"
#include "returns/frmDoprinosiOD1.h"
#include "returns/izvzaposleni.h"
#include "returns/izvzaposleniprint.h"
#include "returns/m4data.h"
#include "returns/m4kprint.h"
#include "returns/netreductions.h"
#include "returns/returnpage.h"
#include "returns/returnprints.h"
#include "returns/returnrows.h"
#include "testsupport.h"
#include <QtGui/QImage>

namespace {

// Text form of the largest amount, for models whose cells hold text. The certificate and the
// average salaries take Largest::amount() itself, so there the printing code does the formatting.
const QString kAmount = plainNumber(Largest::amount());
const QString kAccount = QStringLiteral("160-0000000012345-95");
const QString kFullName = Largest::surname() + QLatin1Char(' ') + Largest::firstName();

class ReturnPrintLimits : public BaseFolderTest {
protected:
    // The printout comes in as a callable because the helper, not the test, decides when it runs.
    // Whatever a lambda captures by reference, such as models and labels, must therefore still
    // exist and stay unchanged during this call.
    void expectReadable(const QString& what, const std::function<void()>& print)
    {
        expectReadableAfterAnyPage(printed.record(), print, what);
    }
    // Every cell that holds a figure at its largest, as the fillers write
    // them: plain numbers.
    static void largestFigures(ReturnRowsModel& model, std::initializer_list<int> columns)
    {
        // Goes over the rows the model has now, so setRows must come first; on an empty model
        // nothing would be filled. Heading rows get the amount too, and cells that setRows had
        // filled in these columns are overwritten.
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column : columns)
                model.setCell(row, column, kAmount);
    }

    // A fixture member, so each test starts with a fresh record of its own.
    ScopedRecordingPrinter printed;
    // Only the shape, 20 by 5, is given. The pixels are not filled, so no check may depend on
    // their colours.
    const QImage logo{20, 5, QImage::Format_RGB32};
};

TEST_F(ReturnPrintLimits, MonthlyReturnsHoldTheLargestValues)
{
    // The order is month, year, number of the payment, account.
    const ReturnLabels labels{QStringLiteral("12"), QStringLiteral("2024"), QStringLiteral("2"), kAccount};
    ReturnRowsModel opj(PPOPJ::columns());
    opj.setRows(PPOPJ::rows());
    // Column 2 is the count and column 3 the amount. The count gets a full amount as well, so its
    // column is tested with the same wide text.
    largestFigures(opj, {2, 3});
    expectReadable(QStringLiteral("PP OPJ"), [&] { StampajPPOPJ(opj, labels, Largest::company()); });

    ReturnRowsModel od(PPOD::columns());
    od.setRows(PPOD::rows({kAccount, kAccount, kAccount, kAccount, kAccount, kAccount}));
    largestFigures(od, {3, 4});
    // The return value is checked because a form with too few rows is refused and prints nothing,
    // which would leave no text or line to find fault with.
    expectReadable(QStringLiteral("PP OD"), [&] { EXPECT_TRUE(StampajPPOD(od, labels, Largest::company())); });
    // The same model serves both forms, since PP OD-P needs only eleven rows and takes the PP OD
    // columns.
    expectReadable(QStringLiteral("PP OD-P"), [&] { EXPECT_TRUE(StampajPPODP(od, labels, Largest::company())); });

    // The form's own rows, every amount at its largest.
    frmDoprinosiOD1 form;
    // The form counts its rows from 1 up to and including kRows, while setCell on the models above
    // counts from 0.
    for (int red = 1; red <= frmDoprinosiOD1::kRows; ++red)
        for (int kolona = 2; kolona <= 4; ++kolona)
            form.PostaviCeliju(red, kolona, kAmount);
    expectReadable(QStringLiteral("PP OD-1"), [&] {
        stampajDoprinosiOD1(form.model(), QStringLiteral("12"), QStringLiteral("2024"), Largest::company());
    });

    // One specification is printed for each of the three form names, because the name is an
    // argument of the printout and may change what is on the page.
    for (const char* obrazac : {"PP OPJ", "PP OPJ1", "PP OPJ6"}) {
        expectReadable(QStringLiteral("Specifikacija"), [&] {
            StampajSpecifikaciju(QString::fromLatin1(obrazac), Largest::amount(), true, Largest::company(),
                                 OpstinaIsplatioca{QStringLiteral("70092"), Largest::name()}, logo);
        });
    }
}

TEST_F(ReturnPrintLimits, NetReductionOrdersHoldTheLargestValues)
{
    using namespace NetReductions;
    TextListModel list(columns());
    std::vector<TextListRow> rows;
    // The numbers 99990 and 99991 differ but keep all five digits, so both rows are equally wide.
    for (int i = 0; i < 2; ++i)
        rows.push_back({{kFullName, QString::number(99990 + i), Largest::jmbg(), QStringLiteral("99"), kAmount}});
    list.setRows(rows);
    const OrderContext context{nullptr,  Largest::name(), purpose(QStringLiteral("12"), QStringLiteral("2024")),
                               kAccount, kAccount,        QStringLiteral("Sremska Mitrovica 31.12.2024")};
    expectReadable(QStringLiteral("net reduction orders"), [&] { printOrders(context, list, {0, 1}); });
}

TEST_F(ReturnPrintLimits, AnnualFormsHoldTheLargestValues)
{
    TextListModel recipients(AnnualPPP::columns());
    std::vector<TextListRow> rows;
    for (int i = 0; i < 9; ++i) {
        TextListRow r;
        // Every cell starts as the largest amount and the cells that hold text are replaced below.
        // Done the other way round, the names and numbers would be lost.
        r.cells = std::vector<QString>(12, kAmount);
        r.cells[AnnualPPP::RedBr] = QString::number(i + 1);
        r.cells[AnnualPPP::PrezimeIme] = kFullName;
        r.cells[AnnualPPP::Jmbg] = Largest::jmbg();
        r.cells[AnnualPPP::Adresa] = Largest::address();
        r.cells[AnnualPPP::Ime] = Largest::firstName();
        r.cells[AnnualPPP::Prezime] = Largest::surname();
        rows.push_back(r);
    }
    recipients.setRows(rows);
    const CompanyData c = Largest::company();
    // Both list pointers lead to the same nine rows. The form is given addresses, so recipients
    // must outlive every print of it.
    AnnualPPP::Form form{Largest::name(), QStringLiteral("2024"), c.pib,          c.jmbg,
                         c.maticni,       c.naziv,               c.vlasnik,      c.grad,
                         c.adresa,        c.telefon,             QStringLiteral("99999"), kFullName,
                         c.grad,          QDate(2024, 12, 31),   &recipients,    &recipients};
    expectReadable(QStringLiteral("PPP"), [&] { AnnualPPP::print(form); });
}

// Pages enough for a row number of three digits; the registration number
// has more digits than its column holds in 4 mm boxes.
TEST_F(ReturnPrintLimits, M4KHoldsTheLargestValues)
{
    const CompanyData c = Largest::company();
    TextListModel m4(M4::columns());
    std::vector<TextListRow> rows;
    // The last row has i = 100 and so prints the number 101, which the check after the printout
    // looks for.
    for (int i = 0; i < 101; ++i) {
        TextListRow r;
        // The cells are sized before they are written by index; those not set below stay empty.
        r.cells = std::vector<QString>(M4::kColumns);
        r.cells[M4::RedBr] = QString::number(i + 1);
        r.cells[M4::Jmbg] = Largest::jmbg();
        r.cells[M4::Ime] = kFullName;
        r.cells[M4::Meseci] = QStringLiteral("12");
        r.cells[M4::Dani] = QStringLiteral("31");
        // Wider than the form's boxes: printed whole in more of them.
        r.cells[M4::Zarada] = QStringLiteral("123456789.00");
        r.cells[M4::Doprinos] = QStringLiteral("99999999.99");
        r.cells[M4::Naknada] = QStringLiteral("123456789.00");
        r.cells[M4::DoprinosNaknade] = QStringLiteral("99999999.99");
        rows.push_back(r);
    }
    m4.setRows(rows);
    expectReadable(QStringLiteral("M-4K"), [&] {
        // Address and town are joined into one field, so their lengths add up. The checks that
        // follow stand inside the callable, where the record still holds the printout just made.
        M4::StampajM4K({QStringLiteral("2024"), c.naziv, c.adresa + QLatin1Char(' ') + c.grad, c.pib,
                        QStringLiteral("12345678901"), c.sifra},
                       m4);
        // The long name on two lines, the third digit beside the rule.
        for (const QString& text : {Largest::surname(), Largest::firstName(), QStringLiteral("101")})
            EXPECT_TRUE(printed->findText(text)) << text.toStdString();
    });
}

TEST_F(ReturnPrintLimits, CertificatesHoldTheLargestValues)
{
    using namespace IzvZaposleni;
    Prikaz prikaz;
    prikaz.mesecOd = QStringLiteral("1 - Januar");
    prikaz.godinaOd = QStringLiteral("2024");
    prikaz.mesecDo = QStringLiteral("12 - Decembar");
    prikaz.godinaDo = QStringLiteral("2024");
    prikaz.ime = Largest::firstName();
    prikaz.prezime = Largest::surname();
    prikaz.jmbg = Largest::jmbg();
    prikaz.radnoMesto = Largest::name();
    prikaz.adresa = Largest::address();
    for (int mesec = 1; mesec <= 12; ++mesec) {
        // All cells start as amounts, then month, year and hours are replaced by text, so the kind
        // of value in a cell depends on its column.
        ListCells red(kBrojKolona, Largest::amount());
        red[kMesec] = QString::number(mesec);
        red[kGodina] = QStringLiteral("2024");
        red[kSati] = plainNumber(Largest::kHours);
        prikaz.redovi.push_back(red);
    }
    // Taken by reference, as a copy would leave the totals unset. They are set directly and are
    // not the sum of the twelve rows.
    for (Money& zbir : prikaz.zbir)
        zbir = Largest::amount();
    prikaz.prosecnaB = Largest::amount();
    prikaz.prosecnaN = Largest::amount();
    expectReadable(QStringLiteral("salary certificate"), [&] { StampajPotvrdu(prikaz, Largest::company(), logo); });
    expectReadable(QStringLiteral("PPP-PO"), [&] { StampajPPPPO(prikaz, Largest::company(), QDate(2024, 12, 31)); });
}

TEST_F(ReturnPrintLimits, ReportsHoldTheLargestValues)
{
    TextListModel leave(AnnualLeave::columns());
    std::vector<TextListRow> rows;
    // Seventy rows keep the widths constant: 99900 to 99969 has five digits throughout and 109900
    // to 109969 has six.
    for (int i = 0; i < 70; ++i) {
        TextListRow r;
        r.cells = {kFullName, QString::number(99900 + i), plainNumber(Largest::kHours), QStringLiteral("93.0"),
                   QString::number(109900 + i)};
        rows.push_back(r);
    }
    leave.setRows(rows);
    expectReadable(QStringLiteral("annual leave"), [&] {
        AnnualLeave::print(leave, QStringLiteral("01/2024 - 12/2024"), QStringLiteral("52080"),
                           QStringLiteral("6510.0"), Largest::company(), logo);
    });

    TextListModel months(AverageSalaries::columns());
    // The vector is used again, and without this the seventy leave rows would end up in the salary
    // table.
    rows.clear();
    for (int i = 0; i < 40; ++i) {
        TextListRow r;
        r.cells = {QStringLiteral("12/2024"), QStringLiteral("99999"), Largest::amount(), Largest::amount()};
        // Four cells are given by hand; the resize brings the row to the model's column count,
        // with empty cells for any that remain.
        r.cells.resize(std::size_t(months.columnCount()));
        rows.push_back(r);
    }
    months.setRows(rows);
    AverageSalaries::Totals totals{99999, Largest::amount(), Largest::amount(), Largest::amount(), Largest::amount()};
    // Both groups point to the same months model, which must live until the report has been
    // printed.
    AverageSalaries::Report report{{Largest::name(), &months, totals},
                                   {Largest::name(), &months, totals},
                                   {Largest::amount(), Largest::amount()}};
    expectReadable(QStringLiteral("average salaries"),
                   [&] { AverageSalaries::print(report, Largest::company(), logo); });
}

}  // namespace
