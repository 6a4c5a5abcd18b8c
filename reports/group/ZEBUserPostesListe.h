// ZEBUserPostesListe: the list of the group's budget items ('PBDG'): "Nom", "Couleur"
// (the group colour's name after a rounded swatch) and "Catégories" (the categories
// placed under the item, in the hierarchy's order). "Catégories associées" (9052)
// chooses an item's categories among the group's, taking each chosen one away from
// any other item; "Détail" (9050) lists every operation of the item's categories with
// a running total. Budget items live in the group only: nothing goes to the accounts.
#pragma once

#include "preferences/ZEBResourceListPane.h"
#include "preferences/ZEBResourceListPanes.h"
#include "records/descriptors/ZEBPosteDataStructure.h"

class ZEBUserPostesListe : public ZEBResourceListPane_T<ZEBPosteDataStructure, ZEBPaneUserViewer> {
public:
    static constexpr ZEBPaneIds kIds{1055, 1065, 10021};
    static constexpr SInt16 kCategoriesColumn = 3;

    explicit ZEBUserPostesListe(ZEBUserPreferences* group);

    // "Nom", "Couleur", "Catégories": no order column.
    UInt16 ColumnCount() override { return 3; }
    SInt16 ColumnIdAt(UInt16 index) override { return index >= 1 && index <= 3 ? SInt16(index) : 0; }
    bool GetColumnField(SInt16 column, SInt16& field) override;
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    void GetCellText(UInt32 row, SInt16 column, StringPtr out) override;
    // A double click in "Catégories" chooses the row's categories.
    bool CellClicked(UInt32 row, SInt16 column, Point where, SInt16 kind, UInt32 modifiers) override;

    // The names of the categories under an item, joined by ", ".
    PString CategoriesText(ResID item);
    // The categories of each selected item chosen again.
    void ShowAssociatedCategories() override;
    // Chooses the item's categories: OK detaches the previous ones and attaches the
    // chosen ones; false on cancel.
    bool ChooseCategories(ResID item);
    void ShowDetail(UInt32 row) override;
};

class ZEBUserPostesListView : public ZEBPaneListView {
public:
    ZEBUserPostesListView(ZEBUserPreferences* group, ZEBUserPostesListe* list, CPWindow* window,
                          CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                          SInt32 height, UInt32 autoresize);
    // Column 2: the colour's name (the field's number for an unknown colour).
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    // Column 2: the swatch, rounded by 4, then the name.
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    // The swatch of a cell and its colour; false when the group has no such colour.
    bool SwatchRect(const Rect& cell, SInt32 colorId, Rect& out, CPRGBColor& color) const;

private:
    // The item's colour id of a line (-1 when it does not read).
    SInt32 ColorOfLine(SInt32 line);

    ZEBUserPostesListe* mList;
};
