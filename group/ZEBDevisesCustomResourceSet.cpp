#include "group/ZEBDevisesCustomResourceSet.h"

#include "core/CPFinance.h"
#include "core/CPRect.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"

namespace {
constexpr SInt16 kMarksList = 425;
constexpr SInt16 kOpenItem = 40;        // " ("
constexpr SInt16 kCloseItem = 41;       // ")"
constexpr SInt16 kEuroZoneItem = 42;    // " [Zone Euro]"
constexpr SInt16 kReferenceItem = 43;   // " [Référence]"
constexpr CPRGBColor kEuroZoneColor = {0x0000, 0x0000, 0xD400};

bool IsLegacyEuro(ConstStr255Param codeText)
{
    double rate = 0;
    return CPEuroRate(ZEBUserCurrencies::CurrencyCodeFromText(codeText), rate);
}
} // namespace

ZEBDevisesCustomResourceSet::ZEBDevisesCustomResourceSet(CPResourceSet* devises) : CPSubResourceSet(devises) {}

bool ZEBDevisesCustomResourceSet::Matches(ConstStr255Param, const void*, SInt32) { return true; }

StringPtr ZEBDevisesCustomResourceSet::GetName(ResID id, StringPtr outName)
{
    CPResourceSet* devises = GetBaseSet();
    outName[0] = 0;
    if (!devises->Exists(id))
        return devises->GetName(id, outName);
    Str255 code = {};
    devises->GetName(id, code);
    PString name(code);
    Devise devise;
    if (devises->SafeRead(id, &devise, SInt32(sizeof devise))) {
        name += PString(kMarksList, kOpenItem);
        name += PString(devise.monnaie, 31);
        name += PString(kMarksList, kCloseItem);
    }
    if (IsLegacyEuro(code))
        name += PString(kMarksList, kEuroZoneItem);
    if (id == kZEBReferenceCurrencyID)
        name += PString(kMarksList, kReferenceItem);
    name.CopyTo(outName);
    return outName;
}

void ZEBDevisesCustomResourceSet::NameAt(SInt16 position, StringPtr outName) { GetName(IdAt(position), outName); }

bool ZEBDevisesCustomResourceSet::GetDisplayColor(ResID id, CPRGBColor& outColor)
{
    if (id == kZEBReferenceCurrencyID) {
        outColor = kZEBReferenceCurrencyColor;
        return true;
    }
    CPResourceSet* devises = GetBaseSet();
    if (!devises->Exists(id))
        return devises->GetDisplayColor(id, outColor);
    Str255 code = {};
    devises->GetName(id, code);
    if (!IsLegacyEuro(code))
        return false;
    outColor = kEuroZoneColor;
    return true;
}
