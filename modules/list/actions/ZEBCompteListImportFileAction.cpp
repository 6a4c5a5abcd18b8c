#include "modules/list/actions/ZEBCompteListImportFileAction.h"

#include <limits>
#include <string>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteSetsAdapter.h"
#include "account/ZEBDamagedAccount.h"
#include "account/exchange/ZEB3CompteReader.h"
#include "account/exchange/ZEBImportedOperation.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/formats/CPXMD.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/CPTextFaults.h"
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

// The file's bytes, read whole.
std::string ReadBytes(const CPFileSpec& file)
{
    std::string bytes;
    CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
    return bytes;
}

// A fault of the file found before it is read, said as the other refusals are.
void RefuseFor(const std::string& fault)
{
    if (!fault.empty())
        ZEBRefuseStatementFile(fault.c_str());
}

// The refusal a check throws, as its text; other failures pass on.
template <class Check> std::string FaultFrom(Check&& check)
{
    try {
        check();
    } catch (const CPException& e) {
        if (e.GetCode() != 0 || e.GetMessage().IsEmpty())
            throw;
        return e.GetMessage().ToUTF8();
    }
    return {};
}

std::string AccountFault(const CPFileSpec& file)
{
    if (std::string fault = ZEBAccountFilesFault(file); !fault.empty())
        return fault;
    try {
        ZEB3CompteReader reader(file);
        if (!reader.HoldsWholeRecords())
            return "le compte qu'il contient est incomplet : le fichier s'arrête au milieu de ses opérations.";
    } catch (const CPException& e) {
        if (std::string fault = ZEBAccountSideFault(file, e.GetCode()); !fault.empty())
            return fault;
        throw;
    } catch (SInt16 code) {
        if (std::string fault = ZEBAccountSideFault(file, code); !fault.empty())
            return fault;
        throw;
    }
    return {};
}

// An account's XMD text: text, its header, and its account's block closed.
std::string XMDFault(const CPFileSpec& file)
{
    const std::string bytes = ReadBytes(file);
    if (std::string fault = CPEmptyOrBinaryFault(bytes); !fault.empty())
        return fault;
    if (std::string fault = XMDHeaderFault(bytes, "COMPTE", {"3", "2"}); !fault.empty())
        return fault;
    if (XMDHoldsLine(bytes, "<COMPTE>") && !XMDHoldsLine(bytes, "</COMPTE>"))
        return "son compte XMD est incomplet : le fichier s'arrête avant « </COMPTE> ».";
    return {};
}

// The QIF text as the statement page reads it, in memory.
struct QIFText {
    explicit QIFText(const CPFileSpec& file) : memory(ReadHandle(file), true), streams(memory)
    {
        decoded = ZEBReadWholeStream(streams.file);
        streams.file.SetPosition(0, kCPFromStart);
    }
    static Handle ReadHandle(const CPFileSpec& file)
    {
        CPFileStream stream(file);
        stream.Open(kCPReadPermission);
        return CPStreamReadAllToHandle(stream);
    }
    CPHandleBytesStream memory;
    ZEBStatementStreams streams;
    std::string decoded;
};

std::string QIFTextFault(QIFText& text)
{
    if (std::string fault = CPEmptyOrBinaryFault(text.decoded); !fault.empty())
        return fault;
    // Records without their "!Type:" line are read once the user says whose they are.
    bool probed = ProbeQIF(text.streams.tab);
    text.streams.file.SetPosition(0, kCPFromStart);
    if (!probed) {
        probed = ZEBProbeHeaderlessQIF(text.streams.tab);
        text.streams.file.SetPosition(0, kCPFromStart);
    }
    if (!probed)
        return "son contenu n'est pas du QIF : il ne commence pas par une ligne « !Type: » et ses lignes ne sont "
               "pas celles d'opérations QIF.";
    return FaultFrom([&] { ZEBRefuseUnreadableQIF(text.decoded); });
}

// The text of a tab-separated file, decoded when it is UTF-16.
std::string TabText(const CPFileSpec& file) { return CPImportTextFromUTF16(ReadBytes(file)); }

std::string TextFault(const std::string& text)
{
    if (std::string fault = CPEmptyOrBinaryFault(text); !fault.empty())
        return fault;
    if (const SInt32 cut = CPImportTextCutLine(text))
        return "son texte tabulé est incomplet : le fichier s'arrête au milieu de sa ligne " + std::to_string(cut) + ".";
    return {};
}

bool IsQIFName(const CPFileSpec& file) { return NameEndsWith(file, ".qif"); }
bool IsXMDName(const CPFileSpec& file) { return CPGetFileTypeOrKind(file) == 'XMDF' || NameEndsWith(file, ".xmd"); }
bool IsAccountContent(const CPFileSpec& file)
{
    return CPGetFileContentType(file) == 'CPT3' || NameEndsWith(file, ".zebcompte");
}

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
    if (IsAccountFile(mFile)) {
        RefuseFor(AccountFault(mFile));
        return ImportAccountFile(mFile);
    }
    if (IsXMDFile(mFile)) {
        RefuseFor(XMDFault(mFile));
        return ImportXMDFile(mFile);
    }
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

std::string ZEBCompteListImportFileAction::FaultOf(const CPFileSpec& file)
{
    if (IsAccountContent(file))
        return AccountFault(file);
    if (IsXMDName(file))
        return XMDFault(file);
    if (IsQIFName(file)) {
        QIFText text(file);
        return QIFTextFault(text);
    }
    if (CPFileStream(file).IsTextFile())
        return TextFault(TabText(file));
    return {};
}

bool ZEBCompteListImportFileAction::CheckFile(const CPFileSpec& file)
{
    std::string fault;
    try {
        fault = FaultOf(file);
    } catch (...) {
        CPAlertCurrentException();
        return false;
    }
    if (fault.empty())
        return true;
    ShowNotImported(file, fault.c_str());
    return false;
}

bool ZEBCompteListImportFileAction::IsQIFFile(const CPFileSpec& file) { return IsQIFName(file); }

bool ZEBCompteListImportFileAction::IsXMDFile(const CPFileSpec& file) { return IsXMDName(file); }

bool ZEBCompteListImportFileAction::IsAccountFile(const CPFileSpec& file)
{
    return IsAccountContent(file) && !mAccount.IsFile(file);
}

bool ZEBCompteListImportFileAction::ImportXMDFile(const CPFileSpec& file)
{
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
    // Read whole, in Mac Roman whatever the text's encoding; refused whole when it stops
    // inside its last line.
    const std::string bytes = TabText(file);
    RefuseFor(TextFault(bytes));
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
    const bool imported = ImportText(dialog.GetLayout(), text, dialog.GetLayout().HasColumnNames());
    if (!imported && mGathered == 0)
        RefuseFor("il ne contient aucune opération lisible.");
    return imported;
}

bool ZEBCompteListImportFileAction::ImportQIFFile(const CPFileSpec& file, bool updatePrices)
{
    // Read in one go, then parsed in memory, its text as the statement page reads it and
    // refused as it refuses it: no text, or a QIF text that does not hold its last record
    // whole.
    QIFText text(file);
    RefuseFor(QIFTextFault(text));
    mTextNamed = text.streams.named;
    const bool headed = ProbeQIF(text.streams.tab);
    text.streams.file.SetPosition(0, kCPFromStart);
    const bool imported = ImportQIF(text.streams.tab, updatePrices);
    if (!imported && headed && mGathered == 0)
        RefuseFor("son en-tête QIF n'est suivi d'aucune opération lisible.");
    return imported;
}

bool ZEBCompteListImportFileAction::ImportAccountFile(const CPFileSpec& file)
{
    ZEB3CompteReader reader(file);
    const bool imported = ImportFromAccount(reader);
    if (!imported && mGathered == 0)
        RefuseFor("le compte qu'il contient n'a aucune opération.");
    return imported;
}
