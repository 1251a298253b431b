/*
 * Loads one document file and, when it names includes, hands them to a child DocumentsTask on the
 * same executor, then waits for that child before merging and finishing.
 */
#include "resources/DocumentTask.h"

#include "resources/CDocumentFileObject.h"
#include "resources/TaskSet.h"

namespace Resources
{

DocumentTask::DocumentTask(CDocumentFileObjectPtr file) : m_file(std::move(file))
{
}

DocumentTask::~DocumentTask() = default;

void DocumentTask::Execute(TaskSet& executor)
{
    // A missing file or a failed load ends the task as failed, before its includes are looked at.
    if (!m_file || !m_file->Load())
    {
        Finish(false);
        return;
    }
    if (m_file->GetPendingIncludes().empty())
    {
        Finish(true);
        return;
    }
    m_child = new DocumentsTask(m_file->GetPendingIncludes());
    executor.spawned.push_back(m_child);
    SetWaiting(true);
}

void DocumentTask::OnTaskFinished(Task& finished)
{
    // Only the child spawned in Execute counts; any other finished task is ignored.
    if (!m_child || &finished != m_child.get())
        return;
    m_child.reset();
    m_file->MergeIncludes();
    Finish(true);
}

DocumentsTask::DocumentsTask(std::vector<CDocumentFileObjectPtr> files) : m_files(std::move(files))
{
}

DocumentsTask::~DocumentsTask() = default;

void DocumentsTask::Execute(TaskSet&)
{
    for (const CDocumentFileObjectPtr& file : m_files)
        file->Load();
    m_files.clear();
    Finish(true);
}

} // namespace Resources
