/*
 * Ties one font face to a symbol map that a layout builder, a wrapper and two renderers share as
 * their context. The map also holds the font parameters. Face changes go through the map, which is
 * detached from the old face before that face is destroyed.
 */
#include "text/hgexBaseFont.h"

#include "text/CFontSymbolMap.h"
#include "text/CTextLayoutBuilder.h"
#include "text/CTextLayoutWrapper.h"
#include "text/CTextRendererEx.h"
#include "text/FontFace.h"

hgexBaseFont::hgexBaseFont()
    : m_map(std::make_unique<hgexFonts::CFontSymbolMap>()),
      m_builder(std::make_unique<hgexFonts::CTextLayoutBuilder>()),
      m_wrapper(std::make_unique<hgexFonts::CTextLayoutWrapper>()),
      m_renderer(std::make_unique<hgexFonts::CTextRenderer>()),
      m_rendererEx(std::make_unique<hgexFonts::CTextRendererEx>())
{
    m_builder->SetLiteralLineBreaks(false);
    m_builder->SetMultiline(true);
    m_wrapper->SetMode(hgexFonts::CTextLayoutWrapper::Mode::Words);
    // Every part gets the same map, so a face or parameter change made through it reaches all of
    // them.
    m_builder->SetContext(m_map.get());
    m_wrapper->SetContext(m_map.get());
    m_renderer->SetContext(m_map.get());
    m_rendererEx->SetContext(m_map.get());
}

hgexBaseFont::~hgexBaseFont()
{
    // The users of the map go first, then the map, then the face whose pointer the map holds.
    m_rendererEx.reset();
    m_renderer.reset();
    m_builder.reset();
    m_wrapper.reset();
    // The map lets go of the face before the face goes.
    m_map.reset();
    m_face.reset();
}

void hgexBaseFont::SetFace(Resources::ResourceId resource, int32_t size, uint32_t style)
{
    // Masking before the comparison keeps bits outside the style mask from forcing a reload.
    style &= hgexFonts::kStyleMask;
    if (m_face && m_face->GetResourceId() == resource && m_face->GetSize() == size && m_face->GetStyle() == style)
        return;
    // The map drops the old face before the assignment below destroys it.
    m_map->SetFace(nullptr);
    m_face = std::make_unique<hgexFonts::FontFace>(resource, size, style);
    m_face->Acquire();
    m_map->SetFace(m_face.get());
    // The map's parameters take the new size and are then updated.
    m_map->GetParams().size = float(size);
    m_map->GetParams().Update();
}

bool hgexBaseFont::HasFace() const
{
    return m_face && m_face->GetFace();
}

void hgexBaseFont::SetWrapping(bool wrapping)
{
    // An unchanged setting leaves the wrapper's mode alone.
    if (wrapping == m_wrapping)
        return;
    m_wrapping = wrapping;
    m_wrapper->SetMode(wrapping ? hgexFonts::CTextLayoutWrapper::Mode::Words
                                : hgexFonts::CTextLayoutWrapper::Mode::Characters);
}

void hgexBaseFont::SetFilter(bool filter)
{
    m_map->SetFilter(filter);
}

bool hgexBaseFont::GetFilter() const
{
    return m_map->GetFilter();
}

hgexFonts::FontParams& hgexBaseFont::GetParams()
{
    return m_map->GetParams();
}

const hgexFonts::FontParams& hgexBaseFont::GetParams() const
{
    return m_map->GetParams();
}
