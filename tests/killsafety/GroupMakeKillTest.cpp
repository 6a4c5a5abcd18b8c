// Documents made whole by one command (the converted copy, the first-accounts group, a
// new group from a group XMD, a group XMD imported into a group), each run by a process
// killed at each of its file-system calls in turn (tests/killsafety): after every kill
// the place holds nothing or the whole document, never a part, and the same command run
// again goes through.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "account/ZEBCompte.h"
#include "assistants/ZEBGroupMaker.h"
#include "group/ZEB3UserPreferences.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/Poste.h"
#include "shell/AccountsContainer.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/group/GroupTestSupport.h"
#include "tests/killsafety/KillSpawn.h"
#include "tests/killsafety/ListOpeningContainer.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> HiddenEntries(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.')
            out.push_back(e.path().filename().string());
    return out;
}

// The document and its side files, sorted as VisibleFiles sorts.
std::vector<std::string> WithSides(std::vector<std::string> documents)
{
    std::vector<std::string> all;
    for (const std::string& d : documents) {
        all.push_back(d);
        all.push_back(d + ".rsrc");
    }
    std::sort(all.begin(), all.end());
    return all;
}

void AddOperations(ZEBCompte& account, int count)
{
    for (int i = 0; i < count; ++i) {
        Operation op;
        Operation::Init(op);
        op.montant = -10.0 - i;
        op.date = CPMakeDate(SInt16(1 + i % 28), 3, 2024);
        PString::FromUTF8("Achat " + std::to_string(i + 1)).CopyTo(op.libelle);
        UInt32 id = 0;
        account.AddOperation(op, id);
    }
}

} // namespace

class GroupMakeKillTest : public ServicesTest {
protected:
    TempFolder folder;

    // Runs the child at its 1st, 2nd... call, four at a time, until one goes through:
    // prepare(dir) before each, check(dir, killed, at) after it.
    void EveryKill(const std::function<void(const std::string&)>& prepare,
                   const std::function<std::vector<std::string>(const std::string&)>& args,
                   const std::function<void(const std::string&, bool, long)>& check, long minimumKills)
    {
        constexpr int kParallel = 4;
        long kills = 0;
        bool completed = false;
        for (long first = 1; first < 5000 && !completed && !HasFatalFailure(); first += kParallel) {
            pid_t pids[kParallel];
            for (int k = 0; k < kParallel; ++k) {
                const std::string dir = folder.Path("run" + std::to_string(k));
                fs::remove_all(dir);
                fs::create_directories(dir);
                prepare(dir);
                std::vector<std::string> command = {ZEB_MAKE_KILL_CHILD};
                for (const std::string& a : args(dir))
                    command.push_back(a);
                pids[k] = SpawnKillChild(command, first + k);
            }
            for (int k = 0; k < kParallel; ++k) {
                const long at = first + k;
                const KillChildOutcome outcome = WaitKillChild(pids[k]);
                ASSERT_TRUE(outcome.killed || outcome.code == 0)
                    << "child failed at call " << at << " (exit " << outcome.code << ")";
                check(folder.Path("run" + std::to_string(k)), outcome.killed, at);
                if (outcome.killed)
                    ++kills;
                else
                    completed = true;
            }
        }
        EXPECT_TRUE(completed);
        EXPECT_GT(kills, minimumKills);
    }

    // The files of a seed folder copied into dir.
    void CopySeed(const std::string& seed, const std::string& dir)
    {
        fs::copy(folder.Path(seed), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const auto& e : fs::recursive_directory_iterator(dir))
            ::chmod(e.path().c_str(), e.is_directory() ? 0700 : 0600);
    }

    // A group of two accounts of 30 operations each, "Compte1.zebcompte" and
    // "Compte2.zebcompte", with the category "Vacances", exported as "Famille.xmd".
    void MakeGroupXMD()
    {
        fs::create_directories(folder.Path("xmdsource"));
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("xmdsource/Famille.zebgroupe"), false));
        for (const char* name : {"Compte1.zebcompte", "Compte2.zebcompte"}) {
            ZEBCompte* account = nullptr;
            ASSERT_TRUE(container.CreateAccountFile(folder.Spec(std::string("xmdsource/") + name), false, false,
                                                    account));
            AddOperations(*account, 30);
            container.Group()->AddAccount(folder.Spec(std::string("xmdsource/") + name), 0);
            container.CloseAccount(account);
        }
        Categorie c;
        Categorie::Init(c);
        PString vacances = P("Vacances");
        container.Group()->GetCategories()->AddRecord(container.Group()->GetCategories()->UniqueID(), vacances, c,
                                                      nullptr);
        services.ExpectSaveFile(folder.Path("Famille.xmd"));
        ASSERT_TRUE(container.Group()->ExportXMD(true, false));
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }

    // The child making the group "<name>" in a folder of that name (the child's words,
    // then the place) killed at every call: the place holds nothing or the whole group
    // with these accounts; after a kill that left nothing, make (the same command here)
    // goes through.
    void EveryKillMakesNoGroupOrAWholeOne(
        const std::string& name, const std::vector<std::string>& words, const std::map<std::string, int>& accounts,
        const std::function<bool(AccountsContainer&, const CPFileSpec&)>& make)
    {
        std::vector<std::string> documents = {name + ".zebgroupe"};
        for (const auto& [account, operations] : accounts)
            documents.push_back(account);
        auto checkWhole = [&](const std::string& dir, long at) {
            EXPECT_EQ(VisibleFiles(dir + "/" + name), WithSides(documents)) << "kill at call " << at;
            CheckGroup(dir + "/" + name + "/" + name + ".zebgroupe", accounts, at);
        };
        EveryKill([](const std::string&) {},
                  [&](const std::string& dir) {
                      std::vector<std::string> args = words;
                      args.push_back(dir + "/" + name);
                      return args;
                  },
                  [&](const std::string& dir, bool killed, long at) {
                      const std::vector<std::string> files = VisibleFiles(dir);
                      if (!files.empty()) {
                          ASSERT_EQ(files, std::vector<std::string>{name}) << "kill at call " << at;
                          checkWhole(dir, at);
                          return;
                      }
                      ASSERT_TRUE(killed) << "the group answered and is not there";
                      if (at % 2 != 0)
                          return;
                      AccountsContainer container;
                      ZEBContainer::SetCurrent(&container);
                      ASSERT_TRUE(make(container, CPFileSpecFromString(dir + "/" + name))) << "kill at call " << at;
                      container.CloseAllAccounts();
                      container.CloseGroup();
                      ZEBContainer::SetCurrent(nullptr);
                      EXPECT_EQ(HiddenEntries(dir), std::vector<std::string>{}) << "kill at call " << at;
                      checkWhole(dir, at);
                  },
                  50);
    }

    // The group at path opens with these accounts, each found beside it without asking,
    // with its number of operations; the hidden entries beside it are gone.
    void CheckGroup(const std::string& path, const std::map<std::string, int>& operations, long at)
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(path), false)) << "kill at call " << at;
        ZEBUserPreferences& group = *container.Group();
        ASSERT_EQ(group.CountAccounts(), SInt16(operations.size())) << "kill at call " << at;
        for (SInt16 p = 1; p <= group.CountAccounts(); ++p) {
            CPFileSpec file;
            ASSERT_TRUE(group.ResolveAccountFile(p, file, false)) << "kill at call " << at;
            const fs::path resolved = StringWithFileSpec(file);
            EXPECT_EQ(resolved.parent_path(), fs::path(path).parent_path()) << "kill at call " << at;
            auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
            ASSERT_NE(account, nullptr) << "kill at call " << at;
            const auto expected = operations.find(resolved.filename().string());
            ASSERT_NE(expected, operations.end()) << "kill at call " << at << ": " << resolved.filename();
            EXPECT_EQ(account->CountOperations(), expected->second) << "kill at call " << at << ": " << resolved;
        }
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        EXPECT_EQ(HiddenEntries(fs::path(path).parent_path().string()), std::vector<std::string>{})
            << "kill at call " << at;
    }
};

// "Famille" copied into US dollars: no copy, or one whose currencies, budget,
// categories and accounts are all the converted copy's; a refused conversion leaves none.
class ConvertedCopyKillTest : public GroupMakeKillTest {
protected:
    struct Figures {
        DeviseCode reference = 0;
        double budget = 0, objectif = 0;
        SInt16 accounts = 0, currencies = 0;
        bool operator==(const Figures&) const = default;
    };

    void MakeSeed()
    {
        fs::create_directories(folder.Path("seed"));
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("seed/Famille.zebgroupe"), false));
        ZEBUserPreferences& group = *container.Group();
        ZEBUserDevisesSet* devises = group.GetDevises();
        if (!devises->ExistsNamed(P("USD"))) {
            PString usd = P("USD");
            devises->AddRecord(devises->UniqueID(), usd, MakeDevise(1.1, 1, "Dollar", "$"), nullptr);
        }
        Str255 name = {};
        P("Vacances").CopyTo(name);
        group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(),
                                        nullptr);
        for (SInt16 m = 1; m <= 12; ++m)
            group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(1), m, 2024, -100.0);
        Categorie c;
        Categorie::Init(c);
        c.objectif = 900;
        PString loyer = P("Loyer");
        group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), loyer, c, nullptr);
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("seed/Courant.zebcompte"), false, false, account));
        group.AddAccount(folder.Spec("seed/Courant.zebcompte"), 0);
        container.CloseAccount(account);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }

    Figures Read(const std::string& file)
    {
        Figures f;
        auto copy = ZEB3UserPreferences::New(nullptr, CPFileSpecFromString(file), nullptr);
        copy->Open(false, false, false, false, false);
        f.reference = copy->GetReferenceCurrency();
        f.currencies = copy->GetDevises()->Count();
        f.accounts = copy->CountAccounts();
        if (copy->GetPostes()->Count() == 1)
            f.budget = copy->GetTotaux()->GetBudgetAmount(copy->GetPostes()->IdAt(1), 6, 2024);
        ZEBUserCategoriesSet* categories = copy->GetCategories();
        for (SInt16 p = 1; p <= categories->Count(); ++p) {
            Str255 n = {};
            categories->GetName(categories->IdAt(p, false), n);
            if (U(n) == "Loyer") {
                Categorie c;
                categories->ReadRecord(categories->IdAt(p, false), c);
                f.objectif = c.objectif;
            }
        }
        copy->Close();
        return f;
    }

    // The copy made by the same command in this process.
    bool Convert(const std::string& dir)
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        if (!container.OpenGroupFile(CPFileSpecFromString(dir + "/Famille.zebgroupe"), false))
            return false;
        const bool made = container.Group()->SaveGroupCopyInCurrency('USD ', false);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
        return made;
    }
};

TEST_F(ConvertedCopyKillTest, EveryKillLeavesNoCopyOrAWholeConvertedOneAndTheCopyIsMadeAgain)
{
    MakeSeed();
    const std::vector<std::string> source = WithSides({"Courant.zebcompte", "Famille.zebgroupe"});
    const std::string copyName = "Famille [USD].zebgroupe";
    // A whole copy: in dollars, its figures converted.
    CopySeed("seed", folder.Path("whole"));
    ASSERT_TRUE(Convert(folder.Path("whole")));
    const Figures whole = Read(folder.Path("whole/" + copyName));
    ASSERT_EQ(whole.reference, DeviseCode('USD '));
    ASSERT_EQ(whole.accounts, 1);
    ASSERT_NE(whole.budget, -100.0);
    ASSERT_NE(whole.objectif, 900.0);

    EveryKill([&](const std::string& dir) { CopySeed("seed", dir); },
              [](const std::string& dir) { return std::vector<std::string>{"convert", dir + "/Famille.zebgroupe"}; },
              [&](const std::string& dir, bool killed, long at) {
                  std::vector<std::string> files = VisibleFiles(dir);
                  std::vector<std::string> withCopy = WithSides({"Courant.zebcompte", "Famille.zebgroupe", copyName});
                  // A side file left alone is no document: the next copy replaces it.
                  std::vector<std::string> sideAlone = source;
                  sideAlone.push_back(copyName + ".rsrc");
                  std::sort(sideAlone.begin(), sideAlone.end());
                  ASSERT_TRUE(files == source || files == withCopy || files == sideAlone) << "kill at call " << at;
                  EXPECT_TRUE(files == withCopy || killed) << "the copy answered and is not there";
                  if (files == withCopy) {
                      EXPECT_TRUE(Read(dir + "/" + copyName) == whole) << "kill at call " << at;
                  }
                  if (!killed || at % 3 != 0)
                      return;
                  // The command again: a whole copy, and nothing hidden left.
                  ASSERT_TRUE(Convert(dir)) << "kill at call " << at;
                  EXPECT_TRUE(Read(dir + "/" + copyName) == whole) << "kill at call " << at;
                  EXPECT_EQ(HiddenEntries(dir), std::vector<std::string>{}) << "kill at call " << at;
              },
              50);
}

// The first-accounts assistant's "Mes comptes" with two accounts: no folder, or the whole
// group with both accounts; after a kill that left none, the same command makes it, without
// "Un dossier portant le nom … existe déjà !".
TEST_F(GroupMakeKillTest, EveryKillOfTheFirstAccountsLeavesNoGroupOrAWholeOne)
{
    EveryKillMakesNoGroupOrAWholeOne(
        "Mes comptes", {"first"}, {{"Compte chèque Madame.zebcompte", 0}, {"Compte chèque Monsieur.zebcompte", 0}},
        [](AccountsContainer& container, const CPFileSpec& place) {
            ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
            for (int i = 0; i < kZEBFirstAccountsCount; ++i) {
                entries[i].create = i < 2;
                entries[i].name = P(i == 0 ? "Compte chèque Monsieur" : "Compte chèque Madame");
            }
            return ZEBMakeFirstAccounts(container, container, place, entries);
        });
}

// A new group from a group XMD of two accounts of 30 operations: no folder, or the whole
// group whose accounts are all there, each with its 30 operations.
TEST_F(GroupMakeKillTest, EveryKillOfANewGroupFromXMDLeavesNoGroupOrAWholeOne)
{
    MakeGroupXMD();
    const std::string xmd = folder.Path("Famille.xmd");
    EveryKillMakesNoGroupOrAWholeOne("Nouveau", {"xmd-new", xmd}, {{"Compte1.zebcompte", 30}, {"Compte2.zebcompte", 30}},
                                     [&](AccountsContainer& container, const CPFileSpec& place) {
                                         return ZEBMakeGroupFromXMD(container, CPFileSpecFromString(xmd), place);
                                     });
}

// A new group from a folder of two QIF files of 30 operations: no folder, or the whole
// group, each file an account with its 30 operations.
TEST_F(GroupMakeKillTest, EveryKillOfANewGroupFromAQIFFolderLeavesNoGroupOrAWholeOne)
{
    fs::create_directories(folder.Path("qif"));
    for (const char* name : {"Banque", "Livret"}) {
        std::string text = "!Type:Bank\r\n";
        for (int i = 1; i <= 30; ++i)
            text += "D" + std::to_string(i % 28 + 1) + "/03/2024\r\nT-" + std::to_string(i) + ".25\r\nPAchat " +
                    std::to_string(i) + "\r\n^\r\n";
        folder.Write(std::string("qif/") + name + ".qif", text);
    }
    const std::string chosen = folder.Path("qif/Banque.qif");
    EveryKillMakesNoGroupOrAWholeOne(
        "Nouveau", {"qif-folder", chosen}, {{"Banque.zebcompte", 30}, {"Livret.zebcompte", 30}},
        [&](AccountsContainer& container, const CPFileSpec& place) {
            // Made again as the program does, each account's operations list open.
            ListOpeningContainer lists;
            ZEBContainer::SetCurrent(&lists);
            const bool made = ZEBMakeGroupFromQIFFolder(lists, CPFileSpecFromString(chosen), place);
            lists.CloseAllAccounts();
            lists.CloseGroup();
            ZEBContainer::SetCurrent(&container);
            return made;
        });
}

// The same XMD imported into a group of one account: at its next opening the group is
// as it was or holds the whole import, never a part of an account; imported again after
// a kill that left nothing, it gives each account once, under its own name.
TEST_F(GroupMakeKillTest, EveryKillOfAnXMDImportLeavesTheGroupAsItWasOrTheWholeImport)
{
    MakeGroupXMD();
    const std::string xmd = folder.Path("Famille.xmd");
    fs::create_directories(folder.Path("seed"));
    {
        AccountsContainer container;
        ZEBContainer::SetCurrent(&container);
        ASSERT_TRUE(container.OpenGroupFile(folder.Spec("seed/Famille.zebgroupe"), false));
        ZEBCompte* account = nullptr;
        ASSERT_TRUE(container.CreateAccountFile(folder.Spec("seed/Courant.zebcompte"), false, false, account));
        AddOperations(*account, 3);
        container.Group()->AddAccount(folder.Spec("seed/Courant.zebcompte"), 0);
        container.CloseAccount(account);
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    const std::vector<std::string> before = WithSides({"Courant.zebcompte", "Famille.zebgroupe"});
    const std::vector<std::string> after =
        WithSides({"Compte1.zebcompte", "Compte2.zebcompte", "Courant.zebcompte", "Famille.zebgroupe"});
    const std::map<std::string, int> imported = {
        {"Courant.zebcompte", 3}, {"Compte1.zebcompte", 30}, {"Compte2.zebcompte", 30}};
    auto vacances = [](const std::string& group) {
        AccountsContainer container;
        container.OpenGroupFile(CPFileSpecFromString(group), false);
        const bool has = container.Group() && container.Group()->GetCategories()->ExistsNamed(P("Vacances"));
        container.CloseGroup();
        return has;
    };
    EveryKill([&](const std::string& dir) { CopySeed("seed", dir); },
              [&](const std::string& dir) {
                  return std::vector<std::string>{"xmd-import", dir + "/Famille.zebgroupe", xmd};
              },
              [&](const std::string& dir, bool killed, long at) {
                  const std::string group = dir + "/Famille.zebgroupe";
                  // The opening takes away what a kill left of an import not taken in.
                  const bool whole = vacances(group);
                  EXPECT_EQ(HiddenEntries(dir), std::vector<std::string>{}) << "kill at call " << at;
                  if (whole) {
                      EXPECT_EQ(VisibleFiles(dir), after) << "kill at call " << at;
                      CheckGroup(group, imported, at);
                      return;
                  }
                  ASSERT_TRUE(killed) << "the import answered and is not there";
                  EXPECT_EQ(VisibleFiles(dir), before) << "kill at call " << at;
                  CheckGroup(group, {{"Courant.zebcompte", 3}}, at);
                  if (at % 2 != 0)
                      return;
                  AccountsContainer container;
                  ZEBContainer::SetCurrent(&container);
                  ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(group), false));
                  ASSERT_TRUE(container.Group()->ImportXMD(CPFileSpecFromString(xmd))) << "kill at call " << at;
                  container.CloseAllAccounts();
                  container.CloseGroup();
                  ZEBContainer::SetCurrent(nullptr);
                  EXPECT_EQ(VisibleFiles(dir), after) << "kill at call " << at;
                  CheckGroup(group, imported, at);
              },
              50);
}
