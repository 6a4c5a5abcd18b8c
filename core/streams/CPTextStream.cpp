#include "core/streams/CPTextStream.h"

#include "core/text/PString.h"

void CPTextStream::WriteText(ConstStr255Param text)
{
    if (text && text[0])
        CPStreamWriteBytes(*this, text + 1, text[0]);
}

void CPTextStream::WriteNewLine() { CPStreamWriteByte(*this, 13); }

void CPTextStream::WriteInt(SInt32 value)
{
    Str255 digits;
    CPIntToString(value, digits);
    WriteText(digits);
}
