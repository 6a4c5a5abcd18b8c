// The groups uploaded by a phone, as the desktop lists them.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sync/ZEBSynchroiOSUploads.h"
#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

class Uploads : public SyncGroupTest {
protected:
    std::string Groupes(const std::string& rest = "") const
    {
        return Cloud("ZEB Money/Synchro/Groupes") + (rest.empty() ? "" : "/" + rest);
    }
    // An upload as the phone leaves it; synchros.plist given by its entries.
    std::string MakeUpload(const std::string& id, const CPPlistRef& synchros, const std::string& phoneKey)
    {
        const std::string folder = Groupes(id);
        WritePlist(folder + "/Synchros/synchros.plist", synchros);
        if (!phoneKey.empty())
            fs::create_directories(folder + "/Synchros/" + phoneKey);
        WritePlist(folder + "/Upload/data.plist", Dict({{"comptes", CPPlistObject::NewArray()}}));
        return folder;
    }
    static CPPlistRef Peers(const std::string& phoneKey, const std::string& phoneName)
    {
        return Dict({{"Desktop", Dict({{"id", Int(1)}})},
                     {phoneKey, Dict({{"id", Int(2)}, {"name", Str(phoneName)}})}});
    }
    std::vector<std::string> Listed()
    {
        std::vector<ZEBSynchroiOSUploadItem> items;
        EXPECT_TRUE(ZEBSyncListUploads(items));
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(fs::path(StringWithFileSpec(item.folder)).filename().string() + "=" + item.name.ToUTF8());
        return out;
    }
};

} // namespace

TEST_F(Uploads, WithoutGroupesNothingIsListedNorMade)
{
    std::vector<ZEBSynchroiOSUploadItem> items(1);
    EXPECT_FALSE(ZEBSyncListUploads(items));
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(fs::exists(Groupes()));
}

TEST_F(Uploads, OnlyThePhonesUploadsAreListed)
{
    const std::string good = MakeUpload("Famille-ABCDE", Peers("iPhone-1", "iPhone de Paul"), "iPhone-1");
    // A synchronisation a desktop started: its own data.plist.
    WritePlist(MakeUpload("Bureau-AAAAA", Peers("P", "iPad"), "P") + "/data.plist", Dict({}));
    // synchros.plist with a single key.
    MakeUpload("Seul-BBBBB", Dict({{"iPhone", Dict({{"id", Int(2)}, {"name", Str("Seul")}})}}), "iPhone");
    // The phone's folder missing; its entry without a name.
    MakeUpload("SansDossier-CCCCC", Peers("P", "iPad"), "");
    MakeUpload("SansNom-DDDDD",
               Dict({{"Desktop", Dict({{"id", Int(1)}})}, {"P", Dict({{"id", Int(2)}})}}), "P");
    // Without Upload/data.plist.
    fs::remove(MakeUpload("SansUpload-EEEEE", Peers("P", "iPad"), "P") + "/Upload/data.plist");
    // The phone first in the file: still the entry whose id is not 1.
    MakeUpload("Inverse-FFFFF",
               Dict({{"P", Dict({{"id", Int(3)}, {"name", Str("iPad")}})}, {"Desktop", Dict({{"id", Int(1)}})}}),
               "P");
    // A linked folder and a linked phone folder are never taken.
    fs::create_directory_symlink(good, Groupes("Lien-GGGGG"));
    const std::string linkedPhone = MakeUpload("LienTel-HHHHH", Peers("P", "iPad"), "");
    fs::create_directory_symlink(good + "/Synchros/iPhone-1", linkedPhone + "/Synchros/P");
    // A plain file in Groupes.
    std::ofstream(Groupes("fichier.txt")) << "x";

    EXPECT_EQ(Listed(), (std::vector<std::string>{"Famille-ABCDE=iPhone de Paul", "Inverse-FFFFF=iPad"}));
    std::vector<ZEBSynchroiOSUploadItem> items;
    ASSERT_TRUE(ZEBSyncListUploads(items));
    EXPECT_EQ(StringWithFileSpec(items[0].data), good + "/Upload/data.plist");
}

TEST_F(Uploads, PhoneNamesAreShownCut)
{
    const struct {
        std::string given, shown;
    } cases[] = {
        {"iPhone de Paul", "iPhone de Paul"},
        {"a\tb\nc\x7F" "d", "abcd"},
        {std::string(80, 'x'), std::string(63, 'x')},
        {"\x01\x02", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZEBSyncShownPhoneName(PString::FromUTF8(c.given)).ToUTF8(), c.shown) << c.given;
}
