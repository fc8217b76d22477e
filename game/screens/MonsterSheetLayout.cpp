/*
 * Computes the numbers behind the sheet's two drawings from plain values, keeping no state between
 * calls; the fewer elements are shown, the taller their bars.
 */
#include "game/screens/MonsterSheetLayout.hpp"

#include <algorithm>

#include "game/model/Monster.hpp"

namespace sheet_layout {

namespace {
constexpr float kLeastFraction = 0.05f;
constexpr float kMostTop = 7;
constexpr float kBarSpacing = 2;
constexpr float kFirstBarX = 10;
}  // namespace

std::array<float, 5> radarFractions(const std::array<int, 5>& potentials) {
    std::array<float, 5> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::max(kLeastFraction, float(potentials[i]) / 10.0f);
    return out;
}

std::array<float, 5> radarFractions(const Monster& m) {
    return radarFractions({m.pCon, m.pStr, m.pDex, m.pInte, m.pLuk});
}

// For values {2, 0, 1, 0} and a height of 100, n is 2: bars are 24 x 12, gap = (100 - 48) / 3 =
// 17.33, top = 7 and pitch = 41.33. The first row has bars at x 10 and 24, y -7; the other row's
// bar is at y -48.33. With no element shown, the divisor is still 1.
ElementBars elementBars(const std::array<int, 4>& values, float containerHeight) {
    ElementBars out;
    const int n = int(std::count_if(values.begin(), values.end(), [](int v) { return v > 0; }));
    out.barHeight = n == 4 ? 14.4f : n == 3 ? 18.0f : 24.0f;
    out.barWidth = out.barHeight / 2;
    out.gap = (containerHeight - out.barHeight * float(n)) / float(n + 1);
    out.top = std::min(out.gap, kMostTop);
    out.pitch = out.barHeight + out.gap;
    // Counts the shown rows, so a skipped element leaves no hole.
    int d = 0;
    for (size_t e = 0; e < values.size(); ++e) {
        const int v = values[e];
        if (v <= 0) continue;
        ElementRow row{Const::Element(int(e)), v, {}};
        for (int k = 0; k < v; ++k)
            row.positions.push_back({(out.barWidth + kBarSpacing) * float(k) + kFirstBarX, -(out.top + out.pitch * float(d))});
        out.rows.push_back(std::move(row));
        ++d;
    }
    return out;
}

}  // namespace sheet_layout
