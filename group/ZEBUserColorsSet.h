// ZEBUserColorsSet ('COLO'): the 32 named colours of a group, referenced by colour id
// from categories, allocations, modes and budget items. There is no resource behind it:
// the set reads and writes the colour table of the display record (ZEBStdUserPrefs) over
// an empty storage. Ids 0..31 sit at positions 1..32, the count never changes, records
// are 6-byte RGB (swapped for big-endian forms), label "Couleurs".
//
// An id outside 0..31: reads throw bare code 1, writes and renames are ignored.
#pragma once

#include "core/CPRect.h"
#include "records/prefs/ZEBStdUserPrefs.h"
#include "storage/CPEmptyResourceStorage.h"
#include "storage/CPResourceSet_T.h"

class ZEBUserPreferences;

// Holds the empty storage so that it exists before the set is built on it.
struct ZEBUserColorsStorage {
    CPEmptyResourceStorage mEmptyStorage;
};

class ZEBUserColorsSet : private ZEBUserColorsStorage, public CPResourceSet_T<CPRGBColor> {
public:
    static constexpr OSType kType = 'COLO';
    static constexpr SInt16 kCount = kUserColorsCount;
    static constexpr UInt8 kNameLength = 20;

    // entries: the first of the 32 colour entries (not owned).
    ZEBUserColorsSet(ZEBUserPreferences* group, UserColorItem* entries);
    ~ZEBUserColorsSet() override;

    ZEBUserPreferences* GetGroup() const { return mGroup; }

    using CPResourceSet_T<CPRGBColor>::Read;
    using CPResourceSet_T<CPRGBColor>::Write;

    void GetPluralName(StringPtr out) override;
    SInt16 Count() override { return kCount; }
    bool Exists(ResID id) override { return UInt16(id) < UInt16(kCount); }
    // Ignoring case and diacritics.
    bool ExistsNamed(ConstStr255Param name) override;
    // The first entry of that name; 0 when none.
    ResID IdByName(ConstStr255Param name) override;
    StringPtr GetName(ResID id, StringPtr outName) override;
    ResID IdAt(SInt16 position, bool useIndex = true) override;
    SInt16 PositionOf(ResID id) override;
    UInt32 GetSize(ResID) override { return UInt32(kSize); }
    UInt32 ReadRaw(ResID id, CPDataEncoding& outContext, void* buffer, SInt32 size) override;
    void WriteRaw(ResID id, const CPDataEncoding& context, const void* bytes, SInt32 size) override;
    // The name cut to 20 characters; 'RSRC' 6 with the id.
    void Rename(ResID id, StringPtr name) override;
    bool CanAdd() override { return false; }
    void AddRaw(ResID, const CPDataEncoding&, StringPtr, const void*, SInt32, SInt16* outPosition) override;
    bool CanRemove() override { return false; }
    bool CanRemoveRecord(ResID) override { return false; }
    void RemoveAt(ResID, SInt16) override {}
    bool CanMove(SInt16, SInt16) override { return false; }
    bool Move(SInt16, SInt16) override { return false; }
    bool CanSort() override { return false; }
    void Sort() override {}
    bool IsSorted() override { return false; }
    bool GetDisplayColor(ResID id, CPRGBColor& outColor) override;
    // Asks "Souhaitez-vous importer les couleurs par leur nom ?": by name on yes.
    bool ImportByPosition() override;

    void InitRecord(ResID, CPRGBColor& record) override { record = {0, 0, 0}; }
    void ReadRecord(ResID id, CPRGBColor& record) override;
    // 'RSRC' 5 with the id.
    void WriteRecord(ResID id, const CPRGBColor& record) override;
    bool SafeReadRecord(ResID id, CPRGBColor& record) override;
    // With the Option key held down only a new name is asked ("Nom de la couleur ?");
    // otherwise the colour dialog (EditColorDialog).
    bool EditRecordTyped(StringPtr name, CPRGBColor& record) override;
    void RecordToFormat(ResID, CPRGBColor& record, const CPDataEncoding& context) override;
    void RecordFromFormat(ResID, CPRGBColor& record, const CPDataEncoding& context) override;

protected:
    // The colour dialog installed in ZEBGetUserRecordDialogs(); false without one.
    virtual bool EditColorDialog(StringPtr name, CPRGBColor& color);

private:
    UserColorItem* Entry(ResID id) const { return UInt16(id) < UInt16(kCount) ? &mEntries[UInt16(id)] : nullptr; }

    ZEBUserPreferences* mGroup;
    UserColorItem* mEntries;
};
