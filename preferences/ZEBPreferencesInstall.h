#pragma once

// Installs the preference forms of the account and the group in the seams that wait for
// them. Called once at start-up, after the editors.
void ZEBInstallPreferences();
