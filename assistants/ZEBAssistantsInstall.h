#pragma once

// Installs the assistants of this layer behind the commands and hooks that open them.
// Called once at start-up, beside ZEBInstallEditors.
void ZEBInstallAssistants();
