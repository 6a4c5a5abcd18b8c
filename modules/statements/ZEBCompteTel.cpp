#include "modules/statements/ZEBCompteTel.h"

#include "ui/lists/CPListHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "account/ZEBCompteCommands.h"
#include "account/ZEB3Compte.h"
#include "account/ZEB3CompteFormat.h"
#include "account/ZEBCompte.h"
#include "account/ZEBCompteAttachments.h"
#include "account/actions/ZEBCompteEditOperationAction.h"
#include "account/sets/ZEBCompteListColumnsSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "core/CPAlerts.h"
#include "core/CPDateParts.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/statements/ZEBInternetHeaders.h"
#include "storage/CPResourceSet.h"
#include "ui/CPGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/tables/CPTableView.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"

namespace {

constexpr SInt16 kTitlesList = 360;
constexpr SInt16 kInternetTitleIndex = 4;
constexpr SInt16 kColumnTitlesList = 362;

// Columns of the printed lines: date, label, number, amount.
constexpr SInt16 kPrintDateWidth = 70;
constexpr SInt16 kPrintNumberWidth = 90;
constexpr SInt16 kPrintAmountWidth = 90;
constexpr SInt16 kPrintColumnGap = 4;   // left free at a printed column's right

bool MessageRefillsCards(SInt32 code)
{
    switch (code) {
    case kCPResourceSetRebuilt:
    case kCPResourceSetEndChanges:
    case kCPResourceSetAdded:
    case kCPResourceSetWritten:
    case kCPResourceSetRenamed:
    case kCPResourceSetRemoved:
    case kCPResourceSetEndListChanges:
    case kCPResourceSetMoved:
    case kCPResourceSetSorted: return true;
    default: return false;
    }
}

// A selection of indexes after an item was removed at index or inserted there.
void FollowIndexes(std::vector<UInt32>& selection, UInt32 index, bool inserted)
{
    std::vector<UInt32> moved;
    for (UInt32 i : selection) {
        if (inserted)
            moved.push_back(i >= index ? i + 1 : i);
        else if (i != index)
            moved.push_back(i > index ? i - 1 : i);
    }
    selection.swap(moved);
}

Rect PrintBody(const Rect& page)
{
    Rect header, footer;
    ZEBPrintHeaderRect(page, header);
    ZEBPrintFooterRect(page, footer);
    return Rect{header.bottom, page.left, footer.top, page.right};
}

// The stored form of an operation, its dates of creation and change left out (and,
// for an addition, what the account fills in or a replay gives back anew: its head,
// note, enclosure and sub-operation summaries), as 16 hexadecimal digits.
std::string OperationDigest(Operation op, bool added)
{
    op.header.creation = 0;
    op.header.modification = 0;
    if (added) {
        CompteDataHeader::Init(op.header, kCompteDataOperation);
        op.header.creation = 0;
        op.header.modification = 0;
        op.note = 0;
        op.pj = 0;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
    } else {
        op.header.marker = kCompteDataMarker;
        op.header.type = kCompteDataOperation;
    }
    ZEB3Operation disk;
    ConvertOperationToDisk(op, disk);
    UInt64 hash = 14695981039346656037ull;
    for (unsigned char c : disk.bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool ReadNumber(const std::string& text, UInt64& out)
{
    if (text.empty() || text.size() > 19)
        return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + UInt64(c - '0');
    }
    return true;
}

} // namespace

// --- Life ---------------------------------------------------------------------------------

ZEBCompteTel::ZEBCompteTel(ZEBCompte& account)
    : ZEBCompteModule(account, kZEBCompteTelModuleID),
      mCards(account.GetModes()),
      mSeparateCards(account.GetModes())
{
    mOpHeader = std::make_unique<ZEBInternetOpHeader>(account, *this);
    mDataHeader = std::make_unique<ZEBInternetDataHeader>(account, *this);
    account.SetModule(ZEBCompteModuleKind::Tel, this);
}

ZEBCompteTel::~ZEBCompteTel()
{
    if (mOpen)
        CloseModule();
    if (mAccount.GetModule(ZEBCompteModuleKind::Tel) == this)
        mAccount.SetModule(ZEBCompteModuleKind::Tel, nullptr);
    if (CPResourceSet* modes = mAccount.GetModes(); modes && IsListeningTo(modes))
        DetachFromBroadcaster(modes);
    mOpHeader.reset();
    mDataHeader.reset();
}

void ZEBCompteTel::OpenModule(CPWindow* window)
{
    const bool own = !window && !GetWindow();
    ZEBCompteInternetPrefs prefs = GetPrefs();
    Open(window);
    mOwnWindow = own;
    if (own && GetWindow()) {
        PString title;
        GetTitle(title);
        GetWindow()->SetTitle(title);
    }

    RebuildRows();
    ReadStore();
    RebuildDisplayedLines();
    ImportFiles();

    ZEBLineSortKeys byDate;
    byDate.key1 = 1;
    SetLinesSort(byDate);
    if (mDivider)
        mDivider->SetDividerPosition(prefs.dividerPos);
    prefs = GetPrefs();
    SetRowsSortKeys(prefs.classement1, prefs.ascendant1 != 0, prefs.classement2, prefs.ascendant2 != 0);

    UInt16 mode = prefs.encoursMode;
    if (mode == 0 || !mCards.Exists(ResID(mode)))
        mode = mCards.Count() > 0 ? UInt16(mCards.IdAt(1)) : 0;
    SetCardMode(mode, false);

    if (CPResourceSet* modes = mAccount.GetModes())
        modes->AttachListener(this);
    SelectNextLineToCheck(false);
    RefreshColorMode();
    mOpen = true;
    if (own && GetWindow())
        GetWindow()->Show();
}

void ZEBCompteTel::CloseModule()
{
    if (!mOpen)
        return;
    mOpen = false;
    EndCardMode();
    WriteStore();
    ZEBCompteInternetPrefs prefs = GetPrefs();
    if (mDivider)
        prefs.dividerPos = mDivider->GetDividerPosition();
    prefs.classement1 = mRowsSort.key1;
    prefs.ascendant1 = mRowsSort.ascending1;
    prefs.classement2 = mRowsSort.key2;
    prefs.ascendant2 = mRowsSort.ascending2;
    SetPrefs(prefs);
}

void ZEBCompteTel::GetTitle(PString& title)
{
    if (GetWindow()) {
        ZEBCompteModule::GetTitle(title);
        if (!title.IsEmpty())
            return;
    }
    GetPrintTitle(title);
}

void ZEBCompteTel::GetPrintTitle(PString& title)
{
    Str255 name = {};
    mAccount.GetName(name);
    title = PString(kTitlesList, kInternetTitleIndex);
    CPReplacePlaceholders(title, name);
}

// --- Settings -------------------------------------------------------------------------------

ZEBCompteInternetPrefs ZEBCompteTel::GetPrefs()
{
    ZEBCompteInternetPrefs prefs;
    mAccount.GetInternetPrefs(prefs);
    return prefs;
}

void ZEBCompteTel::SetPrefs(const ZEBCompteInternetPrefs& prefs) { mAccount.SetInternetPrefs(prefs); }

SInt16 ZEBCompteTel::GetColorMode() { return GetPrefs().colorMode; }

void ZEBCompteTel::SetColorMode(SInt16 mode)
{
    ZEBCompteInternetPrefs prefs = GetPrefs();
    prefs.colorMode = ColorMode(mode);
    prefs.defaultActionPointer = 1;
    prefs.deleteAfterDater = 0;
    SetPrefs(prefs);
    RefreshColorMode();
    Broadcast(kInternetColorModeSet, &prefs);
}

void ZEBCompteTel::RefreshColorMode()
{
    if (CPPopUpButton* popup = GetColorPopup())
        popup->SetValue(GetPrefs().colorMode);
}

void ZEBCompteTel::SetBankBalance(CPDate date, double amount)
{
    ZEBCompteInternetPrefs prefs = GetPrefs();
    prefs.solde = amount;
    prefs.date = date;
    SetPrefs(prefs);
    Broadcast(kInternetBankBalanceSet, &amount);
}

void ZEBCompteTel::ResetFilterDate()
{
    // The filter date an import left in the store goes first: read again, it would come back.
    WriteStore();
    ZEBCompteInternetPrefs prefs = GetPrefs();
    prefs.importDate = 0;
    StorePrefs(prefs);
}

void ZEBCompteTel::StorePrefs(const ZEBCompteInternetPrefs& prefs)
{
    try {
        mAccount.StoreInternetPrefs(prefs);
    } catch (...) {
        SetPrefs(prefs);   // written with the account's other settings at its close
    }
}

void ZEBCompteTel::AdoptFilterDate(CPDate date)
{
    // The store holds the lines of an import whose date the account did not get.
    ZEBCompteInternetPrefs prefs = GetPrefs();
    if (date > prefs.importDate) {
        prefs.importDate = date;
        StorePrefs(prefs);
    }
}

void ZEBCompteTel::OpenBankLabelsSettings()
{
    mAccount.SetPreferencesTab(kZEBSettingsBankLabelsPage);
    OpenSettingsDialog();
}

void ZEBCompteTel::OpenStatementSettings()
{
    mAccount.SetPreferencesTab(kZEBSettingsInternetPage);
    OpenSettingsDialog();
}

void ZEBCompteTel::OpenSettingsDialog()
{
    ZEBGetCompteCommandHooks().EditPreferences(mAccount, mAccount.GetPrefsTab());
}

// --- The line store -----------------------------------------------------------------------------

void ZEBCompteTel::GetStoreFile(CPFileSpec& out)
{
    try {
        ZEBGetStatementStoreFile(mAccount, out);
    } catch (...) {
        out = CPFileSpec();
    }
}

void ZEBCompteTel::ReadLineStore(CPStream& stream)
{
    mFileOffsets.clear();
    mTakenRecorded.clear();
    ForgetStep();
    ZEBStatementLineStore::Read(
        stream, mAllLines, mPurgeList, CPGetCurrentDate(),
        [this](CPDate date, double amount) { SetBankBalance(date, amount); },
        [this](CPDate date) { AdoptFilterDate(date); },
        [this](const std::vector<std::string>& witness) {
            return AccountHolds(witness) ? ZEBIntentSide::After : ZEBIntentSide::Before;
        });
}

void ZEBCompteTel::ReadLineStoreFile(const CPFileSpec& file) { ReadLines(file, nullptr); }

void ZEBCompteTel::ReadLines(const CPFileSpec& file, const std::string* bytes, WrittenRecords* written)
{
    // The lines are numbered anew: an action kept would bring back other lines.
    GetUndoHandler().ClearAction();
    mSelectedLines.clear();
    // Let go whole: clearing would empty every bucket of an earlier rewrite's map.
    std::unordered_map<UInt32, UInt32>().swap(mFileOffsets);
    mTakenRecorded.clear();
    ForgetStep();
    // A step a kill left halfway: the side the account holds is read, then written.
    std::vector<ZEBIntentSide> sides;
    const ZEBStatementLineStore::BalanceSetter balance = [this](CPDate date, double amount) {
        SetBankBalance(date, amount);
    };
    const ZEBStatementLineStore::FilterDateSetter filterDate = [this](CPDate date) { AdoptFilterDate(date); };
    const ZEBStatementLineStore::IntentJudge judge = [this, &sides](const std::vector<std::string>& witness) {
        sides.push_back(AccountHolds(witness) ? ZEBIntentSide::After : ZEBIntentSide::Before);
        return sides.back();
    };
    if (!bytes) {
        ZEBStatementLineStore::ReadFile(file, mAllLines, mPurgeList, CPGetCurrentDate(), balance, filterDate, judge);
    } else {
        try {
            if (written && written->inPlace)
                ZEBStatementLineStore::ReadWritten(*bytes, written->from, written->length, std::move(written->lines),
                                                   mAllLines, mPurgeList, CPGetCurrentDate(), balance, filterDate,
                                                   judge);
            else
                ZEBStatementLineStore::Read(*bytes, mAllLines, mPurgeList, CPGetCurrentDate(), balance, filterDate,
                                            judge);
        } catch (...) {
        }
    }
    if (!sides.empty()) {
        size_t next = 0;
        PersistLines(file, [&sides, &next](const std::vector<std::string>&) {
            return next < sides.size() ? sides[next++] : ZEBIntentSide::Before;
        });
    }
}

void ZEBCompteTel::WriteLineStoreFile(const CPFileSpec& file) { PersistLines(file); }

UInt32 ZEBCompteTel::FileOffsetOf(UInt32 position) const
{
    const auto found = mFileOffsets.find(position);
    return found == mFileOffsets.end() ? position : found->second;
}

bool ZEBCompteTel::PersistLines(const CPFileSpec& file, const ZEBStatementLineStore::IntentJudge& judge)
{
    StoreRewrite rewrite;
    mStoreWriteError = 0;
    if (!PrepareLines(file, judge, rewrite))
        return false;
    try {
        if (rewrite.text != rewrite.bytes)
            CPWriteWholeFile(file, rewrite.text);
    } catch (const CPException& e) {
        mStoreWriteError = e.GetCode() != 0 ? e.GetCode() : SInt16(ioErr);
        return false;
    } catch (...) {
        mStoreWriteError = ioErr;
        return false;
    }
    AdoptRewrite(rewrite);
    return true;
}

void ZEBCompteTel::AdoptRewrite(StoreRewrite& rewrite)
{
    mFileOffsets = std::move(rewrite.offsets);
    mTakenRecorded.insert(rewrite.recorded.begin(), rewrite.recorded.end());
}

bool ZEBCompteTel::PrepareLines(const CPFileSpec& file, const ZEBStatementLineStore::IntentJudge& judge,
                                StoreRewrite& out)
{
    out = StoreRewrite();
    try {
        if (!CPFileExists(file) || !CPReadFileHead(file, std::numeric_limits<UInt32>::max(), out.bytes))
            return false;
    } catch (...) {
        return false;
    }
    out.read = true;
    const SInt16 decimals = mAccount.GetDecimals();
    // The lines as the file places them; those of a step under way leave the main
    // records for the step's own.
    const UInt32 count = mAllLines.GetCount();
    std::vector<ZEBInternetDataItem> placed(count);
    if (count)
        mAllLines.CopyItemsTo(placed.data());
    std::vector<bool> inStep(count, false);
    for (UInt32 index : mStepLines)
        if (index >= 1 && index <= count)
            inStep[index - 1] = true;
    std::vector<ZEBInternetDataItem> rewritten = placed;
    for (UInt32 i = 0; i < count; ++i) {
        placed[i].position = FileOffsetOf(placed[i].position);
        rewritten[i].position = placed[i].position;
        if (inStep[i])
            rewritten[i].taken = true;
    }
    ZEBInternetLines inFile;
    if (count)
        inFile.AppendItems(count, rewritten.data());
    // The record of a line as it stands, its flags applied; base is its text.
    auto recordOf = [decimals](const ZEBInternetDataItem& line, const std::string& base) {
        ZEBInternetDataItem alone = line;
        alone.position = 0;
        alone.taken = false;
        ZEBInternetLines one;
        one.AppendItems(1, &alone);
        std::string record;
        if (!ZEBStatementLineStore::Rewrite(base.empty() ? ZEBStatementLineStore::LineRecord(line, decimals) : base,
                                            one, decimals, record))
            record.clear();
        return record;
    };
    ZEBStatementLineStore::Moves moved;
    std::unordered_map<UInt32, UInt32>& offsets = out.offsets;
    std::vector<UInt32>& recorded = out.recorded;
    const auto ownRecordsOut = [](const std::vector<std::string>&) { return ZEBIntentSide::Neither; };
    const std::string& bytes = out.bytes;
    std::string& text = out.text;
    try {
        if (!ZEBStatementLineStore::Rewrite(bytes, inFile, decimals, text, &moved,
                                            judge ? judge : ZEBStatementLineStore::IntentJudge(ownRecordsOut)))
            return false;
        if (!mStepLines.empty() && mStepRecords.empty()) {
            // Each part: its witness, its lines as they are, then as they will be.
            std::vector<std::string> befores(mStepWitnesses.size()), afters(mStepWitnesses.size());
            for (size_t k = 0; k < mStepLines.size(); ++k) {
                std::string& before = befores[mStepParts[k]];
                std::string& after = afters[mStepParts[k]];
                const UInt32 index = mStepLines[k];
                if (index < 1 || index > count)
                    continue;
                const ZEBInternetDataItem& now = placed[index - 1];
                std::string base;
                if (now.position != kZEBLineNotInStore)
                    base = ZEBStatementLineStore::RecordAt(bytes, now.position);
                else if (!now.taken)
                    base = recordOf(now, {});
                if (!base.empty())
                    before += ZEBStatementLineStore::SideRecord(kZEBLineBefore, base);
                if (!mStepAfter[k].taken) {
                    const std::string record = recordOf(mStepAfter[k], base);
                    if (!record.empty())
                        after += ZEBStatementLineStore::SideRecord(kZEBLineAfter, record);
                } else if (mStepAfter[k].kind == kZEBLineMainStatement) {
                    // Dealt with: known as such once the step is settled, even by a kill.
                    after += ZEBStatementLineStore::SideRecord(
                        kZEBLineAfter, ZEBStatementLineStore::TakenLineRecord(mStepAfter[k], decimals));
                }
            }
            for (size_t part = 0; part < mStepWitnesses.size(); ++part)
                mStepRecords +=
                    ZEBStatementLineStore::IntentRecord(mStepWitnesses[part]) + befores[part] + afters[part];
        }
        for (UInt32 i = 1; i <= count; ++i) {
            const ZEBInternetDataItem line = mAllLines.GetItem(i);
            const UInt32 at = placed[i - 1].position;
            UInt32 now = kZEBLineNotInStore;
            if (inStep[i - 1]) {
                // Held by the step's records until it ends.
            } else if (at != kZEBLineNotInStore) {
                const auto found = moved.find(at);
                if (found != moved.end())
                    now = found->second;
            } else if (!line.taken) {
                // Given back since its record left: written again with its flags.
                const std::string record = recordOf(line, {});
                if (!record.empty()) {
                    now = UInt32(text.size());
                    text += record;
                }
            }
            if (now != line.position)
                offsets[line.position] = now;
            // A main line dealt with is kept as such once its record has gone.
            if (line.taken && line.kind == kZEBLineMainStatement && !inStep[i - 1] &&
                !mTakenRecorded.count(line.position)) {
                text += ZEBStatementLineStore::TakenLineRecord(line, decimals);
                recorded.push_back(line.position);
            }
        }
        text += mStepRecords;
    } catch (...) {
        return false;
    }
    out.rewritten = true;
    return true;
}

bool ZEBCompteTel::BeginStep(const std::vector<StepPart>& parts)
{
    ForgetStep();
    for (const StepPart& part : parts) {
        for (const ZEBInternetDataItem& line : part.after)
            if (const UInt32 index = FindLine(mAllLines, line.position)) {
                mStepLines.push_back(index);
                mStepAfter.push_back(line);
                mStepParts.push_back(mStepWitnesses.size());
            }
        mStepWitnesses.push_back(part.witness);
    }
    if (mStepLines.empty()) {
        ForgetStep();
        return true;
    }
    CPFileSpec file;
    GetStoreFile(file);
    if (!CPIsEmptyFileSpec(file) && PersistLines(file))
        return true;
    ForgetStep();
    return false;
}

void ZEBCompteTel::EndStep()
{
    ForgetStep();
    WriteStore();
}

void ZEBCompteTel::ForgetStep()
{
    mStepLines.clear();
    mStepAfter.clear();
    mStepParts.clear();
    mStepWitnesses.clear();
    mStepRecords.clear();
}

std::vector<std::string> ZEBCompteTel::AdditionWitness(const Operation& op)
{
    // The number the account gives is above every number given so far.
    UInt64 floor = 0;
    if (auto* stored = dynamic_cast<ZEB3Compte*>(&mAccount)) {
        floor = stored->GetInfos().autoIncrement;
    } else {
        Operation other;
        UInt32 id = 0;
        for (bool more = mAccount.FirstOperation(other, id); more; more = mAccount.NextOperation(other, id))
            floor = std::max<UInt64>(floor, DataID{other.header.dataID});
    }
    return {"A", std::to_string(floor), OperationDigest(op, true)};
}

std::vector<std::string> ZEBCompteTel::ChangeWitness(UInt32 id, const Operation& op)
{
    return {"M", std::to_string(id), std::to_string(DataID{op.header.dataID}), OperationDigest(op, false)};
}

std::vector<std::string> ZEBCompteTel::DeletionWitness(UInt32 id)
{
    Operation op;
    mAccount.GetOperation(id, op);
    return {"D", std::to_string(id), std::to_string(DataID{op.header.dataID})};
}

void ZEBCompteTel::SettleSteps(ZEBCompte& account)
{
    CPFileSpec file;
    try {
        ZEBGetStatementStoreFile(account, file);
    } catch (...) {
        return;
    }
    if (CPIsEmptyFileSpec(file))
        return;
    ZEBStatementLineStore::SettleFile(file, [&account](const std::vector<std::string>& witness) {
        return AccountHolds(account, witness) ? ZEBIntentSide::After : ZEBIntentSide::Before;
    });
}

void ZEBCompteTel::InstallStepSettling() { ZEBSetCompteOpenedHook(&ZEBCompteTel::SettleSteps); }

bool ZEBCompteTel::AccountHolds(ZEBCompte& account, const std::vector<std::string>& witness)
{
    try {
        UInt64 first = 0, second = 0;
        // Lines a step changes without an account write of their own.
        if (witness.size() == 1 && witness[0] == "T")
            return true;
        if (witness.size() == 3 && witness[0] == "A" && ReadNumber(witness[1], first)) {
            Operation op;
            UInt32 id = 0;
            for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
                if (DataID{op.header.dataID} > first && OperationDigest(op, true) == witness[2])
                    return true;
            return false;
        }
        const bool change = witness.size() == 4 && witness[0] == "M";
        const bool deletion = witness.size() == 3 && witness[0] == "D";
        if ((change || deletion) && ReadNumber(witness[1], first) && ReadNumber(witness[2], second) &&
            first <= 0xFFFFFFFFull) {
            Operation op;
            account.GetOperation(UInt32(first), op);
            if (DataID{op.header.dataID} != second)
                return false;
            return deletion ? op.header.deleted != 0 : OperationDigest(op, false) == witness[3];
        }
    } catch (...) {
    }
    return false;
}

void ZEBCompteTel::WriteLineStore(CPStream& stream)
{
    try {
        ZEBStatementLineStore::Rewrite(stream, mAllLines, mAccount.GetDecimals());
    } catch (...) {
    }
}

void ZEBCompteTel::ReadStore()
{
    CPFileSpec file;
    GetStoreFile(file);
    if (!CPIsEmptyFileSpec(file))
        ReadLineStoreFile(file);
}

void ZEBCompteTel::WriteStore()
{
    CPFileSpec file;
    GetStoreFile(file);
    if (!CPIsEmptyFileSpec(file))
        WriteLineStoreFile(file);
}

// --- Lines ------------------------------------------------------------------------------------

SInt32 ZEBCompteTel::CompareDisplayed(const ZEBInternetDataItem& a, const ZEBInternetDataItem& b) const
{
    return ZEBStatementLineStore::CompareLines(a, b, mLinesSort);
}

void ZEBCompteTel::InsertDisplayed(const ZEBInternetDataItem& line, UInt32* outIndex)
{
    mDisplayedLines.InsertSorted(
        line, this,
        [](const void* key, const ZEBInternetDataItem* item, UInt32, void* context) {
            return static_cast<ZEBCompteTel*>(context)->CompareDisplayed(*static_cast<const ZEBInternetDataItem*>(key),
                                                                          *item);
        },
        outIndex);
}

bool ZEBCompteTel::IsTickedWithoutLine(const Operation& op)
{
    if (op.header.deleted || op.status != kOpPointe || (op.releve[0] == 1 && op.releve[1] == '@'))
        return false;
    if (mCardMode)
        return op.mode != 0 && ResID(op.mode) == ResID(GetPrefs().encoursMode);
    return op.mode == 0 || !mSeparateCards.Exists(ResID(op.mode));
}

void ZEBCompteTel::ReadTickedOperations()
{
    const UInt16 card = mCardMode ? GetPrefs().encoursMode : 0;
    if (!mTickedStale && mTickedInCardMode == mCardMode && mTickedCard == card)
        return;
    mTickedStale = false;
    mTickedInCardMode = mCardMode;
    mTickedCard = card;
    mTicked.clear();
    CPDayNumbers days;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id))
        if (IsTickedWithoutLine(op))
            mTicked.push_back({days.Of(op.date), op.datePointe != 0 ? days.Of(op.datePointe) : 0, op.montant});
}

void ZEBCompteTel::ShownLines(std::vector<UInt32>& shown, std::unordered_set<UInt32>& answered)
{
    Str255 cardNumber = {};
    const bool filterByCard = mCardMode && mCards.Count() > 1 && GetCardNumber(cardNumber);
    const UInt32 count = mAllLines.GetCount();
    const ZEBInternetDataItem* all = mAllLines.Items();
    auto hidden = [&](const ZEBInternetDataItem& line) {
        if (line.taken)
            return true;
        if (!mCardMode)
            return line.kind != kZEBLineMainStatement;
        if (line.kind != kZEBLineCard || line.takenInCard)
            return true;
        return filterByCard && line.number[0] != 0 && !ZEBCardNumbersMatch(line.number, cardNumber);
    };
    shown.clear();
    shown.reserve(count);
    for (UInt32 i = 0; i < count; ++i)
        if (!hidden(all[i]))
            shown.push_back(i);
    answered.clear();
    ReadTickedOperations();
    if (mTicked.empty())
        return;
    // Each operation answers for the first line, in the lines' own order, of its day and
    // amount: of its date first, else of its ticking date.
    std::unordered_map<UInt32, std::vector<size_t>> byDate, byTickDate;
    for (size_t k = 0; k < mTicked.size(); ++k) {
        byDate[mTicked[k].day].push_back(k);
        if (mTicked[k].tickDay != 0 && mTicked[k].tickDay != mTicked[k].day)
            byTickDate[mTicked[k].tickDay].push_back(k);
    }
    std::vector<bool> used(mTicked.size(), false);
    CPDayNumbers days;
    auto take = [&](const std::unordered_map<UInt32, std::vector<size_t>>& ops, UInt32 day, double amount) {
        const auto found = ops.find(day);
        if (found == ops.end())
            return false;
        for (size_t k : found->second)
            if (!used[k] && std::fabs(mTicked[k].montant - amount) < 1e-4) {
                used[k] = true;
                return true;
            }
        return false;
    };
    std::vector<UInt32> kept;
    kept.reserve(shown.size());
    for (UInt32 i : shown) {
        const UInt32 day = days.Of(all[i].date);
        if (take(byDate, day, all[i].amount) || take(byTickDate, day, all[i].amount))
            answered.insert(all[i].position);
        else
            kept.push_back(i);
    }
    shown.swap(kept);
}

void ZEBCompteTel::RebuildDisplayedLines()
{
    // The lines the list shows, by their index, put in order.
    std::vector<UInt32> shown;
    ShownLines(shown, mAnswered);
    ZEBStatementLineStore::SortOrder(mAllLines.Items(), shown, mLinesSort);
    CPStackArrayLoad batch(mDisplayedLines);
    mDisplayedLines.RemoveAll();
    mSelectedLines.clear();
    mDisplayedLines.AppendItemsInOrder(UInt32(shown.size()), mAllLines.Items(), shown.data());
}

void ZEBCompteTel::TickedOperationsChanged()
{
    mTickedStale = true;
    if (mInBatch) {
        mTickedChangedInBatch = true;
        return;
    }
    mTickedChangedInBatch = false;
    if (!mOpen)
        return;
    std::vector<UInt32> shown;
    std::unordered_set<UInt32> answered;
    ShownLines(shown, answered);
    if (answered != mAnswered)
        RebuildDisplayedLines();
}

void ZEBCompteTel::SetLinesSort(const ZEBLineSortKeys& keys)
{
    mLinesSort = keys;
    std::vector<ZEBInternetDataItem> lines(mDisplayedLines.GetCount());
    if (!lines.empty())
        mDisplayedLines.CopyItemsTo(lines.data());
    std::vector<UInt32> order(lines.size());
    for (UInt32 i = 0; i < order.size(); ++i)
        order[i] = i;
    ZEBStatementLineStore::SortOrder(lines.data(), order, mLinesSort);
    CPStackArrayLoad batch(mDisplayedLines);
    mDisplayedLines.RemoveAll();
    mDisplayedLines.AppendItemsInOrder(UInt32(order.size()), lines.data(), order.data());
}

UInt32 ZEBCompteTel::FindLine(ZEBInternetLines& lines, UInt32 position)
{
    for (UInt32 i = 1; i <= lines.GetCount(); ++i)
        if (lines.GetItem(i).position == position)
            return i;
    return 0;
}

bool ZEBCompteTel::GetDisplayedLine(UInt32 index, ZEBInternetDataItem& out)
{
    if (index == 0 || index > mDisplayedLines.GetCount())
        return false;
    mDisplayedLines.GetItem(index, out);
    return true;
}

UInt32 ZEBCompteTel::TakeDisplayedLine(UInt32 index)
{
    ZEBInternetDataItem line;
    return GetDisplayedLine(index, line) ? TakeLine(line) : 0;
}

UInt32 ZEBCompteTel::TakeLine(const ZEBInternetDataItem& line)
{
    if (const UInt32 shown = FindLine(mDisplayedLines, line.position)) {
        mDisplayedLines.RemoveItemAt(shown);
        FollowIndexes(mSelectedLines, shown, false);
    }
    const UInt32 index = FindLine(mAllLines, line.position);
    if (index == 0)
        return 0;
    ZEBInternetDataItem stored = mAllLines.GetItem(index);
    if (mCardMode)
        stored.takenInCard = true;
    else
        stored.taken = true;
    mAllLines.SetItem(index, stored);
    return index;
}

UInt32 ZEBCompteTel::RestoreLine(UInt32 allIndex)
{
    if (allIndex == 0 || allIndex > mAllLines.GetCount())
        return 0;
    ZEBInternetDataItem line = mAllLines.GetItem(allIndex);
    bool& flag = mCardMode ? line.takenInCard : line.taken;
    if (!flag)
        return 0;
    flag = false;
    mAllLines.SetItem(allIndex, line);
    UInt32 shown = 0;
    InsertDisplayed(line, &shown);
    if (shown)
        FollowIndexes(mSelectedLines, shown, true);
    return shown;
}

UInt32 ZEBCompteTel::SetLineNotToReconcileAt(UInt32 allIndex, bool flag)
{
    if (allIndex == 0 || allIndex > mAllLines.GetCount())
        return 0;
    return SetLineNotToReconcile(mAllLines.GetItem(allIndex), flag);
}

UInt32 ZEBCompteTel::SetLineFlag(const ZEBInternetDataItem& line, bool ZEBInternetDataItem::*member, bool flag)
{
    if (const UInt32 shown = FindLine(mDisplayedLines, line.position)) {
        ZEBInternetDataItem copy = mDisplayedLines.GetItem(shown);
        copy.*member = flag;
        mDisplayedLines.SetItem(shown, copy);
    }
    const UInt32 index = FindLine(mAllLines, line.position);
    if (index) {
        ZEBInternetDataItem stored = mAllLines.GetItem(index);
        stored.*member = flag;
        mAllLines.SetItem(index, stored);
    }
    return index;
}

UInt32 ZEBCompteTel::SetLineNotToReconcile(const ZEBInternetDataItem& line, bool flag)
{
    return SetLineFlag(line, &ZEBInternetDataItem::notToReconcile, flag);
}

UInt32 ZEBCompteTel::SetLineAddedAt(UInt32 allIndex, bool flag)
{
    if (allIndex == 0 || allIndex > mAllLines.GetCount())
        return 0;
    return SetLineAdded(mAllLines.GetItem(allIndex), flag);
}

UInt32 ZEBCompteTel::SetLineAdded(const ZEBInternetDataItem& line, bool flag)
{
    return SetLineFlag(line, &ZEBInternetDataItem::markedAdded, flag);
}

// --- Lines font -------------------------------------------------------------------------------

void ZEBCompteTel::SetLinesFontId(UInt16 fontId)
{
    mLinesFontId = fontId;
    StoreLinesFont();
    Broadcast(kInternetLinesFontSet, nullptr);
}

// The font is kept with the lines' column set.
void ZEBCompteTel::StoreLinesFont()
{
    if (!mDataHeader)
        return;
    PString name;
    CPFontNameFromID(SInt16(mLinesFontId), name);
    mDataHeader->SetListFont(name, mLinesFontSize);
}

void ZEBCompteTel::SetLinesFontName(ConstStr255Param name) { SetLinesFontId(UInt16(CPFontIDFromName(name))); }

void ZEBCompteTel::SetLinesFontSize(UInt16 size)
{
    mLinesFontSize = size;
    StoreLinesFont();
    Broadcast(kInternetLinesFontSet, nullptr);
}

// --- Cards ------------------------------------------------------------------------------------

void ZEBCompteTel::FillCardPopup()
{
    if (CPPopUpButton* popup = GetCardPopup()) {
        while (popup->CountItems() > 0)
            popup->RemoveItem(popup->CountItems());
        const UInt16 current = GetPrefs().encoursMode;
        SInt16 chosen = 0;
        const SInt16 count = mCards.Count();
        for (SInt16 position = 1; position <= count; ++position) {
            Str255 name = {};
            mCards.NameAt(position, name);
            popup->AppendItem(name, true, false, false);
            if (mCards.IdAt(position) == ResID(current))
                chosen = position;
        }
        if (count > 0)
            popup->SetValue(chosen ? chosen : 1);
    }
    RebuildDisplayedLines();
}

void ZEBCompteTel::CardChosen()
{
    CPPopUpButton* popup = GetCardPopup();
    if (!popup)
        return;
    const SInt32 item = popup->GetValue();
    if (item >= 1 && item <= mCards.Count())
        SetCardMode(UInt16(mCards.IdAt(SInt16(item))), true);
}

void ZEBCompteTel::SetCardMode(UInt16 modeId, bool importCardFiles)
{
    ZEBCompteInternetPrefs prefs = GetPrefs();
    prefs.encoursMode = modeId;
    prefs.defaultActionPointer = 1;
    prefs.deleteAfterDater = 0;
    SetPrefs(prefs);
    FillCardPopup();
    if (importCardFiles)
        ImportCardFiles();
    Broadcast(kInternetCurrentCardSet, &modeId);
}

bool ZEBCompteTel::GetCardMode(UInt16& outId)
{
    const UInt16 mode = GetPrefs().encoursMode;
    if (mode == 0 || !mCards.Exists(ResID(mode)))
        return false;
    outId = mode;
    return true;
}

bool ZEBCompteTel::GetCardModeRecord(Mode& out)
{
    UInt16 id = 0;
    return GetCardMode(id) && mCards.SafeReadRecord(ResID(id), out);
}

bool ZEBCompteTel::GetCardNumber(StringPtr out)
{
    out[0] = 0;
    Mode mode;
    if (!GetCardModeRecord(mode))
        return false;
    const UInt8 n = std::min<UInt8>(mode.noCarte[0], kZEBLineNumberSize);
    out[0] = n;
    std::memcpy(out + 1, mode.noCarte + 1, n);
    return true;
}

bool ZEBCompteTel::ModeIsCurrentCard(ResID mode)
{
    UInt16 id = 0;
    return GetCardMode(id) && ResID(id) == mode;
}

bool ZEBCompteTel::BeginCardOutstanding()
{
    if (mCardMode)
        return false;
    mCardMode = true;
    mCardLineMode = false;
    GetUndoHandler().ClearAction();
    RebuildRows();
    FillCardPopup();
    double sum = 0;
    for (UInt32 i = 1; i <= mDisplayedLines.GetCount(); ++i)
        sum += mDisplayedLines.GetItem(i).amount;
    mCardTotal = -sum;
    ImportCardFiles();
    RebuildDisplayedLines();
    return true;
}

bool ZEBCompteTel::SelectCardLine(UInt32 displayedIndex)
{
    if (mCardMode)
        return false;
    ZEBInternetDataItem line;
    if (!GetDisplayedLine(displayedIndex, line))
        return false;
    const UInt32 index = FindLine(mAllLines, line.position);
    if (index == 0)
        return false;
    mCardLineDate = line.date;
    mCardTotal = -line.amount;
    mCardDone = 0;
    mCardLineIndex = index;
    mCardMode = true;
    mCardLineMode = true;
    GetUndoHandler().ClearAction();
    RebuildRows();
    FillCardPopup();
    ImportCardFiles();
    RebuildDisplayedLines();
    return true;
}

bool ZEBCompteTel::EndCardMode()
{
    if (!mCardMode)
        return false;
    if (mCardLineMode) {
        if (mCardLineIndex >= 1 && mCardLineIndex <= mAllLines.GetCount()) {
            ZEBInternetDataItem line = mAllLines.GetItem(mCardLineIndex);
            if (std::fabs(mCardTotal - mCardDone) < 1e-4)
                line.taken = true;
            else
                line.amount += mCardDone;
            mAllLines.SetItem(mCardLineIndex, line);
        }
        mCardLineMode = false;
    }
    // No action crosses the boundary of card mode.
    GetUndoHandler().ClearAction();
    mCardMode = false;
    RebuildRows();
    RebuildDisplayedLines();
    return true;
}

// --- Operation rows -----------------------------------------------------------------------------

bool ZEBCompteTel::IsOperationShown(const Operation& op)
{
    if (op.header.deleted)
        return false;
    const ZEBCompteInternetPrefs prefs = GetPrefs();
    if (!(op.status == kOpEngage || (op.status == kOpPrevu && prefs.showPrevu)))
        return false;
    if (mCardMode)
        return op.mode != 0 && ResID(op.mode) == ResID(prefs.encoursMode);
    return op.mode == 0 || !mSeparateCards.Exists(ResID(op.mode));
}

SInt32 ZEBCompteTel::CompareRows(const ZEBStdListData& a, const ZEBStdListData& b)
{
    return CompareSortKeys(a, b, mRowsSort);
}

UInt32 ZEBCompteTel::FindRow(UInt32 id)
{
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ZEBStdListData row = mRows.GetItem(i);
        if (row.kind == 1 && UInt32(row.operationId) == id)
            return i;
    }
    return 0;
}

void ZEBCompteTel::InsertRow(UInt32 id)
{
    ZEBStdListData row;
    row.kind = 1;
    row.account = &mAccount;
    row.operationId = SInt32(id);
    UInt32 at = 0;
    mRows.InsertSorted(
        row, this,
        [](const void* key, const ZEBStdListData* item, UInt32, void* context) {
            return static_cast<ZEBCompteTel*>(context)->CompareRows(*static_cast<const ZEBStdListData*>(key), *item);
        },
        &at);
    if (at)
        FollowIndexes(mSelectedRows, at, true);
}

void ZEBCompteTel::AddOperationRow(UInt32 id, const Operation& op)
{
    mCandidatesStale = true;
    if (mInBatch) {
        mRowsStale = true;
        return;
    }
    if (IsOperationShown(op))
        InsertRow(id);
}

void ZEBCompteTel::UpdateOperationRow(UInt32 id, const Operation& op)
{
    RemoveOperationRow(id);
    AddOperationRow(id, op);
}

void ZEBCompteTel::RemoveOperationRow(UInt32 id)
{
    mCandidatesStale = true;
    if (mInBatch) {
        mRowsStale = true;
        return;
    }
    if (const UInt32 row = FindRow(id)) {
        mRows.RemoveItemAt(row);
        FollowIndexes(mSelectedRows, row, false);
    }
}

void ZEBCompteTel::ClearRows()
{
    mCandidatesStale = true;
    mRows.RemoveAll();
}

void ZEBCompteTel::RebuildRows()
{
    std::vector<ZEBStdListData> rows;
    Operation op;
    UInt32 id = 0;
    for (bool more = mAccount.FirstOperation(op, id); more; more = mAccount.NextOperation(op, id)) {
        if (!IsOperationShown(op))
            continue;
        ZEBStdListData row;
        row.kind = 1;
        row.account = &mAccount;
        row.operationId = SInt32(id);
        rows.push_back(row);
    }
    SortRows(rows, mRowsSort);
    mCandidatesStale = true;
    CPStackArrayLoad batch(mRows);
    ClearRows();
    mSelectedRows.clear();
    if (!rows.empty())
        mRows.AppendItems(UInt32(rows.size()), rows.data());
    mRowsStale = false;
}

bool ZEBCompteTel::GetRowOperation(UInt32 row, Operation& out)
{
    if (row == 0 || row > mRows.GetCount())
        return false;
    const ZEBStdListData data = mRows.GetItem(row);
    if (data.kind != 1)
        return false;
    mAccount.GetOperation(UInt32(data.operationId), out);
    return true;
}

void ZEBCompteTel::EditRowOperation()
{
    const UInt32 row = GetFirstSelectedRow();
    if (row == 0 || row > mRows.GetCount())
        return;
    const ZEBStdListData data = mRows.GetItem(row);
    if (data.kind != 1)
        return;
    PostAction(new ZEBCompteEditOperationAction(mAccount, UInt32(data.operationId), nullptr));
}

void ZEBCompteTel::ShowOperationInList(UInt32 operationId) { mAccount.RevealOperation(operationId, true); }

void ZEBCompteTel::SetRowsSortKeys(UInt8 key1, bool ascending1, UInt8 key2, bool ascending2)
{
    mRowsSort = ZEBStdListSort{key1, UInt8(ascending1 ? 1 : 0), key2, UInt8(ascending2 ? 1 : 0)};
    {
        CPBusyCursor busy;
        SortRows(mRows, mRowsSort);
        mCandidatesStale = true;
    }
    ZEBStdListOwner::SetSort(key1, ascending1, key2, ascending2);
}

// --- Keys and commands --------------------------------------------------------------------------

bool ZEBCompteTel::HandleKey(UInt16 character, UInt32)
{
    switch (character) {
    case 3:
    case 13: TryCommand(kZEBTelReturnCommand); return true;
    case 8: TryCommand(kZEBTelBackspaceCommand); return true;
    default: return false;
    }
}

void ZEBCompteTel::SelectionChanged()
{
    if (mBottomView)
        mBottomView->Redraw();
    ZEBModule::NotifyListeners(kZEBCommandStatesMessage, 1, nullptr);
}

// --- The list owner ------------------------------------------------------------------------------

bool ZEBCompteTel::GetSort(SInt16& key1, bool& ascending1, SInt16& key2, bool& ascending2)
{
    key1 = mRowsSort.key1;
    ascending1 = mRowsSort.ascending1 != 0;
    key2 = mRowsSort.key2;
    ascending2 = mRowsSort.ascending2 != 0;
    return true;
}

void ZEBCompteTel::SetSort(SInt16 key1, bool ascending1, SInt16 key2, bool ascending2)
{
    SetRowsSortKeys(UInt8(key1), ascending1, UInt8(key2), ascending2);
}

CPResourceSet* ZEBCompteTel::GetGroupColumnSets()
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return group ? group->GetListColumns() : nullptr;
}

CPResourceSet* ZEBCompteTel::GetAccountColumnSets() { return mAccount.GetListColumns(); }

// --- Module ------------------------------------------------------------------------------------

void ZEBCompteTel::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPResourceSetMessage && broadcaster == static_cast<CPBroadcaster*>(mAccount.GetModes()) &&
        MessageRefillsCards(code))
        FillCardPopup();
    if (kind == kZEBCompteMessage && broadcaster == static_cast<CPBroadcaster*>(&mAccount)) {
        if (code == kCompteBeginChanges) {
            mInBatch = true;
        } else if (code == kCompteEndChanges && mInBatch) {
            mInBatch = false;
            RebuildRows();
            if (mTickedChangedInBatch)
                TickedOperationsChanged();
        }
    }
    ZEBCompteModule::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteTel::OperationAdded(UInt32 id, const Operation& op)
{
    ZEBCompteModule::OperationAdded(id, op);
    AddOperationRow(id, op);
    if (IsTickedWithoutLine(op))
        TickedOperationsChanged();
}

void ZEBCompteTel::OperationModified(UInt32 id, const Operation& before, const Operation& after)
{
    ZEBCompteModule::OperationModified(id, before, after);
    UpdateOperationRow(id, after);
    if (IsTickedWithoutLine(before) || IsTickedWithoutLine(after))
        TickedOperationsChanged();
}

void ZEBCompteTel::OperationRemoved(UInt32 id, const Operation& op)
{
    ZEBCompteModule::OperationRemoved(id, op);
    RemoveOperationRow(id);
    if (IsTickedWithoutLine(op))
        TickedOperationsChanged();
}

// --- Printing ------------------------------------------------------------------------------------

void ZEBCompteTel::PrintLayout(const Rect& page, SInt16& firstCount, SInt16& otherCount)
{
    const Rect body = PrintBody(page);
    const SInt16 lineHeight = GetLinesLineHeight();
    const SInt16 height = SInt16(body.bottom - body.top);
    const SInt16 parts = mBalancesPrint ? mBalancesPrint->GetPrintHeight() : 0;
    otherCount = std::max<SInt16>(1, SInt16((height - lineHeight) / lineHeight));
    firstCount = std::max<SInt16>(1, SInt16((height - parts - lineHeight) / lineHeight));
}

void ZEBCompteTel::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    acrossFirst = false;
    SInt16 first = 1, other = 1;
    PrintLayout(page, first, other);
    const SInt32 count = SInt32(mDisplayedLines.GetCount());
    down = 1;
    if (count > first)
        down = SInt16(1 + (count - first + other - 1) / other);
}

bool ZEBCompteTel::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    Rect header, footer;
    ZEBPrintHeaderRect(rect, header);
    ZEBPrintFooterRect(rect, footer);
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);

    const SInt16 pageNumber = page.GetNumber();
    Rect body = PrintBody(rect);
    SInt16 first = 1, other = 1;
    PrintLayout(rect, first, other);
    UInt32 from = 1, count = UInt32(first);
    if (pageNumber <= 1) {
        if (mBalancesPrint) {
            const SInt16 height = mBalancesPrint->GetPrintHeight();
            mBalancesPrint->PrintPart(env, Rect{body.top, body.left, SInt16(body.top + height), body.right});
            body.top = SInt16(body.top + height);
        }
    } else {
        from = UInt32(first) + UInt32(pageNumber - 2) * UInt32(other) + 1;
        count = UInt32(other);
    }

    const SInt16 lineHeight = GetLinesLineHeight();
    env.SetFont(mLinesFontId, mLinesFontSize, 1, 0);
    const SInt16 dateLeft = SInt16(body.left + 2);
    const SInt16 labelLeft = SInt16(dateLeft + kPrintDateWidth);
    const SInt16 amountRight = SInt16(body.right - 2);
    const SInt16 numberLeft = SInt16(amountRight - kPrintAmountWidth - kPrintNumberWidth);
    SInt16 baseline = SInt16(body.top + lineHeight - 4);
    // Each title and text within its column as the printing font measures it: a title
    // its long form when it fits, else its short one.
    const SInt16 dateRoom = SInt16(labelLeft - dateLeft - kPrintColumnGap);
    const SInt16 labelRoom = SInt16(numberLeft - labelLeft - kPrintColumnGap);
    const SInt16 numberRoom = SInt16(kPrintNumberWidth - kPrintColumnGap);
    auto fitted = [&env](PString text, SInt16 room) {
        if (env.StringWidth(text) > room)
            env.TruncateText(text, room);
        return text;
    };
    auto titled = [&](SInt16 entry, SInt16 room) {
        const PString title(kColumnTitlesList, entry);
        const std::string full = title.ToUTF8();
        const size_t bracket = full.find(" [");
        const PString whole = PString::FromUTF8(full.substr(0, bracket));
        return fitted(env.StringWidth(whole) <= room ? whole : CPListShortTitle(title), room);
    };
    env.DrawStringAt(dateLeft, baseline, titled(4, dateRoom));    // "Date d'opération", "Date"
    env.DrawStringAt(labelLeft, baseline, titled(7, labelRoom));  // "Libellé"
    env.DrawTextRight(amountRight, baseline, PString("Montant"));
    env.SetFont(mLinesFontId, mLinesFontSize, 0, 0);
    const SInt16 decimals = mAccount.GetDecimals();
    for (UInt32 i = from; i < from + count && i <= mDisplayedLines.GetCount(); ++i) {
        const ZEBInternetDataItem line = mDisplayedLines.GetItem(i);
        baseline = SInt16(baseline + lineHeight);
        Str255 date = {}, amount = {};
        CPDateToString(line.date, date);
        CPNumberToString(amount, decimals, true, line.amount);
        env.DrawStringAt(dateLeft, baseline, fitted(PString(date), dateRoom));
        env.DrawStringAt(labelLeft, baseline, fitted(PString(line.label), labelRoom));
        env.DrawStringAt(numberLeft, baseline, fitted(PString(line.number), numberRoom));
        env.DrawTextRight(amountRight, baseline, amount);
    }
    return true;
}
