#include "account/ZEBTemplateService.h"

#include "core/CPAlerts.h"
#include "core/files/CPFileOperations.h"

namespace {

ZEBTemplateService* gService = nullptr;

// The code points of a UTF-8 text; an invalid byte reads as U+FFFD.
std::u32string CodePoints(const std::string& utf8)
{
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        char32_t cp = 0;
        size_t n = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, n = 4;
        else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        if (i + n > utf8.size()) {
            out += U'\uFFFD';
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char d = utf8[i + k];
            if ((d >> 6) != 2)
                ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out += ok ? cp : U'\uFFFD';
        i += ok ? n : 1;
    }
    return out;
}

void AppendUTF8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

ZEBTemplateService::~ZEBTemplateService() = default;

ZEBTemplateService* ZEBGetTemplateService() { return gService; }

void ZEBSetTemplateService(ZEBTemplateService* service) { gService = service; }

std::string ZEBEscapeTemplateValue(ZEBTemplateMarkup markup, const std::string& utf8)
{
    if (markup == ZEBTemplateMarkup::Text)
        return utf8;
    std::string out;
    for (char32_t cp : CodePoints(utf8)) {
        if (markup == ZEBTemplateMarkup::XML) {
            switch (cp) {
                case U'&': out += "&amp;"; continue;
                case U'<': out += "&lt;"; continue;
                case U'>': out += "&gt;"; continue;
                case U'"': out += "&quot;"; continue;
                case U'\'': out += "&apos;"; continue;
                default: break;
            }
            bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
            if (allowed)
                AppendUTF8(out, cp);
            continue;
        }
        // RTF
        if (cp == U'\\' || cp == U'{' || cp == U'}') {
            out += '\\';
            out += char(cp);
        } else if (cp == U'\r' || cp == U'\n') {
            out += "\\par ";
        } else if (cp < 0x20) {
            continue;
        } else if (cp < 0x80) {
            out += char(cp);
        } else {
            auto emit = [&](char32_t unit) {
                out += "\\u" + std::to_string(SInt16(UInt16(unit))) + "?";
            };
            if (cp >= 0x10000) {
                char32_t v = cp - 0x10000;
                emit(0xD800 + (v >> 10));
                emit(0xDC00 + (v & 0x3FF));
            } else {
                emit(cp);
            }
        }
    }
    return out;
}

void ZEBOpenFilledDocument(const CPFileSpec& document)
{
    if (CPOpenFile(document))
        return;
    PString message = PString::FromUTF8("Le document « ^1 » a été créé.");
    CPReplacePlaceholders(message, PString::FromUTF8(StringWithFileSpec(document)));
    CPNote(message);
}
