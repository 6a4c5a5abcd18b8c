#include "modules/statements/ZEBInternetDeleteDataAction.h"

#include "core/collections/CPBroadcastArray.h"
#include "modules/statements/ZEBCompteTel.h"

ZEBInternetDeleteDataAction::ZEBInternetDeleteDataAction(ZEBCompteTel& module)
    : ZEBCompteTelAction(kZEBTelUndoTexts, 4, kZEBTelUndoTexts, 3, module)
{
}

bool ZEBInternetDeleteDataAction::Do()
{
    if (GetSelectedLines().empty())
        return false;
    {
        CPStackArrayLoad batch(mModule.GetDisplayedLines());
        for (const ZEBInternetDataItem& line : GetSelectedLines())
            TakeLine(line);
    }
    mModule.WriteStore();
    mModule.SelectNextLineToCheck(true);
    return true;
}
