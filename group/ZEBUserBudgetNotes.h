// ZEBUserBudgetNotes: the group's handler for budget small notes ('budg'). For a budget
// item and month, an extra 'PBDX' entry holds the note id, and the note itself lives in
// the group's note sets ('NotT' text, 'NotS' style, 'NotI' frame) under that id, named
// "<item>-<month>/<year>". It also files categories under budget items by name.
//
// Keys are year * 128 + month; other note kinds are refused.
#pragma once

#include <string>

#include "core/text/PString.h"
#include "records/Poste.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"

class ZEBUserPreferences;

constexpr OSType kZEBBudgetNoteKind = 'budg';

// A small note: its text and its style, as stored (bytes).
struct ZEBSmallNote {
    std::string text;
    std::string style;
};

inline UInt32 ZEBBudgetNoteKey(UInt16 month, UInt16 year) { return UInt32(year) * 128 + (month & 0x7F); }

// The index from 0 of a month among a budget item's extra items (of `count`, `itemAt` from
// 0), kept by unsigned year then month, or where it would go (found false).
template <class ItemAt>
UInt32 ZEBFindBudgetExtraMonth(UInt32 count, ItemAt itemAt, UInt16 month, UInt16 year, bool& found)
{
    const auto before = [](UInt16 yearA, UInt16 monthA, UInt16 yearB, UInt16 monthB) {
        return yearA != yearB ? yearA < yearB : monthA < monthB;
    };
    UInt32 low = 0, high = count;
    while (low < high) {
        const UInt32 mid = (low + high + 2) / 2 - 1;
        const PosteExtraItem& item = itemAt(mid);
        const UInt16 y = UInt16(item.year), m = UInt16(item.month);
        if (y == year && m == month) {
            found = true;
            return mid;
        }
        if (before(y, m, year, month))
            low = mid + 1;
        else
            high = mid;
    }
    found = false;
    return low;
}

class ZEBUserBudgetNotes {
public:
    explicit ZEBUserBudgetNotes(ZEBUserPreferences& group) : mGroup(group) {}

    // The month's extra item of a budget item: true when 'PBDX' has one.
    bool GetBudgetExtra(ResID item, UInt16 month, UInt16 year, PosteExtraItem& out);
    // Replaces or inserts (in year, month order) the month's extra item; the budget
    // item's extras record is made first when it has none.
    void SetBudgetExtra(ResID item, UInt16 month, UInt16 year, const PosteExtraItem& extra);

    // A note with text is written (a new id when the month had none); an empty text
    // removes the month's note. False for another kind.
    bool SetSmallNote(OSType kind, ResID item, UInt32 key, const ZEBSmallNote& note, const ZEBSmallNoteInfos& frame);
    // True with the note when the month has one; the outputs stay as they were else.
    bool GetSmallNote(OSType kind, ResID item, UInt32 key, ZEBSmallNote& outNote, ZEBSmallNoteInfos& outFrame);
    // Removes the month's note, closes its window and clears the id in the extra item.
    bool DeleteSmallNote(OSType kind, ResID item, UInt32 key);

    // The budget item of the master category of that name; false when there is none.
    bool FindCategoryBudgetItem(ConstStr255Param category, ResID& outItem);
    // Moves the category just after the budget item of that name (made, with no
    // months, when absent and create is set); an empty name moves it among the
    // categories of no budget item. False when either cannot be found.
    bool MoveCategoryToBudgetItem(ConstStr255Param category, ConstStr255Param item, bool create);

    // "<budget item>-<month>/<year>".
    void NoteName(ResID item, UInt32 key, StringPtr outName);

private:
    void RemoveNoteRecords(ResID note);

    ZEBUserPreferences& mGroup;
};
