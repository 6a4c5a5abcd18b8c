// ZEBModule: the base of every module window (the modules of an account, of the group,
// the detail window). A module is a command handler that owns its window and prints
// itself, a broadcaster of 'MODU' messages, a listener of the group, a node of the
// object model (class 'Modu') and the owner of the undo handler every edit goes
// through. It keeps the currency it shows amounts in and converts into it.
//
// The page format is read from the document's page setups under the module id when
// the module is made and written back when it goes.
#pragma once

#include "core/CPActionHandler.h"
#include "core/CPBroadcaster.h"
#include "core/CPLifeControler.h"
#include "core/CPListener.h"
#include "modules/base/ZEBStoredPrintFormat.h"
#include "records/RecordTypes.h"
#include "storage/CPModelObject.h"
#include "ui/CPPrintableWindowOwner.h"
#include "ui/ZEBModuleInterface.h"

#include <vector>

class CPAction;
class ZEBCompte;
class ZEBPageSetupSet;
class ZEBWindowPosSet;

constexpr OSType kZEBModuleMessage = 'MODU';
enum : SInt32 {
    kModuleCurrencySet = 1,         // pointer to the 32-bit code
    kModuleStatusDisplaySet = 2,    // no parameter
};

constexpr OSType kZEBModuleClass = 'Modu';
constexpr OSType kZEBModuleTypeProperty = 'Type';

// Commands every module answers.
constexpr CPCommand kZEBModuleCommand = 100;   // run by the application for the module

// The status display commands of the lists' and reports' menus, and save.
constexpr CPCommand kZEBShowPlannedCommand = 1900;     // "Prévu"
constexpr CPCommand kZEBShowCommittedCommand = 1901;   // "Engagé"
constexpr CPCommand kZEBShowReconciledCommand = 1902;  // "Pointé"
constexpr CPCommand kZEBShowAllStatusesCommand = 1903; // "Tout"
constexpr CPCommand kZEBSaveCommand = 18;              // "Sauvegarder…"

// The attributes and minimum size of a module's own window.
constexpr UInt32 kZEBModuleWindowAttributes = 14;
constexpr SInt16 kZEBModuleWindowMinWidth = 1000;
constexpr SInt16 kZEBModuleWindowMinHeight = 500;

class ZEBModule : public CPLifeControler,
                  public CPCustomModelObject,
                  public CPListener,
                  public CPBroadcaster,
                  public CPPrintableWindowOwner,
                  public ZEBModuleInterface {
public:
    // ownerData: the document (account or group), handed to the window-owner part.
    // positions and pageSetups are the document's; not owned.
    ZEBModule(void* ownerData, CPModelObject* modelParent, SInt16 moduleID, ZEBWindowPosSet* positions,
              ZEBPageSetupSet* pageSetups);
    ~ZEBModule() override;
    ZEBModule(const ZEBModule&) = delete;
    ZEBModule& operator=(const ZEBModule&) = delete;

    SInt16 GetModuleID() const { return mModuleID; }
    ZEBWindowPosSet* GetWindowPositions() const { return mPositions; }
    ZEBPageSetupSet* GetPageSetups() const { return mPageSetups; }

    // --- Window -------------------------------------------------------------------------
    // Adopts the window, or makes a ZEBWindow of its own (id 1015, at least 1000 x 500),
    // then refreshes the currency.
    virtual void OpenWindow(CPWindow* window);

    // --- Status display -----------------------------------------------------------------
    // Broadcasts 'MODU' 2; modules that show status columns keep the flags.
    virtual void SetStatusDisplay(bool planned, bool committed, bool reconciled);
    virtual bool ShowsPlanned() { return true; }
    virtual bool ShowsCommitted() { return true; }
    virtual bool ShowsReconciled() { return true; }
    // 1900 to 1902: enabled, marked by their flag; 1903: enabled unless all three are
    // shown, its mark cleared only when unmarkShowAll. False for any other command.
    bool GetStatusCommandState(CPCommand command, bool& enabled, bool& marked, bool unmarkShowAll);
    // 1900 to 1902 invert their flag, 1903 shows all three. False for any other command.
    bool RunStatusCommand(CPCommand command);

    // Listens to the group and its currencies, then refreshes the currency.
    virtual void AttachToGroup();

    // --- Page format --------------------------------------------------------------------
    virtual void LoadPrintFormat(ZEBPageSetupSet* pageSetups, SInt16 moduleID);
    // Writes the format's block under the module id; forget drops the set afterwards.
    virtual void SavePrintFormat(bool forget);
    // The format's saved form (what the page setups hold for the module).
    const std::vector<char>& GetFormatBlock() const { return mStoredFormat.GetBlock(); }

    // --- Currencies ---------------------------------------------------------------------
    // The currency the module's data are held in: the group's reference currency.
    DeviseCode GetReferenceCurrency() override;
    // Stores the display currency and broadcasts 'MODU' 1.
    virtual void SetCurrency(DeviseCode code);
    // The display currency's record in the group's currencies, 0 when none.
    virtual ResID GetCurrencyRecordId();
    // The display currency; when none was chosen, the group's currency record 1.
    DeviseCode GetCurrency() override;
    virtual void GetCurrencyName(PString& out);
    virtual void RefreshCurrency();
    // The stored display currency (0 before RefreshCurrency ran).
    DeviseCode GetStoredCurrency() const { return mCurrency; }

    // An amount in currency a (the same amount in b when b is not 0) in the module's
    // currency.
    double ConvertAmount(DeviseCode a, DeviseCode b, double amountA, double amountB);
    // An amount in the module's currency (the same amount in b when b is not 0) in the
    // currency target.
    double ConvertToCurrency(DeviseCode target, DeviseCode b, double amount, double amountB);
    double ConvertFromAccount(ZEBCompte& account, double amount);
    double ConvertToAccount(ZEBCompte& account, double amount);
    double ConvertFromReference(double amount);
    double ConvertToReference(double amount);

    // An informational alert with "OK".
    virtual void ShowAlert(ConstStr255Param text);

    // --- Undo ---------------------------------------------------------------------------
    CPActionHandler& GetUndoHandler() { return mUndo; }
    // Runs the action; it is kept for undo only when its Do answers true.
    bool PostAction(CPAction* action) { return mUndo.SubmitAction(action); }

    // --- Commands -----------------------------------------------------------------------
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

    // --- Identity and object model ------------------------------------------------------
    // The window's title, empty without a window.
    virtual void GetTitle(PString& title);
    void GetWindowTitle(PString& title) override { GetTitle(title); }
    // The title of its printouts (the header's and the document's): its title here; a
    // module a page shows answers its own, the page's window being the main window.
    void GetPrintTitle(PString& title) override { GetTitle(title); }
    virtual OSType GetKind() = 0;
    void GetName(PString& name) override { GetTitle(name); }
    bool GetProperty(OSType property, CPModelValue& value) override;
    // 'cwin': the window (1 when there is one).
    bool CountElements(OSType classCode, SInt32& count) override;
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;

    // 'CONT' 1 attaches to the group; 'RSRC' of the group's currencies refreshes the
    // currency.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    SInt16 mModuleID;
    CPActionHandler mUndo;
    ZEBWindowPosSet* mPositions;
    ZEBPageSetupSet* mPageSetups = nullptr;
    DeviseCode mCurrency = 0;
    ZEBStoredPrintFormat mStoredFormat;
};
