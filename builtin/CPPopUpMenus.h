// The item texts of the built-in pop-up menus whose items stand for record values
// (months, time units, statuses, payment-mode kinds, ...), written in UTF-8.
#pragma once

#include <cstdint>

// The UTF-8 text of item (1-based) of pop-up menu `menu`; nullptr when the menu has no
// such item.
const char* CPBuiltinPopUpItemUTF8(int16_t menu, int16_t item);

// Number of items of a menu (0 when unknown).
int16_t CPBuiltinPopUpItemCount(int16_t menu);
