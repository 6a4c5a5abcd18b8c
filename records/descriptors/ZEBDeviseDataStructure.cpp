#include "records/descriptors/ZEBDeviseDataStructure.h"

#include <cstring>

#include "core/text/CPNumberText.h"

ZEBDeviseDataStructure::ZEBDeviseDataStructure(CPResourceSet* set)
    : ZEBRecordDataStructure_T(kFieldCount, set, kNamesList,
                               {
                                   {2, 'taux', 'num ', offsetof(Devise, taux), 8},
                                   {3, 'base', 'num ', offsetof(Devise, base), 8},
                                   {4, 'monn', 'pstr', offsetof(Devise, monnaie), 32},
                                   {5, 'symb', 'pstr', offsetof(Devise, symbol), 5},
                               })
{
}

void ZEBDeviseDataStructure::FieldTitle(SInt16 n, StringPtr title) const
{
    if (n == 5)
        CPCopyPString(PString::FromUTF8("Symbole"), title);
    else
        FieldName(n, title);
}

void ZEBDeviseDataStructure::FieldToText(const void* record, SInt16 n, StringPtr text, bool numeric) const
{
    if (n != 2 && n != 3) {
        ZEBRecordDataStructure_T::FieldToText(record, n, text, numeric);
        return;
    }
    alignas(8) unsigned char value[256] = {};
    GetField(record, n, value, numeric);
    double number = 0;
    std::memcpy(&number, value, sizeof number);
    CPNumberToString(text, 5, false, number);
}
