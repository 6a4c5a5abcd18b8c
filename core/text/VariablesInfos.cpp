#include "core/text/VariablesInfos.h"

#include <cstring>

namespace {

void CopyClipped(unsigned char* field, ConstStr255Param text)
{
    UInt8 length = text ? text[0] : 0;
    if (length > 32)
        length = 32;
    field[0] = length;
    if (length)
        std::memcpy(field + 1, text + 1, length);
}

} // namespace

void VariablesInfos::Clear(VariablesInfos& infos)
{
    infos.name[0] = 0;
    infos.text[0] = 0;
    infos.flag = 0;
    infos.pad67 = 0;
}

void VariablesInfos::Set(VariablesInfos& infos, ConstStr255Param name, ConstStr255Param text, UInt8 flag)
{
    Clear(infos);
    CopyClipped(infos.name, name);
    CopyClipped(infos.text, text);
    infos.flag = flag;
}
