#include "ui/printing/CPPrintable.h"

CPPrintable::~CPPrintable() = default;

SInt16 CPPrintable::ChoosePrintOrientation(const Rect&, const Rect&) { return kCPPrintKeepOrientation; }

void CPPrintable::GetPrintTitle(PString& title) { title = PString(); }

void CPPrintable::GetPageCount(const Rect&, SInt16& across, SInt16& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = false;
}

void CPPrintable::BeginPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const Rect&) {}
void CPPrintable::EndPrintPage(CPPrintDoc&) {}

bool CPPrintable::PrintPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& rect)
{
    BeginPrintPage(doc, page, env, rect);
    bool drawn = false;
    try {
        drawn = DrawPrintPage(doc, page, env, rect);
    } catch (...) {
        EndPrintPage(doc);
        throw;
    }
    EndPrintPage(doc);
    return drawn;
}

bool CPPrintable::DrawPrintPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv&, const Rect&) { return false; }

SInt16 CPWiderPageOrientation(const Rect& upright, const Rect& turned)
{
    const SInt32 uprightWidth = SInt32(upright.right) - upright.left;
    const SInt32 turnedWidth = SInt32(turned.right) - turned.left;
    if (uprightWidth == turnedWidth)
        return kCPPrintKeepOrientation;
    return turnedWidth > uprightWidth ? kCPPrintLandscape : kCPPrintPortrait;
}
