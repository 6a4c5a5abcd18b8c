#include "group/ZEBUserCategoriesSet.h"

#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserRecordDialogs.h"
#include "group/ZEBUserPreferences.h"

namespace {
constexpr SInt16 kCategoryKindsList = 354;
}

bool ZEBUserCategoriesSet::CanRemoveRecord(ResID id)
{
    if (!ZEBUserRecordSet_T::CanRemoveRecord(id))
        return false;
    ZEBUserPreferences* group = GetGroup();
    return !group || !group->IsCategoryUsed(id, nullptr);
}

void ZEBUserCategoriesSet::RemoveAt(ResID id, SInt16 position)
{
    if (ZEBUserPreferences* group = GetGroup())
        group->DeleteCategory(id);
    ZEBUserRecordSet_T::RemoveAt(id, position);
    RefreshBudgetItems();
}

void ZEBUserCategoriesSet::AddRecord(ResID id, StringPtr name, const Categorie& record, SInt16* outPosition)
{
    ZEBUserRecordSet_T::AddRecord(id, name, record, outPosition);
    RefreshBudgetItems();
}

void ZEBUserCategoriesSet::RefreshBudgetItems()
{
    ZEBUserPreferences* group = GetGroup();
    if (ZEBUserPostesSet* postes = group ? group->GetPostes() : nullptr)
        postes->EnsureIndex();
}

bool ZEBUserCategoriesSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    ZEBUserPreferences* group = GetGroup();
    Categorie record;
    if (!group || !Exists(id) || !SafeReadRecord(id, record))
        return false;
    return record.colorID > 0 && group->GetColor(record.colorID, outColor);
}

ZEBUserKindCategoriesSet::ZEBUserKindCategoriesSet(CPResourceSet* categories, UInt8 kind, SInt16 label,
                                                   SInt16 newName)
    : CPSubResourceSet(categories), mKind(kind), mLabel(label), mNewName(newName)
{
}

bool ZEBUserKindCategoriesSet::Matches(ConstStr255Param, const void* bytes, SInt32 size)
{
    return bytes && size >= 1 && *static_cast<const UInt8*>(bytes) == mKind;
}

void ZEBUserKindCategoriesSet::GetPluralName(StringPtr out) { CPGetIndString(kCategoryKindsList, mLabel, out); }

void ZEBUserKindCategoriesSet::GetDefaultName(StringPtr out) { CPGetIndString(kCategoryKindsList, mNewName, out); }

bool ZEBUserCategoriesSet::EditRecordTyped(StringPtr name, Categorie& record)
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserPostesSet* postes = group ? group->GetPostes() : nullptr;
    const bool exists = ExistsNamed(name);
    const ResID id = exists ? IdByName(name) : 0;
    ResID poste = 0;
    if (exists && postes) {
        try {
            if (!postes->FindParent(id, &poste))
                poste = 0;
        } catch (...) {
            poste = 0;
        }
    }
    const ResID before = poste;
    auto& dialog = ZEBGetUserRecordDialogs().editCategorie;
    if (!dialog)
        return false;
    ZEBUserDialogSettings settings;
    if (group) {
        settings.decimals = group->GetDecimals();
        settings.thousands = group->GetThousandsSeparator();
        settings.position = group->GetEnumerationsDialogPos();
    }
    if (!dialog(name, record, exists, postes, &poste, settings))
        return false;
    if (exists && postes && poste != before)
        postes->MoveSubRecord(id, poste);
    return true;
}
