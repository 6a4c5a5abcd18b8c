// A contact of the desktop's address book, as its vCard text: read as the program reads
// an entry (names, kind, addresses, phones, emails), never stored.
#include "desktop/MacAppleAddressBook.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    static MacAppleAddressBook book;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<CPAddressBookEntry> entry = book.EntryFromVCard(text);
    if (!entry)
        return 0;
    PString value, label;
    entry->GetIdText(value);
    const OSType kind = entry->GetKind();
    for (OSType field : {OSType('fnam'), OSType('lnam'), OSType('comp'), OSType('web '), OSType('sire'),
                         OSType('note')})
        entry->GetText(field, value);
    for (UInt32 i = 1; i <= entry->CountAddresses() + 1; ++i) {
        std::unique_ptr<CPAddressBookAddress> address;
        if (!entry->GetAddress(i, address))
            continue;
        for (OSType field : {OSType('city'), OSType('zip '), OSType('stat'), OSType('coun'), OSType('stre'),
                             OSType('stx1'), OSType('stx2')})
            address->GetText(field, value);
    }
    for (OSType k : {OSType('work'), OSType('home'), OSType('offi'), OSType('othr')}) {
        std::unique_ptr<CPAddressBookAddress> address;
        entry->FindAddress(k, address);
    }
    for (UInt32 i = 1; i <= entry->CountPhones() + 1; ++i) {
        OSType phoneKind = 0;
        entry->GetPhone(i, phoneKind, label, value);
    }
    for (UInt32 i = 1; i <= entry->CountEmails() + 1; ++i) {
        OSType emailKind = 0;
        entry->GetEmail(i, emailKind, label, value);
    }
    if (kind != OSType('comp') && kind != OSType('pers'))
        __builtin_trap();
    if (entry->Save())
        __builtin_trap();
    return 0;
}

// The vCard parser of the address book library keeps a string of a malformed card it
// never frees: its leak, not the reader's. Its stack goes through the library only when
// walked slowly (glib is built without frame pointers).
extern "C" const char* __lsan_default_suppressions() { return "leak:libebook-contacts-1.2.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
