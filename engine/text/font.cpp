/*
 * Answers how wide and how high characters are, by a fixed rule or through an installed factory.
 * FontRef::metrics() asks the factory once per file and keeps the answer in a shared map.
 * Installing a factory empties that map and raises the generation number, by which holders of
 * older measurements notice that they must measure again.
 */
#include "engine/text/font.hpp"

#include <map>

#include "engine/core/statics.hpp"

namespace eng {

namespace {
struct FontState {
    FontMetricsFactory factory;
    std::map<std::string, std::shared_ptr<const FontMetrics>> byFile;
};
FontState& fs() {
    static FontState s;
    return s;
}
}  // namespace

bool FixedMetrics::isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FixedMetrics::advance(char32_t c, int px, FontStyle) const {
    // At 20 px a wide character takes 20 and any other 10.
    return isWide(c) ? float(px) : float(px) * 0.5f;
}

float FixedMetrics::lineHeight(int px) const { return float(px); }

const FixedMetrics& FixedMetrics::instance() {
    static const FixedMetrics m;
    return m;
}

const FontMetrics& FontRef::metrics() const {
    auto& s = fs();
    if (!s.factory || file_.empty()) return FixedMetrics::instance();
    auto it = s.byFile.find(file_);
    // A null answer is stored too, so a file the factory cannot measure is not tried again.
    if (it == s.byFile.end()) it = s.byFile.emplace(file_, s.factory(file_)).first;
    if (!it->second) return FixedMetrics::instance();
    return *it->second;
}

namespace {
uint64_t g_metricsGeneration = 1;
}

void setFontMetricsFactory(FontMetricsFactory f) {
    fs().factory = std::move(f);
    // The map owns the metrics, so a reference from metrics() must not be kept across this call.
    fs().byFile.clear();
    ++g_metricsGeneration;
}

uint64_t fontMetricsGeneration() { return g_metricsGeneration; }

}  // namespace eng
