#include <memory>

#include "game/combat/MonsterSprite.hpp"
#include "game/model/Monster.hpp"
#include "game/util/MyUtils.hpp"

namespace {
// Owns the actor for as long as its scene object lives.
class MonsterSpriteHost : public eng::ComponentT<MonsterSpriteHost> {
public:
    std::shared_ptr<MonsterSprite> sprite;
};

void makeFrom(const eng::GameObject& proto, Monster* aData, const std::function<void(MonsterSprite*)>& callback) {
    eng::GameObject* obj = eng::instantiate(proto, nullptr);
    auto& host = obj->add<MonsterSpriteHost>();
    host.sprite = std::make_shared<MonsterSprite>();
    MonsterSprite* ms = host.sprite.get();
    ms->setName(obj->name());
    ms->dataobj = aData;
    ms->hostObject = obj;
    if (callback) callback(ms);
}
}  // namespace

void MonsterSprite::createInstance(Monster* aData, const eng::GameObject* tmpl,
                                   std::function<void(MonsterSprite*)> callback) {
    if (tmpl) {
        makeFrom(*tmpl, aData, callback);
        return;
    }
    // The monster may be released while the template loads: one its owners share is held weakly
    // meanwhile, and no actor is made for it once it has gone.
    std::weak_ptr<Monster> weak = aData ? aData->weak_from_this() : std::weak_ptr<Monster>();
    const bool bShared = !weak.expired();
    MyUtils::loadTemplateAsync("MonsterSprite", [aData, weak, bShared,
                                                 callback = std::move(callback)](const eng::GameObject* proto) {
        if (!proto || (bShared && weak.expired())) return;
        makeFrom(*proto, aData, callback);
    });
}
