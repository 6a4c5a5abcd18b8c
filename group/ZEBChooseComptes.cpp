#include "group/ZEBChooseComptes.h"

#include <utility>

namespace {
ZEBChooseComptesProc& Chooser()
{
    static ZEBChooseComptesProc chooser;
    return chooser;
}
}  // namespace

bool ZEBChooseComptes(const std::vector<CPFileSpec>& files, std::vector<CPFileSpec>& outChosen)
{
    const ZEBChooseComptesProc& chooser = Chooser();
    if (!chooser)
        return false;
    std::vector<CPFileSpec> chosen;
    if (!chooser(files, chosen))
        return false;
    outChosen = std::move(chosen);
    return true;
}

ZEBChooseComptesProc ZEBSetChooseComptes(ZEBChooseComptesProc chooser)
{
    return std::exchange(Chooser(), std::move(chooser));
}
