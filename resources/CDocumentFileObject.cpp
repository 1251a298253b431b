/*
 * Turns a file's bytes into an XML document and splices in the documents that its "include"
 * elements name. Process parses the buffer, removes each include child of the root, and queues one
 * file object per named include. MergeIncludes later loads each queued file, merges that file's
 * own includes first, and copies its root's children to the front of this root. A MergeState
 * shared across the recursion stops self-inclusion, nesting deeper than 64 levels, and more than
 * 1024 included documents in one load.
 */
#include "resources/CDocumentFileObject.h"
#include "core/TextCase.h"

#include "core/Log.h"
#include "resources/Buffer.h"
#include "resources/DocumentIO.h"

#include <algorithm>
#include <locale>

namespace
{
const char* const kChannel = "io.xml";
constexpr size_t kMaxIncludeDepth = 64;
// Includes that include the next one more than once multiply the work per level; one load merges at most
// this many documents in all.
constexpr size_t kMaxIncludedDocuments = 1024;

std::string Trim(const std::string& text)
{
    // Whitespace is judged by the classification of the global locale.
    const std::locale locale;
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(text[begin], locale))
        ++begin;
    while (end > begin && std::isspace(text[end - 1], locale))
        --end;
    return text.substr(begin, end - begin);
}

std::string IncludeName(const TiXmlElement& include)
{
    // The name is looked up in order: the "filename" attribute, then a "param" child named
    // filename (any case) that has a value, then leading text. A filename param without a value
    // ends the param search and falls through to the text. The result is empty when none of these
    // is found.
    if (const char* attribute = include.Attribute("filename"))
        return attribute;
    for (const TiXmlElement* param = include.FirstChildElement("param"); param;
         param = param->NextSiblingElement("param"))
        if (const char* name = param->Attribute("name"); name && EqualsNoCase(name, "filename"))
        {
            const char* value = param->Attribute("value");
            if (value)
                return value;
            break;
        }
    const TiXmlNode* first = include.FirstChild();
    if (first && first->ToText() && first->Value() && *first->Value())
        return first->Value();
    return std::string();
}

// The same file under different spellings: folder names ignore case, separators are normalised.
std::string CycleKey(const FileSystem::Path& name)
{
    FileSystem::Path key;
    FileSystem::NormalisePath(name, key);
    std::transform(key.begin(), key.end(), key.begin(), AsciiUpper);
    return key;
}
} // namespace

void CDocumentFileObject::Clear()
{
    m_pendingIncludes.clear();
    m_document.reset();
}

bool CDocumentFileObject::Process()
{
    // Without loaded bytes nothing is parsed, and any earlier document stays as it was.
    if (!HasBytes())
        return false;
    m_pendingIncludes.clear();
    m_document = new CDocument();
    ParseDocumentText(m_document->document, GetBuffer()->Text());
    // On a parse error the document stays set with its error, and no includes are queued.
    if (m_document->document.Error())
        return false;
    ProcessIncludes(m_document->document.FirstChildElement(), m_pendingIncludes);
    return true;
}

void CDocumentFileObject::ProcessIncludes(TiXmlElement* element, std::vector<CDocumentFileObjectPtr>& pending)
{
    if (!element || element->NoChildren())
        return;
    TiXmlElement* include = element->FirstChildElement("include");
    while (include)
    {
        // The next sibling is taken before removal, because RemoveChild deletes the element along
        // with its sibling link.
        TiXmlElement* next = include->NextSiblingElement("include");
        const std::string name = Trim(IncludeName(*include));
        element->RemoveChild(include);
        // An include with no usable name is still removed from the tree; it is just not queued.
        if (!name.empty())
            pending.push_back(new CDocumentFileObject(name));
        include = next;
    }
}

struct CDocumentFileObject::MergeState
{
    std::vector<std::string> underWay; // the documents whose includes are being merged, outermost first
    size_t included = 0;               // documents merged by this load so far
    bool limitReported = false;
};

bool CDocumentFileObject::MergeIncludes()
{
    MergeState state;
    return MergeIncludes(state);
}

bool CDocumentFileObject::MergeIncludes(MergeState& state)
{
    if (!IsLoaded())
        return false;
    if (m_pendingIncludes.empty())
        return true;
    std::vector<std::string>& underWay = state.underWay;
    // This document's key stays on the stack while its includes merge, so any include that leads
    // back to it is caught as a cycle.
    underWay.push_back(CycleKey(GetName()));
    TiXmlElement* target = m_document ? m_document->document.FirstChildElement() : nullptr;
    // Walking the queue backwards and inserting each include ahead of the root's current first
    // child keeps the includes in their written order. For example, with queue [A, B] and root
    // children [X], B gives [B, X], then A gives [A, B, X].
    for (auto it = m_pendingIncludes.rbegin(); target && it != m_pendingIncludes.rend(); ++it)
    {
        CDocumentFileObject& include = **it;
        const std::string key = CycleKey(include.GetName());
        if (std::find(underWay.begin(), underWay.end(), key) != underWay.end())
        {
            LogPrint(LOG_ERROR, kChannel, "Include of \"%s\" skipped: it includes itself", include.GetName().c_str());
            continue;
        }
        // underWay already holds this document, so with 64 entries on the stack the include would
        // be a 65th level.
        if (underWay.size() >= kMaxIncludeDepth)
        {
            LogPrint(LOG_ERROR, kChannel, "Include of \"%s\" skipped: includes nested too deeply",
                     include.GetName().c_str());
            continue;
        }
        // The counter grows before the load, so includes that fail to load still count toward the
        // limit.
        if (state.included >= kMaxIncludedDocuments)
        {
            if (!state.limitReported)
                LogPrint(LOG_ERROR, kChannel,
                         "Include of \"%s\" and the rest skipped: more than %zu documents included",
                         include.GetName().c_str(), kMaxIncludedDocuments);
            // The limit is logged once per load, not once per skipped include.
            state.limitReported = true;
            continue;
        }
        ++state.included;
        if (!include.IsLoaded() && !include.Load())
            continue;
        // Nested includes are merged before the nodes are copied, so the content arrives already
        // expanded. A failed nested merge is not checked here.
        include.MergeIncludes(state);
        const CDocumentPtr& included = include.GetDocument();
        if (!included || included->document.Error())
            continue;
        const TiXmlElement* source = included->document.FirstChildElement();
        if (!source)
            continue;
        // The anchor is fixed once per include, so that include's nodes keep their own order.
        TiXmlNode* anchor = target->FirstChild();
        for (const TiXmlNode* node = source->FirstChild(); node; node = node->NextSibling())
        {
            if (anchor)
                target->InsertBeforeChild(anchor, *node);
            else
                target->InsertEndChild(*node);
        }
    }
    underWay.pop_back();
    // Clearing the queue makes a second call return true without merging again.
    m_pendingIncludes.clear();
    return true;
}
