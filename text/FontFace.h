#pragma once

#include "resources/Fwd.h"
#include "resources/ResourceFwd.h"

#include <cstdint>
#include <string>

struct FT_FaceRec_;

namespace hgexFonts
{

// Style bits of a face.
constexpr uint32_t kStyleBold = 1;
constexpr uint32_t kStyleItalic = 2;
constexpr uint32_t kStyleStroke = 4;
constexpr uint32_t kStyleMask = 7;

/// "name-size", then "-" and b, i, s for the style bits that are set (bold, italic, stroke).
std::string MakeFaceKey(const std::string& resourceName, int32_t size, uint32_t style);

// One TrueType face at one pixel size and style, read from the bytes of a raw file resource. The face
// keeps those bytes alive for its whole life: FreeType reads them for every new glyph, and the resource
// may be released meanwhile (when it is shared by fonts of two libraries, for one).
class FontFace
{
  public:
    /// Resolves the resource's name (empty when the id names none) and the face key.
    FontFace(Resources::ResourceId resource, int32_t size, uint32_t style);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Makes the FreeType face from the resource's bytes when there is none yet; true when it exists.
    bool Acquire();

    int32_t GetSize() const
    {
        return m_size;
    }
    uint32_t GetStyle() const
    {
        return m_style;
    }
    const std::string& GetResourceName() const
    {
        return m_resourceName;
    }
    const std::string& GetKey() const
    {
        return m_key;
    }
    Resources::ResourceId GetResourceId() const
    {
        return m_resourceId;
    }
    /// Null until Acquire succeeds.
    FT_FaceRec_* GetFace() const
    {
        return m_face;
    }

  private:
    void ReleaseFace();

    int32_t m_size;
    uint32_t m_style;
    std::string m_resourceName;
    std::string m_key;
    Resources::ResourceId m_resourceId;
    FT_FaceRec_* m_face = nullptr;
    FileSystem::BufferPtr m_bytes;
    uint32_t m_libraryGeneration = 0;
};

} // namespace hgexFonts
