/*
 * Wraps OpenSSL for key derivation, AES-256 in CBC and GCM mode, MD5 and random bytes. Failures
 * come back as an empty optional, an empty result or false, not as exceptions of its own. Both CBC
 * functions share one routine, while aes256GcmSeal and aes256GcmOpen must agree on a single
 * layout: nonce, encrypted body, tag. Random bytes, including each GCM nonce, come through
 * randomBytes from a replaceable source held in a global pointer.
 */
#include "engine/codec/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace eng::crypto {

namespace {

// Lets the many early returns below release the cipher context.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

constexpr size_t kKeySize = 32;
constexpr size_t kBlockSize = 16;

// OpenSSL takes int lengths; anything larger is refused rather than truncated.
bool fitsInt(size_t n) { return n <= static_cast<size_t>(INT_MAX) - kBlockSize; }

// Padding always adds 1 to 16 bytes, so valid encrypted input is never empty and is a multiple of
// 16; other lengths are turned away before OpenSSL is called.
std::optional<Bytes> cbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         std::span<const uint8_t> in) {
    if (key.size() != kKeySize || iv.size() != kBlockSize || !fitsInt(in.size())) return std::nullopt;
    if (!encrypt && (in.empty() || in.size() % kBlockSize != 0)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Leaves a block of room for the padding. Encrypting 20 bytes writes 16 in the update and 16
    // at the end, and the 36-byte buffer is then cut to 32.
    Bytes out(in.size() + kBlockSize);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1) {
        return std::nullopt;
    }
    // Fails on bad padding when decrypting: a wrong key or damaged text.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n1) + static_cast<size_t>(n2));
    return out;
}

struct SystemSource : ByteSource {
    bool fill(std::span<uint8_t> out) override {
        // RAND_bytes takes an int count; fill in pieces.
        size_t done = 0;
        while (done < out.size()) {
            // At most 1,048,576 bytes at a time, so 3,000,000 bytes take three calls.
            const size_t piece = std::min<size_t>(out.size() - done, 1u << 20);
            if (RAND_bytes(out.data() + done, static_cast<int>(piece)) != 1) return false;
            done += piece;
        }
        return true;
    }
};

SystemSource g_system;
// Not owned, and never null: setByteSourceForTests puts the system source back when given null.
ByteSource* g_source = &g_system;

}  // namespace

// An empty result means a refused argument or a failure in the library; success always gives
// exactly length bytes.
Bytes pbkdf2Sha1(std::string_view password, std::span<const uint8_t> salt, int iterations, size_t length) {
    if (iterations < 1 || length == 0 || !fitsInt(length) || !fitsInt(password.size()) || !fitsInt(salt.size())) {
        return {};
    }
    Bytes out(length);
    // Null pointers are refused by some builds even with a zero length.
    static const uint8_t kEmpty = 0;
    const uint8_t* saltData = salt.empty() ? &kEmpty : salt.data();
    const char* passData = password.empty() ? reinterpret_cast<const char*>(&kEmpty) : password.data();
    if (PKCS5_PBKDF2_HMAC(passData, static_cast<int>(password.size()), saltData,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1) {
        return {};
    }
    return out;
}

std::optional<Bytes> aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> plain) {
    return cbc(true, key, iv, plain);
}

std::optional<Bytes> aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                      std::span<const uint8_t> cipher) {
    return cbc(false, key, iv, cipher);
}

std::optional<Bytes> aes256GcmSeal(std::span<const uint8_t> key, std::span<const uint8_t> plain,
                                   std::span<const uint8_t> associated) {
    if (key.size() != kKeySize || !fitsInt(plain.size()) || !fitsInt(associated.size())) return std::nullopt;
    // GCM doesn't pad, so the body is as long as the plain text and the total size is known
    // beforehand.
    Bytes out(kGcmNonceSize + plain.size() + kGcmTagSize);
    std::span<uint8_t> nonce(out.data(), kGcmNonceSize);
    // A fresh nonce for every call, written straight into the front of the output. GCM must not
    // see the same nonce twice under one key, so without random bytes nothing is sealed.
    if (!randomBytes(nonce)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    int n = 0;
    // The order matters: choose the cipher, set the nonce length, and only then hand over key and
    // nonce, which are read using that length.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) != 1) {
        return std::nullopt;
    }
    // A null output marks these bytes as associated data: authenticated but not stored in the
    // result. They must go in before the body, and the opener has to supply the same ones.
    if (!associated.empty() &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, associated.data(), static_cast<int>(associated.size())) != 1) {
        return std::nullopt;
    }
    uint8_t* body = out.data() + kGcmNonceSize;
    int written = 0;
    if (!plain.empty()) {
        if (EVP_EncryptUpdate(ctx.get(), body, &n, plain.data(), static_cast<int>(plain.size())) != 1) {
            return std::nullopt;
        }
        written = n;
    }
    if (EVP_EncryptFinal_ex(ctx.get(), body + written, &n) != 1) return std::nullopt;
    // The tag exists only after the final step, so it is fetched last and placed right behind the
    // body.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                            body + plain.size()) != 1) {
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> aes256GcmOpen(std::span<const uint8_t> key, std::span<const uint8_t> sealed,
                                   std::span<const uint8_t> associated) {
    // The shortest valid input is a nonce and a tag around an empty body; this check also keeps
    // the subtraction below from wrapping around.
    if (key.size() != kKeySize || sealed.size() < kGcmNonceSize + kGcmTagSize || !fitsInt(sealed.size()) ||
        !fitsInt(associated.size())) {
        return std::nullopt;
    }
    const size_t bodySize = sealed.size() - kGcmNonceSize - kGcmTagSize;
    const uint8_t* nonce = sealed.data();
    const uint8_t* body = sealed.data() + kGcmNonceSize;
    // The library wants a writable tag buffer.
    uint8_t tag[kGcmTagSize];
    std::copy_n(body + bodySize, kGcmTagSize, tag);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    int n = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1) {
        return std::nullopt;
    }
    if (!associated.empty() &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, associated.data(), static_cast<int>(associated.size())) != 1) {
        return std::nullopt;
    }
    // Holds decrypted but still unverified bytes until the final call has accepted the tag; they
    // must not be used or returned earlier.
    Bytes out(bodySize);
    int written = 0;
    if (bodySize > 0) {
        if (EVP_DecryptUpdate(ctx.get(), out.data(), &n, body, static_cast<int>(bodySize)) != 1) {
            return std::nullopt;
        }
        written = n;
    }
    // The expected tag has to be set before the final call, which compares against it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag) != 1) {
        return std::nullopt;
    }
    // The tag check: any change to nonce, body, tag or associated data fails here.
    uint8_t last[kBlockSize];
    if (EVP_DecryptFinal_ex(ctx.get(), last, &n) != 1) {
        // Wipes the rejected plain text before the buffer is freed.
        std::fill(out.begin(), out.end(), uint8_t{0});
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written));
    return out;
}

// High half first, in lower case: 0xAF becomes "af".
std::string toHex(std::span<const uint8_t> bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0f]);
    }
    return out;
}

// Gives 32 hex digits, or an empty string when the digest fails.
std::string md5Hex(std::string_view utf8) {
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(utf8.data(), utf8.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
    return toHex({digest, size});
}

// On failure the whole buffer is zeroed, so a partly filled one is not mistaken for random data;
// callers must check the result.
bool randomBytes(std::span<uint8_t> out) {
    if (out.empty()) return true;
    if (g_source->fill(out)) return true;
    std::fill(out.begin(), out.end(), uint8_t{0});
    return false;
}

// The source is not copied and must outlive its use. The change affects all later calls, including
// the nonces of aes256GcmSeal.
void setByteSourceForTests(ByteSource* source) { g_source = source ? source : &g_system; }

}  // namespace eng::crypto
