#pragma once

#include "resources/ResourceFwd.h"

// The life-cycle steps shared by the types read from one file. Main thread. A request step hands a new file
// object to a loading task and completes through the type's complete step; a load step reads at once on
// the calling thread and returns the file object's result without logging.
namespace Resources
{

bool RequestDataFile(const EntityPtr& entity);
bool LoadDataFile(const EntityPtr& entity);

bool RequestImageFile(const EntityPtr& entity);
bool LoadImageFile(const EntityPtr& entity);
bool DiscardImageFile(const EntityPtr& entity);
void CompleteImageFile(const EntityPtr& entity, const RequestPtr& request);

bool RequestDocumentFile(const EntityPtr& entity);
/// Loads the document and merges its includes.
bool LoadDocumentFile(const EntityPtr& entity);
void CompleteDocumentFile(const EntityPtr& entity, const RequestPtr& request);

/// Drops the instance's file object; a document or image taken from it stays.
bool DiscardFileObject(const EntityPtr& entity);

} // namespace Resources
