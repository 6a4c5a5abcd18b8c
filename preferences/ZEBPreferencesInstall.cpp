#include "preferences/ZEBPreferencesInstall.h"

void ZEBInstallPreferences()
{
}
