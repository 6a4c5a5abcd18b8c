#include "records/descriptors/ZEBSelectionDataStructure.h"

namespace {

constexpr SInt16 kModesField = 15, kCategoriesField = 19, kAffectationsField = 20, kMonthsField = 21;
constexpr SInt16 kFilterSetField = 30;
constexpr SInt16 kFilterSetNames = 390;   // 1 "Feuille de filtres"

StringPtr Text(void* value) { return static_cast<StringPtr>(value); }
ConstStr255Param Text(const void* value) { return static_cast<ConstStr255Param>(value); }

void ListToText(CPResourceSet* set, Handle list, StringPtr out)
{
    ZEBResIDArray ids;
    ZEBSelectionMask::GetIdList(list, ids);
    ZEBFieldText::IdListToText(set, ids, out);
}

// The list of the text; the one given when the text names nothing. (The record's
// lists are packed members: they are passed and set by value.)
Handle TextToList(CPResourceSet* set, ConstStr255Param text, Handle list)
{
    ZEBResIDArray ids;
    ZEBFieldText::TextToIdList(set, text, ids);
    if (ids.GetCount() > 0)
        ZEBSelectionMask::SetIdList(list, ids);
    return list;
}

} // namespace

ZEBSelectionDataStructure::ZEBSelectionDataStructure(CPResourceSet* selections, CPResourceSet* categories,
                                                     CPResourceSet* affectations, CPResourceSet* modes)
    : ZEBSelectionDataStructure(kFieldCount, selections, categories, affectations, modes)
{
}

ZEBSelectionDataStructure::ZEBSelectionDataStructure(SInt16 fieldCount, CPResourceSet* selections,
                                                     CPResourceSet* categories, CPResourceSet* affectations,
                                                     CPResourceSet* modes)
    : ZEBRecordDataStructure_T(fieldCount, selections, kNamesList,
                               {
                                   {2, 'libM', 'shrt', offsetof(ZEBSelectionMask, libelleMode), 2},
                                   {3, 'libO', 'enum', offsetof(ZEBSelectionMask, libelleOperator), 1},
                                   {4, 'libl', 'pstr', offsetof(ZEBSelectionMask, libelle), 256},
                                   {5, 'mntM', 'shrt', offsetof(ZEBSelectionMask, montantMode), 2},
                                   {6, 'mntT', 'shrt', offsetof(ZEBSelectionMask, montantType), 2},
                                   {7, 'mnt<', 'num ', offsetof(ZEBSelectionMask, montantMin), 8},
                                   {8, 'mnt>', 'num ', offsetof(ZEBSelectionMask, montantMax), 8},
                                   {9, 'datM', 'shrt', offsetof(ZEBSelectionMask, dateMode), 2},
                                   {10, 'dat<', 'pstr', offsetof(ZEBSelectionMask, dateMin), 32},
                                   {11, 'dat>', 'pstr', offsetof(ZEBSelectionMask, dateMax), 32},
                                   {12, 'prev', 'bool', offsetof(ZEBSelectionMask, prevu), 1},
                                   {13, 'enga', 'bool', offsetof(ZEBSelectionMask, engage), 1},
                                   {14, 'poin', 'bool', offsetof(ZEBSelectionMask, pointe), 1},
                                   {15, 'mode', 'pstr', offsetof(ZEBSelectionMask, modes), 256},
                                   {16, 'chqM', 'shrt', offsetof(ZEBSelectionMask, chequeMode), 2},
                                   {17, 'chq<', 'pstr', offsetof(ZEBSelectionMask, chequeMin), 7},
                                   {18, 'chq>', 'pstr', offsetof(ZEBSelectionMask, chequeMax), 7},
                                   {19, 'cate', 'pstr', offsetof(ZEBSelectionMask, categories), 256},
                                   {20, 'affe', 'pstr', offsetof(ZEBSelectionMask, affectations), 256},
                                   {21, 'mois', 'pstr', offsetof(ZEBSelectionMask, mois), 12},
                                   {22, 'daPM', 'shrt', offsetof(ZEBSelectionMask, datePointeMode), 2},
                                   {23, 'daP<', 'pstr', offsetof(ZEBSelectionMask, datePointeMin), 32},
                                   {24, 'daP>', 'pstr', offsetof(ZEBSelectionMask, datePointeMax), 32},
                                   {25, 'relM', 'shrt', offsetof(ZEBSelectionMask, releveMode), 2},
                                   {26, 'rel<', 'pstr', offsetof(ZEBSelectionMask, releveMin), 7},
                                   {27, 'rel>', 'pstr', offsetof(ZEBSelectionMask, releveMax), 7},
                                   {28, 'selM', 'shrt', offsetof(ZEBSelectionMask, selectionMode), 2},
                                   {29, 'ssop', 'bool', offsetof(ZEBSelectionMask, sousOps), 1},
                               }),
      mCategories(categories),
      mAffectations(affectations),
      mModes(modes)
{
}

void ZEBSelectionDataStructure::GetRecordField(ResID id, const ZEBSelectionMask& rec, SInt16 n, void* value,
                                               bool numeric) const
{
    switch (n) {
    case kModesField:
        ListToText(mModes, rec.modes, Text(value));
        return;
    case kCategoriesField:
        ListToText(mCategories, rec.categories, Text(value));
        return;
    case kAffectationsField:
        ListToText(mAffectations, rec.affectations, Text(value));
        return;
    case kMonthsField: {
        StringPtr text = Text(value);
        text[0] = 12;
        for (int m = 1; m <= 12; ++m)
            text[m] = rec.mois[m - 1] ? 'O' : 'N';
        return;
    }
    default:
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
    }
}

void ZEBSelectionDataStructure::SetRecordField(ResID id, ZEBSelectionMask& rec, SInt16 n, const void* value) const
{
    switch (n) {
    case kModesField:
        rec.modes = TextToList(mModes, Text(value), rec.modes);
        return;
    case kCategoriesField:
        rec.categories = TextToList(mCategories, Text(value), rec.categories);
        return;
    case kAffectationsField:
        rec.affectations = TextToList(mAffectations, Text(value), rec.affectations);
        return;
    case kMonthsField: {
        ConstStr255Param text = Text(value);
        for (int m = 1; m <= 12; ++m)
            rec.mois[m - 1] = CPLength(text) >= m && text[m] != 'N' ? 1 : 0;
        return;
    }
    default:
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
    }
}

// Filters -----------------------------------------------------------------------------

ZEBFilterDataStructure::ZEBFilterDataStructure(CPResourceSet* filters, CPResourceSet* filterSets,
                                               CPResourceSet* categories, CPResourceSet* affectations,
                                               CPResourceSet* modes)
    : ZEBSelectionDataStructure(kFieldCount, filters, categories, affectations, modes), mFilterSets(filterSets)
{
}

void ZEBFilterDataStructure::FieldName(SInt16 n, StringPtr name) const
{
    if (n == kFilterSetField)
        CPGetIndString(kFilterSetNames, 1, name);
    else
        ZEBSelectionDataStructure::FieldName(n, name);
}

void ZEBFilterDataStructure::FieldInfo(SInt16 n, OSType& id, OSType& type, SInt32& offset, UInt32& size) const
{
    if (n != kFilterSetField) {
        ZEBSelectionDataStructure::FieldInfo(n, id, type, offset, size);
        return;
    }
    id = 'fset';
    type = 'pstr';
    offset = 0;
    size = 256;
}

void ZEBFilterDataStructure::GetField(const void* record, SInt16 n, void* value, bool numeric) const
{
    if (n != kFilterSetField) {
        ZEBSelectionDataStructure::GetField(record, n, value, numeric);
        return;
    }
    StringPtr text = Text(value);
    text[0] = 0;
    if (!mFilterSets || !mFilterSets->GetIndex())
        return;
    ResID parent = 0;
    if (mFilterSets->FindParent(RecordId(record), &parent))
        ZEBFieldText::ReferenceName(mFilterSets, parent, text);
}

void ZEBFilterDataStructure::SetField(void* record, SInt16 n, const void* value) const
{
    if (n != kFilterSetField) {
        ZEBSelectionDataStructure::SetField(record, n, value);
        return;
    }
    if (!mFilterSets || !mFilterSets->GetIndex())
        return;
    mFilterSets->EnsureIndex();
    const ResID setId = ZEBFieldText::ReferenceId(mFilterSets, Text(value));
    if (setId == 0)
        return;
    SInt16 row = 0;
    if (!mFilterSets->FindSubItem(RecordId(record), &row))
        return;
    // The row just after the filter set's own row, once the filter has left its row.
    const SInt16 setRow = mFilterSets->PositionOfFlat(setId, true);
    mFilterSets->Move(row, row > setRow ? SInt16(setRow + 1) : setRow);
}
