#include "shell/ZEBDetailStrip.h"

#include <algorithm>

#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/details/ZEBCompteDetail.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowDisplay.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/lists/CPListView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPViewToolbarView.h"

namespace {
constexpr SInt16 kDetailMenuID = 9000;
constexpr SInt16 kDetailEditMenuID = 9001;
constexpr SInt16 kNotesMenu = 141;
constexpr SInt16 kEnclosureMenu = 142;
constexpr UInt32 kKeepTopLeft = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;
}  // namespace

ZEBDetailStrip::ZEBDetailStrip() = default;
ZEBDetailStrip::~ZEBDetailStrip() = default;

void ZEBDetailStrip::Fill(CPWindow* window, CPViewToolbarView& bar, CPCommandHandler* target,
                          const char* newWindowTip)
{
    auto image = [&](const char* name, const char* tip, CPCommand command, SInt32 id) {
        return std::make_unique<CPImageButton>(PString(name), PString::FromUTF8(tip), target, nullptr, command, window,
                                               &bar, id, 0, 3, 50, 26, kKeepTopLeft);
    };
    auto pullDown = [&](const char* name, const char* tip, SInt16 menu, CPCommand command, SInt32 id) {
        return std::make_unique<CPImagePullDownButton>(PString(name), PString::FromUTF8(tip), menu, target, nullptr,
                                                       command, window, &bar, id, 0, 2, 46, 28, kKeepTopLeft);
    };
    criteria = image("vtb_detail_selection.tiff", "Modifier les critères de recherche", kZEBDetailCriteriaCommand, 1);
    newWindow = image("vtb_detail_newWindow.png", newWindowTip, kZEBDetailNewWindowCommand, 2);
    notes = pullDown("vtb_smallNote_arrow.tiff", "Associer des notes aux opérations", kNotesMenu,
                     kZEBDetailNoteCommand, 3);
    attachments = pullDown("vtb_enclosure_arrow.tiff", "Associer des pièces jointes aux opérations", kEnclosureMenu,
                           kZEBDetailEnclosureCommand, 4);
    currency = std::make_unique<ZEBDevisesPopUpButton>(ZEBUserPreferences::GetCurrent(), target, nullptr,
                                                       kZEBDetailCurrencyCommand, window, &bar, 5, 0, 3, 80, 26,
                                                       kKeepTopLeft);
    bar.AddButton(criteria.get(), kCPToolbarLeft);
    bar.AddButton(newWindow.get(), kCPToolbarLeft);
    bar.AddPullDownButton(notes.get(), kCPToolbarLeft);
    bar.AddPullDownButton(attachments.get(), kCPToolbarLeft);
    // From the right edge: the currency, then "Présentation d'origine" on the list.
    bar.AddPopUpButton(currency.get(), kCPToolbarRight);
    defaultColumns = image("vtb_list_default_columns.tiff", "Présentation d'origine", kCPListDefaultColumnsCommand, 6);
    bar.AddButton(defaultColumns.get(), kCPToolbarRight);
}

void ZEBDetailStrip::Clear(CPViewToolbarView* bar)
{
    for (CPPane* item : {static_cast<CPPane*>(criteria.get()), static_cast<CPPane*>(newWindow.get()),
                         static_cast<CPPane*>(notes.get()), static_cast<CPPane*>(attachments.get()),
                         static_cast<CPPane*>(currency.get()), static_cast<CPPane*>(defaultColumns.get())})
        if (item && bar)
            bar->RemoveItem(item, false);
    criteria.reset();
    newWindow.reset();
    notes.reset();
    attachments.reset();
    currency.reset();
    defaultColumns.reset();
}

bool ZEBDetailPageCommandState(CPCommandHandler* module, CPListView* list, const ZEBCommandStateProc& base,
                               CPCommand command, bool& enabled, bool& marked)
{
    if (command == kZEBDetailCriteriaCommand || command == kZEBDetailNewWindowCommand) {
        enabled = module != nullptr;
        return true;
    }
    if (command == kCPListDefaultColumnsCommand && module && list)
        return list->GetCommandState(command, enabled, marked);
    if (base(command, enabled, marked))
        return true;
    return module && module->GetCommandState(command, enabled, marked);
}

bool ZEBDetailPageRunCommand(CPCommandHandler* module, CPListView* list, const ZEBCommandStateProc& baseState,
                             const ZEBCommandRunProc& baseRun, CPCommand command)
{
    bool enabled = false, marked = false;
    if (command == kZEBDetailCriteriaCommand || command == kZEBDetailNewWindowCommand)
        return module && module->RunCommand(command);
    if (command == kCPListDefaultColumnsCommand && module && list)
        return list->RunCommand(command);
    if (baseState(command, enabled, marked))
        return baseRun(command);
    return module && module->GetCommandState(command, enabled, marked) && module->RunCommand(command);
}

void ZEBInstallDetailMenus(SInt32& menuRef)
{
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, kDetailEditMenuID);
    if (menuRef == 0)
        menuRef = ZEBMainWindowDisplay::InsertPageMenu(kDetailMenuID);
}

void ZEBRemoveDetailMenus(SInt32& menuRef) { ZEBMainWindowDisplay::RemovePageMenu(menuRef); }

void ZEBSaveListPlace(CPListView* list, ZEBDisplayStateFields& fields)
{
    if (!list)
        return;
    fields.scroll = list->GetScrollLine();
    SInt32 line = 0;
    for (bool more = list->GetFirstSelected(line); more; more = list->GetNextSelected(++line))
        fields.selectedLines.push_back(line);
}

void ZEBRestoreListPlace(CPListView* list, const ZEBDisplayStateFields& fields)
{
    if (!list)
        return;
    const SInt32 lines = list->CountLines();
    if (lines > 0)
        list->ScrollTo(std::clamp<SInt32>(fields.scroll, 0, lines - 1));
    CPRowArray rows(8);
    for (SInt32 line : fields.selectedLines)
        if (line >= 0 && line < lines) {
            const SInt64 item = line;
            rows.AppendItems(1, &item);
        }
    list->SetSelection(rows);
}
