#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPHandle.h"
#include "records/prefs/ZEBDialogPosSet.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/ZEBPlacementEmpruntSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "records/ZEBStackResourceSize.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "tests/records/MemoryStorage.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScriptedServices.h"

namespace {

Bytes Stored(const MemoryStorage& s, OSType type, ResID id)
{
    const MemoryStorage::Record* r = s.Find(type, id);
    return r ? Bytes(r->bytes.begin(), r->bytes.end()) : Bytes();
}

std::string HandleText(Handle h)
{
    CPHandleLock lock(h);
    return std::string(lock.Ptr(), CPGetHandleSize(h));
}

} // namespace

class PrefsSets : public ServicesTest {
protected:
    MemoryStorage storage;
};

TEST_F(PrefsSets, WindowFramesByKindNamedByTitle)
{
    ZEBWindowPosSet set(&storage);
    CPRect frame = {1, 2, 3, 4};
    EXPECT_FALSE(set.RestoreFrame(kWindowKindModule, frame));
    EXPECT_EQ(frame.right, 4);

    EXPECT_TRUE(set.SaveFrame(kWindowKindModule, {100, 50, 400, 650}, PString("T")));
    EXPECT_TRUE(set.SaveFrame(kWindowKindChart, {10, 20, 30, 40}, PString("T")));
    EXPECT_BYTES(Stored(storage, 'WPOS', 1015),
                 (Bytes{0x00, 0x64, 0x00, 0x32, 0x01, 0x90, 0x02, 0x8A, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(storage.NameOf('WPOS', 1015), "T");
    EXPECT_EQ(storage.NameOf('WPOS', 1004), "T 1");

    EXPECT_TRUE(set.RestoreFrame(kWindowKindModule, frame));
    EXPECT_EQ(frame.top, 100);
    EXPECT_EQ(frame.left, 50);
    EXPECT_EQ(frame.bottom, 400);
    EXPECT_EQ(frame.right, 650);

    // The record takes the title of the last window saved under its kind.
    EXPECT_TRUE(set.SaveFrame(kWindowKindModule, {100, 50, 400, 650}, PString("Autre")));
    EXPECT_EQ(storage.NameOf('WPOS', 1015), "Autre");

    // The generic new-record flow has no dialog here and creates nothing.
    Str255 name = {};
    set.GetDefaultName(name);
    ResID id = 0;
    const size_t before = storage.records.size();
    EXPECT_FALSE(set.NewRecord(&id, name, nullptr));
    EXPECT_EQ(storage.records.size(), before);
}

TEST_F(PrefsSets, DialogPositionsAreRememberedAndWrittenInOrder)
{
    ZEBDialogPosSet::ResetPositions();
    ZEBDialogPosSet set(&storage);
    set.ReadPositions();   // no records: every dialog centred
    for (ResID id : {2010, 2011, 2012, 2013})
        EXPECT_EQ(ZEBDialogPosSet::GetPosition(id), ZEBDialogPosSet::kCentred) << id;
    EXPECT_EQ(ZEBDialogPosSet::UnpackPosition(-1).v, -1);
    EXPECT_EQ(ZEBDialogPosSet::UnpackPosition(-1).h, -1);

    // The operation dialog was moved: h 30, v 40.
    const SInt32 moved = ZEBDialogPosSet::PackPosition({40, 30});
    EXPECT_EQ(moved, (30 << 16) | 40);
    ZEBDialogPosSet::SetPosition(kDialogPosEnumerations, moved);
    set.WritePositions();
    EXPECT_EQ(storage.log, (std::vector<std::string>{"add DPOS 2012", "add DPOS 2013", "add DPOS 2010",
                                                     "add DPOS 2011"}));
    EXPECT_BYTES(Stored(storage, 'DPOS', 2012), (Bytes{0x00, 0x28, 0x00, 0x1E}));
    EXPECT_BYTES(Stored(storage, 'DPOS', 2010), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(storage.NameOf('DPOS', 2010), "Position Opérations");
    EXPECT_EQ(storage.NameOf('DPOS', 2011), "Position Sous)opérations");
    EXPECT_EQ(storage.NameOf('DPOS', 2012), "Position Enumérations");
    EXPECT_EQ(storage.NameOf('DPOS', 2013), "Position Préférences");

    // A later run reads them back; a group without records keeps what is in memory.
    ZEBDialogPosSet::ResetPositions();
    set.ReadPositions();
    EXPECT_EQ(ZEBDialogPosSet::GetPosition(kDialogPosEnumerations), moved);
    MemoryStorage other;
    ZEBDialogPosSet empty(&other);
    empty.ReadPositions();
    EXPECT_EQ(ZEBDialogPosSet::GetPosition(kDialogPosEnumerations), moved);
    ZEBDialogPosSet::ResetPositions();
}

TEST_F(PrefsSets, PageDisplayRecords)
{
    ZEBModuleDisplayPrefsSet set(&storage);
    bool shown = false;
    SInt32 divider = 7;
    EXPECT_FALSE(set.ReadPageDisplay(1000, shown, divider));
    EXPECT_EQ(divider, 7);

    ZEBModuleDisplayPrefs defaults;
    set.InitRecord(1000, defaults);
    EXPECT_TRUE(set.WriteOrAddRecord(1000, PString(""), defaults));
    EXPECT_BYTES(Stored(storage, 'MODD', 1000), (Bytes{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));

    EXPECT_TRUE(set.WritePageDisplay(1000, false, 20));
    EXPECT_BYTES(Stored(storage, 'MODD', 1000), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x14}));
    EXPECT_TRUE(set.ReadPageDisplay(1000, shown, divider));
    EXPECT_FALSE(shown);
    EXPECT_EQ(divider, 50);
    EXPECT_TRUE(set.WritePageDisplay(1000, true, 51));
    EXPECT_TRUE(set.ReadPageDisplay(1000, shown, divider));
    EXPECT_TRUE(shown);
    EXPECT_EQ(divider, 51);

    // The document tree keeps its divider without the minimum.
    EXPECT_TRUE(set.WritePageDisplay(kModuleDisplayDocumentTree, true, 20));
    EXPECT_TRUE(set.ReadPageDisplay(kModuleDisplayDocumentTree, shown, divider, false));
    EXPECT_EQ(divider, 20);
    // Names need not be unique: both keep the empty name.
    EXPECT_EQ(storage.NameOf('MODD', 1000), "");
    EXPECT_EQ(storage.NameOf('MODD', 128), "");
}

TEST_F(PrefsSets, TableSettingsNamedUniquely)
{
    ZEBTablePrefsSet set(&storage);
    CPTableDisplayInfos infos;
    EXPECT_FALSE(set.ReadTableDisplay(1001, infos));
    infos.ColumnWidth = 90;
    infos.Dividers = 1;
    EXPECT_TRUE(set.WriteTableDisplay(1001, infos));
    EXPECT_TRUE(set.WriteTableDisplay(1008, CPTableDisplayInfos()));
    EXPECT_EQ(storage.NameOf('CALC', 1001), "");
    EXPECT_EQ(storage.NameOf('CALC', 1008), " 1");
    const Bytes stored = Stored(storage, 'CALC', 1001);
    ASSERT_EQ(stored.size(), 34u);
    EXPECT_EQ(stored[4], 0x00);
    EXPECT_EQ(stored[5], 90);
    EXPECT_EQ(stored[30], 1);
    EXPECT_EQ(stored[31], 1);

    CPTableDisplayInfos back;
    EXPECT_TRUE(set.ReadTableDisplay(1001, back));
    EXPECT_EQ(back.ColumnWidth, 90);
    EXPECT_EQ(back.RowHeaderWidthMax, 300);
}

TEST_F(PrefsSets, PageSetupBlocksAsTheyAre)
{
    ZEBPageSetupSet set(&storage);
    EXPECT_EQ(set.LoadPrintFormat(1000), nullptr);
    CPStackHandle empty(UInt32(0));
    EXPECT_FALSE(set.SavePrintFormat(1000, empty.GetHandle()));
    EXPECT_FALSE(set.SavePrintFormat(1000, nullptr));
    EXPECT_TRUE(storage.records.empty());

    CPStackHandle block("\x01\x02page", 6);
    EXPECT_TRUE(set.SavePrintFormat(1000, block.GetHandle()));
    EXPECT_TRUE(set.SavePrintFormat(1001, block.GetHandle()));
    EXPECT_BYTES(Stored(storage, 'FMTX', 1000), (Bytes{0x01, 0x02, 'p', 'a', 'g', 'e'}));
    EXPECT_EQ(storage.NameOf('FMTX', 1001), "");
    CPStackHandle loaded(set.LoadPrintFormat(1000));
    ASSERT_NE(loaded.GetHandle(), nullptr);
    EXPECT_EQ(HandleText(loaded.GetHandle()), std::string("\x01\x02page", 6));
}

TEST_F(PrefsSets, SmallNotesKeepTheirThreeRecordsTogether)
{
    ZEBSmallNotesTextSet text(&storage);
    ZEBSmallNotesStyleSet style(&storage);
    ZEBSmallNotesInfosSet infos(&storage);
    ZEBSmallNotes notes(text, style, infos);

    // An empty text for an operation without a note stores nothing.
    const ResID id = notes.NewID();
    CPStackHandle none(UInt32(0));
    EXPECT_FALSE(notes.Store(id, PString("Loyer"), none.GetHandle(), nullptr, ZEBSmallNoteInfos()));
    EXPECT_TRUE(storage.log.empty());

    CPStackHandle body("Penser au ch\x8F" "que", 16);   // Mac Roman
    CPStackHandle styles("\x00\x01", 2);
    ZEBSmallNoteInfos where;
    where.position = {10, 20, 210, 270};
    EXPECT_TRUE(notes.Store(id, PString("Loyer de janvier 2025"), body.GetHandle(), styles.GetHandle(), where));
    for (OSType type : {'NotT', 'NotS', 'NotI'})
        EXPECT_EQ(storage.NameOf(type, id), "Loyer de janvier") << PString::FromCode(type).ToStdString();
    EXPECT_BYTES(Stored(storage, 'NotI', id), Image(12).BE16(0, 10).BE16(2, 20).BE16(4, 210).BE16(6, 270)
                                                  .BE32(8, 128).bytes);
    EXPECT_EQ(Stored(storage, 'NotT', id).size(), 16u);

    Handle t = nullptr, s = nullptr;
    ZEBSmallNoteInfos back;
    EXPECT_TRUE(notes.Read(id, &t, &s, back));
    EXPECT_EQ(HandleText(t), "Penser au ch\x8F" "que");
    EXPECT_EQ(HandleText(s), std::string("\x00\x01", 2));
    EXPECT_EQ(back.position.bottom, 210);
    CPDisposeHandle(&t);
    CPDisposeHandle(&s);

    // Emptying the text removes the note from each set.
    EXPECT_FALSE(notes.Store(id, PString("Loyer"), none.GetHandle(), nullptr, where));
    EXPECT_EQ(storage.records.size(), 0u);
}

TEST_F(PrefsSets, LoanRecordsEditedInTheirDialog)
{
    ZEBPlacementEmpruntSet set(&storage);
    Str255 label = {};
    set.GetPluralName(label);
    EXPECT_EQ(StringWithPString(label), "Placements et emprunts");
    Str255 name = {};
    set.GetDefaultName(name);
    EXPECT_EQ(StringWithPString(name), "Nouveau placement/emprunt");

    ResID id = 0;
    EXPECT_FALSE(set.NewRecord(&id, name, nullptr));   // no dialog installed
    EXPECT_TRUE(storage.records.empty());

    int shown = 0;
    ZEBPlacementEmpruntSet::SetEditor([&](PlacementEmprunt& record, bool showItem2) {
        ++shown;
        EXPECT_TRUE(showItem2);
        record.duree = 24;
        return true;
    });
    set.GetDefaultName(name);
    EXPECT_TRUE(set.NewRecord(&id, name, nullptr));
    Str255 second = {};
    set.GetDefaultName(second);
    ResID id2 = 0;
    EXPECT_TRUE(set.NewRecord(&id2, second, nullptr));
    ZEBPlacementEmpruntSet::SetEditor(nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(storage.NameOf('PLEM', id), "Nouveau placement/emprunt");
    EXPECT_EQ(storage.NameOf('PLEM', id2), "Nouveau placement/emprunt 1");

    PlacementEmprunt expected;
    expected.duree = 24;
    PlacementEmprunt::ToFormat(expected, CPDataEncoding::BigEndian());
    EXPECT_BYTES(Stored(storage, 'PLEM', id), BytesOf(expected));
    PlacementEmprunt back;
    set.ReadRecord(id, back);
    EXPECT_EQ(+back.duree, 24);
    EXPECT_EQ(+back.montant, 100000.0);
}

TEST_F(PrefsSets, RecordSizeScope)
{
    CPResourceSet filters(&storage, 'FLTR', 564);
    Bytes block(900);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = UInt8(i);
    {
        ZEBStackResourceSize scope(filters);
        EXPECT_EQ(filters.GetRecordSizeRaw(), -1);
        EXPECT_TRUE(filters.WriteOrAdd(1, PString("F"), block.data(), 900));
        Bytes back(900);
        filters.Read(1, back.data(), 900);
        EXPECT_BYTES(back, block);
        {
            ZEBStackResourceSize inner(filters);
            EXPECT_EQ(filters.GetRecordSizeRaw(), -1);
        }
        EXPECT_EQ(filters.GetRecordSizeRaw(), -1);
    }
    EXPECT_EQ(filters.GetRecordSizeRaw(), 564);
    Bytes limited(900, 0xEE);
    filters.Read(1, limited.data(), 900);
    EXPECT_EQ(limited[563], block[563]);
    EXPECT_EQ(limited[564], 0xEE);   // back to whole records of its own size

    // Restored on the way out of an exception too.
    try {
        ZEBStackResourceSize scope(filters);
        throw SInt16(1);
    } catch (SInt16) {
    }
    EXPECT_EQ(filters.GetRecordSizeRaw(), 564);
}
