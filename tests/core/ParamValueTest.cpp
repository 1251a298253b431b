/*
 * Tests for CParamValue, a variant holding one of many kinds (numbers, strings, names, vectors,
 * boxes, transforms, colors, GUIDs, arrays, maps and shared references), and for the ParamMap
 * helpers built on it. The checks cover the kind each setter leaves, what a wrong-kind get does,
 * and deep copies. They also cover reference counting of shared references, bounds checks on
 * arrays, lookups by case-insensitive name, iteration order and recursive merging.
 */
#include "core/CParamValue.h"
#include "core/CParams.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <string>

namespace
{
// Counts its deletions so reference handling can be checked.
class Tracked : public SmartBase::Simple
{
  public:
    // Holds the counter by reference, so the counter must outlive every Tracked that points at it.
    explicit Tracked(int& deletions) : m_deletions(deletions)
    {
    }
    ~Tracked() override
    {
        ++m_deletions;
    }

  private:
    int& m_deletions;
};

// Builds a value of one kind in a single call, keeping test data short.
CParamValue IntValue(int32_t v)
{
    CParamValue value;
    value.SetInt(v);
    return value;
}

CParamValue MapValue(const ParamMap& map)
{
    CParamValue value;
    value.SetParams(map);
    return value;
}
} // namespace

TEST(ParamValue, KindsAreVariantIndexes)
{
    CParamValue value;
    // A default value is empty; each setter switches the kind to its own, whatever the value held
    // before.
    EXPECT_EQ(value.GetType(), typeEmpty);
    value.SetInt(3);
    EXPECT_EQ(value.GetType(), typeInt);
    value.SetUnsigned(3u);
    EXPECT_EQ(value.GetType(), typeUnsigned);
    value.SetBool(true);
    EXPECT_EQ(value.GetType(), typeBool);
    value.SetFloat(1.5f);
    EXPECT_EQ(value.GetType(), typeFloat);
    value.SetString("text");
    EXPECT_EQ(value.GetType(), typeString);
    EXPECT_STREQ(value.GetString(), "text");
    value.SetName(Name("n"));
    EXPECT_EQ(value.GetType(), typeName);
    value.SetResource(ResourceName("r"));
    EXPECT_EQ(value.GetType(), typeResource);
    value.SetVector2f(Vector2<float>(1, 2));
    EXPECT_EQ(value.GetType(), typeVector2f);
    value.SetVector2i(Vector2<int32_t>(1, 2));
    EXPECT_EQ(value.GetType(), typeVector2i);
    value.SetBox2f(Box2<float>());
    EXPECT_EQ(value.GetType(), typeBox2f);
    value.SetBox2i(Box2<int32_t>());
    EXPECT_EQ(value.GetType(), typeBox2i);
    value.SetTransform(EX::Transform());
    EXPECT_EQ(value.GetType(), typeTransform);
    value.SetColor(Color());
    EXPECT_EQ(value.GetType(), typeColor);
    value.SetGUID(NewGuid());
    EXPECT_EQ(value.GetType(), typeGUID);
    // ParamValueArray(2) makes a two-element array of empty values.
    value.SetArray(ParamValueArray(2));
    EXPECT_EQ(value.GetType(), typeArray);
    value.SetParams(ParamMap());
    EXPECT_EQ(value.GetType(), typeParams);
    value.SetReference(ParamReference());
    EXPECT_EQ(value.GetType(), typeReference);
}

TEST(ParamValue, WrongKindThrowsBadGetButTryGetDoesNot)
{
    const CParamValue value = IntValue(3);
    EXPECT_EQ(value.GetInt(), 3);
    try
    {
        (void)value.GetFloat();
        FAIL() << "no exception";
    }
    catch (const boost::bad_get& error)
    {
        // Scripts show this text.
        EXPECT_STREQ(error.what(), "boost::bad_get: failed value get using boost::get");
    }
    // TryGet returns null for a wrong kind and a pointer for the right one, without throwing.
    EXPECT_EQ(value.TryGet<float>(), nullptr);
    ASSERT_NE(value.TryGet<int32_t>(), nullptr);
}

TEST(ParamValue, CopiesAreDeep)
{
    ParamMap inner;
    inner[Name("x")] = IntValue(1);
    CParamValue original;
    original.EnsureArray().push_back(MapValue(inner));

    CParamValue copy = original;
    // Edits the int inside the map inside the copy's array; the original still holds 1, so every
    // level was copied.
    boost::get<ParamValueArray>(copy.GetVariant())[0].TryGet<ParamMap>()->at(Name("x")).SetInt(2);
    EXPECT_EQ(original.GetArray()[0].GetParams().at(Name("x")).GetInt(), 1);
    EXPECT_NE(copy, original);

    // Assigning a value from inside itself keeps the payload alive during the copy.
    CParamValue nested = original;
    // The source is an element of nested's own array, and the result is that element's map,
    // intact.
    nested = nested.GetArray()[0];
    EXPECT_EQ(nested.GetType(), typeParams);
    EXPECT_EQ(nested.GetParams().at(Name("x")).GetInt(), 1);
}

TEST(ParamValue, ReferenceIsReleasedOnce)
{
    int deletions = 0;
    {
        CParamValue a;
        a.SetReference(ParamReference(new Tracked(deletions)));
        CParamValue b = a;
        // Copying a reference value shares the object, so its count is 2.
        EXPECT_EQ(boost::get<ParamReference>(a.GetVariant())->RefCount(), 2);
        // Replacing a's payload releases one reference; the object dies only when b goes at the
        // end of the block, and only once.
        a.SetInt(1);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(ParamValue, EnsureArray)
{
    CParamValue value = IntValue(4);
    // A value that is not an array is replaced by an empty array.
    EXPECT_TRUE(value.EnsureArray().empty());
    EXPECT_EQ(value.GetType(), typeArray);

    CParamValue two;
    two.SetArray(ParamValueArray{IntValue(1), IntValue(2)});
    // An existing array is kept, and the returned reference edits the value in place: pushing onto
    // it makes GetArray() hold 3.
    ParamValueArray& kept = two.EnsureArray();
    ASSERT_EQ(kept.size(), 2u);
    kept.push_back(IntValue(3));
    EXPECT_EQ(two.GetArray().size(), 3u);
}

TEST(ParamValue, ArrayAccessChecksIndexAndSize)
{
    ParamValueArray array;
    // Growing the array fills the new slots with empty values.
    EXPECT_TRUE(ParamArraySetSize(array, 3));
    EXPECT_EQ(ParamArrayGetSize(array), 3);
    EXPECT_EQ(array[2].GetType(), typeEmpty);
    EXPECT_TRUE(ParamArraySet(array, 2, IntValue(7)));
    ASSERT_NE(ParamArrayGet(array, 2), nullptr);
    EXPECT_EQ(ParamArrayGet(array, 2)->GetInt(), 7);

    // Index 3 is one past the end and -1 is negative, so both give null, and setting at 3 fails
    // rather than growing the array.
    EXPECT_EQ(ParamArrayGet(array, 3), nullptr);
    EXPECT_EQ(ParamArrayGet(array, -1), nullptr);
    EXPECT_FALSE(ParamArraySet(array, 3, IntValue(1)));
    // A negative size fails and leaves the size at 3; size 0 empties the array.
    EXPECT_FALSE(ParamArraySetSize(array, -1));
    EXPECT_EQ(ParamArrayGetSize(array), 3);
    EXPECT_TRUE(ParamArraySetSize(array, 0));
    EXPECT_TRUE(array.empty());
}

TEST(ParamMap, LookupsAndTypes)
{
    CParams params;
    // A missing key reports typeUnknown, distinct from the typeEmpty of a key present with no
    // value.
    EXPECT_EQ(GetParamType(params, Name("missing")), typeUnknown);
    EXPECT_FALSE(params.SetInt(Name(), 3));
    EXPECT_TRUE(params.ToMap().empty());

    CParamValue dummy;
    CParamValue* acquired = &dummy;
    // With an empty name, AcquireParamValue fails and sets its output to null; with a new name it
    // creates an empty entry and points at it.
    EXPECT_FALSE(AcquireParamValue(params.ToMap(), Name(), &acquired));
    EXPECT_EQ(acquired, nullptr);
    EXPECT_TRUE(AcquireParamValue(params.ToMap(), Name("blank"), &acquired));
    ASSERT_NE(acquired, nullptr);
    EXPECT_EQ(GetParamType(params, Name("blank")), typeEmpty);

    ASSERT_TRUE(params.SetInt(Name("three"), 3));
    float f = -1;
    // A get of the wrong kind fails and leaves the output as it was.
    EXPECT_FALSE(params.GetFloat(Name("three"), f));
    EXPECT_EQ(f, -1);
    int32_t i = 0;
    EXPECT_TRUE(params.GetInt(Name("three"), i));
    EXPECT_EQ(i, 3);
    // Names ignore letter case, so "THREE" finds "three".
    EXPECT_TRUE(params.HasParam(Name("THREE")));

    EXPECT_FALSE(params.GetReference(Name("three")));
    EXPECT_FALSE(params.GetReference(Name("missing")));

    Color color(1, 1, 1, 1);
    EXPECT_FALSE(GetTypedParam(params.ToMap(), Name("three"), color));
    params.EraseParam(Name("three"));
    // Erasing with an empty name does nothing and does not fail.
    params.EraseParam(Name());
    EXPECT_FALSE(params.HasParam(Name("three")));

    // The copy is separate: resetting params leaves "blank" in the copy.
    CParams copy(params);
    params.Reset();
    EXPECT_TRUE(params.ToMap().empty());
    EXPECT_TRUE(copy.HasParam(Name("blank")));
}

TEST(ParamMap, IteratesInOrderOfFirstInterning)
{
    // These texts appear nowhere else, so this test interns them first, zebra before apple. The
    // map then begins with zebra, even though apple was inserted first and sorts first as text.
    const Name zebra("ParamOrderZebraFirst");
    const Name apple("ParamOrderAppleSecond");
    ParamMap map;
    map[apple] = IntValue(2);
    map[zebra] = IntValue(1);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, zebra);
}

TEST(ParamMap, MergeIsDeepForMapsOnly)
{
    const Name a("a"), b("b"), x("x"), y("y"), z("z");
    ParamMap sourceInner{{x, IntValue(1)}, {y, IntValue(2)}};
    ParamMap destinationInner{{y, IntValue(3)}, {z, IntValue(4)}};
    ParamMap destination{{a, MapValue(destinationInner)}, {b, IntValue(5)}};
    // Entry a holds a map on both sides, so the two maps merge key by key: the source's y=2
    // overwrites 3 while z=4 stays. Entry b is absent from the source and stays 5.
    MergeParams(destination, ParamMap{{a, MapValue(sourceInner)}});

    const ParamMap expectedInner{{x, IntValue(1)}, {y, IntValue(2)}, {z, IntValue(4)}};
    const ParamMap expected{{a, MapValue(expectedInner)}, {b, IntValue(5)}};
    EXPECT_EQ(MapValue(destination), MapValue(expected));

    CParamValue two;
    two.SetFloat(2.0f);
    // MergeParam replaces the whole value when either side is not a map: map a becomes float 2,
    // and int b becomes a map.
    MergeParam(destination, a, two);
    EXPECT_EQ(destination[a].GetType(), typeFloat);
    MergeParam(destination, b, MapValue(sourceInner));
    EXPECT_EQ(destination[b].GetType(), typeParams);

    ParamMap empty;
    // Merging into an empty map yields a copy of the source.
    MergeParams(empty, destination);
    EXPECT_EQ(MapValue(empty), MapValue(destination));
}
