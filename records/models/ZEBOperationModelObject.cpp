#include "records/models/ZEBOperationModelObject.h"

namespace {

// Calls found(rank, number) on the live operations in file order, ranks from 1, until
// it answers true; false when it never does.
template <class Found>
bool FindOperation(ZEBCompteAccess& account, Found found)
{
    Operation op;
    DataID number = 0;
    SInt32 rank = 1;
    for (bool more = account.FirstOperation(op, number); more; more = account.NextOperation(op, number), ++rank)
        if (found(rank, number))
            return true;
    return false;
}

// The same over the sub-operations of op.
template <class Found>
bool FindSousOperation(ZEBCompteAccess& account, const Operation& op, Found found)
{
    SousOperation sop;
    DataID number = 0;
    SInt32 rank = 1;
    for (bool more = account.FirstSousOperationOf(op, sop, number); more;
         more = account.NextSousOperationOf(op, sop, number), ++rank)
        if (found(rank, number))
            return true;
    return false;
}

} // namespace

ZEBOperationModelObject::ZEBOperationModelObject(CPModelObject* parent, ZEBCompteAccess& account, DataID number)
    : ZEBLineModelObject_T(parent, &account.GetOpStructure(), kZEBClassOperation),
      mAccount(account),
      mNumber(number)
{
}

Operation ZEBOperationModelObject::Read()
{
    Operation op;
    mAccount.GetOperation(mNumber, op);
    return op;
}

void ZEBOperationModelObject::Write(const Operation& op) { mAccount.ModifyOperation(mNumber, op); }

void ZEBOperationModelObject::GetName(PString& name)
{
    Operation op = Read();
    name = PString(op.libelle);
}

bool ZEBOperationModelObject::GetId(SInt32& id)
{
    id = SInt32(mNumber);
    return true;
}

bool ZEBOperationModelObject::GetIndex(SInt32& index)
{
    return FindOperation(mAccount, [&](SInt32 rank, DataID number) {
        if (number != mNumber)
            return false;
        index = rank;
        return true;
    });
}

bool ZEBOperationModelObject::CountElements(OSType classCode, SInt32& count)
{
    if (classCode != kZEBClassSousOperation)
        return false;
    count = Read().sousOpsNbr;
    return true;
}

bool ZEBOperationModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassSousOperation || index < 1)
        return false;
    return FindSousOperation(mAccount, Read(), [&](SInt32 rank, DataID number) {
        if (rank != index)
            return false;
        element = std::make_unique<ZEBSousOpModelObject>(this, mAccount, mNumber, number);
        return true;
    });
}

bool ZEBOperationModelObject::CreateElement(OSType classCode, CPModelObjectPtr& element)
{
    if (classCode != kZEBClassSousOperation)
        return false;
    Read();   // the operation must exist
    SousOperation sop;
    DataID number = 0;
    mAccount.AddSousOperation(mNumber, sop, number);
    element = std::make_unique<ZEBSousOpModelObject>(this, mAccount, mNumber, number);
    return true;
}

bool ZEBOperationModelObject::Delete()
{
    mAccount.DeleteOperation(mNumber);
    return true;
}

ZEBSousOpModelObject::ZEBSousOpModelObject(CPModelObject* parent, ZEBCompteAccess& account, DataID opNumber,
                                           DataID number)
    : ZEBLineModelObject_T(parent, &account.GetSousOpStructure(), kZEBClassSousOperation),
      mAccount(account),
      mOpNumber(opNumber),
      mNumber(number)
{
}

SousOperation ZEBSousOpModelObject::Read()
{
    SousOperation sop;
    mAccount.GetSousOperation(mNumber, sop);
    return sop;
}

void ZEBSousOpModelObject::Write(const SousOperation& sop) { mAccount.ModifySousOperation(mOpNumber, sop, mNumber); }

void ZEBSousOpModelObject::GetName(PString& name)
{
    SousOperation sop = Read();
    name = PString(sop.libelle);
}

bool ZEBSousOpModelObject::GetId(SInt32& id)
{
    id = SInt32(mNumber);
    return true;
}

bool ZEBSousOpModelObject::GetIndex(SInt32& index)
{
    Operation op;
    mAccount.GetOperation(mOpNumber, op);
    return FindSousOperation(mAccount, op, [&](SInt32 rank, DataID number) {
        if (number != mNumber)
            return false;
        index = rank;
        return true;
    });
}

bool ZEBSousOpModelObject::Delete()
{
    mAccount.DeleteSousOperation(mOpNumber, mNumber);
    return true;
}

bool ZEBGetOperationElement(ZEBCompteAccess& account, CPModelObject* parent, SInt32 n, CPModelObjectPtr& element)
{
    if (n < 1)
        return false;
    return FindOperation(account, [&](SInt32 rank, DataID number) {
        if (rank != n)
            return false;
        element = std::make_unique<ZEBOperationModelObject>(parent, account, number);
        return true;
    });
}
