// Reading a scan window's scan: from its file or from the peak table.
#include "scan/ScanRead.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

#include "files/ImportScan.h"
#include "files/ScanReaders.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "scan/ScanModel.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;
using scanfile::ScanFormat;

namespace {

// This pairs a reader format with the header lines it skips and the type text shown for the
// window. Entries are indexed by file type minus one.
struct FormatOf {
    ScanFormat format;
    int headerLines;
    const char* typeText;
};
// Readers of the five types: the scan window reads one header line more
// than the sheet import of the same delimited formats.
constexpr FormatOf kFormats[5] = {
    {ScanFormat::Rruff, 4, "RRuff (*.rruff)"},
    {ScanFormat::XyProcessed, 5, "XY Processed (*.txt)"},
    {ScanFormat::Sietronics, 10, "Sietronics (*.cpi)"},
    {ScanFormat::Dbw, 1, "DBW Type"},
    {ScanFormat::ScanPI, 1, "ScanPI"},
};

// The normal pointer is restored before the message, so a failure does not leave the hourglass
// showing. It returns false so callers can write return fail(...).
bool fail(const QString& text) {
    SetMousePointer(vbDefault);
    MsgBox(text, vbExclamation, OpenFileErrorTitle);
    return false;
}

}  // namespace

// Widens by a tenth of the span at each end, in single precision. For example, 100..1100 becomes
// 0..1200, and a zero span stays zero.
void WidenScanRange(ScanModel& m) {
    const float r = (m.ScanYMax - m.ScanYMin) / 10.0f;
    m.ScanYMax += r;
    m.ScanYMin -= r;
}

bool ReadScanFile(ScanModel& m) {
    SetMousePointer(vbHourglass);
    // These are the start values of the running minimum and maximum below.
    m.ScanYMin = 9999999.0f;
    m.ScanYMax = -9999.0f;
    // This is set before the read, so it holds even when the read fails.
    TTPrec = 3;
    const QFileInfo info(m.ScanFileName);
    const QDateTime stamp = info.lastModified();
    // A file whose modification time cannot be read gets an empty date.
    m.ScanFileDate = stamp.isValid() ? vb::DateText(stamp.date()) + u' ' + vb::TimeText(stamp.time()) : QString();

    // The type is checked before indexing kFormats.
    if (m.ScanFileType < 1 || m.ScanFileType > 5) return fail(UnableToOpenFormatText);
    const FormatOf& f = kFormats[m.ScanFileType - 1];
    m.ScanFileTypeText = QString::fromLatin1(f.typeText);

    // One pass over the file, stopped at the window's limits.
    const scanfile::ScanPoints scan = scanfile::readScanPoints(m.ScanFileName, f.format, f.headerLines,
                                                               scanfile::StepPrecision::Single,
                                                               scanfile::ScanTarget::ScanWindow);
    // Too many lines is tested first because it has its own message.
    if (scan.error == scanfile::ScanError::TooManyLines) return fail(FileTooLargeText);
    if (!scan.ok() || scan.count() == 0) return fail(CannotOpenFileText);

    const int n = scan.count();
    for (int i = 0; i < n; ++i) {
        const float x = scan.x[size_t(i)], y = scan.y[size_t(i)];
        // Points are stored from index 1, and element 0 is not written.
        m.ScanX[size_t(i) + 1] = x;
        m.ScanY[size_t(i) + 1] = y;
        m.ScanYMax = std::max(m.ScanYMax, y);
        m.ScanYMin = std::min(m.ScanYMin, y);
    }
    m.ScanPoints = n;
    // Only Sietronics, DBW and ScanPI take start and step from the header. Sietronics also takes
    // the end and the radiation.
    if (scan.headerRead && f.format != ScanFormat::Rruff && f.format != ScanFormat::XyProcessed) {
        m.ScanStart = float(scan.nextX);
        m.ScanStep = float(scan.step);
        if (f.format == ScanFormat::Sietronics) {
            m.ScanEnd = float(scan.end);
            m.ScanWavelength = scan.radiation;
        }
    }
    // The raw range is saved before WidenScanRange changes the plotted one.
    m.RawYMin = m.ScanYMin;
    m.RawYMax = m.ScanYMax;
    m.ScanXMin = m.ScanX[1];
    m.ScanXMax = m.ScanX[size_t(n)];
    WidenScanRange(m);
    SetMousePointer(vbDefault);
    return true;
}

bool ReadOverlayFile(ScanModel& m, const QString& path, int type) {
    // The slot and type are checked before reading. Overlays are 1-based, so an OverlayCount at
    // capacity means no slot is left.
    if (type < 1 || type > 5 || m.OverlayCount >= OverlayCapacity) return false;
    const FormatOf& f = kFormats[type - 1];
    // One pass over the file, stopped at an overlay's limit.
    const scanfile::ScanPoints scan = scanfile::readScanPoints(path, f.format, f.headerLines,
                                                               scanfile::StepPrecision::Double,
                                                               scanfile::ScanTarget::Overlay);
    // The count is raised only after this test, so a failed read leaves the model unchanged.
    if (!scan.ok() || scan.count() == 0) return false;

    const int n = scan.count();
    const size_t j = size_t(++m.OverlayCount);
    std::vector<float>& x = m.OverlayX.at(j);
    std::vector<float>& y = m.OverlayY.at(j);
    // Both vectors hold n+1 elements, element 0 stays 0, and the points are copied from index 1.
    x.assign(size_t(n) + 1, 0.0f);
    y.assign(size_t(n) + 1, 0.0f);
    std::copy(scan.x.begin(), scan.x.end(), x.begin() + 1);
    std::copy(scan.y.begin(), scan.y.end(), y.begin() + 1);
    m.OverlayPoints.at(j) = n;
    // The delimited formats widen the window's range by their points.
    if (f.format == ScanFormat::Rruff || f.format == ScanFormat::XyProcessed) {
        // The count check above guarantees the range is not empty. Other formats leave the
        // window's range alone.
        const auto [low, high] = std::minmax_element(scan.y.begin(), scan.y.end());
        m.ScanYMin = std::min(m.ScanYMin, *low);
        m.ScanYMax = std::max(m.ScanYMax, *high);
    }
    return true;
}

bool ReadScanFromTable(ScanModel& m) {
    const int n = PeakCount;
    // An empty table, or one larger than the window holds, is rejected before any point is
    // written.
    if (n < 1 || n > ScanCapacity) return false;
    // The y range is not reset here, so the minimum and maximum also take whatever values the
    // model already holds.
    for (int i = 1; i <= n; ++i) {
        const float x = PeakTwoTheta.at(size_t(i)), y = PeakIntensity.at(size_t(i));
        m.ScanX[size_t(i)] = x;
        m.ScanY[size_t(i)] = y;
        m.ScanYMax = std::max(m.ScanYMax, y);
        m.ScanYMin = std::min(m.ScanYMin, y);
    }
    m.ScanPoints = n;
    m.ScanXMin = m.ScanX[1];
    m.ScanXMax = m.ScanX[size_t(n)];
    m.RawYMin = m.ScanYMin;
    m.RawYMax = m.ScanYMax;
    // Only the bottom is widened, so 0..500 becomes -50..500.
    m.ScanYMin = m.ScanYMin - 0.1f * (m.ScanYMax - m.ScanYMin);
    return true;
}
