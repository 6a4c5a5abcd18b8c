#include "account/sets/ZEBCompteSetsOwner.h"

ZEBCompteSetsOwner::~ZEBCompteSetsOwner() = default;

bool ZEBCompteSetsOwner::IsRecordUsed(OSType, ResID) { return false; }

void ZEBCompteSetsOwner::ForgetRecord(OSType, ResID) {}

void ZEBCompteSetsOwner::AddToReconciledReport(double) {}

void ZEBCompteSetsOwner::RemoveLoanRecord(ResID) {}

void ZEBCompteSetsOwner::GetFileSpec(CPFileSpec& out) const { out = CPFileSpec(); }

bool ZEBCompteSetsOwner::AddFileReference(const CPFileSpec&, ResID&) { return false; }

bool ZEBCompteSetsOwner::FileReferenceExists(ResID) { return false; }

bool ZEBCompteSetsOwner::UpdateFileReference(ResID, const CPFileSpec&) { return false; }

void ZEBCompteSetsOwner::RemoveFileReference(ResID) {}

bool ZEBCompteSetsOwner::ResolveFileReference(ResID, bool, ConstStr255Param, const OSType*, SInt16, CPFileSpec&)
{
    return false;
}
