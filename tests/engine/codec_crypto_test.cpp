/*
 * Checks key derivation, AES-256 in CBC and GCM mode, MD5 and random bytes against known answers,
 * round trips and inputs that must be refused. Ciphers report failure as an empty optional, while
 * key derivation returns empty bytes. Tests on the scripted fixture replace the random source,
 * which makes the nonce inside a GCM seal predictable; the plain tests leave the system source in
 * place. The derived key of the first test also serves as the key for the CBC tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/codec/base64.hpp"
#include "engine/codec/crypto.hpp"

namespace crypto = eng::crypto;
using crypto::Bytes;

namespace {

// Reads two digits per byte, so "ee88" gives ee and 88. The i + 1 bound drops a lone last digit
// instead of reading past the end.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Scripted bytes: counts up from a start value, or fails on request.
struct Script : crypto::ByteSource {
    // Carries on from one fill to the next and wraps from 255 to 0, so a test that expects certain
    // bytes sets it before each draw.
    uint8_t next = 0;
    bool fail = false;
    bool fill(std::span<uint8_t> out) override {
        // Leaves the buffer untouched on failure, so any clearing seen by a test was done by the
        // code that asked for the bytes.
        if (fail) return false;
        for (auto& b : out) b = next++;
        return true;
    }
};

// Installs a scripted source for one test and always restores the system one.
class CryptoScripted : public ::testing::Test {
protected:
    void SetUp() override { crypto::setByteSourceForTests(&script); }
    // The installed pointer refers to a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { crypto::setByteSourceForTests(nullptr); }
    Script script;
};

// Known answers below were produced once with the openssl command line and Python's hashlib.
const std::string kPassword = "test-key-of-23-chars-ok";
const std::string kSalt = "salt-9byt";
const std::string kIv = "iv-of-16-bytes!!";
// Thirty-two bytes: what 1000 iterations over kPassword and kSalt give. The derivation test proves
// it, and the CBC tests then use it as their key.
const char* kKeyHex = "ee888f26f3f9e2a6dce1644acb01eb344496c00df037aa253a55a8c8c1575250";

}  // namespace

TEST(CryptoPbkdf2, MatchesKnownAnswers) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
        const char* hex;
    };
    // One SHA-1 block is 20 bytes. The 32-byte cases therefore need a second block cut to 12
    // bytes, and the 16-byte case cuts the first.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {kPassword, kSalt, 1000, 32, kKeyHex},
        {"pässwörd", kSalt, 1000, 32, "bfa5c4a2cd3200cf901ce09a21976bb04e7fc7671092ba11006130750f7b27d0"},
        {"password", "", 2, 16, "28e29e137b1d06c5095e8bb29da2eace"},
        {"", kSalt, 1000, 32, "f8853c83322d1b9bd863f9022c342dbbcc050859b5f4776313cfc076ef199ecf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::toHex(crypto::pbkdf2Sha1(c.password, crypto::bytesOf(c.salt), c.iterations, c.length)),
                  c.hex)
            << c.password << "/" << c.salt << "/" << c.iterations;
    }
    // Zero iterations is no valid derivation; the caller gets empty bytes and must not use them as
    // a key.
    EXPECT_TRUE(crypto::pbkdf2Sha1("p", crypto::bytesOf(kSalt), 0, 32).empty());
}

TEST(CryptoCbc, EncryptsToKnownCipherTextAndBack) {
    const Bytes key = fromHex(kKeyHex);
    const Bytes iv = bytes(kIv);
    struct Case {
        std::string plain;
        const char* base64;
    };
    // Padding is always added: "abc" fills one 16-byte block, a text of exactly 16 bytes grows to
    // 32, and the empty text still gives one block of 16.
    const Case cases[] = {
        {"abc", "LWqNWqC+zLb9uadBiuBk/A=="},
        {R"({"a":1})", "QZ1lxnpqCnrDx8ElD/5jew=="},
        {"0123456789abcdef", "Hu0yk8S9XDEEbsm2ChfQK8M72wvvF5xVLzHJHfajAMc="},  // full padding block
        {"", "54D03MftwDZrDIufPbpDKQ=="},
    };
    for (const auto& c : cases) {
        auto cipher = crypto::aes256CbcEncrypt(key, iv, crypto::bytesOf(c.plain));
        ASSERT_TRUE(cipher) << c.plain;
        EXPECT_EQ(eng::base64::encode(*cipher), c.base64) << c.plain;
        auto plain = crypto::aes256CbcDecrypt(key, iv, *cipher);
        ASSERT_TRUE(plain) << c.plain;
        EXPECT_EQ(std::string(plain->begin(), plain->end()), c.plain);
    }
}

TEST(CryptoCbc, RefusesBadKeysLengthsAndPadding) {
    const Bytes key = fromHex(kKeyHex);
    const Bytes iv = bytes(kIv);
    // The seven-byte text takes nine bytes of padding, so the whole cipher text is a single block.
    const Bytes cipher = *crypto::aes256CbcEncrypt(key, iv, crypto::bytesOf(R"({"a":1})"));

    // A changed key or block shows up in the padding of the decrypted text. The inputs are fixed,
    // so the outcome is the same on each run; new values here need checking again.
    Bytes otherKey = key;
    otherKey[0] ^= 1;
    Bytes damaged = cipher;
    damaged.back() ^= 0x55;
    const Bytes truncated(cipher.begin(), cipher.end() - 1);
    // Each of these must fail, never hand back garbage as if it were the text.
    EXPECT_FALSE(crypto::aes256CbcDecrypt(otherKey, iv, cipher));
    EXPECT_FALSE(crypto::aes256CbcDecrypt(key, iv, damaged));
    // Neither 15 bytes nor none is a whole, nonzero number of 16-byte blocks.
    EXPECT_FALSE(crypto::aes256CbcDecrypt(key, iv, truncated));
    EXPECT_FALSE(crypto::aes256CbcDecrypt(key, iv, Bytes{}));
    // The key must be exactly 32 bytes and the iv 16, in both directions. Sixteen bytes would be a
    // proper AES-128 key, yet it is refused and does not select another cipher.
    EXPECT_FALSE(crypto::aes256CbcDecrypt(Bytes(16), iv, cipher));
    EXPECT_FALSE(crypto::aes256CbcDecrypt(key, Bytes(8), cipher));
    EXPECT_FALSE(crypto::aes256CbcEncrypt(Bytes(31), iv, cipher));
    EXPECT_FALSE(crypto::aes256CbcEncrypt(key, Bytes(17), cipher));
}

TEST_F(CryptoScripted, GcmSealMatchesKnownAnswerWithScriptedNonce) {
    Bytes key(32);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i);
    // The seal draws its 12-byte nonce from the script, so it becomes a0 to ab and the whole
    // output can be compared.
    script.next = 0xa0;
    auto sealed = crypto::aes256GcmSeal(key, crypto::bytesOf("token-and-id"));
    ASSERT_TRUE(sealed);
    // nonce a0..ab, then cipher text, then the tag.
    EXPECT_EQ(crypto::toHex(*sealed), "a0a1a2a3a4a5a6a7a8a9aaab"
                                      "927717482be663d10648eeb786befcd46949e08066de253761977382");
    auto opened = crypto::aes256GcmOpen(key, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "token-and-id");

    // The first seal moved the counter past ab; rewinding it gives the second seal the same nonce.
    // Repeating a nonce under one key is fit for a test only.
    script.next = 0xa0;
    // With no text the result is 12 nonce bytes and a 16-byte tag. The extra data "hdr" is covered
    // by the tag but not stored, so the opener must supply it again.
    auto empty = crypto::aes256GcmSeal(key, {}, crypto::bytesOf("hdr"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(crypto::toHex(*empty), "a0a1a2a3a4a5a6a7a8a9aaab5f5339d5c3fcd8dd0204fa54f047398e");
    auto emptyOpened = crypto::aes256GcmOpen(key, *empty, crypto::bytesOf("hdr"));
    ASSERT_TRUE(emptyOpened);
    // An optional holding empty bytes means success with an empty text, which callers must tell
    // apart from no value.
    EXPECT_TRUE(emptyOpened->empty());
}

TEST_F(CryptoScripted, GcmSealFailsWhenNoRandomBytesCanBeHad) {
    script.fail = true;
    // Sealing must give up here: going on with a fixed or leftover nonce could repeat one under
    // the same key, which GCM does not tolerate.
    EXPECT_FALSE(crypto::aes256GcmSeal(Bytes(32), crypto::bytesOf("secret")));
}

TEST(CryptoGcm, OpenFailsOnAnyTamper) {
    Bytes key(32, 7);
    const Bytes sealed = *crypto::aes256GcmSeal(key, crypto::bytesOf("account=42;token=abc"), crypto::bytesOf("v1"));
    // 12 + 20 + 16 = 48 bytes. A wrong size would make the loop below cover something else, so the
    // test stops here.
    ASSERT_EQ(sealed.size(), crypto::kGcmNonceSize + 20 + crypto::kGcmTagSize);
    ASSERT_TRUE(crypto::aes256GcmOpen(key, sealed, crypto::bytesOf("v1")));
    // Flip one bit in every position: nonce, body and tag are all covered.
    for (size_t i = 0; i < sealed.size(); ++i) {
        // A fresh copy each time, so exactly one bit differs from the sealed bytes.
        Bytes t = sealed;
        t[i] ^= 0x01;
        EXPECT_FALSE(crypto::aes256GcmOpen(key, t, crypto::bytesOf("v1"))) << "byte " << i;
    }
    Bytes otherKey = key;
    otherKey[31] ^= 1;
    EXPECT_FALSE(crypto::aes256GcmOpen(otherKey, sealed, crypto::bytesOf("v1")));
    // The extra data must match what was sealed; a different value and a missing one both fail.
    EXPECT_FALSE(crypto::aes256GcmOpen(key, sealed, crypto::bytesOf("v2")));
    EXPECT_FALSE(crypto::aes256GcmOpen(key, sealed));
    EXPECT_FALSE(crypto::aes256GcmOpen(key, Bytes(sealed.begin(), sealed.end() - 1), crypto::bytesOf("v1")));
    // Nonce and tag alone take 28 bytes, so 27 cannot hold them and must be refused before being
    // split.
    EXPECT_FALSE(crypto::aes256GcmOpen(key, Bytes(27)));
    EXPECT_FALSE(crypto::aes256GcmOpen(Bytes(16), sealed, crypto::bytesOf("v1")));
    EXPECT_FALSE(crypto::aes256GcmSeal(Bytes(16), crypto::bytesOf("x")));
}

TEST(CryptoGcm, SystemNoncesDifferBetweenSeals) {
    Bytes key(32, 1);
    auto a = *crypto::aes256GcmSeal(key, crypto::bytesOf("same"));
    auto b = *crypto::aes256GcmSeal(key, crypto::bytesOf("same"));
    // Key and text are equal, so only the nonce drawn for each seal can make the results differ.
    EXPECT_NE(a, b);
}

TEST(CryptoMd5, LowerCaseHexOfUtf8Bytes) {
    struct Case {
        std::string text;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"怪物", "2d99f81f57ea495fd3cea6ab9170e72e"},
    };
    // The digest runs over bytes, not characters: the last text is two characters but six bytes in
    // UTF-8.
    for (const auto& c : cases) EXPECT_EQ(crypto::md5Hex(c.text), c.hex) << c.text;
}

TEST_F(CryptoScripted, RandomBytesComeFromTheInstalledSource) {
    uint8_t buf[4] = {9, 9, 9, 9};
    script.next = 5;
    EXPECT_TRUE(crypto::randomBytes(buf));
    EXPECT_EQ((std::vector<uint8_t>(buf, buf + 4)), (std::vector<uint8_t>{5, 6, 7, 8}));
    // The buffer now holds 5 to 8 and the failing script writes nothing, so the zeros below show
    // that randomBytes clears it.
    script.fail = true;
    EXPECT_FALSE(crypto::randomBytes(buf));
    // A failed draw never leaves old or partial bytes behind.
    EXPECT_EQ((std::vector<uint8_t>(buf, buf + 4)), (std::vector<uint8_t>{0, 0, 0, 0}));
}
