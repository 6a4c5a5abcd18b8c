// The fake peer of table views and the fake measuring environment.
#include <algorithm>

#include "tests/ui/support/FakePlatform.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/tables/CPTableView.h"

FakeTablePeer::FakeTablePeer(FakePlatform& p, CPTableView& table, const Rect& frame)
    : FakePanePeerState(p, "table", &table, frame)
{
}

FakeTablePeer::~FakeTablePeer() = default;

void FakeTablePeer::setCPPane(CPPane* p)
{
    Log(p ? "setCPPane" : "setCPPane none");
    if (!p) {
        timerRunning = false;
        detached = true;
    }
    pane = p;
}

void FakeTablePeer::setAllViews(bool add) { Log(add ? "setAllViews add" : "setAllViews"); }
void FakeTablePeer::repositionViews() { Log("repositionViews"); }

void FakeTablePeer::refresh()
{
    ++refreshes;
    nativeView->setNeedsDisplay();
}

void FakeTablePeer::scrollTo(Point p)
{
    Log("scrollTo " + std::to_string(p.h) + " " + std::to_string(p.v));
    position = p;
}

void FakeTablePeer::scrollToOffset(SInt32 dx, SInt32 dy)
{
    Log("scrollToOffset " + std::to_string(dx) + " " + std::to_string(dy));
    position.h = CPSaturate16(int64_t(std::max<SInt32>(0, position.h + dx)));
    position.v = CPSaturate16(int64_t(std::max<SInt32>(0, position.v + dy)));
}

void FakeTablePeer::initDragging(SInt32 index, SInt32 offset)
{
    Log("initDragging " + std::to_string(index) + " " + std::to_string(offset));
}

std::unique_ptr<CPTablePeer> FakePlatform::initWithCPTableView(CPTableView& table, const Rect& frame)
{
    CheckFailure("table");
    log.push_back("table.initWithCPTableView " + RectText(frame));
    return std::make_unique<FakeTablePeer>(*this, table, frame);
}

FakeTablePeer* FakePlatform::TablePeerOf(const CPPane* pane) const
{
    auto it = mPanePeers.find(pane);
    return it == mPanePeers.end() ? nullptr : dynamic_cast<FakeTablePeer*>(it->second);
}

std::unique_ptr<CPGraphicEnv> FakePlatform::newMeasuringEnv() { return std::make_unique<RecordingGraphicEnv>(); }
