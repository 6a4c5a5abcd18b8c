#include "modules/list/actions/ZEBCompteListImportFileAction.h"

#include <limits>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/exchange/ZEB3CompteReader.h"
#include "account/exchange/ZEBImportedOperation.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "exchange/CPImportTextLines.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListActionSupport.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "statements/ZEBQIFReader.h"
#include "statements/ZEBStatementImport.h"
#include "statements/ZEBStatementReader.h"

namespace {

bool NameEndsWith(const CPFileSpec& file, const char* ending)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    return CPStringEndsWith(name, PString(ending), false);
}

PString FileName(const CPFileSpec& file)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    return PString(name);
}

// "Le fichier « name » n'a pas été importé : " and why.
void ShowNotImported(const CPFileSpec& file, const PString& reason)
{
    PString text = ZEBNotImportedText(FileName(file));
    text += reason;
    CPAlert(text);
}

void ShowNotImported(const CPFileSpec& file, const char* reason) { ShowNotImported(file, PString::FromUTF8(reason)); }

// The file's bytes, read whole; refused when they are no text.
std::string ReadWholeText(const CPFileSpec& file)
{
    std::string bytes;
    CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
    ZEBRefuseBinaryText(bytes);
    return bytes;
}

// Whether the text holds that line (its tabs and blanks before it aside): XMD lines hold
// one tag each, their values' line ends escaped.
bool HoldsLine(const std::string& bytes, const std::string& line)
{
    for (size_t at = bytes.find(line); at != std::string::npos; at = bytes.find(line, at + 1)) {
        size_t start = at;
        while (start > 0 && (bytes[start - 1] == '\t' || bytes[start - 1] == ' '))
            --start;
        const size_t end = at + line.size();
        if ((start == 0 || bytes[start - 1] == '\r' || bytes[start - 1] == '\n') &&
            (end == bytes.size() || bytes[end] == '\r' || bytes[end] == '\n'))
            return true;
    }
    return false;
}

// An XMD text whose account's block opens and does not close stops short.
bool IsXMDCutShort(const std::string& bytes) { return HoldsLine(bytes, "<COMPTE>") && !HoldsLine(bytes, "</COMPTE>"); }

} // namespace

ZEBCompteListImportFileAction::ZEBCompteListImportFileAction(ZEBCompteList& list, const CPFileSpec& file,
                                                             bool updatePrices)
    : ZEBCompteListImportAction(406, 7, 406, 6, list), mFile(file), mUpdatePrices(updatePrices)
{
    SetSourceName(FileName(file));
}

ZEBCompteListImportFileAction::~ZEBCompteListImportFileAction() = default;

bool ZEBCompteListImportFileAction::Do()
{
    try {
        const bool done = ZEBDoWhole(*this, [this] { return ImportByKind(); });
        if (!IsXMDFile(mFile))
            return done;
        // An XMD text's merge is no undo step: once it is through, the action goes.
        CPNote(PString(430, done ? 50 : 51));
        return false;
    } catch (const CPException& e) {
        // Refused whole: what is wrong with the file, said as it is.
        GetList().NoteImportRefused();
        if (e.GetCode() != 0 || e.GetMessage().IsEmpty())
            throw;
        ShowNotImported(mFile, e.GetMessage());
        return false;
    } catch (...) {
        GetList().NoteImportRefused();
        throw;
    }
}

bool ZEBCompteListImportFileAction::ImportByKind()
{
    if (IsAccountFile(mFile))
        return ImportAccountFile(mFile);
    if (IsXMDFile(mFile))
        return ImportXMDFile(mFile);
    if (IsQIFFile(mFile))
        return ImportQIFFile(mFile, mUpdatePrices);
    CPFileStream stream(mFile);
    if (stream.IsTextFile())
        return ImportTextFile(mFile);
    GetList().NoteImportRefused();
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
    const std::string bytes = ReadWholeText(file);
    if (IsXMDCutShort(bytes))
        ZEBRefuseStatementFile("son compte XMD est incomplet : le fichier s'arrête avant « </COMPTE> ».");
    // The settings the text sets go back with its operations when the import fails; the
    // operations are added once the whole text has been read.
    KeepAccountSettings();
    std::vector<ZEBImportedOperation> operations;
    const bool ok = mAccount.ImportXMDGathering(file, operations);
    if (ok)
        AddImported(operations);
    return ok;
}

bool ZEBCompteListImportFileAction::ImportTextFile(const CPFileSpec& file)
{
    // Read whole, in Mac Roman whatever the text's encoding.
    const std::string bytes = ReadWholeText(file);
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
    // Read in one go, then parsed in memory, its text as the statement page reads it and
    // refused as it refuses it: no text, or a QIF text that does not hold its last record
    // whole.
    Handle bytes = nullptr;
    {
        CPFileStream stream(file);
        stream.Open(kCPReadPermission);
        bytes = CPStreamReadAllToHandle(stream);
    }
    CPHandleBytesStream memory(bytes, true);
    ZEBStatementStreams text(memory);
    mTextNamed = text.named;
    const std::string decoded = ZEBReadWholeStream(text.file);
    ZEBRefuseBinaryText(decoded);
    text.file.SetPosition(0, kCPFromStart);
    if (decoded.find_first_not_of(" \t\r\n\x1A") == std::string::npos)
        ZEBRefuseStatementFile("il est vide.");
    if (!ProbeQIF(text.tab) && !ZEBProbeHeaderlessQIF(text.tab))
        ZEBRefuseStatementFile("son contenu n'est pas du QIF : il ne commence pas par une ligne « !Type: » et ses "
                               "lignes ne sont pas celles d'opérations QIF.");
    ZEBRefuseUnreadableQIF(decoded);
    text.file.SetPosition(0, kCPFromStart);
    return ImportQIF(text.tab, updatePrices);
}

bool ZEBCompteListImportFileAction::ImportAccountFile(const CPFileSpec& file)
{
    ZEB3CompteReader reader(file);
    if (!reader.HoldsWholeRecords())
        ZEBRefuseStatementFile("le compte qu'il contient est incomplet : le fichier s'arrête au milieu de ses "
                               "opérations.");
    return ImportFromAccount(reader);
}
