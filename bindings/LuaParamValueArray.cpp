/*
 * ParamValueArray views work on one shared array place, and each member finds the array again
 * through m_place. An array that is gone reads as size 0, so every Get or Set index is then out of
 * range. Get hands out element views on the same place. Set and SetSize write under write access
 * and then call Changed. kMaxScriptArraySize is enforced by SetSize and by the free helpers for
 * growth by index.
 */
#include "bindings/LuaParamValueArray.h"

#include "bindings/LuaParamValue.h"
#include "core/CParamValue.h"
#include "script/LuaBindingSupport.h"

#include <string>
#include <utility>

namespace
{

[[noreturn]] void RaiseOutOfRange(uint32_t index, size_t size)
{
    const std::string message = "Array index " + std::to_string(index) + " is out of range (the array holds " +
                                std::to_string(size) + " elements)";
    LuaBinding::RaiseScriptError(message.c_str());
}

} // namespace

void RaiseIndexPastBound(const char* index)
{
    const std::string message = std::string("Array index ") + index + " is out of range (an array holds at most " +
                                std::to_string(kMaxScriptArraySize) + " elements)";
    LuaBinding::RaiseScriptError(message.c_str());
}

// The index is compared with the bound itself because holding index i needs i + 1 elements. Index
// 999999 passes, and 1000000 raises.
void CheckGrowthIndex(uint32_t index)
{
    if (index >= kMaxScriptArraySize)
        RaiseIndexPastBound(std::to_string(index).c_str());
}

LuaParamValueArray::LuaParamValueArray() : m_place(ParamPlaces::OwnArray())
{
}

LuaParamValueArray::LuaParamValueArray(ParamPlaces::ArrayPlacePtr place) : m_place(std::move(place))
{
}

bool LuaParamValueArray::CopyTo(ParamValueArray& out) const
{
    const ParamValueArray* array = Find();
    if (!array)
        return false;
    out = *array;
    return true;
}

LuaParamValue LuaParamValueArray::Get(uint32_t index) const
{
    const ParamValueArray* array = Find();
    // For an array that is gone the size is 0, so any index raises the error with "holds 0
    // elements".
    const size_t size = array ? array->size() : 0;
    if (index >= size)
        RaiseOutOfRange(index, size);
    return LuaParamValue(ParamPlaces::ElementOf(m_place, index));
}

void LuaParamValueArray::Set(uint32_t index, const LuaParamValue& value) const
{
    // The source is copied before the target is looked up for writing, so arr:Set(i, arr:Get(j))
    // reads element j before the write access. A source value that is gone stores an empty value.
    const CParamValue* source = value.Find();
    const CParamValue copy = source ? *source : CParamValue();
    const ParamValueArray* current = Find();
    const size_t size = current ? current->size() : 0;
    if (index >= size)
        RaiseOutOfRange(index, size);
    // A value that nests too deep for this level is dropped silently, with no error.
    if (!ParamPlaces::FitsAt(m_place->Level(), copy))
        return;
    if (ParamValueArray* array = Find(ParamPlaces::Access::Write))
    {
        (*array)[index] = copy;
        m_place->Changed();
    }
}

uint32_t LuaParamValueArray::GetSize() const
{
    const ParamValueArray* array = Find();
    return array ? static_cast<uint32_t>(array->size()) : 0;
}

void LuaParamValueArray::SetSize(uint32_t size) const
{
    // A size of exactly 1000000 is allowed. resize drops elements from the end when shrinking, and
    // adds default, empty values when growing.
    if (size > kMaxScriptArraySize)
    {
        const std::string message = "Array size " + std::to_string(size) + " is too large (an array holds at most " +
                                    std::to_string(kMaxScriptArraySize) + " elements)";
        LuaBinding::RaiseScriptError(message.c_str());
    }
    if (ParamValueArray* array = Find(ParamPlaces::Access::Write))
    {
        array->resize(size);
        m_place->Changed();
    }
}
