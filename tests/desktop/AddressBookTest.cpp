// The desktop's address book, in the private session bus of the test command; without
// one the store tests skip, saying why (tests/desktop/StoreAvailability.h).
#include <gtest/gtest.h>

#include <libebook/libebook.h>

#include <cstdlib>
#include <string>

#include "desktop/MacAppleAddressBook.h"
#include "tests/desktop/StoreAvailability.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

// An open book emptied of earlier tests' people.
struct Book {
    ScriptedServices services;
    MacAppleAddressBook book;
    bool open = false;
    Book()
    {
        open = book.Open();
        std::unique_ptr<CPAddressBookSelection> all;
        if (open && book.GetAllEntries(all)) {
            for (UInt32 i = 1; i <= all->Count(); ++i) {
                CPAddressBookRecord r = 0;
                if (all->GetEntry(i, r, nullptr))
                    book.RemoveEntry(r);
            }
        }
    }
    std::string Logs() const
    {
        std::string all;
        for (const auto& line : services.logLines)
            all += line + "\n";
        return all;
    }
    // A saved person; its record.
    CPAddressBookRecord Add(const char* first, const char* last, OSType kind = 'pers')
    {
        std::unique_ptr<CPAddressBookEntry> e;
        EXPECT_TRUE(book.NewEntry(e));
        e->SetText('fnam', P(first));
        e->SetText('lnam', P(last));
        EXPECT_TRUE(e->Save()) << Logs();
        e->SetKind(kind);
        return e->GetRecord();
    }
    std::unique_ptr<CPAddressBookEntry> Entry(CPAddressBookRecord r)
    {
        std::unique_ptr<CPAddressBookEntry> e;
        EXPECT_TRUE(book.MakeEntry(r, e));
        return e;
    }
};

std::string Text(CPAddressBookEntry& e, OSType field)
{
    PString t;
    return e.GetText(field, t) ? t.ToUTF8() : "<none>";
}

std::string Text(CPAddressBookAddress& a, OSType field)
{
    PString t;
    return a.GetText(field, t) ? t.ToUTF8() : "<none>";
}

}   // namespace

TEST(DesktopAddressBook, EntriesByIndexAndChangesPendingUntilSave)
{
    REQUIRE_ADDRESS_BOOK();
    Book b;
    ASSERT_TRUE(b.open) << b.Logs();
    EXPECT_EQ(b.book.GetKind(), OSType('EDSX'));
    EXPECT_TRUE(b.book.IsAvailable());
    b.Add("Anne", "Martin");
    b.Add("Bruno", "Petit");
    b.Add("Céline", "Durand");
    ASSERT_EQ(b.book.CountEntries(), 3u);
    CPAddressBookRecord r = 0;
    EXPECT_FALSE(b.book.GetEntry(0, r, nullptr));
    EXPECT_FALSE(b.book.GetEntry(4, r, nullptr));
    std::unique_ptr<CPAddressBookSelection> all;
    ASSERT_TRUE(b.book.GetAllEntries(all));
    CPAddressBookRecord last = 0;
    ASSERT_TRUE(all->GetEntry(3, last, nullptr));
    std::unique_ptr<CPAddressBookEntry> entry;
    ASSERT_TRUE(b.book.GetEntry(3, r, &entry));
    EXPECT_EQ(r, last);

    const std::string before = Text(*entry, 'fnam');
    entry->SetText('fnam', P("Anne"));
    EXPECT_EQ(Text(*entry, 'fnam'), "Anne");
    entry.reset();   // dropped without Save
    EXPECT_EQ(Text(*b.Entry(r), 'fnam'), before);

    // The id text finds the same person.
    PString id;
    b.Entry(r)->GetIdText(id);
    CPAddressBookRecord found = 0;
    ASSERT_TRUE(b.book.FindById(id, found));
    EXPECT_EQ(found, r);
    EXPECT_TRUE(b.book.FindById(P("pas-un-contact"), found));
    EXPECT_EQ(found, 0);
}

TEST(DesktopAddressBook, NamesKindSirenAndNoteReachTheCard)
{
    REQUIRE_ADDRESS_BOOK();
    Book b;
    ASSERT_TRUE(b.open) << b.Logs();
    std::unique_ptr<CPAddressBookEntry> e;
    ASSERT_TRUE(b.book.NewEntry(e));
    e->SetText('comp', P("Boulangerie Dupré"));
    e->SetText('web ', P("https://boulangerie.example"));
    e->SetText('sire', P("123456789"));
    e->SetNote(P("NN"));
    ASSERT_TRUE(e->Save());
    e->SetKind('comp');
    const CPAddressBookRecord r = e->GetRecord();
    auto read = b.Entry(r);
    EXPECT_EQ(read->GetKind(), OSType('comp'));
    EXPECT_EQ(Text(*read, 'comp'), "Boulangerie Dupré");
    EXPECT_EQ(Text(*read, 'web '), "https://boulangerie.example");
    EXPECT_EQ(Text(*read, 'sire'), "123456789");
    EXPECT_FALSE(read->SetText('zzzz', P("x")));
    ASSERT_TRUE(read->AddToNote(P("T"), true));
    ASSERT_TRUE(read->Save());

    PString id;
    read->GetIdText(id);
    EContact* card = b.book.Fetch(id.ToUTF8());
    ASSERT_NE(card, nullptr);
    gchar* vcard = e_vcard_to_string(E_VCARD(card), EVC_FORMAT_VCARD_30);
    const std::string text = vcard;
    g_free(vcard);
    g_object_unref(card);
    EXPECT_NE(text.find("X-ZEB-KIND:comp"), std::string::npos) << text;
    EXPECT_NE(text.find("X-ZEB-SIREN:123456789"), std::string::npos) << text;
    EXPECT_NE(text.find("ORG:Boulangerie Dupré"), std::string::npos) << text;
    EXPECT_NE(text.find("NOTE:T\\nNN"), std::string::npos) << text;
}

TEST(DesktopAddressBook, PhonesAndEmails)
{
    REQUIRE_ADDRESS_BOOK();
    Book b;
    ASSERT_TRUE(b.open) << b.Logs();
    const CPAddressBookRecord r = b.Add("Anne", "Martin");
    {
        auto e = b.Entry(r);
        EXPECT_TRUE(e->AddPhone('mobi', P(""), P("")));
        EXPECT_EQ(e->CountPhones(), 0u);
        EXPECT_FALSE(e->AddPhone('zzzz', P(""), P("01")));
        ASSERT_TRUE(e->AddPhone('work', P(""), P("01 11 11 11 11")));
        ASSERT_TRUE(e->AddPhone('work', P(""), P("01 22 22 22 22")));
        ASSERT_TRUE(e->AddPhone('faxh', P(""), P("01 33 33 33 33")));
        e->SetEmail('home', P("anne@exemple.fr"));
        ASSERT_TRUE(e->Save());
    }
    {
        auto e = b.Entry(r);
        ASSERT_EQ(e->CountPhones(), 3u);
        e->SetPhone('work', P("09 99 99 99 99"));
        ASSERT_TRUE(e->Save());
    }
    auto e = b.Entry(r);
    ASSERT_EQ(e->CountPhones(), 3u);
    struct Want {
        OSType kind;
        const char* label;
        const char* number;
    };
    const Want want[] = {{'work', "Tel travail", "09 99 99 99 99"},
                         {'work', "Tel travail", "01 22 22 22 22"},
                         {'faxh', "Fax", "01 33 33 33 33"}};
    for (UInt32 i = 1; i <= 3; ++i) {
        OSType kind = 0;
        PString label, number;
        ASSERT_TRUE(e->GetPhone(i, kind, label, number));
        EXPECT_EQ(kind, want[i - 1].kind) << i;
        EXPECT_EQ(label.ToUTF8(), want[i - 1].label) << i;
        EXPECT_EQ(number.ToUTF8(), want[i - 1].number) << i;
    }
    OSType kind = 0;
    PString label, address;
    ASSERT_EQ(e->CountEmails(), 1u);
    ASSERT_TRUE(e->GetEmail(1, kind, label, address));
    EXPECT_EQ(kind, OSType('home'));
    EXPECT_EQ(label.ToUTF8(), "Email");
    EXPECT_EQ(address.ToUTF8(), "anne@exemple.fr");

    // Every phone and e-mail removed: the card keeps none.
    while (e->CountPhones())
        e->RemovePhone(1);
    e->RemoveEmail(1);
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(b.Entry(r)->CountPhones(), 0u);
    EXPECT_EQ(b.Entry(r)->CountEmails(), 0u);
}

TEST(DesktopAddressBook, AddressesStreetLinesAndTheCompanysOffice)
{
    REQUIRE_ADDRESS_BOOK();
    Book b;
    ASSERT_TRUE(b.open) << b.Logs();
    const CPAddressBookRecord person = b.Add("Anne", "Martin");
    const CPAddressBookRecord company = b.Add("", "SARL Dupré", 'comp');
    for (CPAddressBookRecord r : {person, company}) {
        auto e = b.Entry(r);
        std::unique_ptr<CPAddressBookAddress> a;
        ASSERT_TRUE(e->NewAddress(r == company ? 'offi' : 'work', a));
        a->SetText('stre', P("1 rue A\nBât. B"));
        a->SetText('city', P("Paris"));
        a->SetText('zip ', P("75011"));
        ASSERT_TRUE(a->Save()) << b.Logs();
    }
    std::unique_ptr<CPAddressBookAddress> a;
    EXPECT_TRUE(b.Entry(company)->FindAddress('offi', a));
    EXPECT_FALSE(b.Entry(company)->FindAddress('work', a));
    EXPECT_TRUE(b.Entry(person)->FindAddress('work', a));
    EXPECT_FALSE(b.Entry(person)->FindAddress('offi', a));

    auto e = b.Entry(person);
    ASSERT_TRUE(e->FindAddress('work', a));
    EXPECT_EQ(Text(*a, 'stre'), "1 rue A");
    EXPECT_EQ(Text(*a, 'stx1'), "Bât. B");
    EXPECT_EQ(Text(*a, 'stx2'), "");
    EXPECT_EQ(Text(*a, 'city'), "Paris");
    EXPECT_EQ(Text(*a, 'zip '), "75011");
    a->SetText('stx2', P("Esc. 3"));
    ASSERT_TRUE(a->Save());
    a->SetText('stx1', P(""));
    ASSERT_TRUE(a->Save());
    auto again = b.Entry(person);
    ASSERT_EQ(again->CountAddresses(), 1u);
    ASSERT_TRUE(again->GetAddress(1, a));
    EXPECT_EQ(Text(*a, 'stre'), "1 rue A");
    EXPECT_EQ(Text(*a, 'stx1'), "");
    EXPECT_EQ(Text(*a, 'stx2'), "Esc. 3");
    EXPECT_TRUE(again->FindAddressByLabel(P("travail"), a));
    EXPECT_FALSE(again->NewAddress('zzzz', a));
}

TEST(DesktopAddressBook, SearchByCityWhateverTheLabelAndCase)
{
    REQUIRE_ADDRESS_BOOK();
    Book b;
    ASSERT_TRUE(b.open) << b.Logs();
    struct Person {
        const char* first;
        OSType label;
        const char* city;
    };
    for (const Person& p : {Person{"Anne", 'home', "PARIS"}, Person{"Bruno", 'work', "Paris"},
                            Person{"Céline", 'home', "Lyon"}}) {
        const CPAddressBookRecord r = b.Add(p.first, "Test");
        auto e = b.Entry(r);
        std::unique_ptr<CPAddressBookAddress> a;
        ASSERT_TRUE(e->NewAddress(p.label, a));
        a->SetText('city', P(p.city));
        ASSERT_TRUE(a->Save());
    }
    std::unique_ptr<CPAddressBookSelection> found;
    ASSERT_TRUE(b.book.Search('city', 'begi', P("par"), found));
    EXPECT_EQ(found->Count(), 2u);
    ASSERT_TRUE(b.book.Search('fnam', 'equa', P("céline"), found));
    EXPECT_EQ(found->Count(), 1u);
    EXPECT_FALSE(b.book.Search('stat', 'begi', P("x"), found));
    EXPECT_FALSE(b.book.Search('city', 'cont', P("x"), found));
}

TEST(DesktopWithoutStore, TheAddressBookAnswersItsDefaults)
{
    if (!std::getenv("ZEB_DESKTOP_NO_STORE"))
        GTEST_SKIP() << "runs only without a store (ZEB_DESKTOP_NO_STORE)";
    ScriptedServices services;
    MacAppleAddressBook book;
    EXPECT_FALSE(book.IsAvailable());
    EXPECT_FALSE(book.Open());
    EXPECT_EQ(book.CountEntries(), 0u);
    std::unique_ptr<CPAddressBookEntry> entry;
    EXPECT_FALSE(book.NewEntry(entry));
    std::unique_ptr<CPAddressBookSelection> all;
    EXPECT_FALSE(book.GetAllEntries(all));
}
