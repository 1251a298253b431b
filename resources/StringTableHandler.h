#pragma once

#include "core/StringEdict.h"
#include "resources/FileHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "resources/StringTable.h"

#include <memory>

class hgeResourceManager;

namespace Resources
{

class StringTableHeader : public GenericFileHeader
{
  public:
    StringTableHeader() : GenericFileHeader(kStringTableTypeId)
    {
    }
};

// Ready once it holds a table; the table lives from deployment to release.
class StringTableInstance : public GenericFileInstance
{
  public:
    void Reset() override;
    void UpdateReady() override
    {
        SetReady(table != nullptr);
    }

    std::unique_ptr<StringTable> table;
};

// Type 15, "stringtable": a string-table file read as bytes and parsed when deployed.
class StringTableHandler : public GenericHandler<kStringTableTypeId>, public GenericFileHandler
{
  public:
    StringTableHandler();

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DiscardStep() const override;
    EntityStepFn DeployStep() const override;
    EntityStepFn ReleaseStep() const override;
};

/// Parses the loaded file into a new table (installed even when parsing failed, with what was read).
bool DeployStringTable(const EntityPtr& entity);
bool ReleaseStringTable(const EntityPtr& entity);

/// The table of the published "stringtable" resource of that name when it is ready, else null.
const StringTable* GetStringTable(ResourceName name);
/// The same for the name formatted by printf rules into the facade's buffer; null for a null or empty format.
const StringTable* GetStringTableF(hgeResourceManager& facade, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

} // namespace Resources
