#include "ui/menus/CPMenuDescription.h"

#include <map>
#include <mutex>
#include <string_view>

#include "builtin/CPMenuTable.h"

namespace {
std::optional<CPMenuDescription> ReadDescription(SInt16 menuID)
{
    const CPBuiltinMenu* menu = CPBuiltinMenuDescription(menuID);
    if (!menu)
        return std::nullopt;
    CPMenuDescription d;
    d.title = PString::FromUTF8(menu->title);
    d.id = menu->id;
    d.count = SInt16(menu->count);
    for (std::size_t i = 0; i < menu->count; ++i) {
        const CPBuiltinMenuItem& entry = menu->items[i];
        CPMenuItemDescription item;
        item.index = SInt16(i + 1);
        item.title = PString::FromUTF8(entry.title);
        std::string_view type(entry.type);
        item.type = type == "line" ? CPMenuItemType::kLine
                  : type == "sep"  ? CPMenuItemType::kSeparator
                  : type == "sub"  ? CPMenuItemType::kSubMenu
                                   : CPMenuItemType::kOther;
        item.command = entry.command;
        PString shortcut = PString::FromUTF8(entry.shortcut);
        item.shortcut = shortcut.IsEmpty() ? 0 : shortcut[1];
        item.modifier = entry.modifier;
        item.menu = entry.menu;
        d.items.push_back(item);
    }
    return d;
}
}  // namespace

const CPMenuDescription* CPFindMenuDescription(SInt16 menuID)
{
    static std::mutex guard;
    static std::map<SInt16, std::optional<CPMenuDescription>> read;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = read.find(menuID);
    if (it == read.end())
        it = read.emplace(menuID, ReadDescription(menuID)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<CPMenuDescription> CPGetMenuDescription(SInt16 menuID)
{
    if (const CPMenuDescription* d = CPFindMenuDescription(menuID))
        return *d;
    return std::nullopt;
}
