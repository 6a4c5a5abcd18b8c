// Built-in pop-up menus whose items map to stored values (months, time units, statuses,
// kinds of payment modes...), as UTF-8 source text.
#pragma once

#include <cstdint>

// The UTF-8 text of item (1-based) of pop-up menu `menu`; nullptr when the menu has no
// such item.
const char* CPBuiltinPopUpItemUTF8(int16_t menu, int16_t item);

// Number of items of a menu (0 when unknown).
int16_t CPBuiltinPopUpItemCount(int16_t menu);
