#pragma once
// eng::crypto: the few primitives the game needs, over OpenSSL's libcrypto.
// - save files: PBKDF2-HMAC-SHA1 key derivation and AES-256-CBC with PKCS#7 padding;
// - the credential file: AES-256-GCM with a random 12-byte nonce and the 16-byte tag appended;
// - MD5 hex digests of UTF-8 text;
// - random bytes from the system generator, replaceable by a scripted source in tests.
// Nothing here throws or logs: failures come back as nullopt / empty results.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::crypto {

using Bytes = std::vector<uint8_t>;

// PBKDF2 with HMAC-SHA1. The password is taken as its bytes (UTF-8 as given). Returns `length`
// bytes; empty when iterations < 1 or the library refuses.
Bytes pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                 size_t length);

// AES-256-CBC with PKCS#7 padding. key must be 32 bytes and iv 16 bytes, else nullopt.
// Decryption gives nullopt on a wrong length (not a non-zero multiple of 16) or bad padding.
std::optional<Bytes> aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> plain);
std::optional<Bytes> aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> cipher);

// AES-256-GCM. seal() output: 12-byte nonce (from randomBytes) || ciphertext || 16-byte tag.
// open() gives nullopt when the key is not 32 bytes, the input is too short, or the tag does not
// match (tampered data, wrong key, wrong associated data).
inline constexpr size_t kGcmNonceSize = 12;
inline constexpr size_t kGcmTagSize = 16;
std::optional<Bytes> aes256GcmSeal(std::span<const uint8_t> key, std::span<const uint8_t> plain,
                                   std::span<const uint8_t> associated = {});
std::optional<Bytes> aes256GcmOpen(std::span<const uint8_t> key, std::span<const uint8_t> sealed,
                                   std::span<const uint8_t> associated = {});

// MD5 of the bytes of `utf8`, as 32 lower-case hex digits.
std::string md5Hex(std::string_view utf8);

// Lower-case hex of arbitrary bytes.
std::string toHex(std::span<const uint8_t> bytes);

// Convenience: the bytes of a string.
inline std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Source of random bytes. The default uses RAND_bytes; tests install their own to script nonces.
struct ByteSource {
    virtual ~ByteSource() = default;
    // Fills `out` entirely; returns false if it could not.
    virtual bool fill(std::span<uint8_t> out) = 0;
};

// Fills `out` from the current source. Returns false (and zeroes `out`) on failure.
bool randomBytes(std::span<uint8_t> out);

// Installs a source for tests (not owned); nullptr restores the system generator.
void setByteSourceForTests(ByteSource* source);

}  // namespace eng::crypto
