// Print settings and page set-up shared by every print job: the settings
// that the print dialog fills, the page set-up that applies them to the
// printer, the print scale that centres a picture on the page, and the error
// report of a failed job.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

#include "platform/Dialogs.h"

namespace platform {
class Printer;
class RuntimeError;
}

// Print settings: the last confirmed choice of the print dialog, kept for
// the run (not stored in the settings).
inline QString PaperSize;       // "1", "8", "9", "11", "24", "25", "26" or "256"; "" before the first OK
inline QString PaperName;       // "A2" or "A1", read only with PaperSize "256"
inline int16_t Orientation = 0;  // 1 portrait, 2 landscape; 0 before the first OK
inline int16_t Copies = 1;       // at least 1

// The user-defined sheets, in twips (centimetres x 1440 / 2.54, rounded).
inline constexpr int A2WidthTwips = 23811, A2HeightTwips = 33676;
inline constexpr int A1WidthTwips = 33676, A1HeightTwips = 47679;

// Restores the print settings to their start-up state.
void resetPrintSettings();

// The page set-up every job applies after the print dialog, on the current
// printer: orientation, then the paper (code 256: scale mode twips and the
// A2 or A1 size).  Throws platform::RuntimeError when the printer refuses a
// value (an orientation of 0 or an empty paper code before the dialog was
// ever confirmed included).
void ApplyPageSetup(platform::Printer& printer);

// The printer scale that centres the area with corners (X1, Y1) and (X2, Y2)
// on the page with a margin, enlarging the extents by the aspect factor and
// the page's proportions.  Margin is doubled in place.  A page width or
// height of 0 or an aspect of 0 is a division by zero (RuntimeError 11).
void SetPrintScale(double& X1, double& Y1, double& X2, double& Y2, double& Aspect, double& Margin,
                   double& PageWidth, double& PageHeight, double& ExtentX, double& ExtentY, double& OriginY,
                   double& OriginX);

// The system's print dialog of a text job (dialog flags `flags`), opened on
// the current printer, Copies and the printer's orientation.  On OK the
// printer chosen becomes the current printer, its next document goes into
// the file chosen (if any) and Copies takes the number chosen (1 when it is
// not a whole number of at least 1); the caller applies the orientation of
// the result.  Cancel changes nothing.
platform::PrintDialogResult ChooseJobPrinter(int flags);

// The heading of a printed list, on a printer set to its font: each title
// bold and centred followed by an empty line, then the time and the date
// indented and an empty line.
void PrintListHeading(platform::Printer& printer, std::initializer_list<QString> titles);

// Shows a failed print job's error: its text, title "Print Error",
// exclamation icon.  A job the user cancelled (error 32755, the PDF file's
// name not given) shows nothing.
void ReportPrintError(const platform::RuntimeError& error);
