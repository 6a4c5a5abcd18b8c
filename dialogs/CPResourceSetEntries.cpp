#include "dialogs/CPResourceSetEntries.h"

#include "core/CPAlerts.h"
#include "core/CPServices.h"
#include "storage/CPResourceSet.h"
#include "ui/CPPlatform.h"

namespace {

constexpr SInt16 kEntriesList = 273;
constexpr SInt16 kSortQuestion = 6;

} // namespace

PString CPDialogEntryText(ConstStr255Param text)
{
    return text ? PString(text) : PString();
}

CPResourceSetEntries::CPResourceSetEntries(CPResourceSet& set, bool newWanted, bool modifyWanted, bool chooseWanted,
                                           bool sortWanted)
    : mSet(set), mWanted{newWanted, modifyWanted, chooseWanted, sortWanted}
{
}

bool CPResourceSetEntries::RebuildsOn(OSType kind, SInt32 code)
{
    return kind == kCPResourceSetMessage &&
           (code == kCPResourceSetEndChanges || code == kCPResourceSetAdded || code == kCPResourceSetRenamed ||
            code == kCPResourceSetRemoved || code == kCPResourceSetEndListChanges || code == kCPResourceSetSorted);
}

void CPResourceSetEntries::Shift(SInt16 position)
{
    for (SInt16& p : mPosition)
        if (p > 0 && p >= position)
            ++p;
    if (mNonePosition > 0 && mNonePosition >= position)
        ++mNonePosition;
    if (mFirstRecordPosition > 0 && mFirstRecordPosition >= position)
        ++mFirstRecordPosition;
}

void CPResourceSetEntries::RemoveAdded(CPDialogItemPeer* peer, SInt16 fixedCount)
{
    if (!peer)
        return;
    bool any = false;
    for (int c = kNew; c < kCommandCount; ++c) {
        if (!mPresent[c])
            continue;
        peer->removeItemAtIndex(0);
        mPresent[c] = false;
        mPosition[c] = 0;
        any = true;
    }
    if (any)
        peer->removeItemAtIndex(0);
    while (peer->numberOfItems() > fixedCount && peer->numberOfItems() > 0)
        peer->removeItemAtIndex(fixedCount);
    mIds.clear();
}

void CPResourceSetEntries::Rebuild(CPDialogItemPeer* peer, SInt16 fixedCount, bool withNone, bool separatorIsEntry)
{
    if (!peer)
        return;
    const SInt16 count = mSet.Count();
    RemoveAdded(peer, fixedCount);
    mNonePosition = 0;
    mFirstRecordPosition = 1;
    bool separator = false;
    static const UInt8 kEmpty[1] = {0};
    for (int c = kSort; c >= kNew; --c) {
        const Command command = Command(c);
        bool offered = mWanted[c];
        if (offered && command == kNew)
            offered = mSet.CanAdd();
        else if (offered && command == kModify)
            offered = mSet.CanEdit();
        else if (offered && command == kSort)
            offered = mSet.CanSort();
        if (!offered)
            continue;
        if (!separator) {
            Shift(1);
            peer->insertItemAtIndex(0, separatorIsEntry ? kEmpty : nullptr);
            separator = true;
        }
        PString text = command == kModify ? ModifyText(0) : CPGetIndString(kEntriesList, SInt16(c == kNew ? 1 : c == kChoose ? 4 : 5));
        if (command == kNew || command == kChoose) {
            Str255 name = {};
            if (command == kNew)
                mSet.GetDefaultName(name);
            else
                mSet.GetPluralName(name);
            CPReplacePlaceholders(text, name);
        }
        Shift(1);
        peer->insertItemAtIndex(0, text);
        mPresent[c] = true;
        mPosition[c] = 1;
    }
    const SInt16 entries = peer->numberOfItems();
    mNonePosition = withNone ? entries : 0;
    mFirstRecordPosition = SInt16(entries + 1);
    mIds.clear();
    for (SInt16 i = 1; i <= count; ++i) {
        Str255 name = {};
        const ResID id = mSet.IdAt(i);
        mSet.GetName(id, name);
        peer->insertItemAtIndex(peer->numberOfItems(), name);
        mIds.push_back(id);
    }
}

ResID CPResourceSetEntries::RecordAt(SInt32 entry)
{
    const SInt32 at = entry - mFirstRecordPosition;
    if (mFirstRecordPosition <= 0 || at < 0 || at >= SInt32(mIds.size()))
        return 0;
    return mIds[size_t(at)];
}

SInt32 CPResourceSetEntries::EntryOf(ResID id, SInt32 fallback)
{
    if (id != 0)
        for (size_t i = 0; i < mIds.size(); ++i)
            if (mIds[i] == id)
                return mFirstRecordPosition + SInt32(i);
    return mNonePosition > 0 ? mNonePosition : fallback;
}

SInt32 CPResourceSetEntries::GetMinValue() const
{
    return mNonePosition > 0 ? mNonePosition : mFirstRecordPosition;
}

SInt32 CPResourceSetEntries::GetMaxValue() const
{
    const SInt32 count = SInt32(mIds.size());
    return mNonePosition > 0 ? mNonePosition + count : mFirstRecordPosition + count - 1;
}

CPResourceSetEntries::Command CPResourceSetEntries::CommandAt(SInt32 entry) const
{
    for (int c = kNew; c < kCommandCount; ++c)
        if (mPresent[c] && mPosition[c] == entry)
            return Command(c);
    return kNoCommand;
}

PString CPResourceSetEntries::ModifyText(ResID previous)
{
    if (previous == 0 || !mSet.Exists(previous))
        return CPGetIndString(kEntriesList, 2);
    PString text = CPGetIndString(kEntriesList, 3);
    Str255 name = {};
    mSet.GetName(previous, name);
    CPReplacePlaceholders(text, name);
    return text;
}

std::optional<ResID> CPResourceSetEntries::Run(Command command, ResID previous, bool allowNone)
{
    switch (command) {
    case kNew: {
        try {
            const bool sorted = mSet.IsSorted();
            Str255 name = {};
            mSet.GetDefaultName(name);
            ResID id = 0;
            SInt16 position = 0;
            if (!mSet.NewRecord(&id, name, &position))
                return std::nullopt;
            if (sorted)
                mSet.Sort();
            return id;
        } catch (...) {
            CPBeep();
            return std::nullopt;
        }
    }
    case kModify:
        if (previous != 0 && mSet.Exists(previous)) {
            Str255 name = {};
            mSet.GetName(previous, name);
            SInt16 position = 0;
            mSet.EditRecord(previous, name, &position);
        } else
            CPBeep();
        return previous;
    case kChoose: {
        Str255 label = {};
        mSet.GetPluralName(label);
        ResID chosen = previous;
        if (mSet.ChooseRecord(label, chosen, allowNone))
            return chosen;
        return previous;
    }
    case kSort:
        if (CPConfirmFromList(kEntriesList, kSortQuestion))
            mSet.Sort();
        return previous;
    default:
        return previous;
    }
}
