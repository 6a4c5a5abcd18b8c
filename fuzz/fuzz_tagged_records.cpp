// Tagged records (the criteria lists of selections and filters): checked, decoded into
// a selection and matched against an operation, in both byte orders; the list read once
// answers as its bytes.
#include <cstring>

#include "core/CPMemory.h"
#include "core/formats/CPTaggedRecord.h"
#include "fuzz/FuzzSupport.h"
#include "records/Operation.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBSelectionMatcher.h"
#include "tests/records/SelectionAccount.h"

namespace {

bool ReadEveryValue(void*, void*, Handle record, const CPDataEncoding& context, UInt16, UInt8, UInt8,
                    const CPTaggedValueHeader& value, UInt32& position)
{
    Str255 text;
    switch (value.type) {
    case kCPTaggedString:
        CPTaggedRecord::ReadStringValue(record, context, position, value, text);
        return text[0] != 0;
    case kCPTaggedCents:
    case kCPTaggedCents64:
        return CPTaggedRecord::ReadAmountValue(record, context, position, value) > 0;
    case kCPTaggedLong:
        return CPTaggedRecord::ReadIntValue(record, context, position, value) != 0;
    default:
        CPTaggedRecord::SkipValue(record, context, position, value);
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    for (CPDataEncoding format : {CPDataEncoding::BigEndian(), CPDataEncoding::Native()}) {
        Handle h = nullptr;
        if (PtrToHand(data, &h, UInt32(size)) != noErr || !h)
            return 0;
        if (CPTaggedRecord::Validate(h, format)) {
            CPTaggedHeader header{};
            UInt32 position = 0;
            if (CPTaggedRecord::ReadHeader(h, format, header, position))
                CPTaggedRecord::Walk(nullptr, nullptr, h, format, header, position, ReadEveryValue);
            CPTaggedEntryHeader entry{};
            UInt32 at = 0;
            CPTaggedRecord::FindEntry(h, format, 1, entry, at);
        }
        SelectionAccount account(format);
        SelectionAccount::AddNamed(account.categories, 1, "Loyer");
        SelectionAccount::AddNamed(account.modes, 1, "Chèque");
        ZEBSelectionMask mask;
        mask.DecodeForAccount(h, format, account);
        Operation op;
        op.montant = -12.5;
        op.categorie = 1;
        const bool met = ZEBSelectionMask::MatchOperation(account, op, h, format);
        SousOperation sop;
        const bool subMet = ZEBSelectionMask::MatchSousOperation(account, op, sop, h, format);
        // The list read once answers as its bytes do.
        const ZEBSelectionMatcher matcher(h, format);
        if (matcher.MatchOperation(account, op) != met || matcher.MatchSousOperation(account, op, sop) != subMet)
            __builtin_trap();
        ZEBSelectionMask::IncludesSousOperations(h, format);
        DisposeHandle(h);
    }
    return 0;
}
