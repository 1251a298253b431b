#pragma once

#include "scene/CSceneObject.h"
#include "scene/IActiveSceneObject.h"

#include <cstdint>
#include <memory>

// The base of the scene objects the pointer interacts with (triggers, sprite and hinting triggers, the mouse
// shake): it keeps the enabled, debug and occluder flags every such object has and defines the hooks through
// which subclasses react to pointer events and property changes. Priority, cursor, auto-hint flag and hit body
// live in the subclasses: here their setters do nothing and their getters answer 0, the empty name, false and no
// body. Pointer events arrive through FireEnter, FireLeave and FireActivate, which run the object's own hook and
// then tell every listener of the scene event dispatcher. Main thread only.
class CActiveSceneObject : public CSceneObject, public IActiveSceneObject
{
  public:
    /// `type`: the registry key of the concrete class.
    explicit CActiveSceneObject(Name type);
    ~CActiveSceneObject() override;

    // A flag set to the value it has runs no hook.
    void SetEnabled(bool enabled) override;
    void SetDebug(bool debug) override;
    void SetOccluder(bool occluder) override;
    void SetPriority(int32_t priority) override;
    void SetCursor(const Name& cursor) override;
    void SetAutoHint(bool autoHint) override;
    /// The body the object has already changes nothing; otherwise the debug view is hidden while ApplyHitBody
    /// takes the new body over, then shown again.
    void SetHitBody(CHitBody* body) override;
    bool IsEnabled() const override
    {
        return m_enabled;
    }
    bool IsDebug() const override
    {
        return m_debug;
    }
    bool IsOccluder() const override
    {
        return m_occluder;
    }
    int32_t GetPriority() const override;
    const Name& GetCursor() const override;
    bool IsAutoHint() const override;
    CHitBody* GetHitBody() const override;

    /// Shows the debug view when the debug flag is set.
    void OnRegistered() override;
    /// Hides the debug view when the debug flag is set.
    void OnUnregistered() override;

    /// The pointer came over the object, then every scene event listener hears object-enter.
    void FireEnter(int32_t x, int32_t y);
    void FireLeave(int32_t x, int32_t y);
    /// A click was completed: OnActivate only while enabled, then object-activate to every listener in any case.
    void FireActivate(int32_t x, int32_t y, int32_t button);

    // Pointer hooks (screen pixels, the mouse event's button); empty here.
    virtual void OnEnter(int32_t x, int32_t y);
    virtual void OnLeave(int32_t x, int32_t y);
    virtual void OnActivate(int32_t x, int32_t y, int32_t button);
    virtual void OnPressed(int32_t x, int32_t y, int32_t button);
    virtual void OnReleased(int32_t x, int32_t y, int32_t button);

  protected:
    /// Shows or hides the debug view as the flag now says.
    virtual void OnDebugChanged();
    virtual void OnEnabledChanged();
    virtual void OnOccluderChanged();
    /// Takes the body over (null: none); the base has no place for one and destroys it.
    virtual void ApplyHitBody(std::unique_ptr<CHitBody> body);
    virtual void ShowDebugView();
    virtual void HideDebugView();

  private:
    /// Calls fn(dispatcher) when the object is still alive after its own hook and a dispatcher exists.
    template <class Hook, class Fan> void Fire(const Hook& hook, const Fan& fan);

    bool m_enabled = true;
    bool m_debug = false;
    bool m_occluder = false;
};
