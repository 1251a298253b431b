/*
 * Each setter of a mount point bumps the revision, so a holder comparing Revision() can see any
 * change. SetPath also takes the kind again from the operating system. ObjectInfo::Clear resets a
 * look-up result so it can be reused.
 */
#include "resources/MountPoint.h"

namespace FileSystem
{

void MountPoint::SetPath(const Path& path)
{
    m_containerPath = path;
    ++m_revision;
    // A path that is empty, missing, or neither a file nor a folder is Inaccessible.
    if (path.empty() || !Exists(path))
        m_kind = Inaccessible;
    else if (IsFile(path))
        m_kind = Pack;
    else if (IsFolder(path))
        m_kind = Folder;
    else
        m_kind = Inaccessible;
}

void MountPoint::SetInnerPath(const Path& path)
{
    m_innerPath = path;
    ++m_revision;
}

void MountPoint::SetAccessToken(const AccessTokenPtr& token)
{
    m_accessToken = token;
    ++m_revision;
}

std::string MountPoint::Password() const
{
    return m_accessToken ? m_accessToken->password : std::string();
}

void ObjectInfo::Clear()
{
    requestedPath.clear();
    relativePath.clear();
    fullPath.clear();
    found = false;
    type = Unknown;
    entry.reset();
}

} // namespace FileSystem
