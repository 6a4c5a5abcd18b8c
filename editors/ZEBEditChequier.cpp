#include "editors/ZEBEditChequier.h"

#include <algorithm>
#include <string>

#include "core/CPAlerts.h"
#include "dialogs/CPDialog.h"
#include "dialogs/CPDialogTextItem.h"
#include "editors/ZEBCompteNoChequieTextItem.h"
#include "editors/ZEBEditorsSupport.h"

namespace {

constexpr SInt32 kChequierDialog = 1210;
enum : SInt16 { kOK = 1, kCancel = 2, kName = 4, kFirst = 6, kCount = 8, kNext = 10, kPrefix = 12 };
constexpr SInt64 kMaxChequeNumber = 9999999;
constexpr UInt8 kChequeNumberSize = 7;   // the characters of an operation's cheque number

} // namespace

namespace ZEBEditors {

bool ZEBEditChequier(StringPtr name, Chequier& record)
{
    CPDialog dialog(kChequierDialog, nullptr, kOK, kCancel);
    CPDialogTextItem nameItem(dialog, kName, name, true, true, 255);
    ZEBCompteNoChequieTextItem firstItem(dialog, kFirst, record.first, 0, kMaxChequeNumber, false);
    CPDialogMinMaxLongTextItem countItem(dialog, kCount, record.number, 1, 32000, false);
    ZEBCompteNoChequieTextItem nextItem(dialog, kNext, record.first + record.next - 1, 0, kMaxChequeNumber, false);
    CPDialogTextItem prefixItem(dialog, kPrefix, record.prefix, false, 6);
    dialog.MoveTo(-1);
    dialog.Show();

    SInt16 previous = 0;
    for (;;) {
        const SInt16 hit = dialog.WaitForAction();
        if (previous == kFirst && hit != kFirst) {
            const SInt32 first = firstItem.GetValue();
            firstItem.SetValue(first);
            const SInt32 next = nextItem.GetValue();
            if (first != 0 && next == 0)
                nextItem.SetValue(first);
            else if (next < first || SInt64(next) >= SInt64(first) + countItem.GetValue())
                nextItem.SetValue(first);
        }
        if (previous == kNext && hit != kNext)
            nextItem.SetValue(nextItem.GetValue());
        previous = hit;

        if (hit == kOK) {
            if (!dialog.ValidateItems())
                continue;
            const SInt32 first = firstItem.GetValue();
            const SInt32 count = countItem.GetValue();
            const SInt32 next = nextItem.GetValue();
            if (next < first || SInt64(next) >= SInt64(first) + count) {
                CPNoteFromList(353, 13);   // "Le n° du prochain chèque est hors du chéquier !"
                nextItem.SelectText();
                continue;
            }
            // The prefix takes the place of the leading zeros of the 7-character number:
            // it must leave the digits of every cheque of the book whole.
            PString prefix;
            prefixItem.GetText(prefix);
            const SInt64 last = SInt64(first) + count - 1;
            const UInt8 digits = UInt8(std::to_string(std::max<SInt64>(last, 0)).size());
            if (prefix.GetLength() + digits > kChequeNumberSize) {
                PString message = PString::FromUTF8("Le préfixe « ");
                message += prefix;
                message += PString::FromUTF8(" » et le numéro " + std::to_string(last) +
                                             " ne tiennent pas dans les 7 caractères d'un numéro de chèque !");
                CPAlert(message);
                prefixItem.SelectText();
                continue;
            }
            PString text;
            nameItem.GetText(text);
            ZEBCopyCut(text, name, 255);
            record.first = first;
            record.number = SInt16(count);
            record.next = SInt16(next - first + 1);
            prefixItem.GetText(text);
            ZEBCopyCut(text, record.prefix, 6);
            return true;
        }
        if (dialog.HandleItemHit(hit))
            return false;
    }
}

} // namespace ZEBEditors
