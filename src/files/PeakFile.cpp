#include "files/PeakFile.h"

#include <QDate>
#include <QPointer>
#include <algorithm>
#include <exception>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/RecentFiles.h"
#include "platform/SafeSave.h"
#include "files/TextLines.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

const QString kOpenFilter = QStringLiteral("Korvane file (*.kvn)|*.kvn|All Files (*.*)|*.*");
const QString kOpenErrorTitle = QStringLiteral("Open File Error");

// Every way out of a read (and every message it shows) first puts back
// painting, GridBusy and the default pointer.
struct ReadGuard {
    QPointer<Main1> sheet;
    void restore() const {
        GridBusy = false;
        if (sheet && sheet->Grid1) sheet->Grid1->setReDraw(true);
        SetMousePointer(vbDefault);
    }
    ~ReadGuard() { restore(); }
};

// A line with anything but Tabs in it.
bool holdsText(QStringView line) {
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c != u'\t'; });
}

// Row line k into grid row k: field i into column i, fields past the last
// peak-file column dropped; cells the line has no field for keep their text.
void pasteRowLine(platform::Grid* grid, int row, QStringView line) {
    QStringView fields[PeakFileColumns];
    int count = 0;
    qsizetype start = 0;
    while (count < PeakFileColumns) {
        const qsizetype tab = line.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? line.size() : tab;
        fields[count++] = line.sliced(start, end - start);
        if (tab < 0) break;
        start = tab + 1;
    }
    grid->cells()->setRowCells(row, 1, fields, count);
}

// Reads the peak file FileName into the new sheet.  Reports its failures
// ("Cannot Open File" with the given style) and returns false.
bool readPeakFile(Main1* sheet, int cannotOpenStyle) {
    ReadGuard guard{sheet};
    SetMousePointer(vbHourglass);
    const auto cannotOpen = [&guard, cannotOpenStyle] {
        guard.restore();
        MsgBox(QStringLiteral("Cannot Open File"), cannotOpenStyle, kOpenErrorTitle);
        return false;
    };
    try {
        // The lines are read one at a time from the file, in pieces: neither
        // the whole file nor a string per line is held, only the cells kept.
        FileLineStream lines;
        if (!lines.open(FileName)) return cannotOpen();
        QStringView line;
        if (!lines.next(line)) return cannotOpen();
        if (line != PeakFileHeader && line != ScanPeakFileHeader) {
            guard.restore();
            MsgBox(QStringLiteral("This file is not a Korvane file."), vbExclamation, kOpenErrorTitle);
            return false;
        }
        // The date line, then the radiation line; a file ending inside its
        // header cannot be opened.
        if (!lines.next(line) || !lines.next(line)) return cannotOpen();
        const QString radiation = line.toString();

        constexpr qsizetype kHeaderLines = 3;
        const int count = int(std::min<qsizetype>(lines.lineCount() - kHeaderLines, MaxPeakFileRows));
        platform::Grid* grid = sheet->Grid1;
        // The sheet gets one grid row per row line (never fewer than a new
        // sheet has), so that a saved sheet comes back row for row.
        if (count > grid->MaxRows()) grid->setMaxRows(count);
        grid->setReDraw(false);
        GridBusy = true;
        grid->cells()->reserveRows(count);
        for (int k = 1; k <= count && lines.next(line); ++k) pasteRowLine(grid, k, line);
        // Past the limit only lines holding text count: the empty last rows a
        // full sheet writes do not make the sheet's own file unreadable.
        bool tooLarge = false;
        while (!tooLarge && lines.next(line)) tooLarge = holdsText(line);
        if (lines.failed()) return cannotOpen();
        if (tooLarge) {
            guard.restore();
            MsgBox(QStringLiteral("Your file is too large (>50000 Rows).  This does not appear to be a XRD file."),
                   vbExclamation, kOpenErrorTitle);
            return false;
        }

        // Finishing steps of a successful read.
        grid->setFocus();
        grid->Col = 1;
        grid->Row = 1;
        grid->Action(0);
        SetSheetPath(sheet, FileName);
        UpdateRecent();
        guard.restore();
        Wavelength = radiation;
        ShowFrameWavelength();
        if (SheetStatus* record = SheetRecord(sheet)) {
            record->Dirty = false;
            record->Saved = false;
        }
        EnableMenus();
        return true;
    } catch (const std::exception&) {
        return cannotOpen();
    }
}

// Makes the sheet a peak file goes into and reads the file into it; a sheet
// whose read failed keeps no path.
void openIntoNewSheet(bool formatAccepted, int cannotOpenStyle) {
    SetMousePointer(vbHourglass);
    Main1* sheet = RegisterNewSheet();
    if (!sheet) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("Cannot Open File"), cannotOpenStyle, kOpenErrorTitle);
        return;
    }
    EnableMenus();
    SetSheetPath(sheet, QString());
    ClearSheetText();
    if (!formatAccepted) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("Unable to Open this File Format"), vbExclamation, kOpenErrorTitle);
        return;
    }
    readPeakFile(sheet, cannotOpenStyle);
}

}  // namespace

QString PeakFileField(QString text) {
    const auto isBreak = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    // Most texts hold none: they are handed on without a copy.
    if (std::none_of(text.cbegin(), text.cend(), isBreak)) return text;
    std::replace_if(text.begin(), text.end(), isBreak, QChar(u' '));
    return text;
}

QByteArray PeakFileBytes(const platform::Grid& grid, PeakFileFormat format, const QString& date,
                         const QString& wavelength) {
    const platform::GridModel* cells = grid.cells();
    const int rows = grid.MaxRows();
    const int cols = grid.MaxCols();
    // Built as bytes in one pass: Latin-1 while every character fits, and
    // once more in UTF-8 when one does not (EncodeFileText's rule).
    const auto build = [&](bool utf8, bool& fits) {
        QByteArray out;
        out.reserve(qsizetype(rows) * (std::max(cols, 9) + 2) + 64);
        fits = true;
        const auto append = [&](const QString& text) {
            if (text.isEmpty()) return;
            if (utf8) {
                out += text.toUtf8();
                return;
            }
            for (QChar ch : text) {
                if (ch.unicode() > 0xFF) {
                    fits = false;
                    return;
                }
                out += char(ch.unicode());
            }
        };
        if (format == PeakFileFormat::Own) {
            for (const QString& line : {PeakFileHeader, date, PeakFileField(wavelength)}) {
                append(line);
                out += "\r\n";
            }
        }
        for (int r = 1; r <= rows && fits; ++r) {
            if (format == PeakFileFormat::CommaText) {
                for (int c = 1; c <= 8; ++c) {
                    append(PeakFileField(cells->cell(c, r)));
                    out += ',';
                }
            } else {
                int tabs = 0;  // Tabs owed before the next cell with text
                for (int c = 1; c <= cols; ++c) {
                    if (c > 1) ++tabs;
                    const QString text = PeakFileField(cells->cell(c, r));
                    if (text.isEmpty()) continue;
                    out.append(tabs, '\t');
                    tabs = 0;
                    append(text);
                }
                out.append(tabs, '\t');
            }
            out += "\r\n";
        }
        return out;
    };
    bool fits = true;
    QByteArray bytes = build(false, fits);
    // Latin-1 bytes that read back as UTF-8 would change the text: UTF-8 then.
    if (!fits || ReadsAsUtf8(bytes)) bytes = build(true, fits);
    return bytes;
}

bool WritePeakFile(const platform::Grid& grid, const QString& path, PeakFileFormat format, QString& error) {
    try {
        const QByteArray bytes = PeakFileBytes(grid, format, vb::DateText(QDate::currentDate()), Wavelength);
        return WriteFileReplacing(path, bytes, error);
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("Out of memory");
        return false;
    }
}

void FileOpen() {
    FileDialogRequest request;
    request.save = false;
    request.title = QStringLiteral("Open");
    request.filter = kOpenFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    FileName = chosen.fileName;
    CMDialog1FilterIndex = chosen.filterIndex;
    openIntoNewSheet(chosen.filterIndex == 1, vbExclamation);
}

void OpenPeakFile() { openIntoNewSheet(true, vbOKOnly); }
