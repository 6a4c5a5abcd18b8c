// OperationFields: the fields of an operation that the keys of a sort read, taken from
// its stored bytes without converting the others (a sort of many rows reads each record
// once, and most of a record is none of its keys'). The fields taken read as the whole
// conversion gives them; the others are left as they were.
#pragma once

#include <algorithm>
#include <vector>

#include "core/text/CPDataEncoding.h"
#include "records/Operation.h"
#include "records/RecordConversion.h"

class OperationFields {
public:
    // The fields the keys read (their day always among them), as OperationSortKeys::Make
    // reads an operation row.
    explicit OperationFields(std::initializer_list<int> keys);

    // The fields taken from an operation's 252 stored bytes in that format.
    void Read(const void* stored, const CPDataEncoding& format, Operation& op) const;

    // Asks for the stored bytes Read takes (and the record's first) ahead of reading them.
    void Foresee(const void* stored) const
    {
        const auto* from = static_cast<const unsigned char*>(stored);
        __builtin_prefetch(from);
        for (const Span& s : mSpans) {
            __builtin_prefetch(from + s.offset);
            __builtin_prefetch(from + s.offset + std::min<UInt16>(s.size, 32) - 1);
        }
    }

private:
    struct Span {
        UInt16 offset, size;
        bool text;   // a text field, read as far as its length
    };
    void Take(UInt16 offset, UInt16 size);

    std::vector<Span> mSpans;
    bool mHeader = false;   // the record head (creation and modification days)
    std::vector<RecordText> mTexts;
    std::vector<UInt16> mDates;
    std::vector<RecordNumber> mNumbers;
};
