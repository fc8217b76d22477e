/*
 * Turns text into Base64 cipher text and back. The public methods only assemble key, vector and
 * bytes; encipher and decipher do the work for both the password pair and the save-key pair, so
 * the two pairs share one format. Each failed step throws a CipherError whose Reason names the
 * cause, and no partial text is returned.
 */
#include "game/core/AES.hpp"

#include <algorithm>
#include <string>

#include "engine/codec/base64.hpp"
#include "engine/codec/crypto.hpp"
#include "game_settings.hpp"

namespace {
namespace crypto = eng::crypto;
using Reason = AES::CipherError::Reason;

std::string_view orDefault(std::string_view given, std::string_view builtIn) {
    return given.empty() ? builtIn : given;
}

crypto::Bytes deriveKey(std::string_view password, std::string_view salt) {
    crypto::Bytes key = crypto::pbkdf2Sha1(password, crypto::bytesOf(orDefault(salt, game_settings::kSaveSalt)),
                                           AES::kIterations, AES::kKeySize);
    if (key.size() != AES::kKeySize) throw AES::CipherError(Reason::Setup, "the cipher key cannot be derived");
    return key;
}

// The build's key never changes during a run, so it is derived at its first use only.
const crypto::Bytes& saveKey() {
    // If the derivation throws, the static stays uninitialised and the next call tries again.
    static const crypto::Bytes key = deriveKey(game_settings::kSavePassword, {});
    return key;
}

// The span points into the caller's text or the built-in setting, so that text must outlive the
// cipher call. The length counts bytes, not characters.
std::span<const uint8_t> ivBytes(std::string_view initialVector) {
    std::string_view iv = orDefault(initialVector, game_settings::kSaveIv);
    if (iv.size() != AES::kIvSize) throw AES::CipherError(Reason::Setup, "the initialisation vector is not 16 bytes");
    return crypto::bytesOf(iv);
}

// Padding adds 1 to 16 bytes: a 16-byte text becomes 32 cipher bytes and 44 Base64 characters, and
// an empty text still gives 16 bytes.
std::string encipher(std::string_view plainText, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    auto cipher = crypto::aes256CbcEncrypt(key, iv, crypto::bytesOf(plainText));
    if (!cipher) throw AES::CipherError(Reason::Setup, "the text cannot be enciphered");
    return eng::base64::encode(*cipher);
}

crypto::Bytes base64Bytes(std::string_view cipherText) {
    std::string text(cipherText);
    std::replace(text.begin(), text.end(), ' ', '+');
    auto bytes = eng::base64::decode(text);
    if (!bytes) {
        throw AES::CipherError(Reason::NotBase64,
                               "the cipher text is not valid Base64 (length " + std::to_string(text.size()) + ")");
    }
    return std::move(*bytes);
}

std::string decipher(const crypto::Bytes& bytes, std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    auto plain = crypto::aes256CbcDecrypt(key, iv, bytes);
    if (!plain) {
        throw AES::CipherError(Reason::BadPadding,
                               "the cipher text is damaged or was enciphered with another key (bad padding)");
    }
    // Only NULs at the end go, so "a\0b\0" comes back as "a\0b": a text that ends in NUL does not
    // survive the round trip.
    std::string out(plain->begin(), plain->end());
    while (!out.empty() && out.back() == '\0') out.pop_back();
    return out;
}
}  // namespace

std::string AES::Encrypt(std::string_view plainText, std::string_view password, std::string_view salt,
                         std::string_view initialVector) {
    return encipher(plainText, deriveKey(password, salt), ivBytes(initialVector));
}

std::string AES::Decrypt(std::string_view cipherText, std::string_view password, std::string_view salt,
                         std::string_view initialVector) {
    // Decoding first lets malformed text fail as NotBase64 before the costly key derivation.
    crypto::Bytes bytes = base64Bytes(cipherText);
    return decipher(bytes, deriveKey(password, salt), ivBytes(initialVector));
}

std::string AES::EncryptWithSaveKey(std::string_view plainText) {
    return encipher(plainText, saveKey(), ivBytes({}));
}

std::string AES::DecryptWithSaveKey(std::string_view cipherText) {
    crypto::Bytes bytes = base64Bytes(cipherText);
    return decipher(bytes, saveKey(), ivBytes({}));
}
