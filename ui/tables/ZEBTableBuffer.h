// ZEBTableBuffer: the application's table buffer, three double figures per cell (value
// lines 1 to 3). Any other line reads 0 and is never written.
#pragma once

#include "ui/tables/CPTableBuffer.h"

struct ZEBTableCell {
    double values[3];
};
static_assert(sizeof(ZEBTableCell) == 24);

class ZEBTableBuffer : public CPTableBuffer {
public:
    ZEBTableBuffer();
    ~ZEBTableBuffer() override;

    static constexpr SInt16 kValueCount = 3;

    SInt16 CountValues() const { return kValueCount; }
    double GetBufferValue(const void* cell, SInt16 n) const;
    void SetBufferValue(void* cell, SInt16 n, double value);

    SInt16 GetNbOfLines() const override { return CountValues(); }
    double GetItemValue(const void* cell, SInt16 line) const override { return GetBufferValue(cell, line); }
    void SetItemValue(void* cell, SInt16 line, double value) override { SetBufferValue(cell, line, value); }

private:
    ZEBTableCell mEmptyCell{};
    ZEBTableCell mScratchCell{};
};
