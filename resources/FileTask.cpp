/*
 * Loads the task's file object in one run step and finishes with the result, failed for a null
 * object; ImageTask passes its image object through the base pointer.
 */
#include "resources/FileTask.h"

#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"

namespace Resources
{

FileTask::FileTask(CFileObjectPtr file) : m_file(std::move(file))
{
}

FileTask::~FileTask() = default;

void FileTask::Execute(TaskSet&)
{
    Finish(m_file && m_file->Load());
}

ImageTask::ImageTask(const CImageFileObjectPtr& file) : FileTask(CFileObjectPtr(file.get()))
{
}

} // namespace Resources
