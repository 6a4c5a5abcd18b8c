// The pending events of an account (dialog 1200): one row per event; "Reporter",
// "Supprimer" and "Activer" mark the selected events and follow their chains (the later
// occurrences of one automatic operation or transfer). Only the array is changed; the
// account carries the decisions out.
#pragma once

#include "account/ZEBOpenEvent.h"
#include "dialogs/CPDialogListItem.h"

class ZEBCompte;

class ZEBOpenEventsListItem : public CPDialogListItem {
public:
    ZEBOpenEventsListItem(CPDialog& dialog, SInt16 index, ZEBOpenEvents& events, ZEBCompte* account);

    void DrawCell(CPGraphicEnv& env, SInt32 row, const Rect& rect, bool highlighted) override;
    // One row per event, in the array's order.
    void Reload();

private:
    ZEBOpenEvents& mEvents;
    ZEBCompte* mAccount;
};

// The decisions, each one row (0-based) and its chain.
void ZEBPostponeOpenEvent(ZEBOpenEvents& events, UInt32 row);
void ZEBDeleteOpenEvent(ZEBOpenEvents& events, UInt32 row);
void ZEBActivateOpenEvent(ZEBOpenEvents& events, UInt32 row);

// True on OK, false for "Plus-tard" or Escape; the array holds the decisions either way.
bool ZEBOpenEventsDialog(ZEBCompte* account, ZEBOpenEvents& events);
