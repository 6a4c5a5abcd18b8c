#include "records/descriptors/ZEBOpAutoDataStructure.h"

namespace {

StringPtr Text(void* value) { return static_cast<StringPtr>(value); }
ConstStr255Param Text(const void* value) { return static_cast<ConstStr255Param>(value); }

void SousOpsToText(CPResourceSet* lists, CPResourceSet* ssOpPreds, ResID listId, StringPtr out)
{
    out[0] = 0;
    ZEBResIDArray ids;
    if (lists && listId != 0 && lists->ReadArray(listId, ids))
        ZEBFieldText::IdListToText(ssOpPreds, ids, out);
}

void TextToSousOps(CPResourceSet* lists, CPResourceSet* ssOpPreds, ResID listId, CPResourceSet* owners, ResID ownerId,
                   ConstStr255Param text)
{
    if (!lists || listId == 0)
        return;
    ZEBResIDArray ids;
    ZEBFieldText::TextToIdList(ssOpPreds, text, ids);
    Str255 name = {};
    owners->GetName(ownerId, name);
    lists->WriteArray(listId, name, ids);
}

} // namespace

template <class T, SInt16 kSousOpsField>
void ZEBSousOpsDataStructure_T<T, kSousOpsField>::GetRecordField(ResID id, const T& rec, SInt16 n, void* value,
                                                                 bool numeric) const
{
    if (n == kSousOpsField)
        SousOpsToText(mSousOps, mSsOpPreds, rec.sousOpsID, Text(value));
    else
        ZEBRecordDataStructure_T<T>::GetRecordField(id, rec, n, value, numeric);
}

template <class T, SInt16 kSousOpsField>
void ZEBSousOpsDataStructure_T<T, kSousOpsField>::SetRecordField(ResID id, T& rec, SInt16 n, const void* value) const
{
    if (n == kSousOpsField)
        TextToSousOps(mSousOps, mSsOpPreds, rec.sousOpsID, this->GetSet(), id, Text(value));
    else
        ZEBRecordDataStructure_T<T>::SetRecordField(id, rec, n, value);
}

template class ZEBSousOpsDataStructure_T<OperationAuto, 26>;
template class ZEBSousOpsDataStructure_T<OpPredefinie, 15>;

// Automatic operations ----------------------------------------------------------------

ZEBOpAutoDataStructure::ZEBOpAutoDataStructure(CPResourceSet* autos, CPResourceSet* autoSousOps,
                                               CPResourceSet* ssOpPreds, CPResourceSet* categories,
                                               CPResourceSet* affectations, CPResourceSet* modes,
                                               CPResourceSet* destinations)
    : ZEBSousOpsDataStructure_T(kFieldCount, autos, kNamesList,
                               {
                                   {2, 'next', 'date', offsetof(OperationAuto, next), 4},
                                   {3, 'nday', 'shrt', offsetof(OperationAuto, nextDay), 2},
                                   {4, 'dlay', 'shrt', offsetof(OperationAuto, periode), 2},
                                   {5, 'dlau', 'enum', offsetof(OperationAuto, periodeUnit), 1},
                                   {6, 'filt', 'pstr', offsetof(OperationAuto, monthFilter), 256},
                                   {7, 'lin?', 'bool', offsetof(OperationAuto, hasDateLimit), 1},
                                   {8, 'limd', 'date', offsetof(OperationAuto, dateLimit), 4},
                                   {9, 'lid?', 'bool', offsetof(OperationAuto, hasNbrLimit), 1},
                                   {10, 'limn', 'shrt', offsetof(OperationAuto, numberLimit), 2},
                                   {11, 'bef?', 'bool', offsetof(OperationAuto, createBefore), 1},
                                   {12, 'befo', 'shrt', offsetof(OperationAuto, before), 2},
                                   {13, 'befu', 'enum', offsetof(OperationAuto, beforeUnit), 1},
                                   {14, 'np2e', 'bool', offsetof(OperationAuto, doNotConvert), 1},
                                   {16, 'nth ', 'shrt', offsetof(OperationAuto, number), 2},
                                   {17, 'libl', 'pstr', offsetof(OperationAuto, libelle), 256},
                                   {18, 'type', 'enum', offsetof(OperationAuto, debCred), 1},
                                   {19, 'mont', 'pstr', offsetof(OperationAuto, montant), 256},
                                   {20, 'fict', 'bool', offsetof(OperationAuto, fictive), 1},
                                   {21, 'mode', 'pstr', offsetof(OperationAuto, mode), 256},
                                   {22, 'vire', 'pstr', offsetof(OperationAuto, virement), 256},
                                   {23, 'cate', 'pstr', offsetof(OperationAuto, categorie), 256},
                                   {24, 'affe', 'pstr', offsetof(OperationAuto, affectation), 256},
                                   {25, 'mois', 'shrt', offsetof(OperationAuto, mois), 2},
                                   {26, 'ssop', 'pstr', offsetof(OperationAuto, sousOpsID), 256},
                               },
                               autoSousOps, ssOpPreds)
{
    SetReferences({{21, modes, &OperationAuto::mode}, {22, destinations, &OperationAuto::virement},
                   {23, categories, &OperationAuto::categorie}, {24, affectations, &OperationAuto::affectation}});
}

void ZEBOpAutoDataStructure::GetRecordField(ResID id, const OperationAuto& rec, SInt16 n, void* value,
                                            bool numeric) const
{
    if (n == 6)
        ZEBFieldText::MonthFilterToText(rec.monthFilter, Text(value));
    else
        ZEBSousOpsDataStructure_T::GetRecordField(id, rec, n, value, numeric);
}

void ZEBOpAutoDataStructure::SetRecordField(ResID id, OperationAuto& rec, SInt16 n, const void* value) const
{
    if (n == 6)
        rec.monthFilter = ZEBFieldText::TextToMonthFilter(Text(value), rec.monthFilter);
    else
        ZEBSousOpsDataStructure_T::SetRecordField(id, rec, n, value);
}

// Predefined operations ---------------------------------------------------------------

ZEBOpPredDataStructure::ZEBOpPredDataStructure(CPResourceSet* preds, CPResourceSet* predSousOps,
                                               CPResourceSet* ssOpPreds, CPResourceSet* categories,
                                               CPResourceSet* affectations, CPResourceSet* modes,
                                               CPResourceSet* destinations)
    : ZEBSousOpsDataStructure_T(kFieldCount, preds, kNamesList,
                               {
                                   {2, 'libl', 'pstr', offsetof(OpPredefinie, libelle), 256},
                                   {3, 'type', 'enum', offsetof(OpPredefinie, debCred), 1},
                                   {4, 'mon?', 'bool', offsetof(OpPredefinie, askForMontant), 1},
                                   {5, 'mont', 'pstr', offsetof(OpPredefinie, montant), 256},
                                   {6, 'fict', 'bool', offsetof(OpPredefinie, fictive), 1},
                                   {7, 'dat?', 'bool', offsetof(OpPredefinie, askForDate), 1},
                                   {8, 'date', 'date', offsetof(OpPredefinie, date), 4},
                                   {9, 'stat', 'enum', offsetof(OpPredefinie, status), 1},
                                   {10, 'mode', 'pstr', offsetof(OpPredefinie, mode), 256},
                                   {11, 'vire', 'pstr', offsetof(OpPredefinie, virement), 256},
                                   {12, 'cate', 'pstr', offsetof(OpPredefinie, categorie), 256},
                                   {13, 'affe', 'pstr', offsetof(OpPredefinie, affectation), 256},
                                   {14, 'mois', 'shrt', offsetof(OpPredefinie, mois), 2},
                                   {15, 'ssop', 'pstr', offsetof(OpPredefinie, sousOpsID), 256},
                               },
                               predSousOps, ssOpPreds)
{
    SetReferences({{10, modes, &OpPredefinie::mode}, {11, destinations, &OpPredefinie::virement},
                   {12, categories, &OpPredefinie::categorie}, {13, affectations, &OpPredefinie::affectation}});
}

// Predefined sub-operations -----------------------------------------------------------

ZEBSousOpPredDataStructure::ZEBSousOpPredDataStructure(CPResourceSet* ssOpPreds, CPResourceSet* categories,
                                                       CPResourceSet* affectations)
    : ZEBRecordDataStructure_T(kFieldCount, ssOpPreds, kNamesList,
                               {
                                   {2, 'libl', 'pstr', offsetof(SousOpPredefinie, libelle), 256},
                                   {3, 'type', 'enum', offsetof(SousOpPredefinie, debCred), 1},
                                   {4, 'mon?', 'bool', offsetof(SousOpPredefinie, askForMontant), 1},
                                   {5, 'mont', 'pstr', offsetof(SousOpPredefinie, montant), 256},
                                   {6, 'ocat', 'bool', offsetof(SousOpPredefinie, opCategorie), 1},
                                   {7, 'cate', 'pstr', offsetof(SousOpPredefinie, categorie), 256},
                                   {8, 'affe', 'pstr', offsetof(SousOpPredefinie, affectation), 256},
                                   {9, 'mois', 'shrt', offsetof(SousOpPredefinie, mois), 2},
                               })
{
    SetReferences({{7, categories, &SousOpPredefinie::categorie}, {8, affectations, &SousOpPredefinie::affectation}});
}

// Simulations -------------------------------------------------------------------------

ZEBSimulationDataStructure::ZEBSimulationDataStructure(CPResourceSet* simulations)
    : ZEBRecordDataStructure_T(kFieldCount, simulations, kNamesList,
                               {
                                   {2, 'kind', 'enum', offsetof(Simulation, type), 1},
                                   {3, 'enab', 'enum', offsetof(Simulation, enabled), 1},
                                   {4, 'link', 'shrt', offsetof(Simulation, resID), 2},
                                   {5, 'next', 'date', offsetof(Simulation, next), 4},
                                   {6, 'nday', 'shrt', offsetof(Simulation, nextDay), 2},
                                   {7, 'dlay', 'shrt', offsetof(Simulation, periode), 2},
                                   {8, 'dlau', 'enum', offsetof(Simulation, periodeUnit), 1},
                                   {9, 'filt', 'pstr', offsetof(Simulation, monthFilter), 256},
                                   {10, 'lid?', 'bool', offsetof(Simulation, hasDateLimit), 1},
                                   {11, 'limd', 'date', offsetof(Simulation, dateLimit), 4},
                                   {12, 'lin?', 'bool', offsetof(Simulation, hasNbrLimit), 1},
                                   {13, 'limn', 'shrt', offsetof(Simulation, numberLimit), 2},
                                   {14, 'nth ', 'shrt', offsetof(Simulation, number), 2},
                                   {15, 'libl', 'pstr', offsetof(Simulation, libelle), 256},
                                   {16, 'type', 'enum', offsetof(Simulation, debCred), 1},
                                   {17, 'mont', 'pstr', offsetof(Simulation, montant), 256},
                               })
{
}

void ZEBSimulationDataStructure::GetRecordField(ResID id, const Simulation& rec, SInt16 n, void* value,
                                                bool numeric) const
{
    if (n == 9)
        ZEBFieldText::MonthFilterToText(rec.monthFilter, Text(value));
    else
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
}

void ZEBSimulationDataStructure::SetRecordField(ResID id, Simulation& rec, SInt16 n, const void* value) const
{
    if (n == 9)
        rec.monthFilter = ZEBFieldText::TextToMonthFilter(Text(value), rec.monthFilter);
    else
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
}

// Bank-label rules --------------------------------------------------------------------

ZEBLibelleTelDataStructure::ZEBLibelleTelDataStructure(CPResourceSet* libelles, CPResourceSet* categories,
                                                       CPResourceSet* affectations, CPResourceSet* modes)
    : ZEBRecordDataStructure_T(kFieldCount, libelles, kNamesList,
                               {
                                   {2, 'libl', 'pstr', offsetof(LibelleTelematique, libelle), 100},
                                   {3, 'mode', 'pstr', offsetof(LibelleTelematique, mode), 256},
                                   {4, 'mois', 'shrt', offsetof(LibelleTelematique, mois), 2},
                                   {5, 'cate', 'pstr', offsetof(LibelleTelematique, categorie), 256},
                                   {6, 'affe', 'pstr', offsetof(LibelleTelematique, affectation), 256},
                                   {7, 'poin', 'bool', offsetof(LibelleTelematique, pointe), 1},
                               })
{
    SetReferences({{3, modes, &LibelleTelematique::mode}, {5, categories, &LibelleTelematique::categorie},
                   {6, affectations, &LibelleTelematique::affectation}});
}
