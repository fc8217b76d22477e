#include "game/frontend/LanguageDialog.hpp"

#include "game/core/GameManager.hpp"
#include "game/core/UserPref.hpp"
#include "game/scene/LoadingScene.hpp"
#include "game/scene/MyScene.hpp"

bool LanguageDialog::show() {
    if (btnClose) btnClose->setActive(LoadingScene::Instance() == nullptr);
    return MyDialog::show();
}

void LanguageDialog::chooseLanguage(const std::string& langCode) {
    UserPref::setLanguageCode(langCode, false);
    showLoadingIndicator(1, true);
    showMask();
    MyScene* s = MyScene::getCurrScene();
    if (!s) return;
    s->delayProcess(0.1f, [] {
        if (LoadingScene* ls = LoadingScene::Instance()) ls->goNextScene();
        else GameManager::changeSceneWithGeneralEffect("LoadingScene");
    });
}
