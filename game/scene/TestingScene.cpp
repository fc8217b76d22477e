/*
 * Adds log lines around the base scene's test hooks; testing1 also toggles the test dialog and
 * logs the names of scenes 0 to 3, while testing_clear does nothing but log.
 */
#include "game/scene/TestingScene.hpp"

#include "game/util/MyUtils.hpp"

namespace {
// The file name of a scene path without its folders and extension.
std::string bareSceneName(const std::string& path) {
    // Either slash separates folders, and the dot is sought only after the last one, so
    // "a.b/Town.x" gives "Town" and "a.b/Town" does too.
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

void TestingScene::testing1() {
    BaseScene::testing1();
    if (MyDialog* dlg = testingDlg.get()) {
        if (dlg->isVisible()) dlg->hide(MyDialog::AnimationMode::Unknown);
        else dlg->show();
    }
    for (int i = 0; i < 4; ++i)
        log("#####[" + std::to_string(i) + "] scene name: " + bareSceneName(MyUtils::getSceneNameByIndex(i)));
}

void TestingScene::testing_btn_func1() {
    log("##### test func1");
    BaseScene::testing_btn_func1();
}

void TestingScene::testing_btn_func2() {
    log("##### test func2");
    BaseScene::testing_btn_func2();
}

void TestingScene::testing_btn_func3() {
    log("##### test func3");
    BaseScene::testing_btn_func3();
}

void TestingScene::testing_clear() { log("##### test clear"); }
