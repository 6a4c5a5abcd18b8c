#include "modules/statements/ZEBInternetHeaders.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBComptePreferencesSet.h"
#include "core/streams/CPHandleStream.h"
#include "modules/statements/ZEBCompteTel.h"
#include "ui/CPPlatform.h"

namespace {

struct ColumnDef {
    CPListHeaderColumnID id;
    SInt16 title;   // entry of the titles list, 0 none
    bool visible;   // when new
    bool forced;    // always shown
    UInt16 width, min, max;
    CPListHeaderStyle style;
    CPListHeaderColumnID after;   // a new column goes after it, 0 at the end
};

constexpr SInt16 kOpTitles = 362;
constexpr ColumnDef kOpColumns[] = {
    {1, 0, true, true, 15, 15, 15, 4098, 0},       {3, 3, false, false, 70, 45, 100, 0, 0},
    {2, 4, true, false, 70, 45, 100, 0, 0},        {4, 5, true, false, 18, 18, 18, 2, 7},
    {5, 6, false, false, 18, 18, 18, 2, 7},        {7, 7, true, false, 1000, 20, 2000, 256, 0},
    {8, 8, true, false, 100, 10, 200, 0, 0},       {30, 9, true, false, 100, 10, 200, 0, 9},
    {9, 13, true, false, 90, 20, 200, 0, 0},       {6, 14, false, false, 50, 20, 200, 5, 9},
    {10, 10, true, false, 60, 20, 200, 0, 0},      {14, 15, false, false, 50, 20, 200, 5, 0},
    {15, 16, false, false, 50, 20, 200, 0, 0},     {16, 1, false, false, 70, 45, 100, 0, 0},
    {17, 2, false, false, 70, 45, 100, 0, 0},      {26, 18, false, false, 100, 10, 200, 0, 23},
    {18, 19, false, false, 70, 20, 200, 1, 23},    {19, 20, false, false, 90, 20, 400, 1, 23},
    {20, 23, true, false, 90, 20, 400, 1, 0},      {21, 24, false, false, 90, 20, 400, 1, 0},
    {22, 25, false, false, 90, 20, 400, 1, 0},     {23, 0, true, true, 18, 18, 18, 0, 0},
};

constexpr SInt16 kDataTitles = 441;
constexpr ColumnDef kDataColumns[] = {
    {kDataColDate, 4, true, false, 70, 45, 100, 0, 0},      {kDataColNumber, 5, true, false, 50, 20, 200, 5, 0},
    {kDataColLabel, 6, true, false, 1000, 20, 2000, 256, 0}, {kDataColAmount, 7, false, false, 90, 20, 400, 1, 0},
    {kDataColExpense, 8, true, false, 90, 20, 400, 1, 0},   {kDataColIncome, 9, true, false, 90, 20, 400, 1, 0},
    {kDataColEmpty, 0, true, false, 13, 13, 13, 4096, 0},
};
constexpr SInt16 kDataHelp = 404;
constexpr UInt16 kDefaultFontSize = 11;

// Every column of the table: an existing one takes the table's limits, title and
// style; a missing one is placed after its neighbour.
void DeclareColumns(CPListHeader& header, const ColumnDef* begin, const ColumnDef* end, SInt16 titles,
                    const PString& currency)
{
    for (const ColumnDef* c = begin; c != end; ++c) {
        PString title = c->title ? PString(titles, c->title) : PString();
        if (c->id == 19)
            CPReplacePlaceholders(title, currency);
        UInt32 at = 0;
        if (header.IndexOfColumnId(c->id) == 0 && c->after != 0)
            if (const UInt32 after = header.IndexOfColumnId(c->after); after > 0 && after < header.CountColumns())
                at = after + 1;
        if (at > 0)
            header.InsertColumn(at, c->id, c->visible || c->forced, c->width, c->min, c->max, title, c->style);
        else
            header.DefineColumn(c->id, c->forced, c->visible, c->width, c->min, c->max, title, c->style, 0);
    }
}

// The amount shown whole or as its two sides, never both.
void KeepAmountSides(CPListHeader& header, CPListHeaderColumnID amount, CPListHeaderColumnID expense,
                     CPListHeaderColumnID income)
{
    const bool whole = header.IsColumnVisible(header.IndexOfColumnId(amount));
    header.SetColumnVisible(header.IndexOfColumnId(expense), !whole);
    header.SetColumnVisible(header.IndexOfColumnId(income), !whole);
}

// The corner menu's choice of a column: the sides go together, the amount the other way.
void ToggleAmountColumns(CPListHeader& header, CPListHeaderColumnID id, CPListHeaderColumnID amount,
                         CPListHeaderColumnID expense, CPListHeaderColumnID income)
{
    const bool shown = header.IsColumnVisible(header.IndexOfColumnId(id));
    if (id == expense || id == income) {
        header.SetColumnVisible(header.IndexOfColumnId(expense), !shown);
        header.SetColumnVisible(header.IndexOfColumnId(income), !shown);
        header.SetColumnVisible(header.IndexOfColumnId(amount), shown);
    } else if (id == amount) {
        header.SetColumnVisible(header.IndexOfColumnId(amount), !shown);
        header.SetColumnVisible(header.IndexOfColumnId(expense), shown);
        header.SetColumnVisible(header.IndexOfColumnId(income), shown);
    } else {
        header.SetColumnVisible(header.IndexOfColumnId(id), !shown);
    }
}

// The column set stored under id; an absent, unreadable or newer record leaves it empty.
void LoadColumns(ZEBCompte& account, ResID id, CPListHeader& header)
{
    CPResourceSet* set = account.GetPreferencesSet();
    if (!set)
        return;
    Handle h = nullptr;
    try {
        if (!set->Exists(id) || !set->ReadHandle(id, &h) || !h)
            return;
        CPDataEncoding context;
        set->GetStorageFormat(context);
        CPHandleStream stream(h, true);
        h = nullptr;
        header.Read(stream, context);
    } catch (...) {
        header.GetColumnArray().RemoveAll();
    }
    if (h)
        DisposeHandle(h);
}

void SaveColumns(ZEBCompte& account, ResID id, const char* name, CPListHeader& header)
{
    try {
        CPResourceSet* set = account.GetPreferencesSet();
        if (!set || header.CountColumns() == 0)
            return;
        CPDataEncoding context;
        set->GetStorageFormat(context);
        CPHandleStream stream;
        header.Write(stream, context);
        set->WriteHandle(id, PString::FromUTF8(name), stream.GetHandle());
    } catch (...) {
    }
}

} // namespace

// --- Operations side ----------------------------------------------------------------------------

ZEBInternetOpHeader::ZEBInternetOpHeader(ZEBCompte& account, ZEBCompteTel& module)
    : ZEBStdListHeader(&module), mAccount(account), mModule(module)
{
    LoadColumns(mAccount, kZEBInternetOpColumnsRecord, *this);
    if (CountColumns() == 0)
        ColumnsChanged();
}

ZEBInternetOpHeader::~ZEBInternetOpHeader()
{
    SaveColumns(mAccount, kZEBInternetOpColumnsRecord, "Opérations internet (colonnes)", *this);
}

void ZEBInternetOpHeader::ColumnsChanged()
{
    PString currency;
    mModule.GetCurrencyName(currency);
    DeclareColumns(*this, std::begin(kOpColumns), std::end(kOpColumns), kOpTitles, currency);
    KeepAmountSides(*this, 20, 21, 22);
    for (CPListHeaderColumnID id : {1, 31, 11, 12, 13, 29, 24, 25})
        if (const UInt32 n = IndexOfColumnId(id))
            SetColumnVisible(n, false);
    SetColumnImage(IndexOfColumnId(4), PString("header_note.tiff"));
    SetColumnImage(IndexOfColumnId(5), PString("header_pj.tiff"));
    const UInt16 size = GetListFontSize(kDefaultFontSize);
    mModule.SetFontId(GetListFontId(0));
    mModule.SetFontSize(size);
    CPListHeader::ColumnsChanged();
}

void ZEBInternetOpHeader::ToggleColumn(CPListHeaderColumnID id) { ToggleAmountColumns(*this, id, 20, 21, 22); }

// --- Bank-lines side -------------------------------------------------------------------------------

ZEBInternetDataHeader::ZEBInternetDataHeader(ZEBCompte& account, ZEBCompteTel& module)
    : mAccount(account), mModule(module)
{
    LoadColumns(mAccount, kZEBInternetDataColumnsRecord, *this);
    if (CountColumns() == 0)
        ColumnsChanged();
}

ZEBInternetDataHeader::~ZEBInternetDataHeader()
{
    SaveColumns(mAccount, kZEBInternetDataColumnsRecord, "Écritures internet (colonnes)", *this);
}

void ZEBInternetDataHeader::Read(CPStream& stream, const CPDataEncoding& context)
{
    CPListHeader::Read(stream, context);
    ColumnsChanged();
}

void ZEBInternetDataHeader::ColumnsChanged()
{
    DeclareColumns(*this, std::begin(kDataColumns), std::end(kDataColumns), kDataTitles, PString());
    KeepAmountSides(*this, kDataColAmount, kDataColExpense, kDataColIncome);
    const UInt16 size = GetListFontSize(kDefaultFontSize);
    mModule.SetLinesFontId(GetListFontId(0));
    mModule.SetLinesFontSize(size);
    CPListHeader::ColumnsChanged();
}

bool ZEBInternetDataHeader::GetColumnHelp(CPListHeaderColumnID id, PString& text)
{
    text = PString(kDataHelp, SInt16(id + 2));
    return !text.IsEmpty();
}

bool ZEBInternetDataHeader::GetSort(CPListHeaderColumnID& primary, bool& primaryAscending,
                                    CPListHeaderColumnID& secondary, bool& secondaryAscending)
{
    const ZEBLineSortKeys& keys = mModule.GetLinesSort();
    primary = keys.key1;
    primaryAscending = keys.ascending1;
    secondary = keys.key2;
    secondaryAscending = keys.ascending2;
    return true;
}

bool ZEBInternetDataHeader::ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending,
                                           CPListHeaderColumnID secondary, bool secondaryAscending)
{
    ZEBLineSortKeys keys;
    keys.key1 = primary;
    keys.ascending1 = primaryAscending;
    keys.key2 = secondary;
    keys.ascending2 = secondaryAscending;
    const std::vector<UInt32> selected = mModule.GetSelectedLines();
    mModule.SetLinesSort(keys);
    mModule.SelectLines(selected);
    return CPListHeader::ShowSortColumn(primary, primaryAscending, secondary, secondaryAscending);
}

void ZEBInternetDataHeader::ToggleColumn(CPListHeaderColumnID id)
{
    ToggleAmountColumns(*this, id, kDataColAmount, kDataColExpense, kDataColIncome);
}
