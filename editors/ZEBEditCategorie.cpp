#include "editors/ZEBEditCategorie.h"

#include <memory>

#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogPopUpItem.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBColorNameChoice.h"
#include "editors/ZEBEditorsSupport.h"

namespace {

constexpr SInt32 kCategorieDialog = 1002;
enum : SInt16 {
    kOK = 1, kCancel = 2, kName = 4, kType = 6, kObjectif = 8, kPoste = 10, kColorBox = 11, kColorName = 12,
    kFirstHidden = 13, kLastHidden = 18,
};
constexpr SInt16 kTypesMenu = 57;
constexpr SInt16 kNonAffecteMenu = 50;
constexpr SInt16 kHiddenHeight = 80;

} // namespace

namespace ZEBEditors {

bool ZEBEditCategorie(StringPtr name, Categorie& record, bool withPoste, CPResourceSet* postes, ResID* poste,
                      bool keepNameUnselected, SInt16 decimals, bool thousands, SInt32* position)
{
    CPDialog dialog(kCategorieDialog, nullptr, kOK, kCancel);
    dialog.SetItemRangeVisible(kFirstHidden, kLastHidden, false);
    dialog.MoveItemBy(kOK, 0, SInt16(-kHiddenHeight));
    dialog.MoveItemBy(kCancel, 0, SInt16(-kHiddenHeight));
    dialog.ResizeBy(0, SInt16(-kHiddenHeight));

    CPDialogTextItem nameItem(dialog, kName, name, !keepNameUnselected, true, 255);
    if (keepNameUnselected)
        ZEBEnableItems(dialog, kName, kName, false);
    const SInt32 shownType = record.type < 2 ? 1 : (record.type > 3 ? 1 : record.type);
    CPDialogPopUpItem type(dialog, kType, kTypesMenu, shownType);
    CPDialogNumTextItem objectif(dialog, kObjectif, decimals, thousands, false, record.objectif);
    const bool posteEnabled = withPoste && postes && poste;
    std::unique_ptr<CPResourceSetPopUpItem> posteItem;
    if (postes)
        posteItem = std::make_unique<CPResourceSetPopUpItem>(dialog, kPoste, *postes, kNonAffecteMenu,
                                                             posteEnabled ? *poste : 0, false, false, false, false,
                                                             false);
    ZEBEnableItems(dialog, kPoste, kPoste, posteEnabled);
    ZEBColorNameChoice color(dialog, kColorBox, kColorName, record.colorID, position);
    dialog.MoveTo(-1);
    dialog.Show();

    if (!ZEBRunDialog(dialog, [&] { color.Update(); }, [&](SInt16 hit) { return color.HandleHit(hit); }))
        return false;
    PString text;
    nameItem.GetText(text);
    ZEBCopyCut(text, name, 255);
    record.objectif = objectif.GetValue();
    record.colorID = color.GetColorID();
    const SInt32 value = type.GetValue();
    if (value >= 1 && value <= 3)
        record.type = TypeOfCategorie(value);
    if (posteEnabled && posteItem)
        *poste = ResID(posteItem->GetValue());
    return true;
}

} // namespace ZEBEditors
