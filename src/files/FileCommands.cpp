#include "files/FileCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <exception>
#include <limits>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/PeakFile.h"
#include "files/RecentFiles.h"
#include "platform/SafeSave.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "platform/StartValues.h"

using namespace platform;

namespace {

const QString kSaveAsFilter = QStringLiteral(
    "Korvane File (*.kvn)|*.kvn|Tab Delim ASCII (*.txt)|*.txt|CSV ASCII (*.csv)|*.csv|All Files (*.*)|*.*");
const QString kUnknownFormat = QStringLiteral("Unable to Save this File Format");
const QString kSaveFileError = QStringLiteral("Save File Error");
const QString kSaveFailed = QStringLiteral("Save Failed");

void switchDocumentMenus(bool on) {
    if (!frameWidget()) return;
    QAction* undo = frameMenuItem(QStringLiteral("mnuUndo"));
    for (QAction* a : frameSheetSwitchedItems()) {
        if (a == undo && on) continue;  // only an edit switches Undo on
        a->setEnabled(on);
    }
    if (on) {
        if (QAction* n = frameMenuItem(QStringLiteral("mnuNew"))) n->setEnabled(true);  // New is never switched off
    }
    for (const QString& key : sheetSwitchedButtonKeys())
        if (QAction* b = frameToolButton(key)) b->setEnabled(on);
}

// The format Save As writes, as a filter entry: the typed name's extension
// when it names one of the three formats (a file's name never contradicts
// its content), else the entry chosen in the dialog.
int saveAsFormatIndex(const QString& fileName, int filterIndex) {
    static const char* const extensions[] = {".kvn", ".txt", ".csv"};
    for (int i = 0; i < 3; ++i)
        if (fileName.endsWith(QLatin1String(extensions[i]), Qt::CaseInsensitive)) return i + 1;
    return filterIndex;
}

// While a save runs: the hourglass and AllowManyRows; both undone on every
// way out.
struct SaveGuard {
    SaveGuard() {
        SetMousePointer(vbHourglass);
        AllowManyRows = true;
    }
    ~SaveGuard() {
        AllowManyRows = false;
        SetMousePointer(vbDefault);
    }
};

// Writes the sheet's grid; reports a failure ("Save Failed") and returns
// false.
bool writeSheet(Main1* sheet, const QString& path, PeakFileFormat format) {
    QString error;
    if (WritePeakFile(*sheet->Grid1, path, format, error)) return true;
    SetMousePointer(vbDefault);
    MsgBox(error, vbExclamation, kSaveFailed);
    return false;
}

}  // namespace

void EnableMenus() {
    switchDocumentMenus(true);
    MenusEnabled = true;
}

void DisableMenus() {
    switchDocumentMenus(false);
    MenusEnabled = false;
}

Main1* RegisterNewSheet(QString* error) {
    QMdiArea* area = frameSheetArea();
    if (!area) {
        if (error) *error = QStringLiteral("There is no program window");
        return nullptr;
    }
    // Sheet indexes and sheet numbers are 16-bit: the 32768th sheet of a run
    // cannot be made.
    constexpr int kLimit = std::numeric_limits<int16_t>::max();
    const size_t next = Sheets.size();
    if (next > size_t(kLimit) || SheetNumber >= kLimit) {
        if (error) *error = QStringLiteral("Overflow");
        return nullptr;
    }
    SheetIndex = int(next);
    SheetState.resize(next + 1);
    Sheets.resize(next + 1);
    auto* sheet = new Main1;  // its load sets the caption, the grid and InUse
    Sheets[next] = sheet;
    sheet->showInArea(area);
    sheet->Tag = QString::number(SheetIndex);
    sheet->FilePath.clear();
    return sheet;
}

void SetSheetPath(Main1* sheet, const QString& path) {
    if (!sheet) return;
    sheet->FilePath = path;
    // The caption keeps its "Sheet" number "-" part (the first dash, within
    // the 11 characters the longest sheet number needs).
    const QString caption = sheet->Caption();
    const int dash = vb::InStr(vb::Left(caption, 11), QStringLiteral("-"));
    sheet->setCaption(dash > 0 ? vb::Left(caption, dash) + path : path);
}

Main1* FileNew() {
    SetMousePointer(vbHourglass);
    EnableMenus();
    FileName.clear();
    QString error;
    Main1* sheet = nullptr;
    try {
        sheet = RegisterNewSheet(&error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!sheet) {
        SetMousePointer(vbDefault);
        MsgBox(error, vbExclamation, QStringLiteral("Error"));
        return nullptr;
    }
    if (SheetStatus* record = SheetRecord(sheet)) {
        record->Saved = false;
        record->Dirty = false;
    }
    SetMousePointer(vbDefault);
    return sheet;
}

void FileSave(Main1* sheet) {
    if (!sheet) sheet = ActiveSheet();
    if (!sheet) return;
    FileName = sheet->FilePath;
    const QString extension = vb::UCase(vb::Right(FileName, 3));
    if (SheetStatus* record = SheetRecord(sheet)) record->SaveAsFlag = false;
    if (FileName.isEmpty()) {
        FileSaveAs(sheet);
        return;
    }

    PeakFileFormat format;
    if (extension == QLatin1String("KVN")) {
        format = PeakFileFormat::Own;
    } else if (extension == QLatin1String("TXT")) {
        format = PeakFileFormat::TabText;
    } else {
        MsgBox(kUnknownFormat, vbExclamation, kSaveFileError);
        DialogCancel = true;
        return;
    }
    {
        SaveGuard busy;
        if (!writeSheet(sheet, FileName, format)) {
            DialogCancel = true;
            return;
        }
    }
    if (SheetStatus* record = SheetRecord(sheet)) {
        record->Dirty = false;
        record->Saved = true;
        record->SaveAsFlag = false;
    }
}

void FileSaveAs(Main1* sheet) {
    if (!sheet) sheet = ActiveSheet();
    if (!sheet) return;
    QPointer<Main1> target(sheet);
    if (SheetStatus* record = SheetRecord(sheet)) record->SaveAsFlag = true;

    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save As");
    request.filter = kSaveAsFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled || !target) {
        DialogCancel = true;
        SetMousePointer(vbDefault);
        return;
    }
    CMDialog1FilterIndex = chosen.filterIndex;

    PeakFileFormat format;
    switch (saveAsFormatIndex(chosen.fileName, chosen.filterIndex)) {
    case 1: format = PeakFileFormat::Own; break;
    case 2: format = PeakFileFormat::TabText; break;
    case 3: format = PeakFileFormat::CommaText; break;
    default:
        // "All Files (*.*)" names no format: nothing is written and the
        // sheet stays as it was.
        SetMousePointer(vbDefault);
        MsgBox(kUnknownFormat, vbExclamation, kSaveFileError);
        DialogCancel = true;
        return;
    }
    FileName = chosen.fileName;

    {
        SaveGuard busy;
        // Tab text also takes the sheet into the peak table (only the active
        // sheet can be read into it).
        if (format == PeakFileFormat::TabText && sheet == ActiveSheet()) {
            ReadGrid();
            // A sheet the table refuses (its own message) is written all the
            // same; the refusal must not stop the next command.
            CancelFlag = false;
            SetMousePointer(vbHourglass);
        }
        if (!writeSheet(sheet, FileName, format)) {
            DialogCancel = true;
            return;
        }
    }
    SetSheetPath(sheet, FileName);
    if (SheetStatus* record = SheetRecord(sheet)) {
        record->Dirty = false;
        record->Saved = true;
    }
}

void registerPeakFileCommands() {
    registerMenuHandler(QStringLiteral("mnuOpen"), [](int) { FileOpen(); });
    registerMenuHandler(QStringLiteral("mnuFileUpdate"), [](int index) { OpenRecent(index); });
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(FileName, Files, MenusEnabled, CMDialog1FilterIndex, WriteFaultHook, SaveStepFaultHook);
}  // namespace

void resetFileValues() {
    kAtStart.restore();
}
