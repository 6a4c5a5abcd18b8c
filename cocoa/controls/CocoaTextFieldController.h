// The Qt peers of the text controls: QLabel for the static text, QLineEdit for the text
// and secure fields (Password echo), QPlainTextEdit for the edit field (vertical bar
// always, black 14-point text). User edits reach TextChanged with the whole new text,
// Return HandleAction, focus BecameFirstResponder. Typed keys go through the control's
// FilterKey; characters Mac Roman lacks, and on one-line fields what passes the maximum
// length, are refused as typed or pasted, with a beep.
#pragma once

#include <functional>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include "cocoa/controls/CocoaControlController.h"

class CPTextControl;

// The edit commands on the focused text field (12, 13, 15 with a selection, 16 always;
// 14 runs on it once the chain enabled it; 11 is always the chain's). False when no field
// has the focus or the command is not one of these.
bool CocoaTextEditCommand(SInt32 command, bool run, bool& enabled);

// The typing rule of every text widget: false (with a beep) for a typed character that
// Mac Roman cannot hold; editing keys and shortcuts pass.
bool CocoaAcceptsTypedKey(const QKeyEvent& event);

// Text at the boundary of the text peers: Mac Roman bytes with CR line ends.
std::string CocoaMacRomanOf(const QString& text, bool* ok = nullptr);
QString CocoaQStringOfMacRoman(const std::string& text);

class CocoaStaticTextController : public CocoaControlController, public CPStaticTextPeer {
    Q_OBJECT
public:
    CocoaStaticTextController(CPControl* control, const Rect& frame);
    QLabel* label() const { return qobject_cast<QLabel*>(widget()); }
    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setWraps(bool wraps) override;
    void setFontSize(SInt16 size) override;
    // Sized to its text, measured once for a text set out the same way.
    void sizeToFit() override;
    void setTextColor(UInt16 red, UInt16 green, UInt16 blue) override;
    void setSelectable(bool selectable) override;
    bool isSelectable() override;
};

// Refuses what does not convert to Mac Roman or passes the maximum length.
class CocoaMacRomanValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    int maxLength = 0;
    State validate(QString& input, int& pos) const override;
};

// The typing rule and focus report of both text widgets: a key is offered to acceptKey
// before it goes in; focused runs after the widget took the focus.
template <class Widget>
class CocoaTypingFilter : public Widget {
public:
    using Widget::Widget;
    std::function<bool(const QKeyEvent&)> acceptKey;
    std::function<void()> focused;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (acceptKey && !acceptKey(*event)) {
            event->accept();
            return;
        }
        Widget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        Widget::focusInEvent(event);
        if (focused)
            focused();
    }
};

class CocoaTextField : public CocoaTypingFilter<QLineEdit> {
    Q_OBJECT
public:
    using CocoaTypingFilter<QLineEdit>::CocoaTypingFilter;
};

// Black text of the application font at that size, on white: the edit fields and notes.
void CocoaSetBlackOnWhiteText(QWidget* widget, int pointSize);

class CocoaEditField : public CocoaTypingFilter<QPlainTextEdit> {
    Q_OBJECT
public:
    using CocoaTypingFilter<QPlainTextEdit>::CocoaTypingFilter;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

class CocoaTextFieldController : public CocoaControlController, public CPTextFieldPeer {
    Q_OBJECT
public:
    CocoaTextFieldController(CPControl* control, const Rect& frame, bool secure);
    CocoaTextField* textField() const { return qobject_cast<CocoaTextField*>(widget()); }

    void setStringValue(ConstStr255Param text) override;
    void stringValue(PString& text) override;
    void setText(const std::string& text) override;
    std::string text() override;
    void insertText(const std::string& text) override;
    void selectionPos(SInt16& start, SInt16& end) override;
    std::string selectedText() override;
    void selectText(SInt16 start, SInt16 end) override;
    void selectAllText() override;
    bool isFirstResponder() override;
    void setMaxLength(UInt16 length) override;
    // The field's window made active, the field focused.
    void makeFirstResponder() override;
    void setRightAligned(bool right) override;

private:
    CocoaMacRomanValidator* mValidator;
};

class CocoaEditFieldController : public CocoaViewController, public CPEditFieldPeer {
    Q_OBJECT
public:
    CocoaEditFieldController(CPTextControl* field, const Rect& frame);
    ~CocoaEditFieldController() override;
    CocoaEditField* editField() const { return qobject_cast<CocoaEditField*>(widget()); }
    void setCPPane(CPPane* pane) override;

    void setText(const std::string& text) override;
    std::string text() override;
    void insertText(const std::string& text) override;
    void selectionPos(SInt16& start, SInt16& end) override;
    std::string selectedText() override;
    void selectText(SInt16 start, SInt16 end) override;
    void selectAllText() override;
    bool isFirstResponder() override;
    void setMaxLength(UInt16) override {}
    void makeFirstResponder() override;

private:
    CPTextControl* mField;
    bool mSetting = false;
};
