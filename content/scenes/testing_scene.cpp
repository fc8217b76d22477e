// The developers' test scene: a panel of buttons for the scene's test hooks and the test dialog
// that the first of them opens and closes. Reached only with --scene TestingScene.
#include "content/scenes/SceneParts.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/core/MyColor.hpp"
#include "game/scene/TestingScene.hpp"
#include "game/util/MyButton.hpp"

namespace {

// Last in the build order, after every scene of the game.
constexpr int TESTING_SCENE_BUILD_INDEX = 100;

// Equal aMin and aMax pin the object to one point of the parent with a fixed size, while {0, 0} to
// {1, 1} with a zero size, as the dialog's background uses, fills the parent.
eng::GameObject& uiObject(eng::Transform& parent, const char* name, eng::Vec2 aMin, eng::Vec2 aMax, eng::Vec2 pivot,
                          eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* g = eng::create(name, &parent, true);
    if (eng::UiRect* rt = eng::uiRectOf(*g)) rt->setLayout(aMin, aMax, pivot, pos, size);
    return *g;
}

// A labelled button that sends op to target by name.
void hookButton(eng::Transform& parent, const char* name, const char* label, eng::GameObject& target, const char* op,
                float y) {
    // Hung from the middle of the parent's top edge, so y is zero or negative and a lower value
    // puts the button further down.
    eng::GameObject& g = uiObject(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {200, 44});
    g.add<eng::Image>().color = MyColor::darkblue;
    auto& btn = g.add<MyButton>();
    // The click is tied to an object and a method name, not to a function. The compiler does not
    // check op, so renaming a handler means changing its string here too.
    btn.targetObject = &target;
    btn.targetMethodName = op;
    eng::Text& text = SceneParts::addLabel(g.transform(), "Text", label, 20, 0);
    // The label is stretched over the whole button in place of the position addLabel gave it.
    if (eng::UiRect* rt = eng::uiRectOf(text.gameObject())) rt->setLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text.color = MyColor::textColor;
}

MyDialog& buildTestingDialog(eng::Transform& canvas) {
    eng::GameObject& root = uiObject(canvas, "Testing Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 0},
                                     {520, 360});
    eng::GameObject& bg = uiObject(root.transform(), "BG", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg.add<eng::Image>().color = eng::Color::fromBytes(20, 32, 48, 235);
    eng::Text& title = SceneParts::addLabel(root.transform(), "Title", "Testing", 28, 140);
    title.color = MyColor::lightYellow;
    // The dialog finds its standard children when it is made, so it comes after them.
    auto& dlg = root.add<MyDialog>();
    dlg.animMode = MyDialog::AnimationMode::Zoom;
    dlg.bDraggable = false;
    // The target is the dialog's own root, which carries the MyDialog. Measured from the top edge,
    // the button runs from 300 to 344 of the 360 pixels.
    hookButton(root.transform(), "Close Button", "Close", root, "doClose", -300);
    return dlg;
}

const bool registered = [] {
    eng::SceneRegistry::add(TESTING_SCENE_BUILD_INDEX, "TestingScene", [](eng::SceneBuilder&) {
        SceneParts::addCamera(eng::Color::fromBytes(48, 40, 24));
        eng::GameObject& canvas = SceneParts::addCanvas();
        SceneParts::addLabel(canvas.transform(), "Scene Title", "Testing Scene", 32, 280);
        eng::GameObject& ctrl = SceneParts::addController();
        // The controller stays inactive until the scene component has its fields, and is switched
        // on as the last step, so activation never meets a half-filled scene.
        ctrl.setActive(false);

        eng::GameObject& panel = uiObject(canvas.transform(), "Testing Panel", {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                          {20, 0}, {240, 380});
        panel.add<eng::Image>().color = eng::Color::fromBytes(0, 0, 0, 120);
        struct Hook {
            const char* name;
            const char* label;
            const char* op;
        };
        const Hook hooks[] = {{"Btn Testing 1", "testing1", "testing1"},
                              {"Btn Func 1", "func1", "testing_btn_func1"},
                              {"Btn Func 2", "func2", "testing_btn_func2"},
                              {"Btn Func 3", "func3", "testing_btn_func3"},
                              {"Btn Clear", "clear", "testing_clear"},
                              {"Btn Hide", "hide panel", "doHideTestingPanel"}};
        // The rows start at -20 and step by 58, a 44 pixel button and a 14 pixel gap: -20, -78,
        // -136, -194, -252, -310. The sixth ends at 354 of the panel's 380, so a seventh needs a
        // taller panel.
        float y = -20;
        for (const Hook& h : hooks) {
            // ctrl has no TestingScene yet at this point. That is enough here, since the button
            // stores just the object and the name.
            hookButton(panel.transform(), h.name, h.label, ctrl, h.op, y);
            y -= 58;
        }

        auto& scene = ctrl.add<TestingScene>();
        scene.UICanvas = &canvas.transform();
        scene.testingDlg = &buildTestingDialog(canvas.transform());
        scene.testingPanel = &panel;
        SceneParts::withoutMapParts(scene);
        scene.bPlayingBGM = false;
        ctrl.setActive(true);
    });
    return true;
}();

}  // namespace
