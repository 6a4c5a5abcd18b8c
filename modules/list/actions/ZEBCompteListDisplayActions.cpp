#include "modules/list/actions/ZEBCompteListDisplayActions.h"

#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListSelection.h"

namespace {

constexpr SInt16 kTexts = 409;

// Group titles off for the time of a change, then back on over the remaining rows.
class GroupsOff {
public:
    explicit GroupsOff(ZEBCompteList& list) : mList(list), mWere(list.GetDisplayGroups())
    {
        if (mWere)
            mList.SetDisplayGroups(false);
    }
    ~GroupsOff()
    {
        if (mWere)
            mList.SetDisplayGroups(true);
    }
    GroupsOff(const GroupsOff&) = delete;
    GroupsOff& operator=(const GroupsOff&) = delete;

private:
    ZEBCompteList& mList;
    bool mWere;
};

}  // namespace

// --- Hide ------------------------------------------------------------------------------------

ZEBCompteListMasquerSelectionAction::ZEBCompteListMasquerSelectionAction(ZEBCompteList& list, bool others)
    : ZEBCompteListAction(kTexts, others ? 11 : 9, kTexts, others ? 10 : 8, list, others)
{
}

bool ZEBCompteListMasquerSelectionAction::Walk(bool hide)
{
    GroupsOff groups(mList);
    bool any = false;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        if (row.type != kListDataOperation)
            continue;
        any = true;
        UInt32 at = 0;
        const bool shown = mList.FindRow(row.data.op.op, at);
        if (hide && shown)
            mList.HideOperationRow(row.data.op.op);
        else if (!hide && !shown)
            mList.AddOperationRow(row.data.op.op, false);
    }
    return any;
}

bool ZEBCompteListMasquerSelectionAction::Undo()
{
    const bool any = Walk(false);
    ZEBCompteListAction::Undo();
    return any;
}

// --- Deploy and contract -------------------------------------------------------------------

ZEBCompteListDeployerAction::ZEBCompteListDeployerAction(ZEBCompteList& list, bool deploy)
    : ZEBCompteListAction(kTexts, deploy ? 13 : 17, kTexts, deploy ? 12 : 16, list), mDeploy(deploy)
{
}

bool ZEBCompteListDeployerAction::Walk(bool deploy)
{
    bool found = false;
    for (UInt32 i = 1; i <= mRows.GetCount(); ++i) {
        const ListDataItem row = mRows.GetItem(i);
        UInt32 at = 0;
        if (row.type == kListDataOperation && mList.FindRow(row.data.op.op, at)) {
            mList.SetOperationDeployed(at, deploy);
            found = true;
        } else if (row.type == kListDataGroup && mList.FindGroupRow(row.data.group.op, at)) {
            if (deploy)
                mList.ExpandGroup(at, true);
            else
                mList.CollapseGroup(at, true);
            found = true;
        }
    }
    return found;
}

bool ZEBCompteListDeployerAction::Undo()
{
    const bool found = Walk(!mDeploy);
    return mDeploy ? found : true;
}

ZEBCompteListDeployerAllAction::ZEBCompteListDeployerAllAction(ZEBCompteList& list, bool deploy)
    : ZEBCompteListAction(kTexts, deploy ? 15 : 19, kTexts, deploy ? 14 : 18, list), mDeploy(deploy)
{
}

bool ZEBCompteListDeployerAllAction::Do()
{
    mList.DeployAll(mDeploy);
    return true;
}

bool ZEBCompteListDeployerAllAction::Undo()
{
    mList.DeployAll(!mDeploy);
    return true;
}

// --- Groups -----------------------------------------------------------------------------------

ZEBCompteListCollapseGroupAction::ZEBCompteListCollapseGroupAction(ZEBCompteList& list, bool collapse, bool all)
    : ZEBCompteListAction(kTexts, collapse ? (all ? 23 : 21) : (all ? 27 : 25), kTexts,
                          collapse ? (all ? 22 : 20) : (all ? 26 : 24), list),
      mCollapse(collapse), mAll(all)
{
}

bool ZEBCompteListCollapseGroupAction::Do()
{
    std::vector<UInt32> groups;
    if (mAll) {
        for (UInt32 r = 1; r <= mList.CountRows(); ++r) {
            const ListDataItem row = mList.GetRow(r);
            if (row.type == kListDataGroup && (row.data.group.extended != 0) == mCollapse)
                groups.push_back(UInt32{row.data.group.op});
        }
    } else {
        for (UInt32 i = 1; i <= mRows.GetCount(); ++i)
            if (mRows.GetItem(i).type == kListDataGroup)
                groups.push_back(UInt32{mRows.GetItem(i).data.group.op});
    }
    mGroups.clear();
    for (UInt32 group : groups) {
        UInt32 at = 0;
        if (!mList.FindGroupRow(group, at))
            continue;
        const bool extended = mList.GetRow(at).data.group.extended != 0;
        if (mCollapse && extended)
            mList.CollapseGroup(at, true);
        else if (!mCollapse && !extended)
            mList.ExpandGroup(at, true);
        mGroups.push_back(group);
    }
    if (mCollapse && !mGroups.empty())
        if (ZEBCompteListSelection* view = mList.GetView()) {
            view->DeselectAll();
            for (UInt32 group : mGroups) {
                UInt32 at = 0;
                if (mList.FindGroupRow(group, at))
                    view->SelectLine(long(at) - 1);
            }
        }
    return !mGroups.empty();
}

bool ZEBCompteListCollapseGroupAction::Undo()
{
    for (UInt32 group : mGroups) {
        UInt32 at = 0;
        if (!mList.FindGroupRow(group, at))
            continue;
        if (mCollapse)
            mList.ExpandGroup(at, true);
        else
            mList.CollapseGroup(at, true);
    }
    if (!mCollapse)
        if (ZEBCompteListSelection* view = mList.GetView())
            view->DeselectAll();
    return true;
}

ZEBCompteListAction* ZEBNewCompteListDisplayAction(ZEBCompteList& list, CPCommand command, bool option)
{
    switch (command) {
    case 3008: return new ZEBCompteListMasquerSelectionAction(list);
    case 3021: return new ZEBCompteListMasquerOthersAction(list);
    case 3009:
        return option ? static_cast<ZEBCompteListAction*>(new ZEBCompteListDeployerAllAction(list))
                      : new ZEBCompteListDeployerAction(list);
    case 3010:
        return option ? static_cast<ZEBCompteListAction*>(new ZEBCompteListContracterAllAction(list))
                      : new ZEBCompteListContracterAction(list);
    case 3019:
        return option ? static_cast<ZEBCompteListAction*>(new ZEBCompteListExpandAllGroupsAction(list))
                      : new ZEBCompteListExpandGroupAction(list);
    case 3020:
        return option ? static_cast<ZEBCompteListAction*>(new ZEBCompteListCollapseAllGroupsAction(list))
                      : new ZEBCompteListCollapseGroupAction(list);
    default: return nullptr;
    }
}
