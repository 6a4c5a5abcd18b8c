#include "editors/ZEBEditorsInstall.h"

#include "account/sets/ZEBSelectionMaskDialog.h"
#include "editors/ZEBSelectionHandler.h"
#include "group/ZEBUserSelectionMaskEditor.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
    // The selection mask editor: filters without list modes, saved selections renamed,
    // the masks of shown lists with the list modes.
    ZEBGetSelectionMaskDialog() = [](ZEBCompte* account, StringPtr name, ZEBSelectionMask& mask, SInt16 kind) {
        return account && ZEBEditors::ZEBEditCompteSelectionMask(*account, name, mask, kind == kZEBMaskKindSelection,
                                                                 kind == kZEBMaskKindList, true, false);
    };
    ZEBGetUserSelectionMaskEditor() = [](ZEBUserPreferences* group, StringPtr name, ZEBSelectionMask& mask,
                                         SInt16 kind) {
        return ZEBEditors::ZEBEditUserSelectionMask(group, name, mask, kind == kZEBMaskKindSelection,
                                                    kind == kZEBMaskKindList, true, false);
    };
}
