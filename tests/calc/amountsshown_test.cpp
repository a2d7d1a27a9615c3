// Every amount the calculation windows show, in a box, a label or a list
// cell, is the stored amount in the one form of an amount: a stored
// calculation of each window loaded, its lines, its linked advances, the
// owner's calculation, the advance dialog and the month's deduction view.
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "calc/frmAkontacijaDodaj.h"
#include "calc/frmObracunJed.h"
#include "calc/frmObracunNeto.h"
#include "calc/frmObracunPreduzetnik.h"
#include "db/calctables.h"
#include "master/frmObustaveMEsec.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "calclists.h"
#include "testsupport.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a window shows of one stored amount.
struct Seen {
    // Names the box, label or list row, so that a failed comparison tells where the wrong text was
    // seen.
    QString what;
    QString shown;
    // The expected amount, kept as Money and turned into text only in the final loop, so each
    // check goes through the same shownAmount.
    Money stored;
};

// The top of the amounts stored: 800,000,000,000,000.05.
const Money kTop = Money::fromUnits(8000000000000000500LL);

// A distinct amount for each column: whole para for some, four decimals
// for others, all with thousands signs.
Money amountFor(int i)
{
    // Units are ten-thousandths. Index 0 gives 10,000,000,500 units, or 1,000,000.05, and index 1
    // gives 20,000,012,345 units, or 2,000,001.2345. Since the amounts differ, a box that shows a
    // neighbouring column is caught as well.
    return Money::fromUnits(qint64(i + 1) * 10'000'000'000LL + (i % 2 ? 12'345 : 500));
}

// Each helper returns a list of Seen, pairing the text on screen with the amount it stands for,
// and the single test compares them all in one place. The helpers write the rows straight into the
// database, so the windows have to load them rather than calculate them.
class AmountsShown : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        WindowRegistry::registerWindow(QStringLiteral("frmObustaveMEsec"), [] { return new frmObustaveMEsec; });
        registerGrossCalculationWindow();
        registerNetCalculationWindow();
        // The 19300 here is the month's tax-free amount. The gross window's lblPO is expected to
        // show it even though the stored calculation holds another value.
        db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
                     "porez_zarade, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Doprinosi_PIO_F, "
                     "Doprinosi_zo_F, cena_rada_pre_umanjenja) "
                     "VALUES (3, 2025, 19300, 250, 10, 14, 5.15, 0.75, 10, 5.15, 250)");
        db().execute("INSERT INTO parametri_vlasnik (iznos_poreskog_oslobojenja, porez_zarade, Doprinosi_PIO, "
                     "Doprinosi_zo, doprinosi_nezaposlenost) VALUES (19300, 10, 14, 5.15, 0.75)");
        // Employee 9 is an ordinary worker, and 2 and 3 are owners. Owner 2 later gets a stored
        // calculation and owner 3 never does, which is what brings up the owner's dialog.
        db().execute("INSERT INTO radnici (ID_RADNIK, Ime, Prezime, KOEFICIJENT, vlasnik, Datum) VALUES "
                     "(9, 'Mika', 'Devet', 1, 0, '2020-03-01'), (2, 'Vlado', 'Vlasnik', 1, 1, NULL), "
                     "(3, 'Novi', 'Vlasnik', 1, 1, NULL)");
        // An advance paid as an order, linked below.
        db().execute("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) VALUES (1, 99, '2025-03-10')");
        // Key 11 is what the first case links to its calculation. The amount is kTop, so the
        // advance lists and their total are checked at the top of the range.
        db().execute("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) VALUES (11, 1, 9, ?)",
                     {QVariant::fromValue(kTop)});
        setMonth(true);
    }

    // The month's settings: a salary paid once (the final) or in two parts
    // (the advance).
    void setMonth(bool konacni)
    {
        // The shared recordset over postavke is released before its rows are replaced and opened
        // again afterwards, so that windows read the new row and not the previous one.
        programState().gPostavke.reset();
        db().execute("DELETE FROM postavke");
        // na_pola_meseca is the reverse of konacni: 0 for a salary paid once, 1 for one paid in
        // two parts. It must agree with gKonacniObracun, set below.
        db().execute("INSERT INTO postavke (nacin_obracuna, na_pola_meseca, fiksni_sati) VALUES (1, ?, 176)",
                     {konacni ? 0 : 1});
        programState().gPostavke = std::make_unique<Recordset>(db().openRecordset(QStringLiteral("postavke")));
        ProgramState& ps = programState();
        ps.gMesecObracuna = QStringLiteral("3");
        ps.gGodinaObracuna = 2025;
        ps.gKonacniObracun = konacni;
    }

    // A stored calculation of `table` for the employee, every amount column
    // holding an amount of its own, with two deduction lines; its key.
    qint64 store(const CalcTable& table, int idRadnik, bool akontacija)
    {
        // Names and values are filled in parallel and must stay in the same order, because each
        // question mark is bound by position.
        QStringList names{table.column(SalaryColumn::ID_RADNIK), table.column(SalaryColumn::MEsec),
                          table.column(SalaryColumn::GODINA)};
        QVariantList values{idRadnik, 3, 2025};
        int i = 0;
        for (const CalcColumn& c : table.columns())
            if (c.kind == FieldKind::Currency) {
                names << c.name;
                // Gross and the tax-free amount get the top value. Only the other columns advance
                // i, so their amounts stay distinct and without gaps.
                const bool top = c.id == int(SalaryColumn::BRUTO) || c.id == int(SalaryColumn::Oslobodjenje);
                values << QVariant::fromValue(top ? kTop : amountFor(i++));
            }
        QStringList marks;
        for (qsizetype n = 0; n < names.size(); ++n)
            marks << QStringLiteral("?");
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table.name(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
        // Takes the highest key as that of the row just inserted, which holds as long as keys grow
        // with each insert.
        const qint64 id = db().queryValue(QStringLiteral("SELECT max(%1) FROM %2").arg(table.key(), table.name()))
                              .toLongLong();
        // The second line is 800,000,000,000,001.2345 in EUR with a rate of 117.1234, yet the
        // lists are expected to show Iznos as stored, not multiplied. The akontacija flag goes
        // with the id, since finals and advances are in separate tables and their keys may
        // coincide.
        db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, kreditor, Iznos, valuta, Kurs) "
                     "VALUES (?, ?, 1, 'Kasa', 1234.5, 'RSD', 1), (?, ?, 2, 'Banka', ?, 'EUR', 117.1234)",
                     {id, akontacija, id, akontacija, QVariant::fromValue(Money::fromUnits(8000000000000012345LL))});
        return id;
    }

    // Reads the amount back from the database instead of reusing what was inserted, so the
    // comparison is with what is really stored. The row with this id must exist.
    Money stored(const CalcTable& table, const CalcColumn& column, qint64 id)
    {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                              .arg(column.name, table.name(), table.key()),
                                          {id});
        return rs.field(0).money();
    }

    // Every box or label of an amount column the window shows, but those
    // the loading leaves as they were.
    std::vector<Seen> columnsShown(const QWidget* w, const CalcTable& table, SheetKind kind, qint64 id,
                                   std::initializer_list<SalaryColumn> notLoaded = {})
    {
        std::vector<Seen> out;
        for (const CalcColumn& c : table.columns()) {
            // A column has one control name for each kind of sheet, and null means that kind does
            // not show it.
            const char* field = c.fields[std::size_t(kind)];
            if (c.kind != FieldKind::Currency || !field
                || std::find(notLoaded.begin(), notLoaded.end(), SalaryColumn(c.id)) != notLoaded.end())
                continue;
            const QString name = QString::fromLatin1(field);
            QString text;
            // A column may be shown in an edit box or in a label, so both are tried. One found in
            // neither is left out without a failure, and the caller's minimum count catches a
            // window where too many are missing.
            if (auto* box = w->findChild<QLineEdit*>(name))
                text = box->text();
            else if (auto* label = w->findChild<QLabel*>(name))
                text = label->text();
            else
                continue;
            out.push_back({name, text, stored(table, c, id)});
        }
        return out;
    }

    // The amount column of a list beside the amounts it is to show.
    static std::vector<Seen> cellsShown(const QString& what, const QTableView* list, int column,
                                        const std::vector<Money>& amounts)
    {
        std::vector<Seen> out;
        // A wrong row count is reported but does not stop the helper, so the loop is bounded by
        // both sizes and compares the rows that exist on both sides.
        EXPECT_EQ(rowCount(list), int(amounts.size())) << what.toStdString();
        for (int r = 0; r < rowCount(list) && r < int(amounts.size()); ++r)
            out.push_back({what + QStringLiteral(" %1").arg(r), shownText(list, r, column), amounts[std::size_t(r)]});
        return out;
    }

    std::vector<Money> storedLines(qint64 id, bool akontacija)
    {
        std::vector<Money> out;
        // Ordering by rowid gives the order of insertion, which is the order in which the lists
        // are expected to show the lines.
        Recordset rs = db().openRecordset(
            "SELECT Iznos FROM obracun_obustava WHERE id_obracun = ? AND akontacija = ? ORDER BY rowid", {id, akontacija});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.field(0).money());
        return out;
    }

    // The net window with the employee's stored calculation of the part.
    std::vector<Seen> netShown(bool konacni)
    {
        // openChild hands back a window that is already open, so both are closed first. Otherwise
        // the second call would go on with the window set up for the other part of the salary.
        for (const char* name : {"frmObracunJed", "frmObracunNeto"})
            if (QWidget* open = WindowRegistry::find(QString::fromLatin1(name))) {
                WindowRegistry::closeChild(open);
                QApplication::processEvents();
            }
        setMonth(konacni);
        const CalcTable& table = konacni ? obracuniTable() : akontacijaObracuniTable();
        // The earlier cases leave calculations in the final table, one of them for employee 9 in
        // the same month. Emptying the table leaves the window just one to load.
        db().execute(QStringLiteral("DELETE FROM %1").arg(table.name()));
        const qint64 id = store(table, 9, !konacni);
        auto* w = qobject_cast<frmObracunNeto*>(WindowRegistry::openChild(QStringLiteral("frmObracunNeto")));
        if (!w) {
            // ASSERT macros return without a value, so they cannot be used in a function that
            // returns a vector. The failure is recorded by hand and an empty list is returned.
            ADD_FAILURE() << "no net window";
            return {};
        }
        w->setLblVrsta(konacni ? QStringLiteral("1 - KONA^NI OBRA^UN") : QStringLiteral("0 - AKONTACIJA"));
        // Entering the employee number is what loads the stored calculation, so the part has to be
        // set before this line and the controls read after it.
        w->txtID_Radnik()->setText(QStringLiteral("9"));
        std::vector<Seen> seen = columnsShown(w, table, SheetKind::Net, id);
        // store() put kTop in the tax-free column, and the net window shows that stored value,
        // whereas the gross window keeps the month's 19300.
        seen.push_back({QStringLiteral("txtPoreskoOslobodjenje"), textOf(w, "txtPoreskoOslobodjenje"), kTop});
        const QString lines = konacni ? QStringLiteral("listObustave2") : QStringLiteral("listObustave");
        // A final calculation has its deductions in listObustave2 and an advance in listObustave,
        // and the flag passed to storedLines is the opposite of konacni.
        for (const Seen& c : cellsShown(lines, konacni ? w->listObustave2 : w->listObustave, 2, storedLines(id, !konacni)))
            seen.push_back(c);
        return seen;
    }

    static QString textOf(const QWidget* w, const char* name)
    {
        if (auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return box->text();
        if (auto* label = w->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        // A missing control gives a text that can't equal an amount, so the comparison fails and
        // names the control instead of following a null pointer.
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
};

TEST_F(AmountsShown, EveryWindowShowsTheStoredAmountsInTheOneForm)
{
    const Money advance = kTop;  // the linked advance
    struct Window {
        const char* name;
        std::function<std::vector<Seen>()> shown;
        // Without a minimum, a window that showed nothing would pass with an empty list. The
        // owner's case, for example, adds exactly seven entries, one for each box.
        int atLeast;  // amounts the window shows at the least
    };
    // The order matters: the first case leaves the gross window open, the owner's case reuses it,
    // the dialog case can only find it, and the net cases close it.
    const std::vector<Window> windows = {
        {"gross window, a stored calculation",
         [&] {
             const qint64 id = store(obracuniTable(), 9, false);
             // The link must exist before the employee number is entered below, because the
             // advances are loaded together with the calculation.
             db().execute("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, 11)", {id});
             auto* w = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
             EXPECT_TRUE(w);
             if (!w)
                 return std::vector<Seen>{};
             w->txtID_Radnik()->setText(QStringLiteral("9"));
             // The label of the tax-free amount keeps the month's.
             std::vector<Seen> seen = columnsShown(w, obracuniTable(), SheetKind::Gross, id, {SalaryColumn::Oslobodjenje});
             seen.push_back({QStringLiteral("lblPO"), textOf(w, "lblPO"), Money(19300)});
             const std::vector<Money> lines = storedLines(id, false);
             for (const Seen& s : cellsShown(QStringLiteral("listObustave"), w->listObustave, 2, lines))
                 seen.push_back(s);
             // The total is 1,234.5 + 800,000,000,000,001.2345 = 800,000,000,001,235.7345, which
             // still fits the 64-bit count of units.
             seen.push_back({QStringLiteral("txtObustave"), textOf(w, "txtObustave"), lines[0] + lines[1]});
             for (const Seen& s : cellsShown(QStringLiteral("listAkontacije"), w->listAkontacije, 2, {advance}))
                 seen.push_back(s);
             seen.push_back({QStringLiteral("lblUkAkontacije"), textOf(w, "lblUkAkontacije"), advance});

             // The month's deduction view, from a click on the total.
             w->txtObustave_Click();
             if (auto* view = WindowRegistry::find<frmObustaveMEsec>())
                 for (const Seen& s : cellsShown(QStringLiteral("month's view"), view->listObustave, 2, lines))
                     seen.push_back(s);
             else
                 ADD_FAILURE() << "no month's deduction view";
             return seen;
         },
         40},
        {"gross window, the owner's stored calculation",
         [&] {
             const qint64 id = store(obracuniTable(), 2, false);
             auto* w = WindowRegistry::find<frmObracunJed>();
             if (!w)
                 w = qobject_cast<frmObracunJed*>(WindowRegistry::openChild(QStringLiteral("frmObracunJed")));
             EXPECT_TRUE(w);
             if (!w)
                 return std::vector<Seen>{};
             // QLineEdit signals only a real change of text, so emptying the box first makes sure
             // that entering the number triggers a load whatever the box held before.
             w->txtID_Radnik()->setText(QString());
             w->txtID_Radnik()->setText(QStringLiteral("2"));
             std::vector<Seen> seen;
             // Looks the column up by its id and pairs the named box with the stored value. The
             // boxes are listed by hand here because the owner's view is checked on a chosen few.
             auto column = [&](const char* box, SalaryColumn c) {
                 for (const CalcColumn& col : obracuniTable().columns())
                     if (col.id == int(c))
                         seen.push_back({QString::fromLatin1(box), textOf(w, box), stored(obracuniTable(), col, id)});
             };
             using enum SalaryColumn;
             // BRUTO appears twice on purpose: txtOBAVEZA is expected to show the same stored
             // amount as txtBruto.
             for (auto [box, c] : {std::pair{"txtBruto", BRUTO}, std::pair{"txtNeto", NETO},
                                   std::pair{"txtPZ", porez_na_zaradu}, std::pair{"txtDPIO", Doprinosi_PIO},
                                   std::pair{"txtDZO", Doprinosi_zo}, std::pair{"txtDNEZ", doprinosi_nezaposlenost},
                                   std::pair{"txtOBAVEZA", BRUTO}})
                 column(box, c);
             return seen;
         },
         7},
        {"owner's dialog and the advance dialog",
         [&] {
             auto* w = WindowRegistry::find<frmObracunJed>();
             EXPECT_TRUE(w);
             if (!w)
                 return std::vector<Seen>{};
             std::vector<Seen> seen;
             // The handler is set before the number is entered, because a modal dialog holds up
             // the line that opens it until the dialog is closed.
             onModal([&seen](QDialog* d) {
                 auto* dlg = qobject_cast<frmObracunPreduzetnik*>(d);
                 ASSERT_TRUE(dlg);
                 dlg->txtBruto->setText(QStringLiteral("123456.78"));
                 // setText does not emit editingFinished, which normally follows the user leaving
                 // the box, so the signal is sent by hand.
                 Q_EMIT dlg->txtBruto->editingFinished();
                 dlg->cmdObracun->click();
                 // Worked out here, not stored: each in the form its own amount has.
                 for (QWidget* shown : std::initializer_list<QWidget*>{
                          dlg->txtBruto, dlg->txtNeto, dlg->lblNeoporezivo, dlg->lblIPorez, dlg->lblIPIO,
                          dlg->lblIZDR, dlg->lblINEZ}) {
                     const QString text = textOf(dlg, shown->objectName().toLatin1().constData());
                     // The text is read back as Money and formatted again in the final loop. This
                     // checks that the form survives the round trip, not that the dialog's
                     // arithmetic is right.
                     seen.push_back({shown->objectName(), text, readMoney(text)});
                 }
                 dlg->cmdIzlaz->click();
             });
             w->txtID_Radnik()->setText(QString());
             // Owner 3 has no stored calculation, so entering this number opens the owner's dialog
             // that the handler above is waiting for.
             w->txtID_Radnik()->setText(QStringLiteral("3"));

             // Back to the worker whose calculation has the linked advance, so that the advance
             // dialog opened below has one row to list.
             w->txtID_Radnik()->setText(QStringLiteral("9"));
             onModal([&seen, advance](QDialog* d) {
                 auto* dlg = qobject_cast<frmAkontacijaDodaj*>(d);
                 ASSERT_TRUE(dlg);
                 for (const Seen& s : cellsShown(QStringLiteral("ListAko"), dlg->ListAko, 2, {advance}))
                     seen.push_back(s);
                 dlg->cmdIzlaz->click();
             });
             w->cmdAkontPLus->click();
             return seen;
         },
         8},
        {"net window, a stored final calculation", [&] { return netShown(true); }, 40},
        {"net window, a stored advance", [&] { return netShown(false); }, 40},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        // The cases run here, one at a time and in list order, not when the table is built, so
        // each finds the windows and rows left by those before it.
        const std::vector<Seen> seen = window.shown();
        EXPECT_GE(int(seen.size()), window.atLeast);
        // Both sides become std::string so that a failure prints readable text next to the
        // control's name and the case from SCOPED_TRACE.
        for (const Seen& s : seen)
            EXPECT_EQ(s.shown.toStdString(), shownAmount(s.stored).toStdString()) << s.what.toStdString();
    }
}

}  // namespace
