#include <array>
#include <cstdlib>
#include <random>

#include <QLineEdit>

#include "EditingFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Sort.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// The exchange sort exactly as the intensity sort is defined: every row i in
// turn is exchanged with each later row j whose key is greater.
std::vector<int> literalExchangeSort(const std::vector<double>& keys) {
    std::vector<int> rows(keys.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (keys[size_t(rows[j])] > keys[size_t(rows[i])]) std::swap(rows[i], rows[j]);
    return rows;
}

class SortTest : public EditingTest {
protected:
    // Data rows from grid row 2: two-theta, intensity, d-spacing, hkl, name,
    // and a tag in columns 8 and 9 (8 moves with the row, 9 stays).
    void rows(const std::vector<std::array<const char*, 5>>& data) {
        for (int r = 2; r <= 30; ++r)
            for (int c = 1; c <= 9; ++c) grid->SetText(c, r, QString());
        int r = 2;
        for (const auto& d : data) {
            for (int c = 0; c < 5; ++c) grid->SetText(c + 1, r, QString::fromLatin1(d[size_t(c)]));
            grid->SetText(8, r, QString::number(r - 1));
            grid->SetText(9, r, QStringLiteral("stay%1").arg(r - 1));
            ++r;
        }
    }
    // The tags of rows 2.. in their current order.
    QString order(int count) {
        QStringList tags;
        for (int r = 2; r < 2 + count; ++r) tags << grid->GetText(8, r);
        return tags.join(' ');
    }
};

TEST_F(SortTest, EachSortOrdersByItsKeyAndMovesWholeRows) {
    struct Case {
        const char* item;
        const char* order;
    } cases[] = {
        {"mnuTwoTheta", "2 1 3"},   // 20.5 30.1 45.0
        {"mnuDspacing", "3 1 2"},   // d 1.1 2.9 4.3
        {"mnuIntensity", "2 3 1"},  // 100 55 10
        {"mnuName", "2 1 3"},       // Calcite albite quartz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        rows({{{"30.1", "10", "2.9", "1 0 1", "albite"}},
              {{"20.5", "100", "4.3", "1 1 0", "Calcite"}},
              {{"45.0", "55", "1.1", "2 0 0", "quartz"}}});
        SheetRecord(sheet)->Dirty = false;
        SetUndoEnabled(true);
        frame()->menuItem(c.item)->trigger();
        EXPECT_EQ(order(3), c.order);
        EXPECT_FALSE(undoEnabled());
        EXPECT_TRUE(dirty());
        EXPECT_EQ(grid->GetText(1, 1), "Two-Theta");
        for (int r = 2; r <= 4; ++r) {
            const int tag = grid->GetText(8, r).toInt();
            const char* names[] = {"", "albite", "Calcite", "quartz"};
            EXPECT_EQ(grid->GetText(5, r), names[tag]) << "the row's cells move together";
            EXPECT_EQ(grid->GetText(9, r), QStringLiteral("stay%1").arg(r - 1)) << "column 9 stays";
        }
    }
}

TEST_F(SortTest, EqualKeysAndEmptyKeys) {
    // Equal two-theta and names keep their order; equal intensities come out
    // in the exchange sort's order; an empty key counts as 0.
    rows({{{"5", "5", "", "", "b"}},
          {{"", "5", "", "", "a"}},
          {{"5", "7", "", "", "b"}},
          {{"abc", "", "", "", "a"}}});
    SortTwoTheta();
    EXPECT_EQ(order(4), "2 4 1 3");
    rows({{{"5", "5", "", "", "b"}},
          {{"", "5", "", "", "a"}},
          {{"5", "7", "", "", "b"}},
          {{"abc", "", "", "", "a"}}});
    SortName();
    EXPECT_EQ(order(4), "2 4 1 3");
    rows({{{"", "5", "", "", ""}}, {{"", "5", "", "", ""}}, {{"", "7", "", "", ""}}});
    grid->SetText(1, 2, "1");  // a first row of zeros would read as no peaks
    SortIntensity();
    EXPECT_EQ(order(3), "3 2 1") << "5 (A), 5 (B), 7 (C) give C, B, A";
}

TEST_F(SortTest, ExchangeOrderMatchesTheExchangeSortWithManyTies) {
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = int(random() % 14);
        const int spread = 1 + int(random() % 6);
        std::vector<double> keys(static_cast<size_t>(n));
        for (double& k : keys) k = double(random() % unsigned(spread));
        ASSERT_EQ(ExchangeSortOrder(keys), literalExchangeSort(keys)) << "trial " << trial;
    }
    // Longer lists: ascending runs with duplicates, and a rising and falling
    // profile like a scan's.
    std::vector<double> ascending, profile;
    for (int i = 0; i < 400; ++i) ascending.push_back(i / 3);
    for (int i = 0; i < 400; ++i) profile.push_back(std::abs((i % 50) - 25) + (i % 7 == 0 ? 3 : 0));
    EXPECT_EQ(ExchangeSortOrder(ascending), literalExchangeSort(ascending));
    EXPECT_EQ(ExchangeSortOrder(profile), literalExchangeSort(profile));
}

TEST_F(SortTest, ARefusedOrFailedSortChangesNothing) {
    // A sheet past the reader's 250 rows.
    for (int r = 2; r <= 252; ++r) grid->SetText(1, r, QString::number(300 - r));
    {
        DialogScript script;
        script.answer(platform::vbOK);
        SortTwoTheta();
        EXPECT_EQ(script.last().title, "Cannot Proceed");
    }
    EXPECT_EQ(grid->GetText(1, 2), "298");
    EXPECT_FALSE(dirty());
    EXPECT_FALSE(CancelFlag);

    // A key beyond the number range: the read of the sheet stops on it.
    for (int r = 2; r <= 252; ++r) grid->SetText(1, r, "");
    rows({{{"20", "1", "", "", ""}}, {{"1E400", "2", "", "", ""}}, {{"10", "3", "", "", ""}}});
    {
        DialogScript script;
        script.answer(platform::vbOK);
        SortTwoTheta();
        EXPECT_EQ(script.last().prompt, "Overflow");
        EXPECT_EQ(script.last().title, "Error Reading Grid");
        EXPECT_EQ(script.last().style, platform::vbExclamation);
    }
    EXPECT_EQ(order(3), "1 2 3");
    EXPECT_FALSE(dirty());
    EXPECT_EQ(platform::MousePointer(), platform::vbDefault);
}

TEST_F(SortTest, RowsPastTheFirstEmptyRowAndAnUnmappedKeyStay) {
    rows({{{"30", "1", "", "", ""}}, {{"20", "2", "", "", ""}}, {{"", "", "", "", ""}}, {{"10", "3", "", "", ""}}});
    grid->SetText(8, 4, "");  // row 3 of the table is all empty in columns 1 to 8
    SortTwoTheta();
    EXPECT_EQ(grid->GetText(8, 2), "2");
    EXPECT_EQ(grid->GetText(8, 3), "1");
    EXPECT_EQ(grid->GetText(1, 5), "10") << "below the first empty row nothing moves";

    TwoTCol = 0;
    SheetRecord(sheet)->Dirty = false;
    SortTwoTheta();
    EXPECT_EQ(grid->GetText(8, 2), "2");
    EXPECT_TRUE(dirty());
}

TEST_F(SortTest, ACellBeingTypedIntoSortsWithItsRow) {
    rows({{{"30", "1", "", "", ""}}, {{"20", "2", "", "", ""}}});
    activate(1, 3);
    grid->startEdit();
    auto* editor = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("40");
    frame()->menuItem("mnuTwoTheta")->trigger();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(block(1, 2, 1, 3), "30|40");
    EXPECT_EQ(order(2), "1 2");
}

}  // namespace
