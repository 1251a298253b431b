#pragma once

#include "core/Box2.h"
#include "core/StringEdict.h"
#include "scene/CRenderableSceneObject.h"
#include "text/hgexText.h"

#include <string>

class CTextSceneObject;

namespace TextSceneObject
{

// The text of a text scene object: fits itself again whenever it measures itself anew.
class Text : public hgexText
{
  public:
    explicit Text(CTextSceneObject& owner) : m_owner(owner)
    {
    }

  protected:
    void UpdateMetrics() override;

  private:
    CTextSceneObject& m_owner;
};

} // namespace TextSceneObject

// A block of text in a rectangle, with a font resource, alignment and word wrap. The rectangle is absolute, or
// relative to the object's transform (turned with it and moved to its world position). With "fit" the text is
// shrunk (never enlarged beyond the font's own scale) until it fits the rectangle, width before height. The text
// can come from a string table.
class CTextSceneObject : public CRenderableSceneObject
{
  public:
    /// "sceneobject/text".
    static Name TypeKey();

    CTextSceneObject();
    ~CTextSceneObject() override;

    /// The rectangle (x, y) - (x + width, y + height); also the text's layout box.
    void SetRect(float x, float y, float width, float height);
    /// Left, top, right, bottom as set.
    const Box2<float>& GetRect() const
    {
        return m_rect;
    }
    /// Where the text is drawn: the rectangle, placed by the transform when relative.
    const Box2<float>& GetWorldRect();
    void SetRelative(bool relative);
    bool IsRelative() const
    {
        return m_relative;
    }
    /// A changed flag fits the text again.
    void SetFit(bool fit);
    bool GetFit() const
    {
        return m_fit;
    }
    /// Takes the font of the ready "fontx" resource of that name (none when it is not ready); whether there is a
    /// font now. The same name again looks up again only while the text has no font.
    bool SetFont(ResourceName name);
    ResourceName GetFontName() const
    {
        return m_fontName;
    }
    /// Scales the text to fit the rectangle (or back to the font's own scale without the fit flag).
    void Fit();
    /// The string of `key` in the ready string table `table`, assigned as UTF-8. On failure the text is emptied
    /// and, unless quiet, the missing table or key is logged.
    bool SetTextFromTable(ResourceName table, const char* key, bool quiet);
    /// The text as UTF-8.
    std::string GetText() const;
    TextSceneObject::Text& GetTextObject()
    {
        return m_text;
    }
    const TextSceneObject::Text& GetTextObject() const
    {
        return m_text;
    }

    void RenderContent() override;

  protected:
    void OnTransformChanged() override;

  private:
    friend class TextSceneObject::Text;

    /// The world rectangle from the rectangle and the node's world transform (already brought up to date).
    void PlaceWorldRect();

    TextSceneObject::Text m_text;
    Box2<float> m_rect;
    Box2<float> m_worldRect;
    bool m_relative = false;
    bool m_fit = false;
    bool m_fitting = false; // a fit changes the scale, which measures the text again: no second fit from there
    ResourceName m_fontName;
};
