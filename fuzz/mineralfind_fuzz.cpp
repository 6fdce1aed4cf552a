// The mineral database's Find with any text, column and window, on the
// shipped (read-only) database and on the user's editable copy.  Oracle:
// Find never changes a byte of either database file.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "FuzzSupport.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"

namespace {

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Minerals* window = [] {
        fuzz::ensureApplication();
        const QString folder = fuzz::runFolder() + "/minerals";
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(KORVANE_BUILD_DATA) + "/x-ray.db", folder + "/x-ray.db");
        setMineralDataFolder(folder);
        OpenMineralsDatabase();
        Minerals* w = Minerals::loaded();
        if (!w) fuzz::fail("the database window did not open", fuzz::messages.join('\n'));
        return w;
    }();
    static const QByteArray shipped = hashOf(shippedMineralDB());

    fuzz::Input in{data, size};
    const uint8_t choice = in.byte();
    // Text, column and window, separated by NUL bytes.
    const QList<QByteArray> parts = in.rest().split('\0');
    static const QString columns[] = {"Mineral Name", "d1", "d2", "d3", "d1,d2", "d1,d2,d3", "D1", ""};
    const QString text = QString::fromUtf8(parts.value(0));
    const QString column = parts.size() > 1 ? QString::fromUtf8(parts[1]) : columns[choice % 8];
    const QString tolerance = parts.size() > 2 ? QString::fromUtf8(parts[2]) : QStringLiteral("0.01");

    // Now and then on the user's copy with editing switched on.
    const bool editing = (choice & 0x80) != 0;
    if (editing != window->mnuEdit2[0]->isChecked()) window->mnuEdit2_Click(editing ? 0 : 1);
    const QString user = userMineralDB();
    const QByteArray userBefore = hashOf(user);

    window->Text1->setText(text);
    window->Combo1[0]->setEditText(column);
    window->Combo2->setEditText(tolerance);
    window->Command1[0]->click();

    FUZZ_CHECK(hashOf(shippedMineralDB()) == shipped, "the shipped database changed: " + text);
    FUZZ_CHECK(hashOf(user) == userBefore, "the user's database changed: " + text);
    fuzz::messages.clear();
    return 0;
}
