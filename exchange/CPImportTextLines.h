// CPImportTextLines: the lines of a tab-separated text that the column-mapping dialog
// steps through. One pass at construction finds where lines start, keeping one start in
// kStep; a line's fields are read from the stream when asked (the stream's position is
// given back), so nothing of the text is copied.
//
// The lines are those the text import reads: CR, LF or CR LF ends a line; a line end at
// the very end of the text opens no new line; an empty text has one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/PString.h"

class CPStream;

class CPImportTextLines {
public:
    static constexpr SInt32 kStep = 32;

    // The stream must outlive the reader.
    explicit CPImportTextLines(CPStream& stream);

    SInt32 CountLines() const { return mCount; }
    // The fields of line n (1-based), in order; none outside the text.
    std::vector<PString> ReadLine(SInt32 line) const;

    // The fields from the stream's position to the end of its line (none for an empty
    // text); the stream is left after them.
    static std::vector<PString> ReadFields(CPStream& stream);

private:
    CPStream& mStream;
    std::vector<UInt32> mStarts;   // the start of lines 1, 1 + kStep, 1 + 2 * kStep...
    SInt32 mCount = 1;
};

// The bytes of a text file to import, in Mac Roman: UTF-8, as the program's own text
// exports write it (after a byte-order mark, or without one when every byte reads as
// UTF-8 and some are not ASCII), converted, characters without a Mac Roman form as their
// nearest one; any other text as it stands.
std::string CPImportTextAsMacRoman(std::string_view bytes);

// The text of a file that begins with a UTF-16 byte-order mark (either order, as a
// spreadsheet's "Unicode text" is written) as UTF-8, without its mark; a lone surrogate
// or a last odd byte becomes U+FFFD. Any other text as it stands.
std::string CPImportTextFromUTF16(std::string_view bytes);

// The number of the text's last line when the text stops inside it, as a file cut short
// does: every line before it holds as many fields as the first, it holds fewer and no
// line end follows it. 0 otherwise.
SInt32 CPImportTextCutLine(std::string_view bytes);
