#include <memory>

#include "game/combat/MonsterSprite.hpp"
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
    MyUtils::loadTemplateAsync("MonsterSprite", [aData, callback = std::move(callback)](const eng::GameObject* proto) {
        if (proto) makeFrom(*proto, aData, callback);
    });
}
