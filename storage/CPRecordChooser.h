// CPRecordChooser: the choose dialog of a resource set ("Devises..." in a pop-up), which
// the interface installs at start-up; without one every choice answers cancelled.
#pragma once

#include "core/text/PString.h"

class CPResourceSet;

class CPRecordChooser {
public:
    virtual ~CPRecordChooser();
    // True with the chosen id (0: none, only when allowNone).
    virtual bool ChooseRecord(CPResourceSet& set, ConstStr255Param label, ResID& id, bool allowNone) = 0;
};

// The installed chooser or none; the caller keeps ownership and uninstalls it first.
CPRecordChooser* CPGetRecordChooser();
void CPSetRecordChooser(CPRecordChooser* chooser);
