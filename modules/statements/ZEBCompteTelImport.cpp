// The statement module's import: the dispatcher over the probes and converters of
// statements/, the files waiting in the download folder, and what the converters ask
// of the module.
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "account/ZEBCompte.h"
#include "account/ZEBCompteGroup.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/files/CPFilePanels.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "core/text/PString.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStatementFiles.h"
#include "modules/statements/ZEBCompteTel.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "statements/ZEBStatementImport.h"

namespace {

constexpr SInt16 kImportErrorsList = 351;
constexpr SInt16 kImportProblemIndex = 13;
constexpr SInt16 kQuestionsList = 353;
constexpr SInt16 kBalanceQuestionIndex = 54;
constexpr SInt16 kFrameworkErrorsList = 258;
constexpr SInt16 kGenericErrorIndex = 1;

// The alert of an import stopped by what was thrown.
void ShowImportError(std::exception_ptr error, SInt16 list, SInt16 index)
{
    try {
        std::rethrow_exception(error);
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), e.GetMessage());
        else
            CPAlertFromList(list, index);
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertFromList(code, list, index);
        else
            CPAlertFromList(list, index);
    } catch (...) {
        CPAlertFromList(list, index);
    }
}

UInt32 FileLength(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(1);
    const UInt32 length = stream.GetLength();
    stream.Close();
    return length;
}

void CreateStoreWhenMissing(const CPFileSpec& store)
{
    if (!CPFileExists(store))
        ZEBStatementLineStore::AppendBytes(store, std::string());
}

// "Relevé en erreur <n><ext>" in the file's folder, the first n free; false when the
// file could not be renamed.
bool RenameFailedFile(const CPFileSpec& file, PString& outName)
{
    Str255 name = {};
    CPGetFileName(file, name, true);
    const PString extension = ZEBUserStatementFiles::StatementExtension(name);
    CPFileSpec folder;
    if (!CPGetParentFolder(file, folder))
        return false;
    for (int n = 1; n < 1000; ++n) {
        PString candidate = PString::FromUTF8("Relevé en erreur " + std::to_string(n));
        candidate += extension;
        CPFileSpec target;
        if (CPMakeFileSpec(folder, candidate, target))
            continue;
        if (!CPRenameFile(file, candidate))
            return false;
        outName = candidate;
        return true;
    }
    return false;
}

} // namespace

// --- The dispatcher ------------------------------------------------------------------------

bool ZEBCompteTel::ImportStatementFile(const CPFileSpec& store, const CPFileSpec& file, bool monthFirst,
                                       bool askBalance)
{
    return ImportStatement(store, file, monthFirst, askBalance).accepted;
}

ZEBCompteTel::ImportOutcome ZEBCompteTel::ImportStatement(const CPFileSpec& store, const CPFileSpec& source,
                                                          bool monthFirst, bool askBalance)
{
    ImportOutcome outcome;
    CPFileSpec file = source;
    CPFileSpec expanded;
    bool copied = false;
    bool storeOpen = false;
    const ZEBCompteInternetPrefs prefs = GetPrefs();
    try {
        if (CPFileHasExtension(file, PString(".zip"), false)) {
            CPFileSpec temporary;
            if (!CPGetTemporaryFolder(temporary) || !CPExtractZipInto(file, temporary, expanded)) {
                CPAlertFromList(kImportErrorsList, kImportProblemIndex);
                outcome.failed = true;
                return outcome;
            }
            copied = true;
            file = expanded;
        }
        std::string bytes;
        CPReadFileHeadOrThrow(file, std::numeric_limits<UInt32>::max(), bytes);
        CPHandleBytesStream stream;
        if (!bytes.empty())
            CPStreamWriteBytes(stream, bytes.data(), UInt32(bytes.size()));
        stream.SetPosition(0, kCPFromStart);
        ZEBStatementStreams streams(stream);

        CreateStoreWhenMissing(store);
        WriteLineStoreFile(store);
        mStoreLength = FileLength(store);
        mPendingBytes.clear();
        mPendingLines.clear();
        storeOpen = true;

        ZEBQIFFindings findings;
        const SInt16 format = ZEBFindStatementFormat(file, streams, findings);
        outcome.accepted = format != 0;   // also when its converter then fails
        UInt32 written = 0;
        ZEBRunStatementConverter(format, *this, streams, findings, monthFirst, askBalance, written);
        FlushPending(store);
        storeOpen = false;
        outcome.written = written;
        if (prefs.deleteImportFile)
            CPDeleteFile(file);
        ReadLineStoreFile(store);
        RebuildDisplayedLines();
    } catch (...) {
        // The records written before the failure stay in the store.
        if (storeOpen) {
            try {
                FlushPending(store);
            } catch (...) {
            }
        }
        mPendingLines.clear();
        outcome.failed = true;
        ShowImportError(std::current_exception(), kImportErrorsList, kImportProblemIndex);
    }
    if (copied)
        CPDeleteFile(expanded);
    return outcome;
}

void ZEBCompteTel::FlushPending(const CPFileSpec& store)
{
    const std::string bytes = std::move(mPendingBytes);
    mPendingBytes.clear();
    mPendingLines.clear();
    if (!bytes.empty())
        ZEBStatementLineStore::AppendBytes(store, bytes);
    mStoreLength += UInt32(bytes.size());
}

// --- The waiting files ----------------------------------------------------------------------

void ZEBCompteTel::ImportWaitingFiles(const CPArray_T<CPFileSpec>& files)
{
    CPFileSpec store;
    GetStoreFile(store);
    if (CPIsEmptyFileSpec(store))
        return;
    for (UInt32 i = 1; i <= files.GetCount(); ++i) {
        const CPFileSpec file = files.GetItem(i);
        const ImportOutcome outcome = ImportStatement(store, file, false, false);
        const bool imported = !outcome.failed && (outcome.accepted || outcome.written > 0);
        if (imported) {
            CPDeleteFile(file);
            continue;
        }
        if (!CPFileExists(file))   // deleted by the import's setting
            continue;
        PString renamed;
        if (RenameFailedFile(file, renamed)) {
            PString message(kImportErrorsList, kImportProblemIndex);
            message += PString(" (");
            message += renamed;
            message += PString(")");
            CPAlert(message);
        }
    }
}

void ZEBCompteTel::ImportFiles()
{
    CPFileSpec accountFile;
    mAccount.GetFileSpec(accountFile);
    CPArray_T<CPFileSpec> files;
    ZEBUserStatementFiles::ListStatementFiles(accountFile, files);
    ImportWaitingFiles(files);
    CPDate date = 0;
    double amount = 0;
    if (ZEBUserStatementFiles::ReadInternetBalance(accountFile, date, amount, true))
        SetBankBalance(date, amount);
}

void ZEBCompteTel::ImportFolderFiles()
{
    UInt16 id = 0;
    if (!GetCardMode(id))
        return;
    Str255 name = {};
    mCards.GetName(ResID(id), name);
    CPFileSpec accountFile;
    mAccount.GetFileSpec(accountFile);
    CPArray_T<CPFileSpec> files;
    ZEBUserStatementFiles::ListCardStatementFiles(accountFile, name, files);
    ImportWaitingFiles(files);
}

void ZEBCompteTel::ReadStatement(const CPFileSpec& file)
{
    ZEBComptePointagePrefs settings;
    mAccount.GetInternetSettings(settings);
    CPFileSpec store;
    GetStoreFile(store);
    if (CPIsEmptyFileSpec(store))
        return;
    switch (settings.type) {
    case 1: ImportReleveItems(store, {}); break;
    case 0:
    case 2:
        if (CPIsEmptyFileSpec(file))
            return;   // no file picked: nothing to read
        ImportStatementFile(store, file, settings.type == 2, true);
        break;
    default: return;
    }
    SelectFirstLineToCheck();
}

void ZEBCompteTel::ImportChosenFile()
{
    CPFileSpec file;
    // Statements come as QIF, OFX, CSV or other text.
    static const OSType kStatementTypes[] = {'QIF ', 'OFX ', 'CSV ', 'TEXT'};
    if (!CPChooseOpenFile(PString(""), nullptr, kStatementTypes, SInt16(std::size(kStatementTypes)), 0, file))
        return;
    CPFileSpec store;
    GetStoreFile(store);
    if (CPIsEmptyFileSpec(store))
        return;
    ImportStatementFile(store, file, false, true);
    SelectFirstLineToCheck();
}

void ZEBCompteTel::ImportReleveItems(const CPFileSpec& store, const std::vector<CPComptaReleveItem>& items)
{
    try {
        CreateStoreWhenMissing(store);
        WriteLineStoreFile(store);
        mStoreLength = FileLength(store);
        mPendingBytes.clear();
        mPendingLines.clear();
        try {
            ZEBStatementConverter converter(*this);
            bool purged = false;
            for (const CPComptaReleveItem& item : items) {
                if (item.kind == 1) {
                    FlushPending(store);
                    ZEBStatementLineStore::AppendBalance(store, item.date, item.amount, GetDecimals());
                    mStoreLength = FileLength(store);
                    SetBankBalance(item.date, item.amount);
                } else if (item.kind == 2) {
                    const PString number(item.number, 7);
                    converter.AddRecord(item.date, item.label, item.amount, number);
                } else if (item.kind == 3) {
                    if (!purged)
                        PurgeCardLines(nullptr);
                    purged = true;
                    Str255 card = {};
                    GetCardNumber(card);
                    converter.AddCardLine(item.date, item.label, item.amount, card);
                }
            }
            converter.Finish();
            FlushPending(store);
        } catch (...) {
            FlushPending(store);
            throw;
        }
    } catch (...) {
        ShowImportError(std::current_exception(), kFrameworkErrorsList, kGenericErrorIndex);
    }
    ReadLineStoreFile(store);
    RebuildDisplayedLines();
}

void ZEBCompteTel::AskBankBalance()
{
    PString text = CPNumberToString(GetDecimals(), false, GetPrefs().solde);
    for (;;) {
        if (!CPAskTextFromList(kQuestionsList, kBalanceQuestionIndex, text))
            return;
        double amount = 0;
        if (!text.IsEmpty() && CPStringToNumber(text, amount)) {
            SetBankBalance(CPGetCurrentDate(), amount);
            return;
        }
        CPBeep();
    }
}

// --- What the converters ask ----------------------------------------------------------------

void ZEBCompteTel::GetAccountNumber(StringPtr out)
{
    ZEBCompteBanqueInfos bank;
    mAccount.GetBankRecord(bank);
    const UInt8 n = std::min<UInt8>(bank.numeroCompte[0], 11);
    out[0] = n;
    std::memcpy(out + 1, bank.numeroCompte + 1, n);
}

bool ZEBCompteTel::IsHeld(const ZEBInternetDataItem& held, const ZEBInternetDataItem& line, bool severalCards)
{
    if (held.kind != kZEBLineCard || held.date != line.date)
        return false;
    if (std::fabs(held.amount - line.amount) >= 1e-4 && std::fabs(held.amount + line.amount) >= 1e-4)
        return false;
    if (held.label[0] != line.label[0] || std::memcmp(held.label + 1, line.label + 1, line.label[0]) != 0)
        return false;
    return !severalCards || ZEBCardNumbersMatch(held.number, line.number);
}

bool ZEBCompteTel::IsNewCardLine(const ZEBInternetDataItem& line)
{
    const bool severalCards = mCards.Count() > 1;
    for (const ZEBInternetDataItem& held : mPendingLines)
        if (IsHeld(held, line, severalCards))
            return false;
    for (UInt32 i = 1; i <= mAllLines.GetCount(); ++i) {
        const ZEBInternetDataItem held = mAllLines.GetItem(i);
        if (!IsHeld(held, line, severalCards))
            continue;
        // The line comes again in the new statement: the earlier one stays, with its
        // flags, instead of being purged with no new copy written.
        for (UInt32 k = 1; k <= mPurgeList.GetCount(); ++k) {
            if (ZEBStatementLineStore::MatchesPurgeEntry(held, mPurgeList.GetItem(k))) {
                mPurgeList.RemoveItemAt(k);
                break;
            }
        }
        return false;
    }
    return true;
}

void ZEBCompteTel::PurgeCardLines(ConstStr255Param cardNumber)
{
    ResID modeId = 0;
    Mode mode;
    if (cardNumber && cardNumber[0]) {
        for (SInt16 position = 1; position <= mCards.Count() && modeId == 0; ++position) {
            const ResID id = mCards.IdAt(position);
            Mode candidate;
            if (mCards.SafeReadRecord(id, candidate) && candidate.noCarte[0] &&
                ZEBCardNumbersMatch(candidate.noCarte, cardNumber)) {
                modeId = id;
                mode = candidate;
            }
        }
    }
    if (modeId == 0) {
        UInt16 current = 0;
        if (!GetCardMode(current) || !mCards.SafeReadRecord(ResID(current), mode))
            return;
        modeId = ResID(current);
    }
    if (mAllLines.GetCount() == 0 || mode.releveSepare)
        return;
    const bool severalCards = mCards.Count() > 1;
    for (UInt32 i = 1; i <= mAllLines.GetCount(); ++i) {
        const ZEBInternetDataItem line = mAllLines.GetItem(i);
        if (line.kind != kZEBLineCard || line.taken)
            continue;
        if (cardNumber && cardNumber[0] && !ZEBCardNumbersMatch(line.number, cardNumber))
            continue;
        if (severalCards && !ZEBCardNumbersMatch(line.number, mode.noCarte))
            continue;
        mPurgeList.AddItem(ZEBStatementLineStore::PurgeEntryOf(line));
    }
}

void ZEBCompteTel::AppendLine(ZEBInternetDataItem& line)
{
    line.position = mStoreLength + UInt32(mPendingBytes.size());
    mPendingBytes += ZEBStatementLineStore::LineRecord(line, GetDecimals());
    if (line.kind == kZEBLineMainStatement && line.number[0] == 0) {
        Str255 found;
        if (ZEBStatementLineStore::FindChequeNumber(line.label, found)) {
            line.number[0] = found[0];
            std::memcpy(line.number + 1, found + 1, found[0]);
        }
    }
    mPendingLines.push_back(line);
}

SInt16 ZEBCompteTel::GetDecimals() { return mAccount.GetDecimals(); }

double ZEBCompteTel::ConvertToAccountCurrency(OSType currency, double amount)
{
    if (currency == 0 || currency == '    ')
        return amount;
    ZEBCompteGroup* group = mAccount.GetGroup();
    if (!group)
        return amount;
    DeviseCode target = mAccount.GetCurrency();
    if (target == 0)
        target = group->GetReferenceCurrency();
    if (DeviseCode(currency) == target)
        return amount;
    return group->ConvertFromReferenceCurrency(target, group->ConvertToReferenceCurrency(DeviseCode(currency), amount));
}

OSType ZEBCompteTel::GetAccountCurrency()
{
    DeviseCode code = mAccount.GetCurrency();
    if (code == 0)
        if (ZEBCompteGroup* group = mAccount.GetGroup())
            code = group->GetReferenceCurrency();
    return OSType(code);
}

bool ZEBCompteTel::IsKnownCurrency(OSType currency)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return currency != 0 && group && group->FindCurrency(DeviseCode(currency)) != 0;
}
