#include "modules/accounts/ZEBUserComptes.h"

#include <algorithm>

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPFileHead.h"
#include "core/files/CPFileStream.h"
#include "core/CPPlatformBridges.h"
#include "core/CPServices.h"
#include "core/formats/CPXMD.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBListWithHeaderCopyAction.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "modules/list/actions/ZEBCompteListImportFileAction.h"
#include "records/UserCompte.h"
#include "ui/lists/CPListHeaderView.h"
#include "ui/tables/CPTableView.h"
#include "ui/CPWindow.h"

namespace {

constexpr SInt16 kTitles = 427;
constexpr SInt16 kListTitles = 360;
constexpr SInt16 kAccountsListTitle = 12;
constexpr SInt16 kGroupTexts = 425;
constexpr SInt16 kQuestions = 353;
constexpr SInt16 kRemoveQuestion = 10;
constexpr SInt16 kClearCommand = 15;
constexpr SInt16 kCopyCommand = 13;
constexpr SInt16 kImportCommand = 500;
constexpr SInt16 kExportCommand = 501;

// Rank of an account type in the account-type pop-up's order.
int TypeRank(UInt8 type)
{
    switch (type) {
    case 5: return 2;
    case 2: return 3;
    case 6: return 4;
    case 3: return 5;
    case 4: return 6;
    case 7: return 7;
    default: return 1;
    }
}

PString Joined(SInt16 list, SInt16 entry, ConstStr255Param tail)
{
    PString text(list, entry);
    text += PString(tail);   // cut at 255
    return text;
}

bool EndsWith(ConstStr255Param name, const char* suffix)
{
    return CPStringEndsWith(name, PString(suffix), false);
}

// The first bytes of a file (at most count).
std::string Head(const CPFileSpec& file, UInt32 count)
{
    std::string bytes;
    CPReadFileHead(file, count, bytes);
    return bytes;
}

bool IsXMDFile(const CPFileSpec& file)
{
    return CPFalseOnFailure([&] {
        CPFileStream stream(file);
        stream.Open(1);
        const bool xmd = XMDReadHeader(stream, nullptr, nullptr, nullptr, nullptr, nullptr);
        stream.Close();
        return xmd;
    });
}

// Tab-separated text: no NUL byte and a TAB in its first line.
bool IsTabText(const std::string& head)
{
    if (head.empty() || head.find('\0') != std::string::npos)
        return false;
    const size_t end = head.find_first_of("\r\n");
    return head.substr(0, end).find('\t') != std::string::npos;
}

} // namespace

ZEBUserComptes::ZEBUserComptes(ZEBUserPreferences* group)
    : ZEBUserModule(group, kZEBUserComptesModuleNumber, kZEBUserComptesModuleId)
{
    if (group)
        group->GetComptesPrefs(mPrefs);
    mHeader = std::make_unique<ZEBUserComptesHeader>(this);
}

ZEBUserComptes::~ZEBUserComptes()
{
    if (ZEBUserPreferences* group = GetGroup())
        group->SetComptesPrefs(mPrefs);
    mHeader.reset();
}

void ZEBUserComptes::Install(CPWindow* window)
{
    ZEBUserModule::OpenWindow(window);
    if (!window && GetWindow() && GetGroup()) {
        Str255 name;
        GetGroup()->GetFileName(name);
        GetWindow()->SetTitle(name);
        GetWindow()->RestorePosition();
        GetWindow()->Show();
    }
    mHeader->ColumnsChanged();
    if (GetComptesSet() && !IsListeningTo(GetComptesSet()))
        GetComptesSet()->AttachListener(this);
    SetSortMode(mPrefs.sortOrder);
}

void ZEBUserComptes::SetSortMode(UInt8 mode)
{
    mPrefs.sortOrder = mode > kComptesByBank ? UInt8(kComptesByType) : mode;
    Rebuild();
}

void ZEBUserComptes::SetCurrency(DeviseCode code)
{
    mPrefs.devise = code;
    ZEBModule::SetCurrency(code);
}

DeviseCode ZEBUserComptes::GetCurrency()
{
    if (mPrefs.devise != 0)
        return mPrefs.devise;
    return ZEBModule::GetCurrency();
}

void ZEBUserComptes::ClearItems() { mItems.RemoveAll(); }

void ZEBUserComptes::Rebuild()
{
    ClearItems();
    BuildItems();
}

PString ZEBUserComptes::TitleOf(const UserCompte& entry, UInt8 mode)
{
    ZEBUserPreferences* group = GetGroup();
    switch (mode) {
    case kComptesPersonalOrder: {
        Str255 name = {};
        if (group)
            group->GetFileName(name);
        return PString(name);
    }
    case kComptesByType: {
        const UInt8 type = entry.type;
        return PString(kTitles, SInt16(type >= 1 && type <= 7 ? type + 5 : 6));
    }
    case kComptesByCurrency: {
        Str255 name = {};
        if (group && entry.devise != 0)
            group->GetCurrencies().GetCurrencyNameById(entry.devise, name);
        return Joined(kTitles, 1, name);
    }
    case kComptesByHolder:
        if (entry.ownerName[0] == 0)
            return PString(kTitles, 3);
        return Joined(kTitles, 2, PString(entry.ownerName));
    default:
        if (entry.bankName[0] == 0)
            return PString(kTitles, 5);
        return Joined(kTitles, 4, PString(entry.bankName));
    }
}

void ZEBUserComptes::BuildItems()
{
    ClearItems();
    ZEBUserPreferences* group = GetGroup();
    ZEBUserComptesSet* set = GetComptesSet();
    const UInt8 mode = mPrefs.sortOrder;
    struct Line {
        PString title;
        ResID id;
        SInt16 position;
        UserCompte entry;
    };
    std::vector<Line> lines;
    const SInt16 count = (group && set) ? group->CountAccounts() : 0;
    for (SInt16 p = 1; p <= count; ++p) {
        Line line;
        line.position = p;
        line.id = set->IdAt(p);
        if (!group->ReadAccountEntry(p, line.entry))
            continue;
        line.title = TitleOf(line.entry, mode);
        lines.push_back(line);
    }
    CPResourceSet* devises = group ? group->GetDevises() : nullptr;
    auto key = [&](const Line& a, const Line& b) -> int {
        switch (mode) {
        case kComptesByType:
            return TypeRank(a.entry.type) - TypeRank(b.entry.type);
        case kComptesByCurrency: {
            if ((a.entry.devise == 0) != (b.entry.devise == 0))
                return a.entry.devise == 0 ? 1 : -1;
            if (!devises || a.entry.devise == 0)
                return 0;
            return devises->PositionOf(a.entry.devise) - devises->PositionOf(b.entry.devise);
        }
        case kComptesByHolder:
        case kComptesByBank: {
            const PString x = mode == kComptesByHolder ? PString(a.entry.ownerName) : PString(a.entry.bankName);
            const PString y = mode == kComptesByHolder ? PString(b.entry.ownerName) : PString(b.entry.bankName);
            if (x.IsEmpty() != y.IsEmpty())
                return x.IsEmpty() ? 1 : -1;
            return x == y ? 0 : CPCompareStrings(x, y);
        }
        default:
            return 0;
        }
    };
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
        const int k = key(a, b);
        return k != 0 ? k < 0 : a.position < b.position;
    });

    mItems.BeginChanges();
    PString last;
    bool first = true;
    for (const Line& line : lines) {
        ZEBUserComptesItem item{};
        line.title.CopyTo(item.title);
        if (first || !CPEqualStrings(line.title, last, true)) {
            item.compteId = 0;
            mItems.AddItem(item);
            last = line.title;
            first = false;
        }
        item.compteId = line.id;
        mItems.AddItem(item);
    }
    ZEBUserComptesItem total{};
    mItems.AddItem(total);
    mItems.EndChanges();
    ZEBUserModule::ForEachOpenAccount();
}

void ZEBUserComptes::ApplyToAccount(ZEBGroupAccount* account)
{
    if (CPBroadcaster* b = account ? account->GetAccountBroadcaster() : nullptr)
        b->AttachListener(this);
}

void ZEBUserComptes::AccountOpened(ZEBGroupAccount* account) { ApplyToAccount(account); }

void ZEBUserComptes::AccountClosing(ZEBGroupAccount* account)
{
    if (CPBroadcaster* b = account ? account->GetAccountBroadcaster() : nullptr)
        DetachFromBroadcaster(b);
}

ZEBGroupAccount* ZEBUserComptes::AccountOfBroadcaster(CPBroadcaster* broadcaster)
{
    ZEBUserPreferences* group = GetGroup();
    ZEBGroupContainer* container = group ? group->GetContainer() : nullptr;
    const UInt32 count = container ? container->CountOpenAccountDocuments() : 0;
    for (UInt32 i = 1; i <= count; ++i) {
        ZEBGroupAccount* account = container->GetOpenAccountDocument(i);
        if (account && account->GetAccountBroadcaster() == broadcaster)
            return account;
    }
    return nullptr;
}

void ZEBUserComptes::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBUserPreferences* group = GetGroup();
    if (kind == 'CPTE' && group) {
        UInt8 rebuildMode = 0xFF;
        switch (code) {
        case 1: rebuildMode = kComptesByCurrency; break;
        case 2: rebuildMode = kComptesByBank; break;
        case 3: rebuildMode = kComptesByHolder; break;
        case 18: rebuildMode = kComptesByType; break;
        default: break;
        }
        if (rebuildMode != 0xFF) {
            if (ZEBGroupAccount* account = AccountOfBroadcaster(broadcaster)) {
                SInt16 position = 0;
                if (group->FindAccountPosition(account, position))
                    group->GetAccounts().StoreAccountSummary(account, position);
            }
            if (mPrefs.sortOrder == rebuildMode)
                Rebuild();
        }
    } else if (kind == kCPResourceSetMessage && broadcaster == static_cast<CPBroadcaster*>(GetComptesSet())) {
        switch (code) {
        case kCPResourceSetAdded:
        case kCPResourceSetRenamed:
        case kCPResourceSetRemoved:
        case kCPResourceSetMoved:
        case kCPResourceSetSorted:
            Rebuild();
            break;
        default:
            break;
        }
    }
    ZEBUserModule::ReceiveMessage(broadcaster, kind, code, param);
}

// --- Commands -------------------------------------------------------------------------------

bool ZEBUserComptes::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    const bool selection = mListView && mListView->HasSelection();
    std::vector<SInt32> lines;
    switch (command) {
    case 5:
    case 6:
        ZEBUserModule::GetCommandState(command, enabled, marked);
        enabled = false;
        return true;
    case kCopyCommand:
    case kZEBRepairAccountCommand:
    case kZEBOpenAccountsCommand:
    case kZEBCloseAccountsCommand:
        enabled = selection;
        return true;
    case kZEBAccountInfoCommand:
    case kZEBRevealAccountCommand:
        lines = SelectedLines();
        enabled = lines.size() == 1 && GetItem(UInt32(lines[0] + 1)).compteId != 0;
        return true;
    case kZEBRemoveAccountsCommand:
        enabled = SelectionHasAccount();
        return true;
    case kZEBFirstSortModeCommand:
    case kZEBFirstSortModeCommand + 1:
    case kZEBFirstSortModeCommand + 2:
    case kZEBFirstSortModeCommand + 3:
    case kZEBFirstSortModeCommand + 4:
        enabled = true;
        marked = mPrefs.sortOrder == command - kZEBFirstSortModeCommand;
        return true;
    case kImportCommand:
    case kExportCommand:
    case kZEBAddExistingAccountCommand:
    case kZEBSendBalancesCommand:
    case kZEBPhoneSyncCommand:
        enabled = true;
        return true;
    case kZEBGroupWindowCommand:
        // Answered as not handled: later handlers still give their state.
        enabled = GetGroup() != nullptr;
        return false;
    default:
        break;
    }
    return ZEBUserModule::GetCommandState(command, enabled, marked);
}

bool ZEBUserComptes::RunCommand(CPCommand command)
{
    switch (command) {
    case kCopyCommand: CopyLines(); return true;
    case kImportCommand: Import(); return true;
    case kExportCommand: Export(); return true;
    case kZEBAddExistingAccountCommand: AddExistingAccount(); return true;
    case kZEBAccountInfoCommand: EditSelectedAccounts(); return true;
    case kZEBRevealAccountCommand: RevealSelectedAccounts(); return true;
    case kZEBOpenAccountsCommand: OpenSelectedAccounts(false); return true;
    case kZEBRepairAccountCommand: OpenSelectedAccounts(true); return true;
    case kZEBCloseAccountsCommand: CloseSelectedAccounts(); return true;
    case kZEBRemoveAccountsCommand: RemoveSelectedAccounts(true); return true;
    case kZEBSendBalancesCommand: SendBalances(); return true;
    case kZEBPhoneSyncCommand: PhoneSyncOptions(); return true;
    default: break;
    }
    if (command >= kZEBFirstSortModeCommand && command <= kZEBFirstSortModeCommand + 4) {
        SetSortMode(UInt8(command - kZEBFirstSortModeCommand));
        return true;
    }
    return ZEBUserModule::RunCommand(command);
}

void ZEBUserComptes::PhoneSyncOptions()
{
    if (CPOptionKeyDown())
        return;
    if (ZEBUserPreferences* group = GetGroup())
        group->OpenPhoneSyncAssistant(0);
}

void ZEBUserComptes::SendBalances()
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    if (CPOptionKeyDown()) {
        ZEBUserSendSoldesPrefs settings;
        group->GetSendBalancesPrefs(settings);
        if (!group->SendBalances(settings))
            CPBeep();
        else if (settings.sendMethod == 3)
            group->SetSendBalancesPrefs(settings);   // the to-do's id, so the next sending updates it
        return;
    }
    if (sSendBalancesAssistant)
        sSendBalancesAssistant(*group);
}

bool ZEBUserComptes::HandleKey(UInt16 character, UInt32)
{
    if (character == 3 || character == 13)
        return TryCommand(kZEBOpenAccountsCommand);
    if (character == 8)
        return TryCommand(kClearCommand);
    return false;
}

// --- The selection ----------------------------------------------------------------------------

std::vector<SInt32> ZEBUserComptes::SelectedLines()
{
    std::vector<SInt32> lines;
    SInt32 row = 0;
    if (!mListView)
        return lines;
    // The next selected line is searched from the given one on.
    for (bool more = mListView->GetFirstSelected(row); more; more = mListView->GetNextSelected(++row))
        if (row >= 0 && UInt32(row) < mItems.GetCount())
            lines.push_back(row);
    return lines;
}

bool ZEBUserComptes::SelectionHasAccount()
{
    for (SInt32 line : SelectedLines())
        if (GetItem(UInt32(line + 1)).compteId != 0)
            return true;
    return false;
}

std::vector<SInt16> ZEBUserComptes::GroupPositions(UInt32 groupIndex)
{
    std::vector<SInt16> positions;
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return positions;
    const bool total = groupIndex == mItems.GetCount();
    for (UInt32 i = total ? 1 : groupIndex + 1; i <= mItems.GetCount(); ++i) {
        const ZEBUserComptesItem item = GetItem(i);
        if (item.compteId == 0) {
            if (total)
                continue;
            break;
        }
        SInt16 position = 0;
        if (group->GetAccountPosition(item.compteId, position))
            positions.push_back(position);
    }
    return positions;
}

void ZEBUserComptes::OpenAccountAt(SInt16 position, bool)
{
    if (ZEBUserPreferences* group = GetGroup())
        group->OpenAccount(position);
}

void ZEBUserComptes::OpenSelectedAccounts(bool repair)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    // What to open is taken first: opening an account may change the lines, and opening
    // one already open shows its page in place of this module's.
    std::vector<std::pair<SInt16, bool>> positions;
    for (SInt32 line : SelectedLines()) {
        const UInt32 index = UInt32(line + 1);
        const ZEBUserComptesItem item = GetItem(index);
        if (item.compteId != 0) {
            SInt16 position = 0;
            if (group->GetAccountPosition(item.compteId, position))
                positions.emplace_back(position, repair);
            continue;
        }
        for (SInt16 position : GroupPositions(index))
            positions.emplace_back(position, false);
        if (index == mItems.GetCount())
            break;
    }
    const std::weak_ptr<int> alive = mAlive;
    for (const auto& [position, withRepair] : positions) {
        if (alive.expired())
            return;   // the module went with its page: nothing more is asked of it
        OpenAccountAt(position, withRepair);
    }
}

void ZEBUserComptes::CloseSelectedAccounts()
{
    ZEBUserPreferences* group = GetGroup();
    ZEBGroupContainer* container = group ? group->GetContainer() : nullptr;
    if (!container)
        return;
    // The accounts are named first: closing one may change the lines.
    std::vector<ResID> ids;
    for (SInt32 line : SelectedLines()) {
        const UInt32 index = UInt32(line + 1);
        const ZEBUserComptesItem item = GetItem(index);
        if (item.compteId != 0) {
            ids.push_back(item.compteId);
            continue;
        }
        for (SInt16 position : GroupPositions(index)) {
            ResID id = 0;
            if (group->GetAccountIdAt(position, id))
                ids.push_back(id);
        }
    }
    for (ResID id : ids) {
        ZEBGroupAccount* account = nullptr;
        if (group->GetAccounts().FindOpenAccountById(id, account, false) && account)
            container->CloseAccountDocument(account);
    }
}

void ZEBUserComptes::EditSelectedAccounts()
{
    ZEBUserComptesSet* set = GetComptesSet();
    if (!set)
        return;
    for (SInt32 line : SelectedLines()) {
        const ZEBUserComptesItem item = GetItem(UInt32(line + 1));
        if (item.compteId == 0 || set->PositionOf(item.compteId) == 0)
            continue;
        Str255 name;
        SInt16 position = 0;
        set->EditRecord(item.compteId, name, &position);
    }
}

void ZEBUserComptes::RevealSelectedAccounts()
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    for (SInt32 line : SelectedLines()) {
        const ZEBUserComptesItem item = GetItem(UInt32(line + 1));
        SInt16 position = 0;
        CPFileSpec file;
        if (item.compteId != 0 && group->GetAccountPosition(item.compteId, position) &&
            group->ResolveAccountFile(position, file, true))
            CPRevealInFinder(file);
    }
}

void ZEBUserComptes::RemoveSelectedAccounts(bool ask)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group || !SelectionHasAccount())
        return;
    if (ask && !CPConfirmFromList(kQuestions, kRemoveQuestion))
        return;
    std::vector<ResID> ids;
    for (SInt32 line : SelectedLines()) {
        const ZEBUserComptesItem item = GetItem(UInt32(line + 1));
        if (item.compteId != 0)
            ids.push_back(item.compteId);
    }
    for (ResID id : ids) {
        SInt16 position = 0;
        if (group->GetAccountPosition(id, position))
            group->RemoveAccount(position);
    }
}

void ZEBUserComptes::AddExistingAccount()
{
    ZEBUserPreferences* group = GetGroup();
    const OSType types[] = {'CPT2', 'CPT3'};
    CPFileSpec file;
    if (group && CPChooseFileToSelect(PString(), nullptr, types, 2, 0, file))
        group->AddAccount(file, 0);
}

void ZEBUserComptes::CopyLines()
{
    if (mListView)
        PostAction(new ZEBListWithHeaderCopyAction(mListView));
}

// --- Import and export -------------------------------------------------------------------------

void ZEBUserComptes::Import()
{
    ZEBUserPreferences* group = GetGroup();
    CPFileSpec file;
    if (!group || !CPChooseOpenFile(PString(), nullptr, nullptr, 0, 0, file))
        return;
    Str255 name;
    CPGetFileName(file, name, true);
    if (EndsWith(name, ".xmd") || IsXMDFile(file)) {
        // A refusal is told by the import, naming the file.
        if (group->ImportXMD(file))
            CPNoteFromList(kGroupTexts, 70);
        return;
    }
    if (EndsWith(name, ".qif")) {
        std::vector<CPFileSpec> files;
        CPFileSpec folder;
        if (CPGetParentFolder(file, folder))
            for (const CPFileSpec& other : CPListFolderEntries(folder, false, true)) {
                Str255 otherName;
                CPGetFileName(other, otherName, true);
                if (EndsWith(otherName, ".qif"))
                    files.push_back(other);
            }
        if (!CPConfirm(PString::FromUTF8("Créer un nouveau compte et importer le fichier QIF ?")))
            return;
        // A file that cannot be read whole makes no account: it is refused first, naming it.
        if (files.size() > 1 &&
            CPAskYesNo(PString::FromUTF8(
                "Le dossier contient d'autres fichiers QIF, les importer aussi dans de nouveaux comptes ?"))) {
            for (const CPFileSpec& each : files)
                if (!ZEBCompteListImportFileAction::CheckFile(each))
                    return;
            group->NewAccountsFromQIFFiles(files);
            return;
        }
        if (ZEBCompteListImportFileAction::CheckFile(file))
            group->NewAccountFromQIF(file, nullptr);
        return;
    }
    if (EndsWith(name, ".txt") || IsTabText(Head(file, 4096))) {
        // The group asks whether to make the account (once).
        if (ZEBCompteListImportFileAction::CheckFile(file))
            group->NewAccountFromText(file);
        return;
    }
    // "Impossible d'importer ce fichier !", then which and why.
    PString text = PString::FromUTF8("Impossible d'importer ce fichier ! Le fichier « ");
    text += PString(name);
    text += PString::FromUTF8(" » n'est ni un texte XMD, ni un fichier QIF, ni un texte tabulé.");
    CPAlert(text);
}

void ZEBUserComptes::Export()
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return;
    const UInt32 modifiers = CPGetKeyModifiers();
    if (!(modifiers & kCPOptionKey)) {
        if (!mListView)
            return;
        // "<group>.txt" beside the group, never the group's own file.
        CPFileSpec file;
        group->GetFileSpec(file);
        Str255 name = {};
        CPGetFileName(file, name, false);
        CPSetFileName(file, PString(name, PString(".txt")));
        PostAction(new ZEBListWithHeaderExportAction(mListView, file));
        return;
    }
    bool done = false;
    if (modifiers & kCPShiftKey) {
        done = group->ExportXML();
    } else {
        const bool withAccounts = CPAskYesNoFromList(kGroupTexts, 67);
        const bool older = CPAskYesNo(PString::FromUTF8("Créer un fichier compatible ZEB PC 2.0.7 ?"));
        done = group->ExportXMD(withAccounts, older);
    }
    if (done)
        CPNoteFromList(kGroupTexts, 68);
}

// --- Font ------------------------------------------------------------------------------------

void ZEBUserComptes::SetFontId(UInt16 id)
{
    mFontId = id;
    PString name;
    CPFontNameFromID(SInt16(id), name);
    mHeader->SetListFont(name, mHeader->GetListFontSize(11));
    NotifyListeners(kZEBUserComptesMessage, 1, nullptr);
}

void ZEBUserComptes::SetFontName(ConstStr255Param name) { SetFontId(UInt16(CPFontIDFromName(name))); }

void ZEBUserComptes::SetFontSize(UInt16 size)
{
    mFontSize = size;
    PString name;
    mHeader->GetListFontName(name);
    if (name.IsEmpty())
        name = PString("Lucida Grande");
    mHeader->SetListFont(name, size);
    if (mListView) {
        SInt32 height = size + 5;
        if (CPGetSystemVersion() >= CPMakeSystemVersion(11, 0, 0))
            height += 2;
        mListView->SetLineHeight(height);
    }
    NotifyListeners(kZEBUserComptesMessage, 1, nullptr);
}

// --- Printing --------------------------------------------------------------------------------

void ZEBUserComptes::GetPrintLayout(const Rect& page, PrintLayout& layout)
{
    ZEBPrintHeaderRect(page, layout.header);
    ZEBPrintFooterRect(page, layout.footer);
    Rect inner = page;
    inner.top += 1;
    inner.left += 1;
    inner.bottom -= 1;
    inner.right -= 1;
    const SInt16 titles = mHeaderView ? SInt16(mHeaderView->GetHeight()) : 0;
    layout.titles = Rect{layout.header.bottom, inner.left, SInt16(layout.header.bottom + titles), inner.right};
    layout.body = Rect{SInt16(layout.titles.bottom - 1), inner.left, layout.footer.top, inner.right};
}

void ZEBUserComptes::GetPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = down = 1;
    acrossFirst = false;
    PrintLayout layout;
    GetPrintLayout(page, layout);
    if (mListView)
        mListView->GetPrintPageCount(layout.body, across, down, acrossFirst);
}

void ZEBUserComptes::GetPrintTitle(PString& title)
{
    title = PString(kListTitles, kAccountsListTitle);
    Str255 name = {};
    if (GetGroup())
        GetGroup()->GetShownName(name);
    CPReplacePlaceholders(title, name);
}

bool ZEBUserComptes::DrawPrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    PrintLayout layout;
    GetPrintLayout(rect, layout);
    PString title;
    GetPrintTitle(title);
    ZEBDrawPrintHeader(doc, page, env, layout.header, title, nullptr);
    ZEBDrawPrintFooter(doc, page, env, layout.footer);
    if (mHeaderView)
        mHeaderView->DrawPrintPage(doc, page, env, layout.titles);
    // The list prints its titles and the page's lines inside its own print state.
    return mListView ? mListView->PrintPage(doc, page, env, layout.body) : true;
}
