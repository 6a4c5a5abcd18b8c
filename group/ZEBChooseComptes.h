// The choice of accounts among the group's account files: a choose-item list titled
// "Comptes" with one row per file, every row selected at first. The interface installs
// the chooser at start-up (ZEBSetChooseComptes); until then every call answers false
// (cancelled) and leaves the chosen list untouched.
#pragma once

#include <functional>
#include <vector>

#include "core/files/CPFileSpec.h"

using ZEBChooseComptesProc = std::function<bool(const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& chosen)>;

// True when the user confirmed; chosen then holds, in the files' order, the picked ones.
bool ZEBChooseComptes(const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& outChosen);

// Installs the chooser (an empty one restores the cancelling default); answers the
// previous one so that tests can put it back.
ZEBChooseComptesProc ZEBSetChooseComptes(ZEBChooseComptesProc chooser);
