#pragma once

#include "resources/Handler.h"

namespace Resources
{

// Tags naming what a handler reads; they add no operations.
class FileHandler
{
};
class GenericFileHandler : public FileHandler
{
};
class GenericDocumentHandler : public FileHandler
{
};
class GenericImageHandler : public FileHandler
{
};

// Type 0, "resource": a file kept as bytes.
class RawHandler : public GenericHandler<kRawTypeId>, public GenericFileHandler
{
  public:
    RawHandler();

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DiscardStep() const override;
};

// Type 1, "document": a parsed XML document with its includes merged.
class DocumentHandler : public GenericHandler<kDocumentTypeId>, public GenericDocumentHandler
{
  public:
    DocumentHandler();

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DiscardStep() const override;
    CompleteStepFn CompleteStep() const override;
};

} // namespace Resources
