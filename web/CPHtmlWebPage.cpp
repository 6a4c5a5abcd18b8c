#include "web/CPHtmlWebPage.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebSession.h"

namespace {

PString Make(std::string_view bytes)
{
    PString out;
    CPSetPString(out.Data(), bytes);
    return out;
}

// Case and accents ignored; plain ASCII names are compared without folding.
bool Same(const PString& a, const char* literal)
{
    const std::string_view name = a.Bytes();
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        const size_t n = std::char_traits<char>::length(literal);
        if (name.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(literal[i])))
                return false;
        return true;
    }
    return CPEqualStrings(a, PString(literal), false);
}

unsigned char Upper(unsigned char c) { return c & ~0x20; }

// The bytes at offset equal word in upper case (each compared after clearing bit 5).
bool SpellsUpper(const unsigned char* text, UInt32 length, UInt32 offset, const char* word)
{
    const size_t n = std::char_traits<char>::length(word);
    if (offset + n > length)
        return false;
    for (size_t k = 0; k < n; ++k)
        if (Upper(text[offset + k]) != static_cast<unsigned char>(word[k]))
            return false;
    return true;
}

void Append(PString& text, unsigned char c)
{
    if (text.GetLength() < 255)
        text += c;
}

const PString kFlag("1");

void Attribute(const std::vector<CPHtmlItemOption>& attributes, const char* name, PString& out)
{
    CPGetHtmlAttribute(attributes, PString(name), out, true);
}

void WriteBytes(CPStream& stream, std::string_view bytes)
{
    if (!bytes.empty())
        CPStreamWriteBytes(stream, bytes.data(), UInt32(bytes.size()));
}

std::string StreamContent(CPHandleStream& stream)
{
    Handle h = stream.GetHandle();
    return h ? std::string(*h, CPGetHandleSize(h)) : std::string();
}

}  // namespace

// ---- Items

void CPHtmlParserItem::GetName(PString& out) const
{
    switch (kind) {
    case kCPHtmlFrame: case kCPHtmlForm: case kCPHtmlInput: case kCPHtmlSelect: case kCPHtmlOption:
        out = text1;
        break;
    case kCPHtmlImage:
        out = text2;
        break;
    default:
        out = PString();
    }
}

void CPHtmlParserItem::GetText(PString& out, SInt16 which) const
{
    out = PString();
    if (which == 1) {
        if (kind == kCPHtmlLink)
            out = text3;
        return;
    }
    if (which != 0)
        return;
    switch (kind) {
    case kCPHtmlLink:
        out = text1;
        if (!text2.IsEmpty()) {
            out += '#';
            out += text2;
        }
        break;
    case kCPHtmlImage:
        out = text1;
        break;
    case kCPHtmlInput:
        out = text3;
        break;
    case kCPHtmlOption:
        out = text2.IsEmpty() ? text1 : text2;
        break;
    default:
        break;
    }
}

void CPHtmlParserItem::Clear()
{
    kind = kCPHtmlNone;
    text1 = text2 = text3 = text4 = PString();
}

// ---- Attributes

void CPParseHtmlAttributes(std::string_view text, std::vector<CPHtmlItemOption>& out)
{
    out.clear();
    const size_t n = text.size();
    size_t i = 0;
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        return s;
    };
    while (i < n) {
        while (i < n && text[i] == ' ')
            ++i;
        if (i >= n)
            break;
        const size_t start = i;
        while (i < n && text[i] != '=' && text[i] != ' ')
            ++i;
        CPHtmlItemOption option;
        option.name = Make(trimmed(text.substr(start, i - start)));
        if (i + 1 < n && text[i] == ' ' && text[i + 1] == '=')
            ++i;
        if (i < n && text[i] == '=') {
            ++i;
            while (i < n && text[i] == ' ')
                ++i;
            const size_t valueStart = i;
            bool closed = true;
            while (i < n) {
                if (text[i] == '"') {
                    const size_t close = text.find('"', i + 1);
                    if (close == std::string_view::npos) {
                        closed = false;
                        break;
                    }
                    i = close + 1;
                    break;
                }
                if (text[i] == ' ')
                    break;
                ++i;
            }
            if (closed) {
                option.value = Make(text.substr(valueStart, i - valueStart));
            } else {
                // Read again from the value on, as names.
                i = valueStart;
            }
        }
        out.push_back(option);
    }
}

bool CPGetHtmlAttribute(const std::vector<CPHtmlItemOption>& attributes, ConstStr255Param name, PString& value,
                        bool unquote)
{
    for (const auto& a : attributes) {
        if (!CPEqualStrings(a.name, name, false))
            continue;
        value = a.value;
        const UInt8 n = value.GetLength();
        if (unquote && n >= 2 && value[1] == value[n] && (value[1] == '"' || value[1] == '\''))
            value = PString(a.value, 2, SInt16(n - 2));
        return true;
    }
    return false;
}

bool CPHasHtmlAttribute(const std::vector<CPHtmlItemOption>& attributes, ConstStr255Param name)
{
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const CPHtmlItemOption& a) { return CPEqualStrings(a.name, name, false); });
}

// ---- The scan

namespace {

void ProcessTag(const PString& name, const PString& attributeText, UInt32 position, SInt32& level, bool& capturing,
                PString& optionText, std::vector<CPHtmlParserItem>& items)
{
    CPHtmlParserItem item;
    item.level = level;
    item.position = position;
    std::vector<CPHtmlItemOption> attributes;
    auto parse = [&] { CPParseHtmlAttributes(attributeText.Bytes(), attributes); };
    auto add = [&](UInt8 kind) {
        item.kind = kind;
        items.push_back(item);
    };

    if (Same(name, "html")) {
        add(kCPHtmlPage);
        ++level;
    } else if (Same(name, "/html")) {
        --level;
    } else if (Same(name, "frameset")) {
        add(kCPHtmlFrameSet);
        ++level;
    } else if (Same(name, "/frameset")) {
        --level;
    } else if (Same(name, "frame")) {
        parse();
        Attribute(attributes, "name", item.text1);
        Attribute(attributes, "src", item.text2);
        add(kCPHtmlFrame);
    } else if (Same(name, "form")) {
        parse();
        Attribute(attributes, "name", item.text1);
        Attribute(attributes, "action", item.text2);
        Attribute(attributes, "method", item.text3);
        Attribute(attributes, "target", item.text4);
        add(kCPHtmlForm);
        ++level;
    } else if (Same(name, "/form")) {
        --level;
    } else if (Same(name, "table")) {
        add(kCPHtmlTable);
        ++level;
    } else if (Same(name, "/table")) {
        --level;
    } else if (Same(name, "th")) {
        add(kCPHtmlHeader);
        ++level;
    } else if (Same(name, "/th")) {
        --level;
    } else if (Same(name, "tr")) {
        add(kCPHtmlRow);
        ++level;
    } else if (Same(name, "/tr")) {
        --level;
    } else if (Same(name, "td")) {
        add(kCPHtmlData);
        ++level;
    } else if (Same(name, "/td")) {
        --level;
    } else if (Same(name, "a")) {
        if (CPFindString(attributeText, PString("href="), false) > 0) {
            parse();
            Attribute(attributes, "href", item.text1);
            Attribute(attributes, "target", item.text2);
            Attribute(attributes, "onclick", item.text3);
            add(kCPHtmlLink);
        }
        ++level;
    } else if (Same(name, "/a")) {
        --level;
    } else if (Same(name, "img")) {
        parse();
        Attribute(attributes, "src", item.text1);
        Attribute(attributes, "alt", item.text2);
        add(kCPHtmlImage);
    } else if (Same(name, "input")) {
        parse();
        Attribute(attributes, "name", item.text1);
        Attribute(attributes, "type", item.text2);
        Attribute(attributes, "value", item.text3);
        if (CPHasHtmlAttribute(attributes, PString("checked")))
            item.text4 = kFlag;
        add(kCPHtmlInput);
    } else if (Same(name, "select")) {
        parse();
        Attribute(attributes, "name", item.text1);
        add(kCPHtmlSelect);
        ++level;
    } else if (Same(name, "/select")) {
        --level;
    } else if (name.GetLength() >= 6 && CPEqualStrings(PString(name, 1, 6), PString("option"), false)) {
        parse();
        Attribute(attributes, "value", item.text2);
        if (CPHasHtmlAttribute(attributes, PString("selected")))
            item.text3 = kFlag;
        add(kCPHtmlOption);
        ++level;
        capturing = true;
        optionText = PString();
    } else if (Same(name, "/option")) {
        --level;
        capturing = false;
        if (!items.empty() && items.back().kind == kCPHtmlOption)
            items.back().text1 = optionText;
    }
}

}  // namespace

void CPParseHtmlItems(const unsigned char* text, UInt32 length, std::vector<CPHtmlParserItem>& items)
{
    items.clear();
    if (!text)
        return;
    SInt32 level = 0;
    bool comment = false, script = false, tag = false, tagName = false, capturing = false;
    PString name, attributes, optionText;
    for (UInt32 i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c == ' ' || c == '\r' || c == '\n') {
            if (comment || script)
                continue;
            if (tag) {
                if (tagName)
                    tagName = false;
                else
                    Append(attributes, c);
            } else if (capturing) {
                Append(optionText, c);
            }
        } else if (c == '<') {
            if (comment)
                continue;
            if (length - i - 1 >= 3 && text[i + 1] == '!' && text[i + 2] == '-' && text[i + 3] == '-') {
                comment = true;
            } else if (length - i - 1 >= 6 && SpellsUpper(text, length, i + 1, "SCRIPT")) {
                script = true;
            } else {
                name = PString();
                attributes = PString();
                tag = tagName = true;
            }
        } else if (c == '>') {
            if (comment) {
                if (i >= 2 && text[i - 1] == '-' && text[i - 2] == '-')
                    comment = false;
            } else if (script) {
                if (i >= 7 && text[i - 7] == '/' && SpellsUpper(text, length, i - 6, "SCRIPT"))
                    script = false;
            } else if (tag) {
                tag = tagName = false;
                ProcessTag(name, attributes, i + 1, level, capturing, optionText, items);
            }
        } else {
            if (comment || script)
                continue;
            if (tag)
                Append(tagName ? name : attributes, c);
            else if (capturing)
                Append(optionText, c);
        }
    }
}

// ---- The page

CPHtmlWebPage::CPHtmlWebPage() = default;

CPHtmlWebPage::CPHtmlWebPage(CPHtmlWebSession* session, ConstStr255Param address, Handle html)
{
    SetContent(session, address, html);
}

CPHtmlWebPage::CPHtmlWebPage(const CPFileSpec& file) { LoadFile(file); }

CPHtmlWebPage::CPHtmlWebPage(Handle html) : mHTML(html) {}

CPHtmlWebPage::~CPHtmlWebPage() { DisposeHTML(); }

void CPHtmlWebPage::DisposeHTML() { CPDisposeHandle(&mHTML); }

UInt32 CPHtmlWebPage::GetHTMLSize() const { return mHTML ? CPGetHandleSize(mHTML) : 0; }

void CPHtmlWebPage::GetURL(PString& out) const { out = mAddress; }

void CPHtmlWebPage::GetBaseURL(PString& out) const
{
    const std::string_view address = mAddress.Bytes();
    const size_t slash = address.rfind('/');
    out = slash == std::string_view::npos ? PString() : Make(address.substr(0, slash + 1));
}

void CPHtmlWebPage::GetProperties(std::vector<CPHtmlPageProp>& out) const { out = mProperties; }

void CPHtmlWebPage::SetContent(CPHtmlWebSession* session, ConstStr255Param address, Handle html)
{
    if (html != mHTML)
        DisposeHTML();
    mAddress = PString(address);
    mHTML = html;
    if (session)
        session->CopyHeaderFields(mProperties);
}

void CPHtmlWebPage::LoadFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadPermission);
    Handle bytes = CPStreamReadAllToHandle(stream);
    DisposeHTML();
    mProperties.clear();
    mItems.clear();
    mAddress = PString(file.path);
    mHTML = bytes;
}

void CPHtmlWebPage::GetText(PString& out) const
{
    const UInt32 size = GetHTMLSize();
    out = size ? Make(std::string_view(*mHTML, std::min<UInt32>(size, 255))) : PString();
}

bool CPHtmlWebPage::Parse()
{
    if (!mHTML)
        return false;
    CPParseHtmlItems(reinterpret_cast<const unsigned char*>(*mHTML), GetHTMLSize(), mItems);
    return true;
}

SInt32 CPHtmlWebPage::GetItemCount() const { return SInt32(mItems.size()); }

void CPHtmlWebPage::GetItem(SInt32 index, CPHtmlParserItem& out) const
{
    if (index < 1 || size_t(index) > mItems.size())
        throw CPException(kCPBadIndexError);
    out = mItems[size_t(index) - 1];
}

PString CPHtmlWebPage::CellText(SInt32 index) const
{
    CPHtmlWebData data(const_cast<CPHtmlWebPage*>(this), index, 0);
    data.Parse();
    PString text;
    data.GetRunText(0, text, false);
    return text;
}

bool CPHtmlWebPage::MatchItem(SInt32 index, const CPHtmlParserItem& item, SInt16 comparison, ConstStr255Param text,
                              bool byName) const
{
    PString own;
    if (byName)
        item.GetName(own);
    else if (item.kind == kCPHtmlHeader || item.kind == kCPHtmlData)
        own = CellText(index);
    else
        item.GetText(own, 0);
    if (own.IsEmpty())
        return false;
    switch (comparison) {
    case kCPHtmlEqual:
        return CPEqualStrings(own, text, false);
    case kCPHtmlNotEqual:
        return !CPEqualStrings(own, text, false);
    case kCPHtmlBeginsWith:
        return CPEqualStrings(PString(own, 1, std::min<SInt16>(own.GetLength(), CPLength(text))), text, false);
    case kCPHtmlContains:
        return CPLength(text) == 0 || CPFindString(own, text, false) > 0;
    default:
        return false;
    }
}

template <class Accept>
bool CPHtmlWebPage::Search(UInt8 kind, SInt16 scope, Accept&& accept)
{
    const SInt32 count = GetItemCount();
    if (scope < 0 || scope > 3 || count == 0)
        return false;
    const SInt32 start = std::max<SInt32>(1, mCurrent);
    if (start > count)
        return false;
    const SInt32 startLevel = mItems[size_t(start) - 1].level;
    SInt32 index = scope <= 1 ? start + 1 : mCurrent + 1;
    for (; index >= 1 && index <= count; ++index) {
        const CPHtmlParserItem& item = mItems[size_t(index) - 1];
        bool counts = true;
        switch (scope) {
        case kCPHtmlSiblings:
            if (item.level < startLevel)
                return false;
            counts = item.level == startLevel;
            break;
        case kCPHtmlChildren:
            if (item.level <= startLevel)
                return false;
            counts = item.level == startLevel + 1;
            break;
        case kCPHtmlDescendants:
            if (item.level <= startLevel)
                return false;
            break;
        default:
            break;
        }
        if (counts && item.kind == kind && accept(index, item)) {
            mCurrent = index;
            return true;
        }
    }
    return false;
}

bool CPHtmlWebPage::FindItem(UInt8 kind, SInt16 occurrence, SInt16 scope)
{
    SInt32 seen = 0;
    return Search(kind, scope, [&](SInt32, const CPHtmlParserItem&) { return ++seen == occurrence; });
}

bool CPHtmlWebPage::FindMatchingItem(UInt8 kind, SInt16 comparison, ConstStr255Param text, bool byName, SInt16 scope)
{
    const PString wanted(text);
    return Search(kind, scope, [&](SInt32 index, const CPHtmlParserItem& item) {
        return MatchItem(index, item, comparison, wanted, byName);
    });
}

void CPHtmlWebPage::WriteText(CPStream& stream) const
{
    const UInt32 size = GetHTMLSize();
    CPStreamWriteBytes(stream, &size, 4);
    if (size)
        CPStreamWriteBytes(stream, *mHTML, size);
}

void CPHtmlWebPage::SaveText(const CPFileSpec& file) const
{
    CPHandleStream memory;
    WriteText(memory);
    CPWriteWholeFile(file, StreamContent(memory));
}

void CPHtmlWebPage::WriteProperties(CPStream& stream) const
{
    for (const auto& p : mProperties) {
        std::string line = "\xA5";
        line += p.name.Bytes();
        line += '\t';
        line += p.value.Bytes();
        line += '\r';
        WriteBytes(stream, line);
    }
}

void CPHtmlWebPage::SaveProperties(const CPFileSpec& file) const
{
    CPHandleStream memory;
    WriteProperties(memory);
    CPWriteWholeFile(file, StreamContent(memory));
}

void CPHtmlWebPage::WriteItems(CPStream& stream) const
{
    SInt32 index = 0;
    for (const auto& item : mItems) {
        ++index;
        std::string line = std::to_string(index) + "\t" + std::to_string(item.level) + "\t";
        // The indentation is for reading; a runaway level does not make a huge line.
        line.append(size_t(std::clamp<SInt32>(item.level, 0, 255)), '\t');
        auto field = [&line](const PString& text) {
            line += '\t';
            line += text.Bytes();
        };
        switch (item.kind) {
        case kCPHtmlPage: line += "Page"; break;
        case kCPHtmlFrameSet: line += "FrameSet"; break;
        case kCPHtmlFrame: line += "Frame"; field(item.text1); field(item.text2); break;
        case kCPHtmlForm:
            line += "Form";
            field(item.text2);
            field(item.text3);
            field(item.text4);
            field(item.text1);
            break;
        case kCPHtmlTable: line += "Table"; break;
        case kCPHtmlHeader: line += "Header"; field(CellText(index)); break;
        case kCPHtmlRow: line += "Row"; break;
        case kCPHtmlData: line += "Data"; field(CellText(index)); break;
        case kCPHtmlLink: line += "Link"; field(item.text2); field(item.text1); field(item.text3); break;
        case kCPHtmlImage: line += "Image"; field(item.text1); field(item.text2); break;
        case kCPHtmlInput:
            line += "Input";
            field(item.text1);
            field(item.text2);
            field(item.text3);
            field(item.text4.IsEmpty() ? PString() : PString("Checked"));
            break;
        case kCPHtmlSelect: line += "Select"; field(item.text1); break;
        case kCPHtmlOption:
            line += "Option";
            field(item.text1);
            field(item.text2);
            field(item.text3.IsEmpty() ? PString() : PString("Selected"));
            break;
        default: line += "Undefined"; break;
        }
        line += '\r';
        WriteBytes(stream, line);
    }
}

void CPHtmlWebPage::SaveItems(const CPFileSpec& file) const
{
    CPHandleStream memory;
    WriteItems(memory);
    CPWriteWholeFile(file, StreamContent(memory));
}

bool CPHtmlWebPage::HasSameContent(const CPHtmlWebPage& other) const
{
    return mHTML != nullptr && mHTML == other.mHTML;
}
