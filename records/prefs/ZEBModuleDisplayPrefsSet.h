// The display state of the main-window pages ('MODD'): whether the second pane of a
// page's split view is shown and where its divider stands, one record per page.
#pragma once

#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "records/ZEBRecordSet_T.h"

// Fixed record ids; other pages use their module id.
constexpr ResID kModuleDisplayDocumentTree = 128;   // the main window's document tree (group)
constexpr ResID kModuleDisplayOpPredefinies = 1060;
constexpr ResID kModuleDisplaySousOpPredefinies = 1061;
constexpr ResID kModuleDisplayLibellesBancaires = 1063;
constexpr ResID kModuleDisplaySelections = 1072;
constexpr ResID kModuleDisplayDictionnaire = 1073;

constexpr SInt32 kModuleDisplayMinDivider = 50;

class ZEBModuleDisplayPrefsSet : public ZEBRecordSet_T<ZEBModuleDisplayPrefs> {
public:
    static constexpr OSType kType = 'MODD';

    explicit ZEBModuleDisplayPrefsSet(CPResourceStorage* storage) : ZEBRecordSet_T(storage, kType) {}
    ~ZEBModuleDisplayPrefsSet() override;

    bool NamesMustBeUnique(ResID, const CPDataEncoding&, ConstStr255Param, const void*) override { return false; }
    void InitRecord(ResID, ZEBModuleDisplayPrefs& record) override
    {
        record.pad1 = 0;
        ZEBModuleDisplayPrefs::Init(record);
    }

    // A page's stored state: false, outputs untouched, when there is none. The divider
    // is raised to 50 unless withMinimum is false (the document tree).
    bool ReadPageDisplay(ResID id, bool& secondPaneShown, SInt32& divider, bool withMinimum = true);
    // Stores the state under the page's id with an empty name.
    bool WritePageDisplay(ResID id, bool secondPaneShown, SInt32 divider);
};
