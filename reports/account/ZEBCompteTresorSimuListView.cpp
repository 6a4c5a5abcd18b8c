#include "reports/account/ZEBCompteTresorSimuListView.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteSimulationsSet.h"
#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "group/ZEBUserPreferences.h"
#include "records/Simulation.h"
#include "reports/account/ZEBCompteTresor.h"
#include "storage/CPResourceSet.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListDisplayMenu.h"

namespace {

constexpr CPListHeaderStyle kRightAligned = 1;
constexpr CPListHeaderStyle kLabelStyle = 256;

PString Text(const char* utf8) { return PString::FromUTF8(utf8); }

bool ReadSimulation(ZEBCompteSimulationsSet* set, ResID id, Simulation& out)
{
    if (!set || id == 0 || !set->Exists(id))
        return false;
    set->Read(id, &out, sizeof out);
    return true;
}

} // namespace

// --- Header -------------------------------------------------------------------------------

ZEBCompteTresorSimuHeader::ZEBCompteTresorSimuHeader(ZEBCompteTresor&)
{
    DefineColumn(kSimuColName, true, true, 220, 60, 2000, Text("Simulation"), kLabelStyle, 0);
    DefineColumn(kSimuColNext, false, true, 80, 45, 120, Text("Prochaine"), 0, 0);
    DefineColumn(kSimuColAmount, false, true, 110, 40, 300, Text("Montant"), kRightAligned, 0);
    DefineColumn(kSimuColActive, false, true, 60, 30, 100, Text("Active"), 0, 0);
}

// --- List ---------------------------------------------------------------------------------

ZEBCompteTresorSimuListView::ZEBCompteTresorSimuListView(ZEBCompte& account, ZEBCompteTresor& module,
                                                         CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                         SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                         UInt32 autoresize, CPListHeader* header)
    : CPListWithHeaderView(window, container, id, left, top, width, height, autoresize, header),
      mAccount(account),
      mModule(module)
{
    if (auto* simuHeader = dynamic_cast<ZEBCompteTresorSimuHeader*>(header))
        simuHeader->SetView(this);
    mModule.SetSimuListView(this);
    if (ZEBCompteSimulationsSet* set = mModule.GetSimulations())
        set->AttachListener(this);
    SetCollection(&mIds);
    Reload();
}

ZEBCompteTresorSimuListView::~ZEBCompteTresorSimuListView()
{
    if (auto* simuHeader = dynamic_cast<ZEBCompteTresorSimuHeader*>(GetHeader()))
        simuHeader->SetView(nullptr);
    if (mModule.GetSimuListView() == this)
        mModule.SetSimuListView(nullptr);
}

void ZEBCompteTresorSimuListView::Reload()
{
    mIds.RemoveAll();
    if (ZEBCompteSimulationsSet* set = mModule.GetSimulations())
        for (SInt16 p = 1; p <= set->Count(); ++p)
            mIds.AddItem(set->IdAt(p));
    Refresh();
}

ResID ZEBCompteTresorSimuListView::IdAt(SInt32 line) const
{
    return line >= 1 && line <= CountLines() ? mIds.GetItem(UInt32(line)) : 0;
}

void ZEBCompteTresorSimuListView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    ZEBCompteSimulationsSet* set = mModule.GetSimulations();
    if (set && broadcaster == static_cast<CPBroadcaster*>(set) && kind == kCPResourceSetMessage) {
        switch (code) {
        case kCPResourceSetRebuilt:
        case kCPResourceSetAdded:
        case kCPResourceSetRemoved:
        case kCPResourceSetMoved:
        case kCPResourceSetEndListChanges: Reload(); return;
        case kCPResourceSetWritten:
        case kCPResourceSetRenamed: Refresh(); return;
        default: return;
        }
    }
    CPListWithHeaderView::ReceiveMessage(broadcaster, kind, code, param);
}

void ZEBCompteTresorSimuListView::GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text)
{
    text = PString();
    ZEBCompteSimulationsSet* set = mModule.GetSimulations();
    const ResID simulation = IdAt(line);
    Simulation record;
    if (!ReadSimulation(set, simulation, record))
        return;
    switch (id) {
    case kSimuColName: {
        Str255 name = {};
        set->GetName(simulation, name);
        text = PString(name);
        return;
    }
    case kSimuColNext: text = CPDateToString(record.next); return;
    case kSimuColAmount: {
        // The formula's value as the group writes amounts; the formula itself when it fails.
        double amount = 0;
        if (mModule.EvaluateSimulation(record, amount)) {
            ZEBUserPreferences* group = mModule.GetGroupPrefs();
            text = CPNumberToString(group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true,
                                    amount);
            return;
        }
        text = PString(record.montant);
        if (record.debCred == 0)
            text = Text("-") + text;
        return;
    }
    case kSimuColActive: text = Text(record.enabled ? "Oui" : "Non"); return;
    default: return;
    }
}

bool ZEBCompteTresorSimuListView::EditAt(SInt32 line)
{
    ZEBCompteSimulationsSet* set = mModule.GetSimulations();
    const ResID simulation = IdAt(line);
    if (!set || simulation == 0)
        return false;
    Str255 name = {};
    SInt16 position = 0;
    return set->EditRecord(simulation, name, &position);
}

std::vector<ResID> ZEBCompteTresorSimuListView::SelectedIds()
{
    CPRowArray rows;
    GetSelection(rows);
    std::vector<ResID> ids;
    for (UInt32 i = 1; i <= rows.GetCount(); ++i)
        if (const ResID id = IdAt(SInt32(rows.GetItem(i) + 1)))
            ids.push_back(id);
    return ids;
}

bool ZEBCompteTresorSimuListView::DeleteSelected()
{
    ZEBCompteSimulationsSet* set = mModule.GetSimulations();
    const std::vector<ResID> ids = SelectedIds();
    if (!set || ids.empty())
        return false;
    PString question;
    if (ids.size() == 1) {
        Str255 name = {};
        set->GetName(ids.front(), name);
        question = Text("Supprimer la simulation « ^1 » ?");
        CPReplacePlaceholders(question, PString(name));
    } else {
        question = Text("Supprimer les ^1 simulations sélectionnées ?");
        CPReplacePlaceholders(question, Text(std::to_string(ids.size()).c_str()));
    }
    Str255 message = {};
    question.CopyTo(message);
    if (!CPAskYesNo(message))
        return false;
    for (ResID id : ids)
        if (set->Exists(id))
            set->RemoveAt(id, set->PositionOf(id));
    return true;
}

bool ZEBCompteTresorSimuListView::HandleLineClick(SInt32 row, Point where, SInt16 kind, UInt32 modifiers)
{
    if (kind == kCPListDoubleClick) {
        EditAt(row + 1);   // the table's row, the list's line
        return true;
    }
    return CPListWithHeaderView::HandleLineClick(row, where, kind, modifiers);
}

// --- Corner -------------------------------------------------------------------------------

ZEBCompteTresorSimuDisplayView::ZEBCompteTresorSimuDisplayView(ZEBCompteTresorSimuListView* list, CPWindow* window,
                                                               CPPaneContainer* container, SInt32 id, SInt32 left,
                                                               SInt32 top, SInt32 width, SInt32 height,
                                                               UInt32 autoresize)
    : CPListWithHeaderDisplayView(list, window, container, id)
{
    SetFrame(Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)}, false);
    (void)autoresize;
}

bool ZEBCompteTresorSimuDisplayView::HandleClick(CPGraphicEnv&, Point, SInt16, SInt16, UInt32)
{
    CPListWithHeaderView* list = GetListView();
    CPListHeader* header = list ? list->GetHeader() : nullptr;
    if (!header)
        return true;
    CPListDisplayMenu menu;
    menu.AddColumns(*header, [](CPListHeaderColumnID id) { return id != kSimuColName; });
    const CPListDisplayMenu::Choice choice = menu.PopUp(this, 0, 11, nullptr, nullptr);
    if (choice.kind == CPListDisplayMenu::Choice::kColumn) {
        const UInt32 n = header->IndexOfColumnId(choice.column.id);
        header->SetColumnVisible(n, !header->IsColumnVisible(n));
        header->ColumnsChanged();
    }
    return true;
}

// --- Bottom strip -------------------------------------------------------------------------

ZEBCompteTresorSimuBottomView::ZEBCompteTresorSimuBottomView(ZEBCompte& account, ZEBCompteTresor& module,
                                                             CPWindow* window, CPPaneContainer* container, SInt32 id,
                                                             SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                                                             UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mAccount(account), mModule(module)
{
    if (ZEBCompteSimulationsSet* set = mModule.GetSimulations())
        set->AttachListener(this);
}

PString ZEBCompteTresorSimuBottomView::GetText()
{
    ZEBCompteSimulationsSet* set = mModule.GetSimulations();
    const SInt16 count = set ? set->Count() : 0;
    if (count == 0)
        return Text("Aucune simulation");
    SInt16 active = 0;
    for (SInt16 p = 1; p <= count; ++p) {
        Simulation record;
        if (ReadSimulation(set, set->IdAt(p), record) && record.enabled)
            ++active;
    }
    const std::string text = std::to_string(active) + (active > 1 ? " simulations actives" : " simulation active") +
                             " sur " + std::to_string(count);
    return Text(text.c_str());
}

void ZEBCompteTresorSimuBottomView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.SetFont(0, 10, kCPPlainFace, 1);
    env.RGBForeColor(env.GetDefaultForeColor());
    env.DrawStringAt(SInt16(area.left + 6), SInt16(area.top + 14), GetText());
}

void ZEBCompteTresorSimuBottomView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(mModule.GetSimulations()) && kind == kCPResourceSetMessage)
        Invalidate();
}
