// Reading every setting at start-up and writing it back at shutdown.
//
// The store keeps text values under the application "Korvane", in the
// sections Files, Paths, Options, Wavelengths, Fonts, AxesTitle and Colors.
// Encodings: texts as they are; 16-bit integers and colours (red + 256 green
// + 65536 blue) as decimal text; sizes and the peak width as decimal text with
// a full stop; flags as "True" / "False" (read back, a number counts as false
// for 0 and true otherwise); the Enter direction `Grid` as "-1" / "0".
#pragma once

#include <QString>

// The application name under which the settings are kept.
inline const QString kSettingsApp = QStringLiteral("Korvane");

// Reads every setting from the store into the program-wide values, each with
// its default when the key is missing.  A stored text that does not convert
// to its value's type (or lies outside the range the program accepts for it)
// gives that key's default; the other keys keep what they read.
void ReadSettings();
// Writes every setting to the store.  Keys that are no longer needed (the
// wavelengths above the list's length) are left as they are.  Returns false
// when the store's file could not be written, with its path in `failedFile`.
bool WriteSettings(QString* failedFile = nullptr);
