// Dialog services, the mouse pointer, the screen, the event pump and the
// clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <memory>
#include <functional>

#include "support/TestSupport.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

using namespace platform;

namespace {

// Runs `act` on the modal window as soon as one is up (the caller then enters
// its modal loop).  Gives up, closing every window, after five seconds.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer has no parent and polls every 10 ms; it fires only once the caller is running an
    // event loop, and it frees itself with deleteLater when it stops.
    auto* timer = new QTimer;
    // Shared so that every copy of the lambda measures from the same start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // The timer stops before act runs, so act can close the window or open another without
            // a second call to act.
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (started->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
            // Closing every window ends any loop still waiting, so the test fails instead of
            // hanging.
            QApplication::closeAllWindows();
        }
    });
    timer->start();
}

// Types a name into a file dialog's name field, as the user does.
void typeFileName(QWidget* dialog, const QString& name) {
    // The object name belongs to Qt's own, non-native file dialog; the ASSERT returns from this
    // helper only, not from the test.
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// Installs the real dialogs for the scope.
struct RealDialogs {
    // Saves the handler in place at construction and puts it back in the destructor, so later
    // tests get the handler they had.
    DialogHandler previous = setDialogHandler(realDialogHandler());
    ~RealDialogs() { setDialogHandler(previous); }
};

}  // namespace

TEST(MsgBoxTest, ScriptedHandlerRecordsPromptStyleTitleAndAnswers) {
    // The answers are given out in order: the first MsgBox gets vbNo, the second vbOK.
    testing_support::DialogScript script;
    script.answer(vbNo);
    script.answer(vbOK);
    EXPECT_EQ(MsgBox("  Check data for incorrect or missing values", vbYesNo + vbQuestion, "Calculation Error"),
              vbNo);
    EXPECT_EQ(MsgBox("Done"), vbOK);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, "  Check data for incorrect or missing values");
    EXPECT_EQ(script.messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(script.messages()[0].title, "Calculation Error");
    // No title of its own: the application's title.
    EXPECT_EQ(script.messages()[1].title, "Korvane");
    EXPECT_EQ(script.messages()[1].style, vbOKOnly);

    const QString name = QCoreApplication::applicationName();
    // The default title follows the application name at call time, while applicationTitle() stays
    // "Korvane"; the name is restored before the checks so later tests see the usual title.
    QCoreApplication::setApplicationName("Other Title");
    script.answer(vbOK);
    MsgBox("x");
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(script.last().title, "Other Title");
    EXPECT_EQ(applicationTitle(), "Korvane");
}

TEST(MsgBoxTest, HandlerFunctionsLeftEmptyFallBackToTheRealDialogs) {
    // Only msgBox is set; the empty showModal makes ShowModal fall back to a real modal run.
    DialogHandler onlyMessages;
    onlyMessages.msgBox = [](const QString&, int, const QString&) { return int(vbRetry); };
    DialogHandler before = setDialogHandler(onlyMessages);
    EXPECT_EQ(MsgBox("?", vbRetryCancel), vbRetry);

    // showModal is empty: the dialog runs modally for real.
    QDialog dialog;
    // The hook must be armed before ShowModal, which blocks in the dialog's loop until accept() is
    // called from the timer.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w, &dialog);
        dialog.accept();
    });
    EXPECT_EQ(ShowModal(&dialog), int(QDialog::Accepted));

    // setDialogHandler returns the handler it replaces, with its set and empty members as they
    // were.
    DialogHandler replaced = setDialogHandler(before);
    ASSERT_TRUE(replaced.msgBox);
    EXPECT_EQ(replaced.msgBox("?", 0, "t"), vbRetry);
    EXPECT_FALSE(replaced.showModal);
}

TEST(MsgBoxTest, RealMessageBoxIconButtonsDefaultEscapeAndAnswer) {
    RealDialogs real;
    struct Case {
        int style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton first;       // the default button
        QMessageBox::StandardButton press;       // NoButton: press Escape
        int answer;
    };
    // Escape answers vbCancel where a Cancel button exists and vbOK for OK only; the default
    // button is the first of the style's set.
    const Case cases[] = {
        {vbOKOnly, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, vbOK},
        {vbOKCancel + vbInformation, QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, vbCancel},
        {vbYesNoCancel + vbExclamation, QMessageBox::Warning, QMessageBox::Yes, QMessageBox::NoButton, vbCancel},
        {vbRetryCancel + vbCritical, QMessageBox::Critical, QMessageBox::Retry, QMessageBox::NoButton, vbCancel},
        {vbYesNo + vbQuestion, QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, vbNo},
        {vbAbortRetryIgnore, QMessageBox::NoIcon, QMessageBox::Abort, QMessageBox::Ignore, vbIgnore},
        {vbOKCancel, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, vbOK},
    };
    // The double space and "<12>" must reach the box untouched, which plain-text format ensures.
    const QString prompt = "Enter  a valid number <12>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Any other modal window is closed so that the modal loop ends.
            if (!box) {
                ADD_FAILURE() << "not a message box";
                w->close();
                return;
            }
            EXPECT_EQ(box->text(), prompt);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->windowTitle(), "Korvane");
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.first);
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(MsgBox(prompt, c.style), c.answer);
    }
    // A title of its own.
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Open File Error");
        w->close();
    });
    // An exclamation box with only OK, closed without a button, answers vbOK.
    EXPECT_EQ(MsgBox("Cannot Open File", vbExclamation, "Open File Error"), vbOK);
}

// The cases expect pairs of description and patterns, with ';' or ',' turning into spaces, a
// trailing '|' ignored, no list appended when the description's brackets already hold the same
// patterns, "(*)" when no patterns are given, and empty text for an empty filter.
TEST(FileDialogTest, FilterStringsBecomeQtNameFilters) {
    const struct {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Desc|*.a;*.b|Desc2|*.c", "Desc (*.a *.b);;Desc2 (*.c)"},
        {"Korvane file (*.kvn)|*.kvn|All Files (*.*)|*.*", "Korvane file (*.kvn);;All Files (*.*)"},
        {"Bitmap File (*.BMP)|*.BMP|", "Bitmap File (*.BMP)"},
        {"Program Files|*.exe", "Program Files (*.exe)"},
        {"Text file (*.txt;*.asc;*.dat)|*.txt;*.asc;*.dat", "Text file (*.txt *.asc *.dat)"},
        {"Tab delimited file(*.dat, *.txt,*.*)|*.dat;*.txt;*.*", "Tab delimited file(*.dat *.txt *.*)"},
        {"Fixed width file (*.dat, *.txt,*.*)|*.dat,*.txt;*.*", "Fixed width file (*.dat *.txt *.*)"},
        {"As Formatted (Text) (*.*)|*.*|", "As Formatted (Text) (*.*)"},
        {"Other (*.x)|*.y", "Other (*.x) (*.y)"},
        {"No patterns", "No patterns (*)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFileFilter(c.filter), QString(c.qt)) << c.filter;

    // Every entry of a long filter keeps its place, so indexes match.
    const QStringList scan = qtNameFilters(
        "Tab Delimited ASCII file (*.*)|*.*|RRuff file (*.rruff)|*.rruff|XY Processed File (*.txt)|*.txt|"
        "Comma Delimited ASCII file (*.csv)|*.csv|Sietronics file (*.cpi)|*.cpi|DBW Type file (*.dat)|*.dat|"
        "ScanPI file (*.dat)|*.dat|All files (*.*)|*.*|");
    ASSERT_EQ(scan.size(), 8);
    EXPECT_EQ(scan[5], "DBW Type file (*.dat)");
    EXPECT_EQ(scan[6], "ScanPI file (*.dat)");
    EXPECT_EQ(scan[7], "All files (*.*)");
}

TEST(FileDialogTest, RealSaveDialogSelectsFilterAddsDefaultExtensionReturnsChosenFilter) {
    RealDialogs real;
    const QString dir = testing_support::tempFolder();
    FileDialogRequest request;
    request.save = true;
    request.title = "Save As";
    request.filter = "Korvane File (*.kvn)|*.kvn|Tab Delim ASCII (*.txt)|*.txt|CSV ASCII (*.csv)|*.csv|"
                     "All Files (*.*)|*.*";
    // The index is 1-based: 2 selects the second entry, and choosing the CSV entry in the dialog
    // returns 3.
    request.filterIndex = 2;
    request.initialDir = dir;
    request.defaultExt = "kvn";
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            ADD_FAILURE() << "not a file dialog";
            w->close();
            return;
        }
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->selectedNameFilter(), "Tab Delim ASCII (*.txt)");
        EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()), QFileInfo(dir));
        dialog->selectNameFilter("CSV ASCII (*.csv)");
        // A name typed without an extension gets defaultExt "kvn", whatever filter is selected.
        typeFileName(dialog, "peaks");  // without an extension
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogResult r = ShowFileDialog(request);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.filterIndex, 3);
    EXPECT_EQ(QFileInfo(r.fileName), QFileInfo(dir + "/peaks.kvn"));

    // A typed extension stays as it is; Cancel reports cancelled.
    whenModal([&](QWidget* w) {
        typeFileName(w, "peaks.txt");
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(QFileInfo(ShowFileDialog(request).fileName), QFileInfo(dir + "/peaks.txt"));
    // Rejecting the dialog reports cancelled.
    whenModal([](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); });
    EXPECT_TRUE(ShowFileDialog(request).cancelled);
}

TEST(FileDialogTest, RealOpenDialogWithAnIndexBeyondTheFilterUsesTheFirstEntry) {
    RealDialogs real;
    const QString dir = testing_support::tempFolder();
    {
        // The file must exist because the open dialog accepts only existing files; the inner block
        // closes it.
        QFile f(dir + "/a.kvn");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileDialogRequest request;
    request.filter = "Korvane file (*.kvn)|*.kvn|All Files (*.*)|*.*";
    // An index past the two entries selects the first, and the result reports index 1.
    request.filterIndex = 4;  // kept from a longer filter
    request.initialDir = dir;
    whenModal([&](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->selectedNameFilter(), "Korvane file (*.kvn)");
        typeFileName(dialog, "a.kvn");
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogResult r = ShowFileDialog(request);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(QFileInfo(r.fileName), QFileInfo(dir + "/a.kvn"));
}

TEST(DesktopTest, MousePointerIsASetNotAStack) {
    const struct {
        int shape;
        Qt::CursorShape cursor;
    } cases[] = {{vbHourglass, Qt::WaitCursor}, {vbCrosshair, Qt::CrossCursor},
                 {vbUpArrow, Qt::UpArrowCursor}, {vbArrow, Qt::ArrowCursor}};
    for (const auto& c : cases) {
        // Each shape is set twice; after a single vbDefault no override cursor may remain, so a
        // repeated set must not stack a second override.
        SetMousePointer(c.shape);
        SetMousePointer(c.shape);
        EXPECT_EQ(MousePointer(), c.shape);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.cursor);
    }
    SetMousePointer(vbHourglass);
    SetMousePointer(vbDefault);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DesktopTest, FoldersScreenAndEventPump) {
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(ProgramFolder().endsWith('/'));
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir()) << DataFolder().toStdString();

    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // A logical inch is 1440 twips, so twips per pixel times logical dpi is exactly 1440.
    EXPECT_DOUBLE_EQ(TwipsPerPixelX() * screen->logicalDotsPerInchX(), 1440.0);
    EXPECT_DOUBLE_EQ(TwipsPerPixelY() * screen->logicalDotsPerInchY(), 1440.0);
    EXPECT_GT(ScreenWidthTwips(), 0);
    // The screen size in twips must convert back to the exact pixel geometry.
    EXPECT_EQ(TwipsToPixelsX(ScreenWidthTwips()), screen->geometry().width());
    EXPECT_EQ(TwipsToPixelsY(ScreenHeightTwips()), screen->geometry().height());
    // At 96 dpi, 1440 twips is one inch, which is 96 pixels.
    if (qFuzzyCompare(screen->logicalDotsPerInchX(), 96.0)) {
        EXPECT_EQ(TwipsToPixelsX(1440), 96);
    }

    bool ran = false;
    // The zero-delay timer runs only when events are processed, so DoEvents must deliver it before
    // returning.
    QTimer::singleShot(0, [&] { ran = true; });
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST(DesktopTest, ClipboardTextRoundTripAndClear) {
    // Tabs, CRLF and leading blanks must survive the round trip unchanged.
    const QString text = "2.000\t100\r\n  3.5\tQuartz";
    ClipboardSetText(text);
    EXPECT_TRUE(ClipboardHasText());
    EXPECT_EQ(ClipboardText(), text);
    ClipboardClear();
    EXPECT_FALSE(ClipboardHasText());
    EXPECT_EQ(ClipboardText(), QString());
}
