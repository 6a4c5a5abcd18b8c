#include "ui/CPDraggable.h"

CPDraggable::~CPDraggable() = default;
bool CPDraggable::StartDrag(void*, SInt32, SInt32) { return false; }
