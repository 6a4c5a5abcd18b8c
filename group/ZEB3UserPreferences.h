// ZEB3UserPreferences: a group stored in a 'USR3' file (creator 'Zeb3').
//
// The data file is just the 912-byte display record (ZEBStdUserPrefs), big-endian with
// Mac Roman text. The ".rsrc" side file holds the sets, the aliases of the account files
// and the named preference records. Files we create are owner-only (0600) because they
// contain password verifiers and the phone key.
//
// The colour set exists from construction (it works on the display record); Open builds
// the other sets and the destructor closes the group, saves its records and frees them.
#pragma once

#include <memory>

#include "group/ZEBCarbonUserPreferences.h"

class ZEB3UserPreferences : public ZEBCarbonUserPreferences {
public:
    static constexpr OSType kCreator = 'Zeb3';
    static constexpr OSType kFileType = 'USR3';

    ZEB3UserPreferences(ZEBGroupContainer* container, const CPFileSpec& file, void* owner);
    // Stops the phone synchronisation, sends the balances when due, closes the group,
    // writes its display and preference records (only once they were read), then
    // deletes the sets ('HIER' last) and the file stream.
    ~ZEB3UserPreferences() override;

    static std::unique_ptr<ZEB3UserPreferences> New(ZEBGroupContainer* container, const CPFileSpec& file,
                                                    void* owner);

    // Opens (or creates, with an empty data fork) the file and its resources, builds
    // the sets, reads the preference records and, for a file that existed, the display
    // record; then the layers above.
    void Open(bool created, bool reserved1, bool fixCurrencies, bool remember, bool reserved2) override;
    // The display record into the data fork, then the named records (each only when
    // its fork is open).
    void WritePrefRecords() override;
    void StoreOrders() override;
    // The named records in one write of the resource file, then the display record into
    // the data file (renamed over it); a refusal is told as the group's store failure.
    bool StorePreferences() override;
    // A new group file made at the place (a file there first deleted with its side
    // files), opened as created, without currency fix-up, the copy engine run into it,
    // then closed, which writes it.
    void SaveCopyAs(const CPFileSpec& file, CPDialDialog* progress, DeviseCode target) override;

    ZEBUserResIndexesSet* GetResIndexes() const override { return mResIndexes.get(); }
    ZEBUserPreferencesSet* GetPreferencesSet() const override { return mPreferences.get(); }
    ZEBUserColorsSet* GetColors() const override { return mColors.get(); }
    ZEBUserComptesSet* GetComptes() const override { return mComptes.get(); }
    ZEBUserComptesEventsSet* GetComptesEvents() const override { return mComptesEvents.get(); }
    ZEBUserDevisesSet* GetDevises() const override { return mDevises.get(); }
    ZEBUserCategoriesSet* GetCategories() const override { return mCategories.get(); }
    ZEBUserAffectationsSet* GetAffectations() const override { return mAffectations.get(); }
    ZEBUserModesSet* GetModes() const override { return mModes.get(); }
    ZEBUserPostesSet* GetPostes() const override { return mPostes.get(); }
    ZEBUserPostesExtraSet* GetPostesExtra() const override { return mPostesExtra.get(); }
    ZEBUserFiltersSet* GetFilters() const override { return mFilters.get(); }
    ZEBUserFiltersSetsSet* GetFiltersSets() const override { return mFiltersSets.get(); }
    ZEBUserTitresSet* GetTitres() const override { return mTitres.get(); }
    ZEBUserDicoSet* GetDico() const override { return mDico.get(); }
    ZEBUserOpSelectionsSet* GetSelections() const override { return mSelections.get(); }
    ZEBUserColumnsSet* GetColumns() const override { return mColumns.get(); }
    ZEBUserListColumnsSet* GetListColumns() const override { return mListColumns.get(); }
    ZEBModuleDisplayPrefsSet* GetModuleDisplayPrefs() const override { return mModuleDisplay.get(); }
    ZEBTablePrefsSet* GetTablePrefs() const override { return mTablePrefs.get(); }
    ZEBWindowPosSet* GetWindowPositions() const override { return mWindowPositions.get(); }
    ZEBDialogPosSet* GetDialogPositions() const override { return mDialogPositions.get(); }
    ZEBPageSetupSet* GetPageSetups() const override { return mPageSetups.get(); }
    ZEBSmallNotesTextSet* GetSmallNotesTexts() const override { return mNotesTexts.get(); }
    ZEBSmallNotesStyleSet* GetSmallNotesStyles() const override { return mNotesStyles.get(); }
    ZEBSmallNotesInfosSet* GetSmallNotesInfos() const override { return mNotesInfos.get(); }

private:
    void OpenFile(bool& existed);
    void BuildSets();
    // The display record from the data fork: the bytes read laid over the defaults in
    // file form, then converted; any failure gives the defaults.
    void ReadDisplayRecord();
    void WriteDisplayRecord();
    // The data file already holds exactly these bytes.
    bool FileHolds(const std::string& bytes) const;
    void DeleteSets();

    std::unique_ptr<ZEBUserColorsSet> mColors;
    std::unique_ptr<ZEBUserTitresSet> mTitres;
    std::unique_ptr<ZEBUserResIndexesSet> mResIndexes;
    std::unique_ptr<ZEBUserPreferencesSet> mPreferences;
    std::unique_ptr<ZEBUserComptesSet> mComptes;
    std::unique_ptr<ZEBUserComptesEventsSet> mComptesEvents;
    std::unique_ptr<ZEBUserDevisesSet> mDevises;
    std::unique_ptr<ZEBUserModesSet> mModes;
    std::unique_ptr<ZEBUserCategoriesSet> mCategories;
    std::unique_ptr<ZEBUserAffectationsSet> mAffectations;
    std::unique_ptr<ZEBUserPostesSet> mPostes;
    std::unique_ptr<ZEBUserPostesExtraSet> mPostesExtra;
    std::unique_ptr<ZEBUserFiltersSet> mFilters;
    std::unique_ptr<ZEBUserFiltersSetsSet> mFiltersSets;
    std::unique_ptr<ZEBUserDicoSet> mDico;
    std::unique_ptr<ZEBUserOpSelectionsSet> mSelections;
    std::unique_ptr<ZEBUserColumnsSet> mColumns;
    std::unique_ptr<ZEBUserListColumnsSet> mListColumns;
    std::unique_ptr<ZEBModuleDisplayPrefsSet> mModuleDisplay;
    std::unique_ptr<ZEBTablePrefsSet> mTablePrefs;
    std::unique_ptr<ZEBWindowPosSet> mWindowPositions;
    std::unique_ptr<ZEBDialogPosSet> mDialogPositions;
    std::unique_ptr<ZEBPageSetupSet> mPageSetups;
    std::unique_ptr<ZEBSmallNotesTextSet> mNotesTexts;
    std::unique_ptr<ZEBSmallNotesStyleSet> mNotesStyles;
    std::unique_ptr<ZEBSmallNotesInfosSet> mNotesInfos;
    // Set once the records were read: only then are they written back.
    bool mRecordsRead = false;
};
