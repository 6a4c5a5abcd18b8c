#include "account/ZEBStatementsFolder.h"

#include <algorithm>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/text/PString.h"

namespace {
constexpr SInt16 kTexts = 425;
constexpr SInt16 kFolderSuffix = 86;   // " (Relevés)"
constexpr int kFormerNameMax = 31;
} // namespace

bool ZEBGetStatementsRootFolder(const CPFileSpec& account, CPFileSpec& outFolder, bool create)
{
    CPFileSpec parent;
    if (CPIsEmptyFileSpec(account) || !CPGetParentFolder(account, parent) || !CPFolderExists(parent))
        return false;
    Str255 fileName = {};
    CPGetFileName(account, fileName, true);
    const PString suffix(kTexts, kFolderSuffix);
    return CPFalseOnFailure([&] {
        CPFileSpec whole, former;
        if (CPGetSubfolder(parent, CPFitFileName(fileName, suffix), whole)) {
            outFolder = whole;
            return true;
        }
        const SInt16 keep = SInt16(std::max(0, std::min<int>(CPLength(fileName), kFormerNameMax - suffix.GetLength())));
        if (keep < CPLength(fileName) && CPGetSubfolder(parent, PString(PString(fileName, 1, keep), suffix), former)) {
            outFolder = former;
            return true;
        }
        outFolder = whole;
        return create && CPGetOrCreateSubfolder(parent, CPFitFileName(fileName, suffix), outFolder);
    });
}
