#pragma once

#include "resources/FileHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileSteps.h"

namespace Resources
{

// The handler of a file-based type whose header and instance are classes of their own: it makes and copies
// them, and drops the file object once the type has deployed it. The type adds its steps.
template <int TypeIdValue, class HeaderT, class InstanceT>
class FileResourceHandler : public GenericHandler<TypeIdValue>, public GenericFileHandler
{
  public:
    using GenericHandler<TypeIdValue>::GenericHandler;

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override
    {
        CopyHeaderAs<HeaderT>(out, base);
    }
    void CreateHeader(HeaderPtr& out) override
    {
        out = new HeaderT();
    }
    void CreateInstance(InstancePtr& out) override
    {
        out = new InstanceT();
    }
    Handler::EntityStepFn DiscardStep() const override
    {
        return &DiscardFileObject;
    }
};

} // namespace Resources
