#include "dialogs/CPResourceSetKeyChooser.h"

namespace {

CPResourceSetKeyChooser* gChooser = nullptr;

} // namespace

CPResourceSetKeyChooser::~CPResourceSetKeyChooser()
{
    if (gChooser == this)
        gChooser = nullptr;
}

CPResourceSetKeyChooser* CPGetResourceSetKeyChooser() { return gChooser; }

void CPSetResourceSetKeyChooser(CPResourceSetKeyChooser* chooser) { gChooser = chooser; }
