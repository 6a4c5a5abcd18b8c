// ZEBCompteModelObject: the account's node in the object tree, owned by the account.
// It lists the account's records and open modules as elements, gives its amounts as
// fresh caller-owned nodes ('cRep' carried forward, writable; 'cSom' sums by status;
// 'cPlu' and 'cTot' securities; 'cSol' balances), and serves ZEBCompteAccess so that
// operation nodes can look operations up by number.
#pragma once

#include <memory>

#include "records/models/ZEBCompteAccess.h"
#include "records/ZEBCompteSetsAccess.h"
#include "records/ZEBMontantPrevEngPointe.h"
#include "records/ZEBTotauxSource.h"
#include "storage/CPModelObject.h"

class ZEBCompte;
class CPDataStructure;

constexpr OSType kZEBPropCompteReport = 'cRep';
constexpr OSType kZEBPropCompteSums = 'cSom';
constexpr OSType kZEBPropComptePlusValue = 'cPlu';
constexpr OSType kZEBPropCompteTotal = 'cTot';
constexpr OSType kZEBPropCompteBalances = 'cSol';

// The carried-forward amounts of an account: 'pepP', 'pepE' or 'pepT' sets that part to
// 0 and stores the amounts as the account's ('CPTE' 12); the value given is not used.
class ZEBCompteReportsModelObject : public ZEBMontantPrevEngPointe {
public:
    ZEBCompteReportsModelObject(CPModelObject* parent, ZEBCompte& account);
    bool SetProperty(OSType property, const CPModelValue& value) override;

private:
    ZEBCompte& mAccount;
    MontantSet mReport;
};

class ZEBCompteModelObject : public CPDefinedModelObject,
                             public ZEBCompteAccess,
                             public ZEBCompteSetsAccess,
                             private ZEBTotauxSource {
public:
    explicit ZEBCompteModelObject(ZEBCompte& account);
    ~ZEBCompteModelObject() override;

    ZEBCompte& GetCompte() const { return mAccount; }

    // CPModelObject
    CPModelObject* GetObject() override { return this; }
    void GetName(PString& name) override;
    bool CountElements(OSType classCode, SInt32& count) override;
    bool GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element) override;
    bool GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element) override;
    bool CreateElement(OSType classCode, CPModelObjectPtr& element) override;
    bool GetPropertyObject(OSType property, CPModelObjectPtr& object) override;

    // ZEBCompteAccess (numbers are the records' DataID)
    void GetOperation(DataID number, Operation& op) override;
    bool FirstOperation(Operation& op, DataID& number) override;
    bool NextOperation(Operation& op, DataID& number) override;
    void ModifyOperation(DataID number, const Operation& op) override;
    void DeleteOperation(DataID number) override;
    void GetSousOperation(DataID number, SousOperation& sop) override;
    bool FirstSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) override;
    bool NextSousOperationOf(const Operation& op, SousOperation& sop, DataID& number) override;
    void AddSousOperation(DataID opNumber, const SousOperation& sop, DataID& newNumber) override;
    void ModifySousOperation(DataID opNumber, const SousOperation& sop, DataID number) override;
    void DeleteSousOperation(DataID opNumber, DataID number) override;
    const CPDataStructure& GetOpStructure() override;
    const CPDataStructure& GetSousOpStructure() override;
    CPModelObject& GetModelObject() override { return *this; }

    // ZEBCompteSetsAccess
    CPResourceSet* GetCategories() const override;
    CPResourceSet* GetAffectations() const override;
    CPResourceSet* GetModes() const override;
    CPResourceSet* GetTitres() const override;

private:
    // The account totals keep no category or filter totals yet: all zero.
    void GetCatTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) override;
    void GetFilterTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) override;
    void GetPosteTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) override;
    double GetBudgetAmount(CPResID, CPMonth, CPYear) override { return 0; }
    void SetBudgetAmount(CPResID, CPMonth, CPYear, double) override {}

    // The store id of an operation number (351/12 when there is none).
    UInt32 OperationId(DataID number);
    UInt32 SousOperationId(UInt32 opId, DataID number);

    ZEBCompte& mAccount;
    std::unique_ptr<CPDataStructure> mOpStructure;
    std::unique_ptr<CPDataStructure> mSousOpStructure;
    // The last operation reached by number, so walks stay linear.
    DataID mLastNumber = 0;
    UInt32 mLastId = 0;
    UInt32 mSousOpsOf = 0;     // the operation of the last sub-operation walk
};
