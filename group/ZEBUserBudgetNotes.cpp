#include "group/ZEBUserBudgetNotes.h"

#include "core/collections/CPArray_T.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"

namespace {

UInt16 KeyMonth(UInt32 key) { return UInt16(key & 0x7F); }
UInt16 KeyYear(UInt32 key) { return UInt16(key >> 7); }

// The index of the month's item from 1, or where it would go (found false).
UInt32 FindMonth(const CPArray_T<PosteExtraItem>& items, UInt16 month, UInt16 year, bool& found)
{
    return 1 + ZEBFindBudgetExtraMonth(
                   items.GetCount(), [&](UInt32 at) { return items.GetItem(at + 1); }, month, year, found);
}

} // namespace

bool ZEBUserBudgetNotes::GetBudgetExtra(ResID item, UInt16 month, UInt16 year, PosteExtraItem& out)
{
    ZEBUserPostesExtraSet* extras = mGroup.GetPostesExtra();
    if (!extras || item == 0 || !extras->Exists(item))
        return false;
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras->SafeReadWithItems(item, header, items))
        return false;
    bool found = false;
    const UInt32 at = FindMonth(items, month, year, found);
    if (found)
        out = items.GetItem(at);
    return found;
}

void ZEBUserBudgetNotes::SetBudgetExtra(ResID item, UInt16 month, UInt16 year, const PosteExtraItem& extra)
{
    ZEBUserPostesExtraSet* extras = mGroup.GetPostesExtra();
    ZEBUserPostesSet* postes = mGroup.GetPostes();
    if (!extras || !postes)
        return;
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras->Exists(item)) {
        Str255 name = {};
        postes->GetName(item, name);
        extras->AddWithItems(item, name, header, items, nullptr);
    } else {
        extras->ReadWithItems(item, header, items);
    }
    PosteExtraItem stored = extra;
    stored.month = month;
    stored.year = year;
    bool found = false;
    const UInt32 at = FindMonth(items, month, year, found);
    if (found)
        items.SetItem(at, stored);
    else
        items.InsertItemAt(at, stored);
    extras->WriteWithItems(item, header, items);
}

void ZEBUserBudgetNotes::NoteName(ResID item, UInt32 key, StringPtr outName)
{
    Str255 name = {};
    if (ZEBUserPostesSet* postes = mGroup.GetPostes(); postes && postes->Exists(item))
        postes->GetName(item, name);
    PString text(name);
    Str255 number = {};
    text += (unsigned char)'-';
    CPIntToString(KeyMonth(key), number);
    text += number;
    text += (unsigned char)'/';
    CPIntToString(KeyYear(key), number);
    text += number;
    text.CopyTo(outName);
}

void ZEBUserBudgetNotes::RemoveNoteRecords(ResID note)
{
    CPResourceSet* sets[] = {mGroup.GetSmallNotesTexts(), mGroup.GetSmallNotesStyles(), mGroup.GetSmallNotesInfos()};
    for (CPResourceSet* set : sets)
        if (set && set->Exists(note))
            set->Remove(note);
}

bool ZEBUserBudgetNotes::SetSmallNote(OSType kind, ResID item, UInt32 key, const ZEBSmallNote& note,
                                      const ZEBSmallNoteInfos& frame)
{
    if (kind != kZEBBudgetNoteKind)
        return false;
    ZEBSmallNotesTextSet* texts = mGroup.GetSmallNotesTexts();
    ZEBSmallNotesStyleSet* styles = mGroup.GetSmallNotesStyles();
    ZEBSmallNotesInfosSet* infos = mGroup.GetSmallNotesInfos();
    if (!texts || !styles || !infos)
        return false;
    const UInt16 month = KeyMonth(key), year = KeyYear(key);
    PosteExtraItem extra;
    if (!GetBudgetExtra(item, month, year, extra))
        PosteExtraItem::InitMonth(extra, month, year);
    const ResID old = extra.note;
    ResID id = old;
    if (!note.text.empty()) {
        if (id == 0)
            id = texts->UniqueID();
        Str255 name = {};
        NoteName(item, key, name);
        texts->WriteOrAdd(id, name, note.text.data(), SInt32(note.text.size()));
        if (!note.style.empty())
            styles->WriteOrAdd(id, name, note.style.data(), SInt32(note.style.size()));
        ZEBSmallNoteInfos stored = frame;
        if (infos->Exists(id)) {
            infos->WriteRecord(id, stored);
            infos->Rename(id, name);
        } else {
            infos->AddRecord(id, name, stored, nullptr);
        }
    } else if (id != 0) {
        RemoveNoteRecords(id);
        id = 0;
    }
    if (id != old) {
        extra.note = id;
        SetBudgetExtra(item, month, year, extra);
    }
    return true;
}

bool ZEBUserBudgetNotes::GetSmallNote(OSType kind, ResID item, UInt32 key, ZEBSmallNote& outNote,
                                      ZEBSmallNoteInfos& outFrame)
{
    if (kind != kZEBBudgetNoteKind)
        return false;
    PosteExtraItem extra;
    if (!GetBudgetExtra(item, KeyMonth(key), KeyYear(key), extra) || extra.note == 0)
        return false;
    ZEBSmallNotesTextSet* texts = mGroup.GetSmallNotesTexts();
    ZEBSmallNotesStyleSet* styles = mGroup.GetSmallNotesStyles();
    ZEBSmallNotesInfosSet* infos = mGroup.GetSmallNotesInfos();
    if (!texts || !texts->Exists(extra.note))
        return false;
    ZEBSmallNote note;
    note.text.resize(texts->GetSize(extra.note));
    texts->Read(extra.note, note.text.data(), SInt32(note.text.size()));
    if (styles && styles->Exists(extra.note)) {
        note.style.resize(styles->GetSize(extra.note));
        styles->Read(extra.note, note.style.data(), SInt32(note.style.size()));
    }
    ZEBSmallNoteInfos frame = outFrame;
    if (infos)
        infos->SafeReadRecord(extra.note, frame);
    outNote = note;
    outFrame = frame;
    return true;
}

bool ZEBUserBudgetNotes::DeleteSmallNote(OSType kind, ResID item, UInt32 key)
{
    if (kind != kZEBBudgetNoteKind)
        return false;
    const UInt16 month = KeyMonth(key), year = KeyYear(key);
    PosteExtraItem extra;
    if (!GetBudgetExtra(item, month, year, extra) || extra.note == 0)
        return false;
    RemoveNoteRecords(extra.note);
    if (ZEBGroupContainer* container = mGroup.GetContainer())
        container->CloseNoteWindow(&mGroup, kind, item, key);
    extra.note = 0;
    SetBudgetExtra(item, month, year, extra);
    return true;
}

bool ZEBUserBudgetNotes::FindCategoryBudgetItem(ConstStr255Param category, ResID& outItem)
{
    ZEBUserCategoriesSet* categories = mGroup.GetCategories();
    ZEBUserPostesSet* postes = mGroup.GetPostes();
    if (!categories || !postes || !categories->ExistsNamed(category))
        return false;
    const ResID id = categories->IdByName(category);
    postes->EnsureIndex();
    ResID parent = 0;
    if (!postes->FindParent(id, &parent)) {
        // After the last budget item: among the categories of none.
        SInt16 at = 0;
        if (!postes->FindSubItem(id, &at))
            return false;
        parent = 0;
    }
    outItem = parent;
    return true;
}

bool ZEBUserBudgetNotes::MoveCategoryToBudgetItem(ConstStr255Param category, ConstStr255Param item, bool create)
{
    ZEBUserCategoriesSet* categories = mGroup.GetCategories();
    ZEBUserPostesSet* postes = mGroup.GetPostes();
    if (!categories || !postes || !categories->ExistsNamed(category))
        return false;
    const ResID categoryId = categories->IdByName(category);
    ResID parent = 0;
    if (item[0] > 0) {
        if (postes->ExistsNamed(item)) {
            parent = postes->IdByName(item);
        } else if (create) {
            parent = postes->UniqueID();
            Str255 name = {};
            CPCopyPString(item, name);
            postes->AddWithItems(parent, name, Poste(), CPArray_T<BudgetItem>(), nullptr);
        } else {
            return false;
        }
        if (!postes->Exists(parent))
            return false;
    }
    postes->EnsureIndex();
    SInt16 from = 0;
    if (!postes->FindSubItem(categoryId, &from))
        return false;
    const SInt16 at = postes->PositionOfFlat(parent, true);
    if (at == from - 1)
        return true;
    return postes->Move(from, SInt16(at < from ? at + 1 : at));
}
