#include "modules/accounts/ZEBUserComptesListView.h"

#include <vector>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/CPRect.h"
#include "core/files/CPFileOperations.h"
#include "core/text/CPNumberText.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserPreferencesSet.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListColumnsMenu.h"
#include "ui/lists/CPListDisplayMenu.h"
#include "ui/menus/CPMenu.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr SInt16 kTitles = 425;
constexpr SInt16 kHelp = 402;
constexpr SInt16 kMenuTexts = 271;
constexpr SInt16 kDisplayTexts = 276;
constexpr unsigned char kCheckMark = 0xC3;   // √ in Mac Roman
constexpr SInt16 kIndent = 15;
const RGBColor kGroupColor{0x5000, 0x5D00, 0x6D00};

struct ColumnDef {
    CPListHeaderColumnID id;
    SInt16 title;
    bool visible;
    UInt16 width, min, max;
    CPListHeaderStyle style;
    CPListHeaderColumnID before;
};

const ColumnDef kColumns[] = {
    {1, 22, true, 200, 10, 500, 16, 0},     {2, 23, false, 38, 38, 38, 18, 0},
    {3, 24, false, 70, 45, 100, 18, 0},     {4, 25, true, 100, 50, 400, 21, 0},
    {5, 26, true, 100, 50, 400, 21, 0},     {6, 27, true, 100, 50, 400, 21, 0},
    {16, 28, true, 100, 50, 400, 21, 7},    {19, 92, false, 100, 50, 400, 21, 16},
    {13, 35, true, 60, 60, 60, 18, 0},      {15, 36, true, 60, 60, 60, 18, 0},
    {8, 30, false, 60, 60, 60, 18, 0},      {9, 31, false, 60, 60, 60, 18, 0},
    {10, 32, false, 60, 60, 60, 18, 0},     {11, 33, false, 60, 60, 60, 18, 0},
    {12, 34, true, 60, 60, 60, 18, 0},      {18, 37, false, 300, 100, 4096, 16, 0},
};

bool IsAmountColumn(CPListHeaderColumnID id)
{
    return id == kComptesColBank || id == kComptesColReal || id == kComptesColFinal || id == kComptesColCards ||
           id == kComptesColInternet;
}

// The entry's flag a mark column shows.
bool MarkOf(const UserCompte& entry, CPListHeaderColumnID id)
{
    switch (id) {
    case 7: return entry.solde;
    case 8: return entry.tresor;
    case 9: return entry.bilan;
    case 10: return entry.filters;
    case 11: return entry.titres;
    case 12: return entry.budget;
    case 13: return entry.save;
    case 15: return entry.echeancier;
    default: return false;
    }
}

// A menu whose items keep the enabled state they were appended with.
class StatedMenu : public CPMenu {
public:
    SInt16 Append(ConstStr255Param text, bool enabled, bool checked)
    {
        mEnabled.push_back(enabled);
        return AppendItem(text, enabled, checked, false);
    }
    void Separator()
    {
        mEnabled.push_back(false);
        AppendSeparator(false);
    }
    SInt16 SubMenu(ConstStr255Param title, CPMenu& menu)
    {
        mEnabled.push_back(true);
        return AppendSubMenu(title, true, menu);
    }
    // Items added by others (the saved column sets) are enabled.
    bool ValidateItem(SInt16 item, bool& enabled, bool&) override
    {
        enabled = item < 1 || size_t(item) > mEnabled.size() || mEnabled[size_t(item - 1)];
        return true;
    }

private:
    std::vector<bool> mEnabled;
};

PString Amount(ZEBUserPreferences* group, double value)
{
    return CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
}

} // namespace

// --- Header -------------------------------------------------------------------------------------

ZEBUserComptesHeader::ZEBUserComptesHeader(ZEBUserComptes* module) : mModule(module)
{
    mModule->AttachListener(this);
    ZEBUserPreferences* group = mModule->GetGroup();
    if (CPResourceSet* prefs = group ? group->GetPreferencesSet() : nullptr)
        CPFalseOnFailure([&] { return prefs->ReadArray(kZEBUserComptesColumnsId, GetColumnArray()); });
}

ZEBUserComptesHeader::~ZEBUserComptesHeader()
{
    ZEBUserPreferences* group = mModule->GetGroup();
    if (CPResourceSet* prefs = group ? group->GetPreferencesSet() : nullptr)
        CPFalseOnFailure([&] {
            return prefs->WriteArray(kZEBUserComptesColumnsId, PString("Liste des comptes (colonnes)"),
                                     GetColumnArray());
        });
}

CPListView* ZEBUserComptesHeader::GetListView() { return mModule->mListView; }

void ZEBUserComptesHeader::ColumnsChanged()
{
    if (mDefining)
        return;
    mDefining = true;
    for (const ColumnDef& c : kColumns) {
        CPListHeaderColumnID before = c.before;
        if (before != 0 && IndexOfColumnId(before) == 0)
            before = 0;
        DefineColumn(c.id, c.id == kComptesColName, c.visible, c.width, c.min, c.max, PString(kTitles, c.title),
                     c.style, before);
    }
    for (CPListHeaderColumnID id : {7, 14, 17})
        if (const UInt32 n = IndexOfColumnId(id))
            SetColumnVisible(n, false);
    PString font;
    GetListFontName(font);
    if (font.IsEmpty())
        font = PString("Lucida Grande");
    const UInt16 size = GetListFontSize(11);
    mModule->SetFontId(UInt16(CPFontIDFromName(font)));
    mModule->SetFontSize(size);
    CPListHeader::ColumnsChanged();
    mDefining = false;
}

bool ZEBUserComptesHeader::GetColumnHelp(CPListHeaderColumnID id, PString& text)
{
    text = PString(kHelp, id);
    return true;
}

void ZEBUserComptesHeader::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (kind == kZEBUserComptesMessage && code == 1 && broadcaster == static_cast<CPBroadcaster*>(mModule))
        ResetColumns();
}

SInt16 ZEBUserComptesHeader::ModuleOfColumn(CPListHeaderColumnID id)
{
    switch (id) {
    case 7: return kUserModuleBalances;
    case 8: return kUserModuleCashFlow;
    case 9: return kUserModuleBilan;
    case 10: return kUserModuleFilters;
    case 11: return kUserModulePortfolio;
    case 12: return kUserModuleBudget;
    case 13: return kUserModuleBackup;
    case 15: return kUserModuleSchedule;
    default: return 0;
    }
}

// --- List -------------------------------------------------------------------------------------

ZEBUserComptesListView::ZEBUserComptesListView(ZEBUserComptes* module, CPWindow* window, CPPaneContainer* container,
                                               SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                               UInt32 autoresize, CPListHeader* header)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header),
      mModule(module),
      mGroup(module->GetGroup()),
      mItem(std::make_unique<ZEBUserComptesItem>())
{
    mModule->mListView = this;
    Setup();
}

ZEBUserComptesListView::~ZEBUserComptesListView()
{
    if (mModule->mListView == this)
        mModule->mListView = nullptr;
}

const ZEBUserComptesItem& ZEBUserComptesListView::GetLineItem() const { return *mItem; }

void ZEBUserComptesListView::Setup()
{
    if (mGroup) {
        mGroup->AttachListener(this);
        // The accounts open already change the figures too ('USER' 7 brings the others).
        for (SInt16 position = 1; position <= mGroup->CountAccounts(); ++position) {
            ZEBGroupAccount* account = nullptr;
            if (mGroup->FindOpenAccount(position, account, false) && account)
                if (CPBroadcaster* b = account->GetAccountBroadcaster())
                    b->AttachListener(this);
        }
    }
    mModule->AttachListener(this);
    SetCollection(&mModule->GetItems());
    SetAllowsReordering(true);
    SetSecondFlag(true);
    SetReorderMargin(false);
    SetDragFlag(false);
    SetAlternatingRows(mGroup && mGroup->GetAlternatingRows());
    SetFocusRing(false);
    SetLineHeight(18);
}

void ZEBUserComptesListView::Convert(ZEBUserComptesFigures& f, bool round)
{
    const SInt16 decimals = mGroup ? mGroup->GetDecimals() : 2;
    auto convert = [&](double value) {
        const double v = mModule->ConvertAmount(f.currency, 0, value, 0);
        return round ? CPRoundToDecimals(decimals, v) : v;
    };
    f.balances.prevu = convert(f.balances.prevu);
    f.balances.engage = convert(f.balances.engage);
    f.balances.pointe = convert(f.balances.pointe);
    f.cards = convert(f.cards);
    f.internet = convert(f.internet);
}

void ZEBUserComptesListView::Figures(const ZEBUserComptesItem& item, ZEBUserComptesFigures& f)
{
    f = ZEBUserComptesFigures();
    SInt16 position = 0;
    if (!mGroup || !mGroup->GetAccountPosition(item.compteId, position) ||
        !mGroup->ReadAccountEntry(position, f.entry))
        return;
    f.valid = true;
    ZEBGroupAccount* open = nullptr;
    if (mGroup->GetAccounts().FindOpenAccountById(item.compteId, open, false) && open) {
        f.open = open;
        open->GetFileSpec(f.file);
        if (auto* account = dynamic_cast<ZEBCompte*>(open))
            f.balances = account->GetBalances();
        f.cards = open->GetCardOutstanding();
        ZEBCompteInternetPrefs internet;
        open->GetInternetPrefs(internet);
        f.internet = internet.solde;
        f.currency = open->GetCurrency();
        f.entry.historique = open->GetHistoryDate();
    } else {
        const MontantSet sum = MontantSet::Sum(MontantSet::Sum(f.entry.reports, f.entry.sums), f.entry.plusValues);
        f.balances.pointe = sum.pointe;
        f.balances.engage = sum.engage + sum.pointe;
        f.balances.prevu = sum.prevu + sum.engage + sum.pointe;
        f.cards = f.entry.encours;
        f.internet = f.entry.soldeInternet;
        f.currency = mGroup->GetCurrencyCode(f.entry.devise);
        mGroup->ResolveAccountFile(position, f.file, false);
        f.isProtected = IsProtected(item.compteId, f.entry);
    }
    if (f.currency == 0)
        f.currency = mModule->GetReferenceCurrency();
}

bool ZEBUserComptesListView::IsProtected(ResID id, const UserCompte& entry)
{
    // One key derivation per entry and group name, not one per drawing.
    Str255 groupName;
    mGroup->GetGroupName(groupName);
    std::string key(reinterpret_cast<const char*>(entry.password), size_t(entry.password[0]) + 1);
    key += char(entry.hasPassword);
    key += char(entry.crypt);
    key.append(reinterpret_cast<const char*>(groupName), size_t(groupName[0]) + 1);
    auto it = mProtection.find(id);
    if (it == mProtection.end() || it->second.first != key)
        it = mProtection.insert_or_assign(id, std::make_pair(key, ZEBUserAccounts::IsEntryProtected(entry, groupName)))
                 .first;
    return it->second.second;
}

void ZEBUserComptesListView::ComputeLine(SInt32 row)
{
    mFigures = ZEBUserComptesFigures();
    auto& items = mModule->GetItems();
    if (row < 0 || UInt32(row) >= items.GetCount()) {
        *mItem = ZEBUserComptesItem{};
        return;
    }
    *mItem = items.GetItem(UInt32(row + 1));
    if (mItem->compteId != 0) {
        Figures(*mItem, mFigures);
        if (mFigures.valid)
            Convert(mFigures, true);
        return;
    }
    // A group line sums the accounts up to the next title line, the total line all.
    const bool total = mItem->title[0] == 0;
    mFigures.currency = mModule->GetCurrency();
    for (UInt32 i = total ? 1 : UInt32(row + 2); i <= items.GetCount(); ++i) {
        const ZEBUserComptesItem item = items.GetItem(i);
        if (item.compteId == 0) {
            if (total)
                continue;
            break;
        }
        ZEBUserComptesFigures f;
        Figures(item, f);
        if (!f.valid)
            continue;
        Convert(f, true);
        mFigures.balances = MontantSet::Sum(mFigures.balances, f.balances);
        mFigures.cards += f.cards;
        mFigures.internet += f.internet;
        if (f.isProtected)
            mFigures.isProtected = true;
    }
}

void ZEBUserComptesListView::PrepareLine(SInt32 line)
{
    mFontId = mModule->GetFontId();
    mFontSize = mModule->GetFontSize();
    ComputeLine(line - 1);
}

void ZEBUserComptesListView::PrepareCell(CPGraphicEnv& env, SInt32)
{
    env.RGBForeColor(env.GetDefaultForeColor());
    env.SetFont(mFontId, mFontSize, kCPPlainFace, 1);
}

void ZEBUserComptesListView::GetCellText(SInt32, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    const bool account = mItem->compteId != 0;
    const bool total = !account && mItem->title[0] == 0;
    if (account && !mFigures.valid)
        return;
    if (IsAmountColumn(id)) {
        if (mFigures.isProtected)
            return;
        double value = 0;
        switch (id) {
        case kComptesColBank: value = mFigures.balances.pointe; break;
        case kComptesColReal: value = mFigures.balances.engage; break;
        case kComptesColFinal: value = mFigures.balances.prevu; break;
        case kComptesColCards: value = mFigures.cards; break;
        default: value = mFigures.internet; break;
        }
        text = Amount(mGroup, value);
        return;
    }
    if (id == kComptesColName) {
        if (account) {
            Str255 name = {};
            mModule->GetComptesSet()->GetName(mItem->compteId, name);
            text = ZEBDocumentDisplayName(name);
        } else {
            text = total ? PString("Solde global") : ZEBDocumentDisplayName(mItem->title);
        }
        return;
    }
    if (!account)
        return;
    switch (id) {
    case kComptesColCurrency: text = PString::FromCode(mFigures.currency); return;
    case kComptesColHistory: text = CPDateToString(mFigures.entry.historique); return;
    case kComptesColPath: {
        Str255 path = {};
        if (!CPIsEmptyFileSpec(mFigures.file))
            CPGetFilePath(mFigures.file, path, false);
        text = PString(path);
        return;
    }
    default:
        if (ZEBUserComptesHeader::ModuleOfColumn(id) != 0)
            text = PString(MarkOf(mFigures.entry, id) ? kCheckMark : (unsigned char)' ');
        return;
    }
}

void ZEBUserComptesListView::DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r,
                                      CPListHeaderStyle style, bool selected)
{
    const bool account = mItem->compteId != 0;
    const SInt16 side = SInt16(r.bottom - r.top);
    auto square = [&](const char* image) {
        const SInt16 left = SInt16((r.left + r.right - side) / 2);
        const Rect box{r.top, left, r.bottom, SInt16(left + side)};
        env.DrawImageNamed(PString(image), box);
    };
    if (!account) {
        const bool dark = HasAlternatingRows();
        CPListHeader* header = GetHeader();
        const UInt32 visible = header ? header->VisibleIndexOfColumnId(id) : 0;
        const bool first = visible == 1;
        const bool last = header && visible == header->CountVisibleColumns();
        Rect centre = r;
        if (first) {
            const Rect cap{r.top, r.left, r.bottom, SInt16(r.left + side)};
            env.DrawImageNamed(PString(dark ? "list_group_bkg_dark_left.tiff" : "list_group_bkg_light_left.tiff"),
                               cap);
            centre.left = cap.right;
        }
        if (last)
            centre.right = SInt16(std::max<SInt32>(centre.left, r.right - side));
        if (centre.right > centre.left)
            env.DrawImageNamed(
                PString(dark ? "list_group_bkg_dark_center.tiff" : "list_group_bkg_light_center.tiff"), centre);
        if (last) {
            const Rect cap{r.top, SInt16(r.right - side), r.bottom, r.right};
            env.DrawImageNamed(PString(dark ? "list_group_bkg_dark_right.tiff" : "list_group_bkg_light_right.tiff"),
                               cap);
        }
        if (IsAmountColumn(id) && mFigures.isProtected) {
            square("smallpicture_lock.tiff");
            return;
        }
        env.RGBForeColor(kGroupColor);
        CPListWithHeaderView::DrawCell(env, line, id, r, style, false);
        return;
    }
    if (!mFigures.valid)
        return;
    if (ZEBUserComptesHeader::ModuleOfColumn(id) != 0) {
        if (MarkOf(mFigures.entry, id))
            square("smallpicture_coche.tiff");
        return;
    }
    if (IsAmountColumn(id)) {
        if (mFigures.isProtected) {
            square("smallpicture_lock.tiff");
            return;
        }
        if (!IsDarkMode() && !(HasAlternatingRows() && selected) && mGroup) {
            const ResID colour = (id == kComptesColBank || id == kComptesColInternet) ? 5
                                 : (id == kComptesColReal || id == kComptesColCards) ? 4
                                                                                      : 3;
            CPRGBColor rgb;
            if (mGroup->GetColor(colour, rgb))
                env.RGBForeColor(RGBColor{rgb.red, rgb.green, rgb.blue});
        }
    }
    Rect cell = r;
    if (id == kComptesColName)
        cell.left = SInt16(std::min<SInt32>(cell.right, cell.left + kIndent));
    CPListWithHeaderView::DrawCell(env, line, id, cell, style, selected);
}

void ZEBUserComptesListView::WriteLineText(SInt32 line, CPFormattedStream& writer)
{
    ComputeLine(line - 1);
    CPListWithHeaderView::WriteLineText(line, writer);
}

bool ZEBUserComptesListView::HandleCellClick(SInt32 row, CPListHeaderColumnID id, Point, SInt16 kind, UInt32)
{
    if (kind != kCPListDoubleClick)
        return true;
    auto& items = mModule->GetItems();
    if (row < 0 || UInt32(row) >= items.GetCount())
        return true;
    const SInt16 module = ZEBUserComptesHeader::ModuleOfColumn(id);
    if (module != 0 && items.GetItem(UInt32(row + 1)).compteId != 0) {
        std::vector<SInt32> rows{row};
        for (SInt32 selected : mModule->SelectedLines())
            if (selected > row)
                rows.push_back(selected);
        for (SInt32 r : rows) {
            const ZEBUserComptesItem item = items.GetItem(UInt32(r + 1));
            SInt16 position = 0;
            if (item.compteId != 0 && mGroup && mGroup->GetAccountPosition(item.compteId, position))
                mGroup->SetModuleFlag(position, module, !mGroup->GetModuleFlag(position, module));
        }
        return true;
    }
    mModule->OpenSelectedAccounts(false);
    return true;
}

std::vector<CPCommand> ZEBUserComptesListView::ContextCommands(SInt32 row)
{
    std::vector<CPCommand> commands;
    auto& items = mModule->GetItems();
    if (row < 0 || UInt32(row) >= items.GetCount())
        return commands;
    const ZEBUserComptesItem item = items.GetItem(UInt32(row + 1));
    if (item.compteId == 0) {
        commands.push_back(kZEBOpenAccountsCommand);
        return commands;
    }
    ZEBGroupAccount* open = nullptr;
    if (mGroup && mGroup->GetAccounts().FindOpenAccountById(item.compteId, open, false) && open) {
        commands.push_back(kZEBCloseAccountsCommand);
    } else {
        commands.push_back(kZEBOpenAccountsCommand);
        commands.push_back(kZEBRepairAccountCommand);
    }
    commands.insert(commands.end(), {0, kZEBAccountInfoCommand, kZEBRevealAccountCommand, 0,
                                     kZEBRemoveAccountsCommand});
    return commands;
}

void ZEBUserComptesListView::HandleCellContextualClick(SInt32 row, CPListHeaderColumnID, Point)
{
    if (!IsActive())
        return;
    const std::vector<CPCommand> commands = ContextCommands(row);
    if (commands.empty())
        return;
    if (!IsLineSelected(row))
        SelectOneLine(row);
    StatedMenu menu;
    for (CPCommand command : commands) {
        if (command == 0) {
            menu.Separator();
            continue;
        }
        PString text;
        switch (command) {
        case kZEBOpenAccountsCommand: text = PString(kMenuTexts, 17); break;
        case kZEBCloseAccountsCommand: text = PString(kMenuTexts, 18); break;
        case kZEBRepairAccountCommand: text = PString(kMenuTexts, 20); break;
        case kZEBAccountInfoCommand: text = PString::FromUTF8("Informations…"); break;
        case kZEBRevealAccountCommand: text = PString::FromUTF8("Montrer le fichier"); break;
        default: text = PString::FromUTF8("Retirer du groupe"); break;
        }
        bool enabled = false, marked = false;
        mModule->GetCommandState(command, enabled, marked);
        menu.Append(text, enabled, false);
    }
    const SInt16 chosen = menu.PopUp(this, nullptr, nullptr);
    if (chosen < 1 || size_t(chosen) > commands.size() || commands[size_t(chosen - 1)] == 0)
        return;
    const CPCommand command = commands[size_t(chosen - 1)];
    bool enabled = false, marked = false;
    if (mModule->GetCommandState(command, enabled, marked) && enabled)
        mModule->RunCommand(command);
}

bool ZEBUserComptesListView::HandleKey(UInt16 character, UInt32 modifiers)
{
    if (character == 3 || character == 13) {
        mModule->OpenSelectedAccounts(false);
        return true;
    }
    if (character == 8) {
        mModule->RemoveSelectedAccounts(true);
        return true;
    }
    return CPListWithHeaderView::HandleKey(character, modifiers);
}

void ZEBUserComptesListView::SelectionChanged()
{
    mModule->UpdateAccountsPopUp();
    CPListWithHeaderView::SelectionChanged();
}

bool ZEBUserComptesListView::CanDragOut() { return mModule->GetSortMode() == kComptesPersonalOrder; }

void ZEBUserComptesListView::MoveLine(SInt32 from, SInt32 to)
{
    auto& items = mModule->GetItems();
    const UInt32 count = items.GetCount();
    ZEBUserComptesSet* set = mModule->GetComptesSet();
    if (set && from >= 0 && to >= 0 && UInt32(from) < count && UInt32(to) < count) {
        const ZEBUserComptesItem a = items.GetItem(UInt32(from + 1));
        const ZEBUserComptesItem b = items.GetItem(UInt32(to + 1));
        if (a.compteId != 0 && b.compteId != 0 && CPEqualStrings(a.title, b.title, true)) {
            const SInt16 fromPosition = set->PositionOf(a.compteId);
            const SInt16 toPosition = set->PositionOf(b.compteId);
            if (fromPosition > 0 && toPosition > 0 && set->Move(fromPosition, toPosition))
                return;
        }
    }
    CPBeep();
}

void ZEBUserComptesListView::DropRefused() { CPBeep(); }

bool ZEBUserComptesListView::GetToolTip(Point, PString& text, Rect& area)
{
    text = PString(kHelp, 15);
    area = GetBounds();
    return !text.IsEmpty();
}

void ZEBUserComptesListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == 'CPTE') {
        switch (code) {
        case 1: case 6: case 7: case 8: case 12: case 14: case 18: case 21:
            Refresh();
            break;
        default:
            break;
        }
    } else if ((kind == kZEBModuleMessage && code == kModuleCurrencySet &&
                broadcaster == static_cast<CPBroadcaster*>(mModule)) ||
               (kind == kZEBUserComptesMessage && code == 1)) {
        Refresh();
    } else if (kind == kZEBUserMessage && mGroup && broadcaster == static_cast<CPBroadcaster*>(mGroup)) {
        switch (code) {
        case kUserAccountOpened:
            if (auto* account = static_cast<ZEBGroupAccount*>(param))
                if (CPBroadcaster* b = account->GetAccountBroadcaster())
                    b->AttachListener(this);
            Refresh();
            break;
        case kUserAccountClosing:
        case kUserModuleFlagChanged:
            Refresh();
            break;
        case kUserAlternatingRowsChanged:
            if (param)
                SetAlternatingRows(*static_cast<UInt8*>(param) != 0);
            break;
        case kUserClosing:
            mGroup = nullptr;
            break;
        default:
            break;
        }
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Corner view ------------------------------------------------------------------------------

ZEBUserComptesDisplayView::ZEBUserComptesDisplayView(ZEBUserComptes* module, ZEBUserComptesListView* list,
                                                     CPWindow* window, CPPaneContainer* container, SInt32 id)
    : CPListWithHeaderDisplayView(list, window, container, id), mModule(module)
{
    mModule->mDisplayView = this;
}

ZEBUserComptesDisplayView::~ZEBUserComptesDisplayView()
{
    if (mModule->mDisplayView == this)
        mModule->mDisplayView = nullptr;
}

bool ZEBUserComptesDisplayView::GetToolTip(Point, PString& text, Rect& area)
{
    text = PString(kHelp, 16);
    area = GetBounds();
    return !text.IsEmpty();
}

bool ZEBUserComptesDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    RunColumnsMenu();
    return true;
}

void ZEBUserComptesDisplayView::RunColumnsMenu()
{
    ZEBUserComptesHeader* header = mModule->GetHeader();
    if (!header)
        return;
    CPListDisplayMenu menu;
    menu.AddColumns(*header, [](CPListHeaderColumnID id) { return id != kComptesColName && id != 7 && id != 14; });
    ZEBUserPreferences* group = mModule->GetGroup();
    CPResourceSet* saved = group ? group->GetColumns() : nullptr;
    const CPListDisplayMenu::Choice choice =
        menu.PopUp(this, SInt16(mModule->GetFontId()), SInt16(mModule->GetFontSize()), saved, nullptr);
    switch (choice.kind) {
    case CPListDisplayMenu::Choice::kFont: mModule->SetFontName(choice.fontName); break;
    case CPListDisplayMenu::Choice::kSize: mModule->SetFontSize(UInt16(choice.fontSize)); break;
    case CPListDisplayMenu::Choice::kColumn:
        header->SetColumnVisible(choice.column.index, !choice.column.visible);
        header->ResetColumns();
        break;
    case CPListDisplayMenu::Choice::kColumnSet: CPApplyListColumnsMenuChoice(*header, saved, nullptr, choice.columnSet); break;
    case CPListDisplayMenu::Choice::kNothing: break;
    }
}
