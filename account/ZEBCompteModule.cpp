#include "account/ZEBCompteModule.h"

ZEBCompteModule::~ZEBCompteModule() = default;

bool ZEBCompteModule::RevealOperation(UInt32, bool) { return false; }
