// Byte images of records for layout tests: the bytes a record holds, and an expected
// image built by hand, field by field, at literal offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/CPDataEncoding.h"

using Bytes = std::vector<uint8_t>;

template <class R>
Bytes BytesOf(const R& record)
{
    Bytes b(sizeof(R));
    std::memcpy(b.data(), &record, sizeof(R));
    return b;
}

template <class R>
void SetBytes(R& record, const Bytes& b)
{
    ASSERT_EQ(b.size(), sizeof(R));
    std::memcpy(static_cast<void*>(&record), b.data(), sizeof(R));
}

class Image {
public:
    explicit Image(size_t size) : bytes(size, 0) {}
    Image& U8(size_t at, uint8_t v) { bytes.at(at) = v; return *this; }
    Image& BE16(size_t at, uint16_t v) { return Put(at, v, 2, true); }
    Image& BE32(size_t at, uint32_t v) { return Put(at, v, 4, true); }
    Image& LE16(size_t at, uint16_t v) { return Put(at, v, 2, false); }
    Image& LE32(size_t at, uint32_t v) { return Put(at, v, 4, false); }
    Image& BEDouble(size_t at, double d) { return Put(at, Bits(d), 8, true); }
    Image& LEDouble(size_t at, double d) { return Put(at, Bits(d), 8, false); }
    Image& Raw(size_t at, const Bytes& raw)
    {
        for (size_t i = 0; i < raw.size(); ++i)
            bytes.at(at + i) = raw[i];
        return *this;
    }
    // A length byte then the characters.
    Image& Text(size_t at, const std::string& s)
    {
        bytes.at(at) = uint8_t(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            bytes.at(at + 1 + i) = uint8_t(s[i]);
        return *this;
    }
    Bytes bytes;

private:
    static uint64_t Bits(double d)
    {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        return u;
    }
    Image& Put(size_t at, uint64_t v, int width, bool bigEndian)
    {
        for (int i = 0; i < width; ++i) {
            const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
            bytes.at(at + i) = uint8_t(v >> shift);
        }
        return *this;
    }
};

// Hex dump of the first differing region, for readable failures.
inline std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "offset %zu: %02X vs %02X", i, a[i], b[i]);
            return buf;
        }
    return a.size() == b.size() ? "none" : "sizes differ";
}

#define EXPECT_BYTES(actual, expected) \
    EXPECT_TRUE((actual) == (expected)) << FirstDifference((actual), (expected))

// The record's file form in big-endian is image, converting back gives the record again,
// and swapping twice changes nothing.
template <class R>
void ExpectBigEndianForm(R record, const Bytes& image)
{
    const Bytes memory = BytesOf(record);
    R::ToFormat(record, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(record), image);
    R::FromFormat(record, CPDataEncoding::BigEndian());
    EXPECT_BYTES(BytesOf(record), memory);
    R::Swap(record);
    R::Swap(record);
    EXPECT_BYTES(BytesOf(record), memory);
}
