/*
 * Keeps one character's memory of the player and turns it into JSON and back. toJSON() and
 * parseJSON() must agree on the same four keys and kinds, because typed() refuses a value of
 * another kind. A new record starts its event clock at the moment of creation, so time-based
 * events count from there.
 */
#include "game/world/CharacterData.hpp"

#include "game/util/MyUtilsTime.hpp"

namespace {
// A required member of exactly that kind: a mistyped value fails the record like a missing one.
const eng::Json& typed(const eng::Json& obj, const char* key, eng::Json::Kind kind) {
    const eng::Json& v = obj.required(key);
    if (v.kind() != kind)
        throw eng::JsonError(std::string("'") + key + "' is " + eng::Json::kindName(v.kind()) + ", not " +
                             eng::Json::kindName(kind));
    return v;
}
}  // namespace

CharacterData::CharacterData() : lastTriggerEventDate(MyUtils::getNowDate()) {}

std::string CharacterData::ToString() const {
    return "[CharacterData] status: " + enum_support::nameOrNumber(status) + ", feeling: " + std::to_string(feeling);
}

eng::Json CharacterData::toJSON() const {
    eng::Json o = eng::Json::object();
    o.set("status", static_cast<int>(status));
    o.set("feeling", feeling);
    o.set("bDidPraise", bDidPraise);
    o.set("lastTriggerEventDate", MyUtils::getTimestamp(lastTriggerEventDate));
    return o;
}

bool CharacterData::parseJSON(const eng::Json& obj) {
    using K = eng::Json::Kind;
    return runGuardedParse([&] {
        // Fields are assigned one after another, so when a later key throws, those read before it
        // have already changed.
        status = static_cast<Status>(typed(obj, "status", K::Int).asInt());
        feeling = typed(obj, "feeling", K::Int).asInt();
        bDidPraise = typed(obj, "bDidPraise", K::Bool).asBool();
        lastTriggerEventDate = MyUtils::parseTimestamp(typed(obj, "lastTriggerEventDate", K::String).asString());
    });
}

CharacterDataPtr CharacterData::getInstance(Status aStatus) {
    // Only the status is chosen here; the constructor and field defaults supply the rest, feeling
    // 0 included.
    auto c = std::make_shared<CharacterData>();
    c->status = aStatus;
    return c;
}
