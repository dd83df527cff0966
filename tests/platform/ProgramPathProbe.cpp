#include "platform/ProgramPath.h"

#include <cstdio>

// Prints the path the program finds for itself; the tests run copies of it from odd places.
int main() {
    std::fputs(RunningProgramPath().c_str(), stdout);
    return 0;
}
