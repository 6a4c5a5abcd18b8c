// CocoaTextViewController: the Qt peer of a CPTextView. Its widget, CocoaCustomTextView,
// is a QPlainTextEdit (its own scroll area): the text wraps at the visible width, no
// horizontal scroll bar, a vertical one when needed, the application font at 14 points,
// black text, or the character formats of the style runs it is given. Characters Mac Roman lacks are refused as typed or pasted, with a beep
// (the text fields' rule). Text crosses in UTF-8, composed form.
#pragma once

#include "cocoa/controls/CocoaTextFieldController.h"
#include "cocoa/views/CocoaViewController.h"

class CPTextView;

class CocoaCustomTextView : public CocoaEditField {
    Q_OBJECT
public:
    explicit CocoaCustomTextView(QWidget* parent = nullptr);
};

class CocoaTextViewController : public CocoaViewController, public CPTextViewPeer {
    Q_OBJECT
public:
    // initWithCPTextView:withFrame:
    CocoaTextViewController(CPTextView& view, const Rect& frame);
    ~CocoaTextViewController() override;

    CocoaCustomTextView* textView() const { return qobject_cast<CocoaCustomTextView*>(widget()); }

    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    bool hasSelectedText() override;
    void setText(const std::string& utf8) override;
    void insertText(const std::string& utf8) override;
    std::string text() override;
    void cut() override;
    void copy() override;
    void delete_() override;
    void paste() override;
    void selectAll() override;
    // Each run becomes the character format of its characters (family, size, bold,
    // italic, underline, colour) and keeps its own record in the format, so a run
    // whose format is unchanged reads back as it came.
    void setStyledText(const std::string& utf8, const std::vector<CPTextStyleRun>& runs) override;
    std::vector<CPTextStyleRun> styleRuns() override;
};
