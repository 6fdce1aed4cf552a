#include "app/AppState.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThreadPool>

#include "app/MDIForm1.h"
#include "platform/ProgramStyle.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "platform/StartValues.h"

namespace {
QPointer<MDIForm1> g_frame;
}

MDIForm1* frame() { return g_frame.data(); }

Main1* ActiveSheet() {
    if (!g_frame) return nullptr;
    QMdiSubWindow* sub = g_frame->mdiArea->currentSubWindow();
    return sub ? qobject_cast<Main1*>(sub->widget()) : nullptr;
}

SheetStatus* SheetRecord(Main1* sheet) {
    if (!sheet) return nullptr;
    const int index = vb::CIntUnchecked(vb::Val(sheet->Tag));
    if (index < 0 || index >= int(SheetState.size())) return nullptr;
    return &SheetState[size_t(index)];
}

MDIForm1* createFrame() {
    // Qt's raster painting hands a large fill (a scroll bar's gradient) to
    // the global thread pool in pieces; for the program's small widgets,
    // waking a thread for each piece costs more than the piece.  One worker
    // takes them in turn.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    destroyFrame();
    platform::useProgramStyle();
    g_frame = new MDIForm1;
    g_frame->Load();
    return g_frame.data();
}

void destroyFrame() {
    if (!g_frame) return;
    MDIForm1* f = g_frame.data();
    for (QMdiSubWindow* w : f->mdiArea->subWindowList()) {
        if (auto* sheet = qobject_cast<Main1*>(w->widget())) sheet->Unload();
    }
    g_frame = nullptr;
    delete f;
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(Sheets, SheetState, SheetIndex, SheetNumber, Graph2Windows, Graph2Count, Graph3Windows, Graph3Count, WinDir, CancelFlag, OKFlag, DialogCancel, MsgResult, ScreenWidth, ScreenHeight);
}  // namespace

void resetAppState() {
    kAtStart.restore();
}
