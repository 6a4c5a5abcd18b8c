#include "editors/ZEBEditorsSupport.h"

#include <algorithm>
#include <cstring>

#include "dialogs/CPDialog.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPPlatform.h"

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

void ZEBEnableItems(CPDialog& dialog, SInt16 first, SInt16 last, bool enabled)
{
    for (SInt32 i = first; i <= last; ++i) {
        dialog.EnableItem(SInt16(i), enabled);
        if (CPDialogItemPeer* native = dialog.GetCocoaItem(SInt16(i)))
            native->setEnabled(enabled);
    }
}

PString ZEBListText(SInt16 listID, SInt16 index, std::string_view fallbackUTF8)
{
    PString text(listID, index);
    return text.GetLength() ? text : PString::FromUTF8(fallbackUTF8);
}

bool ZEBRunDialog(CPDialog& dialog, const std::function<void()>& before, const std::function<bool(SInt16)>& handle)
{
    for (;;) {
        if (before)
            before();
        const SInt16 hit = dialog.WaitForAction();
        if (handle && handle(hit))
            continue;
        if (hit == 1) {
            if (dialog.ValidateItems())
                return true;
            continue;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }
}
