#include "sync/ZEBSynchroiOSTickets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "account/ZEBCompteGroup.h"
#include "core/files/CPFileSpec.h"
#include "core/formats/CPPlistObject.h"
#include "group/ZEBGroupContainer.h"
#include "sync/ZEBSyncValues.h"
#include "group/ZEBUserPreferences.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxPlistBytes = 1 << 20;

bool IsPlainName(const std::string& name) { return ZEBSyncIsPlainName(std::string_view(name)); }

bool IsRealFolder(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::is_directory(status);
}

bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return !ec && fs::is_regular_file(status);
}

// The plain, real sub-folders of a folder, in name order.
std::vector<std::string> SubFolders(const fs::path& folder, bool& ok)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    ok = !ec;
    if (ec)
        return names;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (IsPlainName(name) && IsRealFolder(entry.path()))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadSmallFile(const fs::path& path, std::string& out)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxPlistBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ReadPlist(const std::string& bytes, ZEBTicketPlistValues& out)
{
    CPPlistRef root = CPPlistFromBytes(bytes);
    if (!root || root->Kind() != CPPlistKind::Dictionary)
        return false;
    if (CPPlistRef id = root->Get("id"); id && id->Kind() == CPPlistKind::Integer) {
        out.hasId = true;
        out.id = id->IntegerValue();
    }
    if (CPPlistRef date = root->Get("date"); date && date->Kind() == CPPlistKind::Integer) {
        out.hasDate = true;
        out.date = date->IntegerValue();
    }
    if (CPPlistRef label = root->Get("libelle"); label && label->Kind() == CPPlistKind::String) {
        out.hasLabel = true;
        out.labelUTF8 = label->Text();
    }
    return true;
}

ZEBSyncFolderLocator& Locator()
{
    static ZEBSyncFolderLocator locator;
    return locator;
}

ZEBUserPreferences* PrefsOf(ZEBCompteGroup* group)
{
    auto* container = dynamic_cast<ZEBGroupContainer*>(group);
    return container ? container->GetGroup() : nullptr;
}

std::string SynchrosOf(ZEBUserPreferences* prefs)
{
    CPFileSpec synchros{};
    if (!prefs || !ZEBSyncSynchrosFolder(prefs, synchros, false))
        return {};
    return StringWithFileSpec(synchros);
}

std::string DefaultFolder(ZEBCompteGroup* group) { return SynchrosOf(PrefsOf(group)); }

bool ReadPeers(const std::string& synchrosFolder, std::vector<ZEBSynchroiOSSynchro>& peers)
{
    CPFileSpec file{};
    return !synchrosFolder.empty() && IsRealFolder(synchrosFolder) &&
           StringToFileSpec(synchrosFolder + "/synchros.plist", file) && ZEBSyncReadPeersIn(file, peers, true);
}

} // namespace

void ZEBSyncTicketInit(ZEBSynchroiOSTicket& ticket) { ticket = ZEBSynchroiOSTicket(); }

bool ZEBReadTicketPlist(const std::string& bytes, ZEBTicketPlistValues& out)
{
    out = ZEBTicketPlistValues();
    return ReadPlist(bytes, out) && out.hasId;
}

bool ZEBSyncReadTicketsIn(const std::string& synchrosFolder, std::vector<ZEBSynchroiOSTicket>& out)
{
    out.clear();
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ReadPeers(synchrosFolder, peers))
        return false;
    for (const ZEBSynchroiOSSynchro& peer : peers) {
        const fs::path tickets = fs::path(synchrosFolder) / peer.key.ToUTF8() / "Tickets";
        if (!IsRealFolder(fs::path(synchrosFolder) / peer.key.ToUTF8()) || !IsRealFolder(tickets))
            continue;
        bool read = false;
        for (const std::string& name : SubFolders(tickets, read)) {
            const fs::path folder = tickets / name;
            const fs::path plist = folder / "ticket.plist";
            std::string bytes;
            ZEBTicketPlistValues values;
            if (!IsRegularFile(plist) || !ReadSmallFile(plist, bytes) || !ZEBReadTicketPlist(bytes, values))
                continue;
            if (values.id < INT32_MIN || values.id > INT32_MAX)
                continue;
            ZEBSynchroiOSTicket ticket;
            ticket.peer = peer.id;
            ticket.id = SInt32(values.id);
            ticket.folder = folder.string();
            ticket.plist = plist.string();
            ticket.picture = (folder / "photo.png").string();
            ticket.hasPicture = IsRegularFile(ticket.picture);
            ticket.sound = (folder / "sound.caf").string();
            ticket.hasSound = IsRegularFile(ticket.sound);
            if (values.hasDate && values.date > 0 && values.date <= SInt64(UINT32_MAX))
                ticket.date = CPDate(values.date);
            if (values.hasLabel) {
                PString label = ZEBSyncPhoneText(values.labelUTF8);
                if (label.GetLength() > 99)
                    label.SetLength(99);
                ticket.libelle = label;
            }
            out.push_back(ticket);
        }
    }
    return true;
}

bool ZEBSyncDeleteTicketIn(const std::string& synchrosFolder, const ZEBSynchroiOSTicket& ticket,
                           ZEBSynchroiOSSynchronizer* synchronizer)
{
    std::vector<ZEBSynchroiOSSynchro> peers;
    if (!ReadPeers(synchrosFolder, peers))
        return false;
    const auto peer = std::find_if(peers.begin(), peers.end(),
                                   [&](const ZEBSynchroiOSSynchro& p) { return p.id == ticket.peer; });
    if (peer == peers.end())
        return false;
    // Only a real folder of that peer's own "Tickets".
    const fs::path folder(ticket.folder);
    const fs::path tickets = fs::path(synchrosFolder) / peer->key.ToUTF8() / "Tickets";
    if (ticket.folder.empty() || !IsPlainName(folder.filename().string()) || folder.parent_path() != tickets ||
        !IsRealFolder(fs::path(synchrosFolder) / peer->key.ToUTF8()) || !IsRealFolder(tickets) ||
        !IsRealFolder(folder))
        return false;
    std::error_code ec;
    fs::remove_all(folder, ec);   // links inside are removed, never followed
    if (ec)
        return false;
    if (synchronizer)
        synchronizer->TicketDeleted(*peer, ticket.id);
    return true;
}

bool ZEBSyncReadTickets(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSTicket>& out)
{
    out.clear();
    const std::string folder = SynchrosOf(group);
    return !folder.empty() && ZEBSyncReadTicketsIn(folder, out) && !out.empty();
}

bool ZEBSyncDeleteTicket(ZEBUserPreferences* group, const ZEBSynchroiOSTicket& ticket)
{
    const std::string folder = SynchrosOf(group);
    return !folder.empty() && ZEBSyncDeleteTicketIn(folder, ticket, ZEBSyncGetSynchronizer(group));
}

void ZEBSetSyncFolderLocator(ZEBSyncFolderLocator locator) { Locator() = std::move(locator); }

void ZEBSyncInstallTickets()
{
    // A test's locator stands for every group's folder, documents included.
    auto folderOf = [](ZEBUserPreferences& group) { return Locator() ? Locator()(nullptr) : SynchrosOf(&group); };
    ZEBUserPreferences::Tickets().read = [folderOf](ZEBUserPreferences& group, std::vector<ZEBSynchroiOSTicket>* out) {
        std::vector<ZEBSynchroiOSTicket> found;
        std::vector<ZEBSynchroiOSTicket>& tickets = out ? *out : found;
        tickets.clear();
        const std::string folder = folderOf(group);
        return !folder.empty() && ZEBSyncReadTicketsIn(folder, tickets) && !tickets.empty();
    };
    ZEBUserPreferences::Tickets().remove = [folderOf](ZEBUserPreferences& group, const ZEBSynchroiOSTicket& ticket) {
        const std::string folder = folderOf(group);
        return !folder.empty() && ZEBSyncDeleteTicketIn(folder, ticket, ZEBSyncGetSynchronizer(&group));
    };
}

std::string ZEBSyncFolderOf(ZEBCompteGroup* group)
{
    return Locator() ? Locator()(group) : DefaultFolder(group);
}

bool ZEBSyncReadTickets(ZEBCompteGroup* group, std::vector<ZEBSynchroiOSTicket>& out)
{
    out.clear();
    const std::string folder = ZEBSyncFolderOf(group);
    return !folder.empty() && ZEBSyncReadTicketsIn(folder, out) && !out.empty();
}

bool ZEBSyncDeleteTicket(ZEBCompteGroup* group, const ZEBSynchroiOSTicket& ticket)
{
    const std::string folder = ZEBSyncFolderOf(group);
    return !folder.empty() && ZEBSyncDeleteTicketIn(folder, ticket, ZEBSyncGetSynchronizer(PrefsOf(group)));
}
