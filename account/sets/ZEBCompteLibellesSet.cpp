#include "account/sets/ZEBCompteLibellesSet.h"

#include <algorithm>
#include <cstring>

#include "account/sets/ZEBCompteRecordDialogs.h"
#include "core/CPDate.h"

ZEBCompteLibellesSet::ZEBCompteLibellesSet(ZEBCompteSetsOwner* owner, CPResourceStorage* storage)
    : ZEBCompteTypedSet_T(owner, {24, 25}, storage, kType, ResIndexesOf(owner), CPStoredOrderID(kType))
{
}

bool ZEBCompteLibellesSet::EditRecordTyped(StringPtr name, LibelleTelematique& record)
{
    return ZEBEditLibelleTelematique(GetCompte(), name, record);
}

bool ZEBCompteLibellesSet::PatternMatches(ConstStr255Param pattern, ConstStr255Param bankLabel,
                                          ConstStr255Param secondLabel)
{
    const UInt8 length = CPLength(pattern);
    const unsigned char* chars = pattern + 1;
    const unsigned char* slash = static_cast<const unsigned char*>(std::memchr(chars, '\\', length));
    const UInt8 firstLength = slash ? UInt8(slash - chars) : length;

    Str255 first;
    first[0] = firstLength;
    std::memcpy(first + 1, chars, firstLength);
    if (!CPStringBeginsWith(bankLabel, first, false))
        return false;
    if (!slash)
        return true;

    Str255 second;
    second[0] = UInt8(length - firstLength - 1);
    std::memcpy(second + 1, slash + 1, second[0]);
    if (second[0] == 0)
        return true;
    return CPFindString(bankLabel, second, true) > 0 || (secondLabel && CPFindString(secondLabel, second, true) > 0);
}

bool ZEBCompteLibellesSet::FindRule(ConstStr255Param bankLabel, ConstStr255Param secondLabel, ResID* outId,
                                    StringPtr outName, LibelleTelematique* outRule)
{
    const SInt16 count = Count();
    for (SInt16 position = 1; position <= count; ++position) {
        const ResID id = IdAt(position);
        if (id == 0)
            continue;
        Str255 pattern = {};
        GetName(id, pattern);
        if (!PatternMatches(pattern, bankLabel, secondLabel))
            continue;
        if (outRule) {
            InitRecord(id, *outRule);
            ReadRecord(id, *outRule);
        }
        if (outId)
            *outId = id;
        if (outName)
            CPCopyPString(pattern, outName);
        return true;
    }
    return false;
}

CPMonth ZEBCompteLibellesSet::RuleMonth(UInt16 code, CPMonth month)
{
    const SInt16 signedCode = SInt16(code);
    if (signedCode >= 1 && signedCode <= 12)
        return CPMonth(signedCode);
    if (signedCode == kMonthAfter)
        return CPMonth(month % 12 + 1);
    if (signedCode == kMonthBefore)
        return CPMonth(month <= 1 ? 12 : month - 1);
    return month;
}

void ZEBCompteLibellesSet::ApplyRule(const LibelleTelematique& rule, Operation& operation)
{
    if (CPLength(rule.libelle) > 0) {
        const UInt8 n = std::min<UInt8>(CPLength(rule.libelle), UInt8(sizeof operation.libelle - 1));
        operation.libelle[0] = n;
        std::memcpy(operation.libelle + 1, rule.libelle + 1, n);
    }
    operation.mode = rule.mode;
    operation.categorie = rule.categorie;
    operation.affectation = rule.affectation;
    operation.mois = RuleMonth(rule.mois, CPGetMonth(operation.date));
}
