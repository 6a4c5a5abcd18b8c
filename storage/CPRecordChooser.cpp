#include "storage/CPRecordChooser.h"

namespace {
CPRecordChooser* gChooser = nullptr;
}

CPRecordChooser::~CPRecordChooser() = default;

CPRecordChooser* CPGetRecordChooser()
{
    return gChooser;
}

void CPSetRecordChooser(CPRecordChooser* chooser)
{
    gChooser = chooser;
}
