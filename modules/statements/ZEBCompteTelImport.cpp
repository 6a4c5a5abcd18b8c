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
#include "core/CPDateParts.h"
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

// The alert of an import stopped by what was thrown, naming the file.
void ShowImportError(std::exception_ptr error, SInt16 list, SInt16 index, const PString& name)
{
    PString text = ZEBNotImportedText(name);
    try {
        std::rethrow_exception(error);
    } catch (const CPException& e) {
        // Code 0 with a message: what is wrong with the file, said as it is.
        text += !e.GetMessage().IsEmpty() ? e.GetMessage() : PString(list, index);
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), text);
        else
            CPAlert(text);
    } catch (SInt16 code) {
        text += PString(list, index);
        if (code != 0)
            CPErrorAlert(code, text);
        else
            CPAlert(text);
    } catch (...) {
        text += PString(list, index);
        CPAlert(text);
    }
}

// The alert of a statement refused for a reason of its own.
void ShowRefusal(const PString& name, const char* reason)
{
    PString text = ZEBNotImportedText(name);
    text += PString::FromUTF8(reason);
    CPAlert(text);
}

// The alert of the generic failures of the other imports.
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

// How many main records the filter date left out, with the date.
void ShowFiltered(const PString& name, UInt32 count, CPDate filterDate)
{
    Str255 date = {};
    CPDateToString(filterDate, date);
    const std::string day = PString(date).ToUTF8();
    const std::string file = name.ToUTF8();
    std::string text;
    if (count == 1)
        text = "1 écriture du relevé « " + file + " », datée du " + day +
               " ou d'avant (la date de filtrage), n'a pas été ajoutée. « Réinitialiser la date de filtrage » "
               "permet de l'importer.";
    else
        text = std::to_string(count) + " écritures du relevé « " + file + " », datées du " + day +
               " ou d'avant (la date de filtrage), n'ont pas été ajoutées. « Réinitialiser la date de filtrage » "
               "permet de les importer.";
    CPAlert(PString::FromUTF8(text));
}

// How many main records were left out as lines already received.
void ShowHeld(const PString& name, UInt32 count)
{
    const std::string file = name.ToUTF8();
    std::string text;
    if (count == 1)
        text = "1 écriture du relevé « " + file +
               " », de même date, même montant et même libellé qu'une écriture déjà reçue (à pointer ou pointée), "
               "n'a pas été ajoutée.";
    else
        text = std::to_string(count) + " écritures du relevé « " + file +
               " », de même date, même montant et même libellé que des écritures déjà reçues (à pointer ou "
               "pointées), n'ont pas été ajoutées.";
    CPAlert(PString::FromUTF8(text));
}

// How many lines an operation ticked already stands for.
void ShowAnswered(const PString& name, size_t count)
{
    const std::string file = name.ToUTF8();
    std::string text;
    if (count == 1)
        text = "1 écriture du relevé « " + file +
               " » a la date et le montant d'une opération déjà pointée du compte : elle n'est pas proposée.";
    else
        text = std::to_string(count) + " écritures du relevé « " + file +
               " » ont la date et le montant d'opérations déjà pointées du compte : elles ne sont pas proposées.";
    CPAlert(PString::FromUTF8(text));
}

constexpr const char* kUnknownFormat =
    "son contenu n'est dans aucun des formats de relevé reconnus : OFX, QIF, ou les exports CSV et texte "
    "tabulé des banques dont la disposition est connue (la ligne de titres comprise).";

bool SameBalance(const ZEBCompteInternetPrefs& a, const ZEBCompteInternetPrefs& b)
{
    return a.solde == b.solde && a.date == b.date;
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
    // Thousands of dates made, written and compared in the zone of the import's start.
    CPDateZoneHold zone;
    ImportOutcome outcome;
    CPFileSpec file = source;
    CPFileSpec expanded;
    bool copied = false;
    const ZEBCompteInternetPrefs before = GetPrefs();
    const ZEBStatementPurgeList purgeBefore = mPurgeList;
    Str255 fileName = {};
    CPGetFileName(source, fileName, true);
    const PString name(fileName);
    // The refusal's reason follows the file's name in its alert.
    struct RoomScope {
        UInt8& room;
        ~RoomScope() { room = 255; }
    } roomScope{mRefusalRoom};
    mRefusalRoom = UInt8(255 - ZEBNotImportedText(name).GetLength());
    try {
        if (CPFileHasExtension(file, PString(".zip"), false)) {
            CPFileSpec temporary;
            if (!CPGetTemporaryFolder(temporary) || !CPExtractZipInto(file, temporary, expanded)) {
                PString text = ZEBNotImportedText(name);
                text += PString(kImportErrorsList, kImportProblemIndex);
                CPAlert(text);
                outcome.failed = true;
                return outcome;
            }
            copied = true;
            file = expanded;
        }
        CPHandleBytesStream stream(CPReadWholeFileOrThrow(file), true);
        const UInt32 size = stream.GetLength();
        if (size == 0) {
            ShowRefusal(name, "il est vide.");
            outcome.failed = true;
            if (copied)
                CPDeleteFile(expanded);
            return outcome;
        }
        ZEBStatementStreams streams(stream);

        CreateStoreWhenMissing(store);
        // The lines dealt with leave the store with the same write as the new records.
        StoreRewrite base;
        if (!PrepareLines(store, {}, base)) {
            if (!base.read)
                base.bytes.clear();
            base.text = base.bytes;
            base.offsets.clear();
            base.recorded.clear();
        }
        mStoreLength = UInt32(base.text.size());
        mPendingBytes.clear();
        mPendingLines.clear();
        mWrittenLines.clear();
        mWrittenLines.reserve(size / 128);
        mPendingBytes.reserve(size);
        mRecordWriter.emplace(GetDecimals());
        mImportFiltered = 0;
        mImportLatest = 0;
        mBalanceAnswered = false;
        mImportHeld = 0;
        mImportInvestment = 0;
        mHeldUsed.assign(mAllLines.GetCount(), false);
        mImportDays.reset();
        mHeldByDay.clear();
        mTakenByDay.clear();
        mTakenLines = ZEBStatementLineStore::ReadTakenLines(base.text);
        mTakenUsed.assign(mTakenLines.size(), false);
        mReconciledOperations.clear();
        mReconciledRead = false;
        mLatestKnown = 0;
        for (UInt32 i = 1; i <= mAllLines.GetCount(); ++i) {
            const ZEBInternetDataItem line = mAllLines.GetItem(i);
            if (line.kind == kZEBLineMainStatement)
                mLatestKnown = std::max(mLatestKnown, line.date);
        }
        for (const ZEBInternetDataItem& line : mTakenLines)
            mLatestKnown = std::max(mLatestKnown, line.date);

        ZEBQIFFindings findings;
        const SInt16 format = ZEBFindStatementFormat(file, streams, findings);
        UInt32 written = 0;
        const bool known = ZEBRunStatementConverter(format, *this, streams, findings, monthFirst, askBalance, written);
        if (!known && written == 0)
            throw CPException(0, PString::FromUTF8(kUnknownFormat));
        WrittenRecords records;
        const std::string storeText = CommitImport(store, before, base, records);
        outcome.accepted = known;
        outcome.written = written;
        if (mImportFiltered > 0)
            ShowFiltered(name, mImportFiltered, before.importDate);
        if (mImportHeld > 0)
            ShowHeld(name, mImportHeld);
        if (mImportInvestment > 0)
            ZEBSayQIFRecordsLeftOut(name, mImportInvestment, true);
        if (before.deleteImportFile)
            CPDeleteFile(file);
        const size_t answered = mAnswered.size();
        ReadLines(store, &storeText, &records);
        RebuildDisplayedLines();
        if (mAnswered.size() > answered)
            ShowAnswered(name, mAnswered.size() - answered);
    } catch (...) {
        // Refused whole: no line, no filter date, no balance.
        mPendingBytes.clear();
        mPendingLines.clear();
        mWrittenLines.clear();
        mPurgeList = purgeBefore;
        const ZEBCompteInternetPrefs now = GetPrefs();
        if (std::memcmp(&now, &before, sizeof now) != 0) {
            SetPrefs(before);
            if (!SameBalance(now, before)) {
                double amount = before.solde;
                Broadcast(kInternetBankBalanceSet, &amount);
            }
        }
        outcome.failed = true;
        outcome.accepted = false;
        ShowImportError(std::current_exception(), kImportErrorsList, kImportProblemIndex, name);
    }
    if (copied)
        CPDeleteFile(expanded);
    return outcome;
}

std::string ZEBCompteTel::CommitImport(const CPFileSpec& store, const ZEBCompteInternetPrefs& before,
                                       StoreRewrite& base, WrittenRecords& written)
{
    ZEBCompteInternetPrefs after = GetPrefs();
    // A statement older than the lines read before (the filter date reset or not): its
    // balance is older than the one kept. One the user gave when asked is today's.
    const CPDate latest = std::max<CPDate>(before.importDate, mLatestKnown);
    if (!SameBalance(after, before) && !mBalanceAnswered && latest != 0 && mImportLatest != 0 &&
        mImportLatest < latest) {
        after.solde = before.solde;
        after.date = before.date;
        SetPrefs(after);
        double amount = after.solde;
        Broadcast(kInternetBankBalanceSet, &amount);
    }
    // The lines dealt with more than a year ago are forgotten.
    std::string text = ZEBStatementLineStore::WithoutOldTakenLines(base.text, CPGetCurrentDate());
    written.inPlace = true;
    written.from = text.size();
    written.length = mPendingBytes.size();
    if (text.empty())
        text = std::move(mPendingBytes);
    else
        text += mPendingBytes;
    const SInt16 decimals = GetDecimals();
    if (mPurgeList.GetCount() != 0) {
        // The card lines this statement replaces leave the store with the same write.
        ZEBInternetLines lines;
        ZEBStatementPurgeList purge = mPurgeList;
        std::string kept;
        if (ZEBStatementLineStore::Read(text, lines, purge, CPGetCurrentDate(), {}) &&
            ZEBStatementLineStore::Rewrite(text, lines, decimals, kept)) {
            text = std::move(kept);
            mPurgeList.RemoveAll();
            written.inPlace = false;
        }
    }
    // The new filter date goes with the records until the account holds it; the next
    // rewrite of the store drops it.
    if (after.importDate != before.importDate)
        text += ZEBStatementLineStore::FilterDateRecord(after.importDate);
    if (!base.read || text != base.bytes)
        CPWriteWholeFile(store, text);
    AdoptRewrite(base);
    written.lines = std::move(mWrittenLines);
    mPendingBytes.clear();
    mPendingLines.clear();
    mWrittenLines.clear();
    mRecordWriter.reset();
    if (std::memcmp(&after, &before, sizeof after) != 0)
        StorePrefs(after);
    mStoreLength = UInt32(text.size());
    return text;
}

void ZEBCompteTel::MainRecordRead(CPDate date, bool filteredOut)
{
    mImportLatest = std::max(mImportLatest, date);
    if (filteredOut)
        ++mImportFiltered;
}

void ZEBCompteTel::InvestmentRecordsLeftOut(UInt32 count) { mImportInvestment += count; }

bool ZEBCompteTel::HoldsLine(const ZEBInternetDataItem& line) { return HoldsLineOf(line, false); }

bool ZEBCompteTel::HoldsReceivedLine(const ZEBInternetDataItem& line) { return HoldsLineOf(line, true); }

bool ZEBCompteTel::HoldsLineOf(const ZEBInternetDataItem& line, bool received)
{
    // A line of the filter date's day received before counts with those the date leaves out.
    UInt32& counted = received ? mImportFiltered : mImportHeld;
    auto clean = [](const unsigned char* text) {
        std::string out(reinterpret_cast<const char*>(text + 1), text[0]);
        for (char& c : out)
            if (c == '\t' || c == '\r' || c == '\n')
                c = ' ';
        return out;
    };
    // The lines that may answer, by their day, gathered at the import's first line.
    const UInt32 count = std::min<UInt32>(mAllLines.GetCount(), UInt32(mHeldUsed.size()));
    if (!mImportDays) {
        mImportDays = std::make_unique<CPDayNumbers>();
        for (UInt32 i = 1; i <= count; ++i) {
            const ZEBInternetDataItem held = mAllLines.GetItem(i);
            if (held.kind == kZEBLineMainStatement && !held.taken)
                mHeldByDay[mImportDays->Of(held.date)].push_back(i);
        }
        for (size_t i = 0; i < mTakenLines.size(); ++i)
            mTakenByDay[mImportDays->Of(mTakenLines[i].date)].push_back(UInt32(i));
    }
    const double unit = 0.5 / std::pow(10.0, std::max<SInt16>(GetDecimals(), 0));
    // An operation of the account reconciled on the line's day at its amount, each
    // answering for one line.
    auto reconciledOperation = [&] {
        if (!mReconciledRead) {
            mReconciledRead = true;
            Operation op;
            UInt32 id = 0;
            for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
                if (!op.header.deleted && op.status == kOpPointe && op.datePointe != 0)
                    mReconciledOperations.emplace_back(CPDate{op.datePointe}, double{op.montant});
        }
        for (auto& [day, amount] : mReconciledOperations) {
            if (day == 0 || CPCompareDates(day, line.date, false) != 0 || std::fabs(amount - line.amount) >= unit)
                continue;
            day = 0;   // answers for this line only
            return true;
        }
        return false;
    };
    if (mHeldByDay.empty() && mTakenByDay.empty())
        return false;
    const UInt32 day = mImportDays->Of(line.date);
    const auto heldOfDay = mHeldByDay.find(day);
    const auto takenOfDay = mTakenByDay.find(day);
    if (heldOfDay == mHeldByDay.end() && takenOfDay == mTakenByDay.end())
        return false;
    Str255 number = {};
    if (line.number[0] != 0)
        std::memcpy(number, line.number, size_t(line.number[0]) + 1);
    else
        ZEBStatementLineStore::FindChequeNumber(line.label, number);
    const std::string label = clean(line.label), note = clean(line.note), figure = clean(number);
    auto same = [&](const ZEBInternetDataItem& held) {
        return CPCompareDates(held.date, line.date, false) == 0 && std::fabs(held.amount - line.amount) < unit &&
               clean(held.label) == label && clean(held.note) == note && clean(held.number) == figure;
    };
    if (heldOfDay != mHeldByDay.end()) {
        for (const UInt32 i : heldOfDay->second) {
            if (mHeldUsed[i - 1])
                continue;
            const ZEBInternetDataItem held = mAllLines.GetItem(i);
            if (!same(held))
                continue;
            mHeldUsed[i - 1] = true;
            ++counted;
            return true;
        }
    }
    if (takenOfDay == mTakenByDay.end())
        return false;
    // A line dealt with: received, or held while an operation reconciled from it is
    // still there.
    for (const UInt32 i : takenOfDay->second) {
        if (mTakenUsed[i] || !same(mTakenLines[i]))
            continue;
        if (received || reconciledOperation()) {
            mTakenUsed[i] = true;
            ++counted;
            return true;
        }
    }
    return false;
}

void ZEBCompteTel::FlushPending(const CPFileSpec& store)
{
    const std::string bytes = std::move(mPendingBytes);
    mPendingBytes.clear();
    mPendingLines.clear();
    mWrittenLines.clear();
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
        if (!outcome.failed) {
            CPDeleteFile(file);
            continue;
        }
        // Kept aside under a name of its own, so that it is not read again.
        PString renamed;
        PString message(kImportErrorsList, kImportProblemIndex);
        if (RenameFailedFile(file, renamed)) {
            message += PString(" (");
            message += renamed;
            message += PString(")");
        } else {
            Str255 name = {};
            CPGetFileName(file, name, true);
            message += PString::FromUTF8(" Le fichier « ");
            message += PString(name);
            message += PString::FromUTF8(" » n'a pas pu être renommé.");
        }
        CPAlert(message);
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
    if (ZEBUserStatementFiles::ReadInternetBalance(accountFile, date, amount, false)) {
        SetBankBalance(date, amount);
        // The balance file goes once the account holds its balance.
        StorePrefs(GetPrefs());
        ZEBUserStatementFiles::ReadInternetBalance(accountFile, date, amount, true);
    }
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
        mWrittenLines.clear();
        mRecordWriter.emplace(GetDecimals());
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
    const double held = GetPrefs().solde;
    AskBankBalanceFrom(&held);
}

void ZEBCompteTel::AskBankBalanceFrom(const double* start)
{
    PString text = start ? CPNumberToString(GetDecimals(), false, *start) : PString();
    for (;;) {
        if (!CPAskTextFromList(kQuestionsList, kBalanceQuestionIndex, text))
            return;
        // An entry left empty gives no balance, as Cancel does.
        Str255 entry = {};
        text.CopyTo(entry);
        ZEBTrimBlanks(entry);
        if (entry[0] == 0)
            return;
        double amount = 0;
        if (CPStringToNumber(text, amount)) {
            SetBankBalance(CPGetCurrentDate(), amount);
            mBalanceAnswered = true;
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
    const UInt32 at = UInt32(mPendingBytes.size());
    line.position = mStoreLength + at;
    if (!mRecordWriter)
        mRecordWriter.emplace(GetDecimals());
    ZEBInternetDataItem& asRead = mWrittenLines.emplace_back();
    mRecordWriter->Append(line, mPendingBytes, &asRead);
    asRead.position = at;
    if (line.kind == kZEBLineMainStatement && line.number[0] == 0) {
        Str255 found;
        if (ZEBStatementLineStore::FindChequeNumber(line.label, found)) {
            line.number[0] = found[0];
            std::memcpy(line.number + 1, found + 1, found[0]);
        }
    }
    // The card lines written are new lines for the next ones (IsNewCardLine).
    if (line.kind == kZEBLineCard)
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
