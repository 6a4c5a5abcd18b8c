#include "editors/ZEBChooseDestination.h"

#include <filesystem>
#include <system_error>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteTransfers.h"
#include "account/ZEBContainer.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "core/files/CPFileOperations.h"
#include "dialogs/CPChooseItemDialog.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "dialogs/CPDialogListItem.h"
#include "editors/ZEBEditorsSupport.h"
#include "group/ZEBUserPreferences.h"

bool ZEBSameFile(const CPFileSpec& a, const CPFileSpec& b)
{
    const std::filesystem::path pa = std::filesystem::u8path(StringWithFileSpec(a));
    const std::filesystem::path pb = std::filesystem::u8path(StringWithFileSpec(b));
    std::error_code error;
    const bool same = std::filesystem::equivalent(pa, pb, error);
    if (!error)
        return same;
    return pa.lexically_normal() == pb.lexically_normal();
}

namespace {

bool Listed(const std::vector<ZEBVirementItem>& items, const CPFileSpec& file)
{
    for (const ZEBVirementItem& item : items)
        if (ZEBSameFile(item.file, file))
            return true;
    return false;
}

void AddAccountFile(std::vector<ZEBVirementItem>& items, ZEBCompte& account, const CPFileSpec& file)
{
    CPFileSpec own;
    account.GetFileSpec(own);
    if (ZEBSameFile(file, own) || Listed(items, file))
        return;
    ZEBVirementItem item;
    item.file = file;
    item.name = ZEBTargetNameOfFile(file);
    items.push_back(item);
}

} // namespace

std::vector<ZEBVirementItem> ZEBGetDestinationItems(ZEBCompte& account)
{
    std::vector<ZEBVirementItem> items;
    CPFileSpec own;
    account.GetFileSpec(own);
    if (ZEBCompteTargetsSet* targets = account.GetTargets()) {
        for (SInt16 p = 1; p <= targets->Count(); ++p) {
            const ResID id = targets->IdAt(p);
            Str255 recordName = {};
            targets->GetName(id, recordName);
            CompteTarget target;
            CPFileSpec file;
            if (targets->SafeRead(id, &target, sizeof target) &&
                account.ResolveTransferTarget(target, recordName, file, true)) {
                if (ZEBSameFile(file, own) || Listed(items, file))
                    continue;
                ZEBVirementItem item;
                item.id = id;
                item.file = file;
                item.name = ZEBTargetNameOfFile(file);
                items.push_back(item);
            } else {
                ZEBVirementItem item;
                item.id = id;
                item.name = PString(recordName);
                items.push_back(item);
            }
        }
    }
    if (ZEBUserPreferences* group = ZEBEditorsGroup()) {
        for (SInt16 p = 1; p <= group->CountAccounts(); ++p) {
            CPFileSpec file;
            if (group->ResolveAccountFile(p, file, false))
                AddAccountFile(items, account, file);
        }
    }
    if (ZEBContainer* container = ZEBContainer::GetCurrent()) {
        for (UInt32 i = 1; i <= container->CountOpenAccounts(); ++i) {
            ZEBCompte* open = container->GetOpenAccount(i);
            if (!open || open == &account)
                continue;
            CPFileSpec file;
            open->GetFileSpec(file);
            AddAccountFile(items, account, file);
        }
    }
    return items;
}

namespace ZEBEditors {

bool ZEBChooseChequier(ZEBCompte& account, bool atEntry, ResID& id, SInt16& key, UInt16& modifiers,
                       SInt32& position)
{
    ZEBCompteChequiersSet* books = account.GetChequiers();
    if (!books)
        return false;
    const PString title(353, 30);   // "Choisissez un chéquier :"
    const PString atEntryTitle = ZEBListText(375, 40, "À la saisie");
    CPChooseResourceSetDialog dialog(title, atEntry ? atEntryTitle.Data() : nullptr, *books, 0, nullptr, false);
    SInt16 item = id;
    if (!dialog.RunChoice(item, key, modifiers, position))
        return false;
    id = item;
    return true;
}

bool ZEBChooseDestination(ZEBCompte& account, bool atEntry, ResID& id, SInt16& key, UInt16& modifiers,
                          SInt32& position)
{
    const std::vector<ZEBVirementItem> items = ZEBGetDestinationItems(account);
    const PString title(353, 29);   // "Choisissez une destination :"
    const PString atEntryTitle = ZEBListText(375, 42, "À la saisie");
    CPChooseItemListDialog dialog(title, atEntry ? atEntryTitle.Data() : nullptr, false);
    SInt16 line = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        dialog.GetTextList().AddString(items[i].name, false);
        if (items[i].id != 0 && items[i].id == id)
            line = SInt16(i);
    }
    if (!dialog.RunChoice(line, key, modifiers, position) || line < 0 || size_t(line) >= items.size())
        return false;
    const ZEBVirementItem& chosen = items[size_t(line)];
    if (chosen.id != 0) {
        id = chosen.id;
        return true;
    }
    ResID made = 0;
    if (!ZEBAddTransferTarget(account, chosen.file, chosen.name, made))
        return false;
    id = made;
    return true;
}

} // namespace ZEBEditors
