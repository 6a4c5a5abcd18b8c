// CocoaPrintPreview: the Qt view of a print preview inside its window's content: the
// toolbar "PrintPreview" (seven buttons, their images, labels and tool tips, and the
// page number) and a scroll area showing every page side by side in the preview's grid
// at its zoom. Every page is recorded once as a QPicture through a CPQuartzGraphicEnv
// (vector, exact at every zoom) and painted from it; saving writes the same pictures
// through CPWritePrintablePDF. The pages follow the pointer while dragged (never before
// the origin); Home, End, Page Up, Page Down and the arrows move between pages.
#pragma once

#include <vector>

#include <QPicture>
#include <QPointer>
#include <QWidget>

#include "ui/printing/CPPrintPreview.h"

class QLabel;
class QScrollArea;
class QToolBar;

class CocoaPrintPreview : public CPPrintPreviewPeer {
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
    QScrollArea* scrollArea() const { return mScroller; }
    QWidget* pageView() const;
    // The states of the toolbar's buttons and the page number, from the preview.
    void UpdateStates();

private:
    class PageView;
    friend class PageView;
    void Relayout();

    CPPrintPreview& mPreview;
    QPointer<QWidget> mRoot;
    QToolBar* mToolBar = nullptr;
    QScrollArea* mScroller = nullptr;
    PageView* mPageView = nullptr;
    QLabel* mPageLabel = nullptr;
    std::vector<QPicture> mPages;
    // Scrolled by the user since the preview last went to a page.
    bool mUserScrolled = false;
    bool mScrolling = false;
};
