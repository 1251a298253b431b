#include "core/Log.h"

// The logger has no devices until it is configured; until then every record is dropped.
void LogPrint(int, const char*, const char*, ...)
{
}
