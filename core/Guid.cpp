#include "core/Guid.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

Guid NewGuid()
{
    static boost::uuids::random_generator generator;
    return generator();
}

void NewGuid(Guid& out)
{
    out = NewGuid();
}

std::string FormatGuid(const Guid& guid)
{
    return boost::uuids::to_string(guid);
}
