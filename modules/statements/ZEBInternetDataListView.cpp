#include "modules/statements/ZEBInternetDataListView.h"

#include "account/ZEBCompte.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "modules/statements/ZEBInternetHeaders.h"
#include "modules/statements/ZEBInternetOpListView.h"
#include "ui/CPDragSession.h"
#include "ui/CPGraphicEnv.h"

namespace {

constexpr SInt16 kPageTexts = 441;
constexpr SInt16 kNoteBullet = 10;
constexpr SInt16 kHelp = 404;
constexpr SInt16 kListHelp = 2;
constexpr CPCommand kCardLineCommand = 3412;

RGBColor GroupColour(ZEBUserPreferences* group, ResID id, bool& found)
{
    CPRGBColor c{0, 0, 0};
    found = group && group->GetColor(id, c);
    return RGBColor{c.red, c.green, c.blue};
}

PString Amount(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    return CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
}

} // namespace

ZEBInternetDataListView::ZEBInternetDataListView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window,
                                                 CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                                 SInt32 width, SInt32 height, UInt32 autoresize)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, &module.GetDataHeader()),
      mAccount(account),
      mModule(module)
{
    mModule.SetLinesList(this);
    mModule.GetDataHeader().SetView(this);
    mModule.ModuleBroadcaster().AttachListener(this);
    ListenToGroup();
    SetCollection(&mModule.GetDisplayedLines());
    SetOption(true);
    SetFocusRing(false);
    UseSourceListStyle();
    SetLineHeight(mModule.GetLinesLineHeight());
    mShowing = true;
    ShowSelected(mModule.GetSelectedLines());
    mShowing = false;
}

ZEBInternetDataListView::~ZEBInternetDataListView()
{
    mModule.SetLinesList(nullptr);
    mModule.GetDataHeader().SetView(nullptr);
}

void ZEBInternetDataListView::ListenToGroup()
{
    mGroup = ZEBUserPreferences::GetCurrent();
    if (!mGroup)
        return;
    if (!IsListeningTo(mGroup))
        mGroup->AttachListener(this);
    SetColumnSeparator(mGroup->GetColumnSeparators());
    SetLineSeparator(mGroup->GetLineSeparators());
    SetAlternatingRows(mGroup->GetAlternatingRows());
}

void ZEBInternetDataListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (mGroup && broadcaster == static_cast<CPBroadcaster*>(mGroup) && kind == kZEBUserMessage) {
        const bool on = param && *static_cast<const UInt8*>(param) != 0;
        switch (code) {
        case kUserColumnSeparatorsChanged: SetColumnSeparator(on); Refresh(); return;
        case kUserLineSeparatorsChanged: SetLineSeparator(on); return;
        case kUserAlternatingRowsChanged: SetAlternatingRows(on); return;
        case kUserClosing: mGroup = nullptr; return;
        default: break;
        }
    }
    if (kind == kZEBInternetMessage && code == kInternetLinesFontSet) {
        SetLineHeight(mModule.GetLinesLineHeight());
        Refresh();
        return;
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBInternetDataListView::ShowSelected(const std::vector<UInt32>& indexes)
{
    ZEBShowListSelection(*this, indexes, mShowing);
}

void ZEBInternetDataListView::SelectionChanged()
{
    CPListWithHeaderView::SelectionChanged();
    if (!mShowing)
        mModule.LinesSelected(ZEBListSelection(*this));
}

void ZEBInternetDataListView::PrepareLine(SInt32 line)
{
    mFontId = mModule.GetLinesFontId();
    mFontSize = mModule.GetLinesFontSize();
    if (!mModule.GetDisplayedLine(UInt32(line), mLine))
        mLine = ZEBInternetDataItem();
}

void ZEBInternetDataListView::DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool selected)
{
    Rect drawn = r;
    if (IsPrinting())
        CPOffsetRect(drawn, 0, 2);
    CPListWithHeaderView::DrawLine(env, line, drawn, selected);
}

void ZEBInternetDataListView::PrepareCell(CPGraphicEnv& env, SInt32 line)
{
    CPListWithHeaderView::PrepareCell(env, line);
    if (!IsDarkMode()) {
        bool found = false;
        const RGBColor colour = GroupColour(mGroup, ResID(mLine.amount < 0 ? 1 : 2), found);
        if (found)
            env.RGBForeColor(colour);
    }
    UInt8 face = kCPPlainFace;
    if (mLine.notToReconcile)
        face |= kCPItalicFace;
    if (mModule.IsCardConsultation() && mLine.markedAdded)
        face |= kCPBoldFace;
    env.SetFont(mFontId, mFontSize, face, 1);
}

void ZEBInternetDataListView::GetCellText(SInt32, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    switch (id) {
    case kDataColDate: text = CPDateToString(mLine.date); break;
    case kDataColNumber: text = PString(mLine.number); break;
    case kDataColLabel:
        text = PString(mLine.label);
        if (mLine.note[0] != 0) {
            text += PString(kPageTexts, kNoteBullet);
            text += PString(mLine.note);
        }
        break;
    case kDataColAmount: text = Amount(mLine.amount); break;
    case kDataColExpense:
        if (mLine.amount < 0)
            text = Amount(-mLine.amount);
        break;
    case kDataColIncome:
        if (mLine.amount >= 0)
            text = Amount(mLine.amount);
        break;
    default: break;
    }
}

bool ZEBInternetDataListView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    if (kind == kCPListDoubleClick)
        mModule.RunLineDoubleClick();
    mModule.SelectionChanged();
    return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
}

std::vector<CPCommand> ZEBInternetDataListView::MenuCommands(bool cardReconciliation)
{
    std::vector<CPCommand> commands{3400, 3403, 0, 3404, 3405, 0, 3402, 3426, 3427, 3428};
    if (!cardReconciliation) {
        commands.push_back(0);
        commands.push_back(kCardLineCommand);
    }
    return commands;
}

void ZEBInternetDataListView::HandleContextualClick(SInt32, Point)
{
    if (!IsActive() && GetWindow())
        return;
    ZEBRunCommandsMenu(mModule, this, MenuCommands(mModule.IsCardReconciliation()));
}

bool ZEBInternetDataListView::IsStatementFileType(OSType type)
{
    return type == 'TEXT' || type == 0 || type == '\?\?\?\?';
}

bool ZEBInternetDataListView::AcceptsDrag(CPDragSession* drag)
{
    if (CPListWithHeaderView::AcceptsDrag(drag))
        return true;
    const UInt32 items = CountDragItems(drag);
    for (UInt32 item = 1; item <= items; ++item) {
        OSType creator = 0, type = 0;
        if (FindFileInDrag(drag, item, creator, type))
            return IsStatementFileType(type);
    }
    return false;
}

bool ZEBInternetDataListView::HandleDrop(CPDragSession* drag)
{
    if (CPListWithHeaderView::HandleDrop(drag))
        return true;
    const UInt32 items = CountDragItems(drag);
    for (UInt32 item = 1; item <= items; ++item) {
        OSType creator = 0, type = 0;
        if (!FindFileInDrag(drag, item, creator, type))
            continue;
        if (!IsStatementFileType(type))
            return false;
        unsigned char record[kCPFileFlavorFullSize] = {};
        UInt32 size = sizeof record;
        CPFileSpec file;
        if (!GetFlavorData(drag, item, kCPFileFlavor, size, record) || !CPFileSpecFromFileFlavor(record, size, file))
            return false;
        CPFileSpec store;
        mModule.GetStoreFile(store);
        return mModule.ImportStatementFile(store, file, false, true);
    }
    return false;
}

CPListHeader* ZEBInternetDataListView::GetHeader() { return &mModule.GetDataHeader(); }

bool ZEBInternetDataListView::GetToolTip(Point, PString& text, Rect& area)
{
    text = PString(kHelp, kListHelp);
    area = GetBounds();
    return true;
}
