#include "sync/ZEBSynchroiOSUploads.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteAffectationsSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "storage/CPPropertyList.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSActivation.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRealFile(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The phone's name when the folder is an upload.
bool ReadUpload(const std::string& folder, PString& name)
{
    const std::string synchros = folder + "/Synchros";
    if (Exists(folder + "/data.plist") || !IsRealFolder(synchros) || !IsRealFile(synchros + "/synchros.plist") ||
        !IsRealFolder(folder + "/Upload") || !IsRealFile(folder + "/Upload/data.plist"))
        return false;
    CPFileSpec file{};
    if (!StringToFileSpec(synchros + "/synchros.plist", file))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root || root->Kind() != CPPlistKind::Dictionary || root->Entries().size() < 2)
        return false;
    for (const auto& [key, value] : root->Entries()) {
        if (!value || value->Kind() != CPPlistKind::Dictionary)
            continue;
        SInt64 id = 0;
        if (!ZEBSyncIntegerOf(value->Get("id"), INT64_MIN, INT64_MAX, id) || id == 1)
            continue;
        // The first phone decides.
        return ZEBSyncIsPlainName(key) && IsRealFolder(synchros + "/" + key) && ZEBSyncGetText(value, "name", name);
    }
    return false;
}

void Alert(const char* utf8) { CPAlert(PString::FromUTF8(utf8)); }

bool WriteDefaultList(ZEBUserPreferences* group)
{
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    ZEBSyncDefaultAccountList(group, accounts);
    if (ZEBSyncWriteAccountList(group, 24, accounts, false))
        return true;
    Alert("Impossible d'enregistrer la liste des comptes !");
    return false;
}

bool Start(ZEBUserPreferences* group, const char* failure)
{
    try {
        group->StartPhoneSync();
    } catch (...) {
        Alert(failure);
        return false;
    }
    return true;
}

// An account of the upload too full to take all its operations: its name, how many stay.
struct FullCompte {
    PString name;
    UInt32 left = 0;
};

// One account of the upload, made beside the group file; false ends the loop.
bool ImportCompte(ZEBSynchroiOSExchangeFile& file, ZEBUserPreferences* group, const std::string& folder,
                  const CPPlistRef& dict, std::vector<FullCompte>& full)
{
    SInt64 distant = 0;
    CPPlistRef nameValue = dict ? dict->Get("name") : nullptr;
    if (!dict || dict->Kind() != CPPlistKind::Dictionary ||
        !ZEBSyncIntegerOf(dict->Get("id"), INT64_MIN, INT64_MAX, distant) || !nameValue ||
        nameValue->Kind() != CPPlistKind::String)
        return false;
    const std::string name = nameValue->Text();
    const PString shown = PString::FromUTF8(name);
    CPFileSpec spec{};
    // One file name, in the group file's folder: never a path of the phone's making.
    if (!ZEBSyncIsPlainName(name) || Exists(folder + "/" + name) || !StringToFileSpec(folder + "/" + name, spec)) {
        CPAlert(ZEBSyncFillMessage(
            PString::FromUTF8("Création du compte impossible, un fichier avec le nom ^1 existe déjà."), shown));
        return true;
    }
    ZEBGroupContainer* container = group->GetContainer();
    ZEBGroupAccount* document = nullptr;
    if (!container || !container->CreateAccountDocument(spec, document))
        return true;
    auto* account = dynamic_cast<ZEBCompte*>(document);
    if (!account)
        return true;
    const SInt16 position = group->AddAccount(spec, 0);
    ResID localId = 0;
    if (position <= 0 || !group->GetAccounts().GetAccountIdAt(position, localId))
        return true;
    // Added while open, it holds the group's categories already.
    if (group->GetAffectations() && account->GetAffectations())
        group->GetAffectations()->MergeInto(*account->GetAffectations(), false, false);
    if (const UInt32 left = ReadCompte(file, dict, SInt16(localId), distant, *account)) {
        Str255 accountName = {};
        account->GetName(accountName);
        full.push_back({ZEBDocumentDisplayName(accountName), left});
    }
    return true;
}

// The upload stays in its folder; the user is told which accounts are full.
void TellFullComptes(const std::vector<FullCompte>& full)
{
    for (const FullCompte& compte : full) {
        PString message = PString::FromUTF8(
            compte.left == 1 ? "Le compte « ^1 » a atteint le nombre maximal d'opérations : une opération reçue du "
                               "téléphone n'a pas pu y être enregistrée. Elle reste dans le dossier Upload."
                             : "Le compte « ^1 » a atteint le nombre maximal d'opérations : ^2 opérations reçues du "
                               "téléphone n'ont pas pu y être enregistrées. Elles restent dans le dossier Upload.");
        message = ZEBSyncFillPlaceholders(message, '1', compte.name, '2',
                                          PString(std::to_string(compte.left).c_str()));
        CPAlert(message);
    }
}

// The upload's records read into the group, the synchronizer not listening; full: the
// accounts that could not take all their operations.
void ReadUploadData(ZEBUserPreferences* group, ZEBSynchroiOSSynchronizer* sync, const CPFileSpec& data,
                    std::vector<FullCompte>& full)
{
    ZEBSynchroiOSExchangeFile file(group, sync);
    CPPlistRef root = ZEBSyncOpenRoot(file, data);
    if (!root || root->Kind() != CPPlistKind::Dictionary)
        return;
    ZEBStackSynchronizeState quiet(sync, false);
    CPDialDialog dial(PString::FromUTF8("Chargement en cours..."), 0, 3);
    if (CPPlistRef parametres = root->Get("parametres"); parametres && parametres->Kind() == CPPlistKind::Dictionary) {
        ReadDevises(file, parametres);
        ReadColors(file, parametres);
        ReadCategories(file, parametres);
        ReadAffectations(file, parametres);
    }
    CPPlistRef comptes = root->Get("comptes");
    CPFileSpec groupFile{}, folder{};
    group->GetFileSpec(groupFile);
    if (!comptes || comptes->Kind() != CPPlistKind::Array || !CPGetParentFolder(groupFile, folder))
        return;
    const std::string folderPath = StringWithFileSpec(folder);
    const size_t count = comptes->Count();
    for (size_t i = 0; i < count; ++i) {
        dial.SetProgress(int(i * 100 / count));
        if (!ImportCompte(file, group, folderPath, comptes->At(i), full))
            break;
    }
}

} // namespace

bool ZEBSyncImportUploads(ZEBUserPreferences* group, const ZEBSynchroiOSUploadItem& item)
{
    if (!group)
        return false;
    const std::string upload = StringWithFileSpec(item.folder);
    const std::string id = fs::path(upload).filename().string();
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    if (!ZEBSyncIsPlainName(id) || PString::FromUTF8(id).ToUTF8() != id)
        return false;
    CPSetPString(prefs.groupe, PString::FromUTF8(id).ToStdString());
    group->SetSynchroiOSPrefs(prefs);
    if (!WriteDefaultList(group))
        return false;
    if (!Start(group, "Impossible de démarrer la synchronisation ! [1]"))
        return false;
    ZEBSynchroiOSSynchronizer* sync = ZEBSyncGetSynchronizer(group);
    if (!sync) {
        Alert("Impossible de démarrer la synchronisation ! [2]");
        return false;
    }
    std::vector<FullCompte> full;
    ReadUploadData(group, sync, item.data, full);
    try {
        group->StopPhoneSync();
    } catch (...) {
        Alert("Impossible d'arrêter la synchronisation !");
        return false;
    }
    // The real "Upload" folder of the upload, never reached through a link.
    const std::string uploadFolder = upload + "/Upload";
    if (!IsRealFolder(upload) || !IsRealFolder(uploadFolder)) {
        Alert("Impossible de trouver le dossier Upload !");
        return false;
    }
    std::error_code ec;
    // Operations a full account could not take stay in the upload, never lost.
    if (full.empty())
        fs::remove_all(uploadFolder, ec);
    else
        TellFullComptes(full);
    if (ec) {
        Alert("Impossible de supprimer le dossier Upload !");
        return false;
    }
    if (!ZEBSyncWriteGroupInfo(group)) {
        Alert("Impossible d'enregistrer le fichier groupe.plist !");
        return false;
    }
    if (!WriteDefaultList(group))
        return false;
    CPFileSpec groupFolder{};
    if (ZEBSyncGroupFolder(group, groupFolder, false)) {
        const std::string path = StringWithFileSpec(groupFolder);
        for (const char* name : {"data.plist", "events.plist", "id.plist"}) {
            const std::string file = path + "/" + name;
            if (Exists(file) && !fs::remove(file, ec)) {
                CPAlert(ZEBSyncFillMessage(PString::FromUTF8("Impossible de supprimer le fichier ^1 !"), PString(name)));
                return false;
            }
        }
    }
    if (!Start(group, "Impossible de démarrer la synchronisation ! [2]"))
        return false;
    sync = ZEBSyncGetSynchronizer(group);
    if (!sync) {
        Alert("Impossible de démarrer la synchronisation ! [2]");
        return false;
    }
    if (!ZEBSyncWriteBackup(group, sync))
        return false;
    if (!sync->Reload()) {
        Alert("Impossible de recharger les comptes !");
        return false;
    }
    group->GetSynchroiOSPrefs(prefs);
    prefs.on = true;
    group->SetSynchroiOSPrefs(prefs);
    CPNote(PString::FromUTF8("Les comptes ont été importés. Attendez que DropBox soit synchronisé et cliquez sur le "
                             "bouton OK de ZEB Money."));
    return true;
}

bool ZEBSyncListUploads(std::vector<ZEBSynchroiOSUploadItem>& out)
{
    out.clear();
    CPFileSpec groups{};
    if (!ZEBSyncGroupsFolder(groups, false))
        return false;
    const std::string root = StringWithFileSpec(groups);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (ZEBSyncIsPlainName(name) && IsRealFolder(root + "/" + name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string folder = root + "/" + name;
        ZEBSynchroiOSUploadItem item;
        if (!ReadUpload(folder, item.name) || !StringToFileSpec(folder, item.folder) ||
            !StringToFileSpec(folder + "/Upload/data.plist", item.data))
            continue;
        out.push_back(item);
    }
    return true;
}

PString ZEBSyncShownPhoneName(const PString& name)
{
    PString shown;
    for (int i = 1; i <= name.GetLength() && shown.GetLength() < 63; ++i) {
        const unsigned char c = name.At(i);
        if (c >= 0x20 && c != 0x7F)
            shown += c;
    }
    return shown;
}
