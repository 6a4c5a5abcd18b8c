// The child without a display runs the documents' writers only.
#include "tests/killsafety/FaultHarness.h"

std::vector<FaultWriter> FaultApplicationWriters() { return {}; }
