#include "sync/ZEBSynchroiOSActivation.h"

#include <filesystem>
#include <system_error>

#include "core/CPAlerts.h"
#include "core/CPMachineIdentifier.h"
#include "core/files/CPFileOperations.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSDataFile.h"

namespace fs = std::filesystem;

namespace {

void Alert(const char* utf8) { CPAlert(PString::FromUTF8(utf8)); }

// Steps 2 to 4 of the activation, shared with the resend.
bool PrepareGroupFolder(ZEBUserPreferences* group, const std::vector<ZEBSynchroiOSGroupeCompte>& accounts,
                        SInt16 months, bool shortNames)
{
    CPFileSpec folder{};
    if (!ZEBSyncGroupFolder(group, folder, true)) {
        ZEBSyncAlertFolderProblem(group, "Impossible de créer le dossier de synchronisation du groupe de compte !");
        return false;
    }
    if (!ZEBSyncWriteGroupInfo(group, ZEBSyncGetSynchronizer(group))) {
        Alert("Impossible d'enregistrer les informations du groupe !");
        return false;
    }
    if (!ZEBSyncWriteAccountList(group, months, accounts, shortNames)) {
        Alert("Impossible d'enregistrer la liste des comptes !");
        return false;
    }
    return true;
}

} // namespace

void ZEBSyncAlertFolderProblem(ZEBUserPreferences* group, const char* headline)
{
    PString message = PString::FromUTF8(headline);
    PString problem;
    if (ZEBSyncFolderProblem(group, problem)) {
        message += PString(" ");
        message += problem;
    }
    CPAlert(message);
}

bool ZEBSyncReadGroupInfo(ZEBUserPreferences* group, PString& name, PString& station)
{
    CPFileSpec file{};
    if (!ZEBSyncGroupInfoFile(group, file, true))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    return root && ZEBSyncGetText(root, "name", name) && ZEBSyncGetText(root, "station", station);
}

bool ZEBSyncCheckStation(ZEBUserPreferences* group)
{
    if (!group)
        return false;
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    if (!prefs.on)
        return false;
    if (prefs.groupe[0] == 0) {
        Alert("La synchronisation iPhone/iPad/iPod n'est pas correctement paramétrée. Retournez dans l'assistant.");
        return false;
    }
    CPFileSpec folder{};
    if (!ZEBSyncGroupsFolder(folder, false)) {
        Alert("Impossible de démarrer la synchronisation iPhone/iPad/iPod, le dossier DropBox est introuvable.");
        return false;
    }
    if (!ZEBSyncGroupFolder(group, folder, false)) {
        Alert("Impossible de démarrer la synchronisation iPhone/iPad/iPod, le dossier du groupe dans DropBox est "
              "introuvable.");
        return false;
    }
    PString name, station;
    if (!ZEBSyncReadGroupInfo(group, name, station)) {
        Alert("Impossible de lire les informations du groupe, retournez dans l'assistant de paramétrage.");
        return false;
    }
    Str255 machine = {};
    if (CPGetMachineIdentifier(machine) && !CPEqualStrings(machine, station, false))
        return CPAskYesNo(PString::FromUTF8("Ce groupe de comptes est synchronisé à partir d'un autre ordinateur. "
                                            "Confirmez-vous le changemement d'ordinateur ?"));
    return true;
}

bool ZEBSyncWriteAccountList(ZEBUserPreferences* group, SInt16 months,
                             const std::vector<ZEBSynchroiOSGroupeCompte>& accounts, bool shortNames)
{
    CPFileSpec file{};
    if (!ZEBSyncGroupInfoFile(group, file, true))
        return false;
    CPPropertyList plist;
    CPPlistRef root;
    if (ZEBSyncIsRealFile(file))
        root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        root = plist.NewRoot();
    root->Set("months", CPPlistObject::NewInteger(months));
    root->Set("shortNames", CPPlistObject::NewBoolean(shortNames));
    CPPlistRef array = CPPlistObject::NewArray(10);
    for (const ZEBSynchroiOSGroupeCompte& item : accounts) {
        CPPlistRef d = CPPlistObject::NewDictionary(3);
        d->Set("id", CPPlistObject::NewInteger(item.id));
        d->Set("name", CPPlistObject::NewString(PString(item.name).ToUTF8()));
        d->Set("shortname", CPPlistObject::NewString(PString(item.shortName).ToUTF8()));
        array->Append(d);
    }
    root->Set("accounts", array);
    return plist.Save(file);   // written atomically over the old one
}

bool ZEBSyncStart(ZEBUserPreferences* group, const std::vector<ZEBSynchroiOSGroupeCompte>& accounts, SInt16 months,
                  bool shortNames)
{
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    if (prefs.on) {
        Alert("La synchronisation est déjà active !");
        return false;
    }
    if (!PrepareGroupFolder(group, accounts, months, shortNames))
        return false;
    CPFileSpec folder{};
    ZEBSyncGroupFolder(group, folder, false);
    const std::string path = StringWithFileSpec(folder);
    for (const char* name : {"data.plist", "events.plist", "id.plist"}) {
        std::error_code ec;
        const std::string file = path + "/" + name;
        if (fs::symlink_status(file, ec).type() != fs::file_type::not_found && !fs::remove(file, ec)) {
            CPAlert(ZEBSyncFillMessage(PString::FromUTF8("Impossible de supprimer le fichier ^1 !"), PString(name)));
            return false;
        }
    }
    {
        std::error_code ec;
        const std::string synchros = path + "/Synchros";
        if (fs::symlink_status(synchros, ec).type() != fs::file_type::not_found) {
            fs::remove_all(synchros, ec);   // the entry itself, never through a link
            if (ec) {
                CPAlert(ZEBSyncFillMessage(PString::FromUTF8("Impossible de supprimer le dossier ^1 !"),
                                           PString("Synchros")));
                return false;
            }
        }
    }
    try {
        group->StartPhoneSync();
    } catch (...) {
        Alert("Impossible de démarrer la synchronisation ! [1]");
        return false;
    }
    ZEBSynchroiOSSynchronizer* sync = ZEBSyncGetSynchronizer(group);
    if (!sync || !group->IsPhoneSyncActive()) {
        Alert("Impossible de démarrer la synchronisation ! [2]");
        return false;
    }
    if (!ZEBSyncWriteBackup(group, sync))
        return false;
    group->GetSynchroiOSPrefs(prefs);   // with the id made meanwhile
    prefs.on = true;
    group->SetSynchroiOSPrefs(prefs);
    CPNote(PString::FromUTF8("La synchronisation est active. Attendez que DropBox soit synchronisé et synchronisez "
                             "ZEB Money."));
    return true;
}

bool ZEBSyncWriteBackup(ZEBUserPreferences* group, ZEBSynchroiOSSynchronizer* sync)
{
    CPFileSpec data{};
    ZEBSyncDataFile(group, data);
    if (CPIsEmptyFileSpec(data) || !ZEBSyncWriteDataFile(sync, data)) {
        Alert("Impossible de créer le fichier de backup !");
        return false;
    }
    return true;
}

bool ZEBSyncSendData(ZEBUserPreferences* group, const std::vector<ZEBSynchroiOSGroupeCompte>& accounts,
                     SInt16 months, bool shortNames)
{
    ZEBSynchroiOSSynchronizer* sync = ZEBSyncGetSynchronizer(group);
    if (!sync || !group->IsPhoneSyncActive()) {
        Alert("La synchronisation n'est pas active !");
        return false;
    }
    if (!PrepareGroupFolder(group, accounts, months, shortNames))
        return false;
    // A folder gone meanwhile is made again, with the desktop's entry.
    CPFileSpec synchros{};
    if (!ZEBSyncSynchrosFolder(group, synchros, true) || !sync->Reload()) {
        ZEBSyncAlertFolderProblem(group, "Impossible d'envoyer les données du groupe de comptes à ZEB Money !");
        return false;
    }
    CPNote(PString::FromUTF8("Les données ont été envoyées. Attendez que DropBox soit synchronisé et synchronisez "
                             "ZEB Money."));
    return true;
}

bool ZEBSyncStop(ZEBUserPreferences* group)
{
    CPFileSpec folder{};
    if (ZEBSyncGroupFolder(group, folder, false)) {
        std::error_code ec;
        fs::remove_all(StringWithFileSpec(folder), ec);
    }
    return true;
}
