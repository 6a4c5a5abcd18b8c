// A text held in a handle (characters only, no length prefix), and a byte
// search-and-replace over a handle.
#pragma once

#include "core/CPMemory.h"
#include "core/text/PString.h"

class CPText {
public:
    CPText();
    CPText(const void* chars, UInt32 length);
    explicit CPText(ConstStr255Param text);
    virtual ~CPText();
    CPText(const CPText&) = delete;
    CPText& operator=(const CPText&) = delete;

    virtual void Clear();
    // The first 255 characters; empty when there is no text.
    virtual void GetText(StringPtr out) const;

    Handle GetTextHandle() const { return mText; }
    // Replaces the text by a new handle holding those bytes.
    void SetTextBytes(const void* chars, UInt32 length);

private:
    Handle mText;
    Handle mExtra;   // empty once a text was set; nothing reads it
};

// Replaces every occurrence of pattern's bytes in h by replacement's, left to right;
// an inserted replacement is never searched again. An empty pattern, or one longer
// than the handle, changes nothing.
void CPReplaceInHandle(Handle h, ConstStr255Param pattern, ConstStr255Param replacement);
