#include "shell/ZEBMainWindowListEditorDisplay.h"

#include <algorithm>
#include <type_traits>

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "account/sets/ZEBCompteOpPredsSet.h"
#include "account/sets/ZEBCompteSsOpPredsSet.h"
#include "core/CPException.h"
#include "records/Categorie.h"
#include "records/OpPredefinie.h"
#include "records/OperationAuto.h"
#include "records/SousOpPredefinie.h"
#include "ui/CPGraphicEnv.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBPrintPreview.h"
#include "preferences/ZEBRecordDetailFilter.h"
#include "preferences/ZEBResourceListPanes.h"
#include "preferences/ZEBUserModesListe.h"
#include "reports/details/ZEBUserDetailFilter.h"
#include "reports/group/ZEBUserAffectationDetailFilter.h"
#include "reports/group/ZEBUserAffectationsListe.h"
#include "reports/group/ZEBUserListeAllCategories.h"
#include "reports/group/ZEBUserPostesListe.h"
#include "reports/details/ZEBUserBudgetDetailFilter.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowDetailSubDisplay.h"
#include "ui/controls/CPButton.h"
#include "ui/lists/CPListView.h"
#include "ui/menus/CPMenuBar.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"
#include "ui/views/CPWindowHeaderView.h"

const char* const kZEBListEditorHint = "Cliquez sur une ligne pour voir les opérations associées.";
const char* const kZEBPostesEditorHint = "Cliquez sur une ligne pour voir les opérations associées.\r"
                                         "Double cliquez dans la colonne Catégories pour modifier\r"
                                         "la liste des catégories associées à un poste.";

namespace {
constexpr CPCommand kRepairCommand = 959;
constexpr CPCommand kUpdateCurrenciesCommand = 2021;
constexpr SInt32 kCurrencyUpdatePage = 1909;

SInt16 Kind(ZEBRecordKind kind) { return SInt16(kind); }
} // namespace

const std::vector<ZEBListEditorMember>& ZEBListEditorMembers()
{
    static const std::vector<ZEBListEditorMember> members = {
        {2902, "Catégories", true, 1057, "Ajouter une nouvelle catégorie", "Supprimer une catégorie",
         "Modifier une catégorie", nullptr, nullptr, 0, true, Kind(ZEBRecordKind::Categorie)},
        {2903, "Affectations", true, 1058, "Ajouter une nouvelle affectation", "Supprimer une affectation",
         "Modifier une affectation", nullptr, nullptr, 0, true, Kind(ZEBRecordKind::Affectation)},
        {2904, "Chéquiers", true, 1064, "Ajouter un nouveau chéquier", "Supprimer un chéquier", "Modifier un chéquier",
         nullptr, nullptr, 0, true, Kind(ZEBRecordKind::Chequier)},
        {2905, "Modes de paiement", true, 1066, "Ajouter un mode de paiement", "Supprimer un mode de paiement",
         "Modifier un mode de paiement", nullptr, nullptr, 0, true, Kind(ZEBRecordKind::Mode)},
        {2906, "Opérations automatiques", true, 1059, "Ajouter une opération automatique",
         "Supprimer une opération automatique", "Modifier une opération automatique", nullptr, nullptr, 0, true,
         Kind(ZEBRecordKind::Automatique)},
        {2907, "Opérations prédéfinies", false, 1060, "Ajouter une nouvelle opération prédéfinie",
         "Supprimer une opération prédéfinie", "Modifier une opération prédéfinie", nullptr, nullptr, 0, true, 0},
        {2908, "Sous-op. prédéfinies", false, 1061, "Ajouter une sous-opération prédéfinie",
         "Supprimer une sous-opération prédéfinie", "Modifier une sous-opération prédéfinie", nullptr, nullptr, 0,
         true, 0},
        {2909, "Destinations de virements", true, 1062, "Ajouter un nouveau compte de destination de virement",
         "Supprimer un compte de destination de virement", "Modifier un compte de destination de virement",
         "vtb_repair.tiff", "Réparer", kRepairCommand, true, Kind(ZEBRecordKind::Destination)},
        {2910, "Libellés bancaires", false, 1063, "Ajouter un nouveau libellé bancaire", "Supprimer un libellé bancaire",
         "Modifier un libellé bancaire", nullptr, nullptr, 0, true, 0},
        {2911, "Sélections", false, 1072, "Ajouter une nouvelle sélection", "Supprimer une sélection",
         "Modifier une sélection", nullptr, nullptr, 0, true, 0},
        {2912, "Dictionnaire", false, 1073, "Ajouter une nouvelle entrée du dictionnaire",
         "Supprimer une entrée du dictionnaire", "Modifier une entrée du dictionnaire", nullptr, nullptr, 0, true, 0},
        {2401, "Titres", true, 1065, "Ajouter un nouveau titre", "Supprimer un titre", "Modifier un titre",
         "vtb_update_devises.tiff", "Mettre à jour les cours des titres", kZEBUpdateSecurityQuotesCommand, true,
         Kind(ZEBRecordKind::Titre)},
        {1903, "Catégories", true, 1036, "Ajouter une nouvelle catégorie", "Supprimer une catégorie",
         "Modifier une catégorie", nullptr, nullptr, 0, true, 0},
        {1904, "Affectations", true, 1038, "Ajouter une nouvelle affectation", "Supprimer une affectation",
         "Modifier une affectation", nullptr, nullptr, 0, true, 0},
        {1905, "Postes budgétaires", true, 1055, "Ajouter un nouveau poste budgétaire", "Supprimer un poste budgétaire",
         "Modifier un poste budgétaire", nullptr, nullptr, 0, true, 0, false, 9202},
        {1902, "Devises", false, 0, "Ajouter une nouvelle devise", "Supprimer une devise", "Modifier une devise",
         "vtb_update_devises.tiff", "Mettre à jour le cours des devises", kUpdateCurrenciesCommand, true, 0},
        {1907, "Modes de paiement", false, 0, "Ajouter un nouveau mode de paiement", "Supprimer un mode de paiement",
         "Modifier un mode de paiement", nullptr, nullptr, 0, true, 0},
        {1908, "Couleurs", false, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, false, 0},
    };
    return members;
}

const ZEBListEditorMember* ZEBFindListEditorMember(SInt32 pageId)
{
    for (const ZEBListEditorMember& member : ZEBListEditorMembers())
        if (member.pageId == pageId)
            return &member;
    return nullptr;
}

// --- The family's shared part ----------------------------------------------------------------

ZEBListEditorPage::ZEBListEditorPage(const ZEBListEditorMember& member, CPDataViewer& viewer,
                                     ZEBMainWindowDisplay& display)
    : mMember(member), mViewer(viewer), mDisplay(display)
{
}

ZEBListEditorPage::~ZEBListEditorPage()
{
    mPreviews.DeleteDependants();   // before the records they print
    DeleteViews();
}

CPWindowOwner* ZEBListEditorPage::OpenPreview(void* document, CPPrintable& printable, const CPPrintFormat& format,
                                              ZEBWindowPosSet* positions)
{
    PString title;
    printable.GetPrintTitle(title);
    if (title.IsEmpty())
        title = PString::FromUTF8(mMember.treeTitle);
    return ZEBPrintPreview::OpenInOwnWindow(document, &mPreviews, printable, format, title, positions);
}

namespace {
bool WideIds(SInt32 page)
{
    return page == 2902 || page == 2903 || page == 2904 || page == 2905 || page == 2909 || page == 1903 ||
           page == 1904 || page == 1907;
}
} // namespace

SInt32 ZEBListEditorPage::ListId() const { return WideIds(mMember.pageId) ? 22 : 2; }

CPPaneContainer* ZEBListEditorPage::GetListContainer() const
{
    return mUpper ? static_cast<CPPaneContainer*>(mUpper.get()) : &mDisplay.GetHolder();
}

void ZEBListEditorPage::MakeViews(CPWindow* window, CPContainerView& holder, ZEBMainWindow&)
{
    const SInt32 stripId = WideIds(mMember.pageId) ? 21 : 1;
    if (!mMember.split) {
        mToolbar = std::make_unique<CPViewToolbarView>(window, &holder, stripId, 0, 0, -1, 34, kCPFlexibleWidth, false);
        return;
    }
    ZEBMainWindowSplitView* split =
        mDisplay.MakeSplitView(window, &holder, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight);
    const Rect content = split->GetContainerRect();
    mUpper = std::make_unique<CPContainerView>(window, split, 2, 0, 0, -1, -1, kCPFlexibleWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(window, mUpper.get(), stripId, 0, 0, -1, 34, kCPFlexibleWidth, false);
    mDisplay.MakeLowerPane(window, 4);
    // The list takes the upper two thirds of an account's page, a third of the group's.
    const SInt32 height = SInt32(CPRectHeight(content));
    split->SetDividerPosition(1, mMember.pageId < 2000 ? height / 3 : 2 * height / 3);
}

void ZEBListEditorPage::SetListView(std::unique_ptr<CPDataViewerListView> list, CPWindow* window,
                                    ZEBMainWindow& mainWindow)
{
    mList = std::move(list);
    mCorner = std::make_unique<CPDataViewerDisplayView>(&mViewer, mList.get(), window, GetListContainer(), 4);
    if (!mMember.split)
        mBottom = std::make_unique<CPDataViewerBottomView>(&mViewer, window, mainWindow.GetBottomView(), 6, 0, 0, -1,
                                                           16, kCPFlexibleWidth | kCPFlexibleHeight);
}

void ZEBListEditorPage::FillPageToolbar(CPCommandHandler* target, CPBroadcaster* broadcaster)
{
    CPWindow* window = mDisplay.GetMainWindow().GetWindow();
    auto add = [&](const char* image, const char* tip, CPCommand command, CPCommandHandler* to, CPBroadcaster* from,
                   UInt8 kind) {
        auto* button = new CPImageButton(PString::FromUTF8(image), PString::FromUTF8(tip), to, from, command, window,
                                         mToolbar.get(), SInt32(mButtons.size() + 1), 0, 3, 50, 26, 0);
        mToolbar->AddButton(button, kind);
        mButtons.push_back(button);
    };
    if (mMember.addTip) {
        add("vtb_add.tiff", mMember.addTip, 950, target, broadcaster, kCPToolbarLeft);
        add("vtb_delete.tiff", mMember.deleteTip, 952, target, broadcaster, kCPToolbarLeft);
        add("vtb_edit.tiff", mMember.editTip, 951, target, broadcaster, kCPToolbarLeft);
        if (mMember.sortButton)
            add("vtb_sort_alpha.tiff", "Trier par ordre alphabétique", 955, target, broadcaster, kCPToolbarLeft);
    }
    if (mMember.extraImage)
        add(mMember.extraImage, mMember.extraTip, mMember.extraCommand, target, broadcaster, kCPToolbarLeft);
    add("vtb_list_default_columns.tiff", "Présentation d'origine", kCPListDefaultColumnsCommand, mList.get(), nullptr,
        kCPToolbarRight);
}

void ZEBListEditorPage::InstallPageMenus(CPResourceSet* set)
{
    CPMenuBar* bar = CPMenuBar::Get();
    if (!bar)
        return;
    bar->FillMenuAt(2, mMember.editionMenu);
    if (!mMember.settingsMenu || mSettingsMenu != 0)
        return;
    mSettingsMenu = ZEBMainWindowDisplay::InsertPageMenu(9200);
    if (mSettingsMenu != 0 && set) {
        Str255 title = {};
        set->GetPluralName(title);
        if (title[0] != 0)
            bar->SetMenuTitle(mSettingsMenu, title);
    }
}

void ZEBListEditorPage::RemovePageMenus()
{
    if (CPMenuBar* bar = CPMenuBar::Get())
        bar->FillMenuAt(2, 130);
    ZEBMainWindowDisplay::RemoveMenuRef(mSettingsMenu);
}

void ZEBListEditorPage::PlaceSplit(ZEBModuleDisplayPrefsSet* prefs)
{
    bool shown = true;
    SInt32 divider = -1;
    if (!prefs || !mMember.split || !prefs->ReadPageDisplay(mMember.displayRecord, shown, divider, false))
        return;
    ZEBMainWindowSplitView* split = mDisplay.GetSplitView();
    split->SetDividerPosition(1, divider >= 51 ? divider : 50);
    if (!shown)
        mDisplay.CollapseBottomPane(false);
}

std::unique_ptr<ZEBDisplayState> ZEBListEditorPage::SavePageState(ZEBModuleDisplayPrefsSet* prefs)
{
    if (prefs && mMember.displayRecord != 0) {
        try {
            if (mMember.split)
                prefs->WritePageDisplay(mMember.displayRecord, mDisplay.IsBottomPaneShown(),
                                        mDisplay.GetSplitView()->GetLeftWidth());
            else
                prefs->WritePageDisplay(mMember.displayRecord, true, -1);
        } catch (...) {
            // the page goes without its layout record
        }
    }
    auto state = std::make_unique<ZEBDisplayState>();
    if (mList)
        ZEBSaveListState(*mList, state->page);
    return state;
}

void ZEBListEditorPage::InitPageState(ZEBModuleDisplayPrefsSet* prefs)
{
    PlaceSplit(prefs);
}

void ZEBListEditorPage::RestorePageState(ZEBModuleDisplayPrefsSet* prefs, ZEBDisplayState& state)
{
    PlaceSplit(prefs);
    if (mList)
        ZEBRestoreListState(*mList, state.page);
}

void ZEBListEditorPage::FollowSelection(CPResourceSet* set)
{
    if (!mMember.split || !mList)
        return;
    ResID id = 0;
    SInt32 line = 0;
    if (set && mList->HasOneSelected() && mList->GetFirstSelected(line)) {
        const UInt32 position = mViewer.GetRowItem(UInt32(line + 1));
        if (position >= 1 && position <= UInt32(set->Count()))
            id = set->IdAt(SInt16(position), true);
    }
    if (id != 0) {
        if (id == mShownRecord)
            return;
        mShownRecord = id;
        mDisplay.SwitchSubPage(1, true);
        return;
    }
    mShownRecord = 0;
    if (mDisplay.GetSubId() != 0)
        mDisplay.SwitchSubPage(0, true);
}

std::unique_ptr<ZEBMainWindowDisplay> ZEBListEditorPage::MakeSubDisplay(SInt32 subId, CPContainerView& holder,
                                                                        ZEBCompte* account, ZEBUserPreferences* group)
{
    ZEBMainWindow& window = mDisplay.GetMainWindow();
    if (subId == 1 && group && mShownRecord != 0) {
        if (!group->AreModuleAccountsOpen(1))
            group->OpenModuleAccounts(1);
        std::unique_ptr<ZEBUserDetailFilter> filter;
        if (mMember.pageId == 1903)
            filter = std::make_unique<ZEBUserCategorieDetailFilter>(group, mShownRecord);
        else if (mMember.pageId == 1904)
            filter = std::make_unique<ZEBUserAffectationDetailFilter>(group, mShownRecord);
        else if (mMember.pageId == 1905)
            filter = std::make_unique<ZEBUserPosteDetailFilter>(group, mShownRecord, kUserDetailAllStatuses,
                                                                kUserDetailBothSides);
        if (filter) {
            filter->SetShowRunningTotal(true);
            return std::make_unique<ZEBMainWindowDetailSubDisplay>(window, mDisplay.GetDocumentId(), 0, holder,
                                                                   std::move(filter));
        }
    }
    if (subId == 1 && account && mShownRecord != 0)
        if (auto filter = ZEBMakeRecordDetailFilter(*account, ZEBRecordKind(mMember.detailKind), mShownRecord)) {
            const bool runningTotal = filter->GetShowRunningTotal();
            return std::make_unique<ZEBMainWindowDetailSubDisplay>(window, mDisplay.GetDocumentId(), 0, holder,
                                                                   std::move(filter), runningTotal);
        }
    const char* hint = mMember.pageId == 1905 ? kZEBPostesEditorHint : kZEBListEditorHint;
    return std::make_unique<ZEBMainWindowMessageSubDisplay>(window, mDisplay.GetDocumentId(), 0, holder,
                                                            PString::FromUTF8(hint), 30, 1024);
}

void ZEBListEditorPage::DeleteViews()
{
    ZEBDropPane(mBottom);
    ZEBDropPane(mCorner);
    ZEBDropPane(mList);
    mButtons.clear();
    ZEBDropPane(mToolbar);
    ZEBDropPane(mUpper);
}

// --- The members -------------------------------------------------------------------------------

namespace {

// The category of the record a row of pages 2906-2908 stands for (false for other pages,
// whose rows keep their set's colours).
template <class Pane>
bool RowCategory(Pane&, ZEBCompte&, ResID, ResID&)
{
    return false;
}
template <class Set, class Record>
bool ReadCategory(Set* set, ResID id, ResID& out)
{
    Record record;
    if (!set || id == 0 || !set->Exists(id) || !CPFalseOnFailure([&] {
            set->ReadRecord(id, record);
            return true;
        }))
        return false;
    out = record.categorie;
    return true;
}
bool RowCategory(ZEBCompteOpAutosListe&, ZEBCompte& account, ResID id, ResID& out)
{
    return ReadCategory<ZEBCompteOpAutosSet, OperationAuto>(account.GetOpAutos(), id, out);
}
bool RowCategory(ZEBCompteOpPredsListe&, ZEBCompte& account, ResID id, ResID& out)
{
    return ReadCategory<ZEBCompteOpPredsSet, OpPredefinie>(account.GetOpPreds(), id, out);
}
bool RowCategory(ZEBCompteSousOpPredsListe&, ZEBCompte& account, ResID id, ResID& out)
{
    return ReadCategory<ZEBCompteSsOpPredsSet, SousOpPredefinie>(account.GetSsOpPreds(), id, out);
}
template <class Pane>
constexpr bool kCategoryRows = std::is_same_v<Pane, ZEBCompteOpAutosListe> ||
                               std::is_same_v<Pane, ZEBCompteOpPredsListe> ||
                               std::is_same_v<Pane, ZEBCompteSousOpPredsListe>;

// The group's colour of the category, when the category exists and its colour id is one
// of the group's 32.
bool CategoryColour(ZEBCompte& account, ResID category, CPRGBColor& out)
{
    Categorie record;
    ZEBCompteCategoriesSet* categories = account.GetCategories();
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    if (category == 0 || !categories || !group || !categories->Exists(category) || !CPFalseOnFailure([&] {
            categories->ReadRecord(category, record);
            return true;
        }))
        return false;
    if (record.colorID < 0 || record.colorID > 31)
        return false;
    return group->GetColor(ResID(record.colorID), out);
}

ZEBCompte& DisplayArgument(ZEBCompte* account) { return *account; }
ZEBUserPreferences* DisplayArgument(ZEBUserPreferences* group) { return group; }
ZEBCompte* AccountOf(ZEBCompte* account) { return account; }
ZEBCompte* AccountOf(ZEBUserPreferences*) { return nullptr; }
ZEBUserPreferences* GroupDocument(ZEBCompte*) { return nullptr; }
ZEBUserPreferences* GroupDocument(ZEBUserPreferences* group) { return group; }
ZEBModuleDisplayPrefsSet* PrefsOf(ZEBCompte* account) { return account ? account->GetModuleDisplayPrefs() : nullptr; }
ZEBModuleDisplayPrefsSet* PrefsOf(ZEBUserPreferences* group) { return group ? group->GetModuleDisplayPrefs() : nullptr; }

template <class Pane, class Viewer, class Display, class Document>
class ListEditorDisplay : public Pane, public ZEBMainWindowDisplay_T<Viewer, Display>, public ZEBListEditorPage {
    using Template = ZEBMainWindowDisplay_T<Viewer, Display>;

public:
    using MakeList = std::function<std::unique_ptr<CPDataViewerListView>(ListEditorDisplay&, CPWindow*,
                                                                         CPPaneContainer*, SInt32)>;

    ListEditorDisplay(const ZEBPageRequest& r, Document* document, const ZEBListEditorMember& member, MakeList make)
        : Pane(document),
          Template(r.window, r.documentId, r.pageId, r.holder, DisplayArgument(document), static_cast<Viewer*>(this)),
          ZEBListEditorPage(member, *static_cast<CPDataViewer*>(this), *static_cast<ZEBMainWindowDisplay*>(this)),
          mDocument(document)
    {
        CPWindow* window = r.window.GetWindow();
        Viewer::SetWindow(window);
        MakeViews(window, r.holder, r.window);
        SetListView(make(*this, window, GetListContainer(), ListId()), window, r.window);
        FillPageToolbar(static_cast<CPWindowOwner*>(static_cast<Viewer*>(this)),
                        static_cast<CPBroadcaster*>(static_cast<CPDataViewer*>(this)));
        Pane::Activate(&r.holder);
        if (member.split)
            this->SwitchSubPage(0, false);
    }
    ~ListEditorDisplay() override
    {
        DeleteViews();
        Viewer::SetWindow(nullptr);
    }

    void InstallMenus() override
    {
        Template::InstallMenus();
        InstallPageMenus(this->GetPaneSetOf());
    }
    void RemoveMenus() override
    {
        RemovePageMenus();
        Template::RemoveMenus();
    }
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override { return SavePageState(PrefsOf(mDocument)); }
    void InitState() override { InitPageState(PrefsOf(mDocument)); }
    void RestoreState(ZEBDisplayState& state) override { RestorePageState(PrefsOf(mDocument), state); }
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override
    {
        return MakeSubDisplay(subId, holder, AccountOf(mDocument), GroupDocument(mDocument));
    }
    // Pages 2906-2908: a row in its category's colour, else in the list's.
    void PrepareCellStyle(CPGraphicEnv& env, UInt32 row) override
    {
        if constexpr (kCategoryRows<Pane>) {
            CPResourceSet* set = GetPaneSetOf();
            ZEBCompte* account = AccountOf(mDocument);
            ResID category = 0;
            CPRGBColor colour{};
            if (set && account && row >= 1 && row <= UInt32(set->Count()) &&
                RowCategory(static_cast<Pane&>(*this), *account, set->IdAt(SInt16(row), true), category) &&
                CategoryColour(*account, category, colour))
                env.RGBForeColor(RGBColor{colour.red, colour.green, colour.blue});
        } else {
            Pane::CPDataViewerResourceProvider::PrepareCellStyle(env, row);
        }
    }
    // After each change of the list's selection.
    void Refresh() override
    {
        FollowSelection(GetPaneSetOf());
        Viewer::Refresh();
    }

    // One answer on both roads: the page's own command (959), then the template's
    // routing, then the pane's own handling (the securities' 3203).
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if (command == kRepairCommand && GetMember().extraCommand == kRepairCommand) {
            enabled = true;
            marked = false;
            return true;
        }
        if (Template::GetCommandState(command, enabled, marked))
            return true;
        return Pane::GetCommandState(command, enabled, marked);
    }
    bool RunCommand(CPCommand command) override
    {
        if (command == kRepairCommand && GetMember().extraCommand == kRepairCommand) {
            if (ZEBCompte* account = AccountOf(mDocument))
                account->MergeDuplicateTargets();
            return true;
        }
        if (command == kUpdateCurrenciesCommand && GetMember().extraCommand == kUpdateCurrenciesCommand &&
            ZEBPageFactory::Has(kZEBGroupKind, kCurrencyUpdatePage)) {
            // The page goes: nothing of it is touched after this.
            this->GetMainWindow().ShowGroupPage(kCurrencyUpdatePage);
            return true;
        }
        bool enabled = false, marked = false;
        if (Template::GetCommandState(command, enabled, marked))
            return Template::RunCommand(command);
        if (Pane::GetCommandState(command, enabled, marked))
            return Pane::RunCommand(command);
        return false;
    }
    // Keys go to the record viewer.
    bool HandleKey(UInt16 character, UInt32 modifiers) override { return Viewer::HandleKey(character, modifiers); }
    CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format) override
    {
        return OpenPreview(mDocument, printable, format, mDocument ? mDocument->GetWindowPositions() : nullptr);
    }
    // The list's contextual menu is the viewer's, whatever the sub-page shows.
    bool GetViewerCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        return Pane::GetCommandState(command, enabled, marked);
    }
    bool RunViewerCommand(CPCommand command) override { return Pane::RunCommand(command); }

private:
    CPResourceSet* GetPaneSetOf() { return Pane::GetDataProvider() ? Pane::CPDataViewerResourceProvider::GetSet() : nullptr; }
    Document* mDocument;
};

// Pages 1903 and 1904: the group's categories and allocations lists, whose rows come
// from a provider of their own, split over the detail of the record selected.
template <class List>
class GroupListDisplay : public List,
                         public ZEBMainWindowDisplay_T<ZEBUserDataViewer, ZEBMainWindowGroupeDisplay>,
                         public ZEBListEditorPage {
    using Template = ZEBMainWindowDisplay_T<ZEBUserDataViewer, ZEBMainWindowGroupeDisplay>;

public:
    GroupListDisplay(const ZEBPageRequest& r, ZEBUserPreferences* group, const ZEBListEditorMember& member)
        : List(group),
          Template(r.window, r.documentId, r.pageId, r.holder, group, static_cast<ZEBUserDataViewer*>(this)),
          ZEBListEditorPage(member, *static_cast<CPDataViewer*>(this), *static_cast<ZEBMainWindowDisplay*>(this)),
          mGroup(group)
    {
        CPWindow* window = r.window.GetWindow();
        List::SetWindow(window);
        MakeViews(window, r.holder, r.window);
        SetListView(List::MakeListView(window, GetListContainer(), ListId(), 0, 34, -1, -1,
                                       kCPFlexibleWidth | kCPFlexibleHeight),
                    window, r.window);
        FillPageToolbar(static_cast<CPWindowOwner*>(static_cast<ZEBUserDataViewer*>(this)),
                        static_cast<CPBroadcaster*>(static_cast<CPDataViewer*>(this)));
        List::ZEBUserDataViewer::Install(&r.holder);
        if (CPDataViewerListView* list = List::GetListView())
            list->SetDragOut(true);
        this->SwitchSubPage(0, false);
    }
    ~GroupListDisplay() override
    {
        DeleteViews();
        List::SetWindow(nullptr);
    }

    void InstallMenus() override
    {
        Template::InstallMenus();
        InstallPageMenus(GetSet());
    }
    void RemoveMenus() override
    {
        RemovePageMenus();
        Template::RemoveMenus();
    }
    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override { return SavePageState(PrefsOf(mGroup)); }
    void InitState() override { InitPageState(PrefsOf(mGroup)); }
    void RestoreState(ZEBDisplayState& state) override { RestorePageState(PrefsOf(mGroup), state); }
    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override
    {
        return MakeSubDisplay(subId, holder, nullptr, mGroup);
    }
    void Refresh() override
    {
        FollowSelection(GetSet());
        List::Refresh();
    }
    CPWindowOwner* CreatePrintPreview(CPPrintable& printable, const CPPrintFormat& format) override
    {
        return OpenPreview(mGroup, printable, format, mGroup ? mGroup->GetWindowPositions() : nullptr);
    }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if (Template::GetCommandState(command, enabled, marked))
            return true;
        return List::GetCommandState(command, enabled, marked);
    }
    bool RunCommand(CPCommand command) override
    {
        bool enabled = false, marked = false;
        if (Template::GetCommandState(command, enabled, marked))
            return Template::RunCommand(command);
        if (List::GetCommandState(command, enabled, marked))
            return List::RunCommand(command);
        return false;
    }
    bool HandleKey(UInt16 character, UInt32 modifiers) override { return List::HandleKey(character, modifiers); }
    // The list's contextual menu is the list's, not the record's detail below it.
    bool GetViewerCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        return List::GetCommandState(command, enabled, marked);
    }
    bool RunViewerCommand(CPCommand command) override { return List::RunCommand(command); }

private:
    CPResourceSet* GetSet()
    {
        auto* rows = dynamic_cast<CPDataViewerResourceProvider*>(List::GetDataProvider());
        return rows ? rows->GetSet() : nullptr;
    }
    ZEBUserPreferences* mGroup;
};

template <class List>
void RegisterGroupListPage(SInt32 pageId)
{
    ZEBPageFactory::Register(kZEBGroupKind, pageId, [pageId](const ZEBPageRequest& r) -> std::unique_ptr<ZEBMainWindowDisplay> {
        const ZEBListEditorMember* member = ZEBFindListEditorMember(pageId);
        auto* group = static_cast<ZEBUserPreferences*>(r.document);
        if (!member || !group)
            return nullptr;
        return std::make_unique<GroupListDisplay<List>>(r, group, *member);
    });
}

template <class Pane, class Viewer, class Display, class Document>
void RegisterPage(OSType kind, SInt32 pageId,
                  typename ListEditorDisplay<Pane, Viewer, Display, Document>::MakeList make)
{
    ZEBPageFactory::Register(kind, pageId, [pageId, make](const ZEBPageRequest& r) -> std::unique_ptr<ZEBMainWindowDisplay> {
        const ZEBListEditorMember* member = ZEBFindListEditorMember(pageId);
        auto* document = static_cast<Document*>(r.document);
        if (!member || !document)
            return nullptr;
        return std::make_unique<ListEditorDisplay<Pane, Viewer, Display, Document>>(r, document, *member, make);
    });
}

ZEBUserPreferences* GroupOf(CPDataViewer&) { return ZEBUserPreferences::GetCurrent(); }

// The list views of the account's panes: (group, viewer, ...) with the frame the pages give.
template <class View>
auto AccountList()
{
    return [](auto& page, CPWindow* window, CPPaneContainer* container, SInt32 id) {
        return std::unique_ptr<CPDataViewerListView>(std::make_unique<View>(
            GroupOf(page), &page, window, container, id, 0, 34, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight));
    };
}

template <class Pane, class View>
void RegisterAccountPage(SInt32 pageId)
{
    RegisterPage<Pane, ZEBPaneCompteViewer, ZEBMainWindowCompteDisplay, ZEBCompte>(kZEBAccountKind, pageId,
                                                                                   AccountList<View>());
}

template <class Pane, class Viewer, class View>
void RegisterGroupPage(SInt32 pageId)
{
    RegisterPage<Pane, Viewer, ZEBMainWindowGroupeDisplay, ZEBUserPreferences>(kZEBGroupKind, pageId,
                                                                              AccountList<View>());
}

} // namespace

void ZEBRegisterListEditorPages()
{
    RegisterPage<ZEBCompteModesListe, ZEBPaneCompteViewer, ZEBMainWindowCompteDisplay, ZEBCompte>(
        kZEBAccountKind, 2905, [](auto& page, CPWindow* window, CPPaneContainer* container, SInt32 id) {
            return std::unique_ptr<CPDataViewerListView>(std::make_unique<ZEBCompteModesListView>(
                GroupOf(page), page.ZEBCompteModesListe::GetAccount(), &page, window, container, id, 0, 34, -1, -1,
                kCPFlexibleWidth | kCPFlexibleHeight));
        });
    RegisterAccountPage<ZEBCompteCategoriesListe, ZEBCompteCategoriesListView>(2902);
    RegisterAccountPage<ZEBCompteAffectationsListe, ZEBCompteAffectationsListView>(2903);
    RegisterAccountPage<ZEBCompteChequiersListe, ZEBCompteChequiersListView>(2904);
    RegisterAccountPage<ZEBCompteOpAutosListe, ZEBCompteOpAutosListView>(2906);
    RegisterAccountPage<ZEBCompteOpPredsListe, ZEBCompteOpPredsListView>(2907);
    RegisterAccountPage<ZEBCompteSousOpPredsListe, ZEBCompteSousOpPredsListView>(2908);
    RegisterAccountPage<ZEBCompteDestinationsListe, ZEBCompteDestinationsListView>(2909);
    RegisterAccountPage<ZEBCompteLibelleBancaireListe, ZEBCompteLibellesBancairesListView>(2910);
    RegisterAccountPage<ZEBCompteSelectionsListe, ZEBCompteSelectionsListView>(2911);
    RegisterAccountPage<ZEBCompteDicoListe, ZEBCompteDicoListView>(2912);
    RegisterAccountPage<ZEBCompteTitresListe, ZEBCompteTitresListView>(2401);
    // The currencies page uses the plain list view, its alternating rows from the group.
    RegisterPage<ZEBUserDevisesListe, ZEBPaneUserViewer, ZEBMainWindowGroupeDisplay, ZEBUserPreferences>(
        kZEBGroupKind, 1902, [](auto& page, CPWindow* window, CPPaneContainer* container, SInt32 id) {
            auto list = std::make_unique<CPDataViewerListView>(&page, window, container, id, 0, 34, -1, -1,
                                                               kCPFlexibleWidth | kCPFlexibleHeight);
            ZEBUserPreferences* group = GroupOf(page);
            list->SetAlternatingRows(group && group->GetAlternatingRows());
            return std::unique_ptr<CPDataViewerListView>(std::move(list));
        });
    RegisterGroupListPage<ZEBUserListeAllCategories>(1903);
    RegisterGroupListPage<ZEBUserAffectationsListe>(1904);
    RegisterGroupPage<ZEBUserPostesListe, ZEBPaneUserViewer, ZEBUserPostesListView>(1905);
    RegisterGroupPage<ZEBUserModesListe, ZEBUserDataViewer, ZEBUserModesListView>(1907);
    RegisterGroupPage<ZEBUserColorsListe, ZEBPaneUserViewer, ZEBUserColorsListView>(1908);
}

void ZEBUnregisterListEditorPages()
{
    for (const ZEBListEditorMember& member : ZEBListEditorMembers())
        ZEBPageFactory::Unregister(member.pageId >= 2000 ? kZEBAccountKind : kZEBGroupKind, member.pageId);
}
