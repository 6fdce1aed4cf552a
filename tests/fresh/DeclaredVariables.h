// The program-wide variables the program's headers declare: every variable
// declared `inline` at namespace scope, not `const` or `constexpr` (the
// program's convention for its shared values, each in the header of the
// module that owns it).
#pragma once

#include <QString>
#include <vector>

namespace fresh_test {

struct DeclaredVariable {
    QString name;  // unqualified
    QString file;
};

// The variables declared in the text of one header.  Comments and the
// contents of string and character literals are skipped; an inline function
// (a body after its parameters) is no variable; `inline T a = 1, b = 2;`
// declares two.
std::vector<QString> declaredVariables(const QString& headerText);
// Those of every header (*.h) under `folder`, sorted by file.
std::vector<DeclaredVariable> declaredInHeaders(const QString& folder);

}  // namespace fresh_test
