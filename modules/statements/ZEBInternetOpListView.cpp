#include "modules/statements/ZEBInternetOpListView.h"

#include <algorithm>

#include "account/ZEBCompte.h"
#include "account/exchange/ZEBCompteSmallNotes.h"
#include "modules/statements/ZEBInternetHeaders.h"
#include "ui/menus/CPMenu.h"

namespace {

constexpr SInt16 kHelp = 404;
constexpr SInt16 kListHelp = 1;
constexpr CPListHeaderColumnID kNoteColumn = 4;
constexpr CPListHeaderColumnID kAttachmentColumn = 5;
constexpr CPCommand kShowNoteCommand = 3417;
constexpr CPCommand kOpenAttachmentCommand = 3416;
constexpr CPCommand kRevealAttachmentCommand = 3415;

} // namespace

namespace {

// The menu's items are the commands' own states when it opens.
class CommandsMenu : public CPMenu {
public:
    explicit CommandsMenu(ZEBCompteTel& module) : mModule(module) {}
    std::vector<CPCommand> items;   // 0 a separator

    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        if (item < 1 || size_t(item) > items.size() || items[size_t(item) - 1] == 0)
            return false;
        return mModule.GetCommandState(items[size_t(item) - 1], enabled, checked);
    }

private:
    ZEBCompteTel& mModule;
};

} // namespace

void ZEBShowListSelection(CPListView& list, const std::vector<UInt32>& indexes, bool& showing)
{
    CPRowArray rows;
    for (UInt32 index : indexes)
        if (index >= 1 && SInt32(index) <= list.CountLines())
            rows.AddItem(SInt64(index) - 1);
    const bool was = showing;
    showing = true;
    list.SetSelection(rows);
    list.ShowSelection();
    showing = was;
}

std::vector<UInt32> ZEBListSelection(CPListView& list)
{
    CPRowArray rows;
    list.GetSelection(rows);
    std::vector<UInt32> out;
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        out.push_back(UInt32(rows.GetItem(i) + 1));
    return out;
}

void ZEBRunCommandsMenu(ZEBCompteTel& module, CPPane* pane, const std::vector<CPCommand>& commands)
{
    CommandsMenu menu(module);
    std::vector<CPCommand>& items = menu.items;
    for (CPCommand command : commands) {
        if (command == 0) {
            if (!items.empty() && items.back() != 0) {
                menu.AppendSeparator(false);
                items.push_back(0);
            }
            continue;
        }
        bool enabled = false, marked = false;
        if (!module.GetCommandState(command, enabled, marked))
            continue;
        PString text;
        module.GetCommandText(command, text);
        menu.AppendItem(text, enabled, marked, false);
        items.push_back(command);
    }
    if (!items.empty() && items.back() == 0) {
        menu.RemoveItem(menu.CountItems());
        items.pop_back();
    }
    if (items.empty())
        return;
    const SInt16 chosen = menu.PopUp(pane, nullptr, nullptr);
    if (chosen >= 1 && size_t(chosen) <= items.size() && items[size_t(chosen) - 1] != 0)
        module.TryCommand(items[size_t(chosen) - 1]);
}

ZEBInternetOpListView::ZEBInternetOpListView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : ZEBStdListView(&module, window, container, id, left, top, width, height, autoresize, &module.GetOpHeader()),
      mAccount(account),
      mModule(module)
{
    SetOption(true);
    SetCollection(&mModule.GetOperationRows());
    SetLineHeight(mModule.GetFontSize() + 5);
    mModule.ModuleBroadcaster().AttachListener(this);
    mModule.SetRowsList(this);
    ShowSelected(mModule.GetSelectedRows());
}

ZEBInternetOpListView::~ZEBInternetOpListView() { mModule.SetRowsList(nullptr); }

void ZEBInternetOpListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (broadcaster == &mModule.ModuleBroadcaster()) {
        if (kind == kZEBInternetMessage && code == kInternetColorModeSet)
            Refresh();
        return;
    }
    ZEBStdListView::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBInternetOpListView::ShowSelected(const std::vector<UInt32>& indexes)
{
    ZEBShowListSelection(*this, indexes, mShowing);
}

void ZEBInternetOpListView::SelectionChanged()
{
    ZEBStdListView::SelectionChanged();
    if (!mShowing)
        mModule.RowsSelected(ZEBListSelection(*this));
}

void ZEBInternetOpListView::HandleContextualClick(SInt32, Point)
{
    if (!IsActive() && GetWindow())
        return;
    ZEBRunCommandsMenu(mModule, this, MenuCommands());
}

bool ZEBInternetOpListView::HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point where, SInt16 kind,
                                            UInt32 modifiers)
{
    if (kind != kCPListDoubleClick)
        return ZEBStdListView::HandleCellClick(row, id, where, kind, modifiers);
    if (id == kNoteColumn)
        mModule.TryCommand(kShowNoteCommand);
    else if (id == kAttachmentColumn)
        mModule.TryCommand((modifiers & kCPOptionKey) ? kRevealAttachmentCommand : kOpenAttachmentCommand);
    else
        mModule.EditRowOperation();
    return true;
}

bool ZEBInternetOpListView::GetRow(SInt32 line, ZEBStdListData& row)
{
    auto& rows = mModule.GetOperationRows();
    if (line < 1 || UInt32(line) > rows.GetCount())
        return false;
    row = rows.GetItem(UInt32(line));
    return true;
}

bool ZEBInternetOpListView::FindRow(const ZEBStdListData& row, SInt32& line)
{
    auto& rows = mModule.GetOperationRows();
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        if (ZEBStdListOwner::EqualKeys(rows.GetItem(i), row)) {
            line = SInt32(i);
            return true;
        }
    return false;
}

bool ZEBInternetOpListView::GetToolTip(Point where, PString& text, Rect& area)
{
    text = PString(kHelp, kListHelp);
    area = GetBounds();
    SInt32 row = 0;
    ZEBStdListData data;
    CPListHeader* header = GetHeader();
    if (!header || !LineAtPoint(where, row) || !GetRow(row + 1, data))
        return true;
    const UInt32 column = header->ColumnAtPosition(where.h);
    if (column == 0 || header->GetColumnIdAt(column) != kNoteColumn)
        return true;
    try {
        ResID note = 0;
        if (data.kind == 1) {
            Operation op;
            mAccount.GetOperation(UInt32(data.operationId), op);
            note = op.note;
        } else if (data.kind == 2) {
            SousOperation sop;
            mAccount.GetSousOperation(UInt32(data.sousOperationId), sop);
            note = sop.note;
        }
        if (note == 0)
            return true;
        const std::string body = ZEBReadSmallNoteText(mAccount, note);
        if (body.empty())
            return true;
        CPSetPString(text.Data(), body);
        GetLineRect(row, area);
    } catch (...) {
    }
    return true;
}
