// Web pages, documents and external programs started from the frame: the
// four web-page items, the file converter and the external database program
// with their path dialogs, and the messages for a shell result.
#pragma once

#include <QString>

// Paths of the external programs (settings section Paths).
inline QString DataBase;  // the external XRD database program
inline QString Convert;   // the file-conversion program
// Defaults of the program's own pages.
inline const QString kDefaultHomePage = QStringLiteral("https://korvane.example.org/");
inline const QString kDefaultUpdatePage = QStringLiteral("https://korvane.example.org/update/");
// The program's own web pages (settings section Paths); placeholders until an
// installation sets real ones.  Only https addresses are opened.
inline QString HomePage = kDefaultHomePage;
inline QString UpdatePage = kDefaultUpdatePage;
// The system-information program of the About box (settings section Paths);
// empty: look for a common one.
inline QString SysInfo;

// Fixed addresses of the public databases.
inline const QString kAmericanMineralogistPage =
    QStringLiteral("https://rruff.geo.arizona.edu/AMS/amcsd.php");
inline const QString kRruffPage = QStringLiteral("https://rruff.info/");

// Default program paths: the program folder and the program's file name.
QString DefaultDataBasePath();
QString DefaultConvertPath();

// The message for a failing shell result (32 or less); empty for success.
QString ShellResultMessage(int result);
// Shows the message of a failing result in a message box (OK only, no icon,
// the application's title); returns true for success.
bool ReportShellResult(int result);

// Opens a web page (an https address; anything else is refused) and reports
// a failure.
void OpenWebPage(const QString& address);

// File > Convert File...: starts the converter from the program folder; when
// that fails, asks for its path and starts that.
void ConvertFile();
// Database > Open External Database and Options > Database...: asks for the
// program's path and starts it.
void OpenExternalDatabase();

// Registers the web-page items and the external-program items.
void registerShellCommands();
void resetShellValues();
