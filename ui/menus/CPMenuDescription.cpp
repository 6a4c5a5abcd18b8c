#include "ui/menus/CPMenuDescription.h"

#include <string_view>

#include "builtin/CPMenuTable.h"

std::optional<CPMenuDescription> CPGetMenuDescription(SInt16 menuID)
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
