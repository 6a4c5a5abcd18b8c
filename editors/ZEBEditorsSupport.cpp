#include "editors/ZEBEditorsSupport.h"

#include <algorithm>
#include <cstring>

#include "group/ZEBUserPreferences.h"

ZEBUserPreferences* ZEBEditorsGroup()
{
    return ZEBUserPreferences::GetCurrent();
}

SInt32* ZEBEditorsComboPosition()
{
    static SInt32 position = -1;
    return &position;
}

SInt32* ZEBEditorsListDialogPosition()
{
    static SInt32 position = -1;
    return &position;
}

PString ZEBEditorsText(std::string_view utf8)
{
    return PString::FromUTF8(utf8);
}

void ZEBCopyCut(ConstStr255Param text, unsigned char* field, UInt8 maxLength)
{
    const UInt8 length = std::min<UInt8>(CPLength(text), maxLength);
    field[0] = length;
    if (length)
        std::memcpy(field + 1, text + 1, length);
}
