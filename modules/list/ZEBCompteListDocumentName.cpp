#include "modules/list/ZEBCompteListDocumentName.h"

PString ZEBDocumentFileName(ConstStr255Param label)
{
    constexpr UInt8 kMaxLength = 30;
    PString name;
    for (int i = 1; i <= CPLength(label) && name.GetLength() < kMaxLength; ++i) {
        unsigned char c = label[i];
        if (c == '/' || c < 0x20 || c == 0x7F)
            c = '-';
        if (c == '.' && name.IsEmpty())
            continue;
        name += c;
    }
    while (!name.IsEmpty() && name[name.GetLength()] == ' ')
        name.SetLength(UInt8(name.GetLength() - 1));
    if (name.IsEmpty())
        name = PString("Document");
    return name;
}
