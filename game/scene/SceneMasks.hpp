#pragma once
// The behaviours of the two full-screen masks: a click on the alert mask hides the alert (and the
// reward pop-up), a click on the background mask closes the top dialog as Escape would.
#include "engine/core/object.hpp"

class AlertMask : public eng::ComponentT<AlertMask> {
public:
    void doClick();
    ENG_MESSAGES(AlertMask, eng::Component, ENG_MSG(doClick))
};

class BgMask : public eng::ComponentT<BgMask> {
public:
    void doClick();
    ENG_MESSAGES(BgMask, eng::Component, ENG_MSG(doClick))
};
