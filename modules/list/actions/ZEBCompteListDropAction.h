// ZEBCompteListDropAction: the operations of tab-separated text dropped on the list,
// every line as data, the columns being every operation field in order. The stream
// is the dropper's: it must outlive the action's Do.
#pragma once

#include "modules/list/actions/ZEBCompteListImportAction.h"

class ZEBCompteListDropAction : public ZEBCompteListImportAction {
public:
    ZEBCompteListDropAction(ZEBCompteList& list, CPStream& stream);
    ~ZEBCompteListDropAction() override;

    bool Do() override;

private:
    CPStream* mStream;
};
