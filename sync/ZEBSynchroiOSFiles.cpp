#include "sync/ZEBSynchroiOSFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#include "account/ZEBCompte.h"
#include "core/files/CPDropboxFolder.h"
#include "core/files/CPFileOperations.h"
#include "core/CPMachineIdentifier.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPreferences.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBUserSynchronizer.h"

namespace fs = std::filesystem;

namespace {

enum class Entry { Missing, Folder, File, Other };

// What is at the path, never following a link (a link is Other).
Entry Probe(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Other;
    if (S_ISDIR(info.st_mode))
        return Entry::Folder;
    if (S_ISREG(info.st_mode))
        return Entry::File;
    return Entry::Other;
}

std::string Path(const CPFileSpec& spec) { return StringWithFileSpec(spec); }

bool ToSpec(const std::string& path, CPFileSpec& out)
{
    CPFileSpec spec{};
    if (!StringToFileSpec(path, spec))
        return false;
    out = spec;
    return true;
}

// A real sub-folder of a real folder, made when asked.
bool SubFolder(const std::string& parent, std::string_view name, bool create, std::string& out)
{
    if (!ZEBSyncIsPlainName(name))
        return false;
    const std::string path = parent + "/" + std::string(name);
    switch (Probe(path)) {
    case Entry::Folder:
        out = path;
        return true;
    case Entry::Missing:
        if (!create)
            return false;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (Probe(path) != Entry::Folder)
            return false;
        out = path;
        return true;
    default:
        return false;
    }
}

bool SubFolderSpec(const CPFileSpec& parent, std::string_view name, bool create, CPFileSpec& out)
{
    std::string path;
    return SubFolder(Path(parent), name, create, path) && ToSpec(path, out);
}

bool FileIn(const CPFileSpec& folder, std::string_view name, CPFileSpec& out)
{
    return ZEBSyncIsPlainName(name) && ToSpec(Path(folder) + "/" + std::string(name), out);
}

// The cloud folder: it must exist (it may itself be a link the user made).
bool CloudFolder(CPFileSpec& out)
{
    CPFileSpec cloud{};
    if (!CPGetDropboxFolder(cloud))
        return false;
    std::error_code ec;
    if (!fs::is_directory(Path(cloud), ec))
        return false;
    out = cloud;
    return true;
}

PString GroupFileName(ZEBUserPreferences* group)
{
    Str255 name = {};
    group->GetFileName(name);
    return PString(name);
}

// The group's id, made when asked and missing.
bool SyncId(ZEBUserPreferences* group, bool create, std::string& out)
{
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    if (prefs.groupe[0] == 0) {
        if (!create)
            return false;
        std::string id = GroupFileName(group).ToStdString().substr(0, 25);
        id += '-';
        std::mt19937 random(
            UInt32(std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFF));
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (int i = 0; i < 5; ++i)
            id += char('A' + std::min(24, int(25 * uniform(random))));
        CPSetPString(prefs.groupe, id);
        group->SetSynchroiOSPrefs(prefs);
    }
    out = PString(prefs.groupe).ToUTF8();
    return ZEBSyncIsPlainName(out);
}

bool GroupFolderFile(ZEBUserPreferences* group, std::string_view name, bool create, CPFileSpec& out,
                     bool& folderExists)
{
    CPFileSpec folder{};
    folderExists = ZEBSyncGroupFolder(group, folder, create);
    return folderExists && FileIn(folder, name, out);
}

CPPlistRef PeerEntry(const CPPlistRef& root, const std::string& key)
{
    CPPlistRef value = root->Get(key);
    return value && value->Kind() == CPPlistKind::Dictionary ? value : nullptr;
}

} // namespace

ZEBSynchroiOSSynchro ZEBSyncDesktopPeer()
{
    ZEBSynchroiOSSynchro desktop;
    desktop.id = 1;
    desktop.key = PString("Desktop");
    return desktop;
}

bool ZEBSyncIsPlainName(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name[0] == '.')
        return false;
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool ZEBSyncIsPlainName(ConstStr255Param name)
{
    return name && ZEBSyncIsPlainName(PString(name).ToUTF8());
}

bool ZEBSyncIsRealFile(const CPFileSpec& file) { return Probe(Path(file)) == Entry::File; }

CPPlistRef ZEBSyncOpenRoot(CPPropertyList& plist, const CPFileSpec& file)
{
    if (!ZEBSyncIsRealFile(file))
        return nullptr;
    return plist.OpenRoot(file);
}

// --- Folders ------------------------------------------------------------------------------

bool ZEBSyncHasDropbox(CPFileSpec& out) { return CloudFolder(out); }

bool ZEBSyncAppFolder(CPFileSpec& out, bool create)
{
    CPFileSpec cloud{};
    return CloudFolder(cloud) && SubFolderSpec(cloud, "ZEB Money", create, out);
}

bool ZEBSyncGroupsFolder(CPFileSpec& out, bool create)
{
    CPFileSpec app{}, synchro{};
    return ZEBSyncAppFolder(app, create) && SubFolderSpec(app, "Synchro", create, synchro) &&
           SubFolderSpec(synchro, "Groupes", create, out);
}

bool ZEBSyncGroupFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create)
{
    if (!group)
        return false;
    std::string id;
    if (!SyncId(group, create, id))
        return false;
    CPFileSpec groups{};
    return ZEBSyncGroupsFolder(groups, create) && SubFolderSpec(groups, id, create, out);
}

bool ZEBSyncSynchrosFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create)
{
    CPFileSpec folder{}, synchros{};
    if (!ZEBSyncGroupFolder(group, folder, create) || !SubFolderSpec(folder, "Synchros", create, synchros))
        return false;
    if (create) {
        std::string desktop;
        if (Probe(Path(synchros) + "/Desktop") == Entry::Missing) {
            if (!SubFolder(Path(synchros), "Desktop", true, desktop))
                return false;
            CPFileSpec file{};
            if (FileIn(synchros, "synchros.plist", file) && Probe(Path(file)) == Entry::Missing) {
                CPPropertyList plist;
                CPPlistRef root = plist.NewRoot();
                CPPlistRef entry = plist.NewDictionaryForKey(root, PString("Desktop"), 3);
                plist.SetString(entry, PString("name"), PString());
                plist.SetShort(entry, PString("id"), 1);
                plist.SetLong(entry, PString("status"), 1);
                plist.Save(file);
            }
        }
    }
    out = synchros;
    return true;
}

bool ZEBSyncSynchrosFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    CPFileSpec synchros{}, file{};
    if (!ZEBSyncSynchrosFolder(group, synchros, false) || !FileIn(synchros, "synchros.plist", file))
        return false;
    out = file;
    return ZEBSyncIsRealFile(file);
}

bool ZEBSyncEventsFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    bool folder = false;
    return GroupFolderFile(group, "events.plist", true, out, folder) && ZEBSyncIsRealFile(out);
}

bool ZEBSyncIDFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    bool folder = false;
    return GroupFolderFile(group, "id.plist", true, out, folder) && ZEBSyncIsRealFile(out);
}

bool ZEBSyncLogFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    bool folder = false;
    return GroupFolderFile(group, "log.txt", true, out, folder);
}

bool ZEBSyncDataFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    bool folder = false;
    return GroupFolderFile(group, "data.plist", false, out, folder) && ZEBSyncIsRealFile(out);
}

bool ZEBSyncGeolocFile(ZEBUserPreferences* group, CPFileSpec& out)
{
    bool folder = false;
    return GroupFolderFile(group, "geolocalisations.plist", true, out, folder);
}

bool ZEBSyncGroupInfoFile(ZEBUserPreferences* group, CPFileSpec& out, bool create)
{
    bool folder = false;
    return GroupFolderFile(group, "groupe.plist", create, out, folder);
}

bool ZEBSyncPeerFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out, bool create)
{
    CPFileSpec synchros{};
    return ZEBSyncSynchrosFolder(group, synchros, create) &&
           SubFolderSpec(synchros, PString(peer.key).ToUTF8(), create, out);
}

static bool PeerSubFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, const char* name,
                          CPFileSpec& out, bool create)
{
    CPFileSpec folder{};
    return ZEBSyncPeerFolder(group, peer, folder, create) && SubFolderSpec(folder, name, create, out);
}

bool ZEBSyncPeerEventsFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                             bool create)
{
    return PeerSubFolder(group, peer, "Events", out, create);
}

bool ZEBSyncPeerArchivesFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                               bool create)
{
    return PeerSubFolder(group, peer, "Archives", out, create);
}

bool ZEBSyncPeerTicketsFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                              bool create)
{
    return PeerSubFolder(group, peer, "Tickets", out, create);
}

bool ZEBSyncDesktopEventsFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create)
{
    return ZEBSyncPeerEventsFolder(group, ZEBSyncDesktopPeer(), out, create);
}

bool ZEBSyncDesktopArchivesFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create)
{
    return ZEBSyncPeerArchivesFolder(group, ZEBSyncDesktopPeer(), out, create);
}

bool ZEBSyncPeerEventsFile(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                           bool create)
{
    CPFileSpec events{};
    return ZEBSyncPeerEventsFolder(group, peer, events, create) && FileIn(events, "events_01.plist", out);
}

bool ZEBSyncListDesktopEvents(ZEBUserPreferences* group, std::vector<CPFileSpec>& out)
{
    out.clear();
    CPFileSpec events{};
    if (!ZEBSyncDesktopEventsFolder(group, events, false))
        return false;
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(Path(events), ec)) {
        const std::string name = entry.path().filename().string();
        if (ZEBSyncIsPlainName(name) && Probe(entry.path().string()) == Entry::File)
            names.push_back(name);
    }
    if (ec)
        return false;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        CPFileSpec file{};
        if (FileIn(events, name, file))
            out.push_back(file);
    }
    return true;
}

std::string ZEBSyncShownPath(const std::string& path)
{
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && prefix != "//" && path.rfind(prefix, 0) == 0)
        return "~/" + path.substr(prefix.size());
    return path;
}

namespace {

std::string FolderReason(int error)
{
    switch (error) {
    case EACCES: case EPERM: return "accès refusé";
    case EROFS: return "le disque est en lecture seule";
    case ENOSPC: case EDQUOT: return "le disque est plein";
    case ENOENT: return "un dossier du chemin est introuvable";
    case ENAMETOOLONG: return "le nom est trop long";
    default: return "erreur système n° " + std::to_string(error);
    }
}

} // namespace

bool ZEBSyncFolderProblem(ZEBUserPreferences* group, PString& out)
{
    CPFileSpec cloud{};
    if (!group || !CloudFolder(cloud))
        return false;
    std::vector<std::string> names = {"ZEB Money", "Synchro", "Groupes"};
    ZEBUserSynchroiOSPrefs prefs;
    group->GetSynchroiOSPrefs(prefs);
    if (prefs.groupe[0] != 0)
        for (const std::string& name : {PString(prefs.groupe).ToUTF8(), std::string("Synchros"), std::string("Desktop"),
                                        std::string("Events")})
            names.push_back(name);
    std::string path = Path(cloud), text;
    for (size_t i = 0; i < names.size() && text.empty(); ++i) {
        if (!ZEBSyncIsPlainName(names[i]))
            return false;
        path += "/" + names[i];
        const std::string shown = ZEBSyncShownPath(path);
        switch (Probe(path)) {
        case Entry::Missing:
            if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
                text = "Le dossier « " + shown + " » ne peut pas être créé : " + FolderReason(errno) + ".";
            break;
        case Entry::Folder:
            // What the synchronisation writes in: the group's folder and below.
            if (i >= 3 && names[i] != "Desktop" && ::access(path.c_str(), W_OK | X_OK) != 0)
                text = "Le dossier « " + shown + " » ne peut pas être modifié : " + FolderReason(errno) + ".";
            break;
        default:
            text = "« " + shown + " » n'est pas un dossier.";
            break;
        }
    }
    if (text.empty())
        return false;
    out = ZEBSyncShownText(text);
    return true;
}

// --- groupe.plist ---------------------------------------------------------------------------------

bool ZEBSyncWriteGroupInfo(ZEBUserPreferences* group, ZEBUserSynchronizer* log)
{
    CPFileSpec file{};
    if (!ZEBSyncGroupInfoFile(group, file, true))
        return false;
    CPPropertyList plist;
    CPPlistRef root;
    const Entry there = Probe(Path(file));
    if (there != Entry::Missing) {
        root = ZEBSyncOpenRoot(plist, file);
        if (!root) {
            // Kept aside rather than lost; the new file starts afresh.
            const std::string backup = Path(file) + ".bak";
            if (Probe(backup) == Entry::Folder || std::rename(Path(file).c_str(), backup.c_str()) != 0)
                return false;
            if (log) {
                try {
                    log->LogError(PString::FromUTF8("Fichier groupe.plist illisible, renommé groupe.plist.bak !"));
                } catch (...) {
                }
            }
        }
    }
    if (!root)
        root = plist.NewRoot();
    plist.SetString(root, PString("name"), GroupFileName(group));
    Str255 station = {};
    if (!CPGetMachineIdentifier(station))
        station[0] = 0;
    plist.SetString(root, PString("station"), station);
    return plist.Save(file);
}

bool ZEBSyncReadAccountList(ZEBUserPreferences* group, SInt16& months,
                            std::vector<ZEBSynchroiOSGroupeCompte>& accounts, bool& shortNames)
{
    CPFileSpec file{};
    if (!ZEBSyncGroupInfoFile(group, file, true))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        return false;
    CPPlistRef list = root->Get("accounts");
    if (!list || list->Kind() != CPPlistKind::Array)
        return false;
    SInt64 m = 12;
    months = ZEBSyncGetInteger(root, "months", 0, 32767, m) ? SInt16(m) : 12;
    bool names = true;
    shortNames = ZEBSyncGetBool(root, "shortNames", names) ? names : true;
    accounts.clear();
    for (const CPPlistRef& element : list->Elements()) {
        if (!element || element->Kind() != CPPlistKind::Dictionary)
            continue;
        ZEBSynchroiOSGroupeCompte item;
        if (element->Get("id") && !ZEBSyncGetShort(element, "id", item.id))
            continue;   // an id that no 16-bit field holds names no account
        ZEBSyncGetText(element, "name", item.name);
        ZEBSyncGetText(element, "shortname", item.shortName);
        accounts.push_back(item);
    }
    return true;
}

PString ZEBSyncShortName(ConstStr255Param name)
{
    std::string text = PString(name).ToStdString();
    static const std::string word = "compte ";
    for (bool found = true; found;) {
        found = false;
        for (size_t i = 0; i + word.size() <= text.size(); ++i) {
            bool same = true;
            for (size_t j = 0; j < word.size() && same; ++j)
                same = std::tolower(UInt8(text[i + j])) == UInt8(word[j]);
            if (same) {
                text.erase(i, word.size());
                found = true;
                break;
            }
        }
    }
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    PString out;
    CPSetPString(out, text);
    return out;
}

void ZEBSyncDefaultAccountList(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSGroupeCompte>& accounts)
{
    accounts.clear();
    if (!group)
        return;
    const SInt16 count = group->CountAccounts();
    for (SInt16 i = 1; i <= count; ++i) {
        ResID id = 0;
        CPFileSpec file{};
        if (!group->GetAccountIdAt(i, id) || !group->ResolveAccountFile(i, file, false))
            continue;
        ZEBGroupAccount* open = nullptr;
        if (group->FindOpenAccount(i, open, false) && open) {
            auto* account = dynamic_cast<ZEBCompte*>(open);
            if (account && account->IsSecuritiesAccount())
                continue;
        }
        ZEBSynchroiOSGroupeCompte item;
        item.id = id;
        Str255 name = {};
        CPGetFileName(file, name, false);
        item.name = PString(name);
        item.shortName = ZEBSyncShortName(name);
        accounts.push_back(item);
    }
}

bool ZEBSyncIsCompteListed(ZEBUserPreferences* group, ResID accountId)
{
    SInt16 months = 12;
    bool shortNames = true;
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    if (!ZEBSyncReadAccountList(group, months, accounts, shortNames))
        ZEBSyncDefaultAccountList(group, accounts);
    return std::any_of(accounts.begin(), accounts.end(),
                       [&](const ZEBSynchroiOSGroupeCompte& a) { return a.id == accountId; });
}

// --- synchros.plist ------------------------------------------------------------------------------

bool ZEBSyncReadPeers(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSSynchro>& out, bool excludeDesktop)
{
    out.clear();
    CPFileSpec file{};
    return ZEBSyncSynchrosFile(group, file) && ZEBSyncReadPeersIn(file, out, excludeDesktop);
}

bool ZEBSyncReadPeersIn(const CPFileSpec& file, std::vector<ZEBSynchroiOSSynchro>& out, bool excludeDesktop)
{
    out.clear();
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        return false;
    for (const auto& [key, value] : root->Entries()) {
        if (!value || value->Kind() != CPPlistKind::Dictionary)
            continue;
        ZEBSynchroiOSSynchro peer;
        peer.key = PString::FromUTF8(key);
        if (!value->Get("id"))
            break;
        if (!ZEBSyncGetShort(value, "id", peer.id))
            continue;
        if (!ZEBSyncGetText(value, "name", peer.name) && peer.id != 1)
            break;
        SInt64 status = 1;
        peer.status = ZEBSyncGetInteger(value, "status", INT32_MIN, INT32_MAX, status) ? SInt32(status) : 1;
        // A key that is no plain folder name (or was cut) names no folder of ours.
        if (!ZEBSyncIsPlainName(key) || peer.key.ToUTF8() != key)
            continue;
        if (peer.id == 1 && excludeDesktop)
            continue;
        out.push_back(peer);
    }
    return true;
}

bool ZEBSyncWritePeersStatus(ZEBUserPreferences* group, SInt32 status, bool excludeDesktop)
{
    CPFileSpec file{};
    if (!ZEBSyncSynchrosFile(group, file))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        return false;
    for (const auto& [key, value] : root->Entries()) {
        if (!value || value->Kind() != CPPlistKind::Dictionary || !value->Get("id"))
            continue;
        SInt64 id = 0;
        if (ZEBSyncIntegerOf(value->Get("id"), INT64_MIN, INT64_MAX, id) && id == 1 && excludeDesktop)
            continue;
        value->Set("status", CPPlistObject::NewInteger(status));
    }
    return plist.Save(file);
}

bool ZEBSyncSetPeersStatus(ZEBUserPreferences* group, bool excludeDesktop)
{
    return ZEBSyncWritePeersStatus(group, 1, excludeDesktop);
}

bool ZEBSyncRemovePeer(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer)
{
    CPFileSpec file{}, folder{};
    if (!ZEBSyncSynchrosFile(group, file) || !ZEBSyncPeerFolder(group, peer, folder, false))
        return false;
    CPPropertyList plist;
    CPPlistRef root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        return false;
    std::vector<std::string> keys;
    for (const auto& entry : root->Entries())
        keys.push_back(entry.first);
    for (const std::string& key : keys) {
        CPPlistRef entry = PeerEntry(root, key);
        SInt64 id = 0;
        if (!entry || !ZEBSyncIntegerOf(entry->Get("id"), INT64_MIN, INT64_MAX, id) || id != peer.id)
            continue;
        root->Remove(key);
        if (!plist.Save(file))
            continue;
        // The peer's own real folder, under the group's "Synchros"; links inside are
        // removed, never followed.
        std::error_code ec;
        if (Probe(Path(folder)) != Entry::Folder)
            return false;
        fs::remove_all(Path(folder), ec);
        return !ec;
    }
    return false;
}
