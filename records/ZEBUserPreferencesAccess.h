// ZEBUserPreferencesAccess: what the model objects of the group's accounts list need
// of the group document. The group document implements it.
#pragma once

#include "core/files/CPFileSpec.h"

class ZEBCompteAccess;

class ZEBUserPreferencesAccess {
public:
    virtual ~ZEBUserPreferencesAccess() = default;

    // The open account document of the accounts list entry at that 1-based position;
    // false when that account is not open.
    virtual bool FindOpenAccount(SInt16 position, ZEBCompteAccess*& account) = 0;
    // The file of that entry when it is known or found (the group may ask the user to
    // locate it).
    virtual bool ResolveAccountFile(SInt16 position, CPFileSpec& file) = 0;
};
