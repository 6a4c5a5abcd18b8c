// The receipt tickets the phone application leaves in a group's synchronisation folder:
// Synchros/<peer>/Tickets/<ticket folder>/ with "ticket.plist" (its "id", and maybe a
// "date" and a "libelle"), "photo.png" and "sound.caf". The folder is shared with other
// machines, so every name and value read there is checked. The peers are those of
// synchros.plist other than the desktop; deleting a ticket tells its peer when the group
// has a synchronizer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CPDate.h"
#include "core/text/PString.h"

class ZEBCompteGroup;
class ZEBSynchroiOSSynchronizer;
class ZEBUserPreferences;

struct ZEBSynchroiOSTicket {
    SInt32 peer = 0;          // the peer's id in synchros.plist
    SInt32 id = 0;
    std::string plist;        // UTF-8 paths
    std::string folder;
    bool hasPicture = false;
    std::string picture;
    bool hasSound = false;
    std::string sound;
    // What the property list gives besides the id: a valid date (else 0), a label of
    // at most 99 characters.
    CPDate date = 0;
    PString libelle;
};

void ZEBSyncTicketInit(ZEBSynchroiOSTicket& ticket);

// The tickets under a "Synchros" folder: for each peer of its synchros.plist but the
// desktop, in the file's order, the ticket folders of its "Tickets" in name order. A peer
// or ticket folder that is a symbolic link or not one plain name is skipped; a ticket is
// listed only when its property list (XML or binary) gives an integer "id". False when
// the folder or its synchros.plist can not be read.
bool ZEBSyncReadTicketsIn(const std::string& synchrosFolder, std::vector<ZEBSynchroiOSTicket>& out);
// Removes the ticket's own folder (never through a link) when its peer is still one of
// synchros.plist; then the synchronizer, when given, tells that peer. False when the peer
// is unknown or the folder is not a real ticket folder of that peer's "Tickets".
bool ZEBSyncDeleteTicketIn(const std::string& synchrosFolder, const ZEBSynchroiOSTicket& ticket,
                           ZEBSynchroiOSSynchronizer* synchronizer);

// A group document's tickets: true when there is at least one.
bool ZEBSyncReadTickets(ZEBUserPreferences* group, std::vector<ZEBSynchroiOSTicket>& out);
// True when the ticket's peer is known and its folder was removed.
bool ZEBSyncDeleteTicket(ZEBUserPreferences* group, const ZEBSynchroiOSTicket& ticket);

// The group documents' tickets (ZEBUserPreferences::HasTickets, GetTickets and
// DeleteTicket) reach these: installed once at start-up, with the editors.
void ZEBSyncInstallTickets();

// Where a group's "Synchros" folder is: the synchronisation tree's (sync/
// ZEBSynchroiOSFiles.h), nothing created; empty when the group has none. Tests of an
// account without a group document may put another locator in place (an empty
// function restores this one); it then stands for the group documents' folder too.
using ZEBSyncFolderLocator = std::function<std::string(ZEBCompteGroup* group)>;
void ZEBSetSyncFolderLocator(ZEBSyncFolderLocator locator);
std::string ZEBSyncFolderOf(ZEBCompteGroup* group);

// The same for an account's group, through the locator; true when there is at least
// one ticket.
bool ZEBSyncReadTickets(ZEBCompteGroup* group, std::vector<ZEBSynchroiOSTicket>& out);
bool ZEBSyncDeleteTicket(ZEBCompteGroup* group, const ZEBSynchroiOSTicket& ticket);

// The root dictionary's "id" (integer), "date" (integer) and "libelle" (text) of a
// property list in XML or binary form; false without an integer id.
struct ZEBTicketPlistValues {
    bool hasId = false;
    SInt64 id = 0;
    bool hasDate = false;
    SInt64 date = 0;
    bool hasLabel = false;
    std::string labelUTF8;
};
bool ZEBReadTicketPlist(const std::string& bytes, ZEBTicketPlistValues& out);
