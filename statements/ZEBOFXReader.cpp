#include "statements/ZEBOFXReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/text/CPCharacterSet.h"
#include "core/streams/CPHandleStream.h"
#include "core/text/CPNumberText.h"
#include "core/streams/CPTabCrStream.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementReader.h"

namespace {

constexpr UInt8 kTextCapacity = 127;
constexpr UInt32 kRawSearch = 64u << 10;

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// 1-based place of the tag (which begins with '<') in the text, ASCII case aside; 0
// when absent.
int FindTag(ConstStr255Param text, const char* tag, int from = 1)
{
    const int n = int(std::strlen(tag));
    const int length = text[0];
    for (int i = from; i + n - 1 <= length; ++i) {
        const void* open = std::memchr(text + i, tag[0], size_t(length - n + 2 - i));
        if (!open)
            return 0;
        i = int(static_cast<const unsigned char*>(open) - text);
        int k = 1;
        while (k < n && Lower(text[i + k]) == Lower(static_cast<unsigned char>(tag[k])))
            ++k;
        if (k == n)
            return i;
    }
    return 0;
}

bool HasTag(ConstStr255Param text, const char* tag) { return FindTag(text, tag) != 0; }

// The place of the bytes' first "<OFX>", ASCII case aside.
size_t RawFindOFX(const std::string& bytes)
{
    static const char tag[] = "<ofx>";
    for (size_t i = 0; i + 5 <= bytes.size(); ++i) {
        size_t k = 0;
        while (k < 5 && Lower(static_cast<unsigned char>(bytes[i + k])) == static_cast<unsigned char>(tag[k]))
            ++k;
        if (k == 5)
            return i;
    }
    return std::string::npos;
}

void Cut(StringPtr text, UInt8 capacity)
{
    if (text[0] > capacity)
        text[0] = capacity;
}

// Each occurrence of two blanks loses one, until none is left.
void CollapseBlanks(StringPtr text)
{
    int kept = 0;
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] == ' ' && kept > 0 && text[kept] == ' ')
            continue;
        text[++kept] = text[i];
    }
    text[0] = UInt8(kept);
}

bool HoldsUTF8Lead(ConstStr255Param text)
{
    for (int i = 1; i <= text[0]; ++i) {
        const unsigned char c = text[i];
        if (c == 0xC2 || c == 0xC3 || c == 0xE0 || c == 0xE2)
            return true;
    }
    return false;
}

} // namespace

ZEBOFXReader::ZEBOFXReader(CPFormattedStream& stream) : mStream(&stream)
{
    stream.SetPosition(0, kCPFromStart);
    Str255 line;
    bool copy = false;
    while (ReadLine(line)) {
        const int open = FindTag(line, "<OFX>");
        if (open || HasTag(line, "</OFX>")) {
            if (open) {
                const bool last = stream.GetPosition() >= stream.GetLength();
                const int next = open + 5;
                copy = (next + 1 <= line[0] && line[next] == '<') || last;
            }
            break;
        }
    }
    // A line longer than the 255 bytes of a read holds the first "<OFX>" (or hides
    // it): such a line is read from the copy, one tag a line.
    stream.SetPosition(0, kCPFromStart);
    std::string head(std::min<UInt32>(stream.GetLength(), kRawSearch), '\0');
    UInt32 n = UInt32(head.size());
    if (n)
        stream.Read(head.data(), n);
    head.resize(n);
    const size_t at = RawFindOFX(head);
    if (at != std::string::npos) {
        const size_t begin = head.find_last_of("\r\n", at);
        const size_t end = head.find_first_of("\r\n", at);
        const size_t from = begin == std::string::npos ? 0 : begin + 1;
        const size_t to = end == std::string::npos ? stream.GetLength() : end;
        if (to - from > 255)
            copy = true;
    }
    if (copy) {
        const std::string bytes = ZEBReadWholeStream(stream);
        std::string text;
        text.reserve(bytes.size() + bytes.size() / 8);
        for (char c : bytes) {
            if (c == '<')
                text.push_back('\r');
            text.push_back(c);
        }
        mCopy = std::make_unique<CPHandleBytesStream>();
        if (!text.empty())
            CPStreamWriteBytes(*mCopy, text.data(), UInt32(text.size()));
        mCopyReader = std::make_unique<CPTabCrStream>(*mCopy, true);
        mStream = mCopyReader.get();
    }
    mStream->SetPosition(0, kCPFromStart);
}

ZEBOFXReader::~ZEBOFXReader() = default;

bool ZEBOFXReader::ReadLine(StringPtr line)
{
    CPFormattedStream& stream = *mStream;
    const UInt32 start = stream.GetPosition();
    if (start >= stream.GetLength()) {
        line[0] = 0;
        return false;
    }
    bool endOfLine = false;
    stream.ReadField(line, endOfLine);
    if (line[0] >= 2 && line[1] == '<') {
        for (int i = 1; i < line[0]; ++i) {
            if (line[i] == '>' && line[i + 1] == '<') {
                line[0] = UInt8(i);
                stream.SetPosition(SInt32(start + UInt32(i)), kCPFromStart);
                break;
            }
        }
    }
    return true;
}

bool ZEBOFXReader::FindSection(const char* tag, const char* stop)
{
    Str255 line;
    while (ReadLine(line)) {
        if (HasTag(line, tag))
            return true;
        if (HasTag(line, stop))
            return false;
    }
    return false;
}

bool ZEBOFXReader::ReadTag(StringPtr outTag, StringPtr outValue, const char* stop)
{
    outTag[0] = outValue[0] = 0;
    mLastLineStopped = false;
    Str255 line;
    do {
        if (!ReadLine(line)) {
            mLastLineStopped = true;
            return false;
        }
    } while (line[0] == 0);
    if (HasTag(line, stop)) {
        mLastLineStopped = true;
        return false;
    }
    int open = 0, close = 0;
    for (int i = 1; i <= line[0] && !open; ++i)
        if (line[i] == '<')
            open = i;
    for (int i = open + 1; open && i <= line[0] && !close; ++i)
        if (line[i] == '>')
            close = i;
    if (!open || !close)
        return false;
    outTag[0] = UInt8(close - open + 1);
    std::memcpy(outTag + 1, line + open, outTag[0]);
    outValue[0] = UInt8(line[0] - close);
    std::memcpy(outValue + 1, line + close + 1, outValue[0]);
    return true;
}

bool ZEBOFXReader::ReadTagValue(const char* tag, const char* stop, StringPtr outValue, bool restore)
{
    outValue[0] = 0;
    const UInt32 start = mStream->GetPosition();
    Str255 line;
    bool found = false;
    while (ReadLine(line)) {
        if (HasTag(line, tag)) {
            found = true;
            break;
        }
        if (HasTag(line, stop))
            break;
    }
    if (found) {
        ZEBTrimBlanks(line);
        int close = 0;
        for (int i = 1; i <= line[0] && !close; ++i)
            if (line[i] == '>')
                close = i;
        outValue[0] = UInt8(close ? line[0] - close : 0);
        if (outValue[0])
            std::memcpy(outValue + 1, line + close + 1, outValue[0]);
        ZEBTrimBlanks(outValue);
        std::string closing(1, tag[0]);
        closing += '/';
        closing += tag + 1;
        if (const int at = FindTag(outValue, closing.c_str()))
            outValue[0] = UInt8(at - 1);
    }
    if (restore)
        mStream->SetPosition(SInt32(start), kCPFromStart);
    if (found && HoldsUTF8Lead(outValue))
        CPUTF8ToMacText(outValue);
    return found;
}

bool ZEBOFXReader::ReadDateTag(const char* tag, const char* stop, CPDate& outDate, bool restore)
{
    Str255 value;
    const bool found = ReadTagValue(tag, stop, value, restore);
    if (!found)
        return false;
    auto digits = [&](int from, int count, int& out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            if (value[i] < '0' || value[i] > '9')
                return false;
            out = out * 10 + (value[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (value[0] >= 8 && digits(1, 4, year) && year >= 2000 && digits(5, 2, month) && digits(7, 2, day)) {
        outDate = CPMakeDate(SInt16(day), SInt16(month), SInt16(year));
    } else {
        CPDate date = 0;
        if (CPStringToDate(value, date))
            outDate = date;
    }
    return true;
}

bool ZEBOFXReader::ReadAmountTag(const char* tag, const char* stop, double& ioAmount, bool restore)
{
    Str255 value;
    if (!ReadTagValue(tag, stop, value, restore))
        return false;
    if (value[0] >= 3 && value[value[0] - 2] == '.')
        value[value[0] - 2] = ',';
    double amount = 0;
    if (CPStringToNumber(value, amount))
        ioAmount = amount;
    return true;
}

bool ZEBOFXReader::FindMessageSet(SInt16& outKind)
{
    struct Set {
        const char* tag;
        SInt16 kind, version;
    };
    static const Set sets[] = {{"<BANKMSGSRSV1>", kOFXBankStatement, 1},
                               {"<BANKMSGSRSV2>", kOFXBankStatement, 2},
                               {"<CREDITCARDMSGSRSV1>", kOFXCardStatement, 1},
                               {"<CREDITCARDMSGSRSV2>", kOFXCardStatement, 2}};
    Str255 tag, value;
    for (;;) {
        if (!ReadTag(tag, value, "</OFX>")) {
            // The stop tag and the end of the stream end the search; a line without a
            // tag is passed over.
            if (tag[0] == 0 && mStream->GetPosition() >= mStream->GetLength())
                return false;
            if (mLastLineStopped)
                return false;
            continue;
        }
        for (const Set& set : sets) {
            if (HasTag(tag, set.tag)) {
                outKind = set.kind;
                mVersion = set.version;
                return true;
            }
        }
    }
}

bool ZEBOFXReader::ReadStatementHeader(SInt16 kind, OFXStatementHeader& out)
{
    out = OFXStatementHeader();
    if ((mVersion != 1 && mVersion != 2) || (kind != kOFXBankStatement && kind != kOFXCardStatement))
        return false;
    if (kind == kOFXBankStatement) {
        if (!FindSection("<STMTTRNRS>", mVersion == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>"))
            return false;
        if (!FindSection("<STMTRS>", "</STMTTRNRS>"))
            return false;
        if (FindSection("<BANKACCTFROM>", "</STMTRS>")) {
            ReadTagValue("<ACCTID>", "</BANKACCTFROM>", out.accountId, true);
            Cut(out.accountId, kTextCapacity);
            ReadTagValue("<ACCTTYPE>", "</BANKACCTFROM>", out.accountType, true);
            Cut(out.accountType, kTextCapacity);
        }
        return FindSection("<BANKTRANLIST>", "</STMTTRNRS>");
    }
    if (!FindSection("<CCSTMTTRNRS>", mVersion == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>"))
        return false;
    if (!FindSection("<CCSTMTRS>", "</CCSTMTTRNRS>"))
        return false;
    if (FindSection("<CCACCTFROM>", "</CCSTMTRS>")) {
        ReadTagValue("<ACCTID>", "</CCACCTFROM>", out.accountId, true);
        Cut(out.accountId, kTextCapacity);
    }
    return FindSection("<BANKTRANLIST>", "</CCSTMTTRNRS>");
}

bool ZEBOFXReader::ReadLedgerBalance(double& ioBalance)
{
    if (!FindSection("<LEDGERBAL>", "</STMTTRNRS>"))
        return false;
    ReadAmountTag("<BALAMT>", "</LEDGERBAL>", ioBalance, true);
    return FindSection("</LEDGERBAL>", "</STMTTRNRS>");
}

bool ZEBOFXReader::FindStatementEnd(SInt16 kind)
{
    if ((mVersion != 1 && mVersion != 2) || (kind != kOFXBankStatement && kind != kOFXCardStatement))
        return false;
    if (kind == kOFXBankStatement) {
        if (!FindSection("</STMTRS>", "</STMTTRNRS>"))
            return false;
        return FindSection("</STMTTRNRS>", mVersion == 1 ? "</BANKMSGSRSV1>" : "</BANKMSGSRSV2>");
    }
    if (!FindSection("</CCSTMTRS>", "</CCSTMTTRNRS>"))
        return false;
    return FindSection("</CCSTMTTRNRS>", mVersion == 1 ? "</CREDITCARDMSGSRSV1>" : "</CREDITCARDMSGSRSV2>");
}

bool ProbeOFX(CPFormattedStream& tab)
{
    bool accepted = false;
    try {
        tab.SetPosition(0, kCPFromStart);
        ZEBOFXReader reader(tab);
        accepted = reader.FindSection("<OFX>", "</OFX>");
    } catch (...) {
        accepted = false;
    }
    try {
        tab.SetPosition(0, kCPFromStart);
    } catch (...) {
    }
    return accepted;
}

bool CheckOFXHeader(ZEBOFXReader& reader)
{
    reader.Stream().SetPosition(0, kCPFromStart);
    if (!reader.FindSection("<OFX>", "</OFX>"))
        return false;
    const UInt32 mark = reader.Stream().GetPosition();
    if (reader.FindSection("<SIGNONMSGSRSV1>", "</OFX>")) {
        reader.SetVersion(1);
        return reader.FindSection("</SIGNONMSGSRSV1>", "</OFX>");
    }
    reader.Stream().SetPosition(SInt32(mark), kCPFromStart);
    if (reader.FindSection("<SIGNONMSGSRSV2>", "</OFX>")) {
        reader.SetVersion(2);
        return reader.FindSection("</SIGNONMSGSRSV2>", "</OFX>");
    }
    return false;
}

bool ReadOFXRecord(ZEBOFXReader& reader, OFXRecord& out)
{
    out = OFXRecord();
    if (!reader.FindSection("<STMTTRN>", "</BANKTRANLIST>"))
        return false;
    const char* stop = "</STMTTRN>";
    reader.ReadAmountTag("<TRNAMT>", stop, out.amount, true);
    reader.ReadDateTag("<DTPOSTED>", stop, out.date, true);
    reader.ReadTagValue("<NAME>", stop, out.name, true);
    Cut(out.name, kTextCapacity);
    reader.ReadTagValue("<MEMO>", stop, out.memo, true);
    Cut(out.memo, kTextCapacity);
    reader.ReadTagValue("<CHECKNUM>", stop, out.number, true);
    Cut(out.number, kTextCapacity);
    CollapseBlanks(out.name);
    CollapseBlanks(out.memo);
    return reader.FindSection("</STMTTRN>", "</BANKTRANLIST>");
}
