#include "account/sets/ZEBSelectionMaskDialog.h"

ZEBSelectionMaskEditor& ZEBGetSelectionMaskDialog()
{
    static ZEBSelectionMaskEditor dialog;
    return dialog;
}

bool ZEBEditCompteSelectionMask(ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind)
{
    const auto& dialog = ZEBGetSelectionMaskDialog();
    return dialog && dialog(account, name, mask, kind);
}
