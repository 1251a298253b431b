#pragma once

#include "core/CSystemEventListener.h"
#include "interactive/CActiveSceneObject.h"
#include "interactive/CMouseShakeDetector.h"

#include <string>

// "sceneobject/mouseshake": calls a global script function, with its own name as text, when the player shakes
// the mouse anywhere on the screen. Its enabled flag switches detection: while enabled, its detector records
// mouse moves and is tested every tick, and the object listens (order 0) for the shake event, which any enabled
// mouse-shake object's detector posts, so every enabled mouse-shake object calls its function. It has no area of
// its own. Main thread only.
class CMouseShakeSceneObject : public CActiveSceneObject, public CSystemEventListener
{
  public:
    /// The scene object's registration; the listener's is CSystemEventListener::IsRegistered.
    using CSceneObject::IsRegistered;

    /// "sceneobject/mouseshake".
    static Name TypeKey();

    CMouseShakeSceneObject();
    ~CMouseShakeSceneObject() override;

    /// The function called on a shake ("onactivate"); empty for none.
    const std::string& GetCallback() const
    {
        return m_callback;
    }
    void SetCallback(const std::string& function)
    {
        m_callback = function;
    }
    CMouseShakeDetector& GetDetector()
    {
        return m_detector;
    }
    const CMouseShakeDetector& GetDetector() const
    {
        return m_detector;
    }

    /// Tests the detector while enabled.
    void OnUpdate(float dt) override;
    /// A shake event runs the function (when it and the object's name are not empty); other events are ignored.
    void OnSystemEvent(SystemEvent& event) override;

  protected:
    /// Joins or leaves the event manager with the flag, and switches the detector.
    void OnEnabledChanged() override;

  private:
    std::string m_callback;
    CMouseShakeDetector m_detector;
};
