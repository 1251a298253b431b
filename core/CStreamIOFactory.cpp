/*
 * Makes file I/O objects on the C runtime's files with the default open mode.
 */
#include "core/CStreamIOFactory.h"

#include "core/CStdIOFileStreamIO.h"

boost::intrusive_ptr<CStreamIO> CStreamIOFactory::CreateFileStream(const char* path)
{
    if (!path)
        return nullptr;
    return boost::intrusive_ptr<CStreamIO>(new CStdIOFileStreamIO(path));
}
