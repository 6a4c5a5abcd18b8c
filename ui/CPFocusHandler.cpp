#include "ui/CPFocusHandler.h"

CPFocusHandler::~CPFocusHandler() = default;
bool CPFocusHandler::HandleKey(UInt16, UInt32) { return false; }
