#include "game/screens/ObtainDialog.hpp"

#include "game/core/SoundManager.hpp"
#include "game/scene/MyScene.hpp"

bool ObtainDialog::show(int moneyNum, int gemNum, int materialNum, ItemMaterialType aMatType, const Item* aItem,
                        const Monster* aMonster, MyUtils::MyCallback callback) {
    return request(Request{moneyNum, gemNum, materialNum, aMatType, aItem, aMonster, nullptr, std::move(callback)});
}

bool ObtainDialog::show(const eng::Sprite* aSprite, MyUtils::MyCallback callback) {
    Request r;
    r.sprite = aSprite;
    r.callback = std::move(callback);
    return request(std::move(r));
}

bool ObtainDialog::request(Request r) {
    if (isBusy() || bHiding_) {
        queue_.push_back(std::move(r));
        return true;
    }
    return present(std::move(r));
}

bool ObtainDialog::present(Request r) {
    current_ = r.callback;
    shownList.push_back(std::move(r));
    if (!MyDialog::show()) {
        // Not shown: the caller is still owed its callback.
        MyUtils::MyCallback cb = std::move(current_);
        current_ = nullptr;
        if (cb) cb();
        return false;
    }
    // The pop-up stands over the alert mask, which its hide takes away again.
    if (MyScene* curr = MyScene::getCurrScene()) curr->showAlertMask();
    SoundManager::play("collect_item_sound");
    return true;
}

void ObtainDialog::didHide() {
    MyUtils::MyCallback cb = std::move(current_);
    current_ = nullptr;
    MyDialog::didHide();
    if (cb) cb();
    if (!bHiding_) presentNext();
}

void ObtainDialog::presentNext() {
    if (queue_.empty() || isVisible() || isAnimating()) return;
    Request next = std::move(queue_.front());
    queue_.pop_front();
    present(std::move(next));
}

bool ObtainDialog::hide(AnimationMode mode) {
    bHiding_ = true;
    const bool ok = MyDialog::hide(mode);
    bHiding_ = false;
    if (!ok) return false;
    if (MyScene* curr = MyScene::getCurrScene()) curr->hideAlertMask();
    presentNext();
    return true;
}
