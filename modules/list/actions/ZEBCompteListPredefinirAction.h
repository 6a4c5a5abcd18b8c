// ZEBCompteListPredefinirAction: a predefined operation (or, from a sub-operation
// line, a predefined sub-operation) made from the first selected line, named by the
// user, then edited in its dialog ("Prédéfinir"). Undo removes the record, redo adds
// it again under a new id.
#pragma once

#include "account/actions/ZEBCompteAction.h"
#include "core/text/PString.h"
#include "records/OpPredefinie.h"
#include "records/SousOpPredefinie.h"

class CPResourceSet;
class ZEBCompteList;

class ZEBCompteListPredefinirAction : public ZEBCompteAction {
public:
    explicit ZEBCompteListPredefinirAction(ZEBCompteList& list);
    ~ZEBCompteListPredefinirAction() override;

    bool Do() override;
    bool Undo() override;
    bool Redo() override;

    ResID GetRecordId() const { return mId; }
    UInt8 GetKind() const { return mKind; }

private:
    CPResourceSet* Set() const;

    ZEBCompteList& mList;
    PString mName;
    UInt8 mKind = 0;   // 1 operation, 2 sub-operation
    OpPredefinie mOperation;
    SousOpPredefinie mSousOperation;
    ResID mId = 0;
};
