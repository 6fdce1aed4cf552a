#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <map>
#include <memory>

// Each application's values live in "<folder>/<application>.ini", one group
// per section.  Sections and keys are stored as they were last written and
// found without regard to letter case: writing a key removes its other
// spellings, so each key exists once.  Reads and writes go through an index
// of the stored keys and cost the same whatever the store holds.  Values are
// always written and read as one text.

namespace platform {

namespace {

// One application's store: its file and an index of the stored keys by
// their letter-case-blind path ("options/peakwidth"), built once when the
// file is opened and kept up to date by every write, so that a read or a
// write costs the same whatever the store holds.  A file edited by hand may
// hold one key under several spellings: the index lists them all.
struct AppStore {
    std::unique_ptr<QSettings> settings;
    QHash<QString, QStringList> index;
};

struct Store {
    QString folder;
    bool folderSet = false;
    std::map<QString, AppStore> open;  // by application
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
    for (auto& [app, open] : s.open) open.settings->sync();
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

QString canonical(const QString& path) { return path.toLower(); }

AppStore& storeFor(const QString& app) {
    Store& s = store();
    auto it = s.open.find(app);
    if (it != s.open.end()) return it->second;
    if (!s.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(closeAll);
        s.cleanupRegistered = true;
    }
    // QSettings makes the folder when it first writes.
    AppStore open;
    open.settings = std::make_unique<QSettings>(settingsFolder() + '/' + fileNameFor(app), QSettings::IniFormat);
    const QStringList keys = open.settings->allKeys();
    open.index.reserve(keys.size());
    for (const QString& key : keys) open.index[canonical(key)].append(key);
    return s.open.emplace(app, std::move(open)).first->second;
}

QString pathOf(const QString& section, const QString& key) { return section + '/' + key; }

// The path under which (section, key) is stored (its own spelling first),
// or an empty text.
QString findPath(const AppStore& open, const QString& section, const QString& key) {
    const QString path = pathOf(section, key);
    const auto it = open.index.constFind(canonical(path));
    if (it == open.index.constEnd() || it->isEmpty()) return QString();
    return it->contains(path) ? path : it->first();
}

QString textOf(const QVariant& value) {
    // A file edited by hand may hold a list ("a, b" without quotes).
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def) {
    AppStore& open = storeFor(app);
    const QString path = findPath(open, section, key);
    if (path.isEmpty()) return def;
    return textOf(open.settings->value(path));
}

bool HasSetting(const QString& app, const QString& section, const QString& key) {
    return !findPath(storeFor(app), section, key).isEmpty();
}

int SettingCount(const QString& app) { return int(storeFor(app).index.size()); }

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    AppStore& open = storeFor(app);
    const QString path = pathOf(section, key);
    QStringList& spellings = open.index[canonical(path)];
    for (const QString& other : std::as_const(spellings))
        if (other != path) open.settings->remove(other);
    spellings = QStringList{path};
    open.settings->setValue(path, QVariant(value));
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
    AppStore& open = storeFor(app);
    const auto it = open.index.find(canonical(pathOf(section, key)));
    if (it == open.index.end()) return;
    for (const QString& path : std::as_const(*it)) open.settings->remove(path);
    open.index.erase(it);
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

bool syncSettings(QString* failedFile) {
    bool written = true;
    for (auto& [app, open] : store().open) {
        open.settings->sync();
        if (open.settings->status() == QSettings::AccessError && written) {
            written = false;
            if (failedFile) *failedFile = open.settings->fileName();
        }
    }
    return written;
}

}  // namespace platform
