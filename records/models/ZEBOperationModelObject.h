// Object-tree nodes for operations ('Oper') and splits ('SsOp'). Properties are the
// descriptor field ids ('date', 'libl', 'cate', 'mont'...). Nodes keep no copy: each
// call reads from the account, and each change goes through the account's normal edit
// path so messages and totals stay right.
#pragma once

#include "records/models/ZEBCompteAccess.h"
#include "storage/CPDataStructureModelObject.h"

constexpr OSType kZEBClassOperation = 'Oper';
constexpr OSType kZEBClassSousOperation = 'SsOp';

// A node whose fields are read from its record as the account holds it at each call;
// setting one writes the record back through the account.
template <class Record>
class ZEBLineModelObject_T : public CPDataStructureModelObject {
public:
    bool SetProperty(OSType property, const CPModelValue& value) override
    {
        if (!HasField(property))
            return CPDataStructureModelObject::SetProperty(property, value);
        Record rec = Read();
        if (!SetField(&rec, property, value))
            return false;
        Write(rec);
        return true;
    }
    bool GetProperty(OSType property, CPModelValue& value) override
    {
        if (HasField(property)) {
            Record rec = Read();
            if (GetField(&rec, property, value))
                return true;
        }
        return CPDataStructureModelObject::GetProperty(property, value);
    }

protected:
    using CPDataStructureModelObject::CPDataStructureModelObject;

    virtual Record Read() = 0;
    virtual void Write(const Record& rec) = 0;
};

class ZEBOperationModelObject : public ZEBLineModelObject_T<Operation> {
public:
    ZEBOperationModelObject(CPModelObject* parent, ZEBCompteAccess& account, DataID number);

    DataID GetNumber() const { return mNumber; }

    void GetName(PString& name) override;                      // the libelle
    bool GetId(SInt32& id) override;                           // the number
    bool GetIndex(SInt32& index) override;                     // rank among live operations
    bool CountElements(OSType classCode, SInt32& count) override;
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;
    bool CreateElement(OSType classCode, CPModelObjectPtr& element) override;
    bool Delete() override;

private:
    Operation Read() override;
    void Write(const Operation& op) override;

    ZEBCompteAccess& mAccount;
    DataID mNumber;
};

class ZEBSousOpModelObject : public ZEBLineModelObject_T<SousOperation> {
public:
    ZEBSousOpModelObject(CPModelObject* parent, ZEBCompteAccess& account, DataID opNumber, DataID number);

    DataID GetOperationNumber() const { return mOpNumber; }
    DataID GetNumber() const { return mNumber; }

    void GetName(PString& name) override;
    bool GetId(SInt32& id) override;
    bool GetIndex(SInt32& index) override;                     // rank under its operation
    bool Delete() override;

private:
    SousOperation Read() override;
    void Write(const SousOperation& sop) override;

    ZEBCompteAccess& mAccount;
    DataID mOpNumber;
    DataID mNumber;
};

// The account's element 'Oper' by position: a node for the n-th live operation in file
// order; false when n is 0 or beyond the count.
bool ZEBGetOperationElement(ZEBCompteAccess& account, CPModelObject* parent, SInt32 n, CPModelObjectPtr& element);
