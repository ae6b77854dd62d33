#pragma once
// A weak handle to a scene object or to one of its components: it finds
// nothing once the object is destroyed.
#include "platform/scene/ObjectId.h"

namespace bopple {

class Scene;
class GameObject;
GameObject* FindInScene(const Scene* scene, ObjectId id);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(const Scene* scene, ObjectId id, T* target) : scene_(scene), id_(id), target_(target) {}

    T* Get() const { return scene_ && FindInScene(scene_, id_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { *this = Ref(); }

private:
    const Scene* scene_ = nullptr;
    ObjectId id_;
    T* target_ = nullptr;
};

} // namespace bopple
