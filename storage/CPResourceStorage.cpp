#include "storage/CPResourceStorage.h"

CPResourceStorage::~CPResourceStorage() = default;

CPResTypeKey CPResourceStorage::OpenType(OSType) { return 0; }

void CPResourceStorage::CloseType(CPResTypeKey) {}

void CPResourceStorage::GetFormat(CPDataEncoding& context) { context.InitNative(); }
