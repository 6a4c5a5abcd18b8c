#include "preferences/ZEBPrefsAddressItems.h"

#include "preferences/ZEBPrefsFormItems.h"

namespace {
constexpr SInt16 kEmailLength = 62;

unsigned char* FieldOf(ZEBUserAddress& a, int n)
{
    unsigned char* fields[10] = {a.lastName, a.firstName, a.address1, a.address2, a.cp,
                                 a.town,     a.country,   a.phone,    a.fax,      a.email};
    return fields[n];
}
SInt16 LengthOf(int n) { return n == 9 ? kEmailLength : 31; }
} // namespace

void ZEBPrefsAddressItems::Build(CPFormView* form, UInt32 firstId)
{
    const SInt16 m = kCPFormAtMargin, l = kCPFormSameLine, a = kCPFormAfterPrevious;
    struct Row {
        const char* label;
        SInt16 labelLeft, labelTop, fieldLeft, fieldWidth;
    };
    const Row rows[10] = {
        {"Nom", m, kCPFormNextColumn, 120, 280},
        {"Prénom", a, l, a, kCPFormUnderPrevious},
        {"Adresse", m, kCPFormNextLine, 120, a},
        {"Complément", m, kCPFormNextLine, 120, a},
        {"CP", m, kCPFormNextLine, 120, 80},
        {"Ville", a, l, a, 260},
        {"Pays", a, l, a, a},
        {"Téléphone", m, kCPFormNextLine, 120, 250},
        {"Fax", a, l, a, a},
        {"Email", m, kCPFormNextLine, 120, a},
    };
    for (int i = 0; i < 10; ++i) {
        const Row& r = rows[i];
        ZEBPrefsLabel(form, form, r.label, firstId + UInt32(2 * i), r.labelLeft, r.labelTop, m);
        mFields[i] = ZEBPrefsField(form, form, LengthOf(i), firstId + UInt32(2 * i + 1), r.fieldLeft, l,
                                   r.fieldWidth);
    }
}

void ZEBPrefsAddressItems::Show(const ZEBUserAddress& address)
{
    ZEBUserAddress copy = address;
    for (int i = 0; i < 10; ++i)
        ZEBPrefsShowText(*mFields[i], FieldOf(copy, i), LengthOf(i));
}

void ZEBPrefsAddressItems::Read(ZEBUserAddress& address)
{
    for (int i = 0; i < 10; ++i)
        ZEBPrefsReadText(*mFields[i], FieldOf(address, i), LengthOf(i));
}
