// ZEBUserBackup: the automatic backup of a group, run as the group opens. When it is on
// and its date has come, the group file and the accounts included in copies are copied
// into "<home>/Sauvegardes/YYYY-MM-DD <group file>" (the file name whole, with its
// extension), the group copy under the day folder's name, so that it opens like any
// group, and the next date moves on by the chosen delay.
// The group copy has the automatic backup off. An existing copy of the day is left as
// it is and reported; the date then stays, so the next opening tries again.
#pragma once

#include <string>

#include "core/CPDate.h"

class ZEBUserPreferences;
struct ZEBUserBackupPrefs;

class ZEBUserBackup {
public:
    static void Run(ZEBUserPreferences& group);
    // The day the next backup comes: the stored date when it is still to come, else
    // today (a date passed is a backup made at the next opening).
    static CPDate NextBackupDate(const ZEBUserBackupPrefs& prefs);
    // The folder the backups go to ("<home>/Sauvegardes"), as a path; empty without a
    // home folder. Nothing is made.
    static std::string FolderPath();
};
