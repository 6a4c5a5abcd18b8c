// MacAppleAddressBook: the address book interface over the desktop's address book
// (Evolution Data Server's default book, on the session bus). Names are on N and ORG,
// the home page on URL, phones on TEL (TYPE home, work, cell, fax), e-mails on EMAIL,
// postal addresses on ADR (street lines joined by line feeds), the note on NOTE, the
// kind and the SIREN on X-ZEB-KIND and X-ZEB-SIREN. Without the store IsAvailable is
// false and every operation answers its default; a store that stops answering makes
// each operation answer false within 5 s.
#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CPAddressBook.h"

typedef struct _EBookClient EBookClient;
typedef struct _EContact EContact;

class MacAppleAddressBook : public CPAddressBook {
public:
    MacAppleAddressBook();
    ~MacAppleAddressBook() override;

    OSType GetKind() const override { return 'EDSX'; }
    OSType GetFlavor() const override { return 'vcrd'; }
    bool IsAvailable() const override;
    bool Open() override;
    void Close() override;
    UInt32 CountEntries() override;
    bool GetEntry(UInt32 index, CPAddressBookRecord& record, std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool FindById(ConstStr255Param id, CPAddressBookRecord& record) override;
    bool MakeEntry(CPAddressBookRecord record, std::unique_ptr<CPAddressBookEntry>& entry) override;
    bool NewEntry(std::unique_ptr<CPAddressBookEntry>& entry) override;
    bool RemoveEntry(CPAddressBookRecord record) override;
    bool GetAllEntries(std::unique_ptr<CPAddressBookSelection>& selection) override;
    bool Search(OSType field, OSType comparison, ConstStr255Param text,
                std::unique_ptr<CPAddressBookSelection>& selection) override;

    // The book's side of its entries and selections.
    EBookClient* Client() const { return mClient; }
    CPAddressBookRecord Intern(const std::string& uid);   // a record stays while the book lives
    std::string UidOf(CPAddressBookRecord record) const;
    // The stored contact (null when there is none); the caller unrefs it.
    EContact* Fetch(const std::string& uid);
    bool Store(EContact* contact, bool add);   // adds (the uid is set) or replaces
    std::unique_ptr<CPAddressBookEntry> EntryOver(CPAddressBookRecord record);
    // An entry over a contact given as its vCard text, read as the book reads its
    // contacts (null when the text holds none); on a book that is not open it is never
    // stored.
    std::unique_ptr<CPAddressBookEntry> EntryFromVCard(const std::string& vcard);

private:
    // Every contact's uid, in a stable order; ok false when the store did not answer.
    std::vector<std::string> AllUids(bool& ok);

    EBookClient* mClient = nullptr;
    mutable int mAvailable = -1;   // -1 not asked yet
    std::vector<std::string> mRecords;   // record n is mRecords[n - 1]
};
