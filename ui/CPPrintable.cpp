#include "ui/CPPrintable.h"

CPPrintable::~CPPrintable() = default;
bool CPPrintable::DrawPrintPage(SInt32, SInt32, CPGraphicEnv&, const Rect&) { return false; }
