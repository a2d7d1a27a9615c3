#include "calc/netsheet.h"
#include "calc/sheetbinding.h"
#include "platform/messages.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using enum NetField;

template <class W>
W* child(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A window with a few bound boxes, as a calculation window has them.
struct Window {
    NetSheet sheet;
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QLineEdit* txtNeto = child<QLineEdit>(widget.get(), "txtNeto");
    QLineEdit* txtRadni_Sati = child<QLineEdit>(widget.get(), "txtRadni_Sati");
    QLineEdit* txtIme = child<QLineEdit>(widget.get(), "txtIme");
    QLabel* lblMesec = child<QLabel>(widget.get(), "lblMesec");
    QCheckBox* chkBezMinimalne = child<QCheckBox>(widget.get(), "chkBezMinimalne");
    QPushButton* cmdIzNEto = child<QPushButton>(widget.get(), "cmdIzNEto");
    std::unique_ptr<SheetBinding> binding;

    Window()
    {
        sheet.setText(lblMesec_, "3");
        binding = std::make_unique<SheetBinding>(sheet, widget.get(),
                                                 std::initializer_list<NetField>{NetField::txtNeto, NetField::txtRadni_Sati});
    }
    static constexpr NetField lblMesec_ = NetField::lblMesec;

    // The net an amount worked out to every decimal it has (as the base
    // amounts of the gross window), the hours hours.
    void netOfEveryDecimal()
    {
        NumberRange worked = NumberRange::amount();
        worked.decimals = 99;
        binding->setNumberRule(NetField::txtNeto, QStringLiteral("Neto:"), worked);
        binding->setNumberRule(NetField::txtRadni_Sati, QStringLiteral("Radni sati:"), NumberRange::hours());
    }

    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
};

TEST(SheetBinding, BindsTheChildrenNamedAsFieldsAndShowsTheSheet)
{
    Window w;
    EXPECT_EQ(w.binding->boundFields(),
              (QStringList{"chkBezMinimalne", "lblMesec", "txtIme", "txtNeto", "txtRadni_Sati"}));
    EXPECT_EQ(w.lblMesec->text(), "3");
}

TEST(SheetBinding, AWriteFromCodeShowsAndFiresTheHookOnce)
{
    Window w;
    int fires = 0;
    w.sheet.onChange(txtNeto, [&](NetSheet&) { ++fires; });
    w.sheet.setText(txtNeto, "85000.5");
    EXPECT_EQ(w.txtNeto->text(), "85,000.50");  // an amount as the program shows amounts
    EXPECT_EQ(fires, 1);
    w.sheet.setText(lblMesec, "4");
    EXPECT_EQ(w.lblMesec->text(), "4");

    // Typing fires it once per change, as the code's write does.
    fires = 0;
    w.type(w.txtNeto, "12");
    EXPECT_EQ(fires, 3);  // emptied, then "1" and "12"
    EXPECT_EQ(w.sheet.text(txtNeto), "12");
}

TEST(SheetBinding, ANumberBoxWritesTheNumberMeantInItsPlainForm)
{
    struct Case {
        const char* typed;
        bool pasted;
        const char* stored;
        const char* left;  // shown once the user leaves the box
    };
    const Case cases[] = {
        {"1,5", false, "1.5", "1.50"},
        {"85000,50", false, "85000.5", "85,000.50"},
        {"85.000,50", false, "85000.5", "85,000.50"},
        {"85,000.50", true, "85000.5", "85,000.50"},
        {"12,757.70", false, "12757.7", "12,757.70"},
        {"60.000", false, "60000", "60,000.00"},
        {"12", false, "12", "12.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Window w;
        if (c.pasted)
            w.txtNeto->insert(QString::fromLatin1(c.typed));
        else
            w.type(w.txtNeto, QString::fromLatin1(c.typed));
        // Typing is never rewritten under the cursor.
        EXPECT_EQ(w.txtNeto->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w.sheet.text(txtNeto), QString::fromLatin1(c.stored));
        emit w.txtNeto->editingFinished();
        EXPECT_EQ(w.txtNeto->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(w.sheet.text(txtNeto), QString::fromLatin1(c.stored));
    }
    Window w;
    w.binding->setNumberRule(txtRadni_Sati, QStringLiteral("Radni sati:"), NumberRange::hours());
    w.type(w.txtRadni_Sati, "7,5");
    EXPECT_EQ(w.sheet.text(txtRadni_Sati), "7.5");
    emit w.txtRadni_Sati->editingFinished();
    EXPECT_EQ(w.txtRadni_Sati->text(), "7.5");  // hours are no amount

    // A text box keeps its comma.
    w.type(w.txtIme, "Ana, Mara");
    EXPECT_EQ(w.sheet.text(txtIme), "Ana, Mara");
}

TEST(SheetBinding, ATextTheBoxRefusesCalculatesNothing)
{
    Window w;
    // The net's reaction writes the payout; the window figures the gross and the net from each other.
    w.sheet.onChange(txtNeto, [](NetSheet& s) { s.setText(txtISplata, plainNumber(s.number(txtNeto) * 2)); });
    w.binding->emptyOnRefusal({txtNeto, txtBruto});
    w.sheet.setText(txtBruto, "999");
    w.type(w.txtNeto, "12.757,70");
    EXPECT_EQ(w.sheet.text(txtISplata), "25515.4");
    for (const char* refused : {"12.757,70x", "1e5", "1.2.3"}) {
        SCOPED_TRACE(refused);
        w.sheet.setText(txtBruto, "999");
        w.type(w.txtNeto, QString::fromLatin1(refused));
        EXPECT_EQ(w.txtNeto->text(), QString::fromLatin1(refused));  // kept for the correction
        EXPECT_EQ(w.sheet.text(txtNeto), "");
        EXPECT_EQ(w.sheet.text(txtISplata), "");
        EXPECT_EQ(w.sheet.text(txtBruto), "");
    }
    w.type(w.txtNeto, "100");
    EXPECT_EQ(w.sheet.text(txtISplata), "200");
    // A box outside them refused leaves the net and gross the user typed.
    w.sheet.setText(txtBruto, "999");
    w.type(w.txtRadni_Sati, "1x");
    EXPECT_EQ(w.sheet.text(txtNeto), "100");
    EXPECT_EQ(w.sheet.text(txtBruto), "999");
}

// Typed key by key, every form that can only be one amount is that amount
// when typed, and what is refused on the way ("75,600" may be 75.6 in a box
// of more decimals than para) empties nothing for good; a text the box
// cannot read empties what is figured from it, never the box that figures them.
TEST(SheetBinding, EveryFormOfAnAmountIsOneAmountAndARefusalEmptiesOnlyWhatIsFigured)
{
    Window w;
    w.netOfEveryDecimal();
    // The hours figure the net and the gross, which never figure the hours.
    w.binding->emptyOnRefusal({int(txtNeto), int(txtBruto)}, {int(txtRadni_Sati)});
    w.type(w.txtRadni_Sati, "160");
    const std::pair<const char*, const char*> forms[] = {
        {"75,600.00", "75600"}, {"75.600,00", "75600"}, {"75600,00", "75600"},
        {"1.234.567", "1234567"}, {"12.757,70", "12757.7"},
    };
    for (const auto& [typed, stored] : forms) {
        SCOPED_TRACE(typed);
        w.sheet.setText(txtBruto, "999");
        w.type(w.txtNeto, QString::fromLatin1(typed));
        EXPECT_EQ(w.sheet.text(txtNeto), QString::fromLatin1(stored));
        EXPECT_EQ(w.sheet.text(txtBruto), "999");
        emit w.txtNeto->editingFinished();
        EXPECT_EQ(w.sheet.text(txtNeto), QString::fromLatin1(stored));
    }
    for (const char* refused : {"1x00", "1.000", "75,600"}) {
        SCOPED_TRACE(refused);
        w.sheet.setText(txtBruto, "999");
        w.type(w.txtNeto, QString::fromLatin1(refused));
        emit w.txtNeto->editingFinished();
        EXPECT_EQ(w.txtNeto->text(), QString::fromLatin1(refused));
        EXPECT_EQ(w.sheet.text(txtNeto), "");
        EXPECT_EQ(w.sheet.text(txtBruto), "");
        EXPECT_EQ(w.sheet.text(txtRadni_Sati), "160");
        EXPECT_EQ(w.txtRadni_Sati->text(), "160");
    }

    w.type(w.txtNeto, "100");
    w.sheet.setText(txtBruto, "999");
    w.type(w.txtRadni_Sati, "1x");
    EXPECT_EQ(w.sheet.text(txtNeto), "");
    EXPECT_EQ(w.sheet.text(txtBruto), "");
}

// Typing on through a text the box cannot read yet ("1.234.5", "1x") or
// whose reading is not decided yet ("1.234"), the box leaves the sheet as
// the text it then takes leaves it typed at once: what the refusals on the
// way emptied stands again, and the reactions of the text taken run.
TEST(SheetBinding, TypingOnThroughARefusedTextLeavesWhatTheTextTypedAtOnceLeaves)
{
    Window w;
    w.netOfEveryDecimal();
    w.sheet.onChange(txtNeto, [](NetSheet& s) { s.setText(txtISplata, plainNumber(s.number(txtNeto) * 2)); });
    w.binding->emptyOnRefusal({txtNeto, txtBruto});
    const auto key = [&w](Qt::Key k) { QTest::keyClick(w.txtNeto, k); };
    const auto typed = [&w](const char* text) { QTest::keyClicks(w.txtNeto, QString::fromLatin1(text)); };
    const auto shown = [&w] {
        return QStringList{w.sheet.text(txtNeto), w.sheet.text(txtISplata), w.sheet.text(txtBruto),
                           w.txtNeto->text()};
    };
    struct Case {
        const char* name;
        std::function<void()> keys;
        QStringList sheet;  // the net, the payout, the gross and the box
    };
    const Case cases[] = {
        {"1.234.567", [&] { typed("1.234.567"); }, {"1234567", "2469134", "999", "1.234.567"}},
        {"1x, Backspace, 000", [&] { typed("1x"); key(Qt::Key_Backspace); typed("000"); },
         {"1000", "2000", "999", "1000"}},
        {"1.234 undecided, then ,5", [&] { typed("1.234,5"); }, {"1234.5", "2469", "999", "1.234,5"}},
        {"1x, Backspace", [&] { typed("1x"); key(Qt::Key_Backspace); }, {"1", "2", "999", "1"}},
        // Emptied, as a selected text deleted at once: the reactions of the empty box.
        {"1x, Backspace twice", [&] { typed("1x"); key(Qt::Key_Backspace); key(Qt::Key_Backspace); },
         {"", "0", "999", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.txtNeto->clear();
        w.sheet.setText(txtBruto, "999");
        c.keys();
        EXPECT_EQ(shown(), c.sheet);
    }

    // Once something else changed after the refusal, nothing is put back over it.
    w.txtNeto->clear();
    w.sheet.setText(txtBruto, "999");
    typed("1x");
    w.type(w.txtRadni_Sati, "160");
    w.txtNeto->setFocus();
    key(Qt::Key_Backspace);
    EXPECT_EQ(shown(), (QStringList{"1", "2", "", "1"}));
    EXPECT_EQ(w.sheet.text(txtRadni_Sati), "160");
}

// What a window keeps beside its sheet (here what its last reaction worked
// from, how many ran, and a note nobody types) follows the sheet: a slip
// mended by a Backspace finds it as the text taken before the slip left it,
// unless it changed after the refusal, when nothing is put back over it.
TEST(SheetBinding, WhatTheWindowKeepsBesideTheSheetComesBackWithIt)
{
    struct Beside {
        QString from;
        int runs = 0;
        QString note;
        bool operator==(const Beside&) const = default;
    };
    Window w;
    Beside kept;
    w.sheet.onChange(txtNeto, [&kept](NetSheet& s) {
        kept.from = s.text(txtNeto);
        ++kept.runs;
        s.setText(txtISplata, plainNumber(s.number(txtNeto) * 2));
    });
    w.binding->keepBeside<Beside>([&kept] { return kept; }, [&kept](const Beside& b) { kept = b; });
    const auto key = [&w](Qt::Key k) { QTest::keyClick(w.txtNeto, k); };
    const auto typed = [&w](const char* text) { QTest::keyClicks(w.txtNeto, QString::fromLatin1(text)); };
    struct Case {
        const char* name;
        std::function<void()> keys;
        Beside beside;
        const char* isplata;
    };
    const Case cases[] = {
        {"1x, Backspace", [&] { typed("1x"); key(Qt::Key_Backspace); }, {"1", 1, ""}, "2"},
        {"1x, Backspace twice", [&] { typed("1x"); key(Qt::Key_Backspace); key(Qt::Key_Backspace); }, {"", 2, ""},
         "0"},
        {"1x, a note, Backspace",
         [&] {
             typed("1x");
             kept.note = QStringLiteral("kept");
             key(Qt::Key_Backspace);
         },
         {"1", 3, "kept"}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.txtNeto->clear();
        kept = {};
        c.keys();
        EXPECT_EQ(kept.from, c.beside.from);
        EXPECT_EQ(kept.runs, c.beside.runs);
        EXPECT_EQ(kept.note, c.beside.note);
        EXPECT_EQ(w.sheet.text(txtISplata), QString::fromLatin1(c.isplata));
    }
}

TEST(SheetBinding, SerbianLettersAreStoredInTheYuAsciiFormAndShownAsLetters)
{
    Window w;
    w.txtIme->insert(QStringLiteral("Š"));  // as an input method types it
    EXPECT_EQ(w.sheet.text(txtIme), "[");
    EXPECT_EQ(w.txtIme->text(), QStringLiteral("Š"));

    w.sheet.setText(txtIme, "Ili}");
    EXPECT_EQ(w.txtIme->text(), QStringLiteral("Ilić"));
    EXPECT_EQ(w.sheet.text(txtIme), "Ili}");
}

TEST(SheetBinding, ACheckBoxHoldsTheFieldsFlag)
{
    Window w;
    EXPECT_FALSE(w.chkBezMinimalne->isChecked());
    w.chkBezMinimalne->click();
    EXPECT_TRUE(w.sheet.flag(chkBezMinimalne));
}

TEST(SheetBinding, AControlDeletedIsNoLongerUpdated)
{
    Window w;
    delete w.txtNeto;
    EXPECT_NO_THROW(w.sheet.setText(txtNeto, "5"));
    EXPECT_EQ(w.sheet.text(txtNeto), "5");
}

}  // namespace

TEST(SheetBinding, NumberBoxesAreCheckedBeforeAnythingIsCalculated)
{
    ScriptedMessageService ui;
    setMessageService(&ui);
    Window w;
    auto* caption = child<QLabel>(w.widget.get(), "lblNetoCaption");
    caption->setText(QStringLiteral("&Neto:"));
    caption->setBuddy(w.txtNeto);
    w.binding->setNumberRule(txtRadni_Sati, QStringLiteral("Radni sati:"), NumberRange::hours());
    w.widget->show();

    w.type(w.txtNeto, "1x00");
    EXPECT_FALSE(w.binding->typedNumbersTaken());
    w.type(w.txtNeto, "85000,50");
    w.type(w.txtRadni_Sati, "800");
    EXPECT_FALSE(w.binding->typedNumbersTaken());
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("U polju \"Neto\" nije ispravan broj: 1x00"),
                                       QStringLiteral("U polju \"Radni sati\" mora biti broj od 0 do 744!")}));
    EXPECT_EQ(w.txtRadni_Sati->text(), "800");

    // What was typed before the box was locked or hidden still reaches the
    // sheet, so it is refused all the same; left empty, such a box is 0. What
    // the program wrote into it (a stored amount of more decimals than may be
    // typed) stands as written.
    w.binding->setNumberRule(txtNeto, QStringLiteral("Neto"), NumberRange::amount());
    for (const auto& lock : std::initializer_list<std::function<void(QLineEdit*, bool)>>{
             [](QLineEdit* box, bool on) { box->setReadOnly(on); }, [](QLineEdit* box, bool on) { box->setHidden(on); },
             [](QLineEdit* box, bool on) { box->setDisabled(on); }}) {
        lock(w.txtRadni_Sati, true);
        w.txtRadni_Sati->setText(QStringLiteral("800"));
        ui.clear();
        EXPECT_FALSE(w.binding->typedNumbersTaken());
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Radni sati\" mora biti broj od 0 do 744!")});
        w.txtRadni_Sati->clear();
        ui.clear();
        EXPECT_TRUE(w.binding->typedNumbersTaken());
        EXPECT_TRUE(ui.shown().empty());
        lock(w.txtRadni_Sati, false);
        w.type(w.txtRadni_Sati, "160");

        w.type(w.txtNeto, "85000,0051");
        lock(w.txtNeto, true);
        ui.clear();
        EXPECT_FALSE(w.binding->typedNumbersTaken());
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"Neto\" mo`e biti najvi{e 2 decimale posle zareza!")});
        w.sheet.setText(txtNeto, QStringLiteral("85000.0051"));
        EXPECT_EQ(w.txtNeto->text(), QStringLiteral("85,000.0051"));
        ui.clear();
        EXPECT_TRUE(w.binding->typedNumbersTaken());
        EXPECT_TRUE(ui.shown().empty());
        lock(w.txtNeto, false);
        w.type(w.txtNeto, "85000,50");
    }
    setMessageService(nullptr);
}
