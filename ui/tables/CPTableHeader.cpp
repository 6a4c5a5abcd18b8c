#include "ui/tables/CPTableHeader.h"

#include "core/CPException.h"
#include "storage/CPResourceSet.h"
#include "ui/tables/CPTable.h"

namespace {

// String list 276: titles of the Total and Cumul lines.
constexpr SInt16 kTableStrings = 276;
constexpr SInt16 kTotalTitle = 1;
constexpr SInt16 kCumulTitle = 2;

void SetTitle(SInt16 entry, StringPtr text, UInt8& style)
{
    CPGetIndString(kTableStrings, entry, text);
    style = kCPStyleBold;
}

// The record's colour, when its set has one.
void TakeColour(CPResourceSet& set, ResID id, CPRGBColor& colour)
{
    CPRGBColor c = colour;
    if (set.GetDisplayColor(id, c))
        colour = c;
}

// A set's 'RSRC' change as the header's table hears it: a change of the record count
// (and, where records hang under parents, a move) recounts the entries; the other
// changes redraw them.
void TellTable(CPTableHeader& header, SInt32 code, bool movesRecount)
{
    CPTable* table = header.GetTable();
    if (!table)
        return;
    switch (code) {
    case kCPResourceSetRebuilt:
    case kCPResourceSetAdded:
    case kCPResourceSetRemoved:
        table->HeaderChanged(&header);
        break;
    case kCPResourceSetMoved:
        if (movesRecount)
            table->HeaderChanged(&header);
        else
            table->HeaderItemChanged(&header);
        break;
    case kCPResourceSetEndChanges:
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
    case kCPResourceSetSorted:
        table->HeaderItemChanged(&header);
        break;
    default:
        break;
    }
}

} // namespace

// CPTableHeader ------------------------------------------------------------------------------

CPTableHeader::CPTableHeader(CPTable* table, bool isRow) : mTable(table)
{
    if (!mTable)
        return;
    if (isRow)
        mTable->SetRowHeader(this);
    else
        mTable->SetColumnHeader(this);
}

CPTableHeader::~CPTableHeader() = default;

SInt16 CPTableHeader::Count()
{
    return SInt16(GetEntryCount() + (HasTotal() ? 1 : 0) + (HasCumul() ? 1 : 0));
}

void CPTableHeader::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor&)
{
    const SInt16 count = Count();
    const bool total = HasTotal();
    const bool cumul = HasCumul();
    if (index == count && cumul)
        SetTitle(kCumulTitle, text, style);
    else if (index == count && total)
        SetTitle(kTotalTitle, text, style);
    else if (index == count - 1 && total && cumul)
        SetTitle(kTotalTitle, text, style);
}

void CPTableHeader::GetTitleWithLine(SInt16 index, SInt16 line, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    Str255 name;
    name[0] = 0;
    if (mTable)
        mTable->GetLineName(line, name, colour);
    if (name[0] == 0) {
        GetTitle(index, text, style, colour);
        return;
    }
    Str255 title;
    CPCopyPString(text, title);
    GetTitle(index, title, style, colour);
    // Joined as they are: neither text is read for placeholders.
    PString joined(title);
    joined += PString(" (");
    joined += name;
    joined += PString(")");
    joined.CopyTo(text);
}

void CPTableHeader::RefreshCache()
{
    mCount = Count();
    mHasCumul = HasCumul();
    mHasTotal = HasTotal();
    if (mHasCumul) {
        mTotalIndex = SInt16(mCount - 1);
        mLastDataIndex = SInt16(mCount - 2);
    } else {
        mTotalIndex = mCount;
        mLastDataIndex = mHasTotal ? SInt16(mCount - 1) : mCount;
    }
}

CPTableHeader::EntryKind CPTableHeader::KindOf(SInt16 index) const
{
    if (mHasCumul && index == mCount)
        return EntryKind::Cumul;
    if (mHasTotal && index == mTotalIndex)
        return EntryKind::Total;
    return EntryKind::Data;
}

void CPTableHeader::PrepareEntry(SInt16 index)
{
    RefreshCache();
    if (!mTable)
        return;
    switch (KindOf(index)) {
    case EntryKind::Cumul: mTable->PrepareCumulRow(index); break;
    case EntryKind::Total: mTable->PrepareTotalRow(index); break;
    case EntryKind::Data: mTable->PrepareRow(index); break;
    }
}

void CPTableHeader::FinishEntry(SInt16 index)
{
    if (!mTable)
        return;
    switch (KindOf(index)) {
    case EntryKind::Cumul: mTable->FinishCumulRow(index); break;
    case EntryKind::Total: mTable->FinishTotalRow(index); break;
    case EntryKind::Data: mTable->FinishRow(index); break;
    }
}

void CPTableHeader::GetCellText(SInt16 index, SInt16 otherIndex, SInt16 line, StringPtr text, CPRGBColor& colour,
                                UInt8& style, UInt8& alignment)
{
    if (!mTable)
        return;
    switch (KindOf(index)) {
    case EntryKind::Cumul: mTable->GetCumulRowText(otherIndex, line, text, colour, style, alignment); break;
    case EntryKind::Total: mTable->GetTotalRowText(otherIndex, line, text, colour, style, alignment); break;
    case EntryKind::Data: mTable->GetCellText(index, otherIndex, line, text, colour, style, alignment); break;
    }
}

bool CPTableHeader::HasCellMarker(SInt16 index, SInt16 otherIndex)
{
    return mTable && mTable->HasCellMarker(index, otherIndex);
}

// CPResourceTableHeader ------------------------------------------------------------------------

CPResourceTableHeader::CPResourceTableHeader(CPTable* table, CPResourceSet* set, bool isRow)
    : CPTableHeader(table, isRow), mSet(set)
{
    if (mSet)
        mSet->AttachListener(this);
}

CPResourceTableHeader::~CPResourceTableHeader() = default;

SInt16 CPResourceTableHeader::GetEntryCount()
{
    return SInt16((mSet ? mSet->Count() : 0) + (HasUndefinedEntry() ? 1 : 0));
}

void CPResourceTableHeader::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const SInt16 records = mSet ? mSet->Count() : 0;
    if (index >= 1 && index <= records) {
        const ResID id = mSet->IdAt(index, true);
        mSet->GetName(id, text);
        TakeColour(*mSet, id, colour);
    } else if (mSet && index == records + 1 && HasUndefinedEntry()) {
        mSet->GetUndefinedName(text);
    } else {
        CPTableHeader::GetTitle(index, text, style, colour);
    }
}

SInt16 CPResourceTableHeader::EntryToId(SInt16 index)
{
    if (!mSet || index < 1 || index > mSet->Count())
        return 0;
    return mSet->IdAt(index, true);
}

SInt16 CPResourceTableHeader::IdToEntry(SInt16 id)
{
    if (!mSet)
        return 0;
    if (id == 0)
        return HasUndefinedEntry() ? SInt16(mSet->Count() + 1) : 0;
    return mSet->Exists(id) ? mSet->PositionOf(id) : 0;
}

void CPResourceTableHeader::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == kCPResourceSetMessage && mSet && broadcaster == mSet)
        TellTable(*this, code, false);
}

// CPSubResourceTableHeader ----------------------------------------------------------------------

CPSubResourceTableHeader::CPSubResourceTableHeader(CPTable* table, CPResourceSet* parentSet, CPResourceSet* subSet,
                                                   bool isRow)
    : CPTableHeader(table, isRow), mParentSet(parentSet), mSubSet(subSet)
{
    if (mParentSet)
        mParentSet->AttachListener(this);
    if (mSubSet && mSubSet != mParentSet)
        mSubSet->AttachListener(this);
}

CPSubResourceTableHeader::~CPSubResourceTableHeader() = default;

SInt16 CPSubResourceTableHeader::CountChildren()
{
    if (!mParentSet || (mParent != 0 && !mParentSet->Exists(mParent)))
        return 0;
    try {
        return mParentSet->CountSub(mParent);
    } catch (SInt16 code) {
        // A parent the ordering does not hold has no children.
        if (code == kCPNotFoundError)
            return 0;
        throw;
    }
}

SInt16 CPSubResourceTableHeader::GetEntryCount()
{
    return SInt16(CountChildren() + (HasUndefinedEntry() ? 1 : 0));
}

void CPSubResourceTableHeader::GetTitle(SInt16 index, StringPtr text, UInt8& style, CPRGBColor& colour)
{
    const SInt16 children = CountChildren();
    if (index >= 1 && index <= children && mSubSet) {
        const ResID id = mParentSet->SubAt(mParent, index);
        mSubSet->GetName(id, text);
        TakeColour(*mSubSet, id, colour);
    } else if (mSubSet && index == children + 1 && HasUndefinedEntry()) {
        mSubSet->GetUndefinedName(text);
    } else {
        CPTableHeader::GetTitle(index, text, style, colour);
    }
}

SInt16 CPSubResourceTableHeader::EntryToId(SInt16 index)
{
    if (index < 1 || index > CountChildren())
        return 0;
    return mParentSet->SubAt(mParent, index);
}

SInt16 CPSubResourceTableHeader::IdToEntry(SInt16 id)
{
    const SInt16 children = CountChildren();
    if (id == 0)
        return HasUndefinedEntry() ? SInt16(children + 1) : 0;
    if (children == 0)
        return 0;
    SInt16 position = 0;
    return mParentSet->SubPosition(mParent, id, &position) ? position : 0;
}

void CPSubResourceTableHeader::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind != kCPResourceSetMessage)
        return;
    if ((mParentSet && broadcaster == mParentSet) || (mSubSet && broadcaster == mSubSet))
        TellTable(*this, code, true);
}
