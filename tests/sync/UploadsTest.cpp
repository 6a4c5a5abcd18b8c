// The groups uploaded by a phone, as the desktop lists them.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "records/prefs/ZEBUserPrefs.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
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

namespace {

void WriteTree(const std::string& path, const CPPlistRef& root)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(CPPlistWriteFile(path, *root));
}

class SyncContainer : public AccountsContainer {
protected:
    std::unique_ptr<ZEBUserPreferences> NewGroupDocument(const CPFileSpec& file) override
    {
        return std::make_unique<ZEBSyncGroupDocument>(this, file, GetGroupOwner());
    }
};

// A group document owning its synchronizer, with the account "Courant" beside it, and a
// phone's upload of two accounts written from that account with the data-file writers.
class UploadImport : public ServicesTest {
protected:
    TempFolder home;
    EnvScope env{"HOME", home.Path()};
    TempFolder folder;
    std::unique_ptr<SyncContainer> container = std::make_unique<SyncContainer>();
    const std::string id = "Famille-QRSTU";

    UploadImport()
    {
        services.SetNow(2026, 12, 28);
        fs::create_directories(home.Path("Dropbox"));
        EXPECT_TRUE(container->OpenGroupFile(folder.Spec("Famille.zebgroupe")));
        ZEBCompte* courant = nullptr;
        EXPECT_TRUE(container->CreateAccountFile(folder.Spec("Courant.zebcompte"), false, false, courant));
        const SInt16 position = G()->GetAccounts().AddAccount(folder.Spec("Courant.zebcompte"), 0);
        ResID localId = 0;
        G()->GetAccountIdAt(position, localId);
        for (const auto& [label, amount] : {std::pair{"Courses", -80.0}, std::pair{"Salaire", 2000.0}}) {
            Operation op;
            Operation::Init(op);
            CPSetPString(op.libelle, label);
            op.montant = amount;
            op.date = CPMakeDate(10, 12, 2026);
            op.mois = CPGetMonth(op.date);
            UInt32 opId = 0;
            courant->AddOperation(op, opId);
        }
        // The upload: "Courant.zebcompte" is there already, "Épargne.zebcompte" is new.
        ZEBSynchroiOSExchangeFile writer(G(), nullptr);
        CPPlistRef comptes = CPPlistObject::NewArray();
        WriteCompte(writer, comptes, SInt16(localId), *courant, PString::FromUTF8("Courant.zebcompte"),
                    CPMakeDate(1, 1, 2026));
        WriteCompte(writer, comptes, SInt16(localId), *courant, PString::FromUTF8("Épargne.zebcompte"),
                    CPMakeDate(1, 1, 2026));
        comptes->At(0)->Set("id", CPPlistObject::NewInteger(7000001));
        comptes->At(1)->Set("id", CPPlistObject::NewInteger(7000002));
        CPPlistRef parametres = CPPlistObject::NewDictionary();
        WriteCategories(writer, parametres);
        container->CloseAccount(courant);
        const std::string upload = Groupes() + "/" + id;
        WriteTree(upload + "/Synchros/synchros.plist",
                                  Dict({{"Desktop", Dict({{"id", Int(1)}})},
                                        {"iPhone-1", Dict({{"id", Int(2)}, {"name", Str("iPhone de Paul")}})}}));
        fs::create_directories(upload + "/Synchros/iPhone-1");
        WriteTree(upload + "/Upload/data.plist",
                                  Dict({{"parametres", parametres}, {"comptes", comptes}}));
    }
    void TearDown() override
    {
        container.reset();
        ServicesTest::TearDown();
    }
    ZEBUserPreferences* G() { return container->Group(); }
    std::string Groupes() const { return home.Path("Dropbox/ZEB Money/Synchro/Groupes"); }
    ZEBUserSynchroiOSPrefs Prefs()
    {
        ZEBUserSynchroiOSPrefs prefs;
        G()->GetSynchroiOSPrefs(prefs);
        return prefs;
    }
    // Every file under the folder whose text holds the label.
    static std::vector<std::string> FilesHolding(const std::string& root, const std::string& label)
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            CPPlistRef plist = CPPlistReadFile(entry.path().string());
            if (plist && CPPlistToXML(*plist).find(label) != std::string::npos)
                out.push_back(fs::relative(entry.path(), root).string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST_F(UploadImport, AccountsAreMadeBesideTheGroupAndTheSynchronisationRuns)
{
    std::vector<ZEBSynchroiOSUploadItem> items;
    ASSERT_TRUE(ZEBSyncListUploads(items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name.ToUTF8(), "iPhone de Paul");
    const SInt16 before = G()->GetAccounts().CountAccounts();

    services.ExpectAlert("Création du compte impossible, un fichier avec le nom Courant.zebcompte existe déjà.");
    services.ExpectAlert("Les comptes ont été importés. Attendez que DropBox soit synchronisé et cliquez sur le "
                         "bouton OK de ZEB Money.");
    ASSERT_TRUE(ZEBSyncImportUploads(G(), items[0]));

    EXPECT_TRUE(Prefs().on);
    EXPECT_EQ(U8(Prefs().groupe), id);
    EXPECT_FALSE(fs::exists(Groupes() + "/" + id + "/Upload"));
    EXPECT_TRUE(fs::exists(Groupes() + "/" + id + "/data.plist"));
    ASSERT_NE(ZEBSyncGetSynchronizer(G()), nullptr);

    // The new account, beside the group file, with the phone's operations.
    ASSERT_TRUE(fs::is_regular_file(folder.Path("Épargne.zebcompte")));
    ASSERT_EQ(G()->GetAccounts().CountAccounts(), before + 1);
    ZEBCompte* epargne = nullptr;
    ASSERT_TRUE(container->FindOpenAccountByFile(folder.Spec("Épargne.zebcompte"), epargne));
    EXPECT_EQ(epargne->CountOperations(), 2u);
    // Its records went to the phones in the fresh data.plist, never as outbound events.
    EXPECT_EQ(FilesHolding(Groupes() + "/" + id, "Courses"), (std::vector<std::string>{"data.plist"}));
}

TEST_F(UploadImport, AnAccountNameIsOneFileNameBesideTheGroup)
{
    std::vector<ZEBSynchroiOSUploadItem> items;
    ASSERT_TRUE(ZEBSyncListUploads(items));
    ASSERT_EQ(items.size(), 1u);
    const std::string data = StringWithFileSpec(items[0].data);
    CPPlistRef root = CPPlistReadFile(data);
    CPPlistRef comptes = root->Get("comptes");
    comptes->At(0)->Set("name", Str("../Évadé.zebcompte"));
    comptes->At(1)->Set("name", Str(".cache"));
    CPPlistRef third = comptes->At(1)->Copy();
    third->Set("name", Str(std::string(256, 'x')));
    comptes->Append(third);
    CPPlistRef fourth = comptes->At(1)->Copy();
    fourth->Set("name", Str("Livret"));
    comptes->Append(fourth);
    // A dictionary without a name ends the accounts.
    CPPlistRef nameless = comptes->At(1)->Copy();
    nameless->Remove("name");
    comptes->Append(nameless);
    CPPlistRef after = comptes->At(1)->Copy();
    after->Set("name", Str("Après"));
    comptes->Append(after);
    WriteTree(data, root);

    services.ExpectAlert("un fichier avec le nom ../Évadé.zebcompte existe déjà.");
    services.ExpectAlert("un fichier avec le nom .cache existe déjà.");
    services.ExpectAlert("un fichier avec le nom x");
    services.ExpectAlert("Les comptes ont été importés.");
    ASSERT_TRUE(ZEBSyncImportUploads(G(), items[0]));
    EXPECT_FALSE(fs::exists(folder.Path("../Évadé.zebcompte")));
    EXPECT_FALSE(fs::exists(folder.Path(".cache")));
    EXPECT_TRUE(fs::is_regular_file(folder.Path("Livret")));
    EXPECT_FALSE(fs::exists(folder.Path("Après")));
}

// An uploaded account with more operations than an account can take (its numbers are
// 16 bits and advance by 2): what fits is added, the user is told which account is full
// and how many operations are left, and the upload stays in its folder, whole.
TEST_F(UploadImport, AFullAccountLeavesTheUploadInPlaceAndTheUserIsTold)
{
    constexpr int kRoom = 32767;   // numbers 1, 3, 5 … 65,533
    constexpr int kSent = kRoom + 3;
    std::vector<ZEBSynchroiOSUploadItem> items;
    ASSERT_TRUE(ZEBSyncListUploads(items));
    ASSERT_EQ(items.size(), 1u);
    const std::string data = StringWithFileSpec(items[0].data);
    CPPlistRef root = CPPlistReadFile(data);
    CPPlistRef epargne = root->Get("comptes")->At(1);
    const CPPlistRef model = epargne->Get("oper")->At(0);
    CPPlistRef opers = CPPlistObject::NewArray();
    for (int i = 0; i < kSent; ++i) {
        CPPlistRef op = model->Copy();
        op->Set("id", Int(8000000 + i));
        op->Set("libl", Str("Achat " + std::to_string(i)));
        opers->Append(op);
    }
    epargne->Set("oper", opers);
    WriteTree(data, root);
    std::ifstream in(data, std::ios::binary);
    const std::string sent((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    services.ExpectAlert("un fichier avec le nom Courant.zebcompte existe déjà.");
    services.ExpectAlert("Le compte « Épargne » a atteint le nombre maximal d'opérations : 3 opérations reçues du "
                         "téléphone n'ont pas pu y être enregistrées. Elles restent dans le dossier Upload.");
    services.ExpectAlert("Les comptes ont été importés.");
    ASSERT_TRUE(ZEBSyncImportUploads(G(), items[0]));

    ZEBCompte* account = nullptr;
    ASSERT_TRUE(container->FindOpenAccountByFile(folder.Spec("Épargne.zebcompte"), account));
    EXPECT_EQ(account->CountOperations(), kRoom);
    EXPECT_FALSE(account->HasRoomForOperation());
    Operation op;
    UInt32 handle = 0;
    std::string last;
    for (bool more = account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle))
        last = U8(op.libelle);
    EXPECT_EQ(last, "Achat " + std::to_string(kRoom - 1));
    // The upload is kept as the phone wrote it; the synchronisation runs with its own
    // data file, so it is not offered as an upload again.
    std::ifstream kept(data, std::ios::binary);
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()) == sent);
    EXPECT_TRUE(fs::exists(Groupes() + "/" + id + "/data.plist"));
    ASSERT_TRUE(ZEBSyncListUploads(items));
    EXPECT_TRUE(items.empty());
}
