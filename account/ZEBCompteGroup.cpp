#include "account/ZEBCompteGroup.h"

ZEBCompteGroup::~ZEBCompteGroup() = default;

bool ZEBCompteGroup::GetColor(SInt16, CPRGBColor&) { return false; }

double ZEBCompteGroup::GetCurrencyFactor(DeviseCode) { return 1.0; }
