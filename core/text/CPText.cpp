#include "core/text/CPText.h"

#include <algorithm>
#include <cstring>

#include "core/CPHandle.h"

CPText::CPText() : mText(nullptr), mExtra(nullptr) {}

CPText::CPText(const void* chars, UInt32 length) : mText(nullptr), mExtra(nullptr)
{
    CPStackHandle text(chars, length);
    mExtra = CPNewEmptyHandle();
    mText = text.Release();
}

CPText::CPText(ConstStr255Param text) : CPText(text + 1, text[0]) {}

CPText::~CPText()
{
    CPDisposeHandle(&mText);
    CPDisposeHandle(&mExtra);
}

void CPText::Clear()
{
    CPDisposeHandle(&mText);
    CPDisposeHandle(&mExtra);
}

void CPText::SetTextBytes(const void* chars, UInt32 length)
{
    CPStackHandle text(chars, length);
    Handle extra = CPNewEmptyHandle();
    Clear();
    mExtra = extra;
    mText = text.Release();
}

void CPText::GetText(StringPtr out) const
{
    const UInt32 size = std::min<UInt32>(GetHandleSize(mText), 255);
    if (size > 0)
        std::memcpy(out + 1, *mText, size);
    out[0] = UInt8(size);
}

void CPReplaceInHandle(Handle h, ConstStr255Param pattern, ConstStr255Param replacement)
{
    const UInt32 patternLength = pattern[0];
    const UInt32 replacementLength = replacement[0];
    if (!h || patternLength == 0 || patternLength > GetHandleSize(h))
        return;
    UInt32 size = GetHandleSize(h);
    UInt32 at = 0;
    while (at + patternLength <= size) {
        if (std::memcmp(*h + at, pattern + 1, patternLength) != 0) {
            ++at;
            continue;
        }
        const UInt32 tail = size - at - patternLength;
        if (replacementLength > patternLength) {
            CPSetHandleSize(h, size + replacementLength - patternLength);
            std::memmove(*h + at + replacementLength, *h + at + patternLength, tail);
        } else if (replacementLength < patternLength) {
            std::memmove(*h + at + replacementLength, *h + at + patternLength, tail);
            CPSetHandleSize(h, size - (patternLength - replacementLength));
        }
        std::memcpy(*h + at, replacement + 1, replacementLength);
        size = size + replacementLength - patternLength;
        at += replacementLength;
    }
}
