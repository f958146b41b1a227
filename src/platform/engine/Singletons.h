#pragma once
// The two ways process-wide components come into being.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace q3d {

// "The first instance wins": call from awake. When an instance already lives, the new
// object is destroyed and false returned; otherwise this component becomes the instance,
// its object takes `objectName` (when given) and survives scene loads.
template <class T>
bool claimFirstInstance(T* self, Handle<T>& instance, const std::string& objectName = {}) {
    if (instance && instance.get() != self) {
        engine().destroy(&self->gameObject());
        return false;
    }
    instance = Handle<T>(self);
    if (!objectName.empty()) self->gameObject().setName(objectName);
    engine().dontDestroyOnLoad(self->gameObject());
    return true;
}

// Lazily found scene singleton: the cached instance, else an active T in the scenes, else
// a new object named `typeName` carrying a new T. The cache reads empty once its object is
// destroyed, so quitting or unloading clears it.
template <class T>
class SceneSingleton {
  public:
    static T& instance(const std::string& typeName) {
        if (T* t = cache().get()) return *t;
        if (T* found = engine().findObjectOfType<T>()) {
            cache() = Handle<T>(found);
            return *found;
        }
        T& made = engine().createObject(typeName).template addComponent<T>();
        cache() = Handle<T>(&made);
        return made;
    }
    static void clear() { cache().reset(); }

  private:
    static Handle<T>& cache() {
        static Handle<T> h;
        return h;
    }
};

}  // namespace q3d
