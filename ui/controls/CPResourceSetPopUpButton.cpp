#include "ui/controls/CPResourceSetPopUpButton.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "storage/CPResourceSet.h"
#include "ui/CPPlatform.h"

namespace {
// The list text with its first "^1" replaced by name, cut to 255.
PString WithName(SInt16 index, ConstStr255Param name)
{
    PString text = CPGetIndString(273, index);
    SInt16 at = CPFindString(text, PString("^1"), true);
    if (at <= 0)
        return text;
    std::string s = text.ToStdString();
    s.replace(size_t(at - 1), 2, PString(name).ToStdString());
    PString out;
    CPSetPString(out, s);
    return out;
}
} // namespace

CPResourceSetPopUpButton::CPResourceSetPopUpButton(CPResourceSet& set, SInt16 menuID, SInt16 flags,
                                                   CPCommandHandler* target, CPBroadcaster* broadcaster,
                                                   CPCommand command, CPWindow* window, CPPaneContainer* container,
                                                   SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                   UInt32 autoresize, ResID initialValue)
    : CPPopUpButton(menuID, target, broadcaster, command, window, container, id, left, top, width, height,
                    autoresize),
      mSet(set)
{
    mSpecial[kNew].wanted = (flags & kCPSetPopUpNew) != 0;
    mSpecial[kModify].wanted = (flags & kCPSetPopUpModify) != 0;
    mSpecial[kManage].wanted = (flags & kCPSetPopUpManage) != 0;
    mSpecial[kSort].wanted = (flags & kCPSetPopUpSort) != 0;
    BuildItems();
    mSet.AttachListener(this);
    SetValue(initialValue);
}

CPResourceSetPopUpButton::~CPResourceSetPopUpButton()
{
    DetachFromBroadcaster(&mSet);
}

void CPResourceSetPopUpButton::Shift(SInt16 position, SInt16 count)
{
    auto shift = [&](SInt16& p) {
        if (p > 0 && p >= position)
            p = SInt16(p + count);
    };
    for (Special& s : mSpecial)
        shift(s.position);
    shift(mSeparator);
    shift(mNonePosition);
    shift(mFirstRecordPosition);
}

SInt16 CPResourceSetPopUpButton::InsertItem(SInt16 position, ConstStr255Param text, bool enabled, bool checked,
                                            bool bold, bool italic, bool underline)
{
    Shift(position, 1);
    return CPMenu::InsertItem(position, text, enabled, checked, bold, italic, underline);
}

SInt16 CPResourceSetPopUpButton::InsertItemsFromList(SInt16 position, CPResourceSet& set)
{
    Shift(position, set.Count());
    return CPMenu::InsertItemsFromList(position, set);
}

void CPResourceSetPopUpButton::InsertSeparator(SInt16 position)
{
    Shift(position, 1);
    CPMenu::InsertSeparator(position);
}

void CPResourceSetPopUpButton::RemoveNonFixedItems()
{
    RemoveSpecialItems();
}

void CPResourceSetPopUpButton::RemoveSpecialItems()
{
    // From the last position up, so that the others stay where they are.
    std::vector<SInt16> positions;
    for (Special& s : mSpecial) {
        if (s.present)
            positions.push_back(s.position);
        s.present = false;
        s.position = 0;
    }
    if (mSeparator)
        positions.push_back(mSeparator);
    mSeparator = 0;
    std::sort(positions.rbegin(), positions.rend());
    for (SInt16 p : positions)
        RemoveItem(p);
    CPMenu::RemoveNonFixedItems();
}

void CPResourceSetPopUpButton::InsertSpecial(int entry, ConstStr255Param text, bool& separatorDone)
{
    if (!separatorDone) {
        InsertSeparator(1);
        mSeparator = 1;
        separatorDone = true;
    }
    InsertItem(1, text, true, false, false, false, false);
    mSpecial[entry].present = true;
    mSpecial[entry].position = 1;
}

void CPResourceSetPopUpButton::BuildItems()
{
    RemoveSpecialItems();
    mNonePosition = 0;
    mFirstRecordPosition = 0;
    bool separatorDone = false;
    if (mSpecial[kSort].wanted && mSet.CanSort())
        InsertSpecial(kSort, CPGetIndString(273, 5), separatorDone);
    if (mSpecial[kManage].wanted) {
        PString label;
        mSet.GetPluralName(label);
        InsertSpecial(kManage, WithName(4, label), separatorDone);
    }
    if (mSpecial[kModify].wanted && mSet.CanEdit())
        InsertSpecial(kModify, CPGetIndString(273, 2), separatorDone);
    if (mSpecial[kNew].wanted && mSet.CanAdd()) {
        PString name;
        mSet.GetDefaultName(name);
        InsertSpecial(kNew, WithName(1, name), separatorDone);
    }
    mNonePosition = CountItems();
    mFirstRecordPosition = SInt16(mNonePosition + 1);
    AppendItemsFromList(mSet, false);
}

SInt16 CPResourceSetPopUpButton::GetLastRecordItem()
{
    return SInt16(mNonePosition + mSet.Count());
}

void CPResourceSetPopUpButton::SetModifyText(ResID id)
{
    if (!mSpecial[kModify].present)
        return;
    SInt16 item = mSpecial[kModify].position;
    if (id) {
        PString name;
        mSet.GetName(id, name);
        SetItemText(item, WithName(3, name));
        EnableItem(item, true);
    } else {
        SetItemText(item, CPGetIndString(273, 2));
        EnableItem(item, false);
    }
}

void CPResourceSetPopUpButton::SetValue(SInt32 id)
{
    if (id != 0 && mSet.Exists(ResID(id))) {
        CPPopUpButton::SetValue(mFirstRecordPosition + mSet.PositionOf(ResID(id)) - 1);
        mValue = ResID(id);
    } else {
        if (mNonePosition > 0)
            CPPopUpButton::SetValue(mNonePosition);
        else if (CPPopUpPeer* p = GetNSPopUpButton())
            p->selectItemAtIndex(-1);
        mValue = 0;
    }
    SetModifyText(mValue);
}

SInt32 CPResourceSetPopUpButton::GetValue()
{
    SInt32 selected = CPPopUpButton::GetValue();
    if (selected < mFirstRecordPosition || selected > GetLastRecordItem())
        return 0;
    return mSet.IdAt(SInt16(selected - mFirstRecordPosition + 1));
}

bool CPResourceSetPopUpButton::ValidateItem(SInt16 item, bool& enabled, bool& checked)
{
    bool handled = CPPopUpButton::ValidateItem(item, enabled, checked);
    // Modifying needs a chosen record.
    if (mSpecial[kModify].present && item == mSpecial[kModify].position && mValue == 0)
        enabled = false;
    return handled;
}

bool CPResourceSetPopUpButton::HandleItem(SInt16 item)
{
    auto is = [&](int entry) { return mSpecial[entry].present && mSpecial[entry].position == item; };
    if (is(kNew)) {
        ResID kept = mValue;
        try {
            bool sorted = mSet.IsSorted();
            PString name;
            mSet.GetDefaultName(name);
            ResID newId = 0;
            if (mSet.NewRecord(&newId, name, nullptr)) {
                if (sorted)
                    mSet.Sort();
                SetValue(newId);
            } else {
                SetValue(kept);
            }
        } catch (...) {
            SetValue(kept);
            CPGetServices().Beep();
        }
    } else if (is(kModify)) {
        if (mValue) {
            PString name;
            mSet.EditRecord(mValue, name, nullptr);
        } else {
            CPGetServices().Beep();
        }
        SetValue(mValue);
    } else if (is(kManage)) {
        PString label;
        mSet.GetPluralName(label);
        ResID chosen = mValue;
        if (mSet.ChooseRecord(label, chosen, mNonePosition > 0))
            SetValue(chosen);
        else
            SetValue(mValue);
    } else if (is(kSort)) {
        if (CPConfirmFromList(273, 6))
            mSet.Sort();
        SetValue(mValue);
    } else {
        // A record or the none item: it becomes the stored value.
        SetValue(GetValue());
    }
    ItemChosen();
    return true;
}

void CPResourceSetPopUpButton::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == &mSet && kind == kCPResourceSetMessage) {
        if (code == 3 || code == 4 || code == 6 || code == 8 || code == 10 || code == 12) {
            BuildItems();
            SetValue(mValue);
        }
        return;
    }
    CPPopUpButton::ReceiveMessage(broadcaster, kind, code, param);
}
