#include "group/ZEBUserBackup.h"

#include <memory>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/files/CPTemporaryFolder.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserPrefsCopyMaker.h"

namespace {

constexpr SInt16 kCopiesModule = 11;

CPDate NextDate(CPDate today, SInt32 delay)
{
    SInt64 seconds = CPDateToUnixTime(today) + SInt64(delay) * 86400;
    CPDate next = 0;
    if (!CPDateFromUnixTime(seconds, next))
        return today;
    return CPMakeDate(SInt16(CPGetDay(next)), SInt16(CPGetMonth(next)), SInt16(CPGetYear(next)));
}

// The backup record as the group holds it, put back with backup on should the copy
// fail half way.
struct EnabledAgain {
    ZEBUserPreferences& group;
    bool armed = false;
    ~EnabledAgain()
    {
        if (!armed)
            return;
        ZEBUserBackupPrefs prefs;
        group.GetBackupPrefs(prefs);
        prefs.enabled = 1;
        group.SetBackupPrefs(prefs);
    }
};

} // namespace

CPDate ZEBUserBackup::NextBackupDate(const ZEBUserBackupPrefs& prefs)
{
    const CPDate today = CPGetCurrentDate();
    if (prefs.nextDate != 0 && CPCompareDates(prefs.nextDate, today, false) > 0)
        return prefs.nextDate;
    return today;
}

std::string ZEBUserBackup::FolderPath()
{
    CPFileSpec home, backups;
    if (!CPGetHomeFolder(home))
        return std::string();
    CPMakeFileSpec(home, PString(425, 72), backups);
    return StringWithFileSpec(backups);
}

void ZEBUserBackup::Run(ZEBUserPreferences& group)
{
    ZEBUserBackupPrefs prefs;
    group.GetBackupPrefs(prefs);
    if (!prefs.enabled)
        return;
    const CPDate today = CPGetCurrentDate();
    if (prefs.nextDate != 0 && CPCompareDates(prefs.nextDate, today, false) > 0)
        return;

    bool moveDate = true;
    try {
        CPFileSpec home, backups;
        if (!CPGetHomeFolder(home)) {
            CPAlertFromList(425, 73);
        } else if (!CPGetOrCreateSubfolder(home, PString(425, 72), backups)) {
            CPAlertFromList(425, 74);
        } else {
            CPDialDialog dial(PString("Sauvegarde automatique"), 0, 0);
            const SInt16 count = group.CountModuleAccounts(kCopiesModule);
            Str255 fileName = {};
            group.GetFileName(fileName);
            const PString dayName = ZEBUserPrefsCopyMaker::DatedFolderName(fileName, today);
            CPFileSpec day, groupCopy;
            CPMakeFileSpec(backups, dayName, day);
            if (CPFolderExists(day) || CPFileExists(day)) {
                CPAlertFromList(425, 76);
                moveDate = false;
            } else {
                // Built in a hidden folder beside the day's and renamed into place whole:
                // a backup cut short leaves no day folder, and the next one removes what
                // it left.
                CPTemporaryFolder::RemoveStale(StringWithFileSpec(backups));
                std::unique_ptr<CPTemporaryFolder> building;
                try {
                    building = std::make_unique<CPTemporaryFolder>(StringWithFileSpec(day));
                } catch (const CPException&) {
                    CPAlertFromList(425, 75);
                    moveDate = false;
                }
                if (building) {
                    const CPFileSpec inside = CPFileSpecFromString(building->Path());
                    CPMakeFileSpec(inside, dayName, groupCopy);
                    {
                        EnabledAgain guard{group};
                        prefs.enabled = 0;
                        group.SetBackupPrefs(prefs);
                        guard.armed = true;
                        group.SaveCopyAs(groupCopy, &dial, 0);
                    }
                    group.GetBackupPrefs(prefs);
                    group.CopyModuleAccountsInto(inside, true, &dial, count, 425, 77);
                    building->Publish(false);
                }
            }
        }
        if (moveDate) {
            group.GetBackupPrefs(prefs);
            prefs.nextDate = NextDate(today, prefs.delay);
            group.SetBackupPrefs(prefs);
        }
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), e.GetMessage());
    } catch (SInt16 code) {
        CPErrorAlertFromList(code, 425, 77);
    } catch (...) {
        CPAlertFromList(425, 77);
    }
}
