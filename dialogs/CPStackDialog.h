// Small scoped helpers over CPDialog: a remembered window position, a scoped owner, and
// a dialog shown for a time.
#pragma once

#include <memory>

#include "dialogs/CPDialog.h"

// Moves the dialog to the stored packed position (-1 centres) and stores its position
// back when it goes. Construct it after the dialog and before Show.
class CPStackDialogPos {
public:
    CPStackDialogPos(CPDialog& dialog, SInt32* position);
    virtual ~CPStackDialogPos();
    CPStackDialogPos(const CPStackDialogPos&) = delete;
    CPStackDialogPos& operator=(const CPStackDialogPos&) = delete;

private:
    CPDialog& mDialog;
    SInt32* mPosition;
};

// Owns a dialog for a scope; none throws CPException 2.
class CPStackDialog {
public:
    explicit CPStackDialog(CPDialog* dialog);
    virtual ~CPStackDialog();
    CPStackDialog(const CPStackDialog&) = delete;
    CPStackDialog& operator=(const CPStackDialog&) = delete;
    CPDialog* Get() const { return mDialog.get(); }

private:
    std::unique_ptr<CPDialog> mDialog;
};

// No title, default item 1, no cancel item; shown for a number of seconds, or (0) until
// an item is hit.
class CPSplashDialog : public CPDialog {
public:
    CPSplashDialog(SInt32 dialogID, SInt32 seconds);
    void Run();

private:
    SInt32 mSeconds;
};
