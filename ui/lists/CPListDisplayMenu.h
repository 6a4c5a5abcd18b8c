// CPListDisplayMenu: the menu of a list's corner button. The columns the list offers
// (checked when shown), a separator, the fonts and sizes of the lines with the list's
// checked, then the saved column sets; PopUp tells what was picked. Its own items are
// enabled as appended (the separator not), those of the saved sets always.
#pragma once

#include <functional>
#include <vector>

#include "ui/lists/CPListHeader.h"
#include "ui/menus/CPMenu.h"

class CPPane;
class CPResourceSet;

// The fonts and sizes sub-menus, made before the menu and gone after it.
struct CPListDisplaySubMenus {
    CPTextFontsMenu fonts;
    CPTextSizesMenu sizes;
};

class CPListDisplayMenu : private CPListDisplaySubMenus, public CPMenu {
public:
    struct Column {
        UInt32 index;   // 1-based in the header
        CPListHeaderColumnID id;
        bool visible;
    };
    struct Choice {
        enum Kind { kNothing, kColumn, kFont, kSize, kColumnSet };
        Kind kind = kNothing;
        Column column{};      // kColumn
        PString fontName;     // kFont
        SInt16 fontSize = 0;  // kSize
        SInt16 columnSet = 0; // kColumnSet: the index for CPApplyListColumnsMenuChoice
    };
    // names: the columns' names (image columns without their bracketed text), else
    // their titles.
    enum class Titles { kTitles, kNames };

    CPListDisplayMenu() = default;

    // One item per column with an id above 0, a title and keep(id) true.
    void AddColumns(CPListHeader& header, const std::function<bool(CPListHeaderColumnID)>& keep,
                    Titles titles = Titles::kTitles);
    // Adds the separator, the fonts and sizes sub-menus and the saved sets of setA and
    // setB (either may be null), then shows the menu in the pane.
    Choice PopUp(CPPane* pane, SInt16 fontId, SInt16 fontSize, CPResourceSet* setA, CPResourceSet* setB);

    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override;

private:
    std::vector<Column> mColumns;
    std::vector<bool> mEnabled;
};
