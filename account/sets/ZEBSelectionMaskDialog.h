// The criteria dialog of an account's filters and selections. The dialog belongs to the
// interface, which installs it at start-up (ZEBGetSelectionMaskDialog); until then the
// entry point answers false (cancelled). It edits the name and the mask in place and
// answers true when the user confirmed.
#pragma once

#include <functional>

#include "core/PString.h"
#include "records/ZEBSelectionMask.h"

class ZEBCompte;

// What the mask is edited as.
enum : SInt16 { kZEBMaskKindFilter = 0, kZEBMaskKindSelection = 1 };

using ZEBSelectionMaskDialog = std::function<bool(ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind)>;

// The installed dialog (process-wide).
ZEBSelectionMaskDialog& ZEBGetSelectionMaskDialog();

bool ZEBEditCompteSelectionMask(ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind);
