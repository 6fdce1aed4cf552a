// The printer object and the list of printers.
//
// A Printer is a drawing surface over the printed page (see Surface.h): its
// scale, lines, text and Print statements work as on a picture, with the
// inner area being the printable area of the page.  It adds the page set-up
// (paper size code, orientation, colour mode, copies, page width and height
// in twips) and the document: StartDoc (or else the first output) starts a
// document, NewPage starts the next page, EndDoc sends the document, KillDoc
// discards it.  A Print statement whose line would pass the bottom of the
// page goes on at the top of a new page.
//
// The printer list holds the system's printers (CUPS through Qt) and
// "Print to PDF", which writes each document into a PDF file: the user names
// the file when the document starts, unless an output folder is set (tests
// and batch runs), in which case each document gets a new numbered file
// there.  The document is written into a temporary file beside the one
// named, which replaces it only once the document is complete: a document
// that fails or is discarded leaves an existing file as it was.
#pragma once

#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Surface.h"

namespace platform {

// Paper size codes.
enum PaperSizeCode : int {
    vbPRPSLetter = 1,
    vbPRPSA3 = 8,
    vbPRPSA4 = 9,
    vbPRPSA5 = 11,
    vbPRPSCSheet = 24,
    vbPRPSDSheet = 25,
    vbPRPSESheet = 26,
    vbPRPSUser = 256,  // a size given by Width and Height
};

enum OrientationValue : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum ColorModeValue : int { vbPRCMMonochrome = 1, vbPRCMColor = 2 };

// The name of the PDF printer in the printer list.
inline const QString PdfPrinterName = QStringLiteral("Print to PDF");

class Printer : public Surface {
public:
    // A system printer by its name, or the PDF printer (PdfPrinterName).
    explicit Printer(const QString& deviceName);
    ~Printer() override;

    QString DeviceName() const { return m_deviceName; }
    bool isPdf() const { return m_pdf; }

    // 1 portrait, 2 landscape; anything else is refused (380).
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    // Paper size code (PaperSizeCode); an unknown code is refused (380).
    // Choosing 256 keeps the present page size as the user-defined size.
    int PaperSize() const { return m_paperCode; }
    void setPaperSize(int code);
    // 1 monochrome, 2 colour (380 otherwise).
    int ColorMode() const { return m_colorMode; }
    void setColorMode(int mode);
    // Copies the printer makes of the document (1 to 32767, 380 otherwise).
    int Copies() const { return m_copies; }
    void setCopies(int copies);

    // Page width and height in twips, as the page lies in the present
    // orientation.  Setting them gives the paper a user-defined size (code
    // 256); the values are the sheet's own width and height, which the
    // orientation then turns.
    double Width() const;
    double Height() const;
    void setWidth(double twips);
    void setHeight(double twips);

    // Document.  StartDoc starts one now (asking for the PDF file and
    // opening it): a refused file is a printer error (482) with the
    // system's reason, a cancelled file name step error 32755.  EndDoc of a
    // PDF document checks the file written (a complete PDF) before it
    // replaces the file named, and fails with the reason otherwise.
    void StartDoc();
    void NewPage();
    void EndDoc();
    void KillDoc();
    bool documentOpen() const { return m_painter != nullptr; }
    // The page being drawn (1 for the first), 0 outside a document.
    int Page() const { return m_page; }

    // For platform code that prints with Qt directly (the grid): the Qt
    // printer and the painter of the open document (the document starts if
    // none is open).  Plot code never uses them.
    QPrinter* qprinter() { return &m_printer; }
    QPainter* pagePainter() { return painter(); }

    // A file to print the next document into (PDF printer only), as the
    // system print dialog chose it.
    void setNextOutputFile(const QString& path) { m_nextOutputFile = path; }
    // The PDF file of the open or last document (the file named, not the
    // temporary file the open document goes into).
    QString outputFileName() const { return m_outputFile; }

    QSizeF deviceSize() const override;
    double dpiX() const override;
    double dpiY() const override;

protected:
    QPainter* painter() override;
    QPaintDevice* metricDevice() const override;
    bool continuesOnNewPage() const override { return true; }
    void startNewPage() override { NewPage(); }
    void eraseDevice() override {}

private:
    void applyLayout();
    QPageSize pageSizeFor(int code) const;
    QSizeF sheetTwips() const;  // the sheet's own (portrait) size in twips

    QString m_deviceName;
    bool m_pdf = false;
    QPrinter m_printer;
    QPainter* m_painter = nullptr;
    int m_page = 0;
    int m_orientation = vbPRORPortrait;
    int m_paperCode = vbPRPSA4;
    QSizeF m_userTwips;  // user-defined sheet (code 256), width x height
    int m_colorMode = vbPRCMColor;
    int m_copies = 1;
    QString m_nextOutputFile;
    QString m_outputFile;
    QString m_temporaryFile;  // what the open PDF document is written into
};

// The printers: the system's printers, then "Print to PDF".
std::vector<Printer*> Printers();
// The program's current printer.
Printer& CurrentPrinter();
// Makes a printer of the list the current one.
void setCurrentPrinter(Printer& printer);
// The printer of the list with that name, or none.
Printer* findPrinter(const QString& deviceName);

// Sends every PDF document into the folder (numbered files) and leaves the
// system's printers out of the list, so that nothing reaches a real printer;
// an empty folder goes back to the system's printers and asks for file
// names.  Either way the printers start afresh.
void setPrintOutputFolder(const QString& folder);
QString printOutputFolder();
// The PDF files written so far (in order) since the folder was set.
QStringList printedFiles();

}  // namespace platform
