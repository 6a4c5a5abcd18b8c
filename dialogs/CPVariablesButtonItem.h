// Buttons that insert a chosen variable or formula function into a text item of their
// dialog: at the caret while the text item is being edited, else in place of its text.
// The chooser reopens at the remembered position.
#pragma once

#include "dialogs/CPDialogControlItem.h"

class CPFunctionsProvider;
class CPVariablesProvider;

class CPVariablesButtonItem : public CPDialogControlItem {
public:
    CPVariablesButtonItem(CPDialog& dialog, SInt16 index, SInt16 target, CPVariablesProvider& provider,
                          SInt32& position);
    // Runs the chooser; never ends the dialog.
    bool HandleMouseDown() override;

private:
    SInt16 mTarget;
    CPVariablesProvider& mProvider;
    SInt32& mPosition;
};

class CPFunctionButtonItem : public CPDialogControlItem {
public:
    CPFunctionButtonItem(CPDialog& dialog, SInt16 index, SInt16 target, CPFunctionsProvider& provider,
                         SInt32& position);
    // Runs the chooser; the inserted function's parameters come selected.
    bool HandleMouseDown() override;

private:
    SInt16 mTarget;
    CPFunctionsProvider& mProvider;
    SInt32& mPosition;
};
