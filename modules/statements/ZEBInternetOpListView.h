// ZEBInternetOpListView: the operations list of the statement page, a standard list of
// the statement module's operation rows (the operations still to reconcile, or the
// current card's in card mode). It hands the module its selection, runs the note and
// attachment commands from their columns and the edit from the others, and offers the
// reconciliation commands in its contextual menu.
#pragma once

#include "modules/statements/ZEBCompteTel.h"
#include "ui/lists/ZEBStdListView.h"

class ZEBInternetOpListView : public ZEBStdListView, public ZEBCompteTelList {
public:
    ZEBInternetOpListView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window, CPPaneContainer* container,
                          SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBInternetOpListView() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void SelectionChanged() override;
    void HandleContextualClick(SInt32 row, Point where) override;
    bool HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind, UInt32 modifiers) override;
    bool GetRow(SInt32 line, ZEBStdListData& row) override;
    bool FindRow(const ZEBStdListData& row, SInt32& line) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;

    void ShowSelected(const std::vector<UInt32>& indexes) override;

    static std::vector<CPCommand> MenuCommands() { return {3402, 3426, 3427, 3428, 0, 3406, 3420}; }

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
    bool mShowing = false;
};

// A list of the page selecting the module's indexes (1-based) and scrolling to them;
// showing is set meanwhile, so the list does not hand the selection back.
void ZEBShowListSelection(CPListView& list, const std::vector<UInt32>& indexes, bool& showing);
// The list's selection as 1-based indexes.
std::vector<UInt32> ZEBListSelection(CPListView& list);

// Runs the contextual menu of module commands (0 a separator) over the pane: only the
// commands the module handles, with their texts and states; the chosen one through the
// module when it is still enabled.
void ZEBRunCommandsMenu(ZEBCompteTel& module, CPPane* pane, const std::vector<CPCommand>& commands);
