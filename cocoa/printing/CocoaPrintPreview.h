// CocoaPrintPreview: the Qt view of a print preview inside its window's content: the
// toolbar "PrintPreview" and a scroll area showing one page. Every page is recorded
// once as a QPicture through a CPQuartzGraphicEnv and painted at the zoom; saving
// writes the same pictures with QPdfWriter.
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
    void showPage(SInt16 page) override;
    void setZoom(double zoom) override;
    double shownScale() override { return scale(); }
    void writePDF(const std::string& path) override;

    QWidget* widget() const { return mRoot.data(); }
    QToolBar* toolBar() const { return mToolBar; }
    SInt16 shownPage() const { return mPage; }
    // The scale the page is painted at (the fit's when the zoom is 0).
    double scale() const;

private:
    class PageView;
    void Relayout();
    void UpdateStates();

    CPPrintPreview& mPreview;
    QPointer<QWidget> mRoot;
    QToolBar* mToolBar = nullptr;
    QScrollArea* mScroller = nullptr;
    PageView* mPageView = nullptr;
    QLabel* mPageLabel = nullptr;
    std::vector<QPicture> mPages;
    QSizeF mPaper;
    SInt16 mPage = 0;
    double mZoom = 1;
};
