#pragma once

#include "core/CTransformObject.h"
#include "core/ParamFwd.h"
#include "core/StringEdict.h"

#include <memory>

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
    /// The value of "resource" when it is of the resource kind; false (output untouched) otherwise.
    static bool ReadResourceParam(const ParamMap& params, ResourceName& out);
    /// With a resource-kind "resource": `image` becomes a copy of what `find` answers for it, or none when it
    /// answers null (missing or not ready). Without the key, or with another kind, nothing changes.
    template <class Image>
    static void LoadImage(const ParamMap& params, Image* (*find)(ResourceName), std::unique_ptr<Image>& image)
    {
        ResourceName resource;
        if (!ReadResourceParam(params, resource))
            return;
        const Image* found = find(resource);
        image = found ? std::make_unique<Image>(*found) : nullptr;
    }
    /// After the lazy transform check, draws `image` (when not null) with its hot spot on the node's world position,
    /// turned and scaled as the node.
    void DrawImage(hgeSprite* image);

  private:
    Name m_name;
};
