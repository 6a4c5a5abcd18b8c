// The group's writers the fault harness runs (see FaultHarness.h): its close, its copy,
// the close of its accounts together, its budget's stores, a first run, and the
// documents one command makes whole (a converted copy, the first-accounts group, a group
// from XMD or from a folder of QIF files, an XMD into a group).
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "assistants/ZEBGroupMaker.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStoreBatch.h"
#include "group/ZEBUserTotaux.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/Poste.h"
#include "records/UserCompte.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "shell/AccountsContainer.h"
#include "storage/CPResourceStorage.h"
#include "tests/killsafety/FaultFolders.h"
#include "tests/killsafety/FaultHarness.h"
#include "tests/killsafety/FaultPictures.h"
#include "tests/killsafety/ListOpeningContainer.h"
#include "tests/support/ScriptedServices.h"

namespace fs = std::filesystem;

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// The container of the child's program, never deleted: the child is killed after its
// steps, as a program that never closes.
AccountsContainer& Program(bool lists = false)
{
    // With lists, each account's operations list opened as its page does.
    auto* container = lists ? new ListOpeningContainer : new AccountsContainer;
    ZEBContainer::SetCurrent(container);
    return *container;
}

bool Routed(const std::function<bool()>& step)
{
    bool done = false;
    return CPCatchAndAlert([&] { done = step(); }) && done;
}

// The child's program with the group "compte/Famille" open; throws when it does not open.
AccountsContainer& ProgramOnGroup(FaultChild& child, bool lists = false)
{
    AccountsContainer& container = Program(lists);
    if (!container.OpenGroupFile(CPFileSpecFromString(child.Path("compte/Famille")), false))
        throw CPException(1);
    return container;
}

// On the opened group, one step run as a command runs it, the shim armed before it.
void ArmedStepOnGroup(FaultChild& child, const std::function<bool(AccountsContainer&)>& step)
{
    AccountsContainer& container = ProgramOnGroup(child);
    child.Arm();
    if (child.Runs(1))
        child.Answer(1, Routed([&] { return step(container); }));
}

// The group's categories, sorted.
std::string CategoriesPicture(const std::string& groupFile)
{
    AccountsContainer container;
    if (!container.OpenGroupFile(CPFileSpecFromString(groupFile), false))
        return "groupe illisible\n";
    std::vector<std::string> names;
    ZEBUserCategoriesSet* set = container.Group()->GetCategories();
    for (SInt16 p = 1; p <= set->Count(); ++p) {
        Str255 name = {};
        set->GetName(set->IdAt(p, true), name);
        names.push_back(PString(name).ToUTF8());
    }
    container.CloseGroup();
    std::sort(names.begin(), names.end());
    std::string text = "catégories";
    for (const std::string& n : names)
        text += " [" + n + "]";
    return text + "\n";
}

// --- Closes -------------------------------------------------------------------------------

void MakeGroupToClose(const std::string& root, OtherAccount)
{
    fs::create_directories(root + "/compte");
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    ZEBUserPreferences& group = *container.Group();
    group.SetDecimals(3);
    for (const char* n : {"Loyer", "Courses"}) {
        Categorie c{};
        PString name = P(n);
        group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), name, c, nullptr);
    }
    container.CloseGroup();
}

// The group's display settings changed and a category added, then the group closed.
void CloseGroup(FaultChild& child)
{
    AccountsContainer& container = ProgramOnGroup(child);
    ZEBUserPreferences& group = *container.Group();
    group.SetDecimals(1);
    Categorie c{};
    PString name = P("Nouvelle");
    group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), name, c, nullptr);
    child.Arm();
    if (child.Runs(1)) {
        container.CloseGroup();
        child.Answer(1, true);
    }
}

std::string ClosedGroupPicture(const std::string& root, OtherAccount other)
{
    std::string text = CategoriesPicture(root + "/compte/Famille");
    return text + GroupFolderPicture(root, other);
}

// Two accounts, each given today's operation of -300 (an item of its schedule), closed
// together, then the group.
void MakeTwoAccounts(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte", "Livret.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        for (ZEBCompte* account : a) {
            ZEBCompteEcheancierPrefs settings;
            settings.hasSeuilOpNegatif = 1;
            settings.seuilOpNegatif = 100.0;
            account->SetScheduleSettings(settings);
            for (int i = 0; i < 3; ++i)
                AddOperation(*account, "Prélèvement " + std::to_string(i + 1), -150.0 * (i + 1), i + 1);
        }
    });
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    for (SInt16 p = 1; p <= 2; ++p)
        container.Group()->SetModuleFlag(p, 9, true);
    container.CloseGroup();
}

void CloseAccountsTogether(FaultChild& child)
{
    AccountsContainer& container = ProgramOnGroup(child);
    ZEBUserPreferences& group = *container.Group();
    for (SInt16 p = 1; p <= group.CountAccounts(); ++p) {
        auto* account = dynamic_cast<ZEBCompte*>(group.OpenAccount(p));
        if (!account)
            throw CPException(1);
        const CPDate today = CPGetCurrentDate();
        Operation op = NewOperation("Aujourd'hui", -300, CPGetDay(today), CPGetMonth(today));
        op.date = CPMakeDate(SInt16(CPGetDay(today)), SInt16(CPGetMonth(today)), SInt16(CPGetYear(today)));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    child.Arm();
    if (child.Runs(1)) {
        container.CloseAllAccounts();
        container.CloseGroup();
        child.Answer(1, true);
    }
}

// The group of "Courant" (3 operations) and "Livret" (4) copied into a folder
// ("Sauvegarder…" once the place is chosen).
constexpr const char kCopyPlace[] = "copies/2024-02-10 Famille";

void MakeGroupToCopy(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte", "Livret.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        for (size_t n = 0; n < a.size(); ++n)
            for (int i = 0; i < 3 + int(n); ++i)
                AddOperation(*a[n], "Achat " + std::to_string(i + 1), -5.0 * (i + 1), i + 1);
    });
    fs::create_directories(root + "/copies");
}

// The group "Famille" of "compte" opened by the restarted program, as its current
// container: step run on it when it opens; all closed after.
void OnReopenedGroup(const std::string& root, const std::function<void(AccountsContainer&)>& step)
{
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    EXPECT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    if (container.Group())
        step(container);
    container.CloseAllAccounts();
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
}

bool CopyGroup(AccountsContainer& container, const std::string& root)
{
    container.Group()->WriteGroupCopy(CPFileSpecFromString(root + "/" + kCopyPlace), false);
    return true;
}

std::string CopyPicture(const std::string& root, OtherAccount other)
{
    std::string text = FolderPicture(root + "/copies");
    const std::string copy = root + "/" + kCopyPlace;
    if (fs::exists(copy + "/Famille")) {
        text += GroupPicture(copy + "/Famille");
        text += FolderPicture(copy);
    }
    return text + GroupFolderPicture(root, other);
}

// The copy made again by the restarted program, over what a fault left.
std::string CopyAgain(const std::string& root, OtherAccount other)
{
    OnReopenedGroup(root, [&](AccountsContainer& container) {
        EXPECT_TRUE(CPCatchAndAlert([&] { CopyGroup(container, root); }));
    });
    return CopyPicture(root, other);
}

// --- The budget ----------------------------------------------------------------------------

void MakeBudgetGroup(const std::string& root, OtherAccount)
{
    fs::create_directories(root + "/compte");
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    ZEBUserPreferences& group = *container.Group();
    Str255 name = {};
    P("Vacances").CopyTo(name);
    group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(), nullptr);
    for (SInt16 m = 1; m <= 12; ++m)
        group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(1), m, 2024, -100.0);
    container.CloseGroup();
}

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The budget item's twelve months of 2024 stored twice (-200, then -300), each store one
// batch as the budget's actions make it, written over the group's resource file in
// place; then the group closed.
void StoreBudget(FaultChild& child)
{
    AccountsContainer& container = ProgramOnGroup(child);
    ZEBUserPreferences& group = *container.Group();
    const ResID item = group.GetPostes()->IdAt(1);
    const std::string side = child.Path("compte/Famille.rsrc");
    const ino_t inode = InodeOf(side);
    child.Arm();
    for (int store = 1; store <= 2; ++store) {
        if (!child.Runs(store))
            return;
        const bool done = Routed([&] {
            ZEBUserStoreBatch batch(&group);
            for (SInt16 m = 1; m <= 12; ++m)
                group.GetTotaux()->SetBudgetAmount(item, m, 2024, -100.0 * (store + 1));
            return batch.End();
        });
        // Not over the file in place: that is no store of the budget's.
        if (!child.Answer(store, done && InodeOf(side) == inode))
            return;
    }
    if (child.Runs(3)) {
        container.CloseGroup();
        child.Answer(3, true);
    }
}

// --- A first run ------------------------------------------------------------------------------

// The group "Famille" made in the folder, its first account "Courant.zebcompte" made, then
// added, the operation "Salaire" +1 234,56 added, the account closed, the group closed.
void FirstRun(FaultChild& child)
{
    child.Arm();
    AccountsContainer& container = Program();
    int step = 0;
    auto answer = [&](const std::function<bool()>& f) { return child.Runs(++step) && child.Answer(step, Routed(f)); };
    const CPFileSpec file = CPFileSpecFromString(child.Path("compte/Courant.zebcompte"));
    ZEBCompte* account = nullptr;
    if (!answer([&] { return container.OpenGroupFile(CPFileSpecFromString(child.Path("compte/Famille")), false); }) ||
        !answer([&] { return container.CreateAccountFile(file, false, false, account) && account; }) ||
        !answer([&] { return container.Group()->AddAccount(file, 0) == 1; }) || !answer([&] {
            Operation op = NewOperation("Salaire", 1234.56, 5, 3);
            op.status = kOpPointe;
            UInt32 id = 0;
            account->AddOperation(op, id);
            return true;
        }) ||
        !answer([&] {
            container.CloseAccount(account);
            return true;
        }))
        return;
    answer([&] {
        container.CloseGroup();
        return true;
    });
}

// What the group's list says of its accounts before they open: their balances.
std::string ListPicture(const std::string& groupFile)
{
    std::string text;
    AccountsContainer container;
    if (container.OpenGroupFile(CPFileSpecFromString(groupFile), false)) {
        for (SInt16 p = 1; p <= container.Group()->CountAccounts(); ++p) {
            UserCompte entry;
            if (container.Group()->ReadAccountEntry(p, entry))
                text += "liste : pointé " + std::to_string(double(entry.sums.pointe)) + ", en tout " +
                        std::to_string(double(entry.sums.Total())) + "\n";
        }
        container.CloseGroup();
    }
    return text;
}

// The list's balances, then the group as it opens.
std::string FirstRunPicture(const std::string& root, OtherAccount)
{
    const std::string groupFile = root + "/compte/Famille";
    std::string text;
    if (fs::exists(groupFile)) {
        text += ListPicture(groupFile);
        text += GroupPicture(groupFile);
    }
    // An account made and not yet in the group opens, empty.
    if (fs::exists(root + "/compte/Courant.zebcompte"))
        text += AccountPicture(root + "/compte/Courant.zebcompte");
    return text + (fs::exists(groupFile) ? OpenedGroupFolderPicture(root + "/compte") : FolderPicture(root + "/compte"));
}

// --- Documents made whole by one command ------------------------------------------------------

// A group of two accounts of 30 operations each, "Compte1.zebcompte" and
// "Compte2.zebcompte", with the category "Vacances", exported as "<root>/fichiers/Famille.xmd".
void MakeGroupXMD(const std::string& root)
{
    MakeGroup(root + "/fichiers/source", {"Compte1.zebcompte", "Compte2.zebcompte"},
              [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
                  for (ZEBCompte* account : a)
                      for (int i = 0; i < 30; ++i)
                          AddOperation(*account, "Achat " + std::to_string(i + 1), -10.0 - i, 1 + i % 28);
              });
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/fichiers/source/compte/Famille"), false));
    Categorie c;
    Categorie::Init(c);
    PString vacances = P("Vacances");
    container.Group()->GetCategories()->AddRecord(container.Group()->GetCategories()->UniqueID(), vacances, c, nullptr);
    FaultServices()->ExpectSaveFile(root + "/fichiers/Famille.xmd");
    ASSERT_TRUE(container.Group()->ExportXMD(true, false));
    container.CloseAllAccounts();
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
    fs::remove_all(root + "/fichiers/source");
}

// "Famille" with "Courant", a budget item, the category "Loyer" of an objective of 900 and
// the currency "USD", to be copied in dollars.
void MakeGroupToConvert(const std::string& root, OtherAccount)
{
    MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
        AddOperation(*a[0], "Loyer", -600, 1);
    });
    AccountsContainer container;
    ASSERT_TRUE(container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false));
    ZEBUserPreferences& group = *container.Group();
    ZEBUserDevisesSet* devises = group.GetDevises();
    if (!devises->ExistsNamed(P("USD"))) {
        Devise dollar;
        Devise::Init(dollar);
        dollar.taux = 1.1;
        dollar.base = 1;
        P("Dollar").CopyTo(dollar.monnaie);
        P("$").CopyTo(dollar.symbol);
        PString usd = P("USD");
        devises->AddRecord(devises->UniqueID(), usd, dollar, nullptr);
    }
    Str255 name = {};
    P("Vacances").CopyTo(name);
    group.GetPostes()->AddWithItems(group.GetPostes()->UniqueID(), name, Poste(), CPArray_T<BudgetItem>(), nullptr);
    for (SInt16 m = 1; m <= 12; ++m)
        group.GetTotaux()->SetBudgetAmount(group.GetPostes()->IdAt(1), m, 2024, -100.0);
    Categorie c;
    Categorie::Init(c);
    c.objectif = 900;
    PString loyer = P("Loyer");
    group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), loyer, c, nullptr);
    container.CloseGroup();
}

constexpr const char kConvertedCopy[] = "Famille [USD]";

// The copy in dollars: its reference currency, currencies, budget and the objective of
// "Loyer", as converted, with its accounts.
std::string ConvertedPicture(const std::string& root, OtherAccount other)
{
    std::string text;
    const std::string copy = root + "/compte/" + kConvertedCopy;
    if (fs::exists(copy)) {
        AccountsContainer container;
        if (container.OpenGroupFile(CPFileSpecFromString(copy), false)) {
            ZEBUserPreferences& group = *container.Group();
            text += "copie en " + std::string(group.GetReferenceCurrency() == 'USD ' ? "dollars" : "autre monnaie") +
                    ", " + std::to_string(group.GetDevises()->Count()) + " monnaies\n";
            ZEBUserCategoriesSet* categories = group.GetCategories();
            for (SInt16 p = 1; p <= categories->Count(); ++p) {
                Str255 n = {};
                categories->GetName(categories->IdAt(p, false), n);
                if (PString(n).ToUTF8() == "Loyer") {
                    Categorie c;
                    categories->ReadRecord(categories->IdAt(p, false), c);
                    text += "objectif de Loyer " + std::to_string(double(c.objectif)) + "\n";
                }
            }
            container.CloseGroup();
        }
        text += GroupPicture(copy);
    }
    return text + GroupFolderPicture(root, other);
}

// The converted copy made (again) by the restarted program.
std::string ConvertAgain(const std::string& root, OtherAccount other)
{
    OnReopenedGroup(root, [](AccountsContainer& container) {
        EXPECT_TRUE(container.Group()->SaveGroupCopyInCurrency('USD ', false));
    });
    return ConvertedPicture(root, other);
}

// Two QIF files of 30 purchases, "<root>/fichiers/qif/Banque.qif" and "Livret.qif".
void MakeQIFFolder(const std::string& root)
{
    fs::create_directories(root + "/fichiers/qif");
    for (const char* name : {"Banque", "Livret"}) {
        std::string text = "!Type:Bank\r\n";
        for (int i = 1; i <= 30; ++i)
            text += "D" + std::to_string(i % 28 + 1) + "/03/2024\r\nT-" + std::to_string(i) + ".25\r\nPAchat " +
                    std::to_string(i) + "\r\n^\r\n";
        WriteFile(root + "/fichiers/qif/" + name + ".qif", text);
    }
}

// A new group "<name>" made in a folder of that name beside "compte": by the first-accounts
// assistant (two accounts), from the group XMD, or from the folder of QIF files (the
// container opening each account's operations list).
bool MakeNewGroup(AccountsContainer& container, const std::string& root, const std::string& how)
{
    const CPFileSpec place = CPFileSpecFromString(root + "/compte/Nouveau");
    if (how == "first") {
        ZEBUserNewCompteEntry entries[kZEBFirstAccountsCount];
        for (int i = 0; i < kZEBFirstAccountsCount; ++i) {
            entries[i].create = i < 2;
            entries[i].name = P(i == 0 ? "Compte chèque Monsieur" : "Compte chèque Madame");
            entries[i].balance = 100.0 * (i + 1);
        }
        return ZEBMakeFirstAccounts(container, container, place, entries);
    }
    if (how == "qif")
        return ZEBMakeGroupFromQIFFolder(container, CPFileSpecFromString(root + "/fichiers/qif/Banque.qif"), place);
    return ZEBMakeGroupFromXMD(container, CPFileSpecFromString(root + "/fichiers/Famille.xmd"), place);
}

std::string NewGroupPicture(const std::string& root, OtherAccount)
{
    std::string text;
    const std::string group = root + "/compte/Nouveau/Nouveau.zebgroupe";
    if (fs::exists(group)) {
        // The folder listed once the group has opened.
        text += GroupPicture(group);
        text += OpenedGroupFolderPicture(root + "/compte/Nouveau");
    }
    return text + FolderPicture(root + "/compte");
}

// Made by the restarted program when a kill left nothing.
std::string MakeNewGroupAgain(const std::string& root, const std::string& how)
{
    if (!fs::exists(root + "/compte/Nouveau")) {
        ListOpeningContainer container;
        ZEBContainer::SetCurrent(&container);
        EXPECT_TRUE(MakeNewGroup(container, root, how));
        container.CloseAllAccounts();
        container.CloseGroup();
        ZEBContainer::SetCurrent(nullptr);
    }
    return NewGroupPicture(root, OtherAccount::kNone);
}

// The group XMD imported into "Famille" of "Courant"; again by the restarted program,
// which, when the import is there ("Vacances"), asks whether to add its accounts again
// and, answered no, adds nothing.
std::string ImportedPicture(const std::string& root, OtherAccount other)
{
    std::string text = CategoriesPicture(root + "/compte/Famille");
    return text + GroupFolderPicture(root, other);
}

std::string ImportXMDAgain(const std::string& root, OtherAccount other)
{
    const bool there = CategoriesPicture(root + "/compte/Famille").find("[Vacances]") != std::string::npos;
    OnReopenedGroup(root, [&](AccountsContainer& container) {
        if (there)
            FaultServices()->ExpectAsk("Les 2 comptes du fichier « Famille.xmd » sont déjà dans le groupe", false);
        EXPECT_EQ(container.Group()->ImportXMD(CPFileSpecFromString(root + "/fichiers/Famille.xmd")), !there);
        FaultServices()->VerifyAllConsumed();
    });
    return ImportedPicture(root, other);
}

} // namespace

std::vector<FaultWriter> FaultGroupWriters()
{
    std::vector<FaultWriter> writers;
    // The closes store what a session left to them: a kill is their fault (a full disk
    // is met by the changes that stored their part when made).
    {
        FaultWriter w;
        w.name = "group-close";
        w.faults = {FaultKind::kKill};
        w.make = MakeGroupToClose;
        w.run = CloseGroup;
        w.picture = ClosedGroupPicture;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "group-accounts-close";
        w.faults = {FaultKind::kKill};
        w.unseen = true;
        w.make = MakeTwoAccounts;
        w.run = CloseAccountsTogether;
        w.picture = [](const std::string& root, OtherAccount other) {
            std::string text = ListPicture(root + "/compte/Famille");
            return text + GroupFolderPicture(root, other);
        };
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "group-copy";
        w.make = MakeGroupToCopy;
        w.run = [](FaultChild& child) {
            ArmedStepOnGroup(child, [&](AccountsContainer& container) { return CopyGroup(container, child.Root()); });
        };
        w.picture = CopyPicture;
        w.retry = CopyAgain;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "group-budget";
        w.steps = 3;
        w.make = MakeBudgetGroup;
        w.run = StoreBudget;
        w.picture = GroupFolderPicture;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "first-run";
        w.steps = 6;
        w.make = [](const std::string& root, OtherAccount) { fs::create_directories(root + "/compte"); };
        w.run = FirstRun;
        w.picture = FirstRunPicture;
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "converted-copy";
        w.make = MakeGroupToConvert;
        w.run = [](FaultChild& child) {
            ArmedStepOnGroup(child, [](AccountsContainer& container) {
                return container.Group()->SaveGroupCopyInCurrency('USD ', false);
            });
        };
        w.picture = ConvertedPicture;
        w.retry = ConvertAgain;
        writers.push_back(std::move(w));
    }
    for (const char* how : {"first", "xmd", "qif"}) {
        FaultWriter w;
        w.name = std::string(how) == "first" ? "first-accounts"
                 : std::string(how) == "xmd" ? "group-from-xmd"
                                             : "group-from-qif-folder";
        w.make = [how = std::string(how)](const std::string& root, OtherAccount) {
            fs::create_directories(root + "/compte");
            if (how == "xmd")
                MakeGroupXMD(root);
            if (how == "qif")
                MakeQIFFolder(root);
        };
        w.run = [how = std::string(how)](FaultChild& child) {
            AccountsContainer& container = Program(how == "qif");
            child.Arm();
            if (child.Runs(1))
                child.Answer(1, Routed([&] { return MakeNewGroup(container, child.Root(), how); }));
        };
        w.picture = NewGroupPicture;
        w.retry = [how = std::string(how)](const std::string& root, OtherAccount) { return MakeNewGroupAgain(root, how); };
        writers.push_back(std::move(w));
    }
    {
        FaultWriter w;
        w.name = "group-xmd-import";
        w.make = [](const std::string& root, OtherAccount) {
            MakeGroup(root, {"Courant.zebcompte"}, [](AccountsContainer&, std::vector<ZEBCompte*>& a) {
                for (int i = 0; i < 3; ++i)
                    AddOperation(*a[0], "Achat " + std::to_string(i + 1), -10.0 - i, i + 1);
            });
            MakeGroupXMD(root);
        };
        w.run = [](FaultChild& child) {
            ArmedStepOnGroup(child, [&](AccountsContainer& container) {
                return container.Group()->ImportXMD(CPFileSpecFromString(child.Path("fichiers/Famille.xmd")));
            });
        };
        w.picture = ImportedPicture;
        w.retry = ImportXMDAgain;
        writers.push_back(std::move(w));
    }
    return writers;
}
