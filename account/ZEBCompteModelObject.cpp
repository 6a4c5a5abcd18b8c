#include "account/ZEBCompteModelObject.h"

#include "account/ZEBCompte.h"
#include "account/ZEBCompteModuleLink.h"
#include "core/CPException.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/models/ZEBCategorieModelObject.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/models/ZEBFiltresSetModelObject.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "records/models/ZEBOperationModelObject.h"
#include "records/descriptors/ZEBTitreDataStructure.h"

// --- Carried-forward amounts ----------------------------------------------------------

ZEBCompteReportsModelObject::ZEBCompteReportsModelObject(CPModelObject* parent, ZEBCompte& account)
    : ZEBMontantPrevEngPointe(parent, account.GetReport()), mAccount(account), mReport(account.GetReport())
{
}

bool ZEBCompteReportsModelObject::SetProperty(OSType property, const CPModelValue&)
{
    switch (property) {
        case kZEBPropPrevu: mReport.prevu = 0; break;
        case kZEBPropEngage: mReport.engage = 0; break;
        case kZEBPropPointe: mReport.pointe = 0; break;
        default: return false;
    }
    mAccount.SetReport(mReport);
    return true;
}

// --- The account's node -----------------------------------------------------------------

ZEBCompteModelObject::ZEBCompteModelObject(ZEBCompte& account) : CPDefinedModelObject('Cpte'), mAccount(account) {}

ZEBCompteModelObject::~ZEBCompteModelObject() = default;

void ZEBCompteModelObject::GetName(PString& name)
{
    Str255 text = {};
    mAccount.GetName(text);
    name = text;
}

bool ZEBCompteModelObject::CountElements(OSType classCode, SInt32& count)
{
    CPResourceSet* set = nullptr;
    SInt32 extra = 0;
    switch (classCode) {
        case 'Affe': set = mAccount.GetAffectations(), extra = 1; break;
        case 'Cate': set = mAccount.GetCategories(), extra = 1; break;
        case 'FFil': set = mAccount.GetFiltersSets(), extra = 1; break;
        case 'Mode': set = mAccount.GetModes(), extra = 1; break;
        case 'Chq ': set = mAccount.GetChequiers(); break;
        case 'OpeA': set = mAccount.GetOpAutos(); break;
        case 'OpeP': set = mAccount.GetOpPreds(); break;
        case 'SOpP': set = mAccount.GetSsOpPreds(); break;
        case 'Titr': set = mAccount.GetTitres(); break;
        case 'Ttva': set = mAccount.GetTauxTVA(); break;
        case 'Oper': count = mAccount.CountOperations(); return true;
        case 'Modu': count = SInt32(mAccount.CountModules()); return true;
        default: return CPDefinedModelObject::CountElements(classCode, count);
    }
    if (!set)
        return false;
    count = set->Count() + extra;
    return true;
}

namespace {

// The node of one record of the account's sets by a selector (position, name or new).
template <class Selector>
bool MakeRecordElement(ZEBCompteModelObject& self, ZEBCompte& a, ZEBTotauxSource& totals, OSType classCode,
                       Selector selector, CPModelObjectPtr& element)
{
    switch (classCode) {
        case 'Cate':
            if (!a.GetCategories())
                return false;
            element = std::make_unique<ZEBCategorieModelObject>(
                &self, *a.GetCategories(), std::make_unique<ZEBCategorieDataStructure>(a.GetCategories()), totals,
                selector);
            return true;
        case 'Chq ':
            if (!a.GetChequiers())
                return false;
            element = std::make_unique<ZEBChequierModelObject>(
                &self, *a.GetChequiers(), std::make_unique<ZEBChequierDataStructure>(a.GetChequiers()), selector);
            return true;
        case 'FFil':
            if (!a.GetFiltersSets() || !a.GetFilters())
                return false;
            element = std::make_unique<ZEBFiltresSetModelObject>(&self, *a.GetFiltersSets(), *a.GetFilters(), totals,
                                                                 selector);
            return true;
        case 'Mode':
            if (!a.GetModes())
                return false;
            element = std::make_unique<ZEBModeModelObject>(
                &self, *a.GetModes(),
                std::make_unique<ZEBModeDataStructure>(a.GetModes(), a.GetChequiers(), a.GetTargets()), selector);
            return true;
        case 'OpeA':
            if (!a.GetOpAutos())
                return false;
            element = std::make_unique<ZEBOpAutoModelObject>(
                &self, *a.GetOpAutos(),
                std::make_unique<ZEBOpAutoDataStructure>(a.GetOpAutos(), a.GetAutosSsOps(), a.GetSsOpPreds(),
                                                         a.GetCategories(), a.GetAffectations(), a.GetModes(),
                                                         a.GetTargets()),
                selector);
            return true;
        case 'OpeP':
            if (!a.GetOpPreds())
                return false;
            element = std::make_unique<ZEBOpPredModelObject>(
                &self, *a.GetOpPreds(),
                std::make_unique<ZEBOpPredDataStructure>(a.GetOpPreds(), a.GetPredSsOps(), a.GetSsOpPreds(),
                                                         a.GetCategories(), a.GetAffectations(), a.GetModes(),
                                                         a.GetTargets()),
                selector);
            return true;
        case 'SOpP':
            if (!a.GetSsOpPreds())
                return false;
            element = std::make_unique<ZEBSousOpPredModelObject>(
                &self, *a.GetSsOpPreds(),
                std::make_unique<ZEBSousOpPredDataStructure>(a.GetSsOpPreds(), a.GetCategories(),
                                                             a.GetAffectations()),
                selector);
            return true;
        case 'Titr':
            if (!a.GetTitres())
                return false;
            element = std::make_unique<ZEBTitreModelObject>(
                &self, *a.GetTitres(), std::make_unique<ZEBTitreDataStructure>(a.GetTitres(), false), selector);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ZEBCompteModelObject::GetElement(OSType classCode, SInt32 index, CPModelObjectPtr& element)
{
    if (classCode == 'Oper')
        return ZEBGetOperationElement(*this, this, index, element);
    if (classCode == 'Modu') {
        if (index < 1 || UInt32(index) > mAccount.CountModules())
            return false;
        auto* node = dynamic_cast<CPModelObject*>(mAccount.GetModuleAt(UInt32(index)));
        if (!node)
            return false;
        element = CPModelObjectPtr::Borrowed(*node);
        return true;
    }
    if (index < 1 || index > 0x7FFF)
        return false;
    if (MakeRecordElement(*this, mAccount, *this, classCode, CPAtPosition{SInt16(index)}, element))
        return true;
    return CPDefinedModelObject::GetElement(classCode, index, element);
}

bool ZEBCompteModelObject::GetElementByName(OSType classCode, ConstStr255Param name, CPModelObjectPtr& element)
{
    if (MakeRecordElement(*this, mAccount, *this, classCode, name, element))
        return true;
    return CPDefinedModelObject::GetElementByName(classCode, name, element);
}

bool ZEBCompteModelObject::CreateElement(OSType classCode, CPModelObjectPtr& element)
{
    if (classCode == 'Oper') {
        Operation op;
        Operation::InitForCompte(op, mAccount, false);
        UInt32 id = 0;
        mAccount.AddOperation(op, id);
        Operation stored;
        mAccount.GetOperation(id, stored);
        mLastNumber = stored.header.dataID;
        mLastId = id;
        element = std::make_unique<ZEBOperationModelObject>(this, *this, UInt32{stored.header.dataID});
        return true;
    }
    if (MakeRecordElement(*this, mAccount, *this, classCode, kCPNewRecord, element))
        return true;
    return CPDefinedModelObject::CreateElement(classCode, element);
}

bool ZEBCompteModelObject::GetPropertyObject(OSType property, CPModelObjectPtr& object)
{
    switch (property) {
        case kZEBPropCompteReport:
            object = std::make_unique<ZEBCompteReportsModelObject>(this, mAccount);
            return true;
        case kZEBPropCompteSums:
            object = std::make_unique<ZEBMontantPrevEngPointe>(this, mAccount.GetTotal());
            return true;
        case kZEBPropComptePlusValue:
            object = std::make_unique<ZEBMontantPrevEngPointe>(this, mAccount.GetPlusValue());
            return true;
        case kZEBPropCompteTotal:
            object = std::make_unique<ZEBMontantPrevEngPointe>(this, mAccount.GetStatusTotals());
            return true;
        case kZEBPropCompteBalances:
            object = std::make_unique<ZEBMontantPrevEngPointe>(this, mAccount.GetBalances());
            return true;
        default:
            return CPDefinedModelObject::GetPropertyObject(property, object);
    }
}

// --- Operations by number --------------------------------------------------------------

UInt32 ZEBCompteModelObject::OperationId(DataID number)
{
    if (number != 0 && number == mLastNumber)
        return mLastId;
    Operation op;
    UInt32 id = 0;
    if (!mAccount.FindOperationByDataID(number, op, id))
        throw CPException(351, 12);
    mLastNumber = number;
    mLastId = id;
    return id;
}

UInt32 ZEBCompteModelObject::SousOperationId(UInt32 opId, DataID number)
{
    SousOperation sop;
    UInt32 id = 0;
    if (!mAccount.FindSousOperationByDataID(opId, number, sop, id))
        throw CPException(351, 12);
    return id;
}

void ZEBCompteModelObject::GetOperation(DataID number, Operation& op) { mAccount.GetOperation(OperationId(number), op); }

bool ZEBCompteModelObject::FirstOperation(Operation& op, DataID& number)
{
    UInt32 id = 0;
    if (!mAccount.FirstOperation(op, id))
        return false;
    number = mLastNumber = op.header.dataID;
    mLastId = id;
    return true;
}

bool ZEBCompteModelObject::NextOperation(Operation& op, DataID& number)
{
    UInt32 id = OperationId(number);
    if (!mAccount.NextOperation(op, id))
        return false;
    number = mLastNumber = op.header.dataID;
    mLastId = id;
    return true;
}

void ZEBCompteModelObject::ModifyOperation(DataID number, const Operation& op)
{
    Operation copy = op;
    mAccount.ModifyOperation(OperationId(number), copy);
}

void ZEBCompteModelObject::DeleteOperation(DataID number)
{
    UInt32 id = OperationId(number);
    mLastNumber = 0;
    mAccount.DeleteOperation(id);
}

void ZEBCompteModelObject::GetSousOperation(DataID number, SousOperation& sop)
{
    // A sub-operation's number is its rank under its operation: look under the
    // operation last walked first, then under every operation.
    UInt32 id = 0;
    if (mSousOpsOf != 0 && mAccount.FindSousOperationByDataID(mSousOpsOf, number, sop, id))
        return;
    Operation op;
    UInt32 opId = 0;
    for (bool more = mAccount.FirstOperation(op, opId); more; more = mAccount.NextOperation(op, opId))
        if (mAccount.FindSousOperationByDataID(opId, number, sop, id))
            return;
    throw CPException(351, 12);
}

bool ZEBCompteModelObject::FirstSousOperationOf(const Operation& op, SousOperation& sop, DataID& number)
{
    mSousOpsOf = OperationId(op.header.dataID);
    UInt32 id = 0;
    if (!mAccount.FirstSousOperationOf(op, sop, id))
        return false;
    number = sop.header.dataID;
    return true;
}

bool ZEBCompteModelObject::NextSousOperationOf(const Operation& op, SousOperation& sop, DataID& number)
{
    UInt32 opId = OperationId(op.header.dataID);
    mSousOpsOf = opId;
    UInt32 id = SousOperationId(opId, number);
    if (!mAccount.NextSousOperationOf(op, sop, id))
        return false;
    number = sop.header.dataID;
    return true;
}

void ZEBCompteModelObject::AddSousOperation(DataID opNumber, const SousOperation& sop, DataID& newNumber)
{
    UInt32 opId = OperationId(opNumber);
    SousOperation copy = sop;
    UInt32 id = 0;
    mAccount.AddSousOperation(opId, copy, id);
    SousOperation stored;
    mAccount.GetSousOperation(id, stored);
    newNumber = stored.header.dataID;
    mSousOpsOf = opId;
}

void ZEBCompteModelObject::ModifySousOperation(DataID opNumber, const SousOperation& sop, DataID number)
{
    UInt32 opId = OperationId(opNumber);
    SousOperation copy = sop;
    mAccount.ModifySousOperation(opId, copy, SousOperationId(opId, number));
}

void ZEBCompteModelObject::DeleteSousOperation(DataID opNumber, DataID number)
{
    UInt32 opId = OperationId(opNumber);
    mAccount.DeleteSousOperation(opId, SousOperationId(opId, number));
}

const CPDataStructure& ZEBCompteModelObject::GetOpStructure()
{
    if (!mOpStructure)
        mOpStructure = std::make_unique<ZEBOpDataStructure>(*this);
    return *mOpStructure;
}

const CPDataStructure& ZEBCompteModelObject::GetSousOpStructure()
{
    if (!mSousOpStructure)
        mSousOpStructure = std::make_unique<ZEBSousOpDataStructure>(*this);
    return *mSousOpStructure;
}

CPResourceSet* ZEBCompteModelObject::GetCategories() const { return mAccount.GetCategories(); }
CPResourceSet* ZEBCompteModelObject::GetAffectations() const { return mAccount.GetAffectations(); }
CPResourceSet* ZEBCompteModelObject::GetModes() const { return mAccount.GetModes(); }
CPResourceSet* ZEBCompteModelObject::GetTitres() const { return mAccount.GetTitres(); }

void ZEBCompteModelObject::GetCatTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) { out = ExtMontantSet(); }
void ZEBCompteModelObject::GetFilterTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) { out = ExtMontantSet(); }
void ZEBCompteModelObject::GetPosteTotal(CPResID, CPMonth, CPYear, ExtMontantSet& out) { out = ExtMontantSet(); }

ZEBCompteModelObject& ZEBCompte::GetModelObject()
{
    if (!mModelObject)
        mModelObject = std::make_unique<ZEBCompteModelObject>(*this);
    return *mModelObject;
}
