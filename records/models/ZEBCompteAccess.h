// ZEBCompteAccess: what the model objects of operations and sub-operations need of an
// account document: its operations and sub-operations by number, their descriptors and
// the account's own model object. The account document implements it.
//
// Records travel in memory form (native byte order). Numbers are the records' numbers
// in the account file (DataID).
#pragma once

#include "records/Operation.h"
#include "records/SousOperation.h"

class CPDataStructure;
class CPModelObject;

class ZEBCompteAccess {
public:
    virtual ~ZEBCompteAccess() = default;

    // Fills op (already holding Operation defaults) with the operation of that number.
    virtual void GetOperation(DataID number, Operation& op) = 0;
    // The first live operation in file order; false when there is none.
    virtual bool FirstOperation(Operation& op, DataID& number) = 0;
    // In: a live operation's number; out: the next one in file order; false at the end.
    virtual bool NextOperation(Operation& op, DataID& number) = 0;
    // Rewrites the operation in place; the account's handling of a modified operation
    // (change messages, totals) follows.
    virtual void ModifyOperation(DataID number, const Operation& op) = 0;
    // Marks the operation deleted with its sub-operations, transfer and schedule entries.
    virtual void DeleteOperation(DataID number) = 0;

    virtual void GetSousOperation(DataID number, SousOperation& sop) = 0;
    virtual bool FirstSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) = 0;
    // In: the number of one of op's sub-operations; out: the next one.
    virtual bool NextSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) = 0;
    // Appends the sub-operation, updates the operation's count and sum ('CPTE' 9).
    virtual void AddSousOperation(DataID opNumber, const SousOperation& sop, DataID& newNumber) = 0;
    virtual void ModifySousOperation(DataID opNumber, const SousOperation& sop, DataID number) = 0;   // 'CPTE' 10
    virtual void DeleteSousOperation(DataID opNumber, DataID number) = 0;                             // 'CPTE' 11

    // The descriptors of the account's operations and sub-operations (records in memory
    // form as their record argument), owned by the account.
    virtual const CPDataStructure& GetOpStructure() = 0;
    virtual const CPDataStructure& GetSousOpStructure() = 0;

    // The account document's own model object; it lives as long as the account.
    virtual CPModelObject& GetModelObject() = 0;
};
