/*
 * Decodes the file's bytes into an image through the process-wide image factory.
 */
#include "resources/CImageFileObject.h"

#include "resources/Buffer.h"
#include "resources/CImageFactory.h"

bool CImageFileObject::Process()
{
    m_image.reset();
    if (!HasBytes())
        return false;
    return CImageFactory::Instance()->LoadImage(m_image, GetBuffer()->Data(), GetBuffer()->Size());
}
