// The criteria editor of an account's masks. The editor belongs to the interface, which
// installs it at start-up (ZEBGetSelectionMaskDialog); until then the entry point answers
// false (cancelled). It edits the name and the mask in place and answers true when the
// user confirmed.
#pragma once

#include <functional>

#include "core/text/PString.h"
#include "records/ZEBSelectionMask.h"

class ZEBCompte;

using ZEBSelectionMaskEditor = std::function<bool(ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind)>;

// The installed dialog (process-wide).
ZEBSelectionMaskEditor& ZEBGetSelectionMaskDialog();

bool ZEBEditCompteSelectionMask(ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind);
