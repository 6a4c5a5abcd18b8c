#include "group/ZEBUserSelectionMaskEditor.h"

ZEBUserSelectionMaskEditor& ZEBGetUserSelectionMaskEditor()
{
    static ZEBUserSelectionMaskEditor editor;
    return editor;
}

bool ZEBEditUserSelectionMask(ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask, SInt16 kind)
{
    const auto& editor = ZEBGetUserSelectionMaskEditor();
    return editor && editor(group, name, mask, kind);
}
