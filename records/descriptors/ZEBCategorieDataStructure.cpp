#include "records/descriptors/ZEBCategorieDataStructure.h"

namespace {
constexpr SInt16 kPosteField = 3;
}

ZEBCategorieDataStructure::ZEBCategorieDataStructure(CPResourceSet* set, ZEBUserPreferencesSetsAccess* group)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'dep ', 'enum', offsetof(Categorie, type), 1},
                                   {3, 'post', 'pstr', 0, 256},
                                   {4, 'objt', 'num ', offsetof(Categorie, objectif), 8},
                                   {5, 'colr', 'shrt', offsetof(Categorie, colorID), 2},
                               }),
      mGroup(group)
{
}

void ZEBCategorieDataStructure::GetRecordField(ResID id, const Categorie& rec, SInt16 n, void* value,
                                               bool numeric) const
{
    if (n != kPosteField) {
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
        return;
    }
    auto* text = static_cast<StringPtr>(value);
    text[0] = 0;
    if (!mGroup)
        return;
    Str255 name = {};
    GetSet()->GetName(id, name);
    ResID poste = 0;
    if (mGroup->GetCategoryPoste(name, poste))
        ZEBFieldText::ReferenceName(mGroup->GetPostes(), poste, text);
}

void ZEBCategorieDataStructure::SetRecordField(ResID id, Categorie& rec, SInt16 n, const void* value) const
{
    if (n != kPosteField) {
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
        return;
    }
    if (!mGroup)
        return;
    Str255 name = {};
    GetSet()->GetName(id, name);
    mGroup->SetCategoryPoste(name, static_cast<ConstStr255Param>(value), true);
}
