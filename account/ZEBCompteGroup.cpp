#include "account/ZEBCompteGroup.h"

ZEBCompteGroup::~ZEBCompteGroup() = default;

bool ZEBCompteGroup::GetColor(SInt16, CPRGBColor&) { return false; }

double ZEBCompteGroup::GetCurrencyFactor(DeviseCode) { return 1.0; }
void ZEBCompteGroup::BroadcastGroupMessage(SInt32, void*) {}

bool ZEBCompteGroup::GetGroupAddress(ZEBUserAddress&) { return false; }

bool ZEBCompteGroup::FindGroupAccountPosition(ZEBCompte*, SInt16&) { return false; }

void ZEBCompteGroup::SetGroupAccountFile(SInt16, const CPFileSpec&) {}

bool ZEBCompteGroup::OpenGroupAccountFile(const CPFileSpec&) { return false; }

bool ZEBCompteGroup::AddGroupAccount(const CPFileSpec&) { return false; }

std::vector<CPFileSpec> ZEBCompteGroup::GetGroupAccountFiles() { return {}; }

bool ZEBCompteGroup::GetGroupFile(CPFileSpec&) { return false; }
