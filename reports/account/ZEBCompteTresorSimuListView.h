// The simulations views of the account cash flow: the list of the account's
// simulations (name, next date, amount, active), its corner view (the columns menu)
// and the strip it puts in the main window's bottom strip (the count of active
// simulations). A double click edits a simulation with its dialog; the list follows
// the set's additions, changes and removals.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "ui/lists/CPListHeader.h"
#include "ui/lists/CPListWithHeaderDisplayView.h"
#include "ui/lists/CPListWithHeaderView.h"
#include "ui/views/CPView.h"

class ZEBCompte;
class ZEBCompteTresor;

// Columns of the simulations list.
enum : CPListHeaderColumnID {
    kSimuColName = 1,
    kSimuColNext = 2,
    kSimuColAmount = 3,
    kSimuColActive = 4,
};

class ZEBCompteTresorSimuHeader : public CPListHeader {
public:
    explicit ZEBCompteTresorSimuHeader(ZEBCompteTresor& module);
    void SetView(CPListView* view) { mView = view; }
    CPListView* GetListView() override { return mView; }

private:
    CPListView* mView = nullptr;
};

class ZEBCompteTresorSimuListView : public CPListWithHeaderView {
public:
    ZEBCompteTresorSimuListView(ZEBCompte& account, ZEBCompteTresor& module, CPWindow* window,
                                CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                SInt32 height, UInt32 autoresize, CPListHeader* header);
    ~ZEBCompteTresorSimuListView() override;

    // The ids of the set, in its order, again.
    void Reload();
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    bool HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers) override;
    // The simulation of a line (1-based); 0 beyond the list.
    ResID IdAt(SInt32 line) const;
    // The simulation's dialog of a line (1-based); the forecast follows on OK.
    bool EditAt(SInt32 line);
    SInt32 CountLines() const { return SInt32(mIds.GetCount()); }
    // The selected simulations, in the list's order.
    std::vector<ResID> SelectedIds();
    // After the user's yes, the selected simulations leave the set; false otherwise.
    bool DeleteSelected();

private:
    ZEBCompte& mAccount;
    ZEBCompteTresor& mModule;
    CPBroadcastArray_T<ResID> mIds;
};

class ZEBCompteTresorSimuDisplayView : public CPListWithHeaderDisplayView {
public:
    ZEBCompteTresorSimuDisplayView(ZEBCompteTresorSimuListView* list, CPWindow* window, CPPaneContainer* container,
                                   SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                   UInt32 autoresize);
    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
};

class ZEBCompteTresorSimuBottomView : public CPView, public CPListener {
public:
    ZEBCompteTresorSimuBottomView(ZEBCompte& account, ZEBCompteTresor& module, CPWindow* window,
                                  CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                                  SInt32 height, UInt32 autoresize);
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // "Aucune simulation", "1 simulation active sur 2"...
    PString GetText();

private:
    ZEBCompte& mAccount;
    ZEBCompteTresor& mModule;
};
