// The groups a phone uploaded to the cloud folder: a folder of "Groupes" made by the
// phone (no data.plist of its own; Synchros/synchros.plist with the phone's entry and
// its folder; Upload/data.plist with the group's records). The folder's name is the
// synchronisation id. Only real folders named by one plain component are taken, never
// through a link.
#pragma once

#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class ZEBUserPreferences;

struct ZEBSynchroiOSUploadItem {
    CPFileSpec folder{};   // the upload folder in "Groupes"
    CPFileSpec data{};     // its Upload/data.plist
    PString name;          // the phone's name, as the phone gave it
};

// The uploads in "Groupes", by folder name; the phone is the first entry of synchros.plist
// whose "id" is not 1, with a "name" and a real folder in "Synchros". True when
// "Groupes" exists (nothing is created).
bool ZEBSyncListUploads(std::vector<ZEBSynchroiOSUploadItem>& out);

// Turns the upload into account files beside the group file and a running
// synchronisation: the group's settings take the upload's id, the upload's records are
// read without outbound events, "Upload" is removed and the synchronisation restarts
// with a fresh data.plist. Talks to the user through alerts and stops at the first
// failing step, keeping the accounts made; an account whose name is not one plain file
// name, or whose file exists, is skipped with an alert. True when "on" was set.
bool ZEBSyncImportUploads(ZEBUserPreferences* group, const ZEBSynchroiOSUploadItem& item);

// A phone's name as a list or a question shows it: control characters removed, at most
// 63 characters.
PString ZEBSyncShownPhoneName(const PString& name);
