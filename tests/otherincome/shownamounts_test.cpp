// Every amount an other-income window shows (its row list, its totals, the
// payee's boxes, the order dialog) is the stored amount in the one form of a
// shown amount ("53,333.33"), and the list hands it on whole as the money
// type; hours, days, rates and ids keep their own forms.
#include "otherincome/frmNoviNalog.h"
#include "otherincome/orderwindow.h"
#include "otherincomefixture.h"
#include "platform/numbers.h"
#include "returns/frmPPPPD.h"
#include "returns/ppppdlist.h"
#include "returns/returnwindows.h"
#include <QtCore/QRegularExpression>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <map>
#include <vector>

namespace {

// The stored column behind each amount column of the lists, by its caption.
const std::map<QString, const char*> kAmountColumns = {
    {QStringLiteral("BRUTO"), "BRUTO"},
    {QStringLiteral("Neoporezivi deo"), "neoporezivi_deo"},
    {QStringLiteral("Porez"), "POrez_iznos"},
    {QStringLiteral("PIO"), "Doprinosi_PIO"},
    {QStringLiteral("ZDR"), "Doprinosi_zo"},
    {QStringLiteral("NEZ"), "Doprinosi_nez"},
    {QStringLiteral("PIO_F"), "Doprinosi_PIO_F"},
    {QStringLiteral("ZDR_F"), "Doprinosi_zo_F"},
    {QStringLiteral("NEZ_F"), "Doprinosi_nez_F"},
    {QStringLiteral("NETO"), "NETO"},
    {QStringLiteral("OBAVEZA"), "ukupno_obaveza"},
    {QStringLiteral("Normirani troskovi"), "normirani_troskovi"},
};

// Two decimals (four where the amount carries them), thousands signs.
bool inTheOneForm(const QString& shown)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d(\\d\\d)?$"));
    return form.match(shown).hasMatch();
}

struct OrderWindowCase {
    const char* menuItem;
    const char* className;
    int kind;
    // The total boxes the window shows.
    std::vector<const char*> totals;
    // The payee boxes that show his stored row, and the stored column of each.
    std::vector<std::pair<const char*, const char*>> payee;
};

const char* const kContractTotals[] = {"txtUkBruto", "txtUkPorez", "txtUPio",  "txtUZO",    "txtUNEZ",       "txtUPioF",
                                       "txtUZOF",    "txtUNEzF",   "txtUkNeto", "txtUObaveza", "txtUkNormirani"};

const OrderWindowCase kWindows[] = {
    {"mnuOZPrivremeni", "frmUgovorODelu", 3, {std::begin(kContractTotals), std::end(kContractTotals)},
     {{"txtNeto", "NETO"}, {"txtBruto", "BRUTO"}, {"txtPorez", "POrez_iznos"}, {"txtPIO", "Doprinosi_PIO"},
      {"txtZOF", "Doprinosi_zo_F"}, {"txtOBAVEZA", "ukupno_obaveza"}}},
    {"mnuAkont", "frmAkontacije", 99, {std::begin(kContractTotals), std::end(kContractTotals)},
     {{"txtNeto", "NETO"}, {"txtBruto", "BRUTO"}, {"txtPIO", "Doprinosi_PIO"}}},
    {"mnuObrJub", "frmJubilarne", 1, {"txtUkNeoporezivo", "txtUkNeto", "txtUkOsnovica", "txtUkPorez", "txtUkBruto"},
     {{"txtNeto", "NETO"}, {"txtBruto", "BRUTO"}, {"txtPorez", "POrez_iznos"}}},
    {"mnuOGod", "frmGodisnje", 2, {"txtUkBruto", "txtUkPorez", "txtUPio", "txtUZO", "txtUNEZ", "txtUkNeto", "txtUObaveza"},
     {{"txtNeto", "NETO"}, {"txtBruto", "BRUTO"}, {"txtPIO", "Doprinosi_PIO"}, {"txtOBAVEZA", "ukupno_obaveza"}}},
    {"mnuOstPenzija", "frmOtpremnine", 11, {std::begin(kContractTotals), std::end(kContractTotals)},
     {{"txtNeto", "NETO"}, {"txtBruto", "BRUTO"}, {"txtPorez", "POrez_iznos"}, {"txtNormirani", "normirani_troskovi"}}},
};

void PrintTo(const OrderWindowCase& c, std::ostream* os)
{
    *os << c.className;
}

class ShownAmountsTest : public OtherIncomeTest, public ::testing::WithParamInterface<OrderWindowCase> {
protected:
    // The payee rows of order `order`: amounts of every size and decimals,
    // and a row whose tax and contributions the database holds no value for.
    void addRows(qint64 order)
    {
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, POrez_iznos, "
                                    "neoporezivi_deo, Doprinosi_PIO, Doprinosi_zo, Doprinosi_nez, Doprinosi_PIO_F, "
                                    "Doprinosi_zo_F, Doprinosi_nez_F, ukupno_obaveza, normirani_troskovi, broj_sati, "
                                    "broj_dana) VALUES (?, 1, 53333.33, 71325249.63, 12757.7, 10000, 1234567.8912, "
                                    "0.05, 0, 999.99, 45000, 83333, 945700.3, 3000.5, 8, 1)"),
                     {order});
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, broj_sati, "
                                    "broj_dana) VALUES (?, 2, 83333, 100000, 4.5, 0.5)"),
                     {order});
    }
    // The stored value of `column` in row `idOoz`; nothing where it holds none.
    std::optional<Money> storedAmount(const char* column, qint64 idOoz)
    {
        const QVariant v = stored(column, idOoz);
        if (v.isNull())
            return std::nullopt;
        return Money::fromDouble(v.toDouble()).rounded(4);
    }
    // The window of `c`, open on an order of its kind with the rows of addRows.
    OrderWindowBase* openWithRows(const OrderWindowCase& c)
    {
        const qint64 order = addOrder(c.kind);
        addRows(order);
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(c.menuItem)));
        auto* w = qobject_cast<OrderWindowBase*>(WindowRegistry::find(QString::fromLatin1(c.className)));
        if (!w)
            return nullptr;
        const int i = w->cmbNalog->findText(QString::number(order) + QStringLiteral(" - "), Qt::MatchStartsWith);
        EXPECT_GE(i, 0);
        w->cmbNalog->setCurrentIndex(i);
        return w;
    }
};

TEST_P(ShownAmountsTest, ListTotalsAndPayeeShowTheStoredAmounts)
{
    const OrderWindowCase& c = GetParam();
    OrderWindowBase* w = openWithRows(c);
    ASSERT_TRUE(w);

    // The list: every amount cell shows and hands on the stored amount; an
    // amount the database holds no value for shows nothing.
    const TextListModel& rows = w->rows();
    ASSERT_EQ(rows.rowCount(), 2);
    int idColumn = -1, amounts = 0;
    for (int col = 0; col < rows.columnCount(); ++col)
        if (rows.column(col).header == QStringLiteral("ID_OOZ"))
            idColumn = col;
    ASSERT_GE(idColumn, 0);
    Money netTotal;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const qint64 idOoz = rows.code(r, idColumn);
        for (int col = 0; col < rows.columnCount(); ++col) {
            const QString shown = rows.data(rows.index(r, col)).toString();
            const auto amount = kAmountColumns.find(rows.column(col).header);
            if (amount == kAmountColumns.end()) {
                // Ids, hours and days as they are stored.
                if (rows.column(col).header == QStringLiteral("Sati"))
                    EXPECT_EQ(shown, r == 0 ? QStringLiteral("8") : QStringLiteral("4.5"));
                if (rows.column(col).header == QStringLiteral("ID"))
                    EXPECT_EQ(shown, QString::number(r + 1));
                continue;
            }
            ++amounts;
            SCOPED_TRACE(amount->second);
            const std::optional<Money> value = storedAmount(amount->second, idOoz);
            if (!value && std::string_view(amount->second) != "normirani_troskovi") {
                EXPECT_EQ(shown, QString()) << r;
                EXPECT_EQ(rows.amount(r, col), Money()) << r;
                continue;
            }
            EXPECT_EQ(shown, shownAmount(value.value_or(Money()))) << r;
            EXPECT_EQ(rows.amount(r, col), value.value_or(Money())) << r;
        }
        netTotal += *storedAmount("NETO", idOoz);
    }
    EXPECT_GE(amounts, 2 * 4);
    EXPECT_EQ(rows.data(rows.index(0, 2)).toString(), QStringLiteral("71,325,249.63"));

    // The totals, each in the one form; the net's is the stored nets' sum
    // (the jubilee order's in whole dinars).
    for (const char* total : c.totals)
        EXPECT_TRUE(inTheOneForm(w->box(QString::fromLatin1(total))->text()))
            << total << " " << qPrintable(w->box(QString::fromLatin1(total))->text());
    EXPECT_EQ(w->box(QStringLiteral("txtUkNeto"))->text(), shownAmount(c.kind == 1 ? netTotal.rounded(0) : netTotal));

    // The payee with a stored row that the order's rates do not give: his
    // net as stored, the rest worked out from it at the order's rates, each
    // in the one form, and the line that says so.
    if (c.kind == 3 || c.kind == 99)
        ui.answer(2);  // asked whether to work a new row: NE, the stored one
    type(w->txtID_Radnik(), QStringLiteral("1"));
    const qint64 first = rows.code(0, idColumn);
    EXPECT_EQ(w->box(QStringLiteral("txtNeto"))->text(), shownAmount(*storedAmount("NETO", first)));
    EXPECT_EQ(w->box(QStringLiteral("txtNeto"))->text(), QStringLiteral("53,333.33"));
    for (const auto& [box, column] : c.payee)
        EXPECT_TRUE(inTheOneForm(w->box(QString::fromLatin1(box))->text()))
            << box << " " << qPrintable(w->box(QString::fromLatin1(box))->text());
    EXPECT_NE(w->box(QStringLiteral("txtBruto"))->text(), shownAmount(*storedAmount("BRUTO", first)));
    EXPECT_TRUE(w->lblPreracunato->isVisibleTo(w));
}

// The PPP-PD rows an order hands over carry its amounts as amounts: the
// return's list shows each in the one form, equal to the stored amount.
// The windows that hand PPP-PD rows over: all but the annual award's.
class PPPPDRowsTest : public ShownAmountsTest {};

std::vector<OrderWindowCase> handingOverRows()
{
    std::vector<OrderWindowCase> cases;
    for (const OrderWindowCase& c : kWindows)
        if (c.kind != 2)
            cases.push_back(c);
    return cases;
}

TEST_P(PPPPDRowsTest, ShowTheHandedAmounts)
{
    const OrderWindowCase& c = GetParam();
    registerReturnWindows();
    OrderWindowBase* w = openWithRows(c);
    ASSERT_TRUE(w);
    if (c.kind != 1)
        ui.answer(QStringLiteral("101110000"));  // the income code
    auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdIZvoz"));
    ASSERT_TRUE(button);
    button->click();
    EXPECT_TRUE(ui.allAnswersUsed());
    auto* pd = WindowRegistry::find<frmPPPPD>();
    ASSERT_TRUE(pd);
    const PPPPDListModel& list = pd->model();
    const TextListModel& rows = w->rows();
    ASSERT_EQ(list.rowCount(), 2);
    auto shown = [&list](int r, int col) { return list.data(list.index(r, col)).toString(); };
    int idColumn = -1;
    for (int col = 0; col < rows.columnCount(); ++col)
        if (rows.column(col).header == QStringLiteral("ID_OOZ"))
            idColumn = col;
    ASSERT_GE(idColumn, 0);
    auto stored = [&](int r, const char* column) { return storedAmount(column, rows.code(r, idColumn)); };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        for (int col = PPPPDListModel::BRUTO; col <= PPPPDListModel::NEZ; ++col)
            EXPECT_TRUE(shown(r, col).isEmpty() || inTheOneForm(shown(r, col))) << col << " " << qPrintable(shown(r, col));
        // A jubilee award declares what its non-taxable part leaves.
        const Money bruto = *stored(r, "BRUTO") - (c.kind == 1 ? stored(r, "neoporezivi_deo").value_or(Money()) : Money());
        EXPECT_EQ(shown(r, PPPPDListModel::BRUTO), shownAmount(bruto));
        EXPECT_EQ(list.amount(r, PPPPDListModel::BRUTO), bruto);
        const std::optional<Money> porez = stored(r, "POrez_iznos");
        EXPECT_EQ(shown(r, PPPPDListModel::BRUTO + 2), porez ? shownAmount(*porez) : QString());
    }
    EXPECT_EQ(shown(0, PPPPDListModel::BRUTO + 2), QStringLiteral("12,757.70"));
    if (c.kind != 1)
        EXPECT_EQ(shown(0, PPPPDListModel::BRUTO + 4), QStringLiteral("1,235,567.8812"));  // PIO of both
    EXPECT_EQ(readMoney(pd->txtUk[0]->text()), list.amount(0, PPPPDListModel::BRUTO) + list.amount(1, PPPPDListModel::BRUTO));
}

auto windowName(const ::testing::TestParamInfo<OrderWindowCase>& info)
{
    return std::string(info.param.menuItem);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShownAmountsTest, ::testing::ValuesIn(kWindows), windowName);
INSTANTIATE_TEST_SUITE_P(Windows, PPPPDRowsTest, ::testing::ValuesIn(handingOverRows()), windowName);

using OrderDialogAmountsTest = OtherIncomeTest;

TEST_F(OrderDialogAmountsTest, AmountsInTheOneFormRatesPlainlyAndSavedBackAsTheyWere)
{
    const qint64 id = addOrder(3, 0, 20, 10000);
    db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET minimalna_osnovica = 34000.5 WHERE id_noz = ?"), {id});
    frmNoviNalog d;
    EXPECT_EQ(d.txtNeoporezivi->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.txtMinimalna->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.txtPorez->text(), QStringLiteral("0"));
    d.setLblTIP(QStringLiteral("3 - Ugovor o privremenim i povremenim poslovima"));
    d.setLblid_NOZ(QString::number(id));
    EXPECT_EQ(d.txtNeoporezivi->text(), QStringLiteral("10,000.00"));
    EXPECT_EQ(d.txtMinimalna->text(), QStringLiteral("34,000.50"));
    EXPECT_EQ(d.txtNormirani->text(), QStringLiteral("20"));
    EXPECT_EQ(d.txtPorez->text(), QStringLiteral("10"));
    EXPECT_EQ(d.txtZO->text(), QStringLiteral("5.15"));

    // Saved unchanged, the order keeps every amount and rate.
    const QStringList before = tableRows("nalozi_ostale_Zarade");
    d.cmdSnimi_Click();
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(tableRows("nalozi_ostale_Zarade"), before);

    // A new order of a kind without one shows its amounts in the same form.
    frmNoviNalog fresh;
    fresh.setLblTIP(QStringLiteral("4 - Autorski honorari"));
    fresh.setLblid_NOZ(QStringLiteral("0"));
    EXPECT_EQ(fresh.txtNeoporezivi->text(), QStringLiteral("0.00"));
    EXPECT_EQ(fresh.txtMinimalna->text(), QStringLiteral("0.00"));
    EXPECT_EQ(fresh.txtPorez->text(), QStringLiteral("0"));
}

}  // namespace
