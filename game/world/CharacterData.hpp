#pragma once
// CharacterData: what a non-player character remembers about the player. Saved characters keep
// theirs in the saved state (npcDic, by the character's guid); temporary ones in the hand-over
// state.
#include <memory>
#include <string>

#include "engine/time/datetime.hpp"
#include "game/core/MyJsonObject.hpp"

enum class CharacterDataStatus : int { Unknown = 0, Normal = 1, Happy = 2, Angry = 3, Dying = 4, Death = 5 };

template <>
struct EnumTable<CharacterDataStatus> {
    using E = CharacterDataStatus;
    static constexpr EnumEntry<E> entries[] = {
        {E::Unknown, "Unknown"}, {E::Normal, "Normal"}, {E::Happy, "Happy"},
        {E::Angry, "Angry"},     {E::Dying, "Dying"},   {E::Death, "Death"},
    };
};

class CharacterData;
using CharacterDataPtr = std::shared_ptr<CharacterData>;

class CharacterData : public MyJsonObject {
public:
    using Status = CharacterDataStatus;

    Status status = Status::Unknown;
    int feeling = 0;  // 0 .. 100
    bool bDidPraise = false;
    eng::DateTime lastTriggerEventDate;

    CharacterData();

    // "[CharacterData] status: " + status name + ", feeling: " + feeling.
    std::string ToString() const override;
    eng::Json toJSON() const override;
    // All four keys required, each of the kind it is written as.
    bool parseJSON(const eng::Json& obj) override;

    static CharacterDataPtr getInstance(Status aStatus);
};
