#include "modules/list/actions/ZEBCompteListImportFileAction.h"

#include <limits>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/exchange/ZEB3CompteReader.h"
#include "core/CPAlerts.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "exchange/CPImportTextLines.h"
#include "modules/list/ZEBCompteList.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "statements/ZEBStatementReader.h"

namespace {

bool NameEndsWith(const CPFileSpec& file, const char* ending)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPStringEndsWith(name, PString(ending), false);
}

// "Le fichier « name » n'a pas été importé : " and why.
void ShowNotImported(const CPFileSpec& file, const char* reason)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    PString text = PString::FromUTF8("Le fichier « ");
    text += PString(name);
    text += PString::FromUTF8(" » n'a pas été importé : ");
    text += PString::FromUTF8(reason);
    CPAlert(text);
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
    if (CPGetFileContentType(mFile) == 'CPT3')
        ShowNotImported(mFile, "c'est le fichier du compte lui-même.");
    else if (NameEndsWith(mFile, ".csv"))
        ShowNotImported(mFile, "l'importation lit les textes tabulés (.txt), non les fichiers CSV. Exportez les "
                               "opérations en « Texte / Tabulation (UTF-8) » pour les importer.");
    else
        ShowNotImported(mFile, "l'importation lit les textes tabulés (.txt), les fichiers QIF et XMD et les comptes.");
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
    // Read whole, in Mac Roman whatever the text's encoding.
    std::string bytes;
    CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
    const std::string macRoman = CPImportTextAsMacRoman(bytes);
    CPHandleBytesStream stream;
    CPStreamWriteBytes(stream, macRoman.data(), UInt32(macRoman.size()));
    stream.SetPosition(0, kCPFromStart);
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
    // Read in one go, then parsed in memory, its text as the statement page reads it.
    Handle bytes = nullptr;
    {
        CPFileStream stream(file);
        stream.Open(kCPReadPermission);
        bytes = CPStreamReadAllToHandle(stream);
    }
    CPHandleBytesStream memory(bytes, true);
    ZEBStatementStreams text(memory);
    mTextNamed = text.named;
    return ImportQIF(text.tab, updatePrices);
}

bool ZEBCompteListImportFileAction::ImportAccountFile(const CPFileSpec& file)
{
    ZEB3CompteReader reader(file);
    return ImportFromAccount(reader);
}
