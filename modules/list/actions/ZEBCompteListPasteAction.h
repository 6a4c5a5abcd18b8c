// ZEBCompteListPasteAction: the operations of the tab-separated text on the pasteboard
// ("Coller"). With the Option key the user maps the columns first; otherwise the
// columns are every operation field in order. Pasted text has no title line.
#pragma once

#include "modules/list/actions/ZEBCompteListImportAction.h"

class ZEBCompteListPasteAction : public ZEBCompteListImportAction {
public:
    explicit ZEBCompteListPasteAction(ZEBCompteList& list);
    ~ZEBCompteListPasteAction() override;

    bool Do() override;
    // Reads the pasteboard again and imports it; errors are shown. True when
    // something was added: an account's refusal stops the paste keeping what came
    // before it (which can be undone), any other error takes the paste back whole.
    virtual bool PasteWithColumns(const CPImExStructure& columns);

private:
    // The question or the column dialog, then the paste.
    bool Paste();
};
