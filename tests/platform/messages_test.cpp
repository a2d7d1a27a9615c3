#include "testsupport.h"

TEST(ScriptedMessages, UnansweredQuestionsBehaveAsClosedDialogs)
{
    ScriptedMessageService ui;
    EXPECT_EQ(ui.showMessage("Poruka", 0, false), 0);
    EXPECT_EQ(ui.showMessage("Pitanje?", 0, true), 2);
    EXPECT_FALSE(ui.confirm("Sigurno?", "Dralen"));
    EXPECT_FALSE(ui.askNumber("Broj", std::nullopt, false).has_value());
    EXPECT_FALSE(ui.askText("Tekst", QString("F")).has_value());
    ASSERT_EQ(ui.shown().size(), 5u);
    EXPECT_EQ(ui.shown()[4].preset, QString("F"));
}

TEST(ScriptedMessages, PreparedAnswersAreGivenInOrder)
{
    ScriptedMessageService ui;
    ui.answer(1);
    ui.answer(Money(42));
    ui.answer(QString("E"));
    EXPECT_EQ(ui.showMessage("Pitanje?", 0, true), 1);
    EXPECT_EQ(ui.askNumber("Broj", std::nullopt, true), Money(42));
    EXPECT_EQ(ui.askText("Slovo", std::nullopt), QString("E"));
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.shown()[1].password);
}
