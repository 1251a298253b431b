#pragma once

#include "resources/BaseTask.h"
#include "resources/Fwd.h"

#include <vector>

namespace Resources
{

class DocumentsTask;

// Loads and parses a document on the general worker. A document with includes spawns a
// DocumentsTask that loads them and waits for it; the includes are merged on the main thread once
// it has finished. The document succeeds once its own file loaded, whatever its includes did.
class DocumentTask : public BaseTask
{
  public:
    explicit DocumentTask(CDocumentFileObjectPtr file);
    ~DocumentTask() override;

    void Execute(TaskSet& executor) override;
    void OnTaskFinished(Task& finished) override;

    const CDocumentFileObjectPtr& GetFile() const
    {
        return m_file;
    }

  private:
    CDocumentFileObjectPtr m_file;
    boost::intrusive_ptr<DocumentsTask> m_child;
};

// Loads the documents a document includes, in order; their results are not used. It has no request.
class DocumentsTask : public BaseTask
{
  public:
    explicit DocumentsTask(std::vector<CDocumentFileObjectPtr> files);
    ~DocumentsTask() override;

    void Execute(TaskSet& executor) override;

  private:
    std::vector<CDocumentFileObjectPtr> m_files;
};

} // namespace Resources
