#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPMemory.h"
#include "core/CPPreferences.h"
#include "tests/support/ScriptedServices.h"
#include "ui/forms/CPFormViewDataSaver.h"

namespace {

class FormDataSaverTest : public ServicesTest {};

PString P(const std::string& s)
{
    return PString::FromUTF8(s);
}

// The bytes stored under a key, empty when none.
std::string Block(CPPreferences& prefs, const std::string& key)
{
    Handle h = prefs.GetHandle(P(key));
    if (!h)
        return {};
    std::string bytes(*h, GetHandleSize(h));
    DisposeHandle(h);
    return bytes;
}

void PutBlock(CPPreferences& prefs, const std::string& key, const std::string& bytes)
{
    Handle h = NewHandle(UInt32(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    prefs.SetHandle(P(key), h);
    DisposeHandle(h);
}

std::string U32(UInt32 v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

} // namespace

TEST_F(FormDataSaverTest, OneItemPerKeyOfTheLastKind)
{
    CPFormViewArrayDataSaver saver;
    saver.SaveText(P("Compte"), P("Courant"));
    saver.SaveLong(P("Compte"), 7);
    ASSERT_EQ(saver.GetCount(), 1u);
    CPFormViewArrayDataItem item = saver.GetItem(1);
    EXPECT_EQ(item.kind, kCPFormDataWhole);
    EXPECT_EQ(PString(item.text), P("Courant"));
    EXPECT_EQ(item.whole, 7);

    // Keys ignore case and diacritics; the field asked for is the one answered.
    saver.SaveLong(P("Clé"), 12);
    PString text("x");
    saver.LoadText(P("CLE"), text, P("défaut"));
    EXPECT_EQ(text, PString());
    EXPECT_EQ(saver.LoadLong(P("cle"), 0), 12);
    EXPECT_EQ(saver.LoadDouble(P("cle"), 3.5), 0.0);
    EXPECT_FALSE(saver.LoadBool(P("cle"), true));
    // Unknown keys without a source: the defaults.
    saver.LoadText(P("Autre"), text, P("défaut"));
    EXPECT_EQ(text, P("défaut"));
    EXPECT_EQ(saver.LoadLong(P("Autre"), -3), -3);
    EXPECT_EQ(saver.LoadDouble(P("Autre"), 1.25), 1.25);
    EXPECT_TRUE(saver.LoadBool(P("Autre"), true));
}

TEST_F(FormDataSaverTest, LoadAllAndSaveAllGoThroughTheSource)
{
    CPMemoryPreferences prefs;
    prefs.SetLong(P("Seuil"), 40);
    prefs.SetString(P("Nom"), P("Dupont"));
    CPFormViewArrayDataSaver saver(&prefs);
    // Unknown to the cache: the source, then the default.
    EXPECT_EQ(saver.LoadLong(P("Seuil"), 0), 40);
    EXPECT_EQ(saver.LoadLong(P("Absent"), 9), 9);

    saver.SaveLong(P("Seuil"), 1);
    saver.SaveText(P("Nom"), P("Martin"));
    saver.SaveDouble(P("Taux"), 0.5);
    saver.SaveBool(P("Actif"), true);
    saver.LoadAll();   // the source's values replace the cached ones; missing keys keep theirs
    EXPECT_EQ(saver.LoadLong(P("Seuil"), 0), 40);
    PString name;
    saver.LoadText(P("Nom"), name, nullptr);
    EXPECT_EQ(name, P("Dupont"));
    EXPECT_EQ(saver.LoadDouble(P("Taux"), 0), 0.5);
    EXPECT_TRUE(saver.LoadBool(P("Actif"), false));

    saver.SaveLong(P("Seuil"), 55);
    saver.SaveAll();
    SInt32 l = 0;
    double d = 0;
    bool b = false;
    EXPECT_TRUE(prefs.GetLong(P("Seuil"), 0, l));
    EXPECT_EQ(l, 55);
    EXPECT_TRUE(prefs.GetDouble(P("Taux"), d, 0));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(prefs.GetBool(P("Actif"), false, b));
    EXPECT_TRUE(b);

    // Without a source nothing is written anywhere and nothing fails.
    CPFormViewArrayDataSaver alone;
    alone.SaveLong(P("Seuil"), 3);
    alone.SaveAll();
    alone.LoadAll();
    alone.ArchiveAs(P("A"));
    alone.SaveArchives(P("Vues"));
    alone.LoadArchives(P("Vues"));
    EXPECT_EQ(alone.CountArchives(), 0u);
    EXPECT_EQ(alone.LoadLong(P("Seuil"), 0), 3);
}

TEST_F(FormDataSaverTest, ArchivesAreSnapshotsByName)
{
    CPFormViewArrayDataSaver saver;
    saver.SaveLong(P("n"), 1);
    EXPECT_EQ(saver.ArchiveAs(P("Premier")), 1u);
    saver.SaveLong(P("n"), 2);
    EXPECT_EQ(saver.ArchiveAs(P("Second")), 2u);
    saver.SaveLong(P("n"), 3);
    EXPECT_EQ(saver.ArchiveAs(P("PREMIER")), 1u);   // the same archive, latest values
    EXPECT_EQ(saver.CountArchives(), 2u);
    EXPECT_EQ(saver.GetArchiveValues(1)->GetItem(1).whole, 3);
    PString name;
    saver.GetArchiveName(1, name);
    EXPECT_EQ(name, P("Premier"));

    saver.RestoreArchive(2);
    EXPECT_EQ(saver.LoadLong(P("n"), 0), 2);
    saver.SaveLong(P("n"), 4);
    saver.UpdateArchive(2);
    saver.DeleteArchive(1);
    ASSERT_EQ(saver.CountArchives(), 1u);
    saver.SaveLong(P("n"), 0);
    saver.RestoreArchive(1);   // the indexes shifted
    EXPECT_EQ(saver.LoadLong(P("n"), 0), 4);
}

TEST_F(FormDataSaverTest, ABadArchiveIndexThrowsCode7AndChangesNothing)
{
    CPFormViewArrayDataSaver saver;
    saver.SaveLong(P("n"), 5);
    saver.ArchiveAs(P("Seule"));
    PString name;
    for (auto body : std::vector<std::function<void()>>{
             [&] { saver.DeleteArchive(2); }, [&] { saver.RestoreArchive(0); }, [&] { saver.UpdateArchive(3); },
             [&] { saver.GetArchiveName(2, name); }}) {
        try {
            body();
            ADD_FAILURE() << "no exception";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 7);
        }
    }
    EXPECT_EQ(saver.CountArchives(), 1u);
    EXPECT_EQ(saver.LoadLong(P("n"), 0), 5);
    // A command that causes it reports it and goes on.
    services.ExpectAlert("Erreur : 7");
    EXPECT_FALSE(CPCatchAndAlert([&] { saver.DeleteArchive(4); }));
    EXPECT_EQ(saver.CountArchives(), 1u);
}

TEST_F(FormDataSaverTest, SaveArchivesWritesTheCountAndOneBlockEach)
{
    CPMemoryPreferences prefs;
    CPFormViewArrayDataSaver saver(&prefs);
    for (int i = 1; i <= 3; ++i) {
        saver.SaveLong(P("Colonne"), i);
        if (i == 2)
            saver.SaveText(P("Titre"), P("Deux"));
        saver.ArchiveAs(P("Vue " + std::to_string(i)));
    }
    saver.SaveArchives(P("Vues"));
    SInt32 count = 0;
    EXPECT_TRUE(prefs.GetLong(P("Vues_Count"), 0, count));
    EXPECT_EQ(count, 3);
    for (int i = 1; i <= 3; ++i) {
        std::string block = Block(prefs, "Vues_" + std::to_string(i));
        std::string name = "Vue " + std::to_string(i);
        UInt32 items = i == 1 ? 1 : 2;
        ASSERT_EQ(block.size(), 1 + name.size() + 8 + 536 * items);
        EXPECT_EQ(block.substr(0, 1 + name.size()), char(name.size()) + name);
        EXPECT_EQ(block.substr(1 + name.size(), 8), U32(items) + U32(536));
        CPFormViewArrayDataItem first;
        std::memcpy(&first, block.data() + 9 + name.size(), 536);
        EXPECT_EQ(PString(first.key), P("Colonne"));
        EXPECT_EQ(first.kind, kCPFormDataWhole);
        EXPECT_EQ(first.whole, i);
    }

    // Read back into another saver; a missing block is passed over.
    CPMemoryPreferences copy;
    copy.SetLong(P("Vues_Count"), 3);
    PutBlock(copy, "Vues_1", Block(prefs, "Vues_1"));
    PutBlock(copy, "Vues_3", Block(prefs, "Vues_3"));
    CPFormViewArrayDataSaver reader(&copy);
    reader.ArchiveAs(P("jetée"));
    reader.LoadArchives(P("Vues"));
    ASSERT_EQ(reader.CountArchives(), 2u);
    PString name;
    reader.GetArchiveName(2, name);
    EXPECT_EQ(name, P("Vue 3"));
    reader.RestoreArchive(2);
    EXPECT_EQ(reader.LoadLong(P("colonne"), 0), 3);
    PString title;
    reader.LoadText(P("Titre"), title, nullptr);
    EXPECT_EQ(title, P("Deux"));
}

TEST_F(FormDataSaverTest, StoredBlocksThatDoNotFitGiveEmptyArchives)
{
    CPFormViewArrayDataItem item{};
    item.key[0] = 1;
    item.key[1] = 'k';
    item.kind = kCPFormDataWhole;
    item.whole = 42;
    std::string one(reinterpret_cast<const char*>(&item), 536);
    struct Case {
        const char* what;
        std::string block;
        const char* name;
        UInt32 items;
    } cases[] = {
        {"sound", std::string("\x01V") + U32(1) + U32(536) + one, "V", 1},
        {"empty block", "", "", 0},
        {"name longer than the block", std::string("\x09V") + U32(1), "", 0},
        {"no room for the count", std::string("\x01V") + U32(1), "V", 0},
        {"another item size", std::string("\x01V") + U32(1) + U32(535) + one, "V", 0},
        {"count past the end", std::string("\x01V") + U32(2) + U32(536) + one, "V", 0},
        {"huge count", std::string("\x01V") + U32(0xFFFFFFFFu) + U32(536) + one, "V", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPMemoryPreferences prefs;
        prefs.SetLong(P("L_Count"), 1);
        PutBlock(prefs, "L_1", c.block);
        CPFormViewArrayDataSaver saver(&prefs);
        saver.LoadArchives(P("L"));
        ASSERT_EQ(saver.CountArchives(), 1u);
        PString name;
        saver.GetArchiveName(1, name);
        EXPECT_EQ(name, P(c.name));
        ASSERT_NE(saver.GetArchiveValues(1), nullptr);
        EXPECT_EQ(saver.GetArchiveValues(1)->GetCount(), c.items);
        if (c.items) {
            EXPECT_EQ(saver.GetArchiveValues(1)->GetItem(1).whole, 42);
        }
    }
}

TEST_F(FormDataSaverTest, LongArchiveListNamesKeepDistinctKeys)
{
    std::string longName(250, 'v');
    PString count = CPFormViewArrayDataSaver::ArchiveKey(P(longName), 0);
    PString first = CPFormViewArrayDataSaver::ArchiveKey(P(longName), 1);
    PString second = CPFormViewArrayDataSaver::ArchiveKey(P(longName), 2);
    EXPECT_EQ(count.ToStdString(), std::string(249, 'v') + "_Count");
    EXPECT_EQ(first.ToStdString(), longName + "_1");
    EXPECT_EQ(second.ToStdString(), longName + "_2");
    EXPECT_NE(count, first);
    EXPECT_EQ(CPFormViewArrayDataSaver::ArchiveKey(PString(std::string(255, 'w').c_str()), 12).ToStdString(),
              std::string(252, 'w') + "_12");
    // Ordinary names keep their keys.
    EXPECT_EQ(CPFormViewArrayDataSaver::ArchiveKey(P("Vues"), 0), P("Vues_Count"));
    EXPECT_EQ(CPFormViewArrayDataSaver::ArchiveKey(P("Vues"), 10), P("Vues_10"));

    // Saved and loaded back under such a name, every archive survives.
    CPMemoryPreferences prefs;
    CPFormViewArrayDataSaver saver(&prefs);
    for (int i = 1; i <= 2; ++i) {
        saver.SaveLong(P("n"), i);
        saver.ArchiveAs(P("A" + std::to_string(i)));
    }
    saver.SaveArchives(P(longName));
    CPFormViewArrayDataSaver reader(&prefs);
    reader.LoadArchives(P(longName));
    ASSERT_EQ(reader.CountArchives(), 2u);
    EXPECT_EQ(reader.GetArchiveValues(1)->GetItem(1).whole, 1);
    EXPECT_EQ(reader.GetArchiveValues(2)->GetItem(1).whole, 2);
}
