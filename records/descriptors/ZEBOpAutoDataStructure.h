// Descriptors of an account's recurring records: automatic operations ('AUTO', string
// list 394), predefined operations ('PDEF', list 395), predefined sub-operations
// ('SPDF', list 396), simulations ('SIMU', list 397) and bank-label rules ('LIBM', list
// 398).
//
// "Mode", "Virement", "Catégorie" and "Affectation" show the referenced record's name
// (in 'MODE', 'DEST', 'CATE', 'AFFE'); writing a name no record has stores 0 and adds
// nothing. "Filtres mois" is twelve characters, "O" for a month in the filter and "N"
// otherwise (January first); on writing, month m is in the filter when the text
// reaches character m and it is not "N". The predefined sub-operations of an automatic
// or predefined operation are their names joined by ","; writing them stores the list
// record ('AUSO', 'PDSO') under the operation's sousOpsID, named like the operation.
// The amounts are texts (numbers or formulas).
#pragma once

#include "records/LibelleTelematique.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "records/descriptors/ZEBRecordDataStructure.h"

// Automatic and predefined operations: field kSousOpsField names their predefined
// sub-operations, whose list record is in lists under the operation's sousOpsID.
template <class T, SInt16 kSousOpsField>
class ZEBSousOpsDataStructure_T : public ZEBRecordDataStructure_T<T> {
protected:
    // Neither set is owned.
    ZEBSousOpsDataStructure_T(SInt16 fieldCount, CPResourceSet* set, SInt16 namesList,
                              std::initializer_list<ZEBFieldRow> fields, CPResourceSet* lists, CPResourceSet* ssOpPreds)
        : ZEBRecordDataStructure_T<T>(fieldCount, set, namesList, fields), mSousOps(lists), mSsOpPreds(ssOpPreds)
    {
    }

    void GetRecordField(ResID id, const T& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, T& rec, SInt16 n, const void* value) const override;

private:
    CPResourceSet* mSousOps;
    CPResourceSet* mSsOpPreds;
};

class ZEBOpAutoDataStructure : public ZEBSousOpsDataStructure_T<OperationAuto, 26> {
public:
    static constexpr SInt16 kNamesList = 394;
    static constexpr SInt16 kFieldCount = 26;

    // None of the sets is owned.
    ZEBOpAutoDataStructure(CPResourceSet* autos, CPResourceSet* autoSousOps, CPResourceSet* ssOpPreds,
                           CPResourceSet* categories, CPResourceSet* affectations, CPResourceSet* modes,
                           CPResourceSet* destinations);

protected:
    void GetRecordField(ResID id, const OperationAuto& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, OperationAuto& rec, SInt16 n, const void* value) const override;
};

class ZEBOpPredDataStructure : public ZEBSousOpsDataStructure_T<OpPredefinie, 15> {
public:
    static constexpr SInt16 kNamesList = 395;
    static constexpr SInt16 kFieldCount = 15;

    ZEBOpPredDataStructure(CPResourceSet* preds, CPResourceSet* predSousOps, CPResourceSet* ssOpPreds,
                           CPResourceSet* categories, CPResourceSet* affectations, CPResourceSet* modes,
                           CPResourceSet* destinations);
};

class ZEBSousOpPredDataStructure : public ZEBRecordDataStructure_T<SousOpPredefinie> {
public:
    static constexpr SInt16 kNamesList = 396;
    static constexpr SInt16 kFieldCount = 9;

    ZEBSousOpPredDataStructure(CPResourceSet* ssOpPreds, CPResourceSet* categories, CPResourceSet* affectations);
};

// "Entité rattachée" is the 16-bit id of the record the simulation is attached to.
class ZEBSimulationDataStructure : public ZEBRecordDataStructure_T<Simulation> {
public:
    static constexpr SInt16 kNamesList = 397;
    static constexpr SInt16 kFieldCount = 17;

    explicit ZEBSimulationDataStructure(CPResourceSet* simulations);

protected:
    void GetRecordField(ResID id, const Simulation& rec, SInt16 n, void* value, bool numeric) const override;
    void SetRecordField(ResID id, Simulation& rec, SInt16 n, const void* value) const override;
};

// "Libellé" passes at most 99 characters.
class ZEBLibelleTelDataStructure : public ZEBRecordDataStructure_T<LibelleTelematique> {
public:
    static constexpr SInt16 kNamesList = 398;
    static constexpr SInt16 kFieldCount = 7;

    ZEBLibelleTelDataStructure(CPResourceSet* libelles, CPResourceSet* categories, CPResourceSet* affectations,
                               CPResourceSet* modes);
};
