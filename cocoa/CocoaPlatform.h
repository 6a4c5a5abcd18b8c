// CocoaPlatform: the Qt bridge's peer factory, installed by the shell (and by the Qt
// tests). The main screen is the primary QScreen unless a test injects its rectangles.
#pragma once

#include <optional>

#include "ui/CPPlatform.h"

class QWidget;

class CocoaPlatform : public CPPlatform {
public:
    CocoaPlatform();
    ~CocoaPlatform() override;

    std::unique_ptr<CPPanePeer> initWithCPCustomView(CPView& view, const Rect& frame) override;
    std::unique_ptr<CPPanePeer> initWithCPContainerView(CPContainerView& view, const Rect& frame) override;
    std::unique_ptr<CPScrollerPeer> initWithCPScrollerView(CPScrollerView& view, const Rect& frame) override;
    std::unique_ptr<CPSplitPeer> initWithCPSplitView(CPSplitView& view, const Rect& frame, UInt8 direction) override;
    std::unique_ptr<CPWindowPeer> initWithCPWindow(CPWindow& window, UInt8 kind, UInt32 attributes) override;
    // cocoa/CocoaTextViewController.cpp
    std::unique_ptr<CPTextViewPeer> initWithCPTextView(CPTextView& view, const Rect& frame) override;
    std::unique_ptr<CPWebViewPeer> initWithCPWebView(CPWebView& view, const Rect& frame) override;
    // cocoa/pdf/CocoaPdfViewController.cpp
    std::unique_ptr<CPPdfViewPeer> initWithCPPdfView(CPPdfView& view, const Rect& frame) override;
    std::unique_ptr<CPDialogPeer> initWithCPDialog(CPDialog& dialog) override;
    std::unique_ptr<CPBoxPeer> initWithCPBoxView(CPBoxView& box, const Rect& frame, SInt16 type) override;
    std::unique_ptr<CPTabPeer> initWithCPTabView(CPTabView& tabs, const Rect& frame) override;
    std::unique_ptr<CPPanePeer> initWithCPPageTabsView(CPPageTabsView& view, const Rect& frame) override;
    // A cross-fade over opacity effects, not waited for; false (none) with a duration of 0.
    bool animateFade(CPNativeView* oldView, CPNativeView* newView) override;
    // Fade duration in milliseconds (250; tests set 0).
    static void SetFadeDuration(int milliseconds);
    static int FadeDuration();
    // The form animation (cocoa/CocoaViewAnimation.h).
    std::unique_ptr<CPViewAnimationPeer> newViewAnimation() override;
    std::unique_ptr<CPHierarchicPeer> initWithCPHierarchicView(CPHierarchicView& view, const Rect& frame) override;
    std::unique_ptr<CPListPeer> initWithCPListView(CPListView& list, CPListHeader* header, const Rect& frame) override;

    Rect mainScreenFrame() override;
    Rect mainScreenVisibleFrame() override;
    void setCursor(SInt16 kind) override;
    std::unique_ptr<CPGraphicEnv> newMeasuringEnv() override;
    void stopModal() override;
    bool isDarkMode() override;
    // One QPrinter's information for the application; its panels run on the modal stack
    // (cocoa/CocoaPrinting.cpp).
    std::shared_ptr<CPPrintInfo> sharedPrintInfo() override;
    std::unique_ptr<CPPrintPreviewPeer> initPrintPreview(CPPrintPreview& preview, CPWindow& window) override;
    // Drawing utilities (cocoa/CocoaDrawingUtilities.cpp): QPdfDocument files, the pane
    // overlay of cocoa/CocoaPaneOverlay.h, the override cursor stack, QCursor::pos and a
    // nested loop on the modal stack waiting for the next drag move or the release.
    std::unique_ptr<CPPDFDocument> openPDFDocument(const std::string& path) override;
    std::unique_ptr<CPGraphicEnv> newPaneGraphicEnv(CPPane& pane, bool& focusLocked) override;
    void pushCursor(SInt16 kind) override;
    void popCursor() override;
    Point mouseLocation() override;
    bool mouseStillDown() override;
    // cocoa/CocoaTableViewController.cpp
    std::unique_ptr<CPTablePeer> initWithCPTableView(CPTableView& table, const Rect& frame) override;
    // cocoa/views/CocoaGraphView.cpp
    std::unique_ptr<CPChartPeer> initWithCPChartView(CPBridgeGraphView& view, const Rect& frame) override;

    // Controls, menus and the menu bar (cocoa/CocoaPlatformControls.cpp).
    std::unique_ptr<CPButtonPeer> initWithCPButton(CPButton& button, const Rect& frame, ConstStr255Param title) override;
    std::unique_ptr<CPButtonPeer> initWithCPCheckBox(CPCheckBox& box, const Rect& frame, ConstStr255Param title,
                                                     bool value) override;
    std::unique_ptr<CPButtonPeer> initWithCPRadioButton(CPRadioButton& button, const Rect& frame, SInt16 group,
                                                        ConstStr255Param title, bool value) override;
    std::unique_ptr<CPSegmentedPeer> initWithCPSegmentedControl(CPSegmentedControl& control, SInt16 selectionMode,
                                                                SInt16 style, const Rect& frame) override;
    std::unique_ptr<CPPopUpPeer> initWithCPPopUpButton(CPPopUpButton& button, const Rect& frame) override;
    std::unique_ptr<CPPopUpPeer> initWithCPPullDownButton(CPPopUpButton& button, const Rect& frame) override;
    std::unique_ptr<CPStaticTextPeer> initWithCPStaticText(CPStaticText& text, const Rect& frame) override;
    std::unique_ptr<CPTextFieldPeer> initWithCPTextField(CPTextField& field, const Rect& frame, bool secure) override;
    std::unique_ptr<CPEditFieldPeer> initWithCPEditField(CPEditField& field, const Rect& frame) override;
    std::unique_ptr<CPMenuPeer> initWithCPMenu(CPMenu& menu) override;
    CPMenuBarPeer& sharedMenuBar() override;
    std::vector<PString> availableFontFamilies() override;
    // Forms (cocoa/CocoaFormViews.cpp): the zoom re-lays the form's widgets; the key-view
    // loop is the tab order in reading order; a printed form renders its widgets.
    void scaleUnitSquareToSize(CPNativeView& view, double sx, double sy) override;
    void recalculateKeyViewLoop(CPWindowPeer& window) override;
    bool drawViewContent(CPNativeView& view, CPGraphicEnv& env, const Rect& rect) override;
    // cocoa/CocoaTextFit.cpp: CocoaShrinkTextsToFrames over the window.
    void fitTextsInFrames(CPWindowPeer& window) override;

    // The Qt::CursorShape of a framework cursor kind.
    static int CursorShapeOf(SInt16 kind);
    // The widget whose cursor CPSetCursor sets (the custom view under the pointer).
    static void SetCursorWidget(QWidget* widget);

    // Tests: fixed screen rectangles instead of the QScreen's.
    void SetScreenRects(const Rect& frame, const Rect& visible);

private:
    std::optional<Rect> mScreen, mVisible;
};
