#pragma once
// Components that end or reset their object's appearance on their own: fade out and go
// (AutoFadeOut), hide (AutoHide), go (AutoDestroyer), turn transparent or opaque at start, and
// return to the parent's origin whenever enabled (AutoResetPosition).
#include "engine/core/object.hpp"

class AutoFadeOut : public eng::ComponentT<AutoFadeOut> {
public:
    float delay = 3;
    float duration = 1;
    void onStart() override;
};

class AutoHide : public eng::ComponentT<AutoHide> {
public:
    float delay = -1;  // not positive: at once
    void onCreate() override;
};

class AutoDestroyer : public eng::ComponentT<AutoDestroyer> {
public:
    float delay = 0;
    void onStart() override;
};

class AutoTransparent : public eng::ComponentT<AutoTransparent> {
public:
    void onStart() override;
};

class AutoOpaque : public eng::ComponentT<AutoOpaque> {
public:
    void onStart() override;
};

class AutoResetPosition : public eng::ComponentT<AutoResetPosition> {
public:
    void onEnabled() override;
};
