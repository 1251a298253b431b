#pragma once

#include "core/CTransformObject.h"
#include "core/ParamFwd.h"
#include "core/StringEdict.h"

class hgeSprite;

// A pointer image the game draws itself. Its transform node carries its place in world coordinates; the cursor
// controller puts it on the mouse position. Cursor types are made by name through xguiCursorFactory and kept by
// xguiCursorManager. Main thread only.
class xguiCursor : public CTransformObject
{
  public:
    explicit xguiCursor(Name name) : m_name(name)
    {
    }
    ~xguiCursor() override = default;

    Name GetName() const
    {
        return m_name;
    }

    /// Per game tick, dt in seconds.
    virtual void Update(float dt) = 0;
    /// Draws the cursor at its node's world position.
    virtual void Render() = 0;
    /// Takes the cursor's settings from its definition; the base takes nothing.
    virtual void Load(const ParamMap& params);
    /// It became the current cursor.
    virtual void Show();
    /// It stopped being the current cursor.
    virtual void Hide();

  protected:
    /// After the lazy transform check, draws `image` (when not null) with its hot spot on the node's world position,
    /// turned and scaled as the node.
    void DrawImage(hgeSprite* image);

  private:
    Name m_name;
};
