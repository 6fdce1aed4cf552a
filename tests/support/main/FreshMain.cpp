// The main() of the fresh-start suite: each case starts with the program's
// values as their initialisers leave them, as main() starts the program (no
// reset at all).
#include "support/TestSupport.h"

int main(int argc, char** argv) {
    return testing_support::runTestExecutable(argc, argv, testing_support::CaseStart::AsProgram);
}
