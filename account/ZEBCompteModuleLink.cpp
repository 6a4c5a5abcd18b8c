#include "account/ZEBCompteModuleLink.h"

ZEBCompteModuleLink::~ZEBCompteModuleLink() = default;

bool ZEBCompteModuleLink::RevealOperation(UInt32, bool) { return false; }

bool ZEBCompteModuleLink::GetLiveListPrefs(ZEBCompteListPrefs&) { return false; }

bool ZEBCompteModuleLink::GetLiveBilanPrefs(ZEBCompteBilanPrefs&) { return false; }

bool ZEBCompteModuleLink::ImportFile(const CPFileSpec&, bool) { return false; }

bool ZEBCompteModuleLink::LastImportRefused() const { return false; }
