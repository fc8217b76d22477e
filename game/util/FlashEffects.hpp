#pragma once
// Components that change how their object looks over time: blinking (MyBlink), flashing between
// two colours on the physics steps (MyFlash), a soft opacity wave (MyFadeEffect), a colour that
// follows the object's scale (ChangeColorByScale) and a colour gradient over a UI graphic's
// vertices (MyGradient).
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"


class MyBlink : public eng::ComponentT<MyBlink> {
public:
    float interval = 0.5f;
    float delay = 0;
    bool bFadeEffect = false;
    float maxOpacity = 1;
    float minOpacity = 0;
    float elapsedTime = 0;
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::Image> imgobj;
    eng::Ref<eng::Text> textobj;
    eng::Color color = eng::Color::white();

    void resetElapsedTime() { elapsedTime = 0; }
    void onStart() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override {
        v(sr);
        v(imgobj);
        v(textobj);
    }
};

class MyFlash : public eng::ComponentT<MyFlash> {
public:
    float interval = 0.03f;
    float delay = 0;
    int maxCount = -1;  // -1: no limit; 0: never switches
    eng::Color color1 = eng::Color::white();
    eng::Color color2 = eng::Color::black();
    bool bStopped = false;
    bool bState = false;
    float elapsedTime = 0;
    int count = 0;

    // Activates the object and flashes again; the colour order continues where it was.
    void start();
    // Deactivates the object.
    void stop();
    // One colour switch.
    void process();
    void onFixedStep() override;
};

class MyFadeEffect : public eng::ComponentT<MyFadeEffect> {
public:
    float speed = 1;
    float minOpacity = 0;
    float maxOpacity = 1;
    bool bStopped = false;
    float elapsedTime = 0;

    void onFrame() override;
};

class ChangeColorByScale : public eng::ComponentT<ChangeColorByScale> {
public:
    enum class SelectedAxis { xAxis = 0, yAxis = 1, zAxis = 2 };
    SelectedAxis selectedAxis = SelectedAxis::xAxis;
    eng::Ref<eng::Image> image;  // its own when not set
    float minValue = 0;
    float maxValue = 1;
    eng::Color minColor{1, 0, 0, 1};
    eng::Color maxColor{0, 1, 0, 1};

    void onStart() override;
    void onFrame() override;
    void visitRefs(const eng::RefVisitor& v) override { v(image); }
};

// Replaces every vertex colour of its object's UI graphic by a gradient: Vertical from color2 at
// the bottom to color1 at the top; Horizontal from color1 at the left to color2 at the right.
// Vertices that all share one y (or x) have no extent to spread over: they all get color1.
class MyGradient : public eng::ComponentT<MyGradient, eng::MeshEffect> {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };
    Type TextType = Type::Vertical;
    eng::Color color1 = eng::Color::white();
    eng::Color color2 = eng::Color::black();

    void modifyMesh(eng::UiMesh& mesh) const override { ModifyMesh(mesh); }
    void ModifyMesh(eng::UiMesh& vh) const;
    void ModifyVertices(std::vector<eng::UiVertex>& vertexList) const;
};
