#include "cocoa/CocoaModalStack.h"

#include <vector>

#include <QEventLoop>

namespace {
std::vector<QEventLoop*> gLoops;
bool gDragging = false;
} // namespace

int CocoaModalStack::Run(bool excludeUserInput)
{
    QEventLoop loop;
    return Run(loop, excludeUserInput);
}

int CocoaModalStack::Run(QEventLoop& loop, bool excludeUserInput)
{
    gLoops.push_back(&loop);
    int code = loop.exec(excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    gLoops.pop_back();
    return code;
}

bool CocoaModalStack::StopInnermost(int code)
{
    if (gLoops.empty())
        return false;
    gLoops.back()->exit(code);
    return true;
}

int CocoaModalStack::Depth()
{
    return int(gLoops.size());
}

void CocoaModalStack::SetDragging(bool dragging)
{
    gDragging = dragging;
}

bool CocoaModalStack::IsDragging()
{
    return gDragging;
}
