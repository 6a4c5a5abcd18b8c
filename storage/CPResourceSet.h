// CPResourceSet: every record of one type in one storage, by id and name. It converts
// records between memory and storage form, allocates ids and names nobody uses, tracks
// whether it is dirty, can follow an ordering (CPResourceSetIndex) and own sub-records,
// reports changes through 'RSRC' messages and can be written to and read from a stream.
//
// Callers always see memory form: the record's bytes (its fixed size, or any size for
// variable records, where -1 means "the record size"), a Mac Roman name up to 255 bytes
// and a 16-bit id, 0 meaning none.
//
// Errors are not translated: storage throws bare codes 1 (missing) and 2 (exists) or a
// CPException; the Safe... calls and WriteOrAdd swallow them; a stream from a newer
// version throws 6.
//
// 'RSRC' codes: 1 rebuilt (derived sets), 2/3 open and close a batch, 4 added, 5
// written, 6 renamed, 7 about to go (ResID*), 8 gone (SInt16[2] position, id), 9/10 a
// list pane's batch, 11 moved (SInt16[2] from, to), 12 sorted.
//
// Subclasses overriding one Read, Write or Remove overload should re-expose the rest
// with a using-declaration.
#pragma once

#include <optional>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/text/CPDataEncoding.h"
#include "core/CPPersistent.h"
#include "core/CPPlatformBridges.h"
#include "core/text/PString.h"
#include "storage/CPResourceStorage.h"

class CPArray;
class CPDataStructure;
class CPFormattedStream;
class CPImExStructure;
class CPResourceSetIndex;
class CPStream;
struct CPRGBColor;

constexpr OSType kCPResourceSetMessage = 'RSRC';

enum : SInt32 {
    kCPResourceSetRebuilt = 1,
    kCPResourceSetBeginChanges = 2,
    kCPResourceSetEndChanges = 3,
    kCPResourceSetAdded = 4,
    kCPResourceSetWritten = 5,
    kCPResourceSetRenamed = 6,
    kCPResourceSetWillRemove = 7,
    kCPResourceSetRemoved = 8,
    kCPResourceSetBeginListChanges = 9,
    kCPResourceSetEndListChanges = 10,
    kCPResourceSetMoved = 11,
    kCPResourceSetSorted = 12,
};

// Version of the stream form this program writes and reads.
constexpr SInt32 kCPResourceSetStreamVersion = 1;

class CPResourceSet : public CPPersistent, public CPBroadcaster {
public:
    // recordSize -1: records of variable size.
    CPResourceSet(CPResourceStorage* storage, OSType type, SInt32 recordSize);
    CPResourceSet(const CPResourceSet&) = delete;
    CPResourceSet& operator=(const CPResourceSet&) = delete;
    ~CPResourceSet() override;

    // The stream form (CPPersistent).
    void Read(CPStream& stream, const CPDataEncoding& context) override { ReadFrom(stream, context); }
    void Write(CPStream& stream, const CPDataEncoding& context) override { WriteTo(stream, context); }
    // Version (32 bits, 1), count (16), record size (32), then per record in display
    // order: size (32), id (16), name (encoded in the context), the bytes converted into
    // the context; numbers in the context's byte order. Reading renames and rewrites
    // records whose id exists and adds the others, between 'RSRC' 2 and 3. A failure
    // inside the records still sends 3, then is thrown.
    virtual void ReadFrom(CPStream& stream, const CPDataEncoding& context);
    virtual void WriteTo(CPStream& stream, const CPDataEncoding& context);

    virtual OSType GetType() const { return mType; }
    virtual CPResourceStorage* GetStorage() const { return mStorage; }
    virtual CPResTypeKey GetTypeKey() const { return mTypeKey; }
    virtual void SetRecordSize(SInt32 size) { mRecordSize = size; }
    virtual SInt32 GetRecordSizeRaw() const { return mRecordSize; }
    virtual void SetDirty(bool dirty) { mDirty = dirty; }
    virtual bool IsDirty() const { return mDirty; }
    // "Ressources": the set's name in messages.
    virtual void GetPluralName(StringPtr out);
    virtual SInt16 Count();
    // "Non défini": the text shown where no record is chosen.
    virtual void GetUndefinedName(StringPtr out);
    virtual ResID UniqueID();
    virtual bool NamesMustBeUnique(ResID id, const CPDataEncoding& context, ConstStr255Param name,
                                   const void* bytes);
    // A clashing name gets " 1" .. " 9", " 10" .. " 99" ... after its first 250
    // characters; a name no record has is kept.
    virtual void MakeUniqueName(StringPtr name);
    virtual SInt32 GetRecordSize();                   // 0 for variable records
    virtual void InitNewRecord(ResID id, void* bytes);
    virtual void GetStorageFormat(CPDataEncoding& out);
    virtual bool Exists(ResID id);
    virtual bool ExistsNamed(ConstStr255Param name);
    virtual bool CanAdd();
    // "Sans-nom": the name of a new record.
    virtual void GetDefaultName(StringPtr out);
    // Adds a record under id (bare code 2 when the id exists). The name is made unique
    // in place when names must be unique; the bytes stay in memory form.
    virtual void Add(ResID id, StringPtr name, const void* bytes, SInt32 size, SInt16* outPosition);
    virtual void AddRaw(ResID id, const CPDataEncoding& context, StringPtr name, const void* bytes, SInt32 size,
                        SInt16* outPosition);
    // Add; copiedId is the record duplicated, for derived sets.
    virtual void AddFor(ResID copiedId, ResID id, StringPtr name, const void* bytes, SInt32 size,
                        SInt16* outPosition);
    virtual bool CanRemove();
    virtual bool CanRemoveRecord(ResID id);
    virtual void RemoveAt(ResID id, SInt16 position);
    virtual void Remove(ResID id);
    virtual UInt32 GetSize(ResID id);
    // Reads into the caller's buffer in memory form. A record stored shorter than size
    // fills only its stored bytes; the rest of the buffer stays as the caller set it.
    virtual void Read(ResID id, void* buffer, SInt32 size);
    // At most the smallest of size, the stored size and the record size, unconverted.
    virtual UInt32 ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size);
    virtual StringPtr GetName(ResID id, StringPtr outName);
    virtual ResID IdByName(ConstStr255Param name);
    virtual bool GetDisplayColor(ResID id, CPRGBColor& outColor);
    virtual bool CanEdit();
    virtual void Write(ResID id, const void* bytes, SInt32 size);
    virtual void WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size);
    // A new name different from the current one is first made unique (in place).
    virtual void Rename(ResID id, StringPtr name);
    // Per-type conversion of one record, in place; nothing here.
    virtual void ToFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context);
    virtual void FromFormat(ResID id, void* bytes, SInt32 size, const CPDataEncoding& context);
    virtual void BeginChanges();
    virtual void EndChanges();
    virtual void CopyRecordTo(ResID id, CPResourceSet& other);
    // This set's records into the other set through the stream form, the other set
    // broadcasting or not meanwhile.
    virtual void CopyTo(CPResourceSet& other, bool broadcast);
    // Records whose names the other set lacks are added there under new ids; for the
    // others: duplicate under a unique name, or replace, or skip.
    virtual void MergeInto(CPResourceSet& other, bool duplicate, bool replace);

    // Reads that never throw: false for id 0, a missing record or any failure.
    virtual bool SafeRead(ResID id, void* buffer, SInt32 size);
    virtual bool SafeReadNamed(ConstStr255Param name, ResID* outId, void* buffer, SInt32 size);
    // *h is resized (or made when null) to the stored size and filled; on failure it is
    // left as it was (nothing is made).
    virtual bool ReadHandle(ResID id, Handle* h);
    // The stored bytes as platform data; none when absent or on any failure.
    virtual std::optional<CPData> ReadData(ResID id);
    // Write (renaming when the name differs ignoring case and diacritics) or Add under
    // id. Failures are swallowed; the answer says whether the record was stored.
    virtual bool WriteOrAdd(ResID id, ConstStr255Param name, const void* bytes, SInt32 size);
    virtual bool WriteHandle(ResID id, ConstStr255Param name, Handle h);
    virtual bool WriteData(ResID id, ConstStr255Param name, const CPData& data);
    // The array's buffer form (16-bit count) in the storage's byte order.
    virtual bool ReadArray(ResID id, CPArray& array);
    virtual bool WriteArray(ResID id, ConstStr255Param name, const CPArray& array);

    // Display order: through the index when asked and attached, else the storage's order.
    virtual ResID IdAt(SInt16 position, bool useIndex = true);
    virtual void NameAt(SInt16 position, StringPtr outName);
    // Bare code 1 when the id is not in the set.
    virtual SInt16 PositionOf(ResID id);
    virtual bool CanMove(SInt16 from, SInt16 to);
    virtual void BeginListChanges();
    virtual void EndListChanges();
    // True when the ordering moved the record ('RSRC' 11); false, with nothing changed
    // and nothing broadcast, when there is no ordering or it refused.
    virtual bool Move(SInt16 from, SInt16 to);
    virtual bool CanSort();
    virtual void Sort();
    virtual bool IsSorted();
    // -1, 0 or 1: the names in the platform's order.
    virtual SInt16 CompareRecords(ConstStr255Param nameA, const void* bytesA, SInt32 sizeA, ConstStr255Param nameB,
                                  const void* bytesB, SInt32 sizeB);

    // User-level operations. EditRecordDialog is the record's dialog: the base has none
    // and answers false.
    virtual bool EditRecordDialog(StringPtr name, void* bytes, SInt32 size);
    // A new id, a record with InitNewRecord's defaults, a unique name, the dialog; on
    // OK the record is added. False (nothing stored) otherwise.
    virtual bool NewRecord(ResID* outId, StringPtr name, SInt16* outPosition);
    virtual bool EditRecord(ResID id, StringPtr outName, SInt16* outPosition);
    virtual bool DuplicateRecord(ResID id, StringPtr name, bool ask, ResID* outNewId, SInt16* outPosition);
    // Asks for the name ("Veuillez indiquer le nom :") and renames.
    virtual bool RenameRecord(ResID id, StringPtr name);
    // The set's choose dialog (the chooser the interface installs): true with the chosen
    // id (0 for none when allowNone); false when cancelled or when no chooser exists.
    virtual bool ChooseRecord(ConstStr255Param label, ResID& id, bool allowNone);

    // Delimited text through a record descriptor and a column layout. Imports match
    // lines to records by their name cell (the descriptor's field 1), unless
    // ImportByPosition, where line k (after a header) updates the record at position k.
    virtual bool ImportByPosition();
    // Reads the cells of one line (up to columnCount, stopping at the line's end) into
    // the record with TextToField, the name column excepted. A cell that does not go
    // in is reported ("Impossible d'importer ^1 dans ^2 !") and skipped.
    virtual void ImportRecordFields(ResID id, CPFormattedStream& source, const CPDataStructure& descriptor,
                                    const CPImExStructure& layout, SInt16 columnCount, SInt16 nameColumn);
    // A line whose name no record has adds a record (zero-filled, then its cells) when
    // CanAdd; an existing one is updated when updateExisting, after one question for
    // the whole import when askFirst. Without a used name column nothing is imported.
    virtual void Import(CPFormattedStream& source, const CPDataStructure& descriptor, const CPImExStructure& layout,
                        bool updateExisting, bool askFirst);
    // One line per record (after a header of field names when the layout has one);
    // a column that carries no field gives an empty cell.
    virtual void Export(CPFormattedStream& output, const std::vector<ResID>& ids, const CPDataStructure& descriptor,
                        const CPImExStructure& layout);
    // Export of every record in display order.
    virtual void ExportAll(CPFormattedStream& output, const CPDataStructure& descriptor,
                           const CPImExStructure& layout);

    // The ordering and the sub-record set (neither owned).
    virtual void SetIndex(CPResourceSetIndex* index) { mIndex = index; }
    virtual CPResourceSetIndex* GetIndex() const { return mIndex; }
    virtual void LoadIndex();
    virtual void SaveIndex();
    virtual void EnsureIndex();
    virtual void SetSubSet(CPResourceSet* subSet, SInt32 option);
    virtual bool HasSubSet() const { return mSubSet != nullptr; }
    virtual CPResourceSet* GetSubSet() const { return mSubSet; }
    // Hierarchical operations, answered by the index (bare code 1 without one, except
    // the counts and flat positions, which then follow the set's own order).
    virtual SInt16 CountSub(ResID id);
    virtual ResID SubAt(ResID id, SInt16 n);
    virtual bool SubPosition(ResID id, ResID subId, SInt16* outN);
    // Moves a record right after the last sub-record of parent.
    virtual bool MoveSubRecord(ResID id, ResID parent);
    virtual bool FindParent(ResID subId, ResID* outParent);
    virtual bool FindSubPosition(ResID subId, SInt16* outN);
    virtual SInt16 CountAll(bool withSubs);
    virtual ResID IdAtFlat(SInt16 position, bool withSubs, bool* outIsSub);
    virtual SInt16 PositionOfFlat(ResID id, bool withSubs);
    virtual bool FindSubItem(ResID subId, SInt16* outPosition);

    // One record of the stream form: reads size bytes, converts them from the context,
    // then renames and rewrites the record with this id, or adds it (id 0 is dropped).
    virtual void ReadRecordFrom(CPStream& stream, ResID id, StringPtr name, UInt32 size,
                                const CPDataEncoding& context);
    virtual void WriteRecordTo(CPStream& stream, ResID id, const CPDataEncoding& context);

protected:
    // A message with a parameter of two 16-bit values.
    void Broadcast(SInt32 code, void* param = nullptr) { NotifyListeners(kCPResourceSetMessage, code, param); }
    void BroadcastId(SInt32 code, ResID id) { Broadcast(code, &id); }
    // The record in memory form: a buffer of at least the record size, and the size to
    // pass to Read/Write (the record size, or the stored size for variable records).
    void ReadWhole(ResID id, std::vector<unsigned char>& buffer, SInt32& size);
    SInt32 ResolveSize(SInt32 size) const;

    CPResourceStorage* mStorage;
    CPResourceSetIndex* mIndex = nullptr;
    CPResourceSet* mSubSet = nullptr;
    CPResTypeKey mTypeKey;
    OSType mType;
    SInt32 mRecordSize;
    bool mDirty = false;
};
