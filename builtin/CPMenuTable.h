// The built-in menu table: the menus of the menu bar, the contextual menus and the
// font, size and style menus, by menu id, written in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

struct CPBuiltinMenuItem {
    const char* type;      // "line", "sep" or "sub"
    const char* title;     // "-" for a separator
    int32_t command;
    const char* shortcut;  // one upper-case letter or character, or ""
    uint16_t modifier;     // classic word: 256 command, 768 command-shift, 2304 command-option
    int16_t menu;          // the description of a "sub" item's sub-menu, else 0
};

struct CPBuiltinMenu {
    int16_t id;
    const char* title;
    const CPBuiltinMenuItem* items;
    std::size_t count;
};

// The description of a menu id; nullptr for an id the table does not hold.
const CPBuiltinMenu* CPBuiltinMenuDescription(int16_t id);
