#include "statements/ZEBFixedWidthFormat.h"

#include <cstring>

#include "core/CPException.h"
#include "core/CPStatus.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFileStream.h"
#include "core/text/CPCharacterSet.h"
#include "core/text/CPNumberText.h"
#include "core/text/PString.h"
#include "statements/ZEBStatementImport.h"

namespace {

// Positions from..to (from 1) converted from Windows Latin-1.
void Field(const unsigned char* bytes, int from, int to, StringPtr out)
{
    out[0] = UInt8(to - from + 1);
    std::memcpy(out + 1, bytes + from - 1, out[0]);
    CPWinToMacText(out);
}

void Decode(const unsigned char* bytes, FixedWidth120Record& record)
{
    record = FixedWidth120Record();
    Str255 text;
    Field(bytes, 1, 2, text);
    record.code = CPStringToInt(text);
    Field(bytes, 3, 7, record.bank);
    Field(bytes, 12, 16, record.branch);
    Field(bytes, 17, 19, text);
    record.currency = PString(text).ToRawCode();
    Field(bytes, 20, 20, text);
    const SInt32 decimals = CPStringToInt(text);
    Field(bytes, 22, 32, record.account);
    Field(bytes, 35, 40, text);
    record.date = ZEBStatementDate(text);
    Field(bytes, 49, 79, record.label);
    ZEBTrimBlanks(record.label);
    Field(bytes, 91, 104, text);
    record.amount = FixedWidth120Amount(text, decimals);
}

} // namespace

double FixedWidth120Amount(ConstStr255Param source, SInt32 decimals)
{
    Str255 text;
    std::memcpy(text, source, size_t(source[0]) + 1);
    bool negative = true;
    if (text[0]) {
        unsigned char& last = text[text[0]];
        if (last == '{') {
            last = '0';
            negative = false;
        } else if (last >= 'A' && last <= 'I') {
            last = UInt8('1' + (last - 'A'));
            negative = false;
        } else if (last == '}') {
            last = '0';
        } else if (last >= 'J' && last <= 'R') {
            last = UInt8('1' + (last - 'J'));
        }
    }
    double value = ZEBStatementAmount(text);
    if (negative)
        value = -value;
    static const double divisors[] = {10, 100, 1000, 10000};
    if (decimals >= 1 && decimals <= 4) {
        value /= divisors[decimals - 1];
        value = CPRoundToDecimals(SInt16(decimals), value);
    }
    return value;
}

bool ReadFixedWidth120Record(CPStream& stream, FixedWidth120Record& record, bool probeMode)
{
    bool pending = false;
    FixedWidth120Record current;
    try {
        while (stream.GetPosition() < stream.GetLength()) {
            UInt8 byte = 0;
            CPStreamReadByte(stream, byte);
            if (byte == '\r' || byte == '\n')
                continue;
            const UInt32 start = stream.GetPosition() - 1;
            if (stream.GetLength() - start < kFixedWidthRecordSize)
                throw CPException(eofErr);
            unsigned char bytes[kFixedWidthRecordSize];
            bytes[0] = byte;
            if (CPStreamReadBytes(stream, bytes + 1, kFixedWidthRecordSize - 1) != kFixedWidthRecordSize - 1)
                throw CPException(eofErr);
            if (bytes[kFixedWidthRecordSize - 1] != '\r')
                return false;
            Decode(bytes, current);
            switch (current.code) {
            case 1:
                if (probeMode) {
                    record = current;
                    return true;
                }
                break;
            case 4:
                if (pending) {
                    stream.SetPosition(SInt32(start), kCPFromStart);
                    return true;
                }
                record = current;
                pending = true;
                break;
            case 5:
                if (pending) {
                    PString label(record.label);
                    if (record.label[0])
                        label += PString(", ");
                    label += current.label;
                    label.CopyTo(record.label);
                }
                break;
            case 7:
                if (!pending)
                    return false;
                record.balance = current.amount;
                stream.SetPosition(SInt32(start), kCPFromStart);
                return true;
            default: break;
            }
        }
    } catch (const CPException& e) {
        // The date and amount errors and a record cut short end the import.
        if (e.GetCode() == eofErr || e.GetCode() == 1)
            throw;
        return pending;
    }
    return pending;
}

bool ProbeFixedWidth120(const CPFileSpec& file, CPStream& stream)
{
    const auto* fileStream = dynamic_cast<const CPFileStream*>(&stream);
    if (!(fileStream ? fileStream->IsTextFile() : CPFileHasExtension(file, PString(".txt"), false)))
        return false;
    bool accepted = false;
    try {
        stream.SetPosition(0, kCPFromStart);
        FixedWidth120Record record;
        accepted = ReadFixedWidth120Record(stream, record, true);
        stream.SetPosition(0, kCPFromStart);
    } catch (...) {
        accepted = false;
    }
    return accepted;
}

bool CheckFixedWidth120Header(CPStream& stream, FixedWidth120Header& header)
{
    stream.SetPosition(0, kCPFromStart);
    FixedWidth120Record record;
    if (!ReadFixedWidth120Record(stream, record, true))
        return false;
    std::memcpy(header.account, record.account, size_t(record.account[0]) + 1);
    return true;
}

UInt32 ZEBImportFixedWidth120(ZEBStatementSink& sink, ZEBStatementStreams& streams)
{
    FixedWidth120Header header;
    if (!CheckFixedWidth120Header(streams.file, header) || !ZEBIsStatementAccount(sink, header.account))
        return 0;
    ZEBStatementConverter converter(sink);
    converter.PurgeInCardMode();
    FixedWidth120Record record;
    while (ReadFixedWidth120Record(streams.file, record, false)) {
        converter.AddRecord(record.date, record.label, record.amount, nullptr);
        sink.SetBankBalance(CPGetCurrentDate(), record.balance);
    }
    converter.Finish();
    return converter.CountWritten();
}
