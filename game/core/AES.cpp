#include "game/core/AES.hpp"

#include <algorithm>
#include <string>

#include "engine/codec/base64.hpp"
#include "engine/codec/crypto.hpp"
#include "game_settings.hpp"

namespace {
namespace crypto = eng::crypto;

std::string_view orDefault(std::string_view given, std::string_view builtIn) {
    return given.empty() ? builtIn : given;
}

crypto::Bytes deriveKey(std::string_view password, std::string_view salt) {
    crypto::Bytes key = crypto::pbkdf2Sha1(password, crypto::bytesOf(orDefault(salt, game_settings::kSaveSalt)),
                                           AES::kIterations, AES::kKeySize);
    if (key.size() != AES::kKeySize) throw AES::CipherError("the cipher key cannot be derived");
    return key;
}

std::span<const uint8_t> ivBytes(std::string_view initialVector) {
    std::string_view iv = orDefault(initialVector, game_settings::kSaveIv);
    if (iv.size() != AES::kIvSize) throw AES::CipherError("the initialisation vector is not 16 bytes");
    return crypto::bytesOf(iv);
}
}  // namespace

std::string AES::Encrypt(std::string_view plainText, std::string_view password, std::string_view salt,
                         std::string_view initialVector) {
    crypto::Bytes key = deriveKey(password, salt);
    auto cipher = crypto::aes256CbcEncrypt(key, ivBytes(initialVector), crypto::bytesOf(plainText));
    if (!cipher) throw CipherError("the text cannot be enciphered");
    return eng::base64::encode(*cipher);
}

std::string AES::Decrypt(std::string_view cipherText, std::string_view password, std::string_view salt,
                         std::string_view initialVector) {
    std::string text(cipherText);
    std::replace(text.begin(), text.end(), ' ', '+');
    auto bytes = eng::base64::decode(text);
    if (!bytes) throw CipherError("the cipher text is not valid Base64 (length " + std::to_string(text.size()) + ")");
    crypto::Bytes key = deriveKey(password, salt);
    auto plain = crypto::aes256CbcDecrypt(key, ivBytes(initialVector), *bytes);
    if (!plain) throw CipherError("the cipher text is damaged or was enciphered with another key (bad padding)");
    std::string out(plain->begin(), plain->end());
    while (!out.empty() && out.back() == '\0') out.pop_back();
    return out;
}

std::string AES::EncryptWithSaveKey(std::string_view plainText) {
    return Encrypt(plainText, game_settings::kSavePassword);
}

std::string AES::DecryptWithSaveKey(std::string_view cipherText) {
    return Decrypt(cipherText, game_settings::kSavePassword);
}
