#pragma once

#include "core/StringEdict.h"

class ComponentTypeId;

/// Joins two names with "." into `out`: either name alone when the other is empty, the empty name (and false)
/// when both are. The words are never split again, so a word that contains a dot stays one word.
bool JoinComponentPath(Name base, Name leaf, Name& out);

// The six names of a component: its type (base, leaf, full) and its path (the parent's path, its own name, and
// the two joined). All are empty after construction.
class ComponentIdentifier
{
  public:
    ComponentIdentifier() = default;
    virtual ~ComponentIdentifier();
    ComponentIdentifier(const ComponentIdentifier&) = delete;
    ComponentIdentifier& operator=(const ComponentIdentifier&) = delete;

    Name GetBaseType() const
    {
        return m_baseType;
    }
    Name GetLeafType() const
    {
        return m_leafType;
    }
    Name GetType() const
    {
        return m_type;
    }
    Name GetBasePath() const
    {
        return m_basePath;
    }
    Name GetLeafPath() const
    {
        return m_leafPath;
    }
    Name GetPath() const
    {
        return m_path;
    }

    /// Gives the component its own name; the path is rebuilt and OnPathChanged runs when the name differs.
    void SetLeafPath(Name name);
    /// The parent's path; set by attaching and detaching only.
    void SetBasePath(Name name);
    /// Empties the type names; no hook.
    void ResetType();
    /// Empties the path names; no hook.
    void ResetPath();

  protected:
    /// Copies the three names of `type`, then runs OnTypeChanged.
    void SetType(const ComponentTypeId& type);

    virtual void OnTypeChanged()
    {
    }
    virtual void OnPathChanged()
    {
    }

  private:
    void SetPathPart(Name& part, Name name);

    Name m_baseType;
    Name m_leafType;
    Name m_type;
    Name m_basePath;
    Name m_leafPath;
    Name m_path;
};
