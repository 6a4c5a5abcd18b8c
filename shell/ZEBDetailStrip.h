// What the detail pages of an account and of the group share: the strip's six items
// (criteria, new window, notes and attachments pull-downs, currency pop-up rightmost,
// "Présentation d'origine" left of it), the menus "Détail" (9000) and "Édition" (9001),
// and the list's scroll and selection kept in the history.
#pragma once

#include <functional>
#include <memory>

#include "core/CPCommandHandler.h"

class CPImageButton;
class CPImagePullDownButton;
class CPListView;
class CPViewToolbarView;
class CPWindow;
class ZEBDevisesPopUpButton;
struct ZEBDisplayStateFields;

struct ZEBDetailStrip {
    std::unique_ptr<CPImageButton> criteria;
    std::unique_ptr<CPImageButton> newWindow;
    std::unique_ptr<CPImagePullDownButton> notes;
    std::unique_ptr<CPImagePullDownButton> attachments;
    std::unique_ptr<ZEBDevisesPopUpButton> currency;
    std::unique_ptr<CPImageButton> defaultColumns;

    ZEBDetailStrip();
    ~ZEBDetailStrip();
    // The items in the bar, every one sending its command to the target.
    void Fill(CPWindow* window, CPViewToolbarView& bar, CPCommandHandler* target, const char* newWindowTip);
    // Out of the bar and deleted.
    void Clear(CPViewToolbarView* bar);
};

// The detail pages' command road: 4400 and 4401 always there (to the module),
// "Présentation d'origine" (600) to the list, then the display part (base), then the
// module. A module gone (its document closed) answers nothing.
using ZEBCommandStateProc = std::function<bool(CPCommand, bool&, bool&)>;
using ZEBCommandRunProc = std::function<bool(CPCommand)>;
bool ZEBDetailPageCommandState(CPCommandHandler* module, CPListView* list, const ZEBCommandStateProc& base,
                               CPCommand command, bool& enabled, bool& marked);
bool ZEBDetailPageRunCommand(CPCommandHandler* module, CPListView* list, const ZEBCommandStateProc& baseState,
                             const ZEBCommandRunProc& baseRun, CPCommand command);

// Menu 2 from 9001 and "Détail" before the application menu; back to 130 and out.
void ZEBInstallDetailMenus(SInt32& menuRef);
void ZEBRemoveDetailMenus(SInt32& menuRef);

// The list's first visible line and selected lines, and back (bounded by its lines).
void ZEBSaveListPlace(CPListView* list, ZEBDisplayStateFields& fields);
void ZEBRestoreListPlace(CPListView* list, const ZEBDisplayStateFields& fields);
