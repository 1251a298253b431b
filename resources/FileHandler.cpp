/*
 * Binds the raw and document resource types to their header and instance classes and to the step
 * functions the loader calls. Both read and check headers, and discard objects, with the same
 * functions; they differ in how data is requested and loaded, and only the document type adds a
 * completion step.
 */
#include "resources/FileHandler.h"

#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "resources/FileSteps.h"

namespace Resources
{
RawHandler::RawHandler() : GenericHandler<kRawTypeId>(Name("resource"))
{
}

void RawHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    // The copy is made as RawHeader, the same type CreateHeader makes, so a cloned header matches
    // a fresh one.
    CopyHeaderAs<RawHeader>(out, base);
}
void RawHandler::CreateHeader(HeaderPtr& out)
{
    out = new RawHeader();
}
void RawHandler::CreateInstance(InstancePtr& out)
{
    out = new RawInstance();
}
Handler::ReadStepFn RawHandler::ReadStep() const
{
    return &ReadFileHeader;
}
Handler::CheckStepFn RawHandler::CheckStep() const
{
    return &CheckFileHeader;
}
Handler::EntityStepFn RawHandler::RequestStep() const
{
    return &RequestDataFile;
}
Handler::EntityStepFn RawHandler::LoadStep() const
{
    return &LoadDataFile;
}
Handler::EntityStepFn RawHandler::DiscardStep() const
{
    return &DiscardFileObject;
}

DocumentHandler::DocumentHandler() : GenericHandler<kDocumentTypeId>(Name("document"))
{
}

void DocumentHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<DocumentHeader>(out, base);
}
void DocumentHandler::CreateHeader(HeaderPtr& out)
{
    out = new DocumentHeader();
}
void DocumentHandler::CreateInstance(InstancePtr& out)
{
    out = new DocumentInstance();
}
Handler::ReadStepFn DocumentHandler::ReadStep() const
{
    return &ReadFileHeader;
}
Handler::CheckStepFn DocumentHandler::CheckStep() const
{
    return &CheckFileHeader;
}
Handler::EntityStepFn DocumentHandler::RequestStep() const
{
    return &RequestDocumentFile;
}
Handler::EntityStepFn DocumentHandler::LoadStep() const
{
    return &LoadDocumentFile;
}
Handler::EntityStepFn DocumentHandler::DiscardStep() const
{
    return &DiscardFileObject;
}
Handler::CompleteStepFn DocumentHandler::CompleteStep() const
{
    // RawHandler has no override of this; only the document type names a completion function here.
    return &CompleteDocumentFile;
}

} // namespace Resources
