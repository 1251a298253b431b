#pragma once

#include "core/StringEdict.h"
#include "resources/Fwd.h"
#include "resources/Instance.h"

#include <cstdint>

class TiXmlElement;

namespace Resources
{

// Instances holding one file object and what was decoded from it. While a loader task fills the file
// object, the instance only drops its reference on reset: the task keeps the object alive, and its result
// is no longer taken over.
class GenericFileInstance : public Instance
{
  public:
    GenericFileInstance();
    ~GenericFileInstance() override;

    void Reset() override;
    void UpdateReady() override
    {
        SetReady(true);
    }

    CDataFileObjectPtr file;
};

class GenericImageInstance : public Instance
{
  public:
    GenericImageInstance();
    ~GenericImageInstance() override;

    void Reset() override;
    void UpdateReady() override
    {
        SetReady(true);
    }

    CImageFileObjectPtr file;
    CImagePtr image;
};

class GenericDocumentInstance : public Instance
{
  public:
    GenericDocumentInstance();
    ~GenericDocumentInstance() override;

    void Reset() override;
    void UpdateReady() override
    {
        SetReady(true);
    }

    CDocumentFileObjectPtr file;
    CDocumentPtr document;
};

// "resource": ready once its file has loaded.
class RawInstance : public GenericFileInstance
{
  public:
    void UpdateReady() override;
};

// "document": ready once it holds a document.
class DocumentInstance : public GenericDocumentInstance
{
  public:
    void UpdateReady() override
    {
        SetReady(document != nullptr);
    }
};

/// The loaded bytes of a file instance (followed by a 0 byte), null when it holds no loaded file object.
const uint8_t* GetFileBuffer(const Instance* instance);
/// Their count, 0 when there are none.
uint32_t GetFileBufferSize(const Instance* instance);
/// The root element of a document instance's document, null without a parsed document or root.
TiXmlElement* GetDocumentRootOf(const Instance* instance);

/// The instance as a "document" instance (a counted reference), null for null or another class.
boost::intrusive_ptr<DocumentInstance> CastDocumentInstance(const InstancePtr& instance);
/// The root element of a live "document" entity's document when its instance is ready and the document
/// parsed without error and has an element; null otherwise. Owned by the instance: valid while it stays
/// deployed.
TiXmlElement* GetDocumentRoot(const EntityPtr& entity);
/// The same for the published "document" resource of that name.
TiXmlElement* GetDocumentRootByName(ResourceName name);

} // namespace Resources
