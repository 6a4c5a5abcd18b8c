// Model object of an entry of the group's accounts list ('CptA', the 'CPTE' set). Beside
// the fields of its descriptor it answers, for an entry of the list, 'open' (whether
// the account is open, a boolean) and 'fspc' (the account's file, when the group knows
// or finds it), and leads to the open account document's own node ('cpte').
#pragma once

#include "records/models/ZEBRecordModelObject.h"
#include "records/ZEBUserPreferencesAccess.h"

class ZEBCompteRefModelObject : public ZEBRecordModelObject {
public:
    static constexpr OSType kClassCode = 'CptA';

    template <class Selector>
    ZEBCompteRefModelObject(CPModelObject* parent, CPResourceSet& comptes, std::unique_ptr<CPDataStructure> descriptor,
                            ZEBUserPreferencesAccess& group, Selector selector)
        : ZEBRecordModelObject(parent, comptes, std::move(descriptor), selector, kClassCode), mGroup(group)
    {
    }

    bool GetProperty(OSType property, CPModelValue& value) override;
    // 'cpte': the open account's node (borrowed: it lives as long as the account).
    bool GetPropertyObject(OSType property, CPModelObjectPtr& object) override;

private:
    // The record's 1-based position in the accounts list; false when it is not there.
    bool Position(SInt16& position);

    ZEBUserPreferencesAccess& mGroup;
};
