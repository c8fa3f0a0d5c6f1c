#pragma once

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "foundation/type_name.h"

namespace velkor {

/// A component of which a world has one. `T` is the class that derives from this.
template <class T>
class Singleton : public Component {
public:
    /// The registered instance, else the first active one in the scene, else null.
    static T* Instance() {
        if (!IsValid()) SetInstance(SceneObject::FindComponent<T>());
        return Registered().Get();
    }

    static void SetInstance(T* instance) { Registered() = instance; }
    /// Whether a live instance is registered; it does not search.
    static bool IsValid() { return static_cast<bool>(Registered()); }
    static void Clear() { SetInstance(nullptr); }

    /// Destroys the registered instance's whole object at once.
    static void Reset() {
        if (IsValid()) Registered()->Owner().DestroyNow();
    }

private:
    struct Registration {
        Ref<T> instance;
    };

    static Ref<T>& Registered() { return Service<Registration>().instance; }
};

/// A singleton that makes itself on first use, unless the world is quitting.
template <class T>
class AutoCreateSingleton : public Singleton<T> {
public:
    static T* Instance() {
        Create();
        return Singleton<T>::Instance();
    }

    static void Create() {
        if (Singleton<T>::Instance() || World::Current().IsQuitting()) return;
        Singleton<T>::SetInstance(
            &SceneObject::Create(std::string(TypeName<T>())).template AddComponent<T>());
    }
};

/// A singleton that is made on first use from the template named `TypeName<T>()`; null without one.
template <class T>
class AutoLoadSingleton : public Singleton<T> {
public:
    static T* Instance() {
        Create();
        return Singleton<T>::Instance();
    }

    static void Create() {
        if (!Singleton<T>::Instance() && !World::Current().IsQuitting()) Load();
    }

    /// Loads in the next frame, whether or not there is an instance.
    static Routine CreateAsync() {
        co_await NextFrame();
        Load();
    }

private:
    static void Load() {
        const Templates& templates = Service<Templates>();
        if (!templates.Has(TypeName<T>())) return;
        SceneObject& object = templates.Instantiate(TypeName<T>());
        if (T* instance = object.GetComponent<T>()) return Singleton<T>::SetInstance(instance);
        object.DestroyNow();
    }
};

/// Makes a kind of singleton outlive its scene and refuse a second instance. A subclass that overrides
/// `OnCreate` calls this one first.
template <class Base>
class Persistent : public Base {
protected:
    void OnCreate() override {
        if (Base::IsValid()) throw std::logic_error("Duplicated manager");
        this->Owner().KeepAcrossScenes();
    }
};

template <class T>
using Manager = Persistent<Singleton<T>>;
template <class T>
using AutoCreateManager = Persistent<AutoCreateSingleton<T>>;
template <class T>
using AutoLoadManager = Persistent<AutoLoadSingleton<T>>;

}  // namespace velkor
