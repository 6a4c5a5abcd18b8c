// CPSubResourceSet: a filtered view that looks like a set of its own. It stores nothing
// itself; every access is forwarded to the base set. It keeps the passing ids with their
// base positions and relays the base's 'RSRC' messages about them, renumbered to its own
// positions.
//
// The list is built lazily and then patched on each add, remove and write in the base
// (so a removal reports the right row); moves, sorts and the end of a batch rebuild it.
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/CPListener.h"
#include "storage/CPResourceSet.h"

// The test of a view.
class CPSubResourceSetFilter {
public:
    virtual ~CPSubResourceSetFilter();
    // The record in memory form.
    virtual bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) = 0;
};

#pragma pack(push, 2)
struct CPSubResourceItem {
    SInt16 id;            // a record of the base set that passes
    SInt16 basePosition;  // its display position in the base set
};
#pragma pack(pop)
static_assert(sizeof(CPSubResourceItem) == 4);

// The ids of the base set's records that pass the filter, in the base set's display
// order. Lookups of what it does not hold throw the bare code 1.
class CPSubResourceSetArray : public CPArray_T<CPSubResourceItem> {
public:
    CPSubResourceSetArray(CPResourceSet* base, CPSubResourceSetFilter* filter);

    void EnsureBuilt();
    // Reads every record of the base set; an exception leaves the list not built.
    void Build();
    void Invalidate() { mBuilt = false; }
    bool IsBuilt() const { return mBuilt; }

    SInt16 Count();
    bool FindId(ResID id, SInt16* outPosition, SInt16* outBasePosition = nullptr);
    bool FindBasePosition(SInt16 basePosition, SInt16* outPosition);
    // Names compare with case and diacritics ignored.
    bool ContainsName(ConstStr255Param name);
    ResID IdByName(ConstStr255Param name);
    ResID IdAt(SInt16 position);
    void NameAt(SInt16 position, StringPtr name);
    SInt16 PositionOf(ResID id);

    // Upkeep of a built list. A record inserted into the base set at basePosition:
    // later entries move down one; the record joins when it passes. Answers its
    // position in the list, 0 when it did not join.
    SInt16 BaseInserted(ResID id, SInt16 basePosition, bool passes);
    // A record removed from the base set: its entry goes, later entries move up one.
    // Answers the position it had, 0 when it was not in the list.
    SInt16 BaseRemoved(ResID id, SInt16 basePosition);
    // A record already in the base set joins or leaves the list.
    SInt16 Join(ResID id, SInt16 basePosition);
    SInt16 Leave(ResID id);

private:
    static bool IsNamed(CPResourceSet& set, ResID id, ConstStr255Param name);

    CPResourceSet* mBase;
    CPSubResourceSetFilter* mFilter;
    bool mBuilt = false;
};

// Reads a record of a set in memory form, with its size and name.
bool CPReadWholeRecord(CPResourceSet& set, ResID id, std::vector<unsigned char>& bytes, SInt32& size,
                       StringPtr name);

class CPSubResourceSet : public CPResourceSet, public CPSubResourceSetFilter, public CPListener {
public:
    // The base set must outlive the view.
    explicit CPSubResourceSet(CPResourceSet* base);
    ~CPSubResourceSet() override;

    CPResourceSet* GetBaseSet() const { return mBase; }
    CPSubResourceSetArray& GetList() { return mList; }

    // Whether the base set's record passes the test.
    virtual bool MatchesId(ResID id);
    bool Matches(ConstStr255Param name, const void* bytes, SInt32 size) override = 0;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    // Rebuilds the list at once.
    void RebuildList();

    using CPResourceSet::Read;
    using CPResourceSet::Write;

    // The view's own records.
    SInt16 Count() override;
    bool Exists(ResID id) override;
    bool ExistsNamed(ConstStr255Param name) override;
    ResID IdByName(ConstStr255Param name) override;
    ResID IdAt(SInt16 position, bool useIndex = true) override;
    void NameAt(SInt16 position, StringPtr outName) override;
    SInt16 PositionOf(ResID id) override;

    // The base set's, after the list is built.
    void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition) override;
    void AddRaw(ResID id, const CPDataEncoding& context, StringPtr name, const void* bytes, SInt32 size,
                SInt16* outPosition) override;
    void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                SInt16* outPosition) override;
    void RemoveAt(ResID id, SInt16 position) override;
    void Remove(ResID id) override;

    // The base set's; the position is the view's (bare code 1 for a new record that
    // does not pass; 0 for an edited record that no longer passes).
    bool NewRecord(ResID* outId, StringPtr name, SInt16* outPosition) override;
    bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition) override;
    bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition) override;

    void SetRecordSize(SInt32 size) override;
    SInt32 GetRecordSizeRaw() const override;
    void SetDirty(bool dirty) override;
    bool IsDirty() const override;

    // Everything else is the base set's.
    void ReadFrom(CPStream& stream, const CPDataEncoding& context) override;
    void WriteTo(CPStream& stream, const CPDataEncoding& context) override;
    OSType GetType() const override;
    CPResourceStorage* GetStorage() const override;
    CPResTypeKey GetTypeKey() const override;
    void GetPluralName(StringPtr out) override;
    void GetUndefinedName(StringPtr out) override;
    ResID UniqueID() override;
    bool NamesMustBeUnique(ResID id, const CPDataEncoding& context, ConstStr255Param name,
                           const void* bytes) override;
    void MakeUniqueName(StringPtr name) override;
    SInt32 GetRecordSize() override;
    void InitNewRecord(ResID id, void* bytes) override;
    void GetStorageFormat(CPDataEncoding& out) override;
    bool CanAdd() override;
    void GetDefaultName(StringPtr out) override;
    bool CanRemove() override;
    bool CanRemoveRecord(ResID id) override;
    UInt32 GetSize(ResID id) override;
    void Read(ResID id, void* buffer, SInt32 size) override;
    UInt32 ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size) override;
    StringPtr GetName(ResID id, StringPtr outName) override;
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    bool CanEdit() override;
    void Write(ResID id, const void* bytes, SInt32 size) override;
    void WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size) override;
    void Rename(ResID id, StringPtr name) override;
    void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;
    void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context) override;
    void BeginChanges() override;
    void EndChanges() override;
    void CopyRecordTo(ResID id, CPResourceSet& other) override;
    void CopyTo(CPResourceSet& other, bool broadcast) override;
    bool SafeRead(ResID id, void* buffer, SInt32 size) override;
    bool ReadHandle(ResID id, Handle* h) override;
    std::optional<CPData> ReadData(ResID id) override;
    bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size) override;
    bool WriteHandle(ResID id, ConstStr255Param name, Handle h) override;
    bool WriteData(ResID id, ConstStr255Param name, const CPData& data) override;
    bool ReadArray(ResID id, CPArray& array) override;
    bool WriteArray(ResID id, ConstStr255Param name, const CPArray& array) override;
    bool CanMove(SInt16 from, SInt16 to) override;
    void BeginListChanges() override;
    void EndListChanges() override;
    bool Move(SInt16 from, SInt16 to) override;
    bool CanSort() override;
    void Sort() override;
    SInt16 CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA, ConstStr255Param nameB,
                          const void* bytesB, SInt32 sizeB) override;
    bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size) override;
    bool RenameRecord(ResID id, StringPtr name) override;
    bool ImportByPosition() override;
    void ImportRecordFields(ResID id, CPFormattedStream& source, const CPDataStructure& descriptor,
                            const CPImExStructure& layout, SInt16 columnCount, SInt16 nameColumn) override;
    void Import(CPFormattedStream& source, const CPDataStructure& descriptor, const CPImExStructure& layout,
                bool updateExisting, bool askFirst) override;
    void Export(CPFormattedStream& output, const std::vector<ResID>& ids, const CPDataStructure& descriptor,
                const CPImExStructure& layout) override;
    void ExportAll(CPFormattedStream& output, const CPDataStructure& descriptor,
                   const CPImExStructure& layout) override;
    bool HasSubSet() const override;
    CPResourceSet* GetSubSet() const override;
    SInt16 CountSub(ResID id) override;
    ResID SubAt(ResID id, SInt16 n) override;
    bool SubPosition(ResID id, ResID subId, SInt16* outN) override;
    bool MoveSubRecord(ResID id, ResID parent) override;
    bool FindParent(ResID subId, ResID* outParent) override;
    bool FindSubPosition(ResID subId, SInt16* outN) override;
    SInt16 CountAll(bool withSubs) override;
    ResID IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub) override;
    SInt16 PositionOfFlat(ResID id, bool withSubs) override;
    bool FindSubItem(ResID subId, SInt16* outPosition) override;

private:
    void Send(SInt32 code, void* param) { NotifyListeners(kCPResourceSetMessage, code, param); }
    void SendRemoved(SInt16 position, ResID id);
    void RecordChanged(SInt32 code, ResID id, void* param);
    SInt16 BasePositionOf(ResID id);

    CPSubResourceSetArray mList;
    CPResourceSet* mBase;
};
