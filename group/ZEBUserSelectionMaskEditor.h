// The criteria editor of the group's masks (its filters and saved selections), installed
// by the interface at start-up; until then the entry point answers false (cancelled).
#pragma once

#include <functional>

#include "core/text/PString.h"
#include "records/ZEBSelectionMask.h"

class ZEBUserPreferences;

using ZEBUserSelectionMaskEditor =
    std::function<bool(ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask, SInt16 kind)>;

ZEBUserSelectionMaskEditor& ZEBGetUserSelectionMaskEditor();

// kind: kZEBMaskKindFilter, kZEBMaskKindSelection or kZEBMaskKindList.
bool ZEBEditUserSelectionMask(ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask, SInt16 kind);
