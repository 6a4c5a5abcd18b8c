// Copies operations of several accounts, with their sub-operations, to the clipboard
// as tab-separated text (CR line ends) in the columns of a field layout. Never kept
// for undo.
#pragma once

#include "account/actions/ZEBCompteDataAction.h"

class CPImExStructure;

class ZEBComptesCopyAction : public ZEBComptesDataAction {
public:
    // The layout is not owned and must outlive the action; its columns name the
    // fields of operations (and, for the sub-operation lines, of sub-operations).
    explicit ZEBComptesCopyAction(const CPImExStructure& layout);
    ~ZEBComptesCopyAction() override;

    // Puts the text on the clipboard and answers false.
    bool Do() override;

private:
    const CPImExStructure& mLayout;
};
