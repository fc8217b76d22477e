#pragma once
// Fonts as the engine sees them: a name, the file behind it and the metrics that measure it.
// Layout only ever asks the metrics, so the headless build, the window and the tests agree on every
// width; the window backend installs a measuring hook that reads the real font file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

inline bool isBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
inline bool isItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }
inline FontStyle makeStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

struct FontMetrics {
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point at a size of px pixels.
    virtual float advance(char32_t c, int px, FontStyle style) const = 0;
    // Distance between two baselines at px pixels (before the line spacing factor).
    virtual float lineHeight(int px) const = 0;
};

// Exact, font-free metrics: 0.5 em for narrow characters, 1 em for wide ones (CJK ideographs, kana,
// Hangul, full-width forms), a line height of 1 em. Styles do not change widths.
struct FixedMetrics : FontMetrics {
    float advance(char32_t c, int px, FontStyle style) const override;
    float lineHeight(int px) const override;
    static bool isWide(char32_t c);
    static const FixedMetrics& instance();
};

// A font by its resource name ("Fonts/NotoSerif-Regular"); file is what the name resolved to (may
// be empty when the machine has no such font: the metrics then stay fixed).
class FontRef {
public:
    FontRef() = default;
    FontRef(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    bool valid() const { return !name_.empty(); }
    // The metrics of this font: the installed measuring hook's for the file, else FixedMetrics.
    const FontMetrics& metrics() const;
    bool operator==(const FontRef& o) const { return name_ == o.name_ && file_ == o.file_; }

private:
    std::string name_;
    std::string file_;
};

// Hook for measured (TrueType) metrics, installed by a backend that can read font files. It gets the
// file and answers metrics for it, or null to keep the fixed metrics. Results are kept per file.
using FontMetricsFactory = std::function<std::shared_ptr<const FontMetrics>(const std::string& file)>;
void setFontMetricsFactory(FontMetricsFactory f);
// Changes with every new measuring hook: metrics (and layouts) from before are stale.
uint64_t fontMetricsGeneration();

}  // namespace eng
