#include "account/exchange/ZEBNoteChunks.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kTAB = '\t';
constexpr std::string_view kLessThan = "<LT>";

// A '<' that the reader would take for the start of an escape.
bool StartsEscape(std::string_view rest)
{
    for (std::string_view escape : {std::string_view("<CR>"), std::string_view("<LF>"), std::string_view("<TAB>"),
                                    kLessThan})
        if (rest.starts_with(escape))
            return true;
    return false;
}

} // namespace

std::vector<PString> ZEBCutNoteIntoChunks(std::string_view text)
{
    std::vector<PString> chunks;
    std::string chunk;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case kCR:
            chunk += "<CR>";
            break;
        case kLF:
            chunk += "<LF>";
            break;
        case kTAB:
            chunk += "<TAB>";
            break;
        case '<':
            chunk += StartsEscape(text.substr(i)) ? kLessThan : std::string_view("<");
            break;
        default:
            chunk += c;
        }
        if (chunk.size() >= kZEBNoteChunkLength) {
            PString piece;
            CPSetPString(piece.Data(), chunk);
            chunks.push_back(piece);
            chunk.clear();
        }
    }
    if (!chunk.empty()) {
        PString piece;
        CPSetPString(piece.Data(), chunk);
        chunks.push_back(piece);
    }
    return chunks;
}

void ZEBAppendNoteChunk(std::string& text, ConstStr255Param chunk)
{
    const std::string_view value(reinterpret_cast<const char*>(chunk + 1), chunk[0]);
    for (size_t i = 0; i < value.size();) {
        if (value.substr(i).starts_with(kLessThan)) {
            text += '<';
            i += kLessThan.size();
        } else {
            text += value[i++];
        }
    }
}
