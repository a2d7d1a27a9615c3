// What an accountant types into the year, month and count boxes of the
// return windows: each text is taken as the one number it is, or refused
// with a message naming the box, which keeps the text; after a refusal
// nothing is listed, stored or written.
#include "contracts/frmPPPPD.h"
#include "overviewfixture.h"
#include "platform/paths.h"
#include "ppppdfixture.h"
#include "returns/frmM4Novi.h"
#include "returns/frmPPP.h"
#include "returns/frmPPPPD.h"
#include "returns/frmPregledOdmora.h"
#include "returns/frmUmanjenja.h"
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// A typed text and the whole number it is; nothing when the text is no
// whole number at all (no number, a fraction, empty).
struct Typed {
    const char* text;
    std::optional<double> whole;
};

const Typed kTyped[] = {
    {"1x00", {}},        {"12a", {}},       {"1.2.3", {}},     {"-5", -5},     {"0,001", {}},
    {"1e308", {}},       {"1e20", {}},      {"99999999999999999999", 1e20},    {"", {}},
    {"1,000.50", {}},    {" 12 ", 12},      {"12.", 12},       {".5", {}},     {"1e3", {}},
    {"0x10", {}},        {"\u0661\u0662", {}}, {"12 500", {}}, {"3", 3},       {" 2015 ", 2015},
    {"2015,", 2015},     {"2015,5", {}},    {"20150", 20150},
};

QString fileText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
}

}  // namespace

class TypedNumbersTest : public OverviewTest {
protected:
    // One box: where it is typed into, what its action does, and what the
    // action leaves behind (rows listed or stored, files written).
    struct Box {
        const char* naziv;  // the caption as the message names it
        double min, max;
        bool emptyTaken;
        std::function<void(const QString&)> type;
        std::function<QString()> typed;
        QWidget* widget;
        std::function<void()> act;
        std::function<QString()> state;
    };

    static std::function<void(const QString&)> into(QComboBox* c)
    {
        return [c](const QString& t) { c->setEditText(t); };
    }
    static std::function<void(const QString&)> into(QLineEdit* b)
    {
        return [b](const QString& t) { b->setText(t); };
    }
    static QString rows(const TextListModel& list)
    {
        QStringList r;
        for (int i = 0; i < list.rowCount(); ++i)
            r << list.texts(i).join(QLatin1Char('|'));
        return r.join(QLatin1Char('\n'));
    }
};

TEST_F(TypedNumbersTest, EachTextIsOneNumberInItsBoxOrRefusedWithNothingWritten)
{
    employee(db(), 1, "Petrovi}", "Marko", "1111111111111");
    calculation(db(), 1, 3, 2015, 100000, 70000, 500.5, 16);
    db().execute("INSERT INTO m4 (godina, id_radnik, JMBG, prezime_i_ime, Meseci, Dani, BRUTO) "
                 "VALUES (2014, 1, '1111111111111', 'Stari red', 12, 0, 1000)");

    auto* ppp = WindowRegistry::openChild<frmPPP>();
    auto* m4 = WindowRegistry::openChild<frmM4Novi>();
    auto* umanjenja = WindowRegistry::openChild<frmUmanjenja>();
    auto* odmori = WindowRegistry::openChild<frmPregledOdmora>();
    PPPPDFiller* filler = openPPPPDFiller();
    ASSERT_TRUE(ppp && m4 && umanjenja && odmori && filler);
    filler->Isprazni();
    filler->DodajRed(ppppdtest::row(0, {"1", "0101990710011", "Petrovic", "Ime", "016", "101101000", "31", "168", "168",
                                        "1000", "1000", "100", "1000", "140", "51.5", "7.5", "0", "0", "0", "0", "0"}));
    filler->PostaviPeriod(3, 2016);
    filler->StiklirajSve();
    auto* ppppd = dynamic_cast<frmPPPPD*>(filler);
    ASSERT_TRUE(ppppd);
    m4->model().appendRow({{"1", "2222222222222", "Ani} Ana", "12", "0", "500", "50", "", "", "1"}});

    const QString pppFile = *driveFolder("F") + "ppp_deo2.txt";
    const QString xmlFile = path("drives/D/ppppd.xml");
    const Box boxes[] = {
        {"Godina", 1900, 9999, false, into(ppp->txtGodina), [ppp] { return ppp->txtGodina->text(); }, ppp->txtGodina,
         [this, ppp] {
             ui.answer(QStringLiteral("F"));
             ppp->cmdSnimi->click();
         },
         [pppFile] { return fileText(pppFile); }},
        {"Izaberite godinu", 1900, 9999, false, into(m4->cmbGod), [m4] { return m4->cmbGod->currentText(); },
         m4->cmbGod, [m4] { m4->cmdSnimi->click(); },
         [this] {
             return db().queryValue("SELECT group_concat(godina || ':' || prezime_i_ime, ',') FROM m4").toString();
         }},
        {"Obra~unski period", 1900, 9999, false, into(ppppd->POD122), [ppppd] { return ppppd->POD122->currentText(); },
         ppppd->POD122,
         [this, ppppd] {
             ui.answer(QStringLiteral("d"));
             ppppd->cmdIZvoz->click();
         },
         [xmlFile] { return fileText(xmlFile); }},
        {"Broj zaposlenih", 0, 999999, true, into(ppppd->POD23), [ppppd] { return ppppd->POD23->text(); }, ppppd->POD23,
         [this, ppppd] {
             ui.answer(QStringLiteral("d"));
             ppppd->cmdIZvoz->click();
         },
         [xmlFile] { return fileText(xmlFile); }},
        {"Izaberite godinu", 1900, 9999, false, into(umanjenja->cmbGod),
         [umanjenja] { return umanjenja->cmbGod->currentText(); }, umanjenja->cmbGod,
         [umanjenja] { umanjenja->cmdPokazi->click(); },
         [umanjenja] { return rows(umanjenja->model()) + umanjenja->txtUK->text(); }},
        {"Od meseca", 1, 12, false, into(odmori->cmbMEsec), [odmori] { return odmori->cmbMEsec->currentText(); },
         odmori->cmbMEsec, [odmori] { odmori->cmdPokazi->click(); }, [odmori] { return odmori->lblPeriod->text() + rows(odmori->model()); }},
        {"Do meseca: godina", 1900, 9999, false, into(odmori->cmbGod2),
         [odmori] { return odmori->cmbGod2->currentText(); }, odmori->cmbGod2, [odmori] { odmori->cmdPokazi->click(); },
         [odmori] { return odmori->lblPeriod->text() + rows(odmori->model()); }},
    };

    for (const Box& box : boxes) {
        for (const Typed& t : kTyped) {
            const QString text = QString::fromUtf8(t.text);
            SCOPED_TRACE(QString::fromLatin1(box.naziv).toStdString() + " <- \"" + text.toStdString() + "\"");
            const bool taken = (t.whole && *t.whole >= box.min && *t.whole <= box.max)
                               || (box.emptyTaken && text.isEmpty());
            ui.clear();
            const QString before = box.state();
            box.type(text);
            box.act();
            const QString naziv = QString::fromLatin1(box.naziv);
            const bool refusedMessage =
                !ui.shown().empty()
                && (ui.shown()[0].text.startsWith(QStringLiteral("U polju \"%1\"").arg(naziv))
                    || ui.shown()[0].text == QStringLiteral("Unesite broj u polje \"%1\"!").arg(naziv));
            if (taken) {
                EXPECT_FALSE(refusedMessage) << ui.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(ui.allAnswersUsed());
                // What the box's action writes is there.
                EXPECT_NE(box.state(), QStringLiteral("<none>"));
                EXPECT_FALSE(box.state().isEmpty());
            } else {
                ASSERT_EQ(ui.shown().size(), 1u) << ui.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(refusedMessage) << ui.shown()[0].text.toStdString();
                EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
                EXPECT_EQ(box.typed(), text);
                QWidget* focus = box.widget->window()->focusWidget();
                EXPECT_TRUE(focus == box.widget || box.widget->isAncestorOf(focus));
                EXPECT_EQ(box.state(), before);
            }
        }
        // The box holds a good number again for the boxes that follow.
        box.type(QString::number(box.min == 1 ? 3 : box.min == 0 ? 40 : 2015));
    }
}
