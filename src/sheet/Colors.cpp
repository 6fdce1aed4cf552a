#include "sheet/Colors.h"

#include <QHash>
#include <QString>
#include <stdexcept>

#include "sheet/PeakTable.h"

void AssignColors() {
    const int count = PeakCount;
    if (count < 0 || count > MaxPeakRows || size_t(count) >= PeakColor.size() || size_t(count) >= PeakName.size())
        throw std::out_of_range("Subscript out of range");
    // Each row not yet coloured starts a new name: the running number goes
    // up by one and every row of that name takes it.  The number goes back
    // to 1 once it has passed 42, but only while rows 2.. are looked through
    // for the name, so a table of one row simply gets 2.
    int running = 1;
    QHash<QString, float> given;  // the number of each name met so far
    for (int i = 1; i <= count; ++i) {
        const QString& name = PeakName[size_t(i)];
        auto it = given.constFind(name);
        if (it != given.constEnd() && i >= 2) {
            PeakColor[size_t(i)] = it.value();
            continue;
        }
        ++running;
        PeakColor[size_t(i)] = float(running);
        given.insert(name, float(running));
        if (count >= 2 && running > 42) running = 1;
    }
}
