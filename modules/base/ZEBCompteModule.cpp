#include "modules/base/ZEBCompteModule.h"
#include "modules/base/ZEBPrintPreview.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteModelObject.h"
#include "account/ZEBContainer.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPWindow.h"

ZEBCompteModule::ZEBCompteModule(ZEBCompte& account, SInt16 moduleID)
    : ZEBModule(&account, &account.GetModelObject(), moduleID, account.GetWindowPositions(), account.GetPageSetups()),
      CPLifeDependant(&account),
      mAccount(account)
{
    mTotals.Init();
    mAccount.AddModule(this);
}

ZEBCompteModule::~ZEBCompteModule() { mAccount.RemoveModule(this); }

DeviseCode ZEBCompteModule::GetReferenceCurrency() { return mAccount.GetCurrency(); }

// --- Opening and totals ----------------------------------------------------------------------

void ZEBCompteModule::Open(CPWindow* window)
{
    OpenWindow(window);
    if (ZEBContainer* container = ZEBContainer::GetCurrent())
        container->AttachListener(this);
    AttachToGroup();
    mAccount.AttachListener(this);
}

void ZEBCompteModule::Rebuild()
{
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (op.header.deleted)
            continue;
        OperationAdded(id, op);
        if (op.sousOpsNbr <= 0)
            continue;
        SousOperation sop;
        UInt32 sousId = 0;
        for (bool sub = mAccount.FirstSousOperationOf(op, sop, sousId); sub;
             sub = mAccount.NextSousOperationOf(op, sop, sousId))
            if (!sop.header.deleted)
                SousOperationAdded(id, op, sousId, sop);
    }
    NotifyListeners(kZEBCompteModuleMessage, kCModRebuilt, nullptr);
}

void ZEBCompteModule::ResetTotals()
{
    mOperationCount = 0;
    mTotals.Init();
    NotifyListeners(kZEBCompteModuleMessage, kCModTotalsReset, nullptr);
}

void ZEBCompteModule::SetOperationCount(SInt64 count)
{
    mOperationCount = count;
    NotifyListeners(kZEBCompteModuleMessage, kCModOperationCountSet, &count);
}

void ZEBCompteModule::SetTotals(const ExtMontantSet* totals)
{
    if (totals)
        mTotals = *totals;
    NotifyListeners(kZEBCompteModuleMessage, kCModTotalsSet, const_cast<ExtMontantSet*>(totals));
}

void ZEBCompteModule::AddToTotals(const Operation& op, double sign)
{
    // The side is the sign of the amount itself: expenses are sums of negative amounts.
    mTotals.AddByStatus(op.status, op.montant > 0, sign * op.montant);
}

// --- The account's changes -------------------------------------------------------------------

void ZEBCompteModule::OperationAdded(UInt32 id, const Operation& op)
{
    AddToTotals(op, 1);
    ++mOperationCount;
    ZEBCompteOperationMessage message{id, op};
    NotifyListeners(kZEBCompteModuleMessage, kCModOperationAdded, &message);
}

void ZEBCompteModule::OperationModified(UInt32 id, const Operation& before, const Operation& after)
{
    AddToTotals(before, -1);
    AddToTotals(after, 1);
    ZEBCompteOperationChangeMessage message{id, before, after};
    NotifyListeners(kZEBCompteModuleMessage, kCModOperationModified, &message);
}

void ZEBCompteModule::OperationRemoved(UInt32 id, const Operation& op)
{
    AddToTotals(op, -1);
    --mOperationCount;
    ZEBCompteOperationMessage message{id, op};
    NotifyListeners(kZEBCompteModuleMessage, kCModOperationRemoved, &message);
}

void ZEBCompteModule::SousOperationAdded(UInt32 operationId, const Operation& op, UInt32 sousId,
                                         const SousOperation& sop)
{
    ZEBCompteSousOperationMessage message{operationId, op, sousId, sop};
    NotifyListeners(kZEBCompteModuleMessage, kCModSousOperationAdded, &message);
}

void ZEBCompteModule::SousOperationModified(UInt32 operationId, const Operation& op, UInt32 sousId,
                                            const SousOperation& before, const SousOperation& after)
{
    ZEBCompteSousOperationChangeMessage message{operationId, op, sousId, before, after};
    NotifyListeners(kZEBCompteModuleMessage, kCModSousOperationModified, &message);
}

void ZEBCompteModule::SousOperationRemoved(UInt32 operationId, const Operation& op, UInt32 sousId,
                                           const SousOperation& sop)
{
    ZEBCompteSousOperationMessage message{operationId, op, sousId, sop};
    NotifyListeners(kZEBCompteModuleMessage, kCModSousOperationRemoved, &message);
}

void ZEBCompteModule::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kZEBCompteMessage && broadcaster == static_cast<CPBroadcaster*>(&mAccount)) {
        switch (code) {
        case kCompteCurrencySet: RefreshCurrency(); break;
        case kCompteOperationAdded:
            if (const auto* m = static_cast<const ZEBCompteOperationMessage*>(param))
                OperationAdded(m->id, m->operation);
            break;
        case kCompteOperationModified:
            if (const auto* m = static_cast<const ZEBCompteOperationChangeMessage*>(param))
                OperationModified(m->id, m->before, m->after);
            break;
        case kCompteOperationDeleted:
            if (const auto* m = static_cast<const ZEBCompteOperationMessage*>(param))
                OperationRemoved(m->id, m->operation);
            break;
        case kCompteSousOperationAdded:
            if (const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param))
                SousOperationAdded(m->operationId, m->operation, m->sousOperationId, m->sousOperation);
            break;
        case kCompteSousOperationModified:
            if (const auto* m = static_cast<const ZEBCompteSousOperationChangeMessage*>(param))
                SousOperationModified(m->operationId, m->operation, m->sousOperationId, m->before, m->after);
            break;
        case kCompteSousOperationDeleted:
            if (const auto* m = static_cast<const ZEBCompteSousOperationMessage*>(param))
                SousOperationRemoved(m->operationId, m->operation, m->sousOperationId, m->sousOperation);
            break;
        default: break;
        }
    }
    ZEBModule::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Commands ----------------------------------------------------------------------------------

bool ZEBCompteModule::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    // "Tout" is not marked here.
    if (GetStatusCommandState(command, enabled, marked, true))
        return true;
    if (command == kZEBSaveCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    if (ZEBModule::GetCommandState(command, enabled, marked))
        return true;
    if (mAccount.GetCommandState(command, enabled, marked))
        return true;
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group && group->GetCommandState(command, enabled, marked);
}

bool ZEBCompteModule::RunCommand(CPCommand command)
{
    if (RunStatusCommand(command))
        return true;
    if (ZEBModule::RunCommand(command))
        return true;
    if (mAccount.RunCommand(command))
        return true;
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group && group->RunCommand(command);
}

bool ZEBCompteModule::CountElements(OSType classCode, SInt32& count)
{
    if (classCode == 'Oper') {
        count = SInt32(mOperationCount);
        return true;
    }
    count = 0;
    return false;
}

// --- Printing and place ------------------------------------------------------------------------

PString ZEBCompteModule::AccountTitle(SInt16 entry)
{
    Str255 name = {};
    mAccount.GetName(name);
    PString title(360, entry);
    CPReplacePlaceholders(title, name);
    return title;
}

PString ZEBCompteModule::ListPrintTitle()
{
    Str255 name = {};
    mAccount.GetName(name);
    Str255 group = {};
    if (ZEBUserPreferences* current = ZEBUserPreferences::GetCurrent())
        current->GetShownName(group);
    PString title(kZEBAccountPrintTitles, group[0] ? kZEBListPrintTitle : kZEBListPrintTitleAlone);
    if (group[0])
        CPReplacePlaceholders(title, group, name);
    else
        CPReplacePlaceholders(title, name);
    return title;
}

void ZEBCompteModule::GetPrintTitle(PString& title)
{
    Str255 name = {};
    mAccount.GetName(name);
    title = PString(name);
}

CPWindowOwner* ZEBCompteModule::CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format)
{
    PString title;
    printable.GetPrintTitle(title);
    if (title.IsEmpty())
        GetPrintTitle(title);
    // A dependant of the module, itself the account's: the preview goes with the account
    // and never outlives the printable it shows.
    return ZEBPrintPreview::OpenInOwnWindow(&mAccount, this, printable, format, title, mAccount.GetWindowPositions());
}

bool ZEBCompteModule::FindInAccount(UInt32& outIndex) const
{
    return mAccount.FindModule(const_cast<ZEBCompteModule*>(this), outIndex);
}
