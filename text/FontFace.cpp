/*
 * Builds the key that names a face by resource, size and style, and owns one FreeType face made
 * from a raw file resource's bytes. The constructor only resolves the name and key. Acquire loads
 * the bytes, makes the face at its pixel size, and keeps the bytes and the library generation.
 * ReleaseFace frees the face only while that same library still runs. A failed Acquire leaves no
 * face, so a later call tries again.
 */
#include "text/FontFace.h"

#include "core/Log.h"
#include "resources/Buffer.h"
#include "resources/CFileObject.h"
#include "resources/Entity.h"
#include "resources/FileInstance.h"
#include "resources/ResourceManager.h"
#include "text/CTrueTypeFontRenderer.h"
#include "text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{

const char* const kChannel = "support.fonts.truetype.face";

/// The loaded bytes of a raw file resource, or null.
FileSystem::BufferPtr LoadedBytes(Resources::ResourceId id)
{
    // Each step can yield null: an unknown id, an instance that is not a generic file, or a
    // missing or empty buffer.
    const Resources::EntityPtr entity = Resources::Find(id);
    const Resources::InstancePtr instance = entity ? Resources::GetInstance(entity) : Resources::InstancePtr();
    const auto* file = dynamic_cast<const Resources::GenericFileInstance*>(instance.get());
    if (!file || !Resources::GetFileBuffer(file) || Resources::GetFileBufferSize(file) == 0)
        return nullptr;
    return file->file->GetBuffer();
}

} // namespace

namespace hgexFonts
{

std::string MakeFaceKey(const std::string& resourceName, int32_t size, uint32_t style)
{
    // E.g. name "arial", size 12 and style 5 (bold and stroke) give "arial-12-bs"; style 0 gives
    // "arial-12".
    std::string key = resourceName + "-" + std::to_string(size);
    if (style & kStyleMask)
    {
        key += '-';
        if (style & kStyleBold)
            key += 'b';
        if (style & kStyleItalic)
            key += 'i';
        if (style & kStyleStroke)
            key += 's';
    }
    return key;
}

FontFace::FontFace(Resources::ResourceId resource, int32_t size, uint32_t style)
    : m_size(size), m_style(style & kStyleMask), m_resourceId(resource)
{
    if (const Resources::EntityPtr entity = Resources::Find(resource))
        if (const char* name = Resources::GetName(entity).c_str())
            m_resourceName = name;
    m_key = MakeFaceKey(m_resourceName, m_size, m_style);
}

FontFace::~FontFace()
{
    ReleaseFace();
}

bool FontFace::Acquire()
{
    // Once a face exists, repeat calls return at once.
    if (m_face)
        return true;
    FileSystem::BufferPtr bytes = LoadedBytes(m_resourceId);
    if (!bytes)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load TTF resource (%s)", m_resourceName.c_str());
        return false;
    }
    LogPrint(LOG_TRACE, kChannel, "TTF resource acquired (%s)", m_resourceName.c_str());
    FreeTypeLibrary* library = FreeTypeLibrary::Instance();
    FT_Face face = nullptr;
    if (!library->GetLibrary() ||
        FT_New_Memory_Face(library->GetLibrary(), bytes->Data(), FT_Long(bytes->Size()), 0, &face) != 0)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create font face (%s)", m_key.c_str());
        return false;
    }
    // A face larger than the largest glyph texture would have glyphs that never fit, each rasterised again
    // (up to a gigabyte of coverage) at every preparation.
    if (m_size <= 0 || m_size > CTrueTypeFontRenderer::kMaxTextureSize ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(m_size)) != 0)
    {
        FT_Done_Face(face);
        LogPrint(LOG_ERROR, kChannel, "Failed to set font face size (%s)", m_key.c_str());
        return false;
    }
    // These are stored only after every step has succeeded, so the failure paths above leave the
    // face null and keep no bytes.
    m_face = face;
    m_bytes = bytes;
    m_libraryGeneration = library->GetGeneration();
    LogPrint(LOG_TRACE, kChannel, "Created font face (%s)", m_key.c_str());
    return true;
}

void FontFace::ReleaseFace()
{
    // A library that is gone took its faces with it.
    const FreeTypeLibrary* library = FreeTypeLibrary::InstancePointer();
    if (m_face && library && library->GetLibrary() && library->GetGeneration() == m_libraryGeneration)
        FT_Done_Face(m_face);
    // Cleared even when the face was not freed, so a face of a dead library is never used again.
    m_face = nullptr;
    m_bytes.reset();
}

} // namespace hgexFonts
