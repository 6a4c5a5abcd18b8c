// CocoaPrintPreview: the Qt view of a print preview inside its window's content: the
// toolbar "PrintPreview" (seven buttons, their images, labels and tool tips, and the
// page number) above the framework's scroller and page view (CPPrintPreviewScrollerView,
// CPPrintPreviewView), which show every page side by side in the preview's grid at its
// zoom, scroll, follow the hand drag and the wheel. Every page is recorded once as a
// QPicture through a CPQuartzGraphicEnv (vector, exact at every zoom) and painted from
// it; saving writes the same pictures through CPWritePrintablePDF. Home, End, Page Up,
// Page Down and the arrows move between pages.
#pragma once

#include <memory>
#include <vector>

#include <QPicture>
#include <QPointer>
#include <QWidget>

#include "core/CPListener.h"
#include "ui/printing/CPPrintPreview.h"
#include "ui/printing/CPPrintPreviewView.h"

class QAbstractScrollArea;
class QLabel;
class QToolBar;

class CocoaPrintPreview : public CPPrintPreviewPeer, public CPListener {
public:
    CocoaPrintPreview(CPPrintPreview& preview, QWidget* content);
    ~CocoaPrintPreview() override;

    void render() override;
    SInt16 countRecorded() const override { return SInt16(mPages.size()); }
    void zoomed(double oldScale, double newScale) override;
    void scrollTo(SInt32 h, SInt32 v) override;
    SInt16 currentPage() override;
    bool drawRecorded(SInt16 number, CPGraphicEnv& env, const Rect& r) override;
    void writePDF(const std::string& path) override;

    QWidget* widget() const { return mRoot.data(); }
    QToolBar* toolBar() const { return mToolBar; }
    // The scroller's and the page view's widgets.
    QAbstractScrollArea* scrollArea() const;
    QWidget* pageView() const;
    CPPrintPreviewScrollerView* scrollerPane() const { return mScrollerPane.get(); }
    CPPrintPreviewView* pageViewPane() const { return mPageViewPane.get(); }
    // The states of the toolbar's buttons and the page number, from the preview.
    void UpdateStates();
    // 'PREV' from the preview: the states again.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    CPPrintPreview& mPreview;
    QPointer<QWidget> mRoot;
    QToolBar* mToolBar = nullptr;
    QLabel* mPageLabel = nullptr;
    std::unique_ptr<CPPrintPreviewScrollerView> mScrollerPane;
    std::unique_ptr<CPPrintPreviewView> mPageViewPane;
    std::vector<QPicture> mPages;
};
