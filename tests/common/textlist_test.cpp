/*
 * Exercises a Qt table model whose cells hold either text in the stored letter codes or a Money
 * amount. Views go through data() and get letters and grouped numbers, while program code goes
 * through cell(), amount() and code() and gets the stored values. Each test fills its own model
 * through setRows() with the columns built here, then checks both sides, along with ticking,
 * sorting and row removal.
 */
#include "common/textlist.h"
#include "testsupport.h"
#include <QtCore/QPersistentModelIndex>
#include <QtGui/QFont>
#include <gtest/gtest.h>

namespace {

// Only the first column takes the row's colour, bold and tick, so the tests can compare it with a
// column that ignores them. The third flag value right-aligns Iznos, the fourth hides ID.
std::vector<TextListColumn> columns()
{
    TextListColumn name{"Prezime i ime", 2500};
    name.tinted = true;
    name.emphasised = true;
    name.ticked = true;
    return {name, {"Iznos", 1200, true}, {"ID", 0, false, true}};
}

TextListRow row(const char* name, const char* amount, const char* id)
{
    return {{QString::fromLatin1(name), QString::fromLatin1(amount), QString::fromLatin1(id)}};
}

}  // namespace

TEST(TextListModelTest, ShowsLettersWhileReadersGetTheStoredText)
{
    TextListModel m(columns());
    TextListRow owner = row("\\uri} @arko", "1500.5", "7");
    owner.color = QColor(0, 0, 255);
    owner.bold = true;
    // The second row has one cell for three columns. Filling it up is what later lets setCell(1,
    // 1) succeed on a cell never supplied.
    m.setRows({owner, {{QString::fromLatin1("Ana")}}});

    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("Đurić Žarko"));
    EXPECT_EQ(m.cell(0, 0), QStringLiteral("\\uri} @arko"));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Prezime i ime"));
    // Short rows are filled to one cell per column; outside the list is "" and 0.
    EXPECT_EQ(m.texts(1), (QStringList{"Ana", "", ""}));
    EXPECT_EQ(m.cell(5, 0), QString());
    EXPECT_EQ(m.cell(0, 3), QString());
    // Money counts ten-thousandths, so the text 1500.5 reads as 15005000 units.
    EXPECT_EQ(m.amount(0, 1), Money::fromUnits(15005000));
    EXPECT_EQ(m.amount(1, 1), Money());

    // Colour and bold only where the column takes them.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    // An invalid QVariant makes a view fall back to its default colour; a valid one here would
    // tint a column that did not ask for it.
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::FontRole).isValid());
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m.column(2).hidden);

    EXPECT_TRUE(m.setCell(1, 1, "20"));
    // Rows run 0 to 1 and columns 0 to 2, so row 2 and column 3 are each the first index past the
    // end: refused, not added.
    EXPECT_FALSE(m.setCell(2, 1, "20"));
    EXPECT_FALSE(m.setCell(1, 3, "20"));
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("20"));
}

TEST(TextListModelTest, TickOnlyInTheTickedColumnAndTheUsersTickIsSignalled)
{
    TextListModel m(columns());
    m.setRows({row("A", "1", "1"), row("B", "2", "2")});
    // -1 is no valid row, so it means that no signal has arrived.
    int signalled = -1;
    QObject::connect(&m, &TextListModel::rowCheckChanged, [&signalled](int r) { signalled = r; });

    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.setData(m.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(signalled, 1);
    EXPECT_TRUE(m.checked(1));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(m.data(m.index(1, 1), Qt::CheckStateRole).isValid());

    // Still 1 from the user's tick above; without this reset the next check could not show
    // silence.
    signalled = -1;
    m.setAllChecked(false);  // the program's own ticks are no user's
    EXPECT_EQ(signalled, -1);
    EXPECT_FALSE(m.checked(1));
}

TEST(TextListModelTest, SortFollowsTheAlphabetAndKeepsTheChosenRow)
{
    TextListModel m(columns());
    // The codes for Š and Č lie after Z in ASCII, so plain character order would put [ota behind
    // Zec. The expected order compares letters regardless of case, and the two Sava rows keep
    // their order, 2 before 6.
    m.setRows({row("[ota", "1", "1"), row("Sava", "2", "2"), row("~avi}", "3", "3"), row("cvetkovi}", "4", "4"),
               row("Zec", "5", "5"), row("Sava", "6", "6")});
    m.setSelectedRow(2);  // ~avi}
    // A persistent index follows its row only if the sort reports the moves to Qt; a model reset
    // would invalidate it. Zec goes from row 4 to row 5.
    const QPersistentModelIndex chosen = m.index(4, 1);  // Zec
    m.sortByText(0);

    QStringList order;
    for (int r = 0; r < m.rowCount(); ++r)
        order << m.cell(r, 0) + QLatin1Char('/') + m.cell(r, 1);
    EXPECT_EQ(order, (QStringList{"cvetkovi}/4", "~avi}/3", "Sava/2", "Sava/6", "[ota/1", "Zec/5"}));
    EXPECT_EQ(m.selectedRow(), 1);
    EXPECT_EQ(chosen.row(), 5);
    EXPECT_EQ(chosen.data().toString(), QStringLiteral("5"));

    // The removed row lies above the selected one, so the selection moves from 1 to 0 and stays on
    // ~avi}.
    m.removeListRow(0);
    EXPECT_EQ(m.selectedRow(), 0);
    EXPECT_EQ(m.cell(0, 0), QStringLiteral("~avi}"));
}

TEST(TextListModelTest, AnAmountCellIsShownInTheOneFormAndReadBackWhole)
{
    TextListModel m(columns());
    // Too fine for a double: near 8e14 neighbouring doubles are 0.125 apart, so the .05 would be
    // lost. Reading it back equal shows that the amount never passes through one.
    const Money big = Money::fromUnits(8000000000000000500);  // 800,000,000,000,000.05
    m.setRows({{{QStringLiteral("Ana"), Money::fromUnits(127577000), QStringLiteral("7")}},
               {{QStringLiteral("Bora"), big, QStringLiteral("12a")}},
               {{QStringLiteral("Ceca"), Money::fromUnits(-12345678), QString()}}});

    struct Case { int row; const char* shown; const char* stored; };
    // The shown form has at least two decimals and up to four, so 12757.7 gains a zero while
    // -1234.5678 keeps all its digits. The stored form has no grouping and no padding.
    for (const Case& c : {Case{0, "12,757.70", "12757.7"}, Case{1, "800,000,000,000,000.05", "800000000000000.05"},
                          Case{2, "-1,234.5678", "-1234.5678"}}) {
        EXPECT_EQ(m.data(m.index(c.row, 1)).toString(), c.shown) << c.row;
        // The readers of text get the plain stored form; no reader parses what is shown.
        EXPECT_EQ(m.cell(c.row, 1), c.stored) << c.row;
    }
    EXPECT_EQ(m.amount(0, 1), Money::fromUnits(127577000));
    EXPECT_EQ(m.amount(1, 1), big);
    EXPECT_EQ(m.amount(7, 1), Money());
    // Ids and codes: the number a cell begins with.
    EXPECT_EQ(m.code(0, 2), 7);
    EXPECT_EQ(m.code(1, 2), 12);
    EXPECT_EQ(m.code(2, 2), 0);

    // A text cell is read by the one reader and shown as it stands.
    m.setCell(0, 1, QStringLiteral("1,234.50"));
    EXPECT_FALSE(m.rows()[0].cells[1].isAmount());
    EXPECT_EQ(m.amount(0, 1), Money::fromUnits(12345000));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "1,234.50");
    // Money(45000) takes whole currency units, unlike Money::fromUnits, which would make 4.50 of
    // the same number.
    m.setCell(0, 1, Money(45000));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "45,000.00");

    // An amount is no text, even where its text is the same.
    EXPECT_FALSE(ListCell(Money(3)) == ListCell(QStringLiteral("3")));
    EXPECT_TRUE(ListCell(Money(3)) == ListCell(Money(3)));
    EXPECT_TRUE(ListCell(Money(3)) == QStringLiteral("3"));
}
