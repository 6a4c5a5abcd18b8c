// CPAddressBook: one interface to a personal address book (open it, list, find, search,
// create and remove people) and to its entries' names, kind, phones, e-mail addresses,
// postal addresses, note and SIREN. Implementations replace the operations they can do;
// the others answer their defaults (false, 0, nothing). Indexes count from 1. Entries,
// selections and addresses handed out belong to the caller; an entry must not outlive
// its book, nor an address its entry. Texts are PString (Mac Roman, 255 at most).
//
// Codes: entry kinds 'pers' 'comp'; name fields 'fnam' 'lnam' 'comp' 'web ' 'sire';
// phone kinds 'home' 'work' 'mobi' 'faxh' 'faxw'; e-mail kinds 'home' 'work'; address
// kinds 'home' 'work' 'offi' (a company's work address); address fields 'stre' 'stx1'
// 'stx2' 'city' 'zip ' 'stat' 'coun'; search fields 'fnam' 'lnam' 'comp' 'city' 'zip ';
// comparisons 'equa' (equal) and 'begi' (begins with), both ignoring case.
#pragma once

#include <cstdint>
#include <memory>

#include "core/CPTypes.h"
#include "core/text/PString.h"

using CPAddressBookRecord = std::intptr_t;   // the implementation's reference to a person

class CPAddressBookEntry;
class CPAddressBookSelection;
class CPAddressBookAddress;

class CPAddressBook {
public:
    virtual ~CPAddressBook() = default;

    virtual OSType GetKind() const = 0;
    virtual OSType GetFlavor() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool Open() { return false; }
    virtual void Close() {}
    virtual UInt32 CountEntries() { return 0; }
    // entry may be null when only the record is wanted.
    virtual bool GetEntry(UInt32 index, CPAddressBookRecord& record, std::unique_ptr<CPAddressBookEntry>* entry);
    // Default: the text's integer value is the reference.
    virtual bool FindById(ConstStr255Param id, CPAddressBookRecord& record);
    virtual bool MakeEntry(CPAddressBookRecord record, std::unique_ptr<CPAddressBookEntry>& entry);
    virtual bool NewEntry(std::unique_ptr<CPAddressBookEntry>& entry);
    virtual bool RemoveEntry(CPAddressBookRecord record);
    virtual bool GetAllEntries(std::unique_ptr<CPAddressBookSelection>& selection);
    virtual bool Search(OSType field, OSType comparison, ConstStr255Param text,
                        std::unique_ptr<CPAddressBookSelection>& selection);
};

class CPAddressBookSelection {
public:
    explicit CPAddressBookSelection(CPAddressBook* book) : mBook(book) {}
    virtual ~CPAddressBookSelection() = default;

    virtual UInt32 Count() { return 0; }
    virtual bool GetEntry(UInt32 index, CPAddressBookRecord& record, std::unique_ptr<CPAddressBookEntry>* entry);

protected:
    CPAddressBook* mBook;
};

class CPAddressBookEntry {
public:
    explicit CPAddressBookEntry(CPAddressBook* book) : mBook(book) {}
    virtual ~CPAddressBookEntry() = default;

    // Default: the decimal text of GetRecord.
    virtual void GetIdText(PString& text);
    virtual CPAddressBookRecord GetRecord() { return 0; }
    virtual OSType GetKind() { return 0; }
    virtual void SetKind(OSType kind) { (void)kind; }
    virtual bool GetText(OSType field, PString& text);
    virtual bool SetText(OSType field, ConstStr255Param text);
    virtual bool Save() { return false; }

    virtual UInt32 CountAddresses() { return 0; }
    virtual bool GetAddress(UInt32 index, std::unique_ptr<CPAddressBookAddress>& address);
    virtual bool FindAddress(OSType kind, std::unique_ptr<CPAddressBookAddress>& address);
    virtual bool FindAddressByLabel(ConstStr255Param label, std::unique_ptr<CPAddressBookAddress>& address);
    virtual bool NewAddress(OSType kind, std::unique_ptr<CPAddressBookAddress>& address);
    virtual void RemoveAddress(UInt32 index) { (void)index; }

    virtual UInt32 CountPhones() { return 0; }
    virtual bool GetPhone(UInt32 index, OSType& kind, PString& label, PString& number);
    virtual bool ReplacePhone(UInt32 index, OSType kind, ConstStr255Param label, ConstStr255Param number);
    // The first phone of that kind whose label equals label (ignoring case and accents)
    // is replaced; with none, the phone is added.
    virtual void SetPhoneWithLabel(OSType kind, ConstStr255Param label, ConstStr255Param number);
    // The first phone of that kind is replaced; with none, added with GetPhoneLabel.
    virtual void SetPhone(OSType kind, ConstStr255Param number);
    virtual bool AddPhone(OSType kind, ConstStr255Param label, ConstStr255Param number);
    virtual void RemovePhone(UInt32 index) { (void)index; }
    virtual void GetPhoneLabel(OSType kind, PString& text);

    virtual UInt32 CountEmails() { return 0; }
    virtual bool GetEmail(UInt32 index, OSType& kind, PString& label, PString& address);
    virtual bool ReplaceEmail(UInt32 index, OSType kind, ConstStr255Param label, ConstStr255Param address);
    virtual void SetEmailWithLabel(OSType kind, ConstStr255Param label, ConstStr255Param address);
    virtual void SetEmail(OSType kind, ConstStr255Param address);
    virtual bool AddEmail(OSType kind, ConstStr255Param label, ConstStr255Param address);
    virtual void RemoveEmail(UInt32 index) { (void)index; }
    virtual void GetEmailLabel(OSType kind, PString& text);

    virtual bool ClearNote() { return false; }
    virtual bool SetNote(ConstStr255Param text);
    virtual bool AddToNote(ConstStr255Param text, bool first);

protected:
    CPAddressBook* mBook;
};

class CPAddressBookAddress {
public:
    CPAddressBookAddress(CPAddressBook* book, CPAddressBookEntry* entry) : mBook(book), mEntry(entry) {}
    virtual ~CPAddressBookAddress() = default;

    virtual bool GetText(OSType field, PString& text);
    virtual bool SetText(OSType field, ConstStr255Param text);
    virtual bool Save() { return false; }

protected:
    CPAddressBook* mBook;
    CPAddressBookEntry* mEntry;
};

class CPAddressBookEvent {
public:
    explicit CPAddressBookEvent(void* data = nullptr) : mData(data) {}
    virtual ~CPAddressBookEvent() = default;

    // The decimal text of GetId.
    virtual void GetIdText(PString& text);
    virtual UInt32 GetId() { return 0; }

protected:
    void* mData;
};

// What the implementations share.
// The note after AddToNote: a note of more than one character is joined to the text by
// a line feed (the text first when first is set); otherwise the text alone.
PString CPAddressBookJoinNote(ConstStr255Param note, ConstStr255Param text, bool first);
// Line 'stre', 'stx1' or 'stx2' of a street whose lines are separated by line feeds; a
// line that does not exist reads as empty.
PString CPAddressBookStreetLine(ConstStr255Param street, OSType field);
// The street with line 'stre', 'stx1' or 'stx2' (the rest of the text, for 'stx2')
// replaced by text; an empty street becomes the text.
PString CPAddressBookSetStreetLine(ConstStr255Param street, OSType field, ConstStr255Param text);
