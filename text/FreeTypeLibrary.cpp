/*
 * Starts and stops the process's FreeType library and its shared stroker, giving each start a
 * fresh generation number.
 */
#include "text/FreeTypeLibrary.h"

#include "core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

namespace
{
const char* const kChannel = "support.fonts.truetype.freetype";
uint32_t s_generations = 0;
} // namespace

namespace hgexFonts
{

FreeTypeLibrary::~FreeTypeLibrary()
{
    Shutdown();
}

void FreeTypeLibrary::Initialize()
{
    // Numbered before starting, so even a failed start gets a new generation.
    m_generation = ++s_generations;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize FreeType library");
        return;
    }
    m_library = library;
    LogPrint(LOG_TRACE, kChannel, "FreeType initialized successfully");
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to initialize stroker");
        return;
    }
    // A radius of 64 in 26.6 fixed point is one pixel; the miter limit plays no part with round
    // joins.
    FT_Stroker_Set(stroker, 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    m_stroker = stroker;
}

void FreeTypeLibrary::Shutdown()
{
    if (m_stroker)
        FT_Stroker_Done(m_stroker);
    m_stroker = nullptr;
    if (m_library && FT_Done_FreeType(m_library) != 0)
        LogPrint(LOG_DEBUG, kChannel, "Failed to shut FreeType down");
    // Cleared so that a second Shutdown, as from the destructor, does nothing.
    m_library = nullptr;
}

} // namespace hgexFonts
