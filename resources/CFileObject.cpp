/*
 * Brings one named file into memory: Load resolves the name through the data source, reads the
 * whole file with the mount point's driver, then lets the subclass's Process turn the bytes into
 * its product. Unload undoes all of it.
 */
#include "resources/CFileObject.h"

#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/Driver.h"

CFileObject::CFileObject(const char* name) : m_name(name ? name : "")
{
}

CFileObject::CFileObject(const std::string& name) : m_name(name)
{
}

CFileObject::~CFileObject() = default;

bool CFileObject::Load()
{
    // Starting with Unload makes a repeated Load begin from nothing, with the old product, bytes
    // and resolution dropped.
    Unload();
    if (m_name.empty())
        return false;
    m_mountPoint = DataSource::Instance()->ResolveFile(m_name, m_info);
    if (!m_mountPoint)
        return false;
    FileSystem::DriverPtr driver = FileSystem::DriverManager::Instance()->GetDriver(m_mountPoint);
    if (!driver || !driver->Read(m_mountPoint, m_buffer, m_info))
        return false;
    m_loaded = Process();
    return m_loaded;
}

void CFileObject::Unload()
{
    Reset();
    m_info.Clear();
    m_buffer.reset();
    m_mountPoint.reset();
    m_loaded = false;
}

bool CFileObject::Process()
{
    return HasBytes();
}

bool CFileObject::HasBytes() const
{
    return m_buffer && m_buffer->HasData() && m_buffer->Size() != 0;
}
