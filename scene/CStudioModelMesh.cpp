/*
 * Defines the mesh's virtual destructor out of line; nothing else.
 */
#include "scene/CStudioModelMesh.h"

CStudioModelMesh::~CStudioModelMesh() = default;
