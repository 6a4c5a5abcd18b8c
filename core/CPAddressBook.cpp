#include "core/CPAddressBook.h"

#include <string>

namespace {

// The default labels of the interface.
const char* PhoneLabelText(OSType kind)
{
    switch (kind) {
    case 'home': return "Tél personel";
    case 'work': return "Tél travail";
    case 'mobi': return "Portable";
    case 'faxh': return "Fax personel";
    case 'faxw': return "Fax travail";
    default: return "";
    }
}

const char* EmailLabelText(OSType kind)
{
    switch (kind) {
    case 'home': return "Email personnel";
    case 'work': return "Email travail";
    default: return "";
    }
}

bool SameLabel(ConstStr255Param a, ConstStr255Param b) { return CPEqualStringsOptions(a, b, false, false); }

struct StreetParts {
    std::string line1, line2, rest;
};

StreetParts SplitStreet(ConstStr255Param street)
{
    const std::string text(reinterpret_cast<const char*>(street + 1), CPLength(street));
    StreetParts parts;
    const auto first = text.find('\n');
    parts.line1 = text.substr(0, first);
    if (first == std::string::npos)
        return parts;
    const auto second = text.find('\n', first + 1);
    parts.line2 = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos)
        parts.rest = text.substr(second + 1);
    return parts;
}

PString Bytes(const std::string& macRoman)
{
    PString out;
    CPSetPString(out, macRoman);
    return out;
}

std::string Text(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), CPLength(s)); }

}   // namespace

bool CPAddressBook::GetEntry(UInt32, CPAddressBookRecord&, std::unique_ptr<CPAddressBookEntry>*) { return false; }

bool CPAddressBook::FindById(ConstStr255Param id, CPAddressBookRecord& record)
{
    record = CPStringToInt(id);
    return true;
}

bool CPAddressBook::MakeEntry(CPAddressBookRecord, std::unique_ptr<CPAddressBookEntry>&) { return false; }
bool CPAddressBook::NewEntry(std::unique_ptr<CPAddressBookEntry>&) { return false; }
bool CPAddressBook::RemoveEntry(CPAddressBookRecord) { return false; }
bool CPAddressBook::GetAllEntries(std::unique_ptr<CPAddressBookSelection>&) { return false; }
bool CPAddressBook::Search(OSType, OSType, ConstStr255Param, std::unique_ptr<CPAddressBookSelection>&) { return false; }

bool CPAddressBookSelection::GetEntry(UInt32, CPAddressBookRecord&, std::unique_ptr<CPAddressBookEntry>*)
{
    return false;
}

void CPAddressBookEntry::GetIdText(PString& text) { text = CPIntToString(SInt32(GetRecord())); }
bool CPAddressBookEntry::GetText(OSType, PString&) { return false; }
bool CPAddressBookEntry::SetText(OSType, ConstStr255Param) { return false; }
bool CPAddressBookEntry::GetAddress(UInt32, std::unique_ptr<CPAddressBookAddress>&) { return false; }
bool CPAddressBookEntry::FindAddress(OSType, std::unique_ptr<CPAddressBookAddress>&) { return false; }
bool CPAddressBookEntry::FindAddressByLabel(ConstStr255Param, std::unique_ptr<CPAddressBookAddress>&) { return false; }
bool CPAddressBookEntry::NewAddress(OSType, std::unique_ptr<CPAddressBookAddress>&) { return false; }
bool CPAddressBookEntry::GetPhone(UInt32, OSType&, PString&, PString&) { return false; }
bool CPAddressBookEntry::ReplacePhone(UInt32, OSType, ConstStr255Param, ConstStr255Param) { return false; }
bool CPAddressBookEntry::AddPhone(OSType, ConstStr255Param, ConstStr255Param) { return false; }
bool CPAddressBookEntry::GetEmail(UInt32, OSType&, PString&, PString&) { return false; }
bool CPAddressBookEntry::ReplaceEmail(UInt32, OSType, ConstStr255Param, ConstStr255Param) { return false; }
bool CPAddressBookEntry::AddEmail(OSType, ConstStr255Param, ConstStr255Param) { return false; }
bool CPAddressBookEntry::SetNote(ConstStr255Param) { return false; }
bool CPAddressBookEntry::AddToNote(ConstStr255Param, bool) { return false; }

void CPAddressBookEntry::GetPhoneLabel(OSType kind, PString& text) { text = PString::FromUTF8(PhoneLabelText(kind)); }
void CPAddressBookEntry::GetEmailLabel(OSType kind, PString& text) { text = PString::FromUTF8(EmailLabelText(kind)); }

namespace {

// The phones' and the e-mails' setters: the first value of the kind (and of the label,
// when one is given) is replaced; with none, a value is added.
struct ValueOps {
    UInt32 (CPAddressBookEntry::*count)();
    bool (CPAddressBookEntry::*get)(UInt32, OSType&, PString&, PString&);
    bool (CPAddressBookEntry::*replace)(UInt32, OSType, ConstStr255Param, ConstStr255Param);
    bool (CPAddressBookEntry::*add)(OSType, ConstStr255Param, ConstStr255Param);
    void (CPAddressBookEntry::*defaultLabel)(OSType, PString&);
};

const ValueOps kPhones = {&CPAddressBookEntry::CountPhones, &CPAddressBookEntry::GetPhone,
                          &CPAddressBookEntry::ReplacePhone, &CPAddressBookEntry::AddPhone,
                          &CPAddressBookEntry::GetPhoneLabel};
const ValueOps kEmails = {&CPAddressBookEntry::CountEmails, &CPAddressBookEntry::GetEmail,
                          &CPAddressBookEntry::ReplaceEmail, &CPAddressBookEntry::AddEmail,
                          &CPAddressBookEntry::GetEmailLabel};

void SetValue(CPAddressBookEntry& entry, const ValueOps& ops, OSType kind, ConstStr255Param label,
              ConstStr255Param value)
{
    const UInt32 count = (entry.*ops.count)();
    for (UInt32 i = 1; i <= count; ++i) {
        OSType k = 0;
        PString l, v;
        if ((entry.*ops.get)(i, k, l, v) && k == kind && (!label || SameLabel(l, label))) {
            (entry.*ops.replace)(i, kind, label ? label : l.Data(), value);
            return;
        }
    }
    if (label) {
        (entry.*ops.add)(kind, label, value);
        return;
    }
    PString fallback;
    (entry.*ops.defaultLabel)(kind, fallback);
    (entry.*ops.add)(kind, fallback, value);
}

}   // namespace

void CPAddressBookEntry::SetPhoneWithLabel(OSType kind, ConstStr255Param label, ConstStr255Param number)
{
    SetValue(*this, kPhones, kind, label ? label : PString().Data(), number);
}

void CPAddressBookEntry::SetPhone(OSType kind, ConstStr255Param number) { SetValue(*this, kPhones, kind, nullptr, number); }

void CPAddressBookEntry::SetEmailWithLabel(OSType kind, ConstStr255Param label, ConstStr255Param address)
{
    SetValue(*this, kEmails, kind, label ? label : PString().Data(), address);
}

void CPAddressBookEntry::SetEmail(OSType kind, ConstStr255Param address) { SetValue(*this, kEmails, kind, nullptr, address); }

bool CPAddressBookAddress::GetText(OSType, PString&) { return false; }
bool CPAddressBookAddress::SetText(OSType, ConstStr255Param) { return false; }

void CPAddressBookEvent::GetIdText(PString& text) { text = CPIntToString(SInt32(GetId())); }

PString CPAddressBookJoinNote(ConstStr255Param note, ConstStr255Param text, bool first)
{
    if (CPLength(note) <= 1)
        return PString(text);
    return Bytes(first ? Text(text) + '\n' + Text(note) : Text(note) + '\n' + Text(text));
}

PString CPAddressBookStreetLine(ConstStr255Param street, OSType field)
{
    const StreetParts parts = SplitStreet(street);
    switch (field) {
    case 'stre': return Bytes(parts.line1);
    case 'stx1': return Bytes(parts.line2);
    case 'stx2': return Bytes(parts.rest.substr(0, parts.rest.find('\n')));
    default: return PString();
    }
}

PString CPAddressBookSetStreetLine(ConstStr255Param street, OSType field, ConstStr255Param text)
{
    if (CPLength(street) == 0)
        return PString(text);
    StreetParts parts = SplitStreet(street);
    if (field == 'stre')
        parts.line1 = Text(text);
    else if (field == 'stx1')
        parts.line2 = Text(text);
    else if (field == 'stx2')
        parts.rest = Text(text);
    // Each join is cut at 255 characters.
    std::string line2 = parts.line2;
    if (!parts.rest.empty())
        line2 = (line2 + '\n' + parts.rest).substr(0, 255);
    std::string whole = parts.line1;
    if (!line2.empty())
        whole = (whole + '\n' + line2).substr(0, 255);
    return Bytes(whole);
}
