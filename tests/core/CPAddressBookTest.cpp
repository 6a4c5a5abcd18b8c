// The address book interface's own behaviour, over a fake entry that keeps its phones
// and e-mails in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CPAddressBook.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }
std::string U(const PString& s) { return s.ToUTF8(); }

struct Value {
    OSType kind;
    std::string label, text;   // UTF-8
};

// Only the primitives; SetPhone and the others are the interface's.
class FakeEntry : public CPAddressBookEntry {
public:
    FakeEntry() : CPAddressBookEntry(nullptr) {}
    std::vector<Value> phones, emails;
    CPAddressBookRecord record = 0;

    CPAddressBookRecord GetRecord() override { return record; }
    UInt32 CountPhones() override { return UInt32(phones.size()); }
    bool GetPhone(UInt32 i, OSType& kind, PString& label, PString& number) override { return Get(phones, i, kind, label, number); }
    bool ReplacePhone(UInt32 i, OSType kind, ConstStr255Param label, ConstStr255Param number) override
    {
        return Replace(phones, i, kind, label, number);
    }
    bool AddPhone(OSType kind, ConstStr255Param label, ConstStr255Param number) override
    {
        phones.push_back({kind, U(PString(label)), U(PString(number))});
        return true;
    }
    UInt32 CountEmails() override { return UInt32(emails.size()); }
    bool GetEmail(UInt32 i, OSType& kind, PString& label, PString& a) override { return Get(emails, i, kind, label, a); }
    bool ReplaceEmail(UInt32 i, OSType kind, ConstStr255Param label, ConstStr255Param a) override
    {
        return Replace(emails, i, kind, label, a);
    }
    bool AddEmail(OSType kind, ConstStr255Param label, ConstStr255Param a) override
    {
        emails.push_back({kind, U(PString(label)), U(PString(a))});
        return true;
    }

private:
    static bool Get(const std::vector<Value>& v, UInt32 i, OSType& kind, PString& label, PString& text)
    {
        if (i < 1 || i > v.size())
            return false;
        kind = v[i - 1].kind;
        label = P(v[i - 1].label.c_str());
        text = P(v[i - 1].text.c_str());
        return true;
    }
    static bool Replace(std::vector<Value>& v, UInt32 i, OSType kind, ConstStr255Param label, ConstStr255Param text)
    {
        if (i < 1 || i > v.size())
            return false;
        v[i - 1] = {kind, U(PString(label)), U(PString(text))};
        return true;
    }
};

class EmptyBook : public CPAddressBook {
public:
    OSType GetKind() const override { return 'NONE'; }
    OSType GetFlavor() const override { return 'none'; }
    bool IsAvailable() const override { return false; }
};

}   // namespace

TEST(CPAddressBook, DefaultLabelsOfTheInterface)
{
    FakeEntry entry;
    struct Case {
        OSType kind;
        const char* phone;
        const char* email;
    };
    for (const Case& c : {Case{'home', "Tél personel", "Email personnel"}, Case{'work', "Tél travail", "Email travail"},
                          Case{'mobi', "Portable", ""}, Case{'faxh', "Fax personel", ""},
                          Case{'faxw', "Fax travail", ""}, Case{'zzzz', "", ""}}) {
        PString phone, email;
        entry.GetPhoneLabel(c.kind, phone);
        entry.GetEmailLabel(c.kind, email);
        EXPECT_EQ(U(phone), c.phone);
        EXPECT_EQ(U(email), c.email);
    }
}

TEST(CPAddressBook, SetPhoneReplacesTheFirstOfItsKindOrAddsWithTheKindsLabel)
{
    FakeEntry entry;
    entry.phones = {{'home', "Tél", "01 11"}, {'work', "Bureau", "01 22"}, {'work', "Standard", "01 33"}};
    entry.SetPhone('work', P("09 99"));
    ASSERT_EQ(entry.phones.size(), 3u);
    EXPECT_EQ(entry.phones[1].text, "09 99");
    EXPECT_EQ(entry.phones[1].label, "Bureau");   // its own label kept
    EXPECT_EQ(entry.phones[2].text, "01 33");

    entry.SetPhone('mobi', P("06 00"));
    ASSERT_EQ(entry.phones.size(), 4u);
    EXPECT_EQ(entry.phones[3].kind, OSType('mobi'));
    EXPECT_EQ(entry.phones[3].label, "Portable");

    // By label: ignoring case and accents, and only within the kind.
    entry.SetPhoneWithLabel('work', P("STANDARD"), P("01 44"));
    EXPECT_EQ(entry.phones[2].text, "01 44");
    entry.SetPhoneWithLabel('home', P("Bureau"), P("01 55"));
    ASSERT_EQ(entry.phones.size(), 5u);
    EXPECT_EQ(entry.phones[1].text, "09 99");
    entry.SetPhoneWithLabel('home', P("tel"), P("01 66"));
    EXPECT_EQ(entry.phones[0].text, "01 66");
}

TEST(CPAddressBook, SetEmailWorksAsThePhones)
{
    FakeEntry entry;
    entry.SetEmail('home', P("a@exemple.fr"));
    ASSERT_EQ(entry.emails.size(), 1u);
    EXPECT_EQ(entry.emails[0].label, "Email personnel");
    entry.SetEmail('home', P("b@exemple.fr"));
    ASSERT_EQ(entry.emails.size(), 1u);
    EXPECT_EQ(entry.emails[0].text, "b@exemple.fr");
    entry.SetEmailWithLabel('home', P("email PERSONNEL"), P("c@exemple.fr"));
    EXPECT_EQ(entry.emails.size(), 1u);
    EXPECT_EQ(entry.emails[0].text, "c@exemple.fr");
    entry.SetEmailWithLabel('work', P("Email personnel"), P("d@exemple.fr"));
    EXPECT_EQ(entry.emails.size(), 2u);
}

TEST(CPAddressBook, DefaultsOfABookWithoutStore)
{
    EmptyBook book;
    CPAddressBookRecord record = -1;
    std::unique_ptr<CPAddressBookEntry> entry;
    std::unique_ptr<CPAddressBookSelection> selection;
    EXPECT_FALSE(book.Open());
    EXPECT_EQ(book.CountEntries(), 0u);
    EXPECT_FALSE(book.GetEntry(1, record, &entry));
    EXPECT_FALSE(book.NewEntry(entry));
    EXPECT_FALSE(book.GetAllEntries(selection));
    EXPECT_FALSE(book.Search('city', 'begi', P("par"), selection));
    EXPECT_EQ(entry, nullptr);
    EXPECT_TRUE(book.FindById(P("1234"), record));
    EXPECT_EQ(record, 1234);

    FakeEntry fake;
    fake.record = 42;
    PString id;
    fake.GetIdText(id);
    EXPECT_EQ(U(id), "42");
    EXPECT_FALSE(fake.AddToNote(P("x"), false));
    CPAddressBookEvent event;
    event.GetIdText(id);
    EXPECT_EQ(U(id), "0");
}

TEST(CPAddressBook, NotesJoinedByALineFeedWhenLongerThanOneCharacter)
{
    struct Case {
        const char* note;
        bool first;
        const char* expected;
    };
    for (const Case& c : {Case{"", false, "T"}, Case{"N", false, "T"}, Case{"N", true, "T"},
                          Case{"NN", false, "NN\nT"}, Case{"NN", true, "T\nNN"}}) {
        EXPECT_EQ(U(CPAddressBookJoinNote(P(c.note), P("T"), c.first)), c.expected) << c.note << c.first;
    }
    // Cut at 255 characters.
    const std::string long_note(250, 'n');
    EXPECT_EQ(CPAddressBookJoinNote(P(long_note.c_str()), P("texte ajouté"), false).GetLength(), 255);
}

TEST(CPAddressBook, StreetLines)
{
    const PString street = P("1 rue A\nBât. B");
    struct Read {
        OSType field;
        const char* expected;
    };
    for (const Read& r : {Read{'stre', "1 rue A"}, Read{'stx1', "Bât. B"}, Read{'stx2', ""}})
        EXPECT_EQ(U(CPAddressBookStreetLine(street, r.field)), r.expected);
    EXPECT_EQ(U(CPAddressBookStreetLine(P("a\nb\nc\nd"), 'stx2')), "c");
    EXPECT_EQ(U(CPAddressBookStreetLine(P("seule"), 'stre')), "seule");

    const PString three = CPAddressBookSetStreetLine(street, 'stx2', P("Esc. 3"));
    EXPECT_EQ(U(three), "1 rue A\nBât. B\nEsc. 3");
    EXPECT_EQ(U(CPAddressBookSetStreetLine(three, 'stx1', P(""))), "1 rue A\n\nEsc. 3");
    EXPECT_EQ(U(CPAddressBookSetStreetLine(three, 'stre', P("2 rue C"))), "2 rue C\nBât. B\nEsc. 3");
    // No street yet: any line sets the whole street.
    EXPECT_EQ(U(CPAddressBookSetStreetLine(P(""), 'stx2', P("Esc. 3"))), "Esc. 3");
    // The last two lines emptied leave line 1 alone.
    EXPECT_EQ(U(CPAddressBookSetStreetLine(P("1 rue A\nB"), 'stx1', P(""))), "1 rue A");
}
