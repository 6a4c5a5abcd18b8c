#include "modules/list/actions/ZEBCompteListImportFileAction.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/exchange/ZEB3CompteReader.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "modules/list/ZEBCompteList.h"
#include "records/descriptors/ZEBOpDataStructure.h"

namespace {

bool NameEndsWith(const CPFileSpec& file, const char* ending)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPStringEndsWith(name, PString(ending), false);
}

} // namespace

ZEBCompteListImportFileAction::ZEBCompteListImportFileAction(ZEBCompteList& list, const CPFileSpec& file,
                                                             bool updatePrices)
    : ZEBCompteListImportAction(406, 7, 406, 6, list), mFile(file), mUpdatePrices(updatePrices)
{
}

ZEBCompteListImportFileAction::~ZEBCompteListImportFileAction() = default;

bool ZEBCompteListImportFileAction::Do()
{
    if (IsAccountFile(mFile))
        return ImportAccountFile(mFile);
    if (IsXMDFile(mFile)) {
        ImportXMDFile(mFile);
        return false;
    }
    if (IsQIFFile(mFile))
        return ImportQIFFile(mFile, mUpdatePrices);
    CPFileStream stream(mFile);
    if (stream.IsTextFile())
        return ImportTextFile(mFile);
    return false;
}

bool ZEBCompteListImportFileAction::IsQIFFile(const CPFileSpec& file) { return NameEndsWith(file, ".qif"); }

bool ZEBCompteListImportFileAction::IsXMDFile(const CPFileSpec& file)
{
    return CPGetFileTypeOrKind(file) == 'XMDF' || NameEndsWith(file, ".xmd");
}

bool ZEBCompteListImportFileAction::IsAccountFile(const CPFileSpec& file)
{
    return CPGetFileContentType(file) == 'CPT3' && !mAccount.IsFile(file);
}

bool ZEBCompteListImportFileAction::ImportXMDFile(const CPFileSpec& file)
{
    const bool ok = mAccount.ImportXMD(file);
    CPNote(PString(430, ok ? 50 : 51));
    return ok;
}

bool ZEBCompteListImportFileAction::ImportTextFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadPermission);
    ZEBCompteSetsAdapter sets(mAccount);
    ZEBOpDataStructure descriptor(sets);
    CPImportDialog dialog(stream, descriptor);
    if (!dialog.Run())
        return false;
    CPTabCrStream text(stream);
    return ImportText(dialog.GetLayout(), text, dialog.GetLayout().HasColumnNames());
}

bool ZEBCompteListImportFileAction::ImportQIFFile(const CPFileSpec& file, bool updatePrices)
{
    // Read in one go, then parsed in memory.
    Handle bytes = nullptr;
    {
        CPFileStream stream(file);
        stream.Open(kCPReadPermission);
        bytes = CPStreamReadAllToHandle(stream);
    }
    CPHandleBytesStream memory(bytes, true);
    CPTabCrStream lines(memory);
    return ImportQIF(lines, updatePrices);
}

bool ZEBCompteListImportFileAction::ImportAccountFile(const CPFileSpec& file)
{
    ZEB3CompteReader reader(file);
    return ImportFromAccount(reader);
}
