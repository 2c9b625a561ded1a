/*
 * Checks a SHA-256 hash and the HMAC built on it against published digests, compared as lowercase
 * hex text.
 */
#include "engine/platform/Sha256.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Sha256, PublishedTestVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The 56-byte input leaves no room for the padding byte and 8-byte length in one 64-byte
    // block, so padding spills into a second. A million bytes fill exactly 15625 blocks, so
    // padding gets a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sha256::Hex(Sha256::Hash(c.input)), c.digest) << c.input.size();
}

TEST(Sha256, HmacMatchesPublishedVectors) {
    // RFC 4231 test cases 2 (short key) and 6 (key longer than a block).
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // At 131 bytes the key exceeds the 64-byte block, so it is hashed to 32 bytes first; the
    // 4-byte key above is padded with zeros instead.
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'),
                                       "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

}  // namespace
}  // namespace engine
