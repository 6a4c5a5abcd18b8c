// The display actions of the operations list: they change what the list shows, never
// the account, and can be undone like an edit. Hide the selected operations (3008) or
// the others (3021), show or hide sub-operations (3009, 3010, and every operation's
// with Option), collapse or expand groups (3020, 3019, and every group with Option).
#pragma once

#include <vector>

#include "core/CPCommandHandler.h"
#include "modules/list/actions/ZEBCompteListAction.h"

// Hides the remembered operation rows (the selected ones, or the others).
class ZEBCompteListMasquerSelectionAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListMasquerSelectionAction(ZEBCompteList& list, bool others = false);
    bool Do() override { return Walk(true); }
    bool Undo() override;
    bool Redo() override { return Do(); }

private:
    // Hides the remembered operations that have a row, or shows those that have none.
    bool Walk(bool hide);
};

class ZEBCompteListMasquerOthersAction : public ZEBCompteListMasquerSelectionAction {
public:
    explicit ZEBCompteListMasquerOthersAction(ZEBCompteList& list) : ZEBCompteListMasquerSelectionAction(list, true) {}
};

// Deploys (or contracts) the remembered operations and expands (or collapses) the
// remembered groups; undo does the opposite.
class ZEBCompteListDeployerAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListDeployerAction(ZEBCompteList& list, bool deploy = true);
    bool Do() override { return Walk(mDeploy); }
    bool Undo() override;
    bool Redo() override { return Do(); }

protected:
    bool Walk(bool deploy);
    bool mDeploy;
};

class ZEBCompteListContracterAction : public ZEBCompteListDeployerAction {
public:
    explicit ZEBCompteListContracterAction(ZEBCompteList& list) : ZEBCompteListDeployerAction(list, false) {}
};

// Every operation deployed (or contracted); undo does the opposite for every one.
class ZEBCompteListDeployerAllAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListDeployerAllAction(ZEBCompteList& list, bool deploy = true);
    bool Do() override;
    bool Undo() override;
    bool Redo() override { return Do(); }

private:
    bool mDeploy;
};

class ZEBCompteListContracterAllAction : public ZEBCompteListDeployerAllAction {
public:
    explicit ZEBCompteListContracterAllAction(ZEBCompteList& list) : ZEBCompteListDeployerAllAction(list, false) {}
};

// Collapses (or expands) the remembered groups; collapsing selects their titles.
class ZEBCompteListCollapseGroupAction : public ZEBCompteListAction {
public:
    explicit ZEBCompteListCollapseGroupAction(ZEBCompteList& list, bool collapse = true, bool all = false);
    bool Do() override;
    bool Undo() override;
    bool Redo() override { return Do(); }

private:
    // The groups (by their first operation) changed by the last Do.
    std::vector<UInt32> mGroups;
    bool mCollapse;
    bool mAll;
};

class ZEBCompteListExpandGroupAction : public ZEBCompteListCollapseGroupAction {
public:
    explicit ZEBCompteListExpandGroupAction(ZEBCompteList& list) : ZEBCompteListCollapseGroupAction(list, false) {}
};

// Every group of the list collapsed (or expanded); undo restores those it changed.
class ZEBCompteListCollapseAllGroupsAction : public ZEBCompteListCollapseGroupAction {
public:
    explicit ZEBCompteListCollapseAllGroupsAction(ZEBCompteList& list)
        : ZEBCompteListCollapseGroupAction(list, true, true)
    {
    }
};

class ZEBCompteListExpandAllGroupsAction : public ZEBCompteListCollapseGroupAction {
public:
    explicit ZEBCompteListExpandAllGroupsAction(ZEBCompteList& list)
        : ZEBCompteListCollapseGroupAction(list, false, true)
    {
    }
};

// The action of a display command (3008, 3009, 3010, 3019, 3020, 3021), the Option form
// when asked; null for another command.
ZEBCompteListAction* ZEBNewCompteListDisplayAction(ZEBCompteList& list, CPCommand command, bool option);
