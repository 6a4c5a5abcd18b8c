#include "ui/tables/ZEBTableBuffer.h"

#include <cstring>

// The base keeps the addresses of the two cells; they are zeroed by their initialisers.
ZEBTableBuffer::ZEBTableBuffer() : CPTableBuffer(sizeof(ZEBTableCell), &mEmptyCell, &mScratchCell) {}

ZEBTableBuffer::~ZEBTableBuffer() = default;

double ZEBTableBuffer::GetBufferValue(const void* cell, SInt16 n) const
{
    if (n < 1 || n > kValueCount)
        return 0;
    double value;
    std::memcpy(&value, static_cast<const char*>(cell) + sizeof(double) * size_t(n - 1), sizeof value);
    return value;
}

void ZEBTableBuffer::SetBufferValue(void* cell, SInt16 n, double value)
{
    if (n < 1 || n > kValueCount)
        return;
    std::memcpy(static_cast<char*>(cell) + sizeof(double) * size_t(n - 1), &value, sizeof value);
}
