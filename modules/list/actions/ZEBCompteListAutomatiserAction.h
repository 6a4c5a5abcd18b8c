// ZEBCompteListAutomatiserAction: an automatic operation made from the selected
// operation, repeated every month from a month after its date, named by the user,
// then edited in its dialog ("Automatiser"). Undo removes the record, redo adds it
// again under a new id.
#pragma once

#include "account/actions/ZEBCompteAction.h"
#include "core/text/PString.h"
#include "records/OperationAuto.h"

class ZEBCompteList;

class ZEBCompteListAutomatiserAction : public ZEBCompteAction {
public:
    explicit ZEBCompteListAutomatiserAction(ZEBCompteList& list);
    ~ZEBCompteListAutomatiserAction() override;

    bool Do() override;
    bool Undo() override;
    bool Redo() override;

    ResID GetRecordId() const { return mId; }

private:
    ZEBCompteList& mList;
    PString mName;
    OperationAuto mRecord;
    ResID mId = 0;
};
