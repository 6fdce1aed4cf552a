// The main() of every test suite whose cases start from resetProgramState().
#include "support/TestSupport.h"

int main(int argc, char** argv) {
    return testing_support::runTestExecutable(argc, argv, testing_support::CaseStart::Reset);
}
