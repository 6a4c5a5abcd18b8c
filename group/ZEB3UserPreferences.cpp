#include "group/ZEB3UserPreferences.h"

#include <filesystem>

#include "core/files/CPFileOperations.h"
#include "core/formats/CPPlistObject.h"
#include "core/files/CPTemporaryFiles.h"
#include "group/ZEBUserPrefsCopyMaker.h"

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPResourceManager.h"
#include "group/ZEBUserStoreBatch.h"
#include "storage/CPResourceStorage.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferencesSet.h"
#include "group/ZEBUserResIndexesSet.h"
#include "group/ZEBUserTitresSet.h"
#include "records/prefs/ZEBDialogPosSet.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"

namespace {

// The data fork's format: big-endian, Mac Roman, 1904 dates.
constexpr CPDataEncoding kFileFormat = CPDataEncoding::BigEndian();

template <class Set>
void Detach(std::unique_ptr<Set>& set)
{
    if (!set)
        return;
    try {
        set->DetachIndex();
    } catch (...) {
    }
}

// A stored order saved as the close saves it (a sorted one stores nothing).
template <class Set>
void SaveOrder(const std::unique_ptr<Set>& set)
{
    if constexpr (requires { set->GetOrdering()->SaveAsClosed(); })
        if (set && set->GetOrdering())
            set->GetOrdering()->SaveAsClosed();
}

} // namespace

ZEB3UserPreferences::ZEB3UserPreferences(ZEBGroupContainer* container, const CPFileSpec& file, void* owner)
    : ZEBCarbonUserPreferences(container, file, owner),
      mColors(std::make_unique<ZEBUserColorsSet>(this, mDisplay.colors)),
      mTitres(std::make_unique<ZEBUserTitresSet>(this))
{
}

ZEB3UserPreferences::~ZEB3UserPreferences()
{
    try {
        StopPhoneSync();
    } catch (...) {
    }
    try {
        AutoSendBalances();
    } catch (...) {
    }
    try {
        Close();
    } catch (...) {
    }
    {
        // What the records and the sets store at the close reaches the resource file in
        // one write.
        CPResourceStorageBatch batch(GetResourceStorage());
        if (mRecordsRead) {
            try {
                WritePrefRecords();
            } catch (...) {
            }
        }
        DeleteSets();
        try {
            batch.End();
        } catch (...) {
        }
    }
    mStream.reset();
    mColors.reset();
}

std::unique_ptr<ZEB3UserPreferences> ZEB3UserPreferences::New(ZEBGroupContainer* container, const CPFileSpec& file,
                                                               void* owner)
{
    return std::make_unique<ZEB3UserPreferences>(container, file, owner);
}

void ZEB3UserPreferences::Open(bool created, bool reserved1, bool fixCurrencies, bool remember, bool reserved2)
{
    bool existed = false;
    OpenFile(existed);
    {
        // A new group's resources (its currency, its records, its orders) reach its
        // resource file in one write, before the group is handed out.
        CPResourceStorageBatch batch(existed ? nullptr : GetResourceStorage());
        BuildSets();
        ReadPrefRecords();
        if (existed)
            ReadDisplayRecord();
        if (mDisplay.decimales > 4)
            ZEBStdUserPrefs::Init(mDisplay);
        mRecordsRead = true;
        ZEBCarbonUserPreferences::Open(created, reserved1, fixCurrencies, remember, reserved2);
        if (!existed) {
            ZEBCarbonUserPreferences::WritePrefRecords();   // as the close stores them
            StoreOrders();
        }
        batch.End();
    }
    DidChange();
}

void ZEB3UserPreferences::OpenFile(bool& existed)
{
    mStream = std::make_unique<CMacFileStream>(mSpec);
    mStream->SetOwnerOnly(true);
    existed = mStream->Exists();
    if (!existed) {
        // Whole from the start: the display record as the close would write it.
        ZEBStdUserPrefs record = mDisplay;
        ZEBStdUserPrefs::ToFormat(record, kFileFormat);
        mStream->CreateWith(kCreator, kFileType, false, true,
                            std::string_view(reinterpret_cast<const char*>(&record), sizeof record), true);
    }
    mStream->Open(kCPReadWritePermission);
    // The lock just taken keeps every other writer out: temporaries of rewrites of this
    // group that a kill left behind are nobody's any more; so are those of accounts
    // whose creation beside it a kill cut short, and of the accounts' statement lines
    // ("<account> (Tel)") that nobody writes.
    CPRemoveStaleTemporaries(StringWithFileSpec(mSpec));
    const std::string folder = std::filesystem::path(StringWithFileSpec(mSpec)).parent_path().string();
    CPRemoveOrphanTemporaries(folder, ".zebcompte");
    CPRemoveOrphanTemporaries(folder, ".zebcompte (Tel)");
    mStorage->SetRefNum(mStream->OpenResourceFork(kCPReadWritePermission));
}

void ZEB3UserPreferences::BuildSets()
{
    CPResourceStorage* s = mStorage.get();
    mResIndexes = std::make_unique<ZEBUserResIndexesSet>(this, s);
    CPResourceSet* hier = mResIndexes.get();
    mPreferences = std::make_unique<ZEBUserPreferencesSet>(this, s);
    mComptes = CPMakeOrderedSet<ZEBUserComptesSet>(this, s, hier);
    mComptesEvents = std::make_unique<ZEBUserComptesEventsSet>(this, s, mComptes.get());
    mDevises = CPMakeOrderedSet<ZEBUserDevisesSet>(this, s, hier);
    mModes = CPMakeOrderedSet<ZEBUserModesSet>(this, s, hier);
    mCategories = CPMakeOrderedSet<ZEBUserCategoriesSet>(this, s, hier);
    mAffectations = CPMakeOrderedSet<ZEBUserAffectationsSet>(this, s, hier);
    mPostes = std::make_unique<ZEBUserPostesSet>(this, s, hier);
    mPostes->SetSubSet(mCategories.get(), 0);
    mPostes->AttachIndex();
    mPostesExtra = std::make_unique<ZEBUserPostesExtraSet>(this, s, mPostes.get());
    mFilters = CPMakeOrderedSet<ZEBUserFiltersSet>(this, s);
    mFiltersSets = std::make_unique<ZEBUserFiltersSetsSet>(this, s, hier);
    mFiltersSets->SetSubSet(mFilters.get(), 0);
    mFiltersSets->AttachIndex();
    mDico = CPMakeOrderedSet<ZEBUserDicoSet>(this, s, hier);
    mSelections = CPMakeOrderedSet<ZEBUserOpSelectionsSet>(this, s, hier);
    mColumns = CPMakeOrderedSet<ZEBUserColumnsSet>(this, s);
    mListColumns = CPMakeOrderedSet<ZEBUserListColumnsSet>(this, s);
    mModuleDisplay = std::make_unique<ZEBModuleDisplayPrefsSet>(s);
    mTablePrefs = std::make_unique<ZEBTablePrefsSet>(s);
    mWindowPositions = std::make_unique<ZEBWindowPosSet>(s);
    mDialogPositions = std::make_unique<ZEBDialogPosSet>(s);
    mPageSetups = std::make_unique<ZEBPageSetupSet>(s);
    mNotesTexts = std::make_unique<ZEBSmallNotesTextSet>(s);
    mNotesStyles = std::make_unique<ZEBSmallNotesStyleSet>(s);
    mNotesInfos = std::make_unique<ZEBSmallNotesInfosSet>(s);
}

void ZEB3UserPreferences::ReadDisplayRecord()
{
    // The defaults in file form under the bytes read, so that a short data fork keeps
    // the defaults of the later fields once the whole record is converted.
    ZEBStdUserPrefs record;
    ZEBStdUserPrefs::ToFormat(record, kFileFormat);
    try {
        mStream->SetPosition(0, 1);
        UInt32 count = sizeof record;
        try {
            mStream->Read(&record, count);
        } catch (const CPException& e) {
            if (e.GetCode() != eofErr)
                throw;
        }
    } catch (...) {
        ZEBStdUserPrefs::Init(mDisplay);
        return;
    }
    ZEBStdUserPrefs::FromFormat(record, kFileFormat);
    mDisplay = record;
}

bool ZEB3UserPreferences::FileHolds(const std::string& bytes) const
{
    try {
        if (mStream->GetLength() != bytes.size())
            return false;
        std::string current(bytes.size(), '\0');
        mStream->SetPosition(0, kCPFromStart);
        UInt32 count = UInt32(current.size());
        mStream->Read(current.data(), count);
        return count == current.size() && current == bytes;
    } catch (...) {
        return false;
    }
}

void ZEB3UserPreferences::WriteDisplayRecord()
{
    ZEBStdUserPrefs record = mDisplay;
    ZEBStdUserPrefs::ToFormat(record, kFileFormat);
    const std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    if (FileHolds(bytes))
        return;   // unchanged: nothing to replace, nothing to flush
    // Written whole under a temporary name, then renamed over the data file: a kill at
    // any moment leaves the old record or the new one, never an empty file.
    std::string error;
    if (!CPWriteFileAtomically(StringWithFileSpec(mSpec), bytes, &error))
        throw CPException(-36, PString::FromUTF8(error));   // ioErr
    // The stream goes on with the new file (and its lock).
    mStream->CPFileStream::Close();
    mStream->Open(kCPReadWritePermission);
}

void ZEB3UserPreferences::WritePrefRecords()
{
    if (mStream && mStream->GetForkRef() >= 0) {
        try {
            WriteDisplayRecord();
        } catch (...) {
        }
    }
    if (mStream && mStream->GetResRefNum() != kResFileNotOpened)
        ZEBCarbonUserPreferences::WritePrefRecords();
}

bool ZEB3UserPreferences::StorePreferences()
{
    if (!mRecordsRead || !mStream)
        return true;
    {
        ZEBUserStoreBatch batch(this);
        ZEBCarbonUserPreferences::WritePrefRecords();
        if (!batch.End())
            return false;
    }
    try {
        WriteDisplayRecord();
    } catch (...) {
        // "Problème rencontré lors de la sauvegarde du groupe !" with the system's sentence.
        try {
            Str255 name = {};
            CPGetFileName(mSpec, name, true);
            CPErrorAlertForCurrentFailure(addResFailed, 351, 30, name);
        } catch (...) {
        }
        return false;
    }
    return true;
}

void ZEB3UserPreferences::StoreOrders()
{
    SaveOrder(mComptes);
    SaveOrder(mDevises);
    SaveOrder(mModes);
    SaveOrder(mCategories);
    SaveOrder(mAffectations);
    SaveOrder(mPostes);
    SaveOrder(mFilters);
    SaveOrder(mFiltersSets);
    SaveOrder(mDico);
    SaveOrder(mColumns);
    SaveOrder(mListColumns);
    SaveOrder(mSelections);
}

void ZEB3UserPreferences::DeleteSets()
{
    // The orders go into 'HIER' first, while every set is still there.
    Detach(mComptes);
    Detach(mDevises);
    Detach(mModes);
    Detach(mCategories);
    Detach(mAffectations);
    Detach(mPostes);
    Detach(mFilters);
    Detach(mFiltersSets);
    Detach(mDico);
    Detach(mColumns);
    Detach(mListColumns);
    Detach(mSelections);

    mNotesTexts.reset();
    mNotesStyles.reset();
    mNotesInfos.reset();
    mComptesEvents.reset();
    mComptes.reset();
    mDevises.reset();
    mModes.reset();
    mCategories.reset();
    mAffectations.reset();
    mPostesExtra.reset();
    mPostes.reset();
    mFilters.reset();
    mFiltersSets.reset();
    mDico.reset();
    mPreferences.reset();
    mColumns.reset();
    mListColumns.reset();
    mSelections.reset();
    mModuleDisplay.reset();
    mTablePrefs.reset();
    mWindowPositions.reset();
    mDialogPositions.reset();
    mPageSetups.reset();
    mResIndexes.reset();
}

void ZEB3UserPreferences::SaveCopyAs(const CPFileSpec& file, CPDialDialog* progress, DeviseCode target)
{
    if (CPFileExists(file) && !CPDeleteFile(file))
        throw CPException(fBsyErr);
    auto copy = std::make_unique<ZEB3UserPreferences>(nullptr, file, GetOwner());
    copy->Open(true, false, false, false, false);
    ZEBUserPrefsCopyMaker maker(*this, progress);
    maker.Copy(*copy, target);
    copy.reset();
}
