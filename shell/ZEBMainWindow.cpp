#include "shell/ZEBMainWindow.h"

#include "ui/CPWindow.h"

ZEBMainWindow::ZEBMainWindow() : CPWindowOwner(nullptr)
{
    PString title("ZEB Money");
    Rect frame{60, 80, 60 + 600, 80 + 960};
    auto* window = new CPWindow(this, kCPDocumentWindow, &title, kAttributes, nullptr);
    window->ConstrainToScreen(frame);
    window->SetFrame(frame);
    window->SetMinSize(600, 400);
    SetWindow(window);
    SetOwnsWindow(true);
}

ZEBMainWindow::~ZEBMainWindow() = default;
