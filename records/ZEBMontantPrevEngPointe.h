// Model objects of amount aggregates: value nodes made on demand by the report nodes
// and the account's status totals, holding a copy of their value. Values are numbers.
//
//   ZEBMontantPrevEngPointe ('mPEP'), a MontantSet: 'pepP' planned, 'pepE' committed,
//     'pepT' reconciled, 'pep∑' their total (the last character is Mac Roman 0xB7).
//   ZEBMontantDepRec ('mDR '), an ExtMontant: 'drDe' expense, 'drRe' income,
//     'drTo' income - expense.
//   ZEBMontantDepRecPrevEngPointe ('mDRP'), an ExtMontantSet: 'drpT' the sum of the six
//     amounts; property objects 'drpD' (the expense MontantSet) and 'drpR' (the income).
//
// None of them accepts a property change.
#pragma once

#include "records/Montant.h"
#include "storage/CPModelObject.h"

constexpr OSType kZEBPropPrevu = 'pepP';
constexpr OSType kZEBPropEngage = 'pepE';
constexpr OSType kZEBPropPointe = 'pepT';
constexpr OSType kZEBPropPEPTotal = 0x706570B7;   // 'pep' + Mac Roman 0xB7 (∑)
constexpr OSType kZEBPropDepense = 'drDe';
constexpr OSType kZEBPropRecette = 'drRe';
constexpr OSType kZEBPropDRTotal = 'drTo';
constexpr OSType kZEBPropDRPTotal = 'drpT';
constexpr OSType kZEBPropDRPDepense = 'drpD';
constexpr OSType kZEBPropDRPRecette = 'drpR';

class ZEBMontantPrevEngPointe : public CPTempModelObject {
public:
    ZEBMontantPrevEngPointe(CPModelObject* parent, const MontantSet& value, OSType classCode = 'mPEP');
    const MontantSet& GetValue() const { return mValue; }
    bool GetProperty(OSType property, CPModelValue& value) override;
    bool SetProperty(OSType property, const CPModelValue& value) override;

private:
    MontantSet mValue;
};

class ZEBMontantDepRec : public CPTempModelObject {
public:
    ZEBMontantDepRec(CPModelObject* parent, const ExtMontant& value);
    const ExtMontant& GetValue() const { return mValue; }
    bool GetProperty(OSType property, CPModelValue& value) override;
    bool SetProperty(OSType property, const CPModelValue& value) override;

private:
    ExtMontant mValue;
};

class ZEBMontantDepRecPrevEngPointe : public CPTempModelObject {
public:
    ZEBMontantDepRecPrevEngPointe(CPModelObject* parent, const ExtMontantSet& value, OSType classCode = 'mDRP');
    const ExtMontantSet& GetValue() const { return mValue; }
    bool GetProperty(OSType property, CPModelValue& value) override;
    bool GetPropertyObject(OSType property, CPModelObjectPtr& object) override;
    bool SetProperty(OSType property, const CPModelValue& value) override;

private:
    ExtMontantSet mValue;
};
