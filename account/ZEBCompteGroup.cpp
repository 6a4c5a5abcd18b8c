#include "account/ZEBCompteGroup.h"

ZEBCompteGroup::~ZEBCompteGroup() = default;

bool ZEBCompteGroup::GetColor(SInt16, CPRGBColor&) { return false; }

void ZEBCompteGroup::BroadcastGroupMessage(SInt32, void*) {}

bool ZEBCompteGroup::GetGroupAddress(ZEBUserAddress&) { return false; }

bool ZEBCompteGroup::FindAccountPosition(ZEBCompte*, SInt16&) { return false; }

void ZEBCompteGroup::SetAccountFile(SInt16, const CPFileSpec&) {}

bool ZEBCompteGroup::OpenAccountFile(const CPFileSpec&) { return false; }

void ZEBCompteGroup::AddAccount(const CPFileSpec&) {}
