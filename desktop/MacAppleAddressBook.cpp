#include "desktop/MacAppleAddressBook.h"

#include <libebook/libebook.h>

#include <algorithm>
#include <array>

#include "core/CPDate.h"
#include "desktop/DesktopStoreCall.h"

namespace {

constexpr const char* kKindProperty = "X-ZEB-KIND";
constexpr const char* kSirenProperty = "X-ZEB-SIREN";

std::string U(ConstStr255Param s) { return DesktopFromPString(s); }

// A field of ADR, in the vCard's order.
enum AdrPart { kPoBox, kExtended, kStreet, kLocality, kRegion, kCode, kCountry, kAdrParts };

struct Multi {
    OSType kind = 0;          // 'home' 'work' 'mobi' 'faxh' 'faxw', 0 another
    std::string label;        // the types as found, for another kind
    std::string value;
};

struct Adr {
    OSType label = 'home';    // 'home', 'work' or 'othr'
    std::array<std::string, kAdrParts> parts;
};

std::string Types(EVCardAttribute* attr)
{
    std::string types;
    for (GList* p = e_vcard_attribute_get_params(attr); p; p = p->next) {
        auto* param = static_cast<EVCardAttributeParam*>(p->data);
        if (g_ascii_strcasecmp(e_vcard_attribute_param_get_name(param), "TYPE") != 0)
            continue;
        for (GList* v = e_vcard_attribute_param_get_values(param); v; v = v->next) {
            if (!types.empty())
                types += ",";
            types += static_cast<const char*>(v->data);
        }
    }
    return types;
}

OSType PhoneKind(EVCardAttribute* attr)
{
    const bool work = e_vcard_attribute_has_type(attr, "WORK"), home = e_vcard_attribute_has_type(attr, "HOME");
    if (e_vcard_attribute_has_type(attr, "FAX"))
        return work ? 'faxw' : home ? 'faxh' : 0;
    if (e_vcard_attribute_has_type(attr, "CELL"))
        return 'mobi';
    return work ? 'work' : home ? 'home' : 0;
}

std::vector<const char*> PhoneTypes(OSType kind)
{
    switch (kind) {
    case 'home': return {"HOME", "VOICE"};
    case 'work': return {"WORK", "VOICE"};
    case 'mobi': return {"CELL"};
    case 'faxh': return {"HOME", "FAX"};
    case 'faxw': return {"WORK", "FAX"};
    default: return {};
    }
}

std::string Value(EVCardAttribute* attr)
{
    gchar* v = e_vcard_attribute_get_value(attr);
    std::string out = v ? v : "";
    g_free(v);
    return out;
}

std::vector<EVCardAttribute*> Attributes(EContact* contact, const char* name)
{
    std::vector<EVCardAttribute*> out;
    for (GList* l = e_vcard_get_attributes(E_VCARD(contact)); l; l = l->next) {
        auto* attr = static_cast<EVCardAttribute*>(l->data);
        if (g_ascii_strcasecmp(e_vcard_attribute_get_name(attr), name) == 0)
            out.push_back(attr);
    }
    return out;
}

std::string XValue(EContact* contact, const char* name)
{
    const auto attrs = Attributes(contact, name);
    return attrs.empty() ? std::string() : Value(attrs.front());
}

void SetX(EContact* contact, const char* name, const std::string& value)
{
    e_vcard_remove_attributes(E_VCARD(contact), nullptr, name);
    if (!value.empty())
        e_vcard_append_attribute_with_value(E_VCARD(contact), e_vcard_attribute_new(nullptr, name), value.c_str());
}

std::vector<Multi> ReadMulti(EContact* contact, const char* name, bool phones)
{
    std::vector<Multi> out;
    for (EVCardAttribute* attr : Attributes(contact, name)) {
        Multi m;
        m.value = Value(attr);
        if (phones) {
            m.kind = PhoneKind(attr);
        } else {
            m.kind = e_vcard_attribute_has_type(attr, "WORK") ? 'work'
                     : e_vcard_attribute_has_type(attr, "HOME") ? 'home'
                                                                : 0;
        }
        m.label = Types(attr);
        out.push_back(m);
    }
    return out;
}

void WriteMulti(EContact* contact, const char* name, const std::vector<Multi>& values, bool phones)
{
    // An entry without any writes none: the list is emptied, never left as it was.
    e_vcard_remove_attributes(E_VCARD(contact), nullptr, name);
    for (const Multi& m : values) {
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, name);
        std::vector<const char*> types;
        if (phones)
            types = PhoneTypes(m.kind);
        else if (m.kind)
            types = {m.kind == 'work' ? "WORK" : "HOME"};
        if (!types.empty()) {
            EVCardAttributeParam* param = e_vcard_attribute_param_new("TYPE");
            for (const char* t : types)
                e_vcard_attribute_param_add_value(param, t);
            e_vcard_attribute_add_param(attr, param);
        } else if (!m.label.empty()) {
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new("TYPE"), m.label.c_str());
        }
        e_vcard_append_attribute_with_value(E_VCARD(contact), attr, m.value.c_str());
    }
}

std::vector<Adr> ReadAddresses(EContact* contact)
{
    std::vector<Adr> out;
    for (EVCardAttribute* attr : Attributes(contact, "ADR")) {
        Adr a;
        a.label = e_vcard_attribute_has_type(attr, "WORK") ? 'work' : e_vcard_attribute_has_type(attr, "HOME") ? 'home' : 'othr';
        int i = 0;
        for (GList* v = e_vcard_attribute_get_values(attr); v && i < kAdrParts; v = v->next, ++i)
            a.parts[size_t(i)] = v->data ? static_cast<const char*>(v->data) : "";
        out.push_back(a);
    }
    return out;
}

void WriteAddresses(EContact* contact, const std::vector<Adr>& addresses)
{
    e_vcard_remove_attributes(E_VCARD(contact), nullptr, "ADR");
    for (const Adr& a : addresses) {
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, "ADR");
        e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new("TYPE"),
                                               a.label == 'work' ? "WORK" : a.label == 'home' ? "HOME" : "OTHER");
        for (const std::string& part : a.parts)
            e_vcard_attribute_add_value(attr, part.c_str());
        e_vcard_append_attribute(E_VCARD(contact), attr);
    }
}

EContactField NameField(OSType field)
{
    switch (field) {
    case 'fnam': return E_CONTACT_GIVEN_NAME;
    case 'lnam': return E_CONTACT_FAMILY_NAME;
    case 'comp': return E_CONTACT_ORG;
    case 'web ': return E_CONTACT_HOMEPAGE_URL;
    default: return EContactField(0);
    }
}

PString Label(const char* utf8) { return PString::FromUTF8(utf8); }

class Entry;

class Address : public CPAddressBookAddress {
public:
    Address(CPAddressBook* book, Entry* entry, int index, Adr value);
    bool GetText(OSType field, PString& text) override;
    bool SetText(OSType field, ConstStr255Param text) override;
    bool Save() override;

private:
    Entry* mOwner;
    int mIndex;   // 1-based position in the entry's addresses, 0 not saved yet
    Adr mValue;
};

class Entry : public CPAddressBookEntry {
public:
    Entry(MacAppleAddressBook* book, CPAddressBookRecord record, EContact* contact, bool isNew)
        : CPAddressBookEntry(book), mOwner(book), mRecord(record), mContact(contact), mNew(isNew),
          mPhones(ReadMulti(contact, "TEL", true)), mEmails(ReadMulti(contact, "EMAIL", false)),
          mAddresses(ReadAddresses(contact))
    {
    }
    ~Entry() override { g_object_unref(mContact); }

    void GetIdText(PString& text) override
    {
        const char* uid = static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_UID));
        if (uid && *uid && !mNew)
            text = DesktopToPString(uid);
    }
    CPAddressBookRecord GetRecord() override { return mRecord; }
    OSType GetKind() override { return XValue(mContact, kKindProperty) == "comp" ? 'comp' : 'pers'; }
    void SetKind(OSType kind) override
    {
        const std::string value = kind == 'comp' ? "comp" : "pers";
        SetX(mContact, kKindProperty, value);
        if (mNew)
            return;
        // Written at once, over the stored contact.
        const std::string uid = mOwner->UidOf(mRecord);
        if (EContact* stored = mOwner->Fetch(uid)) {
            SetX(stored, kKindProperty, value);
            mOwner->Store(stored, false);
            g_object_unref(stored);
        }
    }
    bool GetText(OSType field, PString& text) override
    {
        for (const auto& [f, v] : mPending)
            if (f == field) {
                text = DesktopToPString(v.c_str());
                return true;
            }
        if (field == 'sire') {
            const std::string siren = XValue(mContact, kSirenProperty);
            text = DesktopToPString(siren.c_str());
            return !siren.empty();
        }
        const EContactField f = NameField(field);
        if (!f)
            return false;
        const char* v = static_cast<const char*>(e_contact_get_const(mContact, f));
        if (!v)
            return false;
        text = DesktopToPString(v);
        return true;
    }
    bool SetText(OSType field, ConstStr255Param text) override
    {
        if (!NameField(field) && field != 'sire')
            return false;
        Pend(field, U(text));
        return true;
    }
    bool Save() override
    {
        for (const auto& [field, value] : mPending) {
            if (field == 'sire')
                SetX(mContact, kSirenProperty, value);
            else if (field == 'note')
                e_contact_set(mContact, E_CONTACT_NOTE, value.empty() ? nullptr : value.c_str());
            else
                e_contact_set(mContact, NameField(field), value.empty() ? nullptr : value.c_str());
        }
        mPending.clear();
        UpdateFullName();
        WriteMulti(mContact, "TEL", mPhones, true);
        WriteMulti(mContact, "EMAIL", mEmails, false);
        if (!mOwner->Store(mContact, mNew))
            return false;
        if (mNew) {
            mNew = false;
            mRecord = mOwner->Intern(static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_UID)));
        }
        return true;
    }

    UInt32 CountAddresses() override { return UInt32(mAddresses.size()); }
    bool GetAddress(UInt32 i, std::unique_ptr<CPAddressBookAddress>& address) override
    {
        if (i < 1 || i > mAddresses.size())
            return false;
        address = std::make_unique<Address>(mBook, this, int(i), mAddresses[i - 1]);
        return true;
    }
    bool FindAddress(OSType kind, std::unique_ptr<CPAddressBookAddress>& address) override
    {
        for (UInt32 i = 1; i <= mAddresses.size(); ++i) {
            const OSType label = mAddresses[i - 1].label;
            const OSType asKind = label == 'work' ? (GetKind() == 'comp' ? 'offi' : 'work') : label;
            if (asKind == kind)
                return GetAddress(i, address);
        }
        return false;
    }
    bool FindAddressByLabel(ConstStr255Param label, std::unique_ptr<CPAddressBookAddress>& address) override
    {
        for (UInt32 i = 1; i <= mAddresses.size(); ++i)
            if (CPEqualStringsOptions(Label(AddressLabel(mAddresses[i - 1].label)), label, false, false))
                return GetAddress(i, address);
        return false;
    }
    bool NewAddress(OSType kind, std::unique_ptr<CPAddressBookAddress>& address) override
    {
        Adr a;
        if (kind == 'home')
            a.label = 'home';
        else if (kind == 'work' || kind == 'offi')
            a.label = 'work';
        else
            return false;
        address = std::make_unique<Address>(mBook, this, 0, a);
        return true;
    }
    void RemoveAddress(UInt32 i) override
    {
        if (i >= 1 && i <= mAddresses.size())
            mAddresses.erase(mAddresses.begin() + (i - 1));
    }

    UInt32 CountPhones() override { return UInt32(mPhones.size()); }
    bool GetPhone(UInt32 i, OSType& kind, PString& label, PString& number) override
    {
        if (i < 1 || i > mPhones.size())
            return false;
        const Multi& m = mPhones[i - 1];
        kind = m.kind;
        switch (m.kind) {
        case 'work': label = Label("Tel travail"); break;
        case 'home': label = Label("Tel"); break;
        case 'mobi': label = Label("Portable"); break;
        case 'faxw': label = Label("Fax travail"); break;
        case 'faxh': label = Label("Fax"); break;
        default: label = DesktopToPString(m.label.c_str());
        }
        number = DesktopToPString(m.value.c_str());
        return true;
    }
    bool ReplacePhone(UInt32 i, OSType kind, ConstStr255Param, ConstStr255Param number) override
    {
        if (i < 1 || i > mPhones.size() || PhoneTypes(kind).empty())
            return false;
        mPhones[i - 1] = {kind, "", U(number)};
        return true;
    }
    bool AddPhone(OSType kind, ConstStr255Param, ConstStr255Param number) override
    {
        if (PhoneTypes(kind).empty())
            return false;
        if (CPLength(number) > 0)
            mPhones.push_back({kind, "", U(number)});
        return true;
    }
    void RemovePhone(UInt32 i) override
    {
        if (i >= 1 && i <= mPhones.size())
            mPhones.erase(mPhones.begin() + (i - 1));
    }

    UInt32 CountEmails() override { return UInt32(mEmails.size()); }
    bool GetEmail(UInt32 i, OSType& kind, PString& label, PString& address) override
    {
        if (i < 1 || i > mEmails.size())
            return false;
        const Multi& m = mEmails[i - 1];
        kind = m.kind;
        label = m.kind ? Label("Email") : DesktopToPString(m.label.c_str());
        address = DesktopToPString(m.value.c_str());
        return true;
    }
    bool ReplaceEmail(UInt32 i, OSType kind, ConstStr255Param, ConstStr255Param address) override
    {
        if (i < 1 || i > mEmails.size() || (kind != 'home' && kind != 'work'))
            return false;
        mEmails[i - 1] = {kind, "", U(address)};
        return true;
    }
    bool AddEmail(OSType kind, ConstStr255Param, ConstStr255Param address) override
    {
        if (kind != 'home' && kind != 'work')
            return false;
        if (CPLength(address) > 0)
            mEmails.push_back({kind, "", U(address)});
        return true;
    }
    void RemoveEmail(UInt32 i) override
    {
        if (i >= 1 && i <= mEmails.size())
            mEmails.erase(mEmails.begin() + (i - 1));
    }

    bool ClearNote() override { return SetNote(PString()); }
    bool SetNote(ConstStr255Param text) override
    {
        Pend('note', U(text));
        return true;
    }
    bool AddToNote(ConstStr255Param text, bool first) override
    {
        PString note;
        bool pending = false;
        for (const auto& [f, v] : mPending)
            if (f == 'note') {
                note = DesktopToPString(v.c_str());
                pending = true;
            }
        if (!pending)
            note = DesktopToPString(static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_NOTE)));
        return SetNote(CPAddressBookJoinNote(note, text, first));
    }

    // The addresses' side.
    static const char* AddressLabel(OSType label)
    {
        return label == 'home' ? "Domicile" : label == 'work' ? "Travail" : "Autre";
    }
    bool SaveAddress(int& index, const Adr& value)
    {
        if (index == 0) {
            mAddresses.push_back(value);
            index = int(mAddresses.size());
        } else if (index > int(mAddresses.size())) {
            return false;
        } else {
            mAddresses[size_t(index - 1)] = value;
        }
        WriteAddresses(mContact, mAddresses);
        if (mNew)
            return true;   // written with the entry's first Save
        EContact* stored = mOwner->Fetch(mOwner->UidOf(mRecord));
        if (!stored)
            return false;
        WriteAddresses(stored, mAddresses);
        const bool ok = mOwner->Store(stored, false);
        g_object_unref(stored);
        return ok;
    }

private:
    void Pend(OSType field, std::string value)
    {
        for (auto& [f, v] : mPending)
            if (f == field) {
                v = std::move(value);
                return;
            }
        mPending.emplace_back(field, std::move(value));
    }
    void UpdateFullName()
    {
        const char* given = static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_GIVEN_NAME));
        const char* family = static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_FAMILY_NAME));
        std::string full = given ? given : "";
        if (family && *family)
            full += (full.empty() ? "" : " ") + std::string(family);
        if (full.empty()) {
            const char* org = static_cast<const char*>(e_contact_get_const(mContact, E_CONTACT_ORG));
            full = org ? org : "";
        }
        e_contact_set(mContact, E_CONTACT_FULL_NAME, full.c_str());
    }

    MacAppleAddressBook* mOwner;
    CPAddressBookRecord mRecord;
    EContact* mContact;   // the entry's copy
    bool mNew;
    std::vector<std::pair<OSType, std::string>> mPending;
    std::vector<Multi> mPhones, mEmails;
    std::vector<Adr> mAddresses;
};

Address::Address(CPAddressBook* book, Entry* entry, int index, Adr value)
    : CPAddressBookAddress(book, entry), mOwner(entry), mIndex(index), mValue(std::move(value))
{
}

bool Address::GetText(OSType field, PString& text)
{
    switch (field) {
    case 'city': text = DesktopToPString(mValue.parts[kLocality].c_str()); return true;
    case 'zip ': text = DesktopToPString(mValue.parts[kCode].c_str()); return true;
    case 'stat': text = DesktopToPString(mValue.parts[kRegion].c_str()); return true;
    case 'coun': text = DesktopToPString(mValue.parts[kCountry].c_str()); return true;
    case 'stre':
    case 'stx1':
    case 'stx2':
        text = CPAddressBookStreetLine(DesktopToPString(mValue.parts[kStreet].c_str()), field);
        return true;
    default: return false;
    }
}

bool Address::SetText(OSType field, ConstStr255Param text)
{
    switch (field) {
    case 'city': mValue.parts[kLocality] = U(text); return true;
    case 'zip ': mValue.parts[kCode] = U(text); return true;
    case 'stat': mValue.parts[kRegion] = U(text); return true;
    case 'coun': mValue.parts[kCountry] = U(text); return true;
    case 'stre':
    case 'stx1':
    case 'stx2':
        mValue.parts[kStreet] =
            U(CPAddressBookSetStreetLine(DesktopToPString(mValue.parts[kStreet].c_str()), field, text));
        return true;
    default: return false;
    }
}

bool Address::Save() { return mOwner->SaveAddress(mIndex, mValue); }

class Selection : public CPAddressBookSelection {
public:
    Selection(MacAppleAddressBook* book, std::vector<CPAddressBookRecord> records)
        : CPAddressBookSelection(book), mOwner(book), mRecords(std::move(records))
    {
    }
    UInt32 Count() override { return UInt32(mRecords.size()); }
    bool GetEntry(UInt32 i, CPAddressBookRecord& record, std::unique_ptr<CPAddressBookEntry>* entry) override
    {
        if (i < 1 || i > mRecords.size())
            return false;
        record = mRecords[i - 1];
        if (entry) {
            *entry = mOwner->EntryOver(record);
            return *entry != nullptr;
        }
        return true;
    }

private:
    MacAppleAddressBook* mOwner;
    std::vector<CPAddressBookRecord> mRecords;
};

bool Matches(const std::string& value, const std::string& text, OSType comparison)
{
    gchar* a = g_utf8_casefold(value.c_str(), -1);
    gchar* b = g_utf8_casefold(text.c_str(), -1);
    const bool match = comparison == 'equa' ? g_strcmp0(a, b) == 0 : g_str_has_prefix(a, b);
    g_free(a);
    g_free(b);
    return match;
}

}   // namespace

MacAppleAddressBook::MacAppleAddressBook() = default;
MacAppleAddressBook::~MacAppleAddressBook() { Close(); }

bool MacAppleAddressBook::IsAvailable() const
{
    if (mClient)
        return true;
    // Whether the desktop's source registry answers (asked once per book).
    if (mAvailable < 0) {
        ESourceRegistry* registry = DesktopOpenRegistry("Address book registry");
        mAvailable = registry != nullptr;
        if (registry)
            g_object_unref(registry);
    }
    return mAvailable > 0;
}

bool MacAppleAddressBook::Open()
{
    Close();
    ESourceRegistry* registry = DesktopOpenRegistry("Address book registry");
    if (!registry)
        return false;
    ESource* source = e_source_registry_ref_default_address_book(registry);
    g_object_unref(registry);
    if (!source)
        return false;
    DesktopDeadline deadline(DesktopDeadline::kOpen);
    struct Start {
        ESource* source;
        GCancellable* cancellable;
    } start{source, deadline.Cancellable()};
    EClient* client = DesktopWaitForClient(
        [](void* context, GAsyncReadyCallback callback, gpointer data) {
            auto* s = static_cast<Start*>(context);
            e_book_client_connect(s->source, guint32(-1), s->cancellable, callback, data);
        },
        &start, e_book_client_connect_finish, deadline.Cancellable(), "Address book connection");
    g_object_unref(source);
    mClient = client ? E_BOOK_CLIENT(client) : nullptr;
    return mClient != nullptr;
}

void MacAppleAddressBook::Close()
{
    if (mClient)
        g_object_unref(mClient);
    mClient = nullptr;
}

std::vector<std::string> MacAppleAddressBook::AllUids(bool& ok)
{
    std::vector<std::string> uids;
    ok = false;
    if (!mClient)
        return uids;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GSList* list = nullptr;
    GError* error = nullptr;
    if (!e_book_client_get_contacts_uids_sync(mClient, "(contains \"x-evolution-any-field\" \"\")", &list,
                                              deadline.Cancellable(), &error)) {
        DesktopLogError("Address book query", error);
        return uids;
    }
    ok = true;
    for (GSList* l = list; l; l = l->next)
        uids.emplace_back(static_cast<const char*>(l->data));
    g_slist_free_full(list, g_free);
    std::sort(uids.begin(), uids.end());
    return uids;
}

CPAddressBookRecord MacAppleAddressBook::Intern(const std::string& uid)
{
    const auto it = std::find(mRecords.begin(), mRecords.end(), uid);
    if (it != mRecords.end())
        return CPAddressBookRecord(it - mRecords.begin() + 1);
    mRecords.push_back(uid);
    return CPAddressBookRecord(mRecords.size());
}

std::string MacAppleAddressBook::UidOf(CPAddressBookRecord record) const
{
    if (record < 1 || size_t(record) > mRecords.size())
        return {};
    return mRecords[size_t(record - 1)];
}

EContact* MacAppleAddressBook::Fetch(const std::string& uid)
{
    if (!mClient || uid.empty())
        return nullptr;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    EContact* contact = nullptr;
    GError* error = nullptr;
    if (!e_book_client_get_contact_sync(mClient, uid.c_str(), &contact, deadline.Cancellable(), &error))
        DesktopLogError("Address book read", error);
    return contact;
}

bool MacAppleAddressBook::Store(EContact* contact, bool add)
{
    if (!mClient)
        return false;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GError* error = nullptr;
    bool ok = false;
    if (add) {
        gchar* uid = nullptr;
        ok = e_book_client_add_contact_sync(mClient, contact, E_BOOK_OPERATION_FLAG_NONE, &uid,
                                            deadline.Cancellable(), &error);
        if (ok && uid)
            e_contact_set(contact, E_CONTACT_UID, uid);
        g_free(uid);
    } else {
        ok = e_book_client_modify_contact_sync(mClient, contact, E_BOOK_OPERATION_FLAG_NONE, deadline.Cancellable(),
                                               &error);
    }
    DesktopLogError("Address book write", error);
    return ok;
}

std::unique_ptr<CPAddressBookEntry> MacAppleAddressBook::EntryOver(CPAddressBookRecord record)
{
    EContact* contact = Fetch(UidOf(record));
    if (!contact)
        return nullptr;
    return std::make_unique<Entry>(this, record, contact, false);
}

std::unique_ptr<CPAddressBookEntry> MacAppleAddressBook::EntryFromVCard(const std::string& vcard)
{
    EContact* contact = e_contact_new_from_vcard(vcard.c_str());
    if (!contact)
        return nullptr;
    return std::make_unique<Entry>(this, 0, contact, false);
}

UInt32 MacAppleAddressBook::CountEntries()
{
    bool ok = false;
    return UInt32(AllUids(ok).size());
}

bool MacAppleAddressBook::GetEntry(UInt32 index, CPAddressBookRecord& record,
                                   std::unique_ptr<CPAddressBookEntry>* entry)
{
    bool ok = false;
    const auto uids = AllUids(ok);
    if (!ok || index < 1 || index > uids.size())
        return false;
    record = Intern(uids[index - 1]);
    if (entry) {
        *entry = EntryOver(record);
        return *entry != nullptr;
    }
    return true;
}

bool MacAppleAddressBook::FindById(ConstStr255Param id, CPAddressBookRecord& record)
{
    if (!mClient)
        return false;
    EContact* contact = Fetch(U(id));
    record = contact ? Intern(U(id)) : 0;
    if (contact)
        g_object_unref(contact);
    return true;
}

bool MacAppleAddressBook::MakeEntry(CPAddressBookRecord record, std::unique_ptr<CPAddressBookEntry>& entry)
{
    entry = EntryOver(record);
    return entry != nullptr;
}

bool MacAppleAddressBook::NewEntry(std::unique_ptr<CPAddressBookEntry>& entry)
{
    if (!mClient)
        return false;
    entry = std::make_unique<Entry>(this, 0, e_contact_new(), true);
    return true;
}

bool MacAppleAddressBook::RemoveEntry(CPAddressBookRecord record)
{
    const std::string uid = UidOf(record);
    if (!mClient || uid.empty())
        return false;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GError* error = nullptr;
    const bool ok = e_book_client_remove_contact_by_uid_sync(mClient, uid.c_str(), E_BOOK_OPERATION_FLAG_NONE,
                                                             deadline.Cancellable(), &error);
    DesktopLogError("Address book remove", error);
    return ok;
}

bool MacAppleAddressBook::GetAllEntries(std::unique_ptr<CPAddressBookSelection>& selection)
{
    bool ok = false;
    const auto uids = AllUids(ok);
    if (!ok)
        return false;
    std::vector<CPAddressBookRecord> records;
    for (const auto& uid : uids)
        records.push_back(Intern(uid));
    selection = std::make_unique<Selection>(this, std::move(records));
    return true;
}

bool MacAppleAddressBook::Search(OSType field, OSType comparison, ConstStr255Param text,
                                 std::unique_ptr<CPAddressBookSelection>& selection)
{
    if (!mClient || (comparison != 'equa' && comparison != 'begi'))
        return false;
    if (field != 'fnam' && field != 'lnam' && field != 'comp' && field != 'city' && field != 'zip ')
        return false;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GSList* contacts = nullptr;
    GError* error = nullptr;
    if (!e_book_client_get_contacts_sync(mClient, "(contains \"x-evolution-any-field\" \"\")", &contacts,
                                         deadline.Cancellable(), &error)) {
        DesktopLogError("Address book search", error);
        return false;
    }
    const std::string wanted = U(text);
    std::vector<std::string> uids;
    for (GSList* l = contacts; l; l = l->next) {
        EContact* contact = E_CONTACT(l->data);
        bool match = false;
        if (field == 'city' || field == 'zip ') {
            for (const Adr& a : ReadAddresses(contact))
                match |= Matches(a.parts[field == 'city' ? kLocality : kCode], wanted, comparison);
        } else {
            const char* v = static_cast<const char*>(e_contact_get_const(contact, NameField(field)));
            match = v && Matches(v, wanted, comparison);
        }
        if (match)
            uids.emplace_back(static_cast<const char*>(e_contact_get_const(contact, E_CONTACT_UID)));
    }
    g_slist_free_full(contacts, g_object_unref);
    std::sort(uids.begin(), uids.end());
    std::vector<CPAddressBookRecord> records;
    for (const auto& uid : uids)
        records.push_back(Intern(uid));
    selection = std::make_unique<Selection>(this, std::move(records));
    return true;
}
