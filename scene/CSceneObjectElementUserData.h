#pragma once

#include "core/SmartBase.h"

#include <memory>

class TiXmlElement;

// A comment-free copy of the document element an object was loaded from, kept for handlers that write back
// content they do not interpret themselves.
class CSceneObjectElementUserData : public SmartBase::Simple
{
  public:
    CSceneObjectElementUserData();
    /// Keeps a copy of `element` (none for null) with every comment removed.
    explicit CSceneObjectElementUserData(const TiXmlElement* element);
    ~CSceneObjectElementUserData() override;

    /// Replaces the kept element by a comment-free copy of `element` (none for null).
    void SetElement(const TiXmlElement* element);
    /// The kept copy, or null.
    const TiXmlElement* GetElement() const
    {
        return m_element.get();
    }

  private:
    std::unique_ptr<TiXmlElement> m_element;
};
