#include "core/formats/CPXMLItem.h"

#include <algorithm>
#include <cstdio>

#include "core/text/CPMacRoman.h"

// Items -------------------------------------------------------------------------------

CPXMLItem::CPXMLItem(CPXMLItemKind k, std::string n, std::string t)
    : kind(k), name(std::move(n)), text(std::move(t))
{
}

namespace {

void AppendStringValue(const CPXMLItem& item, std::string& out)
{
    for (const CPXMLItemRef& child : item.children) {
        if (child->kind == CPXMLItemKind::Text)
            out += child->text;
        else if (child->kind == CPXMLItemKind::Element)
            AppendStringValue(*child, out);
    }
}

} // namespace

std::string CPXMLItem::StringValue() const
{
    if (kind != CPXMLItemKind::Document && kind != CPXMLItemKind::Element)
        return text;
    std::string out;
    AppendStringValue(*this, out);
    return out;
}

CPXMLItemRef CPXMLItem::FirstElement() const
{
    for (const CPXMLItemRef& child : children)
        if (child->IsElement())
            return child;
    return nullptr;
}

const std::string* CPXMLItem::Attribute(std::string_view attributeName) const
{
    for (const auto& a : attributes)
        if (a.first == attributeName)
            return &a.second;
    return nullptr;
}

void CPXMLItem::SetAttribute(std::string attributeName, std::string value)
{
    for (auto& a : attributes) {
        if (a.first == attributeName) {
            a.second = std::move(value);
            return;
        }
    }
    attributes.emplace_back(std::move(attributeName), std::move(value));
}

CPXMLItemRef CPXMLItem::Copy() const
{
    auto copy = std::make_shared<CPXMLItem>(kind, name, text);
    copy->attributes = attributes;
    copy->children.reserve(children.size());
    for (const CPXMLItemRef& child : children)
        copy->children.push_back(child->Copy());
    return copy;
}

// Parsing -----------------------------------------------------------------------------

namespace {

// Windows-1252 0x80..0x9F (0 where the code page has no character).
constexpr char16_t kWin80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t WindowsToUnicode(UInt8 b)
{
    if (b >= 0x80 && b < 0xA0)
        return kWin80[b - 0x80] ? char32_t(kWin80[b - 0x80]) : char32_t(b);
    return b;
}

bool IsXMLChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// What a character reference may stand for: the characters of XML 1.0 and the control
// characters the serializer writes as references.
bool IsReferableChar(char32_t c)
{
    return IsXMLChar(c) || (c >= 1 && c < 0x20);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The code point at s[i] of well-formed UTF-8 and its length (1 for a stray byte).
char32_t CodePointAt(std::string_view s, size_t i, size_t& length)
{
    const UInt8* b = reinterpret_cast<const UInt8*>(s.data());
    char32_t u = b[i];
    length = 1;
    if (u >= 0x80) {
        int n = CPUTF8SequenceLength(b + i, s.size() - i, &u);
        if (n > 0)
            length = size_t(n);
        else
            u = 0xFFFD;
    }
    return u;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The value of the pseudo-attribute "encoding" of a declaration at the start of the
// bytes, or empty.
std::string DeclaredEncoding(std::string_view bytes)
{
    if (!bytes.starts_with("<?xml"))
        return {};
    size_t end = bytes.find("?>");
    std::string_view decl = bytes.substr(0, end == std::string_view::npos ? std::min<size_t>(bytes.size(), 200) : end);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = decl.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    size_t close = decl.find(decl[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(decl.substr(at + 1, close - at - 1));
}

class Parser {
public:
    Parser(bool tidy) : mTidy(tidy) {}

    CPXMLParseResult Run(std::string_view bytes)
    {
        CPXMLParseResult result;
        if (!Decode(bytes) || !Normalize() || !ParseDocument()) {
            result.error = mError;
            Locate(result);
            return result;
        }
        result.document = mDocument;
        return result;
    }

private:
    // Text preparation --------------------------------------------------------------

    bool Decode(std::string_view bytes)
    {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            mText.assign(bytes.substr(3));
            return true;
        }
        if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE"))
            return FailAt(0, "encodage non pris en charge : UTF-16");
        const std::string declared = DeclaredEncoding(bytes);
        const std::string encoding = Lower(declared);
        if (encoding.empty() || encoding == "utf-8" || encoding == "utf8") {
            mText.assign(bytes);
            return true;
        }
        if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "iso_8859-1" ||
            encoding == "us-ascii" || encoding == "ascii") {
            for (unsigned char b : bytes)
                CPAppendUTF8(mText, b);
            return true;
        }
        if (encoding == "windows-1252" || encoding == "cp1252") {
            for (unsigned char b : bytes)
                CPAppendUTF8(mText, WindowsToUnicode(b));
            return true;
        }
        if (encoding == "macintosh" || encoding == "x-mac-roman" || encoding == "macroman") {
            mText = CPMacRomanToUTF8(bytes);
            return true;
        }
        return FailAt(0, "encodage non pris en charge : " + declared);
    }

    // CR LF and lone CR become LF; every character is checked (or, tidy, repaired).
    bool Normalize()
    {
        std::string out;
        out.reserve(mText.size());
        const UInt8* s = reinterpret_cast<const UInt8*>(mText.data());
        const size_t n = mText.size();
        for (size_t i = 0; i < n;) {
            if (s[i] == '\r') {
                out += '\n';
                i += (i + 1 < n && s[i + 1] == '\n') ? 2 : 1;
                continue;
            }
            char32_t c = s[i];
            int length = 1;
            if (c >= 0x80) {
                length = CPUTF8SequenceLength(s + i, n - i, &c);
                if (length <= 0) {
                    if (!mTidy) {
                        mText = std::move(out);  // positions count in what was read
                        return FailAt(mText.size(), "texte UTF-8 incorrect");
                    }
                    CPAppendUTF8(out, WindowsToUnicode(s[i]));
                    ++i;
                    continue;
                }
            }
            if (!IsXMLChar(c)) {
                if (!mTidy) {
                    mText = std::move(out);
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
                    return FailAt(mText.size(), std::string("caractère interdit ") + code);
                }
            } else {
                out.append(reinterpret_cast<const char*>(s + i), size_t(length));
            }
            i += size_t(length);
        }
        mText = std::move(out);
        return true;
    }

    // Errors ------------------------------------------------------------------------

    bool FailAt(size_t at, std::string message)
    {
        if (mError.empty()) {
            mError = std::move(message);
            mErrorAt = at;
        }
        return false;
    }
    bool Fail(std::string message) { return FailAt(mPos, std::move(message)); }

    void Locate(CPXMLParseResult& result) const
    {
        UInt32 line = 1, column = 1;
        const size_t end = std::min(mErrorAt, mText.size());
        for (size_t i = 0; i < end; ++i) {
            unsigned char c = static_cast<unsigned char>(mText[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column;
            }
        }
        result.line = line;
        result.column = column;
        result.error = "XML incorrect (ligne " + std::to_string(line) + ", colonne " + std::to_string(column) +
                       ") : " + mError;
    }

    // Scanning ----------------------------------------------------------------------

    bool AtEnd() const { return mPos >= mText.size(); }
    bool LooksAt(std::string_view s) const { return std::string_view(mText).substr(mPos).starts_with(s); }
    char Peek() const { return AtEnd() ? '\0' : mText[mPos]; }
    bool SkipSpaces()
    {
        size_t start = mPos;
        while (!AtEnd() && IsSpace(mText[mPos]))
            ++mPos;
        return mPos > start;
    }

    bool StartsName(size_t at) const
    {
        size_t length;
        return at < mText.size() && IsNameStart(CodePointAt(mText, at, length));
    }

    bool ReadName(std::string& out)
    {
        if (!StartsName(mPos))
            return Fail("nom attendu");
        size_t start = mPos;
        while (!AtEnd()) {
            size_t length;
            if (!IsNameChar(CodePointAt(mText, mPos, length)))
                break;
            mPos += length;
        }
        out.assign(mText, start, mPos - start);
        return true;
    }

    // Replaces the references of raw text into out. In an attribute, blanks become
    // spaces. False for a malformed or unknown reference (tidy keeps it as text).
    bool DecodeText(std::string_view raw, size_t rawAt, bool attribute, std::string& out)
    {
        for (size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c != '&') {
                out += (attribute && (c == '\n' || c == '\t')) ? ' ' : c;
                continue;
            }
            size_t semi = i + 1;
            while (semi < raw.size() && semi - i <= 32 && raw[semi] != ';' && !IsSpace(raw[semi]) &&
                   raw[semi] != '&')
                ++semi;
            std::string_view ref =
                semi < raw.size() && raw[semi] == ';' ? raw.substr(i + 1, semi - i - 1) : std::string_view();
            char32_t code = 0;
            bool known = true;
            if (ref == "lt")
                code = '<';
            else if (ref == "gt")
                code = '>';
            else if (ref == "amp")
                code = '&';
            else if (ref == "quot")
                code = '"';
            else if (ref == "apos")
                code = '\'';
            else if (ref.size() > 1 && ref[0] == '#')
                known = CharReference(ref.substr(1), code);
            else
                known = false;
            if (!known) {
                if (mTidy) {
                    out += '&';
                    continue;
                }
                mPos = rawAt + i;
                if (ref.empty())
                    return Fail("« & » sans référence d'entité");
                if (ref[0] == '#')
                    return Fail("référence de caractère incorrecte : &" + std::string(ref) + ";");
                return Fail("entité inconnue : &" + std::string(ref) + ";");
            }
            CPAppendUTF8(out, code);
            i = semi;
        }
        return true;
    }

    static bool CharReference(std::string_view digits, char32_t& code)
    {
        unsigned base = 10;
        if (!digits.empty() && digits[0] == 'x') {
            base = 16;
            digits.remove_prefix(1);
        }
        if (digits.empty() || digits.size() > 8)
            return false;
        UInt32 value = 0;
        for (char d : digits) {
            unsigned v;
            if (d >= '0' && d <= '9')
                v = unsigned(d - '0');
            else if (base == 16 && d >= 'a' && d <= 'f')
                v = unsigned(d - 'a' + 10);
            else if (base == 16 && d >= 'A' && d <= 'F')
                v = unsigned(d - 'A' + 10);
            else
                return false;
            value = value * base + v;
        }
        code = value;
        return IsReferableChar(code);
    }

    // Structure ---------------------------------------------------------------------

    CPXMLItem& Top() { return *mStack.back(); }

    void FlushText()
    {
        if (mPending.empty())
            return;
        if (mStack.size() > 1)
            Top().children.push_back(CPXMLItem::NewText(std::move(mPending)));
        mPending.clear();
    }

    // Blank texts between the children of an element that holds more than text are
    // layout, not content.
    static void DropLayoutBlanks(CPXMLItem& element)
    {
        bool onlyText = std::all_of(element.children.begin(), element.children.end(),
                                    [](const CPXMLItemRef& c) { return c->kind == CPXMLItemKind::Text; });
        if (onlyText)
            return;
        std::erase_if(element.children, [](const CPXMLItemRef& c) {
            return c->kind == CPXMLItemKind::Text &&
                   std::all_of(c->text.begin(), c->text.end(), [](char ch) { return IsSpace(ch); });
        });
    }

    void CloseTop()
    {
        FlushText();
        DropLayoutBlanks(Top());
        mStack.pop_back();
    }

    bool ParseDocument()
    {
        mDocument = CPXMLItem::NewDocument();
        mStack.push_back(mDocument.get());
        if (LooksAt("<?xml") && mText.size() > 5 && (IsSpace(mText[5]) || mText.compare(5, 2, "?>") == 0)) {
            if (!ParseDeclaration())
                return false;
        }
        while (!AtEnd()) {
            bool ok;
            if (Peek() != '<')
                ok = ParseCharData();
            else if (LooksAt("<!--"))
                ok = ParseComment();
            else if (LooksAt("<![CDATA["))
                ok = ParseCData();
            else if (LooksAt("<!DOCTYPE"))
                ok = ParseDoctype();
            else if (LooksAt("<?"))
                ok = ParseInstruction();
            else if (LooksAt("</"))
                ok = ParseEndTag();
            else if (StartsName(mPos + 1))
                ok = ParseStartTag();
            else if (mTidy) {
                mPending += '<';
                ++mPos;
                ok = true;
            } else
                ok = Fail("« < » inattendu");
            if (!ok)
                return false;
        }
        if (mStack.size() > 1) {
            if (!mTidy)
                return Fail("fin du texte avant la balise fermante </" + Top().name + ">");
            while (mStack.size() > 1)
                CloseTop();
        }
        mPending.clear();
        if (!mDocument->FirstElement())
            return Fail("aucun élément racine");
        return true;
    }

    bool ParseDeclaration()
    {
        size_t end = mText.find("?>", mPos);
        if (end == std::string::npos)
            return Fail("déclaration XML non terminée");
        std::string_view decl = std::string_view(mText).substr(mPos + 5, end - mPos - 5);
        size_t v = decl.find("version");
        if (!mTidy && v == std::string_view::npos)
            return Fail("version absente de la déclaration XML");
        if (v != std::string_view::npos) {
            size_t q = decl.find_first_of("\"'", v);
            if (!mTidy && (q == std::string_view::npos || !decl.substr(q + 1).starts_with("1.")))
                return Fail("version XML non prise en charge");
        }
        mPos = end + 2;
        return true;
    }

    bool ParseCharData()
    {
        size_t end = mText.find('<', mPos);
        if (end == std::string::npos)
            end = mText.size();
        std::string_view raw = std::string_view(mText).substr(mPos, end - mPos);
        if (mStack.size() == 1) {
            bool blank = std::all_of(raw.begin(), raw.end(), [](char c) { return IsSpace(c); });
            if (!blank && !mTidy)
                return Fail("texte hors de l'élément racine");
            mPos = end;
            return true;
        }
        size_t cdataEnd = raw.find("]]>");
        if (cdataEnd != std::string_view::npos && !mTidy) {
            mPos += cdataEnd;
            return Fail("« ]]> » interdit dans le texte");
        }
        const size_t at = mPos;
        if (!DecodeText(raw, at, false, mPending))
            return false;
        mPos = end;
        return true;
    }

    bool ParseComment()
    {
        size_t end = mText.find("-->", mPos + 4);
        if (end == std::string::npos)
            return Fail("commentaire non terminé");
        std::string body = mText.substr(mPos + 4, end - mPos - 4);
        if (!mTidy && (body.find("--") != std::string::npos || (!body.empty() && body.back() == '-')))
            return Fail("« -- » interdit dans un commentaire");
        mPos = end + 3;
        FlushText();
        Top().children.push_back(std::make_shared<CPXMLItem>(CPXMLItemKind::Comment, std::string(), std::move(body)));
        return true;
    }

    bool ParseCData()
    {
        if (mStack.size() == 1 && !mTidy)
            return Fail("section CDATA hors de l'élément racine");
        size_t end = mText.find("]]>", mPos + 9);
        if (end == std::string::npos)
            return Fail("section CDATA non terminée");
        if (mStack.size() > 1)
            mPending.append(mText, mPos + 9, end - mPos - 9);
        mPos = end + 3;
        return true;
    }

    // The declaration is read over: nothing it declares or names is used or fetched.
    bool ParseDoctype()
    {
        if (mSeenDoctype || mDocument->FirstElement() || mStack.size() > 1) {
            if (!mTidy)
                return Fail("déclaration de type de document mal placée");
        }
        mSeenDoctype = true;
        mPos += 9;
        char quote = 0;
        int brackets = 0;
        while (!AtEnd()) {
            char c = mText[mPos];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (LooksAt("<!--")) {
                size_t end = mText.find("-->", mPos + 4);
                if (end == std::string::npos)
                    break;
                mPos = end + 2;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++mPos;
                return true;
            }
            ++mPos;
        }
        return Fail("déclaration de type de document non terminée");
    }

    bool ParseInstruction()
    {
        const size_t start = mPos;
        mPos += 2;
        std::string target;
        if (!ReadName(target)) {
            if (!mTidy)
                return false;
            mError.clear();
            size_t end = mText.find("?>", mPos);
            mPos = end == std::string::npos ? mText.size() : end + 2;
            return true;
        }
        if (Lower(target) == "xml" && !mTidy) {
            mPos = start;
            return Fail("déclaration XML mal placée");
        }
        size_t end = mText.find("?>", mPos);
        if (end == std::string::npos)
            return Fail("instruction de traitement non terminée");
        if (mPos < end && !IsSpace(mText[mPos]) && !mTidy)
            return Fail("espace attendu après le nom de l'instruction");
        SkipSpaces();
        std::string data = mPos < end ? mText.substr(mPos, end - mPos) : std::string();
        mPos = end + 2;
        FlushText();
        Top().children.push_back(
            std::make_shared<CPXMLItem>(CPXMLItemKind::ProcessingInstruction, std::move(target), std::move(data)));
        return true;
    }

    bool ParseStartTag()
    {
        const size_t start = mPos;
        ++mPos;
        auto element = CPXMLItem::NewElement({});
        if (!ReadName(element->name))
            return false;
        bool empty = false;
        for (;;) {
            bool spaced = SkipSpaces();
            if (AtEnd())
                return FailAt(start, "balise <" + element->name + "> non terminée");
            if (LooksAt("/>")) {
                mPos += 2;
                empty = true;
                break;
            }
            if (Peek() == '>') {
                ++mPos;
                break;
            }
            if (!spaced && !mTidy)
                return Fail("espace attendu avant l'attribut");
            if (!ParseAttribute(*element)) {
                if (!mTidy)
                    return false;
                mError.clear();
                ++mPos;  // tidy: step over what cannot be read
            }
        }
        if (mStack.size() == 1 && mDocument->FirstElement() && !mTidy)
            return FailAt(start, "plusieurs éléments racines");
        if (mStack.size() > kCPXMLMaxDepth)
            return FailAt(start, "éléments imbriqués trop profondément");
        FlushText();
        CPXMLItemRef ref = element;
        Top().children.push_back(ref);
        if (!empty)
            mStack.push_back(ref.get());
        return true;
    }

    bool ParseAttribute(CPXMLItem& element)
    {
        std::string name;
        if (!ReadName(name))
            return false;
        SkipSpaces();
        if (AtEnd())
            return Fail("balise non terminée");
        std::string value;
        if (Peek() != '=') {
            if (!mTidy)
                return Fail("« = » attendu après l'attribut " + name);
            value = name;  // tidy: an attribute without value names itself
        } else {
            ++mPos;
            SkipSpaces();
            if (AtEnd())
                return Fail("balise non terminée");
            char quote = Peek();
            if (quote == '"' || quote == '\'') {
                size_t end = mText.find(quote, mPos + 1);
                if (end == std::string::npos)
                    return Fail("valeur de l'attribut " + name + " non terminée");
                std::string_view raw = std::string_view(mText).substr(mPos + 1, end - mPos - 1);
                size_t lt = raw.find('<');
                if (lt != std::string_view::npos && !mTidy) {
                    mPos += 1 + lt;
                    return Fail("« < » interdit dans la valeur d'un attribut");
                }
                if (!DecodeText(raw, mPos + 1, true, value))
                    return false;
                mPos = end + 1;
            } else {
                if (!mTidy)
                    return Fail("valeur de l'attribut " + name + " sans guillemets");
                size_t start = mPos;
                while (!AtEnd() && !IsSpace(mText[mPos]) && mText[mPos] != '>' && !LooksAt("/>"))
                    ++mPos;
                DecodeText(std::string_view(mText).substr(start, mPos - start), start, true, value);
            }
        }
        if (element.Attribute(name)) {
            if (!mTidy)
                return Fail("attribut " + name + " répété");
            return true;
        }
        element.attributes.emplace_back(std::move(name), std::move(value));
        return true;
    }

    bool ParseEndTag()
    {
        const size_t start = mPos;
        mPos += 2;
        std::string name;
        if (!ReadName(name)) {
            if (!mTidy)
                return false;
            mError.clear();
            mPending += "</";
            return true;
        }
        SkipSpaces();
        if (Peek() != '>') {
            if (!mTidy)
                return Fail("« > » attendu");
            size_t end = mText.find('>', mPos);
            mPos = end == std::string::npos ? mText.size() : end;
        }
        if (!AtEnd())
            ++mPos;
        if (mStack.size() > 1 && Top().name == name) {
            CloseTop();
            return true;
        }
        if (!mTidy) {
            if (mStack.size() == 1)
                return FailAt(start, "balise fermante </" + name + "> sans balise ouvrante");
            return FailAt(start, "balise fermante </" + Top().name + "> attendue au lieu de </" + name + ">");
        }
        // Tidy: close up to the matching open element; a close tag that matches none
        // is dropped.
        auto match = std::find_if(mStack.rbegin(), mStack.rend() - 1,
                                  [&](const CPXMLItem* item) { return item->name == name; });
        if (match != mStack.rend() - 1) {
            while (Top().name != name)
                CloseTop();
            CloseTop();
        }
        return true;
    }

    bool mTidy;
    std::string mText;
    size_t mPos = 0;
    std::string mError;
    size_t mErrorAt = 0;
    CPXMLItemRef mDocument;
    std::vector<CPXMLItem*> mStack;
    std::string mPending;
    bool mSeenDoctype = false;
};

} // namespace

CPXMLParseResult CPXMLParse(std::string_view bytes, bool tidy)
{
    return Parser(tidy).Run(bytes);
}

// Serializing -----------------------------------------------------------------------

bool CPAppendXMLEscaped(std::string& out, std::string_view text, bool attribute, bool controlReferences)
{
    bool whole = true;
    const UInt8* s = reinterpret_cast<const UInt8*>(text.data());
    // Runs of characters written as they stand go in at once.
    const auto plain = [](UInt8 c) { return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"'; };
    for (size_t i = 0; i < text.size();) {
        if (plain(s[i])) {
            const size_t start = i;
            while (i < text.size() && plain(s[i]))
                ++i;
            out.append(text.data() + start, i - start);
            continue;
        }
        UInt8 c = s[i];
        if (c >= 0x80) {
            char32_t u;
            int length = CPUTF8SequenceLength(s + i, text.size() - i, &u);
            if (length <= 0 || !IsXMLChar(u)) {
                out += "\xEF\xBF\xBD";  // not UTF-8 or not writable: the replacement character
                i += length > 0 ? size_t(length) : 1;
                whole = whole && length <= 0;   // bytes that are no character are not counted
            } else {
                out.append(text.substr(i, size_t(length)));
                i += size_t(length);
            }
            continue;
        }
        ++i;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
            if (attribute) {
                out += c == '\t' ? "&#9;" : "&#10;";
            } else {
                out += char(c);
            }
            break;
        case 0:
            whole = false;
            break;  // nothing can stand for it
        default:
            if (c < 0x20 && c != '\r' && !controlReferences) {
                whole = false;
                break;  // XML 1.0 cannot hold other control characters, even as references
            }
            if (c < 0x20 || c == 0x7F) {
                char ref[8];
                std::snprintf(ref, sizeof ref, "&#%u;", unsigned(c));
                out += ref;
            } else {
                out += char(c);
            }
        }
    }
    return whole;
}

namespace {

// A name XML can hold: trailing blanks dropped, characters that cannot stand in a name
// replaced by '_'.
std::string SafeName(std::string_view name)
{
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    std::string out;
    for (size_t i = 0; i < name.size();) {
        size_t length;
        char32_t c = CodePointAt(name, i, length);
        const bool stray = c == 0xFFFD && length == 1;   // a byte that is not UTF-8
        if (!stray && (out.empty() ? IsNameStart(c) : IsNameChar(c)))
            out.append(name.substr(i, length));
        else
            out += '_';
        i += length;
    }
    return out.empty() ? std::string("_") : out;
}

bool HoldsText(const CPXMLItem& element)
{
    return std::any_of(element.children.begin(), element.children.end(),
                       [](const CPXMLItemRef& c) { return c->kind == CPXMLItemKind::Text; });
}

// Instructions named "xml" in any case are reserved for the declaration.
bool IsWritableInstruction(const CPXMLItem& item)
{
    return Lower(SafeName(item.name)) != "xml";
}

void Indent(std::string& out, bool pretty, size_t depth)
{
    if (pretty)
        out.append(depth * 4, ' ');
}

void WriteItem(std::string& out, const CPXMLItem& item, bool pretty, size_t depth)
{
    switch (item.kind) {
    case CPXMLItemKind::Text:
        CPAppendXMLEscaped(out, item.text, false);
        return;
    case CPXMLItemKind::Comment: {
        std::string body = item.text;
        for (size_t at; (at = body.find("--")) != std::string::npos;)
            body.insert(at + 1, " ");
        if (!body.empty() && body.back() == '-')
            body += ' ';
        out += "<!--" + body + "-->";
        return;
    }
    case CPXMLItemKind::ProcessingInstruction: {
        // The declaration is written once, first, by the serializer.
        if (!IsWritableInstruction(item))
            return;
        std::string data = item.text;
        for (size_t at; (at = data.find("?>")) != std::string::npos;)
            data.insert(at + 1, " ");
        out += "<?" + SafeName(item.name) + (data.empty() ? "" : " " + data) + "?>";
        return;
    }
    case CPXMLItemKind::Document: {
        // One root element; texts outside it (only blanks may stand there) are left out.
        bool root = false;
        for (const CPXMLItemRef& child : item.children) {
            if (child->kind == CPXMLItemKind::Text)
                continue;
            if (child->kind == CPXMLItemKind::Element) {
                if (root)
                    continue;
                root = true;
            }
            if (child->kind == CPXMLItemKind::ProcessingInstruction && !IsWritableInstruction(*child))
                continue;
            WriteItem(out, *child, pretty, depth);
            if (pretty)
                out += '\n';
        }
        return;
    }
    case CPXMLItemKind::Element:
        break;
    }
    const std::string name = SafeName(item.name);
    out += '<';
    out += name;
    std::vector<std::string> written;
    for (const auto& a : item.attributes) {
        // Two names made the same by SafeName would repeat an attribute: the first stays.
        std::string attributeName = SafeName(a.first);
        if (std::find(written.begin(), written.end(), attributeName) != written.end())
            continue;
        written.push_back(attributeName);
        out += ' ';
        out += attributeName;
        out += "=\"";
        CPAppendXMLEscaped(out, a.second, true);
        out += '"';
    }
    out += '>';
    // Inside an element that holds text every byte counts: no layout is added.
    const bool layout = pretty && !item.children.empty() && !HoldsText(item);
    for (const CPXMLItemRef& child : item.children) {
        if (layout) {
            out += '\n';
            Indent(out, true, depth + 1);
        }
        WriteItem(out, *child, layout, depth + 1);
    }
    if (layout) {
        out += '\n';
        Indent(out, true, depth);
    }
    out += "</";
    out += name;
    out += '>';
}

} // namespace

std::string CPXMLSerialize(const CPXMLItem& document, bool pretty)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (pretty)
        out += '\n';
    if (document.kind == CPXMLItemKind::Document) {
        WriteItem(out, document, pretty, 0);
    } else {
        WriteItem(out, document, pretty, 0);
        if (pretty)
            out += '\n';
    }
    return out;
}

// Texts -------------------------------------------------------------------------------

std::string CPXMLTextToMacRoman(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const UInt8* s = reinterpret_cast<const UInt8*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = s[i];
        int length = 1;
        if (u >= 0x80) {
            length = CPUTF8SequenceLength(s + i, utf8.size() - i, &u);
            if (length <= 0) {
                u = WindowsToUnicode(s[i]);
                length = 1;
            }
        }
        i += size_t(length);
        if (u >= 0x300 && u <= 0x36F && !out.empty()) {
            int composed = CPComposeMacRoman(UInt8(out.back()), u);
            if (composed >= 0) {
                out.back() = char(composed);
                continue;
            }
        }
        int m = CPUnicodeToNearestMacRoman(u);
        if (m >= 0)
            out += char(m);
    }
    return out;
}

std::string CPXMLTextFromMacRoman(std::string_view macRoman)
{
    return CPMacRomanToUTF8(macRoman);
}
