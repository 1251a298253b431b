/*
 * Keeps one loader pointer shared by all units and forwards loading and removal to it; each unit
 * only records the keys the loader reports adding.
 */
#include "scene/CHintProtoUnit.h"

namespace
{
CHintProtoUnit::Loader* s_loader = nullptr; // not owned
} // namespace

void CHintProtoUnit::SetLoader(Loader* loader)
{
    s_loader = loader;
}

CHintProtoUnit::Loader* CHintProtoUnit::GetLoader()
{
    return s_loader;
}

CHintProtoUnit::~CHintProtoUnit()
{
    RemovePrototypes();
}

bool CHintProtoUnit::LoadPrototypes(const TiXmlElement* element)
{
    return s_loader && element && s_loader->LoadPrototypes(*this, element);
}

void CHintProtoUnit::RemovePrototypes()
{
    // Skips the loader when no keys were recorded; the keys are cleared even when no loader is
    // installed.
    if (s_loader && !m_keys.empty())
        s_loader->RemovePrototypes(*this);
    m_keys.clear();
    m_defaultKeys.clear();
}

void CHintProtoUnit::OnPrototypeAdded(Name key, bool isDefault)
{
    m_keys.insert(key);
    if (isDefault)
        m_defaultKeys.insert(key);
}
