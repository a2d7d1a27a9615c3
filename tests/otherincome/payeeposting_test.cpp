// Every order window posts the calculation the screen shows, through one
// guard: a box changed after the calculation is calculated in or named, a
// stored row is posted again only as the order's rates now give it, and
// every amount reaches its column whole.
#include "otherincome/awardwindow.h"
#include "otherincome/frmAkontacije.h"
#include "otherincome/frmOtpremnine.h"
#include "otherincomefixture.h"
#include <QtWidgets/QLabel>

namespace {

// A window under test: the order it opens on, and a clean calculation of a
// sheet as it stands, from the net or the gross box.
struct PayeeWindow {
    const char* name;
    int kind;
    const char* menu;
    std::function<OrderWindowBase*()> find;
    std::function<Sheet&(QWidget*)> sheet;
    std::function<Sheet(const Sheet&, const QString& from)> clean;
    // The row's amount columns and the boxes they come from.
    std::vector<std::pair<const char*, const char*>> columns;
};

template <class Calculation>
Sheet cleanOf(Calculation& c, const Sheet& shown, const QString& from)
{
    static_cast<Sheet&>(c.sheet) = shown;
    if (from == QLatin1String("txtNeto"))
        c.fromNet();
    else
        c.fromGross();
    return c.sheet;
}

// The contract window and the advance window built on it.
Sheet& contractSheet(QWidget* w)
{
    return qobject_cast<frmUgovorODelu*>(w)->calculation().sheet;
}

Sheet contractClean(const Sheet& s, const QString& from)
{
    ContractCalculation c;
    return cleanOf(c, s, from);
}

const std::vector<std::pair<const char*, const char*>> kContractColumns = {
    {"NETO", "txtNeto"},           {"BRUTO", "txtBruto"},          {"POrez_iznos", "txtPorez"},
    {"Doprinosi_PIO", "txtPIO"},   {"Doprinosi_zo", "txtZO"},      {"Doprinosi_nez", "txtNEZ"},
    {"Doprinosi_PIO_F", "txtPIOF"}, {"Doprinosi_zo_F", "txtZOF"},  {"Doprinosi_nez_F", "txtNEZF"},
    {"ukupno_obaveza", "txtOBAVEZA"}};

const PayeeWindow kWindows[] = {
    {"contract", 3, "mnuOZPrivremeni", [] { return static_cast<OrderWindowBase*>(WindowRegistry::find<frmUgovorODelu>()); },
     contractSheet, contractClean, kContractColumns},
    {"advance", 99, "mnuAkont", [] { return static_cast<OrderWindowBase*>(WindowRegistry::find<frmAkontacije>()); },
     contractSheet, contractClean, kContractColumns},
    {"jubilee", 1, "mnuObrJub", [] { return static_cast<OrderWindowBase*>(WindowRegistry::find<frmJubilarne>()); },
     [](QWidget* w) -> Sheet& { return qobject_cast<AwardWindow*>(w)->calculation().sheet; },
     [](const Sheet& s, const QString& from) {
         AwardCalculation c(1);
         return cleanOf(c, s, from);
     },
     {{"NETO", "txtNeto"}, {"BRUTO", "txtBruto"}, {"POrez_iznos", "txtPorez"}}},
    {"annual", 2, "mnuOGod", [] { return static_cast<OrderWindowBase*>(WindowRegistry::find<frmGodisnje>()); },
     [](QWidget* w) -> Sheet& { return qobject_cast<AwardWindow*>(w)->calculation().sheet; },
     [](const Sheet& s, const QString& from) {
         AwardCalculation c(2);
         return cleanOf(c, s, from);
     },
     {{"NETO", "txtNeto"},
      {"BRUTO", "txtBruto"},
      {"POrez_iznos", "txtPorez"},
      {"Doprinosi_PIO", "txtPIO"},
      {"Doprinosi_PIO_F", "txtPIO"},
      {"Doprinosi_zo", "txtZO"},
      {"Doprinosi_nez_F", "txtNEZ"},
      {"ukupno_obaveza", "txtOBAVEZA"}}},
    {"severance", 11, "mnuOstPenzija", [] { return static_cast<OrderWindowBase*>(WindowRegistry::find<frmOtpremnine>()); },
     [](QWidget* w) -> Sheet& { return qobject_cast<frmOtpremnine*>(w)->calculation().sheet; },
     [](const Sheet& s, const QString&) {
         SeveranceCalculation c;
         static_cast<Sheet&>(c.sheet) = s;
         c.fromNet();
         return Sheet(c.sheet);
     },
     {{"NETO", "txtNeto"},
      {"BRUTO", "txtBruto"},
      {"POrez_iznos", "txtPorez"},
      {"normirani_troskovi", "txtNormirani"},
      {"ukupno_obaveza", "txtBruto"}}},
};

class PayeePostingTest : public OtherIncomeTest {
protected:
    // The window of `p` on a new order of its kind, the order chosen.
    OrderWindowBase* openOn(const PayeeWindow& p, double neoporezivi = 0)
    {
        const qint64 order = addOrder(p.kind, 0, 0, neoporezivi);
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(p.menu)));
        OrderWindowBase* w = p.find();
        EXPECT_TRUE(w) << p.name;
        if (!w)
            return nullptr;
        // An open window shows the orders of when it was opened.
        w->PopuniNaloge();
        const int i = w->cmbNalog->findText(QString::number(order) + QStringLiteral(" - "), Qt::MatchStartsWith);
        EXPECT_GE(i, 0) << p.name;
        w->cmbNalog->setCurrentIndex(i);
        ui.clear();
        return w;
    }
    // The stored row of employee 1, its amount columns as the money type.
    std::optional<std::map<QString, Money>> storedRow(const PayeeWindow& p)
    {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade WHERE id_radnik = 1"));
        if (rs.eof())
            return std::nullopt;
        std::map<QString, Money> row;
        for (const auto& [column, field] : p.columns)
            row[QString::fromLatin1(column)] = rs[column].money();
        return row;
    }
    void expectClean(const PayeeWindow& p, const Sheet& clean)
    {
        const std::optional<std::map<QString, Money>> row = storedRow(p);
        ASSERT_TRUE(row) << qPrintable(warnings().join(QLatin1Char('|')));
        for (const auto& [column, field] : p.columns)
            EXPECT_EQ(row->at(QString::fromLatin1(column)), clean.money(clean.fieldId(QString::fromLatin1(field))))
                << column << " " << qPrintable(plainNumber(row->at(QString::fromLatin1(column))));
    }
};

// After a calculation from the net of 40000, one box changed: typed where the
// user types, otherwise written past the box (the boxes of results are
// read-only). The stored row is what a clean calculation of the screen gives
// and what the screen showed at the click, or nothing is stored and the box
// is named.
TEST_F(PayeePostingTest, AChangedBoxIsCalculatedInOrNamed)
{
    const char* const values[] = {"7777", "15", "1x00", "60.000", ""};
    struct Box {
        QString field;
        const char* caption;
        bool typed;
        const char* from;  // the box the posted calculation starts from
        bool taken[5];     // by value: the typed text taken
    };
    const Box amounts[] = {{"txtNeto", "NETO IZNOS", true, "txtNeto", {true, true, false, true, false}},
                           {"txtBruto", nullptr, true, "txtBruto", {true, true, false, true, false}}};
    const Box contractOnly[] = {{"txtBrojDana", "Broj dana/sati", true, "txtNeto", {false, true, false, false, false}},
                                {"txtBrojSAti", "Broj dana/sati", true, "txtNeto", {false, true, false, false, false}}};
    const QStringList texts{"txtID_Radnik", "txtPrezime", "txtIme", "txtJMBG", "txtOpis"};
    for (const PayeeWindow& p : kWindows) {
        SCOPED_TRACE(p.name);
        OrderWindowBase* w = openOn(p);
        ASSERT_TRUE(w);
        Sheet& sheet = p.sheet(w);
        std::vector<Box> boxes;
        for (const Box& b : amounts)
            if (p.kind != 11 || b.field == QLatin1String("txtNeto"))
                boxes.push_back(b);
        if (p.kind == 3 || p.kind == 99)
            boxes.insert(boxes.end(), std::begin(contractOnly), std::end(contractOnly));
        // The boxes of results take no typing.
        for (const char* result : {"txtPorez", "txtPIO", "txtZO", "txtNEZ", "txtPIOF", "txtZOF", "txtNEZF", "txtOBAVEZA",
                                   "txtBruto1", "txtNormirani", "txtNeoporezivi"})
            if (QLineEdit* b = w->box(QString::fromLatin1(result)); b && b->isVisibleTo(w))
                EXPECT_TRUE(b->isReadOnly()) << result;
        if (p.kind == 11)
            EXPECT_TRUE(w->box(QStringLiteral("txtBruto"))->isReadOnly());
        // Every result box written past it all the same.
        for (const QString& name : sheet.names()) {
            QLineEdit* b = w->box(name);
            if (!b || !b->isVisibleTo(w) || texts.contains(name) || !b->isReadOnly())
                continue;
            boxes.push_back({name, nullptr, false, "txtNeto", {true, true, true, true, true}});
        }
        ASSERT_GE(boxes.size(), 4u);
        for (const Box& b : boxes) {
            const QString bruto = p.kind == 1 ? QStringLiteral("Bruto obaveza") : QStringLiteral("Bruto");
            const QString caption = b.caption ? QString::fromLatin1(b.caption) : bruto;
            for (int v = 0; v < 5; ++v) {
                SCOPED_TRACE(b.field.toStdString() + " <" + values[v] + ">");
                db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
                w->txtID_Radnik()->clear();
                type(w->txtID_Radnik(), QStringLiteral("1"));
                type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
                ui.clear();
                if (b.typed)
                    type(w->box(b.field), QString::fromLatin1(values[v]));
                else
                    sheet.setText(sheet.fieldId(b.field), QString::fromLatin1(values[v]));
                const Sheet shown = sheet;
                QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                if (!b.taken[v]) {
                    EXPECT_EQ(rowCount(), 0);
                    EXPECT_GE(refusalsNaming(caption.toLatin1().constData()), 1)
                        << qPrintable(warnings().join(QLatin1Char('|')));
                    continue;
                }
                // Where the change gives other amounts, the calculation is
                // done again and shown, and the next click posts it: what is
                // stored is what the screen showed at the click.
                Sheet atClick = shown;
                if (rowCount() == 0) {
                    ASSERT_EQ(warnings().size(), 1) << qPrintable(warnings().join(QLatin1Char('|')));
                    EXPECT_TRUE(warnings()[0].contains(QStringLiteral("pa je obra~un ponovljen")))
                        << qPrintable(warnings()[0]);
                    atClick = sheet;
                    ui.clear();
                    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                }
                EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
                expectClean(p, atClick);
                expectClean(p, p.clean(shown, QString::fromLatin1(b.from)));
            }
        }
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// The order's tax rate and non-taxable part changed after a payee was
// posted: choosing him again shows his row worked out from his net at the
// order's values, and the line that says so; posting stores exactly what
// the boxes show, its tax the base times the new rate. Unchanged, the row
// is shown as stored, without the line.
TEST_F(PayeePostingTest, AStoredRowChosenAgainShowsTheRowThePostingStores)
{
    openOnSmallScreen();
    for (const PayeeWindow& p : kWindows) {
        SCOPED_TRACE(p.name);
        db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
        OrderWindowBase* w = openOn(p, 10000);
        ASSERT_TRUE(w);
        type(w->txtID_Radnik(), QStringLiteral("1"));
        type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        ASSERT_EQ(rowCount(), 1) << qPrintable(warnings().join(QLatin1Char('|')));
        const std::map<QString, Money> first = *storedRow(p);
        auto boxes = [&] {
            std::map<QString, QString> shown;
            for (const auto& [column, field] : p.columns)
                shown[QString::fromLatin1(column)] = w->box(QString::fromLatin1(field))->text();
            return shown;
        };
        auto texts = [&](const std::map<QString, Money>& row) {
            std::map<QString, QString> shown;
            for (const auto& [column, amount] : row)
                shown[column] = shownAmount(amount);
            return shown;
        };

        ui.answer(2);  // the contract windows ask: "NE", the stored row
        type(w->txtID_Radnik(), QStringLiteral("1"));
        EXPECT_EQ(boxes(), texts(first));
        EXPECT_FALSE(w->lblPreracunato->isVisibleTo(w));

        db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET porez_zarade = 20, neoporezivi_deo = 12000"));
        w->PopuniNaloge();
        w->cmbNalog->setCurrentIndex(0);
        ui.answer(2);
        type(w->txtID_Radnik(), QStringLiteral("1"));
        EXPECT_TRUE(w->lblPreracunato->isVisibleTo(w));
        // The line, the amounts and the posting button fit the small screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* c : {static_cast<QWidget*>(w->lblPreracunato), static_cast<QWidget*>(w->cmdKnjizi),
                           static_cast<QWidget*>(w->box(QStringLiteral("txtBruto")))})
            EXPECT_TRUE(shownWhole(c, area)) << qPrintable(c->objectName());
        const std::map<QString, QString> shown = boxes();
        EXPECT_NE(shown, texts(first));
        ui.clear();
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
        ASSERT_EQ(rowCount(), 1);
        EXPECT_EQ(texts(*storedRow(p)), shown);
        EXPECT_FALSE(w->lblPreracunato->isVisibleTo(w));
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade"));
        EXPECT_EQ(rs["NETO"].money(), Money(40000));
        EXPECT_EQ(rs["POrez_stopa"].number(), 20);
        EXPECT_EQ(rs["neoporezivi_deo"].money(), Money(12000));
        // The taxed base: the gross above the non-taxable part, less the
        // normed costs (severance) or the contributions' share (none here).
        const Money base = rs["BRUTO"].money() - rs["neoporezivi_deo"].money() - rs["normirani_troskovi"].money();
        // Whole dinars in the contract windows, para in the others.
        const double para = p.kind == 3 || p.kind == 99 ? 1 : 0.01;
        EXPECT_NEAR(rs["POrez_iznos"].money().toDouble(), base.share(Money(20), 4).toDouble(), para)
            << qPrintable(plainNumber(rs["POrez_iznos"].money())) << " " << qPrintable(plainNumber(base));
        EXPECT_GT(rs["POrez_iznos"].money(), first.at(QStringLiteral("POrez_iznos")));
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A jubilee award and a severance of net 50,000 (non-taxable 20,000) posted
// at the tax rate of 10 %, then the order's rate changed. At 20 % the payee
// chosen again shows the gross and tax of the new rate and the line that
// says so, and they are what is stored. At 100 %, which gives no
// calculation, his stored row stays shown without the line, and its posting
// is refused saying why, the row as it was.
TEST_F(PayeePostingTest, AnAwardAndASeverancePayeeFollowTheOrdersChangedRate)
{
    for (int i : {2, 4}) {
        for (int rate : {20, 100}) {
            const PayeeWindow& p = kWindows[i];
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(rate));
            db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
            OrderWindowBase* w = openOn(p, 20000);
            ASSERT_TRUE(w);
            type(w->txtID_Radnik(), QStringLiteral("1"));
            type(w->box(QStringLiteral("txtNeto")), QStringLiteral("50000"));
            EXPECT_EQ(w->box(QStringLiteral("txtBruto"))->text(), QStringLiteral("53,333.33"));
            EXPECT_EQ(w->box(QStringLiteral("txtPorez"))->text(), QStringLiteral("3,333.33"));
            QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
            ASSERT_EQ(rowCount(), 1) << qPrintable(warnings().join(QLatin1Char('|')));
            const QStringList before = tableRows("obracun_ostale_zarade");

            const QString order = w->cmbNalog->currentText();
            db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET porez_zarade = ?"), {rate});
            w->PopuniNaloge();
            w->cmbNalog->setCurrentIndex(w->cmbNalog->findText(order));
            EXPECT_EQ(w->label(QStringLiteral("lblPOrez"))->text(), QString::number(rate));
            type(w->txtID_Radnik(), QStringLiteral("1"));
            EXPECT_EQ(w->box(QStringLiteral("txtNeto"))->text(), QStringLiteral("50,000.00"));
            ui.clear();
            if (rate == 100) {
                EXPECT_EQ(w->box(QStringLiteral("txtBruto"))->text(), QStringLiteral("53,333.33"));
                EXPECT_FALSE(w->lblPreracunato->isVisibleTo(w));
                QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                ASSERT_EQ(warnings().size(), 1);
                EXPECT_TRUE(warnings()[0].startsWith(
                    QStringLiteral("Obra~un ovog radnika proknji`en je po drugim stopama ili neoporezivom delu "
                                   "naloga, a po sada{njim se ne mo`e izra~unati! Unesite ponovo NETO")))
                    << qPrintable(warnings()[0]);
                EXPECT_EQ(tableRows("obracun_ostale_zarade"), before);
            } else {
                EXPECT_EQ(w->box(QStringLiteral("txtPorez"))->text(), QStringLiteral("7,500.00"));
                EXPECT_EQ(w->box(QStringLiteral("txtBruto"))->text(), QStringLiteral("57,500.00"));
                ASSERT_TRUE(w->lblPreracunato->isVisibleTo(w));
                EXPECT_EQ(unicodeToYu(w->lblPreracunato->text()),
                          QStringLiteral("Iznosi su prera~unati po sada{njim stopama i neoporezivom delu naloga: "
                                         "proknji`eni obra~un ovog radnika ra~unat je po drugim."));
                QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
                Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade"));
                ASSERT_FALSE(rs.eof());
                EXPECT_EQ(rs["BRUTO"].money(), Money(57500));
                EXPECT_EQ(rs["POrez_iznos"].money(), Money(7500));
                EXPECT_EQ(rs["NETO"].money(), Money(50000));
                EXPECT_EQ(rs["POrez_stopa"].number(), 20);
                EXPECT_EQ(w->box(QStringLiteral("txtUkBruto"))->text(), QStringLiteral("57,500.00"));
            }
            QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Each number box of the order windows, after a calculation from the net of
// 40000, typed in a form a user may type: one calculation of what the screen
// shows is posted, or nothing is stored, the box is named and nothing else
// the user typed is emptied; no general error is shown.
TEST_F(PayeePostingTest, BadInputInEachNumberBoxPostsWhatIsShownOrNamesTheBox)
{
    struct Input {
        const char* typed;
        std::optional<Money> amount;  // the typed amount box's column when posted; nothing: refused
        bool either = false;          // its calculation may leave the money range
    };
    const Input inputs[] = {{"75,600.00", Money(75600)},
                            {"75.600,00", Money(75600)},
                            {"1.000", Money(1000)},
                            {"12.757,70", Money::fromUnits(127577000)},
                            {"1x00", {}},
                            {"-5", {}},
                            {"-0", {}},
                            {"999,999,999,999,999.99", {}},
                            {"900000000000000", {}, true}};
    struct Box {
        const char* field;
        const char* caption;
        const char* column;  // an amount box's column
    };
    for (const PayeeWindow& p : kWindows) {
        SCOPED_TRACE(p.name);
        OrderWindowBase* w = openOn(p);
        ASSERT_TRUE(w);
        Sheet& sheet = p.sheet(w);
        const bool contract = p.kind == 3 || p.kind == 99;
        std::vector<Box> boxes{{"txtNeto", "NETO IZNOS", "NETO"}};
        if (p.kind != 11)
            boxes.push_back({"txtBruto", p.kind == 1 ? "Bruto obaveza" : "Bruto", "BRUTO"});
        if (contract) {
            boxes.push_back({"txtBrojDana", "Broj dana/sati", nullptr});
            boxes.push_back({"txtBrojSAti", "Broj dana/sati", nullptr});
        }
        for (const Box& b : boxes) {
            for (const Input& in : inputs) {
                SCOPED_TRACE(std::string(b.field) + " <" + in.typed + ">");
                db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
                w->txtID_Radnik()->clear();
                type(w->txtID_Radnik(), QStringLiteral("1"));
                if (contract) {
                    type(w->box(QStringLiteral("txtBrojDana")), QStringLiteral("10"));
                    type(w->box(QStringLiteral("txtBrojSAti")), QStringLiteral("80"));
                }
                type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
                // What the user did not type into now.
                QStringList others{"txtID_Radnik", "txtIme", "txtPrezime"};
                if (contract)
                    others << "txtBrojDana" << "txtBrojSAti";
                others.removeAll(QString::fromLatin1(b.field));
                std::map<QString, QString> kept;
                for (const QString& o : others)
                    kept[o] = w->box(o)->text();
                const QString rate = w->label(QStringLiteral("lblPOrez"))->text();

                type(w->box(QString::fromLatin1(b.field)), QString::fromLatin1(in.typed));
                const Sheet shown = sheet;
                ui.clear();
                QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
                EXPECT_EQ(w->label(QStringLiteral("lblPOrez"))->text(), rate);
                for (const ScriptedMessageService::Shown& m : ui.shown())
                    EXPECT_NE(m.icon, MessageIcon::Error) << qPrintable(m.text);
                if (rowCount() == 1) {
                    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
                    expectClean(p, shown);
                    expectClean(p, p.clean(shown, QString::fromLatin1(b.field == std::string_view("txtBruto")
                                                                           ? "txtBruto"
                                                                           : "txtNeto")));
                    if (b.column) {
                        EXPECT_TRUE(in.amount || in.either);
                        if (in.amount)
                            EXPECT_EQ(storedRow(p)->at(QString::fromLatin1(b.column)), *in.amount);
                    }
                    continue;
                }
                // Refused, the payee and what else was typed stay for the correction.
                EXPECT_EQ(rowCount(), 0);
                EXPECT_GE(refusalsNaming(b.caption), 1) << qPrintable(warnings().join(QLatin1Char('|')));
                for (const auto& [o, text] : kept)
                    EXPECT_EQ(w->box(o)->text(), text) << qPrintable(o);
                if (b.column)
                    EXPECT_TRUE(!in.amount || in.either);
            }
        }
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Amounts at the edge of the money type go to their columns whole and come
// back whole, shown in the one form.
TEST_F(PayeePostingTest, TheLargestAmountsAreStoredAndReadBackExactly)
{
    struct Case {
        int window;  // in kWindows
        const char* net;
        Money exact;
    };
    const Money largest = Money::fromUnits(9223372036854775800);  // 922,337,203,685,477.58
    const Money big = Money::fromUnits(8000000000000000500);       // 800,000,000,000,000.05
    const Case cases[] = {{0, "922337203685477.58", largest}, {0, "800000000000000.05", big},
                          {1, "922337203685477.58", largest}, {2, "800000000000000.05", big},
                          {4, "922337203685477.58", largest}, {4, "800.000.000.000.000,05", big}};
    for (const Case& c : cases) {
        const PayeeWindow& p = kWindows[c.window];
        SCOPED_TRACE(std::string(p.name) + " " + c.net);
        db().execute(QStringLiteral("DELETE FROM obracun_ostale_zarade"));
        // Nothing of it taxed: the gross is the net.
        OrderWindowBase* w = openOn(p);
        ASSERT_TRUE(w);
        db().execute(QStringLiteral("UPDATE nalozi_ostale_Zarade SET neoporezivi_deo = ?"),
                     {QVariant::fromValue(Money::max())});
        w->PopuniNaloge();
        w->cmbNalog->setCurrentIndex(w->cmbNalog->count() - 1);
        type(w->txtID_Radnik(), QStringLiteral("1"));
        type(w->box(QStringLiteral("txtNeto")), QString::fromLatin1(c.net));
        EXPECT_EQ(w->box(QStringLiteral("txtBruto"))->text(), formatNumber(c.exact, QStringLiteral("#,##0.00")));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('|')));
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM obracun_ostale_zarade"));
        ASSERT_FALSE(rs.eof());
        for (const char* column : {"NETO", "BRUTO", "neoporezivi_deo"})
            EXPECT_EQ(rs[column].money(), c.exact) << column << " " << qPrintable(rs[column].text());
        // The jubilee totals are whole dinars.
        const Money total = p.kind == 1 ? c.exact.rounded(0) : c.exact;
        EXPECT_EQ(w->box(QStringLiteral("txtUkNeto"))->text(), formatNumber(total, QStringLiteral("#,##0.00")));
        QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A value its column refuses (a firm's table where the hours take a byte)
// is named by its box, and nothing is stored.
TEST_F(PayeePostingTest, AValueTheDatabaseRefusesIsNamedByItsBox)
{
    db().execute(QStringLiteral("DROP TABLE obracun_ostale_zarade"));
    db().execute(QStringLiteral("CREATE TABLE obracun_ostale_zarade (id_ooz INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "id_noz LONG_INT, id_radnik LONG_INT, NETO CURRENCY_REAL, BRUTO CURRENCY_REAL, "
                                "POrez_stopa DOUBLE, POrez_iznos CURRENCY_REAL, neoporezivi_deo CURRENCY_REAL, "
                                "Doprinosi_PIO CURRENCY_REAL, Doprinosi_zo CURRENCY_REAL, Doprinosi_nez CURRENCY_REAL, "
                                "Doprinosi_PIO_F CURRENCY_REAL, Doprinosi_zo_F CURRENCY_REAL, "
                                "Doprinosi_nez_F CURRENCY_REAL, ukupno_obaveza CURRENCY_REAL, "
                                "normirani_troskovi CURRENCY_REAL, broj_sati BYTE_INT, broj_dana BYTE_INT, "
                                "OSnovica_porez CURRENCY_REAL, OSnovica_doprinosi CURRENCY_REAL)"));
    OrderWindowBase* w = openOn(kWindows[0]);
    ASSERT_TRUE(w);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtBrojSAti")), QStringLiteral("300"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(rowCount(), 0);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("Broj u polju \"Broj dana/sati\" je van opsega koji baza")))
        << qPrintable(ui.texts()[0]);
    // Corrected, it is posted.
    type(w->box(QStringLiteral("txtBrojSAti")), QStringLiteral("160"));
    ui.clear();
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(rowCount(), 1);
}

}  // namespace
