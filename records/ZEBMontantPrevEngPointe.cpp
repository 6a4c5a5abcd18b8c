#include "records/ZEBMontantPrevEngPointe.h"

ZEBMontantPrevEngPointe::ZEBMontantPrevEngPointe(CPModelObject* parent, const MontantSet& value, OSType classCode)
    : CPTempModelObject(parent, classCode), mValue(value)
{
}

bool ZEBMontantPrevEngPointe::GetProperty(OSType property, CPModelValue& value)
{
    switch (property) {
    case kZEBPropPrevu:
        value.SetNumber(mValue.prevu);
        return true;
    case kZEBPropEngage:
        value.SetNumber(mValue.engage);
        return true;
    case kZEBPropPointe:
        value.SetNumber(mValue.pointe);
        return true;
    case kZEBPropPEPTotal:
        value.SetNumber(mValue.Total());
        return true;
    default:
        return CPTempModelObject::GetProperty(property, value);
    }
}

bool ZEBMontantPrevEngPointe::SetProperty(OSType, const CPModelValue&)
{
    return false;
}

ZEBMontantDepRec::ZEBMontantDepRec(CPModelObject* parent, const ExtMontant& value)
    : CPTempModelObject(parent, 'mDR '), mValue(value)
{
}

bool ZEBMontantDepRec::GetProperty(OSType property, CPModelValue& value)
{
    switch (property) {
    case kZEBPropDepense:
        value.SetNumber(mValue.depense);
        return true;
    case kZEBPropRecette:
        value.SetNumber(mValue.recette);
        return true;
    case kZEBPropDRTotal:
        value.SetNumber(mValue.Solde());
        return true;
    default:
        return CPTempModelObject::GetProperty(property, value);
    }
}

bool ZEBMontantDepRec::SetProperty(OSType, const CPModelValue&)
{
    return false;
}

ZEBMontantDepRecPrevEngPointe::ZEBMontantDepRecPrevEngPointe(CPModelObject* parent, const ExtMontantSet& value,
                                                             OSType classCode)
    : CPTempModelObject(parent, classCode), mValue(value)
{
}

bool ZEBMontantDepRecPrevEngPointe::GetProperty(OSType property, CPModelValue& value)
{
    if (property == kZEBPropDRPTotal) {
        value.SetNumber(mValue.TotalAll());
        return true;
    }
    return CPTempModelObject::GetProperty(property, value);
}

bool ZEBMontantDepRecPrevEngPointe::GetPropertyObject(OSType property, CPModelObjectPtr& object)
{
    if (property == kZEBPropDRPDepense) {
        object = std::make_unique<ZEBMontantPrevEngPointe>(this, mValue.depense);
        return true;
    }
    if (property == kZEBPropDRPRecette) {
        object = std::make_unique<ZEBMontantPrevEngPointe>(this, mValue.recette);
        return true;
    }
    return CPTempModelObject::GetPropertyObject(property, object);
}

bool ZEBMontantDepRecPrevEngPointe::SetProperty(OSType, const CPModelValue&)
{
    return false;
}
