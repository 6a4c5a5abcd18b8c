#include "modules/base/ZEBCompteDataViewer.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBPageSetupSet.h"

ZEBCompteDataViewer::ZEBCompteDataViewer(ZEBCompte* account, SInt16 windowId, SInt16 sortId, SInt16 columnsId)
    : ZEBDataViewer(account, false, account->GetPageSetups(), windowId,
                    account->GetPreferencesSet(), sortId, columnsId),
      mAccount(account)
{
}

ZEBCompteDataViewer::~ZEBCompteDataViewer() = default;

void ZEBCompteDataViewer::GetDocumentName(PString& name)
{
    Str255 text = {};
    if (mAccount)
        mAccount->GetName(text);
    name = PString(text);
}

bool ZEBCompteDataViewer::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (ZEBDataViewer::GetCommandState(command, enabled, marked))
        return true;
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
        if (group->GetCommandState(command, enabled, marked))
            return true;
    return mAccount->GetCommandState(command, enabled, marked);
}

bool ZEBCompteDataViewer::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (ZEBDataViewer::GetCommandState(command, enabled, marked))
        return ZEBDataViewer::RunCommand(command);
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent())
        if (group->GetCommandState(command, enabled, marked))
            return group->RunCommand(command);
    return mAccount->RunCommand(command);
}
