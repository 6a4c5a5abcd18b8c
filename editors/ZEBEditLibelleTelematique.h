// The bank-label rule dialog (1212): the start of a statement line's label and a word it
// holds (the rule's name, "start\word"), then what the operation receives.
#pragma once

#include "records/LibelleTelematique.h"

class ZEBCompte;

constexpr SInt16 kZEBLibelleTelematiqueDialog = 1212;

namespace ZEBEditors {

bool ZEBEditLibelleTelematique(ZEBCompte* account, StringPtr name, LibelleTelematique& record);

} // namespace ZEBEditors
