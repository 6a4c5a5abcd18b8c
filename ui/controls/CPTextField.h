// The editable text controls: CPTextField (one line), CPSecureTextField (one line,
// hidden characters) and CPEditField (several lines, texts of any length through
// handles). They share CPTextControl: a maximum length (typing and pasting stop at it
// on one-line fields), a must-not-be-empty check, and whether the command runs on
// Return (command on action) or on every change of the text. Typed keys are offered to
// FilterKey first; a refused key beeps and inserts nothing.
#pragma once

#include <string>

#include "core/CPMemory.h"
#include "ui/controls/CPControl.h"

class CPTextPeer;
class CPTextFieldPeer;
class CPEditFieldPeer;

class CPTextControl : public CPControl {
public:
    using CPControl::GetText;
    using CPControl::SetText;

    virtual void SetMaxLength(UInt16 length);
    UInt16 GetMaxLength() const { return mMaxLength; }
    virtual void SetMustNotBeEmpty(bool mustNotBeEmpty);
    bool GetMustNotBeEmpty() const { return mMustNotBeEmpty; }
    virtual void SetCommandOnAction(bool onAction);
    bool GetCommandOnAction() const { return mCommandOnAction; }
    virtual void Clear();
    // maxLength -1 keeps the maximum length.
    virtual void SetText(ConstStr255Param text, SInt16 maxLength, bool selectAll);
    // Cut to limit bytes (at most 255).
    virtual void GetText(PString& text, SInt16 limit);
    virtual void InsertText(ConstStr255Param text);
    virtual void InsertChar(UInt8 character);
    virtual bool GetSelection(SInt16& start, SInt16& end);
    virtual void GetSelectedText(PString& text);
    virtual void SetSelection(SInt16 start, SInt16 end);
    virtual void SelectAll();
    virtual bool IsFirstResponder();
    // True when the key (its Mac Roman text) may go into the field; every key here.
    virtual bool FilterKey(UInt32 modifiers, ConstStr255Param keyText);
    virtual void BecameFirstResponder();
    // Return: the command when it runs on action.
    virtual void HandleAction();
    virtual void EditingBegan();
    // After every change, with the whole new text: the command when it runs on change.
    virtual void TextChanged(ConstStr255Param text);
    virtual void EditingEnded(ConstStr255Param text);
    bool Validate(PString& message) override;

    bool IsEditing() const { return mEditing; }
    // The platform asks before a typed key goes in: FilterKey, and a beep when refused.
    virtual bool KeyTyped(UInt32 modifiers, ConstStr255Param keyText);

protected:
    CPTextControl(CPCommandHandler* target, CPBroadcaster* broadcaster);
    void SetTextPeer(CPTextPeer* peer) { mText = peer; }
    CPTextPeer* GetTextPeer() const { return mText; }
    // The constructors' common steps.
    void Setup(const PString* text, bool selectAll, SInt16 maxLength);
    // The whole text in Mac Roman.
    std::string WholeText();

private:
    CPTextPeer* mText = nullptr;
    UInt16 mMaxLength = 255;
    bool mMustNotBeEmpty = false;
    bool mCommandOnAction = true;
    bool mEditing = false;
};

class CPTextField : public CPTextControl {
public:
    CPTextField(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength);
    ~CPTextField() override;
    CPTextFieldPeer* GetNSTextField() const { return mField; }

protected:
    CPTextField(bool secure, CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command,
                CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                SInt32 height, UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength);

private:
    CPTextFieldPeer* mField = nullptr;
};

// A text field whose characters are hidden (passwords).
class CPSecureTextField : public CPTextField {
public:
    CPSecureTextField(CPCommandHandler* target, CPBroadcaster* broadcaster, CPCommand command, CPWindow* window,
                      CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                      UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength);
};

// Several lines with a vertical scroll bar. It has no platform control: its command is
// 0 and the control's text, value and enabled operations do nothing.
class CPEditField : public CPTextControl {
public:
    CPEditField(CPCommandHandler* target, CPBroadcaster* broadcaster, SInt32 ignored, CPWindow* window,
                CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                UInt32 autoresize, const PString* text, bool selectAll, SInt16 maxLength);
    ~CPEditField() override;

    CPEditFieldPeer* GetNSEditField() const { return mEdit; }
    // The whole handle read as Mac Roman text.
    void SetTextFromHandle(Handle text, SInt16 maxLength, bool selectAll);
    // A new handle with the text in Mac Roman, no terminating zero; the caller owns it.
    Handle GetTextAsHandle();

private:
    CPEditFieldPeer* mEdit = nullptr;
};
