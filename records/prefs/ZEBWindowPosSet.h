// The document's remembered window frames ('WPOS'), one record per kind of window,
// named by the window's title.
#pragma once

#include "records/prefs/CPWindowPos.h"
#include "storage/CPResourceSet_T.h"

// Record ids: the kinds of window.
constexpr ResID kWindowKindModule = 1015;   // a module window, and a print preview
constexpr ResID kWindowKindChart = 1004;

class ZEBWindowPosSet : public CPResourceSet_T<CPWindowPos> {
public:
    static constexpr OSType kType = 'WPOS';

    explicit ZEBWindowPosSet(CPResourceStorage* storage) : CPResourceSet_T(storage, kType) {}
    ~ZEBWindowPosSet() override;

    void RecordToFormat(ResID, CPWindowPos& record, const CPDataEncoding& context) override
    {
        CPWindowPos::ToFormat(record, context);
    }
    void RecordFromFormat(ResID, CPWindowPos& record, const CPDataEncoding& context) override
    {
        CPWindowPos::FromFormat(record, context);
    }

    // Stores a window's frame under its kind, named by its title (made unique; an
    // existing record takes the new title). False when the storage refused it.
    bool SaveFrame(ResID kind, const CPRect& frame, ConstStr255Param title);
    // The remembered frame of the kind; false, frame untouched, when there is none.
    bool RestoreFrame(ResID kind, CPRect& frame);
};
