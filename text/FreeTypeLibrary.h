#pragma once

#include "core/Singleton.h"

#include <cstdint>

struct FT_LibraryRec_;
struct FT_StrokerRec_;

namespace hgexFonts
{

// The FreeType library of the process and the one stroker every stroked glyph shares (radius one
// pixel, round caps and joins). Made on first use, shut down at exit. Main thread only.
class FreeTypeLibrary : public Singleton<FreeTypeLibrary>
{
  public:
    ~FreeTypeLibrary() override;

    void Initialize() override;
    void Shutdown();

    /// Null when FreeType could not be started.
    FT_LibraryRec_* GetLibrary() const
    {
        return m_library;
    }
    /// Null when the stroker could not be made.
    FT_StrokerRec_* GetStroker() const
    {
        return m_stroker;
    }
    /// Changes with every library started, so a face knows whether the library it came from still lives.
    uint32_t GetGeneration() const
    {
        return m_generation;
    }

  private:
    friend class Singleton<FreeTypeLibrary>;
    FreeTypeLibrary() = default;

    FT_LibraryRec_* m_library = nullptr;
    FT_StrokerRec_* m_stroker = nullptr;
    uint32_t m_generation = 0;
};

} // namespace hgexFonts
