// Builders shared by the family tables: a description with the scale factors every table
// uses, the entries of tab pages, labelled pop-ups and lists with marks, and the lookup in
// a family's map.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "builtin/dialogs/ZEBCocoaDialogs.h"

namespace ZEBDialogTables {

inline constexpr auto Entry = &CPMakeDialogItemEntry;

// hScale 1.1, vScale 1.2.
CPDialogDescription Dialog(const char* title, int32_t count, int32_t left, int32_t top, int32_t width, int32_t height,
                           bool convert, std::vector<CPDialogItemEntry> items);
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

const CPDialogDescription* Find(const std::map<int32_t, CPDialogDescription>& dialogs, int32_t theDialogID);

} // namespace ZEBDialogTables
