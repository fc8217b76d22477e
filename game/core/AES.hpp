#pragma once
// AES: the password-based text cipher of every enciphered file of the game (the save files, the
// persistent record and the map-state file). The key is the first 32 bytes of PBKDF2 with
// HMAC-SHA1 over the password's UTF-8 bytes, the salt bytes and 1000 iterations; the cipher is
// AES-256 in CBC mode with PKCS#7 padding; the text is standard Base64 without line breaks.
//
// The save key, the salt and the initialisation vector are build settings (game_settings.hpp).
// The file format needs the fixed vector and has no integrity check, so a wrong key and damaged
// text both show up only as a failed padding check. No failure text ever contains a secret.
#include <stdexcept>
#include <string>
#include <string_view>

class AES {
public:
    // Thrown by Decrypt (text that is not Base64, damaged cipher text, a wrong key) and by Encrypt
    // when the cipher library refuses; callers log what() after "get an exception: ".
    class CipherError : public std::runtime_error {
    public:
        // What went wrong, for callers that answer each cause differently (the save tool's exit
        // codes). A wrong key and damaged cipher text are one cause: without an integrity check
        // the two look alike.
        enum class Reason { NotBase64, BadPadding, Setup };
        CipherError(Reason why, const std::string& text) : std::runtime_error(text), reason(why) {}
        Reason reason;
    };

    static constexpr int kIterations = 1000;
    static constexpr size_t kKeySize = 32;
    static constexpr size_t kIvSize = 16;

    // An empty salt or vector selects the built-in one. A vector whose UTF-8 form is not 16 bytes
    // is refused with CipherError.
    static std::string Encrypt(std::string_view plainText, std::string_view password,
                               std::string_view salt = {}, std::string_view initialVector = {});
    // Spaces in the text are taken as "+" (a Base64 text passed through a form or a URL); the
    // plaintext's trailing NUL characters are removed.
    static std::string Decrypt(std::string_view cipherText, std::string_view password,
                               std::string_view salt = {}, std::string_view initialVector = {});

    // The save key of the build: what every file of the game is enciphered with. Its key is
    // derived once per run (the derivation costs more than enciphering a whole save).
    static std::string EncryptWithSaveKey(std::string_view plainText);
    static std::string DecryptWithSaveKey(std::string_view cipherText);
};
