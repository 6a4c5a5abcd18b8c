#include "assistants/ZEBAssistantsInstall.h"

// Each assistant with an opener adds its install line here. The repair assistant has
// no command that opens it.
void ZEBInstallAssistants() {}
