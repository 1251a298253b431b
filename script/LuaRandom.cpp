// Script functions rand, rand_int and rand_seed over one process-wide MT19937, apart from the engine's generator.
// Every call that returns a value draws exactly one 32-bit output.
#include "script/CoreModules.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>
#include <random>

namespace
{

constexpr uint32_t kDefaultSeed = 5489u;

std::mt19937& Generator()
{
    static std::mt19937 generator(kDefaultSeed);
    return generator;
}

double Rand()
{
    return static_cast<double>(Generator()()) / 4294967295.0;
}

double RandScaled(double scale)
{
    return Rand() * scale;
}

double RandBetween(double low, double high)
{
    return low + Rand() * (high - low);
}

int64_t Draw31()
{
    return static_cast<int64_t>(Generator()() & 0x7FFFFFFFu);
}

int64_t RandInt()
{
    return Draw31();
}

// The bounds are computed in 64 bits (n + 1 and b - a + 1 overflow 32); a zero divisor gives the lower bound.
// The remainder follows the sign of the (never negative) dividend.
int64_t RandIntTo(int32_t high)
{
    const int64_t value = Draw31();
    const int64_t divisor = static_cast<int64_t>(high) + 1;
    return divisor == 0 ? 0 : value % divisor;
}

int64_t RandIntBetween(int32_t low, int32_t high)
{
    const int64_t value = Draw31();
    const int64_t divisor = static_cast<int64_t>(high) - low + 1;
    return divisor == 0 ? low : low + value % divisor;
}

void RandSeedDefault()
{
    Generator().seed(kDefaultSeed);
}

void RandSeed(int32_t seed)
{
    Generator().seed(seed == 0 ? kDefaultSeed : static_cast<uint32_t>(seed));
}

} // namespace

namespace CoreModules
{

void RegisterRandom(lua_State* state)
{
    luabind::module(state)[luabind::def("rand", &Rand), luabind::def("rand", &RandScaled),
                           luabind::def("rand", &RandBetween), luabind::def("rand_int", &RandInt),
                           luabind::def("rand_int", &RandIntTo), luabind::def("rand_int", &RandIntBetween),
                           luabind::def("rand_seed", &RandSeedDefault), luabind::def("rand_seed", &RandSeed)];
}

} // namespace CoreModules
