// ZEBUserDevisesSet: the group's currencies ('DEVI'), one Devise record per currency
// named by its code ("EUR"), in the user's order (record 1005 of the group's 'HIER'
// set). Record 1 is the reference currency: it is shown in red and cannot be removed.
//
// Build it with CPMakeOrderedSet (or call AttachIndex once it is built); the order is
// stored when the index is detached, at the latest when the set goes.
#pragma once

#include <functional>

#include "core/CPRect.h"
#include "records/Devise.h"
#include "storage/CPSortableResourceSet_T.h"

constexpr OSType kZEBDevisesType = 'DEVI';
constexpr ResID kZEBDevisesOrderID = 1005;
constexpr ResID kZEBReferenceCurrencyID = 1;
// The colour of the reference currency in every list of currencies.
constexpr CPRGBColor kZEBReferenceCurrencyColor = {0xDD6B, 0x08C2, 0x06A2};

class ZEBUserDevisesSet : public CPSortableResourceSet_T<Devise> {
public:
    ZEBUserDevisesSet(CPResourceStorage* storage, CPResourceSet* indexSet);

    // "Devises".
    void GetPluralName(StringPtr out) override;
    // "Nouvelle devise".
    void GetDefaultName(StringPtr out) override;
    bool CanRemoveRecord(ResID id) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;

    // The currency dialog that new, edit and duplicate go through: true when the user
    // confirms, name and record updated. Without one nothing is edited (false).
    using Editor = std::function<bool(StringPtr name, Devise& record)>;
    void SetEditor(Editor editor) { mEditor = std::move(editor); }
    bool EditRecordTyped(StringPtr name, Devise& record) override;

    void InitRecord(ResID id, Devise& record) override;
    void RecordToFormat(ResID id, Devise& record, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID id, Devise& record, const CPDataEncoding& context) override;

private:
    Editor mEditor;
};
