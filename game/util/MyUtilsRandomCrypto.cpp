// Kept apart from MyUtilsRandom.cpp so that only shuffles on the real source link the crypto code.
#include "engine/codec/crypto.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace MyUtils {

ByteSource cryptoByteSource() {
    return [](std::span<uint8_t> out) {
        // On failure the bytes are zero: the shuffle still ends, only less mixed, and says so.
        if (!eng::crypto::randomBytes(out)) logError("cannot draw random bytes for a shuffle");
    };
}

}  // namespace MyUtils
