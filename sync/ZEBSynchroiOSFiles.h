// The phone synchronisation's tree in the cloud folder, its files and their records.
//
//   <cloud>/ZEB Money/Synchro/Groupes/<synchronisation id>/   the group folder:
//       groupe.plist  data.plist  events.plist  id.plist  log.txt
//       geolocalisations.plist  Upload/data.plist
//       Synchros/synchros.plist                  the peers, by key
//       Synchros/Desktop/Events/                 what the phones write for the desktop
//       Synchros/<peer>/Events/events_01.plist   what the desktop writes for a phone
//       Synchros/<peer>/Archives/, Tickets/
//
// The synchronisation id is made once from the group file's name (its first 25
// characters, "-" and five capital letters 'A' to 'Y') and kept in the group's
// ZEBUserSynchroiOSPrefs.
//
// The folder is written by the phones and by anyone who can reach it: every name
// taken from a file or a record (the id, a peer key) is accepted only as one plain
// component, nothing below the cloud folder is ever reached through a symbolic link,
// and what is created or removed lies under the group's folder. A file that does not
// read (missing, a link, too large, not a property list) counts as absent.
//
// Every call resolves the tree again; nothing is cached. Results are false when the
// item cannot be found or made; none shows a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"
#include "storage/CPPropertyList.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"

class ZEBSynchroiOSSynchronizer;
class ZEBUserPreferences;
class ZEBUserSynchronizer;

// An account of the synchronised list.
struct ZEBSynchroiOSGroupeCompte {
    SInt16 id = 0;
    PString name;
    PString shortName;
};

// A peer of synchros.plist: "Desktop" (id 1) is this computer, the others are phones.
struct ZEBSynchroiOSSynchro {
    SInt16 id = 0;
    PString name;
    PString key;     // its folder under "Synchros"
    SInt32 status = 1;
};

// The desktop's own peer.
ZEBSynchroiOSSynchro ZEBSyncDesktopPeer();

// One plain name: not empty, at most 255 bytes, no "/", NUL or control character, not
// "." or "..", no leading ".".
bool ZEBSyncIsPlainName(std::string_view utf8);
bool ZEBSyncIsPlainName(ConstStr255Param name);

// The root of a shared file read into the list (its root replaced), or null when the
// file is not a real file or does not read.
CPPlistRef ZEBSyncOpenRoot(CPPropertyList& plist, const CPFileSpec& file);
// Whether the path is a real file (not a link, not a folder).
bool ZEBSyncIsRealFile(const CPFileSpec& file);

// --- Folders ---------------------------------------------------------------------------
bool ZEBSyncHasDropbox(CPFileSpec& out);
bool ZEBSyncAppFolder(CPFileSpec& out, bool create);     // "ZEB Money"
bool ZEBSyncGroupsFolder(CPFileSpec& out, bool create);  // "ZEB Money/Synchro/Groupes"
// The group's folder; with create, the synchronisation id is made when missing.
bool ZEBSyncGroupFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create);
// "Synchros"; with create also "Synchros/Desktop" and, when missing, a synchros.plist
// holding only the desktop's entry.
bool ZEBSyncSynchrosFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create);
// synchros.plist; true only when it exists (nothing created).
bool ZEBSyncSynchrosFile(ZEBUserPreferences* group, CPFileSpec& out);
// Files of the group folder. Events, id, log and geolocations: the folder created when
// needed; data: not. True when the file exists (events, id, data) or when the folder
// does (log, geolocations).
bool ZEBSyncEventsFile(ZEBUserPreferences* group, CPFileSpec& out);
bool ZEBSyncIDFile(ZEBUserPreferences* group, CPFileSpec& out);
bool ZEBSyncLogFile(ZEBUserPreferences* group, CPFileSpec& out);
bool ZEBSyncDataFile(ZEBUserPreferences* group, CPFileSpec& out);
bool ZEBSyncGeolocFile(ZEBUserPreferences* group, CPFileSpec& out);
bool ZEBSyncGroupInfoFile(ZEBUserPreferences* group, CPFileSpec& out, bool create);   // groupe.plist
// A peer's folder under "Synchros" (by its key) and its sub-folders.
bool ZEBSyncPeerFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out, bool create);
bool ZEBSyncPeerEventsFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                             bool create);
bool ZEBSyncPeerArchivesFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                               bool create);
bool ZEBSyncPeerTicketsFolder(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                              bool create);
bool ZEBSyncDesktopEventsFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create);
bool ZEBSyncDesktopArchivesFolder(ZEBUserPreferences* group, CPFileSpec& out, bool create);
// "events_01.plist" of the peer's "Events"; true when that folder exists.
bool ZEBSyncPeerEventsFile(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer, CPFileSpec& out,
                           bool create);
// The real files of "Synchros/Desktop/Events", by name; false without the folder.
bool ZEBSyncListDesktopEvents(ZEBUserPreferences* group, std::vector<CPFileSpec>& out);
// A folder's path as the user is shown it: from "~" when it lies in the home folder.
std::string ZEBSyncShownPath(const std::string& path);
// Why the synchronisation cannot write its folders, as the user is told: the first of the
// cloud folder's "ZEB Money/Synchro/Groupes/<id>/Synchros/Desktop/Events" that is missing
// and cannot be made, is no folder, or (the group's folder and below) cannot be written,
// with the system's reason. False, nothing said, when every one is there and writable.
bool ZEBSyncFolderProblem(ZEBUserPreferences* group, PString& out);

// --- groupe.plist --------------------------------------------------------------------------
// "name" (the group file's name) and "station" (this computer's identifier, empty
// when none) written, the other keys kept. A file that exists but does not read is
// first renamed "groupe.plist.bak" (and logged when a synchronizer is given). True
// when saved.
bool ZEBSyncWriteGroupInfo(ZEBUserPreferences* group, ZEBUserSynchronizer* log = nullptr);
// "months" (12 when absent), "shortNames" (true when absent) and the "accounts"
// array; true only when it has one. Outputs untouched when the file does not read.
bool ZEBSyncReadAccountList(ZEBUserPreferences* group, SInt16& months,
                            std::vector<ZEBSynchroiOSGroupeCompte>& accounts, bool& shortNames);
// Every account of the group but the open securities accounts, by file name without
// extension, "Compte " dropped from the short name.
void ZEBSyncDefaultAccountList(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSGroupeCompte>& accounts);
// The short name of an account name: every "Compte " removed (any case), the first
// letter upper-cased.
PString ZEBSyncShortName(ConstStr255Param name);
// Whether the account id is in the list (read, else the default one).
bool ZEBSyncIsCompteListed(ZEBUserPreferences* group, ResID accountId);

// --- synchros.plist ------------------------------------------------------------------------
// The peers in the file's order; an entry without "id", or without "name" when its id
// is not 1, ends the list there. True when the file could be read.
bool ZEBSyncReadPeers(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSSynchro>& out, bool excludeDesktop);
// The same from a synchros.plist given by its path.
bool ZEBSyncReadPeersIn(const CPFileSpec& file, std::vector<ZEBSynchroiOSSynchro>& out, bool excludeDesktop);
// Every entry's "status" (the desktop's too unless excluded); true when saved.
bool ZEBSyncWritePeersStatus(ZEBUserPreferences* group, SInt32 status, bool excludeDesktop);
// Status 1 on the peers.
bool ZEBSyncSetPeersStatus(ZEBUserPreferences* group, bool excludeDesktop);
// The peer's entry removed from synchros.plist and, once saved, its real folder.
bool ZEBSyncRemovePeer(ZEBUserPreferences* group, const ZEBSynchroiOSSynchro& peer);
