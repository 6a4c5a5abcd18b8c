#include "storage/CPSubResourceSet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/CPException.h"

namespace {

[[noreturn]] void NotFound() { throw SInt16(kCPNotFoundError); }

ResID IdParam(void* param)
{
    ResID id = 0;
    if (param)
        std::memcpy(&id, param, sizeof id);
    return id;
}

} // namespace

CPSubResourceSetFilter::~CPSubResourceSetFilter() = default;

bool CPReadWholeRecord(CPResourceSet& set, ResID id, std::vector<unsigned char>& bytes, SInt32& size,
                       StringPtr name)
{
    const SInt32 recordSize = set.GetRecordSize();
    const UInt32 stored = set.GetSize(id);
    size = recordSize > 0 ? recordSize : SInt32(stored);
    bytes.assign(std::max<size_t>({size_t(std::max<SInt32>(size, 0)), size_t(stored), 1}), 0);
    set.Read(id, bytes.data(), size);
    set.GetName(id, name);
    return true;
}

// The array ----------------------------------------------------------------------------

CPSubResourceSetArray::CPSubResourceSetArray(CPResourceSet* base, CPSubResourceSetFilter* filter)
    : CPArray_T<CPSubResourceItem>(5), mBase(base), mFilter(filter)
{
}

void CPSubResourceSetArray::EnsureBuilt()
{
    if (!mBuilt)
        Build();
}

void CPSubResourceSetArray::Build()
{
    mBuilt = false;
    RemoveAll();
    const SInt16 count = mBase->Count();
    std::vector<unsigned char> bytes;
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = mBase->IdAt(p, true);
        SInt32 size = 0;
        Str255 name;
        CPReadWholeRecord(*mBase, id, bytes, size, name);
        if (mFilter->Matches(name, bytes.data(), size))
            AddItem(CPSubResourceItem{id, p});
    }
    mBuilt = true;
}

SInt16 CPSubResourceSetArray::Count()
{
    EnsureBuilt();
    return SInt16(GetCount());
}

bool CPSubResourceSetArray::FindId(ResID id, SInt16* outPosition, SInt16* outBasePosition)
{
    EnsureBuilt();
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        const CPSubResourceItem item = GetItem(i);
        if (item.id == id) {
            if (outPosition)
                *outPosition = SInt16(i);
            if (outBasePosition)
                *outBasePosition = item.basePosition;
            return true;
        }
    }
    return false;
}

bool CPSubResourceSetArray::FindBasePosition(SInt16 basePosition, SInt16* outPosition)
{
    EnsureBuilt();
    for (UInt32 i = 1; i <= GetCount(); ++i)
        if (GetItem(i).basePosition == basePosition) {
            if (outPosition)
                *outPosition = SInt16(i);
            return true;
        }
    return false;
}

bool CPSubResourceSetArray::IsNamed(CPResourceSet& set, ResID id, ConstStr255Param name)
{
    Str255 recordName;
    set.GetName(id, recordName);
    return CPEqualStrings(recordName, name, false);
}

bool CPSubResourceSetArray::ContainsName(ConstStr255Param name)
{
    EnsureBuilt();
    for (UInt32 i = 1; i <= GetCount(); ++i)
        if (IsNamed(*mBase, GetItem(i).id, name))
            return true;
    return false;
}

ResID CPSubResourceSetArray::IdByName(ConstStr255Param name)
{
    EnsureBuilt();
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        const ResID id = GetItem(i).id;
        if (IsNamed(*mBase, id, name))
            return id;
    }
    NotFound();
}

ResID CPSubResourceSetArray::IdAt(SInt16 position)
{
    EnsureBuilt();
    if (position < 1 || UInt32(position) > GetCount())
        NotFound();
    return GetItem(UInt32(position)).id;
}

void CPSubResourceSetArray::NameAt(SInt16 position, StringPtr name) { mBase->GetName(IdAt(position), name); }

SInt16 CPSubResourceSetArray::PositionOf(ResID id)
{
    SInt16 position = 0;
    if (!FindId(id, &position))
        NotFound();
    return position;
}

SInt16 CPSubResourceSetArray::BaseInserted(ResID id, SInt16 basePosition, bool passes)
{
    UInt32 insertAt = GetCount() + 1;
    for (UInt32 i = GetCount(); i >= 1; --i) {
        CPSubResourceItem item = GetItem(i);
        if (item.basePosition >= basePosition) {
            ++item.basePosition;
            SetItem(i, item);
            insertAt = i;
        }
    }
    if (!passes)
        return 0;
    InsertItemAt(insertAt, CPSubResourceItem{id, basePosition});
    return SInt16(insertAt);
}

SInt16 CPSubResourceSetArray::BaseRemoved(ResID id, SInt16 basePosition)
{
    SInt16 position = 0;
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        const CPSubResourceItem item = GetItem(i);
        if (item.id == id) {
            position = SInt16(i);
            basePosition = item.basePosition;
            RemoveItemAt(i);
            break;
        }
    }
    for (UInt32 i = 1; i <= GetCount(); ++i) {
        CPSubResourceItem item = GetItem(i);
        if (item.basePosition > basePosition) {
            --item.basePosition;
            SetItem(i, item);
        }
    }
    return position;
}

SInt16 CPSubResourceSetArray::Join(ResID id, SInt16 basePosition)
{
    UInt32 insertAt = GetCount() + 1;
    for (UInt32 i = 1; i <= GetCount(); ++i)
        if (GetItem(i).basePosition > basePosition) {
            insertAt = i;
            break;
        }
    InsertItemAt(insertAt, CPSubResourceItem{id, basePosition});
    return SInt16(insertAt);
}

SInt16 CPSubResourceSetArray::Leave(ResID id)
{
    for (UInt32 i = 1; i <= GetCount(); ++i)
        if (GetItem(i).id == id) {
            RemoveItemAt(i);
            return SInt16(i);
        }
    return 0;
}

// The view -----------------------------------------------------------------------------

CPSubResourceSet::CPSubResourceSet(CPResourceSet* base)
    : CPResourceSet(base->GetStorage(), base->GetType(), base->GetRecordSizeRaw()), mList(base, this), mBase(base)
{
    base->AttachListener(this);
}

CPSubResourceSet::~CPSubResourceSet() = default;

bool CPSubResourceSet::MatchesId(ResID id)
{
    std::vector<unsigned char> bytes;
    SInt32 size = 0;
    Str255 name;
    CPReadWholeRecord(*mBase, id, bytes, size, name);
    return Matches(name, bytes.data(), size);
}

void CPSubResourceSet::RebuildList()
{
    mList.Invalidate();
    mList.Build();
}

SInt16 CPSubResourceSet::BasePositionOf(ResID id)
{
    try {
        return mBase->PositionOf(id);
    } catch (...) {
        return 0;
    }
}

void CPSubResourceSet::SendRemoved(SInt16 position, ResID id)
{
    SInt16 removed[2] = {position, id};
    Send(kCPResourceSetRemoved, removed);
}

void CPSubResourceSet::RecordChanged(SInt32 code, ResID id, void* param)
{
    if (!mList.IsBuilt()) {
        // Nothing was shown from a list that is not built: the record's state now decides.
        if (MatchesId(id))
            Send(code, param);
        return;
    }
    SInt16 position = 0;
    const bool wasIn = mList.FindId(id, &position);
    const bool passes = MatchesId(id);
    if (wasIn && passes) {
        Send(code, param);
    } else if (wasIn) {
        mList.Leave(id);
        SendRemoved(position, id);
    } else if (passes) {
        const SInt16 basePosition = BasePositionOf(id);
        if (basePosition > 0)
            mList.Join(id, basePosition);
        else
            mList.Invalidate();
        Send(kCPResourceSetAdded, param);
    }
}

void CPSubResourceSet::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster != static_cast<CPBroadcaster*>(mBase) || kind != kCPResourceSetMessage)
        return;
    switch (code) {
    case kCPResourceSetRebuilt:
        mList.Invalidate();
        Send(code, nullptr);
        break;
    case kCPResourceSetBeginChanges:
        Send(code, nullptr);
        break;
    case kCPResourceSetEndChanges:
        mList.Invalidate();
        Send(code, nullptr);
        break;
    case kCPResourceSetAdded: {
        const ResID id = IdParam(param);
        const bool passes = MatchesId(id);
        if (mList.IsBuilt()) {
            // Later base positions shift even when the new record stays out of the view.
            const SInt16 basePosition = BasePositionOf(id);
            if (basePosition > 0)
                mList.BaseInserted(id, basePosition, passes);
            else
                mList.Invalidate();
        }
        if (passes)
            Send(code, param);
        break;
    }
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
        RecordChanged(code, IdParam(param), param);
        break;
    case kCPResourceSetWillRemove: {
        const ResID id = IdParam(param);
        if (MatchesId(id)) {
            mList.EnsureBuilt();  // while the record is still there
            Send(code, param);
        }
        break;
    }
    case kCPResourceSetRemoved: {
        SInt16 removed[2] = {0, 0};
        if (param)
            std::memcpy(removed, param, sizeof removed);
        if (!mList.IsBuilt())
            break;
        const SInt16 position = mList.BaseRemoved(removed[1], removed[0]);
        if (position > 0)
            SendRemoved(position, removed[1]);
        break;
    }
    case kCPResourceSetMoved:
    case kCPResourceSetSorted:
        mList.Invalidate();
        Send(kCPResourceSetSorted, nullptr);
        break;
    default:
        break;  // 9 and 10 belong to the base set's list panes
    }
}

// The view's own records -----------------------------------------------------------------

SInt16 CPSubResourceSet::Count() { return mList.Count(); }
bool CPSubResourceSet::Exists(ResID id) { return mList.FindId(id, nullptr); }
bool CPSubResourceSet::ExistsNamed(ConstStr255Param name) { return mList.ContainsName(name); }
ResID CPSubResourceSet::IdByName(ConstStr255Param name) { return mList.IdByName(name); }
ResID CPSubResourceSet::IdAt(SInt16 position, bool) { return mList.IdAt(position); }
void CPSubResourceSet::NameAt(SInt16 position, StringPtr outName) { mList.NameAt(position, outName); }
SInt16 CPSubResourceSet::PositionOf(ResID id) { return mList.PositionOf(id); }

void CPSubResourceSet::Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition)
{
    mList.EnsureBuilt();
    mBase->Add(id, name, bytes, size, outPosition);
}

void CPSubResourceSet::AddRaw(ResID id, const CPDataEncoding& context, StringPtr name, const void* bytes,
                              SInt32 size, SInt16* outPosition)
{
    mList.EnsureBuilt();
    mBase->AddRaw(id, context, name, bytes, size, outPosition);
}

void CPSubResourceSet::AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                              SInt16* outPosition)
{
    mList.EnsureBuilt();
    mBase->AddFor(copiedId, id, name, bytes, size, outPosition);
}

void CPSubResourceSet::RemoveAt(ResID id, SInt16 position)
{
    mList.EnsureBuilt();
    mBase->RemoveAt(id, position);
}

void CPSubResourceSet::Remove(ResID id)
{
    mList.EnsureBuilt();
    mBase->Remove(id);
}

bool CPSubResourceSet::NewRecord(ResID* outId, StringPtr name, SInt16* outPosition)
{
    ResID id = 0;
    if (!mBase->NewRecord(&id, name, nullptr))
        return false;
    if (outId)
        *outId = id;
    if (outPosition)
        *outPosition = PositionOf(id);
    return true;
}

bool CPSubResourceSet::DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition)
{
    ResID newId = 0;
    if (!mBase->DuplicateRecord(id, name, ask, &newId, nullptr))
        return false;
    if (outNewId)
        *outNewId = newId;
    if (outPosition)
        *outPosition = PositionOf(newId);
    return true;
}

bool CPSubResourceSet::EditRecord(ResID id, StringPtr outName, SInt16* outPosition)
{
    if (!mBase->EditRecord(id, outName, nullptr))
        return false;
    if (outPosition) {
        SInt16 position = 0;
        *outPosition = mList.FindId(id, &position) ? position : 0;
    }
    return true;
}

void CPSubResourceSet::SetRecordSize(SInt32 size)
{
    CPResourceSet::SetRecordSize(size);
    mBase->SetRecordSize(size);
}

SInt32 CPSubResourceSet::GetRecordSizeRaw() const { return mBase->GetRecordSizeRaw(); }

void CPSubResourceSet::SetDirty(bool dirty)
{
    CPResourceSet::SetDirty(dirty);
    mBase->SetDirty(dirty);
}

bool CPSubResourceSet::IsDirty() const { return mBase->IsDirty(); }

// The base set's -------------------------------------------------------------------------

void CPSubResourceSet::ReadFrom(CPStream& stream, const CPDataEncoding& context) { mBase->ReadFrom(stream, context); }
void CPSubResourceSet::WriteTo(CPStream& stream, const CPDataEncoding& context) { mBase->WriteTo(stream, context); }
OSType CPSubResourceSet::GetType() const { return mBase->GetType(); }
CPResourceStorage* CPSubResourceSet::GetStorage() const { return mBase->GetStorage(); }
CPResTypeKey CPSubResourceSet::GetTypeKey() const { return mBase->GetTypeKey(); }
void CPSubResourceSet::GetPluralName(StringPtr out) { mBase->GetPluralName(out); }
void CPSubResourceSet::GetUndefinedName(StringPtr out) { mBase->GetUndefinedName(out); }
ResID CPSubResourceSet::UniqueID() { return mBase->UniqueID(); }
bool CPSubResourceSet::NamesMustBeUnique(ResID id, const CPDataEncoding& context, ConstStr255Param name,
                                         const void* bytes)
{
    return mBase->NamesMustBeUnique(id, context, name, bytes);
}
void CPSubResourceSet::MakeUniqueName(StringPtr name) { mBase->MakeUniqueName(name); }
SInt32 CPSubResourceSet::GetRecordSize() { return mBase->GetRecordSize(); }
void CPSubResourceSet::InitNewRecord(ResID id, void* bytes) { mBase->InitNewRecord(id, bytes); }
void CPSubResourceSet::GetStorageFormat(CPDataEncoding& out) { mBase->GetStorageFormat(out); }
bool CPSubResourceSet::CanAdd() { return mBase->CanAdd(); }
void CPSubResourceSet::GetDefaultName(StringPtr out) { mBase->GetDefaultName(out); }
bool CPSubResourceSet::CanRemove() { return mBase->CanRemove(); }
bool CPSubResourceSet::CanRemoveRecord(ResID id) { return mBase->CanRemoveRecord(id); }
UInt32 CPSubResourceSet::GetSize(ResID id) { return mBase->GetSize(id); }
void CPSubResourceSet::Read(ResID id, void* buffer, SInt32 size) { mBase->Read(id, buffer, size); }
UInt32 CPSubResourceSet::ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size)
{
    return mBase->ReadRaw(id, outContext, buffer, size);
}
StringPtr CPSubResourceSet::GetName(ResID id, StringPtr outName) { return mBase->GetName(id, outName); }
bool CPSubResourceSet::GetDisplayColor(ResID id, CPRGBColor& outColor) { return mBase->GetDisplayColor(id, outColor); }
bool CPSubResourceSet::CanEdit() { return mBase->CanEdit(); }
void CPSubResourceSet::Write(ResID id, const void* bytes, SInt32 size) { mBase->Write(id, bytes, size); }
void CPSubResourceSet::WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size)
{
    mBase->WriteRaw(id, context, bytes, size);
}
void CPSubResourceSet::Rename(ResID id, StringPtr name) { mBase->Rename(id, name); }
void CPSubResourceSet::ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    mBase->ToFormat(id, bytes, size, context);
}
void CPSubResourceSet::FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context)
{
    mBase->FromFormat(id, bytes, size, context);
}
void CPSubResourceSet::BeginChanges() { mBase->BeginChanges(); }
void CPSubResourceSet::EndChanges() { mBase->EndChanges(); }
void CPSubResourceSet::CopyRecordTo(ResID id, CPResourceSet& other) { mBase->CopyRecordTo(id, other); }
void CPSubResourceSet::CopyTo(CPResourceSet& other, bool broadcast) { mBase->CopyTo(other, broadcast); }
bool CPSubResourceSet::SafeRead(ResID id, void* buffer, SInt32 size) { return mBase->SafeRead(id, buffer, size); }
bool CPSubResourceSet::ReadHandle(ResID id, Handle* h) { return mBase->ReadHandle(id, h); }
bool CPSubResourceSet::WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size)
{
    return mBase->WriteOrAdd(id, name, bytes, size);
}
bool CPSubResourceSet::WriteHandle(ResID id, ConstStr255Param name, Handle h) { return mBase->WriteHandle(id, name, h); }
std::optional<CPData> CPSubResourceSet::ReadData(ResID id) { return mBase->ReadData(id); }
bool CPSubResourceSet::WriteData(ResID id, ConstStr255Param name, const CPData& data)
{
    return mBase->WriteData(id, name, data);
}
bool CPSubResourceSet::ReadArray(ResID id, CPArray& array) { return mBase->ReadArray(id, array); }
bool CPSubResourceSet::WriteArray(ResID id, ConstStr255Param name, const CPArray& array)
{
    return mBase->WriteArray(id, name, array);
}
bool CPSubResourceSet::CanMove(SInt16 from, SInt16 to) { return mBase->CanMove(from, to); }
void CPSubResourceSet::BeginListChanges() { mBase->BeginListChanges(); }
void CPSubResourceSet::EndListChanges() { mBase->EndListChanges(); }
bool CPSubResourceSet::Move(SInt16 from, SInt16 to) { return mBase->Move(from, to); }
bool CPSubResourceSet::CanSort() { return mBase->CanSort(); }
void CPSubResourceSet::Sort() { mBase->Sort(); }
SInt16 CPSubResourceSet::CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA,
                                        ConstStr255Param nameB, const void* bytesB, SInt32 sizeB)
{
    return mBase->CompareRecords(nameA, bytesA, sizeA, nameB, bytesB, sizeB);
}
bool CPSubResourceSet::EditRecordDialog(StringPtr name, void* bytes, SInt32 size)
{
    return mBase->EditRecordDialog(name, bytes, size);
}
bool CPSubResourceSet::RenameRecord(ResID id, StringPtr name) { return mBase->RenameRecord(id, name); }
bool CPSubResourceSet::ImportByPosition() { return mBase->ImportByPosition(); }
void CPSubResourceSet::ImportRecordFields(ResID id, CPFormattedStream& source, const CPDataStructure& descriptor,
                                          const CPImExStructure& layout, SInt16 columnCount, SInt16 nameColumn)
{
    mBase->ImportRecordFields(id, source, descriptor, layout, columnCount, nameColumn);
}
void CPSubResourceSet::Import(CPFormattedStream& source, const CPDataStructure& descriptor,
                              const CPImExStructure& layout, bool updateExisting, bool askFirst)
{
    mBase->Import(source, descriptor, layout, updateExisting, askFirst);
}
void CPSubResourceSet::Export(CPFormattedStream& output, const std::vector<ResID>& ids,
                              const CPDataStructure& descriptor, const CPImExStructure& layout)
{
    mBase->Export(output, ids, descriptor, layout);
}
void CPSubResourceSet::ExportAll(CPFormattedStream& output, const CPDataStructure& descriptor,
                                 const CPImExStructure& layout)
{
    mBase->ExportAll(output, descriptor, layout);
}
bool CPSubResourceSet::HasSubSet() const { return mBase->HasSubSet(); }
CPResourceSet* CPSubResourceSet::GetSubSet() const { return mBase->GetSubSet(); }
SInt16 CPSubResourceSet::CountSub(ResID id) { return mBase->CountSub(id); }
ResID CPSubResourceSet::SubAt(ResID id, SInt16 n) { return mBase->SubAt(id, n); }
bool CPSubResourceSet::SubPosition(ResID id, ResID subId, SInt16* outN) { return mBase->SubPosition(id, subId, outN); }
bool CPSubResourceSet::MoveSubRecord(ResID id, ResID parent) { return mBase->MoveSubRecord(id, parent); }
bool CPSubResourceSet::FindParent(ResID subId, ResID* outParent) { return mBase->FindParent(subId, outParent); }
bool CPSubResourceSet::FindSubPosition(ResID subId, SInt16* outN) { return mBase->FindSubPosition(subId, outN); }
SInt16 CPSubResourceSet::CountAll(bool withSubs) { return mBase->CountAll(withSubs); }
ResID CPSubResourceSet::IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub)
{
    return mBase->IdAtFlat(position, withSubs, outIsSub);
}
SInt16 CPSubResourceSet::PositionOfFlat(ResID id, bool withSubs) { return mBase->PositionOfFlat(id, withSubs); }
bool CPSubResourceSet::FindSubItem(ResID subId, SInt16* outPosition) { return mBase->FindSubItem(subId, outPosition); }
