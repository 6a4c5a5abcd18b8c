#include "ui/dataviewer/CPDataViewerResourceProvider.h"

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPRect.h"
#include "core/streams/CPTabCrStream.h"
#include "storage/CPDataStructure.h"
#include "storage/CPResourceSet.h"
#include "ui/CPGraphicEnv.h"

namespace {

template <class Body>
bool FalseOnAny(Body body)
{
    try {
        return body();
    } catch (...) {
        return false;
    }
}

} // namespace

void CPAlertCannotDelete(CPResourceSet& set, SInt16 id)
{
    Str255 name;
    set.GetName(id, name);
    PString text = CPGetIndString(258, 6);
    CPReplacePlaceholders(text, name);
    CPAlert(text);
}

CPDataViewerResourceProvider::CPDataViewerResourceProvider(CPResourceSet* set, CPDataStructure* structure,
                                                           UInt8 flag)
    : CPDataViewerStructureProvider(structure, flag), mSet(set), mHasUserOrder(set->CanSort() && set->CanMove(0, 0))
{
    mSet->AttachListener(this);
}

CPDataViewerResourceProvider::~CPDataViewerResourceProvider()
{
    DetachFromBroadcaster(mSet);
}

void CPDataViewerResourceProvider::GetTitle(StringPtr out) { mSet->GetPluralName(out); }

UInt16 CPDataViewerResourceProvider::ColumnCount()
{
    return UInt16(CPDataViewerStructureProvider::ColumnCount() + (mHasUserOrder ? 1 : 0));
}

SInt16 CPDataViewerResourceProvider::ColumnIdAt(UInt16 index)
{
    if (mHasUserOrder && index > CPDataViewerStructureProvider::ColumnCount())
        return kCPUserOrderColumn;
    return SInt16(index);
}

bool CPDataViewerResourceProvider::GetColumnField(SInt16 column, SInt16& field)
{
    if (IsUserOrderColumn(column))
        return true;
    field = column;
    return true;
}

void CPDataViewerResourceProvider::GetColumnName(SInt16 column, StringPtr out)
{
    if (IsUserOrderColumn(column)) {
        CPCopyPString(PString("Tri"), out);
        return;
    }
    CPDataViewerStructureProvider::GetColumnName(column, out);
}

bool CPDataViewerResourceProvider::GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info)
{
    if (!IsUserOrderColumn(column))
        return CPDataViewerStructureProvider::GetColumnInfo(column, info);
    info = CPDataViewerColumnInfo();
    info.title = PString("Tri");
    info.alwaysVisible = true;
    info.visibleByDefault = true;
    info.width = info.minWidth = info.maxWidth = 40;
    info.alignment = 0;
    info.insertBefore = 1;
    return true;
}

UInt32 CPDataViewerResourceProvider::RowCount()
{
    const SInt16 count = mSet->Count();
    return count > 0 ? UInt32(count) : 0;
}

UInt64 CPDataViewerResourceProvider::IdAtRow(UInt32 row) { return UInt64(UInt16(mSet->IdAt(SInt16(row), true))); }

UInt32 CPDataViewerResourceProvider::RowOfId(UInt64 id)
{
    const SInt16 position = mSet->PositionOf(ResID(SInt16(id)));
    return position > 0 ? UInt32(position) : 0;
}

void CPDataViewerResourceProvider::GetCellText(UInt32 row, SInt16 column, StringPtr out)
{
    out[0] = 0;
    if (IsUserOrderColumn(column)) {
        PString text = CPIntToString(SInt32(row));
        while (text.GetLength() < 3)
            text = PString(PString("0"), text);
        CPCopyPString(text, out);
        return;
    }
    if (CPDataStructure* structure = GetStructure()) {
        ResID id = mSet->IdAt(SInt16(row), true);
        structure->FieldToText(&id, column, out);
    }
}

void CPDataViewerResourceProvider::PrepareCellStyle(CPGraphicEnv& env, UInt32 row)
{
    CPRGBColor color{};
    if (mSet->GetDisplayColor(mSet->IdAt(SInt16(row), true), color))
        env.RGBForeColor(RGBColor{color.red, color.green, color.blue});
}

bool CPDataViewerResourceProvider::CanNew() { return mSet->CanAdd(); }

UInt32 CPDataViewerResourceProvider::NewRow()
{
    try {
        Str255 name;
        mSet->GetDefaultName(name);
        ResID id = 0;
        SInt16 position = 0;
        if (mSet->NewRecord(&id, name, &position))
            return RowOfId(UInt64(UInt16(id)));
    } catch (...) {
    }
    return 0;
}

bool CPDataViewerResourceProvider::CanEdit() { return mSet->CanEdit(); }

bool CPDataViewerResourceProvider::EditRow(UInt32 row)
{
    return FalseOnAny([&] {
        Str255 name;
        SInt16 position = 0;
        return mSet->EditRecord(mSet->IdAt(SInt16(row), true), name, &position);
    });
}

bool CPDataViewerResourceProvider::CanDelete() { return mSet->CanRemove(); }

bool CPDataViewerResourceProvider::DeleteRow(UInt32 row)
{
    return FalseOnAny([&] {
        const ResID id = mSet->IdAt(SInt16(row), true);
        if (mSet->CanRemoveRecord(id)) {
            mSet->RemoveAt(id, SInt16(row));
            return true;
        }
        CPAlertCannotDelete(*mSet, id);
        return false;
    });
}

bool CPDataViewerResourceProvider::DuplicateRow(UInt32 row)
{
    return FalseOnAny([&] {
        const ResID id = mSet->IdAt(SInt16(row), true);
        Str255 name;
        mSet->GetName(id, name);
        ResID newId = 0;
        SInt16 position = 0;
        mSet->DuplicateRecord(id, name, true, &newId, &position);
        return true;
    });
}

bool CPDataViewerResourceProvider::RenameRow(UInt32 row, ConstStr255Param name)
{
    return FalseOnAny([&] {
        const ResID id = mSet->IdAt(SInt16(row), true);
        Str255 proposed;
        if (name)
            CPCopyPString(name, proposed);
        else
            mSet->GetName(id, proposed);
        return mSet->RenameRecord(id, proposed);
    });
}

bool CPDataViewerResourceProvider::CanSort() { return mSet->CanSort(); }
void CPDataViewerResourceProvider::SortRows() { mSet->Sort(); }
bool CPDataViewerResourceProvider::CanMove(UInt32 from, UInt32 to) { return mSet->CanMove(SInt16(from), SInt16(to)); }
void CPDataViewerResourceProvider::MoveRow(UInt32 from, UInt32 to)
{
    // A refused move leaves the rows as they were, without a message.
    if (mSet->CanMove(SInt16(from + 1), SInt16(to + 1)))
        mSet->Move(SInt16(from + 1), SInt16(to + 1));
}
bool CPDataViewerResourceProvider::CanPaste() { return mSet->CanAdd() || mSet->CanEdit(); }
bool CPDataViewerResourceProvider::CanImport() { return mSet->CanAdd() || mSet->CanEdit(); }

void CPDataViewerResourceProvider::ReadRecords(CPStream& stream, OSType type, const CPImExStructure& layout)
{
    if (type != 'TEXT' || !GetStructure())
        return;
    CPTabCrStream reader(stream);
    reader.SetPosition(0, kCPFromStart);
    mSet->Import(reader, *GetStructure(), layout, true, true);
}

void CPDataViewerResourceProvider::WriteRecords(const std::vector<UInt32>& rows, OSType type,
                                                const CPImExStructure& layout, CPStream& output)
{
    if (type != 'TEXT' || !GetStructure())
        return;
    std::vector<ResID> ids;
    for (UInt32 row : rows) {
        const ResID id = mSet->IdAt(SInt16(row), true);
        if (mSet->Exists(id))
            ids.push_back(id);
    }
    CPTabCrStream writer(output);
    writer.SetPosition(0, kCPFromStart);
    mSet->Export(writer, ids, *GetStructure(), layout);
}

void CPDataViewerResourceProvider::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind != kCPResourceSetMessage || broadcaster != mSet)
        return;
    SInt32 row = 0;
    switch (code) {
    case kCPResourceSetRebuilt:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderInvalid, nullptr);
        break;
    case kCPResourceSetBeginChanges:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderBeginChanges, nullptr);
        break;
    case kCPResourceSetEndChanges:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderEndChanges, nullptr);
        break;
    case kCPResourceSetAdded:
        row = mSet->PositionOf(*static_cast<ResID*>(param));
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderRowAdded, &row);
        break;
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
        row = mSet->PositionOf(*static_cast<ResID*>(param));
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderRowChanged, &row);
        break;
    case kCPResourceSetRemoved:
        row = static_cast<SInt16*>(param)[0];
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderRowRemoved, &row);
        break;
    case kCPResourceSetEndListChanges:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderListChanged, nullptr);
        break;
    case kCPResourceSetMoved:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderRowsMoved, param);
        break;
    case kCPResourceSetSorted:
        NotifyListeners(kCPDataProviderMessage, kCPDataProviderRowsSorted, nullptr);
        break;
    default:
        break;
    }
}
