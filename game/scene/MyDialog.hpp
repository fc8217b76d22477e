#pragma once
// Stand-in for the dialog base until it is built: what the scene controller calls of a dialog.
// The dialog work replaces this file under the same names.
#include "engine/core/object.hpp"

class MyScene;

class MyDialog : public eng::ComponentT<MyDialog> {
public:
    eng::Ref<MyScene> scene;
    // Shown and not hiding.
    virtual bool isVisible() const { return gameObject().activeInHierarchy(); }
    // Once a second while visible; counts the dialog's countdowns down.
    virtual void tick() {}
};
