#include "assistants/ZEBGroupMaker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/CPStatus.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPTemporaryFolder.h"
#include "core/formats/CPXMD.h"
#include "core/text/CPTextFaults.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStoreBatch.h"
#include "modules/list/actions/ZEBCompteListImportFileAction.h"
#include "records/Montant.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "storage/CPResourceSet.h"
#include "storage/CPResourceStorage.h"

namespace {

constexpr SInt16 kDefaultListNames = 422;
constexpr SInt16 kCategoriesKind = 2, kAffectationsKind = 3, kModesKind = 4, kOpPredsKind = 6;
constexpr UInt8 kChequeType = 1, kSavingsType = 2, kSecuritiesType = 3;

PString U(const char* utf8) { return PString::FromUTF8(utf8); }
PString ListName(SInt16 index) { return CPGetIndString(kDefaultListNames, index); }

PString NameOf(const CPFileSpec& spec)
{
    Str255 name = {};
    CPGetFileName(spec, name, true);
    return PString(name);
}

// Inside a catch, a full disk adds the system's sentence.
void AlertWithName(const char* text, const PString& name, bool failing = false)
{
    PString message = U(text);
    CPReplacePlaceholders(message, name);
    if (failing) {
        SInt16 code = 0;
        try {
            throw;
        } catch (const CPException& e) {
            code = e.GetCode();
        } catch (SInt16 bare) {
            code = bare;
        } catch (...) {
        }
        if (code == dskFulErr) {
            message += PString(" ");
            message += CPStatusText(code);
        }
    }
    CPAlert(message);
}

std::filesystem::path PathOf(const CPFileSpec& spec) { return std::filesystem::path(StringWithFileSpec(spec)); }

// A plain file of its own, not a link.
bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) && !error;
}

PString WithExtension(const PString& name, const char* extension)
{
    const PString ext = U(extension);
    if (CPStringEndsWith(name, ext, false))
        return name;
    PString out = name;
    out += ext;
    return out;
}

// The group's file named like its folder.
bool GroupFileIn(const CPFileSpec& folder, CPFileSpec& out)
{
    return CPFalseOnFailure([&] {
        CPMakeFileSpec(folder, WithExtension(NameOf(folder), ".zebgroupe"), out);
        return true;
    });
}

void ImportList(CPResourceSet* set, const CPDataStructure& structure, SInt16 kind, SInt16 listIndex)
{
    if (set)
        ZEBImportDefaultList(*set, structure, kind, ListName(listIndex));
}

} // namespace

bool ZEBIsFileNameComponent(const PString& name)
{
    if (name.IsEmpty() || name[1] == '.')
        return false;
    for (int i = 1; i <= name.GetLength(); ++i)
        if (name[i] == '/' || name[i] < 0x20 || name[i] == 0x7F)
            return false;
    return name.ToUTF8().size() <= 255;
}

bool ZEBImportDefaultList(CPResourceSet& set, const CPDataStructure& structure, SInt16 modelsKind,
                          const PString& listName)
{
    CPFileSpec folder, file;
    if (listName.IsEmpty() || !ZEBContainer::CurrentModelsSubfolder(modelsKind, folder))
        return false;
    if (!CPFalseOnFailure([&] { return CPMakeFileSpec(folder, WithExtension(listName, ".txt"), file); }))
        return false;
    if (!IsRegularFile(PathOf(file)))
        return false;
    ZEBImportSetFile(set, structure, file);
    return true;
}

bool ZEBClearNewGroupPlace(const CPFileSpec& folder)
{
    const std::filesystem::path path = PathOf(folder);
    const PString name = NameOf(folder);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return true;
    if (std::filesystem::is_directory(status)) {
        if (!std::filesystem::is_empty(path, error) || error) {
            AlertWithName("Un dossier portant le nom ^1 existe déjà !", name);
            return false;
        }
        if (!std::filesystem::remove(path, error) || error) {
            AlertWithName("Impossible de supprimer le dossier ^1.", name);
            return false;
        }
        return true;
    }
    if (!std::filesystem::remove(path, error) || error) {
        AlertWithName("Impossible de supprimer le fichier ^1.", name);
        return false;
    }
    return true;
}

namespace {

// The account documents open from inside folder (a path), closed; the names of their
// files, in their order.
std::vector<PString> CloseAccountsFrom(ZEBGroupContainer& groups, const std::string& folder)
{
    std::vector<PString> names;
    ZEBUserStoreBatch batch(groups.GetGroup());
    for (UInt32 i = groups.CountOpenAccountDocuments(); i >= 1; --i) {
        ZEBGroupAccount* account = groups.GetOpenAccountDocument(i);
        if (!account)
            continue;
        CPFileSpec file;
        account->GetFileSpec(file);
        if (PathOf(file).parent_path() != std::filesystem::path(folder))
            continue;
        names.insert(names.begin(), NameOf(file));
        groups.CloseAccountDocument(account);
    }
    return names;
}

} // namespace

ZEBUserPreferences* ZEBMakeGroupAside(ZEBGroupContainer& groups, const CPFileSpec& folder,
                                     const std::function<bool(ZEBUserPreferences&)>& build)
{
    const PString name = NameOf(folder);
    if (!ZEBIsFileNameComponent(name)) {
        CPAlert(U("Ce nom ne peut pas être un nom de fichier."));
        return nullptr;
    }
    if (!ZEBClearNewGroupPlace(folder))
        return nullptr;
    CPFileSpec groupFile;
    if (!GroupFileIn(folder, groupFile)) {
        AlertWithName("Impossible de créer le dossier ^1.", name);
        return nullptr;
    }
    CPFileSpec previous{};
    if (ZEBUserPreferences* open = groups.GetGroup())
        open->GetFileSpec(previous);
    auto reopenPrevious = [&] {
        if (!groups.GetGroup() && !CPIsEmptyFileSpec(previous))
            groups.OpenGroupFile(previous, false);
        return nullptr;
    };
    // What a make killed before left beside the place goes first.
    const std::string place = PathOf(folder).string();
    CPTemporaryFolder::RemoveStale(PathOf(folder).parent_path().string());
    std::unique_ptr<CPTemporaryFolder> building;
    CPFileSpec hiddenGroup;
    try {
        building = std::make_unique<CPTemporaryFolder>(place);
        Str255 groupName = {};
        CPGetFileName(groupFile, groupName, true);
        CPMakeFileSpec(CPFileSpecFromString(building->Path()), groupName, hiddenGroup);
    } catch (...) {
        AlertWithName("Impossible de créer le dossier ^1.", name, true);
        return nullptr;
    }
    // The group being made is the current one, but not yet a document the user has seen:
    // neither remembered nor listed among the recent ones.
    if (!groups.ZEBGroupContainer::OpenGroupFile(hiddenGroup, false))
        return reopenPrevious();
    bool built = false;
    try {
        built = build(*groups.GetGroup());
    } catch (...) {
        CPAlertCurrentException();
    }
    std::vector<PString> openAccounts;
    try {
        openAccounts = CloseAccountsFrom(groups, building->Path());
        groups.CloseGroup();
        if (!built)
            return reopenPrevious();
        building->Publish(false);
    } catch (...) {
        groups.CloseGroup();
        AlertWithName("Impossible de créer le dossier ^1.", name, true);
        return reopenPrevious();
    }
    building.reset();
    if (!groups.OpenGroupFile(groupFile, true))
        return nullptr;
    for (const PString& accountName : openAccounts) {
        CPFileSpec file;
        ZEBGroupAccount* account = nullptr;
        if (CPFalseOnFailure([&] { return CPMakeFileSpec(folder, accountName, file); }))
            groups.OpenAccountDocument(file, account);
    }
    return groups.GetGroup();
}

ZEBUserPreferences* ZEBMakeGroupInNewFolder(ZEBGroupContainer& groups, const CPFileSpec& folder)
{
    return ZEBMakeGroupAside(groups, folder, [](ZEBUserPreferences&) { return true; });
}

namespace {

// The group's lists and the ticked accounts with theirs, in the group's folder; false
// when an account could not be made.
bool FillFirstAccounts(ZEBContainer& accounts, ZEBUserPreferences* group,
                       const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount])
{
    CPFileSpec groupFile, inside;
    group->GetFileSpec(groupFile);
    CPGetParentFolder(groupFile, inside);
    // Each document's lists reach its file in one write.
    ZEBUserStoreBatch groupBatch(group);
    bool all = true;
    ImportList(group->GetCategories(), ZEBCategorieDataStructure(group->GetCategories()), kCategoriesKind, 2);
    ImportList(group->GetAffectations(), ZEBAffectationDataStructure(group->GetAffectations()), kAffectationsKind,
               4);
    ImportList(group->GetModes(), ZEBUserModeDataStructure(group->GetModes()), kModesKind, 5);
    for (int i = 0; i < kZEBFirstAccountsCount; ++i) {
        const ZEBUserNewCompteEntry& entry = entries[i];
        if (!entry.create)
            continue;
        CPFileSpec file;
        ZEBCompte* account = nullptr;
        if (!ZEBIsFileNameComponent(entry.name) ||
            !CPFalseOnFailure([&] { CPMakeFileSpec(inside, WithExtension(entry.name, ".zebcompte"), file); return true; }) ||
            !accounts.CreateAccountFile(file, false, false, account) || !account) {
            all = false;
            continue;
        }
        CPResourceStorageBatch batch(account->GetResourceStorage());
        // Joining the group, it takes the group's categories: the default ones above.
        if (ZEBCompteGroup* accountsGroup = accounts.GetGroup(); accountsGroup && !accountsGroup->AddGroupAccount(file))
            all = false;
        account->SetCurrency('EUR ');
        account->SetReport(MontantSet(0, 0, entry.balance));
        account->SetAccountType(i < 2 ? kChequeType : i == 2 ? kSavingsType : kSecuritiesType);
        if (i == 3)
            account->SetSecuritiesAccount(true, false);
        if (i < 3) {
            ImportList(account->GetAffectations(), ZEBAffectationDataStructure(account->GetAffectations()),
                       kAffectationsKind, 4);
            ImportList(account->GetModes(),
                       ZEBModeDataStructure(account->GetModes(), account->GetChequiers(), account->GetTargets()),
                       kModesKind, 5);
        }
        if (i < 2)
            ImportList(account->GetOpPreds(),
                       ZEBOpPredDataStructure(account->GetOpPreds(), account->GetPredSsOps(), account->GetSsOpPreds(),
                                              account->GetCategories(), account->GetAffectations(),
                                              account->GetModes(), account->GetTargets()),
                       kOpPredsKind, 11);
        batch.End();
    }
    // The group's one write of its lists and accounts, refused: nothing is made.
    if (!groupBatch.End())
        all = false;
    return all;
}

} // namespace

bool ZEBMakeFirstAccounts(ZEBContainer& accounts, ZEBGroupContainer& groups, const CPFileSpec& folder,
                          const ZEBUserNewCompteEntry (&entries)[kZEBFirstAccountsCount])
{
    // Whole or not at all: a group whose accounts could not all be made (a full disk)
    // is not published.
    bool all = false;
    const bool made = ZEBMakeGroupAside(groups, folder, [&](ZEBUserPreferences& group) {
        all = FillFirstAccounts(accounts, &group, entries);
        return all;
    }) != nullptr;
    return made && all;
}

bool ZEBMakeGroupFromQIFFolder(ZEBGroupContainer& groups, const CPFileSpec& chosen, const CPFileSpec& folder)
{
    CPFileSpec source;
    if (!CPGetParentFolder(chosen, source))
        return false;
    std::vector<CPFileSpec> files;
    CPFileSpec entry;
    bool isFolder = false;
    for (SInt32 i = 1; CPGetFolderItem(source, i, entry, isFolder); ++i)
        if (!isFolder && CPStringEndsWith(NameOf(entry), U(".qif"), false) && IsRegularFile(PathOf(entry)))
            files.push_back(entry);
    // A file the folder's listing leaves out (its path cannot be written here) is not
    // left out without a word.
    std::set<std::string> listed;
    for (const CPFileSpec& file : files)
        listed.insert(PathOf(file).filename().string());
    std::set<std::string> unlisted;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(PathOf(source), error)) {
        const std::string name = item.path().filename().string();
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (lower.ends_with(".qif") && IsRegularFile(item.path()) && !listed.count(name))
            unlisted.insert(name);
    }
    for (const std::string& name : unlisted)
        AlertWithName("Le fichier « ^1 » n'a pas été importé : son chemin dépasse 255 caractères ou contient des "
                      "caractères non pris en charge.",
                      PString::FromUTF8(name));
    // A file that cannot be read whole is refused first, naming it; the others make the
    // group.
    std::erase_if(files, [](const CPFileSpec& file) { return !ZEBCompteListImportFileAction::CheckFile(file); });
    if (files.empty())
        return false;
    // A file refused leaves its account out of the group; a stop (a full disk) makes no
    // group at all.
    bool all = false;
    return ZEBMakeGroupAside(groups, folder, [&](ZEBUserPreferences& group) {
        bool stopped = false;
        all = group.NewAccountsFromQIFFiles(files, &stopped);
        return !stopped;
    }) != nullptr && all;
}

bool ZEBMakeGroupFromXMD(ZEBGroupContainer& groups, const CPFileSpec& file, const CPFileSpec& folder)
{
    // A file that is no whole group text makes no group: it is refused first, naming it.
    std::string fault;
    try {
        std::string bytes;
        CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
        fault = XMDHeaderFault(bytes, "GROUPE", {"2"});
    } catch (...) {
        CPAlertCurrentException();
        return false;
    }
    if (!fault.empty()) {
        CPAlert(CPNotImportedMessage(NameOf(file), fault));
        return false;
    }
    return ZEBMakeGroupAside(groups, folder, [&](ZEBUserPreferences& group) { return group.ImportXMD(file); }) !=
           nullptr;
}
