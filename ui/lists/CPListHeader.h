// CPListHeader: the persistent column set of a list: which columns it shows, in which
// order and width, under which titles, aligned and shortened how, and its sort. The
// concrete lists declare their columns with DefineColumn; the user's order, widths and
// visibility survive the next declaration. Changes are broadcast as 'LSTH' messages.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/CPBroadcaster.h"
#include "core/collections/CPEncodableArray_T.h"
#include "core/CPPersistent.h"
#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPListPeer;
class CPListHeaderView;
class CPListView;
class CPPane;

using CPListHeaderColumnID = SInt16;
using CPListHeaderStyle = UInt16;

#pragma pack(push, 2)
// One column, 48 bytes as written to streams and records.
struct CPListHeaderItem {
    CPListHeaderColumnID columnId;
    UInt8 visible;
    UInt8 reserved1;
    UInt16 width;
    UInt16 wantedWidth;
    UInt16 min;
    UInt16 max;
    unsigned char title[33];
    UInt8 reserved2;
    CPListHeaderStyle style;

    static void ToFormat(CPListHeaderItem& item, const CPDataEncoding& context);
    static void FromFormat(CPListHeaderItem& item, const CPDataEncoding& context);
};
#pragma pack(pop)

static_assert(sizeof(CPListHeaderItem) == 48);
static_assert(offsetof(CPListHeaderItem, visible) == 2);
static_assert(offsetof(CPListHeaderItem, width) == 4);
static_assert(offsetof(CPListHeaderItem, wantedWidth) == 6);
static_assert(offsetof(CPListHeaderItem, min) == 8);
static_assert(offsetof(CPListHeaderItem, max) == 10);
static_assert(offsetof(CPListHeaderItem, title) == 12);
static_assert(offsetof(CPListHeaderItem, style) == 46);

using CPListHeaderArray = CPEncodableArray_T<CPListHeaderItem>;

constexpr OSType kCPListHeaderMessage = 'LSTH';
enum : SInt32 {
    kCPListHeaderColumnAdded = 1,
    kCPListHeaderColumnWidth = 3,
    kCPListHeaderColumnMoved = 4,
    kCPListHeaderColumnShown = 5,
    kCPListHeaderColumnHidden = 6,
    kCPListHeaderColumnDefined = 7,
    kCPListHeaderReset = 8,
    kCPListHeaderChanged = 9,
};

// Style word fields.
constexpr CPListHeaderStyle kCPListAlignMask = 0x0003;   // 0 left, 1 right, 2 centred, 3 no text
constexpr CPListHeaderStyle kCPListFitMask = 0x000C;     // shortening: 0 end, 1 start, 2 end+first, 3 end+ellipsis
constexpr CPListHeaderStyle kCPListNoSortMask = 0x0030;
constexpr CPListHeaderStyle kCPListKindMask = 0x00C0;
constexpr CPListHeaderStyle kCPListImageKind = 0x0040;
constexpr CPListHeaderStyle kCPListClassMask = 0x0F00;   // 0 fixed, 1 elastic
constexpr CPListHeaderStyle kCPListArrowMask = 0xF000;
constexpr CPListHeaderColumnID kCPListFontColumn = -1;
constexpr UInt32 kCPListHeaderStreamVersion = 1;

inline UInt16 CPListColumnClass(CPListHeaderStyle style) { return UInt16((style & kCPListClassMask) >> 8); }
// The short form of a title: the text between its first '[' and its last character;
// without '[', the text before its first '(' without its surrounding blanks.
PString CPListShortTitle(const PString& title);
// Shortens text to width by the style's shortening bits.
void CPListFitText(CPGraphicEnv& env, PString& text, SInt16 width, CPListHeaderStyle style);

class CPListHeader : public CPPersistent, public CPBroadcaster {
public:
    CPListHeader();
    ~CPListHeader() override;
    CPListHeader(const CPListHeader&) = delete;
    CPListHeader& operator=(const CPListHeader&) = delete;

    // Version, count, item size, items; a version of 2 or more throws the bare code 6.
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    void Write(CPStream& stream, const CPDataEncoding& context) override;
    // The list of the owner of the header; none in the base.
    virtual CPListView* GetListView() { return nullptr; }
    virtual UInt32 CountColumns() { return mColumns.GetCount(); }
    virtual void SetShortTitles(bool shortTitles);
    virtual bool UsesShortTitles() { return mShortTitles; }
    // Whether the user may resize the columns (true at first); refreshes.
    virtual void SetResizable(bool resizable);
    bool IsResizable() const { return mResizable; }
    // Broadcasts 'LSTH' 9 and refreshes the table; concrete headers declare first.
    virtual void ColumnsChanged();
    virtual void RemoveAllColumns();
    // Broadcasts 'LSTH' 8 and has the table rebuild its columns.
    virtual void ResetColumns();
    virtual SInt32 GetColumnLeft(UInt32 n);
    virtual UInt32 ColumnAtPosition(SInt32 x);
    virtual UInt32 CountVisibleColumns();
    virtual UInt32 VisibleIndexOfColumnId(CPListHeaderColumnID id);
    virtual void FitColumns(SInt32 width);
    virtual void HideColumnQuietly(SInt32 ignored, UInt32 n);
    virtual UInt32 AddColumn(CPListHeaderColumnID id, bool visible, UInt16 width, UInt16 min, UInt16 max,
                             ConstStr255Param title, CPListHeaderStyle style);
    virtual void InsertColumn(UInt32 at, CPListHeaderColumnID id, bool visible, UInt16 width, UInt16 min, UInt16 max,
                              ConstStr255Param title, CPListHeaderStyle style);
    virtual void MoveColumn(UInt32 from, UInt32 to);
    virtual void SetColumnWidth(UInt32 n, UInt16 width);
    virtual void DefineColumn(CPListHeaderColumnID id, bool forceVisible, bool visibleIfNew, UInt16 width, UInt16 min,
                              UInt16 max, ConstStr255Param title, CPListHeaderStyle style,
                              CPListHeaderColumnID beforeId);
    virtual bool GetColumn(UInt32 n, CPListHeaderItem& item);
    virtual bool GetColumnInfo(UInt32 n, CPListHeaderColumnID& id, bool& visible, UInt16& width, UInt16& min,
                               UInt16& max, PString& title, CPListHeaderStyle& style);
    virtual bool GetColumnName(UInt32 n, CPListHeaderColumnID& id, bool& visible, PString& name);
    virtual bool GetColumnLayout(UInt32 n, CPListHeaderColumnID& id, bool& visible, UInt16& width,
                                 CPListHeaderStyle& style);
    virtual bool GetColumnTitle(UInt32 n, PString& title);
    virtual bool SetColumnTitle(UInt32 n, ConstStr255Param title);
    virtual bool SetColumnImage(UInt32 n, ConstStr255Param imageName);
    virtual bool SetColumnVisible(UInt32 n, bool visible);
    virtual bool IsColumnVisible(UInt32 n);
    // A right click on the table's title strip (column n, 0 on none); false in the base.
    virtual bool HandleContextualClick(CPPane* pane, CPGraphicEnv* env, UInt32 n, Point where);
    // The bridge: a title clicked, with the table's sort direction.
    virtual void SortClicked(CPListHeaderColumnID id, bool ascending);
    virtual bool GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                         bool& secondaryAscending);
    virtual bool ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID secondary,
                                bool secondaryAscending);
    // The column whose sort a click on this column's title sets (and whose mark it
    // shows): the column itself in the base.
    virtual CPListHeaderColumnID GetSortingColumn(CPListHeaderColumnID id) { return id; }
    // A title clicked in the framework-drawn strip.
    virtual void ColumnClicked(CPListHeaderColumnID id, UInt32 modifiers = 0);
    virtual SInt32 TitleClicked(CPListHeaderView* strip, UInt32 n, Point where, UInt32 modifiers);
    virtual SInt32 TitleMenuClicked(CPListHeaderView* strip, UInt32 n, Point where, UInt32 modifiers);
    // The tool tip of a column; none in the base.
    virtual bool GetColumnHelp(CPListHeaderColumnID id, PString& text);
    virtual void SetListFont(ConstStr255Param fontName, UInt16 size);
    virtual UInt16 GetListFontId(UInt16 defaultId);
    virtual UInt16 GetListFontSize(UInt16 defaultSize);
    virtual void GetListFontName(PString& name);
    virtual CPListHeaderColumnID GetColumnIdAt(UInt32 n);
    virtual UInt32 IndexOfColumnId(CPListHeaderColumnID id);
    virtual CPListHeaderArray& GetColumnArray() { return mColumns; }

    // The table that shows the header (set by the list with columns).
    void SetController(CPListPeer* controller) { mController = controller; }
    CPListPeer* GetController() const { return mController; }
    SInt16 GetLastFitWidth() const { return mLastFitWidth; }
    // The widths the cells of the columns need to show whole, as the list measured them.
    // Fitting grows a fixed column to its need out of the room the elastic columns do not
    // need themselves; a column without a need keeps its width.
    using ColumnNeeds = std::vector<std::pair<CPListHeaderColumnID, UInt16>>;
    void SetColumnNeeds(ColumnNeeds needs) { mNeeds = std::move(needs); }
    const ColumnNeeds& GetColumnNeeds() const { return mNeeds; }
    UInt16 GetColumnNeed(CPListHeaderColumnID id) const;

protected:
    void Broadcast(SInt32 code, UInt32 index);
    void StoreItem(UInt32 n, const CPListHeaderItem& item) { mColumns.SetItem(n, item); }

private:
    CPListHeaderArray mColumns{5};
    ColumnNeeds mNeeds;
    SInt16 mLastFitWidth = -1;
    bool mShortTitles = true;
    bool mResizable = true;
    CPListPeer* mController = nullptr;
};
