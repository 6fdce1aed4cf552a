// The per-user settings store: text values by application, section and key.
// Keys and sections are compared without regard to letter case.
#pragma once

#include <QString>

namespace platform {

// Returns the stored text, or `def` when the key is missing.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = QString());
// True when the key exists.
bool HasSetting(const QString& app, const QString& section, const QString& key);
// How many keys the application's store holds (each key once, whatever
// its spellings).
int SettingCount(const QString& app);
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
void DeleteSetting(const QString& app, const QString& section, const QString& key);

// Where the store lives: by default the user's configuration folder; tests
// point it at a folder of their own.  Flushes and reopens the store.
void setSettingsFolder(const QString& folder);
QString settingsFolder();
// Writes pending changes to disk.  Returns false when a store's file could
// not be written (a folder without write rights, a full disk), with that
// file's path in `failedFile`.
bool syncSettings(QString* failedFile = nullptr);

}  // namespace platform
