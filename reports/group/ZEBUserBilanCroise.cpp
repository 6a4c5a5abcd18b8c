#include "reports/group/ZEBUserBilanCroise.h"

#include <algorithm>

#include <cstddef>
#include <cstring>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserPreferences.h"
#include "storage/CPResourceSet.h"
#include "ui/CPWindow.h"
#include "ui/tables/CPTableSelection.h"
#include "ui/tables/CPTableView.h"

namespace {

constexpr SInt16 kPositionId = 2015;
constexpr SInt16 kTitleEntry = 23;   // "^1 (Bilan global croise)"
constexpr SInt16 kCategoriesTab = 6, kAllocationsTab = 7;
constexpr size_t kExchangedBytes = offsetof(ZEBCompteBilanCroisePrefs, pad21);

} // namespace

ZEBUserBilanCroise::ZEBUserBilanCroise(ZEBUserPreferences* group, bool registered)
    : ZEBUserReport(group, kZEBBilanCroiseModuleNumber, kZEBBilanCroiseModuleID), mRegistered(registered),
      mCategories(group ? group->GetCategories() : nullptr), mAllocations(group ? group->GetAffectations() : nullptr),
      mTotaux{std::make_unique<ZEBUserBilanCroiseTotaux>(group), std::make_unique<ZEBUserBilanCroiseTotaux>(group),
              std::make_unique<ZEBUserBilanCroiseTotaux>(group)},
      mTable(*this, *this), mTopLeft(this), mColumns(&mTable, mAllocations, *this),
      mRows(&mTable, mCategories, *this)
{
    mDisplay = FreshPrefs();
    mPeriod.SetStart(mDisplay.period.begin);
    mPeriod.SetEnd(mDisplay.period.end);
    Recompute();
    if (registered && group)
        group->SetWindowSlot(ZEBUserWindowSlot::kBilanCroise, this);
}

ZEBUserBilanCroise::~ZEBUserBilanCroise()
{
    CloseOwnWindow();
    SetTableView(nullptr);
    if (StoreSettings() && GetGroup()->GetWindowSlot(ZEBUserWindowSlot::kBilanCroise) == this)
        GetGroup()->SetWindowSlot(ZEBUserWindowSlot::kBilanCroise, nullptr);
}

// The first 21 bytes are the report's; the last one stays the group's.
ZEBCompteBilanCroisePrefs ZEBUserBilanCroise::FreshPrefs() const
{
    ZEBCompteBilanCroisePrefs prefs;
    if (ZEBUserPreferences* group = GetGroup()) {
        ZEBCompteBilanCroisePrefs stored;
        group->GetBilanCroisePrefs(stored);
        std::memcpy(static_cast<void*>(&prefs), &stored, kExchangedBytes);
        prefs = ZEBReportSanePrefs(prefs);
    }
    return prefs;
}

bool ZEBUserBilanCroise::StoreSettings()
{
    return mStored.Store(WritesPrefs(), CurrentPrefs(), [this](const ZEBCompteBilanCroisePrefs& prefs) {
        ZEBCompteBilanCroisePrefs stored;
        GetGroup()->GetBilanCroisePrefs(stored);
        std::memcpy(static_cast<void*>(&stored), &prefs, kExchangedBytes);
        GetGroup()->SetBilanCroisePrefs(stored);
    });
}

bool ZEBUserBilanCroise::IsAsStored()
{
    return WritesPrefs() && GetGroup()->GetWindowSlot(ZEBUserWindowSlot::kBilanCroise) == this &&
           ZEBReportStoredPrefs<ZEBCompteBilanCroisePrefs>::Same(FreshPrefs(), CurrentPrefs());
}

std::unique_ptr<ZEBDetailFilter> ZEBUserBilanCroise::NewCrossCellFilter(UInt8 mask, UInt8 side, ResID category,
                                                                       ResID allocation, bool totalRow,
                                                                       bool totalColumn, SInt16 sm, SInt16 sy,
                                                                       SInt16 em, SInt16 ey)
{
    ZEBUserPreferences* group = GetGroup();
    if (!group)
        return nullptr;
    if (!totalRow && !totalColumn)
        return std::make_unique<ZEBUserBilanCroiseDetailFilter>(group, mask, side, category, allocation, sm, sy, em,
                                                                ey);
    if (!totalRow)
        return std::make_unique<ZEBUserBilanCroiseCategorieDetailFilter>(group, mask, side, category, sm, sy, em, ey);
    if (!totalColumn)
        return std::make_unique<ZEBUserBilanCroiseAffectationDetailFilter>(group, mask, side, allocation, sm, sy, em,
                                                                           ey);
    return std::make_unique<ZEBUserBilanCroiseTotalDetailFilter>(group, mask, side, sm, sy, em, ey);
}

void ZEBUserBilanCroise::SetUpWindow(CPWindow* window)
{
    if (window)
        OpenWindow(window);
    else
        OpenOwnWindow(mTitle, kPositionId);
    SetDisplayMode(GetDisplayMode());
}

void ZEBUserBilanCroise::Recompute()
{
    UInt16 sm = 1, sy = 0, em = 1, ey = 0;
    mPeriod.GetStartMonth(sm, sy);
    mPeriod.GetEndMonth(em, ey);
    {
        // One fill once the three are rebuilt.
        ZEBHoldScope table(mTable);
        SInt16 keys[3][4];
        ZEBUserBilanCroiseTotaux* totals[3];
        for (SInt16 back = 0; back < 3; ++back) {
            const SInt16 k[4] = {SInt16(sm), SInt16(sy - back), SInt16(em), SInt16(ey - back)};
            std::copy(k, k + 4, keys[back]);
            totals[back] = mTotaux[back].get();
        }
        ZEBUserBilanCroiseTotaux::SetKeysTogether(totals, keys, 3);
    }
    UpdateTitle();
    mTable.Changed();
}

void ZEBUserBilanCroise::PeriodChangeSteps(bool)
{
    Recompute();
    PeriodChanged();
}

void ZEBUserBilanCroise::UpdateTitle()
{
    // Each append clipped at 255 bytes.
    PString title = ZEBReportGroupTitle(GetGroup(), kTitleEntry);
    title += PString::FromUTF8(" - ");
    title += ZEBReportPeriodTitle(mPeriod);
    mTitle = title;
    if (GetOwnWindow())
        if (CPWindow* window = GetWindow())
            window->SetTitle(mTitle);
}

void ZEBUserBilanCroise::EditCategories()
{
    if (ZEBUserPreferences* group = GetGroup()) {
        group->SetPreferencesTab(kCategoriesTab);
        group->OpenPreferences(kCategoriesTab);
    }
}

void ZEBUserBilanCroise::EditAllocations()
{
    if (ZEBUserPreferences* group = GetGroup()) {
        group->SetPreferencesTab(kAllocationsTab);
        group->OpenPreferences(kAllocationsTab);
    }
}

// --- Selection ---------------------------------------------------------------------------

bool ZEBUserBilanCroise::GetSelectedCategory(ResID& id)
{
    return ZEBCrossSelectedId(GetTableView(), mCategories, true, id);
}

bool ZEBUserBilanCroise::GetSelectedAllocation(ResID& id)
{
    return ZEBCrossSelectedId(GetTableView(), mAllocations, false, id);
}

// --- Edit commands -----------------------------------------------------------------------

bool ZEBUserBilanCroise::IsRecordUsed(bool category, ResID id, StringPtr where)
{
    ZEBUserPreferences* group = GetGroup();
    return category ? group->IsCategoryUsed(id, where) : group->IsAllocationUsed(id, where);
}

void ZEBUserBilanCroise::RenameRecord(bool category, ResID id, ConstStr255Param name)
{
    ZEBUserPreferences* group = GetGroup();
    if (category)
        group->RenameCategory(id, name);
    else
        group->RenameAllocation(id, name);
}

// --- Commands ----------------------------------------------------------------------------

bool ZEBUserBilanCroise::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (command == kZEBBilanCroisePageCommand) {
        enabled = true;
        marked = false;
        return true;
    }
    return GetCrossCommandState(command, enabled, marked) || ZEBUserReport::GetCommandState(command, enabled, marked);
}

bool ZEBUserBilanCroise::RunCommand(CPCommand command)
{
    switch (command) {
    case kZEBBilanCroiseCategoriesCommand: EditCategories(); return true;
    case kZEBBilanCroiseAllocationsCommand: EditAllocations(); return true;
    case kZEBBilanCroisePageCommand: return false;   // the main window's page switch
    default: return RunCrossCommand(command) || ZEBUserReport::RunCommand(command);
    }
}
