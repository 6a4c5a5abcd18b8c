// ZEBStdListHeader: the column set of the standard list. Completing it (ColumnsChanged,
// after every reading and emptying) declares the whole catalogue, so a saved
// presentation can hide and order columns but never lose them; the sort is the owner's,
// mapped between columns and the operation comparison keys.
#pragma once

#include "ui/lists/CPListHeader.h"

class ZEBStdListOwner;

class ZEBStdListHeader : public CPListHeader {
public:
    explicit ZEBStdListHeader(ZEBStdListOwner* owner);
    ~ZEBStdListHeader() override;

    ZEBStdListOwner* GetOwner() const { return mOwner; }
    void Read(CPStream& stream, const CPDataEncoding& context) override;
    CPListView* GetListView() override;
    void ColumnsChanged() override;
    // Columns 21 and 22 share their width.
    void SetColumnWidth(UInt32 n, UInt16 width) override;
    bool GetColumnHelp(CPListHeaderColumnID id, PString& text) override;
    bool GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                 bool& secondaryAscending) override;
    // A column without a key changes nothing; the selection survives the new order.
    bool ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID secondary,
                        bool secondaryAscending) override;
    // The title clicked: its column's sort, 21 and 22 sorting as 20. Answers the id.
    SInt32 TitleClicked(CPListHeaderView* strip, UInt32 n, Point where, UInt32 modifiers) override;
    // The title menu (menu 45): the two sort keys and hiding the column.
    bool HandleContextualClick(CPPane* pane, CPGraphicEnv* env, UInt32 n, Point where) override;

    static bool ColumnKey(CPListHeaderColumnID id, SInt16& key);
    static CPListHeaderColumnID KeyColumn(SInt16 key);
    // Shows or hides a column from a menu: 21 and 22 go together, 20 the other way.
    void ToggleColumn(CPListHeaderColumnID id, bool visible);

private:
    ZEBStdListOwner* mOwner;
};
