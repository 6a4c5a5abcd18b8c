#include "core/CPHMACSHA256.h"

#include <string>

#include <gtest/gtest.h>

namespace {

template <class Bytes>
std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (UInt8 b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

std::vector<UInt8> Derive(std::string_view password, std::string_view salt, UInt32 iterations, size_t length)
{
    return CPPBKDF2SHA256(password, salt.data(), salt.size(), iterations, length);
}

} // namespace

TEST(CPHMACSHA256, KnownDigests)
{
    // RFC 4231, cases 1, 2 and 6 (a key longer than a block).
    EXPECT_EQ(Hex(CPHMACSHA256::Of(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hex(CPHMACSHA256::Of("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Hex(CPHMACSHA256::Of(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(CPPBKDF2SHA256, KnownKeys)
{
    EXPECT_EQ(Hex(Derive("password", "salt", 1, 32)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(Hex(Derive("password", "salt", 2, 32)),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    EXPECT_EQ(Hex(Derive("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // RFC 7914: two blocks of output.
    EXPECT_EQ(Hex(Derive("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // A part of a block.
    EXPECT_EQ(Hex(Derive("password", "salt", 1, 20)), "120fb6cffcf8b32c43e7225256c4f837a86548c9");
}
