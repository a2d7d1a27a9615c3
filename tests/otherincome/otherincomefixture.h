#pragma once
// A firm with employees, banks and other-income orders, and the contract
// window opened from the menu as the user opens it.
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "db/schema.h"
#include "otherincome/frmUgovorODelu.h"
#include "otherincome/otherincomewindows.h"
#include "common/numberbox.h"
#include "orderviewfixture.h"
#include "platform/database.h"
#include "platform/yuascii.h"
#include "testsupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Texts a user may type into a number box, and what each box makes of them:
// the number taken, or nothing (refused with a message naming the box).
struct TypedText {
    const char* text;
    std::optional<double> amount, days, hours;
};
inline const TypedText kTypedTexts[] = {
    {"1x00", {}, {}, {}},      {"12a", {}, {}, {}},         {"1.2.3", {}, {}, {}},     {"-5", {}, {}, {}},
    {"0,001", {}, {}, {}},     {"1e308", {}, {}, {}},       {"1e20", {}, {}, {}},      {"99999999999999999999", {}, {}, {}},
    {"", {}, {}, {}},          {"1,000.50", 1000.5, {}, {}},    {" 12 ", 12, 12, 12},      {"12.", 12, 12, 12},
    {".5", 0.5, 0.5, 0.5},     {"1e3", {}, {}, {}},         {"0x10", {}, {}, {}},      {"\u0661\u0662", {}, {}, {}},
    {"12 500", {}, {}, {}},    {"40000", 40000, {}, {}},    {"7,5", 7.5, 7.5, 7.5},    {"31,25", 31.25, {}, 31.25},
    {"744", 744, {}, 744},     {"745", 745, {}, {}},
    {"60.000", 60000, {}, {}}, {"12.757,70", 12757.7, {}, {}},
};

class OtherIncomeTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        Schema::createCompanyDatabase(path("tardralen.mdb"));
        programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
        registerOtherIncomeWindows();
        registerMenuDispatch();
        db().execute(QStringLiteral("INSERT INTO banke (ID_BAnka, banka, tekuci_Racun) VALUES (1, 'Banka Intesa', '160-1')"));
        addEmployee(1, "Petrovi}", "Marko", 1);
        addEmployee(2, "Jovanovi}", "Ana", 9);  // a bank the list lacks
    }

    void addEmployee(qint64 id, const char* prezime, const char* ime, qint64 banka)
    {
        db().execute(QStringLiteral("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, ID_BAnka, tekuci_Racun) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, QString::fromLatin1(prezime), QString::fromLatin1(ime),
                      QStringLiteral("01019907100%1").arg(id), banka, QStringLiteral("P-%1").arg(id)});
    }

    // An order of the rates of order A (kind 3 unless told), numbered `id` when given.
    qint64 addOrder(int kind = 3, qint64 id = 0, double normirani = 0, double neoporezivi = 0)
    {
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Naziv, Datum, neoporezivi_deo, "
                                    "normirani_troskovi, porez_zarade, minimalna_osnovica, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, Doprinosi_PIO_F, Doprinosi_zo_F, "
                                    "doprinosi_nezaposlenost_f, racun_poreza, poziv_poreza, obrisan) "
                                    "VALUES (?, ?, 'Ugovori', '2024-05-10', ?, ?, 10, 34000, 14, 5.15, 0.75, 11, "
                                    "5.15, 0, '840-1', '97-1', 0)"),
                     {id ? QVariant(id) : QVariant(), kind, neoporezivi, normirani});
        return db().queryValue(QStringLiteral("SELECT max(id_noz) FROM nalozi_ostale_Zarade")).toLongLong();
    }

    frmUgovorODelu* open(const char* menuItem = "mnuOZPrivremeni")
    {
        EXPECT_TRUE(WindowRegistry::runAction(QString::fromLatin1(menuItem)));
        return WindowRegistry::find<frmUgovorODelu>();
    }

    // Picks the chooser's entry of order `id`.
    static void choose(frmUgovorODelu* w, qint64 id)
    {
        const int i = w->cmbNalog->findText(QString::number(id) + QStringLiteral(" - "), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << id;
        w->cmbNalog->setCurrentIndex(i);
    }
    // Types into a box as the user does, key by key.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(box, c.toLatin1());
                continue;
            }
            // A key the test keyboard lacks (another script's digit) arrives as its text.
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // A box shows `stored` as it is (a rate, a count) or as an amount ("12,757.70").
    static bool showsAsStored(const QString& shown, const QString& stored)
    {
        return shown == stored || shown == shownAmount(stored);
    }
    static QString text(frmUgovorODelu* w, const char* box) { return w->box(QString::fromLatin1(box))->text(); }
    QVariant stored(const char* column, qint64 idOoz)
    {
        return db().queryValue(
            QStringLiteral("SELECT %1 FROM obracun_ostale_zarade WHERE id_ooz = ?").arg(QString::fromLatin1(column)),
            {idOoz});
    }
    int rowCount() { return db().queryValue(QStringLiteral("SELECT count(*) FROM obracun_ostale_zarade")).toInt(); }
    // Every stored row of a table, every field, as text: to see that nothing changed.
    QStringList tableRows(const char* table)
    {
        QStringList rows;
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).text();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The refusal messages that name the box `caption` (its caption as shown, without the colon).
    int refusalsNaming(const char* caption) const
    {
        return int(warnings().filter(QLatin1Char('"') + QString::fromLatin1(caption) + QLatin1Char('"')).size());
    }
    QStringList warnings() const { return warningsShown(ui); }
};
