// ZEBUserDevisesSet ('DEVI'): the group's currencies, 54-byte Devise records named by
// their code ("EUR"), in the user's order ('HIER' 1005). Record 1 is the reference
// currency: it is shown in red and cannot be removed. Label "Devises", new record
// "Nouvelle devise".
#pragma once

#include <functional>

#include "core/CPRect.h"
#include "group/ZEBUserRecordSet_T.h"
#include "records/Devise.h"
#include "storage/CPOrderedResourceSet_T.h"

constexpr ResID kZEBReferenceCurrencyID = 1;
// The colour of the reference currency in every list of currencies.
constexpr CPRGBColor kZEBReferenceCurrencyColor = {0xDD6B, 0x08C2, 0x06A2};

class ZEBUserDevisesSet : public ZEBUserRecordSet_T<Devise, CPSortableResourceSet_T<Devise>> {
public:
    static constexpr OSType kType = 'DEVI';
    static constexpr ResID kOrderID = 1005;

    ZEBUserDevisesSet(ZEBUserPreferences* group, CPResourceStorage* storage, CPResourceSet* indexSet)
        : ZEBUserRecordSet_T(group, 15, 17, storage, kType, indexSet, kOrderID)
    {
    }

    bool CanRemoveRecord(ResID id) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;

    // The currency dialog that new, edit and duplicate go through: true when the user
    // confirms, name and record updated. Without one nothing is edited (false).
    using Editor = std::function<bool(StringPtr name, Devise& record)>;
    void SetEditor(Editor editor) { mEditor = std::move(editor); }
    bool EditRecordTyped(StringPtr name, Devise& record) override;

private:
    Editor mEditor;
};
