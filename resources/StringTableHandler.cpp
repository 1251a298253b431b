/*
 * Connects string-table files to the resource loader. The handler creates header and instance
 * objects and names the step functions the loader calls: the shared file steps read the file's
 * bytes, and the two steps here turn those bytes into a table and back. Lookups return a table
 * only from a ready instance, and an instance is ready once deployment has installed its table.
 */
#include "resources/StringTableHandler.h"

#include "resources/Entity.h"
#include "resources/FileSteps.h"
#include "resources/ResourceAccess.h"

#include <cstdarg>

namespace Resources
{

void StringTableInstance::Reset()
{
    table.reset();
    GenericFileInstance::Reset();
}

StringTableHandler::StringTableHandler() : GenericHandler<kStringTableTypeId>(Name("stringtable"))
{
}

void StringTableHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<StringTableHeader>(out, base);
}
void StringTableHandler::CreateHeader(HeaderPtr& out)
{
    out = new StringTableHeader();
}
void StringTableHandler::CreateInstance(InstancePtr& out)
{
    out = new StringTableInstance();
}
Handler::ReadStepFn StringTableHandler::ReadStep() const
{
    return &ReadFileHeader;
}
Handler::CheckStepFn StringTableHandler::CheckStep() const
{
    return &CheckFileHeader;
}
Handler::EntityStepFn StringTableHandler::RequestStep() const
{
    return &RequestDataFile;
}
Handler::EntityStepFn StringTableHandler::LoadStep() const
{
    return &LoadDataFile;
}
Handler::EntityStepFn StringTableHandler::DiscardStep() const
{
    return &DiscardFileObject;
}
Handler::EntityStepFn StringTableHandler::DeployStep() const
{
    return &DeployStringTable;
}
Handler::EntityStepFn StringTableHandler::ReleaseStep() const
{
    return &ReleaseStringTable;
}

bool DeployStringTable(const EntityPtr& entity)
{
    auto* instance = InstancePartAs<StringTableInstance>(entity);
    // Deployment fails only when the entity has no string-table instance part; a parse failure
    // still returns true.
    if (!instance)
        return false;
    auto table = std::make_unique<StringTable>();
    // A table that failed to parse is installed with what was read; the parser has said why.
    StringTableParser(*table, reinterpret_cast<const char*>(GetFileBuffer(instance)), GetFileBufferSize(instance));
    instance->table = std::move(table);
    return true;
}

bool ReleaseStringTable(const EntityPtr& entity)
{
    if (auto* instance = InstancePartAs<StringTableInstance>(entity))
    {
        instance->table.reset();
        // Marked not ready before Reset empties it, matching the now null table.
        instance->SetReady(false);
        instance->Reset();
    }
    return true;
}

const StringTable* GetStringTable(ResourceName name)
{
    const auto* instance = GetReadyInstance<StringTableInstance>(kStringTableTypeId, name);
    return instance ? instance->table.get() : nullptr;
}

const StringTable* GetStringTableF(hgeResourceManager& facade, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The va_list is ended right after formatting. An empty name gives null without any lookup.
    const ResourceName name = facade.FormatNameV(format, args);
    va_end(args);
    return name.Empty() ? nullptr : GetStringTable(name);
}

} // namespace Resources
