#include "storage/CPResourceStorage.h"

#include <exception>

CPResourceStorage::~CPResourceStorage() = default;

CPResTypeKey CPResourceStorage::OpenType(OSType) { return 0; }

void CPResourceStorage::CloseType(CPResTypeKey) {}

void CPResourceStorage::GetFormat(CPDataEncoding& context) { context.InitNative(); }

CPResourceStorageBatch::CPResourceStorageBatch(CPResourceStorage* storage)
    : mStorage(storage), mExceptions(std::uncaught_exceptions())
{
    if (mStorage)
        mStorage->BeginBatch();
}

CPResourceStorageBatch::~CPResourceStorageBatch() noexcept(false)
{
    if (!mStorage)
        return;
    if (std::uncaught_exceptions() > mExceptions) {
        try {
            End();
        } catch (...) {
        }
        return;
    }
    End();
}

void CPResourceStorageBatch::End()
{
    CPResourceStorage* storage = mStorage;
    mStorage = nullptr;
    if (storage)
        storage->EndBatch();
}
