/*
 * Lays out and draws a block of text inside a rectangle. SetRect stores the rectangle and gives
 * its size to the text as its layout box. When relative, the world rectangle is the rectangle
 * turned about its own centre by the world angle and then moved by the world position, and
 * OnTransformChanged keeps it current. With fit on, Fit rescales the text's proportion so that its
 * measure fits the rectangle, and the Text subclass calls Fit again whenever it remeasures, with
 * m_fitting stopping the recursion. RenderContent copies blend mode, colour and depth into the
 * text before drawing it turned.
 */
#include "scene/CTextSceneObject.h"

#include "core/Log.h"
#include "core/Rotation.h"
#include "core/Transform.h"
#include "devices/ColorPacking.h"
#include "render/hgeSprite.h"
#include "resources/StringTableHandler.h"
#include "text/FontResource.h"
#include "text/TextEncoding.h"
#include "text/hgexBaseFont.h"

#include <cmath>

namespace
{

// The float epsilon: scales this close count as equal, so rounding noise does not set the
// proportion again.
constexpr float kEpsilon = 1.1920929e-7f;

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kEpsilon;
}

} // namespace

void TextSceneObject::Text::UpdateMetrics()
{
    hgexText::UpdateMetrics();
    // Each remeasure, such as after a text or font change, fits again; this is skipped while Fit
    // itself is changing the scale.
    if (m_owner.m_fit && !m_owner.m_fitting)
        m_owner.Fit();
}

Name CTextSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/text");
    return s_key;
}

CTextSceneObject::CTextSceneObject() : CRenderableSceneObject(TypeKey()), m_text(*this)
{
}

CTextSceneObject::~CTextSceneObject() = default;

void CTextSceneObject::SetRect(float x, float y, float width, float height)
{
    m_rect = Box2<float>(x, y, x + width, y + height);
    // Without relative, the world rectangle is the rectangle itself.
    m_worldRect = m_rect;
    if (m_relative)
    {
        SyncTransform();
        PlaceWorldRect();
    }
    // Laid out in the rectangle's size now, the text measures what it will show.
    m_text.SetBoxSize(width, height);
    if (m_fit)
        Fit();
}

const Box2<float>& CTextSceneObject::GetWorldRect()
{
    SyncTransform();
    return m_worldRect;
}

void CTextSceneObject::SetRelative(bool relative)
{
    if (relative == m_relative)
        return;
    m_relative = relative;
    m_worldRect = m_rect;
    if (relative)
    {
        SyncTransform();
        PlaceWorldRect();
    }
}

void CTextSceneObject::SetFit(bool fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    Fit();
}

bool CTextSceneObject::SetFont(ResourceName name)
{
    // The same name is looked up again while it gives no font (not ready yet, or released since).
    if (name != m_fontName || !m_text.GetFont())
    {
        m_fontName = name;
        if (hgexFont* font = Resources::GetFontX(name))
            m_text.SetFont(font);
        else if (m_text.GetFont())
            m_text.SetFont(nullptr);
        if (m_fit)
            Fit();
    }
    return m_text.GetFont() != nullptr;
}

void CTextSceneObject::Fit()
{
    const hgexBaseFont* font = m_text.GetFont();
    // With no font there are no measures to fit by; a fit already running stops the nested one
    // that its own rescale starts.
    if (!font || m_fitting)
        return;
    const float base = font->GetProportion();
    m_fitting = true;
    if (!m_fit)
        m_text.SetProportion(base);
    else if (base > 0.0f)
    {
        const float current = m_text.GetProportion();
        // The measures at the font's own scale; the text is already scaled by k.
        const float k = Near(current, base) ? 1.0f : current / base;
        const float width = m_text.GetMeasuredWidth() / k, height = m_text.GetMeasuredHeight() / k;
        const float rectWidth = m_rect.GetWidth(), rectHeight = m_rect.GetHeight();
        float s = 1.0f;
        // Width is checked first; the height check runs only when the width fits, and s stays 1
        // when both fit, which restores the font's own scale.
        if (width > rectWidth)
            s = rectWidth / width;
        else if (height > rectHeight)
            s = rectHeight / height;
        if (!Near(s, k))
            m_text.SetProportion(Near(s, 1.0f) ? base : s * base);
    }
    m_fitting = false;
}

bool CTextSceneObject::SetTextFromTable(ResourceName table, const char* key, bool quiet)
{
    const StringTable* strings = Resources::GetStringTable(table);
    if (const char* text = FindStringInTable(strings, key))
    {
        m_text.AssignNarrow(text, hgexString::kUtf8);
        return true;
    }
    // Quiet callers get only the cleared text and false.
    if (!quiet && strings)
        LogPrint(LOG_ERROR, "sceneobject.text", "No such string \"%s\" in table \"%s\"", key ? key : "",
                 table.str().c_str());
    else if (!quiet)
        LogPrint(LOG_ERROR, "sceneobject.text", "No such string table \"%s\"", table.str().c_str());
    m_text.Clear();
    return false;
}

std::string CTextSceneObject::GetText() const
{
    std::string text;
    TextEncoding::AppendUtf16AsUtf8(m_text.GetText(), text);
    return text;
}

void CTextSceneObject::RenderContent()
{
    m_text.SetBlendMode(GetBlendMode());
    m_text.SetColor(PackColor(GetColor()));
    m_text.SetDepth(GetZ());
    SyncTransform();
    // Laid out in the rectangle's own size about the world rectangle's centre and turned there: the box of the
    // turned corners would wrap a turned text at the wrong width.
    const Vector2<float> centre = m_worldRect.GetCenter();
    // Example: a rectangle 200 by 50 whose world centre is (300, 100) gives the draw rect (200,
    // 75) to (400, 125).
    hgeRect rect;
    rect.x1 = centre.x - m_rect.GetWidth() / 2.0f;
    rect.y1 = centre.y - m_rect.GetHeight() / 2.0f;
    rect.x2 = rect.x1 + m_rect.GetWidth();
    rect.y2 = rect.y1 + m_rect.GetHeight();
    rect.bClean = false;
    m_text.RenderRotated(rect, GetWorldTransform().GetAngle());
}

void CTextSceneObject::OnTransformChanged()
{
    CRenderableSceneObject::OnTransformChanged();
    if (m_relative)
        PlaceWorldRect();
}

void CTextSceneObject::PlaceWorldRect()
{
    const EX::Transform& world = GetWorldTransform();
    m_worldRect = m_rect;
    RotateRectAboutPivot(m_worldRect, m_worldRect.GetCenter(), world.GetAngle());
    m_worldRect.Offset(world.GetPosition());
}
