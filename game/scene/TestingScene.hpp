#pragma once
// TestingScene: the developers' scene for trying out scene features; its test panel's hooks log
// what they do and toggle the test dialog.
#include "game/scene/BaseScene.hpp"
#include "game/scene/MyDialog.hpp"

class TestingScene : public eng::ComponentT<TestingScene, BaseScene> {
public:
    // The developers' test dialog (scene data).
    eng::Ref<MyDialog> testingDlg;

    void testing1() override;
    void testing_btn_func1() override;
    void testing_btn_func2() override;
    void testing_btn_func3() override;
    void testing_clear();
    void visitRefs(const eng::RefVisitor& v) override {
        BaseScene::visitRefs(v);
        v(testingDlg);
    }

    // The test panel's buttons reach these by name.
    ENG_MESSAGES(TestingScene, BaseScene, ENG_MSG(testing1), ENG_MSG(testing_btn_func1), ENG_MSG(testing_btn_func2),
                 ENG_MSG(testing_btn_func3), ENG_MSG(testing_clear), ENG_MSG(doHideTestingPanel))
};
