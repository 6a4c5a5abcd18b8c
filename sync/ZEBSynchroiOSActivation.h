// Switching a group's phone synchronisation on, sending its data again, switching it
// off, and the check of the computer each time the group opens. These talk to the
// user through modal alerts and stop at the first failing step.
#pragma once

#include <vector>

#include "core/text/PString.h"
#include "sync/ZEBSynchroiOSFiles.h"

class ZEBSynchroiOSSynchronizer;
class ZEBUserPreferences;

// The headline alerted, followed by what ZEBSyncFolderProblem finds.
void ZEBSyncAlertFolderProblem(ZEBUserPreferences* group, const char* headline);
// True when the synchronisation is on and set up, its folders and groupe.plist read,
// and the station is this computer (or the user accepts the change).
bool ZEBSyncCheckStation(ZEBUserPreferences* group);
// groupe.plist's "name" and "station" (the folder made when missing).
bool ZEBSyncReadGroupInfo(ZEBUserPreferences* group, PString& name, PString& station);
// "months", "shortNames" and a new "accounts" array, the other keys kept.
bool ZEBSyncWriteAccountList(ZEBUserPreferences* group, SInt16 months,
                             const std::vector<ZEBSynchroiOSGroupeCompte>& accounts, bool shortNames);
bool ZEBSyncStart(ZEBUserPreferences* group, const std::vector<ZEBSynchroiOSGroupeCompte>& accounts, SInt16 months,
                  bool shortNames);
// A fresh data.plist in the group folder; the alert "Impossible de créer le fichier de
// backup !" when it is not saved.
bool ZEBSyncWriteBackup(ZEBUserPreferences* group, ZEBSynchroiOSSynchronizer* sync);
bool ZEBSyncSendData(ZEBUserPreferences* group, const std::vector<ZEBSynchroiOSGroupeCompte>& accounts,
                     SInt16 months, bool shortNames);
// Removes the group's real folder under "Groupes" when there is one (nothing is
// created for it); true.
bool ZEBSyncStop(ZEBUserPreferences* group);
