// The built-in dialog descriptions, looked up by dialog id. A description is constant
// data: the window's title (UTF-8), its handler count and frame, the two scale factors,
// the combo conversion flag and the item entries in creation order. A key the table
// does not give reads as zero (empty, false), as the members' defaults say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CPDialogItemEntry {
    int32_t index = 0;      // 1-based; tab items carry none
    int16_t type = 0;       // item type code 1..22; 0 creates nothing
    std::string title;      // UTF-8
    int32_t left = 0, top = 0, width = 0, height = 0;   // description units
    int32_t offset = 0;     // pop-up: where the label ends and the menu begins
    int32_t tab = 0;        // tab item end: index of its tab view
    int32_t hOffset = 0, vOffset = 0;   // tab item: shift of the page's items
    bool marks = false;     // list with a column of check marks
    int32_t box = 0;        // box begin and end: their box (not read)
};

// An entry of the common kinds: index, type, title and frame.
inline CPDialogItemEntry CPMakeDialogItemEntry(int32_t index, int16_t type, const char* title, int32_t left,
                                               int32_t top, int32_t width, int32_t height)
{
    CPDialogItemEntry e;
    e.index = index;
    e.type = type;
    e.title = title;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    return e;
}

struct CPDialogDescription {
    std::string title;      // UTF-8
    int32_t count = 0;      // handler slots 1..count
    int32_t left = 0, top = 0, width = 0, height = 0;   // window frame, title bar included
    float hScale = 0.0f, vScale = 0.0f;
    bool convert = false;   // edit text + neighbouring user item -> combo box
    std::vector<CPDialogItemEntry> items;
    // The window keeps "width" and "height" although items lie outside them (panels the
    // opener moves into view); otherwise it grows to hold its items.
    bool keepSize = false;
};

// The description of a dialog id, or nullptr when the table has none. The result is
// shared constant data that lives for the whole run.
const CPDialogDescription* CPGetDialogDescription(int32_t theDialogID);
