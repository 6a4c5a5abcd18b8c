// CPResourceSetKeyChooser: the choose dialog of a resource set that a key typed in a
// resource-set combo opens (the framework's choose dialog, installed by the interface at
// start-up); without one every choice answers cancelled.
#pragma once

#include "core/text/PString.h"

class CPResourceSet;

class CPResourceSetKeyChooser {
public:
    virtual ~CPResourceSetKeyChooser();
    // The set's choose dialog titled with its plural name, offering no record and no edit
    // buttons, starting at id with key as the first key of its type-ahead. True with the
    // chosen id (0: none); key and modifiers become those that ended the choice (9 for a
    // Tab). positionStore: the window position kept between openings (may be null).
    virtual bool ChooseRecordByKey(CPResourceSet& set, ResID& id, unsigned char& key, UInt16& modifiers,
                                   SInt32* positionStore) = 0;
};

// The installed chooser or none; the caller keeps ownership and uninstalls it first.
CPResourceSetKeyChooser* CPGetResourceSetKeyChooser();
void CPSetResourceSetKeyChooser(CPResourceSetKeyChooser* chooser);
