// Crystal colour numbers of the peak table.
#include <gtest/gtest.h>

#include "sheet/Colors.h"
#include "sheet/PeakTable.h"
#include "support/TestSupport.h"

namespace {
// Stores the names from index 1 and sets PeakCount to their number. Entries past the count keep
// whatever an earlier case left there.
void setNames(const QStringList& names) {
    PeakCount = int(names.size());
    for (int i = 0; i < names.size(); ++i) PeakName[size_t(i) + 1] = names[i];
}
}  // namespace

// An empty name counts as a name of its own: in the second case it takes the next free number, 4.
TEST(AssignColors, NamesGetNumbersTwoToFortyThreeInOrderOfFirstAppearance) {
    struct Case {
        const char* name;
        QStringList names;
        std::vector<float> colors;
    } cases[] = {
        {"one row", {"Quartz"}, {2}},
        {"two names mixed", {"Quartz", "Calcite", "Quartz", "", "Calcite", ""}, {2, 3, 2, 4, 3, 4}},
        {"case counts", {"quartz", "Quartz", "quartz"}, {2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNames(c.names);
        AssignColors();
        for (size_t i = 0; i < c.colors.size(); ++i) EXPECT_EQ(PeakColor[i + 1], c.colors[i]) << i + 1;
    }
}

// There are 47 names. The first 42 take 2 to 43, and the 43rd, 44th and 45th wrap round to 2, 3
// and 4. Each repeat takes the number its first appearance received.
TEST(AssignColors, TheFortyThirdNameStartsAgainAtTwo) {
    QStringList names;
    for (int i = 1; i <= 45; ++i) names << QString("mineral %1").arg(i);
    names << "mineral 1" << "mineral 43";
    setNames(names);
    // PeakCount is 47 here, so entry 47 holds the last name, and the 99 has to give way to mineral
    // 43's number.
    PeakColor[47] = 99;  // past the table: untouched
    AssignColors();
    for (int i = 1; i <= 42; ++i) EXPECT_EQ(PeakColor[size_t(i)], float(i + 1)) << i;
    EXPECT_EQ(PeakColor[43], 2.0f);
    EXPECT_EQ(PeakColor[44], 3.0f);
    EXPECT_EQ(PeakColor[45], 4.0f);
    EXPECT_EQ(PeakColor[46], 2.0f);  // mineral 1 again
    EXPECT_EQ(PeakColor[47], 2.0f);  // mineral 43 again
}
