// ZEBCompteOpAutoChange: a rewrite of one automatic operation of the account (its
// amount, when an operation it generated changes amount), kept in an action's
// journal. The rewrite is made before the change is handed to the journal.
#pragma once

#include "account/actions/ZEBCompteAction.h"
#include "records/OperationAuto.h"

class ZEBCompteOpAutoChange : public ZEBCompteActionExtra {
public:
    ZEBCompteOpAutoChange(ZEBCompte& account, CPResID id, const OperationAuto& oldRecord,
                          const OperationAuto& newRecord);
    ~ZEBCompteOpAutoChange() override;

    // Each writes its record back while the automatic operation still exists.
    void Undo() override;
    void Redo() override;

    CPResID GetID() const { return mID; }

private:
    void Write(const OperationAuto& record);

    CPResID mID;
    OperationAuto mOld;
    OperationAuto mNew;
};
