// The style runs of a styled text and their classic 'styl' record: a 16-bit count of
// runs, then per run (20 bytes, big-endian) the first character (32 bits), line height,
// ascent, font family id, face (8 bits) and a filler byte, size, colour (three 16-bit
// components). Runs ascend by their first character; a run lasts to the next one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/CPTypes.h"

struct CPTextStyleRun {
    SInt32 start = 0;
    SInt16 height = 0;
    SInt16 ascent = 0;
    SInt16 font = 0;
    UInt8 face = 0;
    UInt8 filler = 0;
    SInt16 size = 0;
    RGBColor color{0, 0, 0};

    bool operator==(const CPTextStyleRun& other) const
    {
        return start == other.start && height == other.height && ascent == other.ascent && font == other.font &&
               face == other.face && filler == other.filler && size == other.size &&
               color.red == other.color.red && color.green == other.color.green && color.blue == other.color.blue;
    }
};

// Face bits.
enum : UInt8 {
    kCPFaceBold = 1,
    kCPFaceItalic = 2,
    kCPFaceUnderline = 4,
    kCPFaceOutline = 8,
    kCPFaceShadow = 16,
    kCPFaceCondense = 32,
    kCPFaceExtend = 64,
};

constexpr UInt32 kCPStyleRunSize = 20;
// The size a text shows at when its run gives 0.
constexpr SInt16 kCPDefaultTextSize = 12;

// False (out emptied) unless the bytes are a whole record: count >= 0, exactly
// 2 + 20 x count bytes, the first run at 0, starts ascending and none past textLength.
bool CPReadStyleRecord(const void* bytes, UInt32 size, UInt32 textLength, std::vector<CPTextStyleRun>& out);
std::string CPWriteStyleRecord(const std::vector<CPTextStyleRun>& runs);
// One run's 20 bytes.
void CPWriteStyleRun(const CPTextStyleRun& run, UInt8* out);
CPTextStyleRun CPReadStyleRun(const UInt8* bytes);

// The family a font id stands for ("" for an id this system does not know), and the
// id of a family: the classic id of a known family, else an id made from the name and
// remembered, so CPTextFontFamilyName gives the name back.
std::string CPTextFontFamilyName(SInt16 font);
SInt16 CPTextFontFamilyId(std::string_view family);
