// The jubilee and annual award windows as the user works them: the menu,
// the order dialog, the payee, the amounts typed, posting, the list and totals.
#include "app/firmdatabases.h"
#include "otherincome/awardwindow.h"
#include "otherincome/frmNoviNalog.h"
#include "otherincomefixture.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace {

using F = AwardField;

class AwardWindowTest : public OtherIncomeTest {
protected:
    template <class W>
    W* openAward(const char* menuItem)
    {
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(menuItem)));
        return WindowRegistry::find<W>();
    }
    frmJubilarne* jubilee() { return openAward<frmJubilarne>("mnuObrJub"); }
    frmGodisnje* annual() { return openAward<frmGodisnje>("mnuOGod"); }

    static void pick(AwardWindow* w, qint64 id)
    {
        const int i = w->cmbNalog->findText(QString::number(id) + QStringLiteral(" - "), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << id;
        w->cmbNalog->setCurrentIndex(i);
    }
    static QString text(AwardWindow* w, const char* box) { return w->box(QString::fromLatin1(box))->text(); }
    // Types the payee and the net or the gross, then posts.
    static void post(AwardWindow* w, const char* id, const char* box, const char* amount)
    {
        type(w->txtID_Radnik(), QString::fromLatin1(id));
        type(w->box(QString::fromLatin1(box)), QString::fromLatin1(amount));
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    }
    void addAccounts()
    {
        db().execute(QStringLiteral("INSERT INTO uplatni_racuni_ostale (id_ostale, racun_porez_na_plate, "
                                    "poziv_na_broj_porez, isplatni_racun, pozivZad_porez) "
                                    "VALUES (1, '840-4848-37', '97 11', '160-99', '97 22')"));
    }
};

TEST_F(AwardWindowTest, AnnualEndToEndFromTheMenu)
{
    openOnSmallScreen();
    frmGodisnje* w = annual();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Godisnje  nagrade"));
    EXPECT_TRUE(w->fraNalog->isHidden());

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmNoviNalog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblTIP->text(), yuToUnicode(QStringLiteral("2 - Godi{nje nagrade")));
        d->txtNAZIV->setText(QStringLiteral("Godisnje 2024"));
        const std::pair<QLineEdit*, const char*> rates[] = {{d->txtPorez, "10"},  {d->txtPIO, "14"},
                                                           {d->txtZO, "5.15"},   {d->txtNEZ, "0.75"},
                                                           {d->txtNeoporezivi, "10000"}};
        for (const auto& [box, value] : rates) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(value));
        }
        QTest::mouseClick(d->cmdSnimi, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdNovi, Qt::LeftButton);
    ASSERT_EQ(w->cmbNalog->count(), 1);
    pick(w, 1);
    ASSERT_FALSE(w->fraNalog->isHidden());
    EXPECT_EQ(w->label(QStringLiteral("lblZO"))->text(), QStringLiteral("5.15"));
    EXPECT_EQ(text(w, "txtNeoporezivi"), QStringLiteral("10000"));

    post(w, "1", "txtNeto", "40000");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());
    EXPECT_EQ(text(w, "txtPrezime"), QString());
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    post(w, "2", "txtNeto", "5000");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));

    QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowRegistry::find<frmGodisnje>());
    w = annual();
    ASSERT_TRUE(w);
    pick(w, 1);
    const std::pair<const char*, const char*> totals[] = {
        {"txtUkBroj", "2"},       {"txtUkNeto", "45000"},   {"txtUkNeoporezivo", "15000"}, {"txtUkPorez", "4705.42"},
        {"txtUPio", "8687.59"},   {"txtUZO", "3195.79"},    {"txtUNEZ", "465.41"},         {"txtUkBruto", "62054.21"},
        {"txtUObaveza", "74403"},
    };
    for (const auto& [box, value] : totals)
        EXPECT_EQ(text(w, box), QString::fromLatin1(value)) << box;
    ASSERT_EQ(w->rows().rowCount(), 2);
    const qint64 first = w->rows().cell(0, AwardList::kaIdOoz).toLongLong();
    const qint64 second = w->rows().cell(1, AwardList::kaIdOoz).toLongLong();
    EXPECT_EQ(stored("Doprinosi_PIO_F", first).toDouble(), 7788.87);
    EXPECT_EQ(stored("Doprinosi_zo_F", first).toDouble(), 2865.19);
    EXPECT_EQ(stored("ukupno_obaveza", first).toDouble(), 66706.12);
    EXPECT_EQ(stored("neoporezivi_deo", first).toDouble(), 10000);
    EXPECT_EQ(stored("neoporezivi_deo", second).toDouble(), 5000);
    EXPECT_EQ(stored("POrez_stopa", second).toDouble(), 10);
    EXPECT_EQ(w->rows().cell(0, AwardList::kaIme), QStringLiteral("Petrovi} Marko"));
    EXPECT_EQ(w->rows().cell(0, AwardList::kaBanka), QStringLiteral("Banka Intesa"));
    EXPECT_EQ(w->rows().cell(0, AwardList::kaPartija), QStringLiteral("P-1"));
    EXPECT_EQ(w->rows().columnCount(), 14);

    for (QWidget* c : {static_cast<QWidget*>(w->cmdKnjizi), static_cast<QWidget*>(w->cmdIzlaz),
                       static_cast<QWidget*>(w->cmdSpisak), static_cast<QWidget*>(w->cmdAzur),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtOBAVEZA"))),
                       static_cast<QWidget*>(w->box(QStringLiteral("txtUObaveza")))})
        EXPECT_TRUE(shownWhole(c, area)) << qPrintable(c->objectName());
    EXPECT_FALSE(w->cmdSpisak->isHidden());
    EXPECT_FALSE(w->cmdSpisak->isEnabled());
}

TEST_F(AwardWindowTest, AnnualStoredRowLoadsWholeAndErasedNetStoresNoStaleContributions)
{
    const qint64 order = addOrder(2, 0, 0, 10000);
    frmGodisnje* w = annual();
    pick(w, order);
    // Typing 40000, then erasing back to 4000.
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    EXPECT_EQ(text(w, "txtPIO"), QStringLiteral("7788.87"));
    QTest::keyClick(w->box(QStringLiteral("txtNeto")), Qt::Key_Backspace);
    for (const auto& [box, value] : {std::pair{"txtPIO", "0"}, std::pair{"txtZO", "0"}, std::pair{"txtNEZ", "0"},
                                     std::pair{"txtBruto", "4000"}, std::pair{"txtOBAVEZA", "4000"}})
        EXPECT_EQ(text(w, box), QString::fromLatin1(value)) << box;
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_EQ(rowCount(), 1);
    const qint64 row = w->rows().cell(0, AwardList::kaIdOoz).toLongLong();
    for (const char* column : {"Doprinosi_PIO", "Doprinosi_PIO_F", "Doprinosi_nez_F", "POrez_iznos"})
        EXPECT_EQ(stored(column, row).toDouble(), 0) << column;
    EXPECT_EQ(stored("ukupno_obaveza", row).toDouble(), 4000);

    // Posted again at 40000, the stored row comes back with its contributions.
    post(w, "1", "txtNeto", "40000");
    ASSERT_EQ(rowCount(), 1);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    for (const auto& [box, value] : {std::pair{"txtNeto", "40000"}, std::pair{"txtPIO", "7788.87"},
                                     std::pair{"txtOBAVEZA", "66706.12"}, std::pair{"txtBruto", "55634.8"}})
        EXPECT_EQ(text(w, box), QString::fromLatin1(value)) << box;
}

TEST_F(AwardWindowTest, JubileeAccountsCalculationPostingAndTotals)
{
    addAccounts();
    const qint64 order = addOrder(1);
    addOrder(2);
    frmJubilarne* w = jubilee();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Jubilarne nagrade"));
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(w->label(QStringLiteral("lblRacun_Porez"))->text(), QStringLiteral("840-4848-37"));
    EXPECT_EQ(w->label(QStringLiteral("lblPOziv_Porez"))->text(), QStringLiteral("97 11"));
    EXPECT_EQ(text(w, "txtRAcun"), QStringLiteral("160-99"));
    EXPECT_EQ(text(w, "txtPBR"), QStringLiteral("97 22"));
    EXPECT_TRUE(w->cmdSpisak->isHidden());
    ASSERT_EQ(w->cmbNalog->count(), 1);
    pick(w, order);
    EXPECT_EQ(w->rows().columnCount(), 10);

    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("90000"));
    EXPECT_EQ(text(w, "txtPorez"), QStringLiteral("10000"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("100000"));
    type(w->box(QStringLiteral("txtBruto")), QStringLiteral("1000.40"));
    EXPECT_EQ(text(w, "txtNeto"), QStringLiteral("900.36"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    post(w, "2", "txtBruto", "1000.40");
    // Twice for one payee keeps one row.
    post(w, "2", "txtBruto", "1000.40");
    ASSERT_EQ(rowCount(), 2);
    for (const auto& [box, value] : {std::pair{"txtUkBroj", "2"}, std::pair{"txtUkBruto", "2001"},
                                     std::pair{"txtUkPorez", "200"}, std::pair{"txtUkNeto", "1801"},
                                     std::pair{"txtUkNeoporezivo", "0"}, std::pair{"txtUkOsnovica", "2001"}})
        EXPECT_EQ(text(w, box), QString::fromLatin1(value)) << box;
    const qint64 row = w->rows().cell(0, AwardList::kjIdOoz).toLongLong();
    EXPECT_EQ(stored("POrez_iznos", row).toDouble(), 100.04);
    EXPECT_TRUE(stored("Doprinosi_PIO", row).isNull() || stored("Doprinosi_PIO", row).toDouble() == 0);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
}

TEST_F(AwardWindowTest, JubileeWithoutAccountsAndBadInput)
{
    const qint64 order = addOrder(1);
    const qint64 other = addOrder(2);
    frmJubilarne* w = jubilee();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite uplatne racune za Jubilarne nagrade!")});
    EXPECT_EQ(text(w, "txtRAcun"), QString());
    ui.clear();

    w->cmbNalog->setEditText(QString::number(other) + QStringLiteral(" - another kind"));
    EXPECT_TRUE(w->fraNalog->isHidden());
    pick(w, order);
    ASSERT_FALSE(w->fraNalog->isHidden());
    // An unknown payee: silent, posting disabled.
    type(w->txtID_Radnik(), QStringLiteral("77"));
    EXPECT_FALSE(w->cmdKnjizi->isEnabled());
    EXPECT_TRUE(ui.texts().isEmpty());
    type(w->txtID_Radnik(), QStringLiteral("1"));
    ASSERT_TRUE(w->cmdKnjizi->isEnabled());
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste uneli potrebne podatke!")});
    EXPECT_EQ(rowCount(), 0);

    // Ctrl+Shift+T and Ctrl+Alt+T do nothing.
    for (auto mods : {Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier}) {
        QTest::keyClick(w->cmbNalog, Qt::Key_T, mods);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // A row whose employee is gone stops the list; the rows listed are totalled.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO, BRUTO, neoporezivi_deo) "
                                "VALUES (?, 1, 90, 100, 0), (?, 55, 900, 1000, 0), (?, 2, 9, 10, 0)"),
                 {order, order, order});
    ui.clear();
    w->UcitajObracuneNaloga();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Greska pronalazenja radnika u bazi!")});
    EXPECT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(text(w, "txtUkBruto"), QStringLiteral("100"));
}

TEST_F(AwardWindowTest, AnnualPayerAccountIsTheLastFlaggedOne)
{
    Database& firma = bazaPreduzeca();
    firma.execute(QStringLiteral("INSERT INTO Banke (ID_BAnka, Naziv, Podrazumevana, Racun) VALUES "
                                 "(1, 'Prva', 1, '111'), (2, 'Druga', 0, '222'), (3, 'Treca', 1, '333')"));
    frmGodisnje* w = annual();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->label(QStringLiteral("lblRacun"))->text(), QStringLiteral("333"));
    EXPECT_TRUE(w->cmbRacun->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmJubilarne* j = jubilee();
    EXPECT_EQ(j->label(QStringLiteral("lblRacun"))->text(), QString());
}

}  // namespace
