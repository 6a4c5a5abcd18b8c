#include "records/descriptors/ZEBTitreDataStructure.h"

#include <algorithm>

namespace {

constexpr SInt16 kSplitsField = 10;

void Append(PString& text, ConstStr255Param more) { text += more; }

} // namespace

ZEBTitreDataStructure::ZEBTitreDataStructure(CPResourceSet* set, bool withoutSplits)
    : ZEBRecordDataStructure_T(withoutSplits ? kFieldCount - 1 : kFieldCount, set, kNamesList,
                               {
                                   {2, 'isin', 'pstr', offsetof(Titre, codeISIN), 13},
                                   {3, 'sico', 'pstr', offsetof(Titre, codeSICOVAM), 11},
                                   {4, 'iqty', 'num ', offsetof(Titre, initialQuantity), 8},
                                   {5, 'isol', 'num ', offsetof(Titre, initialSolde), 8},
                                   {6, 'ipmp', 'num ', offsetof(Titre, initialPAMP), 8},
                                   {7, 'acha', 'num ', offsetof(Titre, coursAchat), 8},
                                   {8, 'vent', 'num ', offsetof(Titre, coursVente), 8},
                                   {9, 'updt', 'date', offsetof(Titre, dateMAJ), 4},
                                   {10, 'spli', 'pstr', offsetof(Titre, splits), 256},
                               })
{
}

void ZEBTitreSplitsToText(const Titre& titre, StringPtr out)
{
    PString text;
    const SInt16 count = std::clamp<SInt16>(titre.nbOfSplits, 0, kTitreMaxSplits);
    for (SInt16 i = 0; i < count; ++i) {
        const TitreSplit split = titre.splits[i];
        Append(text, PString("{"));
        Append(text, CPDateToString(split.date));
        Append(text, PString(","));
        Append(text, CPIntToString(split.from));
        Append(text, PString(","));
        Append(text, CPIntToString(split.to));
        Append(text, PString("}"));
    }
    text.CopyTo(out);
}

void ZEBTextToTitreSplits(ConstStr255Param text, Titre& titre)
{
    TitreSplit splits[kTitreMaxSplits];
    SInt16 count = 0;
    const int length = CPLength(text);
    int start = 1;
    for (int close = 1; close <= length; ++close) {
        if (text[close] != '}')
            continue;
        // One group without its braces.
        PString group;
        for (int i = start; i < close; ++i)
            if (text[i] != '{')
                group += text[i];
        start = close + 1;

        const auto bytes = group.Bytes();
        const auto comma = bytes.find(',');
        if (comma == std::string_view::npos)
            continue;
        CPDate date = 0;
        const PString datePart(group, 1, SInt16(comma));
        if (!CPStringToDate(datePart, date) || date == kCPNoDate)
            continue;
        const auto rest = bytes.substr(comma + 1);
        const auto second = rest.find(',');
        const PString from(PString(std::string(rest.substr(0, second)).c_str()));
        const PString to(second == std::string_view::npos ? PString()
                                                          : PString(std::string(rest.substr(second + 1)).c_str()));
        if (count == kTitreMaxSplits)
            continue;   // beyond the record's room
        TitreSplit& split = splits[count++];
        split.date = date;
        split.from = SInt16(CPStringToInt(from));
        split.to = SInt16(CPStringToInt(to));
    }
    for (SInt16 i = 0; i < kTitreMaxSplits; ++i) {
        TitreSplit split;
        TitreSplit::Init(split);
        titre.splits[i] = i < count ? splits[i] : split;
    }
    titre.nbOfSplits = count;
}

void ZEBTitreDataStructure::GetRecordField(ResID id, const Titre& rec, SInt16 n, void* value, bool numeric) const
{
    if (n == kSplitsField)
        ZEBTitreSplitsToText(rec, static_cast<StringPtr>(value));
    else
        ZEBRecordDataStructure_T::GetRecordField(id, rec, n, value, numeric);
}

void ZEBTitreDataStructure::SetRecordField(ResID id, Titre& rec, SInt16 n, const void* value) const
{
    if (n == kSplitsField)
        ZEBTextToTitreSplits(static_cast<ConstStr255Param>(value), rec);
    else
        ZEBRecordDataStructure_T::SetRecordField(id, rec, n, value);
}
