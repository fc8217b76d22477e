// Kept apart from MyUtilsRandom.cpp so that only shuffles on the real source link the crypto code.
#include "engine/codec/crypto.hpp"
#include "engine/core/random.hpp"
#include "game/util/MyUtilsLog.hpp"
#include "game/util/MyUtilsRandom.hpp"

namespace MyUtils {

ByteSource cryptoByteSource() {
    return [](std::span<uint8_t> out) {
        // On failure the bytes are zero: the shuffle still ends, only less mixed, and says so.
        if (!eng::crypto::randomBytes(out)) logError("cannot draw random bytes for a shuffle");
    };
}

ByteSource shuffleByteSource() {
    if (!eng::Random::isSeeded()) return cryptoByteSource();
    return [](std::span<uint8_t> out) {
        for (uint8_t& b : out) b = uint8_t(eng::Random::next() >> 24);
    };
}

}  // namespace MyUtils
