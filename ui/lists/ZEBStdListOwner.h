// The standard list: the ready-made list of an account's operations with a fixed
// catalogue of columns, a two-key sort picked from the column titles, a font and size
// chosen by the user, and saved presentations. ZEBStdListOwner is what a window module
// derives from: it holds the font settings and answers the sort; its column set
// (ZEBStdListHeader), title strip (ZEBStdListHeaderView), corner button
// (ZEBStdListDisplayView) and list (ZEBStdListView) link themselves to it.
#pragma once

#include <vector>

#include "core/CPBroadcaster.h"
#include "core/collections/CPBroadcastArray_T.h"
#include "core/text/PString.h"

class CPResourceSet;
class ZEBCompte;
class ZEBStdListDisplayView;
class ZEBStdListHeader;
class ZEBStdListHeaderView;
class ZEBStdListView;

constexpr OSType kZEBStdListMessage = 'STDL';
enum : SInt32 {
    kZEBStdListSortChanged = 1,
    kZEBStdListFontChanged = 2,
};

// One row of the list: an operation (1), one of its sub-operations (2) or the
// complement line of a split operation (3); 0 no row.
struct ZEBStdListData {
    UInt8 kind = 0;
    ZEBCompte* account = nullptr;
    SInt32 operationId = 0;
    SInt32 sousOperationId = 0;
    UInt8 open = 0;
    UInt8 moduleData[15] = {};   // the deriving module's own
};

// Primary key, primary ascending, secondary key, secondary ascending.
struct ZEBStdListSort {
    UInt8 key1 = 0;
    UInt8 ascending1 = 1;
    UInt8 key2 = 0;
    UInt8 ascending2 = 1;
};

class ZEBStdListOwner : public CPBroadcaster {
public:
    ZEBStdListOwner();
    ~ZEBStdListOwner() override;

    virtual SInt16 GetColorMode() { return 2; }
    virtual bool GetSort(SInt16& key1, bool& ascending1, SInt16& key2, bool& ascending2) = 0;
    // Broadcasts 'STDL' 1; modules store the sort and re-sort their rows first.
    virtual void SetSort(SInt16 key1, bool ascending1, SInt16 key2, bool ascending2);
    virtual CPResourceSet* GetGroupColumnSets() = 0;
    virtual CPResourceSet* GetAccountColumnSets() = 0;
    virtual void GetCurrencyName(PString& text) = 0;

    // Font and size of the lines, kept in the column set's font record too; 'STDL' 2.
    void SetFontId(UInt16 fontId);
    void SetFontName(ConstStr255Param name);
    // Lines become size + 5 high.
    void SetFontSize(UInt16 size);
    UInt16 GetFontId() const { return mFontId; }
    UInt16 GetFontSize() const { return mFontSize; }

    // The order of two rows for a sort (kinds, then the two keys, the date, the ids).
    SInt32 CompareSortKeys(const ZEBStdListData& a, const ZEBStdListData& b, const ZEBStdListSort& sort);
    // The rows put in that order, rows that compare equal kept in theirs: each operation
    // read and its keys made once for the whole sort.
    static void SortRows(std::vector<ZEBStdListData>& rows, const ZEBStdListSort& sort);
    // The same for the rows of an announcing array, rewritten in one batch.
    static void SortRows(CPBroadcastArray_T<ZEBStdListData>& rows, const ZEBStdListSort& sort);
    static bool EqualKeys(const ZEBStdListData& a, const ZEBStdListData& b);

    // The parts link themselves here.
    ZEBStdListHeader* mHeader = nullptr;
    ZEBStdListHeaderView* mHeaderView = nullptr;
    ZEBStdListDisplayView* mDisplayView = nullptr;
    ZEBStdListView* mList = nullptr;

private:
    // The rows' places in that order (kept by the thread until its next sort).
    static const std::vector<UInt32>& SortOrder(const ZEBStdListData* rows, size_t count, const ZEBStdListSort& sort);

    UInt16 mFontId = 0;
    UInt16 mFontSize = 12;
};
