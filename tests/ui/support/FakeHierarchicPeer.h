// The fake peer of a CPHierarchicView: the shared tree peer with a recorded display (the
// settings it was given), a selection of its own, and the events a native outline sends
// (clicks on a line, keys, tool tip requests, the user opening a group by its arrow).
#pragma once

#include <string>
#include <vector>

#include "tests/ui/support/FakePlatform.h"
#include "ui/views/CPHierarchicTreePeer.h"

class FakeHierarchicPeer : public CPHierarchicTreePeer, public FakePanePeerState {
public:
    FakeHierarchicPeer(FakePlatform& platform, CPHierarchicView& view, const Rect& frame);
    ~FakeHierarchicPeer() override;

    CPNativeView* view() override { return nativeView.get(); }
    CPPane* cp_pane() const override { return pane; }
    void setCPPane(CPPane* p) override;
    void startTimer() override { timerRunning = true; }
    void stopTimer() override { timerRunning = false; }

    void setBackgroundColor(double red, double green, double blue, double alpha) override;
    void setTransparentBackground() override;
    void setLineHeight(SInt32 height) override;
    void setTitle(ConstStr255Param title, SInt32 alignment) override;
    void setFontSize(SInt32 size) override;
    void refresh() override;
    void showSelection() override;

    // Events. A click on a line (0 or beyond: no row); onArrow: on the disclosure arrow,
    // which toggles the group natively. The native handling selects a selectable line.
    void SendClick(SInt32 line, SInt16 button, SInt16 clicks, UInt32 modifiers, Point where, bool onArrow = false);
    // A key; unhandled up and down arrows move the selection to the previous or next
    // selectable line (logged "hierarchic.navigate").
    bool SendKey(const CPKeyEvent& key);
    bool SendToolTip(SInt32 line, PString& text);

    // Recorded display.
    double background[4] = {-1, -1, -1, -1};
    bool transparent = false;
    SInt32 lineHeight = 0;
    SInt32 fontSize = 0;
    PString title;
    SInt32 alignment = 0;
    SInt32 selectedRef = 0;
    int inserts = 0, removes = 0, changes = 0;

protected:
    void beginInsertRecord(const Record* parent, int position) override;
    void endInsertRecord() override;
    void beginRemoveRecord(const Record* parent, int position) override;
    void endRemoveRecord() override;
    void recordChanged(const Record* record) override;
    void expansionChanged(const Record* record, bool expanded) override;
    const Record* selectedRecord() override;
    void selectRecord(const Record* record) override;
};
