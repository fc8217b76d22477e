#pragma once
// A sound as the engine knows it: a name for logs and listings, its length, and the backend's
// handle of its decoded samples (0 for a silent clip, one without a file).
#include <cstdint>
#include <string>

namespace eng {

using ClipHandle = uint64_t;

// Length of a sound that has no file and no length of its own.
inline constexpr double kDefaultClipLength = 0.3;

struct AudioClip {
    std::string name;
    double length = kDefaultClipLength;  // seconds
    ClipHandle h = 0;
};

}  // namespace eng
