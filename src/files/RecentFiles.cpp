#include "files/RecentFiles.h"

#include <QAction>
#include <algorithm>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"

namespace {
constexpr int kRecentCount = 4;

QAction* recentItem(int index) {
    return frameMenuItem(QStringLiteral("mnuFileUpdate"), index);
}
}  // namespace

void UpdateRecent() {
    for (int i = 1; i <= kRecentCount; ++i)
        if (recentItem(i - 1)) Files[size_t(i)] = frameRecentCaption(i - 1);

    // The first entry equal to FileName (or, when none is, the last entry)
    // leaves its place; the entries above it move down one and FileName
    // becomes entry 1.
    int from = kRecentCount;
    for (int i = 1; i <= kRecentCount; ++i) {
        if (Files[size_t(i)] == FileName) {
            from = i;
            break;
        }
    }
    for (int i = from; i > 1; --i) Files[size_t(i)] = Files[size_t(i) - 1];
    Files[1] = FileName;

    UpdateFrameRecentItems();
}

void OpenRecent(int index) {
    if (index < 0 || index >= kRecentCount) return;
    QAction* item = recentItem(index);
    FileName = item ? frameRecentCaption(index) : Files[size_t(index) + 1];
    OpenPeakFile();
}
