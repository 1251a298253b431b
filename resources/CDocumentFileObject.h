#pragma once

#include "resources/CDocument.h"
#include "resources/CFileObject.h"

#include <string>
#include <vector>

class TiXmlElement;

/// A file parsed as an XML document. The "include" elements directly under its root name documents whose
/// root children are merged in front of the root's own children.
class CDocumentFileObject : public CFileObject
{
  public:
    using CFileObject::CFileObject;

    /// Parses the bytes and collects (and removes) the root's "include" elements.
    bool Process() override;
    void ReleaseProduct() override
    {
        Clear();
    }
    void Reset() override
    {
        Clear();
    }

    /// Loads any include not loaded yet (on the calling thread), merges its own includes into it, then
    /// merges every include into this document in their order. A document that includes itself, directly
    /// or through others, is skipped with a log line, and so is every include past the 1,024th document
    /// one call merges. False only when this object is not loaded.
    virtual bool MergeIncludes();

    /// Collects the "include" children of `element` into `pending` and removes them from the tree.
    static void ProcessIncludes(TiXmlElement* element, std::vector<CDocumentFileObjectPtr>& pending);

    const CDocumentPtr& GetDocument() const
    {
        return m_document;
    }
    const std::vector<CDocumentFileObjectPtr>& GetPendingIncludes() const
    {
        return m_pendingIncludes;
    }

  private:
    struct MergeState;

    void Clear();
    bool MergeIncludes(MergeState& state);

    std::vector<CDocumentFileObjectPtr> m_pendingIncludes;
    CDocumentPtr m_document;
};
