#include "modules/statements/ZEBInternetDataDisplayView.h"

#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBInternetDataListView.h"
#include "modules/statements/ZEBInternetHeaders.h"
#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListDisplayMenu.h"

ZEBInternetDataDisplayView::ZEBInternetDataDisplayView(ZEBCompte& account, ZEBCompteTel& module,
                                                       ZEBInternetDataListView* list, CPWindow* window,
                                                       CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mAccount(account), mModule(module)
{
}

ZEBInternetDataDisplayView::~ZEBInternetDataDisplayView() = default;

bool ZEBInternetDataDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    RunColumnsMenu();
    return true;
}

void ZEBInternetDataDisplayView::RunColumnsMenu()
{
    ZEBInternetDataHeader& header = mModule.GetDataHeader();
    CPListDisplayMenu menu;
    menu.AddColumns(header, [](CPListHeaderColumnID) { return true; });
    const CPListDisplayMenu::Choice choice =
        menu.PopUp(this, SInt16(mModule.GetLinesFontId()), SInt16(mModule.GetLinesFontSize()), nullptr, nullptr);
    switch (choice.kind) {
    case CPListDisplayMenu::Choice::kFont: mModule.SetLinesFontName(choice.fontName); break;
    case CPListDisplayMenu::Choice::kSize: mModule.SetLinesFontSize(UInt16(choice.fontSize)); break;
    case CPListDisplayMenu::Choice::kColumn:
        header.ToggleColumn(choice.column.id);
        header.ResetColumns();
        break;
    case CPListDisplayMenu::Choice::kColumnSet: CPApplyListColumnsMenuChoice(header, nullptr, nullptr, choice.columnSet); break;
    case CPListDisplayMenu::Choice::kNothing: break;
    }
}
