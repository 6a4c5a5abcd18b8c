#include "core/formats/CPComptaEcriture.h"

#include <algorithm>
#include <cstring>

namespace {

void CopyCut(unsigned char* out, ConstStr255Param text, UInt8 capacity)
{
    UInt8 n = std::min<UInt8>(CPLength(text), capacity);
    out[0] = n;
    if (n)
        std::memcpy(out + 1, text + 1, n);
}

} // namespace

CPComptaCompte::CPComptaCompte() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CPComptaCompte::CPComptaCompte(ConstStr255Param number_, ConstStr255Param title_) : CPComptaCompte()
{
    CopyCut(number, number_, sizeof number - 1);
    CopyCut(title, title_, 255);
}

CPComptaEcriture::CPComptaEcriture()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    reservedDate = date = CPGetCurrentDate();
}

void CPComptaEcriture::Reverse()
{
    std::swap(debit, credit);
    euroAmount = -euroAmount;
}

CPComptaOperation::CPComptaOperation()
{
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    firstDate = operationDate = secondDate = CPGetCurrentDate();
    professionalPercent = 100;
}
