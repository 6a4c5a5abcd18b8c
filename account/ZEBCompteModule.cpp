#include "account/ZEBCompteModule.h"

ZEBCompteModule::~ZEBCompteModule() = default;

bool ZEBCompteModule::RevealOperation(UInt32, bool) { return false; }

bool ZEBCompteModule::GetLiveListPrefs(ZEBCompteListPrefs&) { return false; }

bool ZEBCompteModule::GetLiveBilanPrefs(ZEBCompteBilanPrefs&) { return false; }

bool ZEBCompteModule::ImportFile(const CPFileSpec&, bool) { return false; }
