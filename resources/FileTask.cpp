#include "resources/FileTask.h"

#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"

namespace Resources
{

void FileTask::Execute(TaskSet&)
{
    Finish(m_file && m_file->Load());
}

ImageTask::ImageTask(CImageFileObjectPtr file) : FileTask(CFileObjectPtr(file.get())) {}

} // namespace Resources
