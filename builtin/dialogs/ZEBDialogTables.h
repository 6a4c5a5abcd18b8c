// Entry builders shared by the family tables: tab pages, labelled pop-ups and lists with
// marks (descriptions and lookups: ZEBDialogFamilies.h).
#pragma once

#include <cstdint>
#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"

namespace ZEBDialogTables {

inline constexpr auto Entry = &CPMakeDialogItemEntry;

// A tab page opening (type 15): no index, no frame.
CPDialogItemEntry TabItem(const char* title, int32_t tab, int32_t hOffset, int32_t vOffset);
// A tab page end (type 16): the page's index and its tab view's.
CPDialogItemEntry TabEnd(int32_t index, int32_t tab);
// A pop-up whose label ends at offset.
CPDialogItemEntry PopUp(int32_t index, int16_t type, const char* title, int32_t left, int32_t top, int32_t width,
                        int32_t height, int32_t offset);
// A list with or without its column of check marks.
CPDialogItemEntry List(int32_t index, int16_t type, const char* title, int32_t left, int32_t top, int32_t width,
                       int32_t height, bool marks);

} // namespace ZEBDialogTables
