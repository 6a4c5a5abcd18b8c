// The account's loan and investment records ('PLEM'), each owned by one automatic
// operation or simulation, under its own id and its owner's name.
#pragma once

#include <functional>

#include "records/PlacementEmprunt.h"
#include "records/ZEBRecordSet_T.h"

class ZEBPlacementEmpruntSet : public ZEBRecordSet_T<PlacementEmprunt> {
public:
    static constexpr OSType kType = 'PLEM';

    // The loan and investment dialog: edits the record, true when the user confirms.
    // Installed by the dialogs layer; without one the record dialog answers false.
    using Editor = std::function<bool(PlacementEmprunt& record, bool showItem2)>;
    static void SetEditor(Editor editor);

    explicit ZEBPlacementEmpruntSet(CPResourceStorage* storage) : ZEBRecordSet_T(storage, kType) {}
    ~ZEBPlacementEmpruntSet() override;

    void GetPluralName(StringPtr out) override;   // "Placements et emprunts"
    void GetDefaultName(StringPtr out) override;  // "Nouveau placement/emprunt"
    // The loan dialog on the record; the name stays as it is.
    bool EditRecordTyped(StringPtr name, PlacementEmprunt& record) override;
};
