#include "group/ZEBUserDicoSet.h"

#include "core/CPAlerts.h"

namespace {
constexpr SInt16 kWordPromptItem = 59;   // "Élément du dictionnaire :"
}

ZEBUserDicoSet::ZEBUserDicoSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
    : ZEBUserRecordSet_T(group, 57, 58, storage, kType, indexSet, kOrderID)
{
}

ZEBUserDicoSet::~ZEBUserDicoSet() = default;

bool ZEBUserDicoSet::EditRecordTyped(StringPtr name, CPNullStruct&)
{
    PString word(name);
    if (!CPAskTextFromList(kZEBSetNamesList, kWordPromptItem, word))
        return false;
    CPCopyPString(word, name);
    return true;
}
