// The advance window as the accountant works it: the menu, an order of kind
// 99, the working days on Ctrl+T, the advance calculated and posted with its
// bases, corrected or added, and kept when a salary already counts it.
#include "calc/frmAkontacijaDodaj.h"
#include "otherincome/contractlist.h"
#include "otherincome/frmAkontacije.h"
#include "otherincomefixture.h"
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace {

// Works the advance window through its real widgets against the fixture's database and checks both
// the boxes and the stored rows. Each test inserts an order of kind 99, opens the window by its
// menu action and chooses the order before typing amounts. A typed net or gross refills the other
// boxes, and cmdKnjizi writes the row that the list, the totals and the salary side then read
// back. Questions are answered by the scripted ui, so an answer has to be queued before the step
// that asks.
class AdvanceWindowTest : public OtherIncomeTest {
protected:
    // The worked advance order: A 11000, M 30000, rates 10 / 14, 5.15, 0.75 / 11, 5.15, 0.75.
    qint64 addAdvanceOrder(const char* datum = "2024-01-15")
    {
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (tip_noz, Naziv, Datum, neoporezivi_deo, "
                                    "normirani_troskovi, porez_zarade, minimalna_osnovica, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                    "doprinosi_nezaposlenost_f, racun_poreza, poziv_poreza, obrisan) "
                                    "VALUES (99, 'Akontacije', ?, 11000, 0, 10, 30000, 14, 5.15, 0.75, 11, 5.15, 0.75, "
                                    "'840-1', '97-1', 0)"),
                     {QString::fromLatin1(datum)});
        return db().queryValue(QStringLiteral("SELECT max(id_noz) FROM nalozi_ostale_Zarade")).toLongLong();
    }
    frmAkontacije* openAdvances()
    {
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
        // void. A failed menu action is therefore recorded and the pointer is still returned.
        EXPECT_TRUE(WindowRegistry::runAction(QStringLiteral("mnuAkont")));
        return WindowRegistry::find<frmAkontacije>();
    }
    // Ctrl+T; the search picks `employee` (none: closed without a choice).
    void ctrlT(frmAkontacije* w, const QString& employee = QString())
    {
        // The search is modal and runs its own event loop inside keyClick, so the choice must be
        // queued before the key is sent. When no dialog opens, the lambda finds no modal widget
        // and does nothing.
        QTimer::singleShot(0, [w, employee] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                if (!employee.isEmpty())
                    w->txtID_Radnik()->setText(employee);
                // Ends the dialog's loop; without it keyClick would not return.
                d->close();
            }
        });
        QTest::keyClick(w->cmbNalog, Qt::Key_T, Qt::ControlModifier);
    }
};

TEST_F(AdvanceWindowTest, EndToEndPostedListedAndKeptOnceASalaryCountsIt)
{
    const qint64 order = addAdvanceOrder();
    frmAkontacije* w = openAdvances();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Akontacije"));
    EXPECT_EQ(w->lblNaziv->text(), QStringLiteral("Nalog za isplatu akontacija"));
    EXPECT_FALSE(w->cmbNalog->isEditable());
    EXPECT_FALSE(w->box(QStringLiteral("txtBruto"))->isReadOnly());
    // isHidden is true for a widget hidden explicitly, whereas isVisible would also be false just
    // because a parent is not shown.
    for (QWidget* never : {static_cast<QWidget*>(w->cmdOD), static_cast<QWidget*>(w->cmdOPJ),
                           static_cast<QWidget*>(w->cmdSpisak), static_cast<QWidget*>(w->cmbRacun)})
        EXPECT_TRUE(never->isHidden()) << qPrintable(never->objectName());

    choose(w, order);
    ASSERT_FALSE(w->fraNalog->isHidden());
    // The net of the minimal base: 30000 less 10 % tax and 19.9 % contributions is 21030, plus 10
    // % of the non-taxable 11000 gives 22130.
    EXPECT_EQ(text(w, "txtMinimalnaN"), QStringLiteral("22,130.00"));
    ctrlT(w, QStringLiteral("1"));
    EXPECT_EQ(text(w, "txtPrezime"), yuToUnicode(QStringLiteral("Petrovi}")));
    EXPECT_EQ(text(w, "txtBrojDana"), QStringLiteral("23"));
    EXPECT_EQ(text(w, "txtBrojSAti"), QStringLiteral("184"));
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("40000"));
    // (40000 - 1100) / 0.701 = 55492.15, posted as 55492. The tax is 10 % of 55492 - 11000, so
    // 4449.2 becomes 4449.
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("55,492.00"));
    EXPECT_EQ(text(w, "txtPorez"), QStringLiteral("4,449.00"));
    EXPECT_EQ(text(w, "txtNEZF"), QStringLiteral("416.00"));
    // Gross plus the employer's shares, each rounded first: 55492 + 6104 + 2858 + 416 = 64870.
    EXPECT_EQ(text(w, "txtOBAVEZA"), QStringLiteral("64,870.00"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_TRUE(ui.texts().isEmpty()) << qPrintable(ui.texts().join(QLatin1Char('|')));
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(w->txtID_Radnik()->text(), QString());

    QTest::mouseClick(w->cmdIzlaz, Qt::LeftButton);
    // Runs a deletion queued by the close now, since the test does not return to an event loop.
    // The list checked below then comes from the database and not from the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = openAdvances();
    ASSERT_TRUE(w);
    choose(w, order);
    ASSERT_EQ(w->rows().rowCount(), 1);
    EXPECT_EQ(w->rows().cell(0, ContractList::kBruto), QStringLiteral("55492"));
    EXPECT_EQ(text(w, "txtUObaveza"), QStringLiteral("64,870.00"));
    const qint64 row = w->rows().cell(0, ContractList::kIdOoz).toLongLong();
    // The tax base agrees with the rounded tax, 4449 x 100 / 10 = 44490, and not with 55492 -
    // 11000 = 44492. The contribution base is the whole gross, as it lies above the minimal 30000.
    const std::pair<const char*, double> columns[] = {
        {"BRUTO", 55492},          {"NETO", 40000},          {"POrez_iznos", 4449},
        {"OSnovica_porez", 44490}, {"OSnovica_doprinosi", 55492}, {"neoporezivi_deo", 11000},
        {"normirani_troskovi", 0}, {"broj_dana", 23},        {"broj_sati", 184},
    };
    for (const auto& [column, value] : columns)
        EXPECT_EQ(stored(column, row).toDouble(), value) << column;

    // The gross-based window's advance list offers it for the employee.
    {
        frmAkontacijaDodaj dodaj(nullptr);
        dodaj.PokaziZaJednog(db(), 1);
        const QAbstractItemModel* advances = dodaj.ListAko->model();
        ASSERT_EQ(advances->rowCount(), 1);
        QStringList cells;
        for (int c = 0; c < advances->columnCount(); ++c)
            cells << advances->index(0, c).data().toString().trimmed();
        EXPECT_TRUE(cells.contains(QStringLiteral("40,000.00"))) << qPrintable(cells.join(QLatin1Char('|')));
        EXPECT_TRUE(cells.filter(QStringLiteral("15.01.2024")).size() == 1) << qPrintable(cells.join(QLatin1Char('|')));
    }

    // A salary calculation links it: the deletion is refused, the row stays.
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (7, ?)"), {row});
    ui.clear();
    // Confirms the deletion question, which is texts()[0]; the outcome follows as texts()[1].
    ui.answer(true);
    w->listNalog->setCurrentIndex(w->rows().index(0, 0));
    w->listNalog_DblClick();
    ASSERT_EQ(ui.texts().size(), 2);
    EXPECT_EQ(ui.texts()[1], QStringLiteral("Akontacija je uklju~ena u obra~un zarade i ne mo`e se obrisati!"));
    EXPECT_EQ(rowCount(), 1);

    // Unlinked, it goes.
    db().execute(QStringLiteral("DELETE FROM Obracuni_Ostale_Zarade_Veza"));
    ui.clear();
    ui.answer(true);
    w->listNalog_DblClick();
    EXPECT_EQ(ui.texts().value(1), QStringLiteral("Brisanje je zavrseno!"));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(w->rows().rowCount(), 0);
}

TEST_F(AdvanceWindowTest, CtrlTCountsTheWorkingDaysOfTheMonthOnlyWithAnOrder)
{
    // Any day stands for its whole month. The count is Monday to Friday with public holidays left
    // in: January 2024 gives 23 with New Year's Day among them.
    EXPECT_EQ(frmAkontacije::workingDays(QDate(2024, 1, 10)), 23);
    EXPECT_EQ(frmAkontacije::workingDays(QDate(2024, 2, 29)), 21);
    EXPECT_EQ(frmAkontacije::workingDays(QDate(2024, 6, 1)), 20);

    // A month other than January shows that the days follow the order's date: 21 days, at 8 hours
    // each, make 168.
    const qint64 order = addAdvanceOrder("2024-02-05");
    frmAkontacije* w = openAdvances();
    ctrlT(w);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Greska: Nije izabran nalog!")});
    EXPECT_EQ(text(w, "txtBrojDana"), QString());
    choose(w, order);
    ctrlT(w);  // closed without a choice: the days are written all the same
    EXPECT_EQ(text(w, "txtBrojDana"), QStringLiteral("21"));
    EXPECT_EQ(text(w, "txtBrojSAti"), QStringLiteral("168"));
}

TEST_F(AdvanceWindowTest, AnotherAdvanceOrTheFirstPostedAgainUnchanged)
{
    const qint64 order = addAdvanceOrder();
    frmAkontacije* w = openAdvances();
    choose(w, order);
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // The reverse direction: 55492 less 4449, 7769, 2858 and 416 is exactly 40000.
    type(w->box(QStringLiteral("txtBruto")), QStringLiteral("55492"));
    EXPECT_EQ(text(w, "txtNeto"), QStringLiteral("40,000.00"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_EQ(w->rows().rowCount(), 1);
    const QStringList before = w->rows().texts(0);
    const qint64 row = w->rows().cell(0, ContractList::kIdOoz).toLongLong();

    // Another employee's advance first, so stale boxes and base would show.
    type(w->txtID_Radnik(), QStringLiteral("2"));
    // Below the minimal net of 22130, so the contribution base here is 30000. Nothing is posted
    // for this employee.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("20000"));
    ui.answer(2);  // NE: the first row loaded and written back as it was
    type(w->txtID_Radnik(), QStringLiteral("1"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(w->rows().texts(0), before);
    // A base left from the other employee's 20000 would be stored as 30000.
    EXPECT_EQ(stored("OSnovica_doprinosi", row).toDouble(), 55492);
    EXPECT_EQ(stored("OSnovica_porez", row).toDouble(), 44490);

    ui.answer(1);  // DA: a second advance
    type(w->txtID_Radnik(), QStringLiteral("1"));
    // One dinar below the minimal net. The contributions are those of 30000, 4200 + 1545 + 225 =
    // 5970, and the tax is 1900, so the gross is 22129 + 5970 + 1900 = 29999 while the stored base
    // stays 30000.
    type(w->box(QStringLiteral("txtNeto")), QStringLiteral("22129"));
    EXPECT_EQ(text(w, "txtBruto"), QStringLiteral("29,999.00"));
    QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT OSnovica_doprinosi FROM obracun_ostale_zarade WHERE id_ooz <> ?"),
                              {row})
                  .toDouble(),
              30000);
}

TEST_F(AdvanceWindowTest, RateOverrideChangesOnlyTheLabelUntilTheOrderIsChosenAgain)
{
    const qint64 order = addAdvanceOrder();
    frmAkontacije* w = openAdvances();
    choose(w, order);
    QLabel* pio = w->label(QStringLiteral("lblPIO"));
    ui.answer(std::monostate{});  // closed: the rate stays
    QTest::mouseDClick(pio, Qt::LeftButton);
    EXPECT_EQ(pio->text(), QStringLiteral("14"));
    ui.answer(QStringLiteral("0"));  // an accepted 0 is a 0
    QTest::mouseDClick(pio, Qt::LeftButton);
    EXPECT_EQ(pio->text(), QStringLiteral("0"));
    type(w->txtID_Radnik(), QStringLiteral("1"));
    type(w->box(QStringLiteral("txtBruto")), QStringLiteral("55492"));
    EXPECT_EQ(text(w, "txtPIO"), QStringLiteral("0.00"));
    // A combo box signals only a change of index, so the selection is cleared first; choosing the
    // same order directly would not reload its rates.
    w->cmbNalog->setCurrentIndex(-1);
    choose(w, order);
    EXPECT_EQ(pio->text(), QStringLiteral("14"));
    // The override lives in the label alone, so the order's stored rate is still 14.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT Doprinosi_PIO FROM nalozi_ostale_Zarade")).toDouble(), 14);
}

}  // namespace
