#pragma once

#include "core/StringEdict.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;

// Where one scene load or save of a location goes: built by the location manager with the location's name, then
// filled by the first of its listeners that knows (the game profile: a file in the player's folder, or for a load a
// scene it holds in memory because it could not be written), else by the manager itself from the location's stock
// scene.
class LocationPersistenceContext
{
  public:
    enum Kind : int
    {
        None = 0,
        Stock = 1,
        File = 2,
        Memory = 3 ///< a scene document held in memory, for loading
    };

    LocationPersistenceContext() = default;
    explicit LocationPersistenceContext(Name location) : m_location(location)
    {
    }

    /// A kind, a location name and at least one file or stock document, or, of the memory kind, a document.
    bool IsValid() const
    {
        if (m_kind == None || m_location.Empty())
            return false;
        if (m_kind == Memory)
            return m_document != nullptr;
        return !(m_files.empty() && m_stockDocuments.empty());
    }

    int GetKind() const
    {
        return m_kind;
    }
    /// A filler sets the kind itself.
    void SetKind(int kind)
    {
        m_kind = kind;
    }
    Name GetLocation() const
    {
        return m_location;
    }
    void SetLocation(Name location)
    {
        m_location = location;
    }

    /// File system paths (a path of the operating system, or a name in the virtual file system).
    const std::vector<std::string>& GetFiles() const
    {
        return m_files;
    }
    /// Appends a file; the empty name is ignored.
    void AddFile(const std::string& file)
    {
        if (!file.empty())
            m_files.push_back(file);
    }
    /// Document resources published by the location's library.
    const std::vector<ResourceName>& GetStockDocuments() const
    {
        return m_stockDocuments;
    }
    /// Appends a document; the empty name is ignored.
    void AddStockDocument(ResourceName document)
    {
        if (!document.Empty())
            m_stockDocuments.push_back(document);
    }
    /// The scene document of the memory kind, shared with whoever keeps it; of the file kind, the first file's
    /// document as read already (the load does not read the file again); null otherwise.
    const std::shared_ptr<const TiXmlDocument>& GetDocument() const
    {
        return m_document;
    }
    void SetDocument(std::shared_ptr<const TiXmlDocument> document)
    {
        m_document = std::move(document);
    }
    /// Both lists and the document emptied; kind and name stay.
    void ClearLists()
    {
        m_files.clear();
        m_stockDocuments.clear();
        m_document.reset();
    }

  private:
    int m_kind = None;
    Name m_location;
    std::vector<std::string> m_files;
    std::vector<ResourceName> m_stockDocuments;
    std::shared_ptr<const TiXmlDocument> m_document;
};
