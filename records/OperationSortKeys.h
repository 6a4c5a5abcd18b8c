// OperationSortKeys: the keys of CompareOperations made once per row for a sort over
// many rows, so that the sort compares numbers and texts already taken apart instead of
// reading, decoding and folding both records at every comparison. Two rows' cells of one
// key compare as CompareOperations compares their records by that key (its sign).
// Hold a CPDateZoneHold over the sort: the days are those of the zone in force.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CPDateParts.h"
#include "records/OperationOrdering.h"

class OperationSortKeys {
public:
    // One row's value for one key: a number, then a text (its characters' ranks, kept by
    // the maker; the first sixteen also in head and next, so that most comparisons stop
    // there).
    struct Cell {
        UInt64 number = 0;
        UInt64 head = 0;     // the first eight ranks, the first the highest byte
        UInt64 next = 0;     // the eight after them
        UInt32 text = 0;     // where its ranks past the sixteenth start in the maker's texts
        UInt32 length = 0;   // its length in characters
    };

    // A row's leading words in a sort on two keys, and the row's place. Two rows whose
    // words (hi, then lo, as unsigned numbers) differ come in that order under the keys
    // (each way as asked); rows with equal words are left to the whole comparison.
    struct Lead {
        UInt64 hi, lo;
        UInt32 at;
    };
    // A number key's words are its number; a text's, its first sixteen ranks (the number of
    // a text cell is 0, or 1 for a reference present, whose absent cells are all zeros:
    // they come first whatever their ranks). The second key fills lo when the first is a
    // number.
    static Lead LeadOf(const Cell& first, bool firstIsText, bool up1, const Cell& second, bool secondIsText, bool up2,
                       UInt32 at)
    {
        const UInt64 flip1 = up1 ? 0 : ~UInt64(0), flip2 = up2 ? 0 : ~UInt64(0);
        if (firstIsText)
            return {first.head ^ flip1, first.next ^ flip1, at};
        return {first.number ^ flip1, (secondIsText ? second.head : second.number) ^ flip2, at};
    }
    // Puts leads in order of their words, equal ones kept in the order given (room: the
    // sort's working room, kept by the caller from one sort to the next); then each run of
    // equal words in the order less gives (a strict order over the rows' places).
    template <class Less>
    static void SortLeads(std::vector<Lead>& leads, std::vector<Lead>& room, const Less& less)
    {
        SortLeadWords(leads, room);
        for (size_t i = 0; i < leads.size();) {
            size_t end = i + 1;
            while (end < leads.size() && leads[end].hi == leads[i].hi && leads[end].lo == leads[i].lo)
                ++end;
            if (end - i > 1)
                std::stable_sort(leads.begin() + std::ptrdiff_t(i), leads.begin() + std::ptrdiff_t(end),
                                 [&](const Lead& a, const Lead& b) { return less(a.at, b.at); });
            i = end;
        }
    }
    // A stable radix sort of leads on their words; lo then holds what the sort compared of
    // it (fewer bits, in the same order), which the runs of equal words are found by.
    static void SortLeadWords(std::vector<Lead>& leads, std::vector<Lead>& room);

    // The cell of an operation row, or of a sub-operation row (sop given: its own label,
    // category, VAT rate, allocation, month and amounts, the rest its operation's).
    Cell Make(ZEBOrderingAccount* account, const Operation& op, const SousOperation* sop, int key);
    // The operation's day, as CPDayNumbers gives it, taken from its cells when a key is
    // the date.
    static UInt32 DayOf(const Operation& op, const Cell& first, int key1, const Cell& second, int key2,
                        CPDayNumbers& days)
    {
        if (key1 == kSortDate)
            return UInt32(first.number);
        if (key2 == kSortDate)
            return UInt32(second.number);
        return days.Of(op.date);
    }
    // The sign CompareOperations gives for the two rows the cells were made of.
    SInt32 Compare(const Cell& a, const Cell& b) const
    {
        if (a.number != b.number)
            return a.number < b.number ? -1 : 1;
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        if (a.next != b.next)
            return a.next < b.next ? -1 : 1;
        // Equal up to the shorter's end when either ends within sixteen (ranks past an end
        // read as 0, which only the longer's own zeros match).
        if (a.length <= 16 || b.length <= 16)
            return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
        return CompareTexts(a, b);
    }
    // Whether a key's cells hold a text (the others are numbers alone).
    static bool IsTextKey(int key);
    // Ready for another sort: nothing made before kept, the room for texts kept.
    void Clear()
    {
        mTexts.clear();
        mDays = CPDayNumbers();
        mNames.clear();
        mAccountNames.clear();
    }
    // Room for the texts of about that many cells.
    void Reserve(size_t cells) { mTexts.reserve(cells * 24); }

private:
    SInt32 CompareTexts(const Cell& a, const Cell& b) const;
    Cell Text(ConstStr255Param text);
    Cell Ranked(const unsigned char* chars, UInt32 length);   // sixteen bytes readable at least
    Cell Reference(ZEBOrderingAccount* account, ZEBNamedRecords* (ZEBOrderingAccount::*which)(), CPResID id);
    UInt32 Day(CPDate date) { return mDays.Of(date); }

    // The texts, each character as its rank among the code points of the character set:
    // their bytes compare as the code points do.
    std::string mTexts;
    CPDayNumbers mDays;
    // The names of the references already met, by set and id (a sort meets the same few).
    std::unordered_map<const void*, std::unordered_map<CPResID, Cell>> mNames;
    std::unordered_map<const void*, Cell> mAccountNames;
};
