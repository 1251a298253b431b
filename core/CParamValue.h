#pragma once

#include "core/Box2.h"
#include "core/Color.h"
#include "core/Guid.h"
#include "core/ParamFwd.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "core/Transform.h"
#include "core/Vector2.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/variant.hpp>

#include <cstdint>
#include <string>

/// The kind of a parameter value: the index of the alternative it holds. typeUnknown answers a missing key.
enum ParamValueType : int32_t
{
    typeUnknown = -1,
    typeEmpty = 0,
    typeInt = 1,
    typeUnsigned = 2,
    typeBool = 3,
    typeFloat = 4,
    typeString = 5,
    typeName = 6,
    typeResource = 7,
    typeVector2f = 8,
    typeVector2i = 9,
    typeBox2f = 10,
    typeBox2i = 11,
    typeTransform = 12,
    typeColor = 13,
    typeGUID = 14,
    typeArray = 15,
    typeParams = 16,
    typeReference = 17
};

using ParamReference = boost::intrusive_ptr<SmartBase::Simple>;

// One typed value of configuration. Copies are deep (strings, arrays and maps are copied); the reference kind
// shares its object through the plain count, so such values stay on one thread. No kind converts to another:
// the typed getters throw boost::bad_get for a value of another kind (scripts show that text), so engine code
// tests GetType() first or uses TryGet() and the map lookups.
class CParamValue
{
  public:
    using Variant =
        boost::variant<boost::blank, int32_t, uint32_t, bool, float, std::string, Name, ResourceName, Vector2<float>,
                       Vector2<int32_t>, Box2<float>, Box2<int32_t>, EX::Transform, Color, Guid,
                       boost::recursive_wrapper<ParamValueArray>, boost::recursive_wrapper<ParamMap>, ParamReference>;

    CParamValue() = default;
    CParamValue(const CParamValue&) = default;
    CParamValue(CParamValue&&) = default;
    /// Copy and swap: the other value may be nested inside this one.
    CParamValue& operator=(const CParamValue& other)
    {
        if (this != &other)
        {
            Variant copy(other.m_value);
            m_value.swap(copy);
        }
        return *this;
    }
    CParamValue& operator=(CParamValue&&) = default;
    ~CParamValue() = default;

    /// 0..17.
    int GetType() const
    {
        return m_value.which();
    }
    bool IsEmpty() const
    {
        return GetType() == typeEmpty;
    }

    const int32_t& GetInt() const
    {
        return boost::get<int32_t>(m_value);
    }
    const uint32_t& GetUnsigned() const
    {
        return boost::get<uint32_t>(m_value);
    }
    const bool& GetBool() const
    {
        return boost::get<bool>(m_value);
    }
    const float& GetFloat() const
    {
        return boost::get<float>(m_value);
    }
    const char* GetString() const
    {
        return boost::get<std::string>(m_value).c_str();
    }
    const std::string& GetStdString() const
    {
        return boost::get<std::string>(m_value);
    }
    const Name& GetName() const
    {
        return boost::get<Name>(m_value);
    }
    const ResourceName& GetResource() const
    {
        return boost::get<ResourceName>(m_value);
    }
    const Guid& GetGUID() const
    {
        return boost::get<Guid>(m_value);
    }
    const ParamMap& GetParams() const
    {
        return boost::get<ParamMap>(m_value);
    }
    const ParamValueArray& GetArray() const
    {
        return boost::get<ParamValueArray>(m_value);
    }

    /// The payload when the value holds kind T, else null; never throws.
    template <class T> const T* TryGet() const
    {
        return boost::get<T>(&m_value);
    }
    template <class T> T* TryGet()
    {
        return boost::get<T>(&m_value);
    }

    void SetInt(const int32_t& value)
    {
        m_value = value;
    }
    void SetUnsigned(const uint32_t& value)
    {
        m_value = value;
    }
    void SetBool(const bool& value)
    {
        m_value = value;
    }
    void SetFloat(const float& value)
    {
        m_value = value;
    }
    void SetString(const char* value)
    {
        m_value = std::string(value ? value : "");
    }
    void SetString(const std::string& value)
    {
        m_value = value;
    }
    void SetName(const Name& value)
    {
        m_value = value;
    }
    void SetResource(const ResourceName& value)
    {
        m_value = value;
    }
    void SetVector2f(const Vector2<float>& value)
    {
        m_value = value;
    }
    void SetVector2i(const Vector2<int32_t>& value)
    {
        m_value = value;
    }
    void SetBox2f(const Box2<float>& value)
    {
        m_value = value;
    }
    void SetBox2i(const Box2<int32_t>& value)
    {
        m_value = value;
    }
    void SetTransform(const EX::Transform& value)
    {
        m_value = value;
    }
    void SetColor(const Color& value)
    {
        m_value = value;
    }
    void SetGUID(const Guid& value)
    {
        m_value = value;
    }
    // Copied before assigning: the argument may live inside this value.
    void SetParams(const ParamMap& value)
    {
        m_value = ParamMap(value);
    }
    void SetArray(const ParamValueArray& value)
    {
        m_value = ParamValueArray(value);
    }
    void SetReference(const ParamReference& value)
    {
        m_value = value;
    }
    CParamValue& operator=(const ParamReference& value)
    {
        m_value = value;
        return *this;
    }
    /// Back to the empty kind.
    void Clear()
    {
        m_value = boost::blank();
    }

    /// The array, after making the value an empty array when it held another kind.
    ParamValueArray& EnsureArray();

    const Variant& GetVariant() const
    {
        return m_value;
    }
    Variant& GetVariant()
    {
        return m_value;
    }

    /// Same kind and equal payloads (geometry values within their tolerance, references by identity).
    friend bool operator==(const CParamValue& a, const CParamValue& b);
    friend bool operator!=(const CParamValue& a, const CParamValue& b)
    {
        return !(a == b);
    }

  private:
    Variant m_value;
};

// Array access for scripts, which can name any index: out-of-range indexes are refused.

/// The element, or null when the index is outside 0..size - 1.
const CParamValue* ParamArrayGet(const ParamValueArray& array, int index);
/// False (nothing changed) when the index is outside 0..size - 1.
bool ParamArraySet(ParamValueArray& array, int index, const CParamValue& value);
int ParamArrayGetSize(const ParamValueArray& array);
/// Shrinks or grows with empty values; false (unchanged) for a negative size or one that memory refuses.
bool ParamArraySetSize(ParamValueArray& array, int size);

/// True and the stored value when the key exists; false and null otherwise.
bool FindParamValue(const ParamMap& map, Name key, const CParamValue** out = nullptr);
bool FindParamValue(ParamMap& map, Name key, CParamValue** out);
/// The stored value, inserted empty when missing; false, null and nothing inserted for the empty name.
bool AcquireParamValue(ParamMap& map, Name key, CParamValue** out = nullptr);

/// True and a copy of the payload when the key holds exactly the kind of `out`; else `out` is untouched.
template <class T> bool GetTypedParam(const ParamMap& map, Name key, T& out)
{
    const CParamValue* value = nullptr;
    if (!FindParamValue(map, key, &value))
        return false;
    const T* payload = value->TryGet<T>();
    if (!payload)
        return false;
    out = *payload;
    return true;
}

/// The kind stored under the key, or typeUnknown (-1) when the key is missing.
int GetParamType(const ParamMap& map, Name key);

/// Every source entry merged in by MergeParam.
void MergeParams(ParamMap& destination, const ParamMap& source);
/// A missing key is copied in; two nested maps merge recursively; otherwise the new value replaces the old.
void MergeParam(ParamMap& destination, Name key, const CParamValue& value);
