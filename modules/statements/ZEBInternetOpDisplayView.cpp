#include "modules/statements/ZEBInternetOpDisplayView.h"

#include "modules/statements/ZEBCompteTel.h"
#include "modules/statements/ZEBInternetOpListView.h"

ZEBInternetOpDisplayView::ZEBInternetOpDisplayView(ZEBCompte& account, ZEBCompteTel& module,
                                                   ZEBInternetOpListView* list, CPWindow* window,
                                                   CPPaneContainer* container, SInt32 id)
    : ZEBStdListDisplayView(&module, list, window, container, id), mAccount(account)
{
}

ZEBInternetOpDisplayView::~ZEBInternetOpDisplayView() = default;
