// A recording dialog platform that scripts the user of the dialogs made inside a call
// (stock functions build theirs on the stack): each new dialog's peer gets the actions,
// one per wait, and is kept as the last one made while it lives.
#pragma once

#include <functional>
#include <vector>

#include "tests/dialogs/support/FakeDialogPeer.h"

class NextDialogPlatform : public FakeDialogPlatform {
public:
    std::vector<std::function<void(FakeDialogPeer&)>> actions;
    int made = 0;

    std::unique_ptr<CPDialogPeer> initWithCPDialog(CPDialog& dialog) override
    {
        auto peer = FakeDialogPlatform::initWithCPDialog(dialog);
        auto& fake = dynamic_cast<FakeDialogPeer&>(*peer);
        for (auto& action : actions)
            fake.Script(action);
        actions.clear();
        ++made;
        return peer;
    }
};
