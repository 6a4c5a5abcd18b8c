// The fake peer of a CPTextView: the text as code points with a selection, logging
// every call ("text.setText Café"). Cut, copy and paste go through the platform's
// fake clipboard (FakeTextViewPeer::clipboard).
#pragma once

#include <string>

#include "tests/ui/support/FakePlatform.h"

class FakeTextViewPeer : public CPTextViewPeer, public FakePanePeerState {
public:
    FakeTextViewPeer(FakePlatform& platform, CPTextView& view, const Rect& frame);
    ~FakeTextViewPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    bool hasSelectedText() override { return selectionStart != selectionEnd; }
    void setText(const std::string& utf8) override;
    void insertText(const std::string& utf8) override;
    std::string text() override;
    void cut() override;
    void copy() override;
    void delete_() override;
    void paste() override;
    void selectAll() override;
    void setStyledText(const std::string& utf8, const std::vector<CPTextStyleRun>& runs) override;
    std::vector<CPTextStyleRun> styleRuns() override;

    // What the user does: select code points [start, end).
    void Select(size_t start, size_t end);

    std::u32string chars;
    // Styles: each character's index in styleTable (typed text takes the one before
    // it); styleTable empty for a plain text.
    std::vector<CPTextStyleRun> styleTable;
    std::vector<size_t> charStyle;
    size_t emptyStyle = 0;
    size_t selectionStart = 0, selectionEnd = 0;
    double background[4] = {-1, -1, -1, -1};
    static std::string clipboard;
};
