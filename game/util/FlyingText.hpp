#pragma once
// Floating feedback: a text (FlyingText) or a picture (FlyingSprite) that rises from a point,
// optionally shrinks and fades, and removes itself after its duration. The template variants
// ("FlyingTextMesh", "FlyingSprite" and the caller-named rich-text templates) appear only after
// their asynchronous load; the UI-text variant is made at once in code.
//
// A sorting order of -9999 or less means on top: 32767 for texts, 32766 for sprites. A shadow copy
// sits one order below its object and only follows it (its component is never started).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/time/routine.hpp"

namespace eng {
struct Sprite;
}

class FlyingText : public eng::ComponentT<FlyingText> {
public:
    // Receives the new instance.
    using InstanceCallback = std::function<void(eng::GameObject*)>;
    static constexpr int kTopTextOrder = 32767;

    bool ADJUST_ALPHA = false;  // set by the template only
    float distance = 0;
    float duration = 2;
    bool bTextMesh = false;
    eng::Ref<eng::GameObject> shadow;
    bool bAutoResize = false;
    eng::Color blinkColorA = eng::Color::black();
    eng::Color blinkColorB = eng::Color::black();
    int updateCount = 0;
    float elaspedTime = 0;

    static void createInstanceWithText(std::string_view text, eng::Vec3 pos, int fontSize, eng::Color color,
                                       float distance, float duration, eng::Transform* parentTransform,
                                       bool bAutoResize, bool bBold, InstanceCallback callback = {});
    static void createInstanceWithTextMesh(std::string_view text, eng::Vec3 pos, int fontSize, eng::Color color,
                                           float distance, float duration, eng::Transform* parentTransform,
                                           bool bAutoResize, int sortingOrder, InstanceCallback callback = {});
    static void createInstanceWithRichMeshText(std::string_view templateName, std::string_view text, eng::Vec3 pos,
                                               int fontSize, eng::Color color, float distance, float duration,
                                               eng::Transform* parentTransform, bool bAutoResize, int sortingOrder,
                                               InstanceCallback callback = {});
    // -9999 or less: the top order for texts.
    static int textSortingOrder(int sortingOrder);

    void startProcessing();
    void blink(eng::Color a, eng::Color b);
    eng::Color getBlinkColor() const;
    eng::Routine processBlink(float interval);

    void visitRefs(const eng::RefVisitor& v) override { v(shadow); }

private:
    void setTextColor(const eng::Color& c);
};

class FlyingSprite : public eng::ComponentT<FlyingSprite> {
public:
    using InstanceCallback = FlyingText::InstanceCallback;
    static constexpr int kTopSpriteOrder = 32766;

    bool ADJUST_ALPHA = false;  // set by the template only
    float distance = 0;
    float duration = 2;
    bool bAutoResize = false;
    eng::Ref<eng::GameObject> shadow;

    static void createInstance(const eng::Sprite* sprite, eng::Vec3 pos, float scale, float distance, float duration,
                               eng::Transform* parentTransform, bool bCreateShadow, bool bAutoResize,
                               int sortingOrder, InstanceCallback callback = {});
    // -9999 or less: the top order for sprites.
    static int spriteSortingOrder(int sortingOrder);

    void startProcessing();
    void visitRefs(const eng::RefVisitor& v) override { v(shadow); }
};
