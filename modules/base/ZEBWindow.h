// ZEBWindow: the window of modules and print previews (id 1015) and of charts (id 1004).
// It keeps its frame in the document's window positions under its id, named by its
// title, and is one of the application's module windows from its making to its kill.
#pragma once

#include "ui/CPWindow.h"

class ZEBWindowPosSet;

constexpr SInt16 kZEBModuleWindowID = 1015;
constexpr SInt16 kZEBChartWindowID = 1004;
constexpr SInt16 kZEBGroupAccountsWindowID = 1014;

class ZEBWindow : public CPWindow {
public:
    // positions: where the frame is kept (not owned; null keeps nothing).
    ZEBWindow(ZEBWindowPosSet* positions, SInt16 windowID, CPWindowOwner* owner, UInt8 kind, const PString* title,
              UInt32 attributes, const Rect* frame);
    ~ZEBWindow() override;

    SInt16 GetWindowID() const { return mWindowID; }
    ZEBWindowPosSet* GetWindowPositions() const { return mPositions; }

    // Leaves the module windows, saves the frame, then the window's kill.
    void Kill() override;
    void SetTitle(ConstStr255Param title) override;
    // Writes the frame and title under the window id.
    void SavePosition() override;
    // The frame kept under the window id (else the current one), kept on the screen and
    // applied; whether one was kept.
    bool RestorePosition() override;
    void BecameMain() override;
    void ResignedMain() override;

    // The kind number (the window id at first; balance reports set 2004 or 2014).
    virtual SInt64 GetKind() const { return mKind; }
    void SetKind(SInt64 kind) { mKind = kind; }
    bool IsGroupAccountsWindow() const { return mWindowID == kZEBGroupAccountsWindowID; }

private:
    SInt16 mWindowID;
    SInt64 mKind;
    ZEBWindowPosSet* mPositions;
    bool mRegistered = false;
};
