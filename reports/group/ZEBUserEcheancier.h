// ZEBUserEcheancier: the schedule of due operations ("Echéancier"), module 9 of the
// group: what each included account reports as due (operations not yet reconciled above
// its thresholds, the occurrences its automatic operations will bring as its forecast
// counts them, days its balances cross its thresholds), kept sorted, shown on a month
// calendar by ZEBUserEcheancierView and written as events into a calendar. An open
// account reports its items itself; a closed one through the group's cache ('CEVT'),
// never for an account protected by a password.
#pragma once

#include <memory>
#include <vector>

#include "core/CPCalendar.h"
#include "core/collections/CPArray_T.h"
#include "modules/base/ZEBUserModule.h"
#include "records/ZEBUserEcheancierItem.h"

class CPSegmentedControl;
class ZEBEcheancierOrder;
class CPViewToolbarView;
class ZEBUserEcheancierView;

constexpr UInt8 kZEBEcheancierModuleNumber = 9;
constexpr SInt16 kZEBEcheancierModuleID = 1029;
constexpr OSType kZEBEcheancierKind = 'eEch';

enum : CPCommand {
    kEcheancierCmdPreviousMonth = 4300,
    kEcheancierCmdThisMonth = 4301,
    kEcheancierCmdNextMonth = 4302,
    kEcheancierCmdExport = 4310,
    kEcheancierCmdAutoExport = 4311,
};

struct ZEBEcheancierCompteInfos {
    ResID compteID;
    bool dirty;
};

class ZEBUserEcheancier : public ZEBUserModule, public CPCalendar {
public:
    ZEBUserEcheancier(ZEBUserPreferences* group, bool main);
    // Writes the calendar first when the group asks for it at every closing.
    ~ZEBUserEcheancier() override;

    OSType GetKind() override { return kZEBEcheancierKind; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // The base's, then both arrays emptied and the view redrawn.
    void NotifyModuleChanged() override;
    // Here: Rebuild.
    void ForEachOpenAccount() override;
    void AccountOpened(ZEBGroupAccount* account) override;
    void AccountClosing(ZEBGroupAccount* account) override;

    virtual void SetUpWindow(CPWindow* host);
    virtual void UpdateTitle();
    // "Famille (Echéancier) - Décembre 2026", the month the view shows: the title of its
    // own window, and of its printouts whatever window shows it.
    PString GetScheduleTitle();
    void GetPrintTitle(PString& title) override { title = GetScheduleTitle(); }
    void GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    // The month on the side whose body is wider (landscape on paper of the usual sizes),
    // every label whole over the lines it needs.
    SInt16 ChoosePrintOrientation(const Rect& upright, const Rect& turned) override;
    bool DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect) override;

    // Every included account's items again; the accounts that are neither open nor
    // cached are opened. The group's last built schedule is taken as it is while
    // nothing that reaches it changed.
    virtual void Rebuild();
    // Whether LoadAccountItems opens an account it cannot read otherwise.
    virtual bool OpensClosedAccounts() const { return true; }
    // One account's items, from the open account, else from the cache, else (when
    // allowed) from the account opened for it.
    virtual void LoadAccountItems(ResID id, bool openIfNeeded);
    virtual void RemoveAccount(ResID id);
    virtual void MarkDirty(ZEBGroupAccount* account);
    // The marked accounts' items loaded again (never from inside a paint).
    virtual void RefreshDirty();
    static void DescribeItem(const ZEBUserEcheancierItem& item, PString& out);
    // The calendar named after the group, written whole.
    virtual void ExportToCalendar();
    // The items written into an opened calendar writer: the events written before (those
    // with an id) removed, one event per item; false when it cannot be opened.
    bool ExportToCalendar(CPCalendar& calendar);
    // The writer of ExportToCalendar: the group's iCalendar file.
    virtual std::unique_ptr<CPCalendar> MakeCalendarWriter();
    // The calendar id of an item, the same at every export: the group's name, the
    // account and the operation (a balance item: its curve, threshold and day).
    static std::string CalendarID(ConstStr255Param groupName, const ZEBUserEcheancierItem& item);

    // The item order: balance items first, then by date, larger amount, account, id.
    static bool ItemBefore(const ZEBUserEcheancierItem& a, const ZEBUserEcheancierItem& b);
    // A planned operation already due shows on today.
    static CPDate DisplayDate(const ZEBUserEcheancierItem& item, CPDate today);
    static bool IsOverdue(const ZEBUserEcheancierItem& item, CPDate today);
    // An occurrence to come of an automatic operation (the record's id in extra), not an
    // operation of the account.
    static bool IsOccurrence(const ZEBUserEcheancierItem& item);

    // The items in order: the group's kept list when taken from it, else this one's own.
    const std::vector<ZEBUserEcheancierItem>& GetItems() const { return mShared ? *mShared : mItems; }
    // The positions in GetItems() of the items shown on a day (by their display date), in
    // the items' order, at most limit of them: found by their dates in the items' order,
    // not by walking the other days' items. When the zone changed since the items were
    // put in order, they are put in order again first (their days are the zone's).
    void GetDayItems(CPDate day, CPDate today, size_t limit, std::vector<UInt32>& out);
    const std::vector<ZEBEcheancierCompteInfos>& GetAccountStates() const { return mStates; }
    void SetView(ZEBUserEcheancierView* view) { mView = view; }
    ZEBUserEcheancierView* GetView() const { return mView; }
    // The account's name (its entry's, without the file's extension); false when the
    // entry has gone.
    bool GetAccountName(ResID id, PString& out);

private:
    ZEBEcheancierCompteInfos* State(ResID id, bool add);
    void RemoveItemsOf(ResID id);
    // The items, made this schedule's own before a change (copied when others read them).
    std::vector<ZEBUserEcheancierItem>& OwnItems();
    // The items were put in order in the zone in force; what was kept of them for the
    // days' lookups is let go.
    void ItemsOrdered();
    void Listen(ZEBGroupAccount* account);
    void StopListening(ZEBGroupAccount* account);
    SInt32& BatchDepth(ZEBGroupAccount* account);
    bool InBatch() const;
    ZEBGroupAccount* OpenAccountOf(ResID id);
    // The schedule stamps of the accounts (0 for those not open).
    std::vector<UInt64> ScheduleStamps(const std::vector<ResID>& ids);
    void Redraw();
    PString GroupName();

    // A window of its own: a toolbar with the month commands and the month view.
    void MakeOwnPanes();
    std::unique_ptr<CPViewToolbarView> mOwnToolbar;
    std::unique_ptr<ZEBUserEcheancierView> mOwnView;

    std::vector<ZEBUserEcheancierItem> mItems;
    std::shared_ptr<const std::vector<ZEBUserEcheancierItem>> mShared;   // the group's, read as they are
    std::vector<ZEBEcheancierCompteInfos> mStates;
    std::vector<ZEBGroupAccount*> mListened;
    // The batches ('CPTE' 20 to 21) under way, by account: changes are read again at
    // the end of the last.
    std::vector<std::pair<ZEBGroupAccount*, SInt32>> mBatches;
    bool mRebuilding = false;   // the items loaded are ordered at the rebuild's end
    UInt32 mUnread = 0;         // accounts whose items could not be read
    std::unique_ptr<ZEBEcheancierOrder> mOrder;   // while rebuilding: the accounts' runs, merged at its end
    ZEBUserEcheancierView* mView = nullptr;
    bool mMain;
    unsigned mOrderZone = 0;   // the zone the items' days were taken in
    // The positions of the planned operations' items dated before mPlannedDay (those
    // shown on that day when it is today), made when first asked.
    std::vector<UInt32> mPlanned;
    CPDate mPlannedDay = 0;
};
