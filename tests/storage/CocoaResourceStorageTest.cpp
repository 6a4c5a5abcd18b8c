#include <filesystem>
#include <fstream>
#include <string>

#include "core/formats/CPPlistObject.h"
#include "storage/CocoaResourceStorage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/storage/TestRecordDescriptor.h"

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Logged(const ScriptedServices& services, const std::string& line)
{
    for (const std::string& l : services.logLines)
        if (l.find(line) != std::string::npos)
            return true;
    return false;
}

const CPDataEncoding kNative = CPDataEncoding::Native();

} // namespace

class CocoaStorage : public StorageTest {};

TEST_F(CocoaStorage, UniqueIdsSkipThoseInUse)
{
    CocoaResourceStorage store;
    const CPResTypeKey key = store.OpenType('CATE');
    store.Add(key, 5, kNative, PString("cinq"), "5", 1, nullptr);
    store.Add(key, 6, kNative, PString("six"), "6", 1, nullptr);
    CPPlistRef type = store.GetDictionary()->Get("CATE");
    ASSERT_TRUE(type);
    ASSERT_EQ(type->Count(), 2u);
    EXPECT_EQ(type->Entries()[0].first, "5");
    EXPECT_EQ(type->Entries()[1].first, "6");
    std::vector<ResID> ids;
    for (int i = 0; i < 5; ++i) {
        ResID id = store.UniqueID(key);
        ids.push_back(id);
        store.Add(key, id, kNative, PString("n"), "x", 1, nullptr);
    }
    EXPECT_EQ(ids, (std::vector<ResID>{1, 2, 3, 4, 7}));
    EXPECT_EQ(store.GetLastId(key), 7);
    store.SetLastId(key, 0);
    EXPECT_EQ(store.UniqueID(key), 8);
    // Other types count on their own; ids never come out as 0.
    const CPResTypeKey other = store.OpenType('TVA ');
    EXPECT_EQ(store.UniqueID(other), 1);
    store.Add(other, -1, kNative, PString("m"), "x", 1, nullptr);
    store.Add(other, 32767, kNative, PString("m"), "x", 1, nullptr);
    CPPlistRef tva = store.GetDictionary()->Get("TVA ");
    EXPECT_TRUE(tva->Get("-1"));
}

TEST_F(CocoaStorage, UniqueIdWrapsPastTheLargestIdAndNeverGivesZero)
{
    CocoaResourceStorage store;
    const CPResTypeKey key = store.OpenType('TEST');
    for (ResID id : {32767, -32768, -1, 1})
        store.Add(key, id, kNative, PString(""), nullptr, 0, nullptr);
    ResID last = 0;
    for (int i = 0; i < 32765; ++i) {  // 2 .. 32766
        last = store.UniqueID(key);
        store.Add(key, last, kNative, PString(""), nullptr, 0, nullptr);
    }
    EXPECT_EQ(last, 32766);
    EXPECT_EQ(store.UniqueID(key), -32767);
}

TEST_F(CocoaStorage, ReadCopiesWhatIsStoredAndReportsItsContext)
{
    CocoaResourceStorage store;
    const CPResTypeKey key = store.OpenType('DATA');
    store.Add(key, 3, CPDataEncoding(2, 1, 1), PString("trois"), "12345678", 8, nullptr);

    // A record whose stored size says 10 while it holds 8 bytes.
    CPPlistRef record = store.GetDictionary()->Get("DATA")->Get("3");
    record->Set("size", CPPlistObject::NewInteger(10));
    char buffer[12] = "..........";
    CPDataEncoding context;
    EXPECT_EQ(store.Read(key, 3, context, buffer, 10), 8u);
    EXPECT_EQ(std::string(buffer, 10), "12345678..");
    EXPECT_TRUE(Logged(services, "Erreur de taille de resource"));
    EXPECT_EQ(context, CPDataEncoding(2, 1, 1));
    EXPECT_EQ(store.Size(key, 3), 10u);

    // A buffer smaller than the record gets what fits.
    char small[3] = {};
    EXPECT_EQ(store.Read(key, 3, context, small, 3), 3u);
    EXPECT_EQ(std::string(small, 3), "123");
}

TEST_F(CocoaStorage, MissingRecordsAreNoFailure)
{
    CocoaResourceStorage store;
    const CPResTypeKey key = store.OpenType('CATE');
    CPDataEncoding context(2, 2, 2);
    char buffer[4] = "abc";
    EXPECT_EQ(store.Read(key, 9, context, buffer, 4), 0u);
    EXPECT_EQ(context, kNative);
    EXPECT_EQ(store.Size(key, 9), 0u);
    Str255 name = {3, 'x', 'y', 'z'};
    store.GetName(key, 9, name);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(store.IdByName(key, PString("x")), 0);
    EXPECT_EQ(store.IdAt(key, 1), 0);
    EXPECT_EQ(store.IdAt(key, 0), 0);
    store.Remove(key, 9);
    store.Replace(key, 9, kNative, "1", 1);
    store.Rename(key, 9, PString("n"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.Count(key), 0);
    EXPECT_EQ(store.Count(CPResTypeKey('NONE')), 0);
    CPDataEncoding format(2, 2, 2);
    store.GetFormat(format);
    EXPECT_EQ(format, kNative);
    EXPECT_EQ(CompatStub(128), 0);
}

TEST_F(CocoaStorage, AddOfAnExistingIdReplacesItInPlace)
{
    CocoaResourceStorage store;
    const CPResTypeKey key = store.OpenType('CATE');
    SInt16 position = 0;
    store.Add(key, 1, kNative, PString("un"), "1", 1, &position);
    EXPECT_EQ(position, 1);
    store.Add(key, 2, kNative, PString("deux"), "2", 1, &position);
    EXPECT_EQ(position, 2);
    store.Add(key, 1, kNative, PString::FromUTF8("Été"), "11", 2, &position);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(store.Count(key), 2);
    EXPECT_EQ(store.IdAt(key, 1), 1);
    EXPECT_EQ(store.IdAt(key, 2), 2);
    EXPECT_EQ(store.Size(key, 1), 2u);
    Str255 name;
    EXPECT_EQ(PString(store.GetName(key, 1, name)).ToUTF8(), "Été");
    EXPECT_EQ(store.IdByName(key, PString::FromUTF8("Été")), 1);
    EXPECT_TRUE(store.ExistsNamed(key, PString("deux")));
    EXPECT_FALSE(store.ExistsNamed(key, PString("Deux")));

    store.Replace(key, 2, CPDataEncoding(2, 1, 1), "222", 3);
    CPDataEncoding context;
    char buffer[8];
    EXPECT_EQ(store.Read(key, 2, context, buffer, 8), 3u);
    EXPECT_EQ(context, CPDataEncoding(2, 1, 1));
    store.Remove(key, 1);
    EXPECT_EQ(store.IdAt(key, 1), 2);
    EXPECT_FALSE(store.Exists(key, 1));
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(CocoaStorage, SavesAtOnceAfterEveryChange)
{
    const std::string path = Path("store.plist");
    CocoaResourceStorage store(path, true);
    const CPResTypeKey key = store.OpenType('CATE');
    EXPECT_FALSE(std::filesystem::exists(path));
    auto reloaded = [&] {
        CocoaResourceStorage copy(path, false);
        return copy.GetDictionary()->Get("CATE");
    };
    store.Add(key, 4, kNative, PString("quatre"), "4444", 4, nullptr);
    EXPECT_FALSE(store.IsDirty());
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(reloaded()->Count(), 1u);
    store.Rename(key, 4, PString("IV"));
    EXPECT_EQ(reloaded()->Get("4")->Get("name")->Text(), "IV");
    store.Replace(key, 4, kNative, "44", 2);
    EXPECT_EQ(reloaded()->Get("4")->Get("size")->IntegerValue(), 2);
    store.Remove(key, 4);
    EXPECT_EQ(reloaded()->Count(), 0u);

    // Turning saving at once on while changes wait saves them, once.
    EXPECT_TRUE(store.SetAutoSave(false));
    store.Add(key, 8, kNative, PString("huit"), "8", 1, nullptr);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(reloaded()->Count(), 0u);
    EXPECT_FALSE(store.SetAutoSave(true));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(reloaded()->Count(), 1u);
}

TEST_F(CocoaStorage, TheFileFormKeepsEverything)
{
    const std::string path = Path("store.plist");
    {
        CocoaResourceStorage store(path, false);
        const CPResTypeKey key = store.OpenType('CATE');
        store.Add(key, -3, CPDataEncoding(2, 1, 1), PString::FromUTF8("Loisirs & sorties <été>"),
                  std::string("\0\1\2\xFF", 4).data(), 4, nullptr);
        store.Add(key, 12, kNative, PString(""), nullptr, 0, nullptr);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    const std::string text = FileText(path);
    EXPECT_NE(text.find("<key>CATE</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>-3</key>"), std::string::npos);
    EXPECT_NE(text.find("<string>Loisirs &amp; sorties &lt;été&gt;</string>"), std::string::npos);
    EXPECT_NE(text.find("<data>AAEC/w==</data>"), std::string::npos);

    CocoaResourceStorage store(path, false);
    const CPResTypeKey key = store.OpenType('CATE');
    EXPECT_EQ(store.Count(key), 2);
    EXPECT_EQ(store.IdAt(key, 1), -3);
    Str255 name;
    EXPECT_EQ(PString(store.GetName(key, -3, name)).ToUTF8(), "Loisirs & sorties <été>");
    char buffer[8] = {};
    CPDataEncoding context;
    EXPECT_EQ(store.Read(key, -3, context, buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), std::string("\0\1\2\xFF", 4));
    EXPECT_EQ(context, CPDataEncoding(2, 1, 1));
    EXPECT_EQ(store.Size(key, 12), 0u);
    EXPECT_TRUE(services.logLines.empty());
}

TEST_F(CocoaStorage, AFailedSaveStaysDirtyAndSaysSo)
{
    CocoaResourceStorage store(Path("missing-folder/store.plist"), false);
    const CPResTypeKey key = store.OpenType('CATE');
    store.Add(key, 1, kNative, PString("un"), "1", 1, nullptr);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(Logged(services, "CocoaResourceStorage / save error"));
    EXPECT_FALSE(store.SaveToFileSpec(Spec("missing-folder/other.plist")));
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.SaveToFileSpec(Spec("other.plist")));
    EXPECT_FALSE(store.IsDirty());

    // Without a location nothing is written and the changes stay pending.
    CocoaResourceStorage scratch;
    scratch.Add(scratch.OpenType('CATE'), 1, kNative, PString("un"), "1", 1, nullptr);
    EXPECT_FALSE(scratch.Save());
    EXPECT_TRUE(scratch.IsDirty());
}

TEST_F(CocoaStorage, UnreadableFilesGiveAnEmptyStoreAndSaySo)
{
    const std::string path = Path("bad.plist");
    std::ofstream(path) << "<plist version=\"1.0\"><dict><key>CATE</key></dict>";
    CocoaResourceStorage store;
    EXPECT_FALSE(store.LoadFromURL(path));
    EXPECT_TRUE(Logged(services, "CocoaResourceStorage / load error"));
    EXPECT_EQ(store.GetDictionary()->Count(), 0u);
    EXPECT_EQ(*store.GetLocation(), path);
    EXPECT_TRUE(store.LoadFromFileSpec(Spec("absent.plist")));
    EXPECT_EQ(store.GetDictionary()->Count(), 0u);
}

TEST_F(CocoaStorage, ResourceSetsWorkOverIt)
{
    CocoaResourceStorage store;
    TestRecordSet set(&store, 'TEST');
    TestRecord r = MakeTestRecord("Courses", 12.5, CPMakeDate(5, 3, 2024), true, 4);
    PString name("Alimentation");
    set.AddRecord(7, name, r, nullptr);
    PString again("Alimentation");
    set.AddRecord(set.UniqueID(), again, r, nullptr);
    EXPECT_EQ(again.ToStdString(), "Alimentation 1");
    TestRecord back{};
    set.ReadRecord(7, back);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
    EXPECT_EQ(set.Count(), 2);

    // The root may be replaced under an open set: the set follows it.
    store.SetDictionary(nullptr);
    EXPECT_EQ(set.Count(), 0);
    set.AddRecord(1, name, r, nullptr);
    EXPECT_EQ(store.GetDictionary()->Get("TEST")->Count(), 1u);
}
