// Times the row commands near the top of a 50000-row sheet and Replace All
// over a 50000 x 8 sheet.  Run by hand: build with -DKORVANE_BENCH=ON, then
// ./bench/editing_bench
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Settings.h"
#include "sheet/FindReplace.h"
#include "sheet/Main1.h"
#include "sheet/RowCommands.h"


int main(int argc, char** argv) {
    // Always offscreen, even under a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    resetProgramState();
    // The frame is created but never shown.
    createFrame();
    // Every message box is answered with OK.
    platform::DialogHandler answers;
    answers.msgBox = [](const QString&, int, const QString&) { return int(platform::vbOK); };
    platform::setDialogHandler(answers);

    Main1* sheet = ActiveSheet();
    platform::Grid* g = sheet->Grid1;
    const int rows = 50000;
    // Row 1 is the header row, so the data fills rows 2 to 50001.
    g->setMaxRows(rows + 1);
    // Painting stays off for the 400000 writes and is turned back on once they are done.
    g->setReDraw(false);
    const char* names[] = {"Quartz", "Calcite", "albite", "Dolomite"};
    // Row r = 2 gets "5.002", "2", "1.50020", "1 0 1" and names[2]. Column 5 cycles the four
    // names, so "Quartz" lands on every row with r % 4 == 0: 12500 rows.
    for (int r = 2; r <= rows + 1; ++r) {
        g->SetText(1, r, QString::number(5 + r * 0.001, 'f', 3));
        g->SetText(2, r, QString::number(r % 997));
        g->SetText(3, r, QString::number(1.5 + r * 0.0001, 'f', 5));
        g->SetText(4, r, "1 0 1");
        g->SetText(5, r, QString::fromLatin1(names[r % 4]));
        g->SetText(6, r, "2");
        g->SetText(7, r, "x");
        g->SetText(8, r, "y");
    }
    g->setReDraw(true);

    const int repeats = 10;
    g->Col = 1;
    g->Row = 3;
    g->Action(0);
    // The ten inserts and then the ten deletes leave the row count as it was; each total is
    // divided by `repeats` for a per-command figure.
    const double insert = millis([&] {
        for (int i = 0; i < repeats; ++i) InsertRow();
    });
    const double remove = millis([&] {
        for (int i = 0; i < repeats; ++i) DeleteRow();
    });
    std::printf("Insert Row at row 3 of %d rows: %.2f ms each\n", rows, insert / repeats);
    std::printf("Delete Row at row 3 of %d rows: %.2f ms each\n", rows, remove / repeats);

    ShowReplaceText();
    ReplaceText* d = ReplaceText::loaded();
    d->Text1->setText("Quartz");
    d->Text2->setText("SiO2");
    g->Col = 1;
    g->Row = 1;
    g->Action(0);
    // Button index 2 is timed as Replace All, and index 0 below as Find.
    const double replaceAll = millis([&] { d->Command3D1_Click(2); });
    int replaced = 0;
    // Counts column 5 cells that now read "SiO2"; with the cycle above this is expected to be
    // 12500.
    for (int r = 2; r <= rows + 1; ++r) replaced += g->GetText(5, r) == "SiO2";
    std::printf("Replace All over %d x 8 cells (a grid of %d columns): %.1f ms, %d replacements\n", rows,
                g->MaxCols(), replaceAll, replaced);
    // A text found nowhere makes Find sweep every cell once.
    d->Text1->setText("no such text");
    const double findNext = millis([&] { d->Command3D1_Click(0); });
    std::printf("Find of a missing text over the same grid (one full sweep): %.1f ms\n", findNext);
    closeAllProgramWindows();
    return 0;
}
