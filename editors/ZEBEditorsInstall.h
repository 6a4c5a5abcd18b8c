#pragma once

// Installs the record dialogs of this layer in the seams that wait for them (the
// operation dialog makers, the record dialogs of the account and the group, the list
// actions' dialogs). Called once at start-up, after the services and the platform.
void ZEBInstallEditors();
