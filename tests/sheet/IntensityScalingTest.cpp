// Options > Normalize... and Options > Intensity to Percentage....
#include <QApplication>
#include <QLabel>

#include "SheetCalcFixture.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/IntensityScaling.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"

using namespace testing_support;
using namespace platform;

namespace {

// Texts of the Bad Data boxes: one for a bad amount, one for a bad column number, and one for a
// column with nothing to scale.
const QString kAmountText = QStringLiteral("The amount is incorrect.  Enter a value greater than zero");
const QString kColumnText =
    QStringLiteral("The amount is incorrect.  Enter a value greater than zero and less than 100");
const QString kNoValuesText = QStringLiteral("The column holds no values that can be normalized.");

// Closed dialogs are deleted later; sending the posted DeferredDelete events deletes them now, so
// loaded() reports null for a dialog that has closed.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ScalingTest : public SheetCalcTest {
protected:
    // Opens Normalize from the menu, types the two boxes and presses
    // Calculate; returns the dialog (null once it has closed).
    Normalize* normalize(const QString& column, const QString& value) {
        frame()->menuItem("mnuNormalize")->trigger();
        Normalize* dialog = Normalize::loaded();
        EXPECT_NE(dialog, nullptr);
        // Returns early so a failed lookup does not dereference null.
        if (!dialog) return nullptr;
        dialog->Text2->setText(column);
        dialog->Text1->setText(value);
        // Command3D2 is Calculate; the posted deletes are flushed after it, so the returned
        // pointer tells whether the dialog closed.
        dialog->Command3D2->click();
        flushDeletes();
        return Normalize::loaded();
    }
};

}  // namespace

TEST_F(ScalingTest, NormalizeScalesOneColumnIntoANewSheet) {
    // Traces: 50, 200, 25 with amount 100 divide by the largest, 200, giving 25.0, 100.0 and 12.5.
    // For -2 and -4 the largest is -2, so -4*100/-2 = 200.0. Columns 1.5 and 2.5 both round to 2.
    // An empty cell counts as 0 (1/3 gives 0.33), and "5 counts" reads as 5, so 5*10/20 = 2.5.
    struct Case {
        const char* what;
        const char* column;
        const char* value;
        QStringList data;  // column 2
        QStringList expected;
    } cases[] = {
        {"largest becomes 100", "2", "100", {"50", "200", "25"}, {"25.0", "100.0", "12.5"}},
        {"a negative largest turns the signs", "2", "100", {"-2", "-4"}, {"100.0", "200.0"}},
        {"column 1.5 is column 2", "1.5", "1", {"1", "3", ""}, {"0.33", "1.0", "0.0"}},
        {"column 2.5 is column 2", "2.5", "10", {"5 counts", "20"}, {"2.5", "10.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activate(source);
        clearRows(5);
        for (int r = 0; r < c.data.size(); ++r) {
            // Column 1 gets 20, 21 and so on, and column 5 gets a name, so the checks can show
            // that columns other than 2 are copied unchanged.
            grid->SetText(1, r + 2, QString::number(20 + r));
            grid->SetText(2, r + 2, c.data[r]);
            grid->SetText(5, r + 2, "Quartz");
        }
        // Undo is enabled beforehand so the check below shows that Normalize turns it off.
        SetUndoEnabled(true);
        const int before = sheetCount();
        EXPECT_EQ(normalize(c.column, c.value), nullptr);  // closed
        ASSERT_EQ(sheetCount(), before + 1);
        // The new sheet becomes the active one; the cell and column checks read it, while grid
        // still belongs to the source.
        Main1* result = ActiveSheet();
        ASSERT_NE(result, source);
        EXPECT_EQ(column(2, int(c.expected.size())), c.expected);
        EXPECT_EQ(cell(1, 2), "20");      // the other columns as read
        EXPECT_EQ(cell(5, 2), "Quartz");
        EXPECT_EQ(cell(2, 1), "Intensity");
        EXPECT_TRUE(SheetRecord(result)->Dirty);
        // Only the new sheet is marked changed.
        EXPECT_FALSE(SheetRecord(source)->Dirty);
        EXPECT_EQ(grid->GetText(2, 2), c.data[0]);  // the source as it was
        EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
        // AllowManyRows must be off again after the run.
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
    // The last values show again next time.
    EXPECT_EQ(NormColumn, 2.5f);
    EXPECT_EQ(NormValue, 10.0f);
    frame()->menuItem("mnuNormalize")->trigger();
    EXPECT_EQ(Normalize::loaded()->Text2->text(), "2.5");
    EXPECT_EQ(Normalize::loaded()->Text1->text(), "10");
}

TEST_F(ScalingTest, NormalizeRefusesBadEntriesAndChangesNothing) {
    // Column 2 holds 50 and 200, and column 3 only zeros.
    fill({{"20", "50", "0"}, {"21", "200", "0"}});
    struct Case {
        const char* column;
        const char* value;
        const QString& message;
    } cases[] = {
        {"2", "0", kAmountText},      {"2", "-5", kAmountText},     {"2", "abc", kAmountText},
        {"2", "", kAmountText},       {"0", "100", kColumnText},    {"100", "100", kColumnText},
        {"150", "100", kColumnText},  {"x", "100", kColumnText},    {"13", "100", kColumnText},
        {"0.4", "100", kColumnText},  {"3", "100", kNoValuesText},  {"7", "100", kNoValuesText},
        {"9", "100", kNoValuesText},
    };
    // Refused cases: amounts that are 0, negative, text or empty; columns 0, 0.4, text, 100, 150
    // and 13; and columns 3 (all zeros), 7 and 9 (empty), which have no values.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " / " + c.value);
        DialogScript script;
        script.answer(vbOK);
        Normalize* dialog = normalize(c.column, c.value);
        // A refused entry keeps the dialog open.
        EXPECT_NE(dialog, nullptr);  // still open
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, c.message);
        EXPECT_EQ(script.last().title, "Bad Data");
        EXPECT_EQ(script.last().style, vbExclamation);
        EXPECT_EQ(sheetCount(), 1);
        // NormColumn and NormValue still hold 1 and 100, so a refused entry stores nothing.
        EXPECT_EQ(NormColumn, 1.0f);
        EXPECT_EQ(NormValue, 100.0f);
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
    // Cancel closes without a sheet.
    Normalize::loaded()->Command3D1->click();
    flushDeletes();
    EXPECT_EQ(Normalize::loaded(), nullptr);
    EXPECT_EQ(sheetCount(), 1);
}

TEST_F(ScalingTest, NormalizeNeedsASheetAndTakesOneWithoutRows) {
    // A sheet without data rows: the headings only.
    EXPECT_EQ(normalize("2", "100"), nullptr);
    // The fixture's sheet has only headings, yet Normalize still makes a second sheet, with no
    // data rows and the headings copied.
    ASSERT_EQ(sheetCount(), 2);
    EXPECT_EQ(dataRows(), 0);
    EXPECT_EQ(cell(1, 1), "Two-Theta");

    // No sheet at all: nothing happens and the dialog stays.
    for (QMdiSubWindow* w : frame()->mdiArea->subWindowList()) qobject_cast<Main1*>(w->widget())->closeWithoutPrompt();
    flushDeletes();
    ASSERT_EQ(ActiveSheet(), nullptr);
    // With no active sheet, Calculate does nothing: the dialog stays loaded, no sheet appears and
    // CancelFlag stays false.
    EXPECT_NE(normalize("2", "100"), nullptr);
    EXPECT_EQ(sheetCount(), 0);
    EXPECT_FALSE(CancelFlag);
}

TEST_F(ScalingTest, IntensityToPercentageOfTheConfirmedLimit) {
    // Column 2 holds 50, 200 and 25; the largest is 200, which the dialog proposes as the limit.
    fill({{"20", "50", "", "", "Quartz"}, {"21", "200"}, {"22", "25"}});
    // Traces: with the proposed 200, 50*100/200 = 25.0; with 100, 200*100/100 = 200.0; with -400,
    // 50*100/-400 = -12.5. The max field is the limit expected in MaxIntensity and UpperLimit.
    struct Case {
        const char* limit;  // null: the proposed one
        QStringList expected;
        float max;
    } cases[] = {
        {nullptr, {"25.0", "100.0", "12.5"}, 200.0f},
        {"100", {"50.0", "200.0", "25.0"}, 100.0f},
        {"-400", {"-12.5", "-50.0", "-6.25"}, -400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit ? c.limit : "proposed");
        activate(source);
        SetUndoEnabled(true);
        DialogScript script;
        QString proposed;
        // Runs when the Percent dialog is shown modally; it checks the captions, records the
        // proposed limit, types a new limit if the case has one, and presses Calculate.
        script.onModal([&](QDialog* d) {
            auto* p = dynamic_cast<Percent*>(d);
            EXPECT_NE(p, nullptr);
            if (!p) return 0;
            EXPECT_EQ(p->windowTitle(), "Convert Intensity");
            EXPECT_EQ(p->Label1->text(), "Upper intensity limit:");
            EXPECT_EQ(p->Command3D2->text(), "Calculate");
            EXPECT_EQ(p->Command3D1->text(), "Cancel");
            proposed = p->Text1->text();
            if (c.limit) p->Text1->setText(c.limit);
            p->Command3D2->click();
            return 1;
        });
        const int before = sheetCount();
        frame()->menuItem("mnuPercent")->trigger();
        EXPECT_EQ(proposed, "200");
        ASSERT_EQ(sheetCount(), before + 1);
        EXPECT_EQ(column(2, 3), c.expected);
        EXPECT_EQ(column(1, 3), QStringList({"20", "21", "22"}));
        EXPECT_EQ(cell(5, 2), "Quartz");
        EXPECT_TRUE(SheetRecord(ActiveSheet())->Dirty);
        EXPECT_EQ(MaxIntensity, c.max);
        EXPECT_EQ(UpperLimit, c.max);
        // PeakIntensity[2] is the row that held 200, so it becomes 200/max*100: 100 with a limit
        // of 200, 200 with 100, and -50 with -400.
        EXPECT_FLOAT_EQ(PeakIntensity[2], 200.0f / c.max * 100.0f);  // the table keeps the percentages
        EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
        EXPECT_FALSE(AllowManyRows);
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

TEST_F(ScalingTest, IntensityToPercentageRefusesABadLimitAndCancels) {
    fill({{"20", "50"}, {"21", "200"}, {"22", "25"}});
    DialogScript script;
    // Three OK answers, one for each refused limit.
    script.answer(vbOK);
    script.answer(vbOK);
    script.answer(vbOK);
    // The first modal run tries 0, text and 1E-40; each must bring a Bad Data box and leave the
    // dialog loaded, and then Cancel ends it.
    script.onModal([](QDialog* d) {
        auto* p = dynamic_cast<Percent*>(d);
        for (const char* bad : {"0", "abc", "1E-40"}) {
            p->Text1->setText(bad);
            p->Command3D2->click();
            EXPECT_FALSE(p->unloaded()) << bad;
        }
        p->Command3D1->click();  // Cancel
        return 0;
    });
    // The second run closes the dialog by its close box.
    script.onModal([](QDialog* d) {
        d->close();  // the close box is Cancel
        return 0;
    });
    SetUndoEnabled(true);
    // Both runs are checked alike: no new sheet, MaxIntensity still 200, PeakIntensity unscaled,
    // Undo off, and flags and pointer at rest.
    for (int run = 0; run < 2; ++run) {
        frame()->menuItem("mnuPercent")->trigger();
        EXPECT_EQ(sheetCount(), 1);
        EXPECT_EQ(MaxIntensity, 200.0f);
        EXPECT_FALSE(CancelFlag);
        EXPECT_FALSE(AllowManyRows);
        EXPECT_EQ(MousePointer(), vbDefault);
        EXPECT_FALSE(frame()->menuItem("mnuUndo")->isEnabled());
        EXPECT_EQ(PeakIntensity[2], 200.0f);
    }
    // Only the three refused limits showed messages; cancelling shows none.
    ASSERT_EQ(script.messages().size(), 3u);
    for (const ShownMessage& m : script.messages()) {
        EXPECT_EQ(m.prompt, kAmountText);
        EXPECT_EQ(m.title, "Bad Data");
        EXPECT_EQ(m.style, vbExclamation);
    }
}
