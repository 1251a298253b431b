#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the transform tree and its counted pointer alias.
class CTransformNode;
class CTransformObject;

using CTransformNodePtr = boost::intrusive_ptr<CTransformNode>;
