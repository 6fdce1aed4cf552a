// The Fonts dialog and the Title, Set Peak Width and Peak Labels dialogs,
// driven by clicks and keys on their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/PlotSettings.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"
#include "support/FontScript.h"

using testing_support::DialogScript;
using testing_support::onFonts;

namespace {

// Clicks the list entry with the given text.
void clickItem(QListWidget* list, const QString& text) {
    // The match is exact, so the leading space in size entries such as " 14" must be part of the
    // text passed in.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // ASSERT in a void helper ends only this helper on failure; the calling test goes on with the
    // failure recorded.
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // The item must be scrolled into view first, or its visual rect lies outside the viewport and
    // the click lands on nothing.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void typeInto(QLineEdit* edit, const QString& text) {
    // Selecting all and deleting before typing leaves only the new text in the edit; keyClicks
    // sends real key events, so the control's own key and change handlers run as they would for a
    // user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}


}  // namespace

TEST(FontsDialog, FirstUseOffersArial8AndOkReturnsIt) {
    // Each DialogScript drives the modal dialogs opened while it lives; onFonts hands the Fonts
    // dialog to the lambda, which must close it, here through Command3D2[1], the OK button.
    DialogScript script;
    onFonts(script, [](Font1* f) {
        EXPECT_EQ(f->windowTitle(), "Fonts");
        EXPECT_EQ(f->Combo1->text(), "Arial");
        EXPECT_EQ(f->Combo2->text(), "8");
        EXPECT_FALSE(f->Check3D1[0]->isChecked());
        EXPECT_FALSE(f->Check3D1[1]->isChecked());
        EXPECT_FALSE(f->Check3D1[2]->isEnabled());  // underline cannot be ticked
        // The size list holds 37 entries from " 6" to " 72", each text starting with a space;
        // entry 7 is " 14".
        ASSERT_EQ(f->Combo2->list->count(), 37);
        EXPECT_EQ(f->Combo2->list->item(0)->text(), " 6");
        EXPECT_EQ(f->Combo2->list->item(7)->text(), " 14");
        EXPECT_EQ(f->Combo2->list->item(36)->text(), " 72");
        EXPECT_GT(f->Combo1->list->count(), 0);
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    // ChooseFont returns true only when the dialog closed through OK, and publishes the choice in
    // the Chosen* globals.
    EXPECT_TRUE(ChooseFont());
    EXPECT_EQ(ChosenFontName, "Arial");
    EXPECT_EQ(ChosenFontSize, 8);
    EXPECT_FALSE(ChosenFontBold);
    EXPECT_FALSE(ChosenFontItalic);
    EXPECT_FALSE(ChosenFontUnderline);
    // With no swatch clicked, the colour is 0.
    EXPECT_EQ(ChosenFontColor, 0);
    EXPECT_FALSE(DialogCancel);
}

TEST(FontsDialog, KeepsItsStateFromOneUseToTheNextAndMarksOneSwatch) {
    DialogScript script;
    onFonts(script, [](Font1* f) {
        // Check3D1[0] is the bold box, as ChosenFontBold shows below.
        QTest::mouseClick(f->Check3D1[0], Qt::LeftButton);
        clickItem(f->Combo2->list, " 14");
        QTest::mouseClick(f->Label4[3], Qt::LeftButton);
        QTest::mouseClick(f->Label4[5], Qt::LeftButton);
        // Clicking a second swatch moves the mark, so only one swatch is marked at a time.
        EXPECT_FALSE(f->swatchMarked(3));
        EXPECT_TRUE(f->swatchMarked(5));
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseFont());
    EXPECT_TRUE(ChosenFontBold);
    EXPECT_EQ(ChosenFontSize, 14);
    EXPECT_EQ(ChosenFontColor, 255);  // swatch 5: red

    // On the second use of the same dialog, the bold tick, the size and the marked swatch come
    // back as they were left, and OK without changes returns the same colour.
    onFonts(script, [](Font1* f) {
        EXPECT_TRUE(f->Check3D1[0]->isChecked());
        EXPECT_EQ(f->Combo2->text(), " 14");
        EXPECT_TRUE(f->swatchMarked(5));
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseFont());
    EXPECT_EQ(ChosenFontColor, 255);
}

TEST(FontsDialog, SizesRoundHalfToEven) {
    // Each pair is the typed text and the size ChooseFont should return: 6.5 goes down to 6 and
    // 7.5 up to 8, each to its even neighbour, while 9.4 goes to the nearest whole size.
    const std::pair<const char*, int> cases[] = {{"6.5", 6}, {"7.5", 8}, {"9.4", 9}, {"12", 12}};
    for (const auto& [typed, size] : cases) {
        DialogScript script;
        // typed is copied into the capture because a structured binding cannot be captured
        // directly before C++20.
        onFonts(script, [typed = typed](Font1* f) {
            typeInto(f->Combo2->edit, QString::fromLatin1(typed));
            QTest::mouseClick(f->Check3D1[1], Qt::LeftButton);  // takes the choice
            // The second click unticks the box again, so only the size differs from the dialog's
            // earlier state.
            QTest::mouseClick(f->Check3D1[1], Qt::LeftButton);
            QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseFont());
        EXPECT_EQ(ChosenFontSize, size) << typed;
    }
}

TEST(FontsDialog, SizeOutsideSixToSeventyTwoIsRefusedOnEnterAndOnOk) {
    DialogScript script;
    // One queued answer for each of the two "Incorrect Size" message boxes, one raised by Enter
    // and one raised by OK.
    script.answer(platform::vbOK);
    script.answer(platform::vbOK);
    onFonts(script, [](Font1* f) {
        typeInto(f->Combo2->edit, "100");
        QTest::keyClick(f->Combo2->edit, Qt::Key_Return);
        // After the refusal, the box shows "16", not the typed 100.
        EXPECT_EQ(f->Combo2->text(), "16");
        EXPECT_TRUE(f->isVisible());  // Enter closes nothing
        typeInto(f->Combo2->edit, "5");
        // 5 is below the range, so OK shows the message and keeps the dialog open; the second OK
        // then takes the 16 left in the box.
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Combo2->text(), "16");
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseFont());
    ASSERT_EQ(script.messages().size(), 2u);
    for (const auto& m : script.messages()) {
        EXPECT_EQ(m.prompt, "Enter a Value Between 6 and 72");
        EXPECT_EQ(m.title, "Incorrect Size");
    }
    EXPECT_EQ(ChosenFontSize, 16);
}

TEST(FontsDialog, CancelAndEscapeChooseNothing) {
    DialogScript script;
    // Set beforehand to show that Cancel clears it.
    FontForTitle = true;
    onFonts(script, [](Font1* f) {
        QTest::mouseClick(f->Check3D1[0], Qt::LeftButton);
        QTest::mouseClick(f->Command3D2[0], Qt::LeftButton);
    });
    EXPECT_FALSE(ChooseFont());
    EXPECT_FALSE(DialogCancel);  // reset by the caller's test
    EXPECT_FALSE(FontForTitle);

    // Escape on the dialog acts as Cancel.
    onFonts(script, [](Font1* f) { QTest::keyClick(f, Qt::Key_Escape); });
    EXPECT_FALSE(ChooseFont());
    EXPECT_FALSE(DialogCancel);
}

TEST(FontsDialog, AFaceThatCannotBeDrawnIsReported) {
    DialogScript script;
    // The unknown face leads to two message boxes, so two answers are queued.
    script.answer(platform::vbOK);
    script.answer(platform::vbOK);
    onFonts(script, [](Font1* f) {
        typeInto(f->Combo1->edit, "No Such Face Korvane");
        QTest::mouseClick(f->Check3D1[0], Qt::LeftButton);
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        // OK with the unknown face keeps the dialog open; only Cancel closes it, so ChooseFont
        // returns false.
        EXPECT_TRUE(f->isVisible());
        QTest::mouseClick(f->Command3D2[0], Qt::LeftButton);
    });
    EXPECT_FALSE(ChooseFont());
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, "This font is not available. Please select a True Type font");
    EXPECT_EQ(script.messages()[1].prompt, "Please select a True Type font");
    EXPECT_EQ(script.messages()[1].title, "Font Error");
}

// ---- Title -------------------------------------------------------------------

TEST(TitleDialog, OkTakesTitleAndFontCancelTakesNeither) {
    DialogScript script;
    PlotTitle = "Before";
    // Kept to check that Cancel leaves the title font untouched.
    const QString fontBefore = TitleFont;
    // Cancel after a font was chosen: nothing changes.
    script.onModal([&script](QDialog* d) {
        auto* t = qobject_cast<SETTITLE*>(d);
        EXPECT_EQ(t->Text1->text(), "Before");
        // Registered before the Font click so that the Fonts dialog it opens finds a script;
        // Check3D1[1], the italic box, is ticked and taken with OK.
        onFonts(script, [](Font1* f) {
            QTest::mouseClick(f->Check3D1[1], Qt::LeftButton);
            QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        });
        typeInto(t->Text1, "Cancelled");
        QTest::mouseClick(t->Command3D2[1], Qt::LeftButton);  // Font
        QTest::mouseClick(t->Command3D2[0], Qt::LeftButton);  // Cancel
        // The dialog's result is handed back as the return value of the modal run.
        return t->result();
    });
    ShowTitleDialog();
    // Cancel clears OKFlag and FontForTitle and keeps the title, its italic flag and its font,
    // although a font was chosen inside.
    EXPECT_FALSE(OKFlag);
    EXPECT_FALSE(FontForTitle);
    EXPECT_EQ(PlotTitle, "Before");
    EXPECT_FALSE(TitleFontItalic);
    EXPECT_EQ(TitleFont, fontBefore);

    script.onModal([&script](QDialog* d) {
        auto* t = qobject_cast<SETTITLE*>(d);
        onFonts(script, [](Font1* f) {
            typeInto(f->Combo2->edit, "20");
            QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        });
        typeInto(t->Text1, "Quartz");
        QTest::mouseClick(t->Command3D2[1], Qt::LeftButton);
        // Command3D1 is the Title dialog's OK.
        QTest::mouseClick(t->Command3D1, Qt::LeftButton);
        return t->result();
    });
    ShowTitleDialog();
    EXPECT_TRUE(OKFlag);
    EXPECT_TRUE(FontForTitle);
    EXPECT_EQ(PlotTitle, "Quartz");
    // The size 20 typed in the Fonts dialog reaches TitleFontSize only because the Title dialog
    // closed through OK.
    EXPECT_EQ(TitleFontSize, 20.0f);
    EXPECT_TRUE(TitleFontItalic);  // the Fonts dialog kept its ticked box
}

// ---- Set Peak Width ----------------------------------------------------------

TEST(PeakWidthDialog, AcceptsOnlyWidthsFromFiveThousandthsToTwoHundredths) {
    struct Case {
        const char* typed;
        bool taken;
    };
    // The range is inclusive at both ends, a leading point is read as a number, and empty or
    // non-numeric text is refused just as an out-of-range value is.
    const Case cases[] = {{"0.005", true}, {"0.02", true}, {".007", true},   {"0.0049", false},
                          {"0.0201", false}, {"", false},  {"abc", false}};
    for (const Case& c : cases) {
        DialogScript script;
        // Reset before each case, so a refused width can be seen to leave the old value.
        Peakwidth = 0.009f;
        // A refused width raises one "Bad Data" message, so its answer is queued only then.
        if (!c.taken) script.answer(platform::vbOK);
        script.onModal([&c](QDialog* d) {
            auto* p = qobject_cast<SetPeak*>(d);
            // The box starts empty whatever Peakwidth holds.
            EXPECT_TRUE(p->Text1->text().isEmpty());
            typeInto(p->Text1, QString::fromLatin1(c.typed));
            QTest::mouseClick(p->Command3D1[0], Qt::LeftButton);
            // After a refusal the dialog stays open, so Command3D2 closes it as Cancel.
            if (!c.taken) QTest::mouseClick(p->Command3D2, Qt::LeftButton);
            return p->result();
        });
        ShowPeakWidthDialog();
        EXPECT_EQ(OKFlag, c.taken) << c.typed;
        // A taken width is stored as the float of the typed number; for example, ".007" becomes
        // 0.007f.
        EXPECT_FLOAT_EQ(Peakwidth, c.taken ? float(QString::fromLatin1(c.typed).toDouble()) : 0.009f) << c.typed;
        if (!c.taken) {
            EXPECT_EQ(script.last().prompt,
                      "The peak width is incorrect.  You must use values between 0.005 and 0.02");
            EXPECT_EQ(script.last().title, "Bad Data");
        }
    }
}

TEST(PeakWidthDialog, DefaultFillsSevenThousandths) {
    DialogScript script;
    script.onModal([](QDialog* d) {
        auto* p = qobject_cast<SetPeak*>(d);
        // Command3D1[1] only fills the box and closes nothing.
        QTest::mouseClick(p->Command3D1[1], Qt::LeftButton);
        EXPECT_EQ(p->Text1->text(), ".007");
        QTest::keyClick(p, Qt::Key_Escape);  // the close box and Escape cancel
        return p->result();
    });
    ShowPeakWidthDialog();
    EXPECT_FALSE(OKFlag);
}

// ---- Peak Labels -------------------------------------------------------------

TEST(LabelsDialog, OkTakesTypeScopeTextAndFontCancelKeepsThem) {
    DialogScript script;
    LabelType = "hkl";
    UserLabel = "old";
    // Set true to check that a font taken from the Fonts dialog, whose underline box cannot be
    // ticked, clears it.
    FontUnderline = true;
    script.onModal([](QDialog* d) {
        auto* l = qobject_cast<SetLabels*>(d);
        // With label type "hkl", the text box is disabled but still shows the stored UserLabel.
        EXPECT_FALSE(l->Text1->isEnabled());
        EXPECT_EQ(l->Text1->text(), "old");
        QTest::mouseClick(l->LabelOpt[2], Qt::LeftButton);
        // Command3D2[0] is Cancel, so ShowLabels stays false.
        QTest::mouseClick(l->Command3D2[0], Qt::LeftButton);
        return l->result();
    });
    ShowLabelsDialog();
    EXPECT_FALSE(ShowLabels);
    EXPECT_EQ(LabelType, "hkl");  // Cancel leaves the label type as it was

    script.onModal([&script](QDialog* d) {
        auto* l = qobject_cast<SetLabels*>(d);
        // LabelOpt[6] selects the "Text" type, the one here that enables the text box.
        QTest::mouseClick(l->LabelOpt[6], Qt::LeftButton);
        EXPECT_TRUE(l->Text1->isEnabled());
        typeInto(l->Text1, "quartz");
        // Option3D1[1] clears LabelAllPeaks.
        QTest::mouseClick(l->Option3D1[1], Qt::LeftButton);
        onFonts(script, [](Font1* f) {
            typeInto(f->Combo2->edit, "12");
            QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        });
        // Command3D2[2] opens the Fonts dialog whose script was just registered; Command3D2[1] is
        // then OK.
        QTest::mouseClick(l->Command3D2[2], Qt::LeftButton);
        QTest::mouseClick(l->Command3D2[1], Qt::LeftButton);
        return l->result();
    });
    ShowLabelsDialog();
    EXPECT_TRUE(ShowLabels);
    EXPECT_EQ(LabelType, "Text");
    EXPECT_EQ(UserLabel, "quartz");
    EXPECT_FALSE(LabelAllPeaks);
    EXPECT_EQ(FontSize, 12.0f);
    EXPECT_FALSE(FontUnderline);
}
