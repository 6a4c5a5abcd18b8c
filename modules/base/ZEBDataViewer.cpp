#include "modules/base/ZEBDataViewer.h"

#include "core/CPDate.h"
#include "core/CPException.h"
#include "modules/base/ZEBPrintStrips.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "storage/CPResourceSet.h"
#include "ui/dataviewer/CPDataViewerViews.h"
#include "ui/CPGraphicEnv.h"
#include "ui/menus/CPMenu.h"
#include "ui/printing/CPPrintPage.h"
#include "ui/CPWindow.h"

namespace {

// The contextual menu: its items are the viewer's commands, in their states when it opens.
class ZEBViewerCommandsMenu : public CPMenu {
public:
    ZEBViewerCommandsMenu(ZEBDataViewer& viewer, const std::vector<CPCommand>& commands)
        : mViewer(viewer), mCommands(commands)
    {
    }
    bool ValidateItem(SInt16 item, bool& enabled, bool& checked) override
    {
        if (item < 1 || size_t(item) > mCommands.size() || mCommands[size_t(item) - 1] == 0)
            return false;
        return mViewer.GetViewerCommandState(mCommands[size_t(item) - 1], enabled, checked);
    }

private:
    ZEBDataViewer& mViewer;
    const std::vector<CPCommand>& mCommands;
};

} // namespace

ZEBDataViewer::ZEBDataViewer(void* document, bool accountsUpdateItem, CPResourceSet* pageSetups, SInt16 pageSetupId,
                             CPResourceSet* preferences, SInt16 sortId, SInt16 columnsId)
    : CPDataViewer(document), mPageSetupId(pageSetupId), mPageSetups(pageSetups), mPreferences(preferences),
      mSortId(sortId), mColumnsId(columnsId), mAccountsUpdateItem(accountsUpdateItem)
{
    if (mPreferences && mColumnsId != 0)
        CPFalseOnFailure([&] { return mPreferences->ReadArray(mColumnsId, GetHeader()->GetColumnArray()); });
    LoadPageSetup();
}

ZEBDataViewer::~ZEBDataViewer()
{
    try {
        if (mPreferences && mColumnsId != 0)
            mPreferences->WriteArray(mColumnsId, PString(), GetHeader()->GetColumnArray());
        SaveState();
        SavePageSetup();
    } catch (...) {
        // the view state is not worth a failure while the window goes
    }
}

bool ZEBDataViewer::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (GetDataProvider()) {
        switch (command) {
        case kZEBDataViewerDetail:
            enabled = HasSelection();
            marked = false;
            return true;
        case kZEBDataViewerUpdateAccounts:
            enabled = marked = false;
            return true;
        case kZEBDataViewerSearch:
        case kZEBDataViewerSearchAgain:
            enabled = true;
            marked = false;
            return true;
        default:
            break;
        }
    }
    return CPDataViewer::GetCommandState(command, enabled, marked);
}

bool ZEBDataViewer::RunCommand(CPCommand command)
{
    if (GetDataProvider()) {
        switch (command) {
        case kZEBDataViewerDetail: {
            SInt32 line = 0;
            if (GetListView() && GetListView()->GetFirstSelected(line))
                ShowDetail(GetRowItem(UInt32(line + 1)));
            return true;
        }
        case kZEBDataViewerSearch:
        case kZEBDataViewerSearchAgain: {
            PString text;
            if (CPWindow* window = GetWindow())
                window->GetSearchString(text);
            Find(text);
            return true;
        }
        default:
            break;
        }
    }
    return CPDataViewer::RunCommand(command);
}

void ZEBDataViewer::Install(CPPane* container)
{
    CPDataViewer::Install(container);
    if (CPDataViewerDataProvider* provider = GetDataProvider()) {
        Str255 title;
        provider->GetTitle(title);
        mTitle = PString(title);
    }
}

void ZEBDataViewer::RestoreState(CPPane*)
{
    ZEBDataViewerPrefs prefs;
    if (mPreferences && mSortId != 0)
        CPFalseOnFailure([&] { return mPreferences->SafeRead(mSortId, &prefs, 4); });
    SetSort(SInt16(prefs.sortColumn), prefs.sortAscendant != 0, 0, true);
}

void ZEBDataViewer::SaveState()
{
    if (!mPreferences || mSortId == 0)
        return;
    SInt16 column = 0, second = 0;
    bool ascending = true, secondAscending = true;
    GetSort(column, ascending, second, secondAscending);
    ZEBDataViewerPrefs prefs;
    prefs.sortColumn = CPDataViewerHeaderID(column);
    prefs.sortAscendant = ascending;
    mPreferences->WriteOrAdd(mSortId, mTitle, &prefs, 4);
}

void ZEBDataViewer::SetSort(SInt16 column, bool ascending, SInt16 secondColumn, bool secondAscending)
{
    if (GetDataProvider() && GetDataProvider()->HasUserOrder() && GetListView())
        GetListView()->SetDragOut(column == kCPUserOrderColumn);
    CPDataViewer::SetSort(column, ascending, secondColumn, secondAscending);
}

std::vector<CPCommand> ZEBDataViewer::ContextMenuCommands()
{
    std::vector<CPCommand> entries;
    auto add = [&](CPCommand command, bool onlyEnabled) {
        bool enabled = false, marked = false;
        if (GetViewerCommandState(command, enabled, marked) && (enabled || !onlyEnabled))
            entries.push_back(command);
    };
    add(kCPDataViewerCopy, false);
    entries.push_back(0);
    add(kCPDataViewerEdit, false);
    add(kCPDataViewerRename, false);
    add(kCPDataViewerDuplicate, false);
    add(kCPDataViewerDelete, false);
    if (mAccountsUpdateItem) {
        entries.push_back(0);
        add(kZEBDataViewerUpdateAccounts, false);
    }
    add(kZEBDataViewerDetail, true);
    entries.push_back(0);
    add(kCPDataViewerDeselectAll, false);
    return entries;
}

bool ZEBDataViewer::RowContextClicked(SInt32, Point)
{
    CPDataViewerListView* list = GetListView();
    if (!list || !list->IsActive())
        return true;
    const std::vector<CPCommand> entries = ContextMenuCommands();
    ZEBViewerCommandsMenu menu(*this, entries);
    for (CPCommand command : entries) {
        if (command == 0) {
            menu.AppendSeparator(false);
            continue;
        }
        bool enabled = false, marked = false;
        GetViewerCommandState(command, enabled, marked);
        PString text;
        if (command == kCPDataViewerDeselectAll)
            text = PString(271, 25);
        else
            GetCommandText(command, text);
        menu.AppendItem(text, enabled, marked, false);
    }
    const SInt16 chosen = menu.PopUp(list, nullptr, nullptr);
    if (chosen < 1 || size_t(chosen) > entries.size() || entries[size_t(chosen - 1)] == 0)
        return true;
    const CPCommand command = entries[size_t(chosen - 1)];
    bool enabled = false, marked = false;
    if (GetViewerCommandState(command, enabled, marked) && enabled)
        RunViewerCommand(command);
    return true;
}

bool ZEBDataViewer::GetViewerCommandState(CPCommand command, bool& enabled, bool& marked)
{
    return GetCommandState(command, enabled, marked);
}

bool ZEBDataViewer::RunViewerCommand(CPCommand command) { return RunCommand(command); }

void ZEBDataViewer::ComputePageLayout(const Rect& page, CPDataViewerPageLayout& layout)
{
    ZEBPrintHeaderRect(page, layout.header);
    ZEBPrintFooterRect(page, layout.footer);
    CPDataViewer::ComputePageLayout(page, layout);
}

void ZEBDataViewer::GetPrintTitle(PString& title)
{
    // A window of its own shows the list under the window's title.
    if (CPWindow* window = GetWindow(); window && OwnsWindow()) {
        window->GetTitle(title);
        return;
    }
    PString name;
    GetDocumentName(name);
    if (name.IsEmpty() || mTitle.IsEmpty()) {
        title = name.IsEmpty() ? mTitle : name;
        return;
    }
    title = name + PString::FromUTF8(" (") + mTitle + PString::FromUTF8(")");
}

void ZEBDataViewer::DrawPageHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& header)
{
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, header, title, nullptr);
}

void ZEBDataViewer::DrawPageFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& footer)
{
    ZEBDrawPrintFooter(doc, page, env, footer);
}

void ZEBDataViewer::ShowDetailForSelection()
{
    CPDataViewerRows rows;
    CPDataViewerIds ids;
    GetSelectedRows(rows);
    RowsToIds(rows, ids);
    for (UInt64 id : ids)
        ShowDetail(RowOfId(id));
}

void ZEBDataViewer::ShowDetail(UInt32) {}

// The page setup is kept in the document's page setups under the page-setup id.
void ZEBDataViewer::LoadPageSetup()
{
    mStoredFormat.Load(*this, dynamic_cast<ZEBPageSetupSet*>(mPageSetups), mPageSetupId);
}

void ZEBDataViewer::SavePageSetup()
{
    mStoredFormat.Save(*this, dynamic_cast<ZEBPageSetupSet*>(mPageSetups), mPageSetupId);
}
