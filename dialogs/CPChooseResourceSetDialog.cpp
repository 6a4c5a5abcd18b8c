#include "dialogs/CPChooseResourceSetDialog.h"

#include "core/CPAlerts.h"
#include "dialogs/CPDialogListItem.h"
#include "storage/CPResourceSet.h"

namespace {

constexpr SInt16 kOKItem = 1;
constexpr SInt16 kListItem = 3;

} // namespace

CPChooseResourceSetDialog::CPChooseResourceSetDialog(ConstStr255Param title, ConstStr255Param cancelTitle,
                                                     CPResourceSet& set, SInt16 kind,
                                                     const std::vector<ResID>* selection, bool withEdit)
    : CPChooseItemDialog(title, cancelTitle, withEdit), mSet(set), mKind(kind)
{
    mSetList = std::make_unique<CPResourceSetListItem>(*this, set, kind == 1, nullptr, kListItem);
    SetListItem(mSetList.get());
    if (selection)
        mSetList->SelectRecords(*selection);
}

CPChooseResourceSetDialog::~CPChooseResourceSetDialog()
{
    SetListItem(nullptr);
}

SInt32 CPChooseResourceSetDialog::ItemToLine(SInt16 id)
{
    if (id == 0 || !mSet.Exists(id))
        return 0;
    const SInt32 position = mSet.PositionOf(id);
    return mKind == 1 ? position : position - 1;
}

SInt16 CPChooseResourceSetDialog::LineToItem(SInt32 line)
{
    const SInt32 position = mKind == 1 ? line : line + 1;
    if (position < 1 || position > mSet.Count())
        return 0;
    return mSet.IdAt(SInt16(position));
}

bool CPChooseResourceSetDialog::CanAddItem()
{
    return mSet.CanAdd();
}

void CPChooseResourceSetDialog::AddItem()
{
    PString name;
    mSet.GetDefaultName(name);
    ResID id = 0;
    SInt16 position = 0;
    // The record just made is the one to choose, at once.
    if (mSet.NewRecord(&id, name, &position) && id != 0) {
        mSetList->SelectRecords({id});
        EnableControl(kOKItem, true);
    }
}

bool CPChooseResourceSetDialog::CanModifyItem(SInt32 line)
{
    return LineToItem(line) != 0;   // the no-record row has nothing to modify
}

void CPChooseResourceSetDialog::ModifyItem(SInt32 line)
{
    const ResID id = LineToItem(line);
    if (id == 0)
        return;
    PString name;
    SInt16 position = 0;
    // The record the set answers is the one chosen: a set may keep the record edited for
    // what already uses it and answer another.
    if (!mSet.EditRecord(id, name, &position) || position < 1 || position > mSet.Count())
        return;
    const ResID edited = mSet.IdAt(position);
    if (edited != id) {
        mSetList->SelectRecords({edited});
        EnableControl(kOKItem, true);
    }
}

bool CPChooseResourceSetDialog::CanDuplicateItem(SInt32 line)
{
    return LineToItem(line) != 0 && mSet.CanAdd();
}

void CPChooseResourceSetDialog::DuplicateItem(SInt32 line)
{
    const ResID id = LineToItem(line);
    if (id == 0)
        return;
    PString name;
    mSet.GetName(id, name);
    ResID copy = 0;
    SInt16 position = 0;
    mSet.DuplicateRecord(id, name, true, &copy, &position);
}

bool CPChooseResourceSetDialog::CanDeleteItem(SInt32 line)
{
    const ResID id = LineToItem(line);
    return id != 0 && mSet.CanRemove() && mSet.CanRemoveRecord(id);
}

void CPChooseResourceSetDialog::DeleteItem(SInt32 line)
{
    const ResID id = LineToItem(line);
    if (id == 0)
        return;
    PString name;
    mSet.GetName(id, name);
    PString question(270, 8);
    CPReplacePlaceholders(question, name);
    if (!CPConfirm(question))
        return;
    mSet.RemoveAt(id, mSet.PositionOf(id));
}

namespace {

bool ChooseOne(ConstStr255Param title, CPResourceSet& set, ResID& id, SInt16 kind, SInt32& position, bool withEdit)
{
    CPChooseResourceSetDialog dialog(title, nullptr, set, kind, nullptr, withEdit);
    SInt16 item = id;
    if (!dialog.Choose(item, position))
        return false;
    id = item;
    return true;
}

} // namespace

bool CPChooseResourceSetItem(ConstStr255Param title, CPResourceSet& set, ResID& id, SInt16 kind, SInt32& position)
{
    return ChooseOne(title, set, id, kind, position, false);
}

bool CPChooseResourceSetItemWithEdit(ConstStr255Param title, CPResourceSet& set, ResID& id, SInt16 kind,
                                     SInt32& position)
{
    return ChooseOne(title, set, id, kind, position, true);
}

bool CPChooseResourceSetItemEx(ConstStr255Param title, CPResourceSet& set, std::vector<ResID>& ids, SInt16 kind,
                               SInt32& position)
{
    CPChooseResourceSetDialog dialog(title, nullptr, set, kind, nullptr, false);
    std::vector<SInt16> items(ids.begin(), ids.end());
    if (!dialog.ChooseManyInto(items, false, true, position))
        return false;
    ids.assign(items.begin(), items.end());
    return true;
}

void CPBrowseResourceSet(ConstStr255Param title, CPResourceSet& set, SInt32& position)
{
    CPChooseResourceSetDialog dialog(title, nullptr, set, 0, nullptr, false);
    SInt16 item = 0;
    dialog.Choose(item, position);
}

CPChooseRecordDialogs::CPChooseRecordDialogs()
    : mPrevious(CPGetRecordChooser()), mPreviousKeyChooser(CPGetResourceSetKeyChooser())
{
    CPSetRecordChooser(this);
    CPSetResourceSetKeyChooser(this);
}

CPChooseRecordDialogs::~CPChooseRecordDialogs()
{
    if (CPGetRecordChooser() == this)
        CPSetRecordChooser(mPrevious);
    if (CPGetResourceSetKeyChooser() == this)
        CPSetResourceSetKeyChooser(mPreviousKeyChooser);
}

bool CPChooseRecordDialogs::ChooseRecord(CPResourceSet& set, ConstStr255Param label, ResID& id, bool allowNone)
{
    return CPChooseResourceSetItemWithEdit(label, set, id, allowNone ? 1 : 0, mPosition);
}

bool CPChooseRecordDialogs::ChooseRecordByKey(CPResourceSet& set, ResID& id, unsigned char& key, UInt16& modifiers,
                                              SInt32* positionStore)
{
    PString title;
    set.GetPluralName(title);
    CPChooseResourceSetDialog dialog(title, nullptr, set, 1, nullptr, false);
    SInt16 item = id;
    SInt16 typed = key;
    SInt32 position = positionStore ? *positionStore : -1;
    const bool chosen = dialog.RunChoice(item, typed, modifiers, position);
    if (positionStore)
        *positionStore = position;
    key = UInt8(typed);
    if (chosen)
        id = item;
    return chosen;
}
