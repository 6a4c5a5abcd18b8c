#include "account/ZEBCompteListsExport.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPTabCrStream.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "storage/CPImExStructure.h"

namespace {

void ExportSet(CPResourceSet& set, const CPDataStructure& descriptor, const CPFileSpec& folder)
{
    Str255 name;
    name[0] = 0;
    set.GetPluralName(name);
    if (name[0] == 0)
        PString::FromCode(set.GetType()).CopyTo(name);
    std::vector<ResID> ids;
    for (SInt16 i = 1; i <= set.Count(); ++i)
        ids.push_back(set.IdAt(i));
    CPFileStream file(folder, name);
    file.Create('ttxt', 'TEXT', true, false);
    file.Open(kCPReadWritePermission);
    CPTabCrStream out(file);
    CPImExStructure layout(&descriptor, true);
    set.Export(out, ids, descriptor, layout);
    file.Close();
}

} // namespace

bool ZEBExportAccountLists(ZEBCompte& account, const CPFileSpec& folder, CPFileSpec& outFolder)
{
    if (!CPCreateFolderCopy(folder, outFolder))
        return false;
    if (CPResourceSet* categories = account.GetCategories())
        ExportSet(*categories, ZEBCategorieDataStructure(categories), outFolder);
    if (CPResourceSet* chequiers = account.GetChequiers())
        ExportSet(*chequiers, ZEBChequierDataStructure(chequiers), outFolder);
    if (CPResourceSet* modes = account.GetModes())
        ExportSet(*modes, ZEBModeDataStructure(modes, account.GetChequiers(), account.GetTargets()), outFolder);
    return true;
}
