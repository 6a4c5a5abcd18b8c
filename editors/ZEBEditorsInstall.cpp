#include "editors/ZEBEditorsInstall.h"

// Each editor adds its own install line below.
void ZEBInstallEditors()
{
}
