#pragma once
// Singleton<T>: base of the long-lived manager components. Instance finds the one active T in the
// loaded scenes or creates "(singleton) T" that survives scene changes. A manager placed in a scene
// is adopted (and ends with that scene; the next Instance then makes a new one).
//
// Only the destruction of the recorded instance while the application shuts down ends the type for
// the rest of the run. Destroying a scene-placed manager with its scene, or a stray second
// component of the type, must not: every later caller would get none for good.
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/scene.hpp"

template <class T>
class Singleton : public eng::ComponentT<T> {
public:
    static T* Instance() {
        (void)resetRegistered_;
        if (applicationIsQuitting) {
            eng::Log::warning("[Singleton] Instance '" + typeName() +
                              "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Managers are asked for on every strike and step; once one is recorded, the answer needs
        // no lock (the game's objects live on one thread, the lock only orders a first creation).
        if (T* known = instance_.get()) return known;
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (!instance_) {
            std::vector<T*> found = eng::findAll<T>(false);
            if (!found.empty()) {
                instance_ = found.front();
                if (found.size() > 1) {
                    eng::Log::error(
                        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
                } else {
                    eng::Log::info("[Singleton] Using instance already created: " + instance_->gameObject().name());
                }
            } else {
                // Recorded before its creation hook runs (the object starts inactive), so that a
                // manager whose creation reaches Instance again gets itself instead of a deadlock.
                eng::GameObject* g = eng::create("(singleton) " + typeName());
                g->setActive(false);
                T& t = g->add<T>();
                instance_ = &t;
                eng::SceneManager::makePersistent(g);
                g->setActive(true);
                eng::Log::info("[Singleton] An instance of " + typeName() + " is needed in the scene, so '" +
                               g->name() + "' was created to survive scene changes.");
            }
        }
        return instance_.get();
    }

    // True once the type's manager was destroyed at shutdown.
    static bool isQuitting() { return applicationIsQuitting; }

    void onDestroyed() override {
        if (eng::Application::isQuitting() && instance_.get() == static_cast<T*>(this)) applicationIsQuitting = true;
    }

protected:
    static std::string typeName() { return eng::detail::demangle(typeid(T).name()); }

    // Test support: forgets the recorded instance and destroys its object at once.
    static void destroyInstanceNow() {
        if (T* t = instance_.get()) eng::detail::destroyObjectNow(t->gameObject());
        instance_.reset();
    }

private:
    static inline eng::Ref<T> instance_;
    static inline std::recursive_mutex lock_;
    static inline bool applicationIsQuitting = false;
    static inline const bool resetRegistered_ = eng::Statics::onReset([] {
        instance_.reset();
        applicationIsQuitting = false;
    });
};
