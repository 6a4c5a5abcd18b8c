#include "account/exchange/ZEBCompteXMDSets.h"

#include <cstring>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/descriptors/ZEBDicoDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "records/descriptors/ZEBTitreDataStructure.h"

namespace {

// The sub-operation list of an automatic or predefined operation is stored under the
// operation's own id: a record read into an empty account (sousOpsID 0) gets that id
// before its list is written, so that the list is kept.
template <class Descriptor, class T, SInt16 ListField>
class OwnedListDescriptor : public Descriptor {
public:
    using Descriptor::Descriptor;

    void SetField(void* record, SInt16 n, const void* value) const override
    {
        if (n == ListField) {
            ResID id = 0;
            std::memcpy(&id, record, sizeof id);
            T rec;
            CPResourceSet* set = this->GetSet();
            set->Read(id, &rec, SInt32(sizeof rec));
            if (rec.sousOpsID == 0) {
                rec.sousOpsID = id;
                set->Write(id, &rec, SInt32(sizeof rec));
            }
        }
        Descriptor::SetField(record, n, value);
    }
};

using AutoDescriptor = OwnedListDescriptor<ZEBOpAutoDataStructure, OperationAuto, 26>;
using PredDescriptor = OwnedListDescriptor<ZEBOpPredDataStructure, OpPredefinie, 15>;

} // namespace

ZEBCompteXMDSets::ZEBCompteXMDSets(ZEBCompte& a)
{
    CPResourceSet* categories = a.GetCategories();
    CPResourceSet* affectations = a.GetAffectations();
    CPResourceSet* modes = a.GetModes();
    CPResourceSet* destinations = a.GetTargets();
    CPResourceSet* chequiers = a.GetChequiers();
    CPResourceSet* ssOpPreds = a.GetSsOpPreds();
    CPResourceSet* filterSets = a.GetFiltersSets();
    ZEBUserPreferencesSetsAccess* group = a.GetGroup() ? a.GetGroup()->GetSetsAccess() : nullptr;

    auto add = [this](OSType type, CPResourceStructure* descriptor) {
        mSets.push_back({type, std::unique_ptr<CPResourceStructure>(descriptor)});
    };
    add('TIER', new ZEBDicoDataStructure(a.GetDico()));
    add('CATE', new ZEBCategorieDataStructure(categories, group));
    add('AFFE', new ZEBAffectationDataStructure(affectations));
    add('DEST', new ZEBDestinationDataStructure(destinations));
    add('CHQS', new ZEBChequierDataStructure(chequiers));
    add('MODE', new ZEBModeDataStructure(modes, chequiers, destinations));
    add('SPDF', new ZEBSousOpPredDataStructure(ssOpPreds, categories, affectations));
    add('AUTO', new AutoDescriptor(a.GetOpAutos(), a.GetAutosSsOps(), ssOpPreds, categories, affectations,
                                           modes, destinations));
    add('PDEF', new PredDescriptor(a.GetOpPreds(), a.GetPredSsOps(), ssOpPreds, categories, affectations,
                                           modes, destinations));
    add('TITR', new ZEBTitreDataStructure(a.GetTitres(), false));
    add('LIBM', new ZEBLibelleTelDataStructure(a.GetLibelles(), categories, affectations, modes));
    add('SIMU', new ZEBSimulationDataStructure(a.GetSimulations()));
    add('SEL ', new ZEBSelectionDataStructure(a.GetSelections(), categories, affectations, modes));
    add('FLTS', new ZEBFilterSetDataStructure(filterSets));
    add('FLTR', new ZEBFilterDataStructure(a.GetFilters(), filterSets, categories, affectations, modes));
}

ZEBCompteXMDSets::~ZEBCompteXMDSets() = default;

int ZEBCompteXMDSets::Find(ConstStr255Param name) const
{
    for (size_t i = 0; i < mSets.size(); ++i)
        if (PString::FromCode(mSets[i].type) == PString(name))
            return int(i);
    return -1;
}
