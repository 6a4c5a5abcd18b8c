// The writers the fault harness reaches through the application's windows (see
// FaultHarness.h): the program's ZEBCocoaApplication, offscreen, driven as its user.
#include "tests/killsafety/FaultHarness.h"

std::vector<FaultWriter> FaultApplicationWriters()
{
    std::vector<FaultWriter> writers;
    return writers;
}
