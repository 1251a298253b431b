#pragma once

#include <memory>
#include <utility>

class CSceneObject;

/// Lets an engine owner's scene object go through CSceneObjectManager::ReleaseOwned.
struct SceneObjectRelease
{
    void operator()(CSceneObject* object) const;
};

// A scene object engine code owns and may put into scenes: no registry deletes it while its owner holds it, and
// when the owner lets it go, every registry still holding it lets it go too (at once, or when its pass ends), the
// last one deleting it. Whichever scene holds it and whenever the owner goes, no registry is left listing a
// deleted object.
template <class T> using OwnedSceneObjectPtr = std::unique_ptr<T, SceneObjectRelease>;

/// A new T(args...) marked as engine-owned.
template <class T, class... Args> OwnedSceneObjectPtr<T> MakeOwnedSceneObject(Args&&... args)
{
    OwnedSceneObjectPtr<T> object(new T(std::forward<Args>(args)...));
    object->SetEngineOwned(true);
    return object;
}
