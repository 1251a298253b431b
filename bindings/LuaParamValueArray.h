#pragma once

#include "bindings/Fwd.h"
#include "bindings/ParamPlace.h"

#include <cstdint>

/// Scripts never make an array longer than this, the bound that parameter documents keep too.
constexpr uint32_t kMaxScriptArraySize = 1000000;

// The script class ParamValueArray: a value array of its own or a view of one that lives elsewhere. Copies of the
// C++ object are further views of the same array. Indices are 0-based; an index outside the array is a script
// error for Get and Set.
class LuaParamValueArray
{
  public:
    /// A new, empty array of its own.
    LuaParamValueArray();
    explicit LuaParamValueArray(ParamPlaces::ArrayPlacePtr place);

    const ParamPlaces::ArrayPlacePtr& GetPlace() const
    {
        return m_place;
    }
    /// The array now; null when it is gone (see ParamPlace.h for how long the pointer may be used).
    ParamValueArray* Find(ParamPlaces::Access access = ParamPlaces::Access::Read) const
    {
        return m_place->Find(access);
    }
    /// A copy of the array; false (and `out` untouched) when it is gone.
    bool CopyTo(ParamValueArray& out) const;

    // Script members (called by the binding layer: errors are raised as script errors).
    /// A view of element `index`.
    LuaParamValue Get(uint32_t index) const;
    /// Replaces element `index` by a copy of the value (nothing for a value nesting too deep).
    void Set(uint32_t index, const LuaParamValue& value) const;
    /// 0 when the array is gone.
    uint32_t GetSize() const;
    /// New elements are empty; a size above kMaxScriptArraySize is a script error.
    void SetSize(uint32_t size) const;

  private:
    ParamPlaces::ArrayPlacePtr m_place; // never null
};

/// Raises the script error for an array that would grow to hold `index` beyond kMaxScriptArraySize elements;
/// `index` is the script's text of the index.
[[noreturn]] void RaiseIndexPastBound(const char* index);
/// The same for an unsigned index.
void CheckGrowthIndex(uint32_t index);
