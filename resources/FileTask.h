#pragma once

#include "resources/BaseTask.h"
#include "resources/Fwd.h"

namespace Resources
{

// Loads one file object on the general worker (bytes; an image file object also decodes).
// One run step always finishes it; the object stays referenced by the resource's instance.
class FileTask : public BaseTask
{
  public:
    explicit FileTask(CFileObjectPtr file);
    ~FileTask() override;

    void Execute(TaskSet& executor) override;

    const CFileObjectPtr& GetFile() const
    {
        return m_file;
    }

  private:
    CFileObjectPtr m_file;
};

// Loads and decodes an image file object.
class ImageTask : public FileTask
{
  public:
    explicit ImageTask(const CImageFileObjectPtr& file);
};

} // namespace Resources
