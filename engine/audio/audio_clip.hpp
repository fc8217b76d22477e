#pragma once
// A sound as the engine knows it: a name for logs and listings, its length, the file it comes from
// and the backend's handle of its decoded samples (0 for a silent clip, one without a file).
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
    std::string file;  // path of the sound file; empty for a silent clip
};

// Reads clip.file and decodes it with the installed backend, taking the decoded length. A clip
// whose file cannot be read or decoded stays silent (handle 0) at its length; false then.
bool decodeClipFile(AudioClip& clip);

}  // namespace eng
