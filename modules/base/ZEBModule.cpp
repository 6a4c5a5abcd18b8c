#include "modules/base/ZEBModule.h"

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPAlerts.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBWindow.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "storage/CPResourceSet.h"

namespace {

// Commands a module handles and disables unless it supports them itself.
bool IsDisabledEditCommand(CPCommand command)
{
    switch (command) {
    case 12: case 13: case 14: case 15: case 16:   // cut, copy, paste, clear, select all
    case 18:                                        // save
    case 500: case 501:                             // import, export
        return true;
    default: return false;
    }
}

} // namespace

ZEBModule::ZEBModule(void* ownerData, CPModelObject* modelParent, SInt16 moduleID, ZEBWindowPosSet* positions,
                     ZEBPageSetupSet* pageSetups)
    : CPCustomModelObject(modelParent, kZEBModuleClass),
      CPPrintableWindowOwner(ownerData),
      mModuleID(moduleID),
      mUndo(static_cast<CPCustomModelObject*>(this)),
      mPositions(positions)
{
    LoadPrintFormat(pageSetups, moduleID);
}

ZEBModule::~ZEBModule()
{
    // Its dependants (previews...) go while the module is still whole.
    DeleteDependants();
    try {
        SavePrintFormat(false);
    } catch (...) {
        // A page format that cannot be written stays as it was stored.
    }
    mUndo.ClearAction();
}

// --- Window -------------------------------------------------------------------------------

void ZEBModule::OpenWindow(CPWindow* window)
{
    if (window) {
        SetWindow(window);
    } else if (!GetWindow()) {   // opened again: the window it has stays
        auto* own = new ZEBWindow(mPositions, kZEBModuleWindowID, this, kCPDocumentWindow, nullptr,
                                  kZEBModuleWindowAttributes, nullptr);
        own->SetMinSize(kZEBModuleWindowMinWidth, kZEBModuleWindowMinHeight);
        SetWindow(own);
        SetOwnsWindow(true);
    }
    RefreshCurrency();
}

// --- Status display -------------------------------------------------------------------------

void ZEBModule::SetStatusDisplay(bool, bool, bool) { NotifyListeners(kZEBModuleMessage, kModuleStatusDisplaySet, nullptr); }

bool ZEBModule::GetStatusCommandState(CPCommand command, bool& enabled, bool& marked, bool unmarkShowAll)
{
    switch (command) {
    case kZEBShowPlannedCommand:
        enabled = true;
        marked = ShowsPlanned();
        return true;
    case kZEBShowCommittedCommand:
        enabled = true;
        marked = ShowsCommitted();
        return true;
    case kZEBShowReconciledCommand:
        enabled = true;
        marked = ShowsReconciled();
        return true;
    case kZEBShowAllStatusesCommand:
        enabled = !(ShowsPlanned() && ShowsCommitted() && ShowsReconciled());
        if (unmarkShowAll)
            marked = false;
        return true;
    default: return false;
    }
}

bool ZEBModule::RunStatusCommand(CPCommand command)
{
    switch (command) {
    case kZEBShowPlannedCommand: SetStatusDisplay(!ShowsPlanned(), ShowsCommitted(), ShowsReconciled()); return true;
    case kZEBShowCommittedCommand: SetStatusDisplay(ShowsPlanned(), !ShowsCommitted(), ShowsReconciled()); return true;
    case kZEBShowReconciledCommand: SetStatusDisplay(ShowsPlanned(), ShowsCommitted(), !ShowsReconciled()); return true;
    case kZEBShowAllStatusesCommand: SetStatusDisplay(true, true, true); return true;
    default: return false;
    }
}

void ZEBModule::AttachToGroup()
{
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        group->AttachListener(this);
        if (ZEBUserDevisesSet* devises = group->GetDevises())
            devises->AttachListener(this);
    }
    RefreshCurrency();
}

// --- Page format ----------------------------------------------------------------------------

void ZEBModule::LoadPrintFormat(ZEBPageSetupSet* pageSetups, SInt16 moduleID)
{
    mPageSetups = pageSetups;
    mModuleID = moduleID;
    mStoredFormat.Load(*this, pageSetups, moduleID);
}

void ZEBModule::SavePrintFormat(bool forget)
{
    mStoredFormat.Save(*this, mPageSetups, mModuleID);
    if (forget)
        mPageSetups = nullptr;
}

// --- Currencies ------------------------------------------------------------------------------

DeviseCode ZEBModule::GetReferenceCurrency()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetReferenceCurrency() : 0;
}

void ZEBModule::SetCurrency(DeviseCode code)
{
    mCurrency = code;
    NotifyListeners(kZEBModuleMessage, kModuleCurrencySet, &code);
}

ResID ZEBModule::GetCurrencyRecordId()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group && mCurrency != 0 ? group->FindCurrency(mCurrency) : 0;
}

DeviseCode ZEBModule::GetCurrency()
{
    if (mCurrency != 0)
        return mCurrency;
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetCurrencyCode(1) : 0;
}

void ZEBModule::GetCurrencyName(PString& out)
{
    out = PString();
    if (ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent()) {
        Str255 name = {};
        group->GetCurrencies().GetCurrencyName(mCurrency, name);
        out = name;
    }
}

void ZEBModule::RefreshCurrency() { SetCurrency(GetCurrency()); }

namespace {

double ToReference(DeviseCode code, double amount)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->ConvertToReferenceCurrency(code, amount) : amount;
}

double FromReference(DeviseCode code, double amount)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->ConvertFromReferenceCurrency(code, amount) : amount;
}

} // namespace

double ZEBModule::ConvertAmount(DeviseCode a, DeviseCode b, double amountA, double amountB)
{
    if (GetCurrency() == a)
        return amountA;
    if (b != 0 && b == mCurrency)
        return amountB;
    return FromReference(GetCurrency(), ToReference(a, amountA));
}

double ZEBModule::ConvertToCurrency(DeviseCode target, DeviseCode b, double amount, double amountB)
{
    if (GetCurrency() == target)
        return amount;
    if (b != 0 && b == target)
        return amountB;
    return FromReference(target, ToReference(GetCurrency(), amount));
}

double ZEBModule::ConvertFromAccount(ZEBCompte& account, double amount)
{
    return ConvertAmount(account.GetCurrency(), 0, amount, 0);
}

double ZEBModule::ConvertToAccount(ZEBCompte& account, double amount)
{
    return ConvertToCurrency(account.GetCurrency(), 0, amount, 0);
}

double ZEBModule::ConvertFromReference(double amount) { return FromReference(GetCurrency(), amount); }

double ZEBModule::ConvertToReference(double amount) { return ToReference(GetCurrency(), amount); }

void ZEBModule::ShowAlert(ConstStr255Param text) { CPNote(text); }

// --- Commands --------------------------------------------------------------------------------

bool ZEBModule::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kCPUndoCommand)
        return mUndo.GetCommandState(command, enabled, marked);
    if (IsDisabledEditCommand(command)) {
        enabled = false;
        marked = false;
        return true;
    }
    if (command == kZEBModuleCommand) {
        enabled = false;
        marked = false;
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            enabled = container->GetModuleCommandState(mModuleID, command);
        return true;
    }
    return CPPrintableWindowOwner::GetCommandState(command, enabled, marked);
}

bool ZEBModule::RunCommand(CPCommand command)
{
    if (command == kCPUndoCommand)
        return mUndo.RunCommand(command);
    if (command == kZEBModuleCommand) {
        if (ZEBContainer* container = ZEBContainer::GetCurrent())
            container->RunModuleCommand(mModuleID, command);
        return true;
    }
    return CPPrintableWindowOwner::RunCommand(command);
}

// --- Identity and object model ---------------------------------------------------------------

void ZEBModule::GetTitle(PString& title)
{
    title = PString();
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
}

bool ZEBModule::GetProperty(OSType property, CPModelValue& value)
{
    if (property == kZEBModuleTypeProperty) {
        value = CPModelValue::Integer(SInt64(GetKind()));
        return true;
    }
    return CPCustomModelObject::GetProperty(property, value);
}

bool ZEBModule::CountElements(OSType classCode, SInt32& count)
{
    if (classCode == 'cwin') {
        count = 1;
        return true;
    }
    count = 0;
    return false;
}

bool ZEBModule::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode == 'cwin' && index == 1)
        if (CPWindow* window = GetWindow()) {
            element = CPModelObjectPtr::Borrowed(*window);
            return true;
        }
    return false;
}

void ZEBModule::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == kZEBContainerMessage && code == kContainerGroupOpened) {
        AttachToGroup();
        return;
    }
    if (kind == kCPResourceSetMessage) {
        ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
        if (group && broadcaster == static_cast<CPBroadcaster*>(group->GetDevises()))
            RefreshCurrency();
    }
}
