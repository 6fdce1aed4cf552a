#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <map>
#include <memory>

// Each application's values live in "<folder>/<application>.ini", one group
// per section.  Sections and keys are stored as they were last written and
// found without regard to letter case: writing a key removes its other
// spellings, so each key exists once.  Values are always written and read as
// one text.

namespace platform {

namespace {

struct Store {
    QString folder;
    bool folderSet = false;
    std::map<QString, std::unique_ptr<QSettings>> open;  // by application
    bool cleanupRegistered = false;
};

// Never destroyed at exit: the open files are flushed and closed by a
// routine that runs while the application object goes down.
Store& store() {
    static Store* s = new Store;
    return *s;
}

void closeAll() {
    Store& s = store();
    for (auto& [app, settings] : s.open) settings->sync();
    s.open.clear();
}

QString defaultFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Korvane");
}

QString fileNameFor(const QString& app) {
    QString name = app.trimmed();
    for (QChar& c : name)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 32) c = '_';
    if (name.isEmpty() || name == "." || name == "..") name = QStringLiteral("_");
    return name + QStringLiteral(".ini");
}

QSettings& settingsFor(const QString& app) {
    Store& s = store();
    auto it = s.open.find(app);
    if (it != s.open.end()) return *it->second;
    if (!s.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(closeAll);
        s.cleanupRegistered = true;
    }
    // QSettings makes the folder when it first writes.
    auto settings = std::make_unique<QSettings>(settingsFolder() + '/' + fileNameFor(app), QSettings::IniFormat);
    QSettings& ref = *settings;
    s.open.emplace(app, std::move(settings));
    return ref;
}

QString canonical(const QString& name) { return name.toLower(); }

QString pathOf(const QString& section, const QString& key) { return section + '/' + key; }

// Every stored path of (section, key), in whatever letter case it was
// written; the canonical spelling first when present.
QStringList storedPaths(QSettings& settings, const QString& section, const QString& key) {
    QStringList paths;
    const QString path = pathOf(section, key);
    if (settings.contains(path)) paths << path;
    const QString wantSection = canonical(section), wantKey = canonical(key);
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        if (canonical(group) != wantSection) continue;
        settings.beginGroup(group);
        const QStringList keys = settings.childKeys();
        settings.endGroup();
        for (const QString& k : keys) {
            const QString p = group + '/' + k;
            if (canonical(k) == wantKey && p != path) paths << p;
        }
    }
    return paths;
}

// The path under which (section, key) is stored, or an empty text.
QString findPath(QSettings& settings, const QString& section, const QString& key) {
    const QString path = pathOf(section, key);
    if (settings.contains(path)) return path;
    const QStringList paths = storedPaths(settings, section, key);
    return paths.isEmpty() ? QString() : paths.first();
}

QString textOf(const QVariant& value) {
    // A file edited by hand may hold a list ("a, b" without quotes).
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def) {
    QSettings& settings = settingsFor(app);
    const QString path = findPath(settings, section, key);
    if (path.isEmpty()) return def;
    return textOf(settings.value(path));
}

bool HasSetting(const QString& app, const QString& section, const QString& key) {
    return !findPath(settingsFor(app), section, key).isEmpty();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    QSettings& settings = settingsFor(app);
    const QString path = pathOf(section, key);
    for (const QString& other : storedPaths(settings, section, key))
        if (other != path) settings.remove(other);
    settings.setValue(path, QVariant(value));
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
    QSettings& settings = settingsFor(app);
    for (const QString& path : storedPaths(settings, section, key)) settings.remove(path);
}

void setSettingsFolder(const QString& folder) {
    closeAll();
    Store& s = store();
    s.folder = folder;
    s.folderSet = !folder.isEmpty();
}

QString settingsFolder() {
    const Store& s = store();
    return s.folderSet ? s.folder : defaultFolder();
}

void syncSettings() {
    for (auto& [app, settings] : store().open) settings->sync();
}

}  // namespace platform
